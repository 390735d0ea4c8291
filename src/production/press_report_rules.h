#pragma once
// Rules of the daily press report's run sheet that need no database: the 23
// columns, what a finished cell edit keeps, the run-time stamps and durations,
// and a row's quantity and charge (both through the one pricing routine of the
// order road, never a copy of it).

#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace production {

// Sheet columns, counted from 1 as the sheet counts them. (moc cannot read the names.)
#ifndef Q_MOC_RUN
enum PressColumn {
    kCol訂單單號 = 1, kCol接單日期, kCol客戶代號, kCol客戶, kCol印件名稱, kCol開數1, kCol開數2, kCol用紙數量1,
    kCol正色, kCol反色, kCol台數, kCol數量, kCol單位, kCol單價, kCol小計, kCol現金折扣率, kCol另收金額,
    kCol上機時間, kCol下機時間, kCol耗時分鐘數, kCol耗時, kCol下機車數, kCol備註
};
#endif
inline constexpr int kPressColumns = 23;

// The 23 headings, column 1 first; handlers find a column by its heading.
const QStringList& pressReportHeadings();
// True for the columns stored as numbers (正色 … 下機車數 except the texts).
bool isPressNumberColumn(int col);
// True for the columns that come from the order and its customer, not the line.
bool isPressJoinedColumn(int col);

// The sheet's short unit and the long unit of orders and price lists:
// "千車" <-> "千車計", "令" <-> "令　數", "車" <-> "車"; any other text unchanged.
QString LongPressUnit(const QString& unit);
QString ShortPressUnit(const QString& unit);

// A finished edit of a cell of `row`, by column heading: the text the cell takes and the
// message to show (empty when none). `keep` means the cell keeps what it held. A figure is
// read whole (core::StrictNumber, named "第 <row> 列的<heading>"); one that is no number, or
// past its cell (never taken cut, as an order's number past its cell), is `refused`: the clerk
// stays in the cell with the entry.
struct PressCellResult {
    QString text;
    QString message;
    bool keep = false;
    bool refused = false;
};
PressCellResult CheckPressCell(const QString& heading, const QString& typed, int row);

// --- run times ---

// A stamp "yyy/mm/dd-hh:nn" of a moment (ROC year without leading zeros).
QString RunStamp(const QDateTime& moment);
// A run time of 14 (yy/mm/dd-hh:nn) or 15 (yyy/mm/dd-hh:nn) characters; the
// separators are not examined. nullopt for any other length or a date or time
// that does not exist.
std::optional<QDateTime> ReadRunTime(const QString& text);
// Minutes from start to end; nullopt when either is unreadable or the end lies
// before the start.
std::optional<qint64> RunMinutes(const QString& start, const QString& end);
// Hours of a run as plain text: minutes ÷ 60 to two decimals (100 -> "1.67").
QString RunHoursText(qint64 minutes);
inline const QString kTimeFormatMessage = QStringLiteral("時間格式輸入錯誤!");

// --- quantity and charge of a row ---

// The row's cells the recalculation reads (numbers as the cells read, 0 for none).
struct PressRowFigures {
    QString unit;          // as the sheet holds it ("千車", "令", "車" or other)
    double piecesPerSheet = 0, sheets = 0, forms = 0, quantity = 0, price = 0;
    double front = 0, back = 0;
    double rate = 0;       // 現金折扣率; 0 charges in full
};
// The quantity of the unit (÷ 台數 only when ≥ 1) as plain text; nullopt for a unit
// that is none of the three (the quantity stays as it is).
std::optional<QString> PressRowQuantity(const PressRowFigures& row, const QString& decimalFormat);
// The row's charge in whole units: price × quantity × 台數 × colours (factors below 1
// as 1, colours 0 + 0 as 1), ÷ 1000 for 車, at the rate (0 as 100), two-step rounding.
core::Exact PressRowCharge(const PressRowFigures& row);

} // namespace production
