#pragma once
// Paper and plate receiving: the records (收紙收版資料, 收紙收版明細), their numbers
// and navigation, the save that carries the marks and the delivered paper into the
// orders, the open orders of a new record, the picker's list, the query list and the
// preparation of the receiving sheets. No widgets: the window hands grid rows in.

#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace production {

// The grid's 15 columns, counted from 1 as the grid counts them; the line table
// keeps the same fields in the same order.
namespace rc {
enum : int {
    訂單單號 = 1, 客戶代號, 客戶, 客戶單號, 印件名稱, 紙品名稱, 磅數, 來紙尺寸, 令數, 張數, 紙到, 版到, 看印, 不合, 單號備註,
    Count = 單號備註
};
} // namespace rc
const QStringList& ReceivingHeadings();

// One grid row: 15 texts, column c at index c - 1 (missing cells count empty).
using ReceivingRow = QStringList;
// The ten values a removed free line is matched by: columns 2, 4 … 12.
using RemovedFreeLine = QStringList;
RemovedFreeLine RemovedValues(const ReceivingRow& row);

// A row of the grid is saved when it has no order number (a free line, unless every
// cell is blank) or its 紙到 or 版到 is "V".
bool IsQualifyingLine(const ReceivingRow& row);
bool IsBlankRow(const ReceivingRow& row);

// The seven line orders of the window; None keeps the database's order.
enum class ReceivingSort { NoPaper = 0, NoPlates, Neither, Customer, OrderNumber, Paper, Size, None = -1 };

struct Receiving {
    QString 單號, 日期;
    QVector<ReceivingRow> rows;  // in the chosen order
    QStringList storedLines;     // every stored line by 序, for the lost-update check
};

std::optional<Receiving> LoadReceiving(const QString& number, ReceivingSort sort);
// The sheets by number: the window's moves follow it.
db::RecordOrder ReceivingRecordOrder();
// The next number of `today` (7-digit ROC date) + 3-digit serial, read inside the
// caller's transaction; throws db::SerialOverflow past the day's 999th.
QString NewReceivingNumber(const QString& today);

struct ReceivingSave {
    bool adding = true;
    QString loadedNumber;                 // edit: the number the record was loaded under
    QString number;                       // as typed; blank when adding draws a number
    QString date;
    QVector<ReceivingRow> rows;           // grid rows 1 … LineCount
    QVector<RemovedFreeLine> removed;     // free lines the user deleted since the load
    const Receiving* asLoaded = nullptr;  // edit: as the window read it
    QString today;                        // 7-digit ROC date for a drawn number
    QString decimalFormat;                // "0.00" or "0.000" for 千車計
};
// One transaction: header, retirement of removed free lines, lines, the orders'
// marks and paper, headers left without lines. Returns the stored number. Throws
// db::Error (a duplicate key for a taken number, db::StaleRecord when another
// station changed or deleted the record, db::SerialOverflow; core::AmountRefused for
// reams or sheets that are not a number or are negative, before anything is written).
QString SaveReceiving(const ReceivingSave& save);
void DeleteReceiving(const QString& number);

// --- open orders and free lines ---
// Refills this station's 收紙收版明細_暫存 in one transaction and reads it in the
// chosen order, as grid rows.
QVector<ReceivingRow> FillOpenOrders(ReceivingSort sort);
// The picker's list: open orders whose number or job name contains `filter`, the
// `leaveOut` numbers left out; every open order not left out when none matches.
// Columns 訂單單號 … 看印 (13) and the hidden key H訂單單號 the list opens by; newest first.
db::ListRows OpenOrderChoices(const QString& filter, const QStringList& leaveOut);

// --- the order panel ---
struct ReceivingOrderInfo {
    bool found = false;
    QString 正色, 反色, 印刷尺寸;
};
ReceivingOrderInfo ReadReceivingOrderInfo(const QString& orderNo);
bool OrderExists(const QString& orderNo);

// --- query list ---
struct ReceivingQuery {
    int condition = 0; // 0 number + dates, 1 order number, 2 customer, 3 job name
    QString text, dateFrom, dateTo;
};
db::ListRows QueryReceivings(const ReceivingQuery& q);

// --- receiving sheets ---
enum class SheetChoice { Single = 0, All = 1, Range = 2 };
struct SheetRange {
    SheetChoice choice = SheetChoice::Single;
    QString single, from, to;
};
// Fills this station's 收紙收版明細報表 in sheets of 15 rows (one transaction) and
// returns the rows of the schedule query over it for the same choice, by 單號,
// 確認, 訂單單號.
QVector<QStringList> PrepareReceivingSheets(const SheetRange& range);

} // namespace production
