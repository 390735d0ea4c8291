// The statement store's rules: the layout-choice table, the range checks, the
// settings, remark and notes with their saves, and the printed-text rules.

#include "billing/statement_layouts.h"
#include "billing/statement_store.h"
#include "statement_fixtures.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace billing;

namespace {

// Recreates a one-row table with a check that refuses `refused` in `column`, so
// that a save fails after its delete has run.
void refuseOnInsert(const QString& table, const QString& ddlColumns, const QString& column,
                    const QString& refused, const QStringList& columns, const QStringList& oldRow) {
    // The refused value is pasted between single quotes as it stands, so it must not contain a
    // quote itself. The table has to exist beforehand, since the drop has no IF EXISTS.
    db::execRaw(QStringLiteral("DROP TABLE %1").arg(db::ident(table)));
    db::execRaw(QStringLiteral("CREATE TABLE %1 (%2, CHECK (%3 <> '%4'))")
                    .arg(db::ident(table), ddlColumns, db::ident(column), refused));
    // This row goes in under the new check too, so oldRow must not hold the refused value in the
    // checked column. It is the row a failed save has to leave behind.
    testsupport::insertRow(table, columns, oldRow);
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test: it
// fills the rows for the slot whose name it extends, which then runs once per row and picks up the
// columns by name through QFETCH.
class StatementStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void layoutChoice_data();
    void layoutChoice();
    void rangeChecks_data();
    void rangeChecks();
    void statementTexts();
    void statementTextsWithoutRows();
    void marginRefusal_data();
    void marginRefusal();
    void settingsSave();
    void settingsSaveFailureKeepsOldRow();
    void remarkSave();
    void notes();
    void notesRefused_data();
    void notesRefused();
    void notesHoldingAByteOrderMark_data();
    void notesHoldingAByteOrderMark();
    void noteTextCut_data();
    void noteTextCut();
    void quantityText_data();
    void quantityText();
    void dateNumberAndMonth();
    void previousUnpaidAndNotes_data();
    void previousUnpaidAndNotes();
};

// Tables 1 and 2 differ only while the customer order number is printed; without it both use the
// 明細1_大2 or 明細1_小2 layout. Table 3 ignores the type size and goes by the order number alone.
// Tables 5 and 6 give the same layout for both rows tried. For table 4 the two flags change
// together, so these rows do not tell which of them decides.
void StatementStoreTest::layoutChoice_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("withoutNo");
    QTest::addColumn<QString>("layout");
    const struct {
        int table;
        bool large, withoutNo;
        const char* layout;
    } rows[] = {
        {1, true, false, "rpt代工請款明細1_大1_xp"},  {1, true, true, "rpt代工請款明細1_大2_xp"},
        {1, false, false, "rpt代工請款明細1_小1_xp"}, {1, false, true, "rpt代工請款明細1_小2_xp"},
        {2, true, false, "rpt代工請款明細2_大1_xp"},  {2, true, true, "rpt代工請款明細1_大2_xp"},
        {2, false, false, "rpt代工請款明細2_小1_xp"}, {2, false, true, "rpt代工請款明細1_小2_xp"},
        {3, true, true, "rpt代工請款明細_特殊1_xp"},  {3, false, true, "rpt代工請款明細_特殊1_xp"},
        {3, true, false, "rpt代工請款明細_特殊2_xp"}, {3, false, false, "rpt代工請款明細_特殊2_xp"},
        {4, false, false, "rpt代工請款明細_橫1_xp"},  {4, true, true, "rpt代工請款明細_橫2_xp"},
        {5, true, true, "rpt代工請款明細3_xp"},       {5, false, false, "rpt代工請款明細3_xp"},
        {6, true, true, "rpt代工請款明細4_xp"},       {6, false, false, "rpt代工請款明細4_xp"},
    };
    // The row name is built from the three inputs, for example "表1 大 不印客戶單號", so a failure shows
    // which combination broke. No two entries share all three, which keeps the names distinct.
    for (const auto& r : rows)
        QTest::addRow("表%d %s%s", r.table, r.large ? "大" : "小", r.withoutNo ? " 不印客戶單號" : "")
            << r.table << r.large << r.withoutNo << QString::fromUtf8(r.layout);
}

