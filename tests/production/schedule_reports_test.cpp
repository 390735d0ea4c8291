// The schedule sheets as page models: each layout's captions and name widths, the
// quantity, time and stack figures, the footer switch, 橫5's press totals and row
// numbers running on across presses.

#include "core/money.h"
#include "production/schedule_reports.h"
#include "report/output.h"
#include "schedule_fixture.h"
#include "testmain.h"

using namespace scheduletest;
using production::ScheduleSheetLayouts;

namespace {
// These names and the values in line() pair up by position, 24 of each; a column added here needs
// its value at the same place there.
const QStringList kColumns{"排程單號", "車別", "訂單序", "訂單單號", "客戶簡稱", "印件名稱1", "印件名稱2", "用紙種類1",
                           "用紙種類2", "開數1", "開數2", "用紙數量1", "用紙數量2", "台數", "版別說明", "版務",
                           "色數正", "色數反", "紙到", "版到", "看印", "廠商簡稱", "說明", "預交日期"};

// One print row with fixed figures: 500 and 25 with a cut of 8 over 2 forms, which gives 500 × 8 /
// 2 = 2,000 impressions and 25 × 8 / 2 = 100 spoilage, printed as 2,000+100 in most layouts.
QVariantList line(const QString& press, const QString& order, const QString& name2 = {},
                  const QString& vendor = QStringLiteral("永豐紙業")) {
    return {"S1", press, 1, order, "大同", "月刊" + order, name2, "80", "道林", "菊8", "8", "500", "25", "2", "PS",
            "新版", "4", "1", "V", "", "V", vendor, "急", "1040820"};
}

// Values are matched to names by position, in the order that figures_data states above its rows.
// Fewer values than names would leave a column pointing past the end.
report::Record record(const QStringList& values) {
    auto cols = std::make_shared<QHash<QString, int>>();
    const QStringList names{"台數", "開數2", "用紙數量1", "用紙數量2", "色數正", "色數反", "印件名稱2", "用紙種類1"};
    for (int i = 0; i < names.size(); ++i)
        cols->insert(names[i], i);
    return report::Record(cols, QVariantList(values.begin(), values.end()));
}

// option is a zero-based index into the layouts, so 0 is 直1 and 6 is 橫5.
report::Document run(int option, const QVector<QVariantList>& rows, bool footerOff = false) {
    production::ScheduleSheetReport r(ScheduleSheetLayouts()[option], {kColumns, rows}, QStringLiteral("大華印刷"),
                                      footerOff, QStringLiteral("104/08/15"));
    return r.run();
}

// page counts from 1. The result points into d, so the document has to outlive it; with equal
// texts the first item wins.
const report::Item* itemWithText(const report::Document& d, int page, const QString& text) {
    for (const report::Item& i : d.pages[page - 1].items)
        if (i.text == text) return &i;
    return nullptr;
}
} // namespace

// A plain QObject without a database: the sheets are built from rows written out here.
class ScheduleReportsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void layouts_data();
    void layouts();
    void rowNumbersRunOnAndTotalsReset();
    void footerSwitch_data();
    void footerSwitch();
    void dueDate();
};

// The expected hours fit 20 minutes for each printed side of each form plus the run at 10,000 an
// hour. With 4,200 impressions including spoilage, one side takes 20 + 25.2 = 45.2 minutes, or
// 0.75 hours.
void ScheduleReportsTest::figures_data() {
    // 台數, 開數2, 用紙數量1, 用紙數量2, 色數正, 色數反, 印件名稱2, 用紙種類1
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("impressions");
    QTest::addColumn<double>("spoilage");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("stack");
    QTest::addColumn<double>("reamsRun");

    // A form count of 0, empty or below 1 acts as 1, so 500 × 8 stays 4,000 and there is no
    // division by zero.
    QTest::newRow("forms 0: not divided") << QStringList{"0", "8", "500", "25", "4", "0", "", "0"} << 4000.0 << 200.0
                                          << 0.75 << 0.0 << 1.0;
    QTest::newRow("forms empty") << QStringList{"", "8", "500", "25", "4", "0", "", "0"} << 4000.0 << 200.0 << 0.75
                                 << 0.0 << 1.0;
    QTest::newRow("forms 0.5") << QStringList{"0.5", "8", "500", "25", "4", "0", "", "0"} << 4000.0 << 200.0 << 0.75
                               << 0.0 << 1.0;
    // The quantities halve but both forms are run: 2 × 20 + 2 × 12.6 = 65.2 minutes, or 1.09
    // hours.
    QTest::newRow("forms 2 halves") << QStringList{"2", "8", "500", "25", "4", "0", "", "0"} << 2000.0 << 100.0
                                    << 1.09 << 0.0 << 0.5;
    QTest::newRow("two sides, one form: 90.4 minutes")
        << QStringList{"1", "8", "500", "25", "4", "4", "", "0"} << 4000.0 << 200.0 << 1.51 << 0.0 << 1.0;
    QTest::newRow("no colours: 0 hours") << QStringList{"1", "8", "500", "25", "0", "0", "", "0"} << 4000.0 << 200.0
                                         << 0.0 << 0.0 << 1.0;
    QTest::newRow("second name adds 30 minutes")
        << QStringList{"1", "8", "500", "25", "0", "0", "封面", "0"} << 4000.0 << 200.0 << 0.5 << 0.0 << 1.0;
    QTest::newRow("blank second name counts empty")
        << QStringList{"1", "8", "500", "25", "0", "0", "  ", "0"} << 4000.0 << 200.0 << 0.0 << 0.0 << 1.0;
    // The stack works out as 6,500 / 500 = 13 reams times 80 / 20, so 52, which is already 4 × 13
    // and isn't raised.
    QTest::newRow("stack 52 stays") << QStringList{"1", "1", "6500", "0", "0", "0", "", "80"} << 6500.0 << 0.0 << 0.0
                                    << 52.0 << 13.0;
    // 80.0124 brings the stack just over 4 × 13, so it goes up to the next multiple of 13, which
    // is 65.
    QTest::newRow("stack 52.01 becomes 65") << QStringList{"1", "1", "6500", "0", "0", "0", "", "80.0124"} << 6500.0
                                            << 0.0 << 0.0 << 65.0 << 13.0;
    // Here 3.5 × 80 / 20 = 14, which goes up to 2 × 13 = 26: a step that is partly filled counts
    // as a whole one.
    QTest::newRow("stack 14 becomes 26") << QStringList{"1", "1", "1750", "0", "0", "0", "", "80"} << 1750.0 << 0.0
                                         << 0.0 << 26.0 << 3.5;
}

