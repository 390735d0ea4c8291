#include "ui/fields.h"

#include "core/rocdate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include "core/big5.h"
#include "core/money.h"
#include "core/text.h"
#include "db/control_characters.h"
#include "ui/box_guard.h"
#include "ui/edit_span.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>
#include <type_traits>

namespace ui {

namespace {

const char* kTag = "Tag";
const char* kLocked = "Locked";
const char* kShownOnly = "ui_shownOnly";

QList<QWidget*> g_showingStored; // the windows showing what their stores gave back (ShowingStored)

bool showingStoredIn(const QWidget* box) {
    return box && g_showingStored.contains(box->window());
}

bool isTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}
bool isComboBox(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w);
}
// The line edit inside an editable combo box is part of the combo, not a box of its own.
bool isInput(const QWidget* w) {
    if (!isTextBox(w) && !isComboBox(w)) return false;
    return !(qobject_cast<const QLineEdit*>(w) && qobject_cast<const QComboBox*>(w->parentWidget()));
}

QList<QWidget*> inputsOf(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isInput(w)) out << w;
    return out;
}

// A locked combo box keeps its choice: mouse, wheel and typing do not reach it.
class ComboLock : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->property(kLocked).toBool()) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab;
        }
        default:
            return false;
        }
    }
};

ComboLock* comboLock() {
    static auto* lock = new ComboLock(qApp);
    return lock;
}

// A refusal of text the user brought: the station beeps and the window's status line says
// why; a window without one shows it in a message once the edit is over.
void reportRefused(QWidget* box, const QString& what) {
    QApplication::beep();
    if (!box) return;
    const QString text = QStringLiteral("此欄不能輸入「%1」，整段文字未放入。").arg(what);
    QWidget* window = box->window();
    if (QStatusBar* bar = window->findChild<QStatusBar*>(); bar && bar->isVisibleTo(window)) {
        // What the line said before comes back (a lookup's hint), unless something newer came.
        const QString before = bar->currentMessage();
        bar->showMessage(text);
        QTimer::singleShot(10000, bar, [bar, before, text] {
            if (bar->currentMessage() == text) bar->showMessage(before);
        });
        return;
    }
    // Not inside the line edit's change: the box must not see a message loop in it. The
    // window carries it: a grid's cell editor may be gone by then.
    afterEvent(window, [window, text] { message({text, QStringLiteral("訊息"), Icon::Warning}, window); });
}

class FieldRule;
FieldRule* ruleFor(const QWidget* box);

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget* box, KeyFilter filter) : QObject(box), filter_(std::move(filter)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const QString text = ke->text();
            if (text.size() != 1 || (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
            const int key = text.at(0).unicode();
            // Tab, Shift+Tab and Esc move on or leave; only Backspace and Enter of the
            // control keys are the box's to judge.
            if (key < 0x20 && key != 8 && key != 13) return false;
            // A locked box takes no key: what the filter would write in goes nowhere either.
            if (lockedBox(o)) return false;
            const int result = filter_(key);
            if (result == key) return false;
            if (result != 0) insert(o, QString(QChar(result)));
            return true;
        }
        if (e->type() == QEvent::InputMethod) {
            // A box with field rules judges the committed text as a whole, as a paste.
            if (ruleFor(qobject_cast<QWidget*>(o))) return false;
            auto* ie = static_cast<QInputMethodEvent*>(e);
            const QString commit = ie->commitString();
            if (commit.isEmpty()) return false;
            QString kept;
            for (QChar c : commit) {
                const int r = filter_(c.unicode());
                if (r == 0) { // one refused character refuses the whole text
                    reportRefused(qobject_cast<QWidget*>(o), QString(c));
                    kept.clear();
                    break;
                }
                kept += QChar(r);
            }
            if (kept == commit) return false;
            QInputMethodEvent replaced(ie->preeditString(), ie->attributes());
            replaced.setCommitString(kept, ie->replacementStart(), ie->replacementLength());
            QPointer<QObject> guard(o);
            o->removeEventFilter(this);
            QCoreApplication::sendEvent(o, &replaced);
            if (guard) o->installEventFilter(this);
            return true;
        }
        return false;
    }

private:
    static bool lockedBox(QObject* o) {
        if (auto* c = qobject_cast<QComboBox*>(o)) o = c->lineEdit();
        if (auto* le = qobject_cast<QLineEdit*>(o)) return le->isReadOnly();
        if (auto* pe = qobject_cast<QPlainTextEdit*>(o)) return pe->isReadOnly();
        if (auto* te = qobject_cast<QTextEdit*>(o)) return te->isReadOnly();
        return false;
    }
    static void insert(QObject* o, const QString& s) {
        if (auto* c = qobject_cast<QComboBox*>(o)) o = c->lineEdit();
        if (auto* le = qobject_cast<QLineEdit*>(o))
            le->insert(s);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(o))
            pe->insertPlainText(s);
        else if (auto* te = qobject_cast<QTextEdit*>(o))
            te->insertPlainText(s);
    }
    KeyFilter filter_;
};

