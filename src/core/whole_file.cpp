#include "core/whole_file.h"

#include "db/sqlite_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

std::function<int(const QString&)>& fault() {
    static std::function<int(const QString&)> f;
    return f;
}

int injectedFault(const QString& target) {
    return fault() ? fault()(target) : 0;
}

// The cause of a failed write (or, `reading`, of a file that could not be read) in the
// clerk's words.
QString reasonOf(int error, bool reading = false) {
    switch (error) {
    case EACCES:
    case EPERM:
        return reading ? QStringLiteral("沒有讀取此檔案的權限") : QStringLiteral("沒有寫入此處的權限");
    case EROFS:
        return QStringLiteral("磁碟為唯讀，不能寫入");
    case ENOENT:
    case ENOTDIR:
        return reading ? QStringLiteral("檔案不存在") : QStringLiteral("資料夾不存在");
    case EISDIR:
        return reading ? QStringLiteral("這是一個資料夾，不是檔案") : QStringLiteral("同名的是一個資料夾");
    case EFBIG:
        return QStringLiteral("檔案超過允許的大小");
    case ENAMETOOLONG:
        return QStringLiteral("檔名太長");
    case EIO:
        return QStringLiteral("磁碟讀寫錯誤");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// A symbolic link is written through: the file it names is replaced, the link stays.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    if (!info.isSymLink()) return absolute;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? absolute : target;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// A new empty file beside `target`, made as any new file is (0666 less the umask): the
// finished file is this one renamed. Its descriptor, open for writing.
int makeTemporary(const QString& target, QString* name) {
    const QFileInfo info(target);
    const QDir folder = info.dir();
    for (int attempt = 0;; ++attempt) {
        *name = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                    .arg(info.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(encoded(*name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST || attempt >= 100) throw FileWriteError(target, errno);
    }
}

bool syncFile(int fd, int* error) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // A file system without sync (a pipe-like device) has nothing to wait for.
        if (errno == EINVAL || errno == EROFS) return true;
        *error = errno;
        return false;
    }
    return true;
}

void syncFolder(const QString& folder) {
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd); // the rename is done: a folder that cannot be synced changes nothing of it
    ::close(fd);
}

// The written file, synced already, renamed over the target.
void putInPlace(const QString& written, const QString& target) {
    struct stat earlier;
    if (::stat(encoded(target).constData(), &earlier) == 0)
        ::chmod(encoded(written).constData(), earlier.st_mode & 07777); // the owner's choice stays
    if (::rename(encoded(written).constData(), encoded(target).constData()) != 0) {
        const int error = errno;
        ::unlink(encoded(written).constData());
        throw FileWriteError(target, error);
    }
    syncFolder(QFileInfo(target).absolutePath());
}

// Writes to a descriptor in large pieces and keeps the first error: a writer that does not
// look at what write() returned (the PDF engine) is still caught at the end.
class FileSink final : public QIODevice {
public:
    explicit FileSink(int fd) : fd_(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return written_ + buffer_.size(); }
    bool seek(qint64 pos) override {
        if (!drain() || ::lseek(fd_, off_t(pos), SEEK_SET) < 0) {
            if (!error_) error_ = errno;
            return false;
        }
        written_ = pos;
        return QIODevice::seek(pos);
    }
    // Everything written out and synced; the errno of the first failure otherwise.
    int finish(const QString& target) {
        drain();
        if (!error_) error_ = injectedFault(target);
        if (!error_) syncFile(fd_, &error_);
        return error_;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (error_) return -1;
        buffer_.append(data, size);
        if (buffer_.size() >= kPiece && !drain()) return -1;
        return size;
    }

private:
    static constexpr qsizetype kPiece = 1 << 16;
    bool drain() {
        const char* p = buffer_.constData();
        qsizetype left = buffer_.size();
        while (left > 0 && !error_) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n < 0) {
                if (errno != EINTR) error_ = errno;
                continue;
            }
            if (n == 0) error_ = ENOSPC;
            p += n;
            left -= n;
            written_ += n;
        }
        buffer_.clear();
        return !error_;
    }
    int fd_;
    QByteArray buffer_;
    qint64 written_ = 0; // bytes handed to the system, from the start
    int error_ = 0;
};

} // namespace

