// Amount texts, Big5 widths, row blocks, old place names and the titles a print range names.

#include "core/selection.h"
#include "core/state.h"
#include "core/text.h"
#include "testmain.h"

#include <QTest>

using namespace core;

// Checks the text routines of core with tables of input and expected output; a _data function
// fills the rows and the test of the same name runs once for each. The formatting, cutting and
// title routines return their text, so their tests are a single comparison. The record lookup
// instead leaves its hit in the shared app::state().Lookup.FoundRow, which outlives the call, and
// the place-name searches hand back a position through an int argument. Those tests therefore
// plant old values first, to see that they are overwritten.
class TextRoutinesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatAmountText_data();
    void formatAmountText();
    void roundUpText_data();
    void roundUpText();
    void cutToByteLength_data();
    void cutToByteLength();
    void breakAtByteWidth_data();
    void breakAtByteWidth();
    void findRecordInRows_data();
    void findRecordInRows();
    void findRecordInTooWideBlock();
    void oldPlaceNames();
    void rangeTitle_data();
    void rangeTitle();
};

void TextRoutinesTest::formatAmountText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Up to four decimals stay, less trailing zeros: 1234.50 gives 1,234.5. With more than four
    // the amount is rounded to two, and both are shown: 2.675001 gives 2.68 and 0.00005 gives
    // 0.00. A result of zero loses its minus sign. Text that is no number, or has its commas in
    // the wrong places such as 1,23, comes back as it was. Going through 15 significant digits
    // would turn 1000000000377999 into 1000000000378000.
    const std::pair<const char*, const char*> rows[] = {
        {"", ""},
        {"abc", "abc"},
        {"1234", "1,234"},
        {"1234.50", "1,234.5"},
        {"0.125", "0.125"},
        {"1234.5678", "1,234.5678"},
        {"-1234.56789", "-1,234.57"},
        {"1234567890", "1,234,567,890"},
        {"0", "0"},
        {"12.34", "12.34"},
        {" 1,234.5 ", "1,234.5"},
        {"-0.001", "-0.001"},
        {"12abc", "12abc"},
        {"0.005", "0.005"},
        {"2.675001", "2.68"},
        {"1,23", "1,23"},
        {"1234,567", "1234,567"},
        {"1,234,567.891", "1,234,567.891"},
        {".5", "0.5"},
        {"+12", "12"},
        {"-", "-"},
        {"1 2", "1 2"},
        {"-0.0001", "-0.0001"},
        {"-0.001001", "0.00"},
        {"0012", "12"},
        {"000", "0"},
        {"123", "123"},
        {"123456789012345", "123,456,789,012,345"},
        // printed on the text's own digits
        {"1000000000377999", "1,000,000,000,377,999"},
        {"-1000000000000001.5", "-1,000,000,000,000,001.5"},
        {"99999999999999.99995", "100,000,000,000,000.00"},
        {"0.00005", "0.00"},
        {"1.00005", "1.00"},
        {"1.0005", "1.0005"},
    };
    // The input text doubles as the row's name, so the empty one is given a name that can be seen
    // in the results.
    for (const auto& [t, e] : rows) QTest::newRow(*t ? t : "empty") << QString::fromLatin1(t) << QString::fromLatin1(e);
}

void TextRoutinesTest::formatAmountText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FormatAmountText(text), expected);
}

void TextRoutinesTest::roundUpText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0: fraction") << "12.3" << 0 << "13";
    QTest::newRow("0: whole") << "12" << 0 << "12";
    // Taken at five decimals this is 12.00000, already whole, so nothing is rounded and the typed
    // text comes back with its tail.
    QTest::newRow("0: below five decimals") << "12.000004" << 0 << "12.000004";
    QTest::newRow("0: half") << "0.5" << 0 << "1";
    QTest::newRow("2: up") << "12.341" << 2 << "12.35";
    // Nothing to round at two decimals, so the text is returned as it is and keeps its last zero.
    QTest::newRow("2: kept as typed") << "12.30" << 2 << "12.30";
    // Five decimals make it 12.34500, still above 12.34, so it goes up to 12.35.
    QTest::newRow("2: five-decimal form") << "12.3449999" << 2 << "12.35";
    QTest::newRow("odd decimals count as 0") << "1.2" << 9 << "2";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("not a number") << "x" << 0 << "x";
}

void TextRoutinesTest::roundUpText() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(RoundUpText(text, decimals), expected);
}

