// A window's records in the database's order: the first, the last and the nearest before or after a
// record, stored or gone, compared by the database. Text orders by its characters' codes on both
// backends, also where that differs from the order of its UTF-16 units (a character beyond U+FFFF
// beside U+E000–U+FFFF). A key is taken and given back as stored, a blank at its edge too; a row
// keyed by the empty text is none of the records.

#include "db/record_order.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <algorithm>

using testsupport::DbTestCase;
using testsupport::byCodePoints;

namespace {

const db::RecordOrder kByCode{QStringLiteral("代號表"), QStringLiteral("代號")};
// Creation order: 日期, then 時間, then the number; one 類 at a time.
db::RecordOrder byCreation(const QString& kind) {
    return {QStringLiteral("單據表"), QStringLiteral("號碼"), {QStringLiteral("日期"), QStringLiteral("時間")},
            QStringLiteral(R"("類" = ?)"), {kind}};
}

void makeOrderTables() {
    // As the program makes its tables: through the schema's one place for columns.
    db::execRaw(db::dialect(QStringLiteral(R"(CREATE TABLE "代號表" ("代號" TEXT PRIMARY KEY))")));
    db::execRaw(db::dialect(QStringLiteral(
        R"(CREATE TABLE "單據表" ("號碼" TEXT PRIMARY KEY, "類" TEXT, "日期" TEXT, "時間" TEXT))")));
}

void insertKeys(const QStringList& codes) {
    for (const QString& c : codes)
        db::exec(QStringLiteral(R"(INSERT INTO "代號表" ("代號") VALUES (?))"), {c});
}

// "號碼|類|日期|時間", an empty part stored as NULL.
void insertDocuments(const QStringList& rows) {
    for (const QString& row : rows) {
        const QStringList p = row.split(u'|');
        QVariantList values;
        for (const QString& v : p)
            values << (v.isEmpty() ? QVariant() : QVariant(v));
        db::exec(QStringLiteral(R"(INSERT INTO "單據表" ("號碼", "類", "日期", "時間") VALUES (?, ?, ?, ?))"),
                 values);
    }
}

// Every key reached from the first by steps after, and from the last by steps before (reversed).
QStringList stepsAfter(const db::RecordOrder& o) {
    QStringList reached;
    for (QString k = db::firstKey(o); !k.isEmpty() && reached.size() < 100; k = db::keyAfter(o, k))
        reached << k;
    return reached;
}
QStringList stepsBefore(const db::RecordOrder& o) {
    QStringList reached;
    for (QString k = db::lastKey(o); !k.isEmpty() && reached.size() < 100; k = db::keyBefore(o, k))
        reached.prepend(k);
    return reached;
}

} // namespace

