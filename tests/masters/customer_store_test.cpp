// Customers: serial codes, the save's checks, the code change into every carrier, the
// delete's refusal and cascade, the list query and the roster filter.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/customer_store.h"
#include "customer_fixture.h"
#include "masters/roster_filter.h"
#include "testdb.h"
#include "testmain.h"

#include <QMutex>
#include <QSqlQuery>
#include <QThread>
#include <QTest>

using namespace masters;
using testsupport::customer;

namespace {

// The column a table holds the customer's code in: its first carrier's (客戶代號 for the
// customer's own tables).
QString codeColumnIn(const QString& table) {
    for (const db::CodeCarrier& c : CarriersOf(QStringLiteral("客戶資料")))
        if (c.table == table) return c.codeColumn;
    return QStringLiteral("客戶代號");
}

int rowsWith(const QString& table, const QString& code) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(db::ident(table), db::ident(codeColumnIn(table))),
                      {code})
        .toInt();
}

// The key column each carrier table needs filled, so a test can put a row in any of them.
QString keyColumnOf(const QString& table) {
    static const QHash<QString, QString> keys{
        {QStringLiteral("訂單作業"), QStringLiteral("訂單單號")},
        {QStringLiteral("報價作業"), QStringLiteral("報價單號")},
        {QStringLiteral("發票列印作業"), QStringLiteral("發票號碼")},
        {QStringLiteral("請款銷帳單"), QStringLiteral("請款年月")},
        {QStringLiteral("紙品入庫"), QStringLiteral("入庫代號")},
        {QStringLiteral("紙品出庫"), QStringLiteral("出庫代號")},
        {QStringLiteral("紙品資料"), QStringLiteral("紙品代號")},
        {QStringLiteral("墨控檔案"), QStringLiteral("單號")},
        {QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號")},
        {QStringLiteral("客戶請款說明"), QStringLiteral("請款年月")},
        {QStringLiteral("折讓證明單資料"), QStringLiteral("流水單號")},
        {QStringLiteral("客戶發票登錄"), QStringLiteral("發票號碼")},
    };
    return keys.value(table);
}

void putUse(const QString& table, const QString& code, const QString& key = QStringLiteral("10408")) {
    const QString k = keyColumnOf(table);
    if (k.isEmpty())
        testsupport::insertRow(table, QStringList{codeColumnIn(table)}, QStringList{code});
    else
        testsupport::insertRow(table, QStringList{k, codeColumnIn(table)}, QStringList{key, code});
}

// Each once: a table carrying the code in two columns (a certificate's parties) is put
// a row under its first.
QStringList allCarrierTables() {
    QStringList t;
    for (const db::CodeCarrier& c : CarriersOf(QStringLiteral("客戶資料")))
        t << c.table;
    t.removeDuplicates();
    return t;
}

QStringList nameCarrierTables() {
    QStringList t;
    for (const db::CodeCarrier& c : CarriersOf(QStringLiteral("客戶資料")))
        if (!c.nameColumn.isEmpty()) t << c.table;
    return t;
}

} // namespace

class CustomerStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void newCode_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only the standard record") << QStringList{} << "0001";
        QTest::newRow("padded serial") << QStringList{"C0098", "C0099"} << "C0100";
        QTest::newRow("digits only") << QStringList{"0150", "0001"} << "0151";
        QTest::newRow("grows a digit") << QStringList{"999"} << "1000";
        QTest::newRow("C1000 sorts below C999") << QStringList{"C999", "C1000"} << "C1001";
        QTest::newRow("letters after the digits") << QStringList{"A12B"} << "A013";
        QTest::newRow("no digit at all") << QStringList{"ABC"} << "ABC";
    }
    void newCode() {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        for (const QString& c : codes)
            SaveCustomer(customer(c, QStringLiteral("甲")), {});
        QCOMPARE(NewCustomerCode(), expected);
    }
    void newCodeOfEmptyTableIsEmpty() {
        db::exec(QStringLiteral("DELETE FROM \"客戶資料\""));
        QCOMPARE(NewCustomerCode(), QString());
        QCOMPARE(db::lastKey(masters::masterRecordOrder(masters::CustomerMaster())), QString());
    }

    void saveChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QString>("storedRate");
        const QString blank = QStringLiteral("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!");
        const QString zero = QStringLiteral("「現金折扣率」欄位不可為 0 !");
        const QString badDate = QStringLiteral("「建檔日期」日期輸入錯誤!");
        QTest::newRow("saved as typed") << "C1" << "甲" << "1040815" << "95.50" << "" << "" << "1040815" << "95.5";
        QTest::newRow("whole rate") << "C1" << "甲" << "" << "100.0" << "" << "" << "" << "100";
        QTest::newRow("half percent") << "C1" << "甲" << "" << "0.5" << "" << "" << "" << "0.5";
        QTest::newRow("six-digit date padded") << "C1" << "甲" << "991231" << "100" << "" << "" << "0991231" << "100";
        QTest::newRow("leading zero rate") << "C1" << "甲" << "" << "095" << "" << "" << "" << "95";
        QTest::newRow("blank code") << "   " << "甲" << "" << "100" << blank << "" << "" << "";
        QTest::newRow("blank name") << "C1" << "  " << "" << "100" << blank << "" << "" << "";
        QTest::newRow("blank before rate") << "" << "甲" << "" << "0" << blank << "" << "" << "";
        QTest::newRow("empty rate") << "C1" << "甲" << "" << "" << zero << "現金折扣率" << "" << "";
        QTest::newRow("zero rate") << "C1" << "甲" << "" << "0.00" << zero << "現金折扣率" << "" << "";
        // Read whole, as the save reads it: never as the number it begins with.
        const QString notANumber = QStringLiteral("「現金折扣率」不是正確的數字, 無法儲存!");
        QTest::newRow("lone point") << "C1" << "甲" << "" << "." << notANumber << "現金折扣率" << "" << "";
        QTest::newRow("two points") << "C1" << "甲" << "" << "9.5.1" << notANumber << "現金折扣率" << "" << "";
        QTest::newRow("grouped") << "C1" << "甲" << "" << "1,000" << "" << "" << "" << "1000";
        QTest::newRow("30 February") << "C1" << "甲" << "1040230" << "100" << badDate << "建檔日期" << "" << "";
        QTest::newRow("five digits") << "C1" << "甲" << "10408" << "100" << badDate << "建檔日期" << "" << "";
        // A control character no box takes, brought some other way than the window.
        QTest::newRow("NUL in the short name")
            << "C1" << QStringLiteral("前") + QChar(0) + QStringLiteral("後") << ""
            << "100"
            << "「客戶簡稱」含有控制字元, 無法儲存!"
            << "客戶簡稱"
            << ""
            << "";
        QTest::newRow("line break in the code") << "C1\n"
                                                << "甲"
                                                << ""
                                                << "100"
                                                << "「客戶代號」含有控制字元, 無法儲存!"
                                                << "客戶代號"
                                                << ""
                                                << "";
    }
    void saveChecks() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, date);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, storedDate);
        QFETCH(QString, storedRate);
        Customer c = customer(code, name);
        if (name.trimmed().isEmpty()) c.客戶全銜 = name;
        c.建檔日期 = date;
        c.現金折扣率 = rate;
        const std::optional<Refusal> r = CheckCustomer(c);
        QCOMPARE(r ? r->message : QString(), message);
        QCOMPARE(r ? r->field : QString(), field);
        if (message.contains(QStringLiteral("控制字元"))) {
            // The save refuses it too, whoever hands it over; nothing is written.
            const auto count = [] {
                return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料")")).toInt();
            };
            const int before = count();
            QVERIFY_THROWS_EXCEPTION(db::Error, SaveCustomer(c, {}));
            QCOMPARE(count(), before);
        }
        if (r) return;
        SaveCustomer(c, {});
        Customer back;
        QVERIFY(ReadCustomer(code, back));
        QCOMPARE(back.建檔日期, storedDate);
        QCOMPARE(back.現金折扣率, storedRate);
        QCOMPARE(db::scalar(QStringLiteral("SELECT \"現金折扣率\" FROM \"客戶資料\" WHERE \"客戶代號\" = ?"), {code})
                     .toString(),
                 storedRate);
    }

    void storedValuesReadBack() {
        Customer c = customer(QStringLiteral(" C7 "), QStringLiteral(" 甲 "));
        c.發票稅率 = QString();
        c.備註 = QStringLiteral("  留言  ");
        SaveCustomer(c, {});
        Customer back;
        QVERIFY(ReadCustomer(QStringLiteral("C7"), back));
        QCOMPARE(back.客戶簡稱, QStringLiteral("甲"));
        QCOMPARE(back.備註, QStringLiteral("留言"));
        QCOMPARE(back.發票稅率, QStringLiteral("0")); // an empty box is the number 0
        QCOMPARE(db::scalar(QStringLiteral("SELECT \"發票稅率\" FROM \"客戶資料\" WHERE \"客戶代號\" = 'C7'")).toDouble(),
                 0.0);
        // A missing stored rate shows as "0", so the save refuses it until corrected.
        db::exec(QStringLiteral("UPDATE \"客戶資料\" SET \"現金折扣率\" = NULL WHERE \"客戶代號\" = 'C7'"));
        QVERIFY(ReadCustomer(QStringLiteral("C7"), back));
        QCOMPARE(back.現金折扣率, QStringLiteral("0"));
        QCOMPARE(CheckCustomer(back)->field, QStringLiteral("現金折扣率"));
    }

    void duplicateCodeRefusedByDatabase() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        try {
            SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("乙")), {});
            QFAIL("a second C1 was stored");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        Customer back;
        QVERIFY(ReadCustomer(QStringLiteral("C1"), back));
        QCOMPARE(back.客戶簡稱, QStringLiteral("甲"));
    }

    void codeChangeReachesEveryCarrier() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        SaveCustomer(customer(QStringLiteral("C2"), QStringLiteral("乙")), {});
        for (const QString& t : allCarrierTables()) {
            putUse(t, QStringLiteral("C1"), QStringLiteral("10408"));
            if (t != QStringLiteral("客戶單價資料")) putUse(t, QStringLiteral("C2"), QStringLiteral("10409"));
        }
        Customer c = customer(QStringLiteral("N1"), QStringLiteral("新名"));
        SaveCustomer(c, QStringLiteral("C1"));
        for (const QString& t : allCarrierTables()) {
            QCOMPARE(rowsWith(t, QStringLiteral("C1")), 0);
            QVERIFY2(rowsWith(t, QStringLiteral("N1")) == 1, qPrintable(t));
            if (t != QStringLiteral("客戶單價資料")) QVERIFY2(rowsWith(t, QStringLiteral("C2")) == 1, qPrintable(t));
        }
        for (const QString& n : nameCarrierTables())
            QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶簡稱\" FROM %1 WHERE \"客戶代號\" = 'N1'")
                                    .arg(db::ident(n)))
                         .toString(),
                     QStringLiteral("新名"));
        Customer back;
        QVERIFY(!ReadCustomer(QStringLiteral("C1"), back));
        QVERIFY(ReadCustomer(QStringLiteral("N1"), back));
    }

    void editWithoutCodeChangeCarriesOnlyTheName() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        for (const QString& t : allCarrierTables())
            putUse(t, QStringLiteral("C1"));
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("改名")), QStringLiteral("C1"));
        for (const QString& n : nameCarrierTables())
            QCOMPARE(db::scalar(QStringLiteral("SELECT \"客戶簡稱\" FROM %1 WHERE \"客戶代號\" = 'C1'")
                                    .arg(db::ident(n)))
                         .toString(),
                     QStringLiteral("改名"));
        for (const QString& t : allCarrierTables())
            QCOMPARE(rowsWith(t, QStringLiteral("C1")), 1);
    }

    // A failure anywhere leaves every table with the old code.
    void codeChangeRollsBack_data() {
        QTest::addColumn<QString>("blocker"); // what makes the change fail
        QTest::newRow("new code held by another customer") << "customer";
        QTest::newRow("ledger row of the new code, mid-cascade") << "ledger";
        QTest::newRow("price list of the new code, name carrier") << "prices";
    }
    void codeChangeRollsBack() {
        QFETCH(QString, blocker);
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        for (const QString& t : allCarrierTables())
            putUse(t, QStringLiteral("C1"));
        if (blocker == u"customer") SaveCustomer(customer(QStringLiteral("N1"), QStringLiteral("乙")), {});
        if (blocker == u"ledger") putUse(QStringLiteral("請款銷帳單"), QStringLiteral("N1"));
        if (blocker == u"prices") putUse(QStringLiteral("客戶單價資料"), QStringLiteral("N1"));
        try {
            SaveCustomer(customer(QStringLiteral("N1"), QStringLiteral("新名")), QStringLiteral("C1"));
            QFAIL("the change went through");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        for (const QString& t : allCarrierTables())
            QVERIFY2(rowsWith(t, QStringLiteral("C1")) == 1, qPrintable(t));
        Customer back;
        QVERIFY(ReadCustomer(QStringLiteral("C1"), back));
        QCOMPARE(back.客戶簡稱, QStringLiteral("甲"));
    }

    // Two stations edit one customer: the save from the screen read before the other
    // station's save writes nothing and says so; read again, it goes through.
    void editFromAnOlderScreenIsRefused() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        Customer screenB;
        QVERIFY(ReadCustomer(QStringLiteral("C1"), screenB));
        QCOMPARE(testsupport::phoneChangedElsewhere(QStringLiteral("C1"), QStringLiteral("02-1234")),
                 QString());
        Customer edited = screenB;
        edited.傳真號碼 = QStringLiteral("02-9999");
        try {
            SaveCustomer(edited, QStringLiteral("C1"), &screenB);
            QFAIL("the older screen overwrote the other station's save");
        } catch (const db::StaleRecord& e) {
            QCOMPARE(e.message(), QStringLiteral("此筆資料已被其他使用者修改, 請重新讀取!"));
        }
        Customer back;
        QVERIFY(ReadCustomer(QStringLiteral("C1"), back));
        QCOMPARE(back.電話1, QStringLiteral("02-1234"));
        QCOMPARE(back.傳真號碼, QString());

        edited = back;
        edited.傳真號碼 = QStringLiteral("02-9999");
        const Customer saved = SaveCustomer(edited, QStringLiteral("C1"), &back);
        QCOMPARE(saved.電話1, QStringLiteral("02-1234"));
        QCOMPARE(saved.傳真號碼, QStringLiteral("02-9999"));
    }

    // Two stations adding customers at once with the proposed codes: every save lands,
    // each under a code of its own.
    void stationsAddingAtOnceAllSaved() {
        constexpr int perStation = 6;
        QMutex lock;
        QStringList failures;
        const auto station = [&](const QString& name) {
            for (int i = 0; i < perStation; ++i) {
                try {
                    Customer c = customer(NewCustomerCode(), name);
                    db::retryOnCollision([&] { SaveCustomer(c, {}, nullptr, true); });
                } catch (const db::Error& e) {
                    QMutexLocker l(&lock);
                    failures << e.text();
                }
            }
            db::closeConnection();
        };
        QThread* a = QThread::create(station, QStringLiteral("甲"));
        QThread* b = QThread::create(station, QStringLiteral("乙"));
        a->start();
        b->start();
        QVERIFY(a->wait(60000) && b->wait(60000));
        delete a;
        delete b;
        QCOMPARE(failures, QStringList{});
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"客戶資料\" WHERE \"客戶代號\" <> '0000'")).toInt(),
                 2 * perStation);
        QCOMPARE(NewCustomerCode(), QStringLiteral("%1").arg(2 * perStation + 1, 4, 10, QLatin1Char('0')));
    }

    void editOfVanishedCustomerFails() {
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 SaveCustomer(customer(QStringLiteral("C9"), QStringLiteral("甲")), QStringLiteral("C9")));
        Customer back;
        QVERIFY(!ReadCustomer(QStringLiteral("C9"), back));
    }

    void deleteRefused_data() {
        QTest::addColumn<QStringList>("uses");
        QTest::addColumn<QString>("caption");
        QTest::newRow("order") << QStringList{"訂單作業"} << "『印刷作業系統』";
        QTest::newRow("order and quotation: first only") << QStringList{"報價作業", "訂單作業"} << "『印刷作業系統』";
        QTest::newRow("quotation") << QStringList{"報價作業"} << "『報價作業系統』";
        QTest::newRow("paper kind") << QStringList{"紙品資料"} << "『紙品基本資料』";
        QTest::newRow("paper receipt") << QStringList{"紙品入庫"} << "『紙品入庫作業』";
        QTest::newRow("paper issue") << QStringList{"紙品出庫"} << "『紙品出庫作業』";
        QTest::newRow("total pricing") << QStringList{"總價批價作業"} << "『總價批價作業』";
        QTest::newRow("pricing") << QStringList{"批價作業"} << "『批價作業』";
        QTest::newRow("price list") << QStringList{"客戶單價資料"} << "『單價基本資料』";
        QTest::newRow("invoice register") << QStringList{"客戶發票登錄"} << "『客戶發票登錄』";
        QTest::newRow("receipt") << QStringList{"收款銷帳資料"} << "『收款銷帳作業』";
        QTest::newRow("invoice") << QStringList{"發票列印作業"} << "『發票列印作業』";
        QTest::newRow("ink control") << QStringList{"墨控檔案"} << "『墨控檔案』";
        QTest::newRow("receiving lines") << QStringList{"收紙收版明細"} << "『收紙收版作業』";
        QTest::newRow("allowance certificate") << QStringList{"折讓證明單資料"} << "『折讓證明單』";
        QTest::newRow("delivery note's target") << QStringList{"訂單印工"} << "『印刷作業系統-印工』";
    }
    void deleteRefused() {
        QFETCH(QStringList, uses);
        QFETCH(QString, caption);
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        SaveCustomerBanks(QStringLiteral("C1"), {QStringLiteral("台灣銀行")});
        for (const QString& t : uses)
            putUse(t, QStringLiteral("C1"));
        try {
            DeleteCustomer(QStringLiteral("C1"));
            QFAIL("deleted a customer in use");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), caption + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"));
        }
        QCOMPARE(rowsWith(QStringLiteral("客戶資料"), QStringLiteral("C1")), 1);
        QCOMPARE(CustomerBanks(QStringLiteral("C1")), QStringList{QStringLiteral("台灣銀行")});
    }

    void deleteTakesItsRowsAlong() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        SaveCustomer(customer(QStringLiteral("C2"), QStringLiteral("乙")), {});
        for (const char* code : {"C1", "C2"}) {
            SaveCustomerBanks(QString::fromUtf8(code), {QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")});
            putUse(QStringLiteral("客戶請款說明"), QString::fromUtf8(code));
            putUse(QStringLiteral("請款銷帳單"), QString::fromUtf8(code));
        }
        DeleteCustomer(QStringLiteral("C1"));
        for (const char* t : {"客戶資料", "客戶銀行資料", "客戶請款說明", "請款銷帳單"}) {
            QCOMPARE(rowsWith(QString::fromUtf8(t), QStringLiteral("C1")), 0);
            QVERIFY(rowsWith(QString::fromUtf8(t), QStringLiteral("C2")) > 0);
        }
    }

    void banksRenumbered() {
        SaveCustomer(customer(QStringLiteral("C1"), QStringLiteral("甲")), {});
        db::exec(QStringLiteral("INSERT INTO \"客戶銀行資料\" (\"客戶代號\", \"銀行名稱\", \"序\") VALUES ('C1', '郵局', 7)"));
        QCOMPARE(CustomerBanks(QStringLiteral("C1")), QStringList{QStringLiteral("郵局")});
        SaveCustomerBanks(QStringLiteral("C1"), {QStringLiteral("郵局 "), QString(), QStringLiteral("台灣銀行")});
        QSqlQuery q = db::exec(QStringLiteral(
            "SELECT \"序\", \"銀行名稱\" FROM \"客戶銀行資料\" WHERE \"客戶代號\" = 'C1' ORDER BY \"序\""));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u':' + q.value(1).toString();
        QCOMPARE(rows, (QStringList{"1:郵局", "2:", "3:台灣銀行"}));
        SaveCustomerBanks(QStringLiteral("C1"), {});
        QVERIFY(!CustomerHasBanks(QStringLiteral("C1")));
    }

    void query_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("empty lists all, 0000 too") << 0 << "" << QStringList{"0000", "A1", "B2", "C3"};
        QTest::newRow("code contains") << 0 << " 2 " << QStringList{"B2"};
        QTest::newRow("short name") << 1 << "印刷" << QStringList{"A1", "C3"};
        QTest::newRow("telephone only 電話1") << 2 << "2222" << QStringList{"A1"};
        QTest::newRow("mobile not searched") << 2 << "0912" << QStringList{};
        QTest::newRow("tax number") << 3 << "8765" << QStringList{"B2"};
        QTest::newRow("address") << 4 << "板橋" << QStringList{"B2"};
        QTest::newRow("closing day 3") << 5 << "3" << QStringList{"0000", "B2", "C3"};
        QTest::newRow("closing day 31") << 5 << "31" << QStringList{"0000", "C3"};
        QTest::newRow("empty closing day") << 5 << "" << QStringList{"0000", "A1", "B2", "C3"};
        QTest::newRow("percent is literal") << 1 << "%" << QStringList{};
    }
    void query() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        const QStringList cols{"客戶代號", "客戶簡稱", "電話1", "行動電話", "統一編號", "通訊地址", "結帳日"};
        testsupport::insertRow(QStringLiteral("客戶資料"), cols,
                               QVariantList{"A1", "甲印刷", "02-2222", "", "1234", "台北", "1"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols,
                               QVariantList{"B2", "乙紙業", "03-3333", "0912", "87654", "板橋", "30"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols,
                               QVariantList{"C3", "丙印刷", QVariant(), QVariant(), QVariant(), QVariant(), "31"});
        const db::ListRows rows = QueryCustomers(condition, text);
        QCOMPARE(rows.columns, (QStringList{"客戶代號", "客戶簡稱", "聯絡人", "聯絡電話", "傳真號碼", "行動電話",
                                            "統一編號", "H客戶代號"}));
        QStringList got;
        for (const auto& r : rows.rows)
            got << r.last().toString();
        QCOMPARE(got, codes);
    }

    void rosterFilter_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // as typed
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all but 0000, NULLs too") << "" << "" << "" << "" << "" << QStringList{"A", "A17", "B9999", "C1", "D1"};
        QTest::newRow("A to B padded") << "A" << "B" << "" << "" << "" << QStringList{"A", "A17", "B9999"};
        QTest::newRow("from above to") << "B" << "A" << "" << "" << "" << QStringList{};
        QTest::newRow("upper bound as typed") << "" << "A1 " << "" << "" << "" << QStringList{"A"};
        QTest::newRow("short name") << "" << "" << "甲" << "" << "" << QStringList{"A", "B9999"};
        QTest::newRow("postcode or address") << "" << "" << "" << "100" << "" << QStringList{"A", "A17"};
        QTest::newRow("closing day 1") << "" << "" << "" << "" << "1" << QStringList{"A", "A17"};
        QTest::newRow("closing day 3") << "" << "" << "" << "" << "3" << QStringList{"B9999", "C1"};
        QTest::newRow("closing day 31") << "" << "" << "" << "" << "31" << QStringList{"C1"};
        QTest::newRow("underscore literal") << "" << "" << "_" << "" << "" << QStringList{};
    }
    void rosterFilter() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shortName);
        QFETCH(QString, address);
        QFETCH(QString, day);
        QFETCH(QStringList, codes);
        const QStringList cols{"客戶代號", "客戶簡稱", "郵遞區號", "通訊地址", "結帳日"};
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"A", "甲印刷", "100", "台北市", "1"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"A17", "乙紙業", "", "板橋100號", "10"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"B9999", "甲文具", "220", "板橋", "3"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"C1", "丙", "300", "新竹", "31"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols,
                               QVariantList{"D1", QVariant(), QVariant(), QVariant(), QVariant()});
        const RosterFilterTexts f{from.trimmed(), PadRangeTo(to, 10), shortName, address, day};
        QCOMPARE(PadRangeTo(to, 10).size(), 10);
        const SqlAndArgs q = CustomerRosterQuery(f);
        QSqlQuery rows = db::exec(q.sql, q.args);
        QStringList got;
        while (rows.next())
            got << rows.value(QStringLiteral("客戶代號")).toString();
        QCOMPARE(got, codes);
        QCOMPARE(CountRoster(f), int(codes.size()));
    }

    void rosterOrders() {
        const QStringList cols{"客戶代號", "客戶簡稱", "排序"};
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"A", "乙", "2"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"B", "甲", "2"});
        testsupport::insertRow(QStringLiteral("客戶資料"), cols, QVariantList{"C", "丙", "1"});
        const RosterFilterTexts f{QString(), PadRangeTo(QString(), 10), {}, {}, {}};
        auto order = [&](const QString& o) {
            const SqlAndArgs q = CustomerRosterQuery(f, o);
            QSqlQuery r = db::exec(q.sql, q.args);
            QStringList got;
            while (r.next())
                got << r.value(0).toString();
            return got;
        };
        QCOMPARE(order(QStringLiteral("代號")), (QStringList{"A", "B", "C"}));
        QCOMPARE(order(QStringLiteral("排序代號")), (QStringList{"C", "A", "B"}));
        QCOMPARE(order(QStringLiteral("排序")).first(), QStringLiteral("C"));
    }

    void rosterCompanyNeedsAProfile() {
        db::exec(QStringLiteral("DELETE FROM \"公司基本資料\""));
        QVERIFY_THROWS_EXCEPTION(db::Error, RosterCompanyName());
        testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"}, QStringList{" 大成印刷 "});
        QCOMPARE(RosterCompanyName(), QStringLiteral("大成印刷"));
    }
};

ZANTHE_TEST_CLASS(CustomerStoreTest)

#include "customer_store_test.moc"
