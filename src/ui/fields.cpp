#include "ui/fields.h"

#include "core/rocdate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include "core/big5.h"
#include "core/text.h"

#include <QTextCursor>
#include <QValidator>
#include <type_traits>

namespace ui {

namespace {

const char* kTag = "Tag";
const char* kLocked = "Locked";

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
            const int result = filter_(key);
            if (result == key) return false;
            if (result != 0) insert(o, QString(QChar(result)));
            return true;
        }
        if (e->type() == QEvent::InputMethod) {
            auto* ie = static_cast<QInputMethodEvent*>(e);
            const QString commit = ie->commitString();
            if (commit.isEmpty()) return false;
            QString kept;
            for (QChar c : commit) {
                const int r = filter_(c.unicode());
                if (r != 0) kept += QChar(r);
            }
            if (kept == commit) return false;
            QInputMethodEvent replaced(ie->preeditString(), ie->attributes());
            replaced.setCommitString(kept, ie->replacementStart(), ie->replacementLength());
            o->removeEventFilter(this);
            QCoreApplication::sendEvent(o, &replaced);
            o->installEventFilter(this);
            return true;
        }
        return false;
    }

private:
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
// input method or setText. A line edit (also a combo box's) runs it as its validator,
// which always accepts the held text, so editingFinished and Enter still work.
class FieldRule : public QValidator {
public:
    explicit FieldRule(QObject* owner) : QValidator(owner) {}

    QList<KeyFilter> chars;
    // Case rules hold what the user brings (keys, paste, drop); a value the window sets
    // stays as set (the highest code of a range is "zzzzzzzzzz").
    QList<KeyFilter> typedChars;
    int maxBytes = -1;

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

    QString hold(const QString& text, int* pos = nullptr) const {
        QString out;
        out.reserve(text.size());
        int newPos = -1;
        for (int i = 0; i < text.size(); ++i) {
            if (pos && i == *pos) newPos = int(out.size());
            int c = text.at(i).unicode();
            if (c < 0x20 || c == 0x7f) continue;
            for (const KeyFilter& rule : chars) {
                c = rule(c);
                if (c == 0) break;
            }
            if (c >= 0x20 && c != 0x7f) out += QChar(char16_t(c));
        }
        if (maxBytes >= 0 && big5Width(out) > maxBytes) out = core::CutToByteLength(out, maxBytes);
        if (pos) *pos = newPos < 0 || newPos > out.size() ? int(out.size()) : newPos;
        return out;
    }

    State validate(QString& input, int& pos) const override {
        const QString held = hold(input, &pos);
        if (held != input) input = held;
        return Acceptable;
    }
    void fixup(QString& input) const override { input = hold(input); }
};

FieldRule* ruleOf(const QWidget* box) {
    if (!box) return nullptr;
    for (QValidator* v : box->findChildren<QValidator*>(Qt::FindDirectChildrenOnly))
        if (auto* r = dynamic_cast<FieldRule*>(v)) return r;
    return nullptr;
}

// Plain and rich text boxes have no validator: their text is held after each change.
void holdPlainText(QWidget* box, FieldRule* rule) {
    auto apply = [rule](auto* edit) {
        QObject::connect(edit, &std::remove_pointer_t<decltype(edit)>::textChanged, rule, [rule, edit] {
            const QString text = edit->toPlainText();
            const QString held = rule->hold(text);
            if (held == text) return;
            edit->setPlainText(held); // comes back here once, held then
            edit->moveCursor(QTextCursor::End);
        });
    };
    if (auto* pe = qobject_cast<QPlainTextEdit*>(box)) apply(pe);
    else if (auto* te = qobject_cast<QTextEdit*>(box)) apply(te);
}

FieldRule* ensureRule(QWidget* box) {
    // A combo box's line edit shares the combo's rules.
    if (auto* cb = qobject_cast<QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box) box = cb;
    if (FieldRule* r = ruleOf(box)) return r;
    auto* rule = new FieldRule(box);
    if (auto* le = qobject_cast<QLineEdit*>(box))
        le->setValidator(rule);
    else if (auto* cb = qobject_cast<QComboBox*>(box))
        cb->setValidator(rule); // reaches its line edit; a fixed list has nothing typed
    else
        holdPlainText(box, rule);
    return rule;
}

// Text already in the box when the rule arrives is held too.
void reapply(QWidget* box) {
    if (auto* cb = qobject_cast<QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box) box = cb;
    FieldRule* rule = ruleOf(box);
    if (!rule) return;
    if (auto* cb = qobject_cast<QComboBox*>(box)) box = cb->lineEdit();
    if (auto* le = qobject_cast<QLineEdit*>(box)) {
        const QString held = rule->hold(le->text());
        if (held != le->text()) le->setText(held);
    }
}

void addCharRule(QWidget* box, KeyFilter rule) {
    ensureRule(box)->chars << std::move(rule);
    reapply(box);
}

void addTypedRule(QWidget* box, KeyFilter rule) {
    FieldRule* r = ensureRule(box);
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
        le->setText(held);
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

void LockAllInputs(QWidget* window) {
    for (QWidget* w : inputsOf(window))
        setLocked(w, true);
}

void UnlockInputs(QWidget* window) {
    for (QWidget* w : inputsOf(window))
        if (!isExempt(w)) setLocked(w, false);
}

QPoint centeredPosition(QSize screen, QSize window) {
    // Single precision and 420 twips (28 px) less height: a little above the centre.
    const float left = (float(screen.width()) - float(window.width())) / 2.0f;
    const float top = (float(screen.height()) - float(window.height()) - float(twips(420))) / 2.0f;
    return QPoint(int(left), int(top));
}

void CenterForm(QWidget* window) {
    QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->geometry();
    window->move(g.topLeft() + centeredPosition(g.size(), window->frameGeometry().size()));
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
void upperKeys(QWidget* box) {
    onKeyPress(box, UpperKeyAscii);
    addTypedRule(box, UpperKeyAscii);
}
void lowerKeys(QWidget* box) {
    onKeyPress(box, LowerKeyAscii);
    addTypedRule(box, LowerKeyAscii);
}

QString heldText(const QWidget* box, const QString& text) {
    const FieldRule* rule = ruleOf(box);
    if (!rule && box)
        if (auto* cb = qobject_cast<const QComboBox*>(box->parentWidget()); cb && cb->lineEdit() == box)
            rule = ruleOf(cb);
    return rule ? FieldRule::mapped(rule->hold(text), rule->typedChars) : text;
}

int big5Width(const QString& text) {
    return core::big5Length(text);
}

void limitBig5Bytes(QLineEdit* box, int maxBytes) {
    onKeyPress(box, [box, maxBytes](int k) {
        // Enter and Backspace always; Delete, Insert, Home and End carry no text and pass anyway.
        if (k == 8 || k == 13) return k;
        return big5Width(box->text()) >= maxBytes ? 0 : k;
    });
    FieldRule* rule = ensureRule(box);
    rule->maxBytes = rule->maxBytes < 0 ? maxBytes : qMin(rule->maxBytes, maxBytes);
    reapply(box);
}

QString arrayName(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void limitLength(QPlainTextEdit* box, int maxChars) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxChars] {
        const QString text = box->toPlainText();
        if (text.size() <= maxChars) return;
        const QSignalBlocker block(box);
        QTextCursor c = box->textCursor();
        const int at = qMin<int>(c.position(), maxChars);
        box->setPlainText(text.left(maxChars));
        c = box->textCursor();
        c.setPosition(at);
        box->setTextCursor(c);
    });
}

} // namespace ui
