// The work-ticket and label layouts laid out to the page model: what prints
// where, one ticket a page, nothing carried from one order to the next.

#include "db/db.h"
#include "orders/paper_labels.h"
#include "orders/work_ticket_print.h"
#include "orders/work_ticket_records.h"
#include "report/output.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace orders::tickets;
using testsupport::insertRow;

namespace {

// Runs the ticket and label layouts over stored orders and inspects the resulting page model. The
// usual path is to store orders, fill the detail report where line rows are wanted, build a layout
// from a TicketContext, call run() and look items up by their exact text to check presence,
// position or width. The shared orders go from full to nearly empty to full, so a value left over
// from one page shows on the next. Two slots go through RunTicketPrint instead, which picks
// layouts from a request and hands each to a callback.
void updateOrder(const QString& order, const QStringList& columns, const QStringList& values) {
    QStringList sets;
    // Column names cannot be bound as parameters, so they go into the SQL text in quotes, while
    // the values stay placeholders. Two columns give two "= ?" terms joined by a comma.
    for (const QString& c : columns)
        sets << QStringLiteral("\"%1\" = ?").arg(c);
    QVariantList args(values.begin(), values.end());
    // The order number goes last because its placeholder stands in the WHERE clause, after those
    // of the SET list. The values must therefore match the columns in number and order.
    args << order;
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 WHERE "訂單單號" = ?)").arg(sets.join(u',')), args);
}

} // namespace

namespace {

// Order G001 has everything, G002 nothing, G003 everything again.
void storeThreeOrders() {
    // The customer has both a phone and a mobile number, so the combined form "02-9 ( 0912 )" can
    // be checked.
    insertRow("客戶資料", {"客戶代號", "客戶簡稱", "電話1", "行動電話"},
              QStringList{"C01", "大客戶", "02-9", "0912"});
    insertRow("廠商資料", {"廠商代號", "廠商簡稱", "電話1"}, QStringList{"V1", "裝訂行", "02-1"});
    // V2 has no phone, which lets a processing step with a vendor but no number be told from one
    // with both.
    insertRow("廠商資料", {"廠商代號", "廠商簡稱", "電話1"}, QStringList{"V2", "燙金廠", ""});
    // The value lists below are matched to these names by position, so a column added here needs a
    // value in all three orders.
    const QStringList cols{"訂單單號",  "客戶代號",  "接單日期", "印件名稱1", "版號",  "裁切尺寸",
                           "下游加工",  "加工製程1", "廠商1",    "加工製程2", "廠商2", "用紙數量1",
                           "用紙數量2", "開數2",     "台數",     "開數1",     "紙到"};
    insertRow("訂單作業", cols,
              QStringList{"G001", "C01", "1040815", "月曆", "P-7", "10x20", "裝訂行", "上光", "裝訂行",
                          "燙金", "燙金廠", "1000", "100", "4", "2", "菊八開", "V"});
    // The emptiness of G002 is in its date, plate, cut size, downstream and processing fields. Its
    // quantities stay filled, and 台數 is 0.5 to reach the case where counts are not divided.
    insertRow("訂單作業", cols,
              QStringList{"G002", "C01", "", "DM", "", "", "", "", "", "", "", "730", "30", "8", "0.5",
                          "菊八開正度大尺寸", "v"});
    // G003 fills the fields again but has a single processing step, and its 台數 of 1500 is large
    // enough to show thousands grouping, rounding to small counts and the largest record sheet.
    insertRow("訂單作業", cols,
              QStringList{"G003", "C01", "1050101", "海報", "P-9", "5x5", "裝訂行", "上光", "裝訂行", "", "",
                          "1000", "0", "1", "1500", "全開", ""});
    // Only G001 gets lines, three of them; the other two orders show how a ticket prints with no
    // stored line.
    for (int i = 1; i <= 3; ++i)
        insertRow("訂單明細", {"訂單單號", "序", "項目", "數量", "廠商代號", "廠商簡稱"},
                  QVariantList{"G001", i, QStringLiteral("項%1").arg(i), 1500.0, "V1", "裝訂行"});
}

// Builds the settings the layouts share. The company values are fixed because the heading and the
// TEL/FAX line are compared as whole strings; phones decides whether the customer's number is
// printed.
TicketContext context(const orders::PrintRange& range, bool phones = true) {
    TicketContext c;
    c.range = range;
    c.phones = phones;
    c.companyName = QStringLiteral("大印刷");
    c.companyPhone = QStringLiteral("02-5");
    c.companyFax = QStringLiteral("02-6");
    return c;
}

// The first text item on the page that equals `text` (an invalid item when none).
const report::Item* itemOf(const report::Document& doc, int page, const QString& text) {
    // Pages count from 1 here, and the whole text must match, so "1" does not find "1,500". The
    // pointer leads into doc and lasts only as long as doc does; it is null when nothing matches,
    // so a caller that reads a position relies on the text being there.
    for (const report::Item& it : doc.pages.at(page - 1).items)
        if (it.type == report::Item::Text && it.text == text) return &it;
    return nullptr;
}

bool prints(const report::Document& doc, int page, const QString& text) {
    return itemOf(doc, page, text);
}

} // namespace

