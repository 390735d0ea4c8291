// History deletion and database clearing: what goes, what stays, and that a
// failure anywhere leaves the database as it was.

#include "core/platform.h"
#include "core/stations.h"
#include "db/db.h"
#include "db/schema.h"
#include "maintenance/data_fixes.h"
#include "maintenance/history_deletion.h"
#include "maintenance/maintenance_store.h"
#include "maintenance_testkit.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTest>

using namespace admin;
using namespace maintenance;
using mtest::insert;
using mtest::onSqlite;
using mtest::rows;
using mtest::rowsInFile;
using mtest::s;

namespace {

const QString kUser = QStringLiteral("boss");

// Gives kUser the manager mark that lets a deletion or clearing through; refusedWithoutRights
// shows that a user without it, or without a row here, is turned away.
void addAdmin() {
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")}, {kUser, QStringLiteral("Y")});
}

// One fixed path, so a second deletion within a test writes over the copy of the first, which
// copyHoldsDeletedRowsAndIsReplaced relies on.
QString backupPath() {
    return QDir(testsupport::scratchDir()).filePath(QStringLiteral("history-copy.db"));
}

// Answers yes to whatever the deletion asks, so on a server its advice to make a backup never
// stops the run. Tests that need another user or a refusal call DeleteHistory directly.
DestructiveResult deleteHistory(const QString& ym) {
    return DeleteHistory(ym, kUser, backupPath(), [](const QString&) { return true; });
}

// A document of each dated table: key column, date column.
struct Dated {
    // The date column is text in the form year, month, day without separators, such as 1040531, or
    // a bare pay month such as 10405.
    const char16_t *table, *key, *date;
};
// datedDocuments runs once for each entry, with the index as its data. An entry whose date column
// ends in 月份 also gets the two pay-month cases, so a new table needs only a line here.
const Dated kDated[] = {
    {u"訂單作業", u"訂單單號", u"接單日期"},     {u"排程資料", u"排程單號", u"排程日期"},
    {u"工作日報資料", u"工作單號", u"日期"},     {u"收款銷帳資料", u"銷帳單號", u"日期"},
    {u"付款銷帳資料", u"付款單號", u"日期"},     {u"材料入庫資料", u"入庫單號", u"日期"},
    {u"材料出庫資料", u"出庫單號", u"日期"},     {u"紙品入庫", u"入庫代號", u"日期"},
    {u"紙品出庫", u"出庫代號", u"日期"},         {u"發薪資料", u"薪資單號", u"薪資月份"},
    {u"加班資料", u"加班單號", u"發薪月份"},     {u"請假資料", u"請假單號", u"發薪月份"},
    {u"遲到資料", u"遲到單號", u"發薪月份"},     {u"轉帳傳票作業", u"ID", u"DATE"},
    {u"現金收入資料", u"傳票單號", u"異動日期"}, {u"現金支出資料", u"傳票單號", u"異動日期"},
};

// Rows that every run should touch: an old order with lines, a recent one.
void seedSmallShop() {
    // With the month 10405 the cut-off is 1040531: A1, dated 1040510, goes and B1, dated 1040601,
    // stays. The tests count on this split, as two orders before a run and one after it.
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
           {QStringLiteral("A1"), QStringLiteral("1040510")});
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
           {QStringLiteral("B1"), QStringLiteral("1040601")});
    // Lines carry no date of their own; they go or stay with the order they name.
    insert(s(u"訂單明細"), {s(u"訂單單號")}, {QStringLiteral("A1")});
    insert(s(u"訂單明細"), {s(u"訂單單號")}, {QStringLiteral("B1")});
    // Dated before the cut-off, so this voucher and its line go too. Its line is what the failure
    // tests count to see that a late deletion was taken back.
    insert(s(u"轉帳傳票作業"), {s(u"ID"), s(u"DATE")}, {QStringLiteral("V1"), QStringLiteral("1040101")});
    insert(s(u"轉帳傳票作業明細"), {s(u"ID")}, {QStringLiteral("V1")});
}

} // namespace

