// The master-file text export and the receivables workbook, read back from disk.

#include "core/big5.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "maintenance/master_text_export.h"
#include "maintenance/receivables_workbook.h"
#include "maintenance_testkit.h"
#include "scripted_messages.h"
#include "small_disk.h"
#include "testmain.h"
#include "ui/export_dialog.h"
#include "window_helpers.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mtest;

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened reads as "<missing>", so a test that expects zero bytes still fails
// when no file was written at all.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every column after the first two of the customer master is NULL: ";" each.
QString customerLine(const QString& start) {
    // The caller's start must carry both leading fields and the comma after the second, since a
    // NULL adds just its ";" and no comma. With five columns, "a,b," would become "a,b,;;;".
    const int columns = testsupport::columnsOf(S("客戶資料")).size();
    return start + QString(columns - 2, u';');
}

// The file the dialog writes once the clerk has agreed to what it changes.
void exportMaster(const QString& table, const QString& path) {
    // Preparing reads the rows and works out the changes; writing takes that result and the path.
    // Going straight from one to the other skips the question that the dialog puts in between.
    maintenance::WriteMasterExport(maintenance::PrepareMasterExport(table), path);
}

void customer(const QVariant& code, const QVariant& name) {
    insert(S("客戶資料"), {S("客戶代號"), S("客戶簡稱")}, {code, name});
}

// A month billed to a customer through finishing work.
void billed(const QString& no, const QString& customer, const QString& month, double amount) {
    // The work row holds the month and the amount but no customer, so the order row with the same
    // 訂單單號 is what ties the amount to one.
    insert(S("訂單作業"), {S("訂單單號"), S("客戶代號")}, {no, customer});
    insert(S("訂單頭手"), {S("訂單單號"), S("請款年月"), S("小計")}, {no, month, amount});
}

void received(const QString& customer, const QString& month, double amount) {
    insert(S("請款銷帳單"), {S("客戶代號"), S("請款年月"), S("已收金額")}, {customer, month, amount});
}

} // namespace

class MaintenanceExportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void line_data();
    void line();
    void fileIsBig5WithCrLf();
    void emptyTableGivesEmptyFile();
    void failureKeepsTheOldFile();
    void dialogCancelWritesNothing();
    void changedTextIsNamed_data();
    void changedTextIsNamed();
    void dialogAsksBeforeChangingText();
    void fullDiskKeepsTheEarlierExport();
    void dialogExportsEachTable_data();
    void dialogExportsEachTable();
    void workbookListsUnpaidCustomers();
    void workbookWithoutRowsTouchesNothing();
    void workbookFailedWriteKeepsOldFile();
    void workbookWindowWithDefaultPath();
};

// Each value is followed by a comma unless it is the last, but a NULL is written as ";" and takes
// no comma after it. So "a", NULL, "c" gives "a," then ";" then "c", which is "a,;c".
void MaintenanceExportsTest::line_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all values") << QVariantList{S("a"), 2, S("c")} << S("a,2,c");
    QTest::newRow("null in the middle") << QVariantList{S("a"), QVariant(), S("c")} << S("a,;c");
    QTest::newRow("null last") << QVariantList{S("a"), S("b"), QVariant()} << S("a,b,;");
    QTest::newRow("blanks trimmed") << QVariantList{S("  a "), S(" b")} << S("a,b");
    QTest::newRow("comma inside kept") << QVariantList{S("a,b"), S("c")} << S("a,b,c");
    // An empty text writes nothing before its comma, while a NULL in its place would give ";x".
    QTest::newRow("empty text is not null") << QVariantList{S(""), S("x")} << S(",x");
}

void MaintenanceExportsTest::line() {
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QCOMPARE(maintenance::masterExportLine(values), expected);
}

void MaintenanceExportsTest::fileIsBig5WithCrLf() {
    // Without other rows the file must be exactly one line and can be compared whole. The blanks
    // around the code and the comma in the name then show trimming and the unquoted comma in the
    // bytes on disk.
    db::exec(S(R"(DELETE FROM "客戶資料")"));
    customer(S(" 001 "), S("大同,印刷"));
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("客戶.TXT"));
    exportMaster(S("客戶資料"), path);
    const QByteArray expected = core::toBig5(customerLine(S("001,大同,印刷,"))) + "\r\n";
    QCOMPARE(readAll(path), expected);
}

