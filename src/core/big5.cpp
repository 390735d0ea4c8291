#include "core/big5.h"

#include <QList>

#include <cerrno>
#include <iconv.h>

namespace core {

namespace {

// One conversion with iconv; `bad` replaces each input unit that cannot be converted.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& bad, int unit) {
    iconv_t cd = iconv_open(to, from);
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
    iconv_close(cd);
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

QString fromBig5(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP950", bytes, "\xEF\xBF\xBD", 1));
}

int big5Length(const QString& text) {
    return int(toBig5(text).size());
}

} // namespace core
