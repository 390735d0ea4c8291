#pragma once
// The frame of the report selection windows (receivables, sales, payables): the
// exit toolbar, Esc closing at once, the condition grid, the print buttons, the
// option groups drawn blue and grey, and the month and date checks. A laid-out
// report goes on through report::deliver.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {

class SelectionWindow : public QMainWindow {
    Q_OBJECT
public:
    SelectionWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

protected:
    // The conditions go in rows from 1 on; the buttons sit below them.
    QGridLayout* grid() const { return grid_; }
    QLineEdit* box(const QString& name, int maxLength, int row, int column);
    // A date or month box: digits only, padded with its leading zero on leaving.
    QLineEdit* dateBox(const QString& name, int length, int row, int column);
    // Options "name(i)"; the chosen one is drawn blue, the others grey.
    QList<QRadioButton*> options(const QString& name, const QStringList& captions, int chosen);
    // Print buttons: 列印, 預覽列印, the extra ones given, then 離　　開 (pic列印按鈕).
    // In a row below the conditions under "選擇報表", or in a column on their right.
    // Returns the extra buttons in the order given.
    struct ExtraButton {
        QString name, caption;
        std::function<void()> clicked;
    };
    enum class ButtonsAt { Below, Right };
    QList<QPushButton*> addPrintButtons(const std::function<void(bool preview)>& print,
                                        const QList<ExtraButton>& extra = {},
                                        ButtonsAt at = ButtonsAt::Below);
    // The month or date of a box is valid (an empty date passes where allowed);
    // otherwise the message, titled "錯誤", and the box takes the focus.
    bool checkDate(QLineEdit* box, int length, bool emptyPasses, const QString& message);
    // A date range whose caption follows the chosen date kind: lbl銷帳日(0) with
    // `caption`, txt日期_起 ～ txt日期_末 in row 1, the kinds sopt選擇報表 in `kindsRow`
    // (the first chosen), each kind setting its caption from `kindCaptions`.
    struct DateKindRange {
        QLabel* caption = nullptr;
        QLineEdit *from = nullptr, *to = nullptr;
        QList<QRadioButton*> kinds;
    };
    DateKindRange dateKindRange(const QString& caption, const QStringList& kinds,
                                const QStringList& kindCaptions, int kindsRow);
    // Both dates empty or valid, else "「日期」輸入錯誤!" on the failing box.
    bool checkDateRange(const DateKindRange& range);
    // The first and the last day of this month, the focus on the first.
    void presetThisMonth(const DateKindRange& range);
    // A month range in `row`: the caption, five-digit boxes `fromName` ～ `toName`.
    struct MonthRange {
        QLabel* caption = nullptr;
        QLineEdit *from = nullptr, *to = nullptr;
    };
    MonthRange monthRange(const QString& caption, const QString& fromName, const QString& toName, int row);
    // Both months valid, else `message` on the failing box.
    bool checkMonthRange(const MonthRange& range, const QString& message);
    // This month in both boxes, the focus on the first.
    void presetThisMonth(const MonthRange& range);
    // Code boxes "codeBox(0)" and "codeBox(1)" in `row` and the next, each with its
    // label "nameLabel(i)" beside it, under `caption`.
    struct CodeRange {
        QLineEdit* codes[2] = {};
        QLabel* names[2] = {};
    };
    CodeRange codeRange(const QString& caption, const QString& codeBox, const QString& nameLabel, int row);
    // The panel pic排序 in `row`: "排序方式:" and the options sopt排序方式.
    struct SortPanel {
        QWidget* panel = nullptr;
        QList<QRadioButton*> options;
    };
    SortPanel sortPanel(const QStringList& captions, int chosen, int row);
    // First activation: the window's defaults, once.
    virtual void firstActivation() {}
    void showEvent(QShowEvent* e) override;

private:
    QGridLayout* grid_;
    bool activated_ = false;
};

} // namespace ui
