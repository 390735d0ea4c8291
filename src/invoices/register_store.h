#pragma once
// The customer and vendor invoice registers (客戶發票登錄, 廠商發票登錄): one entry per
// invoice number with its date, party, amount, tax, total and remark. One store over a
// small description of what the two registers differ in; RegisterWindow is the one window.

#include "core/money.h"
#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace invoices {

struct RegisterKind {
    QString objectName; // frm客戶發票登錄
    QString caption;    // 客戶發票登錄: also the Esc question's name
    QString table;      // 客戶發票登錄
    QString partyTable; // 客戶資料
    QString partyCode;  // 客戶代號
    QString partyName;  // 客戶簡稱
    QString party; // 客戶: list heading, "客戶名稱:", "客戶視窗", conditions 客戶代號 and 客戶名稱
    int rateElement = 5;     // FoundRow element of 發票稅率 in the party's lookup window
    QString partyErrorTitle; // a failed look-up of a typed code
    QString reportTitle;     // 客戶發票明細表: printed at its head, and what its file is called
    QString reportHeading;   // 客　　戶
    QString printButton;     // scmd客戶: the print page's lookup button

    bool isVendor() const { return partyTable == u"廠商資料"; }
};

const RegisterKind& customerRegister();
const RegisterKind& vendorRegister();

// One row of a register, as stored (texts trimmed).
struct RegisterEntry {
    QString number, date, partyCode, partyName;
    double amount = 0, tax = 0, total = 0;
    QString remark;

    bool operator==(const RegisterEntry&) const = default;
};

// A customer or vendor as the entry page takes it: code, short name, invoice tax rate (%).
struct Party {
    QString code, name;
    double rate = 0;
};

// Tax at the party's rate (the system's one tax rule) and the total it makes.
struct TaxAndTotal {
    core::Exact tax, total;
};
TaxAndTotal TaxAndTotalOf(const core::Exact& amount, double ratePercent);
// A typed tax: the total follows, in whole units.
core::Exact TotalOf(const core::Exact& amount, const core::Exact& tax);

// The first party whose code or short name is `text` (LookupCustomer, LookupVendor);
// nothing for an empty text. Throws db::Error.
std::optional<Party> findParty(const RegisterKind& k, const QString& text);

// An entry and the party it names as the master holds it now (none when the entry has
// no party, or the master no longer has the code).
struct LoadedEntry {
    RegisterEntry entry;
    std::optional<Party> party;
};
std::optional<LoadedEntry> readEntry(const RegisterKind& k, const QString& number);

// A save refused before anything is written; `field` (a column) gets the focus.
struct EntryRefusal {
    QString field;
    QString message;
    bool warning = false; // warning icon, else error icon
};
// Pads a six-digit date with its leading zero, then checks the date and the required
// number and date, in that order.
std::optional<EntryRefusal> checkEntry(RegisterEntry& e);

// The edit of an entry that another station deleted or renumbered meanwhile.
QString EntryGoneMessage();

// Adds the entry (oldNumber empty) or updates the row stored under oldNumber in place,
// renaming it when the number changed; one transaction. With `asLoaded` an update first
// compares the stored row with it. Throws db::Error: a number already used is
// db::isDuplicateKey; a row gone or changed since it was read is db::StaleRecord.
void saveEntry(const RegisterKind& k, const RegisterEntry& e, const QString& oldNumber = {},
               const RegisterEntry* asLoaded = nullptr);
void deleteEntry(const RegisterKind& k, const QString& number);

// Register order: date, then number. Newest first is the reverse.
QStringList entryNumbers(const RegisterKind& k);
// The entries in register order: the window's moves follow it.
db::RecordOrder RegisterRecordOrder(const RegisterKind& k);

// The query panel: condition 0 number, 1 party code, 2 party short name, containing
// `text`, dates from..to (texts, both included), newest first.
struct RegisterQuery {
    int condition = 0;
    QString text, dateFrom, dateTo;
};
db::ListRows queryEntries(const RegisterKind& k, const RegisterQuery& q);
QVector<int> queryColumnWidths();

// The print page's choice. Option 0 the entry on screen, 1 the whole register, 2 the boxes.
struct RegisterPrintChoice {
    int option = 2;
    QString shownNumber;
    QString dateFrom, dateTo, numberFrom, numberTo, party; // the five boxes as typed
};
// What a print takes: one entry, the whole register, or the bounds of the boxes (the
// dates also stand in the layout's heading).
struct RegisterFilter {
    enum Scope { One, All, Range } scope = Range;
    QString number; // One
    QString dateFrom, dateTo, numberFrom, numberTo, party;
};
inline constexpr int kNumberLength = 10;
RegisterFilter printFilter(const RegisterPrintChoice& c);
struct RegisterSelect {
    QString sql;
    QVariantList args;
};
// Every column of the matching entries in register order.
RegisterSelect registerSelection(const RegisterKind& k, const RegisterFilter& f);
int countSelected(const RegisterSelect& s);

} // namespace invoices