void StatementStoreTest::layoutChoice() {
    QFETCH(int, table);
    QFETCH(bool, large);
    QFETCH(bool, withoutNo);
    QFETCH(QString, layout);
    StatementRequest r;
    r.table = table;
    r.largeType = large;
    r.withoutCustomerOrderNo = withoutNo;
    QCOMPARE(QString::fromUtf8(ChooseStatementLayout(r).name), layout);
    // Finishing work has one layout whatever the table and flags say. The same request is reused
    // with its other fields still set, so every row above also proves that the work type is looked
    // at first.
    r.work = StatementWork::Finishing;
    QCOMPARE(QString::fromUtf8(ChooseStatementLayout(r).name), QStringLiteral("rpt頭手請款明細_xp"));
}

// Months are a three-digit year and a two-digit month, dates add a two-digit day, with years
// counted as in Taiwan's calendar (114 is 2025). A value one digit short gets a leading zero
// before it is judged: 9912 becomes 09912, year 99 month 12. By the same rule 1043 becomes 01043,
// year 10 month 43, and is refused rather than read as March 104.
void StatementStoreTest::rangeChecks_data() {
    QTest::addColumn<bool>("month");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("padded");
    QTest::addColumn<bool>("valid");
    QTest::newRow("month of four digits padded") << true << "9912"
                                                 << "09912" << true;
    QTest::newRow("padded into month 43") << true << "1043"
                                          << "01043" << false;
    QTest::newRow("month 13") << true << "10413"
                              << "10413" << false;
    // Empty input is where the two checks part: a month must be given, while a date may be left
    // out.
    QTest::newRow("empty month") << true << ""
                                 << "" << false;
    QTest::newRow("date of six digits padded") << false << "990101"
                                               << "0990101" << true;
    QTest::newRow("30 February") << false << "1140230"
                                 << "1140230" << false;
    QTest::newRow("empty date is an open end") << false << ""
                                               << "" << true;
}

void StatementStoreTest::rangeChecks() {
    QFETCH(bool, month);
    QFETCH(QString, typed);
    QFETCH(QString, padded);
    QFETCH(bool, valid);
    // The checks write the padded text back into their argument, so they get a copy they may
    // change. The comparison after the call covers refused values as well: 1043 comes back as
    // 01043 although it is not valid.
    QString t = typed;
    QCOMPARE(month ? CheckStatementMonth(t) : CheckStatementDate(t), valid);
    QCOMPARE(t, padded);
}

