// Serial numbers drawn inside the saving transaction, and the rerun of a save
// that another station beat to its number.

#include "db/numbering.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QSet>
#include <QTest>

using testsupport::DbTestCase;

namespace {

// The primary key on "代號" is what makes a second insert of one code fail, which the retry tests
// rely on; "類" may stay NULL. The plain CREATE TABLE needs a database without the table, so each
// test starts from a fresh one.
void makeTable() {
    // As the program makes its tables: through the schema's one place for columns.
    db::execRaw(db::dialect(QStringLiteral(R"(CREATE TABLE "編號表" ("代號" TEXT PRIMARY KEY, "類" TEXT))")));
}

// "code" or "code|類"
void insertCodes(const QStringList& codes) {
    for (const QString& c : codes) {
        // "A0009|y" gives code A0009 of 類 y; "C999" has no second part, so value() falls back to x
        // instead of reading past the list.
        const QStringList parts = c.split(u'|');
        db::exec(QStringLiteral(R"(INSERT INTO "編號表" ("代號", "類") VALUES (?, ?))"),
                 {parts[0], parts.value(1, QStringLiteral("x"))});
    }
}

// Leaves grows, maxLength and the extra condition at the defaults of SerialRule; nextSerial() sets
// them afterwards from its row.
db::SerialRule rule(const QString& prefix, int width) {
    db::SerialRule r;
    r.table = QStringLiteral("編號表");
    r.column = QStringLiteral("代號");
    r.prefix = prefix;
    r.width = width;
    r.caption = QStringLiteral("測試編號");
    return r;
}

// Throws db::Error when the code is already stored; the retry tests use it as their collision.
void insertCode(const QString& code) {
    db::exec(QStringLiteral(R"(INSERT INTO "編號表" ("代號") VALUES (?))"), {code});
}

} // namespace

class NumberingTest : public DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void nextSerial_data();
    void nextSerial();
    void retryRerunsTheWholeSave();
    void retryGivesUp_data();
    void retryGivesUp();
    void twoConnectionsDrawDistinctNumbers();
};

void NumberingTest::nextSerial_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("grows");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected"); // "!" + message part: refused

    // The neighbours 1151216 and 1151218 hold numbers, 1151217 none, so counting starts at 1,
    // padded to four digits.
    QTest::newRow("first of a prefix")
        << QStringList{"11512160007", "11512180001"} << "1151217" << 4 << false << 0 << "11512170001";
    QTest::newRow("after the highest") << QStringList{"11512170009", "11512170010", "11512170002"}
                                       << "1151217" << 4 << false << 0 << "11512170011";
    // The tail " 009" has the right width, but a conversion that skips blanks would read it as 9
    // and give 0010 instead of 0006.
    QTest::newRow("non-digit tails ignored")
        << QStringList{"11512170005", "1151217000X", "1151217ABCD", "11512170006A", "1151217 009"}
        << "1151217" << 4 << false << 0 << "11512170006";
    // With a fixed width of 4, the tails 12345 and 99 do not count, so 0041 is the highest.
    QTest::newRow("tails of another width ignored") << QStringList{"115121712345", "11512170041", "115121799"}
                                                    << "1151217" << 4 << false << 0 << "11512170042";
    QTest::newRow("overflow refused") << QStringList{"11512179999"} << "1151217" << 4 << false << 0
                                      << "!「測試編號」1151217 的流水號已用完, 無法再編號!";
    QTest::newRow("grows 999 to 1000") << QStringList{"C999", "C998"} << "C" << 3 << true << 0 << "C1000";
    // As text C999 stands above C1000, and a serial drawn from it would be C1000 again.
    QTest::newRow("numeric, not text order")
        << QStringList{"C999", "C1000", "C0999"} << "C" << 3 << true << 0 << "C1001";
    // A longer tail is not a higher one: 0500 is 500, so 700 is the highest and 701 follows.
    // Taking the longest tail first would give C501.
    QTest::newRow("shorter tail above a zero-padded one")
        << QStringList{"C0500", "C700", "C699"} << "C" << 3 << true << 0 << "C701";
    QTest::newRow("other prefixes not read")
        << QStringList{"CA9", "D9", "C1"} << "C" << 1 << true << 0 << "C2";
    // maxLength counts the whole code, prefix included: C1000 has five characters and the column
    // takes four. In the other rows 0 means no limit.
    QTest::newRow("column too short refused") << QStringList{"C999"} << "C" << 3 << true << 4
                                              << "!「測試編號」C 的流水號已超過欄位長度, 無法再編號!";
    QStringList many{"C0005"};
    for (int i = 0; i < 40; ++i) // longer and non-digit: read before the serial, more than one batch
        many << QStringLiteral("C9999Z%1").arg(i, 2, 10, QLatin1Char('0'));
    QTest::newRow("serial after many non-digit tails") << many << "C" << 4 << true << 0 << "C0006";
    // Without the condition A0009 would count and give A0010. nextSerial() finds this row by its
    // name, so the two texts must stay alike.
    QTest::newRow("extra condition narrows")
        << QStringList{"A0001|x", "A0009|y"} << "A" << 4 << false << 0 << "A0002";
}

