/*
 * Gathers a stored order into one LoadedOrder for display, and supplies the phrase lists, lookups,
 * default remarks and temporary keys that go with it. LoadOrderRecord finds the order joined to
 * its customer, has readOrderRow copy the columns, then adds price labels, the printing-work line
 * and the incoming paper from further queries. Some marks are settled in two steps: first from the
 * order row, then, if still off, from the rows of a detail table. An order that does not exist
 * gives nullopt, while missing related rows just leave their fields at the defaults.
 */
#include "orders/order_load.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/first_row.h"
#include "masters/price_store.h"
#include "orders/incoming_paper_store.h"

#include <sodium.h>

namespace orders {

namespace {

// A null amount is shown like a stored zero, so the two cannot be told apart afterwards.
QString loadNumberShown(const QVariant& v) {
    return core::AmountText(v.isNull() ? 0.0 : db::val(v));
}
// For columns whose stored value may be text: only the number it begins with is shown.
QString loadLeadingShown(const QVariant& v) {
    return core::AmountText(core::LeadingNumber(core::ValueText(v)));
}
QString loadTrimmed(const QVariant& v) {
    return core::TrimmedText(v);
}
// Blanks alone do not count as filled, but a stored "0" does.
bool loadAnyFilled(const QSqlQuery& q, std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        if (!q.value(QString::fromUtf8(c)).toString().trimmed().isEmpty()) return true;
    return false;
}
// Only a capital "V" counts, with blanks around it allowed; other content leaves the mark off.
bool loadAnyMarked(const QSqlQuery& q, std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        if (q.value(QString::fromUtf8(c)).toString().trimmed() == QStringLiteral("V")) return true;
    return false;
}

// The query must already stand on a row. Plain column names mean the order's own columns, because
// LoadOrderRecord selects the customer's under a "c_" prefix. The helper chosen for each column
// decides how it looks: trimmed text, an amount, or the leading number of a text.
void readOrderRow(const QSqlQuery& q, LoadedOrder& o) {
    OrderFields& f = o.fields;
    f.訂單單號 = loadTrimmed(q.value(QStringLiteral("訂單單號")));
    f.接單日期 = loadTrimmed(q.value(QStringLiteral("接單日期")));
    f.下單號碼 = loadTrimmed(q.value(QStringLiteral("下單號碼")));
    f.印件名稱1 = loadTrimmed(q.value(QStringLiteral("印件名稱1")));
    f.印件名稱2 = loadTrimmed(q.value(QStringLiteral("印件名稱2")));
    f.項目 = loadTrimmed(q.value(QStringLiteral("項目")));
    f.用紙數量1 = loadNumberShown(q.value(QStringLiteral("用紙數量1")));
    f.用紙數量2 = loadNumberShown(q.value(QStringLiteral("用紙數量2")));
    f.用紙種類1 = loadTrimmed(q.value(QStringLiteral("用紙種類1")));
    f.用紙種類2 = loadTrimmed(q.value(QStringLiteral("用紙種類2")));
    f.開數1 = loadTrimmed(q.value(QStringLiteral("開數1")));
    f.開數2 = loadTrimmed(q.value(QStringLiteral("開數2")));
    f.色數正 = loadLeadingShown(q.value(QStringLiteral("色數正")));
    f.色數反 = loadLeadingShown(q.value(QStringLiteral("色數反")));
    f.顏色 = loadTrimmed(q.value(QStringLiteral("顏色")));
    f.台數 = loadLeadingShown(q.value(QStringLiteral("台數")));
    f.來紙尺寸 = loadTrimmed(q.value(QStringLiteral("來紙尺寸")));
    f.版別說明 = loadTrimmed(q.value(QStringLiteral("版別說明")));
    f.車別 = loadTrimmed(q.value(QStringLiteral("車別")));
    // Carried as text, unlike 完工數量2, so anything written beside the figure survives.
    f.完工數量1 = loadTrimmed(q.value(QStringLiteral("完工數量1")));
    f.完工數量2 = loadNumberShown(q.value(QStringLiteral("完工數量2")));
    f.單位 = loadTrimmed(q.value(QStringLiteral("單位")));
    f.版務 = loadTrimmed(q.value(QStringLiteral("版務")));
    f.完工日期 = loadTrimmed(q.value(QStringLiteral("完工日期")));
    // The remarks are the one group of texts here not trimmed, so their leading spaces are kept.
    // Index 0 holds 備註1.
    for (int i = 0; i < 5; ++i)
        f.備註[size_t(i)] = q.value(QStringLiteral("備註%1").arg(i + 1)).toString();
    f.版號 = loadTrimmed(q.value(QStringLiteral("版號")));
    o.紙品尺寸 = loadTrimmed(q.value(QStringLiteral("紙品尺寸")));
    o.紙品類別 = loadTrimmed(q.value(QStringLiteral("紙品類別")));
    o.出庫代號 = loadTrimmed(q.value(QStringLiteral("出庫代號")));
    f.廠商 = loadTrimmed(q.value(QStringLiteral("廠商")));
    o.審單 = loadTrimmed(q.value(QStringLiteral("審單")));
    o.請款 = loadTrimmed(q.value(QStringLiteral("請款")));
    o.紙到 = loadTrimmed(q.value(QStringLiteral("紙到")));
    o.版到 = loadTrimmed(q.value(QStringLiteral("版到")));
    o.看印 = loadTrimmed(q.value(QStringLiteral("看印")));
    f.裁切尺寸 = loadTrimmed(q.value(QStringLiteral("裁切尺寸")));
    f.前單單號 = loadTrimmed(q.value(QStringLiteral("前單單號")));
    o.印工小計 = loadNumberShown(q.value(QStringLiteral("印工小計")));
    o.另收小計1 = loadNumberShown(q.value(QStringLiteral("另收小計1")));
    o.另收小計2 = loadNumberShown(q.value(QStringLiteral("另收小計2")));
    o.頭手小計 = loadNumberShown(q.value(QStringLiteral("頭手小計")));
    o.明細合計 = loadNumberShown(q.value(QStringLiteral("明細合計")));
    o.明細稅額 = loadNumberShown(q.value(QStringLiteral("明細稅額")));
    o.明細總計 = loadNumberShown(q.value(QStringLiteral("明細總計")));

    // Only a first answer, as is 耗時 below: when the row's own columns say no, LoadOrderRecord
    // still looks for rows in the detail tables.
    o.marks.加工 = db::val(q.value(QStringLiteral("頭手小計"))) > 0;
    o.marks.樣本 = loadAnyFilled(q, {"樣本", "成品數量", "版號"});
    o.marks.預交 = loadAnyFilled(q, {"預交日期", "預交星期", "下游加工", "說明", "加工製程1", "加工製程2",
                                     "加工製程3", "加工製程4", "廠商1", "廠商2", "廠商3", "廠商4"});
    o.marks.紙版 = loadAnyMarked(q, {"審單", "請款", "紙到", "版到", "看印"});
    o.marks.耗時 = loadAnyFilled(q, {"下車量說明1", "下車量說明2", "下車量說明3"});
}

// Incoming paper: by reams, or by the finished quantity over pieces and plate sets.
void readIncomingPaper(const QString& number, LoadedOrder& o) {
    // With no incoming paper recorded, both values keep their defaults.
    if (const auto paper = LoadIncomingPaper(number)) {
        const PaperInValues v = ComputePaperInValues(*paper);
        o.PaperInValue1 = v.sheets;
        o.PaperInValue2 = v.spare;
    }
}

// A table name cannot be bound as a parameter, so it is quoted into the text by db::ident while
// the number is bound. Selecting the constant 1 makes a valid result mean that a row exists,
// whatever its columns hold.
bool orderHasRows(const QString& table, const QString& number) {
    return db::firstValue(QStringLiteral(R"(SELECT 1 FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(table)),
                          {number})
        .isValid();
}

// The list starts with an empty entry, so it is never empty itself and the first phrase sits at
// index 1.
QStringList orderPhrasesOf(const QString& category) {
    QStringList out{QString()};
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "內容" FROM "片語資料" WHERE "類別" = ? ORDER BY "代號")"), {category});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

std::optional<LoadedOrder> LoadOrderRecord(const QString& orderNumber, const LoadViewer& viewer) {
    const QString number = orderNumber.trimmed();
    // The left join keeps an order loadable when its customer record is gone; an inner join would
    // make the order look missing.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT o.*, c."客戶簡稱" AS "c_客戶簡稱", c."發票稅率" AS "c_發票稅率",
                                                    c."結帳日" AS "c_結帳日", c."現金折扣率" AS "c_現金折扣率",
                                                    c."客戶代號" AS "c_客戶代號"
                                             FROM "訂單作業" o LEFT JOIN "客戶資料" c ON c."客戶代號" = o."客戶代號"
                                             WHERE o."訂單單號" = ?)"),
                 {number});
    if (!q.next()) return std::nullopt;
    LoadedOrder o;
    o.asLoaded = ReadOrderSnapshot(number, OrderSaveScope());
    // Taken from the order, not from the joined customer, so a code without a customer record is
    // still shown.
    o.fields.客戶代號 = loadTrimmed(q.value(QStringLiteral("客戶代號")));
    o.客戶簡稱 = loadTrimmed(q.value(QStringLiteral("c_客戶簡稱")));
    o.PickedText = loadTrimmed(q.value(QStringLiteral("c_結帳日")));
    // Turned from percent into a fraction: a stored 5 becomes 0.05. PricePercent below stays in
    // the units it is stored in.
    o.PickedNumber = db::val(q.value(QStringLiteral("c_發票稅率"))) / 100;
    o.PricePercent = core::LeadingNumber(core::ValueText(q.value(QStringLiteral("c_現金折扣率"))));
    readOrderRow(q, o);