void TextRoutinesTest::cutToByteLength_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // A Chinese character takes two bytes in Big5 and a Latin letter one, so the whole text is six
    // bytes wide.
    const QString ab = QStringLiteral("AB印刷");
    // AB fills two bytes and 印 would end at byte 4, past the width of 3, so it is dropped whole
    // instead of being cut in half.
    QTest::newRow("straddles") << ab << 3 << QStringLiteral("AB");
    QTest::newRow("fits one") << ab << 4 << QStringLiteral("AB印");
    QTest::newRow("whole") << ab << 10 << ab;
    QTest::newRow("zero") << ab << 0 << QString();
    QTest::newRow("full-width sign") << QStringLiteral("（A") << 2 << QStringLiteral("（");
    // The byte-order marks are characters Big5 lacks, a byte each, kept where they stand: the
    // text rule refuses them, so a cut that dropped one would store the text without a word.
    for (const char16_t mark : {u'\uFEFF', u'\uFFFE'}) {
        const QString m(QChar{mark});
        const char* name = mark == u'\uFEFF' ? "U+FEFF" : "U+FFFE";
        // Puts the mark's code point into the row name, so the two passes of the loop give
        // different names, and returns the row for the values to be streamed into.
        const auto row = [&](const char* where) -> QTestData& { return QTest::addRow("%s %s", name, where); };
        row("first, cut before it") << m + QStringLiteral("AB") << 0 << QString();
        row("first, cut after it") << m + QStringLiteral("AB") << 1 << m;
        row("first, cut past it") << m + QStringLiteral("AB") << 2 << m + QStringLiteral("A");
        row("between, cut before it")
            << QStringLiteral("AB") + m + QStringLiteral("CD") << 2 << QStringLiteral("AB");
        row("between, cut after it") << QStringLiteral("AB") + m + QStringLiteral("CD") << 3
                                     << QStringLiteral("AB") + m;
        // Two bytes for AB, one for the mark and one for C make the four.
        row("between, cut past it") << QStringLiteral("AB") + m + QStringLiteral("CD") << 4
                                    << QStringLiteral("AB") + m + QStringLiteral("C");
        row("between, not cut") << QStringLiteral("前") + m + QStringLiteral("後") << 255
                                << QStringLiteral("前") + m + QStringLiteral("後");
        // 印 and the mark take three bytes; 刷 would need bytes 4 and 5, so a width of 4 ends after
        // the mark.
        row("before a Chinese character that straddles")
            << QStringLiteral("印") + m + QStringLiteral("刷") << 4 << QStringLiteral("印") + m;
        row("last, cut before it") << QStringLiteral("AB") + m << 2 << QStringLiteral("AB");
        row("last, cut after it") << QStringLiteral("AB") + m << 3 << QStringLiteral("AB") + m;
        row("last, not cut") << QStringLiteral("AB") + m << 10 << QStringLiteral("AB") + m;
    }
    // A character past U+FFFF (Big5 lacks it: one byte) is two UTF-16 units, never split.
    const QString ext = QStringLiteral("A\U0002000BB");
    // The width is spent on A; the pair that follows must go as a whole, not leave its first half
    // behind.
    QTest::newRow("cut before a surrogate pair") << ext << 1 << QStringLiteral("A");
    QTest::newRow("cut after a surrogate pair") << ext << 2 << QStringLiteral("A\U0002000B");
    QTest::newRow("a surrogate pair after a Chinese character")
        << QStringLiteral("印\U0002000B") << 3 << QStringLiteral("印\U0002000B");
    // Half a pair also counts one byte, so the three units fit a width of 3 and come back
    // untouched.
    QTest::newRow("a lone surrogate kept as it is")
        << QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B") << 3
        << QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B");
}

void TextRoutinesTest::cutToByteLength() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(CutToByteLength(text, width), expected);
}

void TextRoutinesTest::breakAtByteWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    const QString t25 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    // At width 22 the first 19 bytes are kept, then come a space and the remaining six letters. In
    // the row with the byte-order mark, AB and the mark take three of those 19 bytes, which leaves
    // room for 16 letters.
    QTest::newRow("25 single bytes") << t25 << 22 << t25.left(19) + QStringLiteral(" ") + t25.mid(19);
    QTest::newRow("19 bytes") << t25.left(19) << 22 << t25.left(19);
    QTest::newRow("trimmed") << QStringLiteral("  AB  ") << 22 << QStringLiteral("AB");
    // Not even the first character fits before the break, so the kept part is empty and the result
    // begins with the space.
    QTest::newRow("first Chinese too wide") << QStringLiteral("印刷廠") << 4 << QStringLiteral(" 印刷廠");
    // What follows the break is the text after the kept part: no character doubled or lost.
    QTest::newRow("a byte-order mark in the kept part")
        << QStringLiteral("AB\uFEFF") + t25 << 22
        << QStringLiteral("AB\uFEFF") + t25.left(16) + u' ' + t25.mid(16);
}

void TextRoutinesTest::breakAtByteWidth() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(BreakAtByteWidth(text, width), expected);
}

void TextRoutinesTest::findRecordInRows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("by code") << "A02" << "A02" << QStringLiteral("乙廠");
    QTest::newRow("by name") << QStringLiteral("乙廠") << "A02" << QStringLiteral("乙廠");
    // The lookup tells upper from lower case, so a02 does not find A02.
    QTest::newRow("case counts") << "a02" << "" << "";
    QTest::newRow("missing") << "Z99" << "" << "";
}