// The rules a box holds its text to, whatever brings the text: keys, paste, drop,
// input method or setText. A line edit (also a combo box's) runs it as its validator.
// Text the window sets is held by a box's character rules (characters they refuse
// dropped), so editingFinished and Enter keep working, and is never cut: one longer than
// the box is shown whole and reported as the program's fault. Text the user brings that
// holds a refused character is refused whole: the validator answers Invalid and the line
// edit puts back what it had; what the user brings past the box's length is cut there (a code
// box holds it whole, for its code field to refuse).
class FieldRule : public QValidator {
public:
    explicit FieldRule(QObject* owner) : QValidator(owner) {}

    QList<KeyFilter> chars;
    // Character rules for what the user brings only: the window may write any value.
    QList<KeyFilter> userChars;
    // Case rules hold what the user brings (keys, paste, drop); a value the window sets
    // stays as set (the highest code of a range is "zzzzzzzzzz").
    QList<KeyFilter> typedChars;
    int maxBytes = -1;
    int maxChars = -1; // the box's length (setBoxLength, limitLength)
    // A plain or rich text box: Tab and line breaks are part of its text.
    bool lines = false;
    // A code box: what the user brings past the length is held whole (holdWhole).
    bool whole = false;
    // The box's case rule is writing back what the user brought (not a text the window sets).
    bool mapping = false;
    // Character rules or a byte limit hold what the window sets (control characters dropped);
    // a box without them shows what the window sets as set.
    bool holdsSet = false;
    // A figure its store gave back longer than the box, shown now (ShowingStored): its length in
    // characters and bytes is what the box holds while it stands there (-1: the box's own).
    mutable int roomChars = -1, roomBytes = -1;
    // The box's text after the last change it took: what a user's change is measured against.
    QString last;
    // Where the user's next change lands in `last`.
    EditSpan span;
    // The text an input method is committing: the line edit moves its cursor over it before
    // it asks the rule, so it is judged as it came.
    mutable QString commit;

    static QString mapped(const QString& text, const QList<KeyFilter>& rules) {
        QString out = text;
        for (qsizetype i = 0; i < out.size(); ++i) {
            int c = out.at(i).unicode();
            for (const KeyFilter& rule : rules)
                if (const int r = rule(c); r != 0) c = r;
            out[i] = QChar(char16_t(c));
        }
        return out;
    }

    static bool isControl(int c) { return db::IsControlCharacter(char32_t(c)); }
    static bool isLineEnd(int c) { return c == u'\n' || c == u'\r'; }
    // What a box of lines takes of the control characters.
    bool takesControl(int c) const { return lines && (c == u'\t' || isLineEnd(c)); }

    // The character through the rules (0: refused); `user` adds the rules for the user's text.
    int ruled(int c, bool user) const {
        for (const KeyFilter& rule : chars)
            if ((c = rule(c)) == 0) return 0;
        if (user)
            for (const KeyFilter& rule : userChars)
                if ((c = rule(c)) == 0) return 0;
        return c;
    }