void ScheduleReportsTest::figures() {
    QFETCH(QStringList, values);
    QFETCH(double, impressions);
    QFETCH(double, spoilage);
    QFETCH(double, hours);
    QFETCH(double, stack);
    QFETCH(double, reamsRun);
    const production::ScheduleLineFigures f = production::ScheduleFigures(record(values));
    QCOMPARE(f.impressions, impressions);
    QCOMPARE(f.spoilage, spoilage);
    // QCOMPARE allows doubles just a tiny relative difference, so hours must arrive already
    // rounded to two places: 45.2 / 60 = 0.7533 would not pass as 0.75.
    QCOMPARE(f.hours, hours);
    QCOMPARE(f.stack, stack);
    QCOMPARE(f.reamsRun, reamsRun);
}

void ScheduleReportsTest::layouts_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<QString>("vendor"); // as printed; empty when the layout has no vendor column
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("landscape");

    QTest::newRow("直1") << 0 << "大華印刷" << QStringList{"工作排程表", "版　務", "印 刷 車 數", "複核", "機長"} << 2700
                        << 2160 << "" << "2,000+100" << false;
    QTest::newRow("直2") << 1 << "大華印刷" << QStringList{"單　號", "印　件　名　稱", "覆核", "工務"} << 2655 << 2070
                        << "" << "2,000+100" << false;
    // The vendor 永豐紙業 prints cut to its first three characters here, and layouts() also checks
    // that the full name is absent.
    QTest::newRow("橫1") << 2 << "大華印刷 － 工作排程表" << QStringList{"訂單單號", "紙到", "載 貨", "複　核："} << 3060
                        << 2385 << "永豐紙" << "2,000+100" << true;
    QTest::newRow("橫2") << 3 << "大華印刷 － 工作排程表"
                        << QStringList{"印　　　　件　　　　名　　　　稱", "預交日期", "104/08/20"} << 4050 << 3330 << ""
                        << "2,000+100" << true;
    // This layout prints reams in place of impressions: 500 / 500 / 2 = 0.50, and 25 / 500 / 2 =
    // 0.025, shown as 0.03.
    QTest::newRow("橫3") << 4 << "大華印刷 － 工作排程表" << QStringList{"實  數", "放  數", "0.03", "說　　　明", "覆　核："}
                        << 3240 << 2745 << "永豐紙業" << "0.50" << true;
    QTest::newRow("橫4") << 5 << "大華印刷 － 工作排程表" << QStringList{"載貨廠商", "看印", "工　務："} << 3150 << 2655
                        << "永豐紙業" << "2,000+100" << true;
    QTest::newRow("橫5") << 6 << "大華印刷 － 工作排程表" << QStringList{"預計完", "張高度", "合　　計：", "機　長："}
                        << 3150 << 2475 << "永豐紙" << "2,000+100" << true;
}

