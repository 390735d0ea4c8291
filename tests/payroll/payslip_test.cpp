// Payslips and the pay-record list: the payroll query 員工薪資表, the payslip selection,
// the margins and two stations saving them, the query page's rows, and the four layouts'
// pages.

#include "core/rocdate.h"
#include "db/db.h"
#include "payroll/payslip_layouts.h"
#include "payroll/payslip_store.h"
#include "report/report.h"
#include "layout_overlaps.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace payroll;

namespace {

// The transfer account defaults to a null string; the one test that reads it passes its own.
void employee(const QString& code, const QString& name, const QString& account = {}) {
    testsupport::insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名", "轉帳帳號"},
                           QStringList{code, name, account});
}

// A pay record; `extra` adds or replaces columns.
void payRecord(const QString& payDate, const QString& code, const QVariantMap& extra = {}) {
    // The number is built from date and code, so one employee can have one record a pay date.
    // Extra columns replace the defaults but nothing is added up again: with a base pay of 31000.5
    // the totals stay at 30000. The map's keys() and values() come in the same order, which keeps
    // columns and values paired.
    QVariantMap v{{"薪資單號", payDate + code}, {"薪資月份", payDate}, {"員工代號", code},
                  {"本薪", 30000.0},         {"加項合計", 30000.0}, {"減項合計", 0.0},
                  {"實發金額", 30000.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v[it.key()] = it.value();
    testsupport::insertRow(QStringLiteral("發薪資料"), v.keys(), v.values());
}

// Runs the statement the selection builds, with its arguments, and keeps the order of the rows, so
// the tests check the sorting together with the choice.
QStringList selectedCodes(const PayslipRequest& r) {
    const PayslipSelect s = SelectPayslips(r);
    QSqlQuery q = db::exec(s.sql, s.args);
    const int code = q.record().indexOf(QStringLiteral("員工代號"));
    QStringList out;
    while (q.next())
        out << db::text(q, code);
    return out;
}

// Where a text stands on a page (relative to the page's top left); (-1, -1) when it is not there.
QPoint at(const report::Document& doc, int page, const QString& text) {
    // The whole text must match, and the first match counts; a text that stands twice on a page
    // gives the place of the first.
    for (const report::Item& it : doc.pages.at(page).items)
        if (it.type == report::Item::Text && it.text == text) return {it.x, it.y};
    return {-1, -1};
}
bool has(const report::Document& doc, int page, const QString& text) {
    // Works because the texts stand at or right of the left margin, so a found one cannot have a
    // negative x.
    return at(doc, page, text).x() >= 0;
}

// Two different values, so that a layout which swapped the left and top margins would fail the
// position checks.
const int kLeftMargin = 500, kTopMargin = 300;

// Prints all payslips of 1041205, so a test must store its records under that pay date to get
// pages.
report::Document layout(PayslipLayout kind, const QString& company = QStringLiteral("大成印刷"),
                        const PayItemNames& titles = {}) {
    PayslipParams p;
    p.request.payDate = QStringLiteral("1041205");
    p.request.range = PayslipRequest::All;
    p.companyName = company;
    p.leftMargin = kLeftMargin;
    p.topMargin = kTopMargin;
    p.titles = titles;
    return MakePayslipLayout(kind, p)->run();
}

} // namespace

// The tests follow a payslip's way: the query behind it, the choice of records, the margins and
// heading, then the finished pages. Each stores the employees and pay records it needs through the
// helpers above, because init() here adds none.
class PayslipTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the paper the two plain layouts print on, so that their expected page size does not
    // hang on the printer of the machine.
    void initTestCase() { report::setDefaultPaper(report::A4); }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    // One row per pay record with the name, a deleted employee's record kept, numbers summed alike.
    void payrollQuery() {
        employee(QStringLiteral("E001"), QStringLiteral("王大明"));
        employee(QStringLiteral("E002"), QStringLiteral("李小華"));
        // E001 gets a second record in September without overtime or leave, so the sums below also
        // show that columns left unset there do not spoil a total.
        payRecord(QStringLiteral("1040805"), QStringLiteral("E001"), {{"加班費1時", 1.5}, {"事假1", 0.5}, {"減項1元", 100.0}});
        payRecord(QStringLiteral("1040805"), QStringLiteral("E002"), {{"加班費1時", 2.25}, {"事假1", 1.0}});
        payRecord(QStringLiteral("1040905"), QStringLiteral("E001"), {{"本薪", 31000.5}});
        // No employee row exists for E099; the query must keep the record and leave the name
        // empty.
        payRecord(QStringLiteral("1040805"), QStringLiteral("E099")); // employee deleted since
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT * FROM "員工薪資表" ORDER BY "薪資月份", "員工代號")"));
        const QSqlRecord rec = q.record();
        // Looked up by name, so the order of the query's columns is free, but a renamed or dropped
        // one fails here and is named in the message.
        for (const char* c : {"薪資月份", "員工代號", "員工姓名", "本薪", "職務加給", "全勤獎金", "其他加項",
                              "加班費1元", "加班費2元", "加班費1時", "加班費2時", "加班費1單", "加班費2單",
                              "加項1元", "加項2元", "加項合計", "遲到扣款1", "遲到扣款2", "遲到扣款3", "所得稅",
                              "勞保費", "健保費", "借支", "其他減項", "事假1", "事假2", "病假1", "病假2", "曠職1",
                              "曠職2", "減項1元", "減項2元", "減項合計", "實發金額", "備註", "加項1", "減項1"})
            QVERIFY2(rec.indexOf(QString::fromUtf8(c)) >= 0, c);
        QStringList rows;
        while (q.next())
            rows << db::text(q, rec.indexOf(QStringLiteral("員工代號"))) + u'/' +
                        db::text(q, rec.indexOf(QStringLiteral("員工姓名")));
        // Sorted by pay date first, which is why E001 comes at both ends.
        QCOMPARE(rows, (QStringList{"E001/王大明", "E002/李小華", "E099/", "E001/王大明"}));
        QSqlQuery sums = db::exec(QStringLiteral(R"(SELECT SUM("本薪"), SUM("加班費1時"), SUM("事假1"), SUM("減項1元")
FROM "員工薪資表" GROUP BY "員工代號", "員工姓名" ORDER BY "員工代號")"));
        QVERIFY(sums.next());
        // The two months of E001: 30000 + 31000.5.
        QCOMPARE(sums.value(0).toDouble(), 61000.5);
        QCOMPARE(sums.value(1).toDouble(), 1.5);
        QCOMPARE(sums.value(2).toDouble(), 0.5);
        QCOMPARE(sums.value(3).toDouble(), 100.0);
        QVERIFY(sums.next());
        QCOMPARE(sums.value(1).toDouble(), 2.25);
    }

    // The first print box doubles as a switch: "-8" means the one employee in the second box, "-9"
    // means all, and anything else is the start of a range.
    void selection_data() {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("codes");
        const QString date = QStringLiteral("1040805");
        // An item of the pick list is the code filled up to twelve characters, then the name; the
        // code has to be cut out of it.
        QTest::newRow("one, picked item") << date << "-8" << QStringLiteral("A1").leftJustified(12) + "王大明"
                                          << QStringList{"A1"};
        // Ten characters leave just two spaces before the name, the narrowest gap tried here.
        QTest::newRow("one, ten-character code") << date << "-8" << "E123456789  陳明" << QStringList{"E123456789"};
        QTest::newRow("one, typed code") << date << "-8" << " A10 " << QStringList{"A10"};
        QTest::newRow("one without a record") << date << "-8" << "A4" << QStringList{};
        QTest::newRow("all, code order") << date << "-9" << "" << QStringList{"A1", "A10", "A2", "A3", "E123456789"};
        // Codes compare as text, not by number: A10 stands between A1 and A2 and so is in the
        // range, while A3 is not.
        QTest::newRow("range by text") << date << "A1" << "A2" << QStringList{"A1", "A10", "A2"};
        QTest::newRow("range holding none") << date << "B" << "C" << QStringList{};
        // A1 alone has a record on this date; the four others must not slip in from 1040805.
        QTest::newRow("other pay date") << "1040905" << "-9" << "" << QStringList{"A1"};
        QTest::newRow("pay date without records") << "1040806" << "-9" << "" << QStringList{};
        QTest::newRow("empty pay date") << "" << "-9" << "" << QStringList{};
    }
    void selection() {
        QFETCH(QString, payDate);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, codes);
        for (const char* c : {"A1", "A10", "A2", "A3", "E123456789"}) {
            employee(QString::fromUtf8(c), QStringLiteral("員工") + QString::fromUtf8(c));
            payRecord(QStringLiteral("1040805"), QString::fromUtf8(c));
        }
        // A4 is an employee without a pay record, so asking for A4 finds nothing, which shows that
        // the choice starts from the records.
        employee(QStringLiteral("A4"), QStringLiteral("無薪"));
        payRecord(QStringLiteral("1040905"), QStringLiteral("A1"));
        const PayslipRequest r = PayslipRequest::fromPrintRange(payDate, from, to);
        QCOMPARE(selectedCodes(r), codes);
        // The quick check for payslips must agree with the full selection, or a print would be
        // refused with pages to show or started without any.
        QCOMPARE(PayslipsExist(r), !codes.isEmpty());
    }

    // The heading's company: the profile's name trimmed; no profile stops the print.
    void companyName() {
        db::exec(QStringLiteral(R"(DELETE FROM "公司基本資料")"));
        QVERIFY_THROWS_EXCEPTION(db::Error, PayslipCompanyName());
        // A profile whose name is NULL is not the same as no profile: it gives an empty name and
        // does not throw.
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"}, QVariantList{QVariant()});
        QCOMPARE(PayslipCompanyName(), QString());
        db::exec(QStringLiteral(R"(UPDATE "公司基本資料" SET "公司名稱" = ?)"), {QStringLiteral(" 大成印刷 ")});
        QCOMPARE(PayslipCompanyName(), QStringLiteral("大成印刷"));
    }

    void margins_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<int>("topTwips");
        QTest::addColumn<int>("leftTwips");
        // A missing row, a blank and a NULL all fall back to 400 twips. A stored "0" is a real
        // margin and must not be taken for a missing one.
        QTest::newRow("no row") << false << QVariant() << QVariant() << 400 << 400;
        QTest::newRow("empty and null") << true << QVariant(QStringLiteral(" ")) << QVariant() << 400 << 400;
        QTest::newRow("stored") << true << QVariant(QStringLiteral("0")) << QVariant(QStringLiteral(" 720")) << 0
                                << 720;
        // Fractions round, 250.6 to 251, and text that is no number counts as 0, not as the
        // default 400.
        QTest::newRow("not whole") << true << QVariant(QStringLiteral("250.6")) << QVariant(QStringLiteral("x"))
                                   << 251 << 0;
    }
    void margins() {
        QFETCH(bool, row);
        QFETCH(QVariant, top);
        QFETCH(QVariant, left);
        QFETCH(int, topTwips);
        QFETCH(int, leftTwips);
        // Without this insert the table has no margin row, which is the case the exists flag
        // reports.
        if (row) testsupport::insertRow(QStringLiteral("發薪設定"), QStringList{"上邊界", "左邊界"}, QVariantList{top, left});
        const StoredPayslipMargins m = LoadPayslipMargins();
        QCOMPARE(m.exists, row);
        // Loading keeps the margins as stored text; turning them into twips is a separate step.
        QCOMPARE(PayslipMarginTwips(m.top), topTwips);
        QCOMPARE(PayslipMarginTwips(m.left), leftTwips);
    }

    // A save replaces the row; one from a stale load writes nothing.
    void marginSave() {
        testsupport::insertRow(QStringLiteral("發薪設定"), QStringList{"上邊界", "左邊界"}, QStringList{"100", "200"});
        // This copy is kept on purpose: after the save below it no longer matches the row and
        // serves as the stale load.
        const StoredPayslipMargins loaded = LoadPayslipMargins();
        // The spaces around 300 are trimmed. The null string for the left margin must be stored as
        // an empty text, which the count of NULLs below confirms.
        SavePayslipMargins(loaded, QStringLiteral(" 300 "), QString());
        const StoredPayslipMargins saved = LoadPayslipMargins();
        QCOMPARE(saved.top, QStringLiteral("300"));
        QCOMPARE(saved.left, QString());
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪設定" WHERE "左邊界" IS NULL)")).toInt(), 0);
        // The row now holds 300 and an empty text while the old copy says 100 and 200. The save
        // compares the two and throws before it writes.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SavePayslipMargins(loaded, QStringLiteral("1"), QStringLiteral("1")));
        QCOMPARE(LoadPayslipMargins(), saved);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪設定")")).toInt(), 1);
    }

    // Two stations confirm the dialog from the same load: one row, the later refused.
    void twoStationsSaveMargins() {
        // Makes both stations wait for each other. Each adds one permit and then asks for two,
        // which are there once both have loaded. The first to get them gives both back, or the
        // other would wait forever.
        QSemaphore loaded;
        const QStringList results = testsupport::runTwoStations([&](int which) {
            // The table is empty at this point, so both loads report no row. This is the harder
            // case: there is no old row to compare, and two inserts would leave two rows.
            const StoredPayslipMargins m = LoadPayslipMargins();
            loaded.release();
            loaded.acquire(2); // both have read before either saves
            loaded.release(2);
            SavePayslipMargins(m, QString::number(100 * (which + 1)), QStringLiteral("400"));
            return QStringList{QStringLiteral("saved")};
        });
        QCOMPARE(results.count(QStringLiteral("saved")), 1);
        // The station that lost brings back the text of its error in place of "saved". Which of
        // the two loses is left open.
        QCOMPARE(results.count(db::StaleRecord::changedMessage()), 1);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "發薪設定")")).toInt(), 1);
    }

    void queryPage_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("range, newest first, then code")
            << "1040801" << "1040930" << "" << QStringList{"1040905E001", "1040805E001", "1040805E002", "1040805E010"};
        // 明 is in the names of E001 and E010 but not in that of E002.
        QTest::newRow("part of a name") << "1040801" << "1040930" << "明"
                                        << QStringList{"1040905E001", "1040805E001", "1040805E010"};
        // A picked item is reduced to its code. Searched as a whole, the padded text would not be
        // found in any code or name.
        QTest::newRow("picked item matches its code")
            << "1040801" << "1040930" << QStringLiteral("E001").leftJustified(12) + "王大明"
            << QStringList{"1040905E001", "1040805E001"};
        // Case does not matter, and "E01" is part of E010 but not of E001.
        QTest::newRow("code contained") << "1040701" << "1040930" << "e01" << QStringList{"1040805E010"};
        // Both end dates have records of their own, and these must be listed.
        QTest::newRow("bounds included") << "1040705" << "1040805" << ""
                                         << QStringList{"1040805E001", "1040805E002", "1040805E010", "1040705E002"};
        // Reversed dates give an empty list; they are not swapped.
        QTest::newRow("first after last") << "1040930" << "1040801" << "" << QStringList{};
        // The percent sign must lose its wildcard meaning in the search, or it would match all
        // records.
        QTest::newRow("a % typed matches itself") << "1040701" << "1040930" << "%" << QStringList{};
    }
    void queryPage() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // This local hides the helper of the same name, hence the :: in the calls below.
        QFETCH(QString, employee);
        QFETCH(QStringList, numbers);
        ::employee(QStringLiteral("E001"), QStringLiteral("王大明"), QStringLiteral("0012-345"));
        ::employee(QStringLiteral("E002"), QStringLiteral("李小華"));
        ::employee(QStringLiteral("E010"), QStringLiteral("陳明"));
        // E099 has no employee row. None of the cases expects it, so this list drops such a
        // record, unlike the payroll query, which keeps it.
        for (const char* r : {"1040805E001", "1040805E002", "1040805E010", "1040905E001", "1040705E002", "1040805E099"})
            payRecord(QString::fromUtf8(r).left(7), QString::fromUtf8(r).mid(7));
        const db::ListRows rows = PayRecordList(from, to, employee);
        QCOMPARE(rows.columns, (QStringList{"薪資單號", "發薪日期", "員工", "轉帳帳號", "實發金額", "H薪資單號"}));
        QStringList got;
        // The record number is read from the last column, the one a caller can use as the key of a
        // row.
        for (const QVariantList& r : rows.rows)
            got << r.last().toString();
        QCOMPARE(got, numbers);
        // The lists were just found equal, so rows being present means numbers is not empty and
        // first() may be called.
        if (!rows.rows.isEmpty() && numbers.first() == u"1040905E001") {
            QCOMPARE(rows.rows.first().at(2).toString(), QStringLiteral("E001  王大明"));
            QCOMPARE(rows.rows.first().at(3).toString(), QStringLiteral("0012-345"));
        }
    }

    // Page size, one payslip a page at the margins, and the two arrangements of each paper kind.
    void layouts_data() {
        // Positions are in twips and count from the margins; the paper is 11906 by 16838 for A4
        // and 12240 by 7920 for the sheet, which is 8.5 by 5.5 inches. In the moved arrangements
        // the base pay leaves the employee's line for the top of the additions and pushes them
        // down, by 540 on A4 (2160 to 2700) and by 360 on the sheet (1080 to 1440). The deductions
        // stay where they are.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<QPoint>("baseCaption");
        QTest::addColumn<QString>("firstAddition");
        QTest::addColumn<int>("firstRowTop");
        QTest::addColumn<int>("lineTop");
        QTest::addColumn<int>("deductionTop");
        QTest::newRow("rpt員工薪資表") << int(PayslipLayout::Plain) << QSize(11906, 16838) << QPoint(7920, 1350)
                                  << "職務加給：" << 2160 << 1350 << 2160;
        QTest::newRow("rpt員工薪資表1") << int(PayslipLayout::PlainMoved) << QSize(11906, 16838) << QPoint(630, 2160)
                                   << "職務加給：" << 2700 << 1350 << 2160;
        QTest::newRow("rpt員工薪資表_xp") << int(PayslipLayout::Sheet) << QSize(12240, 7920) << QPoint(7830, 675)
                                     << "全勤獎金：" << 1080 << 675 << 1080;
        QTest::newRow("rpt員工薪資表1_xp") << int(PayslipLayout::SheetMoved) << QSize(12240, 7920) << QPoint(990, 1080)
                                      << "全勤獎金：" << 1440 << 675 << 1080;
    }
    void layouts() {
        QFETCH(int, kind);
        QFETCH(QSize, paper);
        QFETCH(QPoint, baseCaption);
        QFETCH(QString, firstAddition);
        QFETCH(int, firstRowTop);
        QFETCH(int, lineTop);
        QFETCH(int, deductionTop);
        employee(QStringLiteral("E001"), QStringLiteral("王大明"));
        employee(QStringLiteral("E002"), QStringLiteral("李小華"));
        // Stored before E001, so the page order shows sorting by code and not the order of entry.
        payRecord(QStringLiteral("1041205"), QStringLiteral("E002"), {{"本薪", 1234567.0}, {"加班費1時", 1.5}, {"加班費1單", "時"}});
        payRecord(QStringLiteral("1041205"), QStringLiteral("E001"));
        const report::Document doc = layout(PayslipLayout(kind));
        QCOMPARE(doc.pages.size(), 2);
        {
            // A second layout with all four custom titles filled, because a line left blank could
            // hide an overlap. The controls are compared after run(), when the layout has been
            // worked out.
            PayslipParams p;
            p.request = PayslipRequest::fromPrintRange(QStringLiteral("1041205"), QStringLiteral("-9"), QString());
            p.titles = {QStringLiteral("交通費"), QStringLiteral("伙食費"), QStringLiteral("罰款"), QStringLiteral("扣款")};
            const auto design = MakePayslipLayout(PayslipLayout(kind), p);
            design->run();
            const QStringList overlaps = testsupport::overlappingControls(*design);
            QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u',')));
        }
        // Both pages are measured from the same origin, so a second payslip that started lower
        // than the first would fail.
        const QPoint origin(kLeftMargin, kTopMargin);
        for (int page = 0; page < 2; ++page) {
            QCOMPARE(QSize(doc.pages[page].width, doc.pages[page].height), paper);
            QCOMPARE(at(doc, page, QStringLiteral("員工代號：")), origin + QPoint(180, lineTop));
            QCOMPARE(at(doc, page, QStringLiteral("本　　薪：")), origin + baseCaption);
            QCOMPARE(at(doc, page, firstAddition).y(), kTopMargin + firstRowTop);
            QCOMPARE(at(doc, page, QStringLiteral("遲到扣款：")).y(), kTopMargin + deductionTop);
        }
        // Code order, amounts and quantities in their formats, the pay date slashed.
        QVERIFY(has(doc, 0, QStringLiteral("E001")));
        // E002 is on the second page: 1234567 gets its thousands separators and 1.5 hours two
        // decimals.
        QVERIFY(has(doc, 1, QStringLiteral("1,234,567")));
        QVERIFY(has(doc, 1, QStringLiteral("1.50")));
        QVERIFY(has(doc, 1, QStringLiteral("時")));
        QVERIFY(has(doc, 0, QStringLiteral("104/12/05")));
        QVERIFY(has(doc, 0, QStringLiteral("30,000")));
    }

    // Stored names print; an amount without a name prints under the design caption; a line
    // with neither takes today's title, and without one stays blank.
    void customItems() {
        employee(QStringLiteral("E001"), QStringLiteral("王大明"));
        // One case a line: a name with an amount, an empty name with 0, a NULL name with 300, and
        // a line with 0 and no name column given.
        payRecord(QStringLiteral("1041205"), QStringLiteral("E001"),
                  {{"加項1", "交通費"}, {"加項1元", 500.0}, {"加項2", ""}, {"加項2元", 0.0},
                   {"減項1", QVariant()}, {"減項1元", 300.0}, {"減項2元", 0.0}});
        // The order is first and second addition, then first and second deduction. The last has no
        // title, so its line must stay blank.
        PayItemNames today{QStringLiteral("車馬費"), QStringLiteral("伙食費"), QStringLiteral("罰款"), QString()};
        for (PayslipLayout kind : {PayslipLayout::Plain, PayslipLayout::SheetMoved}) {
            const report::Document doc = layout(kind, QStringLiteral("大成印刷"), today);
            QVERIFY(has(doc, 0, QStringLiteral("交通費：")));
            // A payslip keeps the name it was stored with, even when the item has been renamed
            // since.
            QVERIFY(!has(doc, 0, QStringLiteral("車馬費：")));
            QVERIFY(has(doc, 0, QStringLiteral("500")));
            QVERIFY(has(doc, 0, QStringLiteral("伙食費：")));
            QVERIFY(has(doc, 0, QStringLiteral("自訂減項：")));
            QVERIFY(has(doc, 0, QStringLiteral("300")));
            // The 300 was stored without a name, so it must not be printed as if it belonged to
            // today's title.
            QVERIFY(!has(doc, 0, QStringLiteral("罰款：")));
            // Counts the texts ending in the full-width colon, 26 in all. This catches a caption
            // left standing on the blank second deduction, which the searches by text above would
            // miss.
            int captions = 0;
            for (const report::Item& it : doc.pages[0].items)
                if (it.type == report::Item::Text && it.text.endsWith(u'：')) ++captions;
            // Heading line and column headings, additions and their two named customs, deductions and
            // the one with an amount, the two totals, the net pay and the remark.
            QCOMPARE(captions, 5 + 5 + 2 + 9 + 1 + 2 + 1 + 1);
        }
    }

    void heading_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("title");
        // The plain layouts print company and title as two texts. The sheet layouts join them in
        // one, and without a company the dash has to go too.
        QTest::newRow("plain, named") << int(PayslipLayout::Plain) << "大成印刷" << "大成印刷" << true;
        QTest::newRow("plain, empty") << int(PayslipLayout::PlainMoved) << "" << "" << true;
        QTest::newRow("sheet, named") << int(PayslipLayout::Sheet) << "大成印刷" << "大成印刷－員工薪資表" << false;
        QTest::newRow("sheet, empty") << int(PayslipLayout::SheetMoved) << "" << "員工薪資表" << false;
    }
    void heading() {
        QFETCH(int, kind);
        QFETCH(QString, company);
        QFETCH(QString, heading);
        QFETCH(bool, title);
        employee(QStringLiteral("E001"), QStringLiteral("王大明"));
        payRecord(QStringLiteral("1041205"), QStringLiteral("E001"));
        const report::Document doc = layout(PayslipLayout(kind), company);
        QStringList top;
        // 600 twips below the margin is still above the employee's line, which starts at 675 on
        // the sheet and 1350 on A4, so just the heading is collected. Empty texts are skipped
        // because a blank company may still leave an item on the page.
        for (const report::Item& it : doc.pages[0].items)
            if (it.type == report::Item::Text && it.y < kTopMargin + 600 && !it.text.isEmpty()) top << it.text;
        QStringList expected;
        if (!heading.isEmpty()) expected << heading;
        if (title) expected << QStringLiteral("員工薪資表");
        QCOMPARE(top, expected);
    }

    void payDate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        QTest::newRow("seven digits") << "1041205" << "104/12/05";
        // The leading zero that keeps stored years at three digits is not printed.
        QTest::newRow("year below 100") << "0991205" << "99/12/05";
        // Five digits are a year and month without a day, and the slashes must stop there.
        QTest::newRow("a month") << "10412" << "104/12";
    }
    void payDate() {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        employee(QStringLiteral("E001"), QStringLiteral("王大明"));
        payRecord(stored, QStringLiteral("E001"));
        PayslipParams p;
        // The same stored text picks the record and is printed on it, so the five-digit date also
        // has to pass through the selection.
        p.request = PayslipRequest::fromPrintRange(stored, QStringLiteral("-8"), QStringLiteral("E001"));
        for (PayslipLayout kind : {PayslipLayout::Plain, PayslipLayout::Sheet}) {
            const report::Document doc = MakePayslipLayout(kind, p)->run();
            QCOMPARE(doc.pages.size(), 1);
            QVERIFY2(has(doc, 0, printed), qPrintable(doc.dump()));
        }
    }

    void layoutChoice_data() {
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("name");
        // Either flag leads to the sheet layouts. The setting picks the moved arrangement when it
        // is exactly "1"; "0", an empty setting and "2" all give the standard one.
        QTest::newRow("record, 0") << true << false << "0" << "rpt員工薪資表_xp";
        QTest::newRow("record, 1") << true << false << "1" << "rpt員工薪資表1_xp";
        QTest::newRow("A4, 1") << false << false << "1" << "rpt員工薪資表1";
        QTest::newRow("A4, empty") << false << false << "" << "rpt員工薪資表";
        QTest::newRow("中一刀, other") << false << true << "2" << "rpt員工薪資表_xp";
        QTest::newRow("中一刀, 1") << false << true << "1" << "rpt員工薪資表1_xp";
    }
    void layoutChoice() {
        QFETCH(bool, record);
        QFETCH(bool, sheet);
        QFETCH(QString, setting);
        QFETCH(QString, name);
        // Compared by layout name, so the choice and the naming of the four layouts are checked
        // together.
        QCOMPARE(PayslipLayoutName(ChoosePayslipLayout(record, sheet, setting)), name);
    }
};

ZANTHE_TEST_CLASS(PayslipTest)
#include "payslip_test.moc"
