// The bulk-mail list: the selection by range and month, the record search, the contact
// cut, saving this station's list, and the print settings row.

#include "bulk_mail_fixtures.h"
#include "db/db.h"
#include "db/schema.h"
#include "mailing/bulk_mail_store.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace mailing;
using namespace bulkmail;

namespace {
// Reduces grid rows to their codes, keeping order and duplicates, so that a customer listed twice
// would show in a comparison. value(0) gives an empty string for a row without columns.
QStringList codesOf(const QVector<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(0);
    return out;
}
// Reads the list back through ReadMailList, in the order it returns, so a test sees what was
// stored and not the grid it passed in.
QStringList savedCodes() {
    QStringList out;
    for (const MailListEntry& e : ReadMailList())
        out << e.code;
    return out;
}
// The blanks around C001's phone and contact separate the readers that trim from those that return
// stored values. The gap between C002 and C010 serves the range tests, and "0000" exists as a
// vendor only, where it sorts first.
void someParties() {
    customer(QStringLiteral("C001"), QStringLiteral("甲"), QStringLiteral("02-1 "), QStringLiteral(" 王 "));
    customer(QStringLiteral("C002"), QStringLiteral("乙"));
    customer(QStringLiteral("C010"), QStringLiteral("丙"));
    customer(QStringLiteral("D001"), QStringLiteral("丁"));
    vendor(QStringLiteral("0000"), QStringLiteral("零"));
    vendor(QStringLiteral("V01"), QStringLiteral("一"), QStringLiteral("03"), QStringLiteral("林"));
    vendor(QStringLiteral("V02"), QStringLiteral("二"));
}
} // namespace

class BulkMailStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void listByRange_data();
    void listByRange();
    void listRowsAreTrimmedAndMarked();
    void listByMonth_data();
    void listByMonth();
    void vendorMonthRefillsThisStationsPayables();
    void monthCheck_data();
    void monthCheck();
    void recordsLoadedInCodeOrder();
    void search_data();
    void search();
    void contactCut_data();
    void contactCut();
    void save_data();
    void save();
    void failingSaveKeepsTheOldList();
    void settings_data();
    void settings();
    void settingsSaveKeepsOneRow();
    void twoStationsKeepTheirOwnLists();
    void twoVendorWindowsRefillAtOnce();
};

// The range includes both ends and is compared as text. An empty first code lies below all codes
// and so leaves the start open. An empty last code is not open: no code is less than or equal to
// it, so the list is empty, just as for a range given backwards.
void BulkMailStoreTest::listByRange_data() {
    QTest::addColumn<bool>("vendors");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("customers, whole range, 0000 left out")
        << false << "0000" << "D001" << QStringList{"C001", "C002", "C010", "D001"};
    QTest::newRow("customers, both ends included") << false << "C002" << "C010" << QStringList{"C002", "C010"};
    QTest::newRow("customers, range given backwards") << false << "D001" << "C001" << QStringList{};
    QTest::newRow("customers, empty first code") << false << "" << "C002" << QStringList{"C001", "C002"};
    QTest::newRow("customers, empty last code") << false << "C001" << "" << QStringList{};
    // "C010" begins with "C01" and is longer, so as text it is greater and falls outside, although
    // C001 and C002 lie within.
    QTest::newRow("customers, compared as text") << false << "C00" << "C01" << QStringList{"C001", "C002"};
    QTest::newRow("customers, no codes given") << false << QString() << QString() << QStringList{};
    QTest::newRow("vendors, none left out") << true << "" << "V99" << QStringList{"0000", "V01", "V02"};
    // The bound is trimmed before it is compared. With its leading blank left in, " V01 " would
    // sort before "0000" and let in all vendors up to V01.
    QTest::newRow("vendors, one code") << true << " V01 " << "V01" << QStringList{"V01"};
}

void BulkMailStoreTest::listByRange() {
    QFETCH(bool, vendors);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, expected);
    someParties();
    // An empty month means no month filter, so only the range decides.
    QCOMPARE(codesOf(BuildMailList(vendors ? MailParty::Vendor : MailParty::Customer, first, last, {})), expected);
}

