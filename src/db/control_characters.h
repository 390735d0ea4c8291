#pragma once
// The one definition of a control character, shared by the boxes, the grid cells, the
// stores' text rule (db/text_rule.h), the imports, the text export and the SMS check.

#include <QString>

namespace db {

// A control character (Unicode's Cc): C0 (U+0000–U+001F), DEL (U+007F) and C1
// (U+0080–U+009F). No box shows one; U+00A0, the no-break space, is the first that is not.
// The byte-order marks U+FEFF and U+FFFE count as control characters too: the database reads
// one that begins a text as the text's byte order (SQLite drops a leading U+FEFF and reads what
// follows a U+FFFE byte-swapped; Qt's PostgreSQL driver drops a leading U+FEFF on the way back),
// so a text holding one would not be stored as given once trimmed or cut at it.
constexpr bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0xfeff || c == 0xfffe;
}

// Whether a text holds a control character that no box takes: none at all in a line's
// text; Tab, LF and CR LF are a text of lines' own (`lines`).
bool HasControlCharacter(const QString& text, bool lines = false);
// The text with each control character it may not hold (as HasControlCharacter) a space.
QString ControlCharactersAsSpaces(const QString& text, bool lines = false);
// A code from outside (an older database, an import) as its master and every carrier keep
// it: each control character a space, then trimmed as a store trims a code. Read so in the
// master and in every carrier alike, a code never lands under another (db::SchemaRegistry).
QString CodeFromOutside(const QString& code);

} // namespace db