// Tests count whole tables, so they depend on starting from the state that init() leaves: one
// manager, no copy file and no fault hook. A row added in init() would change the counts expected
// further down, such as the single user left by clearing().
class HistoryDeletionTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test and each data row. The base class goes first because
    // addAdmin() needs its database; the old copy is removed so that a file found later can only
    // come from the test itself.
    void init() {
        testsupport::DbTestCase::init();
        addAdmin();
        QFile::remove(backupPath());
    }
    // Runs even when a check has failed and left the test early. The fault hook is global and may
    // refer to a local variable of that test, so it is dropped before anything else happens.
    void cleanup() {
        SetMaintenanceFaultForTests({});
        testsupport::DbTestCase::cleanup();
    }

    // A slot named with _data fills the table for the slot of the same name, which then runs once
    // per row with init() and cleanup() around each run.
    void cutOffAndCopyName_data();
    void cutOffAndCopyName();
    void datedDocuments_data();
    void datedDocuments();
    void orphansAndChildlessHeaders();
    void flagAndNote();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void copyHoldsDeletedRowsAndIsReplaced();
    void refusedWhileAnotherStationIsIn();
    void refusedWithoutRights();
    void serverAdviceDeclined();

    void clearing_data();
    void clearing();
    void clearingVouchers();
    void clearingFailureChangesNothing();
};

void HistoryDeletionTest::cutOffAndCopyName_data() {
    QTest::addColumn<QString>("yearMonth");
    QTest::addColumn<QString>("cutOff");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("copy");
    // The cut-off is the last day of the month, so 10405 gives 1040531. The copy's name takes the
    // first four characters of the company name, then month and day: ABCD and 0601.
    QTest::newRow("five digits") << "10405"
                                 << "1040531"
                                 << "ABCDEF"
                                 << "/b/ABCD0601.db";
    // The leading zero must survive, as dates are compared as text of equal width: 09912 gives
    // 0991231, not 991231. A company name shorter than four characters is used whole.
    QTest::newRow("padded") << "09912"
                            << "0991231"
                            << "印刷"
                            << "/b/印刷0601.db";
    // The blank before the month is ignored. The first four characters of the name are a, slash, b
    // and backslash; both separators become underscores, giving a_b_, so that the name can't point
    // into another folder.
    QTest::newRow("separator in name") << " 10405"
                                       << "1040531"
                                       << "a/b\\cd"
                                       << "/b/a_b_0601.db";
}

void HistoryDeletionTest::cutOffAndCopyName() {
    QFETCH(QString, yearMonth);
    QFETCH(QString, cutOff);
    QFETCH(QString, company);
    QFETCH(QString, copy);
    QCOMPARE(HistoryCutOff(yearMonth), cutOff);
    // The date is passed in, which keeps the expected 0601 independent of the day the test runs.
    QCOMPARE(HistoryBackupPath(QStringLiteral("/b"), company, QDate(2015, 6, 1)), copy);
}

void HistoryDeletionTest::datedDocuments_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("payMonth");
    for (int i = 0; i < int(std::size(kDated)); ++i) {
        const QString field = QString::fromUtf16(kDated[i].date);
        const bool pay = field.endsWith(s(u"月份"));
        QTest::newRow(QString::fromUtf16(kDated[i].table).toUtf8()) << i << pay;
    }
}

// Checks the edges of the cut-off 1040531 for one table: the last day goes, the next day stays.
// The key's prefix is the expectation, so adding a case needs no separate list of results.
void HistoryDeletionTest::datedDocuments() {
    QFETCH(int, which);
    QFETCH(bool, payMonth);
    const QString table = QString::fromUtf16(kDated[which].table);
    const QString key = QString::fromUtf16(kDated[which].key), date = QString::fromUtf16(kDated[which].date);
    // key → date; "gone*" must go, "kept*" must stay.
    QList<std::pair<QString, QVariant>> cases{{QStringLiteral("gone-last-day"), QStringLiteral("1040531")},
                                              {QStringLiteral("kept-next-day"), QStringLiteral("1040601")},
                                              {QStringLiteral("gone-empty"), QStringLiteral("")},
                                              {QStringLiteral("kept-null"), QVariant()}};
    // A bare month has to sort correctly against a full date. As text, 10405 is a prefix of
    // 1040531 and so comes before it; 10406 differs at the fifth digit and comes after it.
    if (payMonth)
        cases << std::pair<QString, QVariant>{QStringLiteral("gone-month"), QStringLiteral("10405")}
              << std::pair<QString, QVariant>{QStringLiteral("kept-month"), QStringLiteral("10406")};
    for (const auto& [k, d] : cases)
        insert(table, {key, date}, {k, d});
    if (table == s(u"排程資料")) { // a schedule without lines goes whatever its date
        // The order has no date and therefore survives, and with it the schedule lines. Each
        // schedule then keeps a line, so its own date alone decides whether it goes.
        insert(s(u"訂單作業"), {s(u"訂單單號")}, {QStringLiteral("UNDATED")});
        for (const auto& c : cases)
            insert(s(u"排程明細"), {s(u"排程單號"), s(u"訂單單號")}, {c.first, QStringLiteral("UNDATED")});
    }
    const DestructiveResult r = deleteHistory(QStringLiteral("10405"));
    QCOMPARE(r.kind, DestructiveResult::Done);
    // The lookup is by key, so rows the table may hold besides these cases don't matter.
    for (const auto& [k, d] : cases)
        QCOMPARE(rows(table, db::ident(key) + QStringLiteral(" = ?"), {k}), k.startsWith(u"kept") ? 1 : 0);
}