    // The first character of `brought` the box refuses, as the message names it; empty when
    // the box takes the text. A line box leaves line ends around the text (a spreadsheet cell
    // copied) unrefused; a line end or Tab between characters joins two values into one, and
    // is refused, as every other control character is in every box.
    QString refusedIn(const QString& brought) const {
        qsizetype first = 0, lastChar = brought.size() - 1;
        if (!lines) {
            while (first < brought.size() && isLineEnd(brought.at(first).unicode()))
                ++first;
            while (lastChar >= first && isLineEnd(brought.at(lastChar).unicode()))
                --lastChar;
        }
        for (qsizetype i = first; i <= lastChar; ++i) {
            const QChar c = brought.at(i);
            if (db::IsControlCharacterAt(brought, i)) {
                if (takesControl(c.unicode())) continue;
                if (c == u'\t') return QStringLiteral("Tab");
                if (isLineEnd(c.unicode())) return QStringLiteral("換行");
                return QStringLiteral("控制字元");
            }
            if (ruled(c.unicode(), true) != 0) continue;
            if (c == u' ') return QStringLiteral("空白");
            if (c.unicode() == 0x3000) return QStringLiteral("全形空白");
            return c.isSurrogate() && i + 1 <= lastChar ? brought.mid(i, 2) : QString(c);
        }
        return {};
    }

    // What the box holds now: its limits, or the longer figure a store gave back that it shows.
    int charLimit() const { return maxChars < 0 ? -1 : qMax(maxChars, roomChars); }
    int byteLimit() const { return maxBytes < 0 ? -1 : qMax(maxBytes, roomBytes); }

    // Whether a text is longer than the box holds.
    bool tooLong(const QString& text) const {
        return (charLimit() >= 0 && text.size() > charLimit()) ||
               (byteLimit() >= 0 && big5Width(text) > byteLimit());
    }

