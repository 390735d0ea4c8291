#pragma once
// Press runs of an order (訂單耗時) and the output notes and total press time
// kept on its row: the minute arithmetic of the run grid, the checks of a cell
// as it is left, and the whole replacement of an order's runs.
// No widgets; throws db::Error (orders::OrderLocked for a lock) on failure.

#include "orders/order_guard.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>

namespace orders {

// The run grid's columns, in the stored order of the first ten columns.
enum PressColumn {
    kPressCol車別 = 1,
    kPressCol上機日期,
    kPressCol上機時間,
    kPressCol下機時間,
    kPressCol分,
    kPressCol耗時,
    kPressCol台數,
    kPressCol經辦代號,
    kPressCol經辦,
    kPressCol備註,
};
// Grid headings of those columns.
const QStringList& PressHeadings();

// A typed clock time as "HH:MM": "8:00", "08:00", "800" and "0800" are eight o'clock;
// empty stays empty; nullopt for anything else ("2400", "0860", "9:5").
std::optional<QString> PressClockText(const QString& typed);
// Minutes between two clock times (as PressClockText reads them); an end before the start is
// a run across midnight. nullopt when either is no time of day.
std::optional<int> PressMinutes(const QString& start, const QString& end);
// 125 -> "2時5分".
QString MinutesText(qint64 minutes);
// The total of the runs' minute cells (blank or no number counts 0), as H時M分.
QString PressTotalText(const QVector<QStringList>& rows);

// A cell of `row` as it is left: the text to keep and what the user is told. The minutes
// and plate sets are read whole (core::StrictNumber, named "第 <row> 列的<heading>"); one that is
// no number is refused with that word; one past its cell, as a date past its cell, is refused with
// the cell's length, never taken cut. A text past its cell is cut, with that word.
struct PressCellCheck {
    QString text;
    QString message, title; // empty: nothing to say
    bool times = false;     // a time cell: the run's minutes follow
    bool refused = false;   // the cell takes nothing: the clerk stays in it with the entry
};
PressCellCheck CheckPressCell(int column, const QString& typed, int row);

// One grid row of 10 texts in column order.
using PressRow = QStringList;
struct PressTimes {
    std::array<QString, 3> notes; // 下車量說明1 … 3
    QString total;                // 總耗時 as stored
    QVector<PressRow> rows;
    OrderSnapshot asLoaded; // the notes, total and runs as stored, for the save to compare
};
PressTimes LoadPressTimes(const QString& orderNo);
// One transaction: the dialogs' locks, the stored notes, total and runs
// compared with `asLoaded` (db::StaleRecord when another station changed
// them), the order's runs replaced by `rows`
// numbered 序 1, 2, 3 … and, when the order is stored, its notes and the total
// computed from the rows. Minutes or plate sets that are not a number (plate sets
// below zero too) throw core::AmountRefused before anything is written; a run's 經辦代號
// that names no staff member throws masters::CodeMissing, nothing written.
void SavePressTimes(const QString& orderNo, const std::array<QString, 3>& notes,
                    const QVector<PressRow>& rows, const OrderSnapshot* asLoaded = nullptr);

// The presses a run can name: the phrases of category "J-車別" as 代號, 類別, 內容, by code.
QVector<QVariantList> PressPhrases();

} // namespace orders
