// Every statement description laid out on a two-customer run whose first
// statement spills onto a second page, read back from the page model.

#include "billing/statement_layouts.h"
#include "report/format.h"
#include "statement_fixtures.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QFile>
#include <QTest>

using namespace billing;
using namespace statementfixtures;

namespace {

const QString kRemark = QStringLiteral("請於月底前付款");
const QString kNote = QStringLiteral("一月份另計運費");
constexpr int kRemarkLineGap = 270; // the remark's own line under the note's

// C1: an order of three lines and 30 one-line orders; C2 (second letterhead): two lines.
void twoCustomerRun() {
    // Printing work gives C1 33 lines and finishing work gives it 31, enough to need a second
    // page, while C2 fits on one. The page checks in everyDescription() count on this, so keep it
    // in mind when adding or removing rows.
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addCustomer({QStringLiteral("C2"), QStringLiteral("乙"), QStringLiteral("2")});
    Order first = simpleOrder(QStringLiteral("1140105000"), QStringLiteral("C1"), QStringLiteral("11401"),
                              QStringLiteral("1140105"), 100);
    first.lines << Line{QStringLiteral("加印"), QStringLiteral("0.5"), QStringLiteral("千車"),
                        QStringLiteral("800"), QStringLiteral("400")}
                << Line{QStringLiteral("打孔"), QStringLiteral("0"), QStringLiteral("式"),
                        QStringLiteral("0"), QStringLiteral("50")};
    addOrder(first);
    // The counter is padded to two digits, giving order numbers 1140106001 to 1140106030 with
    // amounts from 10 to 300.
    for (int i = 1; i <= 30; ++i)
        addOrder(simpleOrder(QStringLiteral("11401060%1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("C1"), QStringLiteral("11401"), QStringLiteral("1140106"),
                             10 * i));
    // The two amounts add up to 12250, whose 5 % ends on exactly half a unit, and the second is
    // negative, so a credit line is covered as well.
    addOrder(simpleOrder(QStringLiteral("1140107001"), QStringLiteral("C2"), QStringLiteral("11401"),
                         QStringLiteral("1140107"), 12350));
    addOrder(simpleOrder(QStringLiteral("1140107002"), QStringLiteral("C2"), QStringLiteral("11401"),
                         QStringLiteral("1140107"), -100));
    // Starts at 0, so the first finishing order is 1140108000, the number everyDescription() looks
    // for.
    for (int i = 0; i <= 30; ++i)
        addFinishingJob(QStringLiteral("11401080%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("C1"),
                        QStringLiteral("11401"), QStringLiteral("1140108"), 100 + i);
    addFinishingJob(QStringLiteral("1140109001"), QStringLiteral("C2"), QStringLiteral("11401"),
                    QStringLiteral("1140109"), 900);
    // C2 deliberately gets no note; the position of its remark is compared with that of C1.
    SaveStatementNotes(QStringLiteral("C1"), {{QStringLiteral("11401"), kNote}});
}

// The work follows the layout, so the rows fit the description being tested. The print date is a
// fixed text, which keeps the stored dump in table1LargeReference() the same on any day.
StatementRequest runRequest(const StatementLayoutDesc& d) {
    StatementRequest r;
    r.work = d.work;
    r.dateFrom = r.dateTo = QStringLiteral("11401");
    r.first = {QStringLiteral("第一印刷"), QStringLiteral("台北"), QStringLiteral("02-1"),
               QStringLiteral("02-2")};
    r.second = {QStringLiteral("第二印刷"), QStringLiteral("新北"), QStringLiteral("02-3"),
                QStringLiteral("02-4")};
    r.systemText = QStringLiteral("匯款帳號 123");
    r.remark = kRemark;
    r.printDate = QStringLiteral("114/01/31");
    r.thousandRunsAtLeastOne = true;
    return r;
}

// Rows and extras are loaded for the same request, and both live until run() has built the
// document, which is returned by value.
report::Document layOut(const StatementLayoutDesc& d, const StatementRequest& r) {
    const db::ListRows rows = StatementRows(r);
    StatementLayout layout(d, r, rows, LoadStatementExtras(r, rows));
    return layout.run();
}

// Finds the first text item that matches in full, not in part. The pointer leads into the page's
// own list, so the document must outlive it; null means that no item matches.
const report::Item* itemWithText(const report::Page& p, const QString& text) {
    for (const report::Item& it : p.items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

// Counts pages, not occurrences: a text printed twice on one page adds 1.
int pagesWith(const report::Document& doc, const QString& text) {
    int n = 0;
    for (const report::Page& p : doc.pages)
        n += itemWithText(p, text) != nullptr;
    return n;
}

// The page number each page prints, after its "頁　次：", "頁　　次：" or "P." label.
QStringList pageNumbers(const report::Document& doc) {
    // doc.texts() takes page numbers from 1, unlike doc.pages. The labels are tried in turn and
    // the first one found is used; the text right after it is the number. A page without a label,
    // or with nothing behind it, gives a question mark, so the list keeps one entry per page.
    QStringList out;
    for (int i = 1; i <= doc.pages.size(); ++i) {
        const QStringList t = doc.texts(i);
        qsizetype at = -1;
        for (const QString& label :
             {QStringLiteral("頁　次："), QStringLiteral("頁　　次："), QStringLiteral("P.")})
            if (at < 0) at = t.indexOf(label);
        out << (at >= 0 && at + 1 < t.size() ? t[at + 1] : QStringLiteral("?"));
    }
    return out;
}

} // namespace

class StatementLayoutsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void everyDescription_data();
    void everyDescription();
    void table1LargeReference();
    void totalsOnTheDigits();
};

void StatementLayoutsTest::everyDescription_data() {
    QTest::addColumn<QString>("layout");
    // Walks the list itself, so a description added there is tested without a change here.
    for (const StatementLayoutDesc& d : StatementLayouts())
        QTest::newRow(d.name) << QString::fromUtf8(d.name);
}

void StatementLayoutsTest::everyDescription() {
    QFETCH(QString, layout);
    // Dereferenced without a null check, because the name was taken from StatementLayouts() by the
    // data function.
    const StatementLayoutDesc& d = *StatementLayoutNamed(layout);
    twoCustomerRun();
    const bool printing = d.work == StatementWork::Printing;
    StatementRequest r = runRequest(d);
    const report::Document doc = layOut(d, r);
    // Two pages or more for C1 and one for C2. The indexes used below, numbers[1] and the last
    // page but one, need at least this many.
    QVERIFY(doc.pages.size() >= 3);

    // The colours of a print run ("4+0", front and back) print as they are stored under the
    // column's number format.
    StatementLayout probe(d, r, db::ListRows{}, StatementExtras{});
    bool colours = false;
    // The probe has no rows and is not run; it is built to see whether any section of this layout
    // holds the colour field. The comparison after the loop works both ways: 4+0 must appear when
    // the field exists and the work is printing, and must be absent otherwise.
    for (report::Section& s : probe.sections())
        colours = colours || s.find(QStringLiteral("txt正反色"));
    QCOMPARE(itemWithText(doc.pages.first(), QStringLiteral("4+0")) != nullptr, colours && printing);

    // A new page per statement; page numbers restart; the second letterhead for 公司 "2".
    const QStringList numbers = pageNumbers(doc);
    QCOMPARE(numbers.first(), QStringLiteral("1"));
    QCOMPARE(numbers[1], QStringLiteral("2"));
    const report::Page& last = doc.pages.last();
    QVERIFY(itemWithText(last, QStringLiteral("乙股份有限公司")));
    QCOMPARE(numbers.last(), QStringLiteral("1"));
    QVERIFY(itemWithText(last, QStringLiteral("第二印刷")));
    QVERIFY(itemWithText(doc.pages.first(), QStringLiteral("第一印刷")));
    // C2 takes exactly one page, so all the others belong to C1. The heading count below and
    // firstEnd further down rest on this.
    QCOMPARE(pagesWith(doc, QStringLiteral("乙股份有限公司")), 1);

    // The heading on every page of a statement, or once with the "P." band.
    QCOMPARE(pagesWith(doc, QStringLiteral("甲股份有限公司")), d.headingOnce ? 1 : int(doc.pages.size()) - 1);
    if (d.headingOnce) QVERIFY(itemWithText(doc.pages[1], QStringLiteral("P.")));

    // Order fields on the first line of an order only.
    const QString firstOrder = printing ? QStringLiteral("0105-5000") : QStringLiteral("1140108000");
    // For printing, this order has three lines, so a number repeated on each line would give 3 and
    // not 1.
    int shown = 0;
    for (const report::Page& p : doc.pages)
        for (const report::Item& it : p.items)
            shown += it.text == firstOrder;
    QCOMPARE(shown, 1);

    // Tax by TaxOf: 12350 - 100 at 5 % gives 612.5, so 613; finishing work 900 gives 45.
    QVERIFY(itemWithText(last, printing ? QStringLiteral("613") : QStringLiteral("45")));
    QVERIFY(itemWithText(last, QStringLiteral("前期未收：")));

    // The remark moves up to the note's line when the statement has no note.
    const report::Item* system = itemWithText(last, QStringLiteral("匯款帳號 123"));
    const report::Item* remark = itemWithText(last, kRemark);
    QVERIFY(system && remark);
    QCOMPARE(remark->y, system->y);
    // The last page but one is where the statement of C1 ends, with its note and remark.
    const report::Page& firstEnd = doc.pages[doc.pages.size() - 2];
    const report::Item* note = itemWithText(firstEnd, kNote);
    const report::Item* remark1 = itemWithText(firstEnd, kRemark);
    QVERIFY(note && remark1);
    QCOMPARE(remark1->y, note->y + kRemarkLineGap);

    // Landscape and half sheet.
    QCOMPARE(last.width > last.height, d.landscape);
    // The request is changed after doc was laid out, so doc keeps the plain version for
    // comparison. All the options are switched on together and the run is laid out once more.
    r.halfSheet = true;
    r.noPreviousUnpaid = true; // Setting8 "1"
    r.taxIdDown = true;
    r.settings.arrangement = QStringLiteral("2");
    r.finishedQtyForColour = true;
    const report::Document half = layOut(d, r);
    const report::Page& h = half.pages.first();
    // A layout that does not read the half-sheet option must keep its usual width even though the
    // option is set.
    if (d.readsHalfSheet) {
        QCOMPARE(h.width, 12240);
        QCOMPARE(h.height, 7920);
    } else {
        QCOMPARE(h.width, last.width);
    }
    // Setting8: no 前期未收/本期總計; the tax id moves down; header arrangement 2.
    QCOMPARE(pagesWith(half, QStringLiteral("前期未收：")), 0);
    QCOMPARE(pagesWith(half, QStringLiteral("本期總計：")), 0);
    const report::Item* postal = itemWithText(h, QStringLiteral("100"));
    QVERIFY(postal);
    const report::Item* name = itemWithText(h, QStringLiteral("客戶名稱："));
    const report::Item* address = itemWithText(h, QStringLiteral("通訊地址："));
    QVERIFY(name && address);
    // y grows down the page, so arrangement 2 reads postal code, address, then customer name.
    QVERIFY(postal->y < address->y);
    QVERIFY(address->y < name->y);
    // The landscape colour column turned into finished quantities says so in its caption.
    if (*d.colourField) {
        // doc was laid out before finishedQtyForColour was set and still carries the colour
        // caption, while the second run must have replaced it. Layouts with an empty colourField
        // skip this block.
        QVERIFY(itemWithText(doc.pages.first(), QStringLiteral("顏　色")));
        QVERIFY(itemWithText(h, QStringLiteral("成品數量")));
        QVERIFY(!itemWithText(h, QStringLiteral("顏　色")));
    }
}

// The whole of table 1 in large type, against a stored dump.
void StatementLayoutsTest::table1LargeReference() {
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    Order o = simpleOrder(QStringLiteral("1140105001"), QStringLiteral("C1"), QStringLiteral("11401"),
                          QStringLiteral("1140105"), 1000);
    // Gives the first order two lines, 1000 and 750, so the dump covers a line that continues an
    // order as well as a second order with a larger amount.
    o.lines << Line{QStringLiteral("加印"), QStringLiteral("1500"), QStringLiteral("張"),
                    QStringLiteral("0.5"), QStringLiteral("750")};
    addOrder(o);
    addOrder(simpleOrder(QStringLiteral("1140110002"), QStringLiteral("C1"), QStringLiteral("11401"),
                         QStringLiteral("1140110"), 12345));
    const StatementLayoutDesc& d = *StatementLayoutNamed(QStringLiteral("rpt代工請款明細1_大2_xp"));
    const QString dump = layOut(d, runRequest(d)).dump();
    const QString path = QStringLiteral(ZANTHE_STATEMENT_REFERENCE_DIR "/statement_table1_large.txt");
    QFile f(path);
    // With the variable set, the dump is written as the new reference and the test returns without
    // comparing anything. Run it again without the variable to check the result, and look through
    // the changed file first, as whatever was laid out becomes the expectation.
    if (qEnvironmentVariableIsSet("ZANTHE_UPDATE_REFERENCE")) {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dump.toUtf8());
        return;
    }
    // A missing reference file fails here, with its path in the message, rather than as a
    // difference in text.
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(dump, QString::fromUtf8(f.readAll()));
}

// Lines of a and b on a half unit or adding past 15 digits: the statement's 合計 and 總計
// print their sum; a month that owed a before one of b: its 本期總計 prints a + b.
void StatementLayoutsTest::totalsOnTheDigits() {
    // The loop below takes the first printing layout in the list; the test on d keeps later ones
    // from replacing it.
    const StatementLayoutDesc* d = nullptr;
    for (const StatementLayoutDesc& each : StatementLayouts())
        if (!d && each.work == StatementWork::Printing) d = &each;
    QVERIFY(d);
    // A tax rate of 0 leaves the grand total equal to the sum of the lines, so one expected text
    // serves for both.
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲"), QStringLiteral("1"), 0});
    // Looks through all pages for an item that matches in full; part of a longer figure does not
    // count.
    const auto has = [](const report::Document& doc, const QString& text) {
        for (int p = 1; p <= doc.pages.size(); ++p)
            if (doc.texts(p).contains(text)) return true;
        return false;
    };
    // Runs on through all pairs and gives every order its own number: O1 to O3 in the first pass,
    // O4 to O6 in the second.
    int n = 0;
    // Every pair starts with empty order, line and ledger tables. The ledger has to be cleared as
    // well, since a month left over from the last pair would count as unpaid and change the total.
    for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
        for (const char* t : {"訂單作業", "訂單印工", "請款明細表", "請款銷帳單"})
            db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(QString::fromUtf8(t))));
        // The expected text is the sum from figureSum in the whole-number format that the
        // statement prints.
        const QString shown = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
        const QString name = a + QStringLiteral(", ") + b + QStringLiteral(": ") + shown;
        // The amount of 0 does not reach the database: the generated line is replaced by the two
        // below, each with quantity 1 and its price equal to its amount.
        Order both = simpleOrder(QStringLiteral("O%1").arg(++n), QStringLiteral("C1"),
                                 QStringLiteral("11401"), QStringLiteral("1140105"), 0);
        both.lines = {Line{QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("張"), a, a},
                      Line{QStringLiteral("乙"), QStringLiteral("1"), QStringLiteral("張"), b, b}};
        addOrder(both);
        QVERIFY2(has(layOut(*d, runRequest(*d)), shown), qPrintable(name));
        // Cleared again between the two halves; otherwise the lines of the first order would still
        // print a + b and the second check would pass without any carried amount.
        for (const char* t : {"訂單作業", "訂單印工", "請款明細表", "請款銷帳單"})
            db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(QString::fromUtf8(t))));
        // 11312 is the month before 11401. addOrder stores what it bills in the ledger, and the
        // request for 11401 does not cover its lines, so a can reach the statement just as an
        // unpaid earlier amount.
        Order before = simpleOrder(QStringLiteral("O%1").arg(++n), QStringLiteral("C1"),
                                   QStringLiteral("11312"), QStringLiteral("1131205"), 0);
        before.lines = {Line{QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("張"), a, a}};
        addOrder(before);
        Order now = simpleOrder(QStringLiteral("O%1").arg(++n), QStringLiteral("C1"), QStringLiteral("11401"),
                                QStringLiteral("1140105"), 0);
        now.lines = {Line{QStringLiteral("乙"), QStringLiteral("1"), QStringLiteral("張"), b, b}};
        addOrder(now);
        // The month itself bills just b, so finding the sum shows that the earlier a was added
        // without losing digits.
        QVERIFY2(has(layOut(*d, runRequest(*d)), shown), qPrintable(name));
    }
}

ZANTHE_TEST_CLASS(StatementLayoutsTest)
#include "statement_layouts_test.moc"
