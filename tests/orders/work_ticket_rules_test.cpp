// The field rules the work tickets and labels share, and the rows they read.

#include "db/db.h"
#include "orders/work_ticket_rules.h"
#include "orders/work_ticket_source.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace orders::tickets;

// Pins down the small rules that turn stored text into what a ticket or label prints, then the
// queries that supply the rows. The early slots are mostly tables of inputs and expected texts
// passed to one function, with no rows needed. The later ones insert papers, vendors or orders
// first, because the stock lookup, the vendor phone and the row sources read the database. Empty,
// blank and unreadable input recurs throughout, since order fields are text and a ticket must
// still print when they are not filled in.
class WorkTicketRulesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void dateInWords_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("words");
        QTest::newRow("leading zeros dropped") << "1040815"
                                               << "104 年 8 月 15 日";
        // The year takes the first three digits, so 099 becomes 99; month and day are read as
        // numbers in the same way.
        QTest::newRow("two-digit year") << "0991201"
                                        << "99 年 12 月 1 日";
        QTest::newRow("empty date") << ""
                                    << "0 年 0 月 0 日";
    }
    void dateInWords() {
        QFETCH(QString, date);
        QFETCH(QString, words);
        QCOMPARE(DateInWords(date), words);
    }

    void jobName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("printed");
        // A Chinese character counts as two bytes, so fifteen of them fill the first part exactly
        // and no break is put in.
        const QString c15 = QString(15, QChar(0x5370)); // 印 × 15 = 30 bytes
        QTest::newRow("exactly 30 bytes") << c15 << c15;
        QTest::newRow("16 Chinese characters") << c15 + "刷" << c15 + " 刷";
        // ABC and 13 characters take 3 + 26 = 29 bytes. The next character would reach 31, so the
        // break comes before it and the first part stays one byte short.
        QTest::newRow("mixed, break before a character that would split")
            << "ABC" + QString(14, QChar(0x5370)) + "XYZ"
            << "ABC" + QString(13, QChar(0x5370)) + " 印XYZ";
        // The second part is what follows the first: no character doubled, none lost.
        QTest::newRow("a byte-order mark in the first part")
            << QStringLiteral("AB\uFEFF") + c15 << QStringLiteral("AB\uFEFF") + c15.left(13) + " 印印";
        // Outer blanks are removed before the name is measured, so they neither print nor use up
        // room.
        QTest::newRow("trimmed first") << "  短名  "
                                       << "短名";
    }
    void jobName() {
        QFETCH(QString, name);
        QFETCH(QString, printed);
        QCOMPARE(BreakJobName(name), printed);
    }

    void reams_data() {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("spare");
        QTest::addColumn<QString>("reams");
        QTest::addColumn<QString>("sheets");
        // Quantity and spare are added before the split into reams of 500: 760 sheets make 1 ream
        // and 260 sheets.
        QTest::newRow("730 + 30") << "730"
                                  << "30"
                                  << "1"
                                  << "260";
        QTest::newRow("1200 + 100") << "1200"
                                    << "100"
                                    << "2"
                                    << "300";
        QTest::newRow("empty") << ""
                               << ""
                               << "0"
                               << "0";
        // Thousands separators are accepted on input and put back on output: 600,000 / 500 = 1,200
        // reams. The unreadable spare counts as zero and does not spoil the sum.
        QTest::newRow("grouped thousands") << "600,000"
                                           << "abc"
                                           << "1,200"
                                           << "0";
        // The sum is rounded to whole sheets before it is split. 499.5 becomes 500, which is one
        // full ream; splitting first would leave no ream at all.
        QTest::newRow("half to even") << "499.5"
                                      << ""
                                      << "1"
                                      << "0";
    }
    void reams() {
        QFETCH(QString, qty);
        QFETCH(QString, spare);
        const ReamsSheets r = PaperInReams(qty, spare);
        QTEST(r.reams, "reams");
        QTEST(r.sheets, "sheets");
    }

    void counts_data() {
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("spare");
        // With the fixed inputs of counts(), 1000 · 8 = 8,000 and 100 · 8 = 800; two forms halve
        // both.
        QTest::newRow("two forms divide") << "2"
                                          << "4,000"
                                          << "400";
        QTest::newRow("exactly one") << "1"
                                     << "8,000"
                                     << "800";
        // 8000 / 1500 is about 5.33 and prints as 5; 800 / 1500 is about 0.53 and prints as 1.
        // Each count is rounded on its own.
        QTest::newRow("1500 forms") << "1500"
                                    << "5"
                                    << "1";
        // Division applies only above one. Dividing by 0.5 would double the count to 16,000, so
        // the product is left as it is.
        QTest::newRow("below one: undivided") << "0.5"
                                              << "8,000"
                                              << "800";
        // Zero, empty and unreadable forms take the same undivided path, which also keeps them
        // from becoming a divisor.
        QTest::newRow("zero") << "0"
                              << "8,000"
                              << "800";
        QTest::newRow("empty") << ""
                               << "8,000"
                               << "800";
        QTest::newRow("not a number") << "台"
                                      << "8,000"
                                      << "800";
    }
    void counts() {
        QFETCH(QString, forms);
        const Counts c = ActualAndSpare("1000", "100", "8", forms);
        QTEST(c.actual, "actual");
        QTEST(c.spare, "spare");
    }

    void marks_data() {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("printed");
        // Only the exact text "V" turns into the caption. The match is case-sensitive and
        // untrimmed, so "v" and "V " print as they were stored.
        QTest::newRow("V") << "V"
                           << "紙到";
        QTest::newRow("lower-case v") << "v"
                                      << "v";
        QTest::newRow("V with a blank") << "V "
                                        << "V ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void marks() {
        QFETCH(QString, mark);
        QTEST(MarkText(mark, "紙到"), "printed");
    }

    void finished_data() {
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("caption");
        // The finished quantity wins over the contract quantity. It is trimmed but otherwise
        // printed as typed, with no grouping and no unit.
        QTest::newRow("finished quantity") << " 5000 "
                                           << "1000"
                                           << "5000"
                                           << "成品數量";
        // The fallback is treated as a number: it is grouped and gets the unit, so 1000 becomes
        // "1,000 張".
        QTest::newRow("contract quantity with unit") << ""
                                                     << "1000"
                                                     << "1,000 張"
                                                     << "成品數量";
        // A contract quantity of zero counts as none. The value stays empty and the caption
        // changes to 完工數量.
        QTest::newRow("zero contract quantity") << ""
                                                << "0"
                                                << ""
                                                << "完工數量";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << ""
                                 << "完工數量";
    }
    void finished() {
        QFETCH(QString, finished);
        QFETCH(QString, qty);
        QTEST(FinishedQuantity(finished, qty, "張"), "value");
        // The caption is worked out from the same two inputs as the value, so the two functions
        // must agree on when a quantity is present.
        QTEST(FinishedQuantityCaption(finished, qty), "caption");
    }

    void phone_data() {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        // When phones are not asked for, the text is empty as well as hidden, so neither number
        // can slip through.
        QTest::newRow("not asked") << false << "02-1"
                                   << "0912" << false << "";
        // The brackets mark the mobile number only when it follows a phone number; a mobile number
        // alone stands without them.
        QTest::newRow("both") << true << " 02-1 "
                              << "0912" << true << "02-1 ( 0912 )";
        QTest::newRow("mobile only") << true << ""
                                     << "0912" << true << "0912";
        QTest::newRow("phone only") << true << "02-1"
                                    << "" << true << "02-1";
        // Visibility follows the request and not the data, so the caption remains for a number to
        // be written in by hand.
        QTest::newRow("neither: caption beside an empty field") << true << ""
                                                                << "" << true << "";
    }
    void phone() {
        QFETCH(bool, asked);
        QFETCH(QString, phone);
        QFETCH(QString, mobile);
        const Phone p = CustomerPhone(asked, phone, mobile);
        QTEST(p.visible, "visible");
        QTEST(p.text, "text");
    }

    void smallRules() {
        QCOMPARE(CutSizeText(" 10x20 "), QStringLiteral("裁切: 10x20"));
        // Blank input gives an empty string and not a bare caption, so a ticket shows nothing
        // where there is no cut size. The plate text follows the same rule.
        QCOMPARE(CutSizeText("  "), QString());
        QCOMPARE(PlateText("P-7"), QStringLiteral("版號：P-7"));
        QCOMPARE(PlateText(""), QString());
        QCOMPARE(TicketHeading("大印刷"), QStringLiteral("大印刷－工作傳票"));
        // A blank unit falls back to 車, while a stored one is kept.
        QCOMPARE(RunUnit(" "), QStringLiteral("車"));
        QCOMPARE(RunUnit("張"), QStringLiteral("張"));
        // Blanks alone do not count as a downstream vendor.
        QVERIFY(!ShowsDownstream("   "));
        QVERIFY(ShowsDownstream("裝訂行"));
    }

    void recordSheet_data() {
        QTest::addColumn<QString>("forms");
        QTest::addColumn<int>("sheet");
        // Empty and unreadable text both give sheet 1, as a small number would.
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("not a number") << "x" << 1;
        QTest::newRow("5") << "5" << 1;
        // A value just above a bound already belongs to the next sheet. Bands compared after
        // rounding to fewer decimals would send 5.00005 back to sheet 1.
        QTest::newRow("5.00005: no gap") << "5.00005" << 2;
        QTest::newRow("10") << "10" << 2;
        QTest::newRow("10.00005") << "10.00005" << 3;
        QTest::newRow("20") << "20" << 3;
        QTest::newRow("20.5") << "20.5" << 4;
        // Upper bounds are inclusive up to 70, which is sheet 8. Whatever is larger goes to sheet
        // 9, which has no upper limit.
        QTest::newRow("60") << "60" << 7;
        QTest::newRow("70") << "70" << 8;
        QTest::newRow("70.00005") << "70.00005" << 9;
        QTest::newRow("200") << "200" << 9;
    }
    void recordSheet() {
        QFETCH(QString, forms);
        QTEST(RecordSheetFor(forms), "sheet");
    }

    void labelRules_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<QString>("spare");
        QTest::addColumn<QString>("printedForms");
        const int whole = int(LabelRuns::WholeJob), per = int(LabelRuns::PerForm);
        // With the fixed inputs of labelRules(), 1000 · 4 = 4,000 runs and 100 · 4 = 400 spare;
        // this kind ignores the forms when it counts.
        QTest::newRow("option 3") << whole << "2"
                                  << "4,000"
                                  << "400"
                                  << "2.000";
        QTest::newRow("option 4") << per << "2"
                                  << "2,000"
                                  << "200"
                                  << "2.000";
        // As on the tickets, forms below one do not divide the counts, but the label still prints
        // them, with three decimals.
        QTest::newRow("option 4, below one") << per << "0.5"
                                             << "4,000"
                                             << "400"
                                             << "0.500";
        // Exactly one form prints as a plain "1", without the decimals that other values get.
        QTest::newRow("option 4, one form") << per << "1"
                                            << "4,000"
                                            << "400"
                                            << "1";
        // Divided by the number, not by its printed text (1,500.000 would read 1).
        QTest::newRow("option 4, 1500 forms") << per << "1500"
                                              << "3"
                                              << "0"
                                              << "1,500.000";
    }
    void labelRules() {
        QFETCH(int, kind);
        QFETCH(QString, forms);
        const LabelRunCounts r = LabelPressRuns(LabelRuns(kind), "1000", "100", "4", forms);
        QTEST(r.runs, "runs");
        QTEST(r.spare, "spare");
        QTEST(LabelForms(forms), "printedForms");
    }

    void labelText() {
        // The flag asks for the phone number. It is put in brackets after the name, and the
        // brackets go when there is no number or it was not asked for.
        QCOMPARE(LabelFinisher(true, "裝訂行", "02-1"), QStringLiteral("裝訂行 ( 02-1 )"));
        QCOMPARE(LabelFinisher(true, "裝訂行", ""), QStringLiteral("裝訂行"));
        QCOMPARE(LabelFinisher(false, "裝訂行", "02-1"), QStringLiteral("裝訂行"));
        // With no vendor name the bracketed phone stands alone, without a leading blank.
        QCOMPARE(LabelFinisher(true, "", "02-1"), QStringLiteral("( 02-1 )"));
        // Blanks are trimmed before measuring: three Chinese characters and five digits make 6 + 5
        // = 11 bytes. One more digit makes 12, which is too long for the large type.
        QVERIFY(LabelSizeInLargeType(" 菊八開12345 ")); // 11 bytes
        QVERIFY(!LabelSizeInLargeType("菊八開123456"));
    }

    void paperStock_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("reams");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("printed");
        // A part that is zero is left out, and a part standing alone has a blank before its unit;
        // with both present the form is the tighter "3令 100張".
        QTest::newRow("customer paper, reams only") << "客戶紙"
                                                    << "C01"
                                                    << "12"
                                                    << "0"
                                                    << "12 令";
        QTest::newRow("sheets only") << "客戶紙"
                                     << "C01"
                                     << "0"
                                     << "250"
                                     << "250 張";
        QTest::newRow("both") << "客戶紙"
                              << "C01"
                              << "3"
                              << "100"
                              << "3令 100張";
        // Empty and unreadable stock both count as zero, so nothing is printed even though the
        // paper record exists.
        QTest::newRow("neither") << "客戶紙"
                                 << "C01"
                                 << ""
                                 << "x"
                                 << "";
        // For 客戶紙 the customer code is part of the match: the record belongs to C02 and the lookup
        // asks for C01, so its stock must not show.
        QTest::newRow("another customer's paper") << "客戶紙"
                                                  << "C02"
                                                  << "3"
                                                  << "100"
                                                  << "";
        // Company paper is found by category, name, size and weight alone; the customer passed in
        // does not narrow it.
        QTest::newRow("company paper, no customer code") << "公司紙"
                                                         << ""
                                                         << "5"
                                                         << "0"
                                                         << "5 令";
    }
    void paperStock() {
        QFETCH(QString, category);
        QFETCH(QString, customer);
        QFETCH(QString, reams);
        QFETCH(QString, sheets);
        testsupport::insertRow(
            "紙品資料",
            {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存令數", "庫存張數"},
            QStringList{"P1", category, "道林", "菊全", "80", customer, reams, sheets});
        // The paper name is passed with blanks around it and must still match the stored one, so
        // the lookup trims its input.
        QTEST(PaperStockText(category, " 道林 ", "菊全", "80", "C01"), "printed");
        // The same stock row is present here, so an empty result shows that the name takes part in
        // the match.
        QCOMPARE(PaperStockText(category, "銅版", "菊全", "80", "C01"), QString());
    }

    void vendorPhone() {
        // Two vendors share one short name, and V2 is stored first. The expected number is that of
        // V1, so the lower vendor code decides and not the order of insertion.
        testsupport::insertRow("廠商資料", {"廠商代號", "廠商簡稱", "電話1"},
                               QStringList{"V2", "裝訂行", "02-2"});
        testsupport::insertRow("廠商資料", {"廠商代號", "廠商簡稱", "電話1"},
                               QStringList{"V1", "裝訂行", " 02-1 "});
        QCOMPARE(GetVendorPhone("裝訂行"), QStringLiteral("02-1"));
        QString error;
        // An unknown vendor is an ordinary empty answer: the error text stays empty, which lets a
        // caller tell it from a failed query.
        QCOMPARE(GetVendorPhone("無此廠商", &error), QString());
        QCOMPARE(error, QString());
    }

    // The sources give every column the layouts read, on both backends.
    void sourceColumns_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QStringList>("columns");
        // The layouts find these columns by name, so renaming one in a source query would break
        // them even though the SQL still runs.
        const QStringList order{
            "訂單單號",  "接單日期",     "客戶代號",  "客戶簡稱",     "電話1",     "行動電話",  "下單號碼",
            "印件名稱1", "印件名稱2",    "開數1",     "開數2",        "裁切尺寸",  "來紙尺寸",  "用紙種類1",
            "用紙種類2", "用紙數量1",    "用紙數量2", "來紙單位",     "台數",      "色數正",    "色數反",
            "顏色",      "版別說明",     "版務",      "版號",         "紙到",      "版到",      "看印",
            "樣本",      "頭手完成尺寸", "頭手數量",  "頭手單位",     "成品數量",  "預交日期",  "預交星期",
            "備註1",     "備註5",        "下游加工",  "下游加工電話", "車別",      "加工製程1", "加工製程4",
            "廠商1",     "廠商4",        "紙品類別",  "紙品尺寸",     "表尾備註1", "表尾備註3"};
        QTest::newRow("工作傳票_半張") << int(TicketSource::HalfSheet) << order;
        // The full-sheet source repeats the order columns on each row and adds those of the detail
        // line.
        QTest::newRow("工作傳票_全張")
            << int(TicketSource::FullSheet)
            << order + QStringList{"序", "項目", "廠商簡稱", "內容", "數量", "單位", "廠商電話"};
        QTest::newRow("標示單") << int(TicketSource::Labels)
                                << QStringList{"訂單單號",  "接單日期",  "客戶簡稱",  "印件名稱1",
                                               "印件名稱2", "台數",      "版號",      "下單號碼",
                                               "下游加工",  "來紙尺寸",  "用紙數量1", "用紙數量2",
                                               "用紙種類1", "用紙種類2", "開數1",     "開數2",
                                               "電話1",     "單位",      "完工數量2"};
    }
    void sourceColumns() {
        QFETCH(int, source);
        QFETCH(QStringList, columns);
        testsupport::insertRow("客戶資料", {"客戶代號", "客戶簡稱", "電話1"},
                               QStringList{"C01", "大客戶", "02-9"});
        testsupport::insertRow("廠商資料", {"廠商代號", "廠商簡稱", "電話1"},
                               QStringList{"V1", "裝訂行", "02-1"});
        testsupport::insertRow("訂單作業", {"訂單單號", "客戶代號", "下游加工"},
                               QStringList{"E001", "C01", "裝訂行"});
        testsupport::insertRow("訂單明細", {"訂單單號", "序", "項目", "廠商代號"},
                               QVariantList{"E001", 1, "上光", "V1"});
        // Only the full-sheet source's rows are checked for lines, but the fill is done for all
        // three; it must come before the query runs.
        orders::FillOrderDetailReport(orders::PrintRange::all(), orders::DetailRows::TenPerOrder);
        const SourceQuery sq = TicketRows(TicketSource(source), orders::PrintRange::single("E001"));
        QSqlQuery q = db::exec(sq.sql, sq.args);
        QVERIFY(q.next());
        for (const QString& c : columns)
            QVERIFY2(q.record().indexOf(c) >= 0, qPrintable(c));
        QCOMPARE(q.value(q.record().indexOf("訂單單號")).toString(), QStringLiteral("E001"));
        if (TicketSource(source) == TicketSource::FullSheet) {
            QCOMPARE(q.value("廠商電話").toString(), QStringLiteral("02-1"));
            // Counting starts at 1 because q.next() has already moved to the first row. One stored
            // line is padded to the ten rows a ticket needs.
            int rows = 1;
            while (q.next())
                ++rows;
            QCOMPARE(rows, 10);
        } else if (TicketSource(source) == TicketSource::HalfSheet) {
            QCOMPARE(q.value("下游加工電話").toString(), QStringLiteral("02-1"));
            QCOMPARE(q.value("客戶簡稱").toString(), QStringLiteral("大客戶"));
        } else {
            // In the label source 電話1 is the phone of the downstream vendor, 02-1, and not the
            // customer's 02-9. The name alone does not tell which one a source delivers.
            QCOMPARE(q.value("電話1").toString(), QStringLiteral("02-1"));
        }
    }

    void rangeFindsRows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("found");
        // With "-8" as the lower value, the upper value names the one order wanted; left empty, it
        // matches no order.
        QTest::newRow("-8 by the upper value") << "-8"
                                               << "F002" << true;
        QTest::newRow("-8 of a missing order") << "-8"
                                               << "" << false;
        // "-9" finds rows with no upper value given.
        QTest::newRow("-9") << "-9"
                            << "" << true;
        QTest::newRow("range") << "F000"
                               << "F001" << true;
        // Reversed bounds are not swapped; the range is simply empty.
        QTest::newRow("first above the last") << "F002"
                                              << "F001" << false;
        // Order numbers compare as text: F001A sorts after F001, and F001Z still sorts before
        // F002, so neither stored order falls inside.
        QTest::newRow("between orders") << "F001A"
                                        << "F001Z" << false;
    }
    void rangeFindsRows() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // These orders have no customer, vendor or lines, so they are found only if a source keeps
        // orders whose related records are absent.
        testsupport::insertRow("訂單作業", {"訂單單號"}, QStringList{"F001"});
        testsupport::insertRow("訂單作業", {"訂單單號"}, QStringList{"F002"});
        QTEST(HasTicketRows(TicketSource::HalfSheet, {from, to}), "found");
        QTEST(HasTicketRows(TicketSource::Labels, {from, to}), "found");
    }
};

ZANTHE_TEST_CLASS(WorkTicketRulesTest)
#include "work_ticket_rules_test.moc"
