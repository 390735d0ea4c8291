// Extra charges, the pricing flag, two stations pricing at once, and the
// pricing window driven offscreen.

#include "../ui/ui_testkit.h"
#include "accounting/posting.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/delivery_details.h"
#include "orders/extra_charges_store.h"
#include "orders/extra_charges_window.h"
#include "orders/order_save.h"
#include "orders/order_window.h"
#include "orders/pricing_flag_dialog.h"
#include "orders/pricing_print_page.h"
#include "orders/pricing_store.h"
#include "orders/pricing_window.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testchart.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/sheet_grid.h"
#include "window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using orders::ExtraCharges;
using orders::ExtraLine;
using orders::OrderLockInputs;

namespace {

// The first two values are lock settings, both off here. flag() sets the first to "1" and gets the
// already-priced refusal; lockedSaveWritesNothing() sets the second to "1" and gets the
// audited-order refusal. Saves made with kAdmin are the ones expected to go through.
const OrderLockInputs kAdmin{"0", "0", "admin", ""};

// Stores one order for customer C1, and C1 itself unless withCustomer is false. Pass false once C1
// exists, as twoStationsPriceOneDate() does for its further orders, or the customer would be
// inserted again. Later expectations rest on these figures: tax 5, cash discount 95, 4 + 0
// colours, 2.5 台數 and a quantity of 10. Changing one of them changes amounts checked far below.
void storePricedShop(const QString& order, const QString& date = {}, bool withCustomer = true) {
    if (withCustomer)
        testsupport::insertRow(QStringLiteral("客戶資料"),
                               {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
                                QStringLiteral("發票稅率"), QStringLiteral("現金折扣率"),
                                QStringLiteral("結帳日"), QStringLiteral("聯絡人")},
                               QVariantList{"C1", "甲印刷", 5.0, "95", "31", "王先生"});
    // The unit is stored as 千車計, while the pricing window is expected to show 千車 for it;
    // priceSaveExtraAndFlag() checks that reading.
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"),
                            QStringLiteral("印件名稱1"), QStringLiteral("開數1"), QStringLiteral("色數正"),
                            QStringLiteral("色數反"), QStringLiteral("台數"), QStringLiteral("完工數量1"),
                            QStringLiteral("完工數量2"), QStringLiteral("完工日期")},
                           QVariantList{order, "C1", "型錄", "菊8K", "4", "0", "2.5", "千車計", 10.0, date});
}

int rows(const QString& sql, const QVariantList& args = {}) {
    return db::scalar(sql, args).toInt();
}

// Every row a query gives, as text (a missing value marked), in its order.
QStringList storedRows(const QString& sql, const QVariantList& args) {
    // Rows keep the order of the query, so a caller that compares two results needs an ORDER BY
    // wherever several rows can come back.
    QSqlQuery q = db::exec(sql, args);
    QStringList out;
    while (q.next()) {
        QStringList fields;
        // The width is taken from the result, so a SELECT * brings in all columns and a change in
        // one of them shows. Null gets its own mark because toString() would turn it into the same
        // empty text as a stored empty string.
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << fields.join(u'|');
    }
    return out;
}

// What a pricing save writes for the order: its amount, its printing-work row, its billing
// line, its voucher's lines and the customer's price bands.
QStringList pricingWritten(const QString& order) {
    // A snapshot for comparing one save with the next: walkedAgainKeepsThePricing() takes it after
    // the first save and expects the same list after two more. The voucher's ID is part of it, so
    // a later save that drew a new voucher number would fail the comparison even with equal
    // amounts.
    QStringList out;
    // Each query has the order number as its one placeholder, so the loop can bind them alike. The
    // voucher is found by its 單號, 銷 followed by the order number. Price bands belong to a
    // customer, so the last query goes from the order to its customer first.
    for (const char* sql :
         {R"(SELECT "印工小計", "完工日期" FROM "訂單作業" WHERE "訂單單號" = ?)",
          R"(SELECT * FROM "訂單印工" WHERE "訂單單號" = ?)",
          R"(SELECT * FROM "請款明細表" WHERE "訂單單號" = ? ORDER BY "類別", "序")",
          R"(SELECT h."ID", h."DATE", l."NO", l."借方代號", l."借方金額", l."說明", l."貸方代號", l."貸方金額"
                               FROM "轉帳傳票作業" h JOIN "轉帳傳票作業明細" l ON l."ID" = h."ID"
                               WHERE h."單號" = '銷' || ? ORDER BY l."NO")",
          R"(SELECT "印刷尺寸", "種類", "數量1", "數量2", "單價" FROM "客戶單價明細"
                               WHERE "客戶代號" = (SELECT "客戶代號" FROM "訂單作業" WHERE "訂單單號" = ?)
                               ORDER BY "序")"})
        out += storedRows(QString::fromUtf8(sql), {order});
    return out;
}

} // namespace

