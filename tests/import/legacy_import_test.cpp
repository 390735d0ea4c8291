// The customer import runs: path split, code successor and assignment, the dBase, text
// and Access sources with their field maps, refused rows, failures and two stations.

#include "access_fixtures.h"
#include "core/big5.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "dbf_writer.h"
#include "import/import_codes.h"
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

// Each entry is name, type and width. The positions matter as much as the names: custRow follows
// the same order, and tests replace entry 3 (DATE) or remove entry 10 (DDAY) or 11 (TEL3) by
// index. A field inserted in the middle shifts all of these.
const QStringList kCustFields{"CUST:C:14", "NAME:C:20",  "COMPANY:C:40", "DATE:D:8",  "PAY:C:10",
                              "NAM1:C:10", "NAM2:C:10",  "RATE:C:8",     "TEL1:C:20", "TEL2:C:20",
                              "DDAY:C:2",  "TEL3:C:20",  "FAX:C:20",     "TNO:C:10",  "ADD1:C:40",
                              "ADD2:C:40", "ADD3:C:40",  "REM:C:40"};

// A cust.dbf row: code, name, full name, date, rate, telephone, fax; the rest fixed.
QStringList custRow(const QString& code, const QString& name, const QString& date = "19980315",
                    const QString& rate = "5", const QString& tel = "", const QString& fax = "") {
    // The full name is the short name plus 有限公司, which is the text the refused lists show.
    // Telephone and fax are parameters with empty defaults because a row without a code is looked
    // up by them: a fixed number here would make the second such row match the first.
    return {code, name, name + "有限公司", date, "月結", "王一", "李二", rate, tel, "02-2", "25", "0912",
            fax, "12345678", "台北市一路", "送一", "送二", "備註"};
}

// The pointer from FindRun is used without a check, so only kinds that have a customer run may be
// passed.
const RunDescription& customers(SourceKind kind) {
    return *FindRun(Master::Customer, kind);
}

// The customer's columns as stored, in the order given.
QStringList stored(const QString& code, const QStringList& columns) {
    // A code that is not on file gives an empty list, which differs from a list of empty texts,
    // and tests use this to show that no row was stored. NULL and the empty text both come back as
    // an empty string, so this function cannot tell them apart.
    QStringList cols;
    for (const QString& c : columns)
        cols << db::ident(c);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM \"客戶資料\" WHERE \"客戶代號\" = ?").arg(cols.join(u',')),
                           {code});
    QStringList out;
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            out << q.value(i).toString();
    return out;
}

// The row 0000 is left out, so the tests need not count it. The codes come back in the database's
// text order, not in the order of import.
QStringList importedCodes() {
    QStringList codes;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號" FROM "客戶資料" WHERE "客戶代號" <> '0000'
        ORDER BY "客戶代號")"));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// The full name is the code plus 舊, so a test can see that a refused row left the stored one
// alone: 00007 must still read 00007舊.
void addCustomer(const QString& code, const QString& tel = {}, const QString& fax = {}) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶全銜", "電話1", "傳真號碼"},
                           QStringList{code, code + "舊", tel, fax});
}

// Runs the import of a file; the failure's kind and message, or empty when it ended.
struct Outcome {
    // The run fills the counts through a reference, so they keep what was reached before an
    // exception. After a success the kind still holds Other, which is why success is read from the
    // empty failure text.
    ImportCounts counts;
    QString failure;
    ImportFailed::Kind kind = ImportFailed::Other;
};
// Reading the source and running the import sit in one try block, so a bad file and a bad row
// arrive in the same form. If reading throws, RunImport is not entered and the counts keep their
// starting values.
Outcome importFile(SourceKind kind, const QString& path) {
    Outcome o;
    try {
        RunImport(customers(kind), ReadSource(customers(kind), path, QStringLiteral("qtw5081")), o.counts);
    } catch (const ImportFailed& f) {
        o.failure = FailureMessage(Master::Customer, f);
        o.kind = f.kind();
    }
    return o;
}
// The rows are handed over directly, without ReadSource, so the field maps of the Access kinds can
// be tested without an Access file.
Outcome importTable(SourceKind kind, const SourceTable& t) {
    Outcome o;
    try {
        RunImport(customers(kind), t, o.counts);
    } catch (const ImportFailed& f) {
        o.failure = FailureMessage(Master::Customer, f);
        o.kind = f.kind();
    }
    return o;
}

