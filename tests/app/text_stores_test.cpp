// Every store that writes a text a clerk, an import or another station hands it refuses the
// control characters no box takes, naming the field, with nothing written: NUL, ESC, BEL, DEL,
// the C1 controls, the byte-order marks (nothing on the way to the rule may drop one), U+FFFF,
// half of a surrogate pair alone (first, between, last) and a CR alone in every text column, Tab
// and a line break too where the column holds one line; the no-break space after them, and a
// whole pair, are stored as given. The stores are those of text_entries.h; every
// permanent table holding texts has one, or is registered as a table no store is handed text
// for.

#include "app_testkit.h"
#include "db/schema.h"
#include "db/table_columns.h"
#include "db/text_rule.h"
#include "testmain.h"
#include "text_entries.h"
#include "window_walk.h"

#include <QSet>
#include <QSqlRecord>
#include <QTest>

namespace {

QStringList textColumnsOf(const QString& table) {
    QStringList out;
    for (const db::TableColumn& c : db::tableColumns(table))
        if (c.kind == db::TableColumn::Text) out << c.name;
    return out;
}

enum class Place { Between, First, Last };
struct Control {
    const char* name;
    char16_t c;
    bool lineOnly;             // a column of lines takes it
    Place at = Place::Between; // where in the text it goes
};
const Control kControls[] = {
    {"NUL", 0x00, false},
    {"ESC", 0x1b, false},
    {"BEL", 0x07, false},
    {"DEL", 0x7f, false},
    {"the first C1", 0x80, false},
    {"NEL", 0x85, false},
    {"CSI", 0x9b, false},
    {"the last C1", 0x9f, false},
    {"CR", u'\r', false},
    {"Tab", u'\t', true},
    {"LF", u'\n', true},
    {"U+FEFF", 0xfeff, false},
    {"U+FFFE", 0xfffe, false},
    {"U+FFFF", 0xffff, false},
    {"a high surrogate alone", 0xd800, false},
    {"a high surrogate alone first", 0xdbff, false, Place::First},
    {"a high surrogate alone last", 0xd83d, false, Place::Last},
    {"a low surrogate alone", 0xdfff, false},
    {"a low surrogate alone first", 0xdc00, false, Place::First},
    {"a low surrogate alone last", 0xde00, false, Place::Last},
};
// The first character after the controls, and a character past the first 65,536: a text's own.
constexpr Control kNoBreakSpace{"no-break space", 0xa0, false};
const QString kPair = QStringLiteral("\U00020000");

// The plain text with the control character where it goes (after its first character, first or last).
QString holding(const QString& plain, const Control& c) {
    switch (c.at) {
    case Place::First:
        return QChar(c.c) + plain;
    case Place::Last:
        return plain + QChar(c.c);
    case Place::Between:
        break;
    }
    return plain.left(1) + QChar(c.c) + plain.mid(1);
}

// The rows of a table as texts, sorted, to compare before and after.
QList<QStringList> rowsOf(const QString& table) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM ") + db::ident(table));
    const int n = q.record().count();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < n; ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        rows << cells;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// How many rows each permanent table holds, in one statement.
QStringList rowCounts() {
    QStringList counts;
    for (const QString& t : db::registry().tableNames())
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1)").arg(db::ident(t));
    QSqlQuery q = db::exec(QStringLiteral("SELECT ") + counts.join(u','));
    QStringList out;
    if (q.next())
        for (int i = 0; i < counts.size(); ++i)
            out << q.value(i).toString();
    return out;
}

// The stored values of a column that hold a control character the column does not take.
QStringList controlsStored(const QString& table) {
    QStringList out;
    for (const QString& column : textColumnsOf(table)) {
        const bool lines = db::registry().takesLines(table, column);
        QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2").arg(db::ident(column), db::ident(table)));
        while (q.next())
            if (db::HasControlCharacter(q.value(0).toString(), lines)) out << column;
    }
    return out;
}

