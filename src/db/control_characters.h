#pragma once
// The one definition of a control character, shared by the boxes, the grid cells, the
// stores' text rule (db/text_rule.h), the imports, the text export and the SMS check.

#include <QString>
#include <QStringView>

namespace db {

// A control character (Unicode's Cc): C0 (U+0000–U+001F), DEL (U+007F) and C1
// (U+0080–U+009F). No box shows one; U+00A0, the no-break space, is the first that is not.
// The byte-order marks U+FEFF and U+FFFE count as control characters too: the database reads
// one that begins a text as the text's byte order (SQLite drops a leading U+FEFF and reads what
// follows a U+FFFE byte-swapped; Qt's PostgreSQL driver drops a leading U+FEFF on the way back),
// so a text holding one would not be stored as given once trimmed or cut at it. So does U+FFFF,
// no character at all, which SQLite gives back as U+FFFD.
constexpr bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfeff || c == 0xfffe || c == 0xffff;
}

// Whether the unit at `i` of a text is a control character, or half of a surrogate pair standing
// alone: no character either, which neither database keeps (SQLite stores another character in
// its place and may lose the one after it, PostgreSQL a "?"). A whole pair (an emoji, a character
// of the CJK extensions) is a character as any other.
constexpr bool IsControlCharacterAt(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c))
        return i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(c)) return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
    return IsControlCharacter(c);
}

// Whether a text holds a control character that no box takes (IsControlCharacterAt): none at
// all in a line's text; Tab, LF and CR LF are a text of lines' own (`lines`).
bool HasControlCharacter(const QString& text, bool lines = false);
// The text with each control character it may not hold (as HasControlCharacter) a space.
QString ControlCharactersAsSpaces(const QString& text, bool lines = false);
// A code from outside (an older database, an import) as its master and every carrier keep
// it: each control character a space, then trimmed as a store trims a code. Read so in the
// master and in every carrier alike, a code never lands under another (db::SchemaRegistry).
QString CodeFromOutside(const QString& code);

} // namespace db
