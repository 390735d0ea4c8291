// Every file the program writes, each as its window writes it, is whole or absent. A write
// that fails (its last flush refused; a disk that is full; a folder that takes no file; a
// name too long for the folder) is told to the clerk in the system's words, the cause named
// and none of the engine's, and a file of that name written before stays as it was, byte for
// byte, with nothing else left in its folder; once the disk takes it, the same export writes
// the file. A name that is a symbolic link into another disk is written there, beside the
// file it names, and stays a link. The list is complete: a source check finds every place of
// src/ that writes a file and holds that each goes through the one writer (core/whole_file.h)
// and has its row here.

#include "app/repair.h"
#include "app_testkit.h"
#include "core/whole_file.h"
#include "db/db.h"
#include "maintenance/history_deletion.h"
#include "maintenance/maintenance_store.h"
#include "maintenance/master_text_export.h"
#include "office/desktop.h"
#include "orders/ink_control_store.h"
#include "read_only_folder.h"
#include "report/output.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "small_disk.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/export_dialog.h"
#include "workbook_writers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

// What the clerk was told; empty when the window said nothing of a failure.
struct Told {
    QString title, text;
};

Told lastMessage(const ScriptedMessages& messages) {
    return messages.shown.isEmpty() ? Told{} : Told{messages.shown.last().title, messages.shown.last().text};
}

