// The code field on a source of three customers: a code or short name resolved on Enter,
// unknown text opening the lookup, F9 and the button, and the pick handed back; a code typed
// without Enter looked up on leaving the box and at the save, refused there when it names
// nothing or is too long. A code past its box, typed or pasted, held whole and refused once
// wherever the box is left or the save starts, in a code field and in a master's own code box.
// The code column of a sheet grid on the same source.

#include "db/db.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/sheet_grid.h"
#include "ui_testkit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
struct Customer {
    QString code, name, phone;
};
const QList<Customer> kCustomers{
    {"C1", "甲公司", "02-1"}, {"C2", "乙公司", "02-2"}, {"C3", "丙公司", "02-3"}};

ui::CodePick pickOf(const Customer& c) {
    return {c.code, c.name, c};
}
} // namespace

class CodeFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ui::CodeField* field = nullptr;
    std::unique_ptr<ScriptedMessages> msg;
    QStringList lookups;                // the search texts the list was opened with
    std::optional<Customer> listAnswer; // what the user picks in the list
    bool failResolve = false;
    QList<ui::CodePick> picks;

    void type(const QString& text) {
        field->box()->setFocus();
        field->box()->clear();
        for (QChar c : text) { // key events, as QTest::keyClicks takes only Latin-1
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field->box(), &press);
        }
    }

