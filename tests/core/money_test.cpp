// Reading typed numbers, decimal-exact rounding, tax and tax-included splits.

#include "core/money.h"
#include "core/writeoff.h"
#include "stored_figures.h"
#include "testdb.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <cmath>
#include <optional>

using namespace core;

// Checks the money functions along the way a figure takes: read from typed text or a stored value,
// worked on exactly, rounded, and written out as text or in capitals. Many slots run over tables
// whose titles state the rule; others go through generated figures and compare with results that
// testsupport works out on the digits. strictCases() is shared with ValTwinTest, which holds the
// database's val() to the same answers, as TaxTwinTest does for tax() and TaxOf(). Two rules
// recur: a double counts by its decimal digits, not its binary value, and halves round away from
// zero.
class MoneyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingNumber_data();
    void leadingNumber();
    void nonFiniteRefused();
    void strictNumber_data();
    void strictNumber();
    void pastNumberColumn_data();
    void pastNumberColumn();
    void figureTooLongNamed_data();
    void figureTooLongNamed();
    void roundText_data();
    void roundText();
    void roundDouble_data();
    void roundDouble();
    void amountText_data();
    void amountText();
    void taxOf_data();
    void taxOf();
    void splitTaxIncluded_data();
    void splitTaxIncluded();
    void exactArithmetic_data();
    void exactArithmetic();
    void exactOfDouble();
    void storedFigure_data();
    void storedFigure();
    void figuresOfEverySplitReadWhole();
    void pairsSummedOnTheirDigits();
    void taxOfEveryFigure();
    void writtenOffOnTheDigits();
    void capitals_data();
    void capitals();
};

// The text keeps the digits as typed, trailing zeros included, without commas or a plus sign:
// "-1,234.50" gives "-1234.50" beside the number -1234.5. Reading stops at the first character
// that cannot continue the number, and what follows is ignored, not refused.
void MoneyTest::leadingNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("grouping commas read whole") << "1,000"
                                                << "1000" << 1000.0;
    QTest::newRow("signed grouped decimal") << "-1,234.50"
                                            << "-1234.50" << -1234.5;
    QTest::newRow("percent sign after") << "5.5%"
                                        << "5.5" << 5.5;
    // The blanks in front are skipped and 1 is read; the blank after it ends the number, so 2.5x
    // plays no part.
    QTest::newRow("blanks before, a blank stops") << "  1 2.5x"
                                                  << "1" << 1.0;
    QTest::newRow("ideographic blank before") << "\u30003"
                                              << "3" << 3.0;
    QTest::newRow("plus sign") << "+7"
                               << "7" << 7.0;
    QTest::newRow("leading point") << ".5"
                                   << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3"
                                        << "1.2" << 1.2;
    // A comma is dropped only between digits: "1,000" reads as 1000, but here it ends the number
    // at 12.
    QTest::newRow("comma not between digits stops") << "12,a"
                                                    << "12" << 12.0;
    QTest::newRow("no number") << "abc"
                               << "" << 0.0;
    QTest::newRow("sign alone") << "-"
                                << "" << 0.0;
    QTest::newRow("empty") << ""
                           << "" << 0.0;
    QTest::newRow("inf is no number") << "inf"
                                      << "" << 0.0;
    // Beyond any amount: read as no number, never as infinite.
    QTest::newRow("400 digits") << QString(400, u'9') << QString(400, u'9') << 0.0;
}

void MoneyTest::nonFiniteRefused() {
    for (double bad : {qInf(), -qInf(), qQNaN()})
        QVERIFY_THROWS_EXCEPTION(AmountRefused, RefuseNonFinite(bad, QStringLiteral("現金")));
    // The plain calls are checks too, since an exception escaping from them would fail the test.
    // -1e300 is huge but finite, and a negative figure passes unless Negative::Refused is given.
    RefuseNonFinite(-1e300, QStringLiteral("現金"));
    QVERIFY_THROWS_EXCEPTION(AmountRefused, RefuseNonFinite(-0.5, QStringLiteral("現金"), Negative::Refused));
    RefuseNonFinite(0, QStringLiteral("現金"), Negative::Refused);
}

