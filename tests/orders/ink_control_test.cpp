// Ink-control plates: plate names as folder names, the plate list replaced and
// renumbered, the export and import copies on temporary folders, and the
// dialog's leaving after a failed load.

#include "core/state.h"
#include "core/whole_file.h"
#include "db/db.h"
#include "orders/ink_control_dialog.h"
#include "orders/ink_control_store.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "window_helpers.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace orders;

namespace {

// The dialog's picture once it is drawn at its own size.
void inkDialogShot(QWidget* d, const QString& name) {
    // Nothing is drawn unless the variable holds a value, so an ordinary run skips the wait, the
    // resize and the picture.
    if (qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR").isEmpty()) return;
    QVERIFY(QTest::qWaitForWindowExposed(d));
    d->resize(d->sizeHint());
    testsupport::screenshot(d, name);
}

// The parent folders are made first because opening a file for writing does not create them. A
// failed open marks the test failed but leaves just this helper; the calling test runs on to its
// next check.
void writeInkFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as an empty array, the same as an empty file, so tests that
// need a file to be absent ask QFile::exists instead.
QByteArray readInkFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The first tests call the store and copy functions directly. The later ones run the dialog's own
// exec() and drive it from a handler given to onNextModal, which has to be registered before
// exec() blocks.
class InkControlTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        // The application state outlives a test object, so it is reset here before the base class
        // cleans up; settings left by one test would otherwise reach the next.
        app::state() = {};
        DbTestCase::cleanup();
    }

    void plateNames_data() {
        QTest::addColumn<QString>("plate");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "A12-3" << false;
        QTest::newRow("Chinese") << "海報版" << false;
        // Blanks alone count as an empty name.
        QTest::newRow("empty") << "  " << true;
        QTest::newRow("dot") << "." << true;
        QTest::newRow("dot dot") << ".." << true;
        QTest::newRow("slash") << "a/b" << true;
        QTest::newRow("backslash") << "a\\b" << true;
        QTest::newRow("parent path") << "../etc" << true;
        QTest::newRow("control character") << "a\tb" << true;
        QTest::newRow("U+FEFF between characters") << QStringLiteral("A1\uFEFF2") << true;
        QTest::newRow("U+FFFE last") << QStringLiteral("A12\uFFFE") << true;
        // Each of the 50 characters takes two Big5 bytes, which makes exactly 100 and is accepted;
        // the extra "x" in the next row makes 101 and is refused.
        QTest::newRow("100 Big5 bytes") << QString(50, u'版') << false;
        QTest::newRow("101 Big5 bytes") << QString(50, u'版') + "x" << true;
    }
    void plateNames() {
        QFETCH(QString, plate);
        QFETCH(bool, refused);
        // An accepted name gives an empty problem text. The wording of a refusal is not compared,
        // just whether there is one.
        QCOMPARE(!PlateNameProblem(plate).isEmpty(), refused);
    }

    void platesReplacedAndRenumbered() {
        SaveInkPlates("104080001", {{"P1", ""}, {"P2", "2015/8/19"}, {"P3", ""}});
        SaveInkPlates("104080002", {{"X", ""}});
        QVector<InkPlate> plates = LoadInkPlates("104080001");
        // P2 and P3 were stored as 2 and 3. With P1 gone the save has to number them 1 and 2, not
        // keep the gap.
        plates.removeFirst();
        SaveInkPlates("104080001", plates);
        // The table is read directly because the rows returned by LoadInkPlates are not used here
        // to show the stored 序.
        QSqlQuery q =
            db::exec(R"(SELECT "版號", "序" FROM "訂單墨控" WHERE "訂單單號" = '104080001' ORDER BY "序")");
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + '/' + q.value(1).toString();
        QCOMPARE(rows, (QStringList{"P2/1", "P3/2"}));
        // The second order's plate survives, so the replacement is limited to the order number
        // passed in.
        QCOMPARE(LoadInkPlates("104080002").size(), 1);
    }

    void exportMatchesSubfolders() {
        QTemporaryDir dir;
        writeInkFile(dir.filePath("A12/one.ink"), "1");
        writeInkFile(dir.filePath("123/two.ink"), "2");
        writeInkFile(dir.filePath("a12b/three.ink"), "3");
        writeInkFile(dir.filePath("99/four.ink"), "4");
        writeInkFile(dir.filePath("A12/deeper/five.ink"), "5"); // not directly in the sub-folder
        QDir().mkpath(dir.filePath("12empty"));
        QStringList names;
        // The search text is trimmed to "12" and looked for anywhere in the folder name, so 123,
        // A12 and a12b match and 99 does not.
        for (const QString& f : ExportSources(dir.path(), " 12 "))
            names << QFileInfo(f).fileName();
        // The files come in the order of their folders: 123, then A12, then a12b.
        QCOMPARE(names, (QStringList{"two.ink", "one.ink", "three.ink"}));
        // A folder that matches but holds no files gives the same empty list as no match at all.
        QVERIFY(ExportSources(dir.path(), "12empty").isEmpty());
    }