void BulkMailStoreTest::listRowsAreTrimmedAndMarked() {
    someParties();
    const auto rows = BuildMailList(MailParty::Customer, QStringLiteral("C001"), QStringLiteral("C001"), {});
    QCOMPARE(rows.size(), 1);
    // Phone and contact lose the blanks they were stored with. The fifth column starts as "V", so
    // a freshly built list is saved whole unless marks are taken away.
    QCOMPARE(rows[0], (QStringList{"C001", "甲", "02-1", "王", "V"}));
    const auto vendors = BuildMailList(MailParty::Vendor, QStringLiteral("V01"), QStringLiteral("V01"), {});
    QCOMPARE(vendors[0], (QStringList{"V01", "一", "03", "林", "V"}));
}

void BulkMailStoreTest::listByMonth_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("expected");
    // A1 and A2 both bill C001 in this month, yet it may appear only once. The month stands on the
    // finishing row and the customer on the order, so the filter has to go through both tables to
    // reach the customer.
    QTest::newRow("several billings of one customer listed once")
        << "11412" << "" << "ZZZ" << QStringList{"C001", "C010"};
    QTest::newRow("within the range") << "11412" << "C002" << "ZZZ" << QStringList{"C010"};
    QTest::newRow("another month") << "11501" << "" << "ZZZ" << QStringList{"D001"};
    QTest::newRow("a month nobody is billed in") << "11502" << "" << "ZZZ" << QStringList{};
}

void BulkMailStoreTest::listByMonth() {
    QFETCH(QString, month);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, expected);
    someParties();
    billed(QStringLiteral("A1"), QStringLiteral("C001"), QStringLiteral("11412"));
    billed(QStringLiteral("A2"), QStringLiteral("C001"), QStringLiteral("11412"));
    billed(QStringLiteral("A3"), QStringLiteral("C010"), QStringLiteral("11412"));
    billed(QStringLiteral("A4"), QStringLiteral("X999"), QStringLiteral("11412")); // no longer in the master
    billed(QStringLiteral("A5"), QStringLiteral("D001"), QStringLiteral("11501"));
    QCOMPARE(codesOf(BuildMailList(MailParty::Customer, first, last, month)), expected);
}

// Payables come from two sources: V02 has two material receipts in 11412, and V01 an order line in
// the same month. V03 is owed only in 11501. The stale work row claims V03 for 11412, so V03 would
// turn up in the first list if the refill did not clear the table.
void BulkMailStoreTest::vendorMonthRefillsThisStationsPayables() {
    someParties();
    vendor(QStringLiteral("V03"), QStringLiteral("三"));
    owed(QStringLiteral("R1"), QStringLiteral("V02"), QStringLiteral("11412"));
    owed(QStringLiteral("R2"), QStringLiteral("V02"), QStringLiteral("11412"));
    owed(QStringLiteral("R3"), QStringLiteral("V03"), QStringLiteral("11501"));
    testsupport::insertRow(QStringLiteral("訂單明細"), {"訂單單號", "序", "廠商代號", "請款年月", "金額"},
                           QVariantList{QStringLiteral("O1"), 1, QStringLiteral("V01"), QStringLiteral("11412"), 50.0});
    // Rows left in the work table by an earlier reader do not count.
    db::exec(QStringLiteral(R"(INSERT INTO %1 ("請款年月", "廠商代號", "總計") VALUES ('11412', 'V03', 1))")
                 .arg(db::workTable(QStringLiteral("付款銷帳資料_暫存"))));
    QCOMPARE(codesOf(BuildMailList(MailParty::Vendor, {}, QStringLiteral("ZZZ"), QStringLiteral("11412"))),
             (QStringList{"V01", "V02"}));
    QCOMPARE(codesOf(BuildMailList(MailParty::Vendor, QStringLiteral("V02"), QStringLiteral("ZZZ"),
                                   QStringLiteral("11501"))),
             QStringList{"V03"});
    // Nothing owed in the month: the work table is refilled all the same.
    QVERIFY(BuildMailList(MailParty::Vendor, {}, QStringLiteral("ZZZ"), QStringLiteral("11502")).isEmpty());
    // The last call asked for 11502, yet three rows remain, so the refill is not limited to the
    // month asked for. They are V01 in 11412 from the order line, V02 in 11412 with its two
    // receipts made into one, and V03 in 11501.
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::workTable(QStringLiteral("付款銷帳資料_暫存"))))
                 .toInt(),
             3); // a vendor's month once a source

}