void TextRoutinesTest::findRecordInRows() {
    QFETCH(QString, key);
    QFETCH(QString, code);
    QFETCH(QString, name);
    auto& found = app::state().Lookup.FoundRow;
    // Left in a cell that a two-column block does not fill, to show that the lookup clears the
    // rest of the row, also when the key is not found.
    found[5] = QStringLiteral("stale");
    // The outer list holds columns, the inner ones their rows: codes first, names second. The
    // blanks around A02 must not hinder the match and are gone from the cell handed back.
    const RowBlock block{{QStringLiteral("A01"), QStringLiteral(" A02 ")},
                         {QStringLiteral("甲廠"), QStringLiteral("乙廠")}};
    // True even for the missing key: the result says that the block could be searched, and an
    // empty FoundRow says that nothing matched.
    QVERIFY(FindRecordInRows(block, key));
    QCOMPARE(found[0].toString(), code);
    QCOMPARE(found[1].toString(), name);
    for (size_t i = 2; i < found.size(); ++i) QVERIFY(found[i].toString().isEmpty());

    // A block without a name column finds nothing, though its code matches, and the hit of the
    // search before is wiped.
    const RowBlock oneColumn{{QStringLiteral("A01")}};
    QVERIFY(FindRecordInRows(oneColumn, QStringLiteral("A01")));
    QVERIFY(found[0].toString().isEmpty());
}

void TextRoutinesTest::findRecordInTooWideBlock() {
    // Thirty-three columns of one row each, more than the lookup accepts.
    RowBlock wide(33, QVector<QVariant>{QStringLiteral("K")});
    QString error;
    QVERIFY(!FindRecordInRows(wide, QStringLiteral("K"), &error));
    QVERIFY(!error.isEmpty());
    // The call fails, yet the matching row has been copied at least as far as index 30, so
    // FoundRow is not left empty after this error.
    QCOMPARE(app::state().Lookup.FoundRow[30].toString(), QStringLiteral("K"));
    // An empty block is refused as well, unlike a filled one that lacks the key.
    QVERIFY(!FindRecordInRows({}, QStringLiteral("K"), &error));
}

void TextRoutinesTest::oldPlaceNames() {
    // Starts at a value neither search is expected to give, so a call that left it alone would be
    // noticed.
    int pos = -1;
    const QString addr = QStringLiteral("台中縣大里市某路1號 高雄縣");
    FindOldCountyName(addr, pos);
    // Positions count from 1. The address names two old counties, and the one reported is 高雄縣 at
    // 12, not 台中縣 at 1.
    QCOMPARE(pos, addr.indexOf(QStringLiteral("高雄縣")) + 1);
    FindOldTownName(addr, pos);
    // 大里市 starts at the fourth character.
    QCOMPARE(pos, 4);
    FindOldTownName(QStringLiteral("台北市信義區"), pos);
    // Zero means that no old town name was found.
    QCOMPARE(pos, 0);
}

// A preview's file is named by the document's title and the records it holds: never "title_"
// with nothing after it, never a range of "" to "zzz…" that is every record.
void TextRoutinesTest::rangeTitle_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("title");
    // The from text -9 stands for every record, so the title is left bare.
    QTest::newRow("every record") << "-9"
                                  << ""
                                  << "工作傳票";
    // With -8 the single record's number is in the to text, and its blanks are trimmed off.
    QTest::newRow("one record") << "-8"
                                << " 115120001 "
                                << "工作傳票_115120001";
    QTest::newRow("one record, none shown") << "-8"
                                            << ""
                                            << "工作傳票";
    QTest::newRow("a range") << "115120001"
                             << "115120009"
                             << "工作傳票_115120001-115120009";
    // A run of z as upper end is kept in the title when a lower end is given; it is dropped when
    // both ends are open.
    QTest::newRow("from a record on") << "115120001"
                                      << "zzzzzzzzz"
                                      << "工作傳票_115120001-zzzzzzzzz";
    // The dash stays in front of the number, which tells this apart from the title of a single
    // record.
    QTest::newRow("up to a record") << ""
                                    << "115120009"
                                    << "工作傳票_-115120009";
    QTest::newRow("open at both ends") << ""
                                       << "zzzzzzzzz"
                                       << "工作傳票";
    // Blanks count as nothing typed, so no underscore is added.
    QTest::newRow("nothing typed") << " "
                                   << " "
                                   << "工作傳票";
}

void TextRoutinesTest::rangeTitle() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, title);
    QCOMPARE(RangeTitle(QStringLiteral("工作傳票"), from, to), title);
}

ZANTHE_TEST_CLASS(TextRoutinesTest)
#include "text_test.moc"
