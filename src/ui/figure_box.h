#pragma once
// A figure is never cut into another number. Every line box with a length holds a figure brought
// whole past it (pasted, dropped: ui/fields.h) as brought, and refuses it once with
// 「<box>」最多只可輸入N個字! (LongCodeMessage, N what the box holds now) where the box is left
// (Enter, Tab, a click elsewhere) or the save starts (EndFigureEntries), the clerk put back in the
// box with the text selected, as a code past its box is (ui/code_field.h).
//
// A box a window works figures out of as they are typed (the order's sheets, pieces per sheet
// and plate sets, from which its finished quantity and impressions follow each key) also reads
// what it holds to what its column holds before anything is worked out of it, so that no input the
// box takes can stop the window. A figure past its column (more digits than a stored number keeps:
// core::PastNumberColumn) is held whole as brought, never cut, and worked into no figure while it
// stands in the box (FigureInput gives nothing); it is refused once with core::PastColumnMessage
// (「來紙張數」最多只可輸入15位數字!) in the same places.

#include <QString>
#include <optional>

class QWidget;

namespace ui {

// Makes `box` (a line box or an editable combo box) such a box, named `caption` in its refusal.
void holdFigureBox(QWidget* box, const QString& caption);

// What the figures worked out of `box` read of it: its text, or nothing while the figure it
// begins with is past its column, or past the box (the figures then stay as they are).
std::optional<QString> FigureInput(const QWidget* box);

// The save's end of the entries: the first box of `window` (in the order they were made) that
// holds a figure past its column or past the box is refused as above; false then. A locked or
// hidden box passes.
bool EndFigureEntries(QWidget* window);

// The kit's own: a box given a length refuses a figure held past it (ui/fields.cpp).
void watchFigureLength(QWidget* box);

} // namespace ui