// Tests the extra-charge and pricing-flag store functions directly, with no window open. Amounts
// are checked first as plain calculations, then through what a save leaves in the line tables, the
// billing table, the order's subtotals and the vouchers.
class ExtraChargesTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function and again for each data row, so A1 is stored
    // anew every time. It hides the init() of the base class, which is why that one is called by
    // name, before anything is inserted.
    void init() {
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
        storePricedShop("A1");
    }

    // The kind travels through the table as an int and is cast back to ExtraCharges in the test.
    // The row names of lineAmount_data() tell which is which: 0 is 另收1 and 1 is 另收2.
    void cellText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("數量 to cents") << 0 << "數量"
                                       << "1.234"
                                       << "1.23";
        QTest::newRow("單價 to mils") << 0 << "單價"
                                      << "12.3456"
                                      << "12.346";
        QTest::newRow("emptied 數量") << 0 << "數量"
                                      << ""
                                      << "0";
        // The comma counts as a grouping mark. A reading that stopped at it would give 1 in place
        // of 1000.
        QTest::newRow("grouping read whole") << 0 << "數量"
                                             << "1,000"
                                             << "1000";
        // Colour counts carry one decimal even when whole, the same form lineAmount_data() feeds
        // in as "2.0".
        QTest::newRow("正色 keeps its zero") << 1 << "正色"
                                             << "2"
                                             << "2.0";
        // A text column is not trimmed: the blank on either side has to come back.
        QTest::newRow("內容 as typed") << 1 << "內容"
                                       << " 燙金 "
                                       << " 燙金 ";
    }
    void cellText() {
        QFETCH(int, kind);
        QFETCH(QString, heading);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // The column is looked up by its heading, so these rows do not depend on where a column
        // stands in the grid.
        const auto& k = orders::ExtraChargesOf(ExtraCharges(kind));
        QCOMPARE(orders::ExtraCellText(k.columns[orders::ExtraColumnIndex(k, heading)], typed), expected);
    }

    void lineAmount_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("expected");
        // 3 × 10 = 30, and 95 % of that is 28.5. The expected 29 tells rounding half away from
        // zero from rounding to the even neighbour, which would give 28.
        QTest::newRow("另收1 28.5 away from zero")
            << 0 << QStringList{"x", "3", "", "10", ""} << 95.0 << "29";
        // The two colour counts are added, not multiplied: (2 + 2) × 3 × 10 = 120, and 95 % gives
        // 114. The 0.5 is below 1 and is left out of the product; with it the result would be 57.
        QTest::newRow("另收2 factors below 1 left out")
            << 1 << QStringList{"x", "2.0", "2.0", "0.5", "3", "", "10", ""} << 95.0 << "114";
        // A colour sum of 0 is left out as well, so the amount is 2 × 3 × 10 = 60 and not 0.
        QTest::newRow("另收2 no colours")
            << 1 << QStringList{"x", "0", "0", "2", "3", "", "10", ""} << 100.0 << "60";
        // Blank factors are left out like those below 1: 1 × 11 at 95 % is 10.45. Here the cents
        // stay, while 另收1 rounds to a whole figure.
        QTest::newRow("另收2 keeps cents")
            << 1 << QStringList{"x", "1", "0", "", "", "", "11", ""} << 95.0 << "10.45";
    }
    void lineAmount() {
        QFETCH(int, kind);
        QFETCH(QStringList, line);
        QFETCH(double, percent);
        QFETCH(QString, expected);
        QCOMPARE(orders::ExtraLineAmount(ExtraCharges(kind), line, percent), expected);
    }

    // The names cross over here. Rotary is 另收2: its lines go to 訂單另收, its billing category is 另收
    // and its voucher starts with 輪轉. Receipts stores into 訂單收項 with the category 收項, and its
    // voucher is the one that starts with 另收. Mixing them up would make the counts below look
    // wrong.
    void saveReplacesOnlyItsCategory() {
        // The printing price is saved first so that A1 has a 訂單 billing line and a 銷 voucher. Both
        // must survive the extra-charge saves that follow.
        orders::SaveOrderPricing({"A1",
                                  {"4", "0", "2", "10", "千車", "300", "24000", "11512", {}, "2", "0"},
                                  "1151217",
                                  false,
                                  kAdmin,
                                  false});
        const QVector<ExtraLine> first{{"燙金", "4", "0", "1", "2", "令", "50.5", "404"},
                                       {"上光", "0", "0", "", "1", "車", "100.4", "100.4"}};
        orders::SaveExtraCharges(ExtraCharges::Rotary, "A1", first, "1151217", kAdmin);
        orders::SaveExtraCharges(ExtraCharges::Receipts, "A1", {{"運費", "1", "趟", "300", "300"}}, "1151217",
                                 kAdmin);
        // Kept from before the second save, to prove below that saving again reuses the voucher
        // and does not post a new one.
        const QString id = accounting::ReadPostedVoucher("輪轉A1")->id;
        // The second save of 另收2 replaces its own lines and keeps its voucher number.
        orders::SaveExtraCharges(ExtraCharges::Rotary, "A1", {first[1], {"", "", "", "", "", "", "", ""}},
                                 "1151218", kAdmin);
        // The second save passed 上光 and a wholly blank line. A count of 1 means that 燙金 was
        // removed and the blank line was not stored.
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "訂單另收")"), 1);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "訂單收項")"), 1);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "請款明細表" WHERE "類別" = '訂單')"), 1);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "請款明細表" WHERE "類別" = '收項')"), 1);
        // 上光 was the second line in the first save and is now the only one, so its 序 must be 1
        // again. The text "0+0" is put together from its two colour counts.
        QCOMPARE(db::scalar(
                     R"(SELECT "正反色" || '|' || "列印順序" || '|' || "序" || '|' || "小計" FROM "請款明細表"
                               WHERE "類別" = '另收')")
                     .toString(),
                 QStringLiteral("0+0|2|1|100.4"));
        // The order holds the sum of the lines just saved. After the first save that was 404 +
        // 100.4 = 504.4; the second save must bring it down to 100.4 and not add to it.
        QCOMPARE(db::val(db::scalar(R"(SELECT "另收小計2" FROM "訂單作業")")), 100.4);
        const auto v = accounting::ReadPostedVoucher("輪轉A1");
        QCOMPARE(v->id, id);
        // 100.4 at 5 %: tax 5 on the whole, so the sides meet at 105.4.
        QCOMPARE(v->lines[0].debit.amount, 105.4);
        // 5 % of 100.4 is 5.02, which rounds to 5. The charge and its tax are credited on separate
        // lines, and together they must equal the single debit. QCOMPARE compares doubles with a
        // tolerance, so the sum need not match bit for bit.
        QCOMPARE(v->lines[0].credit.amount + v->lines[1].credit.amount, 105.4);
        QCOMPARE(v->lines[0].debit.description, QStringLiteral("A1,甲印刷,輪轉台"));
        QVERIFY(accounting::ReadPostedVoucher("另收A1"));
        QVERIFY(accounting::ReadPostedVoucher("銷A1"));
    }

    // Saving no lines acts as a deletion: the stored lines, the billing lines and the voucher go,
    // and the order's subtotal returns to 0. A1 has no printing price in this test, so the billing
    // table must end up wholly empty.
    void emptyGridRemovesAll() {
        orders::SaveExtraCharges(ExtraCharges::Receipts, "A1", {{"運費", "1", "趟", "300", "300"}}, "1151217",
                                 kAdmin);
        orders::SaveExtraCharges(ExtraCharges::Receipts, "A1", {}, "1151217", kAdmin);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "訂單收項")"), 0);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "請款明細表")"), 0);
        QVERIFY(!accounting::ReadPostedVoucher("另收A1"));
        QCOMPARE(db::val(db::scalar(R"(SELECT "另收小計1" FROM "訂單作業")")), 0.0);
    }

    void lockedSaveWritesNothing() {
        // The refusal needs both halves that are set here: the order marked V in 審單 and the second
        // lock value at "1" in the call below.
        db::exec(R"(UPDATE "訂單作業" SET "審單" = 'V')");
        QString shown;
        try {
            orders::SaveExtraCharges(ExtraCharges::Receipts, "A1", {{"運費", "1", "趟", "300", "300"}},
                                     "1151217", {"0", "1", "admin", ""});
        } catch (const orders::PricingRefused& e) {
            shown = e.message();
        }
        // If nothing is thrown, shown stays empty and this comparison fails, so a save that slips
        // through is caught here as well as by the row count.
        QCOMPARE(shown, QStringLiteral("此筆資料已審單, 故無法「修改」!"));
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "訂單收項")"), 0);
    }

    // The last row is the refused one: the first lock setting is "1" and the order already has a
    // printing amount of 100. The first row has the same amount with the setting off and must
    // pass.
    void flag_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("setting1");
        QTest::addColumn<double>("printing");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("printing flag") << 0 << "0" << 100.0 << "";
        QTest::newRow("contract flag") << 1 << "0" << 0.0 << "";
        QTest::newRow("priced lock") << 0 << "1" << 100.0
                                     << "此筆資料已有印工批價資料, 故無法「修改」或「刪除」!";
    }
    void flag() {
        QFETCH(int, flag);
        QFETCH(QString, setting1);
        QFETCH(double, printing);
        QFETCH(QString, refusal);
        // The stored flag has a blank on each side on purpose: reading must still take it as set.
        // Only the printing flag is stored here, so the contract flag starts out unset.
        db::exec(R"(UPDATE "訂單作業" SET "印工小計" = ?, "印工批價" = ' Y ')", {printing});
        const auto f = orders::PricingFlag(flag);
        QCOMPARE(orders::ReadPricingFlag("A1", f), std::optional<bool>(f == orders::PricingFlag::Printing));
        QString shown;
        try {
            orders::SavePricingFlag("A1", f, true, {setting1, "0", "", ""});
        } catch (const orders::PricingRefused& e) {
            shown = e.message();
        }
        QCOMPARE(shown, refusal);
        // After a save that passed, the flag is set. After the refused one it stands as before,
        // and for the printing flag that is already set by the ' Y ' stored above.
        QCOMPARE(orders::ReadPricingFlag("A1", f),
                 std::optional<bool>(refusal.isEmpty() || f == orders::PricingFlag::Printing));
        // An order that does not exist gives an empty optional, which is not the same answer as a
        // flag that is false.
        QCOMPARE(orders::ReadPricingFlag("none", f), std::optional<bool>());
    }

    // Two stations pricing orders of one date at once: distinct voucher numbers, nothing lost.
    void twoStationsPriceOneDate() {
        // Skipped on other backends, since both stations have to write at the same moment.
        if (testsupport::testBackend() != db::Backend::PostgreSQL)
            QSKIP("two writers at once need PostgreSQL");
        constexpr int kEach = 5;
        // All orders are stored before the stations start. Station 0 prices S0 to S4 and station 1
        // prices T0 to T4, so they never share an order and meet only where voucher numbers are
        // given out for the same date. C1 is there from init(), hence the false.
        for (int i = 0; i < kEach; ++i)
            for (const char* prefix : {"S", "T"})
                storePricedShop(QString::fromUtf8(prefix) + QString::number(i), {}, false);
        const QStringList ids = testsupport::runTwoStations([](int which) {
            QStringList out;
            for (int i = 0; i < kEach; ++i) {
                const QString order =
                    (which == 0 ? QStringLiteral("S") : QStringLiteral("T")) + QString::number(i);
                orders::SaveOrderPricing({order,
                                          {"4", "0", "2", "10", "千車", "300", "1000", "11512", {}, "2", "0"},
                                          "1151217",
                                          false,
                                          kAdmin,
                                          false});
                // The number is read back from the posted voucher after each save, so the list
                // holds what was stored and not what a station believed it had drawn.
                out << accounting::ReadPostedVoucher(QStringLiteral("銷") + order)->id;
            }
            return out;
        });
        QCOMPARE(ids.size(), 2 * kEach);
        // A number given to two orders would appear once in the set and bring its size below 10.
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 2 * kEach);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "轉帳傳票作業")"), 2 * kEach);
        // Ten vouchers with two lines each make 20 lines, which is 4 × 5. With the billing count
        // below, this shows that neither station's rows overwrote the other's.
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細")"), 4 * kEach);
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "請款明細表")"), 2 * kEach);
    }
};