// One row in each of the four tables feeds the whole request. The padded 請款名 and remark show that
// texts are trimmed, and the differing 公司名稱 shows that the letterhead takes its name from 請款名稱.
void StatementStoreTest::statementTexts() {
    testsupport::insertRow(QStringLiteral("公司基本資料"),
                           {QStringLiteral("公司名稱"), QStringLiteral("請款名稱"),
                            QStringLiteral("公司地址"), QStringLiteral("電話"), QStringLiteral("傳真"),
                            QStringLiteral("系統設定")},
                           QStringList{"正式名", " 請款名 ", "地址一", "02-1", "02-2", "匯款帳號 123"});
    testsupport::insertRow(QStringLiteral("公司基本資料1"),
                           {QStringLiteral("請款名稱"), QStringLiteral("公司地址"), QStringLiteral("電話"),
                            QStringLiteral("傳真")},
                           QStringList{"第二公司", "地址二", "03-1", "03-2"});
    testsupport::insertRow(
        QStringLiteral("請款單設定"),
        {QStringLiteral("設定"), QStringLiteral("設定1"), QStringLiteral("上邊界"), QStringLiteral("下邊界")},
        QStringList{"2", "0", "", "1500"});
    testsupport::insertRow(QStringLiteral("請款備註預設"), {QStringLiteral("備註")},
                           QStringList{" 請於月底前付款 "});
    StatementRequest r;
    LoadStatementTexts(r);
    QCOMPARE(r.first.name, QStringLiteral("請款名"));
    QCOMPARE(r.second.address, QStringLiteral("地址二"));
    QCOMPARE(r.systemText, QStringLiteral("匯款帳號 123"));
    QCOMPARE(r.remark, QStringLiteral("請於月底前付款"));
    QCOMPARE(r.settings.arrangement, QStringLiteral("2"));
    QCOMPARE(r.settings.marginTop, 0); // an empty margin reads as 0
    QCOMPARE(r.settings.marginBottom, 1500);
    // The letterhead code is trimmed before it is compared: " 2 " picks the second company, while
    // "1" and a null code both give the first.
    QCOMPARE(letterheadFor(r, QStringLiteral(" 2 ")).name, QStringLiteral("第二公司"));
    QCOMPARE(letterheadFor(r, QStringLiteral("1")).name, QStringLiteral("請款名"));
    QCOMPARE(letterheadFor(r, QString()).name, QStringLiteral("請款名"));

    // A 設定1 of 1 switches the system text off. The reload goes into the request that already holds
    // 匯款帳號 123, so the loader must clear the field and not merely skip filling it.
    db::exec(QStringLiteral(R"(UPDATE "請款單設定" SET "設定1" = '1')"));
    LoadStatementTexts(r);
    QCOMPARE(r.systemText, QString());
}

// Nothing carries over from an earlier run: empty tables give empty texts and the defaults.
void StatementStoreTest::statementTextsWithoutRows() {
    // The request starts with stale values in the letterhead, the remark and the settings, so a
    // loader that assigns only when it finds a row would fail here.
    StatementRequest r;
    r.first = {QStringLiteral("舊"), QStringLiteral("舊"), QStringLiteral("舊"), QStringLiteral("舊")};
    r.remark = QStringLiteral("舊");
    r.settings.arrangement = QStringLiteral("2");
    r.settings.marginTop = 1;
    LoadStatementTexts(r);
    QCOMPARE(r.first.name, QString());
    QCOMPARE(r.remark, QString());
    QCOMPARE(r.settings.arrangement, QString());
    // 400 and 1000 apply when there is no settings row at all. A row whose margin is empty gives 0
    // instead, as statementTexts checks, so the two cases must stay apart.
    QCOMPARE(r.settings.marginTop, 400);
    QCOMPARE(r.settings.marginBottom, 1000);
    QVERIFY(!ReadStatementSettings());
}

// The accepted range includes both ends: empty counts as 0, 3960 still passes and 3961 is the
// first value refused. Negative numbers and text that is no number are refused as well.
void StatementStoreTest::marginRefusal_data() {
    QTest::addColumn<QString>("margin");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty is 0") << "" << false;
    QTest::newRow("400") << "400" << false;
    QTest::newRow("half the half sheet") << "3960" << false;
    QTest::newRow("more") << "3961" << true;
    QTest::newRow("negative") << "-5" << true;
    QTest::newRow("no number") << "abc" << true;
}

void StatementStoreTest::marginRefusal() {
    QFETCH(QString, margin);
    QFETCH(bool, refused);
    // The function returns the refusal message, and an empty one means the margin is accepted.
    // Only its presence is checked, so the wording may change without touching this test.
    QCOMPARE(!StatementMarginRefusal(margin).isEmpty(), refused);
}

