// Delivery notes and the outsourcing order: the views they read, and what stands
// where on their pages.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "db/schema.h"
#include "masters/customer_lock.h"
#include "orders/delivery_note_dialog.h"
#include "orders/delivery_note_reports.h"
#include "orders/delivery_note_store.h"
#include "orders/outsourcing_dialog.h"
#include "orders/outsourcing_reports.h"
#include "orders/outsourcing_store.h"
#include "report/format.h"
#include "report/output.h"
#include "stations.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::insertRow;

namespace {

// Joins the rows of the fixtures below, and is the number the notes and dialogs are opened with.
const QString kNoteOrder = QStringLiteral("B1040801");

// Stores one customer, one order and its 訂單印工 row. The addresses differ on purpose of telling them
// apart: 台北市 belongs to the customer, 新北市 to this delivery. No 送貨名稱 is stored, so a note without
// amounts prints empty brackets. An empty second name changes the width of the item name.
void noteStoreOrder(const QString& second = QStringLiteral("精裝")) {
    insertRow(QStringLiteral("客戶資料"),
              {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
               QStringLiteral("電話1"), QStringLiteral("發票稅率"), QStringLiteral("統一編號"),
               QStringLiteral("送貨地址1")},
              QVariantList{QStringLiteral("C01"), QStringLiteral("大華"), QStringLiteral("大華印刷有限公司"),
                           QStringLiteral("02-2345"), 5.0, QStringLiteral("12345678"),
                           QStringLiteral("台北市")});
    insertRow(QStringLiteral("訂單作業"),
              {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("接單日期"),
               QStringLiteral("印件名稱1"), QStringLiteral("印件名稱2"), QStringLiteral("開數1")},
              QStringList{kNoteOrder, QStringLiteral("C01"), QStringLiteral("0990701"),
                          QStringLiteral("型錄"), second, QStringLiteral("菊8K")});
    insertRow(QStringLiteral("訂單印工"),
              {QStringLiteral("訂單單號"), QStringLiteral("請款年月"), QStringLiteral("發票號碼"),
               QStringLiteral("送貨日期"), QStringLiteral("送貨代號"), QStringLiteral("送貨數量"),
               QStringLiteral("送貨單位"), QStringLiteral("送貨地址")},
              QStringList{kNoteOrder, QStringLiteral("09907"), QStringLiteral("AB123"),
                          QStringLiteral("0990815"), QStringLiteral("C01"), QStringLiteral("1500"),
                          QStringLiteral("令"), QStringLiteral("新北市")});
}

// Billing lines: the printing-work line (小計 `first`) and `more` extra-charge lines of 100 each.
void noteStoreLines(double first, int more) {
    // The sub-totals add up to first + 100 × more, so noteStoreLines(1234, 2) gives three lines
    // and 1434.
    const QStringList cols{QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                           QStringLiteral("序"),       QStringLiteral("品名"), QStringLiteral("數量"),
                           QStringLiteral("單位"),     QStringLiteral("單價"), QStringLiteral("小計")};
    // Stored out of order: the view's readers sort them.
    for (int i = more; i >= 1; --i)
        insertRow(QStringLiteral("請款明細表"), cols,
                  QVariantList{kNoteOrder, QStringLiteral("收項"), QStringLiteral("3"), i,
                               QStringLiteral("打孔%1").arg(i), QStringLiteral("2500"), QStringLiteral("張"),
                               QStringLiteral("0.04"), QStringLiteral("100")});
    // Inserted last although its 列印順序 of 1 puts it ahead of the extra charges with 3, so insertion
    // order alone cannot produce the expected sequence.
    insertRow(QStringLiteral("請款明細表"), cols,
              QVariantList{kNoteOrder, QStringLiteral("訂單"), QStringLiteral("1"), 0, QStringLiteral("型錄"),
                           QStringLiteral("3"), QStringLiteral("千車"), QStringLiteral("400"),
                           QString::number(first)});
}

// Returns the first text item on the page, counted from 1, whose text matches exactly, or nullptr
// when the page or the text is absent. The pointer leads into doc, so it is valid only while that
// document lives unchanged. Where a text may occur twice, callers also compare positions.
const report::Item* noteItem(const report::Document& doc, int page, const QString& text) {
    // Walk the document's own page: an item of a copied page dies with the copy.
    if (page < 1 || page > doc.pages.size()) return nullptr;
    for (const report::Item& i : doc.pages.at(page - 1).items)
        if (i.type == report::Item::Text && i.text == text) return &i;
    return nullptr;
}

// The notes take the company's name, address and phone from these options. With halfSheet false
// the note goes on the printer's own paper, which its pages report as paper 0.
orders::DeliveryNoteOptions noteOptionsOf(bool halfSheet = true) {
    orders::DeliveryNoteOptions o;
    o.halfSheet = halfSheet;
    o.companyName = QStringLiteral("正大印刷");
    o.companyAddress = QStringLiteral("台北市中山路1號");
    o.companyPhone = QStringLiteral("02-1111");
    o.companyFax = QStringLiteral("02-2222");
    return o;
}

// One printed line in the 15-column order that OutsourcingOrderRows() also returns: order, date,
// order again, line number, name, size, remark, item and so on, with the supplier's short name
// last. The columns are told apart by position alone, so a value added or dropped here shifts
// those behind it.
QStringList outsourcingRow(const QString& order, int n, const QString& item) {
    return {order,
            QStringLiteral("1040801"),
            order,
            QString::number(n),
            QStringLiteral("型錄"),
            QStringLiteral("A4"),
            QStringLiteral("急件"),
            item,
            QStringLiteral("騎馬釘"),
            QStringLiteral("1000"),
            QStringLiteral("本"),
            QString(),
            QString(),
            QStringLiteral("V01"),
            QStringLiteral("裝訂行")};
}

} // namespace

