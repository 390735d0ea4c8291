#pragma once
// Every file the program writes goes through here. It is written under a temporary name in
// the target's folder, flushed, synced to the disk and checked, and only then renamed over
// the target: a reader sees the earlier file or the whole new one, never a cut one. A write,
// a flush or a sync that fails removes what was written, leaves the earlier file as it was
// and says why in the clerk's words.

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;
namespace db {
struct FileWriter;
}

namespace core {

// What the clerk is told about a file that could not be written: the file, the cause
// (`error` an errno; 0 with the writer's own words in `detail`), and that an earlier file
// of the name stayed as it was when there is one.
QString FileWriteMessage(const QString& path, int error, const QString& detail = {});

class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    FileWriteError(const QString& path, int error, const QString& detail = {})
        : FileWriteError(FileWriteMessage(path, error, detail)) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// `write` writes the file's contents into the device it is given. Returns false, writing
// nothing, when `write` does; throws FileWriteError when the file cannot be written whole.
// An exception of `write` goes through, nothing written.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice& file)>& write);
void WriteWholeFile(const QString& path, const QByteArray& bytes);

// A copy of `source` written as above. `progress(bytes copied)` returning false stops it,
// nothing written, and CopyWholeFile returns false.
bool CopyWholeFile(const QString& source, const QString& target,
                   const std::function<bool(qint64 done)>& progress = {});

// For a writer that writes to a path itself (libxlsxwriter): an empty file beside `path`
// for it to write into. commit() syncs what it wrote and puts it in place as WriteWholeFile
// does; uncommitted, what it wrote is removed and `path` is untouched.
class PendingFile {
public:
    explicit PendingFile(const QString& path); // throws FileWriteError
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    QString writtenPath() const { return written_; }
    void commit(); // throws FileWriteError
    void discard();

private:
    QString target_, written_;
};

// The same last step for a file another writer made under a name of its own in the
// target's folder (SQLite's VACUUM INTO): synced, checked and renamed over `target`.
// Throws FileWriteError with `written` removed.
void PlaceWrittenFile(const QString& written, const QString& target);

// The same for SQLite's own copies (compaction, backups; db/sqlite_files.h): the empty file
// beside the file the target names, PlaceWrittenFile, and FileWriteMessage for the causes
// the engine meets.
db::FileWriter SqliteCopyWriter();

// Tests: a failure the writes meet at their last flush, as a full disk gives one. Called
// with each target; an errno fails the write with it, 0 lets it through. Empty: none.
void setFileWriteFaultForTests(std::function<int(const QString& target)> fault);

} // namespace core
