#include "core/big5.h"

#include "core/text.h"

#include <QList>

#include <cerrno>
#include <iconv.h>

namespace core {

namespace {

// The two conversions, opened once per thread: opening one costs far more than a short
// text's conversion, and widths are asked character by character.
struct Converter {
    const char* to;
    const char* from;
    iconv_t cd = iconv_t(-1);
    Converter(const char* t, const char* f) : to(t), from(f) {}
    ~Converter() {
        if (cd != iconv_t(-1)) iconv_close(cd);
    }
};

iconv_t converter(const char* to, const char* from) {
    thread_local Converter encoder{"CP950", Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE"};
    thread_local Converter decoder{"UTF-8", "CP950"};
    Converter& c = qstrcmp(to, "CP950") == 0 ? encoder : decoder;
    if (c.cd == iconv_t(-1)) c.cd = iconv_open(c.to, c.from);
    if (c.cd != iconv_t(-1)) iconv(c.cd, nullptr, nullptr, nullptr, nullptr); // initial state
    return c.cd;
}

// One conversion with iconv; `bad` replaces each input unit that cannot be converted.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& bad, int unit) {
    iconv_t cd = converter(to, from);
    if (cd == iconv_t(-1)) return {};
    QByteArray out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL: replace what cannot be read and go on after it.
        if (dstLeft < size_t(bad.size())) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2 + bad.size());
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
        }
        memcpy(dst, bad.constData(), size_t(bad.size()));
        dst += bad.size();
        dstLeft -= size_t(bad.size());
        const size_t skip = qMin(size_t(unit), srcLeft);
        src += skip;
        srcLeft -= skip;
    }
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.resize(dst - out.data());
    return out;
}

} // namespace

QByteArray toBig5(const QString& text) {
    // An empty text has no buffer to copy from.
    if (text.isEmpty()) return {};
    // UTF-32 input: a character that cannot be converted is skipped whole, 4 bytes.
    QByteArray in;
    const QList<uint> ucs4 = text.toUcs4();
    in.resize(ucs4.size() * 4);
    memcpy(in.data(), ucs4.constData(), size_t(in.size()));
    return convert("CP950", Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-32LE" : "UTF-32BE", in, "?", 4);
}

QList<char32_t> big5Lacking(const QString& text) {
    QList<char32_t> out;
    // Most texts convert whole: only a text with more '?' than its own is looked into.
    if (toBig5(text).count('?') == text.count(u'?')) return out;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || out.contains(c)) continue;
        if (toBig5(CharacterText(c)) == "?") out << c;
    }
    return out;
}

QString fromBig5(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP950", bytes, "\xEF\xBF\xBD", 1));
}

int big5Length(const QString& text) {
    // Plain ASCII is one byte a character in Big5 as it is.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return int(text.size());
    return int(toBig5(text).size());
}

} // namespace core
