#include "ui/record_window.h"

// The record page with no record on it (the last one deleted, an empty table, a record gone):
// it shows what it showed as built, before any record came, its inputs locked and the keys
// that act on a record off, until a record or a new page is put on it.

#include "ui/fields.h"
#include "ui/record_window_parts.h"
#include "ui/sheet_grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>

namespace ui {

using namespace record_window_parts;

namespace {

// The keys whose state the frame sets itself: the record buttons (setRecordButtons) and 離開,
// never off; the modes are in a group of their own.
bool frameKey(const QAction* a) {
    return kRecordButtons.contains(a->objectName()) || a->objectName() == u"exit";
}

// Puts a check or option back; an option of an exclusive set is let go of alone.
void setChecked(QAbstractButton* b, bool checked) {
    if (b->isChecked() == checked) return;
    QButtonGroup* group = b->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (!checked) {
        if (groupExclusive) group->setExclusive(false);
        b->setAutoExclusive(false);
    }
    b->setChecked(checked);
    if (groupExclusive) group->setExclusive(true);
    b->setAutoExclusive(autoExclusive);
}

} // namespace

void RecordWindow::takePageAsBuilt() {
    if (asBuiltTaken_) return;
    asBuiltTaken_ = true;
    for (QWidget* w : recordPage_->findChildren<QWidget*>()) {
        if (insideItemView(w, recordPage_)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            asBuilt_.insert(w, l->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
            asBuilt_.insert(w, b->isChecked());
        } else if (!isExempt(w)) {
            continue; // emptied with the rest (InitFormControls)
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(w->parentWidget())) asBuilt_.insert(w, e->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            asBuilt_.insert(w, c->currentIndex());
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            asBuilt_.insert(w, p->toPlainText());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            asBuilt_.insert(w, t->toPlainText());
        }
    }
    // Every key of the window's toolbars that acts on the record shown goes off with it.
    recordKeys_ = new QActionGroup(this);
    recordKeys_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QToolBar* bar : findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && !frameKey(a) && !a->actionGroup() &&
                !needsNoRecord_.contains(a->objectName()))
                recordKeys_->addAction(a);
}

void RecordWindow::setNeedsNoRecord(const QString& key) {
    needsNoRecord_.insert(key);
    if (!recordKeys_) return;
    for (QAction* a : recordKeys_->actions())
        if (a->objectName() == key) recordKeys_->removeAction(a);
}

void RecordWindow::showPageAsBuilt() {
    for (QWidget* w : recordPage_->findChildren<QWidget*>()) {
        const auto it = asBuilt_.constFind(w);
        if (it == asBuilt_.cend()) continue;
        // What the window would work out from these is shown as built too.
        const QSignalBlocker quiet(w);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != it->toString()) l->setText(it->toString());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            setChecked(b, it->toBool());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(it->toString());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            const int index = it->toInt();
            c->setCurrentIndex(index < c->count() ? index : -1);
            if (c->isEditable() && index < 0) c->setEditText(QString());
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            p->setPlainText(it->toString());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            t->setPlainText(it->toString());
        }
    }
}

void RecordWindow::ShowNoRecord() {
    takePageAsBuilt();
    // Off the page before its boxes are emptied: a box left now judges what it showed.
    if (QWidget* f = QApplication::focusWidget(); f && recordPage_->isAncestorOf(f)) setFocus();
    for (SheetGrid* g : recordPage_->findChildren<SheetGrid*>())
        if (g->isEditing()) g->abandonEdit();
    InitFormControls(this);
    for (SheetGrid* g : recordPage_->findChildren<SheetGrid*>())
        ClearSheet(g);
    for (QTableWidget* t : recordPage_->findChildren<QTableWidget*>())
        if (!qobject_cast<SheetGrid*>(t) && !insideItemView(t, recordPage_)) t->clearContents();
    showPageAsBuilt();
    LockAllInputs(this);
    CodeUnlocked = false;
    // The keys that act on the record shown; a move still goes from where the record was.
    for (const char* key : {"reload", "del", "save"})
        if (QAction* a = button(QString::fromUtf8(key))) a->setEnabled(false);
    // What the window emptied itself is no change.
    markRecordClean();
    noRecord_ = true;
    recordPage_->setEnabled(false);
    if (recordKeys_) recordKeys_->setEnabled(false);
}

void RecordWindow::openPageForRecord() {
    if (!noRecord_) return;
    noRecord_ = false;
    recordPage_->setEnabled(true);
    if (recordKeys_) recordKeys_->setEnabled(true);
}

} // namespace ui
