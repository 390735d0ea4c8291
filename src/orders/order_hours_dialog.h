#pragma once
// frm訂單耗時 ("耗時"): the press runs of an order on a sheet grid, the three
// output notes and the total press time.

#include "orders/order_detail_dialog.h"
#include "ui/sheet_grid.h"

namespace ui {
class CodeColumn;
}

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orders {

class OrderHoursDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    // press: the default press of the first run; output: its default output quantity.
    OrderHoursDialog(const QString& orderNo, const QString& press, double output, QWidget* parent = nullptr);

    int EnteredRowCount = 0;
    ui::SheetGrid* sheet() const { return grid_; }
    void deleteRow();  // 明細刪除
    void lookupCell(); // F9 and 輔助(F9)
    void cellClicked(int row, int col);
    void updateTotal();

protected:
    void load() override;
    int save() override;
    // The box takes typing, but the save stores the rows' total: shown first.
    void settleFigures() override { updateTotal(); }
    // The order's total with `minutes` in `row` does not fit its box: refused, said.
    bool refuseUnfitTotal(int row, const QString& minutes);

private:
    ui::CodeColumn* staff_ = nullptr; // 經辦, its code in the hidden 經辦代號
    void onKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onSelection(int row, int col);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onDropDown(int index);
    void computeMinutes(int row, const QString& start, const QString& end);
    void setMinutes(int row, int minutes);
    void countRow();
    QVector<QStringList> enteredRows() const;

    QString press_;
    double output_ = 0;
    ui::SheetRows pressList_;
    int listId_ = 0;
    ui::SheetGrid* grid_;
    QLabel* orderLabel_;
    QList<QLineEdit*> notes_;
    QLineEdit* total_;
    QPushButton *delete_, *lookup_;
};

} // namespace orders