    const double printing = db::val(q.value(QStringLiteral("印工小計")));
    // Added exactly, and tested as a sum rather than one by one: extras of 100 and -100 cancel to
    // zero and give neither label nor mark.
    const core::Exact extra = core::Exact::stored(q.value(QStringLiteral("另收小計1"))) +
                              core::Exact::stored(q.value(QStringLiteral("另收小計2")));
    // Without the pricing right the two labels and the 批價 mark keep their defaults, whatever the
    // amounts are.
    if (viewer.pricingRight) {
        if (printing > 0) o.印工Label = QStringLiteral("印工= ") + core::AmountText(printing);
        if (extra > core::Exact()) o.另收Label = QStringLiteral("另收= ") + core::AmountText(extra);
        o.marks.批價 = printing > 0 || extra > core::Exact();
    }

    // The first printing-work line; older data may hold a second.
    QSqlQuery p = db::exec(QStringLiteral(R"(SELECT "請款年月", "台數", "計價數量1", "單價" FROM "訂單印工"
                                             WHERE "訂單單號" = ? ORDER BY "請款年月" DESC LIMIT 1)"),
                           {o.fields.訂單單號});
    // Descending order with a limit of one picks the line with the highest 請款年月. An order without
    // printing work skips the block and has no unit price label.
    if (p.next()) {
        o.請款年月 = loadTrimmed(p.value(0));
        o.印工台數 = loadNumberShown(p.value(1));
        o.印工數量 = loadLeadingShown(p.value(2));
        // The label needs showUnitPrice as well as the pricing right, and a price above zero.
        const double price = core::LeadingNumber(core::ValueText(p.value(3)));
        if (viewer.showUnitPrice && viewer.pricingRight && price > 0)
            o.單價Label = QStringLiteral("單價= ") + core::AmountText(price);
    }
    // These lookups can only switch a mark on. An order with no 頭手小計 but with rows in 訂單明細 is
    // marked 加工 here, and a mark already set saves the query.
    if (!o.marks.加工) o.marks.加工 = orderHasRows(QStringLiteral("訂單明細"), o.fields.訂單單號);
    if (!o.marks.耗時) o.marks.耗時 = orderHasRows(QStringLiteral("訂單耗時"), o.fields.訂單單號);
    readIncomingPaper(o.fields.訂單單號, o);
    return o;
}

db::RecordOrder OrderRecordOrder() {
    return {QStringLiteral("訂單作業"), QStringLiteral("訂單單號")};
}

// The category names, letter included, must match the stored 類別 exactly. One that matches nothing
// raises no error, it just yields a list with only the empty entry.
PhraseLists FillPhraseLists() {
    PhraseLists l;
    l.印名 = orderPhrasesOf(QStringLiteral("A-印名"));
    l.版別 = orderPhrasesOf(QStringLiteral("B-版別"));
    l.用紙 = orderPhrasesOf(QStringLiteral("C-用紙"));
    l.開數 = orderPhrasesOf(QStringLiteral("D-開數"));
    l.版務 = orderPhrasesOf(QStringLiteral("H-版務"));
    l.顏色 = orderPhrasesOf(QStringLiteral("F-顏色"));
    l.車別 = orderPhrasesOf(QStringLiteral("J-車別"));
    l.來紙尺寸 = orderPhrasesOf(QStringLiteral("N-來紙尺寸"));
    // Suppliers come from their own table, so the leading empty entry that orderPhrasesOf adds is
    // put in by hand. They are sorted by code although the short name is shown.
    l.廠商 = QStringList{QString()};
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "廠商簡稱" FROM "廠商資料" ORDER BY "廠商代號")"));
    while (q.next())
        l.廠商 << q.value(0).toString();
    return l;
}

