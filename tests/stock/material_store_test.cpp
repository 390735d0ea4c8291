// The material master: code proposals, numeric text, saves with their carry-over
// into purchase and issue lines, the delete refusal, the copy, and the stock routine.

#include "core/money.h"
#include "core/rocdate.h"
#include "db/bulk_insert.h"
#include "db/db.h"
#include "figure_pairs.h"
#include "stations.h"
#include "stock/material_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QHash>
#include <QSqlQuery>
#include <QTest>

namespace m = stock::materials;
using masters::MasterRecord;

namespace {

// Fills three columns and leaves the rest unset. Stock is text, so a test can store figures such
// as "3kg" or an empty string.
void storeTestMaterial(const QString& code, const QString& name = QStringLiteral("紙箱"),
                   const QString& stock = QStringLiteral("10")) {
    testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
                           QStringList{code, name, stock});
}

// Purchase and issue lines keep their document number in differently named columns, so the column
// is chosen from the table; anything but 材料入庫明細 is taken as an issue line.
void storeTestLine(const char* table, const char* number, const QString& code, const QString& name) {
    const QString t = QString::fromUtf8(table);
    const QString numberColumn = t == u"材料入庫明細" ? QStringLiteral("入庫單號") : QStringLiteral("出庫單號");
    testsupport::insertRow(t, {"材料代號", "材料名稱", numberColumn}, QStringList{code, name, number});
}

// A column name can't be bound as a parameter, so it goes in quoted by db::ident while the code is
// bound. A missing row and an empty column both give an empty string; the delete test uses this to
// see that a row is gone.
QString storedColumn(const QString& code, const char* name) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM "材料資料" WHERE "材料代號" = ?)")
                          .arg(db::ident(QString::fromUtf8(name))),
                      {code})
        .toString();
}

// "code/name" of every line of a line table, in number order.
QStringList storedLinesOf(const char* table) {
    const QString t = QString::fromUtf8(table);
    const QString numberColumn = t == u"材料入庫明細" ? QStringLiteral("入庫單號") : QStringLiteral("出庫單號");
    // The order by document number gives the expected lists a fixed order: P1 before P2, I1 before
    // I2.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "材料名稱" FROM %1 ORDER BY %2)")
                               .arg(db::ident(t), db::ident(numberColumn)));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'/' + q.value(1).toString();
    return out;
}

// Starts from the record that the table's own description makes of no values, then sets the code,
// the name and the stock. Tests add the other fields they need before saving.
MasterRecord materialRecord(const QString& code, const QString& name, const QString& stock = QStringLiteral("10")) {
    MasterRecord r = m::MaterialTable().record({});
    r[QStringLiteral("材料代號")] = code;
    r[QStringLiteral("材料名稱")] = name;
    r[QStringLiteral("庫存數量")] = stock;
    return r;
}

} // namespace

