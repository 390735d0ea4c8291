#pragma once
// A disk that fills up, for the tests of what a full disk does to a file being written: a
// tmpfs of a few kilobytes mounted on a temporary folder of its own. Only a process that may
// mount one (root, as CI runs) gets it; elsewhere why() says why not, for the test to skip.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace testsupport {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
        if (::mount("zanthe-small-disk", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV, options.constData()) != 0) {
            why_ = QStringLiteral("a small disk needs a tmpfs mount, which this process may not make (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    qint64 freeBytes() const {
        struct statvfs s;
        if (::statvfs(QFile::encodeName(folder_.path()).constData(), &s) != 0) return 0;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
    // Takes the disk's room but about `bytes` (whole pages) with a file of its own, kHeld.
    void leaveFree(qint64 bytes) {
        QFile filler(filePath(QString::fromLatin1(kHeld)));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
        const QByteArray page(4096, 'x');
        while (freeBytes() > bytes && filler.write(page) == page.size()) {
        }
    }
    static constexpr char kHeld[] = "held-room";

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace testsupport
