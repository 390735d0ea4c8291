/*
 * Reads the typed paper figures as decimals and works out quantities, impressions and reams from
 * them, keeping no state between calls. quantityValuesOf turns the texts into p, q, n and t, which
 * the calculations share. The two display functions give nothing for an input past its column,
 * while ComputePaper checks nothing itself: its caller must first have had no message from
 * UnfitComputedPaper, because ComputePaper narrows its results to integers.
 */
#include "orders/order_quantities.h"

#include "core/money.h"

#include <cmath>

namespace orders {

namespace {

struct QuantityValues {
    core::Exact p, q, n, t;
};

QuantityValues quantityValuesOf(const PaperInputs& in) {
    return {core::Exact::leading(in.sheets), core::Exact::leading(in.spareSheets),
            core::Exact::leading(in.piecesPerSheet), core::Exact::leading(in.plateSets)};
}

// The first input (by kPaperInputCaptions) past what its column holds: nothing is worked out
// of it, whoever hands it over. Each text is judged in one pass, however long.
std::optional<qsizetype> firstPastItsColumn(const PaperInputs& in) {
    // In the sequence of kPaperInputCaptions, whose size bounds the loop; one more caption there
    // without a pointer here would read past this array.
    const QString* typed[] = {&in.sheets, &in.spareSheets, &in.piecesPerSheet, &in.plateSets};
    for (qsizetype i = 0; i < kPaperInputCaptions.size(); ++i)
        if (core::PastNumberColumn(*typed[i])) return i;
    return std::nullopt;
}

// Plate sets below one (empty, 0, a fraction) divide nothing; to `decimals` places.
core::Exact perPlateSet(const core::Exact& x, const core::Exact& t, int decimals) {
    // 3000 over 2 sets is 1500; with 0.5 sets it stays 3000.
    return t >= core::Exact(1.0) ? x.over(t, decimals) : x.rounded(decimals);
}

int decimalsOfFormat(const QString& format) {
    const qsizetype point = format.indexOf(u'.');
    // "0.00" has 4 characters with the point at index 1, so 4 - 1 - 1 = 2 places.
    return point < 0 ? 0 : int(format.size() - point - 1);
}

// Through the plain decimal text: the largest sheets a box takes times the largest pieces
// per sheet is past a 64-bit integer, and still shows its digits.
QString groupedWhole(const core::Exact& whole) {
    QString digits = core::AmountText(whole);
    const bool negative = digits.startsWith(u'-');
    if (negative) digits.remove(0, 1);
    // Works from the right, so an insertion does not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. The sign is off by now, or -123456 would get a comma
    // right after it.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? QStringLiteral("-") + digits : digits;
}

} // namespace

std::optional<FinishedQuantity> ConvertFinishedQuantity(const QString& unitText, const PaperInputs& in,
                                                        const QString& decimalFormat) {
    if (firstPastItsColumn(in)) return std::nullopt;
    const QuantityValues v = quantityValuesOf(in);
    core::Exact x;
    int decimals = 3;
    QString unit;
    if (unitText == QStringLiteral("千車計")) {
        // The scaling is exact, so the one rounding is in perPlateSet: 4 pieces by 5000 sheets
        // make 20 thousand, and over 2 sets 10.
        x = v.n * v.p * core::Exact(db::Decimal{1, 3}); // ÷ 1000
        decimals = decimalsOfFormat(decimalFormat.isEmpty() ? QStringLiteral("0.00") : decimalFormat);
        unit = QStringLiteral("千車");
    } else if (unitText == QStringLiteral("令　數")) {
        x = v.p * core::Exact(db::Decimal{2, 3}); // ÷ 500
        unit = QStringLiteral("令");
    } else if (unitText == QStringLiteral("車")) {
        x = v.n * v.p;
        unit = QStringLiteral("車");
    } else {
        return std::nullopt;
    }
    return FinishedQuantity{core::AmountText(perPlateSet(x, v.t, decimals)), unit};
}

std::optional<ImpressionCounts> ShowImpressionCounts(const PaperInputs& in) {
    if (firstPastItsColumn(in)) return std::nullopt;
    const QuantityValues v = quantityValuesOf(in);
    return ImpressionCounts{groupedWhole(perPlateSet(v.n * v.p, v.t, 0)),
                            groupedWhole(perPlateSet(v.n * v.q, v.t, 0))};
}

double OrderHoursTotal(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    return (v.n * v.p).rounded(0).toDouble();
}

ComputedPaper ComputePaper(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    ComputedPaper c;
    // Sheets are made whole halves-to-even before the split into reams.
    const double whole = std::nearbyint((v.p + v.q).rounded(6).toDouble());
    // 1000.5 sheets become 1000 and 1001.5 become 1002. 1250 sheets then split into 2 reams and
    // 250 sheets.
    const qint64 sheets = qint64(whole);
    c.reams = int(sheets / 500);
    c.sheetsLeft = int(sheets % 500);
    c.impressions = qint64((v.p * v.n).rounded(0).toDouble());
    const auto reamsPerSet = [&](const core::Exact& paper) {
        // 1250 sheets are 2.5 reams, and over 2 sets 1.25.
        const core::Exact r = paper.over(core::Exact(500.0), 2);
        return core::AmountText(v.t >= core::Exact(1.0) ? r.over(v.t, 2) : r);
    };
    c.net = reamsPerSet(v.p);
    c.spare = reamsPerSet(v.q);
    return c;
}

std::optional<QString> UnfitComputedPaper(const PaperInputs& in) {
    if (const std::optional<qsizetype> past = firstPastItsColumn(in))
        return core::PastColumnMessage(kPaperInputCaptions[*past]);
    const QuantityValues v = quantityValuesOf(in);
    const core::Exact most(2147483647.0), zero;
    const auto tooLong = [&](const core::Exact& x) { return x > most || -x > most; };
    const core::Exact impressions = (v.p * v.n).rounded(0);
    if (tooLong(impressions))
        return core::FigureTooLongMessage(QStringLiteral("車數"), core::AmountText(impressions));
    // Whole sheets as ComputePaper makes them (halves to even), then whole reams.
    const core::Exact sheets = (v.p + v.q).rounded(6);
    // rounded(0) takes halves away from zero, so a half that landed on an odd number is moved back
    // by one: 2.5 gives 3, the difference is 0.5, and whole becomes 2; 3.5 gives 4 and stays.
    core::Exact whole = sheets.rounded(0);
    const core::Exact half = whole - sheets;
    if ((half == core::Exact(0.5) || half == core::Exact(-0.5)) &&
        (whole * core::Exact(0.5)).rounded(0) != whole * core::Exact(0.5))
        whole -= half + half;
    const bool negative = whole < zero;
    const core::Exact size = negative ? -whole : whole;
    core::Exact reams = size.over(core::Exact(500.0), 0);
    // The division rounds to the nearest, while reams are cut off: 1300 over 500 gives 3, and as
    // 1500 exceeds 1300 it drops to 2. Working on the size without its sign matches integer
    // division, which cuts towards zero.
    if (reams * core::Exact(500.0) > size) reams -= core::Exact(1.0);
    if (negative) reams = -reams;
    if (tooLong(reams))
        return core::FigureTooLongMessage(QStringLiteral("用紙令數"), core::AmountText(reams));
    return std::nullopt;
}

QString NumberText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

} // namespace orders