// Most save tests follow one route: store a row, read it as loaded, change a copy, and save the
// copy under its old code together with loaded. The save needs loaded to tell what was typed here
// from what another station stored meanwhile. Results are read back with plain SQL, not through
// the master functions under test.
class MaterialStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The proposal is the highest serial plus one behind the same prefix, padded to the width of
    // the stored tail.
    void proposal_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty table") << QStringList{} << "";
        QTest::newRow("prefix and tail width") << QStringList{"M0011", "M0012"} << "M0013";
        // 999 + 1 no longer fits three digits, so the code grows instead of wrapping round.
        QTest::newRow("digits grow") << QStringList{"A099", "A999"} << "A1000";
        // The serial ends at the dash, so it is 12, but the width is that of the whole tail
        // "12-3": four places, giving 0013.
        QTest::newRow("tail with a dash") << QStringList{"P12-3"} << "P0013";
        // The same rule without a prefix: serial 12, four characters in all, so 0013.
        QTest::newRow("no prefix") << QStringList{"12AB"} << "0013";
        QTest::newRow("no digits") << QStringList{"ABC"} << "ABC";
        // In text order M9 is the last code, and counting on from it would propose M10, which is
        // taken.
        QTest::newRow("numeric, not text order") << QStringList{"M9", "M10"} << "M11";
        // Here text order would pick A999 and propose A1000, again a taken code.
        QTest::newRow("past a grown serial") << QStringList{"A999", "A1000", "A1001"} << "A1002";
    }
    void proposal() {
        QFETCH(QStringList, stored);
        for (const QString& c : stored)
            storeTestMaterial(c);
        QTEST(m::NewMaterialCode(), "proposed");
    }

    void numericText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("trailing zero") << "12.50" << "12.5";
        // The number at the start counts and what follows is dropped; text without a number at the
        // start becomes 0, as in the next row.
        QTest::newRow("unit after it") << "3kg" << "3";
        QTest::newRow("no number") << "abc" << "0";
        QTest::newRow("negative") << "-4.25" << "-4.25";
        // Sixteen significant digits are rounded to fifteen: the last 5 that is kept is followed
        // by a 6 and becomes 6.
        QTest::newRow("fifteen digits") << "0.1234567890123456" << "0.123456789012346";
    }
    void numericText() {
        QFETCH(QString, typed);
        QTEST(m::NumericText(typed), "stored");
    }

    // A save stores numeric text and pads a six-digit creation date; a bad date is refused.
    void saveForms_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QString>("storedPrice");
        QTest::newRow("six-digit date") << "990101" << "12.50" << "" << "0990101" << "12.5";
        // An empty date is allowed and stays empty, while an empty price becomes 0.
        QTest::newRow("empty date, empty price") << "" << "" << "" << "" << "0";
        // Seven digits, but February has no 31st, so the form alone is not enough.
        QTest::newRow("no such day") << "1150231" << "1" << "「建檔日期」日期輸入錯誤!" << "" << "";
        // Padding applies to six digits. Five stay as typed and are refused.
        QTest::newRow("five digits") << "99011" << "1" << "「建檔日期」日期輸入錯誤!" << "" << "";
    }
    void saveForms() {
        QFETCH(QString, date);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        const auto& d = m::MaterialTable();
        MasterRecord r = materialRecord("M1", "膠帶");
        r[QStringLiteral("建檔日期")] = date;
        r[QStringLiteral("單價")] = price;
        // Padding comes first and changes r itself: the check then sees 0990101 instead of 990101,
        // and the save stores that same record.
        masters::padMasterDates(d, r);
        const auto check = masters::checkMaster(d, r);
        QCOMPARE(check ? check->message : QString(), refusal);
        // A refused record is not saved, so the stored columns of such a row are never compared.
        if (check) return;
        // A save returns the refusal, or nothing when it went through. The empty last argument
        // means there is no old code: the record is new.
        QVERIFY(!masters::saveMaster(d, r, QString()));
        QTEST(storedColumn("M1", "建檔日期"), "storedDate");
        QTEST(storedColumn("M1", "單價"), "storedPrice");
    }

    void requiredFields() {
        // A name of one blank counts as empty. The message names both required fields even though
        // the code is filled in.
        const auto refusal = masters::checkMaster(m::MaterialTable(), materialRecord("M1", " "));
        QVERIFY(refusal);
        QCOMPARE(refusal->message, QStringLiteral("「材料代號」、「材料名稱」欄位不可為空白!"));
    }

    // A vendor's code is stored as given, and only while a vendor has it.
    void vendorNeedsItsName() {
        testsupport::insertRow(QStringLiteral("廠商資料"), {"廠商代號", "廠商簡稱"},
                               QStringList{"V9", "大華"});
        MasterRecord r = materialRecord("M1", "膠帶");
        r[QStringLiteral("廠商代號")] = QStringLiteral("V9");
        // The code is stored although the record's vendor name is still empty.
        QVERIFY(!masters::saveMaster(m::MaterialTable(), r, QString()));
        QCOMPARE(storedColumn("M1", "廠商代號"), QStringLiteral("V9"));
        r[QStringLiteral("廠商簡稱")] = QStringLiteral("大華");
        // The record exists by now, so its old code is passed and the row is updated in place.
        QVERIFY(!masters::saveMaster(m::MaterialTable(), r, QStringLiteral("M1")));
        QCOMPARE(storedColumn("M1", "廠商代號"), QStringLiteral("V9"));

        // A name shown for a vendor another station changed or deleted meanwhile.
        r[QStringLiteral("廠商代號")] = QStringLiteral("V8");
        // A second change in the same save, so the last check can show that the refused save
        // stored nothing at all.
        r[QStringLiteral("備註")] = QStringLiteral("改過");
        try {
            masters::saveMaster(m::MaterialTable(), r, QStringLiteral("M1"));
            QFAIL("stored under a vendor nobody has");
        } catch (const masters::CodeMissing& e) {
            // The exception carries the missing code, which tells it apart from a refusal that is
            // returned.
            QCOMPARE(e.code(), QStringLiteral("V8"));
            QVERIFY(e.text().startsWith(QStringLiteral("廠商「V8」已不存在")));
        }
        QCOMPARE(storedColumn("M1", "廠商代號"), QStringLiteral("V9"));
        QCOMPARE(storedColumn("M1", "備註"), QString());
    }

    // Code and/or name changes reach purchase and issue lines; a rename onto a taken code leaves all.
    void carryOver_data() {
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QStringList>("lines"); // purchase lines, then issue lines
        QTest::newRow("code and name") << "A2" << "新名" << false
                                       << QStringList{"A2/新名", "B1/別的", "A2/新名", "A2/新名"};
        QTest::newRow("name only") << "A1" << "新名" << false
                                   << QStringList{"A1/新名", "B1/別的", "A1/新名", "A1/新名"};
        QTest::newRow("code only") << "A3" << "舊名" << false
                                   << QStringList{"A3/舊名", "B1/別的", "A3/舊名", "A3/舊名"};
        // The name is changed here too. Neither it nor the code may reach the master row or the
        // lines when the rename fails.
        QTest::newRow("onto a taken code") << "B1" << "新名" << true
                                           << QStringList{"A1/舊名", "B1/別的", "A1/舊名", "A1/舊名"};
    }
    void carryOver() {
        QFETCH(QString, newCode);
        QFETCH(QString, newName);
        QFETCH(bool, duplicate);
        storeTestMaterial("A1", "舊名");
        // B1 has a line of its own that must stay untouched by A1's rename, and it is the taken
        // code of the last row.
        storeTestMaterial("B1", "別的");
        storeTestLine("材料入庫明細", "P1", "A1", "舊名");
        storeTestLine("材料入庫明細", "P2", "B1", "別的");
        storeTestLine("材料出庫明細", "I1", "A1", "舊名");
        storeTestLine("材料出庫明細", "I2", "A1", "舊名");
        const auto& d = m::MaterialTable();
        const MasterRecord loaded = *masters::readMaster(d, "A1");
        MasterRecord r = loaded;
        r[QStringLiteral("材料代號")] = newCode;
        r[QStringLiteral("材料名稱")] = newName;
        // tryWrite turns a duplicate key into a flag in the outcome, so the checks below run for
        // the refused row too. The save gets loaded by address, so that record has to live until
        // the call returns.
        const auto outcome = testsupport::tryWrite([&] { masters::saveMaster(d, r, "A1", {&loaded}); });
        QCOMPARE(outcome.duplicateKey, duplicate);
        QFETCH(QStringList, lines);
        // Purchase lines P1 and P2 come first, then issue lines I1 and I2, the order in which the
        // rows list them.
        QCOMPARE(storedLinesOf("材料入庫明細") + storedLinesOf("材料出庫明細"), lines);
        // After a refused rename the material is still found under A1 with its old name.
        QCOMPARE(storedColumn(duplicate ? "A1" : newCode, "材料名稱"), duplicate ? QStringLiteral("舊名") : newName);
    }

    void deleteRefusedWhileLinesNameIt_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("purchase line") << "材料入庫明細" << "『採購作業系統』包含此筆相關資料, 故無法刪除資料!";
        QTest::newRow("issue line") << "材料出庫明細" << "『材料出庫作業』包含此筆相關資料, 故無法刪除資料!";
        QTest::newRow("no line") << "" << "";
    }
    void deleteRefusedWhileLinesNameIt() {
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        storeTestMaterial("A1");
        // The UTF-8 copy lives until the end of this statement, long enough for the call that
        // reads its pointer.
        if (!table.isEmpty()) storeTestLine(table.toUtf8().constData(), "N1", "A1", "紙箱");
        QString refused;
        try {
            // A material in use is reported by an exception, not by a return value. Without one,
            // refused stays empty, which is what the "no line" row expects.
            masters::removeMaster(m::MaterialTable(), "A1");
        } catch (const masters::MasterInUse& e) {
            refused = e.text();
        }
        QCOMPARE(refused, refusal);
        // The row must be gone exactly when nothing was refused. A refusal that still deleted the
        // row would fail here.
        QCOMPARE(storedColumn("A1", "材料代號").isEmpty(), refusal.isEmpty());
    }

    void usedInSystems_data() {
        QTest::addColumn<bool>("purchase");
        QTest::addColumn<bool>("issue");
        QTest::addColumn<QString>("used");
        QTest::newRow("none") << false << false << "";
        QTest::newRow("purchase") << true << false << "『採購作業系統』、";
        QTest::newRow("issue") << false << true << "『材料出庫作業』、";
        // Purchase always comes before issue, and each name is followed by its separator, the last
        // one included.
        QTest::newRow("both") << true << true << "『採購作業系統』、『材料出庫作業』、";
    }
    void usedInSystems() {
        QFETCH(bool, purchase);
        QFETCH(bool, issue);
        storeTestMaterial("A1");
        if (purchase) storeTestLine("材料入庫明細", "P1", "A1", "x");
        if (issue) storeTestLine("材料出庫明細", "I1", "A1", "x");
        storeTestLine("材料出庫明細", "I2", "A10", "x"); // another code is no use
        // The blanks around the code must not hide its lines. A10 begins with A1, so a match on
        // the start of the code would wrongly report the issue system in the "none" row.
        QTEST(m::UsedInSystems(" A1 "), "used");
    }

    void copyStartsAtZeroStock() {
        storeTestMaterial("A1", "紙箱", "25");
        MasterRecord r = *masters::readMaster(m::MaterialTable(), "A1");
        // The new code is stored without its blanks. The copy takes the name along but starts at 0
        // instead of 25, and the source keeps its own stock.
        m::CopyMaterial(r, " A2 ");
        QCOMPARE(storedColumn("A2", "庫存數量"), QStringLiteral("0"));
        QCOMPARE(storedColumn("A2", "材料名稱"), QStringLiteral("紙箱"));
        QCOMPARE(storedColumn("A1", "庫存數量"), QStringLiteral("25"));
        // Copying onto a code that exists fails on the duplicate key and does not overwrite that
        // material.
        const auto again = testsupport::tryWrite([&] { m::CopyMaterial(r, "A1"); });
        QVERIFY(again.duplicateKey);
    }

    // An edit adds the typed correction to the stock as stored now; postings since loading stay.
    void stockEditKeepsPostingsSinceLoading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The correction is the typed figure less the loaded one: 10 - 10 = 0, added to the 7 that
        // is stored after the other station took 3.
        QTest::newRow("untouched") << "10" << "7";
        // 15 - 10 = 5, and 7 + 5 = 12. Storing the typed 15 would lose the issue of 3.
        QTest::newRow("raised by 5") << "15" << "12";
        // An empty box counts as 0, so the correction is -10 and 7 - 10 = -3.
        QTest::newRow("set to nothing") << "" << "-3";
    }
    void stockEditKeepsPostingsSinceLoading() {
        QFETCH(QString, typed);
        storeTestMaterial("A1", "紙箱", "10");
        const auto& d = m::MaterialTable();
        const MasterRecord loaded = *masters::readMaster(d, "A1");
        {
            // Committed between the load and the save, so the record in hand still says 10 while
            // the table says 7.
            db::Transaction tx;
            QVERIFY(m::TakeMaterial("A1", "3")); // another station's issue
            tx.commit();
        }
        MasterRecord r = loaded;
        r[QStringLiteral("庫存數量")] = typed;
        QVERIFY(!masters::saveMaster(d, r, "A1", {&loaded}));
        QTEST(storedColumn("A1", "庫存數量"), "stored");
    }

    // Merging is for the stock alone. Another station's change to any other column, here 備註, makes
    // the save throw, even though this clerk changed a different one.
    void otherChangesStillConflict() {
        storeTestMaterial("A1", "紙箱", "10");
        const auto& d = m::MaterialTable();
        const MasterRecord loaded = *masters::readMaster(d, "A1");
        db::exec(QStringLiteral(R"(UPDATE "材料資料" SET "備註" = 'x' WHERE "材料代號" = 'A1')"));
        MasterRecord r = loaded;
        r[QStringLiteral("單價")] = QStringLiteral("5");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, masters::saveMaster(d, r, "A1", {&loaded}));
    }

    void stockRoutine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("after");
        QTest::newRow("take") << "10" << "2.5" << "" << "7.5";
        // The stock may go below zero; a take is not refused for lack of it.
        QTest::newRow("below zero") << "1" << "3" << "" << "-2";
        QTest::newRow("give back") << "1" << "" << "4" << "5";
        // Stored text counts by its leading number, so 3 - 1 = 2, and the unit is gone afterwards.
        QTest::newRow("stock with text") << "3kg" << "1" << "" << "2";
        QTest::newRow("empty stock") << "" << "1" << "" << "-1";
        // In binary floating point 0.3 - 0.1 comes out as 0.19999999999999998, so this row fails
        // unless the sum is worked out in decimal.
        QTest::newRow("no float noise") << "0.3" << "0.1" << "" << "0.2";
    }
    void stockRoutine() {
        QFETCH(QString, before);
        QFETCH(QString, taken);
        QFETCH(QString, given);
        storeTestMaterial("A1", "紙箱", before);
        db::Transaction tx;
        // An empty figure means that the row has no such movement. The blanks around the code must
        // not keep it from being found.
        if (!taken.isEmpty()) QVERIFY(m::TakeMaterial(" A1 ", taken));
        if (!given.isEmpty()) QVERIFY(m::GiveBackMaterial("A1", given));
        // A code that no material has gives false without throwing, and the transaction can still
        // be committed with the other movements.
        QVERIFY(!m::TakeMaterial("NONE", "1"));
        tx.commit();
        QTEST(storedColumn("A1", "庫存數量"), "after");
    }

    // Every stock a movement leaves is worked out in decimal from the stored stock and the
    // quantity: over pairs of figures of every split (98765432.1 less 98765432 among them), a take,
    // a give-back and one save's movements netted, all in one transaction, each stored text the
    // exact result.
    void stockMovedInDecimal() {
        const auto pairs = testsupport::figurePairs();
        {
            db::Transaction tx;
            db::RowInserter rows(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
                                 {"TEXT", "TEXT", "TEXT"});
            // Every pair gets three materials: T for the take and G for the give-back start at a,
            // and N for the netted movements starts at 0.
            for (size_t i = 0; i < pairs.size(); ++i)
                for (const char* kind : {"T", "G", "N"})
                    rows.add({QStringLiteral("%1%2").arg(QString::fromLatin1(kind)).arg(i), QStringLiteral("紙箱"),
                              *kind == 'N' ? QStringLiteral("0") : pairs[i].first});
            // The inserter has to be finished before the commit, so that all added rows belong to
            // this transaction.
            rows.finish();
            tx.commit();
        }
        {
            db::Transaction tx;
            for (size_t i = 0; i < pairs.size(); ++i) {
                const auto& [a, b] = pairs[i];
                // A quantity as a clerk types it has 15 significant digits at most; a save's
                // net movement any number.
                if (!core::PastNumberColumn(b)) {
                    // T ends at a - b and G at a + b. For 98765432.1 and 98765432, T must hold
                    // exactly 0.1.
                    QVERIFY(m::TakeMaterial(QStringLiteral("T%1").arg(i), b));
                    QVERIFY(m::GiveBackMaterial(QStringLiteral("G%1").arg(i), b));
                }
                // The movements are collected first and written by post(). N starts at 0, so
                // giving a and taking b leaves a - b.
                m::StockMovements moves;
                moves.give(QStringLiteral("N%1").arg(i), a);
                moves.take(QStringLiteral("N%1").arg(i), b);
                moves.post();
            }
            tx.commit();
        }
        QHash<QString, QString> stored;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "庫存數量" FROM "材料資料")"));
        while (q.next())
            stored.insert(q.value(0).toString(), q.value(1).toString());
        // Wrong results are gathered instead of stopping at the first one, so the failure message
        // can show how many there are and up to five of them.
        QStringList wrong;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto& [a, b] = pairs[i];
            // Where b has too many digits to be typed, T and G were not moved and must still hold
            // a. N was moved for every pair.
            const bool typed = !core::PastNumberColumn(b);
            const QString difference = testsupport::figureDifference(a, b), sum = testsupport::figureSum(a, b);
            for (const auto& [code, expected] :
                 {std::pair{QStringLiteral("T%1").arg(i), typed ? difference : testsupport::plainFigure(a)},
                  std::pair{QStringLiteral("G%1").arg(i), typed ? sum : testsupport::plainFigure(a)},
                  std::pair{QStringLiteral("N%1").arg(i), difference}})
                if (testsupport::plainFigure(stored.value(code)) != expected)
                    wrong << QStringLiteral("%1 (%2, %3): %4, not %5").arg(code, a, b, stored.value(code), expected);
        }
        // Three results per pair, hence the total of pairs times three.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(pairs.size() * 3)
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    // A correction typed into the master is added to the stock as stored now, in decimal: the
    // stock loaded at 0, another station's postings since leaving a, the clerk typing b store
    // a + b, over pairs of figures of every split, in one transaction.
    void stockCorrectionInDecimal() {
        const auto pairs = testsupport::figurePairs();
        const auto& d = m::MaterialTable();
        {
            db::Transaction tx;
            db::RowInserter rows(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
                                 {"TEXT", "TEXT", "TEXT"});
            // The stored stock is a, under a code whose number is the index of the pair.
            for (size_t i = 0; i < pairs.size(); ++i)
                rows.add({QStringLiteral("C%1").arg(i), QStringLiteral("紙箱"), pairs[i].first});
            rows.finish();
            tx.commit();
        }
        {
            db::Transaction tx;
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (core::PastNumberColumn(pairs[i].second)) continue; // no box takes it
                const QString code = QStringLiteral("C%1").arg(i);
                MasterRecord loaded = *masters::readMaster(d, code);
                // The loaded record is set back to 0 although a is stored. To the save this looks
                // as if other stations had posted a since loading, and the typed b becomes a
                // correction of b - 0.
                loaded[QStringLiteral("庫存數量")] = QStringLiteral("0");
                MasterRecord r = loaded;
                r[QStringLiteral("庫存數量")] = pairs[i].second;
                // Nothing but the stock differs between loaded and the stored row, so the save
                // must not take the record for stale.
                const auto refusal = masters::saveMaster(d, r, code, {&loaded});
                QVERIFY2(!refusal, qPrintable(refusal ? refusal->message : QString()));
            }
            tx.commit();
        }
        QStringList wrong;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "庫存數量" FROM "材料資料")"));
        while (q.next()) {
            // The index is read back from the code, "C12" giving 12. This works because the test
            // puts no other materials into the table.
            const auto& [a, b] = pairs[size_t(q.value(0).toString().mid(1).toInt())];
            // Pairs that were skipped above must still hold their a unchanged.
            const QString expected =
                core::PastNumberColumn(b) ? testsupport::plainFigure(a) : testsupport::figureSum(a, b);
            if (testsupport::plainFigure(q.value(1).toString()) != expected)
                wrong << QStringLiteral("(%1, %2): %3").arg(a, b, q.value(1).toString());
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(pairs.size())
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    // The stock a correction adds to is the stored one to its last digit, though the box shows
    // a stored figure by its first 15 significant digits.
    void correctionKeepsEveryStoredDigit_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The box shows 99999999.9, fifteen digits of the stored figure. Typing the same is a
        // correction of 0, and the final 1 must survive.
        QTest::newRow("saved unchanged") << "99999999.900000001" << "99999999.9" << "99999999.900000001";
        // Measured from the shown 99999999.9 the correction is 1, added to the full stored figure.
        QTest::newRow("raised by 1") << "99999999.900000001" << "100000000.9" << "100000000.900000001";
        // Rounded to fifteen digits the box shows 12345678901234600. Measured from the stored
        // figure, saving this unchanged would add 33.
        QTest::newRow("17 whole digits") << "12345678901234567" << "12345678901234600" << "12345678901234567";
    }
    void correctionKeepsEveryStoredDigit() {
        QFETCH(QString, stock);
        QFETCH(QString, typed);
        storeTestMaterial("A1", "紙箱", stock);
        const auto& d = m::MaterialTable();
        const MasterRecord loaded = *masters::readMaster(d, "A1");
        MasterRecord r = loaded;
        r[QStringLiteral("庫存數量")] = typed;
        QVERIFY(!masters::saveMaster(d, r, "A1", {&loaded}));
        QTEST(storedColumn("A1", "庫存數量"), "stored");
    }

    // The lookup narrows by vendor and text, widening step by step until rows are found.
    void lookupWidens_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("vendor and text") << "箱" << "V1" << QStringList{"A1"};
        // No V1 material matches 膠, so the text is dropped before the vendor is, and all of V1's
        // materials are listed.
        QTest::newRow("vendor's whole list") << "膠" << "V1" << QStringList{"A1", "A2"};
        // V9 has no materials at all, so the vendor is dropped and the text searches the whole
        // table.
        QTest::newRow("text, vendor without materials") << "膠" << "V9" << QStringList{"B1"};
        QTest::newRow("everything") << "無此" << "V9" << QStringList{"A1", "A2", "B1", "C1"};
        // Finds B1, so the search covers the code and ignores case.
        QTest::newRow("no vendor: by text") << "b" << "" << QStringList{"B1"};
        QTest::newRow("no vendor, no text") << "" << "" << QStringList{"A1", "A2", "B1", "C1"};
        // Taken as a wildcard, the sign would match all four materials and not just 100%棉.
        QTest::newRow("percent typed matches itself") << "%" << "" << QStringList{"C1"};
    }
    void lookupWidens() {
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "廠商代號", "廠商簡稱"},
                               QStringList{"A1", "紙箱", "V1", "大華"});
        // A2 has a vendor code but no short name, so the vendor step has to go by the code.
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "廠商代號"},
                               QStringList{"A2", "標籤", "V1"});
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱"}, QStringList{"B1", "膠帶"});
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱"}, QStringList{"C1", "100%棉"});
        QFETCH(QString, text);
        QFETCH(QString, vendor);
        const db::ListRows rows = m::FindMaterials(text, vendor);
        QStringList codes;
        for (const QVariantList& r : rows.rows)
            codes << r.value(0).toString();
        QTEST(codes, "codes");
        // The columns are the same whichever step found the rows; a caller can rely on seven with
        // the vendor last.
        QCOMPARE(rows.columns.size(), 7);
        QCOMPARE(rows.columns.last(), QStringLiteral("廠商"));
    }

    void nullStockCountsZero() {
        // The stock column is left out of the insert. The take must count it as 0 and store 0 - 2,
        // not leave it without a value.
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱"}, QStringList{"A1", "x"});
        db::Transaction tx;
        QVERIFY(m::TakeMaterial("A1", "2"));
        tx.commit();
        QCOMPARE(storedColumn("A1", "庫存數量"), QStringLiteral("-2"));
    }

    // Two stations: an issue's take and a master stock correction are both kept.
    void masterEditRacesATake() {
        // The two stations need connections that work at the same time, so the test is skipped on
        // other backends.
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
        storeTestMaterial("A1", "紙箱", "100");
        const auto& d = m::MaterialTable();
        const QStringList out = testsupport::runTwoStations([&](int which) -> QStringList {
            for (int i = 0; i < 20; ++i) {
                if (which == 0) {
                    // Each take is committed by itself, so the other station's reads and saves can
                    // fall between any two of them.
                    db::Transaction tx;
                    m::TakeMaterial("A1", "1");
                    tx.commit();
                } else {
                    // Each correction adds 2 over what was loaded: read afresh, typed +2.
                    const MasterRecord now = *masters::readMaster(d, "A1");
                    MasterRecord r = now;
                    // Adding 2 to the figure read makes the correction 2 whatever happens before
                    // the save. Read 100, another take leaves 99, typed 102: the stock becomes
                    // 101, not 102.
                    r[QStringLiteral("庫存數量")] =
                        QString::number(core::LeadingNumber(now.value(QStringLiteral("庫存數量"))) + 2);
                    masters::saveMaster(d, r, "A1", {&now});
                }
            }
            return {};
        });
        // Both stations return an empty list when they finish, so any text in the result is a
        // failure of one of them.
        QCOMPARE(out, QStringList());
        // 100 less 20 takes of 1 plus 20 corrections of 2 is 120. Any other figure means that a
        // movement was lost or counted twice.
        QCOMPARE(storedColumn("A1", "庫存數量"), QStringLiteral("120"));
    }
};

ZANTHE_TEST_CLASS(MaterialStoreTest)
#include "material_store_test.moc"
