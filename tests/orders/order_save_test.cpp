// The order's save and delete: one transaction each, with the renumbering and
// carry-over, paper issue, receivable row and vouchers, and their refusals.

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "db/schema.h"
#include "figure_pairs.h"
#include "orders/order_delete.h"
#include "orders/order_postings.h"
#include "orders/order_record.h"
#include "orders/order_references.h"
#include "orders/order_save.h"
#include "stations.h"
#include "stock/paper_issue.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTest>

using orders::OrderSaveRequest;
using orders::OrderWrite;
using testsupport::insertRow;

namespace {

// Both numbers have eight digits, one fewer than drawn numbers such as 113010008, so an order
// stored under them doesn't shift the numbers the tests expect to be drawn.
const QString kN1 = QStringLiteral("11301001");
const QString kN2 = QStringLiteral("11301099");
// Under these inputs neither the pricing lock nor a missing right stops a save or delete. Tests of
// those refusals put their own inputs in place.
const orders::OrderLockInputs kAdmin{"0", "0", "admin", ""};

// A column name can't be a bound parameter, so it is quoted into the statement, while the number
// is bound. An order that isn't stored gives an invalid value, which the tests use to check
// whether it exists.
QVariant orderValue(const QString& no, const QString& column) {
    return db::scalar(
        QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(column)), {no});
}

int countWhere(const QString& table, const QString& column, const QString& value) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(db::ident(table), db::ident(column)),
                      {value})
        .toInt();
}

// Inserts the row directly, without the save, so no voucher, paper issue or receivable row comes
// with it. An empty finish date is stored as NULL. The printing amount is what the vouchers are
// later posted from.
void storeSavedOrder(const QString& no, const QString& finishDate = {}, double printing = 0) {
    insertRow(QStringLiteral("訂單作業"),
              {"訂單單號", "接單日期", "客戶代號", "印件名稱1", "台數", "完工日期", "印工小計"},
              QVariantList{no, "1130101", "C1", "型錄", "1", finishDate.isEmpty() ? QVariant() : finishDate,
                           printing});
}

// An update of a stored order as the window hands it over.
OrderSaveRequest updateOf(const QString& no) {
    // The fields repeat what storeSavedOrder stores, so a test's save changes just what the test
    // sets itself. The shown number names the stored row and the field holds the number typed; the
    // two differ only when an order is renumbered. Billing month, paper issue and loaded finish
    // date start empty.
    OrderSaveRequest r;
    r.write.kind = OrderWrite::Update;
    r.write.shownOrderNumber = no;
    auto& f = r.write.fields;
    f.訂單單號 = no;
    f.接單日期 = QStringLiteral("1130101");
    f.客戶代號 = QStringLiteral("C1");
    f.印件名稱1 = QStringLiteral("型錄");
    f.台數 = QStringLiteral("1");
    r.locks = kAdmin;
    return r;
}

// Without a typed number the save has to draw one. The shown number is cleared because no stored
// row stands behind a new order.
OrderSaveRequest newOrder(const QString& typedNumber = {}) {
    OrderSaveRequest r = updateOf(typedNumber);
    r.write.kind = OrderWrite::New;
    r.write.shownOrderNumber.clear();
    return r;
}

// The refusal a save or delete ended with, empty when it committed.
QString outcome(const std::function<void()>& step) {
    // Only db::Error counts as a refusal; any other exception leaves this function and fails the
    // test.
    try {
        step();
    } catch (const db::Error& e) {
        return e.message();
    }
    return {};
}

// Category, size and weight are the same here, in storeIssue and in withIssue, so papers differ by
// name alone. The quantity is passed as text, which lets a test store figures a double can't hold
// exactly.
void storeStock(const QString& code, const QString& name, const QString& quantity) {
    insertRow(QStringLiteral("紙品資料"), {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存數量"},
              QStringList{code, "公司紙", name, "全開", "80", quantity});
}

// The order's issue of `sheets` sheets of paper `name`, taken already from stock.
void storeIssue(const QString& issueNo, const QString& no, const QString& name, double sheets) {
    // WriteIssue writes the issue row without touching the stock, so the quantity given to
    // storeStock is what is left after this issue. With 1000 in stock and 600 issued here, an
    // order can take up to 1600 when it is saved again.
    stock::PaperIssue i;
    i.issueNumber = issueNo;
    i.orderNumber = no;
    i.kind = {"公司紙", name, "全開", "80", ""};
    i.quantity = core::Exact(sheets);
    db::Transaction tx;
    stock::WriteIssue(i);
    tx.commit();
}

QString stockQuantity(const QString& code) {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料" WHERE "紙品代號" = ?)"), {code})
        .toString();
}

// Uses the number of the first stored issue, so a save replaces that issue. The name, weight,
// category and size together must match a stock row, or the save is refused. The second quantity
// is left alone.
void withIssue(OrderSaveRequest& r, const QString& name, const QString& sheets) {
    r.issueNumber = QStringLiteral("113010001");
    r.paperCategory = QStringLiteral("公司紙");
    r.paperSize = QStringLiteral("全開");
    r.write.fields.用紙種類2 = name;
    r.write.fields.用紙種類1 = QStringLiteral("80");
    r.write.fields.用紙數量1 = sheets;
}

} // namespace

