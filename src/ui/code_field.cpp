#include "ui/code_field.h"

#include "db/db.h"
#include "db/schema.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace ui {

QString CodeNoun(const LookupSource& source) {
    if (!source.noun.isEmpty()) return source.noun;
    const QString noun = source.master.isEmpty() ? QString() : db::registry().nounOf(source.master);
    return noun.isEmpty() ? QStringLiteral("代號") : noun;
}

QString LongCodeMessage(const QString& caption, int length) {
    return QStringLiteral("「%1」最多只可輸入%2個字!").arg(caption).arg(length);
}

CodeField::CodeField(const Names& names, LookupSource source, QWidget* parent)
    : QObject(parent), source_(std::move(source)) {
    box_ = new QLineEdit(parent);
    box_->setObjectName(names.box);
    button_ = new QPushButton(names.buttonCaption, parent);
    button_->setObjectName(names.button);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAutoDefault(false);
    name_ = new QLabel(parent);
    name_->setObjectName(names.nameLabel);
    connectControls();
}

CodeField::CodeField(QLineEdit* box, QPushButton* button, QLabel* nameLabel, LookupSource source,
                     QObject* parent)
    : QObject(parent), source_(std::move(source)), box_(box), button_(button), name_(nameLabel) {
    connectControls();
}

void CodeField::connectControls() {
    holdWhole(box_); // a code past the box is refused here, never cut
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textEdited, this, [this] {
        if (name_) name_->clear();
        current_.reset();
    });
    connect(box_, &QLineEdit::returnPressed, this, [this] {
        if (!box_->isReadOnly()) resolveTyped();
    });
    if (button_)
        connect(button_, &QPushButton::clicked, this,
                [this] { openLookup(buttonSearchesTyped_ ? box_->text().trimmed() : QString()); });
}

QString CodeField::code() const {
    return box_->text().trimmed();
}

QString CodeField::name() const {
    return name_ ? name_->text().trimmed() : (current_ ? current_->name : QString());
}

QString CodeField::caption() const {
    if (!caption_.isEmpty()) return caption_;
    QString n = box_->objectName();
    if (n.startsWith(QStringLiteral("txt"))) n = n.mid(3);
    // An element of a control array is named as the array: "客戶代號(1)" is 客戶代號.
    if (const qsizetype open = n.lastIndexOf(u'('); open > 0 && n.endsWith(u')')) n.truncate(open);
    return n;
}

void CodeField::setMaxLength(int chars) {
    setBoxLength(box_, chars);
}

int CodeField::maxLength() const {
    const int length = boxLength(box_);
    return length == kNoBoxLength ? 0 : length;
}

void CodeField::setPick(const CodePick& pick) {
    current_ = pick;
    box_->setText(pick.code);
    if (name_) name_->setText(pick.name);
}

void CodeField::clear() {
    current_.reset();
    box_->clear();
    if (name_) name_->clear();
}

void CodeField::take(const std::optional<CodePick>& pick) {
    if (pick) {
        setPick(*pick);
        emit picked(*pick);
    } else {
        if (keepNamedOnCancel_ && name_ && !name_->text().isEmpty()) return;
        if (keepTypedOnCancel_) return;
        clear();
        emit emptied();
    }
}

bool CodeField::tooLong() const {
    // Characters, as a box's length counts them.
    return maxLength() > 0 && code().size() > maxLength();
}

bool CodeField::open() const {
    // Shown in its window (a box on a page not shown now is no entry of it).
    return box_->isVisibleTo(box_->window()) && box_->isEnabled() && !box_->isReadOnly();
}

bool CodeField::resolved() const {
    const QString typed = code();
    return typed.isEmpty() || (current_ && current_->code.trimmed().compare(typed, Qt::CaseInsensitive) == 0);
}

void CodeField::refuse(const QString& text, const QString& title) {
    warn(text, title, box_->window());
    // Back in the box with what was typed.
    box_->setFocus();
    SelectAllText(box_);
}

void CodeField::resolveTyped() {
    const QString text = box_->text().trimmed();
    if (!source_.resolve && !source_.pick) return; // looks nothing up: its Enter is judged as pressed
    std::optional<CodePick> found;
    try {
        if (source_.resolve) found = source_.resolve(text);
    } catch (const db::Error& e) {
        error(e.text(), source_.resolveErrorTitle, box_->window());
    }
    if (!found && tooLong()) {
        // No code is that long: refused as typed, the clerk kept in the box.
        refuseLong();
        afterEvent(box_, [box = QPointer<QLineEdit>(box_)] {
            if (box) box->setFocus();
        });
        return;
    }
    if (!found && source_.pick) found = source_.pick(text, box_->window());
    take(found);
}