// Drives the order, pricing and extra-charge windows through their widgets, by keys and clicks,
// then reads the database. ScriptedMessages takes the place of the message boxes: a test queues
// its answers before the step that asks and reads the texts afterwards. Dialogs opened on the way
// are handled by a function armed beforehand with onNextModal().
class PricingWindowTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        testsupport::loadTestChart();
        storePricedShop("A1", "1151217");
        // The band that A1's price is proposed from: 菊8K and 千車計 match the order, and its quantity
        // of 10 lies within 0 to 100, giving 300. It is stored under customer 0000, while A1
        // belongs to C1, who has no band here.
        testsupport::insertRow(QStringLiteral("客戶單價明細"),
                               {QStringLiteral("客戶代號"), QStringLiteral("印刷尺寸"),
                                QStringLiteral("種類"), QStringLiteral("數量1"), QStringLiteral("數量2"),
                                QStringLiteral("單價"), QStringLiteral("序")},
                               QVariantList{"0000", "菊8K", "千車計", "0", "100", "300", 1});
        // A reference to state shared by the whole process, so what is set here would carry into
        // later tests; cleanup() puts back a fresh one.
        auto& st = app::state();
        st.SystemSettings.Setting2 = QString();
        st.SystemSettings.Setting18 = QString();
        st.UserRights.AdminUserName = QStringLiteral("admin");
    }
    // Some tests move the current day and change the shared state. Undoing that here and not at
    // the end of each test matters because a failed QCOMPARE returns from the test at once, while
    // cleanup() still runs.
    void cleanup() {
        testsupport::pinTestDay();
        app::state() = {};
        DbTestCase::cleanup();
    }

    // The finish-date button sets today and prices only when every condition holds.
    void finishDateButton_data() {
        // Pricing is expected only with setting10 at "1", the pricing right present, no amount
        // stored yet and no typing left unsaved. The 34200 is worked out in
        // priceSaveExtraAndFlag(): 300 × 4 × 3 × 10 × 0.95.
        QTest::addColumn<QString>("setting10");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<double>("storedAmount");
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("typing"); // 0 none, 1 kept when asked, 2 dropped when asked
        // clang-format off
        QTest::newRow("prices")                 << "1" << "11111111" << 0.0 << 34200.0 << 0;
        QTest::newRow("automatic pricing off")  << "0" << "11111111" << 0.0 << 0.0 << 0;
        // Differs from the first row only in the last digit of the rights text, so that digit
        // alone must stop the pricing.
        QTest::newRow("no pricing right")       << "1" << "11111110" << 0.0 << 0.0 << 0;
        // An amount already stored stays as it is: 5 must not be replaced by 34200.
        QTest::newRow("already priced")         << "1" << "11111111" << 5.0 << 5.0 << 0;
        QTest::newRow("unsaved typing kept")    << "1" << "11111111" << 0.0 << 0.0 << 1;
        QTest::newRow("unsaved typing dropped") << "1" << "11111111" << 0.0 << 34200.0 << 2;
        // clang-format on
    }
    void finishDateButton() {
        QFETCH(QString, setting10);
        QFETCH(QString, rights);
        QFETCH(double, storedAmount);
        QFETCH(double, amount);
        QFETCH(int, typing);
        ScriptedMessages messages;
        // Dates are stored in the ROC calendar, where the year is the Western one less 1911:
        // 2026-12-18 is 1151218. That differs from the 1151217 A1 was stored with, so the button's
        // date cannot be mistaken for the old one.
        core::setTodayForTests(QDate(2026, 12, 18));
        db::exec(R"(UPDATE "訂單作業" SET "印工小計" = ?, "完工日期" = NULL)", {storedAmount});
        auto& st = app::state();
        st.SystemSettings.Setting10 = setting10;
        st.UserRights.DetailRightsOrders = rights;
        // The code and the request to view a record are set before the window is made, so that it
        // opens on A1 in 修改 mode, as checked below.
        st.Lookup.PickedCode = QStringLiteral("A1");
        st.OpenAtRecord.ViewRecordRequested = true;
        auto* w = new orders::OrderWindow;
        w->show();
        w->activateWindow();
        // Focus and typed keys need an active window, so the test waits here before it touches a
        // box.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        if (typing) {
            QLineEdit* name = w->findChild<QLineEdit*>(QStringLiteral("txt印件名稱1"));
            name->setFocus();
            QTest::keyClicks(name, "X");
            // The answer has to be queued before the click, because the question comes up during
            // it. Yes drops the typing and lets the pricing go on; no keeps the typing and stops
            // the pricing.
            messages.answers << (typing == 2);
        }
        w->findChild<QPushButton*>(QStringLiteral("cmd完工日期"))->click();
        QCOMPARE(messages.texts().contains(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?")), typing != 0);
        // Checked in each row: the date goes into the box even where the pricing is not carried
        // out.
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txt完工日期"))->text(), QStringLiteral("1151218"));
        QCOMPARE(db::val(db::scalar(R"(SELECT "印工小計" FROM "訂單作業")")), amount);
        // A voucher exists only where the button did the pricing. In the row with 5 stored there
        // is an amount but no 銷 voucher.
        QCOMPARE(accounting::ReadPostedVoucher("銷A1").has_value(), amount == 34200.0);
        delete w;
    }

    // 離開 and Esc ask before typing is dropped, only when something was typed since the
    // load or the last save.
    void leavingAsksOnlyAfterTyping_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("asked");
        QTest::newRow("as loaded") << false << false << false;
        QTest::newRow("typed") << true << false << true;
        QTest::newRow("typed and saved") << true << true << false;
    }
    void leavingAsksOnlyAfterTyping() {
        QFETCH(bool, typed);
        QFETCH(bool, saved);
        QFETCH(bool, asked);
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (typed) {
            QLineEdit* price = w.findChild<QLineEdit*>(QStringLiteral("txt單價"));
            price->setFocus();
            // Typing at the end of the proposed price makes a real change, 300 into 3005, so the
            // window has something unsaved.
            QTest::keyClick(price, Qt::Key_End);
            QTest::keyClicks(price, "5");
        }
        if (saved) QTest::keyClick(&w, Qt::Key_F8);
        // Clears away what the F8 save announced, so that the texts checked below come from
        // leaving alone.
        messages.clear();
        messages.answers = {false};
        w.findChild<QAction*>(QStringLiteral("exit"))->trigger();
        QCOMPARE(messages.texts().contains(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?")), asked);
        // Without a question the window closes. With one, the queued answer is no and the window
        // must stay open.
        QCOMPARE(w.isVisible(), asked);
        if (asked) {
            QTest::keyClick(&w, Qt::Key_Escape); // yes now: the window goes
            QVERIFY(!w.isVisible());
        }
    }

    // Enter in a pricing box moves on to the next one: the price list opens on a click of
    // its button only, though the button stands in the dialog as its first.
    void enterInABoxOpensNoPriceList_data() {
        QTest::addColumn<QString>("box");
        // Eight boxes, one row each, since Enter is handled per box and a single box could still
        // press the button.
        for (const char* name : {"txt正色", "txt反色", "txt台數", "txt計價數量1", "txt單價", "txt印工小計",
                                 "txt請款年月", "txt發票號碼"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void enterInABoxOpensNoPriceList() {
        QFETCH(QString, box);
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QString opened;
        // Armed only as a net: should a dialog open after all, it is noted and rejected, so the
        // test fails on its checks and does not hang in a modal loop.
        testsupport::onNextModal([&](QDialog* d) {
            opened = d->objectName();
            d->reject();
        });
        // Push buttons in a QDialog are auto-default in Qt, so Enter in a line edit can press the
        // first of them. Counting its clicks catches that even if no dialog comes up.
        auto* button = w.findChild<QPushButton*>(QStringLiteral("scmd單價"));
        int clicks = 0;
        connect(button, &QPushButton::clicked, &w, [&] { ++clicks; });
        QLineEdit* e = w.findChild<QLineEdit*>(box);
        e->setFocus();
        QTest::keyClicks(e, "1");
        QTest::keyClick(e, Qt::Key_Return);
        // Lets anything queued by the key press happen before the checks, so a dialog opened a
        // moment later is not missed.
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 0);
        // The count is of handlers still waiting: 1 means that the one armed above was never used.
        // Dropping it also keeps it from seizing a dialog in a later test.
        QCOMPARE(testsupport::dropPendingModalHandlers(), 1); // nothing opened
        QCOMPARE(opened, QString());
        QVERIFY(w.focusWidget() != e);
    }

    // The clerk's walk: Enter from 正色 through 反色, 台數 and 計價數量 reaches the unit list, and
    // Enter there moves on as Tab does, the unit as it was: a price typed next lands in 單價.
    void enterWalksPastTheUnitList() {
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* unit = w.findChild<QComboBox*>(QStringLiteral("cbo計價數量2"));
        // 令 is not the proposed unit, which is 千車, so an Enter that reset the list would show at
        // the end.
        unit->setEditText(QStringLiteral("令"));
        w.findChild<QLineEdit*>(QStringLiteral("txt正色"))->setFocus();
        // The key goes to whichever widget has the focus by then. Four presses lead from 正色 over
        // 反色, 台數 and 計價數量 to the unit list.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(unit));
        QTest::keyClick(unit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txt單價"));
        QTest::keyClicks(QApplication::focusWidget(), "1500");
        QCOMPARE(unit->currentText(), QStringLiteral("令"));
        // The box must hold just the typed figure, with nothing of an earlier price before or
        // after it.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt單價"))->text(), QStringLiteral("1500"));
    }

    // One run through a pricing session in the order a clerk needs: look at the proposal, save it,
    // add extra charges, set the flag. The steps depend on each other, since the extra charges
    // open only once the pricing has been stored.
    void priceSaveExtraAndFlag() {
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto text = [&](const char* name) {
            return w.findChild<QLineEdit*>(QString::fromUtf8(name))->text();
        };
        // Proposed from the stored order: 4+0, 台數 2.5 rounded to 3, 10 千車 at 300, 95 %.
        QCOMPARE(text("txt台數"), QStringLiteral("3"));
        // The label for the original 台數 is shown because 2.5 was rounded up to 3.
        // storedPricingLoads() checks that it stays hidden once a pricing is stored.
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbl原台數"))->isVisible());
        QCOMPARE(w.findChild<QComboBox*>(QStringLiteral("cbo計價數量2"))->currentText(),
                 QStringLiteral("千車"));
        QCOMPARE(text("txt單價"), QStringLiteral("300"));
        QCOMPARE(text("txt印工小計"), QStringLiteral("34200")); // 300 × 4 × 3 × 10 × 0.95
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lbl現金折扣率"))->isVisible());

        // Extra charges before the first save are refused.
        w.findChild<QAction*>(QStringLiteral("另收2"))->trigger();
        QCOMPARE(messages.last(), QStringLiteral("請先儲存此筆資料!"));
        // This save stores the pricing, after which the same 另收2 action that was just refused
        // opens its dialog.
        QTest::keyClick(&w, Qt::Key_F8);
        QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
        QCOMPARE(db::val(db::scalar(R"(SELECT "印工小計" FROM "訂單作業")")), 34200.0);
        testsupport::screenshot(&w, QStringLiteral("pricing.png"));

        // 另收2 with two lines, F8: the marker line shows.
        testsupport::onNextModal([](QDialog* d) {
            // This function runs while the dialog is open, and so has to be armed before the
            // action that opens it; the trigger() below comes back once the dialog is closed.
            auto* x = qobject_cast<orders::ExtraChargesWindow*>(d);
            ui::SheetGrid* g = x->grid();
            const QStringList one{"燙金", "4", "0", "1", "2", "令", "50", ""},
                two{"上光", "0", "0", "", "1", "車", "100", ""};
            // Grid rows and columns count from 1, the lists from 0. Since the cells are written by
            // code and not typed, LineCount is set by hand, and LineAmount() then fills the
            // subtotal that both lines leave blank.
            for (int r = 0; r < 2; ++r) {
                const QStringList& l = r == 0 ? one : two;
                for (int c = 0; c < l.size(); ++c)
                    g->setTextRC(r + 1, c + 1, l[c]);
                x->LineCount = r + 1;
                x->LineAmount(r + 1);
            }
            testsupport::screenshot(x, QStringLiteral("extra_charges2.png"));
            // F8 both saves the lines and ends the dialog, which lets the trigger() below return.
            QTest::keyClick(x, Qt::Key_F8);
        });
        w.findChild<QAction*>(QStringLiteral("另收2"))->trigger();
        QVERIFY(w.findChild<QFrame*>(QStringLiteral("lne另收2"))->isVisible());
        QCOMPARE(db::scalar(R"(SELECT COUNT(*) FROM "訂單另收")").toInt(), 2);
        // 50 × 4 × 2 = 400 → 380 at 95 %; 100 → 95.
        QCOMPARE(db::val(db::scalar(R"(SELECT "另收小計2" FROM "訂單作業")")), 475.0);

        // The flag dialog: tick, confirm, the marker follows.
        testsupport::onNextModal([](QDialog* d) {
            // The dialog's own button stores the flag. Its marker in the pricing window and the
            // stored Y are checked once the dialog has gone.
            d->findChild<QCheckBox*>(QStringLiteral("schk批價"))->setChecked(true);
            testsupport::screenshot(d, QStringLiteral("pricing_flag.png"));
            d->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
        });
        w.findChild<QAction*>(QStringLiteral("不批價"))->trigger();
        QVERIFY(w.findChild<QFrame*>(QStringLiteral("lne不批價"))->isVisible());
        QCOMPARE(db::scalar(R"(SELECT "印工批價" FROM "訂單作業")").toString(), QStringLiteral("Y"));
    }

    // A paste into a priced column of the extra charges takes only what its keys take (anything
    // else refused whole with a word) and goes through the end of the edit as typing does; the
    // cell keeps what it held when nothing is taken.
    void extraChargePastes_data() {
        // The columns used are 2 for the quantity, 4 for the unit price and 5 for the amount.
        // Where a paste is refused, the expected cell is the value the test put there first: 2, 10
        // or 20.
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("unit price") << 4 << "12.5"
                                    << "12.5"
                                    << "";
        QTest::newRow("negative unit price") << 4 << "-5"
                                             << "10" << refusedPaste("-");
        // 1e3 is a number to most parsers, but e is not a key this column takes, so the whole
        // paste is refused and not read as 1000.
        QTest::newRow("unit price with an exponent") << 4 << "1e3"
                                                     << "10" << refusedPaste("e");
        QTest::newRow("amount with decimals") << 5 << "1.5"
                                              << "20" << refusedPaste(".");
        // Six characters are fewer than ten, so this refusal shows that the limit counts bytes and
        // not characters, whatever the message says of 字.
        QTest::newRow("quantity past 10 bytes, no number") << 2 << QString(6, u'長') << "2"
                                                           << "最多只可輸入10個字!";
        // A number past its cell is refused in it, never cut into another one.
        QTest::newRow("quantity past 10 bytes, a number") << 2 << "1.23456789012"
                                                          << "2"
                                                          << "最多只可輸入10個字!";
    }
    void extraChargePastes() {
        QFETCH(int, col);
        QFETCH(QString, pasted);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        ScriptedMessages messages;
        orders::ExtraChargesWindow x(orders::ExtraCharges::Receipts, QStringLiteral("A1"),
                                     QStringLiteral("1151217"), false);
        x.show();
        QVERIFY(QTest::qWaitForWindowActive(&x));
        ui::SheetGrid* g = x.grid();
        const QStringList line{"燙金", "2", "令", "10", "20"};
        for (int c = 1; c <= line.size(); ++c)
            g->setTextRC(1, c, line[c - 1]);
        // The cells were set by code, so the line has to be counted by hand before the paste
        // treats row 1 as a filled one.
        x.LineCount = 1;
        messages.clear();
        pasteSheetCell(g, 1, col, pasted);
        QCoreApplication::processEvents();
        QCOMPARE(g->TextRC(1, col), cell);
        // Polls for a while, because the message may arrive only after the paste has returned to
        // the event loop. An empty expectation means that no message may come at all.
        QTRY_COMPARE(messages.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // A figure typed into a pricing box is read whole at F8: what is no number is refused where
    // it was typed, that refusal the only word, nothing stored, the clerk put back in the box
    // with the text; a plain figure is stored as shown.
    void pricingFiguresReadWhole_data() {
        // The bad figures use only digits and points. "1.2.3" and "1..2" begin like numbers, so a
        // reading that stops at the first odd character would store 1.2 or 1 without a word.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<QString>("column");  // of 訂單印工
        QTest::addColumn<double>("stored");
        const QString notANumber = QStringLiteral("「%1」不是正確的數字, 無法儲存!");
        QTest::newRow("plate sets of two points") << "txt台數"
                                                  << "1.2.3" << notANumber.arg("台數") << "" << 0.0;
        QTest::newRow("unit price a point alone") << "txt單價"
                                                  << "." << notANumber.arg("單價") << "" << 0.0;
        QTest::newRow("quantity of two points") << "txt計價數量1"
                                                << "1..2" << notANumber.arg("計價數量") << "" << 0.0;
        QTest::newRow("unit price with decimals") << "txt單價"
                                                  << "12.5"
                                                  << ""
                                                  << "單價" << 12.5;
    }
    void pricingFiguresReadWhole() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, column);
        QFETCH(double, stored);
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* b = w.findChild<QLineEdit*>(box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, typed);
        // The focus is moved away first, so that finding it in the box again after the refusal
        // proves that the save put it there.
        w.findChild<QLineEdit*>(QStringLiteral("txt發票號碼"))->setFocus(); // the clerk moved on
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        if (refusal.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
            // The column name comes from the data row and goes into the statement as an
            // identifier, which a bound placeholder cannot do; db::ident() prepares it for that.
            QCOMPARE(
                db::val(db::scalar(QStringLiteral(R"(SELECT %1 FROM "訂單印工")").arg(db::ident(column)))),
                stored);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
        QCOMPARE(b->text(), typed);
        // A1 starts without a row in 訂單印工, so a count of 0 shows that the refusal came before
        // anything was written.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單印工")")).toInt(), 0);
    }

    // The subtotal the pricing works out is shown and stored whole, or the pricing is refused
    // with one message naming it and nothing is stored (4 台 of 正 4 at 2000 令: 32,000,000,000
    // less the customer's 5 % at 1,000,000 a 令, ten figures at 100,000).
    void workedOutSubtotalWholeOrRefused_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        // 1,000,000 × 4 × 4 × 2000 = 32,000,000,000, and 95 % is 30,400,000,000: eleven figures
        // for a field of ten. At 100,000 the result is 3,040,000,000, which just fits but is
        // beyond a signed 32-bit integer.
        QTest::newRow("eleven figures refused") << "1000000"
                                                << ""
                                                << "「印工小計」算出的 30400000000 已超過欄位長度, 無法儲存!";
        QTest::newRow("ten figures stored whole") << "100000"
                                                  << "3040000000"
                                                  << "";
    }
    void workedOutSubtotalWholeOrRefused() {
        QFETCH(QString, price);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The unit is switched from the proposed 千車 to 令; 反色 keeps the order's 0, so the colour
        // sum is the 4 typed below.
        w.findChild<QComboBox*>(QStringLiteral("cbo計價數量2"))->setEditText(QStringLiteral("令"));
        for (const auto& [name, typed] :
             {std::pair{"txt正色", QStringLiteral("4")}, std::pair{"txt台數", QStringLiteral("4")},
              std::pair{"txt計價數量1", QStringLiteral("2000")}, std::pair{"txt單價", price}}) {
            // Each box is selected whole before typing, so the proposed figure is replaced and not
            // added to. The price comes last, which leaves the focus in 單價 when the subtotal is
            // read and F8 is pressed.
            QLineEdit* b = w.findChild<QLineEdit*>(QString::fromUtf8(name));
            b->setFocus();
            b->selectAll();
            QTest::keyClicks(b, typed);
        }
        QLineEdit* subtotal = w.findChild<QLineEdit*>(QStringLiteral("txt印工小計"));
        QCOMPARE(subtotal->text(), shown); // whole, or not at all: never cut to its ten places
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        if (refusal.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
            QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT "印工小計" FROM "訂單印工")"))),
                     shown.toDouble());
            return;
        }
        QCOMPARE(messages.texts(), QStringList{refusal});
        // The subtotal is worked out and not typed, so the clerk is put in 單價, a figure that can
        // be changed to bring it down.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txt單價"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單印工")")).toInt(), 0);
    }

    // A quantity of the extra charges, a column that takes any key, is read whole at F8: what is
    // no number is refused in its cell, that refusal the only word, the dialog left open with
    // nothing stored; a plain figure is stored as it shows.
    void extraChargeQuantityReadWhole_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // 1e309 is beyond the range of a double, while 1e5 further down is well within it. Both
        // are refused, so the exponent form itself is not accepted, whatever its size.
        QTest::newRow("1e309") << "1e309"
                               << "";
        QTest::newRow("12abc") << "12abc"
                               << "";
        QTest::newRow("1e5") << "1e5"
                             << "";
        QTest::newRow("grouped") << "1,000"
                                 << "1000";
        QTest::newRow("blanks around, decimals") << " 2.5 "
                                                 << "2.5";
    }
    void extraChargeQuantityReadWhole() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ScriptedMessages messages;
        orders::ExtraChargesWindow x(orders::ExtraCharges::Receipts, QStringLiteral("A1"),
                                     QStringLiteral("1151217"), false);
        x.show();
        QVERIFY(QTest::qWaitForWindowActive(&x));
        ui::SheetGrid* g = x.grid();
        // The name and the unit price are typed first and the quantity last, so that F8 arrives
        // while the quantity is still being edited. Ending that cell with Shift leaves its editor
        // open; Enter or Tab would have finished the edit before the save.
        typeSheetCell(g, 1, 1, QStringLiteral("燙金"));
        typeSheetCell(g, 1, 4, QStringLiteral("10"));
        typeSheetCell(g, 1, 2, typed, Qt::Key_Shift); // the editor stays open
        QVERIFY(sheetEditor(g));
        messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        // Read before the two cases part, since one expects a stored line and the other none.
        const int lines = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "訂單收項")")).toInt();
        if (!stored.isEmpty()) {
            // The quantity typed and saved at once: the subtotal it works out follows, unasked.
            QCOMPARE(messages.texts(), QStringList{"資料儲存完畢!"});
            QCOMPARE(lines, 1);
            QCOMPARE(db::val(db::scalar(QStringLiteral(R"(SELECT "數量" FROM "訂單收項")"))),
                     stored.toDouble());
            return;
        }
        QCOMPARE(messages.texts(), QStringList{"「第 1 列的數量」不是正確的數字, 無法儲存!"});
        QVERIFY(x.isVisible());
        // The editor must still be open with the text as typed, so the clerk can correct it in
        // place.
        QVERIFY(sheetEditor(g));
        QCOMPARE(sheetEditor(g)->text(), typed);
        QCOMPARE(lines, 0);
    }

    // An order of no 開數 priced 1234.56 for 2000 令 over 4 台 and 4 colours, then opened
    // again and walked with Enter from 正色 to the unit without typing, and saved: the price
    // the Enter in 計價數量 looks up is the band the first save wrote back, so every save
    // stores the same price, subtotal, billing line and voucher, and leaves one band, which
    // the next order of the job is proposed at its load.
    void walkedAgainKeepsThePricing() {
        ScriptedMessages messages;
        core::setTodayForTests(QDate(2026, 12, 15));
        // This customer has no cash discount stored, unlike C1, so the amounts below are the full
        // product. It is also a customer without price bands, which makes the band written by the
        // first save the only one it has.
        testsupport::insertRow(
            QStringLiteral("客戶資料"),
            {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("發票稅率")},
            QVariantList{"0001", "乙印刷", 5.0});
        orders::OrderSaveRequest r;
        r.write.kind = orders::OrderWrite::New;
        orders::OrderFields& f = r.write.fields;
        f.接單日期 = QStringLiteral("1151210");
        f.客戶代號 = QStringLiteral("0001");
        f.印件名稱1 = QStringLiteral("型錄");
        f.色數正 = QStringLiteral("4");
        f.色數反 = QStringLiteral("0");
        f.台數 = QStringLiteral("4");
        // The unit is followed by a full-width blank (U+3000) and a further character, so the
        // pricing window has to pick 令 out of a longer stored text.
        f.完工數量1 = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");
        f.完工數量2 = QStringLiteral("2000");
        r.locks = kAdmin;
        // The number of the new order is given out by the save and returned; the request itself is
        // used again at the end for a second order.
        const QString order = orders::SaveOrderRecord(r);
        {
            // The window lives in its own block, so it is gone before the next one opens, and that
            // one has to load from the database.
            orders::PricingWindow w(order);
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QLineEdit* price = w.findChild<QLineEdit*>(QStringLiteral("txt單價"));
            // The one band stored by init() is for 菊8K in 千車計, and this order has neither that
            // size nor that unit.
            QCOMPARE(price->text(), QString()); // no band yet
            price->setFocus();
            QTest::keyClicks(price, "1234.56");
            QTest::keyClick(&w, Qt::Key_F8);
            QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
        }
        // Taken after the first save as the yardstick for the two saves that follow.
        const QStringList first = pricingWritten(order);
        QCOMPARE(db::val(db::scalar(R"(SELECT "印工小計" FROM "訂單作業" WHERE "訂單單號" = ?)", {order})),
                 39505920.0);
        const auto voucher = accounting::ReadPostedVoucher(QStringLiteral("銷") + order);
        QVERIFY(voucher);
        QCOMPARE(voucher->lines.size(), 2);
        // Joins the two account codes into one check: 1201 on the debit side and 4101 on the
        // credit side.
        QCOMPARE(voucher->lines[0].debit.code + voucher->lines[0].credit.code, QStringLiteral("12014101"));
        // 1234.56 × 4 × 4 × 2000 = 39,505,920. The tax of 5 % is 1,975,296, and the debit is their
        // sum, 41,481,216.
        QCOMPARE(voucher->lines[0].debit.amount, 41481216.0);
        QCOMPARE(voucher->lines[0].credit.amount, 39505920.0);
        QCOMPARE(voucher->lines[1].credit.code, QStringLiteral("2301"));
        QCOMPARE(voucher->lines[1].credit.amount, 1975296.0);

        // Two more rounds, because the third save starts from what the second has rewritten; a
        // band or price that drifts with each save would show by then.
        for (int save = 2; save <= 3; ++save) {
            orders::PricingWindow w(order);
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt單價"))->text(), QStringLiteral("1234.56"));
            w.findChild<QLineEdit*>(QStringLiteral("txt正色"))->setFocus();
            // Five presses, one more than in enterWalksPastTheUnitList(): from 正色 through 反色, 台數,
            // 計價數量 and the unit list into 單價. On the way the price is looked up again, and it must
            // come back as it was.
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txt單價"));
            QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt單價"))->text(), QStringLiteral("1234.56"));
            QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt印工小計"))->text(),
                     QStringLiteral("39505920"));
            QTest::keyClick(&w, Qt::Key_F8);
            QCOMPARE(messages.last(), QStringLiteral("資料儲存完畢!"));
            // Compares the whole snapshot, so the amount, the printing-work row, the billing line,
            // the voucher with its ID and the bands must all be unchanged.
            QCOMPARE(pricingWritten(order), first);
        }
        QCOMPARE(rows(R"(SELECT COUNT(*) FROM "客戶單價明細" WHERE "客戶代號" = '0001')"), 1);

        // The next order of the job opens proposing that price from the band.
        orders::PricingWindow next(orders::SaveOrderRecord(r));
        // This order has never been priced, so 1234.56 in its box can come only from the
        // customer's band.
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.findChild<QLineEdit*>(QStringLiteral("txt單價"))->text(), QStringLiteral("1234.56"));
    }

    void storedPricingLoads() {
        // The stored figures differ from the order on purpose: 1 + 1 colours against 4 + 0, and 令
        // against 千車. By the fields the amount would be 80 × 2 × 2 × 5 = 1600, or 1520 at 95 %, so
        // the 777 expected below can only be the stored one.
        orders::SaveOrderPricing({"A1",
                                  {"1", "1", "2", "5", "令", "80", "777", "11512", QString("INV1"), "2", "0"},
                                  "1151217",
                                  false,
                                  kAdmin,
                                  false});
        ScriptedMessages messages;
        orders::PricingWindow w(QStringLiteral("A1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The stored amount stands, although the fields would give another figure.
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt印工小計"))->text(), QStringLiteral("777"));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("txt發票號碼"))->text(), QStringLiteral("INV1"));
        QVERIFY(w.PricingSaved);
        // The label belongs to a proposal rounded from the order's 2.5, and a stored pricing
        // brings its own 台數.
        QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lbl原台數"))->isVisible());
    }
};

// Tests the delivery panel by itself and inside the pricing print page: which values it proposes,
// which stored ones it keeps, and how typing a name or changing the unit alters them.
class DeliveryDetailsTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        storePricedShop("A1");
        db::exec(R"(UPDATE "客戶資料" SET "通訊地址" = '台北市一號', "送貨地址1" = '新北市二號')");
        // The tests put their delivery values into this row with UPDATE, which would change
        // nothing if A1 had no row in 訂單印工.
        testsupport::insertRow(QStringLiteral("訂單印工"), {QStringLiteral("訂單單號")}, QVariantList{"A1"});
        // The day is fixed because a delivery with nothing stored is dated today; the first row of
        // load_data() expects 1151218.
        core::setTodayForTests(QDate(2026, 12, 18));
    }
    void cleanup() {
        testsupport::pinTestDay();
        DbTestCase::cleanup();
    }

    void load_data() {
        // The expected details are joined in the order date, code, name, address, quantity, unit.
        // The last column counts the entries of the address list: 4 when the customer is found,
        // although only two of the addresses were filled in init(), and 0 when there is no such
        // customer.
        QTest::addColumn<QString>("storedCode");
        QTest::addColumn<QString>("storedAddress");
        QTest::addColumn<QString>("details");
        QTest::addColumn<int>("addresses");
        QTest::newRow("nothing stored: the order's customer")
            << ""
            << ""
            << "1151218|C1|甲印刷|台北市一號|12.5|千車" << 4;
        QTest::newRow("stored without address") << "C1"
                                                << ""
                                                << "1151201|C1|收貨人|台北市一號|7|令" << 4;
        QTest::newRow("stored customer gone") << "ZZ"
                                              << "別處"
                                              << "1151201|ZZ|收貨人|別處|7|令" << 0;
    }
    void load() {
        QFETCH(QString, storedCode);
        QFETCH(QString, storedAddress);
        QFETCH(QString, details);
        QFETCH(int, addresses);
        // The date, name, quantity and unit are written in each case, even in the row called
        // "nothing stored". There the empty 送貨代號 alone decides: the panel must ignore the other
        // stored values and propose the order's customer, today's date and the order's quantity.
        db::exec(R"(UPDATE "訂單印工" SET "送貨日期" = '1151201', "送貨代號" = ?, "送貨名稱" = '收貨人',
                        "送貨地址" = ?, "送貨數量" = '7', "送貨單位" = '令')",
                 {storedCode, storedAddress});
        orders::DeliveryPanel panel;
        // The quantity goes in as "12.50" and is expected as 12.5 where the panel proposes it.
        panel.LoadDeliveryDetails({"A1", "C1", "甲印刷", "千車", "12.50", {1000, 2, 0}, "0.00"});
        const orders::DeliveryDetails d = panel.details();
        QCOMPARE(
            QStringList({d.送貨日期, d.送貨代號, d.送貨名稱, d.送貨地址, d.送貨數量, d.送貨單位}).join(u'|'),
            details);
        QCOMPARE(panel.findChild<QComboBox*>(QStringLiteral("cbo送貨地址"))->count(), addresses);
    }

    void typingAndUnit() {
        // The function handed to the panel returns an empty list, so a customer found below is
        // found by the code typed and not through that function.
        orders::DeliveryPanel panel([](const QString&, QWidget*) { return QStringList(); });
        panel.LoadDeliveryDetails({"A1", "C1", "甲印刷", "千車", "12.5", {1000, 2, 0}, "0.00"});
        auto* name = panel.findChild<QLineEdit*>(QStringLiteral("txt送貨名稱"));
        name->setText(QStringLiteral("C"));
        // Once the name is changed, the code C1 no longer stands for it and must be emptied, or
        // the delivery would be stored under a customer the clerk did not name.
        QVERIFY(panel.details().送貨代號.isEmpty());
        // The code typed as the name finds the customer; its short name replaces the code.
        name->setText(QStringLiteral("C1"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(panel.details().送貨名稱, QStringLiteral("甲印刷"));
        QCOMPARE(panel.details().送貨代號, QStringLiteral("C1"));
        // Another unit converts the order's paper, not the charged quantity.
        panel.findChild<QComboBox*>(QStringLiteral("cbo送貨單位"))->setCurrentText(QStringLiteral("令"));
        // The 2 comes from the paper figures {1000, 2, 0} given at the load; converting the
        // charged 12.5 千車 would not lead to it.
        QCOMPARE(panel.details().送貨數量, QStringLiteral("2"));
        orders::SaveDeliveryDetails("A1", panel.details());
        // The address was never typed here: it is C1's 通訊地址, filled in by the panel and carried
        // through the save.
        QCOMPARE(orders::ReadStoredDelivery("A1")->送貨地址, QStringLiteral("台北市一號"));
    }

    // The pricing window's print page proposes the delivery from the stored order
    // and its stored pricing, and goes back on "回前畫面".
    void printPageProposesFromTheStoredPricing() {
        // The order itself holds a quantity of 10, so the 12.5 expected from the page shows that
        // it takes the stored pricing.
        db::exec(R"(UPDATE "訂單印工" SET "計價數量1" = '12.5', "計價數量2" = '千車')");
        QStringList shown;
        testsupport::onNextModal([&shown](QDialog* d) {
            auto* panel = d->findChild<orders::DeliveryPanel*>();
            if (panel) {
                const orders::DeliveryDetails x = panel->details();
                shown << x.送貨代號 << x.送貨名稱 << x.送貨數量 << x.送貨單位;
            }
            // Clicked even when no panel was found, so that the modal page closes either way;
            // shown then stays empty and the comparison below fails. This function may hold shown
            // by reference because the page call returns only after it has run.
            d->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印"))->click();
        });
        orders::ShowPricingPrintPage(QStringLiteral("A1"), QStringLiteral("送貨單"), nullptr);
        QCOMPARE(shown.join(u'|'), QStringLiteral("C1|甲印刷|12.5|千車"));
    }
};

// The classes carry Q_OBJECT in a .cpp file, so the moc output is included at the end, after their
// full definitions. A test class added above needs a line here too.
ZANTHE_TEST_CLASS(DeliveryDetailsTest)
ZANTHE_TEST_CLASS(ExtraChargesTest)
ZANTHE_TEST_CLASS(PricingWindowTest)
#include "pricing_more_test.moc"