// The last two digits are the month and must lie between 01 and 12; what stands before them is the
// year, in two or three digits. Empty or blank input is valid because the month is an optional
// filter. "114" is refused as it is too short to hold both parts.
void BulkMailStoreTest::monthCheck_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("a month") << "11412" << true;
    QTest::newRow("padded four digits") << "09912" << true;
    QTest::newRow("four digits, a date of six") << "9912" << true;
    QTest::newRow("month 00") << "10400" << false;
    QTest::newRow("month 13") << "11413" << false;
    QTest::newRow("three digits") << "114" << false;
    QTest::newRow("one digit") << "1" << false;
}

void BulkMailStoreTest::monthCheck() {
    QFETCH(QString, month);
    QFETCH(bool, valid);
    QCOMPARE(MailMonthValid(month), valid);
}

// Unlike BuildMailList, this loader returns values as stored, blanks included. Customers have 14
// columns and vendors 6, but the same kRecord positions are used for both. Vendor 1 is V01,
// because "0000" sorts before it.
void BulkMailStoreTest::recordsLoadedInCodeOrder() {
    QVERIFY(LoadMailPartners(MailParty::Customer).isEmpty());
    someParties();
    const MailRecords customers = LoadMailPartners(MailParty::Customer);
    QCOMPARE(customers.size(), 4);
    QCOMPARE(customers[0].size(), 14);
    QCOMPARE(customers[0][kRecordCode], QStringLiteral("C001"));
    QCOMPARE(customers[0][kRecordPhone], QStringLiteral("02-1 "));
    QCOMPARE(customers[0][kRecordContact], QStringLiteral(" 王 "));
    QCOMPARE(customers.last()[kRecordCode], QStringLiteral("D001"));
    const MailRecords vendors = LoadMailPartners(MailParty::Vendor);
    QCOMPARE(vendors.size(), 3);
    QCOMPARE(vendors[0].size(), 6);
    QCOMPARE(vendors[1][kRecordContact], QStringLiteral("林"));
}

// A key must equal the whole code or the whole short name, with case counted, and the first match
// in record order wins. Stored values are trimmed for the comparison but the key is not, so "C003"
// finds " C003 " while " C002" finds nothing.
void BulkMailStoreTest::search_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("code"); // empty: not found
    QTest::newRow("code") << "C002" << "C002";
    QTest::newRow("short name") << "乙" << "C002";
    QTest::newRow("stored with blanks") << "C003" << "C003";
    QTest::newRow("key not trimmed") << " C002" << "";
    QTest::newRow("case matters") << "ABC" << "";
    QTest::newRow("lower-case name") << "abc" << "C004";
    QTest::newRow("first of two with one name") << "同" << "C005";
    QTest::newRow("part of a code") << "C00" << "";
    QTest::newRow("empty key") << "" << "";
}

void BulkMailStoreTest::search() {
    QFETCH(QString, key);
    QFETCH(QString, code);
    const MailRecords records{{"", "C001", "甲", "1", "", "王"},  {"", "C002", "乙", "2", "", "李"},
                              {"", " C003 ", " 丙 ", "3 ", "", " 林 "}, {"", "C004", "abc", "", "", ""},
                              {"", "C005", "同", "", "", ""},       {"", "C006", "同", "", "", ""}};
    const std::optional<QStringList> found = SearchMailRecords(records, key);
    // No match is turned into an empty string, which equals the empty code that marks "not found"
    // in the data.
    QCOMPARE(found ? found->value(kRecordCode) : QString(), code);
    // The record found comes back trimmed in its other fields as well, phone and contact included.
    if (code == u"C003") QCOMPARE(*found, (QStringList{"", "C003", "丙", "3", "", "林"}));
    QVERIFY(!SearchMailRecords({}, key));
}