void writeBig5(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(core::toBig5(text));
}

} // namespace

class LegacyImportTest : public testsupport::DbTestCase {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    // The day is fixed at 1 August 2015, so a date filled in as today is 1040801 (2015 - 1911 =
    // 104). The customer table is emptied after the base class's init, because assigned codes
    // depend on what is on file: the first code of an empty table is 00001.
    void init() {
        testsupport::DbTestCase::init();
        core::setTodayForTests(QDate(2015, 8, 1));
        db::exec(QStringLiteral(R"(DELETE FROM "客戶資料")"));
    }
    // The day set in init is not tied to the test object, so it is set back here and does not
    // reach tests that run later.
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void splitsThePath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("nested") << "C:\\OLD\\DATA\\cust.dbf" << "C:\\OLD\\DATA" << "cust.dbf";
        // A drive root keeps its separator, since C: without it names the current folder of that
        // drive and not the root. A longer folder such as C:\OLD\DATA loses it.
        QTest::newRow("drive root") << "C:\\cust.dbf" << "C:\\" << "cust.dbf";
        QTest::newRow("file only") << "cust.dbf" << "" << "cust.dbf";
        // The spaces around the path are trimmed, and a path that ends in its root gives an empty
        // file name.
        QTest::newRow("root only") << " C:\\ " << "C:\\" << "";
        QTest::newRow("short folder keeps it") << "ABC\\x.dbf" << "ABC\\" << "x.dbf";
        QTest::newRow("linux") << "/home/a/cust.dbf" << "/home/a" << "cust.dbf";
        QTest::newRow("linux root") << "/cust.dbf" << "/" << "cust.dbf";
    }
    void splitsThePath() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        const SourcePath p = SplitSourcePath(path);
        QCOMPARE(p.folder, folder);
        QCOMPARE(p.file, file);
    }

    void codeSuccessor_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("plain") << "00017" << "00018";
        // The digits keep their width through zeros: 0099 becomes 0100 behind the prefix C. Only
        // when all digits are used up does the code grow, as 99999 does to 100000.
        QTest::newRow("prefix carries") << "C0099" << "C0100";
        QTest::newRow("grows a digit") << "99999" << "100000";
        // The tail after the prefix A is 12B, three characters wide. Its leading number 12 becomes
        // 13 and is padded to that width again, which gives A013; the B is dropped.
        QTest::newRow("letter in tail") << "A12B" << "A013";
        QTest::newRow("no digit") << "ABC" << "";
        QTest::newRow("empty") << "" << "";
    }
    void codeSuccessor() {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(CodeSuccessor(last), next);
    }

    void assignsCodes_data() {
        QTest::addColumn<QStringList>("onFile");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty table") << QStringList{} << "00001" << "";
        QTest::newRow("after 17") << QStringList{"00001", "00017"} << "00018" << "";
        QTest::newRow("letter prefix sorts last") << QStringList{"0005", "C001"} << "C002" << "";
        // In text order 99 comes after 100, so the successor of the last code would be 100, which
        // is taken. The expected 101 shows that the numbers on file are compared as well.
        QTest::newRow("numeric past text order") << QStringList{"99", "100"} << "101" << "";
        // A12B sorts last and alone would lead to A013. A0150 has the same prefix and the higher
        // number 150, so the next code is A151, three digits wide and without the zero of A0150.
        QTest::newRow("wider serial of the prefix") << QStringList{"A12B", "A0150"} << "A151" << "";
        // The last code has no digit to count up from, so no code is assigned and the refusal
        // names ABC.
        QTest::newRow("no digits") << QStringList{"ABC"} << "" << "ABC";
    }
    void assignsCodes() {
        QFETCH(QStringList, onFile);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        for (const QString& c : onFile)
            addCustomer(c);
        db::Transaction tx;
        const AssignedCode a = AssignImportCode(Master::Customer, QString(), QString());
        QCOMPARE(a.code, code);
        if (refusal.isEmpty())
            QVERIFY(a.refusal.isEmpty());
        else
            QVERIFY2(a.refusal.contains(refusal), qPrintable(a.refusal));
    }

    void looksUpTelephoneAndFax_data() {
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("fax");
        QTest::addColumn<bool>("onFile");
        // The spaces around the number are removed before the search, so " 02-111 " finds 02-111.
        QTest::newRow("telephone on file") << " 02-111 " << "" << true;
        QTest::newRow("fax on file") << "" << "02-999" << true;
        // 02-999 is on file as a fax only. Telephone numbers are compared with telephone numbers,
        // so it does not match and the row gets a code.
        QTest::newRow("telephone as fax is not looked up") << "02-999" << "" << false;
        QTest::newRow("empty numbers are not searched") << "" << "" << false;
    }
    void looksUpTelephoneAndFax() {
        QFETCH(QString, tel);
        QFETCH(QString, fax);
        QFETCH(bool, onFile);
        addCustomer("00001", "02-111", "02-999");
        addCustomer("00002", "", ""); // empty numbers on file never match
        db::Transaction tx;
        const AssignedCode a = AssignImportCode(Master::Customer, tel, fax);
        QCOMPARE(a.numberOnFile, onFile);
        // A match returns no code at all. Otherwise the code follows the higher of the two on
        // file, 00002.
        QCOMPARE(a.code, onFile ? QString() : QStringLiteral("00003"));
    }

    void dbfRunMapsEveryField() {
        // The file name holds a semicolon and both kinds of quotes, which would break a path
        // placed as it is into a connection string or an SQL text. The first code has spaces
        // around it and must be stored as A001.
        const QString path = writeTestDbf(
            dir.filePath("cust; 'a' \"b\".dbf"), kCustFields,
            {custRow(" A001 ", "大同", "19980315", "12.34"), custRow("B002", "全興", "", "", "", ""),
             custRow("B003", "三和", "20110101", "abc")});
        const Outcome o = importFile(SourceKind::Dbf, path);
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.total, 3);
        QCOMPARE(o.counts.imported, 3);
        const QStringList cols{"客戶簡稱", "客戶全銜", "建檔日期", "收款方式", "負責人", "聯絡人", "發票稅率",
                               "電話2",    "結帳日",   "行動電話", "統一編號", "通訊地址", "送貨地址1",
                               "送貨地址2", "送貨地址3", "EMAIL",  "備註",     "排序",     "現金折扣率", "公司",
                               "郵遞區號"};
        // 1998 - 1911 = 87 gives 0870315, with the year padded to three digits. The rate 12.34 is
        // stored as its first four characters, 12.3. ADD1 goes to 通訊地址, ADD2 and ADD3 to the first
        // two delivery addresses, and the third stays empty. Discount 100 and company 1 do not
        // come from the file.
        QCOMPARE(stored("A001", cols),
                 (QStringList{"大同", "大同有限公司", "0870315", "月結", "王一", "李二", "12.3", "02-2", "25", "0912",
                              "12345678", "台北市一路", "送一", "送二", "", "", "備註", "", "100", "1", ""}));
        // An empty date becomes the fixed today, and an empty rate becomes 0, as does the rate abc
        // of the next row.
        QCOMPARE(stored("B002", {"建檔日期", "發票稅率"}), (QStringList{"1040801", "0"}));
        QCOMPARE(stored("B003", {"建檔日期", "發票稅率"}), (QStringList{"1000101", "0"}));
    }

    void dbfDates_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("roc");
        QTest::newRow("date field") << "D" << "20150801" << "1040801";
        QTest::newRow("text with dashes") << "C" << "1998-03-15" << "0870315";
        QTest::newRow("text with slashes") << "C" << "2011/01/01" << "1000101";
        QTest::newRow("empty is today") << "C" << "" << "1040801";
        // ROC years start in 1912, so 1900 has no value to store. The field is left empty and does
        // not fall back to today as an empty date does.
        QTest::newRow("before 1912 stays empty") << "C" << "1900/05/01" << "";
    }
    void dbfDates() {
        QFETCH(QString, type);
        QFETCH(QString, date);
        QFETCH(QString, roc);
        QStringList fields = kCustFields;
        // Entry 3 is DATE. A width of 10 is what a text date with separators needs, as in
        // 1998-03-15.
        fields[3] = QStringLiteral("DATE:%1:10").arg(type);
        const Outcome o = importFile(SourceKind::Dbf,
                                     writeTestDbf(dir.filePath("cust.dbf"), fields, {custRow("A1", "甲", date)}));
        QCOMPARE(o.failure, QString());
        QCOMPARE(stored("A1", {"建檔日期"}), QStringList{roc});
    }

    void dbfWithoutDdayOrWithoutTel3() {
        QStringList noDday = kCustFields;
        // The same index is removed from the fields and from the row. Otherwise every value after
        // it would land under the wrong field.
        noDday.removeAt(10);
        QStringList row = custRow("A1", "甲");
        row.removeAt(10);
        Outcome o = importFile(SourceKind::Dbf, writeTestDbf(dir.filePath("a.dbf"), noDday, {row}));
        QCOMPARE(o.failure, QString());
        QCOMPARE(stored("A1", {"結帳日"}), QStringList{""});

        QStringList noTel3 = kCustFields;
        noTel3.removeAt(11);
        row = custRow("A2", "乙");
        row.removeAt(11);
        o = importFile(SourceKind::Dbf, writeTestDbf(dir.filePath("b.dbf"), noTel3, {row}));
        QCOMPARE(o.kind, ImportFailed::Other);
        // DDAY is optional, but a missing TEL3 ends the run as soon as a row needs it, and the
        // message names the field.
        QVERIFY2(o.failure.contains("TEL3"), qPrintable(o.failure));
        QCOMPARE(stored("A2", {"客戶代號"}), QStringList{});
        // Without rows the missing column is never read.
        o = importFile(SourceKind::Dbf, writeTestDbf(dir.filePath("c.dbf"), noTel3, {}));
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.total, 0);
    }

    void dbfAssignsCodesAndRefuses() {
        addCustomer("00007", "02-555");
        // The code ABCDEFGHIJKL has 12 characters and fits the 14 of CUST, so it reaches the
        // import uncut and is refused there for its length. By code the run order is the three
        // empty ones, then 00007, ABCDEFGHIJKL and C1.
        const QString path = writeTestDbf(
            dir.filePath("cust.dbf"), kCustFields,
            {custRow("00007", "舊客"), custRow("", "新一", "", "5", "02-777"), custRow("", "新二", "", "5", "02-777"),
             custRow("", "舊號", "", "5", "02-555"), custRow("ABCDEFGHIJKL", "長號"), custRow("C1", "丙")});
        const Outcome o = importFile(SourceKind::Dbf, path);
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.total, 6);
        QCOMPARE(o.counts.imported, 2);
        QCOMPARE(o.counts.refused, 4);
        // Empty codes sort first; the second 02-777 finds the first one imported.
        QCOMPARE(importedCodes(), (QStringList{"00007", "00008", "C1"}));
        QCOMPARE(stored("00008", {"客戶簡稱"}), QStringList{"新一"});
        QCOMPARE(o.counts.refusedNames.size(), 4);
        // The refused names follow the run order, not the file order. 新二 repeats the telephone of
        // 新一, which was stored as 00008 just before, and 舊號 has the telephone of 00007.
        QVERIFY(o.counts.refusedNames[0].startsWith("新二有限公司 ("));
        QVERIFY(o.counts.refusedNames[1].startsWith("舊號有限公司 ("));
        QCOMPARE(o.counts.refusedNames[2], QStringLiteral("舊客有限公司")); // a duplicate key: the name alone
        QVERIFY(o.counts.refusedNames[3].contains("ABCDEFGHIJKL"));
        QCOMPARE(stored("00007", {"客戶全銜"}), QStringList{"00007舊"});
    }

    void failureInAMiddleRowKeepsTheRowsBefore() {
        QStringList fields = kCustFields;
        // DATE is made a text field so that "not a date", exactly ten characters, can be stored in
        // it.
        fields[3] = QStringLiteral("DATE:C:10");
        const QString path = writeTestDbf(dir.filePath("cust.dbf"), fields,
                                          {custRow("A1", "甲", "20010101"), custRow("A2", "乙", "20010102"),
                                           custRow("A3", "丙", "not a date"), custRow("A4", "丁", "20010104")});
        const Outcome o = importFile(SourceKind::Dbf, path);
        QCOMPARE(o.kind, ImportFailed::Other);
        // The third row ends the run. The two rows before it stay stored and counted, and A4 is
        // not reached, so a run is not undone as a whole.
        QCOMPARE(o.counts.imported, 2);
        QCOMPARE(importedCodes(), (QStringList{"A1", "A2"}));
    }

    void sourceFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("dbf: no file") << int(SourceKind::Dbf) << "missing.dbf" << "客戶檔路徑錯誤!";
        // For dBase and text a missing folder and a missing file have different messages. For
        // Access a missing file already gives the message about the database path.
        QTest::newRow("dbf: no folder") << int(SourceKind::Dbf) << "nofolder/cust.dbf" << "資料庫路徑錯誤!";
        QTest::newRow("dbf: no CUST") << int(SourceKind::Dbf) << "nocust.dbf" << "客戶檔格式錯誤!";
        QTest::newRow("txt: no file") << int(SourceKind::Txt) << "missing.txt" << "客戶檔路徑錯誤!";
        QTest::newRow("txt: no folder") << int(SourceKind::Txt) << "nofolder/a.txt" << "資料庫路徑錯誤!";
        QTest::newRow("mdb: no file") << int(SourceKind::Mdb) << "missing.mdb" << "資料庫路徑錯誤!";
        // This fixture is a real Access database without the customer table, so it opens and then
        // fails with the message for the customer file, not the one for the database path.
        QTest::newRow("mdb: no table") << int(SourceKind::Mdb) << "@jet4-access2000-types.mdb" << "客戶檔路徑錯誤!";
        QTest::newRow("english: no table") << int(SourceKind::EnglishMdb) << "@jet3-access97-types.mdb"
                                           << "客戶檔路徑錯誤!";
        QTest::newRow("mdb: other password") << int(SourceKind::Mdb) << "@jet4-access2000-with-password.mdb"
                                             << "資料庫路徑錯誤!";
        QTest::newRow("mdb: not a database") << int(SourceKind::Mdb) << "nocust.dbf" << "資料庫路徑錯誤!";
    }
    void sourceFailures() {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, message);
        // A leading @ marks a name among the Access fixtures. Other paths are taken inside the
        // temporary folder.
        if (path.startsWith(u'@')) {
            path = testsupport::accessFixture(path.mid(1));
            ZANTHE_NEED_FIXTURE(path);
        } else {
            path = dir.filePath(path);
        }
        // The file without CUST serves two data rows: as a dBase source it has the wrong format,
        // and as an Access source it is not a database at all.
        QStringList noCust = kCustFields;
        noCust.removeFirst();
        writeTestDbf(dir.filePath("nocust.dbf"), noCust, {});
        const Outcome o = importFile(SourceKind(kind), path);
        QCOMPARE(o.failure, message);
    }

    void textRun_data() {
        QTest::addColumn<QString>("tail");     // what follows column 19
        QTest::addColumn<QStringList>("expect"); // 排序, 現金折扣率, 公司
        QTest::newRow("20 columns") << "" << QStringList{"", "", "1"};
        QTest::newRow("company blank") << ",A,95,  " << QStringList{"A", "95", "1"};
        // The company is trimmed, so " 2 " is stored as 2, while a blank or absent one becomes 1.
        // The column after it has no field and is ignored.
        QTest::newRow("company given") << ",A,95, 2 ,extra" << QStringList{"A", "95", "2"};
    }
    void textRun() {
        QFETCH(QString, tail);
        QFETCH(QStringList, expect);
        const QString file = dir.filePath(QStringLiteral("客戶 a'b; \"c\".txt"));
        // The third column is quoted because it holds a comma, and its doubled quotes stand for
        // single ones: the stored name is 大同, "新" 公司. The empty line at the end must not count as
        // a row, so one import is expected.
        writeBig5(file, QStringLiteral("00123,大同,\"大同, \"\"新\"\" 公司\",0870315,月結,王,李,0.055,02-1,02-2,"
                                       "25,0912,02-3,123,地址,送1,送2,送3,a@b.tw,備") +
                            tail + QStringLiteral("\r\n\r\n"));
        const Outcome o = importFile(SourceKind::Txt, file);
        QCOMPARE(o.failure, QString());
        QCOMPARE(o.counts.imported, 1);
        QCOMPARE(stored("00123", {"客戶全銜", "建檔日期", "發票稅率", "送貨地址3", "EMAIL", "排序", "現金折扣率", "公司"}),
                 (QStringList{"大同, \"新\" 公司", "0870315", "0.05", "送3", "a@b.tw"} + expect));
    }

    void textWithTooFewColumnsFails() {
        const QString file = dir.filePath("short.txt");
        writeBig5(file, QStringLiteral("A1,甲,甲公司\n"));
        const Outcome o = importFile(SourceKind::Txt, file);
        QCOMPARE(o.kind, ImportFailed::Other);
        QCOMPARE(importedCodes(), QStringList{});
    }

    void accessRunsMapTheirFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("expect");
        const QStringList same{"客戶代號", "客戶簡稱", "客戶全銜", "建檔日期", "收款方式", "負責人", "聯絡人",
                               "發票稅率", "電話1",    "電話2",    "結帳日",   "行動電話", "傳真號碼", "統一編號",
                               "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL", "備註"};
        // Two values are longer than their fields and are cut from the right: the date 10403171 to
        // 1040317 and the closing day 315 to 31.
        const QStringList values{"K1", "簡", "全", "10403171", "付", "負", "聯", "5", "t1", "t2", "315", "m",
                                 "f", "u", "a1", "d1", "d2", "d3", "e", "r"};
        QTest::newRow("same schema, no optional fields")
            << int(SourceKind::Mdb) << same << values
            << QStringList{"K1", "1040317", "5", "31", "d2", "", "", "1"};
        QTest::newRow("same schema, all fields")
            << int(SourceKind::Mdb) << same + QStringList{"排序", "現金折扣率", "公司"}
            << values + QStringList{"S", "90", "2"} << QStringList{"K1", "1040317", "5", "31", "d2", "S", "90", "2"};
        const QStringList english{"ID",   "SNAME", "NAME", "DATE", "MAKE", "NAM1", "NAM2", "RATE",  "TEL1",
                                  "TEL2", "PAYDATE", "MPHONE", "FAX", "TNO", "ADD1", "ADD2", "ADD3", "ADD4",
                                  "ADD5", "EMAIL", "REM", "公司名稱"};
        // An empty date stays empty here, while the dBase run fills in today. The discount is 100
        // although the table has no such column, and the company " 2 " is trimmed to 2.
        QTest::newRow("english, company 2")
            << int(SourceKind::EnglishMdb) << english
            << QStringList{"E1", "簡", "全", "", "付", "負", "聯", "0.055", "t1", "t2", "31", "m", "f", "u", "a1",
                           "never", "d1", "d2", "d3", "e", "r", " 2 "}
            << QStringList{"E1", "", "0.05", "31", "d2", "", "100", "2"};
        // The company is compared as text, not as a number: 02 is not 2 and therefore becomes 1.
        // The rate x is not a number and is stored as 0.
        QTest::newRow("english, company 02")
            << int(SourceKind::EnglishMdb) << english
            << QStringList{"E2", "簡", "全", "1040317", "付", "負", "聯", "x", "t1", "t2", "31", "m", "f", "u",
                           "a1", "never", "d1", "d2", "d3", "e", "r", "02"}
            << QStringList{"E2", "1040317", "0", "31", "d2", "", "100", "1"};
    }
    void accessRunsMapTheirFields() {
        QFETCH(int, kind);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, row);
        QFETCH(QStringList, expect);
        const Outcome o = importTable(SourceKind(kind), {columns, {row}});
        QCOMPARE(o.failure, QString());
        QCOMPARE(stored(expect[0], {"客戶代號", "建檔日期", "發票稅率", "結帳日", "送貨地址2", "排序",
                                    "現金折扣率", "公司"}),
                 expect);
        // ADD2 of the English table reaches no field.
        QVERIFY(!db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶資料" WHERE "通訊地址" = 'never'
            OR "送貨地址1" = 'never' OR "送貨地址3" = 'never')"))
                     .isValid());
    }

    void missingFieldsStoreEmptyText_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("fields"); // stored as the empty text, not NULL
        QTest::newRow("dBase without DDAY") << "dbf" << QStringList{"結帳日"};
        QTest::newRow("dBase date before 1912") << "dbf 1900" << QStringList{"建檔日期"};
        QTest::newRow("Access without 排序") << "mdb" << QStringList{"排序"};
        QTest::newRow("Access without the optional fields")
            << "mdb bare" << QStringList{"排序", "現金折扣率"};
        QTest::newRow("text of 20 columns") << "txt" << QStringList{"排序", "現金折扣率"};
    }
    // A box left empty is written as text, so a comparison with '' finds the row.
    void missingFieldsStoreEmptyText() {
        QFETCH(QString, source);
        QFETCH(QStringList, fields);
        SourceTable t;
        SourceKind kind = SourceKind::Txt;
        if (source.startsWith(u"dbf")) {
            kind = SourceKind::Dbf;
            for (const QString& f : kCustFields)
                t.columns << f.section(u':', 0, 0);
            QStringList row = custRow("A1", "甲", source == u"dbf" ? "19980315" : "1900/05/01");
            // Plain "dbf" loses the column DDAY, while "dbf 1900" keeps all columns and differs
            // only in its date, which is too early to store.
            if (source == u"dbf") {
                t.columns.removeAt(10);
                row.removeAt(10);
            }
            t.rows << row;
        } else if (source.startsWith(u"mdb")) {
            kind = SourceKind::Mdb;
            t.columns = QStringList{"客戶代號",  "客戶簡稱",  "客戶全銜",  "建檔日期", "收款方式",
                                    "負責人",    "聯絡人",    "發票稅率",  "電話1",    "電話2",
                                    "結帳日",    "行動電話",  "傳真號碼",  "統一編號", "通訊地址",
                                    "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL",    "備註"};
            QStringList row{"A1", "甲", "甲公司", "10403171", "付", "負", "聯", "5",  "t1", "t2",
                            "31", "m",  "f",      "u",        "a1", "d1", "d2", "d3", "e",  "r"};
            // With these two columns added, 排序 is the only optional one left out. "mdb bare" gets
            // none of the three.
            if (source == u"mdb") {
                t.columns << "現金折扣率"
                          << "公司";
                row << "90"
                    << "2";
            }
            t.rows << row;
        } else {
            // The column names stay empty for text, whose values are taken by position. The row is
            // filled up to 20 values, the fewest that a text run accepts here.
            QStringList row{"A1", "甲", "甲公司", "0870315", "月結"};
            while (row.size() < 20)
                row << QStringLiteral("x");
            t.rows << row;
        }
        QCOMPARE(importTable(kind, t).failure, QString());
        // In SQL a comparison of NULL with '' is not true, so a field stored as NULL finds no row
        // and fails here. Reading it through stored would show an empty string in both cases.
        for (const QString& f : fields)
            QVERIFY2(
                db::scalar(QStringLiteral(R"(SELECT 1 FROM "客戶資料" WHERE "客戶代號" = 'A1' AND %1 = '')")
                               .arg(db::ident(f)))
                    .isValid(),
                qPrintable(f));
    }

    void accessRunSortsAndRefusesDuplicates() {
        addCustomer("K2");
        const QStringList cols{"客戶代號", "客戶簡稱", "客戶全銜", "建檔日期", "收款方式", "負責人", "聯絡人",
                               "發票稅率", "電話1",    "電話2",    "結帳日",   "行動電話", "傳真號碼", "統一編號",
                               "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL", "備註"};
        auto row = [](const QString& code) {
            QStringList r{code, code, code + "全"};
            while (r.size() < 20)
                r << QString();
            return r;
        };
        ImportCounts counts;
        QStringList seen;
        // The callback runs once before the first row and once after each row, refused ones
        // included, so four rows give five calls, 0 to 4.
        RunImport(customers(SourceKind::Mdb),
                  SourceTable{cols, {row("K3"), row("K2"), row(""), row("K1")}}, counts,
                  [&seen](const ImportCounts& c) { seen << QString::number(c.imported + c.refused); });
        QCOMPARE(counts.total, 4);
        QCOMPARE(counts.imported, 2);
        QCOMPARE(counts.refused, 2);
        // The row without a code sorts first and is refused, because this run assigns no codes as
        // the dBase run does. Its full name is only 全, since the code that precedes it is empty.
        QCOMPARE(counts.refusedNames, (QStringList{"全 (沒有代號)", "K2全"}));
        QCOMPARE(importedCodes(), (QStringList{"K1", "K2", "K3"}));
        QCOMPARE(seen, (QStringList{"0", "1", "2", "3", "4"}));
    }

    // A row holding a control character no box takes is refused, named by its full name with
    // the field, and the rows around it are imported.
    void controlCharacterRefusesItsRow_data() {
        QTest::addColumn<int>("field"); // in custRow's order
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("a NUL in the short name") << 1 << "客戶簡稱" << QStringLiteral("前") + QChar(0) + "後";
        QTest::newRow("an escape in the address") << 14 << "通訊地址" << QStringLiteral("台北\x1b市");
        QTest::newRow("a tab in the remark") << 17 << "備註" << QStringLiteral("備\t註");
        QTest::newRow("a line break in the owner") << 5 << "負責人" << QStringLiteral("王\r\n一");
    }
    void controlCharacterRefusesItsRow() {
        QFETCH(int, field);
        QFETCH(QString, column);
        QFETCH(QString, text);
        SourceTable t;
        for (const QString& f : kCustFields)
            t.columns << f.section(u':', 0, 0);
        QStringList bad = custRow("C2", "乙");
        // Only the tested field is changed. The full name at index 2 stays as it was, because the
        // expected refusal is built from it.
        bad[field] = text;
        t.rows = {custRow("C1", "甲"), bad, custRow("C3", "丙")};
        ImportCounts counts;
        RunImport(customers(SourceKind::Dbf), t, counts);
        QCOMPARE(counts.imported, 2);
        // The message names the column of the customer table, such as 客戶簡稱, and not the dBase
        // field NAME.
        QCOMPARE(counts.refusedNames,
                 QStringList{QStringLiteral("%1 (「%2」含有控制字元, 無法儲存!)").arg(bad[2], column)});
        QCOMPARE(importedCodes(), (QStringList{"C1", "C3"}));
    }

    void twoStationsImportAtOnce() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
        addCustomer("00001");
        QVector<QStringList> rows[2];
        // The rows have no code, telephone or fax, so each needs a new code and none can be
        // refused for a number on file. The rows are built before the stations start, and each
        // station reads its own list.
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 300; ++i)
                rows[s] << custRow("", QStringLiteral("站%1號%2").arg(s).arg(i), "20150801", "5");
        const QStringList failures = testsupport::runTwoStations([&](int station) {
            SourceTable t;
            for (const QString& f : kCustFields)
                t.columns << f.section(u':', 0, 0);
            t.rows = rows[station];
            ImportCounts counts;
            RunImport(customers(SourceKind::Dbf), t, counts);
            return counts.refusedNames;
        });
        // If both stations drew the same code, the second insert would be a duplicate key and its
        // name would show up here.
        QCOMPARE(failures, QStringList{});
        const QStringList codes = importedCodes();
        // One customer on file plus 2 x 300 rows makes 601. With 00601 as the last code, the
        // numbers were given out without a gap.
        QCOMPARE(codes.size(), 601);
        QCOMPARE(codes.last(), QStringLiteral("00601"));
    }

};

ZANTHE_TEST_CLASS(LegacyImportTest)
#include "legacy_import_test.moc"
