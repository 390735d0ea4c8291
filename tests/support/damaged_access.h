#pragma once
// Damaged copies of the Access fixtures, for the reader and the imports: cut short, bytes
// flipped, random pages behind a sound header page, and the two changed bytes of the Jet 3
// file that send libmdb's catalogue reader into a loop that grows without end.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTest>

#include "access_fixtures.h"

namespace damaged_access {

inline QString fixture(const QString& name) { return testsupport::accessFixture(name); }

// Rows: the fixture and the kind of damage ("cut short", "bytes flipped", "random pages",
// "catalogue loop").
inline void addRows() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    for (const char* file :
         {"jet3-access97-types.mdb", "jet4-access2000-types.mdb", "jet4-access2000-numeric.mdb",
          "jet4-access2000-empty.mdb", "jet4-access2000-with-password.mdb"})
        for (const char* kind : {"cut short", "bytes flipped", "random pages"})
            QTest::addRow("%s %s", file, kind) << QString::fromLatin1(file) << QString::fromLatin1(kind);
    QTest::newRow("jet3 catalogue loop")
        << QStringLiteral("jet3-access97-types.mdb") << QStringLiteral("catalogue loop");
}

// Writes the damaged copy into `folder` and returns its path; empty when the fixture is missing.
inline QString writeCopy(const QString& file, const QString& kind, const QString& folder) {
    QFile in(fixture(file));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = in.readAll();
    const qsizetype page = bytes.at(0x14) == 0 ? 2048 : 4096; // Jet 3 or Jet 4 pages
    QRandomGenerator random(quint32(qHash(file + kind)));
    if (kind == QLatin1String("cut short")) {
        bytes.truncate(bytes.size() / 3 + 100);
    } else if (kind == QLatin1String("bytes flipped")) {
        for (int i = 0; i < 64; ++i) {
            const qsizetype at = page + qsizetype(random.bounded(quint32(bytes.size() - page)));
            bytes[at] = char(~bytes.at(at));
        }
    } else if (kind == QLatin1String("random pages")) {
        for (qsizetype at = page; at < bytes.size(); ++at)
            bytes[at] = char(random.bounded(256));
    } else if (kind == QLatin1String("catalogue loop")) {
        bytes[94073] = char(0xDB);
        bytes[118593] = char(0x13);
    }
    const QString path = QDir(folder).filePath(kind + u' ' + file);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace damaged_access