namespace {

// Texts a store may be handed, as a second program, an import or a window would send them.
// `number` is what a store reads; empty when it refuses the text, `past` with the refusal of
// a number past its column.
struct StrictCase {
    const char* name;
    QString text;
    // What the caller says about negative figures: "-500" is taken or refused by this alone.
    Negative negative;
    std::optional<double> number;
    bool past = false;
};

// Built on the first call and handed out by reference, so an index means the same case in
// strictNumber_data() and strictNumber(), and ValTwinTest walks the same list.
const QVector<StrictCase>& strictCases() {
    const auto allowed = Negative::Allowed, refused = Negative::Refused;
    // Fifteen significant digits are the limit wherever the point stands: 1234567890.12345 passes,
    // 0.1234567890123456 does not. Zeros ending a whole number are not counted, so
    // 12345678901234500000 is taken, yet 100000000000000000000 is past the column by its size.
    // Unlike the leading-number reading, a text with something left over, such as "12abc" or "5%",
    // is refused whole.
    static const QVector<StrictCase> cases{
        {"grouping commas", QStringLiteral("1,000"), refused, 1000.0},
        {"blanks around", QStringLiteral(" 12 "), refused, 12.0},
        {"tab and line break around", QStringLiteral("\t-3.5\r\n"), allowed, -3.5},
        {"empty is the empty value", QString(), refused, 0.0},
        {"blanks only", QStringLiteral("   "), refused, 0.0},
        {"plus sign", QStringLiteral("+7"), refused, 7.0},
        {"leading point", QStringLiteral(".5"), refused, 0.5},
        {"trailing point", QStringLiteral("12."), refused, 12.0},
        {"signed grouped decimal", QStringLiteral("-1,234.50"), allowed, -1234.5},
        {"minus zero is zero", QStringLiteral("-0"), refused, 0.0},
        {"fifteen digits", QStringLiteral("999999999999999"), refused, 999999999999999.0},
        {"fifteen digits with decimals", QStringLiteral("1234567890.12345"), refused, 1234567890.12345},
        {"exponent beyond a double", QStringLiteral("1e309"), allowed, {}},
        {"small exponent", QStringLiteral("1e5"), allowed, {}},
        {"capital exponent", QStringLiteral("2E2"), allowed, {}},
        {"nan", QStringLiteral("nan"), allowed, {}},
        {"NaN", QStringLiteral("NaN"), allowed, {}},
        {"inf", QStringLiteral("inf"), allowed, {}},
        {"negative infinity", QStringLiteral("-inf"), allowed, {}},
        {"infinity", QStringLiteral("Infinity"), allowed, {}},
        {"number and letters", QStringLiteral("12abc"), allowed, {}},
        {"a unit after", QStringLiteral("3kg"), allowed, {}},
        {"percent after", QStringLiteral("5%"), allowed, {}},
        {"letters", QStringLiteral("abc"), allowed, {}},
        {"sign alone", QStringLiteral("-"), allowed, {}},
        {"point alone", QStringLiteral("."), allowed, {}},
        {"full-width digits", QStringLiteral("\uFF11\uFF12"), allowed, {}},
        {"full-width minus", QStringLiteral("\uFF0D5"), allowed, {}},
        {"ideographic blank after", QStringLiteral("12\u3000"), allowed, {}},
        {"blank inside", QStringLiteral("1 000"), allowed, {}},
        {"second point", QStringLiteral("1.2.3"), allowed, {}},
        {"comma first", QStringLiteral(",100"), allowed, {}},
        {"comma last", QStringLiteral("100,"), allowed, {}},
        {"two commas", QStringLiteral("1,,000"), allowed, {}},
        {"comma in the decimals", QStringLiteral("1.000,5"), allowed, {}},
        {"hexadecimal", QStringLiteral("0x10"), allowed, {}},
        {"400 digits", QString(400, u'9'), allowed, {}, true},
        {"beyond any amount", QStringLiteral("100000000000000000000"), allowed, {}, true},
        {"sixteen significant digits", QStringLiteral("1234567890123456"), allowed, {}, true},
        {"sixteen significant decimals", QStringLiteral("0.1234567890123456"), allowed, {}, true},
        {"grouped past the column", QStringLiteral("1,234,567,890,123,456"), allowed, {}, true},
        {"negative past the column where refused", QStringLiteral("-1234567890123456"), refused, {}, true},
        {"a box of nines", QString(32767, u'9'), allowed, {}, true},
        {"twenty digits of fifteen significant", QStringLiteral("12345678901234500000"), refused,
         12345678901234500000.0},
        {"negative where refused", QStringLiteral("-500"), refused, {}},
        {"negative fraction where refused", QStringLiteral("-0.5"), refused, {}},
        {"negative grouped where refused", QStringLiteral("-1,000"), refused, {}},
        {"negative where allowed", QStringLiteral("-500"), allowed, -500.0},
    };
    return cases;
}

} // namespace

void MoneyTest::strictNumber_data() {
    // The table carries just the index; strictNumber() fetches the case by it.
    QTest::addColumn<int>("index");
    for (int i = 0; i < strictCases().size(); ++i)
        QTest::newRow(strictCases()[i].name) << i;
}

void MoneyTest::strictNumber() {
    QFETCH(int, index);
    const StrictCase& c = strictCases()[index];
    const QString caption = QStringLiteral("用紙數量");
    if (c.number) {
        // QCOMPARE lets doubles differ by about one part in 10^12, too coarse for fifteen digits.
        // The comparison of texts on the next line is the one that pins the last digit.
        QCOMPARE(StrictNumber(c.text, caption, c.negative), *c.number);
        QCOMPARE(StrictNumberText(c.text, caption, c.negative), AmountText(*c.number));
        return;
    }
    // Caught by hand because the wording of the refusal is compared as well, not just its type.
    try {
        StrictNumberText(c.text, caption, c.negative);
        QFAIL("the text was taken");
    } catch (const AmountRefused& e) {
        // Past its column, the field and what the column takes are named, the figure not.
        const QString why = c.past ? QStringLiteral("「用紙數量」最多只可輸入15位數字!")
                            : c.text.trimmed().startsWith(u'-') && c.negative == Negative::Refused
                                ? QStringLiteral("「用紙數量」不可為負數, 無法儲存!")
                                : QStringLiteral("「用紙數量」不是正確的數字, 無法儲存!");
        // The order of the choices is part of the rule. "-1234567890123456" where negatives are
        // refused is reported as too long, not as negative; "-500" there is reported as negative;
        // a lone "-" with negatives allowed is not a number.
        QCOMPARE(e.message(), why);
    }
}