bool CodeField::openLookup(const QString& searchText) {
    if (!source_.pick) return false;
    const std::optional<CodePick> found = source_.pick(searchText, box_->window());
    if (!found || found->code.isEmpty()) return false;
    take(found);
    return true;
}

void CodeField::refuseLong() {
    refuse(LongCodeMessage(caption(), maxLength()), QStringLiteral("訊息"));
}

bool CodeField::endEntry() {
    if (!open() || resolved()) return true;
    std::optional<CodePick> found;
    if (source_.resolve) {
        try {
            found = source_.resolve(code());
        } catch (const db::Error& e) {
            refuse(e.text(), source_.resolveErrorTitle);
            return false;
        }
    }
    if (found && !found->code.trimmed().isEmpty()) {
        take(found);
        return true;
    }
    if (tooLong()) {
        refuseLong();
        return false;
    }
    if (!source_.resolve) return true; // a master's own code: any that fits its box
    refuse(QStringLiteral("%1「%2」不存在, 請重新輸入「%3」!").arg(CodeNoun(source_), code(), caption()),
           QStringLiteral("訊息"));
    return false;
}

bool CodeField::endLength() {
    if (!open() || resolved() || !tooLong()) return true;
    std::optional<CodePick> found;
    if (source_.resolve) {
        try {
            found = source_.resolve(code());
        } catch (const db::Error&) {
            // The action reads it again and says why.
        }
    }
    if (found && !found->code.trimmed().isEmpty()) return true; // a short name that long
    refuseLong();
    return false;
}

void CodeField::leftTyped() {
    // A box or list over the window (the save's refusal of this very code, say) is where the
    // clerk is: nothing is said under it.
    QWidget* modal = QApplication::activeModalWidget();
    if (!open() || resolved() || box_->window()->focusWidget() == box_ || (modal && modal != box_->window()))
        return;
    std::optional<CodePick> found;
    if (source_.resolve) {
        try {
            found = source_.resolve(code());
        } catch (const db::Error&) {
            return; // said at the save, which reads it again
        }
    }
    if (found && !found->code.trimmed().isEmpty()) {
        const QPointer<QWidget> to = box_->window()->focusWidget();
        const QPointer<CodeField> self(this);
        take(found);
        if (self && to && box_->window()->focusWidget() != to) to->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Past the box and naming nothing: refused here, the clerk back in the box. A code that
    // fits and names nothing waits for the save, which refuses it.
    if (tooLong()) refuseLong();
}

bool CodeField::eventFilter(QObject* o, QEvent* e) {
    // A box being destroyed is a line edit no longer (its focus-out comes from ~QWidget).
    if (o != box_ || !qobject_cast<QLineEdit*>(o)) return QObject::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress && !source_.resolve && !source_.pick && open() && tooLong()) {
        // A code box that looks nothing up: Enter on a code past it is refused, and goes no further
        // (the window's own Enter, which would read it, and the move to the next box).
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            refuseLong();
            afterEvent(box_, [box = QPointer<QLineEdit>(box_)] {
                if (box) box->setFocus();
            });
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9 && source_.pick) {
        if (!box_->isReadOnly() && box_->isEnabled()) openLookup(box_->text().trimmed());
        return true;
    }
    if (e->type() == QEvent::FocusOut) {
        // Left for another control of the window (not for a box or list over it): a code typed
        // and not looked up is looked up as Enter would, a real one taken; one past the box
        // refused (leftTyped).
        // Once the focus is where the clerk took it: what a pick's handlers do there (a focus
        // moved on, as after Enter) leaves it where it went.
        if (LeftForAnotherControl(static_cast<QFocusEvent*>(e)) && open() && !resolved() &&
            (source_.resolve || tooLong()))
            afterEvent(box_, [self = QPointer<CodeField>(this)] {
                if (self) self->leftTyped();
            });
    }
    return QObject::eventFilter(o, e);
}

CodeField* holdCodeBox(QLineEdit* box, const QString& caption) {
    auto* field = new CodeField(box, nullptr, nullptr, LookupSource{}, box);
    field->setCaption(caption);
    return field;
}

namespace {

QList<QPointer<CodeField>> codeFieldsOf(QWidget* window) {
    QList<QPointer<CodeField>> fields;
    for (CodeField* f : window->findChildren<CodeField*>())
        if (f->box()->window() == window) fields << f;
    return fields;
}

} // namespace