private Q_SLOTS:
    void init() {
        msg = std::make_unique<ScriptedMessages>();
        lookups.clear();
        listAnswer.reset();
        failResolve = false;
        picks.clear();
        ui::LookupSource source;
        source.resolve = [this](const QString& text) -> std::optional<ui::CodePick> {
            if (failResolve) throw db::Error(QStringLiteral("連線中斷"));
            for (const Customer& c : kCustomers)
                if (c.code == text || c.name == text) return pickOf(c);
            return std::nullopt;
        };
        source.pick = [this](const QString& text, QWidget*) -> std::optional<ui::CodePick> {
            lookups << text;
            if (!listAnswer) return std::nullopt;
            return pickOf(*listAnswer);
        };
        source.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
        window = std::make_unique<QWidget>();
        field = new ui::CodeField({"txt客戶代號", "scmd客戶代號", "lbl客戶簡稱", "客戶視窗"}, source,
                                  window.get());
        connect(field, &ui::CodeField::picked, this, [this](const ui::CodePick& p) { picks << p; });
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        window.reset();
        msg.reset();
    }

    void enterResolvesOrOpensLookup_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listPick"); // empty: the list is cancelled
        QTest::addColumn<QStringList>("lookups");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("code") << "C2"
                              << "" << QStringList{} << "C2"
                              << "乙公司";
        QTest::newRow("short name") << "丙公司"
                                    << "" << QStringList{} << "C3"
                                    << "丙公司";
        QTest::newRow("unknown text opens the list with it") << "甲"
                                                             << "C1" << QStringList{"甲"} << "C1"
                                                             << "甲公司";
        QTest::newRow("list cancelled empties the box") << "X9"
                                                        << "" << QStringList{"X9"} << ""
                                                        << "";
        QTest::newRow("blanks around a code") << " C1 "
                                              << "" << QStringList{} << "C1"
                                              << "甲公司";
    }
    void enterResolvesOrOpensLookup() {
        QFETCH(QString, typed);
        QFETCH(QString, listPick);
        QFETCH(QStringList, lookups);
        QFETCH(QString, code);
        QFETCH(QString, name);
        for (const Customer& c : kCustomers)
            if (c.code == listPick) listAnswer = c;
        type(typed);
        QTest::keyClick(field->box(), Qt::Key_Return);
        QCOMPARE(this->lookups, lookups);
        QCOMPARE(field->box()->text(), code);
        QCOMPARE(field->nameLabel()->text(), name);
        QCOMPARE(field->code(), code);
        QCOMPARE(bool(field->current()), !code.isEmpty());
        QCOMPARE(picks.size(), code.isEmpty() ? 0 : 1);
        if (!code.isEmpty()) {
            // The pick carries the source's own record.
            const Customer* c = picks[0].as<Customer>();
            QVERIFY(c);
            QCOMPARE(c->code, code);
            QCOMPARE(c->phone, QStringLiteral("02-") + code.mid(1));
        }
        QVERIFY(msg->shown.isEmpty());
    }

    void f9AndButtonOpenTheList_data() {
        QTest::addColumn<bool>("useButton");
        QTest::addColumn<bool>("buttonSearchesTyped");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("code");
        QTest::newRow("F9 picks") << false << true << true << "甲公"
                                  << "C2";
        QTest::newRow("F9 cancelled keeps the text") << false << true << false << "甲公"
                                                     << "甲公";
        QTest::newRow("button searches the typed text") << true << true << true << "甲公"
                                                        << "C2";
        QTest::newRow("button listing everything") << true << false << true << ""
                                                   << "C2";
        QTest::newRow("button cancelled keeps the text") << true << true << false << "甲公"
                                                         << "甲公";
    }
    void f9AndButtonOpenTheList() {
        QFETCH(bool, useButton);
        QFETCH(bool, buttonSearchesTyped);
        QFETCH(bool, chosen);
        QFETCH(QString, searched);
        QFETCH(QString, code);
        if (chosen) listAnswer = kCustomers[1];
        field->setButtonSearchesTyped(buttonSearchesTyped);
        type("甲公");
        if (useButton)
            field->button()->click();
        else
            QTest::keyClick(field->box(), Qt::Key_F9);
        QCOMPARE(lookups, QStringList{searched}); // F9 never resolves the text first
        QCOMPARE(field->box()->text(), code);
        QCOMPARE(picks.size(), chosen ? 1 : 0);
        QCOMPARE(field->nameLabel()->text(), chosen ? QStringLiteral("乙公司") : QString());
    }

    void typingDropsThePick() {
        type("C1");
        QTest::keyClick(field->box(), Qt::Key_Return);
        QVERIFY(field->current());
        QTest::keyClick(field->box(), Qt::Key_Backspace);
        QVERIFY(!field->current());
        QCOMPARE(field->nameLabel()->text(), QString());
    }

    void failedResolveIsShownThenTheListOpens() {
        failResolve = true;
        listAnswer = kCustomers[0];
        type("C1");
        QTest::keyClick(field->box(), Qt::Key_Return);
        QCOMPARE(msg->texts(), QStringList{"連線中斷"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("依客戶代號取得客戶資料錯誤"));
        QCOMPARE(lookups, QStringList{"C1"});
        QCOMPARE(field->code(), QStringLiteral("C1"));
    }

    // The save's end of the entry: what is typed and not looked up is looked up, never
    // through the list; what names nothing, or is longer than the field, is refused with the
    // clerk back in the box and the text as typed.
    void endEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("code"); // the box afterwards
        QTest::newRow("a code") << "C2" << true << ""
                                << "C2";
        QTest::newRow("a short name") << "丙公司" << true << ""
                                      << "C3";
        QTest::newRow("empty") << "" << true << ""
                               << "";
        QTest::newRow("naming nothing") << "C9" << false << "代號「C9」不存在, 請重新輸入「客戶名稱」!"
                                        << "C9";
        QTest::newRow("too long") << "C1234567890" << false << "「客戶名稱」最多只可輸入10個字!"
                                  << "C1234567890";
    }
    void endEntry() {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, said);
        QFETCH(QString, code);
        field->setCaption(QStringLiteral("客戶名稱"));
        field->setMaxLength(10);
        auto* other = new QLineEdit(window.get());
        other->show();
        type(typed);
        other->setFocus(Qt::ActiveWindowFocusReason); // not left for another control: no look-up yet
        QCOMPARE(bool(field->current()), false);
        QCOMPARE(ui::EndCodeEntries(window.get()), taken);
        QCOMPARE(msg->texts(), said.isEmpty() ? QStringList{} : QStringList{said});
        QCOMPARE(field->box()->text(), code);
        QVERIFY(lookups.isEmpty());
        if (taken) {
            QCOMPARE(picks.size(), typed.isEmpty() ? 0 : 1);
            return;
        }
        QCOMPARE(QApplication::focusWidget(), field->box());
        QVERIFY(picks.isEmpty());
        // A box the clerk cannot type into passes as it stands.
        field->box()->setReadOnly(true);
        QVERIFY(ui::EndCodeEntries(window.get()));
    }

    // Leaving the box for another control looks a typed code up: a real one is taken as Enter
    // takes it, one naming nothing waits, as typed and without a word, for the save.
    void leavingLooksTheCodeUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("a code") << "C1"
                                << "C1"
                                << "甲公司";
        QTest::newRow("a short name") << "乙公司"
                                      << "C2"
                                      << "乙公司";
        QTest::newRow("naming nothing") << "C9"
                                        << "C9"
                                        << "";
    }
    void leavingLooksTheCodeUp() {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        auto* other = new QLineEdit(window.get());
        other->show();
        // A pick's handler that moves the focus on (as after Enter) leaves it where it went.
        auto* next = new QLineEdit(window.get());
        next->show();
        connect(field, &ui::CodeField::picked, next, [next] { next->setFocus(); });
        type(typed);
        QTest::mouseClick(other, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), other);
        QCOMPARE(field->box()->text(), code);
        QCOMPARE(field->nameLabel()->text(), name);
        QCOMPARE(picks.size(), name.isEmpty() ? 0 : 1);
        QVERIFY(lookups.isEmpty());
        QVERIFY(msg->shown.isEmpty());
        QCOMPARE(field->resolved(), !name.isEmpty());
    }

    // Enter on a text longer than any code that names nothing refuses it, the list unopened; a
    // short name that long is looked up all the same.
    void enterOnTooLong() {
        field->setMaxLength(2);
        type("C12");
        QTest::keyClick(field->box(), Qt::Key_Return);
        QCOMPARE(msg->texts(), QStringList{"「客戶代號」最多只可輸入2個字!"});
        QVERIFY(lookups.isEmpty());
        QCOMPARE(field->box()->text(), QStringLiteral("C12"));
        msg->clear();
        type("丙公司");
        QTest::keyClick(field->box(), Qt::Key_Return);
        QVERIFY(msg->shown.isEmpty());
        QCOMPARE(field->box()->text(), QStringLiteral("C3"));
    }

    // A code past its box is held whole as typed or pasted and refused once, by its caption and
    // the box's length, where the box is left (Tab, Backtab, a click, Enter) or the save starts;
    // the clerk back in the box with the text selected, nothing looked up in the list. The same
    // whether the length is the field's, the box's set before or after the field was made, or a
    // master's own code box's, which looks nothing up.
    void codePastTheBoxRefusedOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        const QString past = QStringLiteral("9012345678ABCDEF");
        const QString field = QStringLiteral("「客戶名稱」最多只可輸入10個字!");
        const QString own = QStringLiteral("「客戶代號」最多只可輸入10個字!");
        // clang-format off
        QTest::newRow("typed, Tab")                     << "field"  << false << "Tab"     << past << field;
        QTest::newRow("pasted, Tab")                    << "field"  << true  << "Tab"     << past << field;
        QTest::newRow("pasted, Backtab")                << "field"  << true  << "Backtab" << past << field;
        QTest::newRow("typed, a click elsewhere")       << "field"  << false << "click"   << past << field;
        QTest::newRow("pasted, Enter")                  << "field"  << true  << "Enter"   << past << field;
        QTest::newRow("pasted, the save")               << "field"  << true  << "save"    << past << field;
        QTest::newRow("typed, a save button clicked")   << "field"  << false << "button"  << past << field;
        QTest::newRow("one past the box, Tab")          << "field"  << false << "Tab"     << "C123456789A" << field;
        QTest::newRow("box limited after the field")    << "after"  << true  << "Tab"     << past << field;
        QTest::newRow("box limited before the field")   << "before" << true  << "save"    << past << field;
        QTest::newRow("own code box, typed, Tab")       << "own"    << false << "Tab"     << past << own;
        QTest::newRow("own code box, pasted, Enter")    << "own"    << true  << "Enter"   << past << own;
        QTest::newRow("own code box, pasted, the save") << "own"    << true  << "save"    << past << own;
        QTest::newRow("own code box, a code that fits") << "own"    << true  << "save"    << "C123456789" << "";
        // clang-format on
    }
    void codePastTheBoxRefusedOnce() {
        QFETCH(QString, kind);
        QFETCH(bool, paste);
        QFETCH(QString, leave);
        QFETCH(QString, text);
        QFETCH(QString, said);
        ui::CodeField* code = field;
        if (kind == u"field") {
            field->setMaxLength(10);
        } else if (kind == u"after") {
            ui::setBoxLength(field->box(), 10); // as a window lays its boxes out after making the field
        } else {
            auto* box = new QLineEdit(window.get());
            box->setObjectName(QStringLiteral("txt客戶代號"));
            if (kind == u"before") ui::setBoxLength(box, 10);
            box->show();
            if (kind == u"own") {
                ui::setBoxLength(box, 10);
                code = ui::holdCodeBox(box, QStringLiteral("客戶代號"));
            } else {
                code = new ui::CodeField(box, nullptr, nullptr, field->source(), window.get());
            }
        }
        if (kind != u"own") code->setCaption(QStringLiteral("客戶名稱"));
        field->box()->setEnabled(code == field); // the fixture's own box is in the way of the others
        auto* other = new QLineEdit(window.get());
        other->show();
        QLineEdit* box = code->box();
        box->setFocus();
        box->clear();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (QChar c : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
            }
        }
        QCOMPARE(box->text(), text); // held whole, never cut
        bool saved = true;
        if (leave == u"Tab")
            QTest::keyClick(box, Qt::Key_Tab);
        else if (leave == u"Backtab")
            QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (leave == u"click")
            QTest::mouseClick(other, Qt::LeftButton);
        else if (leave == u"Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (leave == u"button") {
            // A button taking the focus, whose click saves: the box is left and the save starts.
            auto* save = new QPushButton(QStringLiteral("儲存"), window.get());
            save->setFocusPolicy(Qt::StrongFocus);
            save->show();
            connect(save, &QPushButton::clicked, this, [&] { saved = ui::EndCodeEntries(window.get()); });
            QTest::mouseClick(save, Qt::LeftButton);
        } else
            saved = ui::EndCodeEntries(window.get());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(msg->texts(), said.isEmpty() ? QStringList{} : QStringList{said});
        QCOMPARE(box->text(), text);
        QVERIFY(lookups.isEmpty());
        QVERIFY(picks.isEmpty());
        QCOMPARE(saved, said.isEmpty() || (leave != u"save" && leave != u"button"));
        if (said.isEmpty()) return;
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), text);
    }

    // A code box's case rule writes a pasted code back in capitals past the length: still the
    // clerk's text, whole, and no fault of the program's (which the test main would fail on).
    void caseRuleKeepsACodePastTheBox() {
        field->setMaxLength(10);
        ui::upperKeys(field->box());
        field->box()->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("9012345678abcdef"));
        QTest::keyClick(field->box(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->box()->text(), QStringLiteral("9012345678ABCDEF"));
    }

    // A code column: a code or short name looked up at the end of the edit, else the list on
    // it; not found nor picked, or too long, refused in the cell with the clerk kept there.
    void codeColumn_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listPick"); // what the list picks; empty: cancelled
        QTest::addColumn<QStringList>("lookups");
        QTest::addColumn<QStringList>("cells"); // code, name after; empty: refused
        QTest::addColumn<QString>("said");
        QTest::newRow("a code") << 1 << "C2"
                                << "" << QStringList{} << QStringList{"C2", "乙公司"} << "";
        QTest::newRow("a short name in the code cell")
            << 1 << "丙公司"
            << "" << QStringList{} << QStringList{"C3", "丙公司"} << "";
        QTest::newRow("picked from the list")
            << 1 << "甲"
            << "C1" << QStringList{"甲"} << QStringList{"C1", "甲公司"} << "";
        QTest::newRow("not picked") << 1 << "X9"
                                    << "" << QStringList{"X9"} << QStringList{}
                                    << "第2列代號「X9」不存在, 請重新輸入「代號」!";
        QTest::newRow("too long") << 1 << "C12345"
                                  << "" << QStringList{} << QStringList{} << "「代號」最多只可輸入4個字!";
        QTest::newRow("a name too long")
            << 2 << "丁丁丁公司"
            << "" << QStringList{} << QStringList{} << "「名稱」最多只可輸入8個字!";
        QTest::newRow("emptied") << 1 << ""
                                 << "" << QStringList{} << QStringList{"", ""} << "";
        QTest::newRow("a name on a line without a code")
            << 2 << "乙公司"
            << "" << QStringList{} << QStringList{"C2", "乙公司"} << "";
        QTest::newRow("a name naming nothing") << 2 << "丁公司"
                                               << "" << QStringList{"丁公司"} << QStringList{}
                                               << "第2列代號「丁公司」不存在, 請重新輸入「名稱」!";
    }
    void codeColumn() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, listPick);
        QFETCH(QStringList, lookups);
        QFETCH(QStringList, cells);
        QFETCH(QString, said);
        for (const Customer& c : kCustomers)
            if (c.code == listPick) listAnswer = c;
        auto* grid = new ui::SheetGrid(3, 2, window.get());
        grid->setColText(1, QStringLiteral("代號"));
        grid->setColText(2, QStringLiteral("名稱"));
        grid->show();
        ui::CodeColumn column(grid, 1, 2, field->source());
        column.setMaxLength(4);
        column.setNameMaxLength(8);
        QList<int> pickedRows;
        connect(&column, &ui::CodeColumn::picked, this,
                [&](int row, const ui::CodePick&) { pickedRows << row; });
        // The column lives on this function's stack; the grid outlives it in the window.
        connect(grid, &ui::SheetGrid::endEdit, &column,
                [&](int row, int c, QString* text, bool*) { column.endEdit(row, c, text); });
        if (col == 1) {
            grid->setTextRC(2, 1, QStringLiteral("C1"));
            grid->setTextRC(2, 2, QStringLiteral("甲公司"));
        }
        grid->setFocus();
        grid->SetActiveCell(2, col);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(this->lookups, lookups);
        QCOMPARE(msg->texts(), said.isEmpty() ? QStringList{} : QStringList{said});
        if (cells.isEmpty()) {
            QVERIFY(grid->isEditing());
            QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), typed);
            QVERIFY(pickedRows.isEmpty());
            return;
        }
        QCOMPARE((QStringList{grid->TextRC(2, 1), grid->TextRC(2, 2)}), cells);
        QCOMPARE(pickedRows, cells[0].isEmpty() ? QList<int>{} : QList<int>{2});
    }

    void lockedBoxIgnoresEnterAndF9() {
        field->setPick(pickOf(kCustomers[0]));
        field->box()->setReadOnly(true);
        field->box()->setFocus();
        QTest::keyClick(field->box(), Qt::Key_Return);
        QTest::keyClick(field->box(), Qt::Key_F9);
        QVERIFY(lookups.isEmpty());
        QCOMPARE(field->code(), QStringLiteral("C1"));
        QVERIFY(picks.isEmpty()); // showing a stored record is not a pick
    }
};

ZANTHE_TEST_CLASS(CodeFieldTest)
#include "code_field_test.moc"
