/*
 * Prices, checks and stores price lists, each a header row with numbered lines in a second table.
 * Cell edits go through CheckPriceCell and whole lists through savePriceList, and both bring
 * numbers to one form with PriceNumberText. Quantities are handled as text, so the SQL compares
 * and sorts them through val(); a plain text comparison would put 1000 before 200. Saving and
 * deleting run in a db::Transaction that ends with commit, and every check that can throw stands
 * before it.
 */
#include "masters/price_store.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"

namespace masters {

namespace {

QString trimmed(const QVariant& v) {
    return core::TrimmedText(v);
}

// Lines in the order the window shows them: bands in numeric order.
const char* const kLineOrder = R"(ORDER BY "印刷尺寸", "種類", val("數量1"), val("數量2"), "序")";

} // namespace

QString PriceNumberText(const QString& text) {
    // Rounded on the decimal digits themselves, so 1.0005 becomes 1.001 as typed.
    QString n = core::RoundHalfAwayText(text, 3);
    // Relies on the rounded text carrying its decimals: 12.500 shrinks to 12.5, while 100.000
    // stops at the point, which is then dropped, leaving 100. Only the point keeps this loop away
    // from the zeros of the whole part.
    while (n.endsWith(u'0'))
        n.chop(1);
    if (n.endsWith(u'.')) n.chop(1);
    return n;
}

const QVector<PriceColumnRule>& priceColumnRules() {
    // Built once on first use and never changed, so the pointers priceColumnRule returns into it
    // stay valid. Big5 takes two bytes for a Chinese character, so a limit of 20 holds ten of
    // them.
    static const QVector<PriceColumnRule> rules{
        {QStringLiteral("印刷尺寸"), 20, QStringLiteral("最多只可輸入20個字元!"), false},
        {QStringLiteral("種類"), 10, QStringLiteral("最多只可輸入10個字元!"), false},
        {QStringLiteral("數量_起"), 10, QStringLiteral("最多只可輸入10個字!"), true},
        {QStringLiteral("數量_迄"), 10, QStringLiteral("最多只可輸入10個字!"), true},
        {QStringLiteral("客戶排價"), 10, QStringLiteral("最多只可輸入10個字!"), true},
        {QStringLiteral("說明"), 50, QStringLiteral("最多只可輸入50個字!"), false},
    };
    return rules;
}

const PriceColumnRule* priceColumnRule(const QString& heading) {
    for (const PriceColumnRule& r : priceColumnRules())
        if (r.heading == heading) return &r;
    return nullptr;
}

PriceCellResult CheckPriceCell(const QString& heading, const QString& typed, int row) {
    const PriceColumnRule* rule = priceColumnRule(heading);
    // A heading without a rule has no limit: its text goes back untouched and without a warning.
    if (!rule) return {typed, {}};
    // The length is tested on the text as typed, before it is normalised: 1.5000000000 has 12
    // bytes and is refused in a ten-byte number column, although it would shorten to 1.5.
    if (core::big5Length(typed) > rule->maxBytes) {
        // A number cut would be another number, in a text column too.
        if (rule->number || core::IsFigureText(typed)) return {typed, rule->message, true};
        // Here refused stays false: the shortened text is a valid result and the message only
        // tells the user about the cut.
        return {core::CutToByteLength(typed, rule->maxBytes), rule->message};
    }
    if (!rule->number) return {typed, {}};
    // A refused number becomes a result with a message, so the caller handles it like a text that
    // is too long and needs no catch of its own. Row and heading go into that message to point at
    // the cell.
    try {
        return {PriceNumberText(core::StrictNumberText(typed, QStringLiteral("第 %1 列的%2").arg(row).arg(heading),
                                                       core::Negative::Refused)),
                {}};
    } catch (const core::AmountRefused& e) {
        return {typed, e.text(), true};
    }
}

QVector<QStringList> readPhraseRows() {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "代號", "類別", "內容", "備註" FROM "片語資料" ORDER BY "代號")"));
    QVector<QStringList> rows;
    while (q.next())
        rows << QStringList{trimmed(q.value(0)), trimmed(q.value(1)), trimmed(q.value(2)),
                            trimmed(q.value(3))};
    return rows;
}

double UnitPrice(const QString& customer, const QString& size, const QString& unit, double quantity) {
    return FindUnitPrice(customer, size, unit, quantity).value_or(0);
}

std::optional<double> FindUnitPrice(const QString& customer, const QString& size, const QString& unit,
                                    double quantity) {
    // Both ends belong to a band, so with bands 1 to 100 and 100 to 500 a quantity of 100 fits
    // both, and the line with the lower 序 gives the price.
    const QString sql = QStringLiteral(
        R"(SELECT "單價" FROM "客戶單價明細"
           WHERE "客戶代號" = ? AND "印刷尺寸" = ? AND "種類" = ? AND val("數量1") <= ? AND val("數量2") >= ?
           ORDER BY "序")");
    // The customer's own list is asked first. A fitting line there ends the search even when its
    // price is 0; the standard list is read only when no band of the customer fits.
    for (const QString& code : {customer.trimmed(), kStandardPriceList}) {
        QSqlQuery q = db::exec(sql, {code, size, unit, quantity, quantity});
        if (q.next()) return db::val(q.value(0));
    }
    return std::nullopt;
}

