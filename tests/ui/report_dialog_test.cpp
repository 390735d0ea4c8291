// The report dialog frame on a dialog of every kind of field: defaults at first
// activation, padding and the date checks in field order, fillers of empty upper
// bounds, the customer resolved at print time, and the request handed to the run.

#include "core/rocdate.h"
#include "db/db.h"
#include "testmain.h"
#include "ui/report_dialog.h"
#include "ui_testkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {
// Codes and names pair up by index. A01 is a prefix of A012, and 甲公司 of 甲公司二廠, so an exact match
// and a match on part of a text give different answers.
const QStringList kDialogCodes{"A01", "A012", "B02"};
const QStringList kDialogNames{"甲公司", "甲公司二廠", "乙公司"};
} // namespace

// Each test builds its dialog with open(), or from a spec of its own, then presses an output and
// reads what came of it: the boxes said in `msg`, the requests in `runs`. A refusal shows as a
// message, the focus on the refused box and no new entry in `runs`.
class ReportDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::ReportDialog> dialog;
    // Made in init() before a dialog exists, since a dialog may already say something while it
    // opens, as the failing list does.
    std::unique_ptr<ScriptedMessages> msg;
    QList<ui::ReportRequest> runs;
    // Read when the dialog asks for the list's entries, so a test sets it before open().
    bool failList = false;

    // Replaces the dialog with a fresh one and returns once it is exposed, so a test may read the
    // defaults straight away.
    void open(bool excel = true) {
        ui::ReportDialogSpec s{QStringLiteral("frm測試報表"), QStringLiteral("測試報表")};
        s.excel = excel;
        // The order counts twice: the date checks follow it, and the sorting options are reached
        // below as fields[7]. The `.of` calls tie the 上機日期 range to option 0 and the 請款年月 range to
        // option 1; the 完工日期 range has no option and is tested whichever is chosen.
        s.fields = {
            ui::ReportField::options(QStringLiteral("條件:"), QStringLiteral("sopt條件設定"),
                                     {QStringLiteral("上機日期:"), QStringLiteral("請款年月:")}),
            ui::ReportField::dates(QStringLiteral("上機日期:"), QStringLiteral("txt日期_起"), QStringLiteral("txt日期_末"),
                                   QStringLiteral("「上機日期」日期輸入錯誤!"))
                .of(QStringLiteral("sopt條件設定"), 0),
            ui::ReportField::months(QStringLiteral("請款年月:"), QStringLiteral("txt年月_起"),
                                    QStringLiteral("txt年月_末"), QStringLiteral("「請款年月」日期輸入錯誤!"))
                .of(QStringLiteral("sopt條件設定"), 1),
            ui::ReportField::dates(QStringLiteral("完工日期:"), QStringLiteral("txt完工_起"), QStringLiteral("txt完工_末"),
                                   QStringLiteral("「完工日期」日期輸入錯誤!")),
            ui::ReportField::range(QStringLiteral("訂單單號:"), QStringLiteral("txt單號_起"), QStringLiteral("txt單號_末"),
                                   10, QStringLiteral("zzzzzzzzzz")),
            ui::ReportField::customer(QStringLiteral("客戶名稱:"), QStringLiteral("txt客戶代號"),
                                      QStringLiteral("scmd客戶代號")),
            ui::ReportField::list(
                QStringLiteral("車別:"), QStringLiteral("cbo車別"),
                [this] {
                    // Stands for a lost connection; the text given after this callable is the
                    // title the failure is reported under.
                    if (failList) throw db::Error(QStringLiteral("斷線"));
                    return QStringList{QStringLiteral("海德堡"), QStringLiteral("小森")};
                },
                QStringLiteral("依類別取得片語資料錯誤")),
            ui::ReportField::options(QStringLiteral("排　　序:"), QStringLiteral("sopt排序"),
                                     {QStringLiteral("完工日期"), QStringLiteral("接單日期"), QStringLiteral("客戶")}),
            ui::ReportField::check(QStringLiteral("schk金額"), QStringLiteral("不印金額")),
        };
        // Index 7 is sopt排序, counting from 0. A field put in before it shifts the index.
        s.fields[7].coloured = true;
        s.firstFocus = QStringLiteral("txt完工_起");
        // Takes a whole code or a whole name only: 乙公司 gives B02, while 甲 gives nothing although
        // two names begin with it.
        s.customers.resolve = [](const QString& t) -> std::optional<ui::CodePick> {
            for (int i = 0; i < kDialogCodes.size(); ++i)
                if (kDialogCodes[i] == t || kDialogNames[i] == t) return ui::CodePick{kDialogCodes[i], kDialogNames[i], {}};
            return std::nullopt;
        };
        // The looser question, asked of part of a code or name: 甲 is found in 甲公司, ZZ in none. A
        // text that passes here but not in resolve is handed over with no code.
        s.customerExists = [](const QString& t) {
            for (int i = 0; i < kDialogCodes.size(); ++i)
                if (kDialogCodes[i].contains(t) || kDialogNames[i].contains(t)) return true;
            return false;
        };
        // The request is copied, so `runs` can still be read after the dialog has closed.
        dialog = std::make_unique<ui::ReportDialog>(s, [this](const ui::ReportRequest& r, ui::ReportDialog&) {
            runs << r;
        });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    QLineEdit* box(const char* name) { return dialog->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    // The text as the clerk brings it: what the window sets past a box is the program's fault.
    static void enter(QLineEdit* box, const QString& text) {
        // A box may open with a default in it, as the customer range does, and the paste would
        // otherwise go in beside that text. Pasting an empty text leaves the box empty.
        box->clear();
        box->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

private Q_SLOTS:
    void init() {
        // 2015 is year 104 of the ROC calendar (2015 - 1911), so the month's defaults run from
        // 1040201 to 1040228.
        core::setTodayForTests(QDate(2015, 2, 10));
        msg = std::make_unique<ScriptedMessages>();
        runs.clear();
        failList = false;
    }
    void cleanup() {
        // The dialog goes first, so that the message answerer is still there while it is torn
        // down. Left to the members' own destruction the order would be the reverse.
        dialog.reset();
        msg.reset();
        testsupport::pinTestDay();
    }

    void defaultsAtFirstActivation() {
        open();
        QCOMPARE(box("txt日期_起")->text(), QStringLiteral("1040201"));
        QCOMPARE(box("txt日期_末")->text(), QStringLiteral("1040228"));
        QCOMPARE(box("txt年月_起")->text(), QStringLiteral("10402"));
        QCOMPARE(box("txt年月_末")->text(), QStringLiteral("10402"));
        // The upper bound stays empty on screen; its filler zzzzzzzzzz appears only in the
        // request.
        QCOMPARE(box("txt單號_末")->text(), QString());
        QCOMPARE(dialog->list(QStringLiteral("cbo車別"))->count(), 2);
        // The list holds its two entries with none chosen for the clerk.
        QCOMPARE(dialog->list(QStringLiteral("cbo車別"))->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), box("txt完工_起"));
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔")));
        // Sorting options are coloured: the chosen one blue.
        QVERIFY(dialog->option(QStringLiteral("sopt排序"), 0)->styleSheet().contains(QStringLiteral("0, 0, 255")));
        // Edits survive a later activation.
        box("txt完工_起")->setText(QStringLiteral("1030101"));
        // The second show must not fill the defaults again, or 1030101 would turn back into
        // 1040201.
        dialog->hide();
        dialog->show();
        QCOMPARE(box("txt完工_起")->text(), QStringLiteral("1030101"));
    }

    void listFailureIsReported() {
        // Set before open(), because the entries are fetched while the dialog opens.
        failList = true;
        open(false);
        QCOMPARE(msg->lastTitle(), QStringLiteral("依類別取得片語資料錯誤"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔")));
        QCOMPARE(box("txt完工_末")->text(), QStringLiteral("1040228")); // the defaults still came
    }

    void dateChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("held");    // after padding
        QTest::addColumn<QString>("message"); // empty: passes
        const QString done = QStringLiteral("「完工日期」日期輸入錯誤!");
        // Six digits are taken as a year below 100 and get one leading zero: 990801 is 1 August of
        // year 99.
        QTest::newRow("six digits padded") << "txt完工_起" << "990801" << "0990801" << "";
        QTest::newRow("empty passes") << "txt完工_末" << "" << "" << "";
        // Only six digits are padded. Five stay as typed and are refused.
        QTest::newRow("five digits") << "txt完工_起" << "10402" << "10402" << done;
        QTest::newRow("month 13") << "txt完工_末" << "1041301" << "1041301" << done;
        QTest::newRow("day 32") << "txt完工_起" << "1040132" << "1040132" << done;
        // Year 104 is 2015, whose February ends on the 28th, so the check knows the calendar and
        // not just a day up to 31.
        QTest::newRow("29 Feb in a common year") << "txt完工_末" << "1040229" << "1040229" << done;
        // This range belongs to option 0, which is the chosen one when the dialog opens.
        QTest::newRow("chosen range checked") << "txt日期_起" << "1049999" << "1049999"
                                              << "「上機日期」日期輸入錯誤!";
    }
    void dateChecks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, held);
        QFETCH(QString, message);
        open();
        // Set without moving the focus, so the padding compared below is the work of press() and
        // not of leaving the box.
        dialog->findChild<QLineEdit*>(field)->setText(text);
        QCOMPARE(dialog->press(ui::ReportOutput::Preview), message.isEmpty());
        QCOMPARE(dialog->findChild<QLineEdit*>(field)->text(), held);
        // With no box said, last() is compared with the empty message of a passing row.
        QCOMPARE(msg->last(), message);
        if (!message.isEmpty()) {
            QCOMPARE(msg->lastTitle(), QStringLiteral("錯誤"));
            QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit*>(field));
            QVERIFY(runs.isEmpty());
        }
    }

    // Only the range of the chosen option is tested; a month box must not be empty.
    void optionChoosesTheTestedRange() {
        open();
        // Month 13 would be refused, but option 0 is chosen and this range belongs to option 1, so
        // the first press passes.
        box("txt年月_起")->setText(QStringLiteral("10413"));
        QVERIFY(dialog->press(ui::ReportOutput::Print));
        QTest::mouseClick(dialog->option(QStringLiteral("sopt條件設定"), 1), Qt::LeftButton);
        // Choosing an option moves the focus to the first box of its range.
        QCOMPARE(QApplication::focusWidget(), box("txt年月_起"));
        QVERIFY(!dialog->press(ui::ReportOutput::Print));
        QCOMPARE(msg->last(), QStringLiteral("「請款年月」日期輸入錯誤!"));
        // The lower box is padded to 09912 although the press fails on the empty upper one: what
        // was padded before a refusal stays padded.
        box("txt年月_起")->setText(QStringLiteral("9912"));
        box("txt年月_末")->clear();
        QVERIFY(!dialog->press(ui::ReportOutput::Print));
        QCOMPARE(box("txt年月_起")->text(), QStringLiteral("09912"));
        QCOMPARE(QApplication::focusWidget(), box("txt年月_末"));
        box("txt日期_起")->setText(QStringLiteral("x")); // the other range is not looked at
        // January of year 100, the month after 09912. With the zero in front, the order of the
        // texts is the order of the months.
        box("txt年月_末")->setText(QStringLiteral("10001"));
        QVERIFY(dialog->press(ui::ReportOutput::Print));
        QCOMPARE(runs.last().choice(QStringLiteral("sopt條件設定")), 1);
    }

    void requestHandedOver() {
        open();
        // Emptying the default shows the filler: the request carries 9999999 as the upper date.
        box("txt完工_末")->clear();
        box("txt單號_起")->setText(QStringLiteral("a1"));
        // Typed with a space on either side; the request must hold 小森 without them.
        dialog->list(QStringLiteral("cbo車別"))->setEditText(QStringLiteral(" 小森 "));
        dialog->option(QStringLiteral("sopt排序"), 2)->setChecked(true);
        dialog->check(QStringLiteral("schk金額"))->setChecked(true);
        // Goes through the button and not press(), so the click itself has to choose the Excel
        // output.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔")), Qt::LeftButton);
        QCOMPARE(runs.size(), 1);
        const ui::ReportRequest& r = runs[0];
        QCOMPARE(r.output, ui::ReportOutput::Excel);
        QCOMPARE(r.text(QStringLiteral("txt完工_起")), QStringLiteral("1040201"));
        QCOMPARE(r.text(QStringLiteral("txt完工_末")), QStringLiteral("9999999"));
        QCOMPARE(r.text(QStringLiteral("txt單號_起")), QStringLiteral("a1"));
        QCOMPARE(r.text(QStringLiteral("txt單號_末")), QStringLiteral("zzzzzzzzzz"));
        QCOMPARE(r.text(QStringLiteral("cbo車別")), QStringLiteral("小森"));
        QCOMPARE(r.choice(QStringLiteral("sopt排序")), 2);
        QVERIFY(r.checked(QStringLiteral("schk金額")));
        QVERIFY(r.customerText.isEmpty());
        // Option 2 is now the chosen one, so option 0 has given up the blue it had at opening.
        QVERIFY(dialog->option(QStringLiteral("sopt排序"), 0)->styleSheet().contains(QStringLiteral("128")));
    }

    void customerResolvedAtPrint_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // handed over exactly
        QTest::addColumn<bool>("runs");
        QTest::newRow("code") << "A01" << "A01" << true;
        QTest::newRow("short name") << "乙公司" << "B02" << true;
        // 甲 is no whole code or name but is part of two names, so the run goes ahead with the text
        // and an empty code.
        QTest::newRow("part of names") << "甲" << "" << true;
        QTest::newRow("nobody") << "ZZ" << "" << false;
        // One character more than the 20 the box allows.
        QTest::newRow("a code past the box") << QString(21, u'Z') << "" << false;
    }
    void customerResolvedAtPrint() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(bool, runs);
        open();
        // Pasted, so that a text past the limit meets the box as it would from a clerk.
        enter(dialog->customerField()->box(), typed);
        QCOMPARE(dialog->press(ui::ReportOutput::Preview), runs);
        // The column's `runs` hides the member of the same name, hence this->runs.
        QCOMPARE(this->runs.size(), runs ? 1 : 0);
        if (runs) {
            QCOMPARE(this->runs[0].customerText, typed);
            QCOMPARE(this->runs[0].customerCode, code);
        } else {
            // A code past the box meets the one answer of every code box, not the customer lookup's.
            QCOMPARE(msg->last(), typed.size() > 20 ? QStringLiteral("「客戶代號」最多只可輸入20個字!")
                                                    : QStringLiteral("查無此客戶: ZZ"));
            QCOMPARE(QApplication::focusWidget(), dialog->customerField()->box());
        }
    }

    void keysOfTheBoxes() {
        open();
        QLineEdit* date = box("txt完工_起");
        date->clear();
        // The letters are dropped one by one and the digits kept: 10a4b0 leaves 1040.
        QTest::keyClicks(date, QStringLiteral("10a4b0"));
        QCOMPARE(date->text(), QStringLiteral("1040"));
        QLineEdit* c = dialog->customerField()->box();
        c->clear();
        QTest::keyClicks(c, QStringLiteral("ab1"));
        QCOMPARE(c->text(), QStringLiteral("AB1"));
        // Leaving a six-digit date pads it.
        date->setFocus();
        // The box has the focus before the text is set, so that Tab leaves this box and brings on
        // the padding.
        date->setText(QStringLiteral("990801"));
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(date->text(), QStringLiteral("0990801"));
    }

    void customerRange_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The word `refused` marks a row that must not run; customerRange() compares it before
        // anything else is read.
        QTest::addColumn<QString>("handedFrom"); // empty with "refused": the message
        QTest::addColumn<QString>("handedTo");
        QTest::newRow("as opened") << "A01" << "B02" << "A01" << "B02";
        QTest::newRow("short names become codes") << "甲公司二廠" << "乙公司" << "A012" << "B02";
        // An open lower end is handed over empty, an open upper end as the filler.
        QTest::newRow("open ends") << "" << "" << "" << "zzzzzzzzzz";
        QTest::newRow("nobody refused") << "A01" << "ZZ" << "refused" << "";
        // Eleven characters, where a box of this range takes ten.
        QTest::newRow("a code past the box refused") << "A01" << QString(11, u'Z') << "refused" << "";
    }
    void customerRange() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, handedFrom);
        QFETCH(QString, handedTo);
        ui::ReportDialogSpec s{QStringLiteral("frm範圍"), QStringLiteral("範圍")};
        s.fields = {ui::ReportField::customerRange(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"),
                                                   QStringLiteral("lbl客戶簡稱"), QStringLiteral("zzzzzzzzzz"))};
        s.customers.resolve = [](const QString& t) -> std::optional<ui::CodePick> {
            for (int i = 0; i < kDialogCodes.size(); ++i)
                if (kDialogCodes[i] == t || kDialogNames[i] == t) return ui::CodePick{kDialogCodes[i], kDialogNames[i], {}};
            return std::nullopt;
        };
        // The first and last customer, which fill the two boxes at opening; the pasted texts then
        // replace them.
        s.customerEnds = [] {
            return std::optional(std::pair{ui::CodePick{"A01", "甲公司", {}}, ui::CodePick{"B02", "乙公司", {}}});
        };
        dialog = std::make_unique<ui::ReportDialog>(s, [this](const ui::ReportRequest& r, ui::ReportDialog&) {
            runs << r;
        });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->rangeField(QStringLiteral("txt客戶代號(1)"))->name(), QStringLiteral("乙公司"));
        enter(box("txt客戶代號(0)"), from);
        enter(box("txt客戶代號(1)"), to);
        const bool refused = handedFrom == u"refused";
        QCOMPARE(dialog->press(ui::ReportOutput::Print), !refused);
        if (refused) {
            // The whole list is compared, so a second box after the refusal would fail the test.
            QCOMPARE(msg->texts(), QStringList{to.size() > 10 ? QStringLiteral("「客戶代號」最多只可輸入10個字!")
                                                              : QStringLiteral("查無此客戶: ZZ")});
            QCOMPARE(QApplication::focusWidget(), box("txt客戶代號(1)"));
            // The refused text stays in its box for the clerk to correct, even the one that is too
            // long.
            QCOMPARE(box("txt客戶代號(1)")->text(), to);
            // Nothing was run, so runs[0] below would not exist.
            return;
        }
        QCOMPARE(runs[0].text(QStringLiteral("txt客戶代號(0)")), handedFrom);
        QCOMPARE(runs[0].text(QStringLiteral("txt客戶代號(1)")), handedTo);
    }

    void noCustomerMeansNoDefaults() {
        ui::ReportDialogSpec s{QStringLiteral("frm範圍"), QStringLiteral("範圍")};
        s.fields = {ui::ReportField::customerRange(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"),
                                                   QStringLiteral("lbl客戶簡稱"), QStringLiteral("zzzzzzzzzz")),
                    ui::ReportField::dates(QStringLiteral("接單日期:"), QStringLiteral("txt日期_起"),
                                           QStringLiteral("txt日期_末"), QStringLiteral("「接單日期」日期輸入錯誤!"))};
        // Without a customer the opening stops at the message: the date range listed after the
        // customers stays empty too.
        s.customerEnds = [] { return std::optional<std::pair<ui::CodePick, ui::CodePick>>(); };
        dialog = std::make_unique<ui::ReportDialog>(s, ui::ReportDialog::Run());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(msg->last(), QStringLiteral("請先新增「客戶資料」!"));
        QCOMPARE(box("txt日期_起")->text(), QString());
    }

    void escAndExitClose() {
        open();
        QTest::keyClick(box("txt完工_起"), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // The first dialog is already hidden, so the button needs a new one.
        open();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(runs.isEmpty());
    }
};

ZANTHE_TEST_CLASS(ReportDialogTest)
#include "report_dialog_test.moc"
