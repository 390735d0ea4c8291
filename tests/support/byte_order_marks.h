#pragma once
// Texts past a cell of `bytes` Big5 bytes holding a byte-order mark in what its cut keeps: the
// columns "typed" and "cell" (what the cut keeps, the mark in it) of a `_data` table. A store
// that stores a cut text must refuse every one of them.

#include <QString>
#include <QTest>

namespace testsupport {

inline void addByteOrderMarkCuts(int bytes) {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    const QString wide(bytes / 2, u'印'); // two bytes each
    const int kept = (bytes - 3) / 2;     // after 前 and the mark
    QTest::newRow("U+FEFF between characters")
        << QStringLiteral("前\uFEFF") + wide << QStringLiteral("前\uFEFF") + wide.left(kept);
    QTest::newRow("U+FEFF last of what is kept") << QString(bytes - 1, u'a') + QStringLiteral("\uFEFFbc")
                                                 << QString(bytes - 1, u'a') + QStringLiteral("\uFEFF");
    QTest::newRow("U+FFFE between characters")
        << QStringLiteral("前\uFFFE") + wide << QStringLiteral("前\uFFFE") + wide.left(kept);
}

} // namespace testsupport
