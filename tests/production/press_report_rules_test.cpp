// Run sheet rules of the daily press report: what a finished edit keeps, run
// times and durations, a row's quantity by unit and its charge.

#include "production/press_report_rules.h"
#include "testmain.h"

#include <QTest>

using namespace production;

// Table-driven checks of the press report's calculation and cell rules, with no database behind
// them. A slot ending in _data fills rows of inputs and expected results, and Qt Test runs the
// slot of the same base name once per row, where QFETCH reads the columns back by name and type.
// The class has no fields, so no row depends on another and each can be run alone. A column's name
// and type must match in both slots, or the fetch fails at run time.
class PressReportRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellEdit_data();
    void cellEdit();
    void runTimes_data();
    void runTimes();
    void stampFormat();
    void quantity_data();
    void quantity();
    void charge_data();
    void charge();
    void units();
};

// A message and a refusal are separate results: a cut remark shows a message yet the edit goes
// through, while a refused entry leaves the typed text as it was. Where keep is true the text
// column is only a placeholder, since cellEdit doesn't compare it.
void PressReportRulesTest::cellEdit_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("refused"); // the clerk stays in the cell with the entry

    const QString none;
    // The 3 in the text is the row number that cellEdit passes to CheckPressCell, so the two have
    // to change together.
    const QString notANumber = QStringLiteral("「第 3 列的%1」不是正確的數字, 無法儲存!");
    QTest::newRow("正色 rounds half away at 2") << "正色" << "2.375" << "2.38" << none << false << false;
    QTest::newRow("台數 drops trailing zeros") << "台數" << "3.10" << "3.1" << none << false << false;
    QTest::newRow("數量 empty becomes 0") << "數量" << "" << "0" << none << false << false;
    QTest::newRow("數量 grouped, blanks around") << "數量" << " 1,200 " << "1200" << none << false << false;
    QTest::newRow("反色 of two points refused")
        << "反色" << "1.2.3" << "1.2.3" << notANumber.arg("反色") << false << true;
    QTest::newRow("數量 12abc refused") << "數量" << "12abc" << "12abc" << notANumber.arg("數量") << false << true;
    QTest::newRow("單價 1e309 refused") << "單價" << "1e309" << "1e309" << notANumber.arg("單價") << false << true;
    // A C-style parser reads 1e5 as an ordinary 100000. Its refusal shows that exponent form
    // itself is not accepted, whatever the size of the number.
    QTest::newRow("台數 1e5 refused") << "台數" << "1e5" << "1e5" << notANumber.arg("台數") << false << true;
    QTest::newRow("反色 below zero refused") << "反色" << "-0.125" << "-0.125"
                                           << QStringLiteral("「第 3 列的反色」不可為負數, 無法儲存!") << false
                                           << true;
    QTest::newRow("單價 keeps 3 places") << "單價" << "2.375" << "2.375" << none << false << false;
    QTest::newRow("單價 rounds at 3") << "單價" << "2.3456" << "2.346" << none << false << false;
    // 1.0005 has no exact binary form, so it is a tie only in its decimal digits. Rounding to even
    // would give 1 here, not 1.001.
    QTest::newRow("下機車數 at 3") << "下機車數" << "1.0005" << "1.001" << none << false << false;
    QTest::newRow("小計 leading zeros") << "小計" << "0012" << "12" << none << false << false;
    // This column keeps whole numbers. Rounding halves to even would turn 12.5 into 12, so the 13
    // pins down the direction.
    QTest::newRow("小計 half up") << "小計" << "12.5" << "13" << none << false << false;
    QTest::newRow("另收金額 not numeric refused")
        << "另收金額" << "12a" << "12a" << notANumber.arg("另收金額") << false << true;
    // Unlike 數量, where an empty entry becomes 0, this number column may stay empty.
    QTest::newRow("另收金額 empty stays") << "另收金額" << "" << "" << none << false << false;
    QTest::newRow("單位 as typed") << "單位" << "令" << "令" << none << false << false;
    // Each of these characters counts as two bytes: four make 8, so the cut at 6 leaves three.
    QTest::newRow("單位 cut at 6 bytes") << "單位" << "千車計數" << "千車計" << "最多只可輸入6個字!" << false
                                       << false;
    // An order's number or a figure past its cell is refused, never cut into another one.
    QTest::newRow("訂單單號 past 10 refused") << "訂單單號" << "12345678901" << "12345678901"
                                            << "最多只可輸入10個字!" << false << true;
    QTest::newRow("上機時間 cut at 15") << "上機時間" << "104/08/15-08:300" << "104/08/15-08:30"
                                      << "最多只可輸入15個字!" << false << false;
    // 48 letters and 中 fill exactly 50 bytes; 文 would make 52 and is dropped whole.
    QTest::newRow("備註 never splits a character") << "備註" << QString(48, u'x') + "中文"
                                                   << QString(48, u'x') + "中" << "最多只可輸入50個字!" << false
                                                   << false;
    // Eleven characters against a limit of ten. Cut, it would read 123456.789, a valid but
    // different quantity. The length is judged on the typed text, before any rounding could
    // shorten it.
    QTest::newRow("數量 past 10 refused") << "數量" << "123456.7899" << "123456.7899" << "最多只可輸入10個字!"
                                         << false << true;
    // Too long and not a number at once: the length message is the one expected.
    QTest::newRow("數量 cut, no number left") << "數量" << "1.2.3.4.5.6" << "1.2.3.4.5.6"
                                             << "最多只可輸入10個字!" << false << true;
    QTest::newRow("客戶 keeps the old text") << "客戶" << "x" << "" << none << true << false;
    QTest::newRow("耗時 keeps the old text") << "耗時" << "3" << "" << none << true << false;
}

