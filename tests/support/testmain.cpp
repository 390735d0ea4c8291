#include "testmain.h"
#include "access_fixtures.h"
#include "testdb.h"
#include "window_helpers.h"

#include "admin/passwords.h"
#include "app/schemas.h"
#include "db/schema.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>
#include <vector>

namespace testsupport {

namespace {
struct Entry {
    const char* name;
    TestFactory factory;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
} // namespace

QString accessFixture(const QString& name) {
    const QString dir =
        qEnvironmentVariable("ZANTHE_ACCESS_FIXTURES", QStringLiteral(ZANTHE_ACCESS_FIXTURES));
    return QDir(dir).filePath(name);
}

bool fixturesRequired() {
    for (const char* name : {"CI", "ZANTHE_REQUIRE_FIXTURES"}) {
        const QByteArray v = qgetenv(name).trimmed().toLower();
        if (!v.isEmpty() && v != "0" && v != "false" && v != "no") return true;
    }
    return false;
}

int registerTestClass(const char* name, TestFactory factory) {
    entries().push_back({name, std::move(factory)});
    return int(entries().size());
}

} // namespace testsupport

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    app::registerSchemas(db::registry());
    admin::useMinimumHashCostForTests();
    QStringList args = QCoreApplication::arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(u'-')) {
        only = args.at(1);
        args.removeAt(1);
    }
    int failed = 0, ran = 0;
    for (const auto& entry : testsupport::entries()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) continue;
        std::unique_ptr<QObject> test = entry.factory();
        ++ran;
        if (QTest::qExec(test.get(), args) != 0) ++failed;
        if (const int unused = testsupport::dropPendingModalHandlers())
            std::fprintf(stderr, "%s: %d dialog handler(s) left waiting for a dialog that never opened\n",
                         entry.name, unused);
    }
    testsupport::cleanupDatabases();
    if (ran == 0) {
        std::fprintf(stderr, "no test class matched\n");
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
