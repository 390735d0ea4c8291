// The moves of every record window the main screen opens follow the database's order: the last
// records are given keys whose characters order otherwise by their UTF-16 units than by their codes
// (a fullwidth letter, a character of the private-use area and one beyond U+FFFF), and 下一筆 from the
// first and 上一筆 from the last then reach every record, one by one, as the database lists them by
// the window's order; the key past the end says so.

#include "app_testkit.h"
#include "leaving_case.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>

using namespace leaving;

namespace {

const QString kFirstSays = QStringLiteral("目前的資料錄位置在第一筆!");
const QString kLastSays = QStringLiteral("目前的資料錄位置在最後一筆!");
// Ordered by their codes U+E000 < U+FF21 < U+1F600, by their UTF-16 units U+1F600 < U+E000 < U+FF21.
const QStringList kEnds{QStringLiteral("\uFF21"), QStringLiteral("\U0001F600"), QStringLiteral("\uE000")};
// Enough steps to cross a small shop's records of one kind, both ways.
constexpr int kSteps = 40;

// The order's keys as the database lists them.
QStringList listed(const db::RecordOrder& o) {
    QStringList by;
    for (const QString& c : o.columns)
        by << QStringLiteral("COALESCE(%1, '')").arg(db::ident(c));
    by << db::ident(o.key);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(db::ident(o.key), db::ident(o.table)) +
                               (o.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(o.where)) +
                               QStringLiteral(" ORDER BY ") + by.join(QStringLiteral(", ")),
                           o.whereValues);
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString().trimmed();
    return keys;
}

} // namespace

class RecordMovesTest : public LeavingCase {
    Q_OBJECT

    // The record `from` keyed `to` in every table holding its key.
    void rekey(const QString& from, const QString& to) {
        const db::RecordOrder& o = record()->recordOrder();
        QList<QPair<QString, QString>> tables{{o.table, o.key}};
        for (const auto& t : tablesOfKey(from))
            if (!tables.contains(t)) tables << t;
        for (const auto& [table, column] : tables)
            db::exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                     {to, from});
    }
    // The key shown after each press of `key` from where the window stands, until the window says it
    // stands at the end (`endSays`), at most `steps`; the record the walk starts on first.
    QStringList walk(Qt::Key key, const QString& endSays, ScriptedMessages& messages, int steps, QString& fault) {
        QStringList shown{record()->keyField()->text().trimmed()};
        for (int i = 0; i < steps && w; ++i) {
            messages.clear();
            press(key);
            if (messages.texts() == QStringList{endSays}) return shown;
            if (!messages.shown.isEmpty()) {
                fault = QStringLiteral("after %1 it said %2").arg(shown.last(), messages.texts().join(u'|'));
                return shown;
            }
            shown << record()->keyField()->text().trimmed();
        }
        return shown;
    }

private Q_SLOTS:
    void initTestCase() { app::registerWindowFactories(); }
    void init() { QVERIFY(openSmallShop()); }
    void cleanup() {
        closeWindow();
        DbTestCase::cleanup();
    }

    void movesFollowTheDatabase_data() {
        QTest::addColumn<QString>("name");
        int index = 0;
        for (const QString& n : app::registeredWindows())
            if (inThisPart(index++)) QTest::newRow(qPrintable(n)) << n;
    }
    void movesFollowTheDatabase() {
        QFETCH(QString, name);
        this->name = name;
        ScriptedMessages messages;
        if (const QString skip = openOnARecord(); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        DialogCloser closer([this] { return w.data(); });
        if (const QString skip = twoRecords(messages); !skip.isEmpty()) QSKIP(qPrintable(skip));
        if (QTest::currentTestFailed()) return;
        QVERIFY2(record()->keyField(), "no key box to read the record shown by");
        const db::RecordOrder order = record()->recordOrder();
        QVERIFY2(!order.table.isEmpty(), "the window names no order of its records");

        // The last records keyed alike but for their last character: one of each kind above.
        const QStringList before = listed(order);
        QVERIFY2(before.size() >= 2, qPrintable(QStringLiteral("records: ") + before.join(u' ')));
        const QString last = before.last();
        const QString stem = last.left(qMax(0, int(last.size()) - 2));
        const int renamed = int(qMin(before.size(), kEnds.size()));
        for (int i = 0; i < renamed; ++i)
            rekey(before.at(before.size() - renamed + i), stem + kEnds.at(i));
        QStringList expected = listed(order);
        QCOMPARE(expected.size(), before.size());
        reopen();
        if (QTest::currentTestFailed()) return;
        // A key box of digits holds none of those characters (no window stores one): its own keys then.
        press(Qt::Key_End, Qt::ControlModifier);
        if (record()->keyField()->text().trimmed() != expected.last()) {
            for (int i = 0; i < renamed; ++i)
                rekey(stem + kEnds.at(i), before.at(before.size() - renamed + i));
            expected = listed(order);
            QCOMPARE(expected, before);
            reopen();
            if (QTest::currentTestFailed()) return;
        }
        QString fault;
        press(Qt::Key_Home, Qt::ControlModifier);
        const QStringList forward = walk(Qt::Key_PageDown, kLastSays, messages, kSteps, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("下一筆: ") + fault));
        QCOMPARE(forward, expected.mid(0, kSteps + 1));
        press(Qt::Key_End, Qt::ControlModifier);
        QStringList back = walk(Qt::Key_PageUp, kFirstSays, messages, kSteps, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("上一筆: ") + fault));
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, expected.mid(qMax(0, int(expected.size()) - kSteps - 1)));
    }
};

ZANTHE_TEST_CLASS(RecordMovesTest)
#include "record_moves_test.moc"