void PressReportRulesTest::cellEdit() {
    QFETCH(QString, heading);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, keep);
    QFETCH(bool, refused);
    const PressCellResult r = CheckPressCell(heading, typed, 3);
    QCOMPARE(r.keep, keep);
    // When the old text is kept, the result's text means nothing to the caller, so it is left
    // unchecked.
    if (!keep) QCOMPARE(r.text, text);
    QCOMPARE(r.message, message);
    QCOMPARE(r.refused, refused);
}

// Stamps are ROC year/month/day-hour:minute. A refusal is marked -1 and not 0, because a run of
// zero minutes is a valid answer.
void PressReportRulesTest::runTimes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("minutes"); // -1: refused
    QTest::addColumn<QString>("hours");

    // 100 / 60 = 1.666..., shown with two places as 1.67.
    QTest::newRow("same day") << "104/08/15-08:30" << "104/08/15-10:10" << 100 << "1.67";
    QTest::newRow("hour and a half") << "104/08/15-08:30" << "104/08/15-10:00" << 90 << "1.5";
    // ROC 99 and 100 are 2010 and 2011. Compared as text, "99" sorts after "100" and the end would
    // seem to precede the start; read as dates they lie 60 minutes apart.
    QTest::newRow("century change, two-digit year") << "99/12/31-23:30" << "100/01/01-00:30" << 60 << "1";
    QTest::newRow("separators not examined") << "104/08/15 08:30" << "104/08/15-09:00" << 30 << "0.5";
    QTest::newRow("zero length") << "104/08/15-08:30" << "104/08/15-08:30" << 0 << "0";
    QTest::newRow("date only") << "104/08/15" << "104/08/15-09:00" << -1 << "";
    QTest::newRow("30 February") << "104/02/30-08:00" << "104/03/01-08:00" << -1 << "";
    QTest::newRow("hour 25") << "104/08/15-25:00" << "104/08/16-08:00" << -1 << "";
    QTest::newRow("letters") << "104/0a/15-08:00" << "104/08/16-08:00" << -1 << "";
    // Both stamps are readable here, so the refusal comes from their order and not from their
    // form.
    QTest::newRow("end before start") << "104/08/15-10:00" << "104/08/15-09:00" << -1 << "";
}

void PressReportRulesTest::runTimes() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, minutes);
    QFETCH(QString, hours);
    const std::optional<qint64> got = RunMinutes(start, end);
    if (minutes < 0) {
        QVERIFY(!got);
        return;
    }
    // QVERIFY leaves the function when it fails, which keeps the dereferences below from touching
    // an empty optional.
    QVERIFY(got);
    QCOMPARE(*got, qint64(minutes));
    QCOMPARE(RunHoursText(*got), hours);
}