// What nothing may be worked out of: the number a text begins with, past what a stored number
// keeps; judged at once on the longest text a box takes.
void MoneyTest::pastNumberColumn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("past");
    // 2 + 32,764 + 1 characters make 32,767. The closing 1 makes all the zeros before it
    // significant; without it the figure would be a plain 1.
    const QString longZeros = QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("no number") << QStringLiteral("abc") << false;
    QTest::newRow("fifteen nines") << QString(15, u'9') << false;
    // Zeros that add nothing are not counted: neither these after the point nor the forty in front
    // of 12 in the next case.
    QTest::newRow("fifteen nines, a point and zeros") << QString(15, u'9') + QStringLiteral(".000") << false;
    QTest::newRow("leading zeros") << QString(40, u'0') + QStringLiteral("12") << false;
    QTest::newRow("a number before letters") << QStringLiteral("12abc") << false;
    // The reading stops at the e, so the figure judged is 1, not something beyond a double.
    QTest::newRow("an exponent reads its lead") << QStringLiteral("1e309") << false;
    QTest::newRow("sixteen nines") << QString(16, u'9') << true;
    // A single significant digit, yet past the column: size is judged as well as the number of
    // digits.
    QTest::newRow("10^20") << QStringLiteral("100000000000000000000") << true;
    QTest::newRow("grouped, sixteen digits") << QStringLiteral(" 1,234,567,890,123,456") << true;
    QTest::newRow("1. and 32,764 zeros and 1") << longZeros << true;
    QTest::newRow("32,767 nines") << QString(32767, u'9') << true;
    QTest::newRow("32,764 nines before letters") << QString(32764, u'9') + QStringLiteral("abc") << true;
}

void MoneyTest::pastNumberColumn() {
    QFETCH(QString, text);
    QFETCH(bool, past);
    QElapsedTimer t;
    t.start();
    QCOMPARE(PastNumberColumn(text), past);
    // The longest texts have 32,767 characters. Work that grew with the square of the length could
    // show up here as a run of 100 ms or more.
    QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(PastColumnMessage(QStringLiteral("台數")), QStringLiteral("「台數」最多只可輸入15位數字!"));
}

void MoneyTest::leadingNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(double, number);
    // Text and number can part: 400 nines come back as text in full while the number is 0, because
    // no amount is that large.
    QCOMPARE(LeadingNumberText(typed), text);
    QCOMPARE(LeadingNumber(typed), number);
}

// A refusal names a worked-out figure to its last digit, unless it runs to thousands.
void MoneyTest::figureTooLongNamed_data() {
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("named");
    // The sign and 63 nines make 64 characters, still named whole. The 65,534 digits of the next
    // case are cut to the first 20 and their count. Where the cut begins between those lengths is
    // not settled by this table.
    const QString sixtyFour = QStringLiteral("-") + QString(63, u'9');
    QTest::newRow("past a double's digits") << "9999999800000001"
                                            << "9999999800000001";
    QTest::newRow("64 characters") << sixtyFour << sixtyFour;
    QTest::newRow("65,534 digits") << QString(65534, u'9')
                                   << QString(20, u'9') + QStringLiteral("…(65534位數)");
}

void MoneyTest::figureTooLongNamed() {
    QFETCH(QString, figure);
    QFETCH(QString, named);
    QCOMPARE(FigureTooLongMessage(QStringLiteral("車數"), figure),
             QStringLiteral("「車數」算出的 %1 已超過欄位長度, 無法儲存!").arg(named));
}

void MoneyTest::roundText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("half at cents") << "1234.495" << 2 << "1234.50";
    // Away from zero means that the size grows on either side: -1234.495 becomes -1234.50, not
    // -1234.49.
    QTest::newRow("negative half at cents") << "-1234.495" << 2 << "-1234.50";
    QTest::newRow("below half at cents") << "1234.4949" << 2 << "1234.49";
    // The double nearest to 1.005 lies a little below it and would round to 1.00. Working on the
    // text gives 1.01.
    QTest::newRow("binary below half") << "1.005" << 2 << "1.01";
    QTest::newRow("carry through nines") << "9.995" << 2 << "10.00";
    QTest::newRow("half at units") << "2.5" << 0 << "3";
    QTest::newRow("negative half at units") << "-2.5" << 0 << "-3";
    QTest::newRow("small negative half") << "-0.5" << 0 << "-1";
    // A negative figure that rounds to nothing loses its sign; "-0.00" must not appear.
    QTest::newRow("small negative to zero") << "-0.001" << 2 << "0.00";
    QTest::newRow("padded") << "7" << 2 << "7.00";
    QTest::newRow("grouped") << "1,234.565" << 2 << "1234.57";
    // As a double this would be 12.3455 and round up to 12.346. On the digits, the figure after
    // 12.345 is a 4, so it stays at 12.345.
    QTest::newRow("more digits than a double") << "12.34549999999999999999" << 3 << "12.345";
    QTest::newRow("half after many digits") << "0.0000000000000000005" << 18 << "0.000000000000000001";
    // Text without a usable number counts as 0 and is still padded to the places asked for, as are
    // the 400 nines below.
    QTest::newRow("no number") << "abc" << 2 << "0.00";
    QTest::newRow("beyond any amount") << QString(400, u'9') << 2 << "0.00";
}

