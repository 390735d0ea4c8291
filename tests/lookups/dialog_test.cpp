// The lookup protocol driven offscreen: request in, pick by key or mouse, result out.

#include "core/state.h"
#include "fixtures.h"
#include "lookups/lookup_store.h"
#include "lookups/lookup_windows.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui_testkit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace lookups;

namespace {

// Returns a reference, so what a test writes here reaches the dialog through the application
// state, and what the dialog hands back is read the same way.
auto& lookup() {
    return app::state().Lookup;
}

// The result is in viewport coordinates, so clicks must be sent to grid->viewport() and not to the
// grid, whose headers and frame would shift them. A column at 80 that is 40 wide gives x = 100.
QPoint cellCentre(ui::ListGrid* g, int row, int column) {
    return QPoint(g->columnViewportPosition(column) + g->columnWidth(column) / 2,
                  g->rowViewportPosition(row) + g->rowHeight(row) / 2);
}

// The names are chosen for filtering: 大 finds C001 and C002, 小 finds C003 alone. Unfiltered, the
// codes land in rows 0, 1 and 2, which the click tests count on.
void addCustomers() {
    fixtures::customer(QStringLiteral("C001"), QStringLiteral("大華"));
    fixtures::customer(QStringLiteral("C002"), QStringLiteral("大同"));
    fixtures::customer(QStringLiteral("C003"), QStringLiteral("小明"));
}

} // namespace

