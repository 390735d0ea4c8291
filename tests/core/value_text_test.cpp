// A number read from the database becomes text in its plain decimal form whatever kind of
// column holds it: the figures a shop reaches are stored in a real table in the kinds of
// column the schema keeps amounts in (text, double precision, integer, numeric), read back
// through the db layer, with val() and sums over them, and taken through core::ValueText.
// Qt alone writes a double of 100000 as "1e+05".

#include "core/text.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>
#include <limits>

class ValueTextTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void storedNumbers_data();
    void storedNumbers();
    void heldValues_data();
    void heldValues();
};

// `stored`: the text amount as a store writes it (null: NULL); `plain`: what every number
// column holding it reads as; `whole`: it fits an INTEGER column (32 bits on PostgreSQL).
void ValueTextTest::storedNumbers_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("whole");
    QTest::newRow("100000") << "100000"
                            << "100000" << true;
    QTest::newRow("200000") << "200000"
                            << "200000" << true;
    QTest::newRow("1500000") << "1500000"
                             << "1500000" << true;
    QTest::newRow("120000") << "120000"
                            << "120000" << true;
    QTest::newRow("0.1") << "0.1"
                         << "0.1" << false;
    QTest::newRow("1234.56") << "1234.56"
                             << "1234.56" << false;
    QTest::newRow("-5") << "-5"
                        << "-5" << true;
    QTest::newRow("1e15") << "1000000000000000"
                          << "1000000000000000" << false;
    QTest::newRow("NULL") << QString() << "" << false;
    // An empty box: the text column keeps "", a number column no number.
    QTest::newRow("empty text") << ""
                                << "" << false;
}

void ValueTextTest::storedNumbers() {
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QFETCH(bool, whole);
    db::execRaw(QStringLiteral(R"(CREATE TABLE "數字測試" ("序" INTEGER, "文字" TEXT, "實數" DOUBLE PRECISION,
        "整數" INTEGER, "定點" NUMERIC))"));
    const QVariant number = stored.isEmpty() ? QVariant() : QVariant(db::val(stored));
    const QVariant integer = whole ? QVariant(qlonglong(db::val(stored))) : QVariant();
    db::exec(QStringLiteral(R"(INSERT INTO "數字測試" VALUES (1, ?, ?, ?, ?))"),
             {stored.isNull() ? QVariant() : QVariant(stored), number, integer, number});

    QSqlQuery row = db::exec(QStringLiteral(R"(SELECT "文字", "實數", "整數", "定點" FROM "數字測試")"));
    QVERIFY(row.next());
    if (!number.isNull()) QCOMPARE(row.value(1).typeId(), QMetaType::Double); // the road Qt writes "1e+05" on
    QCOMPARE(core::ValueText(row.value(0)), stored.isNull() ? QString() : stored);
    QCOMPARE(core::ValueText(row.value(1)), plain);
    QCOMPARE(core::ValueText(row.value(2)), whole ? plain : QString());
    QCOMPARE(core::ValueText(row.value(3)), plain);

    QSqlQuery sums =
        db::exec(QStringLiteral(R"(SELECT val("文字"), SUM(val("文字")), SUM("實數"), SUM("定點"),
        MAX("實數") FROM "數字測試" GROUP BY "序", "文字")"));
    QVERIFY(sums.next());
    const QString valued = plain.isEmpty() ? QStringLiteral("0") : plain; // val() of no number is 0
    QCOMPARE(core::ValueText(sums.value(0)), valued);
    QCOMPARE(core::ValueText(sums.value(1)), valued);
    QCOMPARE(core::ValueText(sums.value(2)), plain);
    QCOMPARE(core::ValueText(sums.value(3)), plain);
    QCOMPARE(core::ValueText(sums.value(4)), plain);
    QCOMPARE(core::TrimmedText(sums.value(1)), valued);
}

// Values the code holds in a QVariant itself: computed doubles, floats, whole numbers, texts.
void ValueTextTest::heldValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("double 100000") << QVariant(100000.0) << "100000";
    QTest::newRow("double 1500000") << QVariant(1500000.0) << "1500000";
    QTest::newRow("double 1e15") << QVariant(1e15) << "1000000000000000";
    // A whole number a double holds exactly, to 2^53, every digit; past it the 15 digits.
    QTest::newRow("double of sixteen whole digits") << QVariant(1234567890123456.0) << "1234567890123456";
    QTest::newRow("double 2^53 - 1") << QVariant(9007199254740991.0) << "9007199254740991";
    QTest::newRow("double 2^53") << QVariant(9007199254740992.0) << "9007199254740992";
    QTest::newRow("double -2^53") << QVariant(-9007199254740992.0) << "-9007199254740992";
    QTest::newRow("double 2^53 + 2") << QVariant(9007199254740994.0) << "9007199254740990";
    QTest::newRow("sum noise dropped") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("tiny") << QVariant(1e-7) << "0.0000001";
    QTest::newRow("float 1.5e6") << QVariant(1.5e6f) << "1500000";
    QTest::newRow("float 0.1 keeps its digits") << QVariant(0.1f) << "0.1";
    QTest::newRow("long long") << QVariant(qlonglong(1500000)) << "1500000";
    QTest::newRow("int") << QVariant(-5) << "-5";
    QTest::newRow("a text stays as stored") << QVariant(QStringLiteral(" 1e+05 ")) << " 1e+05 ";
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("null double") << QVariant(QMetaType::fromType<double>()) << "";
}

void ValueTextTest::heldValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(core::ValueText(value), text);
    QCOMPARE(core::TrimmedText(value), text.trimmed());
}

ZANTHE_TEST_CLASS(ValueTextTest)
#include "value_text_test.moc"
