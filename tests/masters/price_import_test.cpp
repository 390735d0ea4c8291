// Importing every price list from another database: a good source replaces both
// tables exactly; a broken one (table or column missing, a refused row, not a
// database) changes nothing.

#include "access_fixtures.h"
#include "damaged_access.h"
#include "db/db.h"
#include "legacy/mdb_reader.h"
#include "masters/price_import.h"
#include "masters/price_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rows are matched to columns by position, so each row needs as many values as its column list has
// names, in the same order. The tests make their broken sources by changing the column lists, the
// rows or withLines.
struct Source {
    QStringList headerColumns{"客戶代號", "客戶簡稱"};
    QStringList lineColumns{"印刷尺寸", "種類", "數量1", "數量2", "單價", "說明", "序", "客戶代號"};
    QVector<QVariantList> headers, lines;
    bool withLines = true;
};

// A database file of this system holding the two price tables.
QString writeSource(const QString& path, const Source& s) {
    {
        // The connection has a name of its own, which keeps it apart from the default connection.
        QSqlDatabase src =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("price_source"));
        src.setDatabaseName(path);
        if (!src.open()) return src.lastError().text();
        QSqlQuery q(src);
        // Takes the column list as data, so a test can rename or drop a column without other SQL.
        // The tables get no key, so the source accepts duplicates that the import must refuse.
        auto create = [&](const QString& table, const QStringList& cols, const QVector<QVariantList>& rows) {
            QStringList defs, marks;
            for (const QString& c : cols) {
                // Everything but 序 is TEXT, so a quantity such as " 1000 " keeps its blanks in the
                // source and the import has to trim them.
                defs << db::ident(c) + (c == "序" ? " INTEGER" : " TEXT");
                marks << "?";
            }
            q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::ident(table), defs.join(", ")));
            for (const QVariantList& r : rows) {
                q.prepare(
                    QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(db::ident(table), marks.join(", ")));
                for (const QVariant& v : r)
                    q.addBindValue(v);
                q.exec();
            }
        };
        create("客戶單價資料", s.headerColumns, s.headers);
        if (s.withLines) create("客戶單價明細", s.lineColumns, s.lines);
        src.close();
    }
    // Qt wants no database object or query left on a connection when it is removed. The block
    // above ends the life of both first, and the name is then free for the next source.
    QSqlDatabase::removeDatabase(QStringLiteral("price_source"));
    return {};
}

// The rows carry the cases the import has to tidy: blanks around 甲公司 and 1000, one null remark and
// one empty one. The tests change single values by index, so adding or moving rows or fields here
// shifts what they hit.
Source goodSource() {
    Source s;
    s.headers = {{"C1", " 甲公司 "}, {"C2", "乙"}, {"0000", "標準"}};
    s.lines = {{"8K", "令　數", "500", "999", "2.5", "", 1, "C1"},
               {"8K", "令　數", " 1000 ", "4999", "2", "大量", 2, "C1"},
               {"4K", "車", "1", "9", "300", QVariant(), 1, "0000"},
               {"16K", "千車計", "1", "2", "12.5", "x", 1, "C2"}};
    return s;
}

// Both tables become one list, headers first and then lines, each sorted by key, so two snapshots
// are equal only if the rows are. A null short name or remark reads the same as an empty one.
QStringList snapshot() {
    QStringList out;
    QSqlQuery h =
        db::exec(R"(SELECT "客戶代號", COALESCE("客戶簡稱", '') FROM "客戶單價資料" ORDER BY "客戶代號")");
    while (h.next())
        out << h.value(0).toString() + "|" + h.value(1).toString();
    QSqlQuery l = db::exec(
        R"(SELECT "客戶代號", "序", "印刷尺寸", "種類", "數量1", "數量2", "單價", COALESCE("說明", '')
                              FROM "客戶單價明細" ORDER BY "客戶代號", "序")");
    while (l.next()) {
        QStringList f;
        for (int i = 0; i < 8; ++i)
            f << l.value(i).toString();
        out << f.join("|");
    }
    return out;
}

} // namespace

class PriceImportTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;

    // C9 is not in the good source and must disappear with a good import. 0000 is in both, so its
    // old list must give way to the new one. After a failed import both must still be there.
    void existingLists() {
        testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                               QStringList{"C9", "舊"});
        masters::savePriceList({"C9", "舊", {{"8K", "車", "1", "9", "1", ""}}});
        masters::savePriceList({"0000", "舊標準", {{"8K", "車", "1", "9", "2", ""}}});
    }

private Q_SLOTS:
    void goodSourceReplacesBothTables();
    void missingOptionalColumnArrivesEmpty();
    void brokenSourceChangesNothing_data();
    void brokenSourceChangesNothing();
    void controlCharacterRowsArePassedOverAndNamed();
    void accessSourceWithoutPriceTables();
    void accessSourceWithOtherPassword();
    void damagedAccessSourceChangesNothing_data() { damaged_access::addRows(); }
    void damagedAccessSourceChangesNothing();
};

void PriceImportTest::goodSourceReplacesBothTables() {
    existingLists();
    const QString path = dir.filePath("good.db");
    QCOMPARE(writeSource(path, goodSource()), QString());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser); // opened read-only
    QStringList seen;
    // Only the call that completes a table is noted. The expected list therefore also demands that
    // the headers come before the lines and that each table reports its completion once.
    const masters::PriceImportCounts n =
        masters::ImportPriceTables(path, {}, [&](const QString& t, int done, int total) {
            if (done == total) seen << QStringLiteral("%1 %2").arg(t).arg(total);
        });
    QCOMPARE(n.headers, 3);
    QCOMPARE(n.lines, 4);
    QCOMPARE(seen, (QStringList{"客戶單價資料 3", "客戶單價明細 4"}));
    // C9 is gone, the blanks around 甲公司 and 1000 are trimmed, and the null remark of 0000 reads as
    // empty.
    QCOMPARE(snapshot(), (QStringList{"0000|標準", "C1|甲公司", "C2|乙", "0000|1|4K|車|1|9|300|",
                                      "C1|1|8K|令　數|500|999|2.5|", "C1|2|8K|令　數|1000|4999|2|大量",
                                      "C2|1|16K|千車計|1|2|12.5|x"}));
    // 1500 lies in the band 1000 to 4999, priced 2, not in 500 to 999, priced 2.5. The imported
    // rows thus work for a price lookup too.
    QCOMPARE(masters::UnitPrice("C1", "8K", "令　數", 1500), 2.0);
}

void PriceImportTest::missingOptionalColumnArrivesEmpty() {
    Source s = goodSource();
    // The short name is replaced by a column the import doesn't know. The first must arrive empty
    // and the second must not stop the import.
    s.headerColumns = {"客戶代號", "多餘欄位"};
    const QString path = dir.filePath("optional.db");
    QCOMPARE(writeSource(path, s), QString());
    masters::ImportPriceTables(path, {});
    // The first three entries are the header rows, the only ones this case changes.
    QCOMPARE(snapshot().mid(0, 3), (QStringList{"0000|", "C1|", "C2|"}));
}

void PriceImportTest::brokenSourceChangesNothing_data() {
    // The numbers are the cases brokenSourceChangesNothing() tests for, so the two must be changed
    // together.
    QTest::addColumn<int>("fault");
    QTest::newRow("line table missing") << 0;
    QTest::newRow("price column missing") << 1;
    QTest::newRow("refused row") << 2;
    QTest::newRow("not a database") << 3;
    QTest::newRow("no such file") << 4;
}

void PriceImportTest::brokenSourceChangesNothing() {
    QFETCH(int, fault);
    existingLists();
    const QStringList before = snapshot();
    const QString path = dir.filePath(QStringLiteral("broken%1.db").arg(fault));
    Source s = goodSource();
    if (fault == 0) s.withLines = false;
    // Index 4 is 單價. The rows still fit, since they are inserted by position; only the name is
    // wrong.
    if (fault == 1) s.lineColumns[4] = "價格";
    if (fault == 2) s.headers << QVariantList{"C1", "重複"}; // the key refuses the second C1
    // Plain text stands in for the database here. Fault 4 writes nothing at all, so its path names
    // no file.
    if (fault == 3) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no database at all, only text long enough to be read as one");
    } else if (fault != 4) {
        QCOMPARE(writeSource(path, s), QString());
    }
    // Only db::Error is accepted as the refusal; an exception of another type leaves the test and
    // fails it.
    try {
        masters::ImportPriceTables(path, {});
        QFAIL("a broken source was imported");
    } catch (const db::Error& e) {
        QVERIFY(!e.text().isEmpty());
    }
    QCOMPARE(snapshot(), before);
}

