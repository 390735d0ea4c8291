#pragma once
// fml明細 of the daily press report window: 23 columns found by heading, the rows
// that belong to the report (DetailRowCount), the entry guard and key filters,
// finished edits by column, run stamps and durations, the row's quantity, unit
// price and charge, the unit list, F9 (order picker, unit prices), Delete, the
// row delete and the cash-discount notice.

#include "core/money.h"
#include "ui/sheet_grid.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace production {

class PressReportSheet : public QObject {
    Q_OBJECT
public:
    PressReportSheet(ui::SheetGrid* sheet, QObject* parent = nullptr);

    int DetailRowCount = 0;
    bool RecalcQuantity = false, RecalcPrice = false, RecalcCharge = false;
    QString DecimalFormat = QStringLiteral("0.00");

    // What the sheet asks of its window (dialogs are modal and may not be reached in tests).
    std::function<std::optional<QStringList>(const QString& text)> pickOrder; // the picker
    std::function<double(const QString& customer)> pickUnitPrice;             // 0: nothing picked
    std::function<QDateTime()> now;

    void setControls(QPushButton* assistKey, QWidget* ratePanel, QLabel* rateLabel);

    ui::SheetGrid* sheet() const { return sheet_; }
    int columnOf(const QString& heading) const; // 1-based, 0 when none
    void clear();
    void load(const QVector<QStringList>& lines);
    QVector<QStringList> lines() const; // rows 1 … DetailRowCount, 23 cells each
    bool endEdit(); // ends a cell edit in progress (its handling runs); false: refused, still open

    // The recalculation of the current row (by the switches) and the totals' inputs.
    void RecalculateRowAndTotals();
    // Sums of 小計, 另收金額 and 下機車數 over the report's rows.
    struct Totals {
        core::Exact amount, extra, impressions;
    };
    Totals totals() const;

    // Entry points the window and the tests use.
    void prefillFromTyped(int row, const QString& typed); // the order number typed into row
    void fillRowFromOrder(int row, const QStringList& values);
    void assist(); // F9 and 輔助(F9) in the current cell
    void clickCell(int row, int col);
    void deleteRow();          // 明細刪除
    void chooseUnit(int item); // an item of the unit list
    void showRateOf(int row);  // the notice for a row's rate

signals:
    void rowsChanged(); // totals to be recomputed

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool dropKey(QKeyEvent* k); // true: the key is dropped (typed below a blank row)
    bool handleSheetKey(int key);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onSelection(int row, int col);
    bool rowOpen() const;          // the entry guard for the current row
    // A run time typed into (row, col) that reads, and with the row's other time a run
    // that ends after it starts; an empty entry is no time.
    bool timeReadable(int row, int col, const QString& entry) const;
    bool computeDuration(int row); // false: a time could not be read (told)
    // False when a figure the row works out cannot fit its column: refused, said, nothing written.
    bool afterEntry(int row, int col);
    bool recalculateRow(int row);
    void extendTo(int row);
    void runPendingPrefill();

    ui::SheetGrid* sheet_;
    QPushButton* assistKey_ = nullptr;
    QWidget* ratePanel_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    int unitListId_ = 0;
    std::optional<std::pair<int, QString>> pending_; // an order number typed, looked up next
};

} // namespace production
