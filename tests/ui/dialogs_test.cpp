/*
 * Checks the program's dialogs and window helpers through Qt Test, driving real widgets and
 * reading back what they leave in app::state(). Each dialog takes its input from that shared state
 * or from a callback, a test acts on it by child object name or direct call, and the outcome is
 * read from the state, the dialog and the last message. The first class gives every data row a
 * fresh message recorder and an empty CopyDialog; the second has no such set-up, so its tests fill
 * in the state they need and restore the message handlers they replace. Calls that block until
 * answered, such as a modal box or a lookup run, get a zero timer queued beforehand that does the
 * user's part. Expected dates count years from 1911 and stand as seven digits.
 */
#include "core/state.h"
#include "db/db.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/common_dialogs.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/lookup_dialog.h"
#include "ui/windows.h"
#include "ui_testkit.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The program's today: the day the test main pins.
QString todayRoc() {
    // Year, month and day are packed into one number and padded to seven digits: 15 August 2015
    // gives 104 * 10000 + 8 * 100 + 15 = 1040815, and 5 March 2010 gives 990305, padded to
    // 0990305.
    const QDate d = testsupport::testDay();
    return QStringLiteral("%1").arg((d.year() - 1911) * 10000 + d.month() * 100 + d.day(), 7, 10,
                                    QLatin1Char('0'));
}
// Both the object name and the widget class have to match, since findChild returns null otherwise
// and the callers use the result at once. The names hold Chinese characters, hence the UTF-8
// conversion.
template <class T> T* child(QWidget& w, const char* name) {
    return w.findChild<T*>(QString::fromUtf8(name));
}
} // namespace

// Covers the copy, quick search, export and date dialogs, whose errors are read back through msg
// instead of from a box on the screen.
class CommonDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedMessages> msg;

