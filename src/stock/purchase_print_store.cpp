#include "stock/purchase_print_store.h"

#include "admin/company_store.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

#include <QSqlQuery>

namespace stock::purchases {

namespace {

constexpr int kWorkColumns = 8;
constexpr int kRowsPerInsert = 100; // 800 values a statement, within either backend's limit

// Writes the rows gathered so far in as few statements as the limit allows.
void insertWorkRows(const QString& work, QVector<QVariantList>& rows) {
    const QString one = u'(' + QStringList(kWorkColumns, QStringLiteral("?")).join(u',') + u')';
    for (int start = 0; start < rows.size(); start += kRowsPerInsert) {
        const int n = qMin(kRowsPerInsert, int(rows.size()) - start);
        QVariantList args;
        args.reserve(n * kWorkColumns);
        for (int i = 0; i < n; ++i)
            args += rows[start + i];
        db::exec(QStringLiteral(R"(INSERT INTO %1 ("入庫單號", "序", "材料代號", "材料名稱", "數量", "單位", "單價", "小計")
            VALUES )")
                         .arg(work) +
                     QStringList(n, one).join(u','),
                 args);
    }
    rows.clear();
}

// The list conditions on h (header), v (vendor) and d (line).
QString listConditions(const PurchasePrintOptions& o, QVariantList& args) {
    QString where = QStringLiteral(R"( WHERE h."日期" >= ? AND h."日期" <= ? AND d."材料代號" >= ? AND d."材料代號" <= ?)");
    args << o.dateFrom.trimmed() << o.dateTo.trimmed() << o.codeFrom.trimmed() << o.codeTo.trimmed();
    if (!o.nameText.trimmed().isEmpty()) {
        where += QStringLiteral(" AND ") + db::like(QStringLiteral(R"(COALESCE(d."材料名稱", ''))"));
        args << db::likeContains(o.nameText.trimmed());
    }
    if (!o.vendorText.trimmed().isEmpty()) {
        where += QStringLiteral(" AND (") + db::like(QStringLiteral(R"(COALESCE(h."廠商代號", ''))")) +
                 QStringLiteral(" OR ") + db::like(QStringLiteral(R"(COALESCE(v."廠商簡稱", ''))")) + u')';
        args << db::likeContains(o.vendorText.trimmed()) << db::likeContains(o.vendorText.trimmed());
    }
    return where;
}

const QString kListFrom = QStringLiteral(R"( FROM "材料入庫資料" h
    JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
    JOIN "材料入庫明細" d ON d."入庫單號" = h."入庫單號")");

} // namespace

PurchaseLetterhead ReadPurchaseLetterhead() {
    if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "公司基本資料")")).toInt() == 0)
        throw db::Error(QStringLiteral("公司基本資料沒有資料!"));
    core::CompanyLetterheadChannel l;
    admin::ReadCompanyLetterhead(l, true);
    return {l.CompanyName, l.CompanyAddress, l.CompanyPhone, l.CompanyFax};
}

QStringList PurchaseOrderColumns() {
    return {QStringLiteral("入庫單號"), QStringLiteral("日期"),     QStringLiteral("廠商代號"),
            QStringLiteral("廠商全銜"), QStringLiteral("聯絡人"),   QStringLiteral("聯絡電話"),
            QStringLiteral("傳真號碼"), QStringLiteral("統一編號"), QStringLiteral("通訊地址"),
            QStringLiteral("業務員名稱"), QStringLiteral("發票號碼"), QStringLiteral("材料代號"),
            QStringLiteral("材料名稱"), QStringLiteral("數量"),     QStringLiteral("單位"),
            QStringLiteral("單價"),     QStringLiteral("小計"),     QStringLiteral("備註"),
            QStringLiteral("合計"),     QStringLiteral("稅額"),     QStringLiteral("總計"),
            QStringLiteral("序"),       QStringLiteral("郵遞區號")};
}