void NumberingTest::nextSerial() {
    QFETCH(QStringList, codes);
    QFETCH(QString, prefix);
    QFETCH(int, width);
    QFETCH(bool, grows);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    makeTable();
    insertCodes(codes);
    db::SerialRule r = rule(prefix, width);
    r.grows = grows;
    r.maxLength = maxLength;
    if (QString::fromUtf8(QTest::currentDataTag()) == QLatin1String("extra condition narrows")) {
        r.extraWhere = QStringLiteral(R"("類" = ?)");
        r.extraArgs = {QStringLiteral("x")};
    }
    // The mark "!" is cut off before the comparison. Just SerialOverflow is caught, so a failure
    // of another kind cannot pass as the refusal.
    if (expected.startsWith(u'!')) {
        try {
            db::NextSerial(r);
            QFAIL("no refusal");
        } catch (const db::SerialOverflow& e) {
            QCOMPARE(e.message(), expected.mid(1));
        }
        return;
    }
    db::Transaction tx;
    QCOMPARE(db::NextSerial(r), expected);
}

void NumberingTest::retryRerunsTheWholeSave() {
    makeTable();
    insertCode(QStringLiteral("C0001"));
    int attempts = 0;
    const QString saved = db::retryOnCollision([&] {
        db::Transaction tx;
        // The first attempt writes a row and then the number another station took
        // meanwhile; PostgreSQL aborts that transaction, so only a rerun can save.
        ++attempts;
        // Named after the attempt, so the rows left at the end tell which attempt wrote them: Z2
        // stays, Z1 went with the rollback.
        insertCode(QStringLiteral("Z%1").arg(attempts));
        const QString code =
            attempts == 1 ? QStringLiteral("C0001") : db::NextSerial(rule(QStringLiteral("C"), 4));
        insertCode(code);
        tx.commit();
        return code;
    });
    QCOMPARE(attempts, 2);
    QCOMPARE(saved, QStringLiteral("C0002"));
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "代號" FROM "編號表" ORDER BY "代號")"));
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    QCOMPARE(stored, (QStringList{"C0001", "C0002", "Z2"})); // nothing of the failed attempt
}

void NumberingTest::retryGivesUp_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("attempts");
    // retryOnCollision() gets no limit here, so five is its default.
    QTest::newRow("always taken: five attempts") << "duplicate" << 5;
    QTest::newRow("another error: no rerun") << "other" << 1;
    // The key is a duplicate here too, but the failed insert has spoilt the outer transaction on
    // PostgreSQL, so a rerun inside it could not succeed.
    QTest::newRow("inside a transaction: no rerun") << "nested" << 1;
}

void NumberingTest::retryGivesUp() {
    QFETCH(QString, failure);
    QFETCH(int, attempts);
    makeTable();
    insertCode(QStringLiteral("C0001"));
    int tries = 0;
    auto save = [&] {
        db::Transaction tx;
        ++tries;
        // Fails before the duplicate insert is reached, so the error is not a duplicate key.
        if (failure == QLatin1String("other"))
            db::exec(QStringLiteral(R"(INSERT INTO "沒有這個表" ("代號") VALUES (?))"), {1});
        insertCode(QStringLiteral("C0001"));
        tx.commit();
    };
    try {
        if (failure == QLatin1String("nested")) {
            db::Transaction outer;
            db::retryOnCollision(save);
        } else {
            db::retryOnCollision(save);
        }
        QFAIL("no failure");
    } catch (const db::Error& e) {
        // Giving up hands on the database's own error: the caller can still tell a taken number
        // from another failure.
        QCOMPARE(db::isDuplicateKey(e), failure != QLatin1String("other"));
    }
    QCOMPARE(tries, attempts);
}

void NumberingTest::twoConnectionsDrawDistinctNumbers() {
    makeTable();
    constexpr int kEach = 25;
    const QStringList all = testsupport::runTwoStations([](int) {
        QStringList drawn;
        for (int i = 0; i < kEach; ++i)
            drawn << db::retryOnCollision(
                [] {
                    // Draw, insert and commit share one transaction inside the retried function,
                    // so a lost number is drawn anew instead of being inserted again.
                    db::Transaction tx;
                    const QString code = db::NextSerial(rule(QStringLiteral("1151217"), 4));
                    insertCode(code);
                    tx.commit();
                    return code;
                },
                50);
        return drawn;
    });
    QCOMPARE(all.size(), 2 * kEach);
    // 50 drawn, 50 different, 50 stored and the highest 11512170050: together they prove that 1 to
    // 50 were used without a gap, although collisions rolled some saves back.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 2 * kEach);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "編號表")")).toInt(), 2 * kEach);
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("代號") FROM "編號表")")).toString(),
             QStringLiteral("1151217%1").arg(2 * kEach, 4, 10, QLatin1Char('0')));
}

ZANTHE_TEST_CLASS(NumberingTest)
#include "numbering_test.moc"
