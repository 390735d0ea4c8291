// A window's modal dialogs and put-off steps when the window closes meanwhile, and a dialog
// deleted while shown.

#include "testmain.h"
#include "ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ends the active modal dialog after a few turns of its loop, running `during` first.
void endModalSoon(const std::function<void()>& during = {}) {
    QTimer::singleShot(20, qApp, [during] {
        if (during) during();
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
}

QWidget* openWindow() {
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(200, 100);
    w->show();
    return w;
}

int finishedCalls = 0;

// A dialog whose box's leaving reads a member of the dialog's own part.
class EntryDialog : public QDialog {
public:
    EntryDialog() {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(this));
        connect(box, &QLineEdit::editingFinished, this, [this] { finishedCalls += int(digits_.size()) > 0; });
    }
    QLineEdit* box;

private:
    QString digits_ = QStringLiteral("7");
};

} // namespace

class ModalTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
    }

    // A deletion asked for while the dialog runs (here one Qt would run inside any loop: asked
    // outside every loop) waits until the dialog has ended; the dialog counts as not accepted.
    void windowOutlivesItsDialog_data() {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("deleteLater before the dialog") << false;
        QTest::newRow("the window closed while the dialog runs") << true;
    }
    void windowOutlivesItsDialog() {
        QFETCH(bool, closeWindow);
        QPointer<QWidget> w = openWindow();
        if (!closeWindow) w->deleteLater();
        {
            QDialog dialog(w); // on the stack, as the windows open theirs
            endModalSoon([&] {
                if (closeWindow) {
                    w->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                QVERIFY(w);
            });
            QCOMPARE(ui::runModal(dialog), int(QDialog::Rejected));
            QVERIFY(w);
            QVERIFY(ui::windowClosed(&dialog));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    void dialogRunsOverAnOpenWindow() {
        QPointer<QWidget> w = openWindow();
        QDialog dialog(w);
        endModalSoon();
        QCOMPARE(ui::runModal(dialog), int(QDialog::Accepted));
        QVERIFY(w && w->isVisible());
        QVERIFY(!ui::windowClosed(w));
    }

    // Over a closed window a dialog never shows.
    void noDialogOverAClosedWindow() {
        QPointer<QWidget> w = openWindow();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->close();
        QVERIFY(ui::windowClosed(w));
        bool shown = false;
        {
            QDialog dialog(w);
            QTimer::singleShot(0, &dialog, [&] {
                shown = dialog.isVisible();
                dialog.accept();
            });
            QCOMPARE(ui::runModal(dialog), int(QDialog::Rejected));
            QCoreApplication::processEvents();
        }
        QVERIFY(!shown);
        delete w.data();
    }

    void stepAfterEvent_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("runs");
        QTest::newRow("window open") << "" << true;
        QTest::newRow("never shown") << "hidden" << true;
        QTest::newRow("window closed") << "close" << false;
        QTest::newRow("window deleted") << "delete" << false;
    }
    void stepAfterEvent() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, runs);
        QPointer<QWidget> w = meanwhile == u"hidden" ? new QWidget : openWindow();
        auto* box = new QLineEdit(w);
        bool ran = false;
        ui::afterEvent(box, [&] { ran = true; });
        if (meanwhile == u"close") w->close();
        if (meanwhile == u"delete") delete w.data();
        QTest::qWait(5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ran, runs);
        delete w.data();
    }

    // ~QDialog hides the dialog after its own part has gone; the box losing the focus then
    // must not reach the slot that reads that part.
    void deletedWhileShownRunsNoSlotOfItsOwn() {
        finishedCalls = 0;
        auto* d = new EntryDialog;
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->box->setFocus();
        QTest::keyClicks(d->box, QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), d->box);
        delete d;
        QCOMPARE(finishedCalls, 0);
        // The same slot runs while the dialog is whole.
        auto* whole = new EntryDialog;
        whole->show();
        QVERIFY(QTest::qWaitForWindowActive(whole));
        whole->box->setFocus();
        QTest::keyClicks(whole->box, QStringLiteral("12"));
        whole->hide();
        QCOMPARE(finishedCalls, 1);
        delete whole;
    }
};

ZANTHE_TEST_CLASS(ModalTest)
#include "modal_test.moc"
