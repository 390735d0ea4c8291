/*
 * Declares the payment window as a document window over Payment: the frame drives reading,
 * showing, saving and deleting through the protected overrides, and the public methods are the
 * actions behind the window's keys. The lines live in the frame's sheet rather than in a member,
 * with LineCount marking how far they reach.
 */
#pragma once
// frm付款銷帳作業: a vendor's payment (cash and at most one cheque) written off against
// the vendor's payable months, on the document-window frame, with its query page.

#include "payables/payment_store.h"
#include "ui/document_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeField;
}

namespace payables {

class PaymentPrintPage;

class PaymentWindow : public ui::DocumentWindow<Payment> {
    Q_OBJECT
public:
    explicit PaymentWindow(QWidget* parent = nullptr);

    int LineCount = 0; // sheet rows 1 … LineCount are the payment's lines

    void LoadOpenMonths();
    void WriteOffInOrder();
    void DeleteLine();
    void SavePayment();
    void ShowPaymentPrintPanel();
    void PrintPayments(bool preview);
    void LoadChequeOptions();
    void SaveChequeOptions();

    ui::SheetGrid* lines() const { return linesSheet(); }
    ui::CodeField* vendorField() const { return vendor_; }
    PaymentPrintPage* printPage() const { return printPage_; }

protected:
    QString NewCode() override { return NewPaymentNumber(); }
    QString newCodeErrorTitle() const override { return QStringLiteral("取得付款單號流水號錯誤"); }
    bool readRecord(const QString& number) override;
    std::optional<Payment> readDocument(const QString& number) override;
    void showDocument(const Payment& p) override;
    Payment documentOnScreen() override;
    Payment writeDocument(const Payment& p, const Payment* asLoaded) override;
    // The frame knows a payment by its number alone.
    QString documentKey(const Payment& p) const override { return p.number; }
    int lineCount() const override { return LineCount; }
    void recalculateTotals() override;
    void newRecordDefaults() override;
    void removeRecord(const QString& number) override { DeletePayment(number); }
    QuerySpec BuildQuery() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void firstActivation() override;

private:
    void buildHeader();
    void configureSheet();
    void buildQueryPage();
    void setLines(const QVector<PaymentLine>& lines);
    QVector<PaymentLine> linesOnScreen() const;
    void showLineRemainder(int row);
    void vendorChanged();
    void setKeysOfStored(bool stored);

    QLineEdit* field(const QString& name) const;
    QLabel* label(const QString& name) const;

    // These widgets belong to their Qt parents; the pointers are set while the constructor runs
    // and are not deleted here.
    ui::CodeField* vendor_ = nullptr;
    PaymentPrintPage* printPage_ = nullptr;
    QPushButton* openMonths_ = nullptr;
    QPushButton* batch_ = nullptr;
    // True while code fills the widgets. vendorChanged and recalculateTotals return at once then,
    // so each stretch that sets it must clear it again, on error paths as well.
    bool settingLines_ = false;
};

QWidget* createPaymentWindow();

} // namespace payables
