/*
 * Runs the queries behind the pick lists, mostly as a ladder: a function lists its SQL from the
 * narrowest condition to the widest, and firstWithRows() stops at the first query that returns a
 * row. Fixed names and conditions enter the SQL through QString::arg(), while search texts are
 * bound, so a query's args must follow the order of its question marks. Column order matters too,
 * because the window descriptions give widths by position. findCustomers() alone reads in pages.
 */
#include "lookups/lookup_store.h"

#include "db/db.h"
#include "db/schema.h"

namespace lookups {

namespace {

// Code of the standard price list: kept out of the customer lists that bind it with <>, and the
// last resort of findUnitPrices().
const QString kStandardList = QStringLiteral("0000");

// Thirteen columns, code at 0 and short name at 1. The windows that list them hold one width for
// each, so a column added here needs a width there.
const QString kCustomerColumns = QStringLiteral(
    R"("客戶代號", "客戶簡稱", "電話1" AS "聯絡電話", "傳真號碼", "聯絡人", "發票稅率", "統一編號",
       "送貨地址1", "結帳日", "通訊地址", "送貨地址2", "送貨地址3", "現金折扣率")");

const QString kVendorColumns =
    QStringLiteral(R"("廠商代號", "廠商簡稱", "電話1", "發票稅率", "聯絡人", "結帳日")");

// `column NOT IN (?, ?, …)` for the trimmed codes; "*" stands in for an empty list.
QString notIn(const QString& column, const QStringList& codes, QVariantList& args) {
    // Appends the values to args as it writes the marks, so args must already hold the values for
    // the placeholders further left. The codes "A1 " and "B2" give NOT IN (?, ?) with A1 and B2
    // appended.
    QStringList marks;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        args << c.trimmed();
    }
    if (marks.isEmpty()) {
        marks << QStringLiteral("?");
        args << QStringLiteral("*");
    }
    return column + QStringLiteral(" NOT IN (") + marks.join(QStringLiteral(", ")) + u')';
}

} // namespace

// Needs two bound values, one for each column. The outer parentheses hold the OR together when it
// is joined with AND; without them a match on b would bypass the other conditions.
QString eitherLike(const QString& a, const QString& b) {
    return u'(' + db::like(a) + QStringLiteral(" OR ") + db::like(b) + u')';
}

db::ListRows firstWithRows(const QVector<Query>& queries) {
    db::ListRows rows;
    for (const Query& q : queries) {
        QSqlQuery run = db::exec(q.sql, q.args);
        rows = db::ListRows::fromQuery(run);
        if (!rows.rows.isEmpty()) break;
    }
    return rows;
}

namespace {

// Rows read at once; a screen shows about 25.
constexpr int kPageRows = 200;

// One page of a query ordered by a unique key (so pages never overlap). LIMIT and
// OFFSET are written alike on both backends.
db::ListRows readPage(const Query& q, int offset) {
    // LIMIT and OFFSET are added after the query's own text, so their values go last, limit first.
    QVariantList args = q.args;
    args << kPageRows << offset;
    QSqlQuery run = db::exec(q.sql + QStringLiteral(" LIMIT ? OFFSET ?"), args);
    return db::ListRows::fromQuery(run);
}

} // namespace

db::ListRows firstWithRowsPaged(const QVector<Query>& queries) {
    db::ListRows rows;
    for (const Query& q : queries) {
        rows = readPage(q, 0);
        if (rows.rows.isEmpty()) continue;
        // A page shorter than 200 rows is the whole result and needs no callback. The lambda
        // copies q because it outlives this call, and keeps its own offset. With 450 rows the
        // first read gives 200 and the next calls 200 and 50; the short page sets done, and later
        // calls return nothing without a query. With exactly 400 rows one more read finds an empty
        // page and ends it.
        if (rows.rows.size() == kPageRows) {
            rows.more = [q, offset = kPageRows, done = false]() mutable {
                if (done) return QVector<QVariantList>();
                QVector<QVariantList> page = readPage(q, offset).rows;
                offset += int(page.size());
                done = page.size() < kPageRows;
                return page;
            };
        }
        break;
    }
    return rows;
}