void ScheduleReportsTest::layouts() {
    QFETCH(int, option);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(int, wide);
    QFETCH(int, narrow);
    QFETCH(QString, vendor);
    QFETCH(QString, quantity);
    QFETCH(bool, landscape);
    // Both lines are on press 1, so they share one page; A has no second name and B has one, which
    // brings out both name widths.
    const report::Document d = run(option, {line("1", "A"), line("1", "B", QStringLiteral("封面"))});
    QCOMPARE(d.pages.size(), 1);
    QCOMPARE(d.pages[0].width > d.pages[0].height, landscape);
    const QStringList texts = d.texts(1);
    QVERIFY2(texts.contains(title), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("104/08/15")));
    // contains compares whole items, so a caption must match down to its full-width spaces.
    for (const QString& c : captions)
        QVERIFY2(texts.contains(c), qPrintable(c));
    // The first name covers the empty second-name cell; beside a second name it keeps its design width.
    QCOMPARE(itemWithText(d, 1, QStringLiteral("月刊A"))->w, wide);
    QCOMPARE(itemWithText(d, 1, QStringLiteral("月刊B"))->w, narrow);
    if (!vendor.isEmpty()) QVERIFY2(texts.contains(vendor), qPrintable(texts.join(u'|')));
    if (vendor == u"永豐紙") QVERIFY(!texts.contains(QStringLiteral("永豐紙業")));
    QVERIFY2(texts.contains(quantity), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("80P道林")));
    QVERIFY(texts.contains(QStringLiteral("4+1")));
    if (option == 6) QCOMPARE(d.pages[0].paper, int(report::A4));
}

void ScheduleReportsTest::rowNumbersRunOnAndTotalsReset() {
    // A change of press starts a new page, so C on press 2 is alone on page 2.
    const report::Document d = run(6, {line("1", "A"), line("1", "B", QStringLiteral("封面")), line("2", "C")});
    QCOMPARE(d.pages.size(), 2);
    // ZANTHE_SCREENSHOT_DIR set: the first page of 橫5 and of 直1 as pictures.
    if (const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        report::pageImage(d.pages[0], 96).save(dir + QStringLiteral("/schedule_sheet_landscape5.png"));
        report::pageImage(run(0, {line("1", "A"), line("1", "B", QStringLiteral("封面"))}).pages[0], 96)
            .save(dir + QStringLiteral("/schedule_sheet_portrait1.png"));
    }
    const QStringList first = d.texts(1), second = d.texts(2);
    QVERIFY(first.contains(QStringLiteral("1")) && first.contains(QStringLiteral("2")));
    // C is the third line of the sheet but the first of its press, so a counter restarted on each
    // page would show 1.
    QVERIFY2(second.contains(QStringLiteral("3")), qPrintable(second.join(u'|')));
    // Per press: line count and summed hours (two forms: 2,100 impressions on two sides).
    const production::ScheduleLineFigures f = production::ScheduleFigures(
        record({"2", "8", "500", "25", "4", "1", "", "80"}));
    QVERIFY(itemWithText(d, 1, QStringLiteral("2"))); // press 1 has two lines
    // With colours 4 and 1 both sides print: 4 × 20 + 50.4 = 130.4 minutes, or 2.17 hours. Page 2
    // holds that one line, and page 1 totals 2 × 2.17 + 0.5 = 4.84.
    QVERIFY(second.contains(production::ShortestNumber(f.hours)));
    // Press 1: two lines, one of them 30 minutes more for its second name.
    QVERIFY(first.contains(production::ShortestNumber(core::RoundHalfAway(2 * f.hours + 0.5, 2))));
}

void ScheduleReportsTest::footerSwitch_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("box");
    QTest::newRow("直1") << 0 << "複核";
    QTest::newRow("橫3") << 4 << "覆　核：";
    QTest::newRow("橫5 keeps its totals") << 6 << "複　核：";
}

void ScheduleReportsTest::footerSwitch() {
    QFETCH(int, option);
    QFETCH(QString, box);
    // Two presses, so the page count below shows that turning the footer off leaves the page
    // breaks alone.
    const auto rows = QVector<QVariantList>{line("1", "A"), line("2", "B")};
    // The run with the footer on proves that the caption is spelt as printed; without it the
    // absence check below would pass on a misspelt one.
    QVERIFY(run(option, rows, false).texts(1).contains(box));
    const report::Document off = run(option, rows, true);
    QCOMPARE(off.pages.size(), 2); // still a page per press
    QVERIFY(!off.texts(1).contains(box));
    // The totals row belongs to 橫5 and isn't tied to the switch, so it stays there and is missing
    // from the other two layouts.
    QCOMPARE(off.texts(1).contains(QStringLiteral("合　　計：")), option == 6);
}

void ScheduleReportsTest::dueDate() {
    // The last four digits are month and day and the rest is the year, so 990101 with its
    // two-digit year splits as 99/01/01. An empty date stays empty.
    QCOMPARE(production::SlashedDueDate(QStringLiteral("1040815")), QStringLiteral("104/08/15"));
    QCOMPARE(production::SlashedDueDate(QStringLiteral("990101")), QStringLiteral("99/01/01"));
    QCOMPARE(production::SlashedDueDate(QString()), QString());
}

ZANTHE_TEST_CLASS(ScheduleReportsTest)
#include "schedule_reports_test.moc"