    void copyOverwriteAndCancel() {
        QTemporaryDir dir;
        writeInkFile(dir.filePath("src/a"), "new a");
        writeInkFile(dir.filePath("src/b"), "new b");
        writeInkFile(dir.filePath("dst/a"), "old a");
        const QVector<QPair<QString, QString>> files{{dir.filePath("src/a"), dir.filePath("dst/a")},
                                                     {dir.filePath("src/b"), dir.filePath("dst/b")}};
        QStringList asked;
        CopyHooks no;
        // No progress hook is set on this object, so CopyFiles has to run with that one empty.
        no.overwrite = [&asked](const QString& t) {
            asked << QFileInfo(t).fileName();
            return false;
        };
        // Declining to overwrite skips that one file and goes on to the next; the run still ends
        // as Done, not Cancelled.
        QCOMPARE(CopyFiles(files, no, nullptr), CopyResult::Done);
        // The question is asked for a target that already exists. dst/b was not there, so "a" is
        // the one name recorded.
        QCOMPARE(asked, QStringList{"a"});
        QCOMPARE(readInkFile(dir.filePath("dst/a")), QByteArray("old a"));
        QCOMPARE(readInkFile(dir.filePath("dst/b")), QByteArray("new b"));
        // A finished copy leaves no partial file beside its target.
        QVERIFY(!QFile::exists(dir.filePath("dst/b.part")));

        CopyHooks cancel;
        cancel.overwrite = [](const QString&) { return true; };
        // The hook returns false to cancel: after the first file done is 1, and 1 < 1 is false.
        cancel.progress = [](int done, int) { return done < 1; }; // cancelled after the first file
        // The first run created this file. Without removing it, its absence below could not show
        // that the second copy never took place.
        QFile::remove(dir.filePath("dst/b"));
        QCOMPARE(CopyFiles(files, cancel, nullptr), CopyResult::Cancelled);
        // Cancelling does not undo what was copied before it: the first file keeps its new
        // content.
        QCOMPARE(readInkFile(dir.filePath("dst/a")), QByteArray("new a"));
        QVERIFY(!QFile::exists(dir.filePath("dst/b")));
    }

