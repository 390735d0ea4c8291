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

// ---------------------------------------------------------------- item list

ItemList::ItemList(std::initializer_list<Item> items) {
    reserve(qsizetype(items.size()));
    for (const Item& it : items)
        append(it);
}

ItemList::ItemList(const QVector<Item>& items) {
    reserve(items.size());
    for (const Item& it : items)
        append(it);
}

Item ItemList::unpacked(const Packed& p) const {
    Item it;
    it.type = p.type;
    it.align = p.align;
    it.wrap = p.flags & kWrap;
    it.tokens = p.flags & kTokens;
    it.vertical = p.flags & kVertical;
    it.sides = p.sides;
    it.weight = p.weight;
    it.x = p.x, it.y = p.y, it.w = p.w, it.h = p.h;
    if (p.type == Item::Text) {
        it.text = text(p).toString();
        it.font = font(p);
    } else if (p.type == Item::Picture) {
        it.image = image(p);
    }
    return it;
}

const QVector<Item>& ItemList::items() const {
    if (view_.size() < packed_.size()) {
        view_.reserve(packed_.size());
        for (qsizetype i = view_.size(); i < packed_.size(); ++i)
            view_.append(unpacked(packed_[i]));
    }
    return view_;
}

void ItemList::reserve(qsizetype items) {
    packed_.reserve(items);
    texts_.reserve(items * 8); // short texts mostly: growing the store moved it page after page
}

void ItemList::clear() {
    packed_.clear();
    texts_.clear();
    fonts_.clear();
    images_.clear();
    recent_.clear();
    lastFont_ = -1;
    view_.clear();
}

quint32 ItemList::store(QStringView text) {
    if (recent_.isEmpty()) recent_.resize(64);
    Recent& slot = recent_[(quintptr(text.data()) >> 4) % 64];
    if (slot.data == text.data() && slot.length == quint32(text.size()) &&
        QStringView(texts_).mid(slot.text, slot.length) == text)
        return slot.text;
    const quint32 at = quint32(texts_.size());
    texts_.append(text);
    slot = {text.data(), at, quint32(text.size())};
    return at;
}

quint16 ItemList::fontIndex(const Font& font) {
    if (lastFont_ >= 0 && fonts_[lastFont_] == font) return quint16(lastFont_);
    qsizetype i = fonts_.indexOf(font);
    if (i < 0) {
        fonts_.append(font);
        i = fonts_.size() - 1;
    }
    lastFont_ = i;
    return quint16(i);
}

void ItemList::append(const Item& it) {
    Packed p;
    p.x = it.x, p.y = it.y, p.w = it.w, p.h = it.h;
    p.type = it.type;
    p.align = it.align;
    p.sides = it.sides;
    p.flags = quint8((it.wrap ? kWrap : 0) | (it.tokens ? kTokens : 0) | (it.vertical ? kVertical : 0));
    p.weight = qint16(qBound(-32768, it.weight, 32767));
    if (it.type == Item::Text) {
        p.length = quint32(it.text.size());
        p.text = store(it.text);
        p.table = fontIndex(it.font);
    } else if (it.type == Item::Picture) {
        qsizetype i = 0;
        while (i < images_.size() && images_[i].cacheKey() != it.image.cacheKey())
            ++i;
        if (i == images_.size()) images_.append(it.image);
        p.table = quint16(i);
    }
    packed_.append(p);
}

void ItemList::fillTokens(const std::function<void(QString&)>& fill) {
    for (Packed& p : packed_) {
        if (!(p.flags & kTokens)) continue;
        QString text = this->text(p).toString();
        fill(text);
        p.length = quint32(text.size());
        p.text = store(text);
        p.flags &= quint8(~kTokens);
        view_.clear();
    }
}

// ---------------------------------------------------------------- document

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
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const ItemList::Packed& it = page.items.packed(i);
            out += QStringLiteral("%1 %2 %3,%4 %5x%6")
                       .arg(p + 1)
                       .arg(QLatin1String(names[it.type]))
                       .arg(it.x)
                       .arg(it.y)
                       .arg(it.w)
                       .arg(it.h);
            if (it.type == Item::Text)
                out += u' ', out += page.items.text(it);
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
    const ItemList& items = pages[page - 1].items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.packed(i).type == Item::Text) out << items.text(items.packed(i)).toString();
    return out;
}

} // namespace report