private slots:
    // Qt Test calls this before every data row, not once per test function. CopyDialog is global,
    // so without the reset a confirmed copy or picked date from one row would still be there in
    // the next.
    void init() {
        msg = std::make_unique<ScriptedMessages>();
        app::state().CopyDialog = {};
    }
    // Dropping the recorder here means the next init() creates its own only after the old one is
    // gone; a plain reassignment there would build the new one while the old still lived.
    void cleanup() { msg.reset(); }

    // An empty dateLabel marks a kind whose date box is hidden. An unknown kind gets the labels of
    // an order but a number length of 11 instead of the order's 9.
    void copyDialogByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("numberLabel");
        QTest::addColumn<QString>("dateLabel");
        QTest::addColumn<int>("length");
        QTest::newRow("order") << "訂單"
                               << "新訂單單號:"
                               << "新訂單日期:" << 9;
        QTest::newRow("quotation") << "報價單"
                                   << "新報價單號:"
                                   << "新報價日期:" << 9;
        QTest::newRow("purchase") << "採購"
                                  << "新採購單號:"
                                  << "新採購日期:" << 9;
        QTest::newRow("voucher") << "傳票"
                                 << "新傳票單號:"
                                 << "新傳票日期:" << 11;
        QTest::newRow("material") << "材料"
                                  << "新材料代號:"
                                  << "" << 15;
        QTest::newRow("unknown kind") << "其他"
                                      << "新訂單單號:"
                                      << "新訂單日期:" << 11;
    }
    void copyDialogByKind() {
        QFETCH(QString, kind);
        QFETCH(QString, numberLabel);
        QFETCH(QString, dateLabel);
        QFETCH(int, length);
        auto& c = app::state().CopyDialog;
        // Kind and key go into the state before the dialog is constructed, as the constructor gets
        // no arguments and the labels, the length and the preset number all follow from them.
        c.CopySourceKind = kind;
        c.CopySourceKey = "A0001";
        ui::CopyRecordDialog d;
        // A child's isVisible() is false as long as its window is not shown, so the visibility
        // check on the date box needs this call first.
        d.show();
        QCOMPARE(child<QLabel>(d, "lbl單號")->text(), numberLabel);
        QCOMPARE(ui::boxLength(child<QLineEdit>(d, "txt單號")), length);
        QCOMPARE(child<QLineEdit>(d, "txt單號")->text(), QString("A0001"));
        QCOMPARE(child<QLineEdit>(d, "txt日期")->text(), todayRoc());
        QCOMPARE(child<QLineEdit>(d, "txt日期")->isVisible(), !dateLabel.isEmpty());
        if (!dateLabel.isEmpty()) QCOMPARE(child<QLabel>(d, "lbl日期")->text(), dateLabel);
        // click() runs the connected slots before it returns, so the state can be read on the next
        // line without waiting.
        child<QPushButton>(d, "scmd複製")->click();
        QVERIFY(c.CopyConfirmed);
        QCOMPARE(c.PickedDate, todayRoc()); // also for a hidden date box
    }

    // An empty message means the input is accepted; key and picked are compared only then.
    // Surrounding blanks go from the number, six date digits gain a leading zero, and an empty
    // date is stored as empty. 1040230 has the right seven digits but names no real day, so length
    // alone cannot pass a date.
    void copyDialogChecks_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("picked");
        QTest::newRow("blank number") << "   "
                                      << "1040815"
                                      << "「單號」欄位不可為空白!"
                                      << ""
                                      << "";
        QTest::newRow("30 February") << "X1"
                                     << "1040230"
                                     << "「日期」輸入錯誤!"
                                     << ""
                                     << "";
        QTest::newRow("six digits padded") << " X1 "
                                           << "990101"
                                           << ""
                                           << "X1"
                                           << "0990101";
        QTest::newRow("empty date passes") << "X2"
                                           << ""
                                           << ""
                                           << "X2"
                                           << "";
    }
    // The boxes are filled with setText and confirm() is called directly, so the checks made on
    // confirming are tested apart from the key handling, which copyDialogKeys covers.
    void copyDialogChecks() {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, key);
        QFETCH(QString, picked);
        auto& c = app::state().CopyDialog;
        c.CopySourceKind = "訂單";
        ui::CopyRecordDialog d;
        d.show();
        child<QLineEdit>(d, "txt單號")->setText(number);
        child<QLineEdit>(d, "txt日期")->setText(date);
        d.confirm();
        // last() has to be empty for accepted input, so this line also catches a message shown
        // when none was due.
        QCOMPARE(msg->last(), message);
        if (!message.isEmpty()) {
            QCOMPARE(msg->lastTitle(), QString("錯誤"));
            // A refused input leaves the dialog open and the copy unconfirmed, so the user can
            // correct it in place.
            QVERIFY(!c.CopyConfirmed);
            QVERIFY(d.isVisible());
        } else {
            QVERIFY(c.CopyConfirmed);
            QCOMPARE(c.CopySourceKey, key);
            QCOMPARE(c.PickedDate, picked);
        }
    }

    void copyDialogKeys() {
        app::state().CopyDialog.CopySourceKind = "訂單";
        ui::CopyRecordDialog d;
        d.show();
        // Focus is only dependable once the window is really on the screen; the focusWidget()
        // check below relies on this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* no = child<QLineEdit>(d, "txt單號");
        auto* date = child<QLineEdit>(d, "txt日期");
        no->clear();
        // Keys typed into the number box come out in upper case, while the date box drops
        // everything but digits: 1a0x4 leaves 104.
        QTest::keyClicks(no, "ab12");
        QCOMPARE(no->text(), QString("AB12"));
        date->clear();
        QTest::keyClicks(date, "1a0x4");
        QCOMPARE(date->text(), QString("104"));
        // keyClicks sends events straight to a widget without moving the focus there, so the
        // number box is given the focus before Return is tried.
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), date);
        // Return also selects the whole date, so the next digit typed replaces it.
        QCOMPARE(date->selectedText(), QString("104"));
        // The flag is raised by hand because init() left it false; otherwise the check after
        // cancel() would pass even if cancel() did nothing.
        app::state().CopyDialog.CopyConfirmed = true;
        d.cancel();
        QVERIFY(!app::state().CopyDialog.CopyConfirmed);
    }

    // asked tells whether the lookup callback has to run at all. A blank input closes the dialog
    // without a query. 10408 is only the beginning of the known number 104080001 and must not
    // count as a match.
    void quickSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("asked");
        QTest::newRow("empty closes, no query") << "  "
                                                << ""
                                                << "" << false;
        QTest::newRow("found") << "104080001"
                               << "104080001"
                               << "" << true;
        QTest::newRow("first digits only") << "10408"
                                           << ""
                                           << "找不到訂單單號「10408」!" << true;
    }
    void quickSearch() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(bool, asked);
        bool queried = false;
        ui::QuickSearchDialog d(nullptr, [&](const QString& no) {
            queried = true;
            return no == "104080001";
        });
        d.show();
        child<QLineEdit>(d, "txt訂單單號")->setText(typed);
        d.confirm();
        QCOMPARE(queried, asked);
        QCOMPARE(app::state().CopyDialog.QuickLookupResult, result);
        QCOMPARE(msg->last(), message);
        // The dialog stays open exactly when there was something to report, so a failed search can
        // be retried.
        QCOMPARE(d.isVisible(), !message.isEmpty());
    }

    void quickSearchFailureFindsNothing() {
        // The return type is written out because a lambda that only throws would be deduced as
        // returning void, which does not fit a callback that answers yes or no.
        ui::QuickSearchDialog d(nullptr, [](const QString&) -> bool { throw db::Error("資料庫無法開啟"); });
        d.show();
        child<QLineEdit>(d, "txt訂單單號")->setText("104080001");
        // The exception has to be caught inside confirm(): it turns into a message with its own
        // title, the result stays empty and the dialog stays open.
        d.confirm();
        QCOMPARE(msg->lastTitle(), QString("搜尋訂單單號錯誤"));
        QCOMPARE(app::state().CopyDialog.QuickLookupResult, QString());
        QVERIFY(d.isVisible());
    }

    // ran tells whether the writing callback is reached. In the first row the path is blank, so
    // its outcome of 1 is never returned. Zero rows written is reported as no matching data rather
    // than as success, and both kinds of exception show their own text under the same title.
    void exportDialog_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("outcome"); // rows written; -1 a database error, -2 a file error
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ran");
        QTest::newRow("no path") << "  " << 1 << "請先選擇轉好之Excel檔存放路徑及檔名!"
                                 << "訊息" << false;
        QTest::newRow("nothing matched") << "/tmp/x.xlsx" << 0 << "資料庫中沒有符合條件的資料!"
                                         << "訊息" << true;
        QTest::newRow("written") << "/tmp/x.xlsx" << 3 << "檔案存放在：/tmp/x.xlsx"
                                 << "轉Excel成功" << true;
        QTest::newRow("database error") << "/tmp/x.xlsx" << -1 << "資料庫無法開啟"
                                        << "表一轉Excel錯誤" << true;
        QTest::newRow("file error") << "/tmp/x.xlsx" << -2 << "無法寫入檔案"
                                    << "表一轉Excel錯誤" << true;
    }
    void exportDialog() {
        QFETCH(QString, path);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(bool, ran);
        bool called = false, fullName = false;
        QString written;
        // The callback stands in for the writer and plays out the row's outcome: a row count is
        // returned, a negative value becomes an exception. What it was given is noted for the
        // checks below.
        ui::ExportDialog d("廠商", true, path, [&](const QString& p, bool full) {
            called = true;
            fullName = full;
            written = p;
            if (outcome == -1) throw db::Error("資料庫無法開啟");
            if (outcome == -2) throw std::runtime_error("無法寫入檔案");
            return outcome;
        });
        // The names of the form and of its radio buttons are built around the first constructor
        // argument, so 廠商 gives frm廠商轉Excel and sopt廠商(1).
        QCOMPARE(d.objectName(), QString("frm廠商轉Excel"));
        child<QRadioButton>(d, "sopt廠商(1)")->setChecked(true);
        d.start();
        QCOMPARE(called, ran);
        // The chosen radio button must arrive as full = true. When the callback never ran,
        // fullName keeps its initial false, so the comparison with ran fits both cases.
        QCOMPARE(fullName, ran);
        // The writer gets the path without surrounding blanks, and nothing at all if the path was
        // refused.
        QCOMPARE(written, ran ? path.trimmed() : QString());
        QCOMPARE(msg->last(), message);
        QCOMPARE(msg->lastTitle(), title);
    }

    // With an empty or impossible date the calendar falls back to the pinned test day, while the
    // text box keeps what was given. Only the impossible date is refused on confirming; an empty
    // one is accepted.
    void dateDialog_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << testsupport::testDay() << true;
        QTest::newRow("valid") << "1040815" << QDate(2015, 8, 15) << true;
        QTest::newRow("30 February") << "1040230" << testsupport::testDay() << false;
    }
    void dateDialog() {
        QFETCH(QString, given);
        QFETCH(QDate, shown);
        QFETCH(bool, accepted);
        app::state().CopyDialog.PickedDate = given;
        ui::DateDialog d;
        QCOMPARE(d.calendar()->selectedDate(), shown);
        QCOMPARE(child<QLineEdit>(d, "txt日期")->text(), given);
        d.confirm();
        // The dialog is never shown here, so its result code is checked instead of its visibility.
        // A new QDialog starts as Rejected, which is also what a refused confirm() leaves.
        QCOMPARE(d.result() == QDialog::Accepted, accepted);
        QCOMPARE(msg->last(), accepted ? QString() : QString("「日期」輸入錯誤!"));
    }

    void dateDialogCalendarClick_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("roc");
        QTest::newRow("2015") << QDate(2015, 8, 15) << "1040815";
        QTest::newRow("ROC 99 padded") << QDate(2010, 3, 5) << "0990305";
    }
    void dateDialogCalendarClick() {
        QFETCH(QDate, day);
        QFETCH(QString, roc);
        app::state().CopyDialog.PickedDate = "1000101";
        ui::DateDialog d;
        // Emitting the calendar's signal stands for a mouse click on that day, without having to
        // find the day's cell on the screen.
        emit d.calendar()->clicked(day);
        QCOMPARE(child<QLineEdit>(d, "txt日期")->text(), roc);
        d.cancel();
        QCOMPARE(app::state().CopyDialog.PickedDate, QString("1000101")); // cancel keeps it
        // The same dialog object still holds the clicked day in its text box after cancel(), so
        // confirming now writes it to the state. Together the two steps show that only confirm()
        // stores the date.
        d.confirm();
        QCOMPARE(app::state().CopyDialog.PickedDate, roc);
    }
};