void MoneyTest::roundText() {
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    QFETCH(QString, rounded);
    QCOMPARE(RoundHalfAwayText(typed, decimals), rounded);
}

void MoneyTest::roundDouble_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    // Each binary value lies just below its decimal half.
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    QTest::newRow("0.285") << 0.285 << 2 << 0.29;
    QTest::newRow("1234.495") << 1234.495 << 2 << 1234.5;
    QTest::newRow("4.35 x 100") << 4.35 * 100 << 0 << 435.0;
    // 9.9 * 5 / 100 is worked out in binary and may land a hair off 0.495. It still has to round
    // as 0.495 does, to 0.50.
    QTest::newRow("0.495 computed") << 9.9 * 5 / 100 << 2 << 0.5;
    QTest::newRow("sum noise above") << 0.1 + 0.2 << 2 << 0.3;
    QTest::newRow("half at units") << 0.5 << 0 << 1.0;
    QTest::newRow("negative half at units") << -2.5 << 0 << -3.0;
    QTest::newRow("below half") << 2.4999 << 0 << 2.0;
    QTest::newRow("already whole") << 1234.0 << 2 << 1234.0;
    // Rounding by way of fifteen digits would spoil the last digit of this whole number, so it has
    // to come through untouched.
    QTest::newRow("sixteen whole digits stay") << 1234567890123456.0 << 0 << 1234567890123456.0;
    // At this size neighbouring doubles lie far more than 1 apart, so there is no fraction left to
    // round.
    QTest::newRow("too large to carry a fraction") << 1e21 << 2 << 1e21;
}

void MoneyTest::roundDouble() {
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfAway(x, decimals), rounded);
    // -0.0 compares equal to 0.0, so the table could not catch a minus zero; the sign bit shows
    // it.
    QVERIFY(!std::signbit(RoundHalfAway(-0.001, 2)));
}

void MoneyTest::amountText_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimals kept") << 1010.5 << "1010.5";
    QTest::newRow("negative whole") << -250.0 << "-250";
    QTest::newRow("sum noise dropped") << 0.1 + 0.2 << "0.3";
    // Minus zero would otherwise print as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("no exponent") << 12345678901234.0 << "12345678901234";
    QTest::newRow("sixteen whole digits, every one") << 1234567890123456.0 << "1234567890123456";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << "9007199254740991";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    // Whole doubles are written out digit by digit up to 2^53. Past it the fifteen-digit rule
    // applies: 9007199254740994 keeps 900719925474099 and ends in 0.
    QTest::newRow("2^53 + 2 by its 15 digits") << 9007199254740994.0 << "9007199254740990";
    // The fraction takes this figure out of the rule for whole numbers, and fifteen digits leave
    // no room for the half.
    QTest::newRow("sixteen digits with a fraction by 15") << 1000000000000000.5 << "1000000000000000";
}

void MoneyTest::amountText() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(AmountText(amount), text);
}

// The tax is rounded twice, first to cents and then to whole units, halves away from zero both
// times. Several rows are picked so that a single rounding, or one on the binary value, would give
// another figure.
void MoneyTest::taxOf_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("tax");
    QTest::newRow("rate 0") << 1001.0 << 0.0 << 0.0;
    // 1230 * 5% is 61.50, which goes up to 62; the row for -1230 mirrors it to -62.
    QTest::newRow("5%: half up") << 1230.0 << 5.0 << 62.0;
    QTest::newRow("5%: 524.50") << 10490.0 << 5.0 << 525.0;
    QTest::newRow("5%: 524.45") << 10489.0 << 5.0 << 524.0;
    QTest::newRow("5%: negative half") << -1230.0 << 5.0 << -62.0;
    // Rounding 0.495 straight to units would give 0. By way of cents it becomes 0.50 and then 1,
    // one unit more.
    QTest::newRow("5%: cents first (0.495 -> 0.50 -> 1)") << 9.9 << 5.0 << 1.0;
    QTest::newRow("5%: negative cents first") << -9.9 << 5.0 << -1.0;
    // The counterpart just below: 9.898 * 5% is 0.4949, cents make it 0.49, and units make it 0.
    QTest::newRow("5%: 0.4949") << 9.898 << 5.0 << 0.0;
    QTest::newRow("8.25%: 82.5") << 1000.0 << 8.25 << 83.0;
    // 999 * 8.25% is 82.4175, then 82.42, then 82.
    QTest::newRow("8.25%: 82.4175") << 999.0 << 8.25 << 82.0;
    QTest::newRow("fractional net") << 1234.5 << 5.0 << 62.0;
    QTest::newRow("zero net") << 0.0 << 5.0 << 0.0;
}