void PressReportRulesTest::stampFormat() {
    // 2015 - 1911 = 104. The next line shows that a two-digit year gets no leading zero, while the
    // minute 5 becomes 05.
    QCOMPARE(RunStamp(QDateTime(QDate(2015, 8, 15), QTime(8, 30))), QStringLiteral("104/08/15-08:30"));
    QCOMPARE(RunStamp(QDateTime(QDate(2010, 12, 31), QTime(23, 5))), QStringLiteral("99/12/31-23:05"));
    // A stamp reads back as the same moment.
    const QDateTime m(QDate(2026, 1, 2), QTime(7, 9));
    // A stamp carries no seconds, so only a moment on a full minute can survive the round trip. If
    // the stamp did not read, value_or yields an invalid date and the comparison fails cleanly.
    QCOMPARE(ReadRunTime(RunStamp(m)).value_or(QDateTime()), m);
}

void PressReportRulesTest::quantity_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("pieces");
    QTest::addColumn<double>("sheets");
    QTest::addColumn<double>("forms");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("quantity"); // "-": unchanged

    // 令 counts 500 sheets: 1250 / 500 = 2.5, divided by 2 forms gives 1.25. The pieces are 0 and
    // play no part.
    QTest::newRow("令 forms 2") << "令" << 0.0 << 1250.0 << 2.0 << "0.00" << "1.25";
    // Dividing by 0.5 would double the result to 5; a forms value below 1 leaves it alone.
    QTest::newRow("令 forms 0.5 not divided") << "令" << 0.0 << 1250.0 << 0.5 << "0.00" << "2.5";
    QTest::newRow("令 forms 1") << "令" << 0.0 << 1000.0 << 1.0 << "0.00" << "2";
    // 1001 / 500 / 3 = 0.66733, kept to three places although the format says 0.00. The format
    // matters for 千車, as its rows below show.
    QTest::newRow("令 three places") << "令" << 0.0 << 1001.0 << 3.0 << "0.00" << "0.667";
    QTest::newRow("車 forms 0") << "車" << 4.0 << 3000.0 << 0.0 << "0.00" << "12000";
    QTest::newRow("車 forms 3") << "車" << 1.0 << 1000.0 << 3.0 << "0.00" << "333.333";
    QTest::newRow("千車 format 0.00") << "千車" << 2.0 << 1500.0 << 1.0 << "0.00" << "3";
    // 1 × 1005 / 1000 = 1.005, a decimal tie that goes up. The nearest double lies just under
    // 1.005, so rounding that double directly would give 1.
    QTest::newRow("千車 format 0.00 rounds") << "千車" << 1.0 << 1005.0 << 1.0 << "0.00" << "1.01";
    QTest::newRow("千車 format 0.000") << "千車" << 1.0 << 1005.0 << 1.0 << "0.000" << "1.005";
    QTest::newRow("long unit 令　數 too") << "令　數" << 0.0 << 500.0 << 1.0 << "0.00" << "1";
    QTest::newRow("other unit") << "張" << 2.0 << 100.0 << 1.0 << "0.00" << "-";
}

void PressReportRulesTest::quantity() {
    QFETCH(QString, unit);
    QFETCH(double, pieces);
    QFETCH(double, sheets);
    QFETCH(double, forms);
    QFETCH(QString, format);
    QFETCH(QString, quantity);
    PressRowFigures row;
    row.unit = unit;
    row.piecesPerSheet = pieces;
    row.sheets = sheets;
    row.forms = forms;
    const std::optional<QString> got = PressRowQuantity(row, format);
    // The dash stands for an empty optional: for a unit outside the rule no quantity is offered,
    // which differs from offering 0.
    if (quantity == u"-") {
        QVERIFY(!got);
        return;
    }
    QCOMPARE(got.value_or(QStringLiteral("none")), quantity);
}

