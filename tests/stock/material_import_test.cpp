// Taking over the older system's material file: a dBase file written here with shapelib,
// imported, imported again (every row refused), and the files that cannot be read.

#include "core/big5.h"
#include "dbf_writer.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "stock/material_import.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace m = stock::materials;

namespace {

using testsupport::writeTestDbf;

// Writes small dBase files into a temporary folder, runs ImportMaterialFile on them and reads the
// rows of 材料資料 back with SQL. An entry here is name, type and width, and the values of a test row
// follow the same order, so a test that changes a field edits its own copy by index. A bad row is
// listed in the counts while the others still arrive; a file that cannot be used as a whole throws
// ImportFailed. The expected dates and supplier names depend on the day and the supplier that init
// sets.
const QStringList kFields{"CODE:C:15", "DESC:C:40", "DATE:D:8", "PRIC1:C:10", "UNIT:C:4",
                          "QTY:C:10",  "REM:C:50",  "CUST:C:10", "SQTY:C:10"};

// Gives nine columns as text in the order of the SELECT, so index 1 is the date, 2 the price and 8
// the remark. A code without a row gives an empty list.
QStringList importedRow(const QString& code) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料名稱", "建檔日期", "單價", "單位", "庫存數量", "廠商代號",
        "廠商簡稱", "安全存量", "備註" FROM "材料資料" WHERE "材料代號" = ?)"),
                           {code});
    QStringList out;
    if (q.next())
        for (int i = 0; i < 9; ++i)
            out << q.value(i).toString();
    return out;
}

} // namespace

class MaterialImportTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // This slot hides the one of DbTestCase, so the base has to be called by hand, and before the
    // supplier row is inserted.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2026, 12, 17));
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號", "廠商簡稱"},
                               QStringList{"V1", "大華"});
    }
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    // Empty numbers become 0 and 12.50 becomes 12.5. Supplier V1 brings its short name, while V9,
    // which no supplier row has, leaves both supplier columns empty. The second M1 is refused and
    // the first keeps its values.
    void importThenAgain() {
        const QString file = writeTestDbf(dir.filePath("cr100.dbf"), kFields,
                                      {{"M2", "膠帶", "19990105", "12.50", "卷", "3", "備", "V1", ""},
                                       {"M1", "紙箱", "20110301", "", "個", "", "", "V9", "5"},
                                       {"M3", "標籤", "", "1200", "張", "7", "", "", "2"},
                                       {"M1", "重複", "20110301", "1", "個", "1", "", "", ""}});
        QStringList codesSeen;
        const m::ImportCounts c = m::ImportMaterialFile(file, [&](const m::ImportCounts& p) {
            codesSeen = p.refusedCodes;
        });
        QCOMPARE(c.total, 4);
        QCOMPARE(c.imported, 3);
        QCOMPARE(c.refusedCodes, QStringList{"M1"});
        QCOMPARE(codesSeen, QStringList{"M1"});
        // 1999 - 1911 = 88 gives the ROC year 088. The outer parentheses keep the commas of the
        // braces from splitting the macro argument.
        QCOMPARE(importedRow("M2"),
                 (QStringList{"膠帶", "0880105", "12.5", "卷", "3", "V1", "大華", "0", "備"}));
        QCOMPARE(importedRow("M1"), (QStringList{"紙箱", "1000301", "0", "個", "0", "", "", "5", ""}));
        QCOMPARE(importedRow("M3").value(1), QStringLiteral("1151217")); // no date: today
        QCOMPARE(importedRow("M3").value(2), QStringLiteral("1200"));

        const m::ImportCounts again = m::ImportMaterialFile(file);
        QCOMPARE(again.imported, 0);
        QCOMPARE(again.refused, 4);
        // The refused codes come sorted, not in file order (M2, M1, M3, M1), and a code refused
        // twice is listed twice.
        QCOMPARE(again.refusedCodes, (QStringList{"M1", "M1", "M2", "M3"}));
        QCOMPARE(importedRow("M2").value(0), QStringLiteral("膠帶"));
    }

    void withoutRemark() {
        QStringList fields = kFields;
        // Index 6 is REM. The import does without it and leaves the remark empty, whereas a
        // missing DESC stops the whole file.
        fields.removeAt(6);
        const QString file = writeTestDbf(dir.filePath("norem.dbf"), fields, {{"A1", "紙", "20200101", "1", "個", "1", "", ""}});
        QCOMPARE(m::ImportMaterialFile(file).imported, 1);
        QCOMPARE(importedRow("A1").value(8), QString());
    }

    void unreadableDateIsRefused() {
        QStringList fields = kFields;
        // As a character field of 10 the column can hold text that is no date. A blank date would
        // become today; one that cannot be read costs the row.
        fields[2] = QStringLiteral("DATE:C:10");
        const QString file = writeTestDbf(dir.filePath("dates.dbf"), fields,
                                      {{"A1", "紙", "20200101", "1", "個", "1", "", "", ""},
                                       {"A2", "紙", "not a day", "1", "個", "1", "", "", ""},
                                       {"A3", "紙", "2020/02/30", "1", "個", "1", "", "", ""}});
        const m::ImportCounts c = m::ImportMaterialFile(file);
        QCOMPARE(c.imported, 1);
        QCOMPARE(c.refusedCodes, (QStringList{"A2", "A3"}));
    }

    // A row holding a control character no box takes is listed with the field; the rows
    // around it arrive.
    void controlCharacterRefusesItsRow() {
        const QString file = writeTestDbf(dir.filePath("controls.dbf"), kFields,
                                          {{"A1", "紙", "20200101", "1", "個", "1", "", "", ""},
                                           {"A2", "紙\x1b板", "20200101", "1", "個", "1", "", "", ""},
                                           {"A3", "紙", "20200101", "1", "個", "1", "備\t註", "", ""},
                                           {"A4", "紙", "20200101", "1", "個\x07", "1", "", "", ""},
                                           {"A5", "紙", "20200101", "1", "個", "1", "", "", ""}});
        const m::ImportCounts c = m::ImportMaterialFile(file);
        QCOMPARE(c.imported, 2);
        // A duplicate is listed by its bare code, a control character with the column name too. A
        // tab counts as one, even in the remark.
        QCOMPARE(c.refusedCodes, (QStringList{"A2 (「材料名稱」含有控制字元, 無法儲存!)",
                                              "A3 (「備註」含有控制字元, 無法儲存!)",
                                              "A4 (「單位」含有控制字元, 無法儲存!)"}));
        QCOMPARE(importedRow("A5").value(0), QStringLiteral("紙"));
    }

    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no CODE field") << "nocode" << "物料檔格式錯誤!";
        QTest::newRow("cut short") << "truncated" << "物料檔格式錯誤!";
        QTest::newRow("no such file") << "missing" << "物料檔路徑錯誤!";
        QTest::newRow("a folder, no file name") << "folder" << "物料檔路徑錯誤!";
        QTest::newRow("no such folder") << "nofolder" << "資料庫路徑錯誤!";
        QTest::newRow("no DESC field") << "nodesc" << "物料檔沒有欄位 DESC";
    }
    void failures() {
        QFETCH(QString, kind);
        QString path;
        if (kind == u"nocode") {
            QStringList fields = kFields;
            fields[0] = QStringLiteral("KEY:C:15");
            path = writeTestDbf(dir.filePath("nocode.dbf"), fields, {{"A1", "紙", "", "1", "個", "1", "", "", ""}});
        } else if (kind == u"nodesc") {
            QStringList fields = kFields;
            fields[1] = QStringLiteral("NAME:C:40");
            path = writeTestDbf(dir.filePath("nodesc.dbf"), fields, {{"A1", "紙", "", "1", "個", "1", "", "", ""}});
        } else if (kind == u"truncated") {
            // A record is 157 bytes of fields and a deletion mark, so cutting 40 bytes damages
            // only the second row. The first is whole, yet the count at the end must be 0: nothing
            // of a cut file is kept.
            path = writeTestDbf(dir.filePath("cut.dbf"), kFields,
                            {{"A1", "紙", "", "1", "個", "1", "", "", ""}, {"A2", "紙", "", "1", "個", "1", "", "", ""}});
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(f.size() - 40));
        } else if (kind == u"missing") {
            // dir is one folder for the whole class, so this has to be a name that no other test
            // writes.
            path = dir.filePath("absent.dbf");
        } else if (kind == u"folder") {
            path = dir.path() + u'/';
        } else {
            path = dir.filePath("no/such/cr100.dbf");
        }
        // Stays empty when nothing is thrown, and the comparison then fails, as no row expects an
        // empty message.
        QString message;
        try {
            m::ImportMaterialFile(path);
        } catch (const m::ImportFailed& e) {
            message = e.message();
        }
        QTEST(message, "message");
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料資料")")).toInt(), 0);
    }

    void dates_data() {
        QTest::addColumn<QString>("dbf");
        QTest::addColumn<QString>("roc");
        QTest::newRow("1999") << "19990105" << "0880105";
        QTest::newRow("2011") << "20110301" << "1000301";
        QTest::newRow("empty: today") << "" << "1151217";
        // Seven digits are no date: the result is empty, not today, which an empty field gets.
        QTest::newRow("not a date") << "2011031" << "";
    }
    void dates() {
        QFETCH(QString, dbf);
        QTEST(m::RocDateOfDbf(dbf), "roc");
    }
};

ZANTHE_TEST_CLASS(MaterialImportTest)
#include "material_import_test.moc"