// A workbook export as every export window runs it: the kit's export dialog, its path typed.
Told throughExportDialog(const QString& path, const std::function<void(const QString&)>& write) {
    ScriptedMessages messages;
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm測試轉Excel");
    t.caption = QStringLiteral("測試轉Excel");
    t.defaultPath = path;
    ui::ExportDialog dialog(t, [&](const QString& p, bool) {
        write(p);
        return 1;
    });
    dialog.start();
    return lastMessage(messages);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The test's database copied to `path`, as a file the compactions work on: made under a
// short name and renamed, as a name too long for SQLite's own journal beside it still holds one.
void databaseCopyAt(const QString& path) {
    const QString made = QFileInfo(path).dir().filePath(QStringLiteral("copy.db"));
    QFile::remove(made);
    QFile::remove(path);
    db::exec(QStringLiteral("VACUUM INTO ?"), {made});
    QFile::rename(made, path);
}

// A short document of two pages, with the Chinese faces the forms print in.
report::Document twoPages() {
    report::Document doc;
    for (int n = 1; n <= 2; ++n) {
        report::Page p;
        p.width = 11906, p.height = 16838;
        for (int line = 0; line < 40; ++line) {
            report::Item it;
            it.x = 600, it.y = 600 + line * 360, it.w = 9000, it.h = 300;
            it.text =
                QStringLiteral("第 %1 頁 第 %2 行 大成印刷股份有限公司 台北市重慶南路一段").arg(n).arg(line);
            it.font =
                report::Font::parse(line % 2 ? QStringLiteral("新細明體 11") : QStringLiteral("標楷體 11"));
            p.items << it;
        }
        doc.pages << p;
    }
    doc.rows = 80;
    return doc;
}

// One writer of the program: how its window writes `path`, and what the clerk is told.
struct FileWriter {
    QString name;
    QString source; // the file of src/ that writes it
    std::function<Told(const QString& path)> write;
    // Makes the file a write replaces (a database where the writer compacts one in place);
    // empty: a few bytes of another export.
    std::function<void(const QString& path)> earlier = {};
    bool sqliteOnly = false; // PostgreSQL keeps its database on the server: nothing is written
    // Left free on the full disk: the database compacted in place stands on it and takes its
    // own small writes before the copy.
    qint64 room = 0;
};

const QList<FileWriter>& fileWriters() {
    static const QList<FileWriter> list = [] {
        QList<FileWriter> w;
        for (const testsupport::WorkbookWriter& book : testsupport::workbookWriters())
            w.append({book.name, book.source, [write = book.write](const QString& path) {
                          return throughExportDialog(path, write);
                      }});
        for (int option = 0; option < 3; ++option)
            w.append({QStringLiteral("資料匯出 ") + maintenance::masterExportChoice(option).table,
                      QStringLiteral("maintenance/master_export_store.cpp"), [option](const QString& path) {
                          ScriptedMessages messages;
                          maintenance::MasterExportDialog d;
                          d.findChild<QRadioButton*>(QStringLiteral("opt匯出資料_%1").arg(option))
                              ->setChecked(true);
                          d.chooseFile = [&](const maintenance::MasterExportChoice&) { return path; };
                          d.ExportMasterFile();
                          return lastMessage(messages);
                      }});
        w.append(
            {QStringLiteral("預覽 存成 PDF"), QStringLiteral("report/preview.cpp"), [](const QString& path) {
                 ScriptedMessages messages;
                 report::PreviewWindow preview(twoPages(), nullptr, QStringLiteral("客戶名冊資料表"));
                 preview.saveAsPdf(path);
                 return lastMessage(messages);
             }});
        // The print dialog's print to file: printWithDialog shows what printDocument throws.
        w.append({QStringLiteral("列印到檔案"), QStringLiteral("report/output.cpp"), [](const QString& path) {
                      QPrinter printer(QPrinter::HighResolution);
                      printer.setOutputFormat(QPrinter::PdfFormat);
                      printer.setOutputFileName(path);
                      try {
                          report::printDocument(twoPages(), printer);
                      } catch (const std::exception& e) {
                          return Told{QStringLiteral("錯誤"), QString::fromUtf8(e.what())};
                      }
                      return Told{};
                  }});
        const auto source = [](const QString& path) {
            const QString from = QDir(testsupport::scratchDir())
                                     .filePath(QStringLiteral("source.") + QFileInfo(path).suffix());
            writeRaw(from, QByteArray(40000, 'p'));
            return from;
        };
        w.append({QStringLiteral("複製檔案"), QStringLiteral("office/desktop.cpp"), [=](const QString& path) {
                      const QString from = QDir(testsupport::scratchDir()).filePath(QStringLiteral("plates"));
                      QDir().mkpath(from);
                      const QString file = QDir(from).filePath(QFileInfo(path).fileName());
                      writeRaw(file, QByteArray(40000, 'p'));
                      const office::CopyResult r = office::copyFiles({file}, QFileInfo(path).absolutePath(),
                                                                     [](const QString&) { return true; });
                      return r.error.isEmpty() ? Told{} : Told{QStringLiteral("錯誤"), r.error};
                  }});
        w.append(
            {QStringLiteral("墨控 匯出至磁片"), QStringLiteral("orders/ink_control_store.cpp"),
             [=](const QString& path) {
                 QString error;
                 orders::CopyHooks hooks;
                 hooks.overwrite = [](const QString&) { return true; };
                 if (orders::CopyFiles({{source(path), path}}, hooks, &error) == orders::CopyResult::Done)
                     return Told{};
                 return Told{QStringLiteral("錯誤"), error};
             }});
        const auto maintenanceTold = [](const maintenance::MaintenanceResult& r) {
            return r.kind == maintenance::MaintenanceResult::Failed ? Told{QStringLiteral("錯誤"), r.message}
                                                                    : Told{};
        };
        w.append({QStringLiteral("資料備份"),
                  QStringLiteral("maintenance/maintenance_store.cpp"),
                  [=](const QString& path) { return maintenanceTold(maintenance::BackupDatabase(path)); },
                  {},
                  true});
        w.append({QStringLiteral("資料重整"), QStringLiteral("maintenance/maintenance_store.cpp"),
                  [=](const QString& path) {
                      const db::Settings kept = db::settings();
                      db::Settings there = kept;
                      there.sqliteFile = path;
                      db::configure(there);
                      const maintenance::MaintenanceResult r = maintenance::CompactDatabase();
                      db::configure(kept);
                      return maintenanceTold(r);
                  },
                  databaseCopyAt, true, 256 * 1024});
        w.append({QStringLiteral("歷史資料刪除前的備份"),
                  QStringLiteral("maintenance/history_deletion.cpp"),
                  [](const QString& path) {
                      const maintenance::DestructiveResult r =
                          maintenance::DeleteHistory(QStringLiteral("00001"), QStringLiteral("admin"), path,
                                                     [](const QString&) { return true; });
                      return r.kind == maintenance::DestructiveResult::Failed
                                 ? Told{QStringLiteral("錯誤"), r.message}
                                 : Told{};
                  },
                  {},
                  true});
        w.append({QStringLiteral("登入時的資料庫修復"), QStringLiteral("app/repair.cpp"),
                  [](const QString& path) {
                      QString error;
                      return app::CompactSqliteFile(path, &error) == 0 ? Told{}
                                                                       : Told{QStringLiteral("錯誤"), error};
                  },
                  databaseCopyAt, true});
        return w;
    }();
    return list;
}

void shop() {
    seedSmallShopOf(30);
    testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{QStringLiteral("公司名稱")},
                           QStringList{QStringLiteral("大成印刷")});
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "版務" = ?)"), {QStringLiteral("留版")});
    addUser(QStringLiteral("admin"), QString(), true, QStringLiteral("1"));
}

