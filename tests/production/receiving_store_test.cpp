// Receiving records: which rows are saved, the marks and paper carried into the
// orders, removed free lines, numbers, refusals, two stations, the open-order fill,
// the picker's list and the preparation of the receiving sheets.

#include "core/money.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "figure_pairs.h"
#include "receiving_fixture.h"
#include "stations.h"
#include "testmain.h"

using namespace receivingtest;
using production::ReceivingSave;
using production::ReceivingSort;
using production::SaveReceiving;

namespace {
const QString V = QStringLiteral("V");

// Complete paper: 道林 80, 25x35, 2000 + 200 sheets.
OrderSpec completeOrder(const QString& no) {
    // With paper, weight, size and sheets all set, a receiving line is checked against the order
    // and does not overwrite its paper. Its 2200 sheets are what 4 reams of 500 and 200 sheets
    // deliver.
    OrderSpec o;
    o.no = no;
    o.paper = QStringLiteral("道林");
    o.weight = QStringLiteral("80");
    o.size = QStringLiteral("25x35");
    o.sheets = 2000;
    o.spare = 200;
    return o;
}
} // namespace

class ReceivingStoreTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // The orders of these tests belong to C01 unless they say otherwise, and the open-order fill
    // leaves out an order whose customer is not on file, so the customer has to exist first.
    void init() {
        DbTestCase::init();
        addCustomer(QStringLiteral("C01"), QStringLiteral("大華"));
    }

    // Two rules apply. A line with an order number is saved when paper or plates are marked as
    // arrived. A line without one, a free line, is saved as soon as some cell is filled.
    void qualifying_data() {
        QTest::addColumn<ReceivingRow>("r");
        QTest::addColumn<bool>("saved");
        QTest::newRow("order, paper arrived") << row(QStringLiteral("A1"), {{rc::紙到, V}}) << true;
        QTest::newRow("order, plates arrived") << row(QStringLiteral("A1"), {{rc::版到, V}}) << true;
        // The proof mark does not make an order line worth saving by itself; it is merely carried
        // along when paper or plates arrive.
        QTest::newRow("order, proof alone") << row(QStringLiteral("A1"), {{rc::看印, V}}) << false;
        QTest::newRow("order, no mark") << row(QStringLiteral("A1")) << false;
        QTest::newRow("free line, no mark") << row({}, {{rc::紙品名稱, QStringLiteral("銅版")}}) << true;
        QTest::newRow("free line, only a remark") << row({}, {{rc::單號備註, QStringLiteral("x")}}) << true;
        // Blanks are not content: the order number of two blanks makes this a free line, and its
        // remark of one blank leaves it empty.
        QTest::newRow("all cells blank") << row(QStringLiteral("  "), {{rc::單號備註, QStringLiteral(" ")}}) << false;
    }
    void qualifying() {
        QFETCH(ReceivingRow, r);
        QFETCH(bool, saved);
        QCOMPARE(production::IsQualifyingLine(r), saved);
    }

    void newRecordNeedsNoOrder() {
        // A free line without marks is saved; no order is touched.
        addOrder(completeOrder(QStringLiteral("A1")));
        const QString no = SaveReceiving(newRecord({row({}, {{rc::紙品名稱, QStringLiteral("銅版")},
                                                             {rc::令數, QStringLiteral("3")}})}));
        // With no number given, one is drawn: the record's date 1151217 and a three-digit serial.
        QCOMPARE(no, QStringLiteral("1151217001"));
        QCOMPARE(linesOf(no), 1);
        QCOMPARE(lineField(no, 1, QStringLiteral("令數")), QStringLiteral("3"));
        // The cell was left empty in the grid; the number column gets 0.
        QCOMPARE(lineField(no, 1, QStringLiteral("張數")), QStringLiteral("0"));
        // The expected value is the empty text that addOrder stored. A NULL would come back as
        // "<null>" and fail.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("紙到")), QString());
    }

    void marks_data() {
        QTest::addColumn<QString>("before"); // 紙到 版到 看印 of the order, "-" for empty
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("after");
        QTest::newRow("paper arrives") << "---" << "V--" << "V--";
        QTest::newRow("plates arrive, proof seen") << "---" << "-VV" << "-VV";
        // The line is saved because of its plates, and then all its marks replace the order's, the
        // empty ones included. That is how a mark set by mistake is taken back.
        QTest::newRow("empty paper cell clears the order's mark") << "V--" << "-V-" << "-V-";
        // A line with neither mark is not saved, so it cannot clear anything: V in the order
        // survives. Paper and plates can thus not both be taken back by one line.
        QTest::newRow("both emptied: left out, order keeps its marks") << "VV-" << "---" << "VV-";
        QTest::newRow("proof alone: left out") << "---" << "--V" << "---";
    }
    void marks() {
        QFETCH(QString, before);
        QFETCH(QString, line);
        QFETCH(QString, after);
        // Gives an empty text, not a null one, for "-", in keeping with how the marks are stored.
        auto mark = [](const QString& s, int i) { return s[i] == u'V' ? QStringLiteral("V") : QStringLiteral(""); };
        OrderSpec o = completeOrder(QStringLiteral("A1"));
        o.paperMark = mark(before, 0);
        o.plateMark = mark(before, 1);
        o.proofMark = mark(before, 2);
        addOrder(o);
        ReceivingRow r = row(QStringLiteral("A1"), {{rc::紙到, mark(line, 0)}, {rc::版到, mark(line, 1)},
                                                    {rc::看印, mark(line, 2)}});
        // A second free line makes every case savable.
        SaveReceiving(newRecord({r, row({}, {{rc::印件名稱, QStringLiteral("散紙")}})}));
        // Rebuilds the three-place form of the data rows from the order as stored, so "-VV" can be
        // compared at a glance. Anything but V becomes "-".
        const QString got = QString(orderField(QStringLiteral("A1"), QStringLiteral("紙到")) == V ? u'V' : u'-') +
                            (orderField(QStringLiteral("A1"), QStringLiteral("版到")) == V ? u'V' : u'-') +
                            (orderField(QStringLiteral("A1"), QStringLiteral("看印")) == V ? u'V' : u'-');
        QCOMPARE(got, after);
    }

    // The order has 2000 + 200 sheets. Paper, weight, size and quantity all have to agree for the
    // mark to stay away; each failing case changes just one of them.
    void paperCheck_data() {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("reams");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QString>("mismatch");
        QTest::newRow("matches: 4 x 500 + 200") << "道林" << "80" << "25x35" << "4" << "200" << "";
        // 4 × 500 + 100 = 2100 against 2200.
        QTest::newRow("fewer sheets") << "道林" << "80" << "25x35" << "4" << "100" << "★";
        // The weight is compared as text, so 80.0 is not 80.
        QTest::newRow("weight typed 80.0") << "道林" << "80.0" << "25x35" << "4" << "200" << "★";
        QTest::newRow("other paper") << "銅版" << "80" << "25x35" << "4" << "200" << "★";
        QTest::newRow("other size") << "道林" << "80" << "31x43" << "4" << "200" << "★";
    }
    void paperCheck() {
        QFETCH(QString, paper);
        QFETCH(QString, weight);
        QFETCH(QString, size);
        QFETCH(QString, reams);
        QFETCH(QString, sheets);
        QFETCH(QString, mismatch);
        addOrder(completeOrder(QStringLiteral("A1")));
        // The grid's line comes with the mismatch mark already set. The matching case therefore
        // proves that the save works the mark out anew and clears it, and does not just keep what
        // the grid had.
        const QString no = SaveReceiving(newRecord({row(QStringLiteral("A1"),
                                                        {{rc::紙品名稱, paper}, {rc::磅數, weight}, {rc::來紙尺寸, size},
                                                         {rc::令數, reams}, {rc::張數, sheets}, {rc::紙到, V},
                                                         {rc::不合, QStringLiteral("★")}})}));
        QCOMPARE(lineField(no, 1, QStringLiteral("不合")), mismatch);
        // The order's paper stays as it was.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙種類1")), QStringLiteral("80"));
        // A mismatch is noted on the line and the order is left alone: complete paper is not
        // overwritten by what was delivered.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙數量1")), QStringLiteral("2000"));
    }

    // The sheets delivered are held to the order's in decimal: over pairs of figures of every
    // split as an order's 用紙數量1 and 用紙數量2 (sheets, so without their sign), a line
    // delivering their exact sum is no mismatch, one delivering a sheet more is one.
    void paperCheckInDecimal() {
        // The figure pairs contain negative ones; a number of sheets cannot be negative, so the
        // sign is cut off.
        const auto sheets = [](const QString& f) { return f.startsWith(u'-') ? f.mid(1) : f; };
        std::vector<std::pair<QString, QString>> pairs;
        // Keeps the pairs whose figures, sum and sum plus one all fit the number column. Otherwise
        // the limit of the column and not the comparison would be tested.
        for (const auto& [a, b] : testsupport::figurePairs()) {
            const QString sum = testsupport::figureSum(sheets(a), sheets(b));
            if (!core::PastNumberColumn(a) && !core::PastNumberColumn(b) && !core::PastNumberColumn(sum) &&
                !core::PastNumberColumn(testsupport::figureSum(sum, QStringLiteral("1"))))
                pairs.emplace_back(sheets(a), sheets(b)); // what the cells and columns hold
        }
        QVector<ReceivingRow> rows;
        for (size_t i = 0; i < pairs.size(); ++i) {
            OrderSpec o = completeOrder(QStringLiteral("S%1").arg(i));
            o.sheets = pairs[i].first.toDouble();
            o.spare = pairs[i].second.toDouble();
            addOrder(o);
            const QString sum = testsupport::figureSum(pairs[i].first, pairs[i].second);
            // Two lines per order: first the exact sum, then one sheet more. With 0 reams the
            // sheets cell carries the whole quantity, and the sum reaches the save as exact text
            // while the order holds its two parts as numbers.
            for (const QString& delivered : {sum, testsupport::figureSum(sum, QStringLiteral("1"))})
                rows << row(o.no, {{rc::紙品名稱, o.paper}, {rc::磅數, o.weight}, {rc::來紙尺寸, o.size},
                                   {rc::令數, QStringLiteral("0")}, {rc::張數, delivered}, {rc::紙到, V}});
        }
        // All lines go into one record. Each is marked V and so is saved, which makes the stored
        // sequence equal to the place in the grid; the check below relies on that.
        const QString no = SaveReceiving(newRecord(rows));
        QStringList wrong;
        QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "不合" FROM "收紙收版明細" WHERE "單號" = ?)"), {no});
        int lines = 0;
        while (q.next()) {
            ++lines;
            const int seq = q.value(0).toInt();
            // Odd lines delivered the exact sum and must be unmarked, even ones have a sheet too
            // many.
            const QString want = seq % 2 ? QString() : QStringLiteral("★");
            if (q.value(1).toString() != want) {
                const auto& [a, b] = pairs[size_t((seq - 1) / 2)];
                wrong << QStringLiteral("(%1, %2) line %3: '%4'").arg(a, b).arg(seq).arg(q.value(1).toString());
            }
        }
        // Without this, lines that were not saved would go unnoticed, as the loop sees stored
        // lines only.
        QCOMPARE(lines, int(rows.size()));
        // All wrong lines are gathered before failing, so the message shows how many there are and
        // the first five.
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 wrong, e.g. %3")
                                                 .arg(wrong.size())
                                                 .arg(lines)
                                                 .arg(wrong.mid(0, 5).join(QStringLiteral("; ")))));
    }

    // The line delivers 3 × 500 + 200 = 1700 sheets, and the order has 8 pieces to a sheet. The
    // finished quantity follows from these, the number of forms and the unit.
    void takeOver_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<QVariant>("sheetsBefore");
        QTest::addColumn<QString>("sheetsAfter");
        QTest::addColumn<QString>("finished");
        // 1700 × 8 / 2 = 6800, in thousands 6.8.
        QTest::newRow("千車計 over 2 forms") << "千車計" << "2" << QVariant() << "1700" << "6.8";
        // An empty number of forms counts as 1, and so does 0 in the next case: 1700 × 8 / 1000 =
        // 13.6. Dividing by it as it stands is not possible.
        QTest::newRow("千車計, forms empty") << "千車計" << "" << QVariant() << "1700" << "13.6";
        QTest::newRow("千車計, forms 0") << "千車計" << "0" << QVariant() << "1700" << "13.6";
        // Counted in reams, without the pieces: 1700 / 500 = 3.4, over 2 forms 1.7. The unit's
        // text contains a full-width blank.
        QTest::newRow("令 數 over 2 forms") << QStringLiteral("令　數") << "2" << QVariant() << "1700" << "1.7";
        QTest::newRow("車 over 2 forms") << "車" << "2" << QVariant() << "1700" << "6800";
        // The finished quantity is worked out from the sheets the order keeps, not from those
        // delivered: 1000 × 8 / 1 = 8000.
        QTest::newRow("sheets already set are kept") << "車" << "1" << QVariant(1000) << "1000" << "8000";
        // A unit without a rule leaves the finished quantity NULL, though the sheets are still
        // taken over.
        QTest::newRow("other unit leaves the quantity") << "張" << "1" << QVariant() << "1700" << "<null>";
    }
    void takeOver() {
        QFETCH(QString, unit);
        QFETCH(QString, forms);
        QFETCH(QVariant, sheetsBefore);
        QFETCH(QString, sheetsAfter);
        QFETCH(QString, finished);
        // The order has a weight but no paper and no size. Incomplete paper is replaced as a
        // whole, so even the 80 it has gives way to the line's 100.
        OrderSpec o;
        o.no = QStringLiteral("A1");
        o.paper = QStringLiteral("道林");
        o.weight = QStringLiteral("80"); // size missing: the paper is not complete
        o.unit = unit;
        o.forms = forms;
        o.sheets = sheetsBefore;
        addOrder(o);
        const QString no = SaveReceiving(newRecord(
            {row(QStringLiteral("A1"), {{rc::紙品名稱, QStringLiteral("銅版")}, {rc::磅數, QStringLiteral("100")},
                                        {rc::來紙尺寸, QStringLiteral("31x43")}, {rc::令數, QStringLiteral("3")},
                                        {rc::張數, QStringLiteral("200")}, {rc::紙到, V},
                                        {rc::不合, QStringLiteral("★")}})}));
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙種類2")), QStringLiteral("銅版"));
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙種類1")), QStringLiteral("100"));
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("來紙尺寸")), QStringLiteral("31x43"));
        // Reams and sheets are kept as entered next to their total in 用紙數量1: 3 and 200 here, 1700
        // there.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙令數")), QStringLiteral("3"));
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙張數")), QStringLiteral("200"));
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙數量1")), sheetsAfter);
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("完工數量2")), finished);
        // The line's mark stays as the grid has it.
        QCOMPARE(lineField(no, 1, QStringLiteral("不合")), QStringLiteral("★"));
    }

    // The line has no weight. Taking it over must write an empty text, because a 0 would make the
    // order's paper differ from the next identical delivery.
    void emptyWeightStaysEmpty() {
        OrderSpec o;
        o.no = QStringLiteral("A1");
        addOrder(o);
        SaveReceiving(newRecord({row(QStringLiteral("A1"), {{rc::紙品名稱, QStringLiteral("銅版")},
                                                            {rc::來紙尺寸, QStringLiteral("31x43")},
                                                            {rc::令數, QStringLiteral("1")}, {rc::紙到, V}})}));
        // The order started with NULL in this column, which would read as "<null>", so an empty
        // result shows that the save has written it.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙種類1")), QString());
        // A later line for the same order is checked against complete paper without "0".
        const QString no = SaveReceiving(newRecord({row(QStringLiteral("A1"),
                                                        {{rc::紙品名稱, QStringLiteral("銅版")},
                                                         {rc::來紙尺寸, QStringLiteral("31x43")},
                                                         {rc::令數, QStringLiteral("1")}, {rc::紙到, V}})}));
        // The same delivery again: 1 × 500 sheets and an empty weight on both sides, so there is
        // no mismatch.
        QCOMPARE(lineField(no, 1, QStringLiteral("不合")), QString());
    }

    void sameOrderOnTwoLines() {
        // The first line takes the paper over, the second is checked against it; the later marks stay.
        OrderSpec o;
        o.no = QStringLiteral("A1");
        addOrder(o);
        // The two lines differ in their loose sheets and marks; paper, weight, size and the one
        // ream are the same.
        const auto paper = [](const QString& sheets, const QString& paperMark, const QString& plateMark) {
            return row(QStringLiteral("A1"), {{rc::紙品名稱, QStringLiteral("銅版")}, {rc::磅數, QStringLiteral("100")},
                                              {rc::來紙尺寸, QStringLiteral("31x43")}, {rc::令數, QStringLiteral("1")},
                                              {rc::張數, sheets}, {rc::紙到, paperMark}, {rc::版到, plateMark}});
        };
        const QString no = SaveReceiving(newRecord({paper(QStringLiteral("0"), V, V), paper(QStringLiteral("5"), V, {})}));
        QCOMPARE(lineField(no, 1, QStringLiteral("不合")), QString());
        QCOMPARE(lineField(no, 2, QStringLiteral("不合")), QStringLiteral("★"));
        // Still the first line's 500. The second neither replaces the quantity nor adds to it.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("用紙數量1")), QStringLiteral("500"));
        // The first line set the plates, the second has that cell empty and clears them again.
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("版到")), QString());
    }

    // Lines that are not saved leave a gap in the sequence. Closing it would break the link
    // between a stored line and its row in the grid.
    void sequenceIsTheGridRow() {
        addOrder(completeOrder(QStringLiteral("A1")));
        addOrder(completeOrder(QStringLiteral("A2")));
        const QString no = SaveReceiving(newRecord({row(QStringLiteral("A1"), {{rc::版到, V}}), row(QStringLiteral("A2")),
                                                    row({}), row({}, {{rc::印件名稱, QStringLiteral("散紙")}})}));
        const QList<int> seqs = [&] {
            QList<int> s;
            QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序" FROM "收紙收版明細" WHERE "單號" = ? ORDER BY "序")"),
                                   {no});
            while (q.next())
                s << q.value(0).toInt();
            return s;
        }();
        QCOMPARE(seqs, (QList<int>{1, 4})); // row 2 has no mark, row 3 is blank
    }

    // A free line belongs to no order, so the same one may stand in several records. Removing it
    // from one record takes its copies out of the others as well, while rows still in the edited
    // grid stay.
    void removedFreeLineRetiredEverywhere() {
        const ReceivingRow free = row({}, {{rc::客戶代號, QStringLiteral("C01")}, {rc::紙品名稱, QStringLiteral("銅版")},
                                            {rc::令數, QStringLiteral("2")}});
        const ReceivingRow other = row({}, {{rc::紙品名稱, QStringLiteral("模造")}});
        const QString first = SaveReceiving(newRecord({free}));
        const QString second = SaveReceiving(newRecord({free, other}));
        const QString third = SaveReceiving(newRecord({free}));
        // The third record is edited: one copy removed, an identical row kept.
        std::optional<production::Receiving> loaded = production::LoadReceiving(third, ReceivingSort::OrderNumber);
        QVERIFY(loaded);
        // newRecord prepares an addition; the next lines turn it into an edit. loadedNumber is the
        // record that was opened, number the one to store it under, and asLoaded the state to
        // compare with.
        ReceivingSave s = newRecord({free});
        s.adding = false;
        s.loadedNumber = third;
        s.number = third;
        s.asLoaded = &*loaded;
        // The removed line is described by its values and not by a key, which is how equal lines
        // in other records can be found.
        s.removed << production::RemovedValues(free);
        QCOMPARE(SaveReceiving(s), third);
        // The kept row has the very values being removed, so the removal must not reach the rows
        // this save stores.
        QCOMPARE(linesOf(third), 1);  // the kept row is stored
        QCOMPARE(linesOf(second), 1); // only the other free line is left
        // The first record had this one line. With it gone the record itself is deleted too, and
        // no empty one stays behind.
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "收紙收版資料" WHERE "單號" = ?)"), {first}), 0);
    }

    // 60 removals in a single save, all of which must take effect. They are handed in with a new
    // record, so removing is not bound to editing.
    void moreThan51Removals() {
        QVector<ReceivingRow> rows;
        for (int i = 0; i < 60; ++i)
            rows << row({}, {{rc::印件名稱, QStringLiteral("散紙%1").arg(i)}});
        const QString first = SaveReceiving(newRecord(rows));
        ReceivingSave s = newRecord({row({}, {{rc::印件名稱, QStringLiteral("留下")}})});
        for (const ReceivingRow& r : rows)
            s.removed << production::RemovedValues(r);
        const QString second = SaveReceiving(s);
        // The 60 lines belonged to a different record than the one being saved.
        QCOMPARE(linesOf(first), 0);
        QCOMPARE(linesOf(second), 1);
    }

    void numbering_data() {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("next");
        // The previous day's 007 has no effect on the serial, which starts at 001 for each date.
        QTest::newRow("first of the day") << QStringList{QStringLiteral("1151216007")} << "1151217001";
        // The next number follows the highest one. The gap at 002 is not filled.
        QTest::newRow("after 003") << QStringList{QStringLiteral("1151217001"), QStringLiteral("1151217003")}
                                   << "1151217004";
        QTest::newRow("numeric, not text order") << QStringList{QStringLiteral("1151217099"), QStringLiteral("1151217100")}
                                                 << "1151217101";
    }
    // The existing records are bare headers without lines, so the numbering depends on the headers
    // alone.
    void numbering() {
        QFETCH(QStringList, existing);
        QFETCH(QString, next);
        for (const QString& n : existing)
            testsupport::insertRow(QStringLiteral("收紙收版資料"), {QStringLiteral("單號")}, QVariantList{n});
        QCOMPARE(SaveReceiving(newRecord({row({}, {{rc::印件名稱, QStringLiteral("x")}})})), next);
    }

    // The serial has three digits, so 999 is the last of the day. The save has to fail and not go
    // on to a longer number.
    void numbersRunOutAt999() {
        testsupport::insertRow(QStringLiteral("收紙收版資料"), {QStringLiteral("單號")},
                               QVariantList{QStringLiteral("1151217999")});
        QVERIFY_THROWS_EXCEPTION(db::SerialOverflow,
                                 SaveReceiving(newRecord({row({}, {{rc::印件名稱, QStringLiteral("x")}})})));
        // The one left is the record inserted above: the failed save has left no header behind.
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "收紙收版資料")")), 1);
    }

    // Both ways of arriving at a number that is in use, by adding and by renumbering.
    void refusalsChangeNothing_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new record with a taken number") << false;
        QTest::newRow("renumbered to a taken number") << true;
    }
    void refusalsChangeNothing() {
        QFETCH(bool, editing);
        addOrder(completeOrder(QStringLiteral("A1")));
        const QString taken = SaveReceiving(newRecord({row({}, {{rc::印件名稱, QStringLiteral("x")}})}));
        const QString mine = SaveReceiving(newRecord({row(QStringLiteral("A1"), {{rc::版到, V}})}));
        // The line would mark the order's paper as arrived. The check on 紙到 at the end shows that
        // this did not outlast the refusal.
        ReceivingSave s = newRecord({row(QStringLiteral("A1"), {{rc::紙到, V}, {rc::版到, V}})}, taken);
        // Read before the save in both cases but used in the edit alone, where asLoaded points
        // into it.
        std::optional<production::Receiving> loaded = production::LoadReceiving(mine, ReceivingSort::None);
        if (editing) {
            s.adding = false;
            s.loadedNumber = mine;
            s.asLoaded = &*loaded;
        }
        // The kind of error matters here: a duplicate key and nothing else, so it is caught and
        // looked at.
        try {
            SaveReceiving(s);
            QFAIL("saved under a taken number");
        } catch (const db::Error& e) {
            QVERIFY(db::isDuplicateKey(e));
        }
        QCOMPARE(orderField(QStringLiteral("A1"), QStringLiteral("紙到")), QString());
        // In the edit this proves that the old record's lines were not deleted before the refusal,
        // or were restored with it.
        QCOMPARE(linesOf(mine), 1);
        QCOMPARE(linesOf(taken), 1);
    }

    // An empty number asks for a new one when adding. When editing there is a record already, so a
    // blank one is refused.
    void blankNumberInEditRefused() {
        const QString no = SaveReceiving(newRecord({row({}, {{rc::印件名稱, QStringLiteral("x")}})}));
        ReceivingSave s = newRecord({row({}, {{rc::印件名稱, QStringLiteral("y")}})}, QStringLiteral("   "));
        s.adding = false;
        s.loadedNumber = no;
        QVERIFY_THROWS_EXCEPTION(db::Error, SaveReceiving(s));
        QCOMPARE(lineField(no, 1, QStringLiteral("印件名稱")), QStringLiteral("x"));
    }

    // The change by the other station is made in a line and not in the header, so the comparison
    // with the loaded copy has to cover the lines too.
    void editSeesAnotherStationsChange() {
        const QString no = SaveReceiving(newRecord({row({}, {{rc::印件名稱, QStringLiteral("x")}})}));
        std::optional<production::Receiving> loaded = production::LoadReceiving(no, ReceivingSort::None);
        db::exec(QStringLiteral(R"(UPDATE "收紙收版明細" SET "印件名稱" = 'z' WHERE "單號" = ?)"), {no});
        // The number stays the same, so a taken number cannot be the reason for the refusal.
        ReceivingSave s = newRecord({row({}, {{rc::印件名稱, QStringLiteral("y")}})}, no);
        s.adding = false;
        s.loadedNumber = no;
        s.asLoaded = &*loaded;
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SaveReceiving(s));
        // The other station's text is still there: neither the old x nor this station's y has
        // replaced it.
        QCOMPARE(lineField(no, 1, QStringLiteral("印件名稱")), QStringLiteral("z"));
    }

    // Neither station gives a number, so both draw from the same day's serial while saving. Each
    // job name holds station and turn, which keeps the lines apart.
    void twoStationsGetDistinctNumbers() {
        const QStringList got = testsupport::runTwoStations([](int which) {
            QStringList numbers;
            for (int i = 0; i < 5; ++i)
                numbers << SaveReceiving(
                    newRecord({row({}, {{rc::印件名稱, QStringLiteral("站%1-%2").arg(which).arg(i)}})}));
            return numbers;
        });
        QCOMPARE(got.size(), 10);
        // The list has 10 numbers, and a set of them also has 10, so none was given twice.
        QCOMPARE(QSet<QString>(got.begin(), got.end()).size(), 10);
        for (const QString& n : got)
            QVERIFY2(n.startsWith(QStringLiteral("1151217")), qPrintable(n));
    }

    // Of the five orders A1 and A5 are listed. A2 is finished, A3 has a delivery number and A4 a
    // customer that is not on file. An arrived mark does not close an order, so A5 stays in.
    void fillListsOpenOrdersAndFreeLinesOnce() {
        addOrder(completeOrder(QStringLiteral("A1")));
        OrderSpec done = completeOrder(QStringLiteral("A2"));
        done.done = QStringLiteral("1151201");
        addOrder(done);
        OrderSpec out = completeOrder(QStringLiteral("A3"));
        out.delivered = QStringLiteral("D1");
        addOrder(out);
        OrderSpec stranger = completeOrder(QStringLiteral("A4"));
        stranger.customer = QStringLiteral("NONE");
        addOrder(stranger);
        OrderSpec arrived = completeOrder(QStringLiteral("A5"));
        arrived.paperMark = V;
        addOrder(arrived);
        const ReceivingRow free = row({}, {{rc::紙品名稱, QStringLiteral("銅版")}});
        SaveReceiving(newRecord({free}));
        // 銅版 is now stored in two records with the same values and must be offered once.
        SaveReceiving(newRecord({free, row({}, {{rc::紙品名稱, QStringLiteral("模造")}})}));

        // This order puts the rows without arrived paper first, which is why A5 comes last.
        const QVector<ReceivingRow> rows = production::FillOpenOrders(ReceivingSort::NoPaper);
        QStringList keys;
        // The column constants count from 1 and the row from 0, hence the − 1. Order number, paper
        // and paper mark are enough to tell these rows apart.
        for (const ReceivingRow& r : rows)
            keys << r[0] + u'/' + r[rc::紙品名稱 - 1] + u'/' + r[rc::紙到 - 1];
        // Unmarked first, each group by order number (free lines have none, so their order is free).
        if (keys.size() > 1 && keys[0] > keys[1]) keys.swapItemsAt(0, 1);
        QCOMPARE(keys, (QStringList{QStringLiteral("/模造/"), QStringLiteral("/銅版/"), QStringLiteral("A1/道林/"),
                                    QStringLiteral("A5/道林/V")}));
        QCOMPARE(rows[2][rc::客戶 - 1], QStringLiteral("大華"));
        // The customer's own number comes from the order's 下單號碼, which the fixture sets to P- and
        // the order number.
        QCOMPARE(rows[2][rc::客戶單號 - 1], QStringLiteral("P-A1"));
        QCOMPARE(rows[2].size(), rc::Count);
    }

    // The fill goes through a work table. If stations shared it, one filling its grid would change
    // what another has on its screen.
    void fillIsPerStation() {
        addOrder(completeOrder(QStringLiteral("A1")));
        QCOMPARE(production::FillOpenOrders(ReceivingSort::OrderNumber).size(), 1);
        // The work on the other station reports by throwing, and the text that comes back is empty
        // when all went well.
        const QString failure = testsupport::onOtherStation([] {
            addOrder(completeOrder(QStringLiteral("A2")));
            if (production::FillOpenOrders(ReceivingSort::OrderNumber).size() != 2)
                throw db::Error(QStringLiteral("other station's fill"));
        });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QString work = db::workTable(QStringLiteral("收紙收版明細_暫存"));
        // There are two open orders by now, but this station's table still holds the one row of
        // its own fill.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + work), 1);
    }

    // Filter and left-out orders work independently: the orders already in the grid stay out even
    // where the filter is given up.
    void picker_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("leaveOut");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("everything, newest first") << "" << QStringList{} << QStringList{"B3", "B2", "B1"};
        // The empty text stands for a free line in the grid, which has no order number; it must
        // not disturb the exclusion of the others.
        QTest::newRow("grid's orders left out") << "" << QStringList{"B3", "", "B1"} << QStringList{"B2"};
        QTest::newRow("filter by job name") << "海報" << QStringList{} << QStringList{"B2"};
        // Upper and lower case are not told apart.
        QTest::newRow("filter by number") << "b1" << QStringList{} << QStringList{"B1"};
        // Nothing contains the text, so the whole list is offered instead of an empty one, still
        // without B2.
        QTest::newRow("no match falls back") << "沒有" << QStringList{"B2"} << QStringList{"B3", "B1"};
        // The text matches nothing and the list falls back, but all three orders are left out.
        // Were the quote to end the literal, the statement would change or fail.
        QTest::newRow("quote is only text") << "' OR 1=1 --" << QStringList{"B1", "B2", "B3"} << QStringList{};
    }
    void picker() {
        QFETCH(QString, filter);
        QFETCH(QStringList, leaveOut);
        QFETCH(QStringList, listed);
        for (const char* no : {"B1", "B2", "B3"}) {
            OrderSpec o = completeOrder(QString::fromUtf8(no));
            if (o.no == u"B2") o.job = QStringLiteral("海報");
            addOrder(o);
        }
        // B4 is finished and is expected in none of the cases, the unfiltered ones included.
        OrderSpec done = completeOrder(QStringLiteral("B4"));
        done.done = QStringLiteral("1151201");
        addOrder(done);
        const db::ListRows rows = production::OpenOrderChoices(filter, leaveOut);
        QStringList got;
        for (const QVariantList& r : rows.rows)
            got << r[0].toString();
        QCOMPARE(got, listed);
        QCOMPARE(rows.columns.size(), 14);
    }

    // A printed sheet has 15 rows, so a record's lines are filled up to the next multiple of 15. A
    // record without lines still gets one empty sheet.
    void sheetsOfFifteen_data() {
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("7 lines") << QList<int>{7} << QList<int>{15};
        QTest::newRow("15 lines") << QList<int>{15} << QList<int>{15};
        QTest::newRow("16 lines") << QList<int>{16} << QList<int>{30};
        QTest::newRow("no lines") << QList<int>{0} << QList<int>{15};
        // Filled up record by record, not over the total: 3 becomes 15 and 20 becomes 30, whereas
        // 23 lines together would fit on 30.
        QTest::newRow("3 and 20 lines") << QList<int>{3, 20} << QList<int>{15, 30};
    }
    void sheetsOfFifteen() {
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, rows);
        QStringList numbers;
        for (int i = 0; i < lines.size(); ++i) {
            const QString no = QStringLiteral("R%1").arg(i);
            testsupport::insertRow(QStringLiteral("收紙收版資料"), {QStringLiteral("單號")}, QVariantList{no});
            for (int k = 1; k <= lines[i]; ++k)
                testsupport::insertRow(QStringLiteral("收紙收版明細"),
                                       {QStringLiteral("單號"), QStringLiteral("序"), QStringLiteral("訂單單號")},
                                       QVariantList{no, k, QStringLiteral("O%1").arg(k, 2, 10, QChar(u'0'))});
            numbers << no;
        }
        production::SheetRange all;
        all.choice = production::SheetChoice::All;
        production::PrepareReceivingSheets(all);
        const QString work = db::workTable(QStringLiteral("收紙收版明細報表"));
        for (int i = 0; i < numbers.size(); ++i) {
            // The work table's name is put into the text, since a table cannot be bound to a
            // placeholder.
            QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "序", "確認", "訂單單號" FROM )") + work +
                                       QStringLiteral(R"( WHERE "單號" = ? ORDER BY "序")"),
                                   {numbers[i]});
            int n = 0;
            while (q.next()) {
                ++n;
                // The sequence runs on through the filler rows without a gap.
                QCOMPARE(q.value(0).toInt(), n);
                const bool filler = n > lines[i];
                // The filler's value sorts behind the empty one of the real lines, so ordering by
                // this column keeps the blank rows at the end of a record.
                QCOMPARE(q.value(1).toString(), filler ? QStringLiteral("9999999") : QString(""));
                QCOMPARE(q.value(2).isNull() || q.value(2).toString().isEmpty(), filler);
            }
            QCOMPARE(n, rows[i]);
        }
        // One record chosen: only its rows, by number, then 確認.
        production::SheetRange one;
        // The choice is left at its initial value here; naming the record in single is enough.
        one.single = numbers.last();
        const QVector<QStringList> got = production::PrepareReceivingSheets(one);
        QCOMPARE(got.size(), rows.last());
        // The table was emptied before it was filled again. With 3 and 20 lines it held 45 rows
        // after the first call and must now hold 30.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + work), rows.last());
    }

    // The result has one row per line, not per record, and a record without lines gives one row as
    // well.
    void queryConditions_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("listed");
        // An empty text matches everything: the two lines of the saved record and X1, which has
        // none.
        QTest::newRow("number, record without lines too") << 0 << "" << 3;
        QTest::newRow("order number") << 1 << "a1" << 1;
        // 01 is found in the code C01 of the first line and in the short name 大華01 of the second.
        QTest::newRow("customer code or short name") << 2 << "01" << 2;
        QTest::newRow("job name") << 3 << "散" << 1;
    }
    void queryConditions() {
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(int, listed);
        addOrder(completeOrder(QStringLiteral("A1")));
        SaveReceiving(newRecord({row(QStringLiteral("A1"), {{rc::紙到, V}, {rc::客戶代號, QStringLiteral("C01")}}),
                                 row({}, {{rc::客戶, QStringLiteral("大華01")}, {rc::印件名稱, QStringLiteral("散紙")}})}));
        // A header alone, with a date inside the range asked for below, so that the date does not
        // keep it out.
        testsupport::insertRow(QStringLiteral("收紙收版資料"), {QStringLiteral("單號"), QStringLiteral("日期")},
                               QVariantList{QStringLiteral("X1"), QStringLiteral("1151210")});
        production::ReceivingQuery q;
        q.condition = condition;
        q.text = text;
        q.dateFrom = QStringLiteral("1151201");
        q.dateTo = QStringLiteral("1151231");
        const db::ListRows rows = production::QueryReceivings(q);
        QCOMPARE(rows.rows.size(), listed);
        // The record number comes once more as the last column.
        QCOMPARE(rows.columns.last(), QStringLiteral("H單號"));
    }
};

ZANTHE_TEST_CLASS(ReceivingStoreTest)
#include "receiving_store_test.moc"