// The limit is 20 places, where a Chinese character takes two and a Latin letter one. Nine Chinese
// characters and "abc" need 18 + 3 = 21, so the "c" goes. The flag is true only when something was
// dropped; text of exactly 20 places is kept whole.
void BulkMailStoreTest::contactCut_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("cut");
    QTest::newRow("11 Chinese characters") << "一二三四五六七八九十百" << "一二三四五六七八九十" << true;
    QTest::newRow("10 Chinese characters") << "一二三四五六七八九十" << "一二三四五六七八九十" << false;
    QTest::newRow("20 Latin letters") << "abcdefghijklmnopqrst" << "abcdefghijklmnopqrst" << false;
    QTest::newRow("21 Latin letters") << "abcdefghijklmnopqrstu" << "abcdefghijklmnopqrst" << true;
    QTest::newRow("9 Chinese and 3 Latin") << "一二三四五六七八九abc" << "一二三四五六七八九ab" << true;
    // A character is not split. "a" and nine Chinese characters take 1 + 18 = 19 places, and the
    // tenth would need 21, so the text ends at 19 and the last place stays unused.
    QTest::newRow("a Chinese character across the limit") << "a一二三四五六七八九十" << "a一二三四五六七八九" << true;
    // What is kept is the typed text's own beginning, a byte-order mark in it too.
    QTest::newRow("U+FEFF last of what is kept")
        << QStringLiteral("一二三四五六七八九\uFEFF十") << QStringLiteral("一二三四五六七八九\uFEFF") << true;
    // Ten Chinese characters alone fill the 20 places exactly. The mark between them takes room
    // too, which pushes the last character out.
    QTest::newRow("U+FEFF between characters, cut after")
        << QStringLiteral("一\uFEFF二三四五六七八九十") << QStringLiteral("一\uFEFF二三四五六七八九") << true;
}

void BulkMailStoreTest::contactCut() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, cut);
    const ContactText c = CutContact(typed);
    QCOMPARE(c.text, kept);
    QCOMPARE(c.cut, cut);
}

// The count limits how many grid rows are looked at, marked or not: 3 covers C001, C002 and C003,
// of which two are marked. A count of 40 for six rows must stop at the end of the grid and not
// read past it.
void BulkMailStoreTest::save_data() {
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("every list row") << 6 << QStringList{"C001|王", "C003|", "C004|李"};
    QTest::newRow("rows beyond the count are not saved") << 3 << QStringList{"C001|王", "C003|"};
    QTest::newRow("a count beyond the grid's used rows") << 40 << QStringList{"C001|王", "C003|", "C004|李"};
    QTest::newRow("nothing in the list") << 0 << QStringList{};
}

void BulkMailStoreTest::save() {
    QFETCH(int, rowCount);
    QFETCH(QStringList, expected);
    // This earlier entry must be gone in each case, even when nothing is saved, since a save
    // replaces the list and does not add to it.
    SaveMailList({{"OLD", "", "", "", "V"}}, 1);
    // Only a mark that is "V" after trimming counts: " V " is accepted, while "v", "VV" and an
    // empty mark leave the row out. Code and contact are stored trimmed.
    const QVector<QStringList> grid{{" C001 ", "甲", "", " 王 ", "V"}, {"C002", "乙", "", "", "v"},
                                    {"C003", "", "", "", " V "},       {"C005", "", "", "", ""},
                                    {"C004", "", "", "李", "V"},       {"C006", "", "", "", "VV"}};
    SaveMailList(grid, rowCount);
    QStringList saved;
    for (const MailListEntry& e : ReadMailList())
        saved << e.code + u'|' + e.contact;
    QCOMPARE(saved, expected);
}

// C003 comes before the refused row, so the save fails after its work has begun. Removing the old
// list and inserting the new rows must be one transaction; otherwise the list would be left empty
// or holding C003 alone.
void BulkMailStoreTest::failingSaveKeepsTheOldList() {
    SaveMailList({{"C001", "", "", "", "V"}, {"C002", "", "", "", "V"}}, 2);
    refuseCodeInList(QStringLiteral("BAD"));
    QVERIFY_THROWS_EXCEPTION(db::Error, SaveMailList({{"C003", "", "", "", "V"}, {"BAD", "", "", "", "V"}}, 2));
    QCOMPARE(savedCodes(), (QStringList{"C001", "C002"}));
}

// An option is the zero-based position of a choice, so code "1" is option 0. Unknown or empty
// codes fall back to options 1, 0, 0, which stand for the codes 2, 1, 1. With several rows stored,
// the first one counts.
void BulkMailStoreTest::settings_data() {
    QTest::addColumn<QStringList>("rows"); // each "作業系統,印表機型號,信封"
    QTest::addColumn<QList<int>>("options");
    QTest::newRow("empty table") << QStringList{} << QList<int>{1, 0, 0};
    QTest::newRow("first of several rows") << QStringList{"1,2,2", "3,3,1"} << QList<int>{0, 1, 1};
    QTest::newRow("codes with blanks") << QStringList{" 3,4 , 2"} << QList<int>{2, 3, 1};
    QTest::newRow("unknown and empty codes") << QStringList{"9,,x"} << QList<int>{1, 0, 0};
}