bool EndCodeEntries(QWidget* window) {
    for (const QPointer<CodeField>& f : codeFieldsOf(window))
        if (f && !f->endEntry()) return false;
    return true;
}

bool EndCodeLengths(QWidget* window) {
    for (const QPointer<CodeField>& f : codeFieldsOf(window))
        if (f && !f->endLength()) return false;
    return true;
}

CodeColumn::CodeColumn(SheetGrid* grid, int codeCol, int nameCol, LookupSource source, QObject* parent)
    : QObject(parent ? parent : grid), grid_(grid), codeCol_(codeCol), nameCol_(nameCol),
      source_(std::move(source)) {}

void CodeColumn::take(int row, const CodePick& pick) {
    grid_->setTextRC(row, codeCol_, pick.code);
    if (nameCol_ > 0) grid_->setTextRC(row, nameCol_, pick.name);
}

QString CodeColumn::caption(int col) const {
    const QString own = col == codeCol_ ? captions_.first : captions_.second;
    return own.isEmpty() ? grid_->ColText(col) : own;
}

bool CodeColumn::refusePast(int col, const QString& text) {
    const QString typed = text.trimmed();
    if (limitOf(col) <= 0 || big5Width(typed) <= limitOf(col)) return false;
    std::optional<CodePick> found;
    try {
        if (source_.resolve) found = source_.resolve(typed);
    } catch (const db::Error&) {
        return false; // endEdit reads it again and says why
    }
    return !found && refuseLong(col, typed);
}

bool CodeColumn::refuseLong(int col, const QString& text) {
    const int limit = limitOf(col);
    if (limit <= 0 || big5Width(text) <= limit) return false;
    warn(LongCodeMessage(caption(col), limit), QStringLiteral("訊息"), grid_->window());
    grid_->keepEditing();
    return true;
}

bool CodeColumn::refuse(int row, const QString& text, const QString& heading) {
    warn(QStringLiteral("第%1列%2「%3」不存在, 請重新輸入「%4」!")
             .arg(row)
             .arg(CodeNoun(source_), text, heading),
         QStringLiteral("訊息"), grid_->window());
    grid_->keepEditing();
    return false;
}

bool CodeColumn::endEdit(int row, int col, QString* text) {
    const bool onCode = col == codeCol_;
    if (!onCode && (col != nameCol_ || nameCol_ <= 0)) return true;
    const QString typed = text->trimmed();
    if (onCode) {
        if (typed.isEmpty()) {
            // No code: the line names no record, nor keeps the name of one; where so set, the
            // list opens on nothing and what is picked there is taken.
            *text = QString();
            std::optional<CodePick> found;
            if (emptyOpensList_) {
                const QPointer<SheetGrid> grid(grid_);
                found = picker_        ? picker_(row, QString(), grid_->window())
                        : source_.pick ? source_.pick(QString(), grid_->window())
                                       : std::nullopt;
                if (!grid) return false;
            }
            if (found && !found->code.trimmed().isEmpty()) {
                *text = found->code;
                take(row, *found);
                emit picked(row, *found);
            } else if (nameCol_ > 0) {
                grid_->setTextRC(row, nameCol_, QString());
            }
            return true;
        }
    } else {
        // A name is looked up where the line has no code (or always, where so set, and then an
        // emptied name leaves the line without its record).
        if (typed.isEmpty()) {
            if (nameAlways_) grid_->setTextRC(row, codeCol_, QString());
            return true;
        }
        // Taken as typed beside the line's code: whole, or refused as too long.
        if (!nameAlways_ && !grid_->TextRC(row, codeCol_).trimmed().isEmpty()) return !refuseLong(col, typed);
    }
    std::optional<CodePick> found;
    try {
        if (source_.resolve) found = source_.resolve(typed);
    } catch (const db::Error& e) {
        error(e.text(), source_.resolveErrorTitle, grid_->window());
        grid_->keepEditing();
        return false;
    }
    // No code or name is that long: a text naming nothing is refused as too long, the list
    // unopened.
    if (!found && refuseLong(col, typed)) return false;
    const QPointer<SheetGrid> grid(grid_);
    if (!found) {
        if (picker_)
            found = picker_(row, typed, grid_->window());
        else if (source_.pick)
            found = source_.pick(typed, grid_->window());
    }
    if (!grid) return false; // closed with its window while the list was up
    if (!found || found->code.trimmed().isEmpty()) return refuse(row, typed, caption(col));
    *text = onCode ? found->code : found->name;
    take(row, *found);
    emit picked(row, *found);
    return true;
}

} // namespace ui
