#pragma once
// Material issues (材料出庫資料 with its lines 材料出庫明細): numbers, reading, and the
// save and delete that move material stock, each one transaction.

#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace stock::materials {

struct IssueLine {
    QString code;     // 材料代號
    QString name;     // 材料名稱
    QString quantity; // 數量, numeric text
    bool operator==(const IssueLine&) const = default;
};

struct MaterialIssue {
    QString number; // 出庫單號
    QString date;   // 日期, ROC YYYMMDD
    QString remark; // 備註
    QVector<IssueLine> lines;
    bool operator==(const MaterialIssue&) const = default;
};

// The next number of this month: ROC year and month of today, then a 4-digit serial
// after the greatest numeric one. Throws db::SerialOverflow after 9999.
QString NewIssueNumber();

// Every number, ascending.
QStringList IssueNumbers();
// The issues by number: the window's moves follow it.
db::RecordOrder IssueRecordOrder();

// The stored issue, lines by 序; nullopt when the header is missing.
std::optional<MaterialIssue> ReadIssue(const QString& number);

struct IssueSave {
    QString oldNumber;                       // the stored number when editing, else empty
    const MaterialIssue* asLoaded = nullptr; // the issue as the window read it (editing)
    bool drawNumber = false;                 // adding with the proposal unchanged: draw it anew
};
// Writes the issue in one transaction: an edit gives back the stored lines of the
// stored number and removes them with the header; the header and lines (序 1, 2, 3…)
// are written under the issue's number and the new lines taken from stock. Returns
// the issue as stored. A taken number throws db::Error (db::isDuplicateKey); the
// stored issue gone or changed by another station since loading throws db::StaleRecord.
// Nothing is written for an issue without a number that is not to be drawn (db::Error)
// or a quantity that is not a number (core::AmountRefused; a negative gives back).
MaterialIssue SaveIssue(const MaterialIssue& issue, const IssueSave& how);

// Removes the issue and gives its stored lines back, in one transaction. False when
// there was no such issue.
bool DeleteIssue(const QString& number);

QString IssueGoneMessage();

// The issue reports' choice; empty boxes set no bound (the to-date "9999999", the to-code
// fifteen "z"), an empty name no condition.
struct IssueReportFilter {
    QString dateFrom, dateTo, codeFrom, codeTo, name;
};
struct IssueSelection {
    QString sql;
    QVariantList args;
};
// Every issue line with its number and date, lines of zero quantity left out; by date,
// number and 序. Columns 出庫單號, 日期, 材料代號, 材料名稱, 數量.
IssueSelection IssueDetailSelect(const IssueReportFilter& f);
// The issued quantity per material (sums of zero left out); columns 材料代號, 材料名稱, 數量.
IssueSelection IssueSummarySelect(const IssueReportFilter& f);

// The query page: issue lines (a header without lines once, under the number condition)
// whose field contains the text and whose date lies in the range; highest number first.
// Columns 出庫單號, 日期, 材料代號, 材料名稱, 數量, H出庫單號.
enum class IssueCondition { Number, Code, Name };
IssueSelection IssueQuerySelect(IssueCondition c, const QString& text, const QString& dateFrom,
                                const QString& dateTo);

} // namespace stock::materials