void MoneyTest::taxOf() {
    QFETCH(double, net);
    QFETCH(double, rate);
    QFETCH(double, tax);
    QCOMPARE(TaxOf(net, rate), tax);
    QCOMPARE(TaxOf(Exact(net), rate).toDouble(), tax); // the exact figures' tax is the same rule
}

// The net is the gross divided by (1 + rate / 100), rounded to whole units, and the tax is
// whatever remains. Net and tax therefore add up to the gross again in each row.
void MoneyTest::splitTaxIncluded_data() {
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("tax");
    QTest::newRow("exact") << 1050.0 << 5.0 << 1000.0 << 50.0;
    // 1000 / 1.05 is 952.38, so the net is 952 and the tax 48. In the next row 1051 / 1.05 is
    // 1000.95, so the net goes up to 1001 and the tax is 50.
    QTest::newRow("rounded down") << 1000.0 << 5.0 << 952.0 << 48.0;
    QTest::newRow("rounded up") << 1051.0 << 5.0 << 1001.0 << 50.0;
    QTest::newRow("negative") << -1050.0 << 5.0 << -1000.0 << -50.0;
    // 10.625 / 1.25 is 8.5, rounded away to 9. The tax of 1.625 shows that the remainder is not
    // rounded itself.
    QTest::newRow("half away (8.5)") << 10.625 << 25.0 << 9.0 << 1.625;
    QTest::newRow("negative half away") << -10.625 << 25.0 << -9.0 << -1.625;
    // At rate 0 nothing is split off, and the net keeps its fraction: 10.5 stays 10.5 instead of
    // becoming 11.
    QTest::newRow("rate 0 keeps the gross") << 10.5 << 0.0 << 10.5 << 0.0;
    QTest::newRow("zero") << 0.0 << 5.0 << 0.0 << 0.0;
}

void MoneyTest::splitTaxIncluded() {
    QFETCH(double, gross);
    QFETCH(double, rate);
    QFETCH(double, net);
    QFETCH(double, tax);
    const TaxSplit s = SplitTaxIncluded(Exact(gross), rate);
    QCOMPARE(s.net.toDouble(), net);
    QCOMPARE(s.tax.toDouble(), tax);
}

// A stored value is read whole or not at all: blanks around it, commas and a short exponent are
// accepted, but "12abc" gives 0 where the leading-number reading would give 12. NULL and empty
// text also count as 0.
void MoneyTest::storedFigure_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("read");
    // clang-format off
    QTest::newRow("blanks and grouping")       << QVariant(QStringLiteral(" 1,234.50\t")) << "1234.5";
    QTest::newRow("exponent")                  << QVariant(QStringLiteral("1.5E-2")) << "0.015";
    QTest::newRow("exponent up")               << QVariant(QStringLiteral("-12e3")) << "-12000";
    // An exponent of three digits is not read, so the figure counts as 0; 1.5E-2 and -12e3 above
    // are worked out.
    QTest::newRow("three exponent digits")     << QVariant(QStringLiteral("1e123")) << "0";
    QTest::newRow("leading point, plus")       << QVariant(QStringLiteral("+.5")) << "0.5";
    QTest::newRow("trailing point")            << QVariant(QStringLiteral("7.")) << "7";
    QTest::newRow("text after the number")     << QVariant(QStringLiteral("12abc")) << "0";
    QTest::newRow("empty")                     << QVariant(QStringLiteral("")) << "0";
    QTest::newRow("null")                      << QVariant() << "0";
    // Text is not cut to fifteen digits as a double is; all 23 digits have to come back.
    QTest::newRow("past 15 digits, every one") << QVariant(QStringLiteral("1234567890.1234567890123")) << "1234567890.1234567890123";
    QTest::newRow("past 200 digits")           << QVariant(QString(201, u'1')) << "0";
    // The subtraction leaves binary noise behind. Read by fifteen significant digits it gives
    // 0.0999999940395355, not a tidied 0.1.
    QTest::newRow("a double by 15 digits")     << QVariant(98765432.1 - 98765432) << "0.0999999940395355";
    // 2^53 + 1 has no double of its own, so a 64-bit integer must not pass through one on its way
    // to the exact figure.
    QTest::newRow("a whole 64-bit number")     << QVariant(qint64(9007199254740993)) << "9007199254740993";
    QTest::newRow("a whole double of 16 digits") << QVariant(1000000030505123.0) << "1000000030505123";
    QTest::newRow("2^53 as a double")          << QVariant(9007199254740992.0) << "9007199254740992";
    QTest::newRow("2^53 + 2 by its 15 digits") << QVariant(9007199254740994.0) << "9007199254740990";
    // clang-format on
}