void MaintenanceExportsTest::emptyTableGivesEmptyFile() {
    db::exec(S(R"(DELETE FROM "業務資料")"));
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("業務員.TXT"));
    // The file starts with content, so the test tells an export that empties it from one that
    // skips writing because there are no rows.
    writeFile(path, "old");
    exportMaster(S("業務資料"), path);
    QCOMPARE(readAll(path), QByteArray());
}

void MaintenanceExportsTest::failureKeepsTheOldFile() {
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("廠商.TXT"));
    writeFile(path, "old");
    // PostgreSQL refuses to drop a table that other objects depend on unless told to CASCADE;
    // SQLite's DROP TABLE has no such keyword.
    db::execRaw(S(R"(DROP TABLE "業務資料")") +
                (testsupport::testBackend() == db::Backend::PostgreSQL ? S(" CASCADE") : QString()));
    try {
        exportMaster(S("業務資料"), path);
        QFAIL("a missing table was exported");
    } catch (const maintenance::MasterExportError& e) {
        QCOMPARE(e.text, S("業務檔路徑錯誤!"));
    }
    QCOMPARE(readAll(path), QByteArray("old"));
    // The listing must hold the old file alone, so a partly written helper file left in the folder
    // would fail the test too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{S("廠商.TXT")});
}

void MaintenanceExportsTest::dialogCancelWritesNothing() {
    ScriptedMessages messages;
    maintenance::MasterExportDialog d;
    // An empty path is how the file chooser reports a cancel. The dialog must then return without
    // a word, neither a success nor an error.
    d.chooseFile = [](const maintenance::MasterExportChoice&) { return QString(); };
    d.ExportMasterFile();
    QVERIFY(messages.shown.isEmpty());
}

void MaintenanceExportsTest::changedTextIsNamed_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("inFile"); // the field as the file's line holds it
    QTest::addColumn<QString>("said");   // what the question says of it
    QTest::newRow("é in 簡稱") << S("客戶簡稱") << S("Café 大同") << S("Caf? 大同")
                               << S("客戶代號「C1」的「客戶簡稱」：「é」(U+00E9) 改為「?」");
    QTest::newRow("ü and ñ in 全銜") << S("客戶全銜") << S("Müller y Muñoz") << S("M?ller y Mu?oz")
                                     << S("的「客戶全銜」：「ü」(U+00FC)、「ñ」(U+00F1) 改為「?」");
    // The character takes two UTF-16 units in a QString but is one code point. It must give one
    // "?" and be named once as U+2000B, not as two surrogates.
    QTest::newRow("a character beyond the basic plane")
        << S("客戶全銜") << S("𠀋印刷") << S("?印刷") << S("「𠀋」(U+2000B) 改為「?」");
    QTest::newRow("堃, which the code page lacks")
        << S("客戶簡稱") << S("堃記") << S("?記") << S("「堃」(U+5803) 改為「?」");
    QTest::newRow("an emoji twice") << S("備註") << S("好😀😀") << S("好??") << S("「😀」(U+1F600) 改為「?」");
    QTest::newRow("a combining mark")
        << S("客戶簡稱") << S("Jose\u0301") << S("Jose?") << S("U+0301 改為「?」");
    QTest::newRow("direction and zero-width marks")
        << S("通訊地址") << S("台北市\u200e重慶南路\u200b一段") << S("台北市?重慶南路?一段")
        << S("的「通訊地址」：U+200E、U+200B 改為「?」");
    // CR and LF together count as one break and give one blank, the same as a lone LF. A blank for
    // each character would leave two between 台北市 and 重慶南路.
    QTest::newRow("a line break in the address")
        << S("通訊地址") << S("台北市\r\n重慶南路\n一段") << S("台北市 重慶南路 一段")
        << S("的「通訊地址」：換行改為空白");
    QTest::newRow("both in 備註") << S("備註") << S("請寄\né先生") << S("請寄 ?先生")
                                  << S("的「備註」：「é」(U+00E9) 改為「?」，換行改為空白");
    // Five control characters give five "?", but ESC occurs twice and is listed once, in the order
    // of first appearance. The tab counts as a control character here, not as a blank.
    QTest::newRow("control characters of an imported row")
        << S("客戶全銜") << S("前\x1b\x07\t\x7f\x1b後") << S("前?????後")
        << S("的「客戶全銜」：控制字元 U+001B、U+0007、U+0009、U+007F 改為「?」");
    QTest::newRow("C1 control characters of an imported row")
        << S("客戶全銜") << S("前\u0080\u0085\u009b\u009f後") << S("前????後")
        << S("的「客戶全銜」：控制字元 U+0080、U+0085、U+009B、U+009F 改為「?」");
    // The expected fragment has U+00A0 right after the colon, so the test fails if the words for
    // control characters stand before it.
    QTest::newRow("a no-break space is no control")
        << S("客戶全銜") << S("前\u00a0後") << S("前?後") << S("的「客戶全銜」：U+00A0 改為「?」");
}