ino_t inodeOf(const QString& path) {
    struct stat s;
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

QStringList filesIn(const QString& folder) {
    QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    files.removeAll(QString::fromLatin1(testsupport::SmallDisk::kHeld));
    return files;
}

// --- the source check -------------------------------------------------------------------

// A file of src/ without its comments.
QString codeOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return text.remove(comments);
}

// Every file of src/, by its path inside it.
QHash<QString, QString> sources() {
    QHash<QString, QString> out;
    const QDir src(QStringLiteral(ZANTHE_SOURCE_DIR "/src"));
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(src.relativeFilePath(path), codeOf(path));
    }
    return out;
}

// What writes a file without the one writer, and the few places where that is sound.
struct RawWriting {
    const char* what;
    const char* pattern;
};
constexpr RawWriting kRawWriting[] = {
    {"QSaveFile", R"(\bQSaveFile\b)"},
    {"a device opened for writing", R"(\b(WriteOnly|ReadWrite|Append|Truncate)\b)"},
    {"a PDF writer", R"(\bQPdfWriter\b)"},
    {"a printer told to write a file", R"(\bsetOutputFileName\b)"},
    {"libxlsxwriter's own file", R"(\bworkbook_new\w*\s*\()"},
    {"stdio or a stream", R"(\b(fopen|fwrite|fputs|fprintf|ofstream|fstream)\b)"},
    {"a POSIX write", R"((\bO_WRONLY\b|\bO_RDWR\b|\bO_CREAT\b|(?<![\w:])::write\s*\(|\bcreat\s*\())"},
    {"a file copied or renamed in",
     R"((QFile::copy|QFile::rename|std::rename|(?<![\w:])::rename\s*\(|\.rename\s*\())"},
    {"a picture saved", R"((\bQImageWriter\b|\.save\(\s*\w*([Pp]ath|[Ff]ile|[Nn]ame)\b))"},
    {"an SQLite copy", R"(VACUUM\s+INTO)"},
};
struct Allowed {
    const char* file;
    const char* what;
    const char* why;
};
constexpr Allowed kAllowed[] = {
    {"core/whole_file.cpp", nullptr, "the one writer"},
    {"office/workbook.cpp", "libxlsxwriter's own file", "writes onto the writer's pending file"},
    {"office/workbook.cpp", "stdio or a stream", "the sheets' packed rows in the library's scratch files"},
    {"report/output.cpp", "a PDF writer", "paints onto the device the one writer hands it"},
    {"db/errors.cpp", "a device opened for writing", "the error log grows by whole entries appended"},
    {"db/errors.cpp", "stdio or a stream",
     "the same entry on standard error where the log cannot be written"},
    {"db/sqlite_files.cpp", "an SQLite copy",
     "into the file the one writer makes and puts in place (FileWriter)"},
    {"db/open.cpp", "a file copied or renamed in", "a new database SQLite built and synced, moved in whole"},
    {"legacy/reader/child_output.h", "stdio or a stream", "the reader child's answer on its pipe"},
    {"app/startup.cpp", "stdio or a stream", "the one line said on standard error without a display"},
};