    // The text held to the rules; characters in [from, to) came from the user, and are cut
    // where they would take the text past the box's length. What the window sets is not cut.
    QString hold(const QString& text, int* pos = nullptr, qsizetype from = 0, qsizetype to = 0) const {
        QString head, brought, tail;
        int newPos = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool user = i >= from && i < to;
            QString& out = i < from ? head : user ? brought : tail;
            if (pos && i == *pos) newPos = int(head.size() + brought.size() + tail.size());
            const int c = text.at(i).unicode();
            if (db::IsControlCharacterAt(text, i)) {
                // The user's text was judged whole before: a control character in it is a line
                // end around it, or one a box of lines takes. What the window sets keeps its
                // control characters where no character rule holds it.
                if (takesControl(c) || (!user && !holdsSet)) out += QChar(char16_t(c));
                continue;
            }
            if (const int r = ruled(c, user); r != 0 && !isControl(r)) out += QChar(char16_t(r));
        }
        const qsizetype size = head.size() + brought.size() + tail.size();
        // A figure brought whole (more than a key) is held whole in a line box: cut, it would be
        // another number. The box refuses it where it is left (ui/figure_box.h).
        const bool figure = !lines && brought.size() > 1 && core::IsFigureText(head + brought + tail);
        if (!whole && !figure && !brought.isEmpty() && tooLong(head + brought + tail)) {
            // As a line edit's maxLength cuts a paste: what goes past the length stays out.
            const qsizetype kept = head.size() + tail.size();
            if (charLimit() >= 0) brought.truncate(qMax<qsizetype>(0, charLimit() - kept));
            if (byteLimit() >= 0)
                brought = core::CutToByteLength(brought, qMax(0, byteLimit() - big5Width(head + tail)));
        }
        const QString out = head + brought + tail;
        if (pos) {
            // A cursor after the cut part moves back by what was cut.
            const qsizetype cut = size - out.size();
            if (newPos > head.size() + brought.size())
                newPos = int(qMax(head.size() + brought.size(), newPos - cut));
            *pos = newPos < 0 || newPos > out.size() ? int(out.size()) : newPos;
        }
        return out;
    }

    // Where `now` differs from `before`: the span a change put in.
    static std::pair<qsizetype, qsizetype> changedSpan(const QString& before, const QString& now) {
        const qsizetype n = qMin(before.size(), now.size());
        qsizetype head = 0;
        while (head < n && before.at(head) == now.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < n - head && before.at(before.size() - 1 - tail) == now.at(now.size() - 1 - tail))
            ++tail;
        return {head, now.size() - tail};
    }

    // The span of `now` that the user's change put in: what replaced the selection, or went in
    // at the cursor, when the change is of that form (typing, paste, drop, input method), so a
    // "-" pasted over a text that began with one is still seen; else where the texts differ.
    std::pair<qsizetype, qsizetype> userSpan(const QString& now) const {
        const qsizetype from = qBound<qsizetype>(0, span.from, last.size());
        const qsizetype to = qBound<qsizetype>(from, span.to, last.size());
        const qsizetype added = now.size() - (last.size() - (to - from));
        if (added > 0 && now.startsWith(QStringView(last).left(from)) &&
            now.endsWith(QStringView(last).mid(to)))
            return {from, from + added};
        return changedSpan(last, now);
    }

    QWidget* box() const { return qobject_cast<QWidget*>(parent()); }
    QLineEdit* lineEdit() const {
        if (auto* cb = qobject_cast<QComboBox*>(parent())) return cb->lineEdit();
        return qobject_cast<QLineEdit*>(parent());
    }

    // A text the window set: held, never cut; one longer than the box is reported once. A figure
    // its store gave back (ShowingStored) sets what the box holds while it shows it.
    QString heldSet(const QString& text, int* pos = nullptr) const {
        const QString held = hold(text, pos);
        if (!mapping && showingStoredIn(box())) {
            const bool figure = !whole && !lines && core::IsFigureText(held);
            roomChars = figure && maxChars >= 0 && held.size() > maxChars ? int(held.size()) : -1;
            roomBytes = figure && maxBytes >= 0 && big5Width(held) > maxBytes ? big5Width(held) : -1;
        }
        if (held != last && !mapping && tooLong(held))
            reportLongSetText(box(), held,
                              charLimit() >= 0 && held.size() > charLimit() ? charLimit() : byteLimit(),
                              charLimit() >= 0 && held.size() > charLimit());
        return held;
    }

    State validate(QString& input, int& pos) const override {
        // A line edit keeps an undo step for each change the user makes (typing, paste,
        // drop, input method) and none for text the window sets.
        const QLineEdit* le = lineEdit();
        QString held;
        if (le && le->isUndoAvailable()) {
            const auto [from, to] = userSpan(input);
            const QString brought = commit.isNull() ? input.mid(from, to - from) : commit;
            commit = QString();
            if (const QString why = refusedIn(brought); !why.isEmpty()) {
                reportRefused(box(), why);
                return Invalid;
            }
            // What the clerk puts in over the whole of a stored figure is the clerk's own figure:
            // held to the box's own length, as on a record whose figure fits. Only a mend of the
            // stored text keeps its length.
            if (input != last && span.coversAll(last)) roomChars = roomBytes = -1;
            held = hold(input, &pos, from, to);
        } else {
            held = heldSet(input, &pos);
        }
        if (held != input) input = held;
        return Acceptable;
    }
    void fixup(QString& input) const override { input = hold(input); }
};

// Keeps the commit string of an input method for the rule that judges it.
class CommitWatch : public QObject {
public:
    explicit CommitWatch(FieldRule* rule) : QObject(rule), rule_(rule) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::InputMethod) {
            const auto* le = qobject_cast<QLineEdit*>(o);
            const QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
            rule_->commit = le && !le->isReadOnly() && !commit.isEmpty() ? commit : QString();
        }
        return false;
    }

private:
    FieldRule* rule_;
};

FieldRule* ruleOf(const QWidget* box) {
    if (!box) return nullptr;
    for (QValidator* v : box->findChildren<QValidator*>(Qt::FindDirectChildrenOnly))
        if (auto* r = dynamic_cast<FieldRule*>(v)) return r;
    return nullptr;
}

// The rule of a box; a combo box's line edit has its combo's.
FieldRule* ruleFor(const QWidget* box) {
    if (FieldRule* r = ruleOf(box)) return r;
    if (box)
        if (auto* cb = qobject_cast<const QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box)
            return ruleOf(cb);
    return nullptr;
}