QStringList priceListCodes() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號" FROM "客戶單價資料" ORDER BY "客戶代號")"));
    QStringList codes;
    while (q.next())
        codes << trimmed(q.value(0));
    return codes;
}

db::RecordOrder PriceListRecordOrder() {
    return {QStringLiteral("客戶單價資料"), QStringLiteral("客戶代號")};
}

bool hasPriceList(const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶單價資料" WHERE "客戶代號" = ?)"), {code})
        .isValid();
}

std::optional<PriceList> readPriceList(const QString& code) {
    QSqlQuery h = db::exec(
        QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱" FROM "客戶單價資料" WHERE "客戶代號" = ?)"), {code});
    // The header alone decides whether a list exists: one without lines comes back with lines
    // empty, not as nullopt.
    if (!h.next()) return std::nullopt;
    PriceList list{trimmed(h.value(0)), trimmed(h.value(1)), {}};
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "印刷尺寸", "種類", "數量1", "數量2", "單價", "說明"
                                             FROM "客戶單價明細" WHERE "客戶代號" = ? )") +
                               QString::fromUtf8(kLineOrder),
                           {code});
    while (q.next())
        list.lines << PriceLine{trimmed(q.value(0)), trimmed(q.value(1)), trimmed(q.value(2)),
                                trimmed(q.value(3)), trimmed(q.value(4)), trimmed(q.value(5))};
    return list;
}

PriceList savePriceList(const PriceList& typed, const QString& replacing, const PriceList* asLoaded) {
    // The number cells take digits and a point only; each is read strictly before
    // anything is written, then rounded as an ended edit rounds it.
    PriceList list = typed;
    // The pairs point into the local copy, so the caller's list keeps its text. Rows are named
    // from 1 as on the sheet: a bad price in lines[2] is reported for row 3. As this runs before
    // the transaction opens, a refused number costs no database work.
    for (int i = 0; i < list.lines.size(); ++i) {
        PriceLine& l = list.lines[i];
        const QString row = QStringLiteral("第 %1 列的").arg(i + 1);
        for (auto [text, heading] :
             {std::pair{&l.數量1, "數量_起"}, std::pair{&l.數量2, "數量_迄"}, std::pair{&l.單價, "客戶排價"}})
            *text = PriceNumberText(
                core::StrictNumberText(*text, row + QString::fromUtf8(heading), core::Negative::Refused));
    }
    const QString code = list.客戶代號.trimmed();
    db::Transaction tx;
    // A price list belongs to a customer that is there.
    LockCustomersOfRow(QStringLiteral("客戶單價資料"), QStringLiteral("客戶代號"), replacing, {code})
        .require({code}, QStringLiteral("單價資料"));
    // The short name is the customer's as the window shows it from the customer.
    const QString name = QStringLiteral("客戶簡稱");
    db::checkMasterCopy(QStringLiteral("客戶單價資料"), name, list.客戶簡稱, QStringLiteral("客戶資料"), code,
                        name);
    if (replacing.isEmpty()) {
        db::exec(QStringLiteral(R"(INSERT INTO "客戶單價資料" ("客戶代號", "客戶簡稱") VALUES (?, ?))"),
                 {code, list.客戶簡稱.trimmed()});
    } else {
        // Without asLoaded nothing is compared and the stored list is overwritten as it stands;
        // the row count of the later header UPDATE still catches a list that has been deleted.
        if (asLoaded) {
            // The header row is locked first, so a second station saving the same list waits
            // here and then compares with what the first one stored.
            QSqlQuery lock = db::exec(
                QStringLiteral(R"(UPDATE "客戶單價資料" SET "客戶簡稱" = "客戶簡稱" WHERE "客戶代號" = ?)"),
                {replacing});
            if (lock.numRowsAffected() == 0) throw db::Error(QStringLiteral("此筆單價資料已被其他電腦刪除!"));
            // Compares header and lines field by field and in order, so asLoaded must be a list
            // that readPriceList returned. One gathered from the sheet could differ in row order
            // alone and be taken for stale.
            if (readPriceList(replacing) != *asLoaded) throw db::StaleRecord();
        }
        // Old lines are deleted under the old code and the new ones inserted under the new code,
        // so a changed code moves the whole list: replacing A01 with B02 leaves nothing under A01.
        db::exec(QStringLiteral(R"(DELETE FROM "客戶單價明細" WHERE "客戶代號" = ?)"), {replacing});
        QSqlQuery u =
            db::exec(QStringLiteral(
                         R"(UPDATE "客戶單價資料" SET "客戶代號" = ?, "客戶簡稱" = ? WHERE "客戶代號" = ?)"),
                     {code, list.客戶簡稱.trimmed(), replacing});
        if (u.numRowsAffected() == 0) throw db::Error(QStringLiteral("此筆單價資料已被其他電腦刪除!"));
    }
    // 序 starts again at 1 in sheet order. For display it only breaks ties between lines with equal
    // size, unit and band, but FindUnitPrice goes by it alone, so the order of overlapping bands
    // on the sheet decides the price.
    int seq = 0;
    for (const PriceLine& l : list.lines)
        db::exec(QStringLiteral(R"(INSERT INTO "客戶單價明細"
                                   ("印刷尺寸", "種類", "數量1", "數量2", "單價", "說明", "序", "客戶代號")
                                   VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                 {l.印刷尺寸.trimmed(), l.種類.trimmed(), l.數量1, l.數量2, l.單價, l.說明.trimmed(), ++seq,
                  code});
    // Read back before the commit, so the caller gets the texts and the display order that a later
    // readPriceList would give, and a failing read stops the commit.
    PriceList stored = readPriceList(code).value_or(PriceList{});
    tx.commit();
    return stored;
}

bool mayDeletePriceList(const QString& code) {
    return code.trimmed() != kStandardPriceList;
}

void deletePriceList(const QString& code) {
    // Checked here as well as in the window, so a caller that does not ask first cannot remove the
    // standard list. The check and both deletes trim the code, so spaces around 0000 do not get
    // past it.
    if (!mayDeletePriceList(code)) throw db::Error(QStringLiteral("標準牌價不可刪除!"));
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價明細" WHERE "客戶代號" = ?)"), {code.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價資料" WHERE "客戶代號" = ?)"), {code.trimmed()});
    tx.commit();
}