void MaintenanceExportsTest::changedTextIsNamed() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, inFile);
    QFETCH(QString, said);
    db::exec(S(R"(DELETE FROM "客戶資料")"));
    // A second record with nothing to change, so that a single entry in changes shows that
    // unaffected records are left out.
    customer(S("C0"), S("大成"));
    {
        // A row as an older release stored it: no store takes a line break or a control
        // character in these fields now.
        const db::StoredRowsRewrite older;
        insert(S("客戶資料"), {S("客戶代號"), field}, {S("C1"), value});
    }
    const maintenance::MasterExportFile file = maintenance::PrepareMasterExport(S("客戶資料"));
    QCOMPARE(file.changes.size(), 1);
    QCOMPARE(file.changes[0].record, S("客戶代號「C1」"));
    QCOMPARE(file.changes[0].field, field);
    const QString question = maintenance::MasterExportQuestion(file.changes);
    QVERIFY2(question.contains(said), qPrintable(question));
    // Each record stays one line, the field as the question said.
    const QList<QByteArray> lines = file.bytes.split('\n');
    // Big5 never uses the byte 0x0A inside a character, so splitting at it cannot cut one in two.
    // A line break that survived in a field would give a fourth piece.
    QCOMPARE(lines.size(), 3); // two records and what follows the last line end
    // The test does not depend on the order of the two records: it takes whichever line begins
    // with C1.
    const QString line = core::fromBig5(lines[0].startsWith("C1") ? lines[0] : lines[1]);
    QVERIFY2(line.contains(inFile + u','), qPrintable(line));
}

void MaintenanceExportsTest::dialogAsksBeforeChangingText() {
    db::exec(S(R"(DELETE FROM "客戶資料")"));
    customer(S("C1"), S("Café"));
    {
        const db::StoredRowsRewrite older;
        insert(S("客戶資料"), {S("客戶代號"), S("通訊地址")}, {S("C2"), S("台北市\n一段")});
    }
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("客戶.TXT"));
    writeFile(path, "earlier");
    maintenance::MasterExportDialog d;
    d.chooseFile = [&](const maintenance::MasterExportChoice&) { return path; };
    {
        ScriptedMessages messages;
        // The first run answers no. The question must be the one message shown and name both
        // records, and the file keeps its earlier content.
        messages.answers = {false};
        d.ExportMasterFile();
        QCOMPARE(messages.titles(), QStringList{S("詢問")});
        QVERIFY(messages.last().contains(S("客戶代號「C1」的「客戶簡稱」：「é」(U+00E9) 改為「?」")));
        QVERIFY(messages.last().contains(S("客戶代號「C2」的「通訊地址」：換行改為空白")));
        QCOMPARE(readAll(path), QByteArray("earlier"));
    }
    ScriptedMessages messages;
    d.ExportMasterFile();
    QCOMPARE(messages.texts().last(), S("資料匯出至檔案完畢!"));
    // No answer is scripted this time and the export goes ahead: the question comes first and the
    // success text second.
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(readAll(path).startsWith("C1,Caf?,"));
    QCOMPARE(readAll(path).count("\r\n"), 2);
}