// The cut-off is 1041231, with old rows in 1030101 and new ones in 1050101. Beyond the dated rows
// themselves, lines whose header is missing or NULL must go, and so must headers left without
// lines.
void HistoryDeletionTest::orphansAndChildlessHeaders() {
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
           {QStringLiteral("OLD"), QStringLiteral("1030101")});
    insert(s(u"訂單作業"), {s(u"訂單單號"), s(u"接單日期")},
           {QStringLiteral("NEW"), QStringLiteral("1050101")});
    // Each of these tables gets four lines: of the deleted order, of the kept one, of an order
    // that never existed and of none. Only the line of the kept order may remain.
    const QStringList orderLines{s(u"訂單印工"), s(u"訂單另收"),   s(u"訂單收項"),
                                 s(u"訂單來紙"), s(u"訂單明細"),   s(u"訂單耗時"),
                                 s(u"訂單頭手"), s(u"請款明細表"), s(u"收紙收版明細")};
    for (const QString& t : orderLines)
        for (const QVariant& order : {QVariant(QStringLiteral("OLD")), QVariant(QStringLiteral("NEW")),
                                      QVariant(QStringLiteral("GONE-BEFORE")), QVariant()})
            insert(t, {s(u"訂單單號")}, {order});
    // This table names the order as well, but it is not swept: its line of the deleted order is
    // expected to be there after the run.
    insert(s(u"訂單墨控"), {s(u"訂單單號")}, {QStringLiteral("OLD")});
    // A recent schedule whose only line belongs to the old order goes with it;
    // one with a line of the new order stays; an empty old-dated one goes too.
    insert(s(u"排程資料"), {s(u"排程單號"), s(u"排程日期")},
           {QStringLiteral("S-OLDORDER"), QStringLiteral("1050105")});
    insert(s(u"排程資料"), {s(u"排程單號"), s(u"排程日期")},
           {QStringLiteral("S-NEW"), QStringLiteral("1050105")});
    // Its date, 1060101, lies after the cut-off 1041231, so having no lines is the only reason for
    // it to go.
    insert(s(u"排程資料"), {s(u"排程單號"), s(u"排程日期")},
           {QStringLiteral("S-EMPTY"), QStringLiteral("1060101")});
    insert(s(u"排程明細"), {s(u"排程單號"), s(u"訂單單號")},
           {QStringLiteral("S-OLDORDER"), QStringLiteral("OLD")});
    insert(s(u"排程明細"), {s(u"排程單號"), s(u"訂單單號")},
           {QStringLiteral("S-NEW"), QStringLiteral("NEW")});
    // Its order is kept, but it belongs to no schedule, so it must go; that leaves the line of
    // S-NEW as the only one.
    insert(s(u"排程明細"), {s(u"排程單號"), s(u"訂單單號")}, {QVariant(), QStringLiteral("NEW")});
    insert(s(u"收紙收版資料"), {s(u"單號")}, {QStringLiteral("R-OLDORDER")});
    insert(s(u"收紙收版資料"), {s(u"單號")}, {QStringLiteral("R-NEW")});
    // The loop above filled in only the order number, so the header key is set here. The CASE has
    // no ELSE, which leaves NULL for the two lines of no known order. R-OLDORDER thus has a single
    // line, of the old order, and must go once that line is gone.
    db::exec(
        QStringLiteral(R"(UPDATE "收紙收版明細" SET "單號" = CASE "訂單單號" WHEN 'OLD' THEN 'R-OLDORDER' )"
                       R"(WHEN 'NEW' THEN 'R-NEW' END)"));
    // Header/line pairs: one line of a kept header, one of a deleted one, one NULL.
    const struct {
        const char16_t *header, *line, *key, *date;
    } pairs[] = {
        {u"工作日報資料", u"工作日報明細", u"工作單號", u"日期"},
        {u"收款銷帳資料", u"收款銷帳明細", u"銷帳單號", u"日期"},
        {u"收款銷帳資料", u"收款銷帳折讓明細", u"銷帳單號", u"日期"},
        {u"付款銷帳資料", u"付款銷帳明細", u"付款單號", u"日期"},
        {u"材料入庫資料", u"材料入庫明細", u"入庫單號", u"日期"},
        {u"材料出庫資料", u"材料出庫明細", u"出庫單號", u"日期"},
        {u"轉帳傳票作業", u"轉帳傳票作業明細", u"ID", u"DATE"},
        {u"現金收入資料", u"現金收入明細", u"傳票單號", u"異動日期"},
        {u"現金支出資料", u"現金支出明細", u"傳票單號", u"異動日期"},
    };
    for (const auto& p : pairs) {
        const QString header = s(p.header), line = s(p.line), key = s(p.key);
        // One header table appears in two pairs because it has two line tables. Its headers are
        // inserted at the first pair only; a second insert would double them.
        if (rows(header) == 0) {
            insert(header, {key, s(p.date)}, {QStringLiteral("H-OLD"), QStringLiteral("1030101")});
            insert(header, {key, s(p.date)}, {QStringLiteral("H-NEW"), QStringLiteral("1050101")});
        }
        // H-NEVER has no header even before the run, so its line tests the sweep for orphans and
        // not the deletion of the old header.
        for (const QVariant& k : {QVariant(QStringLiteral("H-OLD")), QVariant(QStringLiteral("H-NEW")),
                                  QVariant(QStringLiteral("H-NEVER")), QVariant()})
            insert(line, {key}, {k});
    }

    QCOMPARE(deleteHistory(QStringLiteral("10412")).kind, DestructiveResult::Done);

    for (const QString& t : orderLines) {
        QCOMPARE(rows(t), 1);
        QCOMPARE(rows(t, QStringLiteral(R"("訂單單號" = 'NEW')")), 1);
    }
    QCOMPARE(rows(s(u"訂單墨控")), 1);
    QCOMPARE(rows(s(u"排程資料")), 1);
    QCOMPARE(rows(s(u"排程資料"), QStringLiteral(R"("排程單號" = 'S-NEW')")), 1);
    QCOMPARE(rows(s(u"排程明細")), 1);
    QCOMPARE(rows(s(u"收紙收版資料")), 1);
    QCOMPARE(rows(s(u"收紙收版資料"), QStringLiteral(R"("單號" = 'R-NEW')")), 1);
    for (const auto& p : pairs) {
        QCOMPARE(rows(s(p.line)), 1);
        QCOMPARE(rows(s(p.line), db::ident(s(p.key)) + QStringLiteral(" = 'H-NEW'")), 1);
    }
}