// A row holding a control character is passed over, named by its table, place, customer and
// field; the rest of both tables arrives.
void PriceImportTest::controlCharacterRowsArePassedOverAndNamed() {
    Source s = goodSource();
    // Indexes count from 0 but the messages count rows from 1: headers[1] is reported as 第 2 筆 of
    // its table.
    s.headers[1][1] = QStringLiteral("乙\x1b公司");
    s.lines[1][5] = QStringLiteral("大") + QChar(0) + QStringLiteral("量");
    // A tab at the end is trimmed like a blank, so this row is not refused and arrives as 16K.
    // That leaves 2 of 3 headers and 3 of 4 lines.
    s.lines[3][0] = QStringLiteral("16K\t");
    const QString path = dir.filePath("controls.db");
    QCOMPARE(writeSource(path, s), QString());
    const masters::PriceImportCounts n = masters::ImportPriceTables(path, {});
    QCOMPARE(n.headers, 2);
    QCOMPARE(n.lines, 3);
    QCOMPARE(n.refused,
             (QStringList{"客戶單價資料 第 2 筆 (客戶代號 C2)：「客戶簡稱」含有控制字元, 無法儲存!",
                          "客戶單價明細 第 2 筆 (客戶代號 C1)：「說明」含有控制字元, 無法儲存!"}));
    // Rows are judged one by one: C2's line arrives although C2's header was passed over.
    QCOMPARE(snapshot(), (QStringList{"0000|標準", "C1|甲公司", "0000|1|4K|車|1|9|300|",
                                      "C1|1|8K|令　數|500|999|2.5|", "C2|1|16K|千車計|1|2|12.5|x"}));
}

void PriceImportTest::accessSourceWithoutPriceTables() {
    const QString path = testsupport::accessFixture("jet4-access2000-types.mdb");
    ZANTHE_NEED_FIXTURE(path);
    existingLists();
    const QStringList before = snapshot();
    try {
        masters::ImportPriceTables(path, {});
        QFAIL("imported from a file without price tables");
    } catch (const db::Error& e) {
        // The message must name the table that was not found, so the user can tell a wrong file
        // from a damaged one.
        QVERIFY(e.text().contains("客戶單價資料"));
    }
    QCOMPARE(snapshot(), before);
}

// A password that doesn't fit must end in a db::Error before either table is touched.
void PriceImportTest::accessSourceWithOtherPassword() {
    const QString path = testsupport::accessFixture("jet4-access2000-with-password.mdb");
    ZANTHE_NEED_FIXTURE(path);
    existingLists();
    const QStringList before = snapshot();
    QVERIFY_THROWS_EXCEPTION(db::Error, masters::ImportPriceTables(path, "qtw5081"));
    QCOMPARE(snapshot(), before);
}

void PriceImportTest::damagedAccessSourceChangesNothing() {
    QFETCH(QString, file);
    QFETCH(QString, kind);
    ZANTHE_NEED_FIXTURE(damaged_access::fixture(file));
    const QString path = damaged_access::writeCopy(file, kind, dir.path());
    QVERIFY(!path.isEmpty());
    existingLists();
    const QStringList before = snapshot();
    QElapsedTimer clock;
    clock.start();
    // The password is read from the damaged copy inside the try, so a db::Error raised there
    // counts as a refusal as well.
    try {
        masters::ImportPriceTables(path, legacy::MdbReader::storedPassword(path));
        QFAIL("imported from a damaged file");
    } catch (const db::Error& e) {
        // Only this kind of damage has its wording checked; for the others any db::Error will do.
        if (kind == QLatin1String("catalogue loop"))
            QVERIFY2(e.text().contains("已損壞"), qPrintable(e.text()));
    }
    // The time covers reading the password and the import, and a refusal that takes 20 seconds or
    // more fails.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(snapshot(), before);
}

ZANTHE_TEST_CLASS(PriceImportTest)
#include "price_import_test.moc"