bool allowed(const QString& file, const char* what) {
    for (const Allowed& a : kAllowed)
        if (file == QLatin1String(a.file) && (!a.what || qstrcmp(a.what, what) == 0)) return true;
    return false;
}

// The places that write a file through the one writer, by file: its own calls, and the
// workbooks and PDFs written through the routines built on it.
QHash<QString, int> writingPlaces(const QHash<QString, QString>& code) {
    static const QRegularExpression routine(QStringLiteral(
        R"(\b(WriteWholeFile|CopyWholeFile|PlaceWrittenFile|PendingFile|SqliteCopyWriter)\b)"));
    static const QRegularExpression workbook(QStringLiteral(R"(\bWorkbook\s+\w+\s*\()"));
    static const QRegularExpression pdf(QStringLiteral(R"(\bwritePdf(Plain)?\s*\()"));
    QHash<QString, int> out;
    for (auto it = code.cbegin(); it != code.cend(); ++it) {
        const QString& file = it.key();
        if (file.startsWith(QLatin1String("core/whole_file."))) continue;
        int n = 0;
        if (!file.startsWith(QLatin1String("office/workbook."))) {
            n += int(it.value().count(routine));
            n += int(it.value().count(workbook));
        }
        if (!file.startsWith(QLatin1String("report/output."))) n += int(it.value().count(pdf));
        if (n) out.insert(file, n);
    }
    return out;
}

} // namespace

class FileWritersTest : public testsupport::DbTestCase {
    Q_OBJECT

    const FileWriter* writer_ = nullptr;
    QString earlierText_;

    // Writes the file the write must leave alone at `path`.
    void makeEarlier(const QString& path) {
        if (writer_->earlier)
            writer_->earlier(path);
        else
            writeRaw(path, QStringLiteral("earlier %1\r\n").arg(writer_->name).toUtf8().repeated(200));
    }
    // The writer's row under the fault: told, the cause in the system's words (`cause`, when
    // given), and the earlier file as it was.
    void failsAndKeeps(const QString& folder, const QString& name, const QString& cause = {}) {
        const QString path = QDir(folder).filePath(name);
        const QByteArray earlier = readAll(path);
        const ino_t inode = inodeOf(path);
        const QStringList before = filesIn(folder);
        const Told told = writer_->write(path);
        QVERIFY2(!told.text.isEmpty(), "the failed write was not told");
        QVERIFY2(told.text.contains(QStringLiteral("無法寫入")) ||
                     told.text.contains(QStringLiteral("磁碟空間不足")),
                 qPrintable(told.title + QStringLiteral(": ") + told.text));
        QVERIFY2(told.text.contains(name), qPrintable(told.text));
        QVERIFY2(cause.isEmpty() || told.text.contains(cause), qPrintable(told.text));
        // The engine's or the library's own words ("unable to open database file") are no message.
        static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));
        QVERIFY2(!QString(told.text).remove(folder).remove(name).contains(latinWord), qPrintable(told.text));
        QVERIFY2(readAll(path) == earlier && inodeOf(path) == inode, "the earlier file changed");
        QCOMPARE(filesIn(folder), before);
    }
    void writesOnceItCan(const QString& folder, const QString& name) {
        const QString path = QDir(folder).filePath(name);
        const ino_t inode = inodeOf(path);
        const QStringList before = filesIn(folder);
        const Told told = writer_->write(path);
        QVERIFY2(!told.text.contains(QStringLiteral("無法寫入")), qPrintable(told.text));
        // Put in place by a rename: another file under the name, whatever its bytes.
        QVERIFY2(inodeOf(path) != inode, "nothing was written once the disk took it");
        QCOMPARE(filesIn(folder), before);
    }

    // False: the row has nothing to write on this database.
    bool pick() {
        QFETCH(int, index);
        writer_ = &fileWriters().at(index);
        return !writer_->sqliteOnly || testsupport::testBackend() == db::Backend::SQLite;
    }
    static constexpr char kServerKept[] =
        "PostgreSQL keeps the database on its server: the program writes no copy";
    static QString nameFor(const FileWriter& w) {
        if (w.source.startsWith(QLatin1String("maintenance/master"))) return QStringLiteral("customers.txt");
        if (w.sqliteOnly) return QStringLiteral("Zanthe.db");
        if (w.name.contains(QLatin1String("PDF")) || w.name.contains(QStringLiteral("列印")))
            return QStringLiteral("名冊.pdf");
        if (w.source.contains(QLatin1String("desktop")) || w.source.contains(QLatin1String("ink")))
            return QStringLiteral("55555555.txt");
        return QStringLiteral("明細.xlsx");
    }

