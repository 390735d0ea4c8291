#pragma once
// The figures the stored-as-shown walk brings to every figure box and figure cell, in its same
// pass: a figure past every field (never to be cut into another number), and the longest figures
// of every shape a field of its length takes, each stored, shown again whole, mended at its last
// digit and stored as mended.

#include <QChar>
#include <QString>
#include <QStringList>

namespace longest {

// A whole figure past every box and cell but within what a number column holds: brought into a
// field, it is taken whole or refused there, never cut to the field's length.
QString pastEveryField();

// The longest figures of every shape a field of `length` characters takes (no more digits than a
// number column holds): a leading point (its smallest, a run of digits, its largest), a minus and a
// point, the point after every digit, and no point.
QStringList figuresFor(int length);

// Whether `text` reads as `entry` cut: the figure's first digits, fewer than it has.
bool cutOf(const QString& text, const QString& entry);

// The same number to the last digit, as the stores read them (0.000000001 is not 0).
bool sameFigure(const QString& a, const QString& b);

// The digit End, Backspace and a digit put last: 2, or 3 where the last digit was a 2.
QChar mendingDigit(const QString& text);

// The length a refusal of the length names (最多只可輸入N個字, …字元): N; 0 where none.
int refusedLength(const QStringList& said);

} // namespace longest
