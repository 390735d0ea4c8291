// The ledger masters: a changed account or class reaches every table holding
// it, accounts in use and the accounts the program names are guarded, proposals.

#include "accounting/ledger_store.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace accounting;
using masters::MasterRecord;

namespace {

// The values follow the column order of the account table: code, name, class code, class name,
// side. AccountByCode returns the same order, which is why the tests read the name at index 1 and
// the class at 2 and 3.
MasterRecord account(const QString& code, const QString& name,
                     const QString& classCode = QStringLiteral("61"),
                     const QString& className = QStringLiteral("營業費用")) {
    return AccountTable().record({code, name, classCode, className, QStringLiteral("借方")});
}

// Every place an account is held, each with code and name where it keeps one.
void useAccountEverywhere(const QString& code, const QString& name) {
    using testsupport::insertRow;
    insertRow(QStringLiteral("轉帳傳票作業"), QStringList{"ID", "DATE"}, QStringList{"V1", "1151201"});
    insertRow(QStringLiteral("轉帳傳票作業明細"),
              QStringList{"ID", "NO", "借方代號", "借方科目", "貸方代號", "貸方科目"},
              QVariantList{"V1", 1, code, name, code, name});
    insertRow(QStringLiteral("轉帳傳票作業明細"),
              QStringList{"ID", "NO", "借方代號", "借方科目", "貸方代號", "貸方科目"},
              QVariantList{"V1", 2, "1101", "現金", code, name});
    for (const char* t : {"現金支出明細", "現金收入明細"})
        insertRow(QString::fromUtf8(t), QStringList{"傳票單號", "會計科目", "科目名稱"},
                  QStringList{"C1", code, name});
    // The purchase holds the account as debit and the pay run below as credit; the opposite side
    // has a different account that a change must leave alone.
    insertRow(QStringLiteral("材料入庫資料"),
              QStringList{"入庫單號", "借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"},
              QStringList{"P1", code, name, "2201", "應付帳款"});
    insertRow(QStringLiteral("發薪資料"),
              QStringList{"薪資單號", "借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"},
              QStringList{"S1", "6201", "薪資", code, name});
    // The two settlement tables get only a code here, so whereHeld reads no name from them.
    insertRow(QStringLiteral("收款銷帳資料"), QStringList{"銷帳單號", "會計科目代號"},
              QStringList{"R1", code});
    insertRow(QStringLiteral("付款銷帳資料"), QStringList{"付款單號", "會計科目代號"},
              QStringList{"Q1", code});
}

// "table: code/name" of every place above, in a fixed order.
QStringList whereHeld() {
    QStringList out;
    // Appends the rows of one query to the list, so the order of the calls below is the order of
    // the result. The queries without ORDER BY read tables that hold a single row in these tests.
    const auto read = [&](const QString& sql) {
        QSqlQuery q = db::exec(sql);
        while (q.next())
            out << q.value(0).toString();
    };
    read(QStringLiteral(
        R"(SELECT "NO" || ':' || "借方代號" || '/' || "借方科目" || '|' || "貸方代號" || '/' || "貸方科目"
        FROM "轉帳傳票作業明細" ORDER BY "NO")"));
    read(QStringLiteral(R"(SELECT '支:' || "會計科目" || '/' || "科目名稱" FROM "現金支出明細")"));
    read(QStringLiteral(R"(SELECT '收:' || "會計科目" || '/' || "科目名稱" FROM "現金收入明細")"));
    read(QStringLiteral(
        R"(SELECT '進:' || "借方會計科目" || '/' || "借方科目名稱" || '|' || "貸方會計科目" FROM "材料入庫資料")"));
    read(QStringLiteral(
        R"(SELECT '薪:' || "借方會計科目" || '|' || "貸方會計科目" || '/' || "貸方科目名稱" FROM "發薪資料")"));
    read(QStringLiteral(R"(SELECT '收款:' || "會計科目代號" FROM "收款銷帳資料")"));
    read(QStringLiteral(R"(SELECT '付款:' || "會計科目代號" FROM "付款銷帳資料")"));
    return out;
}

// Must match whereHeld entry by entry. For 6106 and 雜支 the first entry is "1:6106/雜支|6106/雜支" and
// the second "2:1101/現金|6106/雜支"; the codes 1101, 2201 and 6201 are the untouched opposite sides.
QStringList expectedHeld(const QString& c, const QString& n) {
    return {"1:" + c + '/' + n + '|' + c + '/' + n,
            "2:1101/現金|" + c + '/' + n,
            "支:" + c + '/' + n,
            "收:" + c + '/' + n,
            "進:" + c + '/' + n + "|2201",
            "薪:6201|" + c + '/' + n,
            "收款:" + c,
            "付款:" + c};
}

} // namespace

// Each test and each data row starts from init again, so a test may recode, delete or empty tables
// without regard to the others.
class LedgerStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void accountChangeReachesEveryCarrier();
    void duplicateCodeRollsEverythingBack();
    void accountInUseIsNotDeleted_data();
    void accountInUseIsNotDeleted();
    void guardedAccounts_data();
    void guardedAccounts();
    void classChangeReachesTheChart();
    void proposals_data();
    void proposals();
};