void BulkMailStoreTest::settings() {
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, options);
    // The split keeps empty parts, so "9,,x" still gives three values and the printer column is
    // stored empty.
    for (const QString& r : rows)
        testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"}, r.split(u','));
    const std::optional<MailPrintSettings> s = ReadMailPrintSettings();
    QCOMPARE(s.has_value(), !rows.isEmpty());
    // For an empty table the fallback options are given here, as there is no settings value to
    // convert. They equal what unknown codes lead to.
    const QList<int> shown{s ? SystemOption(s->作業系統) : 1, s ? PrinterOption(s->印表機型號) : 0,
                           s ? EnvelopeOption(s->信封) : 0};
    QCOMPARE(shown, options);
}

// Two rows are stored first to show that saving replaces them all with one. SettingsOfOptions is
// the inverse of the option lookups: each code is the option plus one, so (2, 3, 1) becomes "3",
// "4", "2".
void BulkMailStoreTest::settingsSaveKeepsOneRow() {
    testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"}, QStringList{"1", "1", "1"});
    testsupport::insertRow(QStringLiteral("作業系統"), {"作業系統", "印表機型號", "信封"}, QStringList{"2", "2", "2"});
    QCOMPARE(SettingsOfOptions(1, 0, 0), (MailPrintSettings{"2", "1", "1"}));
    QCOMPARE(SettingsOfOptions(2, 3, 1), (MailPrintSettings{"3", "4", "2"}));
    QCOMPARE(SettingsOfOptions(0, 2, 0), (MailPrintSettings{"1", "3", "1"}));
    SaveMailPrintSettings(SettingsOfOptions(2, 3, 1));
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "作業系統")")).toInt(), 1);
    QCOMPARE(*ReadMailPrintSettings(), (MailPrintSettings{"3", "4", "2"}));
}

void BulkMailStoreTest::twoStationsKeepTheirOwnLists() {
    const QStringList results = testsupport::runTwoStations([](int station) {
        QVector<QStringList> grid;
        for (int i = 0; i < 50; ++i)
            grid << QStringList{QStringLiteral("S%1-%2").arg(station).arg(i), "", "", "", "V"};
        // Repeated saves let the two stations overlap, and they would also expose a save that
        // appends: the list would then hold 250 codes and not 50.
        for (int round = 0; round < 5; ++round)
            SaveMailList(grid, int(grid.size()));
        QStringList codes = savedCodes();
        // Each station returns the number of codes in its list and the number bearing its own
        // prefix. Both being 50 means that nothing was lost and nothing came from the other
        // station.
        return QStringList{QString::number(codes.size()),
                           QString::number(codes.filter(QStringLiteral("S%1-").arg(station)).size())};
    });
    QCOMPARE(results, (QStringList{"50", "50", "50", "50"}));
}

// Each vendor is owed in one month only, and each station asks for a different month. Both refill
// their payables in every round, so a shared work table could lose rows or gain foreign ones in
// the middle of a read. The list compared is that of the last round.
void BulkMailStoreTest::twoVendorWindowsRefillAtOnce() {
    vendor(QStringLiteral("V01"), QStringLiteral("一"));
    vendor(QStringLiteral("V02"), QStringLiteral("二"));
    owed(QStringLiteral("R1"), QStringLiteral("V01"), QStringLiteral("11412"));
    owed(QStringLiteral("R2"), QStringLiteral("V02"), QStringLiteral("11501"));
    const QStringList results = testsupport::runTwoStations([](int station) {
        const QString month = station == 0 ? QStringLiteral("11412") : QStringLiteral("11501");
        QStringList seen;
        for (int round = 0; round < 10; ++round)
            seen = codesOf(BuildMailList(MailParty::Vendor, {}, QStringLiteral("ZZZ"), month));
        return seen;
    });
    QCOMPARE(results, (QStringList{"V01", "V02"}));
}

ZANTHE_TEST_CLASS(BulkMailStoreTest)
#include "bulk_mail_store_test.moc"
