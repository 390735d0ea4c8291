#pragma once
// Legacy files are read by a child process beside the program (zanthe_mdb_read,
// zanthe_dbf_read) under a time, memory and output limit, so that a damaged file that
// crashes the reading library or sends it into a loop never takes the program down.
// The child writes records: a uint32 field count, per field a uint32 length and its
// bytes, then the end mark 0xFFFFFFFF.

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace legacy {

struct GuardedChild {
    QString program; // beside the program
    QString path;    // the file read: the limits grow with its size
    QStringList commandArgs;
};

// How the child ended when it did not hand its records over: the exit code it chose,
// or -1 when it crashed, broke a limit or wrote no end mark.
struct ChildFailed {
    int exitCode = -1;
};
struct ChildNotStarted {
    QString reason;
};

// The child's records. Throws ChildFailed or ChildNotStarted.
QVector<QByteArrayList> runGuardedChild(const GuardedChild& child);

// The full path of a reader program installed beside the program.
QString besideProgram(const QString& name);

} // namespace legacy
