// The one writer of files: a file is there whole or not at all, an earlier one stays as it
// was when the new one cannot be written, and the clerk is told why.

#include "core/whole_file.h"
#include "small_disk.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Puts four ways of writing a file through the same checks: bytes at once, a callback, a pending
// file filled by stdio, and a copy. writeAs hides their differences and lets a
// core::FileWriteError out whichever way was taken. The failure tests note the folder's contents
// and the earlier file beforehand and compare them afterwards, so a leftover or a damaged target
// fails the test. Failures come from a small disk, from a bad target path, or from a fault hook
// that stays set until cleanup() or the test clears it.
enum Form { Bytes, Writer, Pending, Copy };
// The first is raised through the fault hook, the next two need a SmallDisk with little space
// left, and the last two come from the target path itself.
enum Failure { InjectedFlush, FullDisk, FullDiskInPieces, MissingFolder, NameIsAFolder };

// A file that cannot be opened gives a marker instead of empty bytes, so it is not mistaken for an
// empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Uses QFile directly, so setting up a test does not pass through the writers under test or their
// fault hook. A failed check marks the test as failed but returns from this helper alone.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray pattern(qsizetype size, char first) {
    QByteArray b(size, Qt::Uninitialized);
    // Repeats 23 characters, 'a' to 'w' when started at 'a'. As 23 divides neither 1000 nor a
    // power of two, a block of such a size that was lost or misplaced shows up as wrong content.
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char(first + i % 23);
    return b;
}

// Writes `bytes` to `path` the way the form does; `source` is a file the copy reads.
void writeAs(Form form, const QString& path, const QByteArray& bytes, const QString& source) {
    switch (form) {
    case Bytes:
        core::WriteWholeFile(path, bytes);
        break;
    case Writer:
        core::WriteWholeFile(path, [&](QIODevice& file) {
            // Pieces of 1000 bytes; mid() shortens the last one, so 26714 bytes go out as 26 full
            // pieces and one of 714.
            for (qsizetype at = 0; at < bytes.size(); at += 1000)
                file.write(bytes.mid(at, 1000)); // what write() says is not looked at, as a PDF engine does
            // Reports success even if a write failed, so WriteWholeFile has to notice the device's
            // error by itself.
            return true;
        });
        break;
    case Pending: {
        // As libxlsxwriter writes its file: stdio on the path, its errors its own to report.
        core::PendingFile pending(path);
        // stdio opens the pending file's own path, not the target, which keeps its earlier
        // contents until commit().
        FILE* f = std::fopen(QFile::encodeName(pending.writtenPath()).constData(), "wb");
        if (!f) throw core::FileWriteError(path, errno);
        const bool written =
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
        // Saved before fclose(), which may set errno itself.
        const int error = errno;
        // fclose() comes first in the condition so that it runs even after a short write. It also
        // flushes the buffer, so a full disk may show up only here; errno is then the close's,
        // otherwise the saved one is reported. Throwing leaves the pending file uncommitted.
        if (std::fclose(f) != 0 || !written) throw core::FileWriteError(path, written ? errno : error);
        // Must follow the close: until then part of the bytes may still sit in the stdio buffer.
        pending.commit();
        break;
    }
    case Copy:
        core::CopyWholeFile(source, path);
        break;
    }
}

QStringList filesIn(const QString& folder) {
    // Hidden files and folders are listed too, so a leftover is seen whatever its name.
    QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    // SmallDisk's own entry is taken out, so it does not count as something a writer left behind.
    files.removeAll(QString::fromLatin1(testsupport::SmallDisk::kHeld));
    return files;
}

} // namespace

class WholeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this after every test function and data row, also when a check ended it early,
    // so a fault cannot leak into the next one.
    void cleanup() { core::setFileWriteFaultForTests({}); }

    void replacesTheEarlierFileWhole_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("bytes") << int(Bytes);
        QTest::newRow("writer") << int(Writer);
        QTest::newRow("pending file") << int(Pending);
        QTest::newRow("copy") << int(Copy);
    }
    void replacesTheEarlierFileWhole() {
        QFETCH(int, form);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("客戶.TXT"));
        writeRaw(path, "earlier");
        // Group may read, others may not. The comparison afterwards masks with 0x7077, which
        // leaves out the User bits that QFile reports next to the Owner bits.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QByteArray bytes = pattern(200000, 'a');
        const QString source = dir.filePath(QStringLiteral("source.bin"));
        writeRaw(source, bytes);
        writeAs(Form(form), path, bytes, source);
        QCOMPARE(readAll(path), bytes);
        // The owner's choice of who may read it stays; nothing else is left in the folder.
        QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(filesIn(dir.path()),
                 QStringList({QStringLiteral("source.bin"), QStringLiteral("客戶.TXT")}));
    }

    void failedWriteKeepsTheEarlierFile_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("said");
        // Expected for the injected fault as well as for both full disks, since the hook returns
        // ENOSPC.
        const QString full = QStringLiteral("磁碟空間不足，檔案無法寫入：");
        const std::pair<Form, const char*> forms[] = {
            {Bytes, "bytes"}, {Writer, "writer"}, {Pending, "pending file"}, {Copy, "copy"}};
        // Four forms times five failures give twenty rows.
        for (auto [form, name] : forms) {
            const QString n = QString::fromLatin1(name);
            QTest::newRow(qPrintable(n + QStringLiteral(", its last flush fails")))
                << int(form) << int(InjectedFlush) << full;
            QTest::newRow(qPrintable(n + QStringLiteral(", a disk with 16 KB free")))
                << int(form) << int(FullDisk) << full;
            QTest::newRow(qPrintable(n + QStringLiteral(", the disk fills in its third piece")))
                << int(form) << int(FullDiskInPieces) << full;
            QTest::newRow(qPrintable(n + QStringLiteral(", no such folder")))
                << int(form) << int(MissingFolder) << QStringLiteral("資料夾不存在");
            QTest::newRow(qPrintable(n + QStringLiteral(", a folder of the name")))
                << int(form) << int(NameIsAFolder) << QStringLiteral("同名的是一個資料夾");
        }
    }
    void failedWriteKeepsTheEarlierFile() {
        QFETCH(int, form);
        QFETCH(int, failure);
        QFETCH(QString, said);
        std::unique_ptr<testsupport::SmallDisk> disk;
        QTemporaryDir plain;
        QString folder = plain.path();
        if (failure == FullDisk || failure == FullDiskInPieces) {
            disk = std::make_unique<testsupport::SmallDisk>(512);
            // Without a mounted small disk the two full-disk failures cannot be produced, so the
            // row is skipped with the reason.
            if (!disk->mounted()) QSKIP(qPrintable(disk->why()));
            folder = disk->path();
        }
        // The source of a copy stands on another disk, as a plate file on the medium does.
        const QByteArray bytes = pattern(failure == FullDiskInPieces ? 300000 : 26714, 'a');
        const QString source = plain.filePath(QStringLiteral("source.bin"));
        writeRaw(source, bytes);
        QString path = QDir(folder).filePath(QStringLiteral("customers.txt"));
        // As long as the 26714 new bytes but different from the first one on, so a replaced file
        // is caught by its contents where its size would tell nothing.
        const QByteArray earlier = pattern(26714, 'K');
        // Either the folder gone is never created, or a folder takes the target's name; in both
        // cases there is no earlier file to preserve. The other failures start with one in place.
        if (failure == MissingFolder)
            path = QDir(folder).filePath(QStringLiteral("gone/customers.txt"));
        else if (failure == NameIsAFolder)
            QVERIFY(QDir(folder).mkdir(QStringLiteral("customers.txt")));
        else
            writeRaw(path, earlier);
        if (failure == InjectedFlush)
            core::setFileWriteFaultForTests([&](const QString& target) {
                // The number returned is the errno to fail with, and 0 lets the write go on.
                return QFileInfo(target).fileName() == u"customers.txt" ? ENOSPC : 0;
            });
        // Done after the earlier file is in place, as that needs room too. The 26714 bytes cannot
        // fit into 16384.
        if (failure == FullDisk) disk->leaveFree(16384);
        // Leaves 200704 bytes for 300000, so the write gets well under way before the space runs
        // out.
        if (failure == FullDiskInPieces) disk->leaveFree(3 * 65536 + 4096);
        // Taken once the setup is complete, so whatever differs later was left by the failed
        // write.
        const QStringList before = filesIn(folder);
        try {
            writeAs(Form(form), path, bytes, source);
            QFAIL("the write was reported done");
        } catch (const core::FileWriteError& e) {
            QVERIFY2(e.message().contains(said), qPrintable(e.message()));
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
            // The closing sentence, that the file of the same name is unchanged, is expected only
            // where such a file existed.
            if (failure != MissingFolder && failure != NameIsAFolder)
                QVERIFY2(e.message().endsWith(QStringLiteral("原有的同名檔案沒有變更。")),
                         qPrintable(e.message()));
        }
        if (failure == NameIsAFolder)
            QVERIFY(QFileInfo(path).isDir());
        else if (failure != MissingFolder)
            QCOMPARE(readAll(path), earlier);
        QCOMPARE(filesIn(folder), before);
    }

    void declinedOrFailedWriterLeavesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        // A writer that returns false has declined: the call returns false without throwing, and
        // what was already written is discarded.
        QVERIFY(!core::WriteWholeFile(path, [](QIODevice& f) {
            f.write("partial");
            return false;
        }));
        // An exception of the writer's own reaches the caller with its type kept, not turned into
        // a FileWriteError.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, core::WriteWholeFile(path, [](QIODevice& f) -> bool {
                                     f.write("partial");
                                     throw std::runtime_error("PDF 無法開始");
                                 }));
        {
            // Goes out of scope without commit(), which must remove the partial file.
            core::PendingFile unfinished(path);
            writeRaw(unfinished.writtenPath(), "partial");
        }
        QCOMPARE(filesIn(dir.path()), QStringList());
        // A cancelled copy likewise.
        const QString source = dir.filePath(QStringLiteral("s"));
        writeRaw(source, pattern(3 << 20, 'a'));
        // The callback is given the bytes copied so far and stops the copy by returning false,
        // here from 1 MiB on in a source of 3 MiB.
        QVERIFY(!core::CopyWholeFile(source, path, [](qint64 done) { return done < (1 << 20); }));
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("s")});
    }

    void linkIsWrittenThrough() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("real.txt"));
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        writeRaw(file, "earlier");
        QVERIFY(QFile::link(file, link));
        core::WriteWholeFile(link, QByteArray("new"));
        // Putting a new file in place of the link itself would leave a plain file here and the old
        // text in real.txt.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readAll(file), QByteArray("new"));
    }

    void placesAFileAnotherWriterMade() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("backup.db"));
        const QString written = dir.filePath(QStringLiteral("backup.db.tmp"));
        writeRaw(target, "earlier");
        writeRaw(written, "copy");
        // Fails for whatever path is asked about, with a read or write error instead of a full
        // disk.
        core::setFileWriteFaultForTests([](const QString&) { return EIO; });
        try {
            core::PlaceWrittenFile(written, target);
            QFAIL("placed");
        } catch (const core::FileWriteError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("檔案無法寫入：%1\n磁碟讀寫錯誤\n原有的同名檔案沒有變更。").arg(target));
        }
        QCOMPARE(readAll(target), QByteArray("earlier"));
        // The written file is removed on failure too, so it has to be made again before the second
        // try.
        QVERIFY(!QFile::exists(written));
        core::setFileWriteFaultForTests({});
        writeRaw(written, "copy");
        core::PlaceWrittenFile(written, target);
        QCOMPARE(readAll(target), QByteArray("copy"));
        QVERIFY(!QFile::exists(written));
    }
};

ZANTHE_TEST_CLASS(WholeFileTest)
#include "whole_file_test.moc"
