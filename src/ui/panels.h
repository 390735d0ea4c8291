#pragma once
// The query page (a condition frame over a list grid) and the print page (this
// record, all records or a code range) that record windows show by mode.
// Control arrays are named "name(index)" (ui::arrayName).

#include <QWidget>
#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace ui {

class ListGrid;

struct QueryCondition {
    QueryCondition(QString caption = {}, int maxLength = 0, QString label = {}, bool keepsText = false)
        : caption(std::move(caption)), maxLength(maxLength), label(std::move(label)), keepsText(keepsText) {}
    QString caption; // "銀行代號": option text, label "銀行代號:"
    int maxLength = 0;
    QString label;          // what lbl查詢名稱(0) reads when it is not the caption and ":"
    bool keepsText = false; // choosing the option leaves txt查詢內容(0) as it is
};

// pic查詢明細表: scmd查詢條件, scmd看此資料, scmd回前畫面_查詢, MSHFlexGrid1 and the
// condition frame span查詢條件 (sopt查詢條件(i), lbl查詢名稱(0), txt查詢內容(0), scmd確定, scmd取消).
class QueryPanel : public QWidget {
    Q_OBJECT
public:
    explicit QueryPanel(QWidget* parent = nullptr);

    void setConditions(const QList<QueryCondition>& conditions);
    // A ROC date range under the condition box: lbl查詢名稱(n) and txt查詢內容(n), (n+1) with
    // n = firstIndex; digits only, a six-digit date padded on leaving, remembered with the
    // condition box. Choosing a condition (and adding the range) sets both to `defaults`
    // (start, end) when given; loading a record leaves them.
    struct DateRange {
        std::function<std::pair<QString, QString>()> defaults = {};
        QString fromCaption = QStringLiteral("起始日期:");
        QString toCaption = QStringLiteral("結束日期:");
        int firstIndex = 1;
    };
    void addDateRange(DateRange range);
    QLineEdit* dateBox(int i) const { return dates_[i]; } // 0 from, 1 to; nullptr without a range
    void setDateRangeShown(bool shown);                   // a condition that needs no dates hides them
    QString dateText(int i) const;                        // trimmed; empty without a range
    int condition() const { return condition_; }
    void SetQueryCondition(int index); // choose option `index`: label, empty box, length, focus
    QString conditionText() const;     // trimmed

    // The condition box keeps the text of the last query in its Tag, since reading a
    // record empties every box of the window.
    void rememberConditions();
    void restoreConditions();

    // Panels asking several conditions at once: a further line of the condition frame
    // (above the condition box's line or below it), a widget beside the condition box,
    // and boxes whose Tag keeps their last text with the condition box's.
    void addConditionRow(const QList<QWidget*>& widgets, bool aboveConditionBox = false);
    void addBesideConditionBox(QWidget* w);
    void keepConditionTexts(const QList<QLineEdit*>& boxes);
    QFrame* conditionFrame() const { return frame_; }

    void showConditionFrame(bool shown);
    bool conditionFrameShown() const;
    void setButtonsEnabled(bool on);

    ListGrid* grid() const { return grid_; }
    QLineEdit* conditionBox() const { return box_; }
    QPushButton* viewButton() const { return view_; }

signals:
    void queryRequested();                    // 確定: run the query
    void conditionChosen(int index);          // after an option was chosen
    void recordRequested(const QString& key); // 看此資料, Enter or right button on a row
    void returnRequested();                   // 回前畫面

private:
    QList<QueryCondition> conditions_;
    QList<QRadioButton*> options_;
    int condition_ = 0;
    ListGrid* grid_;
    QFrame* frame_;
    QLabel* label_;
    QLineEdit* box_;
    QList<QLineEdit*> keptBoxes_;
    int rowsAbove_ = 0, rowsBelow_ = 0;
    QPushButton *conditionsButton_, *view_, *return_;
    QWidget* optionBox_;
    QLineEdit* dates_[2] = {nullptr, nullptr};
    QLabel* dateLabels_[2] = {nullptr, nullptr};
    std::function<std::pair<QString, QString>()> dateDefaults_;
};

// pic列印: sopt條件設定(0) 列印單筆, (1) 列印全部 (chosen at first), (2) 列印範圍;
// lbl列印單筆; txt列印範圍(0) and (1); ssc列印, ssc預覽列印, ssc回前畫面_列印.
class PrintPanel : public QWidget {
    Q_OBJECT
public:
    explicit PrintPanel(QWidget* parent = nullptr);

    // Entering the page: both range boxes open, this record's code in the label and the
    // from box, the to box "z" times the key box's length.
    void prepare(const QString& shownCode, int keyMaxLength);
    // A window whose range boxes hold something else than codes (dates) fills them itself:
    // entering the page leaves them to it.
    void setRangeHoldsCodes(bool holds) { rangeHoldsCodes_ = holds; }
    int option() const { return option_; }
    void chooseOption(int index);
    // A second option group "選擇報表" (sopt選擇報表(i)) for windows with several layouts;
    // the first is chosen. The chosen caption is blue, the others grey.
    void setReportChoices(const QStringList& captions);
    int reportChoice() const { return report_; }
    void chooseReport(int index);
    // The range of the chosen option: "-8" and the code, "-9" and "", or the trimmed range.
    // Windows hand it to their rosters.
    struct Range {
        QString from, to;
    };
    Range range() const;
    // Keeps range() as PrintRangeFrom/PrintRangeTo of the PrintParameters channel.
    void setPrintParameters() const;

    QLabel* singleLabel() const { return single_; }
    QLineEdit* rangeBox(int i) const { return range_[i]; }

signals:
    void printRequested(const QString& printKind); // "列印" or "預覽列印"
    void returnRequested();

private:
    QList<QRadioButton*> options_;
    int option_ = 1;
    QList<QRadioButton*> reports_;
    int report_ = 0;
    QLabel* single_;
    bool rangeHoldsCodes_ = true;
    QLineEdit* range_[2];
};

} // namespace ui
