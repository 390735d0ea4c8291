#pragma once
// frm發票列印作業: uniform invoice entry on the record-window frame, with its
// query page, its print page and the margin dialog behind the key "設定".

#include "invoices/invoice_store.h"
#include "ui/record_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class CodeField;
class SheetGrid;
} // namespace ui

namespace invoices {

class InvoiceWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit InvoiceWindow(QWidget* parent = nullptr);

    // Window state of the entry page.
    bool InvoiceEditable = true;
    int LineCount = 0;

    void SaveInvoice();
    void RecalculateInvoiceTotals();
    // Preview (true) or print the chosen invoices; `number` non-empty: that invoice alone.
    void PrintInvoices(bool preview, const QString& number = {});

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    QString newCodeErrorTitle() const override { return QStringLiteral("取得發票號碼流水號錯誤"); }
    void newRecordDefaults() override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override { AddRecord(); }

private:
    void buildPage();
    void buildQueryOptions();
    void resetQueryDates();
    void move(const QString& direction);
    Invoice invoiceOnPage() const;
    void setEntryOpen(bool open);
    void fillLineFromProduct(int row, const ProductHit& p);
    void lookupProduct(int row, bool fromName);
    void fillBillingMonth();
    void endEdit(int row, int col, QString* text, bool* cancel);
    void sheetKey(int key, Qt::KeyboardModifiers mods, bool* handled);

    QLineEdit *number_, *date_, *period_, *customer_, *taxId_, *remark_[3], *billingMonth_;
    ui::CodeField* customerField_ = nullptr; // customer_ and shortName_
    QLabel *time_, *shortName_, *net_, *tax_, *total_;
    QComboBox *taxClass_, *voided_;
    QCheckBox* taxIncluded_;
    QPushButton *customerButton_, *billingButton_, *deleteLine_, *helpButton_;
    ui::SheetGrid* sheet_;
    QLineEdit* queryDate_[2]; // txt查詢內容(2), (3): the creation-date range
    QRadioButton* queryOrder_[4];
    QCheckBox* queryVoid_;
    Invoice loaded_; // as read, for the update's check against the stored row
};

} // namespace invoices