void HistoryDeletionTest::flagAndNote() {
    // Two company rows, because the flag must be set on both and not just on the first one found.
    insert(s(u"公司基本資料"), {s(u"公司名稱")}, {QStringLiteral("一")});
    insert(s(u"公司基本資料"), {s(u"公司名稱")}, {QStringLiteral("二")});
    const DestructiveResult r = deleteHistory(QStringLiteral("10405"));
    QCOMPARE(r.kind, DestructiveResult::Done);
    QCOMPARE(rows(s(u"公司基本資料"), QStringLiteral(R"("執行過歷史刪除" = '1')")), 2);
    const LastRunTimes t = LoadLastRunTimes();
    QVERIFY(t.historyDeleted);
    // The note handed back to the caller is the same text that is stored as the last deletion.
    QCOMPARE(t.deletion, r.note);
    // The form is the station in brackets, the date, the time and the month asked for, with two
    // blanks before the time and before the month. The time is checked for its shape only, since
    // it changes from run to run.
    const QRegularExpression form(
        QStringLiteral(R"(^\[(.+)\] (\d{4}/\d\d/\d\d)  \d\d:\d\d:\d\d  \(10405\)$)"));
    const auto m = form.match(r.note);
    QVERIFY2(m.hasMatch(), qPrintable(r.note));
    QCOMPARE(m.captured(1), core::GetStationName());
    QCOMPARE(m.captured(2), testsupport::testDay().toString(QStringLiteral("yyyy/MM/dd")));
}