void MoneyTest::storedFigure() {
    QFETCH(QVariant, stored);
    // QTEST compares with the column "read" of the current row.
    QTEST(Exact::stored(stored).text(), "read");
    // The sum's quick path reads the same.
    ExactSum sum;
    sum.addStored(stored);
    QTEST(sum.value().text(), "read");
}

void MoneyTest::figuresOfEverySplitReadWhole() {
    for (const QString& f : testsupport::figuresOfEverySplit())
        for (const QString& shown : {f, QStringLiteral("-") + f}) {
            // The expected text comes from the test support's own reading of the figure, so Exact
            // is not measured against itself.
            const QString plain = testsupport::plainFigure(shown);
            QCOMPARE(Exact::stored(shown).text(), plain);
            QCOMPARE(Exact::stored(shown.toDouble()).text(), plain); // a number column keeps 15 digits
        }
}

void MoneyTest::pairsSummedOnTheirDigits() {
    // Read from text and from a number column, summed quickly and past 36 digits alike.
    const QString far = QStringLiteral("1") + QString(40, u'0') + QStringLiteral(".5");
    for (const auto& [a, b] : testsupport::figurePairs()) {
        ExactSum sum;
        sum.addStored(a);
        // A number column keeps 15 significant digits: b from one where it has no more.
        QString digits = testsupport::plainFigure(b).remove(u'-').remove(u'.');
        // Strips zeros in front so that significant digits are counted: "0.05" has become "005"
        // and leaves "5", one digit.
        while (digits.startsWith(u'0'))
            digits.remove(0, 1);
        // A b of up to fifteen digits goes in as a double, the way a number column delivers it. A
        // longer one would lose digits there and goes in as text.
        sum.addStored(digits.size() <= 15 ? QVariant(b.toDouble()) : QVariant(b));
        QCOMPARE(sum.value().text(), testsupport::figureSum(a, b));
        ExactSum past;
        // Put in first, this total has 41 digits before the point, so a and the finished sum are
        // then added to a figure past 36 digits.
        past.addStored(far);
        past.addStored(a);
        past += sum;
        // past holds far + a + (a + b); the digit sums are nested the same way, from the inside
        // out.
        QCOMPARE(past.value().text(),
                 testsupport::figureSum(far, testsupport::figureSum(a, testsupport::figureSum(a, b))));
        QCOMPARE((Exact::stored(a) - Exact::stored(b)).text(), testsupport::figureDifference(a, b));
    }
}

void MoneyTest::taxOfEveryFigure() {
    // net × 5 / 100 to two places, then to units, halves away from zero: the product done by
    // hand on the digits, the rounding on its text.
    for (const QString& f : testsupport::figuresOfEverySplit())
        for (const QString& net : {f, QStringLiteral("-") + f}) {
            // The expected figure is worked out without TaxOf(): a net of 9.9 gives 0.495, then
            // "0.50" at cents, then "1" at units.
            const QString cents =
                RoundHalfAwayText(testsupport::figureProduct(net, QStringLiteral("0.05")), 2);
            QCOMPARE(TaxOf(Exact::leading(net), 5).text(),
                     testsupport::plainFigure(RoundHalfAwayText(cents, 0)));
        }
}

void MoneyTest::writtenOffOnTheDigits() {
    // What a write-off line puts on its month: 本次沖帳 + 折讓金額 of a typed figure each.
    struct Line {
        // OnLedger() takes this local type too, so what matters to it here are the two members by
        // name.
        double applied = 0, allowance = 0;
    };
    for (const QString& a : testsupport::figuresOfEverySplit())
        for (const QString& b :
             {testsupport::plainFigure(a).left(qMax(1, int(a.size()) - 1)), QStringLiteral("-") + a}) {
            // Cutting the last character can leave a bare point at the end, as "1.5" becomes "1.";
            // such a text is passed over.
            if (b.endsWith(u'.')) continue;
            // The allowance is minus b, so the line puts a - b on the ledger. With a = 12.34 and b
            // = 12.3 that has to be exactly 0.04, where adding the doubles leaves noise. With b =
            // -a it is twice a.
            const Line l{a.toDouble(), -b.toDouble()};
            QCOMPARE(OnLedger(l).text(), testsupport::figureDifference(a, b));
        }
}

