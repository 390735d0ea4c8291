// The paper master: codes of new kinds, the kind rule, required fields by category,
// stock kept by edits, and the guards between kinds and their receipts and issues.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/codes.h"
#include "stations.h"
#include "stock/paper_issue.h"
#include "stock/paper_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using masters::MasterRecord;

namespace {

// The messages are compared whole, line break included. They also show the two rules: company
// paper may exist once for a name, size and weight, customer paper once for these three and the
// customer.
const QString kCompanyRepeated = QStringLiteral("「紙品名稱」、「紙品尺寸」、「磅數」重複!");
const QString kCustomerRepeated = QStringLiteral("「紙品名稱」、「紙品尺寸」、「磅數」、「客戶」重複!");
const QString kRequired = QStringLiteral("「類別」、「紙品名稱」、「紙品尺寸」、\n「磅數」欄位不可為空白!");
const QString kRequiredCustomer =
    QStringLiteral("「類別」、「紙品名稱」、「紙品尺寸」、\n「磅數」、「客戶」欄位不可為空白!");

// A kind as the window hands it: category, name, size, weight, customer, remark.
MasterRecord kind(const QString& category, const QString& name, const QString& size, const QString& weight,
                  const QString& customer = {}, const QString& remark = {}) {
    // The code and the stock fields are left empty because a new kind has neither: SavePaper
    // assigns the code and stores the stock as 0/0/0.
    return {{"類別", category}, {"紙品名稱", name}, {"紙品尺寸", size}, {"磅數", weight},
            {"客戶代號", customer}, {"備註", remark}, {"紙品代號", {}}, {"庫存令數", {}},
            {"庫存張數", {}}, {"庫存數量", {}}};
}

void storeCustomer(const QString& code, const QString& shortName) {
    testsupport::insertRow(QStringLiteral("客戶資料"), QStringList{"客戶代號", "客戶簡稱"},
                           QStringList{code, shortName});
}

// Writes the row directly, past the checks and the numbering of SavePaper, so a test can choose
// the code and set up any state. Reams and sheets stay "0" whatever quantity is given, and the
// remark is not stored.
void storeKind(const QString& code, const MasterRecord& k, const QString& quantity = QStringLiteral("0")) {
    testsupport::insertRow(QStringLiteral("紙品資料"),
                           QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量",
                                       "庫存令數", "庫存張數"},
                           QStringList{code, k["類別"], k["紙品名稱"], k["紙品尺寸"], k["磅數"], k["客戶代號"],
                                       quantity, "0", "0"});
}

// Saves a new kind; the refusal's message, or the code it got after "=".
QString add(const MasterRecord& k) {
    // Folds both outcomes into one text that can be compared or sent back from a station. The
    // refusal messages start with 「, so a leading "=" marks a saved kind beyond doubt. The empty
    // code asks for a new record, and no loaded copy exists to compare with.
    MasterRecord saved;
    if (auto refusal = stock::SavePaper(k, {}, nullptr, &saved)) return refusal->message;
    return QStringLiteral("=") + saved.value(QStringLiteral("紙品代號"));
}

// Receipts and issues have the same columns under different prefixes, and any table other than
// 紙品入庫 is taken for issues. A movement holds the five fields of its kind and not the kind's code,
// which is what the guards on changing a kind rest on.
void movement(const QString& table, const QString& code, const MasterRecord& k, const QString& quantity) {
    const QString prefix = table == u"紙品入庫" ? QStringLiteral("入庫") : QStringLiteral("出庫");
    testsupport::insertRow(table,
                           QStringList{prefix + "代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號",
                                       prefix + "數量"},
                           QStringList{code, "1151201", k["類別"], k["紙品名稱"], k["紙品尺寸"], k["磅數"],
                                       k["客戶代號"], quantity});
}

QString storedStock(const QString& code) {
    // One text lets a test compare quantity, reams and sheets together, in that order. In SQL a
    // null in any of the three makes the whole result null, which shows up as an empty text
    // instead of 0/0/0.
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" || '/' || "庫存令數" || '/' || "庫存張數"
        FROM "紙品資料" WHERE "紙品代號" = ?)"),
                      {code})
        .toString();
}

} // namespace