// Each test stores its rows directly, runs a save or delete through outcome() and then reads the
// tables again. An empty outcome means the step committed; otherwise the refusal's text is
// compared and the tables must be as they were. The request is built by updateOf or newOrder and
// then altered, so what a test sets on it is what the test is about.
class OrderSaveTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test and each data row. The rates of the two customers differ on purpose: 5
    // for C1 and 0 for C2 show whether a voucher's amount was worked out anew. The fixed day is
    // 1130115, in the month of the stored orders, so drawn numbers begin with 11301.
    void init() {
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "發票稅率"},
                  QVariantList{"C1", "ABC", 5.0});
        insertRow(QStringLiteral("客戶資料"), {"客戶代號", "客戶簡稱", "發票稅率"},
                  QVariantList{"C2", "XYZ", 0.0});
        core::setTodayForTests(QDate(2024, 1, 15));
    }
    // The day and the system settings live outside the database and would carry over into the next
    // test, so they are put back here, where Qt Test comes even after a failed comparison.
    void cleanup() {
        testsupport::pinTestDay();
        app::state().SystemSettings = {};
        testsupport::DbTestCase::cleanup();
    }

    // Guards against a table being forgotten: one that gains the column 訂單單號 fails here until it
    // is put in one of the two lists, either renumbered with the others or carried by a step of
    // its own. The tables named for deleting must be among them too.
    void declaredTablesCoverEveryOrderTable() {
        const QStringList declared = orders::RenumberedOrderTables() + orders::OrderTablesWithOwnStep();
        for (const QString& t : db::registry().tableNames())
            if (testsupport::columnsOf(t).contains(QStringLiteral("訂單單號")))
                QVERIFY2(declared.contains(t), qPrintable(t + " holds 訂單單號 but no step carries it"));
        for (const QString& t : orders::OrderDeletedTables() + orders::OrderDeleteBlockingTables())
            QVERIFY2(declared.contains(t), qPrintable(t));
    }

    void newOrderDrawsItsNumber() {
        // The next number follows the highest of its month: 11301 and 0007 give 11301 and 0008.
        insertRow(QStringLiteral("訂單作業"), {"訂單單號"}, QStringList{"113010007"});
        QString no;
        QCOMPARE(outcome([&] { no = orders::SaveOrderRecord(newOrder()); }), QString());
        QCOMPARE(no, QStringLiteral("113010008"));
        QCOMPARE(orderValue(no, "印件名稱1").toString(), QStringLiteral("型錄"));
    }

    void newOrderWithoutNumberToDraw() {
        // With this setting at 1 no number is drawn, so an order without a typed one is refused
        // instead of being stored with an empty key. The cleanup resets it.
        app::state().SystemSettings.Setting4 = QStringLiteral("1");
        QCOMPARE(outcome([] { orders::SaveOrderRecord(newOrder()); }),
                 QStringLiteral("「訂單單號」欄位不可為空白!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), 0);
        // A copy whose number could not be drawn nor was typed.
        storeSavedOrder(kN1);
        OrderSaveRequest copy = updateOf(kN1);
        copy.write.kind = OrderWrite::Copy;
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(copy); }),
                 QStringLiteral("「訂單單號」欄位不可為空白!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), 1);
    }

    // The copy dialog proposed a number another station has taken since: drawn anew.
    void copyKeepingTheProposalDrawsAgain() {
        storeSavedOrder(kN1);
        storeSavedOrder(QStringLiteral("113010001")); // the proposal, taken meanwhile
        OrderSaveRequest r = updateOf(kN1);
        r.write.kind = OrderWrite::Copy;
        // Number and proposal being equal tells the save that the user left the proposal as it
        // was, so it may be replaced. 0001 is taken, hence 0002.
        r.write.copyNumber = r.write.copyProposal = QStringLiteral("113010001");
        r.write.copyDate = QStringLiteral("1130110");
        QString saved;
        QCOMPARE(outcome([&] { saved = orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(saved, QStringLiteral("113010002"));
        // The copy records the order it was made from.
        QCOMPARE(orderValue(saved, "前單單號").toString(), kN1);
        // Typed over the proposal, a taken number is refused.
        r.write.copyNumber = saved;
        // The proposal is still 113010001 while the number is now 113010002, so it counts as typed
        // by the user, who must be told instead of getting another number.
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QStringLiteral("訂單單號重複!"));
    }

    void typedNumberTaken_data() {
        QTest::addColumn<bool>("renumber");
        QTest::newRow("new order") << false;
        QTest::newRow("renumbered order") << true;
    }
    void typedNumberTaken() {
        QFETCH(bool, renumber);
        storeSavedOrder(kN1);
        storeSavedOrder(kN2);
        // A row that a renumbering would carry along. It must still be under the old number after
        // the refusal, as must the titles of both orders.
        insertRow(QStringLiteral("訂單印工"), {"訂單單號"}, QStringList{kN1});
        OrderSaveRequest r = renumber ? updateOf(kN1) : newOrder(kN2);
        r.numberUnlocked = renumber;
        r.write.fields.訂單單號 = kN2;
        r.write.fields.印件名稱1 = QStringLiteral("changed");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QStringLiteral("訂單單號重複!"));
        QCOMPARE(countWhere("訂單印工", "訂單單號", kN1), 1);
        QCOMPARE(orderValue(kN1, "印件名稱1").toString(), QStringLiteral("型錄"));
        QCOMPARE(orderValue(kN2, "印件名稱1").toString(), QStringLiteral("型錄"));
    }

    // Changes number, finish date, title and customer in one save, because the steps build on each
    // other: rows move to the new number, and the issue, the billing lines and the voucher must be
    // found there and rewritten with the new values.
    void renumberCarriesEveryReference() {
        storeSavedOrder(kN1, QStringLiteral("1130105"), 1000);
        // An order copied from this one. Its link to the earlier order is not carried along and
        // keeps the old number, as checked below.
        insertRow(QStringLiteral("訂單作業"), {"訂單單號", "前單單號"}, QStringList{"later", kN1});
        for (const QString& t : orders::RenumberedOrderTables())
            insertRow(t, {"訂單單號"}, QStringList{kN1});
        // These two tables are filled apart from the loop because steps of their own carry them:
        // they take over the title as well as the number. Of the billing lines only the one of
        // category 訂單 gets the new title; the 加工 line keeps its text.
        insertRow(QStringLiteral("請款明細表"), {"訂單單號", "類別", "品名"},
                  QStringList{kN1, "訂單", "old"});
        insertRow(QStringLiteral("請款明細表"), {"訂單單號", "類別", "品名"},
                  QStringList{kN1, "加工", "keep"});
        insertRow(QStringLiteral("訂單頭手"), {"訂單單號", "印件名稱"}, QStringList{kN1, "old"});
        storeStock("P1", "道林紙", "1000");
        storeIssue("113010001", kN1, "道林紙", 100);
        QCOMPARE(outcome([] { orders::PostOrderVouchers(kN1, "1130105"); }), QString());

        OrderSaveRequest r = updateOf(kN1);
        r.numberUnlocked = true;
        // The date the order was loaded with tells the save that vouchers have been posted and are
        // to be moved, not posted for the first time.
        r.loadedFinishDate = QStringLiteral("1130105");
        r.write.fields.訂單單號 = kN2;
        r.write.fields.完工日期 = QStringLiteral("1130106");
        r.write.fields.印件名稱1 = QStringLiteral("月曆");
        r.write.fields.客戶代號 = QStringLiteral("C2");
        withIssue(r, "道林紙", "100");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());

        // Exactly one row under the new number: none was left behind and none was doubled.
        for (const QString& t : orders::RenumberedOrderTables()) {
            QCOMPARE(countWhere(t, "訂單單號", kN1), 0);
            QCOMPARE(countWhere(t, "訂單單號", kN2), 1);
        }
        QVERIFY(!orderValue(kN1, "訂單單號").isValid());
        QCOMPARE(orderValue("later", "前單單號").toString(), kN1);
        QCOMPARE(countWhere("請款明細表", "訂單單號", kN2), 2);
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT "品名" FROM "請款明細表" WHERE "類別" = '訂單')")).toString(),
            QStringLiteral("月曆"));
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT "品名" FROM "請款明細表" WHERE "類別" = '加工')")).toString(),
            QStringLiteral("keep"));
        QCOMPARE(
            db::scalar(QStringLiteral(R"(SELECT "印件名稱" FROM "訂單頭手" WHERE "訂單單號" = ?)"), {kN2})
                .toString(),
            QStringLiteral("月曆"));
        QCOMPARE(countWhere("紙品出庫", "訂單單號", kN2), 1);
        QCOMPARE(stockQuantity("P1"), QStringLiteral("1000")); // 100 back, 100 taken
        // The voucher is found by 銷 and the order number, so it must have moved to the new number.
        // Its ID still carries the first posting date 1130105, though its date is now 1130106.
        const auto voucher = accounting::ReadPostedVoucher("銷" + kN2);
        QVERIFY(voucher);
        QCOMPARE(voucher->id, QStringLiteral("11301050001"));
        QCOMPARE(voucher->date, QStringLiteral("1130106"));
        QCOMPARE(voucher->lines[0].debit.description, kN2 + QStringLiteral(",XYZ,印工"));
        // 1000 plus 5 per cent for C1. The new customer's rate is 0, so an amount worked out anew
        // would be 1000.
        QCOMPARE(voucher->lines[0].debit.amount, 1050.0); // amounts stay as posted
    }

    // The number stays, so the rows of the order stay under it, but a changed title must still
    // reach 訂單頭手.
    void numberLockedKeepsRowsWhereTheyAre() {
        storeSavedOrder(kN1);
        insertRow(QStringLiteral("訂單印工"), {"訂單單號"}, QStringList{kN1});
        insertRow(QStringLiteral("訂單頭手"), {"訂單單號", "印件名稱"}, QStringList{kN1, "old"});
        OrderSaveRequest r = updateOf(kN1);
        r.write.fields.印件名稱1 = QStringLiteral("月曆");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(countWhere("訂單印工", "訂單單號", kN1), 1);
        QCOMPARE(countWhere("訂單頭手", "印件名稱", "月曆"), 1);
    }

    // A situation is either a word that the test acts on or "field=value", which puts the value
    // into that field of the request. The message may be just a part of the refusal.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("priced lock, user without pricing right")
            << "priced" << QStringLiteral("此筆資料已有印工批價資料, 故無法「修改」或「刪除」!");
        QTest::newRow("deleted by another station")
            << "gone" << QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!");
        QTest::newRow("stock short") << "short"
                                     << QStringLiteral("此筆紙品的出庫數量大於庫存數！故無法儲存！");
        QTest::newRow("paper without stock row")
            << "unknown" << QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行儲存！");
        QTest::newRow("audited voucher would go") << "audited" << QStringLiteral("已審單");
        QTest::newRow("empty number") << "empty" << QStringLiteral("「訂單單號」欄位不可為空白!");
        // Quantities as a second program or an import would hand them over.
        const QString sheets = QStringLiteral("「來紙張數」不是正確的數字, 無法儲存!");
        // The largest double is about 1.8e308, so this figure would overflow to infinity.
        QTest::newRow("sheets beyond a double") << "用紙數量1=1e309" << sheets;
        QTest::newRow("sheets nan") << "用紙數量1=nan" << sheets;
        QTest::newRow("sheets inf") << "用紙數量1=inf" << sheets;
        QTest::newRow("sheets in full-width digits") << "用紙數量1=\uFF11\uFF15\uFF10\uFF10" << sheets;
        QTest::newRow("negative sheets")
            << "用紙數量1=-500" << QStringLiteral("「來紙張數」不可為負數, 無法儲存!");
        // Starts with a valid number, but a text is taken whole or not at all; it is not read as
        // 12.
        QTest::newRow("spare sheets with letters")
            << "用紙數量2=12abc" << QStringLiteral("「來紙張數(放數)」不是正確的數字, 無法儲存!");
        QTest::newRow("negative finished quantity")
            << "完工數量2=-1" << QStringLiteral("「完工數量」不可為負數, 無法儲存!");
        // Would be 100 if read as a floating-point number, yet an exponent is not accepted in a
        // quantity.
        QTest::newRow("pieces per sheet with an exponent")
            << "開數2=1e2" << QStringLiteral("「開數」不是正確的數字, 無法儲存!");
        QTest::newRow("colours of letters")
            << "色數正=abc" << QStringLiteral("「色數(正)」不是正確的數字, 無法儲存!");
    }
    void refusalsWriteNothing() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        // The stored state has something for each step to disturb: a title, a stock figure, an
        // issue and a posted voucher. The request below would change them and add a receivable
        // row, so a step left standing after a refusal shows up in the checks.
        storeSavedOrder(kN1, QStringLiteral("1130105"), situation == "priced" ? 120 : 1000);
        storeStock("P1", "道林紙", "1000");
        storeIssue("113010001", kN1, "道林紙", 600);
        QCOMPARE(outcome([] { orders::PostOrderVouchers(kN1, "1130105"); }), QString());
        OrderSaveRequest r = updateOf(kN1);
        r.loadedFinishDate = QStringLiteral("1130105");
        r.write.fields.完工日期 = QStringLiteral("1130105");
        r.write.fields.印件名稱1 = QStringLiteral("changed");
        r.billingMonth = QStringLiteral("11301");
        // Allowed by itself: 1000 in stock plus the 600 given back make 1600, enough for 1500.
        // Without a situation the save would therefore not fail for lack of paper.
        withIssue(r, "道林紙", "1500");
        if (situation == "priced") r.locks = {"1", "0", "", "0000000000"};
        if (situation == "gone") db::exec(QStringLiteral(R"(DELETE FROM "訂單作業")"));
        // 100 more than the 1600 available, but only once the earlier issue has been counted as
        // given back.
        if (situation == "short") r.write.fields.用紙數量1 = QStringLiteral("1700");
        if (situation == "unknown") r.write.fields.用紙種類2 = QStringLiteral("銅版紙");
        // Clearing the finish date would remove the voucher, and an audited voucher may not be
        // removed.
        if (situation == "audited") {
            db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
            r.write.fields.完工日期.clear();
        }
        if (situation == "empty") r.write.fields.訂單單號.clear();
        if (situation.contains(u'=')) {
            auto& f = r.write.fields;
            // The pointers lead into the request itself, so writing through them changes what is
            // saved. A name missing from this table would leave the request as it was, so a new
            // data row of this form needs its field here.
            const std::pair<const char*, QString*> fields[] = {{"用紙數量1", &f.用紙數量1},
                                                               {"用紙數量2", &f.用紙數量2},
                                                               {"完工數量2", &f.完工數量2},
                                                               {"開數2", &f.開數2},
                                                               {"色數正", &f.色數正}};
            for (const auto& [name, text] : fields)
                if (situation.section(u'=', 0, 0) == QString::fromUtf8(name))
                    *text = situation.section(u'=', 1);
        }

        QVERIFY2(outcome([&] { orders::SaveOrderRecord(r); }).contains(message), qPrintable(message));
        // Still the figure from before the save: the earlier issue was neither given back nor
        // replaced. The counts below show no receivable row added and the one voucher still in
        // place.
        QCOMPARE(stockQuantity("P1"), QStringLiteral("1000"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "請款銷帳單")")).toInt(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt(), 1);
        if (situation != "gone") QCOMPARE(orderValue(kN1, "印件名稱1").toString(), QStringLiteral("型錄"));
    }

    // A new order that takes no paper from stock: refused alike, no row stored. Quantities
    // whose boxes take any key keep their sign; blanks and grouping are read as val() reads them.
    void newOrderQuantities_data() {
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("plateSets");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("stored");
        QTest::newRow("negative sheets") << "-500"
                                         << "1" << QStringLiteral("「來紙張數」不可為負數, 無法儲存!") << 0.0;
        QTest::newRow("sheets beyond a double")
            << "1e309"
            << "1" << QStringLiteral("「來紙張數」不是正確的數字, 無法儲存!") << 0.0;
        QTest::newRow("sheets nan") << "nan"
                                    << "1" << QStringLiteral("「來紙張數」不是正確的數字, 無法儲存!") << 0.0;
        QTest::newRow("plate sets of letters")
            << "500"
            << "兩台" << QStringLiteral("「台數」不是正確的數字, 無法儲存!") << 0.0;
        // Blanks and the grouping comma are accepted, and the quantity is stored as 1500.
        QTest::newRow("grouped sheets, blanks around") << " 1,500 "
                                                       << "2" << QString() << 1500.0;
        // Unlike sheets, plate sets may be negative and are stored just as typed.
        QTest::newRow("plate sets below zero, as typed") << "500"
                                                         << "-1" << QString() << 500.0;
        // Past their columns: the field and what its column takes, never the figure.
        QTest::newRow("sheets of 32,767 nines")
            << QString(32767, u'9') << "1" << QStringLiteral("「來紙張數」最多只可輸入15位數字!") << 0.0;
        // Two characters, 32,764 zeros and a final 1 make 32,767 characters. The value is barely
        // above 1, so it is the length that is refused, not the size of the number.
        QTest::newRow("plate sets of 32,767 characters")
            << "500" << QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1")
            << QStringLiteral("「台數」最多只可輸入15位數字!") << 0.0;
    }
    void newOrderQuantities() {
        QFETCH(QString, sheets);
        QFETCH(QString, plateSets);
        QFETCH(QString, message);
        QFETCH(double, stored);
        OrderSaveRequest r = newOrder(kN1);
        r.write.fields.用紙數量1 = sheets;
        r.write.fields.台數 = plateSets;
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), message);
        // An accepted order leaves one row and a refused one none, so the stored figures can be
        // read only after acceptance.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(),
                 message.isEmpty() ? 1 : 0);
        if (!message.isEmpty()) return;
        QCOMPARE(db::val(orderValue(kN1, "用紙數量1")), stored);
        QCOMPARE(orderValue(kN1, "台數").toString(), plateSets);
    }

    // The order's store called straight with the figures of a box's length: each of its writers
    // refuses them at once, naming the first field and what its column takes, nothing written.
    void figuresPastTheirColumnsRefusedByName() {
        // Three fields are too long at once, and the refusal must name the sheets. The full save,
        // the record writer and the text check give the same answer, so none of them relies on a
        // caller having checked before.
        OrderSaveRequest r = newOrder(kN1);
        r.write.fields.用紙數量1 = QString(32767, u'9');
        r.write.fields.開數2 = QString(32767, u'9');
        r.write.fields.台數 = QStringLiteral("1.") + QString(32764, u'0') + QStringLiteral("1");
        const QString refusal = QStringLiteral("「來紙張數」最多只可輸入15位數字!");
        QElapsedTimer t;
        t.start();
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), refusal);
        QCOMPARE(outcome([&] { orders::WriteOrderRecord(r.write); }), refusal);
        QCOMPARE(outcome([&] { orders::CheckOrderTexts(r.write.fields); }), refusal);
        // The three refusals together must take under two seconds, so the length has to be turned
        // down before any costly work on the digits.
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), 0);
    }

    // The paper an order issues is its two quantities summed in decimal: over pairs of figures of
    // every split (sheets, so without their sign) that the order's runs and reams hold, saved one
    // after another in one transaction, the issue is their exact sum and the stock of 10^16
    // sheets less it.
    void issueSumsItsQuantitiesInDecimal() {
        // Kept as text because doubles above 2^53, about 9.007 × 10^15, no longer hold each whole
        // number: one sheet less than this stock would round back to the full figure, and a sum
        // done in doubles would be found out here.
        const QString stockBefore = QStringLiteral("10000000000000000");
        storeSavedOrder(kN1);
        storeStock("P1", "道林紙", stockBefore);
        // An issue of 0 sheets gives the first save a row to replace without any paper to give
        // back. Later saves return the previous issue first, so the stock is always measured
        // against the starting figure and does not shrink from pair to pair.
        storeIssue("113010001", kN1, "道林紙", 0);
        // Negative sheets are refused, so the sign is dropped and the pair's digits are tested
        // without it.
        const auto sheets = [](const QString& f) { return f.startsWith(u'-') ? f.mid(1) : f; };
        QStringList wrong;
        int saved = 0;
        // The saves run inside this one transaction. The loop goes on after a refusal, so a
        // refused save has to undo its own changes and leave the transaction usable.
        db::Transaction tx;
        for (const auto& [a, b] : testsupport::figurePairs()) {
            if (core::PastNumberColumn(a) || core::PastNumberColumn(b)) continue; // no box takes it
            OrderSaveRequest r = updateOf(kN1);
            withIssue(r, "道林紙", sheets(a));
            r.write.fields.用紙數量2 = sheets(b);
            // Quantities whose runs or reams are past their columns are refused as such.
            const QString refusal = outcome([&] { orders::SaveOrderRecord(r); });
            // Such a pair is passed over; any other refusal is a failure.
            if (refusal.contains(QStringLiteral("已超過欄位長度"))) continue;
            QCOMPARE(refusal, QString());
            ++saved;
            const QString sum = testsupport::figureSum(sheets(a), sheets(b));
            // Both sides are brought to the same plain notation before they are compared as text,
            // so a difference in writing doesn't count as a wrong sum.
            const QString issued = testsupport::plainFigure(
                db::scalar(QStringLiteral(R"(SELECT "出庫數量" FROM "紙品出庫" WHERE "出庫代號" = '113010001')"))
                    .toString());
            const QString left = testsupport::plainFigure(stockQuantity("P1"));
            // Mismatches are collected, not compared one by one, so a failure can show its extent
            // and the first five examples.
            if (issued != sum || left != testsupport::figureDifference(stockBefore, sum))
                wrong << QStringLiteral("(%1, %2): issued %3, left %4").arg(a, b, issued, left);
        }
        tx.commit();
        // Pairs are skipped above, so this makes sure that enough of them were really saved for
        // the result to mean something.
        QVERIFY2(saved > 1000, qPrintable(QString::number(saved)));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(saved)
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    void stockFollowsTheIssue() {
        storeSavedOrder(kN1);
        storeStock("P1", "道林紙", "1000");
        storeStock("P2", "銅版紙", "1000");
        storeIssue("113010001", kN1, "道林紙", 600);
        OrderSaveRequest r = updateOf(kN1);
        withIssue(r, "道林紙", "1500");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        // 1000 + 600 given back - 1500 taken = 100.
        QCOMPARE(stockQuantity("P1"), QStringLiteral("100"));
        // Saved again unchanged: the stored issue is given back first, so it nets to zero.
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(stockQuantity("P1"), QStringLiteral("100"));
        withIssue(r, "銅版紙", "800");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        // A change of paper touches two stock rows: the old paper gets its 1500 back, 100 + 1500 =
        // 1600, and the new one gives 800, 1000 - 800 = 200.
        QCOMPARE(stockQuantity("P1"), QStringLiteral("1600"));
        QCOMPARE(stockQuantity("P2"), QStringLiteral("200"));
        // A copy issues nothing.
        r.write.kind = OrderWrite::Copy;
        r.write.copyNumber = kN2;
        r.write.copyDate = QStringLiteral("1130110");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(stockQuantity("P2"), QStringLiteral("200"));
        QCOMPARE(countWhere("紙品出庫", "訂單單號", kN2), 0);
    }

    void receivableRowOfTheBillingMonth() {
        storeSavedOrder(kN1);
        // A row that already has money received. Saving an order into this month must find it and
        // leave the 500 alone, neither adding a second row nor resetting it.
        insertRow(QStringLiteral("請款銷帳單"), {"客戶代號", "請款年月", "已收金額"},
                  QVariantList{"C1", "11302", 500});
        OrderSaveRequest r = updateOf(kN1);
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString()); // unpriced: no month
        r.billingMonth = QStringLiteral("11301");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        // Saved twice with the same month: the row is added the first time and found the second.
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        r.billingMonth = QStringLiteral("11302");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        OrderSaveRequest n = newOrder(kN2);
        // A new order adds no receivable row, so 11303 must not appear in the result below.
        n.billingMonth = QStringLiteral("11303");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(n); }), QString());
        QSqlQuery q = db::exec(
            QStringLiteral(R"(SELECT "請款年月", "已收金額" FROM "請款銷帳單" ORDER BY "請款年月")"));
        QStringList rows;
        while (q.next())
            rows << db::text(q, 0) + u'/' + QString::number(db::val(q.value(1)));
        QCOMPARE(rows, (QStringList{"11301/0", "11302/500"}));
    }

    // The save compares the loaded finish date with the one being saved: a date where there was
    // none posts a voucher, a changed date moves it, and a cleared date removes it. The printing
    // amount of 1000 gives the voucher something to post.
    void vouchersFollowTheFinishDate() {
        storeSavedOrder(kN1, {}, 1000);
        auto vouchers = [] {
            return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業")")).toInt();
        };
        OrderSaveRequest r = updateOf(kN1);
        r.write.fields.完工日期 = QStringLiteral("1130105");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(vouchers(), 1);
        // Saved again before reloading: still one voucher.
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(vouchers(), 1);
        // Loaded with the date, date changed: the voucher moves to the new date, keeping its ID.
        r.loadedFinishDate = QStringLiteral("1130105");
        r.write.fields.完工日期 = QStringLiteral("1130107");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(accounting::ReadPostedVoucher("銷" + kN1)->id, QStringLiteral("11301050001"));
        QCOMPARE(accounting::ReadPostedVoucher("銷" + kN1)->date, QStringLiteral("1130107"));
        // The loaded date has to follow the last save, as it would when the window reloads the
        // order; clearing the field then takes the voucher and its detail lines away.
        r.loadedFinishDate = QStringLiteral("1130107");
        r.write.fields.完工日期.clear();
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), QString());
        QCOMPARE(vouchers(), 0);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt(), 0);
        // A new order never posts.
        OrderSaveRequest n = newOrder(kN2);
        n.write.fields.完工日期 = QStringLiteral("1130105");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(n); }), QString());
        QCOMPARE(vouchers(), 0);
    }

    // Two stations save new orders and post vouchers on one date at once.
    void twoStationsSaveAtOnce() {
        // Six orders, three for each station, so the stations never update the same order. What
        // they do compete for is the next order number and the next voucher ID.
        for (int i = 0; i < 6; ++i)
            storeSavedOrder(QStringLiteral("A%1").arg(i), {}, 100);
        db::closeConnection();
        const QStringList results = testsupport::runTwoStations([](int which) {
            QStringList out;
            for (int i = 0; i < 3; ++i) {
                out << orders::SaveOrderRecord(newOrder());
                OrderSaveRequest r = updateOf(QStringLiteral("A%1").arg(which * 3 + i));
                r.write.fields.完工日期 = QStringLiteral("1130105");
                orders::SaveOrderRecord(r);
            }
            return out;
        });
        // A number drawn twice would make the set smaller than six.
        QCOMPARE(QSet<QString>(results.begin(), results.end()).size(), 6);
        for (const QString& no : results)
            QVERIFY2(no.startsWith(QStringLiteral("11301")), qPrintable(no));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(DISTINCT "ID") FROM "轉帳傳票作業")")).toInt(), 6);
        // Six different IDs of which the highest ends in 0006 leave no room for a gap: they run
        // from 0001 to 0006.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT MAX("ID") FROM "轉帳傳票作業")")).toString(),
                 QStringLiteral("11301050006"));
    }

    // One data row for each blocking table, so a table added to that list is tested without a
    // change here.
    void deleteBlocked_data() {
        QTest::addColumn<QString>("table");
        for (const QString& t : orders::OrderDeleteBlockingTables())
            QTest::newRow(qPrintable(t)) << t;
    }
    void deleteBlocked() {
        QFETCH(QString, table);
        storeSavedOrder(kN1);
        insertRow(table, {"訂單單號"}, QStringList{kN1});
        // Belongs to the order but does not block. It must survive, which shows that a refused
        // delete has removed nothing along the way.
        insertRow(QStringLiteral("訂單印工"), {"訂單單號"}, QStringList{kN1});
        QCOMPARE(outcome([] { orders::DeleteOrderRecord(kN1, kAdmin); }),
                 QStringLiteral("因為此筆訂單資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
        QVERIFY(orderValue(kN1, "訂單單號").isValid());
        QCOMPARE(countWhere("訂單印工", "訂單單號", kN1), 1);
    }

    void deleteRemovesEverythingAndGivesPaperBack() {
        storeSavedOrder(kN1, QStringLiteral("1130105"), 1000);
        storeSavedOrder(kN2, QStringLiteral("1130105"), 500);
        // One row of the order in each table the delete empties. The order itself has been stored
        // above, so its own table is left out.
        for (const QString& t : orders::OrderDeletedTables())
            if (t != QStringLiteral("訂單作業")) insertRow(t, {"訂單單號"}, QStringList{kN1});
        insertRow(QStringLiteral("排程資料"), {"排程單號"}, QStringList{"S1"});
        insertRow(QStringLiteral("排程資料"), {"排程單號"}, QStringList{"S2"});
        // Has no condition and so changes whatever lines exist, at this point just the one from
        // the loop. It must come before the two lines of S2 are added, or they would end up under
        // S1.
        db::exec(QStringLiteral(R"(UPDATE "排程明細" SET "排程單號" = 'S1')"));
        insertRow(QStringLiteral("排程明細"), {"訂單單號", "排程單號"}, QStringList{kN1, "S2"});
        insertRow(QStringLiteral("排程明細"), {"訂單單號", "排程單號"}, QStringList{kN2, "S2"});
        insertRow(QStringLiteral("收紙收版資料"), {"單號"}, QStringList{"R1"});
        // Ties the line from the loop to R1, which then has no other line and must go together
        // with it.
        db::exec(QStringLiteral(R"(UPDATE "收紙收版明細" SET "單號" = 'R1')"));
        insertRow(QStringLiteral("請款銷帳單"), {"客戶代號", "請款年月", "已收金額"},
                  QVariantList{"C1", "11301", 0});
        storeStock("P1", "道林紙", "1000");
        storeStock("P2", "銅版紙", "1000");
        // Two issue rows of the order, of two papers: each goes back to its own kind.
        storeIssue("113010001", kN1, "道林紙", 300);
        // Half a sheet more than a whole number, to show that fractions come back too: 1000 +
        // 200.5 = 1200.5.
        storeIssue("113010002", kN1, "銅版紙", 200.5);
        QCOMPARE(outcome([] {
                     orders::PostOrderVouchers(kN1, "1130105");
                     orders::PostOrderVouchers(kN2, "1130105");
                 }),
                 QString());

        QCOMPARE(outcome([] { orders::DeleteOrderRecord(kN1, kAdmin); }), QString());
        for (const QString& t : orders::OrderDeletedTables() + QStringList{"紙品出庫"})
            QCOMPARE(countWhere(t, "訂單單號", kN1), 0);
        QCOMPARE(stockQuantity("P1"), QStringLiteral("1300"));
        QCOMPARE(stockQuantity("P2"), QStringLiteral("1200.5"));
        // S1 had no line but the deleted order's and goes with it. S2 still holds a line of the
        // other order, so it stays with that one line.
        QCOMPARE(countWhere("排程資料", "排程單號", "S1"), 0);
        QCOMPARE(countWhere("排程資料", "排程單號", "S2"), 1);
        QCOMPARE(countWhere("排程明細", "排程單號", "S2"), 1);
        QCOMPARE(countWhere("收紙收版資料", "單號", "R1"), 0);
        // The receivable row belongs to the customer and month, not to one order, so it outlives
        // the delete.
        QCOMPARE(countWhere("請款銷帳單", "客戶代號", "C1"), 1);
        QVERIFY(!accounting::ReadPostedVoucher("銷" + kN1));
        QVERIFY(accounting::ReadPostedVoucher("銷" + kN2));
        // The two lines left are those of the other order's voucher; the deleted one's are gone
        // along with its head row.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")")).toInt(), 2);
    }

    void deleteRefusals_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete right") << "right" << QStringLiteral("您的權限不可刪除！");
        QTest::newRow("audited voucher") << "audited" << QStringLiteral("已審單");
        QTest::newRow("gone already") << "gone" << QStringLiteral("此筆訂單已被其他使用者刪除!");
    }
    void deleteRefusals() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        storeSavedOrder(kN1, QStringLiteral("1130105"), 1000);
        storeStock("P1", "道林紙", "1000");
        storeIssue("113010001", kN1, "道林紙", 300);
        QCOMPARE(outcome([] { orders::PostOrderVouchers(kN1, "1130105"); }), QString());
        orders::OrderLockInputs locks = kAdmin;
        // Without the admin name the rights text decides, and with this one deleting is refused.
        if (situation == "right") locks = {"0", "0", "", "0000000001"};
        if (situation == "audited") db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "審單" = 'V')"));
        // Asks for a number that isn't stored, as if another station had been quicker. The order
        // that is stored must not be touched.
        const QString no = situation == "gone" ? QStringLiteral("none") : kN1;
        QVERIFY2(outcome([&] { orders::DeleteOrderRecord(no, locks); }).contains(message),
                 qPrintable(message));
        QVERIFY(orderValue(kN1, "訂單單號").isValid());
        // 1300 here would mean that the paper was given back though the order stayed.
        QCOMPARE(stockQuantity("P1"), QStringLiteral("1000"));
        QCOMPARE(countWhere("紙品出庫", "訂單單號", kN1), 1);
        QVERIFY(accounting::ReadPostedVoucher("銷" + kN1));
    }

    // The order date is checked by the save itself, whoever calls it: nothing is written.
    void badOrderDateRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("orderDate");
        QTest::addColumn<QString>("finishDate");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("「接單日期」日期輸入錯誤!");
        for (const char* kind : {"new", "update"}) {
            // An empty date is reported as a required field that is missing, not as a wrong date.
            QTest::addRow("%s empty", kind) << kind << "" << "" << "「客戶」、「接單日期」欄位不可為空白!";
            QTest::addRow("%s month 13", kind) << kind << "1131301" << "" << bad;
            QTest::addRow("%s letters", kind) << kind << "abcdefg" << "" << bad;
            // Year and month without a day: a valid month does not make a valid date.
            QTest::addRow("%s too short", kind) << kind << "11301" << "" << bad;
            // 30 February, with a valid order date beside it, so the message must name the finish
            // date.
            QTest::addRow("%s bad finish date", kind) << kind << "1130101" << "1130230" << "「完工日期」日期輸入錯誤!";
        }
    }
    void badOrderDateRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, orderDate);
        QFETCH(QString, finishDate);
        QFETCH(QString, message);
        storeSavedOrder(kN1);
        OrderSaveRequest r = kind == u"new" ? newOrder() : updateOf(kN1);
        r.write.fields.接單日期 = orderDate;
        r.write.fields.完工日期 = finishDate;
        r.write.fields.印件名稱1 = QStringLiteral("改過");
        QCOMPARE(outcome([&] { orders::SaveOrderRecord(r); }), message);
        // One row for both kinds: the new order was not added, and the stored one, checked below,
        // kept its title and date.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單作業")")).toInt(), 1);
        QCOMPARE(orderValue(kN1, "印件名稱1").toString(), QStringLiteral("型錄"));
        QCOMPARE(orderValue(kN1, "接單日期").toString(), QStringLiteral("1130101"));
    }
};

ZANTHE_TEST_CLASS(OrderSaveTest)
#include "order_save_test.moc"