// 300 customers onto a disk with 16 KB left: the file the export wrote before stays whole.
void MaintenanceExportsTest::fullDiskKeepsTheEarlierExport() {
    testsupport::SmallDisk disk(256);
    if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
    db::exec(S(R"(DELETE FROM "客戶資料")"));
    for (int i = 0; i < 300; ++i)
        insert(S("客戶資料"), {S("客戶代號"), S("客戶簡稱"), S("客戶全銜"), S("通訊地址")},
               {S("C%1").arg(i, 4, 10, QLatin1Char('0')), S("大成印刷%1").arg(i), S("大成印刷股份有限公司"),
                S("台北市中正區重慶南路一段%1號").arg(i)});
    const QString path = disk.filePath(S("customers.txt"));
    maintenance::MasterExportDialog d;
    d.chooseFile = [&](const maintenance::MasterExportChoice&) { return path; };
    {
        ScriptedMessages messages;
        d.ExportMasterFile();
        QCOMPARE(messages.texts(), QStringList{S("資料匯出至檔案完畢!")});
    }
    const QByteArray earlier = readAll(path);
    // The first export has to be larger than the 16384 bytes left free later; otherwise a second
    // copy could fit beside it and the write would not fail.
    QVERIFY(earlier.size() > 20000);
    // Changes every record, so an export that got through to the file would differ from the
    // earlier bytes.
    db::exec(S(R"(UPDATE "客戶資料" SET "備註" = ?)"), {S("改過")});
    disk.leaveFree(16384);
    ScriptedMessages messages;
    d.ExportMasterFile();
    QCOMPARE(messages.titles(), QStringList{S("匯出資料錯誤")});
    QVERIFY2(messages.last().startsWith(S("磁碟空間不足，檔案無法寫入：") + path),
             qPrintable(messages.last()));
    QVERIFY2(messages.last().endsWith(S("原有的同名檔案沒有變更。")), qPrintable(messages.last()));
    QCOMPARE(readAll(path), earlier);
    // Hidden files are listed too, so a leftover temporary file with a dot in front is also found.
    // The file that takes up the disk's space belongs to the test and is removed from the list.
    QStringList files = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QString::fromLatin1(testsupport::SmallDisk::kHeld));
    QCOMPARE(files, QStringList{S("customers.txt")});
}

// The option is the number at the end of the radio button's object name. For staff three names
// differ: the table is 業務資料, the file 業務員.TXT, and the title says 業務員資料.
void MaintenanceExportsTest::dialogExportsEachTable_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("title");
    QTest::newRow("customers") << 0 << S("客戶資料") << S("客戶.TXT") << S("匯出「客戶資料」至");
    QTest::newRow("vendors") << 1 << S("廠商資料") << S("廠商.TXT") << S("匯出「廠商資料」至");
    QTest::newRow("staff") << 2 << S("業務資料") << S("業務員.TXT") << S("匯出「業務員資料」至");
}

void MaintenanceExportsTest::dialogExportsEachTable() {
    QFETCH(int, option);
    QFETCH(QString, table);
    QFETCH(QString, proposed);
    QFETCH(QString, title);
    ScriptedMessages messages;
    maintenance::MasterExportDialog d;
    d.findChild<QRadioButton*>(S("opt匯出資料_%1").arg(option))->setChecked(true);
    const QTemporaryDir dir;
    maintenance::MasterExportChoice asked;
    d.chooseFile = [&](const maintenance::MasterExportChoice& c) {
        asked = c;
        return dir.filePath(c.proposedName);
    };
    d.ExportMasterFile();
    QCOMPARE(asked.table, table);
    QCOMPARE(asked.proposedName, proposed);
    QCOMPARE(asked.dialogTitle, title);
    // One message means no question was asked, so the rows in these tables export without any
    // change.
    QCOMPARE(messages.texts(), QStringList{S("資料匯出至檔案完畢!")});
    const int rows = db::scalar(S("SELECT COUNT(*) FROM %1").arg(db::ident(table))).toInt();
    QCOMPARE(readAll(dir.filePath(proposed)).count("\r\n"), qsizetype(rows));
}

