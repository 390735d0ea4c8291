// The memo sheet and the announcement: one memo a page, what stands where.

#include "core/rocdate.h"
#include "mailing/memo_reports.h"
#include "memo_fixtures.h"
#include "report/page.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace mailing;

namespace {
// Gives the first text item whose text equals the argument exactly, or null if the page has none,
// so callers check the result with QVERIFY before using it. The pointer leads into the page's own
// items and is good only while the document lives.
const report::Item* find(const report::Page& p, const QString& text) {
    for (const report::Item& i : p.items)
        if (i.type == report::Item::Text && i.text == text) return &i;
    return nullptr;
}
// The comparison adds 1 for a line item and 0 for the rest.
int lines(const report::Page& p) {
    int n = 0;
    for (const report::Item& i : p.items)
        n += i.type == report::Item::Line;
    return n;
}
} // namespace

class MemoReportsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // 2015 less 1911 is year 104, so the pinned day prints as 104/08/20.
    void initTestCase() { core::setTodayForTests(QDate(2015, 8, 20)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
    void init() {
        // This init hides the base class slot of the same name, so the base version has to be
        // called here, before the rows go in.
        DbTestCase::init();
        memofixtures::memo(QStringLiteral("104081501"), QStringLiteral("1040815"), QStringLiteral("業務部"),
                           QStringLiteral("週五下午大掃除"));
        memofixtures::memo(QStringLiteral("104081502"), QStringLiteral("0990101"), QStringLiteral("全體同仁"),
                           QStringLiteral("第二則"));
    }
    void sheetPrintsAMemoAPage();
    void announcementLeavesOutCodeAndDate();
    void singleMemo();
};

void MemoReportsTest::sheetPrintsAMemoAPage() {
    // The pair -9 and empty asks for every memo, so the two rows from init give two pages.
    auto r =
        CreateMemoLayout(MemoLayout::Sheet, {QStringLiteral("-9"), QString()}, QStringLiteral("大榮印刷"));
    const report::Document doc = r->run();
    QCOMPARE(doc.pages.size(), 2);
    QCOMPARE(doc.rows, 2);
    const report::Page& p1 = doc.pages[0];
    // Page header: company, title, print date; then the memo's fields at their places.
    const report::Item* company = find(p1, QStringLiteral("大榮印刷"));
    QVERIFY(company);
    // Positions are written as sums to keep the page offset (300, 400) apart from the place within
    // the page: the left edge here is 300 + 720 = 1020.
    QCOMPARE(company->rect(), QRect(300 + 720, 400, 10080, 540));
    QCOMPARE(company->align, report::Align::Center);
    QCOMPARE(company->font.name, QStringLiteral("標楷體"));
    QCOMPARE(company->font.size, 20.0);
    QVERIFY(find(p1, QStringLiteral("備忘錄資料表")));
    const report::Item* printed = find(p1, QStringLiteral("104/08/20"));
    QVERIFY(printed);
    QCOMPARE(printed->rect(), QRect(300 + 2160, 400 + 1440, 1350, 360));
    const report::Item* code = find(p1, QStringLiteral("104081501"));
    QVERIFY(code);
    QCOMPARE(code->rect(), QRect(300 + 2160, 400 + 1800 + 270, 3690, 360));
    QVERIFY(find(p1, QStringLiteral("104/08/15")));
    const report::Item* text = find(p1, QStringLiteral("週五下午大掃除"));
    QVERIFY(text);
    QVERIFY(text->wrap);
    QCOMPARE(text->rect(), QRect(300 + 2160, 400 + 1800 + 2430, 8280, 2970));
    QCOMPARE(lines(p1), 2);
    // A date with a leading zero prints without it; no page number anywhere.
    QVERIFY(find(doc.pages[1], QStringLiteral("99/01/01")));
    // The dump is taken from the whole document, so the character 頁 on either page would fail
    // this.
    QVERIFY(!doc.dump().contains(QStringLiteral("頁")));
}

void MemoReportsTest::announcementLeavesOutCodeAndDate() {
    // Here the pair is a real range. Both codes start with a digit and sort below the run of z, so
    // both memos fall inside it.
    auto r =
        CreateMemoLayout(MemoLayout::Announcement, {QStringLiteral("104081501"), QStringLiteral("zzzzzzzzz")},
                         QStringLiteral("大榮印刷"));
    const report::Document doc = r->run();
    QCOMPARE(doc.pages.size(), 2);
    const report::Page& p1 = doc.pages[0];
    const report::Item* heading = find(p1, QStringLiteral("公　告"));
    QVERIFY(heading);
    QCOMPARE(heading->font.size, 36.0);
    QVERIFY(heading->font.bold);
    const report::Item* printed = find(p1, QStringLiteral("104/08/20"));
    QVERIFY(printed);
    QCOMPARE(printed->rect(), QRect(300 + 8910, 400 + 1440, 1620, 450));
    const report::Item* text = find(p1, QStringLiteral("週五下午大掃除"));
    QVERIFY(text);
    QCOMPARE(text->rect(), QRect(300 + 990, 400 + 1890 + 360, 9540, 4680));
    QVERIFY(find(p1, QStringLiteral("業務部")));
    QVERIFY(find(p1, QStringLiteral("對　象：")));
    // texts() counts pages from 1 while doc.pages counts from 0, so this is the same page as p1.
    const QStringList texts = doc.texts(1);
    QVERIFY(!texts.contains(QStringLiteral("104081501")));
    QVERIFY(!texts.contains(QStringLiteral("104/08/15")));
    QVERIFY(!texts.contains(QStringLiteral("大榮印刷")));
}

void MemoReportsTest::singleMemo() {
    // With -8 in front, the second value names the one memo to print.
    auto r =
        CreateMemoLayout(MemoLayout::Sheet, {QStringLiteral("-8"), QStringLiteral("104081502")}, QString());
    const report::Document doc = r->run();
    QCOMPARE(doc.pages.size(), 1);
    QVERIFY(doc.texts(1).contains(QStringLiteral("第二則")));
}

// The moc include after this is needed because the Q_OBJECT class is declared in a .cpp file.
ZANTHE_TEST_CLASS(MemoReportsTest)
#include "memo_reports_test.moc"