QVector<QStringList> FillPurchaseOrderRows(const PurchasePrintOptions& o) {
    const int perPage = qMax(1, o.linesPerPage);
    QString where;
    QVariantList args;
    if (o.range == PurchaseRange::Single) {
        where = QStringLiteral(R"( WHERE h."入庫單號" = ?)");
        args << o.from.trimmed();
    } else if (o.range == PurchaseRange::Range) {
        where = QStringLiteral(R"( WHERE h."入庫單號" >= ? AND h."入庫單號" <= ?)");
        args << o.from.trimmed() << o.to.trimmed();
    }

    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("材料入庫明細報表"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    // Headers and lines in one read, to the end before any write (a PostgreSQL read
    // row by row would be cut by the inserts).
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."入庫單號", d."入庫單號", d."材料代號", d."材料名稱",
            d."數量", d."單位", d."單價", d."小計"
        FROM "材料入庫資料" h LEFT JOIN "材料入庫明細" d ON d."入庫單號" = h."入庫單號")") +
                               where + QStringLiteral(R"( ORDER BY h."入庫單號", d."序")"),
                           args);
    struct Source {
        QString number;
        bool line;
        QVariantList cells;
    };
    QVector<Source> source;
    while (q.next()) {
        Source s{q.value(0).toString(), !q.value(1).isNull(), {}};
        if (s.line)
            for (int c = 2; c < 8; ++c)
                s.cells << core::ValueText(q.value(c)); // copied as text; NULL becomes ""
        source << s;
    }
    q.finish();

    const db::ReusePrepared reuse; // one parse of the insert for the whole refill
    QVector<QVariantList> pending;
    const QVariant blank(QMetaType::fromType<QString>());
    auto pad = [&](const QString& number, qint64 count) {
        // Whole pages: a purchase without lines still gets one.
        const qint64 rows = count == 0 ? perPage : (count + perPage - 1) / perPage * perPage;
        for (qint64 i = count; i < rows; ++i)
            pending << QVariantList{number, i + 1, blank, blank, blank, blank, blank, blank};
    };
    QString current;
    qint64 count = 0;
    for (int i = 0; i < source.size(); ++i) {
        const Source& s = source[i];
        if (i > 0 && s.number != current) pad(current, count), count = 0;
        current = s.number;
        if (s.line) pending << (QVariantList{s.number, ++count} + s.cells);
        if (pending.size() >= kRowsPerInsert * 10) insertWorkRows(work, pending);
    }
    if (!source.isEmpty()) pad(current, count);
    insertWorkRows(work, pending);
    tx.commit();

    // 採購單查詢 over the rows just written, on this connection.
    QSqlQuery rows = db::exec(QStringLiteral(R"(SELECT r."入庫單號", h."日期", h."廠商代號", v."廠商全銜",
            v."聯絡人", h."聯絡電話", v."傳真號碼", v."統一編號", v."通訊地址", h."業務員名稱",
            h."發票號碼", r."材料代號", r."材料名稱", r."數量", r."單位", r."單價", r."小計", h."備註",
            h."合計", h."稅額", h."總計", r."序", v."郵遞區號"
        FROM %1 r
        LEFT JOIN "材料入庫資料" h ON h."入庫單號" = r."入庫單號"
        LEFT JOIN "廠商資料" v ON v."廠商代號" = h."廠商代號"
        ORDER BY r."入庫單號", r."序")")
                                  .arg(work));
    QVector<QStringList> out;
    static const int kLineColumns[] = {kPoCode, kPoName, kPoQuantity, kPoUnit, kPoPrice, kPoAmount};
    while (rows.next()) {
        const QString number = db::text(rows, kPoNumber);
        // A purchase's header and vendor fields repeat on its rows: read them once.
        if (!out.isEmpty() && out.last()[kPoNumber] == number) {
            QStringList row = out.last();
            for (int c : kLineColumns)
                row[c] = core::TrimmedText(rows.value(c));
            out << row;
            continue;
        }
        QStringList row;
        row.reserve(kPoColumnCount);
        for (int c = 0; c < kPoColumnCount; ++c)
            row << (c == kPoUnused ? QString() : core::TrimmedText(rows.value(c)));
        out << row;
    }
    return out;
}

db::ListRows PurchaseDetailRows(const PurchasePrintOptions& o) {
    QVariantList args;
    const QString where = listConditions(o, args);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."入庫單號" AS "入庫單號", h."日期" AS "日期",
            h."廠商代號" AS "廠商代號", v."廠商簡稱" AS "廠商簡稱", d."材料代號" AS "材料代號",
            d."材料名稱" AS "材料名稱", d."數量" AS "數量")") +
                               kListFrom + where +
                               QStringLiteral(R"( AND val(d."數量") <> 0 ORDER BY h."日期", h."入庫單號", d."序")"),
                           args);
    return db::ListRows::fromQuery(q);
}

db::ListRows PurchaseSummaryRows(const PurchasePrintOptions& o) {
    QVariantList args;
    const QString where = listConditions(o, args);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT d."材料代號" AS "材料代號", d."材料名稱" AS "材料名稱",
            SUM(val(d."數量")) AS "數量")") +
                               kListFrom + where +
                               QStringLiteral(R"( GROUP BY d."材料代號", d."材料名稱"
        HAVING SUM(val(d."數量")) <> 0 ORDER BY d."材料代號", d."材料名稱")"),
                           args);
    return db::ListRows::fromQuery(q);
}

} // namespace stock::purchases
