#pragma once
// The characters of the text rule (db/text_rule.h), for those who judge a text without a
// database at hand (the SMS check before a send).

#include <QString>

namespace db {

// Whether a text holds a control character (C0 or DEL) that no box takes: none at all in a
// line's text; Tab, LF and CR LF are a text of lines' own (`lines`).
bool HasControlCharacter(const QString& text, bool lines = false);

} // namespace db
