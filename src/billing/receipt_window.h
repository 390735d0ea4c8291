#pragma once
// frm收款銷帳作業: a customer's payment (cash and at most one cheque) written off
// against the customer's billed months, with its query page and print page.
// By subject: receipt_window.cpp (frame and records), receipt_window_pages.cpp, _lines, _query.

#include "billing/receipt_store.h"
#include "lookups/lookup_dialog.h"
#include "ui/record_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class CodeField;
class SheetGrid;
class ListGrid;
} // namespace ui

namespace billing {

// frm客戶輔助視窗_帳款 filled by each customer's receivable months read by its index.
lookups::LookupDef ReceiptCustomerLookup();

class ReceiptWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit ReceiptWindow(QWidget* parent = nullptr);

    // Window state by the names the receipt window's procedures use. The receipt shown is the
    // frame's ShownCode, so that the frame answers for it (shownRecordKey) as for every window.
    QString& ShownReceiptNumber = ShownCode;
    int LineCount = 0;
    double WrittenOffTotal = 0;
    int QueryConditionIndex = 0; // this window's own, not shared with other query panels

    void AddReceipt();
    void EditReceipt();
    int LoadReceiptInto(const QString& number); // 0 shown, 9 not found or failed
    void ShowReceipt(const QString& number);
    void SaveReceipt();
    void DeleteReceipt(const QString& number);
    void FetchOpenMonths();
    void BatchWriteOff();
    void EnterQueryMode();
    void StartQuery();
    void EnterPrintMode();
    void PrintReceiptList(bool preview);

    ui::SheetGrid* lines() const { return grid_; }
    ui::ListGrid* queryList() const { return list_; } // the frame's own list page stays unused

protected:
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildRecordPage();
    void buildQueryPage();
    void buildPrintPage();
    void configureGrid();
    void move(const QString& direction);
    void returnToPrevious();
    void setLines(const QVector<ReceiptLine>& lines);
    QVector<ReceiptLine> linesOnScreen() const;
    Receipt receiptOnScreen() const;
    void RecalcTotals();
    void RecalculateWriteOffTotals();
    void showLineRemainder(int row);
    // The figures a receipt shows beside its boxes, as they stand with no receipt shown.
    void clearReceiptFigures();
    void OpenAllowanceDetails(int row);
    void SetQueryCondition(int index);
    void chooseList(int index);

    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;

    ui::SheetGrid* grid_ = nullptr;
    ui::CodeField* customer_ = nullptr; // txt客戶代號, lbl客戶簡稱
    QWidget* queryPage_ = nullptr;
    QWidget* conditionFrame_ = nullptr;
    ui::ListGrid* list_ = nullptr;
    QWidget* printPage_ = nullptr;
    QList<QRadioButton*> conditionOptions_, listOptions_, rangeOptions_;
    QStringList rememberedConditions_;
    QString proposedNumber_;
    std::optional<Receipt> loaded_; // the shown receipt as loaded, for the save to compare
    bool settingLines_ = false;
};

} // namespace billing
