#pragma once
// After a refusal the clerk is in the field it refused, with its text selected, in every
// window. Every refusal box (a warning or an error through ui::message) puts the clerk back
// once it is closed and the step that showed it is done, into:
// 1. the field the box's text names (NamedField);
// 2. else the field the step put the focus in after the box (a box it focused, a cell it made
//    current, the cell it kept in edit with the entry);
// 3. else the field the clerk last typed or pasted into in that window (what a refusal that
//    names no field is of: a repeated number, a figure worked out from it);
// 4. else where the clerk is.
// The field's text is selected, so that the next key replaces what was refused. A cell kept in
// edit with a refused entry is where the clerk stays. Where the step went on to a dialog, the
// clerk is put back once it is closed, unless it moved the clerk on.

#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

class SheetGrid;

// A field of a window: a box, or a cell of a sheet grid.
struct FieldPlace {
    QPointer<QWidget> box;
    QPointer<SheetGrid> grid;
    int row = 0, col = 0;
    bool isEmpty() const;
    bool operator==(const FieldPlace& o) const;
};

// The field a refusal's text names in `window`, as the system's messages name one:
// - 「<caption>」: the box of that caption (named txt<caption>, cbo<caption>…, or the box a
//   label of that caption is the buddy of); of several named (「客戶」、「日期」欄位不可為
//   空白!), the first one empty, none where none is; a record's key quoted before its field
//   (廠商「V01」的「廠商簡稱」) is no caption;
// - 第 N 列<heading>, 「第 N 列的<heading>」, 第 N 列…請重新輸入「<heading>」: that cell of the
//   window's sheet grid; 第 N 列 before no heading (第1列會計科目不可為空白!): the row's first
//   empty cell, the one the clerk has to fill.
// A figure the window worked out (「小計」算出的…) is none, nor a field that takes no typing
// (locked, hidden, disabled): empty then.
FieldPlace NamedField(QWidget* window, const QString& text);

// The caption a refusal names `box` by, so that NamedField finds it again: its name without the
// kind before it (txt庫存數量: 庫存數量), else the caption of the label it is the buddy of.
QString CaptionOf(const QWidget* box);

// The field the clerk is in now in `window` (a cell editor's cell, a grid's current cell).
FieldPlace FieldInFocus(QWidget* window);

// From ui::message: the refusal box `text` shown on `parent` was just closed.
void PutBackAfterRefusal(QWidget* parent, const QString& text);

} // namespace ui