// Plain and rich text boxes have no validator: their text is held after each change, and a
// change of the user's that holds a refused character is taken back.
void holdPlainText(QWidget* box, FieldRule* rule) {
    auto apply = [rule, box](auto* edit) {
        rule->last = edit->toPlainText();
        QObject::connect(edit, &std::remove_pointer_t<decltype(edit)>::textChanged, rule, [rule, edit, box] {
            const QString text = edit->toPlainText();
            if (text == rule->last) return;
            QString held;
            if (edit->document()->isUndoAvailable()) {
                const auto [from, to] = FieldRule::changedSpan(rule->last, text);
                if (const QString why = rule->refusedIn(text.mid(from, to - from)); !why.isEmpty()) {
                    edit->setPlainText(rule->last); // comes back here and stops: nothing changed
                    edit->moveCursor(QTextCursor::End);
                    reportRefused(box, why);
                    return;
                }
                held = rule->hold(text, nullptr, from, to);
            } else {
                held = rule->heldSet(text);
            }
            if (held != text) {
                // Comes back here once, held then; the cursor after what the user's change kept.
                const auto [from, to] = FieldRule::changedSpan(rule->last, text);
                edit->setPlainText(held);
                QTextCursor cursor = edit->textCursor();
                cursor.setPosition(int(qBound<qsizetype>(0, to - (text.size() - held.size()), held.size())));
                edit->setTextCursor(cursor);
            }
            rule->last = edit->toPlainText();
        });
    };
    if (auto* pe = qobject_cast<QPlainTextEdit*>(box))
        apply(pe);
    else if (auto* te = qobject_cast<QTextEdit*>(box))
        apply(te);
}

FieldRule* ensureRule(QWidget* box) {
    // A combo box's line edit shares the combo's rules.
    if (auto* cb = qobject_cast<QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box) box = cb;
    if (FieldRule* r = ruleOf(box)) return r;
    auto* rule = new FieldRule(box);
    rule->lines = qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QTextEdit*>(box);
    QLineEdit* le = qobject_cast<QLineEdit*>(box);
    if (auto* cb = qobject_cast<QComboBox*>(box)) {
        cb->setValidator(rule); // reaches its line edit; a fixed list has nothing typed
        le = cb->lineEdit();
    }
    if (le) {
        if (!qobject_cast<QComboBox*>(box)) le->setValidator(rule);
        rule->last = le->text();
        // Read from the box: a slot before this one may have set another text meanwhile. An
        // emptied box holds its own length again.
        QObject::connect(le, &QLineEdit::textChanged, rule, [rule, le] {
            rule->last = le->text();
            if (rule->last.isEmpty()) rule->roomChars = rule->roomBytes = -1;
        });
        auto track = [rule, le] { rule->span = EditSpan::of(le); };
        track();
        QObject::connect(le, &QLineEdit::selectionChanged, rule, track);
        QObject::connect(le, &QLineEdit::cursorPositionChanged, rule, track);
        le->installEventFilter(new CommitWatch(rule));
    } else {
        holdPlainText(box, rule);
    }
    return rule;
}

// A limit set on a box cuts the text it holds then, as QLineEdit::setMaxLength does: the
// box is made, or changes what it asks for (a query condition), before a text is set in it.
void cutToLimits(QWidget* box) {
    FieldRule* rule = ensureRule(box);
    if (rule->whole) return;
    if (auto* cb = qobject_cast<QComboBox*>(box)) box = cb->lineEdit();
    auto cut = [rule](QString text) {
        if (rule->maxChars >= 0 && text.size() > rule->maxChars) text.truncate(rule->maxChars);
        if (rule->maxBytes >= 0 && big5Width(text) > rule->maxBytes)
            text = core::CutToByteLength(text, rule->maxBytes);
        return text;
    };
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        if (const QString kept = cut(le->text()); kept != le->text()) le->setText(kept);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) {
        if (const QString kept = cut(pe->toPlainText()); kept != pe->toPlainText()) pe->setPlainText(kept);
    }
}

