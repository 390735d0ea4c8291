#pragma once
// pic列印 of the payment window: the report (payment list, sign-back slips, cheques),
// the range by payment dates or numbers, the vendor text, the paper and the cheque
// options. The printing itself reads the page through its accessors.

#include "payables/payment_print_store.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace payables {

class PaymentPrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PaymentPrintPage(QWidget* parent = nullptr);

    // Entering the page: the single payment's label and the five range boxes from
    // the payment on screen (its date's month, its number, no vendor).
    void preset(const QString& shownNumber, const QString& shownDate);

    int report() const;    // sopt選擇報表: 0 payment list, 1 sign-back slips, 2 cheques
    int rangeKind() const; // sopt條件設定: 0 payment dates, 1 payment numbers
    QLineEdit* rangeBox(int i) const { return range_[i]; }
    QLabel* singleLabel() const { return single_; }
    void chooseReport(int index);
    void chooseRange(int index);

    // What the page asks for: document, range, vendor text, paper and cheque options
    // (margins and letterhead are the printing's to add).
    PaymentPrintOptions options() const;
    // The remembered cheque options; an empty form leaves the bank as it is.
    void setChequeOptions(ChequeStyle style, std::optional<ChequeForm> form);

signals:
    void printRequested(bool preview);
    void returnRequested();

private:
    QList<QRadioButton*> reports_, ranges_, papers_, styles_, banks_;
    QLineEdit* range_[5];
    QLabel* single_;
    QWidget *paper_, *chequeStyle_, *chequeBank_;
};

} // namespace payables
