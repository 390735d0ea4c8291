#include "ui/messages.h"

#include "ui/modal.h"
#include "ui/refused_field.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace ui {

namespace {
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}
int g_notices = 0;

// A box whose words the clerk can take along (a command to hand the administrator, an error to
// report): selected with the mouse, and copied by Ctrl+C, the whole text where nothing is selected.
class CopyableBox : public QMessageBox {
public:
    CopyableBox(const QString& whole, QWidget* parent) : QMessageBox(parent), whole_(whole) {
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!e->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(e);
            return;
        }
        const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QGuiApplication::clipboard()->setText(label && label->hasSelectedText() ? label->selectedText()
                                                                                : whole_);
        e->accept();
    }

private:
    QString whole_;
};
} // namespace

int noticesShown() {
    return g_notices;
}

QString appTitle() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Zanthe") : name;
}

bool message(const Message& m, QWidget* parent) {
    if (!m.yesNo) ++g_notices;
    // A refusal puts the clerk back in the field it refused once it is closed.
    const bool refusal = !m.yesNo && (m.icon == Icon::Warning || m.icon == Icon::Error);
    if (handler()) {
        const bool yes = handler()(m);
        if (refusal) PutBackAfterRefusal(parent, m.text);
        return yes;
    }
    // A box must not show the hourglass of the step that failed.
    int lifted = 0;
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        ++lifted;
    }
    // On the heap: a parent closed and released while the box is up takes the box with it.
    QPointer<QMessageBox> box = new CopyableBox(m.text, parent);
    box->setWindowTitle(m.title.isEmpty() ? appTitle() : m.title);
    // A box keeps to the screen: a long text shows its beginning, and the whole of it
    // under the box's details, which scroll.
    constexpr int kShownLines = 16, kShownCharacters = 1200;
    const QStringList lines = m.text.split(u'\n');
    if (lines.size() > kShownLines || m.text.size() > kShownCharacters) {
        QString head = lines.mid(0, kShownLines - 1).join(u'\n');
        if (head.size() > kShownCharacters) head.truncate(kShownCharacters);
        box->setText(head + QStringLiteral("\n…"));
        box->setDetailedText(m.text);
    } else {
        box->setText(m.text);
    }
    switch (m.icon) {
    case Icon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box->setIcon(QMessageBox::Critical);
        break;
    case Icon::None:
        break;
    }
    if (m.yesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // The box sizes itself to its text; a title wider than that is cut in the title bar.
    // Room for the title, the window icon and the title bar's buttons keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 160;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Over a closed window, or gone with it, it is not a yes.
    const int answer = runModal(*box);
    const bool yes = box && answer != QMessageBox::No && answer != QDialog::Rejected;
    delete box.data();
    while (lifted-- > 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    if (refusal) PutBackAfterRefusal(parent, m.text);
    return yes;
}

bool ask(const QString& text, const QString& title, QWidget* parent) {
    return message({text, title, Icon::Question, true}, parent);
}
void inform(const QString& text, const QString& title, QWidget* parent) {
    message({text, title, Icon::Information, false}, parent);
}
void warn(const QString& text, const QString& title, QWidget* parent) {
    message({text, title, Icon::Warning, false}, parent);
}
void error(const QString& text, const QString& title, QWidget* parent) {
    message({text, title, Icon::Error, false}, parent);
}

MessageHandler setMessageHandler(MessageHandler h) {
    MessageHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void BusyCursor::done() {
    if (!active_) return;
    active_ = false;
    QApplication::restoreOverrideCursor();
}

} // namespace ui