bool columnHolds(const QString& table, const QString& column, const QString& text) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(db::ident(table), db::ident(column)),
                      {text})
               .toInt() > 0;
}

// What `e` stores of each column the rule judges, against what it must (as below).
QStringList controlCharacterFaults(const textentries::Entry& e) {
    QStringList faults;
    for (const QString& column : e.texts) {
        const bool lines = db::registry().takesLines(e.table, column);
        const QString plain =
            lines ? QStringLiteral("前\t後\r\n再\n末") : e.samples.value(column, QStringLiteral("前後"));
        try {
            e.write(column, plain);
        } catch (const db::Error& x) {
            faults << QStringLiteral("%1: the plain text refused: %2").arg(column, x.text());
            continue;
        }
        if (!columnHolds(e.table, column, plain)) {
            faults << QStringLiteral("%1: the plain text not stored as given").arg(column);
            continue;
        }
        // A free text (no sample of its own: no figure, date or code) keeps a no-break space and a
        // whole pair.
        if (!e.samples.contains(column))
            for (const auto& [what, kept] :
                 {std::pair{QStringLiteral("a no-break space"), holding(plain, kNoBreakSpace)},
                  std::pair{QStringLiteral("a whole pair"), plain.left(1) + kPair + plain.mid(1)}}) {
                try {
                    e.write(column, kept);
                    if (!columnHolds(e.table, column, kept))
                        faults << QStringLiteral("%1: %2 not stored as given").arg(column, what);
                } catch (const db::Error& x) {
                    faults << QStringLiteral("%1: %2 refused: %3").arg(column, what, x.text());
                }
            }
        const QStringList counts = rowCounts();
        for (const Control& c : kControls) {
            if (lines && c.lineOnly) continue;
            const QList<QStringList> before = rowsOf(e.table);
            const QString at = QStringLiteral("%1 with %2").arg(column, QString::fromLatin1(c.name));
            try {
                e.write(column, holding(plain, c));
                faults << at + QStringLiteral(": stored");
            } catch (const db::Error& x) {
                if (x.text() != (e.refusal ? e.refusal(column) : db::controlCharacterMessage(column)))
                    faults << at + QStringLiteral(": ") + x.text();
            }
            if (rowsOf(e.table) != before) faults << at + QStringLiteral(": written");
        }
        if (rowCounts() != counts) faults << column + QStringLiteral(": rows written elsewhere");
    }
    for (const QString& column : e.others)
        for (const Control& c : kControls) {
            try {
                e.write(column, holding(e.samples.value(column, QStringLiteral("前後")), c));
            } catch (const db::Error&) {
            }
        }
    for (const QString& column : controlsStored(e.table))
        faults << column + QStringLiteral(": a control character stored");
    return faults;
}

} // namespace

class TextStoresTest : public QObject {
    Q_OBJECT
private slots:
    void everyTableWithTextsHasAStoreProved();
    void storesRefuseControlCharacters_data();
    void storesRefuseControlCharacters();
    void aRecordNotFoundAgainFailsTheCheck_data() { storesRefuseControlCharacters_data(); }
    void aRecordNotFoundAgainFailsTheCheck();
    void theMemoNotFoundAgainFailsTheCheck();
};

