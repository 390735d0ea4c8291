// The file dialogs: Qt's own, the proposed name selected, the files' dates written as Taiwan
// writes them whatever the system's locale (Qt's Taiwan format would print a stray "B").

#include "testdb.h"
#include "testmain.h"
#include "ui/file_dialogs.h"
#include "window_helpers.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QTest>

// Checks the date text of the save dialog twice: first from the formatting function alone, then as
// it appears in the dialog's file list. The second test puts a file with a known modification time
// in a scratch folder, opens the dialog there and reads its widgets from a handler that runs while
// the dialog is up. What the handler saw is kept in local strings and compared after the dialog
// has closed.
class FileDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void datesAsTaiwanWritesThem_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("evening") << QTime(21, 8) << QStringLiteral("2026/12/28 下午 09:08");
        QTest::newRow("morning") << QTime(9, 8) << QStringLiteral("2026/12/28 上午 09:08");
        // Noon and midnight are the edges of the 12-hour clock: 12:30 stays 12 and takes 下午, while
        // 00:05 becomes 12:05 with 上午.
        QTest::newRow("noon") << QTime(12, 30) << QStringLiteral("2026/12/28 下午 12:30");
        QTest::newRow("midnight") << QTime(0, 5) << QStringLiteral("2026/12/28 上午 12:05");
    }
    void datesAsTaiwanWritesThem() {
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        QCOMPARE(ui::FileDialogDateTime(QDateTime(QDate(2026, 12, 28), time)), shown);
    }

    // The dialog's own list shows that date for a file; the proposed name comes back when the
    // clerk takes it, nothing when they cancel.
    void saveDialogShowsTheDatesAndTheName_data() {
        QTest::addColumn<bool>("take");
        QTest::newRow("taken") << true;
        QTest::newRow("cancelled") << false;
    }
    void saveDialogShowsTheDatesAndTheName() {
        QFETCH(bool, take);
        const QString dir = testsupport::scratchDir() + QStringLiteral("/files");
        QDir().mkpath(dir);
        // Named differently from the proposed 試算表.pdf, so accepting the proposal does not raise
        // the question about overwriting an existing file.
        QFile old(dir + QStringLiteral("/試算表舊.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("%PDF");
        old.flush(); // written before its time is set
        QVERIFY(
            old.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(21, 8)), QFileDevice::FileModificationTime));
        old.close();
        QString caption, date, native;
        // Registered before the dialog opens, because askSaveFileName returns only once the dialog
        // has been answered.
        testsupport::onNextModal([&](QDialog* d) {
            auto* files = qobject_cast<QFileDialog*>(d);
            QVERIFY(files);
            caption = files->windowTitle();
            native =
                files->testOption(QFileDialog::DontUseNativeDialog) ? QString() : QStringLiteral("native");
            files->setViewMode(QFileDialog::Detail);
            auto* view = files->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            // QFileDialog's model reads the folder in the background, so the rows may arrive after
            // the dialog is shown.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
                const QModelIndex name = view->model()->index(r, 0, view->rootIndex());
                // Column 0 holds the file name and column 3 the modification date.
                if (name.data().toString() == u"試算表舊.pdf")
                    date = view->model()->index(r, 3, view->rootIndex()).data().toString();
            }
            // QFileDialog declares accept() protected, so it is invoked by name through the
            // meta-object; reject() is public.
            if (take)
                QMetaObject::invokeMethod(files, "accept"); // as its 儲存 button does
            else
                files->reject();
        });
        const QString chosen =
            ui::askSaveFileName(nullptr, QStringLiteral("存成 PDF"), dir + QStringLiteral("/試算表.pdf"),
                                QStringLiteral("PDF (*.pdf)"));
        // Zero handlers left shows that a dialog did open and the handler was used.
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QCOMPARE(caption, QStringLiteral("存成 PDF"));
        QCOMPARE(native, QString());
        QCOMPARE(date, QStringLiteral("2026/12/28 下午 09:08"));
        QCOMPARE(chosen, take ? QDir(dir).absoluteFilePath(QStringLiteral("試算表.pdf")) : QString());
    }
};

ZANTHE_TEST_CLASS(FileDialogsTest)
#include "file_dialogs_test.moc"