// Tells three cases apart: no phrase with this text gives nullopt, a note beginning with a
// positive number gives the whole trimmed note, and any other note gives "1". So "4" stays "4",
// while an empty note or "0" becomes "1". The search is not limited to a category; the lowest 代號
// decides between equal texts.
std::optional<QString> LookupPiecesPerSheet(const QString& size) {
    const QVariant note = db::firstValue(
        QStringLiteral(R"(SELECT COALESCE("備註", '') FROM "片語資料" WHERE "內容" = ? ORDER BY "代號")"),
        {size});
    if (!note.isValid()) return std::nullopt;
    const QString text = note.toString();
    return core::LeadingNumber(text) > 0 ? text.trimmed() : QStringLiteral("1");
}

QStringList LookupCustomer(const QString& codeOrName) {
    return masters::findCustomerByCodeOrName(codeOrName);
}

std::optional<std::array<QString, 5>> LoadDefaultRemarks() {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "備註1", "備註2", "備註3", "備註4", "備註5" FROM "訂單備註預設" LIMIT 1)"));
    // No defaults row is reported as nullopt, which differs from a row holding five empty remarks.
    if (!q.next()) return std::nullopt;
    std::array<QString, 5> r;
    for (int i = 0; i < 5; ++i)
        r[size_t(i)] = core::ValueText(q.value(i));
    return r;
}

QString NewTemporaryOrderKey() {
    // libsodium has to be initialised before its random numbers are drawn. Only a negative result
    // is a failure; a repeated call returns 1.
    if (sodium_init() < 0) throw db::Error(QStringLiteral("無法取得亂數!"));
    for (;;) {
        // randombytes_uniform(900000) gives 0 to 899999, so the number always has six digits,
        // TMP100000 to TMP999999. A key under which 訂單來紙 already has rows is dropped and another
        // is drawn.
        const QString key = QStringLiteral("TMP%1").arg(100000 + randombytes_uniform(900000));
        if (!orderHasRows(QStringLiteral("訂單來紙"), key)) return key;
    }
}

} // namespace orders
