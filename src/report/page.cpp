#include "report/page.h"

#include <QFont>
#include <QHash>

namespace report {

Font Font::parse(const QString& text, const Font& fallback) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return fallback;
    Font f = fallback;
    f.bold = f.italic = f.underline = false;
    QStringList name;
    for (const QString& p : parts) {
        bool ok = false;
        const double size = p.toDouble(&ok);
        if (ok)
            f.size = size;
        else if (p == u"bold")
            f.bold = true;
        else if (p == u"italic")
            f.italic = true;
        else if (p == u"underline")
            f.underline = true;
        else
            name << p;
    }
    f.name = name.isEmpty() ? fallback.name : name.join(u' ');
    return f;
}

QString Font::toString() const {
    QString s = name + u' ' + QString::number(size);
    if (bold) s += QStringLiteral(" bold");
    if (italic) s += QStringLiteral(" italic");
    if (underline) s += QStringLiteral(" underline");
    return s;
}

QString installedFamily(const QString& name) {
    static const QHash<QString, QString> map = {
        {QStringLiteral("標楷體"), QStringLiteral("AR PL UKai TW")},
        {QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW")},
        {QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("MingLiU"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("細黑體"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC")},
    };
    // Anything else prints in Ming, the body face of the printed forms.
    return map.value(name, QStringLiteral("AR PL UMing TW"));
}

QFont qfont(const Font& font) {
    QFont f;
    f.setFamilies({installedFamily(font.name), QStringLiteral("AR PL UMing TW")});
    f.setPixelSize(qMax(1, qRound(font.size * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Same glyph advances at every scale: the preview and the PDF wrap alike.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

void Document::append(const Document& other) {
    pages += other.pages;
    rows += other.rows;
}

QString Document::dump() const {
    QString out;
    static const char* names[] = {"T", "L", "B", "P"};
    for (int p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(page.width).arg(page.height);
        for (const Item& it : page.items) {
            out += QStringLiteral("%1 %2 %3,%4 %5x%6")
                       .arg(p + 1)
                       .arg(QLatin1String(names[it.type]))
                       .arg(it.x)
                       .arg(it.y)
                       .arg(it.w)
                       .arg(it.h);
            if (it.type == Item::Text)
                out += u' ' + it.text;
            else if (it.type != Item::Picture)
                out += QStringLiteral(" w%1").arg(it.weight);
            out += u'\n';
        }
    }
    return out;
}

QStringList Document::texts(int page) const {
    QStringList out;
    if (page < 1 || page > pages.size()) return out;
    for (const Item& it : pages[page - 1].items)
        if (it.type == Item::Text) out << it.text;
    return out;
}

} // namespace report
