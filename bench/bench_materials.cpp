// Material issues among 100,000 materials and 1,000,000 issue lines: a 50-line issue
// saved and deleted (< 50 ms each, both moving the stock of its 50 materials); and
// 20,000 rows of the older system's material file imported (< 20 s).

#include "bench_support.h"
#include "core/big5.h"
#include "db/db.h"
#include "stock/material_import.h"
#include "stock/material_issue_store.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <shapefil.h>

namespace {

namespace m = stock::materials;

bool figure(const char* what, double ms, double limitMs) {
    const bool ok = ms < limitMs;
    std::printf("%-44s %10.1f ms  (limit %.0f ms) %s\n", what, ms, limitMs, ok ? "ok" : "TOO SLOW");
    return ok;
}

// Zero-padded to six digits, so code(42) is "M000042". The seeded materials and the lines of the
// timed issue both take their codes from here and must keep doing so, or the issue would name
// materials that aren't in stock.
QString code(int i) {
    return QStringLiteral("M%1").arg(i, 6, 10, QChar(u'0'));
}

// Rows in statements of `per` rows each, in one transaction.
void insertMany(const QString& table, const QStringList& columns, int count, int per,
                const std::function<QVariantList(int)>& row) {
    // One commit covers all the batches of a table, instead of one per statement.
    db::Transaction tx;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    // Three columns give "(?,?,?)", repeated below once per row of the batch. `row` must therefore
    // return exactly one value per column, in column order, since the values go in as one flat
    // list.
    const QString marks = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    for (int start = 0; start < count; start += per) {
        // The last batch may be shorter than `per`, so no row at or past `count` is asked for.
        // `per` times the columns is the number of values bound in one statement, 400 × 5 = 2,000
        // for the issue lines; databases cap that, so raise it with care.
        const int n = qMin(per, count - start);
        QVariantList args;
        for (int i = start; i < start + n; ++i)
            args += row(i);
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                     .arg(db::ident(table), quoted.join(u','), QStringList(n, marks).join(u',')),
                 args);
    }
    tx.commit();
}

int issueFigures() {
    insertMany(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"}, 100000, 500,
               [](int i) { return QVariantList{code(i), QStringLiteral("材料%1").arg(i), QStringLiteral("1000")}; });
    insertMany(QStringLiteral("材料出庫資料"), {"出庫單號", "日期"}, 20000, 500, [](int i) {
        return QVariantList{QStringLiteral("1%1").arg(i, 8, 10, QChar(u'0')), QStringLiteral("1151201")};
    });
    insertMany(QStringLiteral("材料出庫明細"), {"材料代號", "材料名稱", "數量", "序", "出庫單號"}, 1000000, 400,
               [](int i) {
                   return QVariantList{code((i * 7919) % 100000), QStringLiteral("材料"), QStringLiteral("1"),
                                       i % 50 + 1, QStringLiteral("1%1").arg(i / 50, 8, 10, QChar(u'0'))};
               });
    db::execRaw(QStringLiteral("ANALYZE"));

    m::MaterialIssue issue{QStringLiteral("115129001"), QStringLiteral("1151217"), {}, {}};
    // The largest product is 49 × 1999 = 97,951, below 100,000, so the fifty codes all differ and
    // each line moves the stock of another material.
    for (int i = 0; i < 50; ++i)
        issue.lines.push_back({code(i * 1999 % 100000), QStringLiteral("材料"), QStringLiteral("2.5")});
    // Each save gets a number of its own, from "115129000" up, clear of the seeded ones, which end
    // at "100019999". The numbers the saves return are kept for the deletes.
    int round = 0;
    QVector<QString> numbers;
    const double save = bench::MedianMs(5, [&] {
        issue.number = QStringLiteral("11512%1").arg(9000 + round++);
        numbers << m::SaveIssue(issue, {}).number;
    });
    bool ok = figure("50-line issue saved", save, 50);
    // Every call uses up one saved number, so this must not run more rounds than the saves did.
    const double remove = bench::MedianMs(5, [&] { m::DeleteIssue(numbers.takeFirst()); });
    // `&=` keeps an earlier failure while this figure is still printed.
    ok &= figure("50-line issue deleted", remove, 50);
    return ok ? 0 : 2;
}

int importFigure() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cr100.dbf"));
    DBFHandle h = DBFCreate(QFile::encodeName(file).constData());
    // The writes below address fields by position: these eight are 0 to 7 and DATE, added after
    // them, is 8.
    for (const char* f : {"CODE", "DESC", "PRIC1", "UNIT", "QTY", "REM", "CUST", "SQTY"})
        DBFAddNativeFieldType(h, f, 'C', 20, 0);
    DBFAddNativeFieldType(h, "DATE", 'D', 8, 0);
    const QByteArray name = core::toBig5(QStringLiteral("紙箱"));
    for (int r = 0; r < 20000; ++r) {
        DBFWriteStringAttribute(h, r, 0, QStringLiteral("X%1").arg(r, 6, 10, QChar(u'0')).toLatin1().constData());
        DBFWriteStringAttribute(h, r, 1, name.constData());
        DBFWriteStringAttribute(h, r, 2, "12.5");
        DBFWriteStringAttribute(h, r, 4, "3");
        QByteArray date("20200101");
        // Stores the eight digits as they stand, filling the date field's width exactly.
        DBFWriteAttributeDirectly(h, r, 8, date.data());
    }
    // Closing writes out what is still buffered, so it has to come before the import opens the
    // file by name.
    DBFClose(h);
    QElapsedTimer t;
    t.start();
    const m::ImportCounts c = m::ImportMaterialFile(file);
    // The printed verdict covers the time only; a count other than 20,000 shows in the return
    // value.
    const bool ok = figure("20,000 material rows imported", double(t.nsecsElapsed()) / 1e6, 20000) &&
                    c.imported == 20000;
    return ok ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::OnBothBackends([](const char* backend) {
        std::printf("== materials on %s\n", backend);
        testsupport::freshDatabase();
        // Both figures run even if one fails, and the larger code is returned.
        return std::max(issueFigures(), importFigure());
    });
}