// Drives lookup windows through real key and mouse events and checks what they leave in the shared
// lookup state. A test writes its request there first, then builds the dialog, which reads it; the
// answer is read from FoundRow, PickedRows or foundCode(). The tests share that state, so init()
// has to reset it before each one.
class LookupDialogTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function. It takes the place of the base class's init(),
    // so that one must be called by hand, and first.
    void init() {
        testsupport::DbTestCase::init();
        lookup() = core::LookupChannel{};
        // Planted so that a dialog which forgets to clear the old answer is caught: the Escape and
        // failure tests expect this slot to be invalid.
        lookup().FoundRow[0] = QStringLiteral("stale");
    }

    void enterPicksSecondRow() {
        addCustomers();
        lookup().LookupSearchText = QStringLiteral("大");
        LookupDialog d(客戶輔助視窗());
        d.show();
        ui::ListGrid* g = d.findChild<ui::ListGrid*>(QStringLiteral("MSHFlexGrid1"));
        QVERIFY(g);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->currentRow(), 0);
        // Hiding a column affects the display only: the values handed back below still run through
        // index 12.
        QVERIFY(g->isColumnHidden(3));
        // The list opens on row 0, so one Down reaches row 1, C002, and Return accepts it.
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(lookup().FoundRow[0].toString(), QStringLiteral("C002"));
        QCOMPARE(lookup().FoundRow[1].toString(), QStringLiteral("大同"));
        QCOMPARE(lookup().FoundRow[8].toString(), QStringLiteral("25"));
        // The picked row fills slots 0 to 12; slot 13 staying invalid shows that nothing is
        // written past the row's thirteen values.
        QVERIFY(lookup().FoundRow[12].isValid());
        QVERIFY(!lookup().FoundRow[13].isValid());
    }

    // The two gestures choose differently: a double click takes the row it hits, the right button
    // takes the current row wherever the pointer is. Each dialog has its own scope, so the first
    // is gone before the second opens.
    void doubleClickAndRightButtonPick() {
        addCustomers();
        {
            LookupDialog d(客戶輔助視窗());
            d.show();
            // A double click's first press makes the row current.
            QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, cellCentre(d.grid(), 2, 0));
            QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, {}, cellCentre(d.grid(), 2, 0));
            QCOMPARE(foundCode(), QStringLiteral("C003"));
        }
        {
            // A new dialog starts on row 0 again. Its C001 differs from the C003 left by the first
            // pick, so an old answer cannot pass for a new one.
            LookupDialog d(客戶輔助視窗());
            d.show();
            QTest::mouseClick(d.grid()->viewport(), Qt::RightButton, {}, cellCentre(d.grid(), 2, 0));
            QCOMPARE(foundCode(),
                     QStringLiteral("C001")); // the highlighted row, not the one under the pointer
        }
    }

    void escapeHandsBackNothing() {
        addCustomers();
        LookupDialog d(客戶輔助視窗());
        d.show();
        // Checked before any key is sent: opening the dialog alone must already have removed the
        // stale value, so that leaving by any route without a pick reads as no answer.
        QVERIFY(!lookup().FoundRow[0].isValid());
        QTest::keyClick(d.grid(), Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!lookup().FoundRow[0].isValid());
        QCOMPARE(foundCode(), QString());
    }

    void modalShowFromCaller() {
        addCustomers();
        QWidget caller;
        caller.setObjectName(QStringLiteral("frm訂單作業"));
        caller.setGeometry(100, 100, 800, 600);
        caller.show();
        lookup().LookupSearchText = QStringLiteral("小");
        // Has to be queued before showLookup(), which does not return until the dialog closes. The
        // zero timer fires inside the modal event loop, when the dialog is already the active
        // modal widget, and the key it sends ends that loop.
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->objectName(), QStringLiteral("frm客戶輔助視窗"));
            // Key_Enter is the keypad key; the other tests send Key_Return, and both must pick.
            QTest::keyClick(d->findChild<ui::ListGrid*>(), Qt::Key_Enter);
        });
        // The filter 小 leaves one row, so C003 is current without moving the cursor.
        showLookup(客戶輔助視窗(), &caller);
        QCOMPARE(foundCode(), QStringLiteral("C003"));
    }

    // No customers are inserted, and the list leaves out 0000, so the grid has no rows. A right
    // click then has no current row to take and must leave the answer empty. The click uses a
    // fixed point because there is no cell to centre on.
    void emptyListPicksNothing() {
        LookupDialog d(客戶輔助視窗());
        d.show();
        QCOMPARE(d.grid()->rowCount(), 0);
        QTest::mouseClick(d.grid()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(foundCode(), QString());
    }

    // The expected points are worked out by hand at 15 twips to the pixel: 200 twips become 13
    // pixels and 1300 become 86. Each axis falls back to centring on its own.
    void placementBesideCaller_data() {
        QTest::addColumn<QRect>("reference");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1920, 1080);
        const QSize size(379, 444);
        // x = 1000 - 379 - 13 = 608 and y = 50 + 86 = 136.
        QTest::newRow("right edge 200 twips inside, 1300 below top")
            << QRect(100, 50, 900, 700) << QPoint(100 + 900 - 379 - 13, 50 + 86);
        // The caller's right edge is at 100, so the usual x would be 100 - 379 - 13 = -292, left
        // of the screen. x becomes 770 by centring, while y keeps its normal 136.
        QTest::newRow("near left edge: centred horizontally")
            << QRect(-800, 50, 900, 700) << QPoint((1920 - 379) / 2, 136);
        // The usual y would be -200 + 86 = -114, above the screen, so y becomes (1080 - 444 - 28)
        // / 2 = 304 and x stays 608.
        QTest::newRow("far above: centred vertically")
            << QRect(100, -200, 900, 700) << QPoint(1000 - 379 - 13, (1080 - 444 - 28) / 2);
        Q_UNUSED(screen);
        Q_UNUSED(size);
    }
    // Calls the placement arithmetic directly with a fixed screen, so the result does not depend
    // on the machine's display. The window size must stay equal to the 379 by 444 used in the
    // expected points.
    void placementBesideCaller() {
        QFETCH(QRect, reference);
        QFETCH(QPoint, expected);
        QCOMPARE(placeBeside(reference, QSize(379, 444), QRect(0, 0, 1920, 1080)), expected);
    }

    // The filter row of every lookup that has one: each caption as wide as its text, the
    // controls one after another without overlapping, all inside the window.
    void filterRowCaptionsFit_data() {
        QTest::addColumn<int>("which");
        // The index is the link to defs in the test function: both arrays must keep the same order
        // and length, as must the loop bound, or a row would be reported under another window's
        // name.
        const char* const names[] = {"客戶輔助視窗1", "廠商輔助視窗1", "業務輔助視窗1", "對象輔助視窗",
                                     "單價輔助視窗"};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(names[i]) << i;
    }
    void filterRowCaptionsFit() {
        QFETCH(int, which);
        const LookupDef defs[] = {客戶輔助視窗1(), 廠商輔助視窗1(), 業務輔助視窗1(), 對象輔助視窗(),
                                  單價輔助視窗()};
        LookupDialog d(defs[which]);
        QList<QWidget*> row;
        // Direct children only, so widgets inside the grid are not taken for filter controls. The
        // 480 twip limit, 32 pixels at 15 twips each, keeps controls further down out of the row.
        for (QWidget* c : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if ((qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
                 qobject_cast<QAbstractButton*>(c)) &&
                c->y() < ui::twips(480))
                row << c;
        // findChildren() does not return widgets by position, and the overlap check below compares
        // neighbours, so they must run left to right.
        std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        // Guards the loop: with an empty row the checks below would pass without testing anything.
        QVERIFY(row.size() >= 3);
        for (int i = 0; i < row.size(); ++i) {
            QWidget* c = row[i];
            if (auto* l = qobject_cast<QLabel*>(c))
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()),
                         qPrintable(l->text() + QStringLiteral(" %1 px").arg(l->width())));
            // A radio button needs room for its indicator as well as its text, so its size hint is
            // the measure and not the text width alone.
            if (auto* r = qobject_cast<QRadioButton*>(c))
                QVERIFY2(r->width() >= r->sizeHint().width(), qPrintable(r->text()));
            // QRect::right() is x + width - 1, so controls that just touch pass: one at 10 with
            // width 20 ends at 29, and the next may start at 30.
            if (i > 0) QVERIFY2(row[i - 1]->geometry().right() < c->x(), qPrintable(c->objectName()));
            QVERIFY2(d.rect().contains(c->geometry()), qPrintable(c->objectName()));
        }
    }

    // Beside a caller low on the screen, a lookup still opens inside the screen's free area.
    void placedInsideTheScreen() {
        QWidget caller;
        const QRect free = caller.screen()->availableGeometry();
        // The caller's top is 120 pixels above the bottom of the free area. A window opened 86
        // pixels below that top would have about 34 pixels left, so the usual position cannot hold
        // and must be corrected.
        caller.setGeometry(free.left() + 20, free.bottom() - 120, 600, 100);
        caller.show();
        LookupDialog d(客戶輔助視窗(), &caller);
        // The dialog is never shown here, so its position must already be right when the
        // constructor ends.
        QVERIFY2(free.contains(QRect(d.pos(), d.size())),
                 qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
    }

    void multiSelectHandsBackMarkedRowsInOrder() {
        addCustomers();
        // An empty entry must not hide anyone, and the trailing blank must be trimmed before
        // comparing, or C002 would be offered again.
        lookup().PickedKeys = {QString(), QStringLiteral("C002 ")};
        ScriptedMessages boxes;
        LookupDialog d(客戶輔助視窗_多筆());
        d.show();
        ui::ListGrid* g = d.grid();
        QCOMPARE(g->rowCount(), 2); // C001, C003
        // Nothing marked: a warning, the window stays.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, 0, 1));
        QCOMPARE(boxes.last(), QStringLiteral("至少要點選一個客戶！"));
        QCOMPARE(boxes.lastTitle(), QStringLiteral("警告"));
        QVERIFY(!lookup().DialogConfirmed);
        // Marked C003 then C001; marking a row twice clears it.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 0, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 0));
        QCOMPARE(g->cellText(0, 0), kPickMark);
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellCentre(g, 0, 1));
        QVERIFY(lookup().DialogConfirmed);
        // Rows come back in grid order, not in the order they were marked: C003 was marked first
        // but lands second. Slot 0 holds the mark, so the code moves to slot 1.
        QCOMPARE(lookup().PickedRows[0][0].toString(), kPickMark);
        QCOMPARE(lookup().PickedRows[0][1].toString(), QStringLiteral("C001"));
        QCOMPARE(lookup().PickedRows[1][1].toString(), QStringLiteral("C003"));
        QCOMPARE(lookup().PickedRows[1][13].toString(), QString());
        // A blank last column is handed back as a valid empty string, while the row after the last
        // pick is left invalid, which tells a reader where the list ends.
        QVERIFY(lookup().PickedRows[1][13].isValid());
        QVERIFY(!lookup().PickedRows[2][1].isValid());
    }

    void unitPriceFilterAndNoDoubleClick() {
        // The price lines need this header row; without it the list would not offer them.
        db::exec(QStringLiteral(R"(INSERT INTO "客戶單價資料" VALUES ('C1', '客一'))"));
        db::exec(QStringLiteral(
            R"(INSERT INTO "客戶單價明細" ("客戶代號", "序", "印刷尺寸", "種類", "數量1", "數量2", "單價")
                                   VALUES ('C1', 1, 'A4', '張', '1', '5', '3'), ('C1', 2, 'B5', '張', '1', '5', '4'))"));
        lookup().DetailLookupKey = QStringLiteral("C1");
        LookupDialog d(單價輔助視窗());
        d.show();
        QCOMPARE(d.grid()->rowCount(), 2);
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txt篩選"));
        QVERIFY(box);
        // The blanks and lower case are deliberate: the filter must trim and ignore case to find
        // B5.
        box->setText(QStringLiteral(" b5 "));
        // Return in the text box refills the list and must not accept the dialog; the same key in
        // the grid picks.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(d.grid()->rowCount(), 1);
        QTest::mouseClick(d.grid()->viewport(), Qt::LeftButton, {}, cellCentre(d.grid(), 0, 0));
        QTest::mouseDClick(d.grid()->viewport(), Qt::LeftButton, {}, cellCentre(d.grid(), 0, 0));
        // A double click does not pick in this window, so it is still open and Return has to
        // finish the job.
        QVERIFY(d.isVisible());
        QTest::keyClick(d.grid(), Qt::Key_Return);
        QCOMPARE(lookup().FoundRow[3].toString(), QStringLiteral("4"));
        // The band is one text built from the two quantities 1 and 5, and the price follows it in
        // slot 3.
        QCOMPARE(lookup().FoundRow[2].toString(), QStringLiteral("1 ～ 5"));
    }

    void addressBookSourcesKeepFilter() {
        // The mobile number matters: the contact lists leave out people without one. Staff get one
        // by default from the fixture.
        fixtures::customer(QStringLiteral("C1"), QStringLiteral("王家"), QStringLiteral("0911"));
        fixtures::staff(QStringLiteral("S1"), QStringLiteral("王明"));
        fixtures::staff(QStringLiteral("S2"), QStringLiteral("李明"));
        LookupDialog d(業務輔助視窗1());
        d.show();
        QCOMPARE(d.grid()->rowCount(), 2); // staff first
        d.findChild<QLineEdit*>(QStringLiteral("txt篩選"))->setText(QStringLiteral("王"));
        d.findChild<QPushButton*>(QStringLiteral("scmd篩選"))->click();
        QCOMPARE(d.grid()->rowCount(), 1);
        // Switching the source refills the list at once with the text still in the box, so 王 now
        // finds the customer 王家 without another press of the filter button.
        d.findChild<QRadioButton*>(QStringLiteral("opt來源_0"))->click();
        QCOMPARE(d.grid()->cellText(0, 0), QStringLiteral("C1"));
        QTest::keyClick(d.grid(), Qt::Key_Return);
        QCOMPARE(lookup().FoundRow[2].toString(), QStringLiteral("0911"));
    }

    void failureShowsTitleAndKeepsNothing() {
        // Must exist before the dialog is built, since the failing fill reports through a message
        // box whose title is read back afterwards.
        ScriptedMessages boxes;
        // Without the receivables view the fill fails.
        db::execRaw(QStringLiteral(R"(DROP VIEW "訂單未銷明細")") +
                    // later views are built on it; PostgreSQL refuses to drop it under them
                    (db::backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        LookupDialog d(客戶輔助視窗_帳款());
        d.show();
        QCOMPARE(boxes.lastTitle(), QStringLiteral("取得所有客戶資料錯誤"));
        // A failed fill must leave the window usable, or Escape could not close it.
        QVERIFY(d.isEnabled());
        QTest::keyClick(d.grid(), Qt::Key_Escape);
        QVERIFY(!lookup().FoundRow[0].isValid());
    }
};

ZANTHE_TEST_CLASS(LookupDialogTest)
#include "dialog_test.moc"
