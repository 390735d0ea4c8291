#pragma once
// Customer unit-price lists: one 客戶單價資料 header per customer and its
// 客戶單價明細 lines; the list of "0000" is the standard list every price falls
// back to. Rules of the price lines, reading and writing whole lists, pricing.

#include "db/list_rows.h"
#include "db/record_order.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace masters {

inline const QString kStandardPriceList = QStringLiteral("0000");

// One line, fields in the order of the sheet's six columns.
struct PriceLine {
    QString 印刷尺寸, 種類, 數量1, 數量2, 單價, 說明;
    bool operator==(const PriceLine&) const = default;
};

struct PriceList {
    QString 客戶代號, 客戶簡稱;
    QVector<PriceLine> lines; // sheet order; saved with 序 = 1, 2, …
    bool operator==(const PriceList&) const = default;
};

// --- line rules ---

// A typed number as stored: rounded to three decimals (halves away from zero), then its
// shortest decimal text ("12.3456" -> "12.346", "1.50" -> "1.5", "" -> "0").
QString PriceNumberText(const QString& text);

// Entry limits of the sheet's columns, found by heading.
struct PriceColumnRule {
    QString heading;
    int maxBytes;    // Big5 bytes
    QString message; // shown when a typed text is longer
    bool number;
};
const QVector<PriceColumnRule>& priceColumnRules();
const PriceColumnRule* priceColumnRule(const QString& heading);

// The text a finished cell edit of line `row` leaves in the cell, and the warning to show
// (empty when none): a text too long is cut to the limit; a number too long, or not read
// whole (core::StrictNumber), is refused and the cell keeps nothing of it; a number is
// otherwise normalised.
struct PriceCellResult {
    QString text;
    QString message;
    bool refused = false;
};
PriceCellResult CheckPriceCell(const QString& heading, const QString& typed, int row);

// Every phrase (代號, 類別, 內容, 備註), ordered by 代號.
QVector<QStringList> readPhraseRows();

// --- pricing ---

// The price of q of size and unit: the first band of the customer's list holding q
// (ends included, compared as numbers), else of the standard list, else 0.
double UnitPrice(const QString& customer, const QString& size, const QString& unit, double quantity);
// The same lookup telling "no band holds q" (nullopt) from a line priced 0 (an empty 單價 reads 0).
std::optional<double> FindUnitPrice(const QString& customer, const QString& size, const QString& unit,
                                    double quantity);

// --- lists ---

QStringList priceListCodes();                                // ascending, as text
// The price lists by customer code: the window's moves follow it.
db::RecordOrder PriceListRecordOrder();
std::optional<PriceList> readPriceList(const QString& code); // lines in display order
bool hasPriceList(const QString& code);                      // a 客戶單價資料 header exists
// Writes a whole list in one transaction and returns it as stored (as readPriceList reads
// it). `replacing` empty: a new header (a second list for a code is refused by the key:
// db::Error that db::isDuplicateKey recognises). Otherwise the lines of `replacing` are
// deleted and its header rewritten under list.客戶代號; with `asLoaded` (the list as the
// window read it) nothing is written when the stored list differs from it: db::StaleRecord.
// A quantity or price that is not a number, or is negative, throws core::AmountRefused.
PriceList savePriceList(const PriceList& list, const QString& replacing = {},
                        const PriceList* asLoaded = nullptr);
bool mayDeletePriceList(const QString& code); // false for the standard list
void deletePriceList(const QString& code);    // header and lines, one transaction

// The customer whose code or short name equals the text: the 13 columns the price window
// reads (客戶代號, 客戶簡稱, 聯絡電話 …), trimmed; empty when there is none.
QStringList findCustomerByCodeOrName(const QString& text);

// --- query and print ---

// The query list: option 0 code contains the text, 1 short name contains it; sort 0 size
// first, 1 unit first. Columns 客戶, 印刷尺寸, 種類, 數量, 單價, 說明, H客戶代號.
db::ListRows queryPriceLines(int option, const QString& text, int sort);
// The roster's rows from 客戶單價明細表 for the print parameters ("-8" code, "-9" all, or a range).
db::ListRows priceRosterRows(const QString& from, const QString& to);

} // namespace masters
