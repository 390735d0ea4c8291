/*
 * Drives a benchmark body over SQLite and then PostgreSQL, and supplies the timing, memory and
 * printing helpers it uses. The backend name travels in ZANTHE_TEST_DB: either set in this process
 * before the body runs, or passed to a child that finds it set and runs that one backend. Body
 * statuses merge by maximum, so a later success does not hide an earlier failure.
 */
#include "bench_support.h"

#include "db/db.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

bool postgresqlWanted() {
    if (!qEnvironmentVariableIsEmpty("ZANTHE_TEST_PG_PORT")) return true;
    std::printf("postgresql  (skipped: ZANTHE_TEST_PG_PORT not set)\n");
    return false;
}

int runOne(const char* backend, const std::function<int(const char*)>& run) {
    try {
        // Cleanup stays inside the try, so a db::Error while dropping the databases also turns
        // into status 1.
        const int status = run(backend);
        testsupport::cleanupDatabases();
        return status;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}

} // namespace

int OnBothBackends(const std::function<int(const char* backend)>& run) {
    int status = 0;
    for (const char* backend : {"sqlite", "postgresql"}) {
        if (qstrcmp(backend, "postgresql") == 0 && !postgresqlWanted()) break;
        qputenv("ZANTHE_TEST_DB", backend);
        status = std::max(status, runOne(backend, run));
        // Status 1 after SQLite ends the loop before PostgreSQL is tried; a status of 2 would let
        // it go on.
        if (status == 1) break;
    }
    return status;
}

int OnBothBackendsInChildren(int argc, char** argv, const std::function<int(const char* backend)>& run) {
    const QByteArray chosen = qgetenv("ZANTHE_TEST_DB");
    // A child started below re-enters here through main with the variable set, which stops it from
    // starting children of its own. Setting the variable by hand has the same effect.
    if (!chosen.isEmpty()) return runOne(chosen.constData(), run);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    int status = 0;
    for (const char* backend : {"sqlite", "postgresql"}) {
        if (qstrcmp(backend, "postgresql") == 0 && !postgresqlWanted()) break;
        // The child writes to the same stdout, so text still buffered here would otherwise come
        // out after the child's.
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZANTHE_TEST_DB"), QString::fromLatin1(backend));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        // -1 waits without a time limit; the default would give up after 30 seconds.
        child.waitForFinished(-1);
        status = std::max(status, child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1);
    }
    return status;
}

// `runs` must be at least 1, as the middle element is read without a check. Times of 12, 9 and 10
// sort to 9, 10, 12 and index 1 gives 10; an even count takes the upper of the two middle values.
double MedianMs(int runs, const std::function<void()>& step) {
    step();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void ResetPeakMemory() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5"); // 5: reset the peak to the present size
}

namespace {
// The colon keeps a longer field name from matching. "VmHWM:   204800 kB" yields 204800, and so
// 200 MB; an unreadable file or absent field yields 0.
double statusMb(const QByteArray& field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
} // namespace

double PeakMemoryMb() {
    return statusMb("VmHWM");
}

double ResidentMemoryMb() {
    return statusMb("VmRSS");
}

bool Figure(const char* backend, const char* what, double ms, double limitMs, double naiveMs) {
    const bool ok = ms < limitMs;
    std::printf("%-11s %-44s %10.1f ms  (limit %.0f ms) %s", backend, what, ms, limitMs,
                ok ? "ok" : "TOO SLOW");
    // The naive time is only shown and does not affect the result. With 5 ms against 40 ms it
    // prints 8.0x, and the 0.001 floor avoids dividing by zero.
    if (naiveMs > 0) std::printf("  naive %.1f ms, %.1fx", naiveMs, naiveMs / std::max(ms, 0.001));
    std::printf("\n");
    return ok;
}

} // namespace bench
