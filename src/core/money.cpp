#include "core/money.h"

namespace core {

QString LeadingNumberText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == QChar(0x3000)))
        ++i;
    QString out;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') out += u'-';
        ++i;
    }
    bool any = false;
    while (digit(i) || (any && text[i] == u',' && digit(i + 1))) {
        if (text[i] != u',') out += text[i];
        any = true;
        ++i;
    }
    if (i < n && text[i] == u'.' && (any || digit(i + 1))) {
        out += u'.';
        ++i;
        while (digit(i)) {
            out += text[i];
            any = true;
            ++i;
        }
    }
    return any ? out : QString();
}

double LeadingNumber(const QString& text) {
    const QString t = LeadingNumberText(text);
    return t.isEmpty() ? 0.0 : t.toDouble();
}

} // namespace core
