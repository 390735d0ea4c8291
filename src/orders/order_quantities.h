#pragma once
// The quantities the order window derives from the paper it is given: the
// finished quantity in the chosen unit, the press impressions, and the computed
// fields the order record stores. Pure functions over the typed texts.

#include <QString>
#include <QStringList>
#include <optional>

namespace orders {

// The typed inputs, each read as the number its text begins with (0 without one).
struct PaperInputs {
    QString sheets;         // txt用紙數量1: p
    QString spareSheets;    // txt用紙數量2: q
    QString piecesPerSheet; // txt開數2: n
    QString plateSets;      // cbo台數: t (divided by only when t >= 1)
};
// The inputs as the order's refusals name them, in that order.
inline const QStringList kPaperInputCaptions{"來紙張數", "來紙張數(放數)", "開數", "台數"};

struct FinishedQuantity {
    QString quantity; // txt完工數量2: plain decimal text
    QString unit;     // lbl單位: "千車", "令", "車"
};

// The finished quantity in the unit of cbo完工數量1 ("千車計", "令　數", "車");
// nullopt for any other unit, or where an input is past what its column holds
// (core::PastNumberColumn: nothing is worked out of it), and the fields stay as they
// are. decimalFormat is "0.00" or "0.000", used for "千車計"; the other units round
// to three places.
std::optional<FinishedQuantity> ConvertFinishedQuantity(const QString& unitText, const PaperInputs& in,
                                                        const QString& decimalFormat);

struct ImpressionCounts {
    QString net, spare; // lbl實數, lbl放數: whole numbers with thousands separators
};
// Nothing where an input is past what its column holds, as ConvertFinishedQuantity.
std::optional<ImpressionCounts> ShowImpressionCounts(const PaperInputs& in);

// Impressions handed to the press-time window: n × p made whole, halves away.
double OrderHoursTotal(const PaperInputs& in);

// The fields the order record computes from the paper.
struct ComputedPaper {
    int reams = 0;          // 用紙令數: (p + q) made whole, halves to even, \ 500
    int sheetsLeft = 0;     // 用紙張數: the remainder
    qint64 impressions = 0; // 車數: p × n made whole, halves away
    QString net, spare;     // 實數, 放數: reams per plate set, two decimals, rounded twice
};
ComputedPaper ComputePaper(const PaperInputs& in);
// The refusal of an input past its column (core::PastColumnMessage, naming it), else of a figure
// ComputePaper works out past its column (車數 and 用紙令數 hold 32-bit integers), naming it;
// none when all fit. The order's save refuses it before it asks anything.
std::optional<QString> UnfitComputedPaper(const PaperInputs& in);

// A typed number as the record stores a number text ("4", "1.5", "0").
QString NumberText(const QString& typed);

} // namespace orders