// Checks the documents in layers: the SQL that collects the data, the stored delivery fields, the
// report classes run directly, and finally the dialogs that choose paper and printer. Most layout
// checks find a text with noteItem() and compare its coordinates with those of another item, so
// they depend on what stands beside what.
class DeliveryNoteTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The day and the half-sheet paper are process-wide. A paper of 9 left behind by the dialog
    // test would put later half-sheet notes opened through a dialog on A4.
    void cleanup() {
        testsupport::pinTestDay();
        app::state().SystemSettings.HalfSheetPaper.clear();
        DbTestCase::cleanup();
    }

    void billingViewColumnsAndOrder() {
        noteStoreOrder();
        noteStoreLines(1234, 2);
        // The test reads columns 2 and 14 by position below, so their places are part of what is
        // checked. value() returns an empty string past the end, so a view with too few columns
        // fails the comparison instead of stopping the run.
        const QStringList columns = testsupport::columnsOf(QStringLiteral("代工請款明細"));
        QCOMPARE(columns.value(2), QStringLiteral("客戶代號"));
        QCOMPARE(columns.value(14), QStringLiteral("請款年月"));
        QSqlQuery q = db::exec(orders::DeliveryLinesSql(), {kNoteOrder});
        QStringList got;
        while (q.next())
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.value(QStringLiteral("品名")).toString(), q.value(2).toString(),
                            q.value(14).toString(), q.value(QStringLiteral("送貨數量")).toString(),
                            q.value(QStringLiteral("發票號碼")).toString());
        // The lines went in as 打孔2, 打孔1, 型錄 and come out sorted. Delivery quantity and invoice
        // number belong to the order, so they repeat on each line.
        QCOMPARE(got, (QStringList{"型錄 C01 09907 1500 AB123", "打孔1 C01 09907 1500 AB123",
                                   "打孔2 C01 09907 1500 AB123"}));
        // Lines exist for the stored order, while an unknown number simply answers false.
        QVERIFY(orders::HasDeliveryLines(kNoteOrder));
        QVERIFY(!orders::HasDeliveryLines(QStringLiteral("NONE")));
    }

    void orderNoteView() {
        noteStoreOrder();
        insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                  QStringList{QStringLiteral("正大印刷")});
        insertRow(QStringLiteral("訂單頭手"),
                  {QStringLiteral("訂單單號"), QStringLiteral("印件名稱"), QStringLiteral("小計")},
                  QVariantList{kNoteOrder, QStringLiteral("型錄"), 1234.0});
        QSqlQuery q = db::exec(orders::OrderDeliveryNoteSql(), {kNoteOrder});
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("公司名稱")).toString(), QStringLiteral("正大印刷"));
        QCOMPARE(q.value(QStringLiteral("客戶全銜")).toString(), QStringLiteral("大華印刷有限公司"));
        // 5 % of 1234 is 61.7, which is rounded to whole units; the total adds the rounded tax:
        // 1234 + 62 = 1296.
        QCOMPARE(q.value(QStringLiteral("稅額")).toDouble(), 62.0);
        QCOMPARE(q.value(QStringLiteral("總計")).toDouble(), 1296.0);
        // One job row must give one result row; a join that multiplied rows would print the same
        // note more than once.
        QVERIFY(!q.next());
    }

    void deliveryFieldsAreStoredOnlyWithAPricingRow() {
        noteStoreOrder();
        // The values go by position: date, target code, name, address, quantity, unit. The
        // quantity is normalised on the way in, so 1,200.50 loses its grouping comma and trailing
        // zero and is kept as 1200.5.
        QVERIFY(orders::StoreDeliveryFields(kNoteOrder, {QStringLiteral("0990901"), QStringLiteral("C01"),
                                                         QStringLiteral("大華"), QStringLiteral("高雄市"),
                                                         QStringLiteral("1,200.50"), QStringLiteral("箱")}));
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "送貨日期", "送貨地址", "送貨數量", "送貨單位" FROM "訂單印工")"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0990901"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("高雄市"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("1200.5"));
        // An order without a 訂單印工 row is reported by the return value, not by an exception.
        QVERIFY(!orders::StoreDeliveryFields(QStringLiteral("NONE"), {}));
    }

    // The target is a customer's code, filled from the customer lookup: one nobody has is
    // refused naming it, and the stored fields stay.
    void deliveryTargetMustBeACustomer() {
        noteStoreOrder();
        QVERIFY(orders::StoreDeliveryFields(
            kNoteOrder,
            {QStringLiteral("0990901"), QStringLiteral("C01"), QStringLiteral("大華"), {}, {}, {}}));
        QString refused;
        // Only CustomerMissing is caught. If nothing is thrown, refused stays empty and the
        // comparison below fails.
        try {
            orders::StoreDeliveryFields(
                kNoteOrder,
                {QStringLiteral("0990902"), QStringLiteral("NOPE"), QStringLiteral("某人"), {}, {}, {}});
        } catch (const masters::CustomerMissing& e) {
            refused = e.code();
        }
        QCOMPARE(refused, QStringLiteral("NOPE"));
        // The rejected call also carried a new date, 0990902. Finding the old code and the old
        // date together shows that the update was refused as a whole.
        QCOMPARE(db::scalar(R"(SELECT "送貨代號" || '/' || "送貨日期" FROM "訂單印工")").toString(),
                 QStringLiteral("C01/0990901"));
    }

    void printingNoteLines() {
        // The note prints today's date as well as the delivery date. With today fixed, 104/08/15
        // can only be the former and 099/08/15 the latter.
        core::setTodayForTests(QDate(2015, 8, 15));
        noteStoreOrder();
        noteStoreLines(1234, 2);
        orders::PrintingDeliveryNote note(kNoteOrder, false, noteOptionsOf());
        const report::Document doc = note.run();
        QCOMPARE(doc.rows, 3);
        QCOMPARE(doc.pages.size(), 1);
        const QStringList texts = doc.texts(1);
        QVERIFY(texts.contains(QStringLiteral("C01　[　　]"))); // no 送貨名稱 stored
        QVERIFY(texts.contains(QStringLiteral("099/08/15")) || texts.contains(QStringLiteral("99/08/15")));
        QVERIFY(texts.contains(QStringLiteral("104/08/15")));
        QVERIFY(texts.contains(QStringLiteral("02-2345")));
        // The address stored for this delivery is printed; the customer's own would be 台北市.
        QVERIFY(texts.contains(QStringLiteral("新北市")));
        // First line: the delivered quantity and unit, the second name and the size.
        const report::Item* delivered = noteItem(doc, 1, QStringLiteral("1,500"));
        QVERIFY(delivered);
        const report::Item* firstName = noteItem(doc, 1, QStringLiteral("型錄"));
        QVERIFY(firstName);
        // The name gets 4500 here because a second name shares the line; without one it gets 5310,
        // as itemWidthWithoutSecondName() checks.
        QCOMPARE(firstName->w, 4500);
        QCOMPARE(delivered->y, firstName->y);
        QCOMPARE(texts.count(QStringLiteral("精裝")), 1);
        QCOMPARE(texts.count(QStringLiteral("菊8K")), 1);
        // Later lines: their own quantity and unit.
        const report::Item* later = noteItem(doc, 1, QStringLiteral("打孔2"));
        QVERIFY(later);
        // 打孔2 is the third line, two line heights of 465 below the first, so it stands 930 lower.
        QCOMPARE(later->y - firstName->y, 2 * 465);
        // Just the two extra-charge lines show their own 2,500 張. The first line is stored with 3
        // 千車 but prints the delivered 1,500 令 instead, which is why 千車 must not appear at all.
        QCOMPARE(texts.count(QStringLiteral("2,500")), 2);
        QCOMPARE(texts.count(QStringLiteral("張")), 2);
        QVERIFY(!texts.contains(QStringLiteral("千車")));
        QCOMPARE(doc.pages[0].width, 12240);
        QCOMPARE(doc.pages[0].height, 7920);
    }

    void itemWidthWithoutSecondName() {
        noteStoreOrder(QString());
        noteStoreLines(100, 1);
        orders::PrintingDeliveryNote plain(kNoteOrder, false, noteOptionsOf());
        // The document is a temporary, yet the pointer into it is good here: the temporary lives
        // to the end of the full expression, and the width is read within it. Keeping the pointer
        // for a later line would need a named document, as below.
        QCOMPARE(noteItem(plain.run(), 1, QStringLiteral("型錄"))->w, 5310);
        orders::PrintingDeliveryNote amounts(kNoteOrder, true, noteOptionsOf());
        const report::Document doc = amounts.run();
        // The amount columns take room from the item name, which shrinks from 5310 to 4230 for the
        // same data.
        QCOMPARE(noteItem(doc, 1, QStringLiteral("型錄"))->w, 4230);
        // With amounts the customer line is the delivery target's own record.
        QVERIFY(doc.texts(1).contains(QStringLiteral("C01　[　大華印刷有限公司　]")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("02-2345")));
    }

    // The customer line is a code and a name in brackets of its own: a name too long for it even
    // at 5 pt is cut inside the brackets, and the line still closes the one it opened; the
    // name's own bracket, cut, stays open.
    void customerLineClosesItsBracket() {
        // Builds a customer name of two full names joined by 暨, long enough that even the smallest
        // type cannot hold it, then compares the text the item carries with the text that is
        // really painted.
        noteStoreOrder();
        noteStoreLines(100, 1);
        const QString branch = QStringLiteral("（新竹科學園區竹北台元路第12分公司）");
        const QString name =
            QStringLiteral("台灣ABC數位印刷包裝設計行銷顧問媒體科技整合服務股份有限公司") + branch;
        const QString longer = name + QStringLiteral("暨") + name;
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "客戶全銜" = ? WHERE "客戶代號" = 'C01')"),
                 {longer});
        orders::PrintingDeliveryNote amounts(kNoteOrder, true, noteOptionsOf());
        const report::Document doc = amounts.run();
        const QString line = QStringLiteral("C01　[　") + longer + QStringLiteral("　]");
        // The item itself keeps the whole line; the shortening happens only when the page is
        // painted.
        QVERIFY(noteItem(doc, 1, line));
        const report::Page& page = doc.pages.first();
        // Stays empty if the line is never painted, and the check on its start then fails.
        QString drawn;
        for (const report::PaintedText& t : report::paintedTexts(page))
            if (page.items[t.item].text == line) drawn = t.drawn;
        // The painted text lacks the wide spaces around the brackets, so it is compared as
        // C01[台灣ABC and not as the item spells it.
        QVERIFY2(drawn.startsWith(QStringLiteral("C01[台灣ABC")) && drawn.endsWith(u']'), qPrintable(drawn));
        // Drops the four characters C01[ in front and the closing bracket behind, leaving the part
        // of the name that was painted.
        const QString start = drawn.mid(4).chopped(1);
        // That part must be a true beginning of the long name, longer than one name and shorter
        // than both, so the cut falls inside the second copy.
        QVERIFY2(start.size() > name.size() && start.size() < longer.size() && longer.startsWith(start),
                 qPrintable(drawn));
    }

    // The tax is rounded to whole units with halves going away from zero, and the grand total adds
    // the rounded figure. 5 % of 1229 is 61.45 and gives 61; 5 % of 1230 is 61.5 and gives 62, so
    // the total is 1292. For -1230 the same rule gives -62 and -1,292.
    void footerTax_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("grand");
        QTest::newRow("1234 at 5") << 1234.0 << QVariant(5.0) << "62"
                                   << "1,296";
        QTest::newRow("1229 at 5: .45 rounds down") << 1229.0 << QVariant(5.0) << "61"
                                                    << "1,290";
        QTest::newRow("1230 at 5: .50 rounds up") << 1230.0 << QVariant(5.0) << "62"
                                                  << "1,292";
        QTest::newRow("1000 at 5") << 1000.0 << QVariant(5.0) << "50"
                                   << "1,050";
        QTest::newRow("no rate") << 1234.0 << QVariant() << "0"
                                 << "1,234";
        QTest::newRow("a credit mirrors") << -1230.0 << QVariant(5.0) << "-62"
                                          << "-1,292";
    }
    void footerTax() {
        QFETCH(double, total);
        QFETCH(QVariant, rate);
        QFETCH(QString, tax);
        QFETCH(QString, grand);
        noteStoreOrder();
        // An invalid QVariant is bound as NULL, which is how the row without a rate reaches the
        // database. The note then prints a tax of 0.
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "發票稅率" = ?)"), {rate});
        // With no extra charges the footer total is exactly the figure of the data row.
        noteStoreLines(total, 0);
        orders::PrintingDeliveryNote note(kNoteOrder, true, noteOptionsOf(false));
        const report::Document doc = note.run();
        const report::Item* taxItem = noteItem(doc, 1, tax);
        const report::Item* caption = noteItem(doc, 1, QStringLiteral("稅　　額："));
        QVERIFY(taxItem && caption);
        // Finding the text is not enough, since the same figure could stand elsewhere. It must be
        // on the caption's line and in the value column, 1260 to the right of it.
        QCOMPARE(taxItem->y, caption->y);
        QCOMPARE(taxItem->x, caption->x + 1260);
        QVERIFY(noteItem(doc, 1, grand));
        QCOMPARE(doc.pages[0].paper, 0); // the printer's own paper
    }

    // Billing lines of a and b, as the billing text stores them, on a half unit or adding past
    // 15 digits, without a tax rate: the note's 合計 and 總計 are a + b to units.
    void footerTotalOnTheDigits() {
        noteStoreOrder();
        // Without a rate the tax is zero, so the subtotal and the grand total must both show the
        // plain sum.
        db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "發票稅率" = NULL)"));
        const QStringList cols{QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                               QStringLiteral("序"),       QStringLiteral("品名"), QStringLiteral("小計")};
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            // Removes the previous pair's lines; left in place, they would be added to the next
            // sum.
            db::exec(QStringLiteral(R"(DELETE FROM "請款明細表")"));
            int seq = 0;
            // The figures go in as text, so their digits reach the database without passing
            // through a double first.
            for (const QString& figure : {a, b})
                insertRow(QStringLiteral("請款明細表"), cols,
                          QVariantList{kNoteOrder, QStringLiteral("收項"), QStringLiteral("3"), ++seq,
                                       QStringLiteral("打孔%1").arg(seq), figure});
            const report::Document doc =
                orders::PrintingDeliveryNote(kNoteOrder, true, noteOptionsOf(false)).run();
            QStringList shown;
            // Both amounts read the same, so a search by text would find the first one twice. Each
            // is picked by its place beside its own caption instead.
            for (const QString& caption : {QStringLiteral("合　　計："), QStringLiteral("總　　計：")}) {
                const report::Item* c = noteItem(doc, 1, caption);
                QVERIFY(c);
                for (const report::Item& it : doc.pages[0].items)
                    if (it.type == report::Item::Text && it.y == c->y && it.x == c->x + 1260)
                        shown << it.text;
            }
            const QString sum = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
            // The pair's name is put on both sides so that a failure shows which figures were
            // being added. Comparing whole lists also catches a missing or doubled amount.
            QCOMPARE(shown << testsupport::pairName({a, b}),
                     (QStringList{sum, sum, testsupport::pairName({a, b})}));
        }
    }

    // Each pair of rows sits on either side of a page break: seven lines fill the half sheet
    // without prices, and printing prices costs one of them.
    void halfSheetCapacity_data() {
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::newRow("7 lines without prices fit") << false << 7 << 1;
        QTest::newRow("8 lines without prices run on") << false << 8 << 2;
        QTest::newRow("6 lines with prices fit") << true << 6 << 1;
        QTest::newRow("7 lines with prices run on") << true << 7 << 2;
    }
    void halfSheetCapacity() {
        QFETCH(bool, amounts);
        QFETCH(int, lines);
        QFETCH(int, pages);
        noteStoreOrder();
        // The printing-work line is stored in any case, so it is taken off: 7 lines means 6 extra
        // charges.
        noteStoreLines(100, lines - 1);
        orders::PrintingDeliveryNote note(kNoteOrder, amounts, noteOptionsOf());
        report::Document doc = note.run();
        QCOMPARE(doc.pages.size(), pages);
        // Here pages is the number of the last page, so the signature box must end the note even
        // when the lines run on.
        QVERIFY(noteItem(doc, pages, QStringLiteral("客戶簽章：")));
        // With the half-sheet paper set to A4 the same pages print on A4.
        orders::DeliveryNoteOptions onA4 = noteOptionsOf();
        // A4 is more than twice as high, yet the page count must not change: 8 lines without
        // prices still take two pages, because the layout stays that of the half sheet.
        onA4.halfSheetPaper = QStringLiteral("9");
        orders::PrintingDeliveryNote printed(kNoteOrder, amounts, onA4);
        const report::Document a4 = printed.run();
        QCOMPARE(a4.pages.size(), pages);
        QCOMPARE(a4.pages.last().paper, 9);
        QCOMPARE(a4.pages.last().height, 16838);
    }

    void orderNote_data() {
        QTest::addColumn<bool>("withoutPrices");
        QTest::newRow("with prices") << false;
        QTest::newRow("without prices") << true;
    }
    void orderNote() {
        QFETCH(bool, withoutPrices);
        noteStoreOrder();
        insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                  QStringList{QStringLiteral("正大印刷")});
        const QStringList cols{QStringLiteral("訂單單號"), QStringLiteral("印件名稱"), QStringLiteral("數量"),
                               QStringLiteral("單價"), QStringLiteral("小計")};
        // 1500 × 0.8227 is 1234.05, but the stored sub-total is 1234. The tax of 62 and the total
        // of 1,296 checked below follow from the stored figure, not from a new multiplication.
        insertRow(QStringLiteral("訂單頭手"), cols,
                  QVariantList{kNoteOrder, QStringLiteral("型錄"), 1500.0, 0.8227, 1234.0});
        // A second job row of older data prints a second note.
        insertRow(QStringLiteral("訂單頭手"), cols,
                  QVariantList{kNoteOrder, QStringLiteral("別冊"), 10.0, 1.0, 10.0});
        orders::DeliveryNoteOptions o = noteOptionsOf();
        o.withoutPrices = withoutPrices;
        orders::OrderDeliveryNote note(kNoteOrder, o);
        const report::Document doc = note.run();
        QCOMPARE(doc.rows, 2);
        QCOMPARE(doc.pages.size(), 2);
        const QStringList texts = doc.texts(1);
        QVERIFY(texts.contains(QStringLiteral("99 年 7 月 1 日")));
        QVERIFY(texts.contains(QStringLiteral("台北市中山路1號　TEL：02-1111　FAX：02-2222")));
        QVERIFY(texts.contains(QStringLiteral("1,500")));
        // The captions stay on the form in both modes; leaving out the prices removes only the
        // figures, as the next three checks show.
        for (const char* caption : {"單　價", "小　計", "合　　計", "營  業  稅", "總　　計"})
            QVERIFY(texts.contains(QString::fromUtf8(caption)));
        QCOMPARE(texts.contains(QStringLiteral("1,296")), !withoutPrices);
        QCOMPARE(texts.contains(QStringLiteral("62")), !withoutPrices);
        QCOMPARE(texts.contains(QStringLiteral("0.8227")), !withoutPrices);
        QVERIFY(doc.texts(2).contains(QStringLiteral("別冊")));
    }

    void orderDateInWords_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("words");
        QTest::newRow("leading zeros dropped") << "0990701"
                                               << "99 年 7 月 1 日";
        QTest::newRow("three-digit year") << "1040815"
                                          << "104 年 8 月 15 日";
        QTest::newRow("empty") << ""
                               << "";
    }
    void orderDateInWords() {
        QFETCH(QString, date);
        QFETCH(QString, words);
        // The seven digits are split into year, month and day, and each part loses its leading
        // zeros: 0990701 becomes 99, 7 and 1. An empty date gives an empty text, without the 年, 月
        // and 日.
        QCOMPARE(orders::OrderDateInWords(date), words);
    }

    // A page holds five lines, and the remark box comes with the fifth. Three rows therefore give
    // no box, and seven give two pages but one box, as the second page has only two lines. Ten
    // rows fill both pages and show two. The page number starts again at 1 with a new order.
    void outsourcingPages_data() {
        QTest::addColumn<QStringList>("orders"); // one entry per row: its order
        QTest::addColumn<QStringList>("pageNumbers");
        QTest::addColumn<int>("remarkBoxes");
        QTest::newRow("fewer than five") << QStringList{"X1", "X1", "X1"} << QStringList{"1"} << 0;
        QTest::newRow("exactly five") << QStringList(5, "X1") << QStringList{"1"} << 1;
        QTest::newRow("seven padded to ten") << QStringList(10, "X1") << QStringList{"1", "2"} << 2;
        QTest::newRow("seven unpadded") << QStringList(7, "X1") << QStringList{"1", "2"} << 1;
        QTest::newRow("two orders in one run")
            << QStringList(5, "X1") + QStringList(5, "X2") << QStringList{"1", "1"} << 2;
    }
    void outsourcingPages() {
        // The variable has the name of the namespace. orders::OutsourcingOrder below still
        // compiles, because only namespaces and types are considered for a name in front of ::,
        // but a plain use of orders means this list.
        QFETCH(QStringList, orders);
        QFETCH(QStringList, pageNumbers);
        QFETCH(int, remarkBoxes);
        QVector<QStringList> rows;
        for (int i = 0; i < orders.size(); ++i)
            rows << outsourcingRow(orders[i], i + 1, QStringLiteral("項%1").arg(i + 1));
        orders::OutsourcingOrderOptions o;
        o.halfSheet = true;
        o.companyName = QStringLiteral("正大印刷請款");
        orders::OutsourcingOrder report(rows, o);
        const report::Document doc = report.run();
        QCOMPARE(doc.pages.size(), pageNumbers.size());
        int boxes = 0;
        for (int p = 1; p <= doc.pages.size(); ++p) {
            const report::Item* caption = noteItem(doc, p, QStringLiteral("頁        次："));
            QVERIFY(caption);
            // The page number is recognised by its place, 1260 to the right of its caption, since
            // a text such as 1 could also be a line number.
            const report::Item* number = nullptr;
            for (const report::Item& i : doc.pages[p - 1].items)
                if (i.type == report::Item::Text && i.x == caption->x + 1260 && i.y == caption->y)
                    number = &i;
            QVERIFY(number);
            QCOMPARE(number->text, pageNumbers[p - 1]);
            QVERIFY(doc.texts(p).contains(QStringLiteral("正大印刷請款")));
            QVERIFY(doc.texts(p).contains(QStringLiteral("104/08/01")));
            if (const report::Item* box = noteItem(doc, p, QStringLiteral("備　　註："))) {
                ++boxes;
                // Under the fifth line: top margin, heading, four short lines, then the box.
                QCOMPARE(box->y, 400 + 3165 + 4 * 550 + 720);
                QVERIFY(doc.texts(p).contains(QStringLiteral("急件")));
            }
            // outsourcingRow() puts 騎馬釘 on each row once, so counting it counts the printed lines
            // of the page.
            const int lines = doc.texts(p).count(QStringLiteral("騎馬釘"));
            QVERIFY(lines >= 1 && lines <= 5);
        }
        QCOMPARE(boxes, remarkBoxes);
        QCOMPARE(doc.pages[0].width, 12240);
    }

    // The contract job's two print dialogs with the half-sheet paper setting A4: the order
    // delivery note on 點陣 prints its pages on A4, laid out as on the half-letter sheet, and on
    // 噴墨、雷射 on the printer's paper; the outsourcing order never reads the setting, its half
    // sheet stays the 12240 x 7920 page.
    void dialogsAndTheHalfSheetPaper_data() {
        QTest::addColumn<bool>("outsourcing");
        QTest::addColumn<int>("printer"); // sopt印表機: 0 點陣, 1 噴墨、雷射
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("paper");
        // This row and the next have the same size for different reasons: here A4 comes from the
        // setting, there from the default paper. Only the paper number, A4 against 0, tells them
        // apart.
        QTest::newRow("送貨單 on 點陣") << false << 0 << QSize(11906, 16838) << int(report::A4);
        QTest::newRow("送貨單 on 噴墨、雷射") << false << 1 << QSize(11906, 16838) << 0;
        QTest::newRow("外發單 on 點陣") << true << 0 << QSize(12240, 7920) << int(report::CustomPaper);
        QTest::newRow("外發單 on 噴墨、雷射") << true << 1 << QSize(11906, 16838) << 0;
    }
    void dialogsAndTheHalfSheetPaper() {
        QFETCH(bool, outsourcing);
        QFETCH(int, printer);
        QFETCH(QSize, size);
        // Gives the rows with paper 0 a known page size, whatever printer the machine has.
        report::setDefaultPaper(report::A4);
        noteStoreOrder();
        insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱"), QStringLiteral("請款名稱")},
                  QStringList{QStringLiteral("正大印刷"), QStringLiteral("正大印刷請款")});
        insertRow(QStringLiteral("訂單頭手"), {QStringLiteral("訂單單號"), QStringLiteral("印件名稱")},
                  QStringList{kNoteOrder, QStringLiteral("型錄")});
        // The outsourcing order reads its lines from this station's work table and not from the
        // order itself, so one is put there directly.
        db::exec(QStringLiteral(R"(INSERT INTO %1 ("訂單單號", "序", "項目") VALUES (?, ?, ?))")
                     .arg(db::workTable(QStringLiteral("訂單明細報表"))),
                 {kNoteOrder, 1, QStringLiteral("裝訂")});
        // Set before the dialog is created, so the value is in place whether it is read on opening
        // or on printing.
        app::state().SystemSettings.HalfSheetPaper = QStringLiteral("9");
        QVector<report::Document> printed;
        // Stands in for the real output and copies each document. The lambda holds printed by
        // reference, so printed is declared before the dialog and outlives it.
        const orders::DocumentOutput output = [&](report::Document& doc, bool, QWidget*, const QString&) {
            printed << doc;
        };
        std::unique_ptr<QDialog> dialog;
        if (outsourcing)
            dialog = std::make_unique<orders::OutsourcingDialog>(kNoteOrder, output);
        else
            dialog = std::make_unique<orders::DeliveryNoteDialog>(kNoteOrder, output);
        dialog->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt印表機"), printer))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("ssc列印"))->click();
        QCOMPARE(printed.size(), 1);
        // Needed because the loop below would check nothing, and pass, if the document had no
        // pages.
        QVERIFY(!printed[0].pages.isEmpty());
        for (const report::Page& page : printed[0].pages) {
            QCOMPARE(QSize(page.width, page.height), size);
            QTEST(page.paper, "paper");
        }
    }

    // ZANTHE_SCREENSHOT_DIR set: the three forms as PDF files and as pictures.
    void formsAsPictures() {
        // Writes files for looking at and checks only that the pictures can be saved; without the
        // folder the test is skipped, not failed.
        const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("no picture folder");
        core::setTodayForTests(QDate(2015, 8, 15));
        noteStoreOrder();
        noteStoreLines(1234, 2);
        insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                  QStringList{QStringLiteral("正大印刷")});
        insertRow(QStringLiteral("訂單頭手"),
                  {QStringLiteral("訂單單號"), QStringLiteral("印件名稱"), QStringLiteral("完成尺寸"),
                   QStringLiteral("數量"), QStringLiteral("單位"), QStringLiteral("單價"),
                   QStringLiteral("小計"), QStringLiteral("備註")},
                  QVariantList{kNoteOrder, QStringLiteral("型錄"), QStringLiteral("A4"), 1500.0,
                               QStringLiteral("本"), 0.8227, 1234.0, QStringLiteral("請於週五前送達")});
        QVector<QStringList> rows;
        for (int i = 0; i < 7; ++i)
            rows << outsourcingRow(QStringLiteral("X1"), i + 1, QStringLiteral("裝訂"));
        // Fills the second page up to five lines, so that its remark box is printed too. These
        // rows stop after the seventh column, the remark; the columns for item, quantity and
        // supplier are left out.
        for (int i = 7; i < 10; ++i)
            rows << QStringList{QStringLiteral("X1"),   QStringLiteral("1040801"), QStringLiteral("X1"),
                                QString::number(i + 1), QStringLiteral("型錄"),    QStringLiteral("A4"),
                                QStringLiteral("急件")};
        orders::OutsourcingOrderOptions oo;
        oo.halfSheet = true;
        oo.companyName = QStringLiteral("正大印刷請款部");
        oo.companyAddress = QStringLiteral("台北市中山路1號");
        orders::PrintingDeliveryNote plain(kNoteOrder, false, noteOptionsOf());
        orders::PrintingDeliveryNote amounts(kNoteOrder, true, noteOptionsOf());
        orders::OrderDeliveryNote order(kNoteOrder, noteOptionsOf());
        orders::OutsourcingOrder outsourcing(rows, oo);
        // The four layouts are run through their common base class. The array only points at the
        // local objects above, which must stay alive until the loop has finished.
        const std::pair<const char*, report::Report*> forms[] = {{"printing_delivery_note", &plain},
                                                                 {"printing_delivery_note_amounts", &amounts},
                                                                 {"order_delivery_note", &order},
                                                                 {"outsourcing_order", &outsourcing}};
        for (const auto& [name, layout] : forms) {
            const report::Document doc = layout->run();
            const QString base = dir + u'/' + QString::fromUtf8(name);
            report::writePdf(doc, base + QStringLiteral(".pdf"));
            // The PDF gets the whole document, the picture just the first page.
            QVERIFY(report::pageImage(doc.pages[0], 96).save(base + QStringLiteral(".png")));
        }
    }

    void outsourcingRowsAreThisStationsOnly() {
        insertRow(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號"), QStringLiteral("接單日期")},
                  QStringList{kNoteOrder, QStringLiteral("1040801")});
        insertRow(
            QStringLiteral("訂單頭手"),
            {QStringLiteral("訂單單號"), QStringLiteral("印件名稱"), QStringLiteral("完成尺寸"),
             QStringLiteral("備註")},
            QStringList{kNoteOrder, QStringLiteral("型錄"), QStringLiteral("A4"), QStringLiteral("急件")});
        // The name belongs to the station that asks for it. The lambda below therefore asks again
        // while running as the other station; reusing this name would write into our own table.
        const QString table = db::workTable(QStringLiteral("訂單明細報表"));
        const QString insert = QStringLiteral(
            R"(INSERT INTO %1 ("訂單單號", "序", "項目", "數量", "廠商簡稱") VALUES (?, ?, ?, ?, ?))");
        for (int i = 1; i <= 2; ++i)
            db::exec(insert.arg(table), {kNoteOrder, i, QStringLiteral("裝訂"), QStringLiteral("1000"),
                                         QStringLiteral("裝訂行")});
        const QString other = testsupport::onOtherStation([&] {
            const QString theirs = db::workTable(QStringLiteral("訂單明細報表"));
            db::exec(insert.arg(theirs),
                     {kNoteOrder, 9, QStringLiteral("燙金"), QStringLiteral("5"), QStringLiteral("燙金坊")});
            // The same order has three rows over both stations, but the other station may see only
            // the one it wrote. A failing QCOMPARE in here normally leaves just the lambda, so the
            // result is looked at again after the call.
            QCOMPARE(orders::OutsourcingOrderRows(kNoteOrder).size(), 1);
        });
        QCOMPARE(other, QString());
        const QVector<QStringList> rows = orders::OutsourcingOrderRows(kNoteOrder);
        // Counted after the other station has written, so its row 9 for the same order must not
        // show up.
        QCOMPARE(rows.size(), 2);
        // Date, name, size and remark are joined in from the order's tables, while item, quantity
        // and supplier come from the work table. Columns that were not stored arrive as empty
        // strings, keeping the row at its full 15 entries.
        QCOMPARE(rows[0], (QStringList{kNoteOrder, "1040801", kNoteOrder, "1", "型錄", "A4", "急件", "裝訂",
                                       "", "1000", "", "", "", "", "裝訂行"}));
    }
};

// Q_OBJECT in a .cpp file needs the generated moc code included after the class, so the include
// below belongs with this registration.
ZANTHE_TEST_CLASS(DeliveryNoteTest)
#include "delivery_note_test.moc"
