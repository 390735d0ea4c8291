// The vendor and staff import runs: their field maps and constants on files the tests
// write and on tables handed to the Access runs, code assignment, the failure messages
// of each window, and two stations numbering at once.

#include "core/big5.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "dbf_writer.h"
#include "import/legacy_import.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace import_;
using testsupport::writeTestDbf;

namespace {

const QStringList kVenderFields{"VENDER:C:14", "NAME:C:20", "COMPANY:C:40", "DATE:C:10", "NAM1:C:10", "NAM2:C:10",
                                "RATE:C:8",    "TEL1:C:20", "TEL2:C:20",    "TEL3:C:20", "FAX:C:20",  "TNO:C:10",
                                "ADD1:C:40",   "ADD2:C:40", "ADD3:C:40",    "REM:C:40"};
QStringList venderRow(const QString& code, const QString& name, const QString& date = "20150305",
                      const QString& rate = "5", const QString& tel = "", const QString& fax = "") {
    return {code, name, name + "行", date, "負", "聯", rate, tel, "t2", "m", fax, "統", "a1", "a2", "a3", "備"};
}

const QStringList kEmpnoFields{"EMPNO:C:12", "NAME:C:20", "ID_NO:C:10", "BDATE:D:8", "IDATE:C:10",
                               "ODATE:C:10", "TEL:C:20",  "ADD1:C:40",  "ADD2:C:40"};
QStringList empnoRow(const QString& code, const QString& name, const QString& tel = "02-1") {
    return {code, name, "A123", "19700102", "2001-02-03", "", tel, "通", "戶"};
}

const char* tableOf(Master m) {
    return m == Master::Vendor ? "廠商資料" : "業務資料";
}
const char* keyOf(Master m) {
    return m == Master::Vendor ? "廠商代號" : "業務員代號";
}

QStringList stored(Master m, const QString& code, const QStringList& columns) {
    QStringList cols;
    for (const QString& c : columns)
        cols << db::ident(c);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(cols.join(u','), db::ident(QString::fromUtf8(tableOf(m))),
                                    db::ident(QString::fromUtf8(keyOf(m)))),
                           {code});
    QStringList out;
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return out;
}

QStringList codes(Master m) {
    QStringList out;
    QSqlQuery q = db::exec(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2")
                               .arg(db::ident(QString::fromUtf8(tableOf(m))), db::ident(QString::fromUtf8(keyOf(m)))));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

struct RunOutcome {
    ImportCounts counts;
    QString failure;
    ImportFailed::Kind kind = ImportFailed::Other;
};
RunOutcome run(Master m, SourceKind kind, const QString& path, const SourceTable* table = nullptr) {
    RunOutcome o;
    const RunDescription& d = *FindRun(m, kind);
    try {
        RunImport(d, table ? *table : ReadSource(d, path, QStringLiteral("qtw5081")), o.counts);
    } catch (const ImportFailed& f) {
        o.failure = FailureMessage(m, f);
        o.kind = f.kind();
    }
    return o;
}

void writeBig5File(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(core::toBig5(text));
}

} // namespace

class VendorStaffImportTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 1));
        db::exec(QStringLiteral(R"(DELETE FROM "廠商資料")"));
        db::exec(QStringLiteral(R"(DELETE FROM "業務資料")"));
    }
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void vendorDbfMapsAndAssigns() {
        testsupport::insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號", "廠商全銜", "電話1", "傳真號碼"},
                               QStringList{"V0005", "舊行", "02-5", "02-6"});
        const QString path = writeTestDbf(
            dir.filePath("vender.dbf"), kVenderFields,
            {venderRow(" A001 ", "甲", "20150305", "12.34"), venderRow("A002", "乙", "1999/12/31", "x"),
             venderRow("", "丙", "", "5", "02-7"), venderRow("", "丁", "", "5", "02-5"),
             venderRow("", "戊", "", "5", "", "02-6"), venderRow("V0005", "重")});
        const RunOutcome o = run(Master::Vendor, SourceKind::Dbf, path);
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.total, 6);
        QCOMPARE(o.counts.imported, 3);
        QCOMPARE(o.counts.refused, 3);
        QCOMPARE(codes(Master::Vendor), (QStringList{"A001", "A002", "V0005", "V0006"}));
        const QStringList cols{"廠商簡稱", "廠商全銜", "建檔日期", "付款方式", "負責人", "聯絡人", "發票稅率",
                               "電話2",    "結帳日",   "行動電話", "統一編號", "通訊地址", "送貨地址1",
                               "送貨地址2", "送貨地址3", "EMAIL",  "備註",     "性質"};
        QCOMPARE(stored(Master::Vendor, "A001", cols),
                 (QStringList{"甲", "甲行", "1040305", "", "負", "聯", "12.3", "t2", "31", "m", "統", "a1", "a2",
                              "a3", "", "", "備", ""}));
        QCOMPARE(stored(Master::Vendor, "A002", {"建檔日期", "發票稅率"}), (QStringList{"0881231", "0"}));
        QCOMPARE(stored(Master::Vendor, "V0006", {"廠商簡稱", "建檔日期"}), (QStringList{"丙", "1040801"}));
        QVERIFY(o.counts.refusedNames[0].startsWith("丁行 ("));
        QVERIFY(o.counts.refusedNames[1].startsWith("戊行 ("));
        QCOMPARE(o.counts.refusedNames[2], QStringLiteral("重行"));
    }

    void vendorSourcesMapTheirFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("columns"); // empty: a text file of the row
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("expect"); // code, 建檔日期, 發票稅率, 付款方式, 結帳日, 通訊地址, 送貨地址1-3, 性質
        const QStringList same{"廠商代號", "廠商簡稱", "廠商全銜", "建檔日期", "付款方式", "負責人", "聯絡人",
                               "發票稅率", "電話1",    "電話2",    "結帳日",   "行動電話", "傳真號碼", "統一編號",
                               "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL", "備註"};
        const QStringList values{"K1", "簡", "全", "10403051", "付", "負", "聯", "12.75", "t1", "t2", "250", "m",
                                 "f", "u", "a1", "d1", "d2", "d3", "e", "r"};
        const QStringList expect{"K1", "1040305", "12.7", "付", "25", "a1", "d1", "d2", "d3"};
        QTest::newRow("same schema without 性質") << int(SourceKind::Mdb) << same << values << expect + QStringList{""};
        QTest::newRow("same schema with 性質")
            << int(SourceKind::Mdb) << same + QStringList{"性質"} << values + QStringList{"紙"}
            << expect + QStringList{"紙"};
        QTest::newRow("text, 20 columns") << int(SourceKind::Txt) << QStringList{} << values << expect + QStringList{""};
        QTest::newRow("text, 22 columns")
            << int(SourceKind::Txt) << QStringList{} << values + QStringList{"紙", "more"} << expect + QStringList{"紙"};
        const QStringList english{"ID",   "SNAME", "NAME", "DATE", "NAM1", "NAM2", "RATE", "TEL1",  "TEL2",
                                  "MPHONE", "FAX", "TNO",  "ADD1", "ADD2", "ADD3", "ADD4", "ADD5", "EMAIL", "REM"};
        QTest::newRow("english")
            << int(SourceKind::EnglishMdb) << english
            << QStringList{"E1", "簡", "全", "1040305", "負", "聯", " 5 ", "t1", "t2", "m", "f", "u", "a1", "never",
                           "d1", "d2", "d3", "e", "r"}
            << QStringList{"E1", "1040305", "5", "", "31", "a1", "d1", "d2", "d3", ""};
    }
    void vendorSourcesMapTheirFields() {
        QFETCH(int, kind);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, row);
        QFETCH(QStringList, expect);
        RunOutcome o;
        if (columns.isEmpty()) {
            const QString path = dir.filePath("廠商.txt");
            writeBig5File(path, row.join(u',') + "\r\n");
            o = run(Master::Vendor, SourceKind(kind), path);
        } else {
            const SourceTable t{columns, {row}};
            o = run(Master::Vendor, SourceKind(kind), QString(), &t);
        }
        QCOMPARE(o.failure, QString());
        QCOMPARE(stored(Master::Vendor, expect[0], {"廠商代號", "建檔日期", "發票稅率", "付款方式", "結帳日",
                                                    "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "性質"}),
                 expect);
    }

    void vendorCodesAreWrittenAsTheyCome() {
        // Only the dBase run numbers rows; the others refuse a row without a code.
        const QStringList cols{"廠商代號", "廠商簡稱", "廠商全銜", "建檔日期", "付款方式", "負責人", "聯絡人",
                               "發票稅率", "電話1",    "電話2",    "結帳日",   "行動電話", "傳真號碼", "統一編號",
                               "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL", "備註"};
        QStringList blank(20);
        blank[2] = "無號行";
        const SourceTable t{cols, {blank}};
        const RunOutcome o = run(Master::Vendor, SourceKind::Mdb, QString(), &t);
        QCOMPARE(o.counts.refused, 1);
        QVERIFY(o.counts.refusedNames[0].startsWith("無號行 ("));
        QCOMPARE(codes(Master::Vendor), QStringList{});
    }

    void staffDbfDatesAndUnwrittenFields_data() {
        QTest::addColumn<QString>("idate");
        QTest::addColumn<QString>("roc");
        QTest::newRow("date text") << "2001-02-03" << "0900203";
        QTest::newRow("slashes") << "2011/01/01" << "1000101";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("no accepted form") << "03.02.2001" << "fails";
    }
    void staffDbfDatesAndUnwrittenFields() {
        QFETCH(QString, idate);
        QFETCH(QString, roc);
        QStringList row = empnoRow("S1", "甲");
        row[4] = idate;
        const RunOutcome o = run(Master::Staff, SourceKind::Dbf, writeTestDbf(dir.filePath("empno.dbf"), kEmpnoFields, {row}));
        if (roc == u"fails") {
            QCOMPARE(o.kind, ImportFailed::Other);
            QCOMPARE(codes(Master::Staff), QStringList{});
            return;
        }
        QCOMPARE(o.failure, QString());
        QCOMPARE(stored(Master::Staff, "S1",
                        {"業務員名稱", "身份證字號", "出生日期", "到職日期", "離職日期", "電話1", "通訊地址",
                         "戶籍地址", "聯絡人", "電話2", "行動電話", "加保日期", "退保日期", "備註"}),
                 (QStringList{"甲", "A123", "0590102", roc, "", "02-1", "通", "戶", "", "", "", "", "", ""}));
    }

    void staffRunsNumberWithoutLookups_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("dBase") << int(SourceKind::Dbf);
        QTest::newRow("Access") << int(SourceKind::Mdb);
        QTest::newRow("text") << int(SourceKind::Txt);
    }
    void staffRunsNumberWithoutLookups() {
        QFETCH(int, kind);
        testsupport::insertRow(QStringLiteral("業務資料"), QStringList{"業務員代號", "業務員名稱", "電話1"},
                               QStringList{"S009", "舊", "02-1"});
        RunOutcome o;
        if (kind == int(SourceKind::Dbf)) {
            o = run(Master::Staff, SourceKind::Dbf,
                    writeTestDbf(dir.filePath("empno.dbf"), kEmpnoFields,
                                 {empnoRow("", "甲"), empnoRow("", "乙"), empnoRow("S001", "丙")}));
        } else {
            // The fifteen columns of the text run land in fifteen fields, in this order.
            const QStringList cols{"業務員代號", "業務員名稱", "到職日期", "身份證字號", "出生日期",
                                   "離職日期",   "聯絡人",     "電話1",    "電話2",      "行動電話",
                                   "加保日期",   "退保日期",   "通訊地址", "戶籍地址",   "備註"};
            auto row = [](const QString& code, const QString& name) {
                return QStringList{code, name, "1040101", "A1", "0590102", "1050101", "聯", "02-1",
                                   "t2",  "m",  "1040102", "1040103", "通", "戶", "備"};
            };
            const QVector<QStringList> rows{row("", "甲"), row("", "乙"), row("S001", "丙")};
            if (kind == int(SourceKind::Txt)) {
                QString text;
                for (const QStringList& r : rows)
                    text += r.join(u',') + "\n";
                writeBig5File(dir.filePath("業務員.txt"), text);
                o = run(Master::Staff, SourceKind::Txt, dir.filePath("業務員.txt"));
            } else {
                const SourceTable t{cols, rows};
                o = run(Master::Staff, SourceKind::Mdb, QString(), &t);
            }
            QCOMPARE(stored(Master::Staff, "S001", cols),
                     (QStringList{"S001", "丙", "1040101", "A1", "0590102", "1050101", "聯", "02-1", "t2", "m",
                                  "1040102", "1040103", "通", "戶", "備"}));
        }
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.imported, 3);
        // Equal telephones, one of them on file, still get codes.
        QCOMPARE(codes(Master::Staff), (QStringList{"S001", "S009", "S010", "S011"}));
    }

    void failuresOfEachWindow_data() {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("warns");
        const int v = int(Master::Vendor), s = int(Master::Staff);
        QTest::newRow("vendor dbf: no file") << v << 0 << "none.dbf" << "廠商檔路徑錯誤!" << false;
        QTest::newRow("vendor dbf: no VENDER") << v << 0 << "bad.dbf" << "廠商檔格式錯誤!" << false;
        QTest::newRow("vendor dbf: no TEL3") << v << 0 << "notel3.dbf" << "來源沒有欄位 TEL3" << false;
        QTest::newRow("vendor mdb: unreadable") << v << 1 << "bad.dbf" << "資料庫路徑錯誤!" << true;
        QTest::newRow("vendor txt: no folder") << v << 2 << "no/廠商.txt" << "資料庫路徑錯誤!" << false;
        QTest::newRow("vendor english: no file") << v << 3 << "x.mdb" << "資料庫路徑錯誤!" << true;
        QTest::newRow("staff dbf: no file") << s << 0 << "none.dbf" << "業務檔路徑錯誤!" << true;
        QTest::newRow("staff dbf: no EMPNO") << s << 0 << "bad.dbf" << "業務檔格式錯誤!" << true;
        QTest::newRow("staff mdb: unreadable") << s << 1 << "bad.dbf" << "資料庫路徑錯誤!" << false;
        QTest::newRow("staff txt: no file") << s << 2 << "none.txt" << "業務檔路徑錯誤!" << true;
    }
    void failuresOfEachWindow() {
        QFETCH(int, master);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(bool, warns);
        writeTestDbf(dir.filePath("bad.dbf"), {"X:C:4"}, {{"1"}});
        QStringList noTel3 = kVenderFields;
        noTel3.removeAt(9);
        QStringList row = venderRow("A1", "甲");
        row.removeAt(9);
        writeTestDbf(dir.filePath("notel3.dbf"), noTel3, {row});
        const RunOutcome o = run(Master(master), SourceKind(kind), dir.filePath(path));
        QCOMPARE(o.failure, message);
        QCOMPARE(FindRun(Master(master), SourceKind(kind))->warnIcon, warns);
        QCOMPARE(codes(Master(master)), QStringList{});
    }

    void twoStationsNumberAtOnce_data() {
        QTest::addColumn<int>("master");
        QTest::newRow("vendors") << int(Master::Vendor);
        QTest::newRow("staff") << int(Master::Staff);
    }
    void twoStationsNumberAtOnce() {
        QFETCH(int, master);
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
        const Master m = Master(master);
        const QStringList fields = m == Master::Vendor ? kVenderFields : kEmpnoFields;
        SourceTable tables[2];
        for (int s = 0; s < 2; ++s) {
            for (const QString& f : fields)
                tables[s].columns << f.section(u':', 0, 0);
            for (int i = 0; i < 200; ++i) {
                const QString name = QStringLiteral("站%1號%2").arg(s).arg(i);
                tables[s].rows << (m == Master::Vendor ? venderRow("", name) : empnoRow("", name, "02-9"));
            }
        }
        const QStringList refused = testsupport::runTwoStations([&](int station) {
            ImportCounts counts;
            RunImport(*FindRun(m, SourceKind::Dbf), tables[station], counts);
            return counts.refusedNames;
        });
        QCOMPARE(refused, QStringList{});
        const QStringList all = codes(m);
        QCOMPARE(all.size(), 400);
        QCOMPARE(all.first(), QStringLiteral("00001"));
        QCOMPARE(all.last(), QStringLiteral("00400"));
    }
};

ZANTHE_TEST_CLASS(VendorStaffImportTest)
#include "vendor_staff_import_test.moc"