// Text already in the box when the rule arrives is held too.
void reapply(QWidget* box) {
    if (auto* cb = qobject_cast<QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box) box = cb;
    FieldRule* rule = ruleOf(box);
    if (!rule) return;
    if (auto* cb = qobject_cast<QComboBox*>(box)) box = cb->lineEdit();
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        const QString held = rule->heldSet(le->text());
        if (held != le->text()) le->setText(held);
    }
}

void addCharRule(QWidget* box, KeyFilter rule) {
    FieldRule* r = ensureRule(box);
    r->chars << std::move(rule);
    r->holdsSet = true;
    reapply(box);
}

void addUserRule(QWidget* box, KeyFilter rule) {
    FieldRule* r = ensureRule(box);
    r->userChars << std::move(rule);
    r->holdsSet = true;
}

void addTypedRule(QWidget* box, KeyFilter rule) {
    FieldRule* r = ensureRule(box);
    r->holdsSet = true;
    const bool first = r->typedChars.isEmpty();
    r->typedChars << std::move(rule);
    if (!first) return;
    QLineEdit* le = qobject_cast<QLineEdit*>(box);
    if (auto* cb = qobject_cast<QComboBox*>(box)) le = cb->lineEdit();
    if (!le) return;
    // textEdited comes for the user's changes only, after the validator has held them.
    QObject::connect(le, &QLineEdit::textEdited, r, [r, le](const QString& text) {
        const QString held = FieldRule::mapped(text, r->typedChars);
        if (held == text) return;
        const int pos = le->cursorPosition();
        r->mapping = true;
        le->setText(held);
        r->mapping = false;
        le->setCursorPosition(pos);
    });
}

void clearText(QWidget* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->clear();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->clear();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->clear();
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->clear();
        cb->setEditText(QString());
    }
}

} // namespace

QColor lightYellow() {
    return QColor(255, 255, 192);
}
QColor silver() {
    return QColor(192, 192, 192);
}
QColor windowWhite() {
    return QGuiApplication::palette().color(QPalette::Base);
}

void setExempt(QWidget* w, bool exempt) {
    w->setProperty(kTag, exempt ? QStringLiteral("-1") : QString());
}
bool isExempt(const QWidget* w) {
    return w->property(kTag).toString() == QLatin1String("-1");
}
void setShownOnly(QWidget* w) {
    w->setProperty(kShownOnly, true);
    setLocked(w, true);
}
bool isShownOnly(const QWidget* w) {
    return w->property(kShownOnly).toBool();
}

bool isLocked(const QWidget* w) {
    if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->isReadOnly();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return pe->isReadOnly();
    if (auto* te = qobject_cast<const QTextEdit*>(w)) return te->isReadOnly();
    return w->property(kLocked).toBool();
}

void setLocked(QWidget* w, bool locked) {
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setReadOnly(locked);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->setReadOnly(locked);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->setReadOnly(locked);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        if (!cb->property("ui_lockInstalled").toBool()) {
            cb->installEventFilter(comboLock());
            cb->setProperty("ui_lockInstalled", true);
        }
        if (cb->lineEdit()) cb->lineEdit()->setReadOnly(locked);
    }
    w->setProperty(kLocked, locked);
}

bool isTabStop(const QWidget* w) {
    return w->focusPolicy() & Qt::TabFocus;
}
static void setTabStop(QWidget* w, bool on) {
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QColor backColor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}
void setBackColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void InitFormControls(QWidget* window) {
    for (QWidget* w : inputsOf(window))
        if (!isExempt(w)) clearText(w);
}

QList<QWidget*> LockAllInputs(QWidget* window) {
    QList<QWidget*> open;
    for (QWidget* w : inputsOf(window)) {
        if (!isLocked(w)) open << w;
        setLocked(w, true);
    }
    return open;
}

void UnlockInputs(QWidget* window) {
    for (QWidget* w : inputsOf(window))
        if (!isExempt(w) && !isShownOnly(w)) setLocked(w, false);
}

