#pragma once
// A folder that takes no new file, as a clerk meets one: its write permission taken away.
// The superuser (CI runs as root) writes into any folder; while a ReadOnlyFolder is held,
// the thread that holds it has that override dropped, so the folder refuses it too.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class ReadOnlyFolder {
public:
    ReadOnlyFolder() = default;
    ~ReadOnlyFolder() { writable(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // From here on the folder takes no file (what it holds stays writable).
    void readOnly() {
        ::chmod(QFile::encodeName(folder_.path()).constData(), 0555);
        override(false);
    }
    void writable() {
        override(true);
        ::chmod(QFile::encodeName(folder_.path()).constData(), 0755);
    }

private:
    // The superuser's override of file permissions, on or off for this thread (capset).
    static void override(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) != 0) return;
        __u32& effective = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective;
        const __u32 bit = CAP_TO_MASK(CAP_DAC_OVERRIDE);
        if (!on)
            effective &= ~bit;
        else if (data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].permitted & bit)
            effective |= bit;
        ::syscall(SYS_capset, &header, data);
    }

    QTemporaryDir folder_;
};

} // namespace testsupport