QString FileWriteMessage(const QString& path, int error, const QString& detail) {
    QString text = error == ENOSPC || error == EDQUOT
                       ? QStringLiteral("磁碟空間不足，檔案無法寫入：%1").arg(path)
                       : QStringLiteral("檔案無法寫入：%1\n%2").arg(path, error ? reasonOf(error) : detail);
    if (QFileInfo(path).isFile()) text += QStringLiteral("\n原有的同名檔案沒有變更。");
    return text;
}

bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice& file)>& write) {
    const QString target = resolved(path);
    QString written;
    const int fd = makeTemporary(target, &written);
    const auto drop = [&] {
        ::close(fd);
        ::unlink(encoded(written).constData());
    };
    int error = 0;
    try {
        FileSink sink(fd);
        if (!write(sink)) {
            drop();
            return false;
        }
        error = sink.finish(target);
    } catch (...) {
        drop();
        throw;
    }
    if (error) {
        drop();
        throw FileWriteError(path, error);
    }
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(encoded(written).constData());
        throw FileWriteError(path, error);
    }
    putInPlace(written, target);
    return true;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    WriteWholeFile(path, [&](QIODevice& file) {
        file.write(bytes); // a failure is the sink's to report
        return true;
    });
}

bool CopyWholeFile(const QString& source, const QString& target,
                   const std::function<bool(qint64 done)>& progress) {
    const auto unreadable = [&](int error) {
        return FileWriteError(QStringLiteral("無法讀取 %1：%2").arg(source, reasonOf(error, true)));
    };
    // Opened here for the cause of a refusal, which QFile keeps only in its own words.
    const int fd = ::open(encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw unreadable(errno);
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        throw unreadable(EISDIR);
    }
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw unreadable(EIO);
    }
    return WriteWholeFile(target, [&](QIODevice& out) {
        qint64 done = 0;
        while (!in.atEnd()) {
            const QByteArray piece = in.read(1 << 20);
            if (piece.isEmpty() && in.error() != QFile::NoError) break;
            if (out.write(piece) != piece.size()) return true; // the sink keeps the error
            done += piece.size();
            if (progress && !progress(done)) return false;
        }
        if (in.error() != QFile::NoError) throw unreadable(EIO);
        return true;
    });
}

PendingFile::PendingFile(const QString& path) : target_(resolved(path)) {
    const int fd = makeTemporary(target_, &written_);
    ::close(fd);
}

PendingFile::~PendingFile() {
    discard();
}

void PendingFile::discard() {
    if (written_.isEmpty()) return;
    ::unlink(encoded(written_).constData());
    written_.clear();
}

void PendingFile::commit() {
    const QString written = written_;
    written_.clear();
    PlaceWrittenFile(written, target_);
}

void PlaceWrittenFile(const QString& written, const QString& target) {
    const QString to = resolved(target);
    int error = injectedFault(to);
    const int fd = error ? -1 : ::open(encoded(written).constData(), O_RDONLY | O_CLOEXEC);
    if (!error && fd < 0) error = errno;
    if (fd >= 0) {
        syncFile(fd, &error);
        ::close(fd);
    }
    if (error) {
        ::unlink(encoded(written).constData());
        throw FileWriteError(target, error);
    }
    putInPlace(written, to);
}

db::FileWriter SqliteCopyWriter() {
    return {[](const QString& target) {
                QString written;
                ::close(makeTemporary(resolved(target), &written));
                return written;
            },
            PlaceWrittenFile,
            [](const QString& target, int error) { return FileWriteMessage(target, error); }};
}

void setFileWriteFaultForTests(std::function<int(const QString& target)> fault) {
    core::fault() = std::move(fault);
}

} // namespace core
