#pragma once
// Sales allowance certificates: a 折讓證明單資料 header and up to five 折讓證明單明細
// lines. Numbering (the PC date's ROC prefix and a three-digit serial, drawn inside
// the saving transaction), reading, moving, saving and deleting whole certificates,
// the rules of the entry sheet's cells, the query list, and the print rows the
// certificate form reads (this connection's work table joined with the headers).

#include "core/money.h"
#include "db/list_rows.h"
#include "db/record_order.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace billing {

// The fourteen line fields, in the table's (and the sheet's) column order.
struct CertificateLine {
    QString 聯式, 年, 月, 日, 字軌, 號碼, 品名;
    double 數量 = 0, 單價 = 0, 金額 = 0, 稅額 = 0;
    QString 應稅, 零稅率, 免稅;
    bool operator==(const CertificateLine&) const = default;
};

// A seller or buyer as the certificate keeps it: a copy taken when it was entered.
struct CertificateParty {
    QString code, shortName, fullName, address, taxId;
    bool operator==(const CertificateParty&) const = default;
};

struct Certificate {
    QString 流水單號, 日期;
    std::array<CertificateParty, 2> party; // 0 seller (客戶代號 …), 1 buyer (客戶代號1 …)
    QString 作業人員代號, 作業人員;
    double 合計 = 0, 稅額合計 = 0;
    QVector<CertificateLine> lines; // in 序 order; at most kCertificateLines
    bool operator==(const Certificate&) const = default;
};

inline constexpr int kCertificateLines = 5;
inline constexpr double kCertificateTaxRate = 5; // percent, for lines marked 應稅

// --- numbering ---

// The number prefix of a day: its 7-digit ROC date.
QString CertificatePrefix(const QDate& day);
// The next free number of the PC's day, read inside the caller's transaction from the
// highest numeric serial of that prefix (typed numbers of the day count). Throws
// db::SerialOverflow past serial 999.
QString NewCertificateNumber();

// --- records ---

QStringList certificateNumbers();  // ascending, as text
// The certificates by number: the window's moves follow it.
db::RecordOrder CertificateRecordOrder();
std::optional<Certificate> readCertificate(const QString& number);

// Stores a certificate in one transaction and returns it as stored. Totals are
// recomputed from the lines; the number is trimmed and upper-cased.
//  - adding (asLoaded null): an empty number is drawn by NewCertificateNumber inside
//    the transaction, and drawn again when another station took it first; a typed
//    number that exists already fails as a duplicate key (db::isDuplicateKey);
//  - editing: the certificate as the window read it is compared with the stored one
//    (db::StaleRecord when another station changed or deleted it); its lines are
//    replaced and its header rewritten, under a changed number when one was typed.
// A figure of a line that is not a finite number or is negative throws core::AmountRefused
// before anything is written.
Certificate saveCertificate(const Certificate& c, const Certificate* asLoaded = nullptr);
void deleteCertificate(const QString& number); // header and lines, one transaction
QString CertificateGoneMessage();

// What the save stops at or asks, in its order.
struct CertificateCheck {
    enum Kind { Refusal, Warning, Question } kind; // Warning: a refusal with the exclamation icon
    QString message, title;
    QString field; // objectName of the field that gets the focus
};
// Completes a certificate as the save does (a side or clerk whose name was not resolved
// loses its code only; a six-digit date gets its leading zero) and returns the checks
// that apply: a refusal ends the list; a question that is answered No stops the save.
QVector<CertificateCheck> PrepareCertificate(Certificate& c, bool editing);

// --- entry rules ---

// The tax of a line's amount by its class: 5 % through core::TaxOf when 應稅 is "V", else 0.
core::Exact CertificateLineTax(const core::Exact& amount, const QString& taxable);
// A line's amount: quantity × unit price, unrounded (37.05 stays 37.05).
core::Exact CertificateLineAmount(const core::Exact& quantity, const core::Exact& unitPrice);
// The certificate's 合計 and 稅額合計: the sums of its lines' amounts and taxes.
struct CertificateTotals {
    core::Exact amount, tax;
};
CertificateTotals TotalsOfCertificate(const QVector<CertificateLine>& lines);

// A finished cell edit of line `row` of the entry sheet, by column heading: the text the
// cell keeps and the warning to show (empty when none). An over-long 品名 is cut to the
// column's Big5 width; an over-long code or number, or a number not read whole
// (core::StrictNumber), is refused: the cell keeps nothing of it. Numbers are rounded
// to their column's places.
struct CertificateCellResult {
    QString text;
    QString message;
    bool refused = false;
};
CertificateCellResult CheckCertificateCell(const QString& heading, const QString& typed, int row);
// What a cell under `heading` takes, in Big5 bytes (-1: no limit).
int CertificateCellBytes(const QString& heading);
// The sheet's fourteen headings (營業稅額 is the heading of 稅額).
const QStringList& certificateHeadings();

// --- lookups ---

// The customer whose code or short name equals the text: code, short name, full name,
// phone, tax number, postal code, mailing address (trimmed); empty when none.
QStringList LookupCustomer(const QString& text);
// The same of a vendor (廠商資料), in the same columns: a certificate's party is either.
QStringList LookupVendor(const QString& text);
// The staff member (leavers included) whose code or name equals the text: code, name.
QStringList LookupStaff(const QString& text);
// A party from a lookup row of those seven columns: the address is the postal code,
// a blank and the mailing address.
CertificateParty partyFromRow(const QStringList& row);

// --- query ---

// One row per certificate line (certificates without lines are not listed), newest
// number first. condition 0 number, 1 buyer code or short name, 2 seller code or short
// name, 3 item contains the text, with 日期 from … to (texts; empty from = no lower bound).
db::ListRows queryCertificateLines(int condition, const QString& text, const QString& from,
                                   const QString& to);

// --- print ---

// What a print run prints: "-8" and one number, "-9" and all, or a number range.
struct CertificateRange {
    QString from, to;
};
// Refills this connection's 折讓證明單明細_tmp with the chosen certificates' line slots
// (lines first with 序 renumbered 1 …, then blank slots up to a multiple of five, at
// least five) in one transaction; returns the print rows the form will read.
int fillCertificatePrintRows(const CertificateRange& range);
// The print rows (the saved query 折讓單): work-table slots with their header columns.
struct CertificatePrintQuery {
    QString sql;
    QVariantList args;
};
CertificatePrintQuery certificatePrintQuery(const CertificateRange& range);
// Those rows read whole (five a certificate), so the form can read lines while it lays out.
db::ListRows certificatePrintRows(const CertificateRange& range);
// The printed lines of one certificate, from the print rows, in 序 order.
QVector<CertificateLine> certificatePrintLines(const QString& number);

} // namespace billing