void HistoryDeletionTest::failureLeavesNothing_data() {
    // Each value is the name of a step as the deletion reports it. They are spread from the first
    // deletion to the commit, so that a step working outside the transaction would show up in the
    // counts.
    QTest::addColumn<QString>("step");
    QTest::newRow("first deletion") << "歷史資料刪除1";
    QTest::newRow("schedule headers") << "歷史資料刪除11";
    QTest::newRow("journal sweep") << "歷史資料刪除34";
    QTest::newRow("last deletion") << "歷史資料刪除38";
    QTest::newRow("commit") << "歷史資料刪除完成";
}

void HistoryDeletionTest::failureLeavesNothing() {
    QFETCH(QString, step);
    seedSmallShop();
    insert(s(u"公司基本資料"), {s(u"公司名稱")}, {QStringLiteral("一")});
    // Set after the seeding, so that only the deletion meets the fault.
    mtest::FailStep fail(step);
    const DestructiveResult r = deleteHistory(QStringLiteral("10405"));
    QCOMPARE(r.kind, DestructiveResult::Failed);
    // The step's name in the message tells that the run failed at the chosen place and not earlier
    // for some other reason.
    QVERIFY(r.message.contains(step));
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QCOMPARE(rows(s(u"訂單明細")), 2);
    QCOMPARE(rows(s(u"轉帳傳票作業明細")), 1);
    const LastRunTimes t = LoadLastRunTimes();
    QVERIFY(!t.historyDeleted);
    QVERIFY(t.deletion.isEmpty());
    // The copy is written before the first deletion and is not part of what is taken back: even
    // when the first step fails, it holds both orders.
    if (onSqlite()) QCOMPARE(rowsInFile(backupPath(), s(u"訂單作業")), 2);
}

void HistoryDeletionTest::copyHoldsDeletedRowsAndIsReplaced() {
    if (!onSqlite()) QSKIP("a PostgreSQL server keeps its own files");
    seedSmallShop();
    QCOMPARE(deleteHistory(QStringLiteral("10405")).kind, DestructiveResult::Done);
    // Both orders are in the copy though A1 is gone from the database, so the copy shows the state
    // before the run.
    QCOMPARE(rowsInFile(backupPath(), s(u"訂單作業")), 2);
    QCOMPARE(rowsInFile(backupPath(), s(u"轉帳傳票作業明細")), 1);
    QCOMPARE(rows(s(u"訂單作業")), 1);
    // The same day again: the copy now holds what the first run left.
    QCOMPARE(deleteHistory(QStringLiteral("10406")).kind, DestructiveResult::Done);
    QCOMPARE(rowsInFile(backupPath(), s(u"訂單作業")), 1);
    QCOMPARE(rows(s(u"訂單作業")), 0);
}

void HistoryDeletionTest::refusedWhileAnotherStationIsIn() {
    seedSmallShop();
    // This station's own entry must not count as somebody else being in; the successful runs at
    // the end take place with the row still there.
    insert(s(u"SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")}, {core::CurrentStationId(), kUser});
    // Adds or removes the other station's entry over there and returns the failure text, empty
    // when it went well.
    const auto other = [](bool in) {
        return testsupport::onOtherStation([in] {
            if (in)
                testsupport::insertRow(QStringLiteral("SYSUSER"),
                                       {QStringLiteral("ID"), QStringLiteral("USER")},
                                       QStringList{QStringLiteral("other-pc\\clerk"), QStringLiteral("amy")});
            else
                db::exec(QStringLiteral(R"(DELETE FROM "SYSUSER" WHERE "ID" = 'other-pc\clerk')"));
        });
    };
    QCOMPARE(other(true), QString());
    // Deletion and clearing share the rule, and the message has to name the station that is in the
    // way.
    for (const DestructiveResult& r :
         {deleteHistory(QStringLiteral("10405")), ClearDatabase(ClearAll, {}, kUser)}) {
        QCOMPARE(r.kind, DestructiveResult::Refused);
        QVERIFY(r.message.contains(QStringLiteral("other-pc")));
    }
    QCOMPARE(rows(s(u"訂單作業")), 2);
    // The refusal comes before the copy is made, so a refused run does not replace an earlier
    // copy.
    QVERIFY(!QFile::exists(backupPath()));
    QCOMPARE(other(false), QString());
    QCOMPARE(deleteHistory(QStringLiteral("10405")).kind, DestructiveResult::Done);
    QCOMPARE(rows(s(u"訂單作業")), 1);
    QCOMPARE(ClearDatabase(ClearAll, {}, kUser).kind, DestructiveResult::Done);
    QCOMPARE(rows(s(u"訂單作業")), 0);
}