// Many results here have more digits than a double can hold, so they come out wrong if a step
// passes through one: 99999999 * 99999999 is 9999999800000001, and doubles of that size hold just
// the even whole numbers.
void MoneyTest::exactArithmetic_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op"); // * + - over round, at `decimals`
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");
    // clang-format off
    QTest::newRow("product past 2^53")        << "99999999" << "*" << "99999999" << 0 << "9999999800000001";
    QTest::newRow("product of decimals")      << "9999999.99" << "*" << "99999.999" << 0 << "999999989000.00001";
    QTest::newRow("sum past 2^53")            << "9007199254740992" << "+" << "1" << 0 << "9007199254740993";
    QTest::newRow("difference keeps cents")   << "10000000000000.01" << "-" << "0.02" << 0 << "9999999999999.99";
    QTest::newRow("half away past 2^53")      << "9999999800000000.5" << "round" << "" << 0 << "9999999800000001";
    QTest::newRow("below half past 2^53")     << "9999999800000000.49" << "round" << "" << 0 << "9999999800000000";
    QTest::newRow("negative half away")       << "-2.5" << "round" << "" << 0 << "-3";
    QTest::newRow("no trailing zeros")        << "1.50" << "round" << "" << 2 << "1.5";
    // 10 / 4 is 2.5 and goes to 3; the quotient is rounded away from zero at the decimals asked
    // for, and the negative one below mirrors it.
    QTest::newRow("quotient rounded away")    << "10" << "over" << "4" << 0 << "3";
    QTest::newRow("negative quotient")        << "-10" << "over" << "4" << 0 << "-3";
    // 7 goes into the figure 1428571400000000 times and leaves 1, so the decimals are 0.142857...,
    // or .143 at three places.
    QTest::newRow("quotient past 2^53")       << "9999999800000001" << "over" << "7" << 3 << "1428571400000000.143";
    // Dividing by zero gives 0 and raises no error, so a caller who must know has to look at the
    // divisor.
    QTest::newRow("over zero")                << "5" << "over" << "0" << 2 << "0";
    // The product has 40 digits while 2^128 has 39, so 128-bit integers are not enough. The next
    // row divides it back to the factor.
    QTest::newRow("past 128 bits")            << "99999999980000000001" << "*" << "99999999980000000001" << 0 << "9999999996000000000599999999960000000001";
    QTest::newRow("quotient past 128 bits")   << "9999999996000000000599999999960000000001" << "over" << "99999999980000000001" << 0 << "99999999980000000001";
    // clang-format on
}

void MoneyTest::exactArithmetic() {
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(int, decimals);
    const Exact x = Exact::leading(a), y = Exact::leading(b);
    // "round" is the branch left over, so a misspelt operation in the table would be rounded too
    // and not reported.
    const Exact r = op == u"*"      ? x * y
                    : op == u"+"    ? x + y
                    : op == u"-"    ? x - y
                    : op == u"over" ? x.over(y, decimals)
                                    : x.rounded(decimals);
    QTEST(r.text(), "result");
    // AmountText() of an exact figure has to keep each digit, unlike that of a double, which can
    // fall back to fifteen.
    QTEST(AmountText(r), "result");
}

void MoneyTest::exactOfDouble() {
    // An amount given as a double is its 15 digits: the noise of 0.1 + 0.2 is none.
    QCOMPARE(Exact(0.1 + 0.2).text(), QStringLiteral("0.3"));
    // Each double is read by its digits before the addition, so the sum starts from 0.1 and 0.2
    // and no noise arises.
    QCOMPARE((Exact(0.1) + Exact(0.2)).text(), QStringLiteral("0.3"));
    // As doubles both figures would be 9999999800000000 and compare equal; the exact figures still
    // tell them apart.
    QVERIFY(Exact::leading(QStringLiteral("9999999800000001")) >
            Exact::leading(QStringLiteral("9999999800000000")));
}

// The SQL function tax() on the backend under test against TaxOf.
class TaxTwinTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void sqlTaxEqualsTaxOf();
};

// Lets the database function and TaxOf() work on the same stored rows and stops at the first
// difference. Both sides start from the doubles read back, so the storing itself cannot cause one.
void TaxTwinTest::sqlTaxEqualsTaxOf() {
    db::execRaw(
        QStringLiteral(R"(CREATE TABLE "稅額表" ("合計" DOUBLE PRECISION, "稅率" DOUBLE PRECISION))"));
    // A zero rate, whole rates and fractional ones. rates[i % 5] below takes them in turn.
    const double rates[] = {0, 5, 8.25, 17.5, 3};
    {
        db::Transaction tx;
        // Tenths and cents of every size, both signs: many products end on a half cent.
        for (int i = 0; i < 600; ++i) {
            // Signs alternate, every third total has cents and the others tenths, and the
            // remainder keeps the size to at most 20,000.2. For i = 1 this gives -791.9 at 5%,
            // that is -39.595, a half cent.
            const double total = (i % 2 ? -1 : 1) * double((i * 7919) % 200003) / (i % 3 ? 10.0 : 100.0);
            db::exec(QStringLiteral(R"(INSERT INTO "稅額表" VALUES (?, ?))"), {total, rates[i % 5]});
        }
        // A NULL total reads back as 0.0, for which TaxOf() gives 0, so tax() may answer NULL or 0
        // but nothing else.
        db::exec(QStringLiteral(R"(INSERT INTO "稅額表" VALUES (NULL, 5))"));
        // Whole totals past 15 digits that a double holds whole, 2^53 the last: read whole,
        // not by their first 15 digits (1000000000000009 at 5% is 50000000000000, not ...001).
        for (const double total : {1000000000000009.0, 1234567890123457.0, 4503599627370497.0,
                                   9007199254740991.0, 9007199254740992.0, -1000000000000005.0})
            for (const double rate : rates)
                db::exec(QStringLiteral(R"(INSERT INTO "稅額表" VALUES (?, ?))"), {total, rate});
        tx.commit();
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "合計", "稅率", tax("合計", "稅率") FROM "稅額表")"));
    int rows = 0, halves = 0;
    while (q.next()) {
        ++rows;
        const double total = q.value(0).toDouble(), rate = q.value(1).toDouble();
        const double expected = TaxOf(total, rate);
        // total * rate is the tax counted in cents, so a fraction of .5 marks a half cent: 9.9 * 5
        // is 49.5. The tolerance is there because the product is binary.
        if (std::abs(std::fmod(std::abs(total * rate), 1.0) - 0.5) < 1e-6) ++halves;
        // Compared with != and not QCOMPARE, which would let close doubles pass. The message
        // prints 17 digits, enough to tell two neighbouring doubles apart.
        if (q.value(2).toDouble() != expected)
            QFAIL(qPrintable(QStringLiteral("tax(%1, %2) = %3, TaxOf %4")
                                 .arg(total, 0, 'g', 17)
                                 .arg(rate)
                                 .arg(q.value(2).toDouble(), 0, 'g', 17)
                                 .arg(expected, 0, 'g', 17)));
    }
    // 600 generated rows, the NULL row, and six long totals at five rates each: 631 in all. A row
    // that was not read back would otherwise go unnoticed.
    QCOMPARE(rows, 601 + 6 * 5);
    QVERIFY2(halves > 20, "the table holds too few half cents to tell the roundings apart");
    // The case that needs the rounding at cents, put to the database directly with literals:
    // 0.495, 0.50, 1.
    QCOMPARE(db::scalar(QStringLiteral("SELECT tax(9.9, 5)")).toDouble(), 1.0);
}