void StatementStoreTest::settingsSave() {
    // Two rows are put in on purpose: a save has to replace whatever the table holds and leave
    // exactly one row, which an update or a plain insert would not do.
    testsupport::insertRow(QStringLiteral("請款單設定"), {QStringLiteral("設定")}, QStringList{"1"});
    testsupport::insertRow(QStringLiteral("請款單設定"), {QStringLiteral("設定")}, QStringList{"1"});
    // The fields are filled by position: arrangement1, noSystemText, top margin, bottom margin.
    // The null bottom margin is stored as "0", so the row read back has a number there.
    SaveStatementSettings({false, true, QStringLiteral("300"), QString()});
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請款單設定")")).toInt(), 1);
    const auto row = ReadStatementSettings();
    QVERIFY(row);
    QVERIFY(!row->arrangement1);
    QVERIFY(row->noSystemText);
    QCOMPARE(row->marginTop, QStringLiteral("300"));
    QCOMPARE(row->marginBottom, QStringLiteral("0"));
    // What the dialog refuses the store refuses too, and keeps the row it has.
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveStatementSettings({true, false, QStringLiteral("12abc"), QString()}));
    QCOMPARE(ReadStatementSettings()->marginTop, QStringLiteral("300"));
}

void StatementStoreTest::settingsSaveFailureKeepsOldRow() {
    refuseOnInsert(
        QStringLiteral("請款單設定"),
        QStringLiteral(R"("設定" TEXT, "設定1" TEXT, "上邊界" TEXT, "下邊界" TEXT)"),
        QStringLiteral("上邊界"), QStringLiteral("999"),
        {QStringLiteral("設定"), QStringLiteral("設定1"), QStringLiteral("上邊界"), QStringLiteral("下邊界")},
        {"2", "0", "500", "600"});
    // 999 lies within the accepted margins, so the store's own check lets it through and the
    // failure comes from the table's CHECK, at the insert. By then the old row has been deleted.
    QVERIFY_THROWS_EXCEPTION(
        db::Error, SaveStatementSettings({true, false, QStringLiteral("999"), QStringLiteral("1")}));
    const auto row = ReadStatementSettings();
    QVERIFY(row);
    // Reading 500 again means the delete was undone together with the failed insert. If the two
    // ran outside one transaction, the table would be empty here.
    QCOMPARE(row->marginTop, QStringLiteral("500"));
}

void StatementStoreTest::remarkSave() {
    testsupport::insertRow(QStringLiteral("請款備註預設"), {QStringLiteral("備註")}, QStringList{"一"});
    testsupport::insertRow(QStringLiteral("請款備註預設"), {QStringLiteral("備註")}, QStringList{"二"});
    // Blanks are cut at both ends of the whole remark, while the line break inside it stays, since
    // a remark may run over several lines.
    SaveStatementRemark(QStringLiteral("  第一行\n第二行  "));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請款備註預設")")).toInt(), 1);
    QCOMPARE(ReadStatementRemark(), QStringLiteral("第一行\n第二行"));
    SaveStatementRemark(QString());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "備註" FROM "請款備註預設")")).toString(), QString(""));

    // Rebuilding the table also drops what the first half of the test saved, so 舊的 is the single
    // row the failing save starts from.
    refuseOnInsert(QStringLiteral("請款備註預設"), QStringLiteral(R"("備註" TEXT)"), QStringLiteral("備註"),
                   QStringLiteral("壞"), {QStringLiteral("備註")}, {"舊的"});
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveStatementRemark(QStringLiteral("壞")));
    QCOMPARE(ReadStatementRemark(), QStringLiteral("舊的"));
}

void StatementStoreTest::notes() {
    statementfixtures::addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    statementfixtures::addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
    // The note month follows the same padding and range rules as the statement month, but the
    // result comes back as a value: the padded month, or nullopt when it is refused. Empty is
    // refused here too.
    QCOMPARE(AcceptNoteMonth(QStringLiteral("9912")), std::optional<QString>(QStringLiteral("09912")));
    QCOMPARE(AcceptNoteMonth(QStringLiteral("10413")), std::nullopt);
    QCOMPARE(AcceptNoteMonth(QString()), std::nullopt);
    QVERIFY(!HasStatementNotes(QStringLiteral("C1")));
    // The months are given in descending order and the first text has blanks around it. The checks
    // below expect the notes sorted by month, 11401 before 11402, and the text trimmed.
    SaveStatementNotes(QStringLiteral("C1"), {{QStringLiteral("11402"), QStringLiteral(" 二月 ")},
                                              {QStringLiteral("11401"), QString()}});
    // C2 gets a note for a month C1 also uses, so saving or clearing one customer's notes must not
    // reach the other's.
    SaveStatementNotes(QStringLiteral("C2"), {{QStringLiteral("11401"), QStringLiteral("別人的")}});
    const QVector<StatementNote> notes = ReadStatementNotes(QStringLiteral("C1"));
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes[0].month, QStringLiteral("11401"));
    QCOMPARE(notes[1].text, QStringLiteral("二月"));
    QVERIFY(HasStatementNotes(QStringLiteral("C1")));
    // A save replaces the customer's whole list, so saving an empty list is how the notes are
    // removed.
    SaveStatementNotes(QStringLiteral("C1"), {});
    QVERIFY(!HasStatementNotes(QStringLiteral("C1")));
    QVERIFY(HasStatementNotes(QStringLiteral("C2")));
}