void LockField(QWidget* w) {
    setLocked(w, true);
    setTabStop(w, false);
}
void EnableField(QWidget* w) {
    w->setEnabled(true);
    setLocked(w, false);
    setTabStop(w, true);
}
void LockFieldGrey(QWidget* w) {
    setBackColor(w, silver());
    setLocked(w, true);
    setTabStop(w, false);
}
void EnableFieldWhite(QWidget* w) {
    setBackColor(w, windowWhite());
    w->setEnabled(true);
    setLocked(w, false);
    setTabStop(w, true);
}
void MarkFieldYellow(QWidget* w) {
    setBackColor(w, lightYellow());
}
void LockFieldYellow(QWidget* w) {
    setLocked(w, true);
    setTabStop(w, false);
    setBackColor(w, lightYellow());
}
void UnlockFieldWhite(QWidget* w) {
    setLocked(w, false);
    setTabStop(w, true);
    setBackColor(w, windowWhite());
}

void SetComboText(QComboBox* box, const QString& text) {
    const int item = box->findText(text);
    if (item >= 0) {
        box->setCurrentIndex(item);
        if (box->currentText() == text) return;
    } else if (box->currentIndex() >= 0) {
        // No item current: the arrow keys start from the top. The box's handlers hear only
        // the text it ends with, not the empty one between.
        const QString shown = box->currentText();
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
        box->setEditText(shown);
    }
    box->setEditText(text);
}

void PadControlDate(QLineEdit* box, int length) {
    if (!box) return;
    QString t = box->text();
    core::PadRocDate(t, length);
    if (t != box->text()) box->setText(t);
}

void SelectAllText(QWidget* w) {
    if (auto* cb = qobject_cast<QComboBox*>(w)) w = cb->lineEdit();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->selectAll();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->selectAll();
}

int FilterKeyAscii(int key, int mode) {
    if (mode < 1 || mode > 8) return key;
    if (key == 8 || key == 13) return key;
    const bool digit = key >= '0' && key <= '9';
    switch (mode) {
    case 1:
        return digit ? key : 0;
    case 2: {
        const int up = UpperKeyAscii(key);
        return up >= 'A' && up <= 'Z' ? up : 0;
    }
    case 3:
        return digit || key == '-' ? key : 0;
    case 4:
        return digit || key == '.' ? key : 0;
    case 5:
        return digit || key == '.' || key == '*' ? key : 0;
    case 6:
        return digit || key == '.' || key == '+' ? key : 0;
    case 7:
        return digit || key == '-' || key == '+' ? key : 0;
    case 8:
        return key == 'Y' || key == 'N' || key == '.' || key == '*' ? key : 0;
    }
    return 0;
}

int UpperKeyAscii(int key) {
    return key >= 'a' && key <= 'z' ? key - 32 : key;
}
int LowerKeyAscii(int key) {
    return key >= 'A' && key <= 'Z' ? key + 32 : key;
}

void onKeyPress(QWidget* box, KeyFilter filter) {
    auto* f = new KeyPressFilter(box, std::move(filter));
    box->installEventFilter(f);
    if (auto* cb = qobject_cast<QComboBox*>(box); cb && cb->lineEdit()) cb->lineEdit()->installEventFilter(f);
}

void filterText(QWidget* box, KeyFilter rule) {
    onKeyPress(box, rule);
    addCharRule(box, std::move(rule));
}

void filterKeys(QWidget* box, int mode) {
    filterText(box, [mode](int k) { return FilterKeyAscii(k, mode); });
}
void filterUserText(QWidget* box, KeyFilter rule) {
    onKeyPress(box, rule);
    addUserRule(box, std::move(rule));
}
void filterUserKeys(QWidget* box, int mode) {
    filterUserText(box, [mode](int k) { return FilterKeyAscii(k, mode); });
}
void upperKeys(QWidget* box) {
    onKeyPress(box, UpperKeyAscii);
    addTypedRule(box, UpperKeyAscii);
}
void lowerKeys(QWidget* box) {
    onKeyPress(box, LowerKeyAscii);
    addTypedRule(box, LowerKeyAscii);
}