// Slots that need orders store them first. Several insert the same G001 and then expect exactly
// three pages for the full range, so each slot depends on starting with empty tables.
class WorkTicketLayoutsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void fullSheetRange() {
        storeThreeOrders();
        // The line rows of the full sheet come from the detail report, so it is filled for the
        // same range before the layout runs.
        orders::FillOrderDetailReport(orders::PrintRange::all(), orders::DetailRows::TenPerOrder);
        FullSheetTicket t(FullSheet::WithLines, context(orders::PrintRange::all()));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 3);
        QVERIFY(prints(doc, 1, "大印刷－工作傳票"));
        QVERIFY(prints(doc, 1, "TEL：02-5　FAX：02-6"));
        // The stored date 1040815 splits into year 104, month 08 and day 15, and the leading zeros
        // are dropped.
        QVERIFY(prints(doc, 1, "104 年 8 月 15 日"));
        QVERIFY(prints(doc, 1, "02-9 ( 0912 )"));
        // G001 stores "V" in this field, and the mark is replaced by the caption; compare the "v"
        // of order 2 below.
        QVERIFY(prints(doc, 1, "紙到"));
        QVERIFY(prints(doc, 1, "1,500")); // the line quantity
        QVERIFY(prints(doc, 1, "項3") && !prints(doc, 1, "項4"));
        // Plate number, cut size, downstream vendor on 1 and 3, none of them on 2.
        const report::Item* remark1 = nullptr;
        for (int page : {1, 2, 3}) {
            // Orders 1 and 3 are the full ones, so each caption must appear on page 1, vanish on
            // page 2 and come back on page 3. That catches both leftovers and a field that stays
            // hidden once it has been hidden.
            const bool full = page != 2;
            QCOMPARE(prints(doc, page, "下游加工:"), full);
            QCOMPARE(prints(doc, page, "TEL:"), full);
            QCOMPARE(prints(doc, page, page == 1 ? "版號：P-7" : "版號：P-9"), full);
            const report::Item* size = itemOf(doc, page,
                                              page == 1   ? "菊八開"
                                              : page == 2 ? "菊八開正度大尺寸"
                                                          : "全開");
            QVERIFY(size);
            // The printing size stands 90 units higher on the full orders, 2205 against 2295, so
            // its position has to be set anew for each order.
            QCOMPARE(size->y, 400 + (full ? 2205 : 2295));
            Q_UNUSED(remark1);
        }
        // An empty date still prints its words, with zero for each part.
        QVERIFY(prints(doc, 2, "0 年 0 月 0 日"));
        QVERIFY(prints(doc, 2, "v"));                              // lower case prints as stored
        QVERIFY(prints(doc, 2, "5,840") && prints(doc, 2, "240")); // 台數 0.5 does not divide: 730·8, 30·8
        QVERIFY(prints(doc, 3, "裁切: 5x5"));
        QVERIFY(prints(doc, 3, "1")); // 1000 · 1 / 1500 rounds to 1
        // Each page carries its ten line rows and the signature line.
        for (int page : {1, 2, 3})
            QVERIFY(prints(doc, page, "機長："));
    }

    void fullSheetWithoutLines() {
        storeThreeOrders();
        orders::FillOrderDetailReport(orders::PrintRange::single("G001"), orders::DetailRows::TenPerOrder);
        FullSheetTicket t(FullSheet::WithoutLines, context(orders::PrintRange::single("G001")));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 1);
        const report::Item* heading = itemOf(doc, 1, "項  目");
        QVERIFY(heading);
        // The heading 項  目 remains on this variant although the stored lines do not print.
        QCOMPARE(heading->y, 400 + 7965);
        QVERIFY(!prints(doc, 1, "項1"));
        QVERIFY(prints(doc, 1, "主管："));
    }

    void phonesNotAsked() {
        storeThreeOrders();
        // The false argument turns phones off. Both the caption and the number must go, even
        // though customer C01 has both numbers stored.
        FullSheetTicket t(FullSheet::WithNotes, context(orders::PrintRange::single("G001"), false));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 1);
        QVERIFY(!prints(doc, 1, "電話："));
        QVERIFY(!prints(doc, 1, "02-9 ( 0912 )"));
        QVERIFY(prints(doc, 1, "說明："));
        QCOMPARE(itemOf(doc, 1, "菊八開")->y, 400 + 2295); // 90 lower than on 全張1
    }

    void dotMatrixRange() {
        storeThreeOrders();
        HalfSheetTicket t(HalfSheet::DotMatrix, context(orders::PrintRange::all()));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(doc.pages[0].width, 12240);
        QCOMPARE(doc.pages[0].height, 7920);
        // Step 1 with a vendor phone, step 2 a vendor without one, none on order 2.
        QVERIFY(prints(doc, 1, "TEL:  02-1"));
        QVERIFY(prints(doc, 1, "燙金廠"));
        // 燙金廠 has no phone, and its name takes a field 4230 wide.
        QCOMPARE(itemOf(doc, 1, "燙金廠")->w, 4230);
        // 裝訂行 is both the downstream vendor and the vendor of step 1. itemOf returns the first
        // match, so this check relies on the downstream field being laid out before the steps.
        QCOMPARE(itemOf(doc, 1, "裝訂行")->w, 1800); // the downstream field
        QVERIFY(!prints(doc, 2, "TEL:  02-1"));
        // Matching is by whole text, so this looks for a colon standing alone, as an empty
        // processing step would leave it, and not for captions that end in one.
        QVERIFY(!prints(doc, 2, "："));
        QVERIFY(prints(doc, 3, "TEL:  02-1"));
        QVERIFY(prints(doc, 3, "1,500")); // 台數 formatted
        QVERIFY(prints(doc, 2, "完工數量"));
    }

    void inkJetRange() {
        storeThreeOrders();
        // The footer remarks come from a table of defaults and not from the order, so the same
        // text is expected on all three pages. The second remark is empty.
        insertRow("表尾備註預設", {"備註1", "備註2", "備註3"}, QStringList{"請準時交貨", "", "謝謝"});
        HalfSheetTicket t(HalfSheet::InkJet, context(orders::PrintRange::all()));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 3);
        for (int page : {1, 2, 3}) {
            QVERIFY(prints(doc, page, "請準時交貨"));
            // The printing size never moves on this ticket.
            const report::Item* size = itemOf(doc, page,
                                              page == 1   ? "菊八開"
                                              : page == 2 ? "菊八開正度大尺寸"
                                                          : "全開");
            QCOMPARE(size->y, 400 + 1695);
        }
        QVERIFY(prints(doc, 1, "TEL:  02-1"));
        QVERIFY(!prints(doc, 2, "TEL:  02-1"));
        QVERIFY(prints(doc, 3, "裁切: 5x5"));
    }

    // 半張點陣2: the paper stock, fixed quantity captions, 台數 as stored, the plate
    // number in the remarks; nothing of one order left on the next.
    void dotMatrixStockRange() {
        storeThreeOrders();
        const QStringList cols{"紙品類別", "用紙種類1", "用紙種類2", "紙品尺寸",
                               "備註1",    "預交日期",  "成品數量"};
        // The three orders differ in what the stock lookup finds: G001 asks for company paper that
        // exists, G002 for a paper name with no record, G003 for the customer's own paper.
        updateOrder("G001", cols, {"公司紙", "80", "道林", "菊全", "急件", "1040901", "5000"});
        updateOrder("G002", cols, {"公司紙", "80", "銅版", "菊全", "急件", "", ""});
        updateOrder("G003", cols, {"客戶紙", "80", "道林", "菊全", "", "", ""});
        const QStringList paper{"紙品代號", "類別",     "紙品名稱", "紙品尺寸",
                                "磅數",     "客戶代號", "庫存令數", "庫存張數"};
        // P1 carries no customer code although the order belongs to C01. P2 carries C01 and has
        // zero sheets, so its stock prints as reams alone.
        insertRow("紙品資料", paper, QStringList{"P1", "公司紙", "道林", "菊全", "80", "", "3", "100"});
        insertRow("紙品資料", paper, QStringList{"P2", "客戶紙", "道林", "菊全", "80", "C01", "12", "0"});
        HalfSheetTicket t(HalfSheet::DotMatrixStock, context(orders::PrintRange::all()));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(doc.pages[0].width, 12240);
        QCOMPARE(doc.pages[0].height, 7920);
        const report::Item* stock = itemOf(doc, 1, "3令 100張"); // company paper, found without the customer
        QVERIFY(stock);
        QCOMPARE(stock->x, 400 + 4500);
        QCOMPARE(stock->y, 500 + 3480);
        QVERIFY(!prints(doc, 2, "3令 100張")); // no record for 銅版: empty, not the stock before
        QVERIFY(prints(doc, 3, "12 令"));
        for (int page : {1, 2, 3}) {
            QVERIFY(prints(doc, page, "完工數量"));
            QVERIFY(prints(doc, page, "成品數量"));
            QCOMPARE(itemOf(doc, page, "車")->x, 400 + 4410); // blank run unit
        }
        QVERIFY(prints(doc, 1, "5000"));
        QVERIFY(prints(doc, 1, "104 年 9 月 1 日"));
        QVERIFY(!prints(doc, 2, "5000"));
        // This ticket prints 台數 as stored, whereas the other dot-matrix ticket groups the same
        // value as "1,500".
        QVERIFY(prints(doc, 3, "1500") && !prints(doc, 3, "1,500"));
        const report::Item* plate = itemOf(doc, 1, "版號：P-7");
        QVERIFY(plate);
        QCOMPARE(plate->y, 500 + 4395);
        // The remark shares its row with the plate number. G001 has a plate and leaves 6570 for
        // the remark; G002 has none and the remark widens to 9630.
        QCOMPARE(itemOf(doc, 1, "急件")->w, 6570);
        QCOMPARE(itemOf(doc, 2, "急件")->w, 9630);
        QVERIFY(prints(doc, 1, "TEL:  02-1"));
        QVERIFY(!prints(doc, 2, "TEL:  02-1"));
        QCOMPARE(itemOf(doc, 1, "TEL:  02-1")->y, 500 + 6255);
    }

    // Every sheet fits the strip under the ticket and numbers its entries once each.
    void recordSheets_data() {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("entries");
        // Entries per sheet, with sheet k at index k - 1: sheet 1 has 6 entries and sheet 9 has
        // 80.
        const int entries[] = {6, 12, 20, 30, 40, 50, 60, 70, 80};
        for (int k = 1; k <= 9; ++k)
            QTest::addRow("sheet %d", k) << k << entries[k - 1];
    }
    void recordSheets() {
        QFETCH(int, sheet);
        QFETCH(int, entries);
        RecordSheet s(sheet);
        QCOMPARE(s.entries(), entries);
        const report::Document doc = s.run();
        QCOMPARE(doc.pages.size(), 1);
        QStringList numbers;
        int lines = 0;
        for (const report::Item& it : doc.pages[0].items) {
            // Entry numbers are recognised by their closing dot, so no other text on a sheet may
            // end in one or the count below goes wrong.
            if (it.type == report::Item::Text && it.text.endsWith(u'.')) numbers << it.text;
            if (it.type == report::Item::Line) {
                ++lines;
                // The right end of each line, its start plus its width, must stay within 10530,
                // and its height on the page within 6450.
                QVERIFY2(it.x + it.w <= 10530, qPrintable(QString::number(it.x + it.w)));
                QVERIFY(it.y <= 6450);
            }
            QVERIFY(it.x >= 0 && it.w >= 0);
        }
        QCOMPARE(numbers.size(), entries);
        QCOMPARE(numbers.last(), QStringLiteral("%1.").arg(entries));
        // One line is drawn for each entry, so the number of lines equals the number of entries.
        QCOMPARE(lines, entries);
    }

    // The sheet follows 台數 by bands that meet: nothing falls between two sheets.
    void recordSheetChoice_data() {
        QTest::addColumn<QString>("forms");
        QTest::addColumn<int>("entries");
        QTest::newRow("5") << "5" << 6;
        QTest::newRow("5.0001") << "5.0001" << 12;
        // The upper bound of a band belongs to it and the next band starts directly above: 5 gives
        // 6 entries, while 5.00001 already gives 12.
        QTest::newRow("5.00001, between the old bands") << "5.00001" << 12;
        QTest::newRow("10") << "10" << 12;
        QTest::newRow("10.5") << "10.5" << 20;
        QTest::newRow("70") << "70" << 70;
        QTest::newRow("71") << "71" << 80;
        QTest::newRow("200") << "200" << 80;
        QTest::newRow("1.5") << "1.5" << 6;
        // Empty or unreadable text falls to the smallest sheet, and the ticket still prints.
        QTest::newRow("empty") << "" << 6;
        QTest::newRow("not a number") << "abc" << 6;
    }
    void recordSheetChoice() {
        QFETCH(QString, forms);
        QFETCH(int, entries);
        insertRow("客戶資料", {"客戶代號", "客戶簡稱"}, QStringList{"C01", "大客戶"});
        insertRow("訂單作業", {"訂單單號", "客戶代號", "台數"}, QStringList{"G001", "C01", forms});
        TicketWithRecords t(context(orders::PrintRange::single("G001")));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 1);
        // The last number identifies the sheet. For 10.5 the sheet has 20 entries, so "20." must
        // be there and "21." must not.
        QVERIFY(prints(doc, 1, QStringLiteral("%1.").arg(entries)));
        QVERIFY(!prints(doc, 1, QStringLiteral("%1.").arg(entries + 1)));
        if (!forms.isEmpty()) QVERIFY(prints(doc, 1, forms)); // 台數 as stored
    }

    void ticketWithRecordsRange() {
        storeThreeOrders();
        updateOrder("G001", {"下單號碼", "備註1"}, {"PO-1", "急件"});
        updateOrder("G002", {"備註1"}, {"急件"});
        TicketWithRecords t(context(orders::PrintRange::all()));
        const report::Document doc = t.run();
        QCOMPARE(doc.pages.size(), 3);
        const report::Item* first = itemOf(doc, 1, "1.");
        QVERIFY(first);
        // Sheet coordinates are shifted to the strip under the ticket, so the first entry's place
        // is the sum of the page, strip and sheet offsets.
        QCOMPARE(first->x, 400 + 180 + 1710); // sheet 1 under the ticket
        QCOMPARE(first->y, 400 + 8100 + 540);
        // 台數 is 2 on G001 and 0.5 on G002, both within the first band, so both pages end at entry
        // 6. G003 with 1500 takes the 80-entry sheet, so the sheet is chosen per order and not
        // once per run.
        QVERIFY(prints(doc, 1, "6.") && !prints(doc, 1, "7."));
        QVERIFY(prints(doc, 2, "6.") && !prints(doc, 2, "7."));
        QVERIFY(prints(doc, 3, "80.") && prints(doc, 3, "台:"));
        QVERIFY(prints(doc, 1, "客戶單號：") && prints(doc, 1, "PO-1"));
        // Without a customer order number the caption goes as well as the value.
        QVERIFY(!prints(doc, 2, "客戶單號："));
        QVERIFY(prints(doc, 1, "月曆"));           // the job name as stored
        QCOMPARE(itemOf(doc, 1, "急件")->w, 6570); // beside the plate number
        QCOMPARE(itemOf(doc, 2, "急件")->w, 9630);
        QCOMPARE(itemOf(doc, 1, "菊八開")->y, 400 + 1845); // the cut size below it
        QCOMPARE(itemOf(doc, 2, "菊八開正度大尺寸")->y, 400 + 1980);
        QVERIFY(prints(doc, 1, "TEL:  02-1") && !prints(doc, 2, "TEL:  02-1"));
        QCOMPARE(itemOf(doc, 1, "TEL:  02-1")->x, 400 + 2520);
        QVERIFY(prints(doc, 3, "1500"));
    }

    // The print panel's choices reach the two layouts.
    void dispatch_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("withRecords");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("absent");
        // Each row names a caption the chosen layout prints and one that belongs to another
        // layout, so a request routed to the wrong layout fails on one side or the other.
        QTest::newRow("半張點陣2") << 6 << false << "紙品庫存"
                                   << "台：";
        QTest::newRow("半張點陣1 with records") << 1 << true << "台："
                                                << "紙品庫存";
        QTest::newRow("半張點陣1") << 1 << false << "車　　別："
                                   << "台：";
    }
    void dispatch() {
        QFETCH(int, option);
        QFETCH(bool, withRecords);
        storeThreeOrders();
        TicketPrintRequest rq;
        rq.option = option;
        rq.withRecords = withRecords;
        rq.range = orders::PrintRange::single("G002");
        QStringList texts;
        // The callback stands in for the printer: it runs each report it is given and keeps the
        // texts of page 1.
        QVERIFY(RunTicketPrint(rq, [&](report::Report& r) { texts << r.run().texts(1); }));
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        QVERIFY(texts.contains(shown));
        QVERIFY(!texts.contains(absent));
    }

    void paperLabelRuns_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("spare");
        // G001 gives 1000 · 4 = 4,000 runs and 100 · 4 = 400 spare for the whole job. Per form,
        // both are divided by its 台數 of 2.
        QTest::newRow("option 3: whole job") << int(LabelRuns::WholeJob) << "4,000"
                                             << "400";
        QTest::newRow("option 4: per form") << int(LabelRuns::PerForm) << "2,000"
                                            << "200";
    }
    void paperLabelRuns() {
        QFETCH(int, runs);
        storeThreeOrders();
        PaperLabelOptions o;
        o.runs = LabelRuns(runs);
        o.useTypedName = true;
        o.typedName = QStringLiteral("一二三四五六七八九十");
        PaperLabel label(context(orders::PrintRange::single("G001")), o);
        const report::Document doc = label.run();
        QCOMPARE(doc.pages.size(), 1);
        // Of the two possible counts, 4,000 is looked for first, so a per-form label that prints
        // the whole job's count fails against its expected 2,000.
        QTEST(itemOf(doc, 1, "4,000") ? QStringLiteral("4,000") : QStringLiteral("2,000"), "whole");
        QTEST(itemOf(doc, 1, "400") ? QStringLiteral("400") : QStringLiteral("200"), "spare");
        // The typed name replaces the order's own job name, and on this label a blank is put in
        // after the ninth character.
        QVERIFY(prints(doc, 1, "一二三四五六七八九 十"));
        QVERIFY(prints(doc, 1, "裝訂行 ( 02-1 )"));
        QVERIFY(prints(doc, 1, "104/08/15"));
        QVERIFY(prints(doc, 1, "2.000"));
    }

    void plateLabels() {
        storeThreeOrders();
        PlateLabel large(PlateLabelKind::Large, context(orders::PrintRange::all()), true);
        const report::Document a = large.run();
        QCOMPARE(a.pages.size(), 3);
        QCOMPARE(a.pages[0].width, 12240);
        // The plate label gives 台數 with two decimals, the paper label above with three.
        QVERIFY(prints(a, 1, "2.00"));
        PlateLabel small(PlateLabelKind::Small, context(orders::PrintRange::all()), false);
        QCOMPARE(small.run().pages.size(), 3);
    }

    // 合併: the paper label and then the plate label, both printed.
    void combinedPrintsTwo() {
        storeThreeOrders();
        TicketPrintRequest rq;
        rq.option = 8;
        rq.range = orders::PrintRange::single("G003");
        QStringList printed;
        QVERIFY(RunTicketPrint(rq, [&](report::Report& r) { printed << r.run().texts(1).join(u'|'); }));
        // One request calls the callback twice, and the order matters: the paper label is handed
        // over first, the plate label second.
        QCOMPARE(printed.size(), 2);
        QVERIFY(printed[0].contains("紙品標示單"));
        QVERIFY(printed[1].contains("留版標示單"));
        // No order number lies between H and Z, so the call must return false without reaching the
        // callback.
        rq.range = {"H", "Z"};
        QVERIFY(!RunTicketPrint(rq, [&](report::Report&) { QFAIL("nothing to print"); }));
    }

    // One layout of each family as a PDF, for a look by eye.
    void pdfs() {
        const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
        // Without the variable the slot is skipped before it stores anything, so normal runs write
        // no files.
        if (dir.isEmpty()) QSKIP("ZANTHE_SCREENSHOT_DIR not set");
        storeThreeOrders();
        orders::FillOrderDetailReport(orders::PrintRange::all(), orders::DetailRows::TenPerOrder);
        const auto ctx = context(orders::PrintRange::single("G001"));
        FullSheetTicket full(FullSheet::WithLines, ctx);
        HalfSheetTicket half(HalfSheet::DotMatrix, ctx);
        HalfSheetTicket stock(HalfSheet::DotMatrixStock, ctx);
        TicketWithRecords records(ctx);
        TicketWithRecords records80(context(orders::PrintRange::single("G003"))); // the densest sheet
        PaperLabel paper(ctx, {});
        PlateLabel plate(PlateLabelKind::FullPage, ctx, false);
        // The array holds plain pointers to the reports above, which must stay alive until the
        // loop has run them all.
        const std::pair<report::Report*, const char*> all[] = {
            {&full, "ticket_full1"},      {&half, "ticket_dotmatrix"},      {&stock, "ticket_dotmatrix2"},
            {&records, "ticket_records"}, {&records80, "ticket_records80"}, {&paper, "label_paper"},
            {&plate, "label_plate1"}};
        for (const auto& [r, name] : all) {
            const report::Document doc = r->run();
            report::writePdf(doc, dir + "/" + name + ".pdf");
            report::pageImage(doc.pages.first(), 60).save(dir + "/" + name + ".png");
        }
    }
};

ZANTHE_TEST_CLASS(WorkTicketLayoutsTest)
#include "work_ticket_layouts_test.moc"
