// What the payment prints read and lay out: the selection over 付款銷帳明細表, the
// remembered cheque options and margins (also two stations at once), the cheque
// date boxes, and the cheques, the payment list and the sign-back slips as page models.

#include "core/rocdate.h"
#include "payables/payment_print_store.h"
#include "payables/payment_reports.h"
#include "report/format.h"
#include "report/page.h"
#include "stations.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace payables;

// QTest keeps table values in a QVariant, so the enums used as column types have to be known to
// the meta-type system before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(payables::PaymentDocument)
Q_DECLARE_METATYPE(payables::ChequeStyle)
Q_DECLARE_METATYPE(payables::ChequeForm)

namespace {

// Puts in the one row that the view takes both vendor names from.
void vendor(const QString& code, const QString& shortName, const QString& fullName) {
    testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱", "廠商全銜"},
                           QVariantList{code, shortName, fullName});
}

// Derives most columns from the number: "1141201001" gives the date 1141201, the month 11412 and
// the cheque number AB001. The total is cheque plus cash. A cash-only payment still gets a cheque
// number and a due date, so only its amount of 0 marks it as having no cheque.
void payment(const QString& number, const QString& code, double cheque, double cash,
             const QString& due = QStringLiteral("1141231")) {
    testsupport::insertRow(QStringLiteral("付款銷帳資料"),
                           {"付款單號", "廠商代號", "日期", "支票金額", "支票號碼", "到期日", "付款銀行", "現金",
                            "合計", "請款年月"},
                           QVariantList{number, code, number.left(7), cheque, QStringLiteral("AB%1").arg(number.right(3)),
                                        due, QStringLiteral("台灣銀行"), cash, cheque + cash, number.left(5)});
}

// Two vendors and a payment of a vendor without a row.
void fourPayments() {
    // The tests below rest on these figures: two payments with a cheque (1000 and 300), two with
    // cash only, totals of 1000, 500, 500 and 100. V3 deliberately gets no vendor row, and its
    // payment falls in the next year, so open ends have to reach across the year.
    vendor(QStringLiteral("V1"), QStringLiteral("甲廠"), QStringLiteral("甲廠股份有限公司"));
    vendor(QStringLiteral("V2"), QStringLiteral("乙廠"), QStringLiteral("乙廠有限公司"));
    payment(QStringLiteral("1141201001"), QStringLiteral("V1"), 1000, 0);
    payment(QStringLiteral("1141205001"), QStringLiteral("V2"), 0, 500);
    payment(QStringLiteral("1141210001"), QStringLiteral("V1"), 300, 200);
    payment(QStringLiteral("1150105001"), QStringLiteral("V3"), 0, 100);
}

// Runs the SQL that PaymentPrintSelection builds, with its arguments, and keeps the order of the
// result, so comparing lists checks the sorting as well as the choice.
QStringList selected(const PaymentPrintOptions& o) {
    const PaymentSelection s = PaymentPrintSelection(o);
    QSqlQuery q = db::exec(s.sql, s.args);
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("付款單號")).toString();
    return out;
}

// The item of a text on a page; an empty rect when it is not there.
QRect at(const report::Document& doc, int page, const QString& text) {
    // Compares the whole text and returns the first item that has it. A missing text gives a null
    // rect whose corner is (0, 0), so position checks fail on it instead of crashing.
    for (const report::Item& it : doc.pages[page - 1].items)
        if (it.type == report::Item::Text && it.text == text) return it.rect();
    return {};
}

// A text counts only as a complete item: "V1" is not found in "甲廠 (V1)". The checks that something
// is not printed rely on this.
bool anywhere(const report::Document& doc, const QString& text) {
    for (int p = 1; p <= doc.pages.size(); ++p)
        if (doc.texts(p).contains(text)) return true;
    return false;
}