void LedgerStoreTest::init() {
    DbTestCase::init();
    testsupport::loadTestChart();
    // An empty old code means a new account. 6105 is neither fixed nor named by the program, so
    // the tests can recode and delete it freely.
    SaveAccount(account(QStringLiteral("6105"), QStringLiteral("雜費")), {});
}

void LedgerStoreTest::accountChangeReachesEveryCarrier() {
    useAccountEverywhere(QStringLiteral("6105"), QStringLiteral("雜費"));
    // The last argument is the code the account had before. Code and name change in one save, and
    // both have to arrive wherever the account is held.
    SaveAccount(account(QStringLiteral("6106"), QStringLiteral("雜項費用")), QStringLiteral("6105"));
    QCOMPARE(whereHeld(), expectedHeld(QStringLiteral("6106"), QStringLiteral("雜項費用")));
    // The account was moved, not copied: the old code finds nothing any more.
    QVERIFY(AccountByCode(QStringLiteral("6105")).isEmpty());
    QCOMPARE(AccountByCode(QStringLiteral("6106")).value(1), QStringLiteral("雜項費用"));
    // A save of the name alone rewrites the copies of the name too.
    SaveAccount(account(QStringLiteral("6106"), QStringLiteral("雜支")), QStringLiteral("6106"));
    QCOMPARE(whereHeld(), expectedHeld(QStringLiteral("6106"), QStringLiteral("雜支")));
}

void LedgerStoreTest::duplicateCodeRollsEverythingBack() {
    useAccountEverywhere(QStringLiteral("6105"), QStringLiteral("雜費"));
    // Takes the code 6107 in advance, so that recoding 6105 to it below collides.
    SaveAccount(account(QStringLiteral("6107"), QStringLiteral("郵電費")), {});
    try {
        SaveAccount(account(QStringLiteral("6107"), QStringLiteral("雜項")), QStringLiteral("6105"));
        QFAIL("saved under a taken code");
    } catch (const db::Error& e) {
        // Tells the taken code apart from other database errors, which would also end up in this
        // handler.
        QVERIFY(db::isDuplicateKey(e));
    }
    // The vouchers and the other tables still hold 6105 with its old name, so no part of the
    // recoding survived the failed save.
    QCOMPARE(whereHeld(), expectedHeld(QStringLiteral("6105"), QStringLiteral("雜費")));
    // The account that owned 6107 must not have been overwritten with the name 雜項.
    QCOMPARE(AccountByCode(QStringLiteral("6107")).value(1), QStringLiteral("郵電費"));
}

