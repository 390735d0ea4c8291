#pragma once
// frm排程作業系統 ("印刷排程作業"): press schedules on the document-window frame.
// Header (number, date), the order panel, the 25-column schedule sheet with its
// click sequencing, split, marks, press drop-down and vendor lookup, the sort
// options that list the open orders, Toolbar2's press times, the query page and
// the two print keys that open the layout chooser.

#include "production/schedule_store.h"
#include "ui/document_window.h"
#include "ui/sheet_grid.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ui {
class CodeColumn;
}

namespace production {

class ScheduleWindow : public ui::DocumentWindow<Schedule> {
    Q_OBJECT
public:
    explicit ScheduleWindow(QWidget* parent = nullptr);

    // Window state by the names the other parts use.
    int DetailRowCount = 0;
    int SequenceCounter = 0;
    int DropDownId = 0;
    ui::SheetRows PressPhrases;

    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    QToolBar* subToolbar() const { return toolbar2_; }
    QLabel* infoLabel(const QString& name) const;
    ScheduleSort chosenSort() const;

    // Operations, also for tests.
    void SaveSchedule();
    void ListOpenOrders();
    void ShowOrderInfo(const QString& orderNo);
    void LoadPressList();
    void ShowOrderHours(); // Toolbar2 "耗時"
    void ShowVendorLookup(); // F9 in 載貨廠商, and 輔助(F9)
    void DeleteSheetRow();   // 明細刪除
    void OpenLayoutChooser(const QString& orientation); // "直印" / "橫印"

protected:
    void newRecordDefaults() override;
    std::optional<Schedule> readDocument(const QString& key) override;
    void showDocument(const Schedule& s) override;
    Schedule documentOnScreen() override { return loadedDocument().value_or(Schedule{}); }
    Schedule writeDocument(const Schedule& s, const Schedule*) override { return s; }
    QString documentKey(const Schedule& s) const override { return s.排程單號; }
    int lineCount() const override { return DetailRowCount; }
    void removeRecord(const QString& number) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::CodeColumn* vendors_ = nullptr; // 載貨廠商, its code in the hidden 廠商代號
    // The sheet (schedule_sheet.cpp).
    void setUpSheet();
    int columnOf(const QString& heading) const;
    QString headingAt(int col) const;
    void emptyInfoLabels();
    void clearSchedule();
    void onClick(int row, int col);
    void onStartEdit(int row, int col, bool* cancel);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onSelection(int row, int col);
    void onDropDown(int index);
    void splitRow(int row);
    int filterTyped(int col, int key) const; // the key, or 0 when the column refuses it
    void sortChosen(int index);
    // The query page (schedule_query.cpp).
    void buildQueryExtras();
    void setQueryCondition(int index);

    QLineEdit *number_, *date_;
    QHash<QString, QLabel*> info_;
    QRadioButton* sort_[4] = {};
    QPushButton *listButton_, *helpButton_, *deleteButton_ = nullptr;
    QToolBar* toolbar2_;
    QAction* hours_;
    QHash<QString, ScheduleRow> filledWith_;
    QLineEdit* queryDate_[2] = {};
    QLabel* queryDateLabel_[2] = {};
};

QWidget* createScheduleWindow();

} // namespace production
