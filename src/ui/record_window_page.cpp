#include "ui/record_window.h"

// What the record page holds and the keys that follow it: the page with no record on it (the last
// one deleted, an empty table, a record gone) shows what it showed as built, before any record came,
// its inputs locked and the keys that act on a record off, until a record or a new page is put on
// it; every key's state is worked out in one place (updateKeys) from what the page holds and
// whether it is shown.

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

#include <functional>
#include <utility>

namespace ui {

using namespace record_window_parts;

namespace {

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
        if (insideItemView(w, recordPage_) || kept_.contains(w)) continue;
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
}

QAction* RecordWindow::declareKey(QAction* key, KeyActs acts) {
    keyActs_[key] = acts;
    // A key of a group of its own (the modes) acts on no record.
    if (acts != KeyActs::NoRecord && !key->actionGroup()) keyGroups_.at(acts)->addAction(key);
    updateKeys();
    return key;
}

std::optional<KeyActs> RecordWindow::keyActs(const QAction* key) const {
    const auto it = keyActs_.find(key);
    if (it == keyActs_.end()) return std::nullopt;
    return it->second;
}

void RecordWindow::setPageHolds(PageHolds holds) {
    holds_ = holds;
    updateKeys();
}

void RecordWindow::updateKeys() {
    if (holds_ == PageHolds::AsBuilt) return; // before the first activation: as built
    const bool shown = pages_->currentWidget() == recordPage_;
    const bool record = shown && holds_ == PageHolds::Record;
    keyGroups_.at(KeyActs::Record)->setEnabled(record);
    keyGroups_.at(KeyActs::Page)->setEnabled(record || (shown && holds_ == PageHolds::NewPage));
    keyGroups_.at(KeyActs::Moves)
        ->setEnabled(record || (shown && holds_ == PageHolds::NoRecord && recordsLeft_));
    if (holds_ == PageHolds::NoRecord) {
        if (closed_.isEmpty()) closePage(recordPage_);
    } else {
        openPage();
    }
}

namespace {
// Whether `w` is, or holds, a toolbar with a key that acts on no record.
bool holdsKeyOfNoRecord(QWidget* w, const std::function<bool(const QAction*)>& ofNoRecord) {
    QList<QToolBar*> bars = w->findChildren<QToolBar*>();
    if (auto* bar = qobject_cast<QToolBar*>(w)) bars << bar;
    for (QToolBar* bar : std::as_const(bars))
        for (const QAction* a : bar->actions())
            if (ofNoRecord(a)) return true;
    return false;
}
} // namespace

void RecordWindow::closePage(QWidget* w) {
    const auto ofNoRecord = [this](const QAction* a) { return keyActs(a) == KeyActs::NoRecord; };
    if (!holdsKeyOfNoRecord(w, ofNoRecord)) {
        // Off as a whole: what the window turned on and off inside it is as it left it when it opens.
        if (!w->testAttribute(Qt::WA_ForceDisabled)) {
            w->setEnabled(false);
            closed_ << w;
        }
        return;
    }
    if (qobject_cast<QToolBar*>(w)) return; // its keys follow what they act on
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        closePage(c);
}

void RecordWindow::openPage() {
    const QList<QPointer<QWidget>> closed = std::exchange(closed_, {});
    for (const QPointer<QWidget>& w : closed)
        if (w) w->setEnabled(true);
    // Open to typing again as they were before no record came, lists and exempt boxes among them;
    // the window locks what it locks as it fills the page.
    const QList<QPointer<QWidget>> locked = std::exchange(lockedOpen_, {});
    for (const QPointer<QWidget>& w : locked)
        if (w) setLocked(w, false);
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
    // Off the page before its boxes are emptied, the box left judging nothing: what it showed (or
    // the emptied text a load left in it) is no one's typing any more.
    if (QWidget* f = QApplication::focusWidget(); f && recordPage_->isAncestorOf(f)) {
        const QSignalBlocker quiet(f);
        setFocus();
    }
    for (SheetGrid* g : recordPage_->findChildren<SheetGrid*>())
        if (g->isEditing()) g->abandonEdit();
    InitFormControls(this);
    for (SheetGrid* g : recordPage_->findChildren<SheetGrid*>())
        ClearSheet(g);
    for (QTableWidget* t : recordPage_->findChildren<QTableWidget*>())
        if (!qobject_cast<SheetGrid*>(t) && !insideItemView(t, recordPage_)) t->clearContents();
    showPageAsBuilt();
    for (QWidget* w : LockAllInputs(this))
        lockedOpen_ << w;
    CodeUnlocked = false;
    // What the window emptied itself is no change.
    markRecordClean();
    // Moves go on while records are left; a table that cannot be read offers none.
    try {
        recordsLeft_ = recordsLeft();
    } catch (const std::exception&) {
        recordsLeft_ = false;
    }
    setPageHolds(PageHolds::NoRecord);
}

} // namespace ui
