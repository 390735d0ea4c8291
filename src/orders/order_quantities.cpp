#include "orders/order_quantities.h"

#include "core/money.h"

#include <cmath>

namespace orders {

namespace {

struct QuantityValues {
    double p, q, n, t;
};

QuantityValues quantityValuesOf(const PaperInputs& in) {
    return {core::LeadingNumber(in.sheets), core::LeadingNumber(in.spareSheets),
            core::LeadingNumber(in.piecesPerSheet), core::LeadingNumber(in.plateSets)};
}

// Plate sets below one (empty, 0, a fraction) divide nothing.
double perPlateSet(double x, double t) {
    return t >= 1 ? x / t : x;
}

int decimalsOfFormat(const QString& format) {
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? 0 : int(format.size() - point - 1);
}

// Through the plain decimal text: the largest sheets a box takes times the largest pieces
// per sheet is past a 64-bit integer, and still shows its digits.
QString groupedWhole(double x) {
    QString digits = core::AmountText(core::RoundHalfAway(x, 0));
    const bool negative = digits.startsWith(u'-');
    if (negative) digits.remove(0, 1);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? QStringLiteral("-") + digits : digits;
}

} // namespace

std::optional<FinishedQuantity> ConvertFinishedQuantity(const QString& unitText, const PaperInputs& in,
                                                        const QString& decimalFormat) {
    const QuantityValues v = quantityValuesOf(in);
    double x = 0;
    int decimals = 3;
    QString unit;
    if (unitText == QStringLiteral("千車計")) {
        x = perPlateSet(v.n * v.p / 1000, v.t);
        decimals = decimalsOfFormat(decimalFormat.isEmpty() ? QStringLiteral("0.00") : decimalFormat);
        unit = QStringLiteral("千車");
    } else if (unitText == QStringLiteral("令　數")) {
        x = perPlateSet(v.p / 500, v.t);
        unit = QStringLiteral("令");
    } else if (unitText == QStringLiteral("車")) {
        x = perPlateSet(v.n * v.p, v.t);
        unit = QStringLiteral("車");
    } else {
        return std::nullopt;
    }
    return FinishedQuantity{core::AmountText(core::RoundHalfAway(x, decimals)), unit};
}

ImpressionCounts ShowImpressionCounts(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    return {groupedWhole(perPlateSet(v.n * v.p, v.t)), groupedWhole(perPlateSet(v.n * v.q, v.t))};
}

double OrderHoursTotal(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    return core::RoundHalfAway(v.n * v.p, 0);
}

ComputedPaper ComputePaper(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    ComputedPaper c;
    // Sheets are made whole halves-to-even before the split into reams.
    const double whole = std::nearbyint(core::RoundHalfAway(v.p + v.q, 6));
    const qint64 sheets = qint64(whole);
    c.reams = int(sheets / 500);
    c.sheetsLeft = int(sheets % 500);
    c.impressions = qint64(core::RoundHalfAway(v.p * v.n, 0));
    const auto reamsPerSet = [&](double paper) {
        double r = core::RoundHalfAway(paper / 500, 2);
        if (v.t >= 1) r = core::RoundHalfAway(r / v.t, 2);
        return core::AmountText(r);
    };
    c.net = reamsPerSet(v.p);
    c.spare = reamsPerSet(v.q);
    return c;
}

std::optional<QString> UnfitComputedPaper(const PaperInputs& in) {
    const QuantityValues v = quantityValuesOf(in);
    constexpr double kColumnMost = 2147483647;
    const double impressions = core::RoundHalfAway(v.p * v.n, 0);
    if (std::abs(impressions) > kColumnMost)
        return core::FigureTooLongMessage(QStringLiteral("車數"), core::AmountText(impressions));
    const double reams = std::trunc(std::nearbyint(core::RoundHalfAway(v.p + v.q, 6)) / 500);
    if (std::abs(reams) > kColumnMost)
        return core::FigureTooLongMessage(QStringLiteral("用紙令數"), core::AmountText(reams));
    return std::nullopt;
}

QString NumberText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

} // namespace orders