// Each permanent table holding texts is written by an entry, which names every text column
// of it (as judged by the rule or taken by another), or is registered as one no store is
// handed text for; and every declared column of lines is a text column.
void TextStoresTest::everyTableWithTextsHasAStoreProved() {
    QVERIFY(openSmallShop());
    const db::SchemaRegistry& r = db::registry();
    QHash<QString, QSet<QString>> named;
    for (const textentries::Entry& e : textentries::entries()) {
        const QStringList columns = textColumnsOf(e.table);
        QVERIFY2(!columns.isEmpty(), qPrintable(e.name));
        for (const QString& c : e.texts + e.others) {
            QVERIFY2(columns.contains(c), qPrintable(QStringLiteral("%1: no text column %2").arg(e.name, c)));
            QVERIFY2(!(e.texts.contains(c) && e.others.contains(c)), qPrintable(e.name + u' ' + c));
            named[e.table].insert(c);
        }
    }
    QStringList unproved;
    for (const QString& t : r.tableNames()) {
        const QStringList columns = textColumnsOf(t);
        if (columns.isEmpty()) continue;
        if (r.textFromStoredRowsTables().contains(t)) {
            if (named.contains(t))
                unproved << t + QStringLiteral(": registered as handed no text, yet an entry writes it");
            continue;
        }
        if (!named.contains(t)) {
            unproved << t + QStringLiteral(": no store proved");
            continue;
        }
        for (const QString& c : columns)
            if (!named.value(t).contains(c)) unproved << QStringLiteral("%1.%2: no entry names it").arg(t, c);
    }
    for (auto it = r.linesTextColumns().cbegin(); it != r.linesTextColumns().cend(); ++it)
        for (const QString& c : it.value())
            if (!textColumnsOf(it.key()).contains(c))
                unproved << QStringLiteral("%1.%2: lines, no text column").arg(it.key(), c);
    for (const QString& u : unproved)
        qInfo("%s", qPrintable(u));
    QVERIFY2(unproved.isEmpty(), qPrintable(unproved.join(u'\n')));
}

void TextStoresTest::storesRefuseControlCharacters_data() {
    QTest::addColumn<int>("entry");
    const QList<textentries::Entry> all = textentries::entries();
    for (int i = 0; i < all.size(); ++i)
        if (walk::inThisPart(i)) QTest::newRow(qPrintable(all[i].name)) << i;
}

// For each column the rule judges: its plain text is stored as given (a column of lines
// keeps its Tab and line breaks), and each control character is refused with the message
// naming the column, the entry's table and every table's row count as before. A column another
// rule takes never stores one.
void TextStoresTest::storesRefuseControlCharacters() {
    QFETCH(int, entry);
    QVERIFY(openSmallShop());
    QStringList faults;
    try {
        faults = controlCharacterFaults(textentries::entries().at(entry));
    } catch (const textentries::NotFoundAgain& x) {
        QFAIL(x.what());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// A write that saves a record again reads it back first, or fails the check naming what it did
// not find, with nothing written: on a shop whose tables are all emptied, each write stores its
// text, is refused, or says what it found nothing of; none goes on with a record it did not read.
void TextStoresTest::aRecordNotFoundAgainFailsTheCheck() {
    QFETCH(int, entry);
    QVERIFY(openSmallShop());
    for (const QString& t : db::registry().tableNames())
        db::exec(QStringLiteral("DELETE FROM ") + db::ident(t));
    const QStringList empty = rowCounts();
    const textentries::Entry e = textentries::entries().at(entry);
    const QString column = e.texts.isEmpty() ? e.others.value(0) : e.texts.first();
    try {
        e.write(column, e.samples.value(column, QStringLiteral("前後")));
    } catch (const db::Error&) {
    } catch (const textentries::NotFoundAgain& x) {
        QVERIFY2(rowCounts() == empty, x.what());
    }
}

// The memo the write saves again is not there: the write says so and stores no memo of its own.
void TextStoresTest::theMemoNotFoundAgainFailsTheCheck() {
    QVERIFY(openSmallShop());
    db::exec(QStringLiteral(R"(DELETE FROM "備忘錄")"));
    const QList<textentries::Entry> all = textentries::entries();
    const auto memo = std::find_if(all.cbegin(), all.cend(),
                                   [](const textentries::Entry& e) { return e.name == u"備忘錄 SaveMemo"; });
    QVERIFY(memo != all.cend());
    QVERIFY_THROWS_EXCEPTION(textentries::NotFoundAgain,
                             memo->write(QStringLiteral("摘要"), QStringLiteral("前後")));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "備忘錄")")).toInt(), 0);
}

ZANTHE_TEST_CLASS(TextStoresTest)
#include "text_stores_test.moc"
