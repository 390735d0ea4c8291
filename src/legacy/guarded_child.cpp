#include "legacy/guarded_child.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstring>

namespace legacy {

namespace {
// Limits that a sound file stays far inside: a few seconds and some memory, more for a
// larger file. A damaged file that sends the library into a loop meets one of them.
struct Limits {
    int seconds;
    qint64 memory, output;
};
Limits limitsFor(const QString& path) {
    const qint64 size = QFileInfo(path).size();
    return {5 + int(size >> 20), (qint64(128) << 20) + 16 * size, (qint64(64) << 20) + 64 * size};
}
} // namespace

QString besideProgram(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QVector<QByteArrayList> runGuardedChild(const GuardedChild& c) {
    const Limits limits = limitsFor(c.path);
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice()); // the library's own complaints
    QStringList args{c.path, QString::number(limits.memory), QString::number(limits.seconds + 1),
                     QString::number(limits.output)};
    args += c.commandArgs;
    child.start(c.program, args);
    if (!child.waitForStarted(10000)) throw ChildNotStarted{child.errorString()};
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!child.waitForFinished(50)) {
        out += child.readAllStandardOutput();
        if (clock.elapsed() > limits.seconds * 1000 || out.size() > limits.output) {
            child.kill();
            child.waitForFinished(-1);
            throw ChildFailed{};
        }
    }
    out += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit) throw ChildFailed{};
    if (child.exitCode() != 0) throw ChildFailed{child.exitCode()};

    QVector<QByteArrayList> records;
    qsizetype at = 0;
    auto take = [&](quint32* n) {
        if (out.size() - at < qsizetype(sizeof *n)) return false;
        std::memcpy(n, out.constData() + at, sizeof *n);
        at += sizeof *n;
        return true;
    };
    for (;;) {
        quint32 fields = 0;
        if (!take(&fields)) throw ChildFailed{}; // no end mark
        if (fields == 0xFFFFFFFF) break;
        QByteArrayList record;
        for (quint32 i = 0; i < fields; ++i) {
            quint32 length = 0;
            if (!take(&length) || out.size() - at < qsizetype(length)) throw ChildFailed{};
            record << QByteArray(out.constData() + at, qsizetype(length));
            at += length;
        }
        records << record;
    }
    return records;
}

} // namespace legacy