// Covers the lookup dialog, windows opened by name, real message boxes, window placement and the
// combo box helper. Nothing resets the global state between these tests, so they must not count on
// finding it empty.
class LookupAndWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void lookupFillsFoundRow() {
        QStringList searched;
        // Every search text is noted, so the test can tell that the list was fetched exactly once
        // and with the text from the state.
        auto fetch = [&](const QString& text) {
            searched << text;
            return db::ListRows{{"代號", "名稱"}, {{"C01", "甲公司"}, {"C02", "乙公司"}}};
        };
        app::state().Lookup.LookupSearchText = "公司";
        ui::LookupDialog d("frm客戶輔助視窗", "客戶", fetch, {1000, 3000});
        // run() does not return until the dialog is answered, so the choice is queued first and
        // carried out by the dialog's own event loop. Row 1 is the second data row, C02.
        QTimer::singleShot(0, &d, [&] {
            d.grid()->setCurrentCell(1, 0);
            d.choose();
        });
        QVERIFY(d.run());
        QCOMPARE(searched, QStringList{"公司"});
        QCOMPARE(app::state().Lookup.FoundRow[0].toString(), QString("C02"));
        QCOMPARE(app::state().Lookup.FoundRow[1].toString(), QString("乙公司"));

        // The same dialog is run again and cancelled. The row found by the first run has to be
        // gone, or a caller reading FoundRow would take the old choice for a new one.
        QTimer::singleShot(0, &d, [&] { d.cancel(); });
        QVERIFY(!d.run());
        QVERIFY(app::state().Lookup.FoundRow[0].toString().isEmpty());
    }

    // The last row is selected before the first, yet PickedRows must list A before C: the result
    // follows the order of the grid, not of the clicks.
    void lookupMultiSelect() {
        auto fetch = [](const QString&) { return db::ListRows{{"代號"}, {{"A"}, {"B"}, {"C"}}}; };
        ui::LookupDialog d("frm多選", "多選", fetch, {1000}, true);
        QTimer::singleShot(0, &d, [&] {
            d.grid()->selectRow(2);
            d.grid()->selectRow(0);
            d.choose();
        });
        QVERIFY(d.run());
        QCOMPARE(app::state().Lookup.PickedRows, (QVector<QVariantList>{{"A"}, {"C"}}));
    }

    // made counts how often a window was really built: asking twice for A leaves it at 1, B makes
    // it 2, and A opened again after closing makes it 3.
    void eachWindowOnce() {
        int made = 0;
        auto make = [&] {
            ++made;
            auto* w = new QWidget;
            w->resize(300, 200);
            return w;
        };
        QWidget* a = ui::openWindow("A", make);
        QCOMPARE(ui::openWindow("A", make), a);
        QCOMPARE(made, 1);
        QWidget* b = ui::openWindow("B", make);
        QVERIFY(b != a);
        a->close(); // released when closed
        QTest::qWait(0);
        // Deletion on close is deferred, and such events are not sure to be handled by a short
        // wait inside a test, so they are sent explicitly. From here on the pointer a is dangling;
        // the window is looked up by name only.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::findWindow("A"));
        ui::openWindow("A", make);
        QCOMPARE(made, 3);
        // Both remaining windows are closed and released so that none is left over for the tests
        // that follow.
        b->close();
        ui::findWindow("A")->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A real message box holds its whole title, also above a short text.
    void messageBoxHoldsItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("short text") << QStringLiteral("資料儲存") << QStringLiteral("完畢!");
        QTest::newRow("long title") << QStringLiteral("依業務代號取得業務資料錯誤") << QStringLiteral("錯");
    }
    void messageBoxHoldsItsTitle() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        // An empty handler makes ui::inform open a real QMessageBox. The call returns the handler
        // that was in place, which is kept to be put back.
        const ui::MessageHandler none = ui::setMessageHandler({});
        int width = 0;
        // The box blocks its caller, so its width is measured and the box accepted from a timer
        // queued beforehand. If no box came up, width stays 0 and the check at the end fails.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            box->accept();
        });
        ui::inform(text, title);
        // Restored before the check, because a failing QVERIFY leaves the function at once and
        // later tests would otherwise run without the handler.
        ui::setMessageHandler(none);
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title is measured in the bold application font, and the box must be at least 100
        // pixels wider than that.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }

    // A box with a text of many lines (a database's whole statement, a long list) keeps to
    // the screen: its beginning in the box, the whole under its details.
    void messageBoxKeepsToTheScreen() {
        QStringList lines;
        // The 120 lines are far more than the box may show; at most 16 line breaks, so 17 lines,
        // are allowed in the visible text below.
        for (int i = 0; i < 120; ++i)
            lines << QStringLiteral("SELECT 第 %1 行 FROM \"請款明細表\"").arg(i);
        const QString text = lines.join(u'\n');
        const ui::MessageHandler none = ui::setMessageHandler({});
        QSize size;
        QString shown, details;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            size = box->sizeHint();
            shown = box->text();
            details = box->detailedText();
            box->accept();
        });
        ui::error(text, QStringLiteral("錯誤"));
        ui::setMessageHandler(none);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(size.height() < screen.height() && size.width() < screen.width(),
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        QVERIFY(shown.startsWith(lines.first()));
        QVERIFY(shown.count(u'\n') <= 16);
        // Nothing may be lost by the shortening: the details hold the text character for
        // character.
        QCOMPARE(details, text);
    }

    // A box's words can be taken along: Ctrl+C copies the whole text, the mouse selects in it, and
    // Enter still answers it.
    void messageBoxTextIsCopied() {
        // The text has a line break and nested quotes, so a copy that joined lines or altered
        // quotes would be noticed.
        const QString text = QStringLiteral("請系統管理員在資料庫伺服器上執行:\nsudo -u postgres psql -c "
                                            "'ALTER DATABASE \"o''db\" OWNER TO \"zanthe\"'");
        const ui::MessageHandler none = ui::setMessageHandler({});
        // Cleared first, so that the text found afterwards can only come from the key press.
        QGuiApplication::clipboard()->clear();
        QString copied;
        bool selectable = false, open = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // qt_msgbox_label is the name Qt itself gives the label with a message box's text. If
            // it is not found, selectable stays false and the test fails instead of crashing.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            selectable = label && label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse);
            // The key goes to whichever widget has the focus, as it would for a user, and to the
            // box itself if none has.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_C,
                            Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            // Answering may close and destroy the box, so it is watched through a QPointer, which
            // turns null in that case.
            QPointer<QMessageBox> answered = box;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
            open = answered && answered->isVisible();
            // If Enter did not answer the box, it is accepted here; otherwise ui::error would
            // never return and the test would hang instead of failing.
            if (open) answered->accept();
        });
        ui::error(text, QStringLiteral("錯誤"));
        ui::setMessageHandler(none);
        QVERIFY(selectable);
        QCOMPARE(copied, text);
        QVERIFY2(!open, "Enter did not answer the box");
    }

    // A copy dialog destroyed while its date box has the focus completes nothing on a dying box.
    void copyDialogDestroyedWithFocus() {
        app::state().CopyDialog.CopySourceKind = "報價單";
        // Created on the heap so that the test decides the moment of destruction, with the date
        // box still focused.
        auto* d = new ui::CopyRecordDialog;
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        auto* date = child<QLineEdit>(*d, "txt日期");
        date->setFocus();
        // Five digits are short of the seven of a stored date, so the box has something left to
        // complete when it loses the focus.
        date->setText("40101");
        delete d; // nothing to check beyond surviving: the sanitizer build watches this path
    }

    // First the place to the right of the opener is tried: 400 + 300 fits into 1024. In the second
    // case 1000 + 300 does not, so the window goes 24 pixels right of and below the opener's
    // corner, at 624,124. In the third that gives 824,724, which still overruns, so it is pushed
    // back to 1024 - 300 = 724 and 768 - 200 = 568.
    void placement() {
        const QRect screen(0, 0, 1024, 768);
        QCOMPARE(ui::placeBeside(QRect(0, 0, 400, 300), QSize(300, 200), screen), QPoint(400, 0));
        QCOMPARE(ui::placeBeside(QRect(600, 100, 400, 300), QSize(300, 200), screen), QPoint(624, 124));
        QCOMPARE(ui::placeBeside(QRect(800, 700, 200, 60), QSize(300, 200), screen), QPoint(724, 568));
    }

    void keptInside_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        // A free area of 1366 x 728 below a 40-pixel panel.
        QTest::newRow("inside stays") << QPoint(100, 100) << QSize(245, 133) << QPoint(100, 100);
        // The free area ends at y = 40 + 728 = 768, so a frame 480 high can start no lower than
        // 288. Likewise 1366 - 300 = 1066 is the last x for a frame 300 wide.
        QTest::newRow("below the bottom edge") << QPoint(562, 705) << QSize(640, 480) << QPoint(562, 288);
        QTest::newRow("past the right edge") << QPoint(1300, 100) << QSize(300, 200) << QPoint(1066, 100);
        QTest::newRow("above, under the panel") << QPoint(10, 0) << QSize(300, 200) << QPoint(10, 40);
        QTest::newRow("left of the screen") << QPoint(-50, 100) << QSize(300, 200) << QPoint(0, 100);
        // 900 pixels cannot fit into 728. The top edge wins then, so the frame starts at 40 and
        // overruns at the bottom, keeping its title bar in reach.
        QTest::newRow("taller than the area") << QPoint(0, 300) << QSize(300, 900) << QPoint(0, 40);
    }
    void keptInside() {
        QFETCH(QPoint, wanted);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(ui::keptInside(wanted, frame, QRect(0, 40, 1366, 728)), expected);
    }

    // A dialog the window system reported at a child's default size opens at what its
    // layout asks, and every placement keeps its frame inside the screen's free area.
    void placedDialogGrowsToItsLayoutAndStaysOnScreen() {
        QWidget opener;
        opener.resize(400, 300);
        QDialog d(&opener);
        auto* layout = new QVBoxLayout(&d);
        for (int i = 0; i < 6; ++i)
            layout->addWidget(new QPushButton(QStringLiteral("a button with a caption %1").arg(i)));
        // Far below what six buttons need, so the size check can only pass if CenterForm enlarges
        // the dialog.
        d.resize(100, 30);
        ui::CenterForm(&d);
        QVERIFY2(d.width() >= d.sizeHint().width() && d.height() >= d.sizeHint().height(),
                 qPrintable(QStringLiteral("%1x%2").arg(d.width()).arg(d.height())));
        const QRect free = d.screen()->availableGeometry();
        // One wish overruns the lower right corner and the other lies beyond the upper left, so
        // the correction is tried in both directions.
        for (const QPoint wanted : {QPoint(free.right() - 10, free.bottom() - 10), QPoint(-500, -500)}) {
            // The placing function only states a wish; here it ignores the size and area it is
            // handed, and placeWindow has to bring the result back inside.
            ui::placeWindow(&d, [wanted](QSize, const QRect&) { return wanted; });
            QVERIFY2(free.contains(QRect(d.pos(), d.size())),
                     qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
        }
        // A plain window keeps the size it was given.
        QWidget window;
        auto* l2 = new QVBoxLayout(&window);
        l2->addWidget(new QPushButton(QStringLiteral("a button with a long caption")));
        window.resize(120, 40);
        ui::CenterForm(&window);
        QCOMPARE(window.size(), QSize(120, 40));
    }

    // However a dialog was placed before it shows (moved by its opener beside itself, or
    // left at a size below its layout's), it opens inside the screen's free area at least at
    // the size its layout asks: a plain dialog and the lookup base alike.
    void everyDialogShowsInsideTheScreen_data() {
        // A size of 0 x 0 means the dialog keeps the size its layout gave it. The offsets are
        // counted from the lower right corner of the free area: -60 puts the top edge 60 pixels
        // above the bottom, so a taller dialog would hang over.
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<QPoint>("fromBottomRight"); // where the opener put it, from the free area's corner
        QTest::addColumn<QSize>("size");
        QTest::newRow("below the bottom edge") << false << QPoint(-600, -60) << QSize(0, 0);
        QTest::newRow("past the right edge") << false << QPoint(-40, -400) << QSize(0, 0);
        QTest::newRow("below its layout's size") << false << QPoint(-700, -500) << QSize(100, 30);
        QTest::newRow("lookup below the bottom edge") << true << QPoint(-500, -90) << QSize(0, 0);
        QTest::newRow("lookup past both edges, small") << true << QPoint(-20, -20) << QSize(100, 30);
    }
    void everyDialogShowsInsideTheScreen() {
        QFETCH(bool, lookup);
        QFETCH(QPoint, fromBottomRight);
        QFETCH(QSize, size);
        QWidget opener;
        opener.resize(400, 300);
        opener.show();
        const QRect free = opener.screen()->availableGeometry();
        std::unique_ptr<QDialog> d;
        if (lookup) {
            // make_unique cannot deduce a type from a bare brace list, so the column list is
            // spelled out as a QVector<int>.
            d = std::make_unique<ui::LookupDialog>(
                "frm客戶輔助視窗", "客戶",
                [](const QString&) {
                    return db::ListRows{{"代號"}, {{"C01"}}};
                },
                QVector<int>{1000}, false, &opener);
        } else {
            // A list asks more room than it needs at least, as the grids of the order dialogs do.
            d = std::make_unique<QDialog>(&opener);
            auto* layout = new QVBoxLayout(d.get());
            layout->addWidget(new QListWidget);
            layout->addWidget(new QPushButton(QStringLiteral("a button with a caption")));
        }
        d->adjustSize();
        // Qt counts a 0 x 0 size as valid, so it is isEmpty() that makes such rows skip the
        // resize.
        if (size.isValid() && !size.isEmpty()) d->resize(size);
        // The move comes before the dialog is shown, as an opener would do it; the correction is
        // expected when exec() brings the dialog up.
        d->move(free.bottomRight() + fromBottomRight);
        QRect shown;
        QSize hint;
        // The frame and the size hint are read while the dialog is open, since reject() hides it.
        // With the dialog as context, the timer cannot fire after its destruction.
        QTimer::singleShot(0, d.get(), [&] {
            shown = d->frameGeometry();
            hint = d->sizeHint();
            d->reject();
        });
        d->exec();
        QVERIFY2(free.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(shown.width())
                                                      .arg(shown.height())));
        QVERIFY2(d->width() >= hint.width() && d->height() >= hint.height(),
                 qPrintable(QStringLiteral("%1x%2 < %3x%4")
                                .arg(d->width())
                                .arg(d->height())
                                .arg(hint.width())
                                .arg(hint.height())));
    }

    // A window manager frames a window only once it is on the screen. The frame coming round a
    // placed window moves it so that the frame stands where the window's placement puts a frame
    // of that size; a window its program moved meanwhile stays where the program put it. (On
    // the offscreen screen a window shown frameless is framed at its next change of size once
    // its native window's frameless mark is taken back.)
    void framedOnceShown_data() {
        QTest::addColumn<bool>("movedMeanwhile");
        QTest::newRow("centred on the screen") << false;
        QTest::newRow("moved by its program meanwhile") << true;
    }
    void framedOnceShown() {
        QFETCH(bool, movedMeanwhile);
        // Without a frame at first, the frame and the inner geometry are the same rectangle, which
        // gives the later checks a clear starting point.
        QWidget w(nullptr, Qt::Window | Qt::FramelessWindowHint);
        w.resize(400, 300);
        ui::CenterForm(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(ui::frameOf(&w), w.geometry());
        QCOMPARE(ui::placedFrame(&w), w.geometry());
        if (movedMeanwhile) w.move(10, 10);
        const QPoint putAt = w.pos();

        QWindow* handle = w.windowHandle();
        // The flag is cleared on the native window, not through QWidget::setWindowFlags, which
        // would hide the widget and so spoil the case of a window framed while it is on the
        // screen.
        handle->setFlags(handle->flags() & ~Qt::FramelessWindowHint);
        w.resize(420, 300);
        // The frame arrives some time after the resize, so the check is repeated until frame and
        // inner geometry differ.
        QTRY_VERIFY(ui::frameOf(&w) != w.geometry());
        const QSize frame = ui::frameOf(&w).size();
        if (movedMeanwhile) {
            // That something does not happen cannot be polled for, so a late move is given 200 ms
            // to show itself. The inner corner is compared, as the frame around it has changed.
            QTest::qWait(200);
            QCOMPARE(w.geometry().topLeft(), putAt);
            return;
        }
        // The expected place is worked out anew for the framed size: centred on the whole screen
        // first, then kept inside the free area, which may be smaller because of panels.
        const QPoint want = ui::keptInside(ui::centredOnScreen(frame, w.screen()->geometry()), frame,
                                           w.screen()->availableGeometry());
        QTRY_COMPARE(ui::frameOf(&w).topLeft(), want);
        QCOMPARE(ui::placedFrame(&w), ui::frameOf(&w));
    }

    // Index -1 stands for a text that is no item of the list; an editable box still shows it.
    void setComboText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("an item") << QStringLiteral("客戶紙") << 1;
        QTest::newRow("the first item") << QStringLiteral("公司紙") << 0;
        QTest::newRow("outside the list") << QStringLiteral("別的紙") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    // The arrow keys move on from the shown text's item and reach every item.
    void setComboText() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QComboBox box;
        box.setEditable(true);
        box.addItems({QStringLiteral("公司紙"), QStringLiteral("客戶紙")});
        // Filling an empty box makes its first item current, so 公司紙 is already shown before the
        // handler is connected. Setting that same text changes nothing and must be silent; any
        // other text must be heard exactly once, with no empty or foreign text in between.
        QStringList heard; // what a handler of the box's text hears on the way
        connect(&box, &QComboBox::currentTextChanged, &box, [&heard](const QString& t) { heard << t; });
        ui::SetComboText(&box, text);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.currentIndex(), index);
        QCOMPARE(heard, text == QStringLiteral("公司紙") ? QStringList() : QStringList{text});
        // Up from the second item reaches the first, and on the first it stays there. With index
        // -1 there is nothing above, so the free text remains.
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.currentText(), index < 0 ? text : QStringLiteral("公司紙"));
        // From a free text, Down enters the list at the first item; from a listed text the box
        // stands on the first item by now and goes on to the second. One more Down ends on the
        // second in every case.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.currentText(), index < 0 ? QStringLiteral("公司紙") : QStringLiteral("客戶紙"));
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.currentText(), QStringLiteral("客戶紙"));
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc file has to be included here, after
// their definitions, for their slots to be found and linked.
ZANTHE_TEST_CLASS(CommonDialogsTest)
ZANTHE_TEST_CLASS(LookupAndWindowsTest)
#include "dialogs_test.moc"