void HistoryDeletionTest::refusedWithoutRights() {
    seedSmallShop();
    // Two ways to have no rights: clerk has a row with both marks off, while nobody has no row at
    // all.
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者"), s(u"維護權限")},
           {QStringLiteral("clerk"), QStringLiteral("N"), QStringLiteral("0")});
    for (const QString& user : {QStringLiteral("clerk"), QStringLiteral("nobody")}) {
        QCOMPARE(
            DeleteHistory(QStringLiteral("10405"), user, backupPath(), [](const QString&) { return true; })
                .kind,
            DestructiveResult::Refused);
        QCOMPARE(ClearDatabase(ClearAll, {}, user).kind, DestructiveResult::Refused);
    }
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QVERIFY(!QFile::exists(backupPath()));
}

void HistoryDeletionTest::serverAdviceDeclined() {
    if (onSqlite()) QSKIP("only a server database asks for its own backup");
    seedSmallShop();
    QString advice;
    const DestructiveResult r =
        DeleteHistory(QStringLiteral("10405"), kUser, backupPath(), [&](const QString& a) {
            advice = a;
            return false;
        });
    QCOMPARE(r.kind, DestructiveResult::Cancelled);
    QVERIFY(advice.contains(QStringLiteral("pg_dump")));
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QVERIFY(!LoadLastRunTimes().historyDeleted);
}

void HistoryDeletionTest::clearing_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("phrasesKept");
    // The choice travels as an int because an enum would need registering as a meta type to serve
    // as a column.
    QTest::newRow("all") << int(ClearAll) << false;
    QTest::newRow("keep phrases") << int(ClearKeepPhrases) << true;
}