// Sets no byDate, so the bounds are read as payment numbers unless the test switches it on itself.
// Empty bounds leave that end open.
PaymentPrintOptions numbers(const QString& from, const QString& to, PaymentDocument d = PaymentDocument::List) {
    PaymentPrintOptions o;
    o.document = d;
    o.from = from;
    o.to = to;
    o.letterhead.CompanyName = QStringLiteral("合興印刷");
    o.letterhead.CompanyPhone = QStringLiteral("02-1234567");
    o.letterhead.CompanyFax = QStringLiteral("02-7654321");
    return o;
}

} // namespace

class PaymentPrintTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Range by dates or numbers (open ends), vendor text by code or short name
    // (typed % matching literally), cheques only; a payment whose vendor has no row
    // is selected too.
    void selection_data() {
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("vendorText");
        QTest::addColumn<PaymentDocument>("document");
        QTest::addColumn<QStringList>("numbers");
        const auto list = PaymentDocument::List, cheques = PaymentDocument::Cheques;
        // The upper bound 1141209 lies one day before the third payment, which must stay out.
        QTest::newRow("date range") << true << "1141201" << "1141209" << "" << list
                                    << QStringList{"1141201001", "1141205001"};
        // The open end also takes in 1150105001, the payment of the vendor without a row, so the
        // join must not drop it.
        QTest::newRow("date range open end") << true << "1141205" << "" << "" << list
                                             << QStringList{"1141205001", "1141210001", "1150105001"};
        QTest::newRow("number range open end") << false << "1141205001" << "" << "" << list
                                               << QStringList{"1141205001", "1141210001", "1150105001"};
        // The start is a null text here and an empty one in other rows; both have to mean no lower
        // bound.
        QTest::newRow("number range open start") << false << QString() << "1141205001" << "" << list
                                                 << QStringList{"1141201001", "1141205001"};
        // Typed in lower case, the code must still find V2.
        QTest::newRow("vendor by code") << false << "" << "" << "v2" << list << QStringList{"1141205001"};
        // One character of the short name is enough to find 甲廠.
        QTest::newRow("vendor by short name") << true << "" << "" << "甲" << list
                                              << QStringList{"1141201001", "1141210001"};
        // Taken as a wildcard, the sign would match every vendor; as a literal it matches none of
        // them.
        QTest::newRow("typed percent matches literally") << false << "" << "" << "%" << list << QStringList{};
        // 1141210001 pays 300 by cheque and 200 in cash and is kept; a cheque amount of 0 is what
        // drops the other two.
        QTest::newRow("cheques only") << true << "" << "" << "" << cheques
                                      << QStringList{"1141201001", "1141210001"};
        // The range does hold a payment, but a cash one, so nothing is left to print.
        QTest::newRow("cash-only range for cheques") << false << "1141205001" << "1141205001" << "" << cheques
                                                     << QStringList{};
    }
    void selection() {
        QFETCH(bool, byDate);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, vendorText);
        QFETCH(PaymentDocument, document);
        QFETCH(QStringList, numbers);
        fourPayments();
        PaymentPrintOptions o;
        o.byDate = byDate;
        o.from = from;
        o.to = to;
        o.vendorText = vendorText;
        o.document = document;
        QCOMPARE(selected(o), numbers);
        // The count must follow the same conditions as the selection, or the number of payments
        // announced would differ from what is printed.
        QCOMPARE(CountPaymentsToPrint(o), int(numbers.size()));
    }

    // The view carries the header with the vendor's names; no vendor row leaves them empty.
    void viewJoinsTheVendor() {
        fourPayments();
        // Sorted by number, so the first row is V1's cheque of 1000 and the fourth is V3's
        // payment.
        QSqlQuery q = db::exec(QStringLiteral(
            R"(SELECT "廠商簡稱", "廠商全銜", "合計", "支票號碼" FROM "付款銷帳明細表" ORDER BY "付款單號")"));
        QVERIFY(q.next());
        QCOMPARE(db::text(q, 0), QStringLiteral("甲廠"));
        QCOMPARE(db::text(q, 1), QStringLiteral("甲廠股份有限公司"));
        QCOMPARE(db::val(q.value(2)), 1000.0);
        QCOMPARE(db::text(q, 3), QStringLiteral("AB001"));
        // Steps from the first row to the fourth, which also proves that the view keeps the
        // payment whose vendor is missing.
        for (int i = 0; i < 3; ++i)
            QVERIFY(q.next());
        // Null rather than an empty text: no vendor row was joined.
        QVERIFY(q.value(0).isNull());
    }

    // Saved options come back; stored values the window does not know choose capitals
    // (style) or leave the bank alone (form); no row leaves both.
    void chequeOptions_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("row");
        QTest::addColumn<ChequeStyle>("loadedStyle");
        QTest::addColumn<int>("loadedForm"); // -1 none
        QTest::newRow("figures, 國泰世華") << "1" << "1" << true << ChequeStyle::Figures << 1;
        QTest::newRow("capitals, 台灣中小企銀") << "2" << "2" << true << ChequeStyle::Capitals << 2;
        QTest::newRow("capitals, 玉山銀行") << "2" << "3" << true << ChequeStyle::Capitals << 3;
        // Style and bank are read independently: an unknown bank still lets the stored figures
        // style through.
        QTest::newRow("unknown bank") << "1" << "7" << true << ChequeStyle::Figures << -1;
        QTest::newRow("unknown style reads capitals") << "x" << "1" << true << ChequeStyle::Capitals << 1;
        // The style given here is only a filler, because the test returns before comparing it when
        // there is no row.
        QTest::newRow("no row") << "" << "" << false << ChequeStyle::Figures << -1;
    }
    void chequeOptions() {
        QFETCH(QString, style);
        QFETCH(QString, form);
        QFETCH(bool, row);
        QFETCH(ChequeStyle, loadedStyle);
        QFETCH(int, loadedForm);
        // Empties the table first so that "no row" really has none and the other cases have
        // exactly the one inserted below.
        db::exec(QStringLiteral(R"(DELETE FROM "支票種類")"));
        if (row)
            testsupport::insertRow(QStringLiteral("支票種類"), {"數字型態", "支票種類"}, QStringList{style, form});
        const auto loaded = LoadChequeOptions();
        // An empty optional stands for no row at all, which differs from a row whose bank is
        // unknown; that one has a value with an empty form.
        QCOMPARE(loaded.has_value(), row);
        if (!row) return;
        QCOMPARE(loaded->style, loadedStyle);
        QCOMPARE(loaded->form ? int(*loaded->form) : -1, loadedForm);
    }

    void chequeOptionsSaved() {
        // Two different pairs in turn, so the second save has to replace the first rather than
        // merely find a table already filled.
        for (auto [style, form] : {std::pair{ChequeStyle::Capitals, ChequeForm::Esun},
                                   std::pair{ChequeStyle::Figures, ChequeForm::Sme}}) {
            SaveChequeOptions(style, form);
            QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "支票種類")")).toInt(), 1);
            const auto loaded = LoadChequeOptions();
            QCOMPARE(loaded->style, style);
            QCOMPARE(*loaded->form, form);
        }
        // Read past the loader, this pins the stored code itself: the last form saved is written
        // as "2", the value the loading test reads back as 台灣中小企銀.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "支票種類" FROM "支票種類")")).toString(), QStringLiteral("2"));
    }

    // The dialog's texts: "200" for no row or an empty value; the print's twips.
    void margins_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("shownTop");
        QTest::addColumn<QString>("shownLeft");
        QTest::addColumn<int>("twipsTop");
        QTest::addColumn<int>("twipsLeft");
        QTest::newRow("no row") << false << "" << "" << "200" << "200" << 200 << 200;
        // Each margin falls back on its own: the empty left becomes 200 while the top keeps its
        // 360.
        QTest::newRow("an empty value") << true << "360" << "" << "360" << "200" << 360 << 200;
        // Zero is a real margin and must not be taken for an empty value, which would turn it into
        // 200.
        QTest::newRow("numbers") << true << "0" << "1440" << "0" << "1440" << 0 << 1440;
        // The dialog shows the stored text unchanged, while the print reads only its leading
        // digits: "12x" gives 12 and "abc" gives 0.
        QTest::newRow("text that is no number") << true << "abc" << "12x" << "abc" << "12x" << 0 << 12;
    }
    void margins() {
        QFETCH(bool, row);
        QFETCH(QString, top);
        QFETCH(QString, left);
        if (row) testsupport::insertRow(QStringLiteral("支票設定"), {"上邊界", "左邊界"}, QStringList{top, left});
        const ChequeMargins m = LoadChequeMargins();
        // QTEST compares with the named column of the current row, which is why the expected
        // values are not fetched above.
        QTEST(m.top, "shownTop");
        QTEST(m.left, "shownLeft");
        // The twips are worked out from the loaded texts, so the fallback of 200 has already been
        // applied by then.
        QTEST(MarginTwips(m.top), "twipsTop");
        QTEST(MarginTwips(m.left), "twipsLeft");
    }

    // Saving twice leaves one row; an empty box is stored as an empty text.
    void marginsSaved() {
        SaveChequeMargins({QStringLiteral("360"), QStringLiteral(" 90 ")});
        // The left margin is a null QString on purpose. It has to reach the table as an empty
        // text, not as NULL, which the isNull check below tells apart.
        SaveChequeMargins({QStringLiteral("400"), QString()});
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "上邊界", "左邊界" FROM "支票設定")"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("400"));
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(1).toString(), QString());
        // A second row here would mean that saving added to the first save instead of replacing
        // it.
        QVERIFY(!q.next());
    }

    // Two stations rewriting options and margins at once: one row of each, never none.
    void twoStationsKeepOneRow() {
        // The number passed in tells the stations apart and picks their values, so they keep
        // overwriting each other for twenty rounds.
        const QStringList results = testsupport::runTwoStations([](int which) {
            for (int i = 0; i < 20; ++i) {
                SaveChequeOptions(which ? ChequeStyle::Capitals : ChequeStyle::Figures,
                                  which ? ChequeForm::Esun : ChequeForm::Cathay);
                SaveChequeMargins({QString::number(100 + which), QString::number(i)});
            }
            return QStringList{};
        });
        // The function hands back an empty list, so any text in the results makes the test fail.
        QCOMPARE(results, QStringList{});
        // Which station's values win is left open, as it depends on timing; what must hold is the
        // single row, neither doubled nor gone.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "支票種類")")).toInt(), 1);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "支票設定")")).toInt(), 1);
    }

    void dateBoxes_data() {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QStringList>("boxes");
        // The last four characters are month and day and whatever stands before them is the year.
        // Leading zeros are dropped, so "0105" prints as 1 and 5.
        QTest::newRow("seven characters") << "1140105" << QStringList{"114", "1", "5"};
        QTest::newRow("six characters") << "990105" << QStringList{"99", "1", "5"};
        QTest::newRow("month and day of two digits") << "1141231" << QStringList{"114", "12", "31"};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
        // Only lengths of six and seven are split; any other length leaves all three boxes empty
        // rather than printing part of a date.
        QTest::newRow("five characters") << "11401" << QStringList{"", "", ""};
        QTest::newRow("eight characters") << "20250105" << QStringList{"", "", ""};
    }
    void dateBoxes() {
        QFETCH(QString, due);
        const auto b = ChequeDateBoxes(due);
        QTEST((QStringList{b[0], b[1], b[2]}), "boxes");
    }

    void amountLine() {
        QCOMPARE(ChequeAmountLine(12345, ChequeStyle::Figures), QStringLiteral("$ 12,345 ※"));
        // The amount is larger than a 32-bit integer can hold, so a conversion to int on the way
        // would show here.
        QCOMPARE(ChequeAmountLine(9999999999.0, ChequeStyle::Figures), QStringLiteral("$ 9,999,999,999 ※"));
        // In capitals every place below the leading digit is written out, zeros included, down to
        // 元整.
        QCOMPARE(ChequeAmountLine(20000, ChequeStyle::Capitals), QStringLiteral("貳萬零仟零佰零拾零元整"));
    }

    // Each form: the printed fields at the margin plus their place, the date boxes,
    // the amount line and figures; one cheque a page; hidden fields print nothing.
    void chequeForms_data() {
        // Positions are given relative to the form, apart from the margins, so the same numbers
        // hold wherever the form lies on the paper. The margins column holds what is expected on
        // paper, not what the options ask for.
        QTest::addColumn<ChequeForm>("form");
        QTest::addColumn<ChequeStyle>("style");
        QTest::addColumn<QPoint>("year");   // left, top on the form
        QTest::addColumn<QPoint>("payee");
        QTest::addColumn<QPoint>("amount");
        QTest::addColumn<QPoint>("figures");
        QTest::addColumn<QPoint>("margins"); // left, top on paper
        QTest::addColumn<QString>("line");
        const QString capitals = QStringLiteral("壹仟零佰零拾零元整"), figures = QStringLiteral("$ 1,000 ※");
        QTest::newRow("國泰世華, figures") << ChequeForm::Cathay << ChequeStyle::Figures << QPoint(6480, 0)
                                       << QPoint(2880, 630) << QPoint(2880, 1035) << QPoint(2430, 1620)
                                       << QPoint(500, 300) << figures;
        QTest::newRow("台灣中小企銀, capitals") << ChequeForm::Sme << ChequeStyle::Capitals << QPoint(7020, 0)
                                          << QPoint(2610, 405) << QPoint(2610, 810) << QPoint(2610, 1350)
                                          << QPoint(500, 300) << capitals;
        QTest::newRow("玉山銀行, capitals") << ChequeForm::Esun << ChequeStyle::Capitals << QPoint(6795, 45)
                                        << QPoint(2250, 315) << QPoint(2250, 810) << QPoint(2250, 1260)
                                        << QPoint(500, 300) << capitals;
        // This form ignores two options the test sets: it asks for figures and margins of 500 and
        // 300, yet expects capitals and 200 and 180.
        QTest::newRow("plain form: fixed margins, capitals always")
            << ChequeForm::Plain << ChequeStyle::Figures << QPoint(4425, 0) << QPoint(2520, 585)
            << QPoint(2520, 1080) << QPoint(6750, 540) << QPoint(200, 180) << capitals;
    }
    void chequeForms() {
        QFETCH(ChequeForm, form);
        QFETCH(ChequeStyle, style);
        QFETCH(QPoint, margins);
        QFETCH(QString, line);
        fourPayments();
        PaymentPrintOptions o = numbers({}, {}, PaymentDocument::Cheques);
        o.form = form;
        o.style = style;
        // Left and top differ so that swapping the two would move every field and fail the test.
        o.marginLeft = 500;
        o.marginTop = 300;
        ChequeReport r(o);
        const report::Document doc = r.run();
        // The form is tried with the cash-only payments in the table too; they must yield neither
        // a page nor a counted row.
        QCOMPARE(doc.pages.size(), 2); // the two payments with a cheque
        QCOMPARE(doc.rows, 2);
        // Where a text stands on the form: its place on paper less the margins.
        auto placed = [&](const QString& text) { return at(doc, 1, text).topLeft() - margins; };
        QFETCH(QPoint, year);
        QFETCH(QPoint, payee);
        QFETCH(QPoint, amount);
        QFETCH(QPoint, figures);
        QCOMPARE(placed(QStringLiteral("114")), year);
        QCOMPARE(placed(QStringLiteral("甲廠股份有限公司")), payee);
        QCOMPARE(placed(line), amount);
        // Whole texts are compared, so this finds the plain figures and not the amount line "$
        // 1,000 ※".
        QCOMPARE(placed(QStringLiteral("1,000")), figures);
        QVERIFY(!at(doc, 1, QStringLiteral("12")).isNull()); // month
        QVERIFY(!at(doc, 1, QStringLiteral("31")).isNull()); // day
        // The due date appears only as its three boxes and the payment number not at all, so
        // neither may turn up as a text of its own.
        QVERIFY(!anywhere(doc, QStringLiteral("1141231")));
        QVERIFY(!anywhere(doc, QStringLiteral("1141201001")));
        QVERIFY(doc.texts(2).contains(QStringLiteral("甲廠股份有限公司")));
        // The second payment is 300 by cheque and 200 in cash; the cheque shows 300, not the total
        // of 500.
        QVERIFY(doc.texts(2).contains(QStringLiteral("300")));
        QCOMPARE(at(doc, 1, QStringLiteral("甲廠股份有限公司")).height(), 360);
    }

    // The list: the heading on every page with its page number, the bounds by dates
    // (slashed, open end 999/99/99) or numbers (as typed, open end ten z), count and total once.
    void paymentListOverThreePages() {
        vendor(QStringLiteral("V1"), QStringLiteral("甲廠"), QStringLiteral("甲廠股份有限公司"));
        // Odd numbers carry a cheque of 100 and each payment 10 in cash, so the lines alternate
        // between totals of 110 and 10.
        for (int i = 1; i <= 50; ++i)
            payment(QStringLiteral("1141201%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("V1"), i % 2 ? 100 : 0, 10);
        // The end is left open, which is what the ten z checked on each page stand for.
        PaymentListReport r(numbers(QStringLiteral("1141201001"), {}));
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        QVERIFY(doc.pages[0].width > doc.pages[0].height); // landscape
        for (int p = 1; p <= 3; ++p) {
            QVERIFY(doc.texts(p).contains(QStringLiteral("合興印刷 － 付款銷帳明細表")));
            QVERIFY(doc.texts(p).contains(QStringLiteral("單號起迄：")));
            QVERIFY(doc.texts(p).contains(QStringLiteral("zzzzzzzzzz")));
            // Checking the place matters here, because a short number alone could also turn up
            // elsewhere on the page.
            QCOMPARE(at(doc, p, QString::number(p)).topLeft(), QPoint(400 + 13590, 400 + 450));
        }
        QCOMPARE(r.RowCounter, 50.0);
        // The count belongs after the last payment only, so its unit may not show on a page in the
        // middle.
        QVERIFY(!doc.texts(2).contains(QStringLiteral("件")));
        QVERIFY(doc.texts(3).contains(QStringLiteral("件")));
        QVERIFY(doc.texts(3).contains(QStringLiteral("50")));
        QVERIFY(doc.texts(3).contains(QStringLiteral("3,000"))); // 25 × 110 + 25 × 10
        // A line: number centred at its column, dates and month slashed.
        QCOMPARE(at(doc, 1, QStringLiteral("1141201002")).topLeft(), QPoint(400 + 90, 400 + 1365 + 420 + 75));
        QVERIFY(doc.texts(1).contains(QStringLiteral("114/12/01")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("114/12/31")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("114/12")));
    }

    // Payments of a and b on a half unit or adding past 15 digits: the list's total is their sum.
    void paymentListTotalOnTheDigits() {
        vendor(QStringLiteral("V1"), QStringLiteral("甲廠"), QStringLiteral("甲廠股份有限公司"));
        // Runs on over all pairs, so every payment gets a number of its own; all of them lie above
        // the lower bound 1141201000.
        int n = 0;
        for (const auto& [a, b] : testsupport::printedTotalPairs(0)) {
            // Takes out the previous pair, or its amounts would be added to this one's total.
            db::exec(QStringLiteral(R"(DELETE FROM "付款銷帳資料")"));
            for (const QString& f : {a, b})
                testsupport::insertRow(
                    QStringLiteral("付款銷帳資料"), {"付款單號", "廠商代號", "日期", "合計"},
                    QVariantList{QStringLiteral("1141201%1").arg(++n, 3, 10, QChar(u'0')),
                                 QStringLiteral("V1"), QStringLiteral("1141201"), f.toDouble()});
            PaymentListReport r(numbers(QStringLiteral("1141201000"), {}));
            const QString shown = report::formatValue(testsupport::figureSum(a, b), QStringLiteral("#,##0"));
            // The shown sum has to be a complete text on some page; the message names the pair and
            // the figure looked for.
            QVERIFY2(anywhere(r.run(), shown),
                     qPrintable(a + QStringLiteral(", ") + b + QStringLiteral(": ") + shown));
        }
    }

    void paymentListByDates() {
        fourPayments();
        // The start is a seven-character date here, not a number, and is read as one only because
        // byDate is switched on below.
        PaymentPrintOptions o = numbers(QStringLiteral("1141201"), {});
        o.byDate = true;
        PaymentListReport r(o);
        const report::Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        const QStringList t = doc.texts(1);
        QVERIFY(t.contains(QStringLiteral("日期起迄：")));
        QVERIFY(t.contains(QStringLiteral("114/12/01")));
        QVERIFY(t.contains(QStringLiteral("999/99/99")));
        QVERIFY(t.contains(QStringLiteral("4"))); // cash-only payments count too
        // 1000 + 500 + 500 + 100, cheque and cash together.
        QVERIFY(t.contains(QStringLiteral("2,100")));
        // Taken from core instead of written out, so the check holds on whatever day the test
        // runs.
        QVERIFY(t.contains(core::TodayRocSlashed()));
    }

    // Slips: one a page on the half-letter sheet, the vendor with its code (also
    // without a short name), TEL and FAX from the letterhead; A4 keeps the printer's paper.
    void slips() {
        fourPayments();
        PaymentPrintOptions o = numbers({}, {}, PaymentDocument::Slips);
        PayablesSlipReport r(o);
        const report::Document doc = r.run();
        // Slips are for all payments, the cash-only ones and the one without a vendor row
        // included.
        QCOMPARE(doc.pages.size(), 4);
        // In twips, 1440 to the inch: 8.5 by 5.5 inches.
        QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), QSize(12240, 7920));
        QVERIFY(doc.texts(1).contains(QStringLiteral("合興印刷　應付帳款簽回條")));
        QCOMPARE(at(doc, 1, QStringLiteral("甲廠 (V1)")).topLeft(), QPoint(400 + 1620, 600 + 990 + 135));
        QVERIFY(doc.texts(2).contains(QStringLiteral("乙廠 (V2)")));
        // With no short name the space before the bracket remains, and the code still identifies
        // the vendor.
        QVERIFY(doc.texts(4).contains(QStringLiteral(" (V3)")));
        QVERIFY(doc.texts(4).contains(QStringLiteral("100"))); // a payment without a cheque
        QCOMPARE(at(doc, 1, QStringLiteral("02-1234567")).topLeft(), QPoint(400 + 1620, 600 + 990 + 4950));
        QVERIFY(doc.texts(1).contains(QStringLiteral("02-7654321")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("1,000")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("114/12/31")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("114/12")));
        // Nothing may run over the lower edge of the half sheet. QRect's bottom is top + height -
        // 1, so a text 100 high at 7821 just passes.
        for (const report::Page& p : doc.pages)
            for (const report::Item& it : p.items)
                QVERIFY2(it.rect().bottom() <= 7920, qPrintable(it.text));
        // The code is printed only together with the short name, never as a text by itself.
        QVERIFY(!anywhere(doc, QStringLiteral("V1")));

        // The same options again with only the sheet changed: the number of slips must stay at
        // four while the page becomes taller than the half sheet.
        o.halfSheet = false;
        PayablesSlipReport a4(o);
        const report::Document onA4 = a4.run();
        QCOMPARE(onA4.pages.size(), 4);
        QVERIFY(onA4.pages[0].height > 7920);
    }
};

ZANTHE_TEST_CLASS(PaymentPrintTest)
#include "payment_print_test.moc"