// Each list holds at least one good month, so the refusal has to cover the whole list and not just
// the faulty entry. 11413 fails as month 13.
void StatementStoreTest::notesRefused_data() {
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QString>("message");
    QTest::newRow("a month twice") << QStringList{"11401", "11402", "11401"} << "請款年月重複!";
    QTest::newRow("no valid month") << QStringList{"11401", "11413"} << "請款年月輸入錯誤!";
    QTest::newRow("an empty month") << QStringList{"11401", ""} << "請款年月輸入錯誤!";
}

void StatementStoreTest::notesRefused() {
    QFETCH(QStringList, months);
    QFETCH(QString, message);
    statementfixtures::addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    // The stored note uses a month that is in none of the refused lists. If a refused save had
    // already deleted it or written part of the new list, the checks at the end would see it.
    SaveStatementNotes(QStringLiteral("C1"), {{QStringLiteral("11312"), QStringLiteral("舊")}});
    QVector<StatementNote> notes;
    for (const QString& m : months)
        notes.append({m, QStringLiteral("新")});
    try {
        SaveStatementNotes(QStringLiteral("C1"), notes);
        // Reached only when the save did not throw, which would mean the faulty list was accepted.
        QFAIL("saved");
    } catch (const NoteRefused& refused) {
        QCOMPARE(refused.message, message);
    }
    const QVector<StatementNote> kept = ReadStatementNotes(QStringLiteral("C1"));
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].text, QStringLiteral("舊"));
}

// A byte-order mark is a control character to the text rule: a note holding one is refused
// naming its field, the notes stored before kept, never stored without it.
void StatementStoreTest::notesHoldingAByteOrderMark_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString inText = QStringLiteral("「說明」含有控制字元, 無法儲存!");
    const QString inMonth = QStringLiteral("請款年月輸入錯誤!");
    QTest::newRow("U+FEFF between characters") << "11401" << QStringLiteral("前\uFEFF後") << inText;
    QTest::newRow("U+FEFF last") << "11401" << QStringLiteral("前後\uFEFF") << inText;
    QTest::newRow("U+FFFE between characters") << "11401" << QStringLiteral("前\uFFFE後") << inText;
    // 說 takes two bytes in the stored encoding, so 127 of them fill 254 of the 255 bytes and the
    // mark falls behind the point where the text would be cut. It must still be refused, so the
    // check has to see the full text before any cutting.
    QTest::newRow("U+FEFF past 255 bytes")
        << "11401" << QString(127, u'說') + QStringLiteral("\uFEFF說") << inText;
    QTest::newRow("U+FEFF in the month") << QStringLiteral("114\uFEFF01") << QStringLiteral("新") << inMonth;
    QTest::newRow("U+FEFF after the month")
        << QStringLiteral("11401\uFEFF") << QStringLiteral("新") << inMonth;
    QTest::newRow("U+FFFE after the month")
        << QStringLiteral("11401\uFFFE") << QStringLiteral("新") << inMonth;
}