// The expected charge is price × quantity × forms × (front + back) × rate / 100, rounded to a
// whole number. For 車 the quantity is first divided by 1000.
void PressReportRulesTest::charge_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("forms");
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("back");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("charge");

    // 0.5 × 12000 / 1000 = 6, times 4 colours = 24; the 0 forms count as 1.
    QTest::newRow("車 divides by 1000") << "車" << 0.5 << 12000.0 << 0.0 << 4.0 << 0.0 << 100.0 << 24.0;
    QTest::newRow("quantity below 1 counts 1") << "令" << 100.0 << 0.6 << 1.0 << 1.0 << 0.0 << 100.0 << 100.0;
    QTest::newRow("forms 0 counts 1") << "令" << 100.0 << 2.0 << 0.0 << 1.0 << 0.0 << 100.0 << 200.0;
    QTest::newRow("colours 0 + 0 count 1") << "令" << 100.0 << 2.0 << 1.0 << 0.0 << 0.0 << 100.0 << 200.0;
    QTest::newRow("colours summed") << "令" << 100.0 << 2.0 << 2.0 << 4.0 << 1.0 << 100.0 << 2000.0;
    // A rate of 0 is taken as no discount entered, not as a charge of nothing.
    QTest::newRow("rate 0 charges in full") << "令" << 100.0 << 1.0 << 1.0 << 1.0 << 0.0 << 0.0 << 100.0;
    QTest::newRow("rate 95") << "令" << 100.0 << 1.0 << 1.0 << 1.0 << 0.0 << 95.0 << 95.0;
    QTest::newRow("half goes up") << "令" << 12.5 << 1.0 << 1.0 << 1.0 << 0.0 << 100.0 << 13.0;
    // Rounding happens twice: 12.4951 becomes 12.50 and then 13, while 12.4949 in the next row
    // becomes 12.49 and then 12. A single rounding would give 12 for both.
    QTest::newRow("12.4951 formats as 12.50") << "令" << 12.4951 << 1.0 << 1.0 << 1.0 << 0.0 << 100.0 << 13.0;
    QTest::newRow("12.4949 stays down") << "令" << 12.4949 << 1.0 << 1.0 << 1.0 << 0.0 << 100.0 << 12.0;
    QTest::newRow("千車 long or short alike") << "千車計" << 10.0 << 3.0 << 1.0 << 2.0 << 0.0 << 100.0 << 60.0;
}

void PressReportRulesTest::charge() {
    QFETCH(QString, unit);
    QFETCH(double, price);
    QFETCH(double, quantity);
    QFETCH(double, forms);
    QFETCH(double, front);
    QFETCH(double, back);
    QFETCH(double, rate);
    QFETCH(double, charge);
    PressRowFigures row;
    row.unit = unit;
    row.price = price;
    row.quantity = quantity;
    row.forms = forms;
    row.front = front;
    row.back = back;
    row.rate = rate;
    QCOMPARE(PressRowCharge(row).toDouble(), charge);
}

void PressReportRulesTest::units() {
    // The long form holds a full-width space between its two characters; an ordinary space would
    // not match.
    QCOMPARE(LongPressUnit(QStringLiteral("令")), QStringLiteral("令　數"));
    QCOMPARE(LongPressUnit(QStringLiteral("千車")), QStringLiteral("千車計"));
    QCOMPARE(LongPressUnit(QStringLiteral("車")), QStringLiteral("車"));
    QCOMPARE(LongPressUnit(QStringLiteral("張")), QStringLiteral("張"));
    QCOMPARE(ShortPressUnit(QStringLiteral("令　數")), QStringLiteral("令"));
    QCOMPARE(ShortPressUnit(QStringLiteral("千車計")), QStringLiteral("千車"));
    QCOMPARE(ShortPressUnit(QStringLiteral("張")), QStringLiteral("張"));
    QCOMPARE(pressReportHeadings().size(), kPressColumns);
    // The kCol constants count from 1 and list indexes from 0, hence the + 1 here and the - 1
    // wherever a cell is addressed.
    QCOMPARE(pressReportHeadings().indexOf(QStringLiteral("備註")) + 1, int(kCol備註));
}

ZANTHE_TEST_CLASS(PressReportRulesTest)
#include "press_report_rules_test.moc"