// One row per place that blocks a deletion; caption is what the refusal must begin with, so the
// user learns where the account is used. Purchase and pay run use the side that
// useAccountEverywhere leaves to another account, so between them the two tests touch both sides
// of each.
void LedgerStoreTest::accountInUseIsNotDeleted_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::newRow("voucher debit") << "轉帳傳票作業明細"
                                   << "借方代號"
                                   << "ID"
                                   << "『傳票輸入作業』";
    QTest::newRow("voucher credit") << "轉帳傳票作業明細"
                                    << "貸方代號"
                                    << "ID"
                                    << "『傳票輸入作業』";
    QTest::newRow("cash expense") << "現金支出明細"
                                  << "會計科目"
                                  << "傳票單號"
                                  << "『現金支出傳票』";
    QTest::newRow("cash receipt") << "現金收入明細"
                                  << "會計科目"
                                  << "傳票單號"
                                  << "『現金收入傳票』";
    QTest::newRow("purchase") << "材料入庫資料"
                              << "貸方會計科目"
                              << "入庫單號"
                              << "『採購作業系統』";
    QTest::newRow("pay run") << "發薪資料"
                             << "借方會計科目"
                             << "薪資單號"
                             << "『薪資發放系統』";
    QTest::newRow("receipt bank") << "收款銷帳資料"
                                  << "會計科目代號"
                                  << "銷帳單號"
                                  << "『收款銷帳作業』";
    QTest::newRow("payment bank") << "付款銷帳資料"
                                  << "會計科目代號"
                                  << "付款單號"
                                  << "『付款銷帳作業』";
}

void LedgerStoreTest::accountInUseIsNotDeleted() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    // Only the key and the one account column are filled, so a refusal can come from no other
    // reference.
    testsupport::insertRow(table, QStringList{key, column}, QStringList{"K1", "6105"});
    try {
        RemoveAccount(QStringLiteral("6105"));
        QFAIL("deleted");
    } catch (const masters::MasterInUse& e) {
        QVERIFY2(e.message().startsWith(caption), qPrintable(e.message()));
    }
    QVERIFY(!AccountByCode(QStringLiteral("6105")).isEmpty());
    // With the table emptied the same deletion must go through, which proves that the row was the
    // only thing in its way.
    db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(table)));
    RemoveAccount(QStringLiteral("6105"));
    QVERIFY(AccountByCode(QStringLiteral("6105")).isEmpty());
}

// Three kinds of account are covered. Fixed ones (4101, 1101) refuse even a new name; those the
// program names (1102, 1202, 6201) accept a new name but neither a new code nor deletion; others
// accept a new code. A row with equal code and newCode changes the name alone.
void LedgerStoreTest::guardedAccounts_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("newCode"); // empty: delete
    QTest::addColumn<QString>("refusal"); // empty: done
    QTest::newRow("fixed renamed") << "4101"
                                   << "4101"
                                   << "固定科目不可修改!";
    QTest::newRow("fixed deleted") << "1101"
                                   << ""
                                   << "固定科目不可刪除!";
    QTest::newRow("named renamed") << "1102"
                                   << "1102"
                                   << "";
    QTest::newRow("named recoded") << "1202"
                                   << "1209"
                                   << "此科目為系統使用的科目, 不可修改科目代號!";
    QTest::newRow("named deleted") << "6201"
                                   << ""
                                   << "此科目為系統使用的科目, 不可刪除!";
    QTest::newRow("other recoded") << "6105"
                                   << "6108"
                                   << "";
}

void LedgerStoreTest::guardedAccounts() {
    QFETCH(QString, code);
    QFETCH(QString, newCode);
    QFETCH(QString, refusal);
    // Read before the attempt for two uses: its class code and class name go back into the save,
    // so that only code and name differ, and a refused account is compared with it afterwards.
    const QStringList before = AccountByCode(code);
    try {
        if (newCode.isEmpty())
            RemoveAccount(code);
        else
            SaveAccount(account(newCode, QStringLiteral("新名稱"), before[2], before[3]), code);
        // Reached only when nothing was thrown, so a row that expects a refusal fails here.
        QVERIFY2(refusal.isEmpty(), "not refused");
    } catch (const AccountRefused& e) {
        // A row that expects success has an empty refusal, so an unexpected refusal fails on this
        // comparison.
        QCOMPARE(e.message(), refusal);
        QCOMPARE(AccountByCode(code), before);
        return;
    }
    // Both deletion rows expect a refusal and have returned by now, so newCode is never empty at
    // this point when the test passes.
    QCOMPARE(AccountByCode(newCode).value(1), QStringLiteral("新名稱"));
}