// What a store takes from a text is what val() makes of it, on the backend under test.
class ValTwinTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void strictNumberReadsAsVal();
};

void ValTwinTest::strictNumberReadsAsVal() {
    int taken = 0;
    for (const StrictCase& c : strictCases()) {
        // Refused texts are skipped: the store never takes them, so what val() makes of them is
        // not compared.
        if (!c.number) continue;
        ++taken;
        // The cast settles the type of the parameter as text. A null text is sent as empty,
        // because the case means the empty value and not NULL.
        const QVariant val = db::scalar(QStringLiteral("SELECT val(CAST(? AS TEXT))"),
                                        {c.text.isNull() ? QStringLiteral("") : c.text});
        QVERIFY2(val.toDouble() == *c.number, c.name);
    }
    // Keeps the test from passing on an empty or nearly empty comparison if the table should
    // change.
    QVERIFY(taken > 10);
}

// Every digit keeps its unit and its zero; 萬 and 億 stand over zeros too.
void MoneyTest::capitals_data() {
    // The digits fall into groups of four from the right, with 萬, 億 and 兆 between the groups.
    // Inside a group the units 仟, 佰 and 拾 follow their digit even when it is zero, which leaves no
    // gap to write into.
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("capitals");
    QTest::newRow("one digit") << "5" << "伍元整";
    QTest::newRow("ten keeps its zero") << "10" << "壹拾零元整";
    QTest::newRow("five digits") << "12345" << "壹萬貳仟參佰肆拾伍元整";
    QTest::newRow("inner zeros") << "10005" << "壹萬零仟零佰零拾伍元整";
    QTest::newRow("twenty thousand") << "20000" << "貳萬零仟零佰零拾零元整";
    // 100000 splits into 10 and 0000: 壹拾零 before 萬, then 零仟零佰零拾零. The first group has no 仟 or 佰,
    // as zeros are not filled in on the left.
    QTest::newRow("hundred thousand") << "100000" << "壹拾零萬零仟零佰零拾零元整";
    QTest::newRow("hundred million") << "100000000" << "壹億零仟零佰零拾零萬零仟零佰零拾零元整";
    QTest::newRow("largest cheque amount, ten nines") << "9999999999" << "玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元整";
    // One digit and three full groups of zeros. 億 and 萬 are written although their groups are
    // empty.
    QTest::newRow("thirteen digits reach 兆") << "1000000000000" << "壹兆零仟零佰零拾零億零仟零佰零拾零萬零仟零佰零拾零元整";
    // No digits at all still yields a complete amount, 零元整, and blanks are treated the same.
    QTest::newRow("empty amount") << "" << "零元整";
    QTest::newRow("blanks only") << "  " << "零元整";
}

void MoneyTest::capitals() {
    QFETCH(QString, digits);
    QFETCH(QString, capitals);
    QCOMPARE(AmountToCapitals(digits), capitals);
    QCOMPARE(CapitalDigit(3), QStringLiteral("參"));
    // 10 is not a single digit, so the answer is an empty string and not a sign for ten.
    QCOMPARE(CapitalDigit(10), QString());
}

ZANTHE_TEST_CLASS(MoneyTest)
ZANTHE_TEST_CLASS(TaxTwinTest)
ZANTHE_TEST_CLASS(ValTwinTest)
#include "money_test.moc"