db::ListRows findCustomers(const QString& text) {
    // This arg() fills %1 and leaves %2 for the text condition, or for nothing in the fallback.
    // The <> test stays in both, so the fallback does not offer the standard list either.
    const QString base =
        QStringLiteral(R"(SELECT %1 FROM "客戶資料" WHERE "客戶代號" <> ? %2 ORDER BY "客戶代號")")
            .arg(kCustomerColumns);
    const QString p = db::likeContains(text);
    return firstWithRowsPaged({
        {base.arg(QStringLiteral("AND ") +
                  eitherLike(QStringLiteral(R"("客戶代號")"), QStringLiteral(R"("客戶簡稱")"))),
         {kStandardList, p, p}},
        {base.arg(QString()), {kStandardList}},
    });
}

db::ListRows findVendors(const QString& text, const QString& nature) {
    const QString base =
        QStringLiteral(R"(SELECT %1 FROM "廠商資料" %2 ORDER BY "廠商代號")").arg(kVendorColumns);
    const QString byText = eitherLike(QStringLiteral(R"("廠商代號")"), QStringLiteral(R"("廠商簡稱")"));
    const QString byNature = db::like(QStringLiteral(R"("性質")"));
    const QString p = db::likeContains(text), n = db::likeContains(nature);
    // The nature outranks the text: when both together find nothing, all vendors of that nature
    // are listed before the text is tried alone. The last step has no condition.
    return firstWithRows({
        {base.arg(QStringLiteral("WHERE ") + byNature + QStringLiteral(" AND ") + byText), {n, p, p}},
        {base.arg(QStringLiteral("WHERE ") + byNature), {n}},
        {base.arg(QStringLiteral("WHERE ") + byText), {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows findStaff(const QString& text) {
    // COALESCE makes a NULL leaving date count like an empty one, as still employed. The test
    // stands outside %1, so it holds in the fallback as well.
    const QString base = QStringLiteral(
        R"(SELECT "業務員代號" AS "業務代號", "業務員名稱" AS "業務名稱" FROM "業務資料"
           WHERE COALESCE("離職日期", '') = '' %1 ORDER BY "業務員代號")");
    const QString p = db::likePrefix(text);
    return firstWithRows({
        {base.arg(QStringLiteral("AND ") +
                  eitherLike(QStringLiteral(R"("業務員代號")"), QStringLiteral(R"("業務員名稱")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows findEmployees(const QString& text) {
    // Twenty-three columns; 人事輔助視窗() builds a width vector of the same length and hides those
    // after the name.
    const QString base = QStringLiteral(
        R"(SELECT "員工代號", "員工姓名", "日月薪", "月薪", "日薪", "全勤獎金", "加班費1", "加班費1_1", "加班費2",
                  "加班費2_1", "職務加給", "其他加項1", "其他加項2", "扣勞保費", "扣健保費", "所得稅", "事假",
                  "病假", "遲到扣款", "遲到扣款2", "曠職", "其他減項1", "其他減項2"
           FROM "員工資料" WHERE COALESCE("離職日期", '') = '' %1 ORDER BY "員工代號")");
    const QString p = db::likePrefix(text);
    return firstWithRows({
        {base.arg(QStringLiteral("AND ") +
                  eitherLike(QStringLiteral(R"("員工代號")"), QStringLiteral(R"("員工姓名")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows findProducts(const QString& text) {
    const QString base =
        QStringLiteral(R"(SELECT "品名代號", "發票品名", "單價" FROM "品名資料" %1 ORDER BY "品名代號")");
    const QString p = db::likePrefix(text.trimmed());
    return firstWithRows({
        {base.arg(QStringLiteral("WHERE ") +
                  eitherLike(QStringLiteral(R"("品名代號")"), QStringLiteral(R"("發票品名")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows findPhrases(const QString& category) {
    const QString base = QStringLiteral(R"(SELECT "內容", "備註" FROM "片語資料" %1 ORDER BY "代號")");
    return firstWithRows({
        {base.arg(QStringLiteral("WHERE ") + db::like(QStringLiteral(R"("類別")"))),
         {db::likePrefix(category)}},
        {base.arg(QString()), {}},
    });
}

db::ListRows listBanks() {
    return firstWithRows(
        {{QStringLiteral(R"(SELECT "銀行代號", "銀行名稱", "帳號" FROM "銀行資料" ORDER BY "銀行代號")"),
          {}}});
}

db::ListRows findCustomersToMark(const QString& text, const QStringList& excluded) {
    // One argument list for each query: withText becomes 0000, pattern, pattern, excluded codes,
    // and all becomes 0000, excluded codes. The patterns must go in before notIn() appends,
    // because the text condition stands left of NOT IN.
    QVariantList withText{kStandardList}, all{kStandardList};
    const QString p = db::likeContains(text);
    withText << p << p;
    const QString t = notIn(QStringLiteral(R"("客戶代號")"), excluded, withText);
    // Called for the values it appends to all; the text it returns equals t, which both queries
    // share.
    notIn(QStringLiteral(R"("客戶代號")"), excluded, all);
    const QString base =
        QStringLiteral(R"(SELECT '' AS "選", %1 FROM "客戶資料" WHERE "客戶代號" <> ? %2 AND %3
                                           ORDER BY "客戶代號")")
            .arg(kCustomerColumns);
    return firstWithRows({
        {base.arg(QStringLiteral("AND ") +
                      eitherLike(QStringLiteral(R"("客戶代號")"), QStringLiteral(R"("客戶簡稱")")),
                  t),
         withText},
        {base.arg(QString(), t), all},
    });
}

db::ListRows findVendorsToMark(const QString& text, const QStringList& excluded) {
    QVariantList withText, all;
    const QString p = db::likeContains(text);
    withText << p << p;
    const QString t = notIn(QStringLiteral(R"("廠商代號")"), excluded, withText);
    notIn(QStringLiteral(R"("廠商代號")"), excluded, all);
    const QString base =
        QStringLiteral(R"(SELECT '' AS "選", %1 FROM "廠商資料" WHERE %2 %3 ORDER BY "廠商代號")")
            .arg(kVendorColumns);
    return firstWithRows({
        {base.arg(eitherLike(QStringLiteral(R"("廠商代號")"), QStringLiteral(R"("廠商簡稱")")) +
                      QStringLiteral(" AND "),
                  t),
         withText},
        {base.arg(QString(), t), all},
    });
}

db::ListRows findCustomersWithBalance(const QString& text) {
    // EXISTS tests for an open amount without joining its rows, so a customer with three of them
    // still appears once. The fallback keeps this condition.
    const QString base = QStringLiteral(
        R"(SELECT c."客戶代號", c."客戶簡稱", c."電話1" AS "聯絡電話", c."傳真號碼", c."聯絡人", c."發票稅率",
                  c."結帳日", c."送貨地址1"
           FROM "客戶資料" c
           WHERE EXISTS (SELECT 1 FROM "訂單未銷明細" u WHERE u."客戶代號" = c."客戶代號" AND u."未收金額" > 0) %1
           ORDER BY c."客戶代號")");
    const QString p = db::likeContains(text);
    return firstWithRows({
        {base.arg(QStringLiteral("AND ") +
                  eitherLike(QStringLiteral(R"(c."客戶代號")"), QStringLiteral(R"(c."客戶簡稱")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows filterCustomers(const QString& text) {
    const QString base = QStringLiteral(
        R"(SELECT "客戶代號", "客戶簡稱", "電話1" AS "聯絡電話", "傳真號碼", "聯絡人", "發票稅率", "結帳日",
                  "送貨地址1", "送貨地址2", "送貨地址3", "通訊地址", "統一編號", "客戶全銜"
           FROM "客戶資料" %1 ORDER BY "客戶代號")");
    // The patterns differ by column: for "12" the code 1203 matches and 0125 does not, while a
    // short name may hold 12 anywhere. The prefix is bound first, as the code is tested first.
    return firstWithRows({
        {base.arg(QStringLiteral("WHERE (") + db::like(QStringLiteral(R"("客戶代號")")) +
                  QStringLiteral(" OR ") + db::like(QStringLiteral(R"("客戶簡稱")")) + u')'),
         {db::likePrefix(text), db::likeContains(text)}},
        {base.arg(QString()), {}},
    });
}

db::ListRows filterVendors(const QString& text) {
    const QString base = QStringLiteral(
        R"(SELECT "廠商代號", "廠商簡稱", "電話1" AS "聯絡電話", "發票稅率", "送貨地址1", "送貨地址2", "送貨地址3",
                  "通訊地址", "聯絡人", "廠商全銜"
           FROM "廠商資料" %1 ORDER BY "廠商代號")");
    const QString p = db::likeContains(text);
    return firstWithRows({
        {base.arg(QStringLiteral("WHERE ") +
                  eitherLike(QStringLiteral(R"("廠商代號")"), QStringLiteral(R"("廠商簡稱")"))),
         {p, p}},
        {base.arg(QString()), {}},
    });
}

db::ListRows filterContacts(int source, const QString& text) {
    QString table, code, name, codeAs, nameAs, extra;
    // The code pattern is bound first and matches at the start for each source; the switch adds
    // the name pattern, which matches anywhere except for staff.
    QVariantList args{db::likePrefix(text)};
    switch (source) {
    case 0:
        table = QStringLiteral("客戶資料"), code = QStringLiteral("客戶代號"),
        name = QStringLiteral("客戶簡稱");
        args << db::likeContains(text);
        break;
    case 1:
        table = QStringLiteral("廠商資料"), code = QStringLiteral("廠商代號"),
        name = QStringLiteral("廠商簡稱");
        args << db::likeContains(text);
        break;
    // Any source other than 0 and 1 means staff. The aliases give the same headings as
    // findStaff().
    default:
        table = QStringLiteral("業務資料"), code = QStringLiteral("業務員代號"),
        name = QStringLiteral("業務員名稱");
        codeAs = QStringLiteral(R"( AS "業務代號")"), nameAs = QStringLiteral(R"( AS "業務名稱")");
        extra = QStringLiteral(R"( AND COALESCE("離職日期", '') = '')");
        args << db::likePrefix(text);
        break;
    }
    // The six-argument arg() fills %1 to %6 in one pass, %1 both as column and as sort key, and
    // leaves %7 for the text condition. Rows without a mobile number are dropped in both queries.
    const QString base = QStringLiteral(R"(SELECT %1%2, %3%4, "行動電話", "EMAIL" FROM %5
                                           WHERE COALESCE("行動電話", '') <> ''%6 %7 ORDER BY %1)")
                             .arg(db::ident(code), codeAs, db::ident(name), nameAs, db::ident(table), extra);
    return firstWithRows({
        {base.arg(QStringLiteral("AND ") + eitherLike(db::ident(code), db::ident(name))), args},
        {base.arg(QString()), {}},
    });
}

db::ListRows findCounterparties(int source, const QString& text) {
    const bool vendors = source == 1;
    const QString table = vendors ? QStringLiteral("廠商資料") : QStringLiteral("客戶資料");
    const QString code = vendors ? QStringLiteral("廠商代號") : QStringLiteral("客戶代號");
    const QString shortName = vendors ? QStringLiteral("廠商簡稱") : QStringLiteral("客戶簡稱");
    const QString fullName = vendors ? QStringLiteral("廠商全銜") : QStringLiteral("客戶全銜");
    const QString p = db::likeContains(text);
    return firstWithRows(
        {{QStringLiteral(R"(SELECT %1, %2, %3, "電話1" AS "電話", "統一編號", "郵遞區號", "通訊地址"
                                              FROM %4 WHERE %5 ORDER BY %1)")
              .arg(db::ident(code), db::ident(shortName), db::ident(fullName), db::ident(table),
                   eitherLike(db::ident(code), db::ident(shortName))),
          {p, p}}});
}

db::ListRows findUnitPrices(const QString& customer, const QString& text) {
    // COALESCE keeps a missing bound from turning the whole band NULL: 500 without an upper bound
    // reads "500 ～ ". Sorting through val() puts 500 before 1000, which text order would reverse.
    const QString base = QStringLiteral(
        R"(SELECT d."印刷尺寸", d."種類",
                  COALESCE(d."數量1", '') || ' ～ ' || COALESCE(d."數量2", '') AS "數量",
                  d."單價" AS "客戶排價", h."客戶簡稱" AS "客戶", d."說明"
           FROM "客戶單價資料" h JOIN "客戶單價明細" d ON d."客戶代號" = h."客戶代號"
           WHERE h."客戶代號" = ? %1
           ORDER BY d."印刷尺寸", d."種類", val(d."數量1"), val(d."數量2"), d."序")");
    const QString byText =
        QStringLiteral("AND ") + eitherLike(QStringLiteral(R"(d."印刷尺寸")"), QStringLiteral(R"(d."種類")"));
    const QString p = db::likeContains(text);
    // The standard list is reached only when the customer has no price line at all, since the
    // second step takes any. It is filtered by the text, so the result can still be empty.
    return firstWithRows({
        {base.arg(byText), {customer, p, p}},
        {base.arg(QString()), {customer}},
        {base.arg(byText), {kStandardList, p, p}},
    });
}

db::ListRows listCustomerBanks(const QString& customer) {
    // There is no second query, so a customer without bank rows gives an empty list.
    return firstWithRows(
        {{QStringLiteral(R"(SELECT "銀行名稱" FROM "客戶銀行資料" WHERE "客戶代號" = ? ORDER BY "序")"),
          {customer}}});
}

} // namespace lookups