private Q_SLOTS:
    void init() {
        try {
            testsupport::seededDatabase(QStringLiteral("file writers shop"), shop);
        } catch (const db::Error& e) {
            QFAIL(qPrintable(QStringLiteral("no test database: ") + e.text()));
        }
        auto& rights = app::state().UserRights;
        rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    }
    void cleanup() {
        core::setFileWriteFaultForTests({});
        app::state() = {};
        DbTestCase::cleanup();
    }

    void failedLastFlush_data() { rows(); }
    // The last flush of the file refused, as a full disk or a lost network share refuses it.
    void failedLastFlush() {
        if (!pick()) QSKIP(kServerKept);
        const QTemporaryDir dir;
        const QString name = nameFor(*writer_);
        bool met = false;
        core::setFileWriteFaultForTests([&](const QString& target) {
            if (QFileInfo(target).fileName() != name) return 0;
            met = true;
            return ENOSPC;
        });
        makeEarlier(dir.filePath(name));
        failsAndKeeps(dir.path(), name, QStringLiteral("磁碟空間不足"));
        if (QTest::currentTestFailed()) return;
        QVERIFY2(met, "the file did not reach the one writer");
        core::setFileWriteFaultForTests({});
        writesOnceItCan(dir.path(), name);
    }

    void fullDisk_data() { rows(); }
    // A disk of its own with no room left beside the earlier file.
    void fullDisk() {
        if (!pick()) QSKIP(kServerKept);
        testsupport::SmallDisk disk(4096);
        if (!disk.mounted()) QSKIP(qPrintable(disk.why()));
        const QString name = nameFor(*writer_);
        makeEarlier(disk.filePath(name));
        disk.leaveFree(writer_->room);
        failsAndKeeps(disk.path(), name, QStringLiteral("磁碟空間不足"));
        if (QTest::currentTestFailed()) return;
        QFile::remove(disk.filePath(QString::fromLatin1(testsupport::SmallDisk::kHeld)));
        writesOnceItCan(disk.path(), name);
    }

    void readOnlyFolder_data() { rows(); }
    // A folder that takes no new file, the earlier file in it writable.
    void readOnlyFolder() {
        if (!pick()) QSKIP(kServerKept);
        testsupport::ReadOnlyFolder folder;
        const QString name = nameFor(*writer_);
        makeEarlier(folder.filePath(name));
        folder.readOnly();
        failsAndKeeps(folder.path(), name, QStringLiteral("沒有寫入此處的權限"));
        folder.writable();
        if (QTest::currentTestFailed()) return;
        writesOnceItCan(folder.path(), name);
    }

    void tooLongName_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("bytes");
        for (int i = 0; i < fileWriters().size(); ++i) {
            const FileWriter& w = fileWriters().at(i);
            QTest::addRow("%s, a name of 250 bytes", qPrintable(w.name)) << i << 250;
            // The copy's name takes a temporary name's 14 bytes, and SQLite's journal beside it 8 more.
            if (w.sqliteOnly) QTest::addRow("%s, a name of 238 bytes", qPrintable(w.name)) << i << 238;
        }
    }
    // A name the folder holds, but not the temporary names written beside it.
    void tooLongName() {
        QFETCH(int, bytes);
        if (!pick()) QSKIP(kServerKept);
        const QTemporaryDir dir;
        const QString shortName = nameFor(*writer_);
        const int pad = bytes - int(shortName.toUtf8().size());
        const QString name = QString(pad / 3, QChar(0x9577)) + QString(pad % 3, u'x') + shortName; // 長
        QCOMPARE(name.toUtf8().size(), bytes);
        makeEarlier(dir.filePath(name));
        QVERIFY(QFile::exists(dir.filePath(name)));
        failsAndKeeps(dir.path(), name, QStringLiteral("檔名太長"));
    }

    void throughSymbolicLink_data() { rows(); }
    // The name a symbolic link into a disk of its own (another folder where none can be
    // mounted): the file it names is replaced from beside itself, and the link stays.
    void throughSymbolicLink() {
        if (!pick()) QSKIP(kServerKept);
        testsupport::SmallDisk disk(8192);
        const QTemporaryDir other, dir;
        const QString there = disk.mounted() ? disk.path() : other.path();
        const QString name = nameFor(*writer_);
        const QString file = QDir(there).filePath(name), link = dir.filePath(name);
        makeEarlier(file);
        QVERIFY(QFile::link(file, link));
        const QStringList beside = filesIn(there);
        writesOnceItCan(dir.path(), name);
        if (QTest::currentTestFailed()) return;
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), file);
        QCOMPARE(filesIn(there), beside);
    }

    // Every place of src/ that writes a file goes through the one writer, and has its row above.
    void everyWriterIsListed() {
        const QHash<QString, QString> code = sources();
        QVERIFY(code.size() > 100);
        QStringList raw;
        for (auto it = code.cbegin(); it != code.cend(); ++it)
            for (const RawWriting& r : kRawWriting) {
                const QRegularExpression re(QString::fromLatin1(r.pattern));
                if (it.value().contains(re) && !allowed(it.key(), r.what))
                    raw << QStringLiteral("%1: %2 (%3)")
                               .arg(it.key(), QString::fromLatin1(r.what), re.match(it.value()).captured());
            }
        // An excuse that no longer excuses anything goes.
        for (const Allowed& a : kAllowed)
            for (const RawWriting& r : kRawWriting)
                if (a.what && qstrcmp(a.what, r.what) == 0 &&
                    !code.value(QString::fromLatin1(a.file))
                         .contains(QRegularExpression(QString::fromLatin1(r.pattern))))
                    raw << QStringLiteral("%1 is excused from %2, which it no longer does")
                               .arg(QString::fromLatin1(a.file), QString::fromLatin1(a.what));
        raw.sort();
        QVERIFY2(raw.isEmpty(), qPrintable(QStringLiteral("writes a file past core/whole_file.h: ") +
                                           raw.join(QStringLiteral("; "))));
        QHash<QString, int> rowsOf;
        for (const FileWriter& w : fileWriters())
            ++rowsOf[w.source];
        QStringList unlisted;
        const QHash<QString, int> places = writingPlaces(code);
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            if (rowsOf.value(it.key()) < it.value())
                unlisted << QStringLiteral("%1 (%2 places, %3 rows)")
                                .arg(it.key())
                                .arg(it.value())
                                .arg(rowsOf.value(it.key()));
        for (auto it = rowsOf.cbegin(); it != rowsOf.cend(); ++it)
            if (!places.contains(it.key()))
                unlisted << it.key() + QStringLiteral(" (a row, but no writer there)");
        unlisted.sort();
        QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("writers without their rows in this test: ") +
                                                unlisted.join(QStringLiteral("; "))));
    }

private:
    void rows() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < fileWriters().size(); ++i)
            QTest::newRow(qPrintable(fileWriters().at(i).name)) << i;
    }
};

ZANTHE_TEST_CLASS(FileWritersTest)
#include "file_writers_test.moc"