// The expected codes start at 115120001 and the row counts are absolute, so each data row needs
// empty tables and the day set in initTestCase.
class PaperStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); } // ROC 115/12
    void cleanupTestCase() { testsupport::pinTestDay(); }

    void reamForms_data() {
        QTest::addColumn<double>("sheets");
        QTest::addColumn<qlonglong>("reams");
        QTest::addColumn<qlonglong>("left");
        QTest::addColumn<QString>("decimals");
        // A ream is 500 sheets. The split cuts towards zero and both parts keep the sign, so -1250
        // is -2 and -250, which add up again to -1250.
        QTest::newRow("reams and sheets") << 1250.0 << 2LL << 250LL << "2.5";
        QTest::newRow("whole reams") << 1500.0 << 3LL << 0LL << "3";
        QTest::newRow("negative keeps the sign") << -1250.0 << -2LL << -250LL << "-2.5";
        // With no whole ream the sign is left on the sheets alone, so code that looks only at the
        // reams cannot tell that this quantity is negative.
        QTest::newRow("under a ream, negative") << -100.0 << 0LL << -100LL << "-0.2";
        QTest::newRow("three decimals") << 1001.0 << 2LL << 1LL << "2.002";
        // The split rounds to whole sheets first, halves to the even number: 1250.5 becomes 1250
        // and 1251.5 becomes 1252. The decimal text works from the unrounded quantity, 1250.5 /
        // 500 = 2.501, so the two forms can differ slightly.
        QTest::newRow("half a sheet to even, down") << 1250.5 << 2LL << 250LL << "2.501";
        QTest::newRow("half a sheet to even, up") << 1251.5 << 2LL << 252LL << "2.503";
        QTest::newRow("fraction under a sheet") << 0.4 << 0LL << 0LL << "0.001";
        // -0.1 / 500 is -0.0002, which rounds to zero at three decimals; the text has to drop the
        // minus sign that would remain.
        QTest::newRow("tiny negative is no negative zero") << -0.1 << 0LL << 0LL << "0";
    }
    void reamForms() {
        QFETCH(double, sheets);
        const stock::Reams r = stock::ReamsOf(sheets);
        QTEST(r.reams, "reams");
        QTEST(r.sheets, "left");
        QTEST(stock::ReamsText(sheets), "decimals");
    }

    void newCodes_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");
        // A code is the ROC year and month, 11512, and a serial of four digits. The stored code
        // belongs to November, so December starts at 0001.
        QTest::newRow("first of the month") << QStringList{"115110007"} << "115120001";
        // The next serial follows the highest one and not the number of rows: two rows are stored,
        // yet 7 leads to 8.
        QTest::newRow("counts on from the month's highest") << QStringList{"115120007", "115120002"} << "115120008";
        // The longer code starts with the same month, but its tail has five digits and is passed
        // over. The highest serial is then 9, and the next is 0010.
        QTest::newRow("by value, a ten-character code is no serial")
            << QStringList{"115120009", "1151210000"} << "115120010";
        QTest::newRow("tail without digits counts nothing") << QStringList{"11512ABCD"} << "115120001";
    }
    void newCodes() {
        QFETCH(QStringList, stored);
        int i = 0;
        // The numbered names make every stored row a different kind, so the codes are the one
        // thing these rows are about.
        for (const QString& code : stored)
            storeKind(code, kind("公司紙", QStringLiteral("紙%1").arg(i++), "全開", "80"));
        db::Transaction tx;
        QTEST(stock::NewPaperCode(), "next");
    }

    void fullMonthStopsTheSave() {
        storeKind(QStringLiteral("115129999"), kind("公司紙", "道林紙", "全開", "80"));
        try {
            // 9999 is the last serial of four digits. Running out is thrown as an exception and
            // not returned as a refusal, and the count after it shows that no row was left behind.
            // QFAIL leaves the test function when the save goes through.
            add(kind("公司紙", "銅版紙", "全開", "100"));
            QFAIL("saved past the last serial");
        } catch (const db::SerialOverflow& e) {
            QVERIFY(e.message().contains(QStringLiteral("流水號已用完")));
        }
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料")")).toInt(), 1);
    }

    void required_data() {
        QTest::addColumn<QStringList>("values"); // category, name, size, weight, customer
        QTest::addColumn<QString>("message");
        QTest::newRow("company paper complete") << QStringList{"公司紙", "道林紙", "全開", "80", ""} << "";
        // A weight of one blank counts as empty, so the check has to trim before it tests.
        QTest::newRow("company paper without weight") << QStringList{"公司紙", "道林紙", "全開", " ", ""} << kRequired;
        QTest::newRow("customer paper without customer")
            << QStringList{"客戶紙", "道林紙", "全開", "80", ""} << kRequiredCustomer;
        // The category decides the wording, not the field that is missing: customer paper without
        // a name still gets the message that lists the customer.
        QTest::newRow("customer paper without name")
            << QStringList{"客戶紙", "", "全開", "80", "A"} << kRequiredCustomer;
        QTest::newRow("customer paper complete") << QStringList{"客戶紙", "道林紙", "全開", "80", "A"} << "";
        // Without a category it cannot be said that a customer is needed, so the shorter message
        // is given.
        QTest::newRow("no category") << QStringList{"", "道林紙", "全開", "80", ""} << kRequired;
    }
    void required() {
        QFETCH(QStringList, values);
        const auto refusal = stock::CheckPaper(kind(values[0], values[1], values[2], values[3], values[4]));
        QFETCH(QString, message);
        // No refusal is compared as the empty text, so one column covers both outcomes.
        QCOMPARE(refusal ? refusal->message : QString(), message);
        if (refusal) QCOMPARE(refusal->title, QStringLiteral("錯誤"));
    }

    // Stored: company 道林紙/全開/80, customer A's 道林紙/全開/80.
    void kindRule_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("outcome"); // the message, or "" when saved
        QTest::newRow("company kind again") << QStringList{"公司紙", "道林紙", "全開", "80", ""} << kCompanyRepeated;
        QTest::newRow("company kind, other weight") << QStringList{"公司紙", "道林紙", "全開", "100", ""} << "";
        // Blanks around the typed values must not make a new kind: " 道林紙 " and "80 " are compared
        // as 道林紙 and 80.
        QTest::newRow("company kind typed with blanks")
            << QStringList{"公司紙", " 道林紙 ", "全開", "80 ", ""} << kCompanyRepeated;
        QTest::newRow("same paper for the same customer")
            << QStringList{"客戶紙", "道林紙", "全開", "80", "A"} << kCustomerRepeated;
        QTest::newRow("same paper for another customer") << QStringList{"客戶紙", "道林紙", "全開", "80", "B"} << "";
        QTest::newRow("customer paper beside company paper")
            << QStringList{"客戶紙", "道林紙", "全開", "100", "A"} << "";
        // Only company paper and customer paper are held to the rule, so this kind is saved
        // although its name, size and weight match a stored company kind.
        QTest::newRow("another category is not tested") << QStringList{"其他", "道林紙", "全開", "80", ""} << "";
    }
    void kindRule() {
        storeCustomer("A", "大同");
        storeCustomer("B", "遠東");
        storeKind(QStringLiteral("115110001"), kind("公司紙", "道林紙", "全開", "80"));
        storeKind(QStringLiteral("115110002"), kind("客戶紙", "道林紙", "全開", "80", "A"));
        QFETCH(QStringList, values);
        QFETCH(QString, outcome);
        const QString result = add(kind(values[0], values[1], values[2], values[3], values[4]));
        if (outcome.isEmpty()) {
            // The two stored kinds have November codes, so a kind saved in December gets the
            // month's first serial.
            QCOMPARE(result, QStringLiteral("=115120001"));
            QCOMPARE(storedStock(QStringLiteral("115120001")), QStringLiteral("0/0/0"));
        } else {
            QCOMPARE(result, outcome);
            QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料")")).toInt(), 2);
        }
    }

    void editPassesItsOwnKindAndKeepsPostedStock() {
        storeCustomer("A", "大同");
        QCOMPARE(add(kind("客戶紙", "道林紙", "全開", "80", "A")), QStringLiteral("=115120001"));
        const QString code = QStringLiteral("115120001");
        // This copy stands for what the page loaded. SavePaper compares it with the stored row to
        // notice changes made meanwhile by another station.
        const MasterRecord loaded = *masters::readMaster(stock::PaperTable(), code);
        // Another station posts a receipt while the kind is on the page.
        testsupport::onOtherStation([&] {
            db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '1250', "庫存令數" = '2',
                "庫存張數" = '250' WHERE "紙品代號" = ?)"),
                     {code});
        });
        MasterRecord edited = loaded;
        edited[QStringLiteral("備註")] = QStringLiteral("倉庫二");
        // The page still shows the stock from before the receipt. The save must neither write this
        // 0 over the 1250 nor take the changed stock for a conflicting edit, or each receipt would
        // block open pages or lose its quantity. It must also not count the kind as a repetition
        // of itself.
        edited[QStringLiteral("庫存數量")] = QStringLiteral("0"); // what the page showed
        QVERIFY(!stock::SavePaper(edited, code, &loaded));
        QCOMPARE(storedStock(code), QStringLiteral("1250/2/250"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "備註" FROM "紙品資料")")).toString(),
                 QStringLiteral("倉庫二"));

        // A remark another station saved meanwhile is a change: nothing is written.
        testsupport::onOtherStation([&] {
            db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "備註" = '別人' WHERE "紙品代號" = ?)"), {code});
        });
        // The loaded copy still has the empty remark from the start while the row now says 別人, so
        // the save throws instead of overwriting the other station's text.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, stock::SavePaper(edited, code, &loaded));
    }

    void editToAnotherKindRefused() {
        storeKind(QStringLiteral("115110001"), kind("公司紙", "道林紙", "全開", "80"));
        storeKind(QStringLiteral("115110002"), kind("公司紙", "銅版紙", "全開", "80"));
        MasterRecord r = *masters::readMaster(stock::PaperTable(), QStringLiteral("115110002"));
        // With this name the second kind equals the first in name, size and weight. An edit is
        // held to the same rule as a new kind, with a title of its own, and the stored name must
        // stay as it was.
        r[QStringLiteral("紙品名稱")] = QStringLiteral("道林紙");
        const auto refusal = stock::SavePaper(r, QStringLiteral("115110002"));
        QVERIFY(refusal);
        QCOMPARE(refusal->message, kCompanyRepeated);
        QCOMPARE(refusal->title, QStringLiteral("儲存錯誤"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "紙品名稱" FROM "紙品資料" WHERE "紙品代號" = '115110002')"))
                     .toString(),
                 QStringLiteral("銅版紙"));
    }

    // The kind 道林紙/全開/80 of customer A with stock, and movements as the row says.
    void movementGuards_data() {
        QTest::addColumn<QString>("movementTable");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("deleteRefusal");
        QTest::addColumn<QString>("changeRefusal");
        const QString change = QStringLiteral(
            "此紙品已有%1資料, 不可變更「類別」、「紙品名稱」、「紙品尺寸」、「磅數」或「客戶」!");
        QTest::newRow("no movement, no stock") << "" << "0" << "" << "";
        // Stock alone stops the deletion but not a change of the kind, because no receipt or issue
        // refers to its fields yet.
        QTest::newRow("stock without movement") << "" << "500" << "此紙品尚有庫存數量, 不可刪除!" << "";
        QTest::newRow("receipts name it") << "紙品入庫" << "0" << "此紙品已有『紙品入庫作業』資料, 不可刪除!"
                                          << change.arg("『紙品入庫作業』");
        // This kind has both an issue and a stock of -100; the message the user gets is the one
        // about the issues.
        QTest::newRow("issues name it") << "紙品出庫" << "-100" << "此紙品已有『紙品出庫作業』資料, 不可刪除!"
                                        << change.arg("『紙品出庫作業』");
    }
    void movementGuards() {
        QFETCH(QString, movementTable);
        QFETCH(QString, stock);
        storeCustomer("A", "大同");
        const MasterRecord k = kind("客戶紙", "道林紙", "全開", "80", "A");
        const QString code = QStringLiteral("115110001");
        storeKind(code, k, stock);
        // Another customer's movements of the same paper name another kind.
        movement(QStringLiteral("紙品入庫"), QStringLiteral("1151100099"), kind("客戶紙", "道林紙", "全開", "80", "B"),
                 "500");
        if (!movementTable.isEmpty()) movement(movementTable, QStringLiteral("115110001"), k, "100");

        MasterRecord r = *masters::readMaster(stock::PaperTable(), code);
        // The weight is part of what movements name a kind by. Changing it would leave existing
        // receipts and issues pointing at a kind that is no longer there, so it is refused once
        // there are any.
        r[QStringLiteral("磅數")] = QStringLiteral("100");
        const auto refusal = stock::SavePaper(r, code);
        QFETCH(QString, changeRefusal);
        QCOMPARE(refusal ? refusal->message : QString(), changeRefusal);
        // The remark stays editable.
        MasterRecord remark = *masters::readMaster(stock::PaperTable(), code);
        // The record was read again just before, since the change of weight has been saved in the
        // rows that allow it. The remark is no part of the kind, so movements do not stand in its
        // way.
        remark[QStringLiteral("備註")] = QStringLiteral("改備註");
        QVERIFY(!stock::SavePaper(remark, code));

        QFETCH(QString, deleteRefusal);
        QString refused;
        try {
            // DeletePaper reports a refusal by throwing MasterInUse, unlike SavePaper, which
            // returns it. The text stays empty when the deletion goes through, and the count below
            // then expects no row.
            stock::DeletePaper(code);
        } catch (const masters::MasterInUse& e) {
            refused = e.message();
        }
        QCOMPARE(refused, deleteRefusal);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料")")).toInt(), refused.isEmpty() ? 0 : 1);
    }

    void customerCodeChangeReachesKinds() {
        storeCustomer("A", "大同");
        storeKind(QStringLiteral("115110001"), kind("客戶紙", "道林紙", "全開", "80", "A"));
        // The paper master has to be among the carriers of a customer code. Otherwise its kinds
        // would keep the old code A and lose their customer.
        masters::CarryCodeChange(masters::CarriersOf(QStringLiteral("客戶資料")), QStringLiteral("A"),
                                 QStringLiteral("A2"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "客戶代號" FROM "紙品資料")")).toString(), QStringLiteral("A2"));
        // The kind now holds A2, so that code is in use. The first eight characters are the quoted
        // name of the paper master, enough to show which table stands in the way.
        QCOMPARE(masters::InUseRefusal(masters::CarriersOf(QStringLiteral("客戶資料")), QStringLiteral("A2"),
                                       QStringLiteral("X"))
                     .left(8),
                 QStringLiteral("『紙品基本資料』"));
    }

    void queryConditions_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names"); // 紙品名稱 of the rows, in kind order
        QTest::newRow("name contains, any case") << 0 << "art" << QStringList{"Art紙", "Art紙"};
        // An empty text is no filter on the name, yet the kind stored without a name stays out.
        // The rows come in kind order, company paper first, not in the order of their codes.
        QTest::newRow("empty name lists those with a name") << 0 << "" << QStringList{"道林紙", "Art紙", "Art紙"};
        QTest::newRow("size") << 1 << "菊" << QStringList{"道林紙"};
        QTest::newRow("customer short name") << 2 << "大同" << QStringList{"Art紙"};
        QTest::newRow("customer code") << 2 << "B" << QStringList{"Art紙"};
        // The percent sign is taken as a plain character: as a wildcard it would find the kinds of
        // customers A and B.
        QTest::newRow("company paper never by a customer text") << 2 << "%" << QStringList{};
    }
    void queryConditions() {
        storeCustomer("A", "大同");
        storeCustomer("B", "遠東");
        storeKind(QStringLiteral("115110001"), kind("客戶紙", "Art紙", "全開", "80", "A"));
        storeKind(QStringLiteral("115110002"), kind("客戶紙", "Art紙", "全開", "80", "B"));
        storeKind(QStringLiteral("115110003"), kind("公司紙", "道林紙", "菊全", "80"));
        // This row leaves the name out altogether, which storeKind cannot do, since it fills each
        // of its columns.
        db::exec(QStringLiteral(R"(INSERT INTO "紙品資料" ("紙品代號", "類別") VALUES ('115110004', '公司紙'))"));
        QFETCH(int, condition);
        QFETCH(QString, text);
        const db::ListRows rows = stock::QueryPapers(condition, text);
        QCOMPARE(rows.columns.last(), QStringLiteral("H紙品代號"));
        QStringList names;
        for (const QVariantList& row : rows.rows)
            names << row.value(2).toString();
        QTEST(names, "names");
    }

    void kindOrderNavigation() {
        storeKind(QStringLiteral("115110003"), kind("公司紙", "道林紙", "全開", "80"));
        storeKind(QStringLiteral("115110001"), kind("客戶紙", "道林紙", "全開", "80", "A"));
        storeKind(QStringLiteral("115110002"), kind("公司紙", "銅版紙", "全開", "80"));
        const auto& d = stock::PaperTable();
        // The codes are chosen so that kind order runs against code order: company paper comes
        // before customer paper, and stepping forward goes from 3 to 2 to 1. Sorting by code would
        // fail at once.
        QCOMPARE(masters::masterCodes(d), (QStringList{"115110003", "115110002", "115110001"}));
        QCOMPARE(db::firstKey(masters::masterRecordOrder(d)), QStringLiteral("115110003"));
        QCOMPARE(db::lastKey(masters::masterRecordOrder(d)), QStringLiteral("115110001"));
        QCOMPARE(db::keyAfter(masters::masterRecordOrder(d), QStringLiteral("115110003")), QStringLiteral("115110002"));
        QCOMPARE(db::keyBefore(masters::masterRecordOrder(d), QStringLiteral("115110001")), QStringLiteral("115110002"));
        // There is nothing before the first kind, and this is told by an empty key, not by staying
        // on the same one or going round to the last.
        QCOMPARE(db::keyBefore(masters::masterRecordOrder(d), QStringLiteral("115110003")), QString());
        // A code gone whose kind is not known stands as a paper of no kind: before the first.
        QCOMPARE(db::keyAfter(masters::masterRecordOrder(d), QStringLiteral("gone")), QStringLiteral("115110003"));
        QCOMPARE(db::keyBefore(masters::masterRecordOrder(d), QStringLiteral("gone")), QString());
    }

    // Two stations adding kinds at once: distinct codes, both kept.
    void twoStationsAddKinds() {
        const QStringList results = testsupport::runTwoStations([](int which) {
            QStringList saved;
            for (int i = 0; i < 5; ++i)
                saved << add(kind("公司紙", QStringLiteral("紙%1-%2").arg(which).arg(i), "全開", "80"));
            return saved;
        });
        QCOMPARE(results.size(), 10);
        QStringList codes;
        for (const QString& r : results) {
            // A refusal has no leading "=", so it stops the test here and its message is shown.
            QVERIFY2(r.startsWith(u'='), qPrintable(r));
            codes << r.mid(1);
        }
        codes.removeDuplicates();
        QCOMPARE(codes.size(), 10);
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料")")).toInt(), 10);
    }

    // Two stations saving the same new kind at once: one is refused with the kind message.
    void twoStationsSaveOneKind() {
        for (int round = 0; round < 3; ++round) {
            // Each round uses a new name, so a kind left from an earlier round cannot cause the
            // refusal.
            const QString name = QStringLiteral("同紙%1").arg(round);
            const QStringList results = testsupport::runTwoStations(
                [&](int) { return QStringList{add(kind("公司紙", name, "全開", "80"))}; });
            // Which station wins is open, so only the number of refusals is checked: one save goes
            // through, the other gets the kind message, and a single row has the name. Two saves
            // that both tested before either wrote would leave two rows.
            QCOMPARE(results.count(kCompanyRepeated), 1);
            QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "紙品資料" WHERE "紙品名稱" = ?)"), {name})
                         .toInt(),
                     1);
        }
    }
};

ZANTHE_TEST_CLASS(PaperStoreTest)
#include "paper_store_test.moc"
