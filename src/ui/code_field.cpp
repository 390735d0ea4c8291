#include "ui/code_field.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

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
    box_->installEventFilter(this);

    connect(box_, &QLineEdit::textEdited, this, [this] {
        name_->clear();
        current_.reset();
    });
    connect(box_, &QLineEdit::returnPressed, this, [this] {
        if (!box_->isReadOnly()) resolveTyped();
    });
    connect(button_, &QPushButton::clicked, this,
            [this] { openLookup(buttonSearchesTyped_ ? box_->text().trimmed() : QString()); });
}

QString CodeField::code() const {
    return box_->text().trimmed();
}

QString CodeField::name() const {
    return name_->text().trimmed();
}

void CodeField::setPick(const CodePick& pick) {
    current_ = pick;
    box_->setText(pick.code);
    name_->setText(pick.name);
}

void CodeField::clear() {
    current_.reset();
    box_->clear();
    name_->clear();
}

void CodeField::take(const std::optional<CodePick>& pick) {
    if (pick) {
        setPick(*pick);
        emit picked(*pick);
    } else {
        if (keepNamedOnCancel_ && !name_->text().isEmpty()) return;
        clear();
        emit emptied();
    }
}

void CodeField::resolveTyped() {
    const QString text = box_->text().trimmed();
    std::optional<CodePick> found;
    try {
        if (source_.resolve) found = source_.resolve(text);
    } catch (const db::Error& e) {
        error(e.text(), source_.resolveErrorTitle, box_->window());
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

bool CodeField::eventFilter(QObject* o, QEvent* e) {
    if (o == box_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        if (!box_->isReadOnly() && box_->isEnabled()) openLookup(box_->text().trimmed());
        return true;
    }
    return QObject::eventFilter(o, e);
}

} // namespace ui
