/*
 * Runs the registered test classes one after another in one process and turns their results into a
 * single exit code. registerTestClass collects named factories, and main walks that list, pins the
 * day, builds a class and hands it to runClass. There Qt Test's message handler is wrapped for the
 * duration of the run, so that faults the program logs become test failures. A living
 * ProgramFaults diverts those faults into its own list instead.
 */
#include "testmain.h"
#include "access_fixtures.h"
#include "testdb.h"
#include "window_helpers.h"

#include "admin/passwords.h"
#include "app/schemas.h"
#include "core/rocdate.h"
#include "db/schema.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <vector>

namespace testsupport {

namespace {
struct Entry {
    const char* name;
    TestFactory factory;
};
// Being a local static, the list is built on first use, so registerTestClass works even from
// another file's static initializer.
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
} // namespace

namespace {
QtMessageHandler g_testLog = nullptr; // Qt Test's own, while a class runs
// The innermost living ProgramFaults, or null when a fault should fail the test.
ProgramFaults* g_expected = nullptr;

// Qt's PostgreSQL driver drops the rows of a query being read forward when another statement
// runs on its connection, and says so only in a warning: SQLite would have read them all.
bool rowsLost(QtMsgType type, const QString& text) {
    return type == QtWarningMsg &&
           text.startsWith(QLatin1String("QPSQLDriver::getResult: Query results lost"));
}

// A fault the program says of itself fails the test running, unless the test asked for it;
// rows the driver dropped fail it always.
void failOnProgramFault(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool fault =
        type == QtCriticalMsg && context.category && qstrcmp(context.category, "zanthe.fault") == 0;
    // An expected fault is only recorded: it is neither logged nor counted as a failure.
    if (fault && g_expected) {
        g_expected->said << text;
        return;
    }
    if (g_testLog) g_testLog(type, context, text);
    if (fault)
        QTest::qFail(qPrintable(QStringLiteral("the program's fault: ") + text), context.file, context.line);
    else if (rowsLost(type, text))
        QTest::qFail("a query was read while another statement ran on its connection: the driver dropped "
                     "the rows not yet read",
                     context.file, context.line);
}

int runClass(QObject* test, const QStringList& args) {
    QList<QByteArray> bytes;
    for (const QString& a : args)
        bytes << a.toLocal8Bit();
    // argv points into the buffers of `bytes`, which must therefore be complete by now and outlive
    // the run.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QTest::qInit(test, int(bytes.size()), argv.data());
    // Installed after qInit, so that the handler it replaces is Qt Test's own, and taken off again
    // before qCleanup.
    g_testLog = qInstallMessageHandler(failOnProgramFault);
    const int result = QTest::qRun();
    qInstallMessageHandler(g_testLog);
    g_testLog = nullptr;
    QTest::qCleanup();
    return result;
}
} // namespace

ChildRun runClassAlone(const QString& name, const QString& variable) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, QStringLiteral("1"));
    run.setProcessEnvironment(env);
    // Starts this same executable; main takes the name as its class filter.
    run.start(QCoreApplication::applicationFilePath(), {name});
    if (!run.waitForFinished(120000)) return {};
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError())};
}

// Scopes nest: each remembers the one outside it and puts it back, so they must end in reverse
// order of creation.
ProgramFaults::ProgramFaults() : outer_(g_expected) {
    g_expected = this;
}
ProgramFaults::~ProgramFaults() {
    g_expected = outer_;
}

QString accessFixture(const QString& name) {
    const QString dir =
        qEnvironmentVariable("ZANTHE_ACCESS_FIXTURES", QStringLiteral(ZANTHE_ACCESS_FIXTURES));
    return QDir(dir).filePath(name);
}

bool fixturesRequired() {
    for (const char* name : {"CI", "ZANTHE_REQUIRE_FIXTURES"}) {
        const QByteArray v = qgetenv(name).trimmed().toLower();
        // Either variable is enough: CI=0 with ZANTHE_REQUIRE_FIXTURES=1 gives true, while " False
        // " counts as no.
        if (!v.isEmpty() && v != "0" && v != "false" && v != "no") return true;
    }
    return false;
}

QDate testDay() { return QDate(2026, 12, 15); }
void pinTestDay() { core::setTodayForTests(testDay()); }

int registerTestClass(const char* name, TestFactory factory) {
    entries().push_back({name, std::move(factory)});
    return int(entries().size());
}

} // namespace testsupport

int main(int argc, char** argv) {
    // Must precede QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    app::registerSchemas(db::registry());
    admin::useMinimumHashCostForTests();
    QStringList args = QCoreApplication::arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(u'-')) {
        only = args.at(1);
        // Removed because Qt Test would read it as a test function's name.
        args.removeAt(1);
    }
    int failed = 0, ran = 0;
    for (const auto& entry : testsupport::entries()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) continue;
        testsupport::pinTestDay(); // before the class is made: its members may read the day
        std::unique_ptr<QObject> test = entry.factory();
        ++ran;
        if (testsupport::runClass(test.get(), args) != 0) ++failed;
        if (const int unused = testsupport::dropPendingModalHandlers())
            std::fprintf(stderr, "%s: %d dialog handler(s) left waiting for a dialog that never opened\n",
                         entry.name, unused);
    }
    testsupport::cleanupDatabases();
    // A misspelled class name must not pass as a successful run.
    if (ran == 0) {
        std::fprintf(stderr, "no test class matched\n");
        return 1;
    }
    // Not the count itself: where exit codes keep eight bits, 256 failed classes would read as 0.
    return failed == 0 ? 0 : 1;
}
