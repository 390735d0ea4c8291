// The balance sheet's page model: the report form with its schedules one under the
// other, the account form with assets beside liabilities and equity, in both spacings;
// class lines and accounts, totals moved below grown schedules, an empty schedule
// taking no room, and a schedule printing the chart's classes alone.

#include "accounting/balance_sheet.h"
#include "core/rocdate.h"
#include "report/page.h"
#include "testmain.h"

#include <QTest>

using namespace accounting;

namespace {

const report::Item* itemOf(const report::Document& doc, const QString& text) {
    for (const report::Item& it : doc.pages.at(0).items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

QPoint at(const report::Document& doc, const QString& text) {
    const report::Item* it = itemOf(doc, text);
    return it ? QPoint(it->x, it->y) : QPoint(-1, -1);
}

ScheduleRow row(const char* cls, const char* className, const char* code, const char* name, double amount,
                bool computed = false) {
    return {QString::fromUtf8(cls),
            QString::fromUtf8(className),
            QString::fromUtf8(code),
            QString::fromUtf8(name),
            amount,
            computed};
}

// Assets in two classes (three accounts and `extraAssets` more), liabilities in one
// class (one account, or none), equity with the two computed lines.
BalanceSheetFigures sampleFigures(bool noLiabilities, int extraAssets = 0) {
    BalanceSheetFigures f;
    f.period = {QStringLiteral("11412"), QStringLiteral("11502")};
    f.profits = {850, -765.5, 84.5};
    f.assets.cls = AccountClass::Assets;
    f.assets.rows = {row("11", "流動資產", "1101", "現金", 8350),
                     row("11", "流動資產", "1201", "應收帳款", 1734.5)};
    for (int i = 0; i < extraAssets; ++i)
        f.assets.rows << row("11", "流動資產", "1109", "零用金", 0.25);
    f.assets.rows << row("12", "固定資產", "1401", "機器設備", 2000);
    f.assets.subtotals = {{QStringLiteral("11"), 10084.5 + extraAssets * 0.25}, {QStringLiteral("12"), 2000}};
    f.liabilities.cls = AccountClass::Liabilities;
    if (!noLiabilities) {
        f.liabilities.rows = {row("21", "流動負債", "2203", "應付票據", 2000)};
        f.liabilities.subtotals = {{QStringLiteral("21"), 2000}};
    }
    f.equity.cls = AccountClass::Equity;
    f.equity.rows = {row("31", "股本", "3101", "股本", 10000),
                     row("31", "股東權益", "3211", "累積盈虧", 850, true),
                     row("31", "股東權益", "3213", "本期損益", -765.5, true)};
    f.equity.subtotals = {{QStringLiteral("31"), 10084.5}};
    f.totalAssets = 12084.5, f.totalLiabilities = noLiabilities ? 0 : 2000;
    f.equityBalance = 10000, f.totalEquity = 10084.5;
    f.totalLiabilitiesAndEquity = f.totalLiabilities + f.totalEquity;
    return f;
}

// The spacings' measures: page header, class line, account line, schedule frame.
struct Spacing {
    int header, classLine, accountLine, frame;
};
Spacing spacingOf(bool reduced, bool accountForm) {
    if (!reduced) return {2355, 375, 407, 390};
    return {accountForm ? 2040 : 2220, 330, 332, 330};
}

// How much a schedule of `classes` class lines and `accounts` account lines grows its frame.
int grows(const Spacing& s, int classes, int accounts) {
    return classes + accounts == 0 ? -s.frame : classes * s.classLine + accounts * s.accountLine - s.frame;
}

} // namespace

class BalanceSheetLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportForm_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("noLiabilities");
        QTest::newRow("normal") << false << false;
        QTest::newRow("normal, empty liabilities") << false << true;
        QTest::newRow("reduced") << true << false;
        QTest::newRow("reduced, empty liabilities") << true << true;
    }
    void reportForm() {
        QFETCH(bool, reduced);
        QFETCH(bool, noLiabilities);
        const auto sheet =
            MakeBalanceSheet(sampleFigures(noLiabilities), QStringLiteral("甲印刷廠"), false, reduced);
        const report::Document doc = sheet->run();
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(doc.pages[0].width < doc.pages[0].height); // portrait
        const QStringList t = doc.texts(1);
        for (const char* text :
             {"甲印刷廠", "資產負債表", "114/12", "115/02", "科 目 代 號", "本　期　金　額"})
            QVERIFY2(t.contains(QString::fromUtf8(text)), text);
        QVERIFY(t.contains(core::TodayRocSlashed()));

        const Spacing s = spacingOf(reduced, false);
        const int body = 400 + s.header;
        const int dAssets = grows(s, 2, 3),
                  dLiabilities = grows(s, noLiabilities ? 0 : 1, noLiabilities ? 0 : 1),
                  dEquity = grows(s, 1, 3);
        // The schedule tops and total rows of each spacing.
        const int frames[2][3] = {{90, 1485, 2700}, {90, 1215, 2160}};
        const int totals[2][4] = {{615, 1965, 3165, 3675}, {525, 1605, 2625, 3135}};
        const int v = reduced ? 1 : 0;
        // Assets: class lines and accounts one under the other, indented.
        QCOMPARE(at(doc, "11"), QPoint(400 + 180, body + frames[v][0]));
        QCOMPARE(at(doc, "流動資產"), QPoint(400 + 2160, body + frames[v][0]));
        QCOMPARE(at(doc, "10,084.5"), QPoint(400 + 7470, body + frames[v][0]));
        QCOMPARE(at(doc, "1101"), QPoint(400 + 630, body + frames[v][0] + s.classLine));
        QCOMPARE(at(doc, "1201").y(), body + frames[v][0] + s.classLine + s.accountLine);
        QCOMPARE(at(doc, "12").y(), body + frames[v][0] + s.classLine + 2 * s.accountLine);
        QCOMPARE(itemOf(doc, "8,350")->x + itemOf(doc, "8,350")->w, 400 + 10800);
        QVERIFY(itemOf(doc, "8,350")->font.bold);
        // Each total under its grown (or vanished) schedule, the next schedule moved with it.
        QCOMPARE(at(doc, "資產總額：").y(), body + totals[v][0] + dAssets);
        QCOMPARE(itemOf(doc, "12,084.5")->y, body + totals[v][0] + dAssets);
        QCOMPARE(at(doc, "21").y(), noLiabilities ? -1 : body + frames[v][1] + dAssets);
        QCOMPARE(at(doc, "負債總額：").y(), body + totals[v][1] + dAssets + dLiabilities);
        QCOMPARE(at(doc, "31").y(), body + frames[v][2] + dAssets + dLiabilities);
        QCOMPARE(at(doc, "累積盈虧").y(),
                 body + frames[v][2] + dAssets + dLiabilities + s.classLine + s.accountLine);
        QCOMPARE(at(doc, "-765.5").y(), at(doc, "本期損益").y());
        QCOMPARE(at(doc, "股東權益總額：").y(), body + totals[v][2] + dAssets + dLiabilities + dEquity);
        QCOMPARE(at(doc, "負債及股東權益總額：").y(), body + totals[v][3] + dAssets + dLiabilities + dEquity);
        QCOMPARE(t.count(QStringLiteral("12,084.5")), noLiabilities ? 1 : 2);
        QCOMPARE(t.count(QStringLiteral("10,084.5")),
                 noLiabilities ? 4 : 3); // class 31, class 11, the equity total
    }