QStringList findCustomerByCodeOrName(const QString& text) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "客戶簡稱", "電話1" AS "聯絡電話", "傳真號碼", "聯絡人",
                                                    "發票稅率", "統一編號", "送貨地址1", "結帳日", "通訊地址",
                                                    "送貨地址2", "送貨地址3", "現金折扣率"
                                             FROM "客戶資料" WHERE "客戶代號" = ? OR "客戶簡稱" = ?
                                             ORDER BY "客戶代號")"),
                 {text, text});
    QStringList row;
    // Only the first row counts: when the text is one customer's code and another's short name,
    // the lower code wins. The loop bound must match the number of selected columns, since the
    // values are returned by position.
    if (q.next())
        for (int i = 0; i < 13; ++i)
            row << trimmed(q.value(i));
    return row;
}

db::ListRows queryPriceLines(int option, const QString& text, int sort) {
    // Any option but 0 searches the short name. Only fixed column names and sort orders are put
    // into the SQL text; what the user typed is bound as a value.
    const QString field = option == 0 ? QStringLiteral(R"(h."客戶代號")") : QStringLiteral(R"(h."客戶簡稱")");
    const QString order =
        sort == 1 ? QStringLiteral(R"(d."種類", d."印刷尺寸")") : QStringLiteral(R"(d."印刷尺寸", d."種類")");
    // A missing quantity leaves the band text empty; a header without lines is listed once.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."客戶簡稱" AS "客戶", d."印刷尺寸", d."種類",
                                 d."數量1" || ' ～ ' || d."數量2" AS "數量",
                                 d."單價", d."說明", h."客戶代號" AS "H客戶代號"
                          FROM "客戶單價資料" h LEFT JOIN "客戶單價明細" d ON d."客戶代號" = h."客戶代號"
                          WHERE %1 IS NOT NULL AND %2
                          ORDER BY h."客戶代號", %3, val(d."數量1"), val(d."數量2"), d."序")")
                               .arg(field, db::like(field), order),
                           {db::likeContains(text.trimmed())});
    return db::ListRows::fromQuery(q);
}

db::ListRows priceRosterRows(const QString& from, const QString& to) {
    QString where;
    QVariantList args;
    // With -8 the single code stands in `to`, not in `from`. With -9 both the condition and the
    // arguments stay empty, so all rows come. Any other value is the lower end of a range with
    // both ends included.
    if (from == QStringLiteral("-8")) {
        where = QStringLiteral(R"(WHERE "客戶代號" = ?)");
        args = {to};
    } else if (from != QStringLiteral("-9")) {
        where = QStringLiteral(R"(WHERE "客戶代號" >= ? AND "客戶代號" <= ?)");
        args = {from, to};
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM "客戶單價明細表" %1
                                             ORDER BY "客戶代號", "印刷尺寸", "種類", val("數量1"), val("數量2"), "序")")
                               .arg(where),
                           args);
    return db::ListRows::fromQuery(q);
}

} // namespace masters
