#pragma once
// Customers (客戶資料): reading and writing one customer, the serial of a new code,
// the save with its checks and the code change carried into every table that holds
// the code, the delete with its reference check, the query list, the roster filter
// and a customer's banks. No widgets; every routine throws db::Error on failure.

#include "db/list_rows.h"
#include "masters/master_table.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace masters {

// The 24 columns as the form shows them (texts trimmed; the tax rate and cash-discount
// rate as the text of their numbers).
struct Customer {
    QString 客戶代號, 客戶簡稱, 客戶全銜, 建檔日期, 收款方式, 負責人, 聯絡人, 發票稅率, 電話1, 電話2, 結帳日,
        行動電話, 傳真號碼, 統一編號, 郵遞區號, 通訊地址, 送貨地址1, 送貨地址2, 送貨地址3, EMAIL, 備註, 排序,
        現金折扣率, 公司;
    bool operator==(const Customer&) const = default;
};

// Column names in the order the form reads and the save writes them.
const QStringList& CustomerColumns();
// The field of the column at `index` of CustomerColumns().
QString& CustomerField(Customer& c, int index);

// The customer master as the generic store sees it: key, code rule, query list and
// the delete's refusal. The customer's own read, checks and save below are its hooks.
const MasterDescription& CustomerMaster();

// The defaults of a new customer (code left empty).
Customer NewCustomerDefaults(const QString& todayRoc);

// false when there is no such customer.
bool ReadCustomer(const QString& code, Customer& out);
bool CustomerHasBanks(const QString& code);
bool CustomerHasBillingNotes(const QString& code);

// The next code: the prefix of the highest code (its characters before the first digit)
// followed by the highest numeric serial of that prefix plus one. A highest code without
// a digit is proposed as it is; an empty table gives the empty text.
QString NewCustomerCode();

// The checks before a save, in order; the refusal to show (titled "錯誤"), or none when
// the record passes. `field` names the column to focus ("現金折扣率", "建檔日期") when
// there is one. Completes a 6-digit creation date with its leading "0" first (the form
// does the same).
std::optional<Refusal> CheckCustomer(Customer& c);

// Writes the customer in one transaction and returns it as stored. Adding (oldCode
// empty): a new row; with drawCode the code is proposed anew inside the transaction
// (the proposal the user left unchanged). Editing: when `asLoaded` is given and the
// stored row differs from it, db::StaleRecord and nothing is written; a changed code is
// carried into every carrier and the short name into those keeping a copy; then the
// row rewritten. A code another customer holds throws db::Error recognised by
// db::isDuplicateKey, a rate that is not a number or is negative core::AmountRefused,
// and nothing is stored.
Customer SaveCustomer(const Customer& c, const QString& oldCode, const Customer* asLoaded = nullptr,
                      bool drawCode = false);
// Inserts a new customer as given (texts trimmed, 發票稅率 as its leading number, nothing
// else converted) inside the caller's transaction: the legacy import's append. A held
// code throws db::Error recognised by db::isDuplicateKey.
void AppendCustomer(const Customer& c);
// Deletes the customer with its banks, billing notes and receivable-ledger rows, in one
// transaction; throws MasterInUse carrying the refusal message while another record uses it.
void DeleteCustomer(const QString& code);

// The list page: condition index 0..5 (代號, 簡稱, 聯絡電話, 統一編號, 通訊地址 contain the
// text; 結帳日 begins with it); columns 客戶代號 … 統一編號 and the key H客戶代號.
db::ListRows QueryCustomers(int condition, const QString& text);
const QVector<int>& QueryColumnWidths();

// The roster filter the print page forms: code range, short name, postcode or address,
// closing day; "0000" always left out.
struct RosterFilterTexts {
    QString rangeFrom, rangeTo; // PrintRangeFrom, PrintRangeTo (already padded)
    QString shortName;          // PrintDateFrom
    QString address;            // PrintDateTo
    QString closingDay;         // PrintOption1
};
// The roster query (every column); order "代號", or "排序" for 排序 then 客戶簡稱, or
// "排序代號" for 排序 then 客戶代號.
struct SqlAndArgs {
    QString sql;
    QVariantList args;
};
SqlAndArgs CustomerRosterQuery(const RosterFilterTexts& f, const QString& order = QStringLiteral("代號"));
int CountRoster(const RosterFilterTexts& f);
// The company name for the roster heads; throws db::Error when 公司基本資料 has no row.
QString RosterCompanyName();

// Banks, in the order of 序.
QStringList CustomerBanks(const QString& code);
// Replaces the customer's list; 序 1, 2, 3 … in the given order.
void SaveCustomerBanks(const QString& code, const QStringList& names);

} // namespace masters