class RecordOrderTest : public DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        DbTestCase::init();
        makeOrderTables();
    }

    void stepsReachEveryKeyByItsCharacters_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("bank codes: fullwidth and beyond U+FFFF")
            << QStringList{"k6", "𠀀5", "K1", "Ｋ4", "K3"};
        QTest::newRow("receipt numbers") << QStringList{"😀1", "Ａ1", "Ａ2"};
        QTest::newRow("U+E000, U+FF21, U+FFFD, U+1F600, U+20000")
            << QStringList{QStringLiteral("\U0001F600"), QStringLiteral("\uE000"), QStringLiteral("\U00020000"),
                           QStringLiteral("\uFF21"), QStringLiteral("\uFFFD")};
        QTest::newRow("letter case and digits") << QStringList{"Ka", "K10", "k1", "K2", "K01", "KA", "K9"};
        QTest::newRow("one alone") << QStringList{"A"};
        // Rows another program wrote: each twin is a record of its own, reached once, as stored.
        QTest::newRow("a trailing blank beside its twin") << QStringList{"Z10", "Z1 ", "Z1"};
        QTest::newRow("a leading blank beside its twin") << QStringList{"Z1", " Z1", "Z0"};
        QTest::newRow("blanks at both edges, the last key too") << QStringList{" Z1 ", "Z1", "Z1 ", " Z1"};
        QTest::newRow("an ideographic space beside its twin")
            << QStringList{QStringLiteral("Z1\u3000"), "Z1", "Z10", QStringLiteral("\u3000Z1")};
        QTest::newRow("a tab beside its twin") << QStringList{"Z1\t", "Z1", "\tZ1", "Z1 "};
        QTest::newRow("blanks alone") << QStringList{" ", "  ", "A"};
        QTest::newRow("an empty key names no record") << QStringList{"", "A", " "};
    }
    void stepsReachEveryKeyByItsCharacters() {
        QFETCH(QStringList, codes);
        insertKeys(codes);
        QStringList expected = byCodePoints(codes);
        expected.removeAll(QString());
        QCOMPARE(db::firstKey(kByCode), expected.first());
        QCOMPARE(db::lastKey(kByCode), expected.last());
        QCOMPARE(stepsAfter(kByCode), expected);
        QCOMPARE(stepsBefore(kByCode), expected);
        QVERIFY(db::holdsRecords(kByCode));
        // Past the ends nothing lies.
        QCOMPARE(db::keyBefore(kByCode, expected.first()), QString());
        QCOMPARE(db::keyAfter(kByCode, expected.last()), QString());
    }

    void noRecordAtAll_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("an empty table") << QStringList{};
        QTest::newRow("an empty key alone") << QStringList{""};
    }
    void noRecordAtAll() {
        QFETCH(QStringList, codes);
        insertKeys(codes);
        QCOMPARE(db::firstKey(kByCode), QString());
        QCOMPARE(db::lastKey(kByCode), QString());
        QCOMPARE(db::keyAfter(kByCode, QStringLiteral("A")), QString());
        QVERIFY(!db::holdsRecords(kByCode));
        QVERIFY(!db::placeOf(byCreation(QStringLiteral("x")), QStringLiteral("A")).has_value());
        QVERIFY(!db::placeOf(kByCode, QString()).has_value());
    }

    // Another station deleted it: the steps go on from where its key stood.
    void aCodeGoneStandsByItsCharacters_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QStringList receipts{"Ａ1", "Ａ2", "😀1", "😀3"};
        QTest::newRow("between a fullwidth and a character beyond U+FFFF") << receipts << "Ａ9" << "Ａ2" << "😀1";
        QTest::newRow("between two beyond U+FFFF") << receipts << "😀2" << "😀1" << "😀3";
        QTest::newRow("before the first") << receipts << "Ａ0" << "" << "Ａ1";
        QTest::newRow("after the last") << receipts << QStringLiteral("\U00020000") << "😀3" << "";
        QTest::newRow("never shown: empty") << receipts << "" << "" << "Ａ1";
    }
    void aCodeGoneStandsByItsCharacters() {
        QFETCH(QStringList, codes);
        QFETCH(QString, gone);
        QFETCH(QString, before);
        QFETCH(QString, after);
        insertKeys(codes);
        QCOMPARE(db::keyBefore(kByCode, gone), before);
        QCOMPARE(db::keyAfter(kByCode, gone), after);
    }

    // Ordered by columns before the key: a missing value as the empty text, one kind of the table
    // alone, and a record gone placed by where it stood.
    void theOrdersColumnsComeFirst() {
        insertDocuments({"A3|x|115-07-02|07:00", "A1|x|115-07-01|09:00", "A2|x|115-07-01|08:00",
                         "B1|y|115-01-01|00:00", "A9|x||", "A0|x|115-07-01|"});
        const db::RecordOrder o = byCreation(QStringLiteral("x"));
        const QStringList expected{"A9", "A0", "A2", "A1", "A3"};
        QCOMPARE(stepsAfter(o), expected);
        QCOMPARE(stepsBefore(o), expected);
        QCOMPARE(*db::placeOf(o, QStringLiteral("A9")), (db::RecordPlace{QString(), QString()}));
        QCOMPARE(*db::placeOf(o, QStringLiteral("A1")), (db::RecordPlace{"115-07-01", "09:00"}));
        QVERIFY(!db::placeOf(o, QStringLiteral("B1")).has_value()); // of the other kind
        QCOMPARE(db::firstKey(byCreation(QStringLiteral("y"))), QStringLiteral("B1"));
        QCOMPARE(db::keyAfter(byCreation(QStringLiteral("y")), QStringLiteral("B1")), QString());

        // A stored record is placed where it is stored now, whatever it was read with.
        const db::RecordPlace stale{"115-12-31", "23:59"};
        QCOMPARE(db::keyAfter(o, QStringLiteral("A2"), stale), QStringLiteral("A1"));
        // One gone: where it stood; not known, as a record holding none of the columns.
        db::exec(QStringLiteral(R"(DELETE FROM "單據表" WHERE "號碼" = 'A2')"));
        const db::RecordPlace stood{"115-07-01", "08:00"};
        QCOMPARE(db::keyBefore(o, QStringLiteral("A2"), stood), QStringLiteral("A0"));
        QCOMPARE(db::keyAfter(o, QStringLiteral("A2"), stood), QStringLiteral("A1"));
        QCOMPARE(db::keyBefore(o, QStringLiteral("A2")), QString());
        QCOMPARE(db::keyAfter(o, QStringLiteral("A2")), QStringLiteral("A9"));
        // The number breaks a tie of the columns, by its characters.
        insertDocuments({"😀|x|115-07-01|08:00", "Ａ|x|115-07-01|08:00"});
        QCOMPARE(db::keyAfter(o, QStringLiteral("A2"), stood), QStringLiteral("Ａ"));
        QCOMPARE(db::keyAfter(o, QStringLiteral("Ａ")), QStringLiteral("😀"));
        QCOMPARE(db::keyBefore(o, QStringLiteral("😀")), QStringLiteral("Ａ"));
    }

    // Twins keyed alike but for a blank at an edge, ordered by the columns first: each stands where
    // its own row is stored, so a step from one never starts from its twin's place.
    void twinsStandWhereTheirOwnRowsAre_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("the blank one last")
            << QStringList{"Z1|x|115-07-01|08:00", "ZA|x|115-07-02|08:00", "Z1 |x|115-07-03|08:00"}
            << QStringList{"Z1", "ZA", "Z1 "};
        QTest::newRow("the blank one first")
            << QStringList{"Z1 |x|115-07-01|08:00", "ZA|x|115-07-02|08:00", "Z1|x|115-07-03|08:00"}
            << QStringList{"Z1 ", "ZA", "Z1"};
        QTest::newRow("at one time: by the key as stored")
            << QStringList{"Z1 |x|115-07-01|08:00", "Z1|x|115-07-01|08:00", " Z1|x|115-07-01|08:00",
                           "ZA|x|115-07-01|07:00"}
            << QStringList{"ZA", " Z1", "Z1", "Z1 "};
        QTest::newRow("blanks alone, and a missing time")
            << QStringList{" |x|115-07-02|", "Z1|x|115-07-01|08:00", "Z1 |x||"}
            << QStringList{"Z1 ", "Z1", " "};
    }
    void twinsStandWhereTheirOwnRowsAre() {
        QFETCH(QStringList, documents);
        QFETCH(QStringList, expected);
        insertDocuments(documents);
        const db::RecordOrder o = byCreation(QStringLiteral("x"));
        QCOMPARE(db::firstKey(o), expected.first());
        QCOMPARE(db::lastKey(o), expected.last());
        QCOMPARE(stepsAfter(o), expected);
        QCOMPARE(stepsBefore(o), expected);
        for (const QString& row : documents) {
            const QStringList p = row.split(u'|');
            QCOMPARE(*db::placeOf(o, p.at(0)), (db::RecordPlace{p.at(2), p.at(3)}));
        }
    }
};

ZANTHE_TEST_CLASS(RecordOrderTest)
#include "record_order_test.moc"
