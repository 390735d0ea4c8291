#pragma once
// Uniform invoices (發票列印作業 and its lines 發票明細): totals and tax, the
// checks before a save, save, update, delete, navigation, the query page's list,
// and the lookups the entry page fills itself from.

#include "core/money.h"
#include "db/db.h"
#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace invoices {

inline constexpr int kInvoiceLines = 4;
inline constexpr double kInvoiceTaxRate = 5; // percent, whatever the customer's own rate

struct InvoiceLine {
    QString productCode, name;
    double quantity = 0, unitPrice = 0, amount = 0;
    bool operator==(const InvoiceLine&) const = default;
};

struct Invoice {
    QString number, date, period, time, customerCode, taxId;
    QString taxClass = QStringLiteral("應稅");
    QString voided = QStringLiteral("N");
    QString remark1, remark2, remark3, billingMonth;
    bool taxIncluded = false;
    double net = 0, tax = 0, total = 0;
    QString printed = QStringLiteral("N");
    QVector<InvoiceLine> lines;
    QString customerShortName; // read with the invoice, never stored

    bool isPrinted() const { return printed == u"Y"; }
};

// 合計, 稅額 and 總計 of line amounts summing to `lineSum`. Only 應稅 carries tax
// (5 %); with the tax included the lines' sum is the total and the net is split
// out of it. `taxIncluded` comes back false for the other classes.
struct InvoiceTotals {
    core::Exact net, tax, total;
    bool taxIncluded = false;
};
InvoiceTotals ComputeInvoiceTotals(const QString& taxClass, bool taxIncluded, const core::Exact& lineSum);
// A line's amount: quantity × unit price to whole units, halves away from zero.
core::Exact LineAmount(double quantity, double unitPrice);

// "104-08-19" from any separators typed ("104/08/19"); other texts unchanged.
QString DashedInvoiceDate(const QString& date);

// One check of the save, in the order the entry page runs them. A question lets
// the user go on (Yes) or stop (No); anything else stops the save.
struct SaveCheck {
    enum Kind { Refusal, Question } kind = Refusal;
    QString message, title;
    QString focus;       // objectName of the field that takes the focus on a stop
    bool warning = true; // icon: warning, else question (refusals) / question (questions)
};
// What the save asks or refuses for the invoice as typed; `customerFound` is
// whether a customer short name is shown, `linesFilled` what AreLinesFilled
// says of the sheet, `editing` an update.
QVector<SaveCheck> CheckInvoice(const Invoice& invoice, bool customerFound, bool linesFilled, bool editing);
// Every line has an item name, a quantity and a unit price (texts as typed).
bool AreLinesFilled(const QVector<QStringList>& lines, int lineCount);

// The invoice with its lines and customer, or false when it (or its customer) is
// not stored.
bool LoadInvoice(const QString& number, Invoice& out);

// Stores a new invoice and returns the number it was stored under. When the
// number is still the proposal made at 新增 it is drawn again inside the
// transaction (another station may have taken it); a typed number is stored as
// typed. Throws db::Error ("發票號碼重複!" for a number in use).
QString SaveNewInvoice(Invoice invoice, const QString& proposedNumber);
// Updates the invoice `loaded` (as the window read it) to `edited`. A printed
// invoice (judged from the stored row) only takes its 作廢 and keeps its number.
// Throws db::StaleRecord when another station changed or deleted it meanwhile.
void UpdateInvoice(const Invoice& loaded, Invoice edited);
// Deletes an unprinted invoice and its lines; a printed one is refused.
void DeleteInvoice(const QString& number);
QString DuplicateNumberMessage();

// The invoices in creation order (建檔日期, 建檔時間, then 發票號碼): the window's moves follow it.
db::RecordOrder InvoiceRecordOrder();

// The query page's conditions.
struct InvoiceQuery {
    int condition = 0; // 0 number, 1 customer, 2 tax number, 3 period, 4 tax class
    QString text;      // condition text (tax class for condition 4)
    QString dateFrom, dateTo;
    bool voidOnly = false;
    int order = 1; // 0 number, 1 date, 2 customer, 3 total
};
// 發票號碼, 建檔日期, 發票月份, 客戶, 課稅別, 作廢, 合計, 稅額, 總計, H發票號碼.
db::ListRows QueryInvoices(const InvoiceQuery& query);

// Lookups of the entry page.
struct CustomerHit {
    QString code, shortName, taxId;
};
// The customer whose code or short name equals the text; false when none.
bool FindCustomer(const QString& codeOrShortName, CustomerHit& out);
// The first and the last customer by code; false when there is none.
bool FirstAndLastCustomer(CustomerHit& first, CustomerHit& last);
struct ProductHit {
    QString code, name;
    double unitPrice = 0;
};
bool FindProduct(const QString& codeOrName, ProductHit& out);
// The lines of a customer's billed month (訂單未銷明細): 印刷品, 1, 合計, 合計.
QVector<InvoiceLine> BillingMonthLines(const QString& customerCode, const QString& month);

} // namespace invoices
