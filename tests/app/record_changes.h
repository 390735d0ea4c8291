#pragma once
// A change typed into the record page of a record window, as a clerk types one: the fields it
// can go into (its boxes and the cells of its sheet grids, free text first), found again by name
// in a window opened anew, and the change typed at the end of what one shows.

#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "window_walk.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace changes {

using namespace walk;

inline const QString kDropQuestion = QStringLiteral("資料尚未儲存, 確定放棄修改嗎?");

// One field of the record page a change is typed into: a box, or a cell of a sheet grid.
struct Field {
    QString box; // the box's object name and its place among those of that name
    int index = 0;
    QString grid; // or the grid's, with the cell
    int row = 0, col = 0;
    QString id() const {
        return grid.isEmpty() ? QStringLiteral("%1#%2").arg(box).arg(index)
                              : QStringLiteral("%1:%2:%3").arg(grid).arg(row).arg(col);
    }
};

// Free text: a name, an address, remarks; a typed character is least likely refused there.
inline bool freeText(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x2e80) return true;
    return false;
}

// A box a change is typed at the end of: a line box or a text editor, not a list or a spin box.
inline bool typedInto(const QWidget* c) {
    return typedBox(c) && !qobject_cast<const QComboBox*>(c) && !qobject_cast<const QAbstractSpinBox*>(c);
}

inline QList<QWidget*> boxesOf(ui::RecordWindow* w) {
    QList<QWidget*> boxes;
    for (QWidget* c : w->recordPage()->findChildren<QWidget*>())
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::ClickFocus) && typedInto(c) &&
            !insideView(c, w))
            boxes << c;
    return boxes;
}

// The fields of the record page a clerk types into as the window shows the record: free text
// first, then the rest, each in the window's order.
inline QList<Field> fieldsOf(ui::RecordWindow* w) {
    QList<Field> free, rest;
    QMap<QString, int> seen;
    for (QWidget* c : boxesOf(w)) {
        Field f;
        f.box = nameOf(c);
        f.index = seen[f.box]++;
        (freeText(shownBy(c)) ? free : rest) << f;
    }
    for (ui::SheetGrid* g : w->recordPage()->findChildren<ui::SheetGrid*>()) {
        if (!g->isVisible() || !g->isEnabled() || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int r = 1; r <= g->MaxRow(); ++r) {
            if (!rowHoldsText(g, r)) continue;
            for (int col = 1; col <= g->MaxCol(); ++col) {
                if (g->ColHidden(col)) continue;
                Field f;
                f.grid = nameOf(g);
                f.row = r;
                f.col = col;
                (freeText(g->TextRC(r, col)) ? free : rest) << f;
            }
        }
    }
    return free + rest;
}

inline QWidget* boxOf(ui::RecordWindow* w, const Field& f) {
    int index = 0;
    for (QWidget* c : boxesOf(w))
        if (nameOf(c) == f.box && index++ == f.index) return c;
    return nullptr;
}

inline ui::SheetGrid* gridOf(ui::RecordWindow* w, const QString& name) {
    for (ui::SheetGrid* g : w->recordPage()->findChildren<ui::SheetGrid*>())
        if (nameOf(g) == name) return g;
    return nullptr;
}

// What the field shows now.
inline QString shownIn(ui::RecordWindow* w, const Field& f) {
    if (f.grid.isEmpty()) {
        QWidget* box = boxOf(w, f);
        return box ? shownBy(box) : QString();
    }
    ui::SheetGrid* g = gridOf(w, f.grid);
    return g ? g->TextRC(f.row, f.col) : QString();
}

// A cell's edit opened by a typed "1", as a clerk's first key opens it, and `entry` typed over
// what it then holds; the editor, left open, or nullptr when none opened.
inline QLineEdit* typeIntoCell(ui::RecordWindow* w, const Field& f, const QString& entry) {
    const QPointer<ui::SheetGrid> g = gridOf(w, f.grid);
    if (!g) return nullptr;
    g->setFocus();
    g->SetActiveCell(f.row, f.col);
    settle();
    if (!g || g->Row() != f.row || g->Col() != f.col || !typeInto(g, QStringLiteral("1"))) return nullptr;
    const QPointer<QLineEdit> editor = openEditor(g);
    if (!editor) return nullptr;
    editor->selectAll();
    if (entry.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
    for (QChar c : entry)
        if (editor) QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    return editor;
}

// `text` typed at the end of a box, or of a cell's text as its entry ended with Enter; false when the field
// did not change (a full box, a cell that opened no edit or kept what it showed).
inline bool typeChange(ui::RecordWindow* w, const Field& f, const QString& text) {
    if (f.grid.isEmpty()) {
        const QPointer<QWidget> box = boxOf(w, f);
        if (!box) return false;
        box->setFocus();
        settle();
        const QString was = shownBy(box);
        QTest::keyClick(box, Qt::Key_End,
                        qobject_cast<QLineEdit*>(box.data()) ? Qt::NoModifier : Qt::ControlModifier);
        QTest::keyClicks(box, text);
        settle();
        return box && shownBy(box) != was;
    }
    const QPointer<ui::SheetGrid> g = gridOf(w, f.grid);
    if (!g) return false;
    const QString was = g->TextRC(f.row, f.col);
    if (const QPointer<QLineEdit> editor = typeIntoCell(w, f, was + text))
        QTest::keyClick(editor, Qt::Key_Return);
    settle();
    return g && !g->isEditing() && g->TextRC(f.row, f.col) != was;
}

// A list of the record page moved to its next choice by the arrow key, as a clerk takes it, where
// no box or cell takes a typed change (a printed invoice keeps only 作廢 open): the list, or
// nullptr when none moved. A list at its last choice, or named `skip`, is passed over.
inline QComboBox* chooseNext(ui::RecordWindow* w, const QString& skip = {}) {
    for (const QPointer<QComboBox> list : w->recordPage()->findChildren<QComboBox*>()) {
        if (!list || !list->isVisible() || !list->isEnabled() || list->isEditable() ||
            !(list->focusPolicy() & Qt::ClickFocus) || insideView(list, w) || nameOf(list) == skip ||
            list->currentIndex() + 1 >= list->count())
            continue;
        list->setFocus();
        settle();
        const QString was = list->currentText();
        QTest::keyClick(list, Qt::Key_Down);
        settle();
        if (list && list->currentText() != was) return list;
    }
    return nullptr;
}

inline bool anyCellInEdit(QWidget* w) {
    for (ui::SheetGrid* g : w->findChildren<ui::SheetGrid*>())
        if (g->isEditing()) return true;
    return false;
}

// Whether `shown` is among the values that came into the stored rows: as its text, or, a number,
// as that number (a cell showing 01 stores 1).
inline bool storedAmong(const StoredRows& before, const StoredRows& after, const QString& shown) {
    bool number = false;
    const double figure = shown.trimmed().toDouble(&number);
    for (const QString& table : changedTables(before, after))
        for (const QString& column : after.value(table).columns)
            for (const QString& v : newValues(before, after, table, column)) {
                if (v.trimmed() == shown.trimmed()) return true;
                bool stored = false;
                if (number && v.trimmed().toDouble(&stored) == figure && stored) return true;
            }
    return false;
}

} // namespace changes