void HistoryDeletionTest::clearing() {
    QFETCH(int, choice);
    QFETCH(bool, phrasesKept);
    seedSmallShop();
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")}, {QStringLiteral("clerk"), QStringLiteral("N")});
    // A NULL manager mark is the trap here: a plain SQL test for "not Y" is not true for NULL and
    // would leave this user in place. He must go like clerk does.
    insert(s(u"使用者資料"), {s(u"使用者"), s(u"管理者")}, {QStringLiteral("nullman"), QVariant()});
    // ghost has detail rows but no user row, so details must be cleared by who stays, which is
    // kUser alone.
    for (const QString& u :
         {kUser, QStringLiteral("clerk"), QStringLiteral("nullman"), QStringLiteral("ghost")})
        insert(s(u"使用者資料明細"), {s(u"使用者")}, {u});
    // The row itself survives clearing: name and telephone are blanked, while 選項 and the deletion
    // flag keep their values. The checks below find the row by that 選項 value, 111.
    insert(s(u"公司基本資料"), {s(u"公司名稱"), s(u"電話"), s(u"選項"), s(u"執行過歷史刪除")},
           {QStringLiteral("某印刷"), QStringLiteral("02"), QStringLiteral("111"), QStringLiteral("1")});
    // Empties the customer tables first, so that the counts of one after the clearing speak of
    // customer 0000 alone.
    db::exec(QStringLiteral(R"(DELETE FROM "客戶資料")"));
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價資料")"));
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價明細")"));
    // These values all differ from the standard ones, so each check proves a reset: the tax rate
    // goes from 0 to 5, the closing day from 25 to 31, the telephone from 123 to empty.
    insert(s(u"客戶資料"), {s(u"客戶代號"), s(u"客戶簡稱"), s(u"電話1"), s(u"發票稅率"), s(u"結帳日")},
           {QStringLiteral("0000"), QStringLiteral("舊"), QStringLiteral("123"), 0.0, QStringLiteral("25")});
    insert(s(u"客戶資料"), {s(u"客戶代號")}, {QStringLiteral("C001")});
    for (const QString& c : {QStringLiteral("0000"), QStringLiteral("C001")}) {
        insert(s(u"客戶單價資料"), {s(u"客戶代號")}, {c});
        insert(s(u"客戶單價明細"), {s(u"客戶代號")}, {c});
    }
    insert(s(u"片語資料"), {s(u"代號")}, {QStringLiteral("x")});
    insert(s(u"會計科目資料"), {s(u"會計科目")}, {QStringLiteral("T999")});
    insert(s(u"訂單備註預設"), {s(u"備註1")}, {QStringLiteral("r")});
    insert(s(u"SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")}, {core::CurrentStationId(), kUser});
    // Only the backup time is set; clearing must leave it alone.
    SaveLastRunTimes(QStringLiteral("b"), {}, {});
    // A row in a work table, which clearing must not touch. One column is enough, and taking the
    // first one spares the test from knowing the table's layout.
    const QString work = db::workTable(QStringLiteral("試算表_tmp"));
    const QString workColumn = testsupport::columnsOf(QStringLiteral("試算表_tmp")).first();
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('w')").arg(work, db::ident(workColumn)));

    // Counted before the run, as these tables may hold more than the row added above.
    const int phrases = rows(s(u"片語資料")), accounts = rows(s(u"會計科目資料")),
              remarks = rows(s(u"訂單備註預設")), stations = rows(s(u"SYSUSER"));
    QCOMPARE(ClearDatabase(choice, {}, kUser).kind, DestructiveResult::Done);

    QCOMPARE(rows(s(u"訂單作業")), 0);
    QCOMPARE(rows(s(u"轉帳傳票作業明細")), 0);
    QCOMPARE(rows(s(u"使用者資料")), 1);
    QCOMPARE(rows(s(u"使用者資料明細")), 1);
    QCOMPARE(rows(s(u"使用者資料明細"), QStringLiteral(R"("使用者" = ?)"), {kUser}), 1);
    QCOMPARE(mtest::value(s(u"公司基本資料"), s(u"公司名稱"), s(u"選項"), QStringLiteral("111")).toString(),
             QString());
    QCOMPARE(mtest::value(s(u"公司基本資料"), s(u"電話"), s(u"選項"), QStringLiteral("111")).toString(),
             QString());
    QCOMPARE(rows(s(u"公司基本資料"), QStringLiteral(R"("執行過歷史刪除" = '1')")), 1);
    QCOMPARE(rows(s(u"客戶資料")), 1);
    const auto customer = [](const char16_t* f) {
        return mtest::value(s(u"客戶資料"), s(f), s(u"客戶代號"), QStringLiteral("0000"));
    };
    QCOMPARE(customer(u"客戶簡稱").toString(), s(u"標準"));
    QCOMPARE(customer(u"客戶全銜").toString(), s(u"標準"));
    QCOMPARE(customer(u"電話1").toString(), QString());
    QCOMPARE(customer(u"結帳日").toString(), QStringLiteral("31"));
    QCOMPARE(customer(u"現金折扣率").toString(), QStringLiteral("100"));
    QCOMPARE(customer(u"發票稅率").toDouble(), 5.0);
    QCOMPARE(rows(s(u"客戶單價資料")), 1);
    QCOMPARE(rows(s(u"客戶單價明細"), QStringLiteral(R"("客戶代號" = '0000')")), 1);
    QCOMPARE(rows(s(u"客戶單價明細")), 1);
    QCOMPARE(rows(s(u"片語資料")), phrasesKept ? phrases : 0);
    QCOMPARE(rows(s(u"會計科目資料")), phrasesKept ? accounts : 0);
    QCOMPARE(rows(s(u"訂單備註預設")), remarks);
    QCOMPARE(rows(s(u"SYSUSER")), stations);
    QCOMPARE(LoadLastRunTimes().backup, QStringLiteral("b"));
    QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + work).toInt(), 1);
}

