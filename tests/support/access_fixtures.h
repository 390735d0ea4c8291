#pragma once
// The Access sample files the readers and imports are tested against.

#include <QFile>
#include <QString>
#include <QTest>

namespace testsupport {

// A file of the Access fixtures: ZANTHE_ACCESS_FIXTURES, else the folder the build names.
QString accessFixture(const QString& name);
// A developer without the fixtures skips those tests; under CI (CI or
// ZANTHE_REQUIRE_FIXTURES set) a missing fixture is a failure, never a skip.
bool fixturesRequired();

} // namespace testsupport

#define ZANTHE_NEED_FIXTURE(path)                                                                            \
    do {                                                                                                     \
        if (!QFile::exists(path)) {                                                                          \
            if (testsupport::fixturesRequired())                                                             \
                QFAIL(qPrintable(QStringLiteral("fixture missing: ") + (path)));                             \
            QSKIP("Access fixtures not found");                                                              \
        }                                                                                                    \
    } while (false)