// Customer 007 is billed 1000 and 200 in two months and gets one row with 1200. For 002, 500 less
// 500 leaves 0 and no row, while 003 has 0 less 80 and stays with -80. So two rows are written,
// ordered by customer code.
void MaintenanceExportsTest::workbookListsUnpaidCustomers() {
    billed(S("K1"), S("007"), S("11401"), 1000);
    billed(S("K2"), S("002"), S("11401"), 500);
    received(S("002"), S("11401"), 500); // settled: left out
    received(S("003"), S("11401"), 80);  // paid without billing: owes -80
    billed(S("K3"), S("007"), S("11402"), 200);
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("QUELM.xlsx"));
    QCOMPARE(maintenance::WriteReceivablesWorkbook(path), 2);
    const xlsxtest::Book b(path);
    QCOMPARE(b.text(S("A1")), S("客戶代號"));
    QCOMPARE(b.text(S("C1")), S("未收金額"));
    QCOMPARE(b.cell(S("B1")).halign, S("center"));
    QCOMPARE(b.cell(S("B1")).valign, S("center"));
    // The code must be a text cell; as a number, "007" would lose its leading zeros.
    QVERIFY(b.isText(S("A2")));
    QCOMPARE(b.text(S("A2")), S("003"));
    QCOMPARE(b.number(S("C2")), -80.0);
    QCOMPARE(b.text(S("A3")), S("007"));
    QCOMPARE(b.number(S("C3")), 1200.0);
    QCOMPARE(b.cell(S("A4")).type, xlsxtest::Cell::Missing);
}

void MaintenanceExportsTest::workbookWithoutRowsTouchesNothing() {
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("QUELM.xlsx"));
    writeFile(path, "old");
    // With nothing owed the function returns 0 and leaves the path alone, whether a file is there
    // or not.
    QCOMPARE(maintenance::WriteReceivablesWorkbook(path), 0);
    QCOMPARE(readAll(path), QByteArray("old"));
    QCOMPARE(maintenance::WriteReceivablesWorkbook(dir.filePath(S("new.xlsx"))), 0);
    QVERIFY(!QFile::exists(dir.filePath(S("new.xlsx"))));
}

void MaintenanceExportsTest::workbookFailedWriteKeepsOldFile() {
    // One unpaid customer is needed here, since with no rows the function would return 0 without
    // trying to write.
    billed(S("K1"), S("001"), S("11401"), 1000);
    const QTemporaryDir dir;
    const QString path = dir.filePath(S("missing/QUELM.xlsx")); // no such folder
    bool failed = false;
    try {
        maintenance::WriteReceivablesWorkbook(path);
    } catch (const std::exception&) {
        failed = true;
    }
    QVERIFY(failed);
    QVERIFY(!QFile::exists(path));
    // Over an existing file: replaced whole on success.
    const QString there = dir.filePath(S("QUELM.xlsx"));
    writeFile(there, "old");
    QCOMPARE(maintenance::WriteReceivablesWorkbook(there), 1);
    QCOMPARE(xlsxtest::Book(there).text(S("A2")), S("001"));
}

void MaintenanceExportsTest::workbookWindowWithDefaultPath() {
    billed(S("K1"), S("001"), S("11401"), 1000);
    std::unique_ptr<QWidget> w(maintenance::createReceivablesWorkbookDialog());
    auto* d = qobject_cast<ui::ExportDialog*>(w.get());
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), S("轉Excel"));
    const QString path = d->pathBox()->text();
    QVERIFY(path.endsWith(S("QUELM明細表-") + core::TodayRoc() + S(".xlsx")));
    testsupport::screenshot(d, S("receivables_workbook.png"));
    maintenance::MasterExportDialog text;
    testsupport::screenshot(&text, S("master_export.png"));
    const QTemporaryDir dir;
    d->pathBox()->setText(dir.filePath(S("q.xlsx")));
    ScriptedMessages messages;
    d->start();
    QCOMPARE(messages.texts(), QStringList{S("檔案存放在：") + dir.filePath(S("q.xlsx"))});
    QCOMPARE(messages.lastTitle(), S("轉Excel成功"));
    // A refill that fails writes no workbook.
    db::execRaw(S(R"(DROP TABLE "訂單頭手")") +
                (testsupport::testBackend() == db::Backend::PostgreSQL ? S(" CASCADE") : QString()));
    // A new name, as q.xlsx exists by now and could not show that nothing was written. The message
    // list still holds the first run, so the last title is compared.
    d->pathBox()->setText(dir.filePath(S("r.xlsx")));
    d->start();
    QCOMPARE(messages.lastTitle(), S("處理收款資料錯誤"));
    QVERIFY(!QFile::exists(dir.filePath(S("r.xlsx"))));
}

// The class is declared in a .cpp, so the moc output is included below it; without that the
// meta-object has no definition and the program does not link.
ZANTHE_TEST_CLASS(MaintenanceExportsTest)
#include "maintenance_exports_test.moc"
