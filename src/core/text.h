#pragma once
// Texts that are shown, printed or stored: amount display forms, rounding a
// numeric text up, Big5 byte widths, finding a record in a block of rows, and
// the old county and town names in addresses.

#include <QString>
#include <QVariant>
#include <QVector>

namespace core {

class Exact;

// A value read from the database as text: a number in its plain decimal form, read as
// db::decimalFromDouble reads a double, as AmountText writes it (100000, never "1e+05", which
// QVariant::toString gives a double), a text as stored, NULL empty. Every value shown,
// printed or exported that may be a number (a REAL column, a sum, val(), a computed
// figure held in a QVariant) goes through it.
QString ValueText(const QVariant& value);
// The same with its blanks trimmed.
QString TrimmedText(const QVariant& value);

QString FormatAmountText(const QString& text);
// A plain decimal read as a number: blanks around, a sign, digits with or without thousands
// commas in groups of three, a point. False for anything else ("4+0", "1e5", "-").
bool ReadNumberText(const QString& text, double* value);
// What ReadNumberText reads, as the text's own digits: a sign, digits and a point, grouping
// and blanks dropped (" 1,234.50" -> "1234.50"); empty where it reads no number.
QString ReadNumberDigits(const QString& text);
// The decimals FormatAmountText shows a number with: its own when none, one, three or
// four, two otherwise (1234.5 -> 1, 0.123456 -> 2).
int AmountTextPlaces(double v);
int AmountTextPlaces(const Exact& v);
QString RoundUpText(const QString& text, int decimals);

// The text of one character given by its code point (two UTF-16 units past U+FFFF). Unlike
// QString::fromUcs4, which reads a lone U+FEFF as a byte-order mark and gives an empty text,
// it keeps every character.
QString CharacterText(char32_t c);

// Widths are bytes of the Big5 code page (core::big5Length): ASCII 1, Chinese
// and full-width 2, a character the code page lacks 1. The cut is the text's own beginning
// within `width`, never splitting a surrogate pair: every character it keeps stays as it was
// (a U+FEFF too, for the text rule to see).
QString CutToByteLength(const QString& text, int width);
QString BreakAtByteWidth(const QString& text, int width);

// Query rows handed over as a block: block[column][row].
using RowBlock = QVector<QVector<QVariant>>;
// Fills app::state().Lookup.FoundRow with the first row whose column 0 or 1
// (trimmed) equals the key; element 0 stays empty when nothing is found.
// Returns false with `error` set when the block cannot be searched (the caller
// shows it under the title "依條件搜尋陣列錯誤").
bool FindRecordInRows(const RowBlock& block, const QString& key, QString* error = nullptr);

// Position (from 1) of the first old county / town name of the list found in the
// address, or 0.
void FindOldCountyName(const QString& address, int& position);
void FindOldTownName(const QString& address, int& position);

} // namespace core