void HistoryDeletionTest::clearingVouchers() {
    seedSmallShop();
    // Dated on the very day given to the clearing and marked in 審單: the day is included, and the
    // mark does not protect the voucher.
    insert(s(u"轉帳傳票作業"), {s(u"ID"), s(u"DATE"), s(u"審單")},
           {QStringLiteral("V2"), QStringLiteral("1041231"), QStringLiteral("V")});
    insert(s(u"轉帳傳票作業"), {s(u"ID"), s(u"DATE")}, {QStringLiteral("V3"), QStringLiteral("1050101")});
    insert(s(u"轉帳傳票作業明細"), {s(u"ID")}, {QStringLiteral("V3")});
    // A line without a voucher number belongs to nothing that is kept, so it goes too.
    insert(s(u"轉帳傳票作業明細"), {s(u"ID")}, {QVariant()});
    for (const QString& t : {s(u"現金收入"), s(u"現金支出")}) {
        insert(t + s(u"資料"), {s(u"傳票單號"), s(u"異動日期"), s(u"審單")},
               {QStringLiteral("C1"), QStringLiteral("1041231"), QStringLiteral("V")});
        insert(t + s(u"資料"), {s(u"傳票單號"), s(u"異動日期")},
               {QStringLiteral("C2"), QStringLiteral("1050101")});
        for (const QVariant& k : {QVariant(QStringLiteral("C1")), QVariant(QStringLiteral("C2")), QVariant()})
            insert(t + s(u"明細"), {s(u"傳票單號")}, {k});
    }
    // The blanks around the date must be ignored. V1 and V2 go, V3 of 1050101 stays with its line.
    QCOMPARE(ClearDatabase(ClearVouchers, QStringLiteral(" 1041231 "), kUser).kind, DestructiveResult::Done);
    QCOMPARE(rows(s(u"轉帳傳票作業")), 1);
    QCOMPARE(rows(s(u"轉帳傳票作業明細")), 1);
    QCOMPARE(rows(s(u"轉帳傳票作業明細"), QStringLiteral(R"("ID" = 'V3')")), 1);
    for (const QString& t : {s(u"現金收入"), s(u"現金支出")}) {
        QCOMPARE(rows(t + s(u"資料")), 1);
        QCOMPARE(rows(t + s(u"明細")), 1);
        QCOMPARE(rows(t + s(u"明細"), QStringLiteral(R"("傳票單號" = 'C2')")), 1);
    }
    // Clearing vouchers is confined to them: even A1, older than the given date, is still there,
    // and so is the user.
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QCOMPARE(rows(s(u"使用者資料")), 1);
}

void HistoryDeletionTest::clearingFailureChangesNothing() {
    seedSmallShop();
    insert(s(u"客戶資料"), {s(u"客戶代號")}, {QStringLiteral("C001")});
    insert(s(u"公司基本資料"), {s(u"公司名稱")}, {QStringLiteral("某印刷")});
    // The walk's last table, from a run taken back by an outer transaction.
    QString last;
    {
        // Never committed, so leaving the block undoes the successful clearing inside it and the
        // second run starts from the same rows.
        db::Transaction outer;
        // Only records: each step overwrites the name, and the last one remains. Finding it this
        // way keeps the test right when tables are added or their order changes.
        SetMaintenanceFaultForTests([&](const QString& step) { last = step; });
        QCOMPARE(ClearDatabase(ClearAll, {}, kUser).kind, DestructiveResult::Done);
        SetMaintenanceFaultForTests({});
    }
    // Makes sure the outer transaction really undid the trial run; otherwise the checks after the
    // failing run would prove nothing.
    QCOMPARE(rows(s(u"訂單作業")), 2);
    // It fails: everything before it is taken back.
    const int customers = rows(s(u"客戶資料"));
    mtest::FailStep fail(last);
    QCOMPARE(ClearDatabase(ClearAll, {}, kUser).kind, DestructiveResult::Failed);
    QCOMPARE(rows(s(u"訂單作業")), 2);
    QCOMPARE(rows(s(u"客戶資料")), customers);
    QCOMPARE(rows(s(u"轉帳傳票作業明細")), 1);
    // The row is looked up by its own name, so it is found only if the name was not left blank.
    QCOMPARE(mtest::value(s(u"公司基本資料"), s(u"公司名稱"), s(u"公司名稱"), s(u"某印刷")).toString(),
             s(u"某印刷"));
    // Voucher clearing reports a single step name of its own. V1, dated 1040101, falls before
    // 1041231 and would go, so finding it still there shows that the deletion was taken back.
    mtest::FailStep failVouchers(QStringLiteral("清除資料"));
    QCOMPARE(ClearDatabase(ClearVouchers, QStringLiteral("1041231"), kUser).kind, DestructiveResult::Failed);
    QCOMPARE(rows(s(u"轉帳傳票作業")), 1);
}

ZANTHE_TEST_CLASS(HistoryDeletionTest)
#include "history_deletion_test.moc"
