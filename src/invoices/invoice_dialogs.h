#pragma once
// The small invoice windows: this station's print margins
// (frm發票列印作業_邊界設定), the number ranges editor (frm發票月份資料) and
// the period lookup (frm發票月份輔助視窗).

#include <QDialog>
#include <QMainWindow>

class QLineEdit;
class QRadioButton;

namespace ui {
class SheetGrid;
class ListGrid;
class SingleRecordFrame;
} // namespace ui

namespace invoices {

class InvoiceMarginDialog : public QDialog {
    Q_OBJECT
public:
    explicit InvoiceMarginDialog(QWidget* parent = nullptr);
    void Store(); // 儲存資料: this station's row

private:
    QLineEdit *top_, *left_;
    QRadioButton* family_[2];
};

class InvoiceRangeWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit InvoiceRangeWindow(QWidget* parent = nullptr);
    void LoadRanges();
    bool SaveRanges(); // false: refused or failed, with its message shown
    ui::SheetGrid* grid() const { return grid_; }
    int RangeRowCount = 0;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // True when the window may close: nothing typed since the load or the save, or the
    // user gives it up.
    bool mayLeave();
    ui::SheetGrid* grid_;
    ui::SingleRecordFrame* frame_;
    QString saved_; // the rows as loaded or saved
};

// The period lookup: rows of 發票月份資料 whose period and first number contain
// the texts; answers in FoundRow (0 period, 1 first number).
class InvoicePeriodLookup : public QDialog {
    Q_OBJECT
public:
    InvoicePeriodLookup(const QString& periodText, const QString& numberText, QWidget* parent = nullptr);
    ui::ListGrid* grid() const { return grid_; }

private:
    void pick();
    ui::ListGrid* grid_;
};

} // namespace invoices
