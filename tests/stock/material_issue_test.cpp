// Material issues: numbers, and the stock that save, edit and delete leave behind.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/codes.h"
#include "stations.h"
#include "stock/material_issue_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

namespace m = stock::materials;
using m::IssueLine;
using m::MaterialIssue;

// Stores issues through SaveIssue and DeleteIssue and compares the stock in 材料資料 with sums worked
// out by hand. A save takes its lines out of stock, an edit also gives back the lines stored under
// the old number, and a delete gives back all. IssueSave steers this: the old number marks an
// edit, asLoaded is the picture that must still match the stored issue, and the last member lets a
// taken number be drawn anew. A refused save must change nothing, so the refusal tests read the
// tables again after the exception.
Q_DECLARE_METATYPE(MaterialIssue)

namespace {

// Materials A, B, C with 100 each.
void storeIssueMaterials() {
    // The name 名 is also what testIssue writes on its lines, so a stored line agrees with its
    // material.
    for (const char* code : {"A", "B", "C"})
        testsupport::insertRow(QStringLiteral("材料資料"), {"材料代號", "材料名稱", "庫存數量"},
                               QStringList{QString::fromUtf8(code), QStringLiteral("名"), QStringLiteral("100")});
}

// Sorted by code, so the texts are the stock of A, B and C in that order.
QStringList issueStocks() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "庫存數量" FROM "材料資料" ORDER BY "材料代號")"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// "A:2,B:1.5" -> lines; a line without a code has no name either, "=墨水:2" a name alone
MaterialIssue testIssue(const QString& number, const QString& lines) {
    MaterialIssue i{number, QStringLiteral("1151201"), QStringLiteral("備"), {}};
    // An empty text gives no lines, while ":" is a part of its own and gives one blank line. The
    // quantity is taken as typed, blanks included; a missing one is empty.
    for (const QString& part : lines.split(u',', Qt::SkipEmptyParts)) {
        const QStringList cq = part.split(u':');
        const QString code = cq.value(0);
        if (code.startsWith(u'='))
            i.lines.push_back({QString(), code.mid(1), cq.value(1)});
        else
            i.lines.push_back({code, code.isEmpty() ? QString() : QStringLiteral("名"), cq.value(1)});
    }
    return i;
}

} // namespace

class MaterialIssueTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        testsupport::pinTestDay();
        testsupport::DbTestCase::cleanup();
    }

    void numbers_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("proposed"); // empty: refused as used up
        // A number is ROC year, month and a four-digit serial, so on 2026-12-17 it begins with
        // 11512. The stored numbers belong to other months, and the serial starts at 1.
        QTest::newRow("first of the month") << QStringList{"114120007", "115110003"} << "115120001";
        QTest::newRow("after the greatest") << QStringList{"115120009", "115120010"} << "115120011";
        QTest::newRow("past a thousand") << QStringList{"115121000"} << "115121001";
        // ABCD would come out greatest in a plain sort by character code; it must not hide the
        // 0004 that the next serial follows.
        QTest::newRow("non-digit tail passed over") << QStringList{"11512ABCD", "115120004"} << "115120005";
        QTest::newRow("only a non-digit tail") << QStringList{"11512ABCD"} << "115120001";
        // After 9999 the four digits are spent, and NewIssueNumber throws SerialOverflow instead
        // of making the number longer.
        QTest::newRow("used up") << QStringList{"115129999"} << "";
    }
    void numbers() {
        QFETCH(QStringList, stored);
        QFETCH(QString, proposed);
        core::setTodayForTests(QDate(2026, 12, 17));
        for (const QString& n : stored)
            testsupport::insertRow(QStringLiteral("材料出庫資料"), {"出庫單號", "日期"}, QStringList{n, "1151201"});
        if (proposed.isEmpty())
            QVERIFY_THROWS_EXCEPTION(db::SerialOverflow, m::NewIssueNumber());
        else
            QCOMPARE(m::NewIssueNumber(), proposed);
    }

    // Stock of A, B, C (100 each before) after the stored issue and then the save.
    void stockFollowsTheLines_data() {
        QTest::addColumn<QString>("storedLines"); // empty: adding
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new issue") << ""
                                   << "N1"
                                   << "A:2,B:1.5" << QStringList{"98", "98.5", "100"};
        QTest::newRow("same material twice") << ""
                                             << "N1"
                                             << "A:2,A:3" << QStringList{"95", "100", "100"};
        QTest::newRow("blank row") << ""
                                   << "N1"
                                   << ":,A:1" << QStringList{"99", "100", "100"};
        // Stock has no floor at zero: 100 - 250 = -150 is stored, and the later delete brings it
        // back to 100.
        QTest::newRow("below zero") << ""
                                    << "N1"
                                    << "C:250" << QStringList{"100", "100", "-150"};
        QTest::newRow("negative gives back") << ""
                                             << "N1"
                                             << "A:-1" << QStringList{"101", "100", "100"};
        QTest::newRow("no lines") << ""
                                  << "N1"
                                  << "" << QStringList{"100", "100", "100"};
        QTest::newRow("unchanged") << "A:2,B:3"
                                   << "N1"
                                   << "A:2,B:3" << QStringList{"98", "97", "100"};
        QTest::newRow("fewer") << "A:2,B:3"
                               << "N1"
                               << "A:2" << QStringList{"98", "100", "100"};
        QTest::newRow("more") << "A:2"
                              << "N1"
                              << "A:5,B:1,C:1" << QStringList{"95", "99", "99"};
        QTest::newRow("other material") << "A:2"
                                        << "N1"
                                        << "C:2" << QStringList{"100", "100", "98"};
        // The stored A:2,B:3 leaves 98 and 97. The edit gives these back and takes 4 and 3, so 96
        // and 97 remain, with the issue under N2 and N1 gone.
        QTest::newRow("renumbered") << "A:2,B:3"
                                    << "N2"
                                    << "A:4,B:3" << QStringList{"96", "97", "100"};
    }
    void stockFollowsTheLines() {
        QFETCH(QString, storedLines);
        QFETCH(QString, number);
        QFETCH(QString, lines);
        storeIssueMaterials();
        m::IssueSave how;
        // how.asLoaded points into this optional, so it has to outlive the SaveIssue call that
        // follows the block.
        std::optional<MaterialIssue> loaded;
        if (!storedLines.isEmpty()) {
            m::SaveIssue(testIssue("N1", storedLines), {});
            loaded = m::ReadIssue("N1");
            QVERIFY(loaded);
            how.oldNumber = QStringLiteral("N1");
            how.asLoaded = &*loaded;
        }
        const MaterialIssue saved = m::SaveIssue(testIssue(number, lines), how);
        QTEST(issueStocks(), "after");
        // The comparison is with what SaveIssue returns, not with the typed lines, since a save
        // puts quantities into number form. The line count is compared with the input, as a blank
        // line is stored too.
        const auto back = m::ReadIssue(number);
        QVERIFY(back);
        QCOMPARE(*back, saved);
        QCOMPARE(back->lines.size(), testIssue(number, lines).lines.size());
        if (number != u"N1") QVERIFY(!m::ReadIssue("N1"));
        // 序 runs 1, 2, 3 in line order.
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序" FROM "材料出庫明細" WHERE "出庫單號" = ? ORDER BY "序")"),
                               {number});
        for (int i = 1; q.next(); ++i)
            QCOMPARE(q.value(0).toInt(), i);

        QVERIFY(m::DeleteIssue(number));
        // Whatever the save took or gave, deleting returns to 100 each. A second delete finds no
        // issue and returns false.
        QCOMPARE(issueStocks(), (QStringList{"100", "100", "100"}));
        QVERIFY(!m::ReadIssue(number));
        QVERIFY(!m::DeleteIssue(number));
    }

    // A line of a material no master row has (typed, or renamed or deleted meanwhile) is
    // refused naming it; the stock and the stored issue stay as they were.
    void unknownMaterialRefused_data() {
        QTest::addColumn<QString>("storedLines"); // empty: adding
        QTest::newRow("new issue") << "";
        QTest::newRow("edit") << "A:2";
    }
    void unknownMaterialRefused() {
        QFETCH(QString, storedLines);
        storeIssueMaterials();
        m::IssueSave how;
        std::optional<MaterialIssue> loaded;
        if (!storedLines.isEmpty()) {
            m::SaveIssue(testIssue("N1", storedLines), {});
            loaded = m::ReadIssue("N1");
            how.oldNumber = QStringLiteral("N1");
            how.asLoaded = &*loaded;
        }
        // For an edit A stands at 98 here, so a failed save must not leave the old lines given
        // back either.
        const QStringList stocks = issueStocks();
        try {
            // B:1 is good and stands before X, yet its stock must stay untouched too: a save holds
            // as a whole or not at all.
            m::SaveIssue(testIssue("N1", "B:1,X:5"), how);
            QFAIL("an issue of X was stored");
        } catch (const masters::CodeMissing& e) {
            QCOMPARE(e.code(), QStringLiteral("X"));
        }
        QCOMPARE(issueStocks(), stocks);
        // For a new issue both sides are empty optionals; for an edit both hold the issue as first
        // stored.
        QVERIFY(m::ReadIssue("N1") == loaded);
    }

    // Lines are stored under their material: one that holds a name or a quantity but no code
    // is refused naming its row, nothing written; a wholly blank one is stored as it is.
    void lineWithoutCodeRefused_data() {
        QTest::addColumn<QString>("lines");
        QTest::newRow("a name alone") << "A:1,=墨水:";
        QTest::newRow("a name and a quantity") << "A:1,=墨水:5";
        QTest::newRow("a quantity alone") << "A:1,:5";
    }
    void lineWithoutCodeRefused() {
        QFETCH(QString, lines);
        storeIssueMaterials();
        try {
            m::SaveIssue(testIssue("N1", lines), {});
            QFAIL("a line without its material was stored");
        } catch (const db::Error& e) {
            // Rows are counted from 1. The good line A:1 is the first, so the second is named.
            QCOMPARE(e.text(), QStringLiteral("第2列沒有材料代號, 材料出庫單沒有儲存!"));
        }
        QCOMPARE(issueStocks(), (QStringList{"100", "100", "100"}));
        QVERIFY(!m::ReadIssue("N1"));
        // The detail table is counted itself, as a missing head does not tell whether lines were
        // left behind.
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料出庫明細")")).toInt(), 0);
    }

    void quantitiesStoredAsNumbers() {
        storeIssueMaterials();
        // Blanks round a number and trailing zeros go, and a coded line without a quantity counts
        // as 0.
        const MaterialIssue saved = m::SaveIssue(testIssue("N1", "A: 12 ,B:2.50,C:"), {});
        QCOMPARE(saved.lines[0].quantity, QStringLiteral("12"));
        QCOMPARE(saved.lines[1].quantity, QStringLiteral("2.5"));
        QCOMPARE(saved.lines[2].quantity, QStringLiteral("0"));
    }

    // The stored lines go back, never what the window loaded.
    void editGivesBackWhatIsStored() {
        storeIssueMaterials();
        m::SaveIssue(testIssue("N1", "A:2"), {});
        const MaterialIssue loaded = testIssue("N1", "A:50"); // a stale picture of the issue
        // Without asLoaded no picture is compared. Stock goes 98 + 2 - 3 = 97; giving back the 50
        // of the stale picture would make 145.
        m::IssueSave how{QStringLiteral("N1"), nullptr, false};
        m::SaveIssue(testIssue("N1", "A:3"), how);
        QCOMPARE(issueStocks(), (QStringList{"97", "100", "100"}));
        // Now the stale A:50 is held against the stored A:3, so the save is refused and the stock
        // stays at 97.
        how.asLoaded = &loaded;
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, m::SaveIssue(testIssue("N1", "A:9"), how));
        QCOMPARE(issueStocks(), (QStringList{"97", "100", "100"}));
    }

    void refusals_data() {
        QTest::addColumn<QString>("oldNumber");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("typed number taken") << ""
                                            << "N2"
                                            << "C:5" << true;
        QTest::newRow("renamed onto a taken number") << "N1"
                                                     << "N2"
                                                     << "C:5" << true;
        QTest::newRow("stored issue gone") << "N9"
                                           << "N9"
                                           << "C:5" << false;
        // The save below passes just the old number and asks for no drawing, so an empty number is
        // refused.
        QTest::newRow("no number and none drawn") << ""
                                                  << ""
                                                  << "C:5" << false;
        QTest::newRow("edit emptying the number") << "N1"
                                                  << " "
                                                  << "C:5" << false;
        // The largest double is about 1.8e308, so 1e309 does not fit. The line C:5 before it is
        // good and must not be taken from stock either.
        QTest::newRow("exponent beyond a double") << ""
                                                  << "N3"
                                                  << "C:5,C:1e309" << false;
        QTest::newRow("nan") << ""
                             << "N3"
                             << "C:nan" << false;
        // The text must be a number to its end; the 12 in front is not taken by itself.
        QTest::newRow("number and letters") << ""
                                            << "N3"
                                            << "C:12abc" << false;
        QTest::newRow("edit to infinity") << "N1"
                                          << "N1"
                                          << "A:inf" << false;
    }
    void refusals() {
        QFETCH(QString, oldNumber);
        QFETCH(QString, number);
        QFETCH(QString, lines);
        QFETCH(bool, duplicate);
        storeIssueMaterials();
        m::SaveIssue(testIssue("N1", "A:1"), {});
        m::SaveIssue(testIssue("N2", "B:1"), {});
        const auto outcome =
            testsupport::tryWrite([&] { m::SaveIssue(testIssue(number, lines), {oldNumber}); });
        QVERIFY(outcome.refused);
        QCOMPARE(outcome.duplicateKey, duplicate);
        // The two issues stored above took one A and one B; C at 100 shows that no line of a
        // refused save got through.
        QCOMPARE(issueStocks(), (QStringList{"99", "99", "100"}));
        QCOMPARE(m::ReadIssue("N1")->lines.value(0).code, QStringLiteral("A"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "材料出庫資料")")).toInt(), 2);
    }

    // A proposal left unchanged is drawn anew when another station took it.
    void proposalDrawnAgain() {
        core::setTodayForTests(QDate(2026, 12, 17));
        storeIssueMaterials();
        // NewIssueNumber proposes 115120001 but does not reserve it, so another station can store
        // it first.
        const QString proposal = m::NewIssueNumber();
        m::SaveIssue(testIssue(proposal, "A:1"), {}); // the other station
        // true marks the number as a proposal. The taken one is replaced by the next, 115120002,
        // where a typed number would be refused as a duplicate.
        const MaterialIssue saved = m::SaveIssue(testIssue(proposal, "B:1"), {{}, nullptr, true});
        QCOMPARE(saved.number, QStringLiteral("115120002"));
        QCOMPARE(issueStocks(), (QStringList{"99", "99", "100"}));
    }

    void navigation() {
        // Inserted out of order, so that the steps must follow the numbers and not the order of
        // insertion.
        for (const char* n : {"115120002", "115120001", "115120010"})
            testsupport::insertRow(QStringLiteral("材料出庫資料"), {"出庫單號", "日期"},
                                   QStringList{QString::fromUtf8(n), "1151201"});
        QCOMPARE(db::firstKey(m::IssueRecordOrder()), QStringLiteral("115120001"));
        QCOMPARE(db::lastKey(m::IssueRecordOrder()), QStringLiteral("115120010"));
        QCOMPARE(db::keyAfter(m::IssueRecordOrder(), "115120002"), QStringLiteral("115120010"));
        QCOMPARE(db::keyBefore(m::IssueRecordOrder(), "115120002"), QStringLiteral("115120001"));
        QCOMPARE(db::keyBefore(m::IssueRecordOrder(), "115120001"), QString());
        QCOMPARE(db::keyAfter(m::IssueRecordOrder(), "115120005"), QStringLiteral("115120010")); // a number gone meanwhile
    }

    // Two stations issue the same material at once: stock exact, numbers distinct.
    void twoStationsIssueAtOnce() {
        if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("two connections at once: PostgreSQL");
        core::setTodayForTests(QDate(2026, 12, 17));
        storeIssueMaterials();
        // Each station stores ten issues, and both can propose the same number before either saves
        // it. They name A and B in opposite order, so saves that locked the material rows in line
        // order could end up waiting for each other.
        const QStringList numbers = testsupport::runTwoStations([](int which) {
            QStringList out;
            for (int i = 0; i < 10; ++i) {
                const QString proposal = m::NewIssueNumber();
                out << m::SaveIssue(testIssue(proposal, which ? "A:1,B:2" : "B:1,A:2"), {{}, nullptr, true}).number;
            }
            return out;
        });
        QVERIFY2(numbers.size() == 20, qPrintable(numbers.join(u' ')));
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 20);
        // A loses 10 x 1 + 10 x 2 = 30, and B the same; an update lost between the stations would
        // leave more than 70.
        QCOMPARE(issueStocks(), (QStringList{"70", "70", "100"}));
    }
};

ZANTHE_TEST_CLASS(MaterialIssueTest)
#include "material_issue_test.moc"