    void exportAndImportThroughTheDialog() {
        ScriptedMessages msg;
        QTemporaryDir dir;
        const InkFolders folders{dir.filePath("墨控"), dir.filePath("media")};
        QDir().mkpath(folders.media);
        writeInkFile(folders.folder + "/P12a/c1.ink", "c1");
        writeInkFile(folders.folder + "/P12a/c2.ink", "c2");
        // The lower-case p12 has to find the folder P12a, while 海報 has no folder until the import
        // below makes one.
        SaveInkPlates("104080001", {{"p12", ""}, {"海報", ""}});
        // The handler runs inside exec(), so the locals it captures by reference are still alive.
        testsupport::onNextModal([&](QDialog* d) {
            auto* ink = static_cast<InkControlDialog*>(d);
            QCOMPARE(ink->RowCount, 2);
            // Export: one blank medium per file; the second prompt answered No ends it without a date.
            msg.answers = {true, false};
            // Rows count from 1. A click in column 4 exports, column 3 imports, and column 2 holds
            // the date.
            ink->cellClicked(1, 4);
            QCOMPARE(msg.texts(), (QStringList{"請插入空白磁片!", "請插入空白磁片!"}));
            QCOMPARE(readInkFile(folders.media + "/55555555.txt"), QByteArray("c1"));
            QCOMPARE(ink->sheet()->TextRC(1, 2), QString());
            // Both answered: the last file stays on the medium and the row is dated.
            msg.clear();
            msg.answers = {true, true, true};
            ink->cellClicked(1, 4);
            QCOMPARE(msg.last(), QStringLiteral("匯出完畢!"));
            // Each exported file takes the same name on the medium, so c2 has replaced c1.
            QCOMPARE(readInkFile(folders.media + "/55555555.txt"), QByteArray("c2"));
            QVERIFY(!ink->sheet()->TextRC(1, 2).isEmpty());
            // No matching folder.
            msg.clear();
            // This has to come before the import, which creates the folder whose absence is tested
            // here.
            ink->cellClicked(2, 4);
            QCOMPARE(msg.last(), QStringLiteral("沒有搜尋到符合的資料夾!"));
            // Import creates the plate's folder and copies the medium in.
            msg.clear();
            ink->cellClicked(2, 3);
            QCOMPARE(msg.last(), QStringLiteral("匯入完畢!"));
            // The medium still holds c2 from the export above, and the import keeps the medium's
            // file name.
            QCOMPARE(readInkFile(folders.folder + "/海報/55555555.txt"), QByteArray("c2"));
            // A click beyond the list does nothing.
            msg.clear();
            ink->cellClicked(3, 4);
            QVERIFY(msg.shown.isEmpty());
            inkDialogShot(d, QStringLiteral("ink_control.png"));
            // The click ends exec(); without it the test would wait in the dialog.
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        InkControlDialog dialog("104080001", folders);
        dialog.exec();
        const QVector<InkPlate> stored = LoadInkPlates("104080001");
        QCOMPARE(stored.size(), 2);
        QVERIFY(!stored[0][1].isEmpty()); // the date reaches the table on leaving
        QVERIFY(!stored[1][1].isEmpty());
    }

    // A medium that takes no more: the dialog says so, the file on it stays and the row is not dated.
    void failedCopyIsTold() {
        ScriptedMessages msg;
        QTemporaryDir dir;
        const InkFolders folders{dir.filePath("墨控"), dir.filePath("media")};
        QDir().mkpath(folders.media);
        writeInkFile(folders.folder + "/P12a/c1.ink", "c1");
        // The different content shows whether the failed copy touched the file already on the
        // medium.
        writeInkFile(folders.media + "/55555555.txt", "earlier");
        SaveInkPlates("104080001", {{"p12", ""}});
        // The fault ignores the path, so each write that consults it reports a full disk until it
        // is taken out again.
        core::setFileWriteFaultForTests([](const QString&) { return ENOSPC; });
        testsupport::onNextModal([&](QDialog* d) {
            auto* ink = static_cast<InkControlDialog*>(d);
            msg.answers = {true, true};
            ink->cellClicked(1, 4);
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
            // Just the beginning is compared; what follows the colon is left open.
            QVERIFY2(msg.last().startsWith(QStringLiteral("磁碟空間不足，檔案無法寫入：")),
                     qPrintable(msg.last()));
            QCOMPARE(readInkFile(folders.media + "/55555555.txt"), QByteArray("earlier"));
            QCOMPARE(ink->sheet()->TextRC(1, 2), QString());
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        InkControlDialog dialog("104080001", folders);
        dialog.exec();
        // The fault would otherwise stay in force for the tests that follow.
        core::setFileWriteFaultForTests({});
        // Hidden files are listed too, so a leftover temporary file would be seen even under a
        // name starting with a dot.
        QCOMPARE(QDir(folders.media).entryList(QDir::Files | QDir::Hidden), QStringList{"55555555.txt"});
    }

    void exportWithoutTheFolderIsRefused() {
        ScriptedMessages msg;
        QTemporaryDir dir;
        SaveInkPlates("104080001", {{"P1", ""}});
        testsupport::onNextModal([&](QDialog* d) {
            static_cast<InkControlDialog*>(d)->cellClicked(1, 4);
            QVERIFY(msg.last().startsWith(QStringLiteral("請先建立『")));
            d->reject(); // Esc leaves through the same write-back
        });
        // The folder "none" is never created, which is what the export has to notice.
        InkControlDialog dialog("104080001", {dir.filePath("none"), dir.filePath("media")});
        dialog.exec();
        QCOMPARE(LoadInkPlates("104080001").size(), 1);
    }

    void failedLoadWritesNothingBack() {
        ScriptedMessages msg;
        // With the table renamed the dialog's load fails with a database error, and its message is
        // already recorded when the handler starts.
        db::execRaw(R"(ALTER TABLE "訂單墨控" RENAME TO "訂單墨控_x")");
        testsupport::onNextModal([&](QDialog* d) {
            QCOMPARE(msg.lastTitle(), QStringLiteral("錯誤"));
            // The table has to be back before the dialog leaves. Otherwise a wrong write-back
            // would fail on the missing table instead of showing up as a lost plate.
            db::execRaw(R"(ALTER TABLE "訂單墨控_x" RENAME TO "訂單墨控")");
            SaveInkPlates("104080001", {{"P1", ""}}); // the stored list the empty grid must not replace
            d->reject();
        });
        InkControlDialog dialog("104080001", {QDir::tempPath(), QDir::tempPath()});
        dialog.exec();
        QCOMPARE(LoadInkPlates("104080001").size(), 1);
        // The one message is that of the failed load; leaving adds none.
        QCOMPARE(msg.texts().count(), 1);
    }
};

ZANTHE_TEST_CLASS(InkControlTest)
#include "ink_control_test.moc"