    void accountForm_data() {
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<bool>("noLiabilities");
        QTest::addColumn<int>("extraAssets");
        QTest::newRow("normal, right column longer") << false << false << 0;
        QTest::newRow("normal, empty liabilities") << false << true << 0;
        QTest::newRow("normal, assets longer") << false << false << 6;
        QTest::newRow("reduced, right column longer") << true << false << 0;
        QTest::newRow("reduced, empty liabilities, assets longer") << true << true << 6;
    }
    void accountForm() {
        QFETCH(bool, reduced);
        QFETCH(bool, noLiabilities);
        QFETCH(int, extraAssets);
        const auto sheet = MakeBalanceSheet(sampleFigures(noLiabilities, extraAssets),
                                            QStringLiteral("甲印刷廠"), true, reduced);
        const report::Document doc = sheet->run();
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(doc.pages[0].width > doc.pages[0].height); // landscape

        const Spacing s = spacingOf(reduced, true);
        const int v = reduced ? 1 : 0;
        const int body = 400 + s.header, frameTop = v ? 60 : 90;
        const int left = 400 + 180, right = 400 + 7560;
        const int dAssets = grows(s, 2, 3 + extraAssets);
        const int dLiabilities = grows(s, noLiabilities ? 0 : 1, noLiabilities ? 0 : 1),
                  dEquity = grows(s, 1, 3);
        // The right column: its own body grown by its two schedules, in a frame of `s.frame`.
        const int sideBody = v ? 1710 : 2025;
        const int dSide = sideBody + dLiabilities + dEquity - s.frame;
        // Side by side: assets on the left, liabilities on the right, on one line.
        QCOMPARE(at(doc, "11"), QPoint(left + 0, body + frameTop));
        QCOMPARE(at(doc, "1101"), QPoint(left + 270, body + frameTop + s.classLine));
        QCOMPARE(itemOf(doc, "8,350")->x + itemOf(doc, "8,350")->w, left + 5340 + 1800);
        QVERIFY(!itemOf(doc, "8,350")->font.bold);
        QCOMPARE(at(doc, "21"), noLiabilities ? QPoint(-1, -1) : QPoint(right + 90, body + frameTop));
        if (!noLiabilities) QCOMPARE(at(doc, "應付票據").x(), right + 1740);
        const int sideTotals[2][2] = {{465, 1635}, {375, 1365}};
        const int equityFrame = v ? 990 : 1170;
        QCOMPARE(at(doc, "負債總額："),
                 QPoint(right + 1590, body + frameTop + sideTotals[v][0] + dLiabilities));
        QCOMPARE(at(doc, "31"), QPoint(right + 90, body + frameTop + equityFrame + dLiabilities));
        QCOMPARE(at(doc, "累積盈虧").x(), right + 1830);
        QCOMPARE(at(doc, "股東權益總額：").y(), body + frameTop + sideTotals[v][1] + dLiabilities + dEquity);
        // The two totals side by side under the longer column.
        const int totalsTop = body + (v ? 525 : 615) + qMax(dAssets, dSide);
        QCOMPARE(at(doc, "資產總額："), QPoint(left + 1500, totalsTop));
        QCOMPARE(at(doc, "負債及股東權益總額："), QPoint(400 + 9150, totalsTop));
        QCOMPARE(doc.texts(1).count(QStringLiteral("12,084.5")), noLiabilities ? 1 : 2);
    }

    // Without balances a schedule prints the chart's classes, each with 0, and no account line.
    void classListPrintsClassLinesAlone() {
        BalanceSchedule s;
        s.cls = AccountClass::Liabilities;
        s.classList = true;
        s.rows = {row("21", "流動負債", " ", " ", 0), row("22", "長期負債", " ", " ", 0)};
        s.subtotals = {{QStringLiteral("21"), 0}, {QStringLiteral("22"), 0}};
        BalanceScheduleReport r(s, ScheduleWidth::Full, false);
        const report::Document doc = r.run();
        QCOMPARE(doc.texts(1), (QStringList{"21", "流動負債", "0", "22", "長期負債", "0"}));
        QCOMPARE(at(doc, "22").y(), 375);
        QCOMPARE(BalanceScheduleReport::layoutName(AccountClass::Liabilities, ScheduleWidth::Half, true),
                 QStringLiteral("rpt負債明細1_小"));
    }
};

ZANTHE_TEST_CLASS(BalanceSheetLayoutTest)
#include "balance_sheet_test.moc"