void StatementStoreTest::notesHoldingAByteOrderMark() {
    QFETCH(QString, month);
    QFETCH(QString, text);
    QFETCH(QString, message);
    statementfixtures::addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    SaveStatementNotes(QStringLiteral("C1"), {{QStringLiteral("11312"), QStringLiteral("舊")}});
    try {
        // The stored note is sent along with the faulty one, as a save takes the full list. Had
        // the faulty note been stored with its mark stripped, a second entry would show up in the
        // comparison below.
        SaveStatementNotes(QStringLiteral("C1"),
                           {{QStringLiteral("11312"), QStringLiteral("舊")}, {month, text}});
        QFAIL("saved");
    } catch (const NoteRefused& refused) {
        QCOMPARE(refused.message, message);
    } catch (const db::Error& refused) {
        // A refusal may arrive as either exception type, one carrying its message in a field and
        // the other through text(). The test accepts both and insists on the wording, which names
        // the field at fault.
        QCOMPARE(refused.text(), message);
    }
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(ReadStatementNotes(QStringLiteral("C1")),
             (QVector<StatementNote>{{"11312", QStringLiteral("舊")}}));
}

// The limit is 255 bytes in an encoding where 說 takes two and ASCII one, while kept counts
// characters. 150 times 說 is 300 bytes: 127 of them make 254, and one more would make 256. With a
// leading "a" the same 127 fit exactly, 1 + 254 = 255, so 128 characters remain.
void StatementStoreTest::noteTextCut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << QString(100, u'說') << 100 << false;
    QTest::newRow("255 bytes of ASCII") << QString(255, u'a') << 255 << false;
    QTest::newRow("300 bytes cut between characters") << QString(150, u'說') << 127 << true;
    QTest::newRow("a character never split") << (QStringLiteral("a") + QString(150, u'說')) << 128 << true;
}

void StatementStoreTest::noteTextCut() {
    QFETCH(QString, text);
    QFETCH(int, kept);
    QFETCH(bool, cut);
    bool wasCut = false;
    const QString result = AcceptNoteText(text, &wasCut);
    QCOMPARE(result.size(), kept);
    QCOMPARE(wasCut, cut);
    // The result must be the beginning of the input, so cutting may only drop characters from the
    // end and not replace any.
    QVERIFY(text.startsWith(result));
}

void StatementStoreTest::quantityText_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("setting16");
    QTest::addColumn<QString>("printed");
    QTest::newRow("half of 千車 counts as one") << "0.5"
                                                << "千車" << true << "1";
    QTest::newRow("without the setting") << "0.5"
                                         << "千車" << false << "0.5";
    QTest::newRow("zero prints empty") << "0"
                                       << "千車" << true << "";
    QTest::newRow("negative left alone") << "-0.5"
                                         << "千車" << true << "-0.5";
    QTest::newRow("above one") << "1.5"
                               << "千車" << true << "1.5";
    QTest::newRow("another unit") << "0.5"
                                  << "張" << true << "0.5";
    QTest::newRow("thousands") << "12345.5"
                               << "張" << false << "12,345.5";
}

void StatementStoreTest::quantityText() {
    QFETCH(QString, quantity);
    QFETCH(QString, unit);
    QFETCH(bool, setting16);
    QFETCH(QString, printed);
    QCOMPARE(StatementQuantityText(quantity, unit, setting16), printed);
}

void StatementStoreTest::dateNumberAndMonth() {
    // The text joins the last four digits of the date with the last four of the order number:
    // 1140105 gives 0105 and 1140105001 gives 5001.
    QCOMPARE(StatementDateNumber(QStringLiteral("1140105"), QStringLiteral("1140105001")),
             QStringLiteral("0105-5001"));
    // Without a date two full-width spaces stand in for the four digits, which keeps the number
    // part in its place on the printed line.
    QCOMPARE(StatementDateNumber(QString(), QStringLiteral("1140105001")),
             QStringLiteral("\u3000\u3000-5001"));
    // The month loses its leading zero, 08 becoming 8, while a two-digit month such as 12 is kept
    // whole.
    QCOMPARE(StatementMonthText(QStringLiteral("10408")), QStringLiteral("104年8月"));
    QCOMPARE(StatementMonthText(QStringLiteral("11012")), QStringLiteral("110年12月"));
}