void LedgerStoreTest::classChangeReachesTheChart() {
    // An empty old code adds a class; otherwise the class stored under old takes the new code and
    // text.
    auto save = [](const QString& code, const QString& text, const QString& old) {
        masters::saveMaster(AccountClassTable(), AccountClassTable().record({code, text}), old);
    };
    save(QStringLiteral("62"), QStringLiteral("管理費用"), QStringLiteral("61"));
    // Accounts carry a copy of both class code and class name. Recoding 61 to 62 must change the
    // two together while code, name and side of the account stay.
    QCOMPARE(AccountByCode(QStringLiteral("6201")), (QStringList{"6201", "薪資", "62", "管理費用", "借方"}));
    QCOMPARE(AccountByCode(QStringLiteral("6105")).value(2), QStringLiteral("62"));
    // 6105 and 6201 now belong to 62, so the class is in use and cannot be deleted.
    QVERIFY_THROWS_EXCEPTION(masters::MasterInUse,
                             masters::removeMaster(AccountClassTable(), QStringLiteral("62")));
    // A class that no account belongs to can be removed again.
    save(QStringLiteral("99"), QStringLiteral("空"), {});
    masters::removeMaster(AccountClassTable(), QStringLiteral("99"));
    QVERIFY(AccountClassByCode(QStringLiteral("99")).isEmpty());
}

// The proposal is the highest code plus one, keeping leading letters and width: A099 gives A100,
// 00099 gives 00100. When the digits are all nines the code grows, 9999 to 10000. A code without
// digits comes back as it is. An empty table starts at 0001 for accounts and 00001 for phrases.
void LedgerStoreTest::proposals_data() {
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QString>("highest"); // empty: the table is emptied
    QTest::addColumn<QString>("proposal");
    QTest::newRow("no account") << false << ""
                                << "0001";
    QTest::newRow("5203") << false << "5203"
                          << "5204";
    QTest::newRow("9999") << false << "9999"
                          << "10000";
    QTest::newRow("A099") << false << "A099"
                          << "A100";
    QTest::newRow("ABC as is") << false << "ABC"
                               << "ABC";
    QTest::newRow("no phrase") << true << ""
                               << "00001";
    QTest::newRow("00099") << true << "00099"
                           << "00100";
    QTest::newRow("A0009") << true << "A0009"
                           << "A0010";
    QTest::newRow("AB as is") << true << "AB"
                              << "AB";
    QTest::newRow("99999") << true << "99999"
                           << "100000";
    // A serial followed by a letter goes on from its serial.
    QTest::newRow("A1B") << true << "A1B"
                         << "A02";
    // The trailing letter is dropped and its place goes to the number, so the total length stays:
    // 00012X has six characters and gives 000013, A1B has three and gives A02.
    QTest::newRow("00012X") << true << "00012X"
                            << "000013";
    QTest::newRow("A0041Z") << true << "A0041Z"
                            << "A00042";
}

void LedgerStoreTest::proposals() {
    QFETCH(bool, summary);
    QFETCH(QString, highest);
    QFETCH(QString, proposal);
    // The description supplies both the table to empty and the key column to fill, so one test
    // body serves accounts and phrases.
    const masters::MasterDescription& d = summary ? SummaryTable() : AccountTable();
    // Clears what init loaded; otherwise a chart code could be higher than the one under test and
    // decide the proposal.
    db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(d.table)));
    if (!highest.isEmpty()) testsupport::insertRow(d.table, QStringList{d.keyColumn}, QStringList{highest});
    QCOMPARE(masters::proposeMasterCode(d), proposal);
}

ZANTHE_TEST_CLASS(LedgerStoreTest)
#include "ledger_store_test.moc"
