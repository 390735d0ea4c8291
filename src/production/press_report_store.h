#pragma once
// Daily press work reports: a 工作日報資料 header and its 工作日報明細 run lines.
// Numbering (the month of the PC's clock and a four-digit serial, drawn inside the
// saving transaction), reading, moving, saving and deleting whole reports, the
// order, operator and unit-price look-ups of the run sheet, the phrase lists and
// the query list.

#include "db/list_rows.h"
#include "db/record_order.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace production {

// One report. Each line holds the 23 sheet cells as texts (column c at index c - 1);
// the cells of the order and its customer are filled by the read and ignored by the save.
struct PressReport {
    QString 工作單號, 日期, 車別, 班別, 機長代號, 機長;
    double 金額 = 0, 另收金額 = 0, 下車數 = 0;
    QString 機器保養1, 機器保養2, 機器保養3;
    QVector<QStringList> lines;
    bool operator==(const PressReport&) const = default;
};

// --- numbering ---

// The number prefix of a day: ROC year in three digits and the month ("10406").
QString ReportNumberPrefix(const QDate& day);
// The next number of the PC's month, read inside the caller's transaction from the
// highest numeric serial of the prefix (typed numbers of the month count). Throws
// db::SerialOverflow past serial 9999.
QString NewReportNumber();

// --- records ---

// The reports by number: the window's moves follow it.
db::RecordOrder PressReportRecordOrder();
std::optional<PressReport> readPressReport(const QString& number);

// The totals of a report's lines: 小計, 另收金額 and 下機車數 summed.
struct PressReportTotals {
    double 金額 = 0, 另收金額 = 0, 下車數 = 0;
};
PressReportTotals totalsOfLines(const QVector<QStringList>& lines);

// What the save stops at, in its order; empty when it may go on. The report is
// completed as the save does first (the operator code goes when the name is empty;
// a six-digit date gets its leading zero).
struct PressReportCheck {
    QString message;
    bool exclamation = false; // else the error icon
    QString field;            // objectName that gets the focus
};
std::optional<PressReportCheck> CheckPressReport(PressReport& r, bool editing);

// Stores a report in one transaction and returns it as stored. The totals are computed
// from the lines written; 序 runs 1 … n; number cells are stored by their leading number.
//  - adding (asLoaded null): an empty number is drawn by NewReportNumber inside the
//    transaction, and drawn again when another station took it first; a typed number
//    that exists already fails as a duplicate key (db::isDuplicateKey);
//  - editing: the stored report is compared with the one the window read (db::StaleRecord
//    when another station changed or deleted it); the lines are replaced and the header
//    rewritten, under a changed number when one was typed (a taken one: duplicate key).
// A number cell that is not a number, or negative where the cell takes no minus, throws
// core::AmountRefused before anything is written; an operator code that names no staff
// member throws masters::CodeMissing, nothing written.
PressReport savePressReport(const PressReport& r, const PressReport* asLoaded = nullptr);
void deletePressReport(const QString& number); // header and lines, one transaction
inline const QString kDuplicateReportMessage = QStringLiteral("工作單號重複!");
QString ReportGoneMessage();

// --- look-ups of the run sheet ---

// The 17 run values of an order (sheet columns 1 … 17, trimmed texts): the order's
// 訂單印工 value where one is present and not empty, else the order's own. The typed
// number is matched exactly. nullopt: no such order, or its customer is missing.
std::optional<QStringList> FetchOrder(const QString& orderNo);
// The staff member whose code or name is the text: code and name; nullopt when none.
std::optional<QStringList> FetchOperator(const QString& text);
// The unit price of the customer's band (both ends included) for the size and kind,
// else of the standard list "0000"; 0 when no band holds the quantity.
double LookupUnitPrice(const QString& customer, const QString& kind, double quantity, const QString& printSize);

struct PressPhraseLists {
    QStringList presses, shifts; // 內容 of "J-車別" and "L-班別", by 代號
};
PressPhraseLists LoadPhraseLists();

// --- lists ---

// The report lines of one condition (0 工作單號, 1 車別, 2 班別, 3 機長 code or name,
// 4 訂單單號 (no date range), 5 customer code or short name, 6 印件名稱) containing
// the text literally, with 日期 from … to; a report without lines is listed once.
db::ListRows queryPressReportLines(int condition, const QString& text, const QString& from, const QString& to);

// The orders of an order-date range for the picker: those whose number or job name
// contains the text, else (`fellBack` set) every order of the range.
db::ListRows pickerOrders(const QString& text, const QString& from, const QString& to, bool* fellBack = nullptr);

} // namespace production