QString heldText(const QWidget* box, const QString& text) {
    const FieldRule* rule = ruleFor(box);
    return rule ? FieldRule::mapped(rule->hold(text), rule->typedChars) : text;
}

QString refusedCharacter(const QWidget* box, const QString& text) {
    const FieldRule* rule = ruleFor(box);
    return rule ? rule->refusedIn(text) : QString();
}

int big5Width(const QString& text) {
    return core::big5Length(text);
}

void limitBig5Bytes(QLineEdit* box, int maxBytes) {
    FieldRule* rule = ensureRule(box);
    onKeyPress(box, [box, rule](int k) {
        // Enter and Backspace always; Delete, Insert, Home and End carry no text and pass anyway.
        if (k == 8 || k == 13) return k;
        return big5Width(box->text()) >= rule->byteLimit() ? 0 : k;
    });
    rule->maxBytes = rule->maxBytes < 0 ? maxBytes : qMin(rule->maxBytes, maxBytes);
    rule->holdsSet = true;
    cutToLimits(box);
    reapply(box);
    watchFigureLength(box);
}

void setBoxLength(QWidget* box, int chars) {
    ensureRule(box)->maxChars = chars;
    cutToLimits(box);
    watchFigureLength(box);
}

int boxLength(const QWidget* box) {
    const FieldRule* rule = ruleFor(box);
    return rule && rule->maxChars >= 0 ? rule->maxChars : kNoBoxLength;
}

int boxBytes(const QWidget* box) {
    const FieldRule* rule = ruleFor(box);
    return rule ? rule->maxBytes : -1;
}

int boxRoom(const QWidget* box) {
    const FieldRule* rule = ruleFor(box);
    if (!rule) return kNoBoxLength;
    if (rule->charLimit() >= 0 && (rule->byteLimit() < 0 || rule->charLimit() <= rule->byteLimit()))
        return rule->charLimit();
    return rule->byteLimit() >= 0 ? rule->byteLimit() : kNoBoxLength;
}

bool HoldsFigurePastRoom(const QWidget* box) {
    const FieldRule* rule = ruleFor(box);
    if (!rule || rule->whole || rule->lines) return false;
    const auto* combo = qobject_cast<const QComboBox*>(box);
    const auto* line = combo ? combo->lineEdit() : qobject_cast<const QLineEdit*>(box);
    return line && core::IsFigureText(line->text()) && rule->tooLong(line->text());
}

ShowingStored::ShowingStored(QWidget* window) : window_(window) {
    g_showingStored << window_;
}

ShowingStored::~ShowingStored() {
    g_showingStored.removeOne(window_);
}

void holdWhole(QWidget* box) {
    ensureRule(box)->whole = true;
}

void holdBoxText(QWidget* box) {
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        // A spin box's own line edit, or one a validator of its own judges, is not a box of ours.
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) return;
        if (le->validator() && !ruleFor(le)) return;
    } else if (!qobject_cast<QPlainTextEdit*>(box) && !qobject_cast<QTextEdit*>(box)) {
        return;
    }
    ensureRule(box);
}

std::optional<double> ReadBoxNumber(QWidget* box, const QString& caption, QWidget* parent,
                                    bool negativeAllowed) {
    const auto* combo = qobject_cast<QComboBox*>(box);
    const auto* line = qobject_cast<QLineEdit*>(box);
    const QString text = combo ? combo->currentText() : line ? line->text() : QString();
    try {
        return core::StrictNumber(text, caption,
                                  negativeAllowed ? core::Negative::Allowed : core::Negative::Refused);
    } catch (const core::AmountRefused& e) {
        warn(e.text(), QStringLiteral("訊息"), parent);
        box->setFocus();
        return std::nullopt;
    }
}

bool LeftForAnotherControl(const QFocusEvent* e) {
    const Qt::FocusReason why = e->reason();
    return why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason ||
           why == Qt::OtherFocusReason || why == Qt::ShortcutFocusReason;
}

QString arrayName(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void limitLength(QPlainTextEdit* box, int maxChars) {
    setBoxLength(box, maxChars);
}

} // namespace ui
