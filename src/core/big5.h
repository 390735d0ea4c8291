#pragma once
// Big5 (code page 950) text, as the older files and the printed forms measure it.

#include <QByteArray>
#include <QList>
#include <QString>

namespace core {

// Characters Big5 cannot hold become '?'.
QByteArray toBig5(const QString& text);
// The characters of `text` that Big5 cannot hold (each one toBig5 writes as '?'), each once,
// in the order they first stand.
QList<char32_t> big5Lacking(const QString& text);
// Bytes that are not Big5 become U+FFFD.
QString fromBig5(const QByteArray& bytes);
// The text's length in Big5 bytes: 2 for a Chinese character, 1 for ASCII.
int big5Length(const QString& text);

} // namespace core
