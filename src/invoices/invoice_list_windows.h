#pragma once
// The print windows of the invoice menu: the number list (frm統一發票明細), the
// daily and monthly lists (frm依客戶排發票明細, frm依單號排發票明細: one class)
// and the turnover totals (frm發票營業額總表).

#include <QMainWindow>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace report {
struct Document;
}

namespace invoices {

// How a print window hands a laid-out document on: preview (modal) or printer.
// Tests replace it; by default the preview window or the printer dialog.
using DocumentSink = std::function<void(const report::Document& doc, bool preview, QWidget* parent)>;
void setDocumentSinkForTests(DocumentSink sink);

class InvoiceNumberListWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit InvoiceNumberListWindow(QWidget* parent = nullptr);
    void PrintInvoiceNumberList(bool preview);

private:
    QLineEdit *period_, *first_;
};

class InvoiceListWindow : public QMainWindow {
    Q_OBJECT
public:
    // monthly: frm依單號排發票明細 ("發票月報明細"), else frm依客戶排發票明細 ("發票日報明細").
    explicit InvoiceListWindow(bool monthly, QWidget* parent = nullptr);
    void PrintInvoiceList(bool preview);

private:
    void checkCustomer(int i);
    bool monthly_;
    QLineEdit *from_, *to_, *numberFrom_, *numberTo_, *customer_[2];
    QLabel* shortName_[2];
    QRadioButton* byCustomer_;
    QCheckBox *includeVoid_, *withItems_, *withRemark_;
};

class InvoiceTurnoverWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit InvoiceTurnoverWindow(QWidget* parent = nullptr);
    void PrintTurnover(bool preview);

private:
    QLineEdit *from_, *to_;
    QCheckBox *rollUp_, *perPeriod_;
    QRadioButton* byTotal_;
};

} // namespace invoices