// Customers outside the run, each owing an earlier month: with one the run holds most
// customers and the receivable is read whole, with five it is read by their codes.
void StatementStoreTest::previousUnpaidAndNotes_data() {
    // The run covers C1 and C2, so one other customer makes it two of three and five make it two
    // of seven. Both ways of reading must give the same figures, which is why the expected values
    // do not depend on this column.
    QTest::addColumn<int>("others");
    QTest::newRow("run of most customers") << 1;
    QTest::newRow("run of a few customers") << 5;
}

// 前期未收 sums what is open of the customer's earlier months only; the note is the month's own.
void StatementStoreTest::previousUnpaidAndNotes() {
    using namespace statementfixtures;
    QFETCH(int, others);
    addCustomer({QStringLiteral("C1"), QStringLiteral("甲")});
    addCustomer({QStringLiteral("C2"), QStringLiteral("乙")});
    for (int i = 0; i < others; ++i) {
        const QString code = QStringLiteral("D%1").arg(i);
        addCustomer({code, QStringLiteral("丙%1").arg(i)});
        // The index is padded to two digits so that every order number has ten, from 1131202000
        // upward. Each of these customers owes 700 plus tax for 11312, a month before the run.
        addOrder(simpleOrder(QStringLiteral("11312020%1").arg(i, 2, 10, QLatin1Char('0')), code,
                             QStringLiteral("11312"), QStringLiteral("1131202"), 700));
    }
    // The payment of 1050 settles C1's 11311 exactly, 1000 plus 5% tax. What stays open before
    // 11401 is 2000 for 11312, with tax 2100; the 3000 belongs to the run's own month and must not
    // be counted.
    testsupport::insertRow(
        QStringLiteral("請款銷帳單"),
        {QStringLiteral("客戶代號"), QStringLiteral("請款年月"), QStringLiteral("已收金額")},
        QVariantList{QStringLiteral("C1"), QStringLiteral("11311"), 1050});
    addOrder(simpleOrder(QStringLiteral("1131101001"), QStringLiteral("C1"), QStringLiteral("11311"),
                         QStringLiteral("1131101"), 1000));
    addOrder(simpleOrder(QStringLiteral("1131201001"), QStringLiteral("C1"), QStringLiteral("11312"),
                         QStringLiteral("1131201"), 2000));
    addOrder(simpleOrder(QStringLiteral("1140101001"), QStringLiteral("C1"), QStringLiteral("11401"),
                         QStringLiteral("1140101"), 3000));
    addOrder(simpleOrder(QStringLiteral("1140102001"), QStringLiteral("C2"), QStringLiteral("11401"),
                         QStringLiteral("1140102"), 500));
    SaveStatementNotes(QStringLiteral("C1"), {{QStringLiteral("11401"), QStringLiteral("一月的說明")}});
    StatementRequest r;
    // Both ends of the range hold a month here, not a date, and being equal they limit the run to
    // 11401.
    r.dateFrom = r.dateTo = QStringLiteral("11401");
    const StatementExtras extras = LoadStatementExtras(r, StatementRows(r));
    QCOMPARE(extras.unpaidBefore(QStringLiteral("C1"), QStringLiteral("11401")), 2100.0); // 11312: 2000 + tax
    QCOMPARE(extras.unpaidBefore(QStringLiteral("C2"), QStringLiteral("11401")), 0.0);
    // The size stays at two however many other customers owe something, so reading the receivable
    // whole must not let customers outside the run into the result.
    QCOMPARE(extras.previousUnpaid.size(), 2);
    QCOMPARE(extras.noteOf(QStringLiteral("C1"), QStringLiteral("11401")), QStringLiteral("一月的說明"));
    QCOMPARE(extras.noteOf(QStringLiteral("C2"), QStringLiteral("11401")), QString());
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header; without it the class's meta-object code would be missing at link time.
ZANTHE_TEST_CLASS(StatementStoreTest)
#include "statement_store_test.moc"
