#include "longest_figures.h"

#include "core/money.h"

#include <QRegularExpression>
#include <optional>

namespace longest {

namespace {
const QString kDigits = QStringLiteral("123456789012345");

// The digits of a figure without its sign, grouping commas and point.
QString digitsOf(const QString& text) {
    QString d;
    for (QChar c : text)
        if (c.isDigit()) d += c;
    return d;
}
} // namespace

QString pastEveryField() {
    return QStringLiteral("98765432109876");
}

QStringList figuresFor(int length) {
    // A number column keeps 15 significant digits: a longer field gets figures of 15.
    const int n = qMin(length, core::kNumberColumnDigits + 1);
    QStringList f;
    if (n < 2) return f;
    f << QStringLiteral(".") + QString(n - 2, u'0') + u'1' << QStringLiteral(".") + kDigits.left(n - 1)
      << QStringLiteral(".") + QString(n - 1, u'9');
    if (n >= 3) f << QStringLiteral("-.") + kDigits.left(n - 2) << QStringLiteral("-.") + QString(n - 3, u'0') + u'1';
    for (int k = 1; k <= n - 2; ++k)
        f << kDigits.left(k) + u'.' + kDigits.mid(k, n - 1 - k);
    if (n >= 3) f << QStringLiteral("-") + kDigits.left(1) + u'.' + kDigits.mid(1, n - 3);
    f << kDigits.left(n - 1) + u'0';
    return f;
}

// A figure as a field shows it or a row holds it (a number column read back as "1e-09").
std::optional<double> figureOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (core::IsStrictNumber(t)) return core::StrictNumber(t, QString());
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool cutOf(const QString& text, const QString& entry) {
    const QString t = text.trimmed(), whole = entry.trimmed();
    // Its first characters (0.00000000 of 0.000000001), or its first digits as a figure reads them
    // (98765432.00 of 98765432.1; a digit or two is no telling cut).
    if (t.size() >= 3 && t.size() < whole.size() && whole.startsWith(t) && core::IsStrictNumber(t)) return true;
    const auto v = figureOf(t);
    if (!v || !figureOf(whole)) return false;
    const QString d = digitsOf(core::AmountText(*v));
    const QString e = digitsOf(whole);
    return d.size() >= 3 && d.size() < e.size() && e.startsWith(d);
}

bool sameFigure(const QString& a, const QString& b) {
    if (a.trimmed() == b.trimmed()) return true;
    const auto x = figureOf(a), y = figureOf(b);
    return x && y && *x == *y;
}

QChar mendingDigit(const QString& text) {
    return text.endsWith(u'2') ? u'3' : u'2';
}

int refusedLength(const QStringList& said) {
    static const QRegularExpression length(QStringLiteral("最多只可輸入(\\d+)個字"));
    for (const QString& s : said)
        if (const auto m = length.match(s); m.hasMatch()) return m.captured(1).toInt();
    return 0;
}

} // namespace longest
