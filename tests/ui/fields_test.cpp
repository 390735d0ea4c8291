/*
 * Checks the input rules of ui/fields.h on real Qt widgets: which characters a box accepts, how
 * many Big5 bytes it holds, and how locking, colours and exemption behave. Text gets in by three
 * routes, each with its own treatment. A refused key is dropped alone and silently, text set by
 * the window loses just its refused characters, and text the user brings in one piece is refused
 * whole with a notice. The data tables name a rule, which applyRule() attaches to a box;
 * typeText() and bring() then act as the user.
 */
#include "scripted_messages.h"
#include "testmain.h"
#include "ui/fields.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Types text key by key; characters without a key of their own (Chinese) come as
// key events carrying the character, as an input method delivers them one by one.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // QTest::keyClick takes a plain char, so it serves only for characters below 0x80.
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // sendEvent() delivers at once, so the box has dealt with each character before the
            // next one is sent and callers can read the text straight after.
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
}
// The rules the tables name, on a box and its line edit.
void applyRule(const QString& rule, QWidget* w, QLineEdit* le) {
    // Key rules go on the box itself, the byte limit on its line edit, which for a combo box is
    // the inner one. "amount" and "userDigits" share mode 4, but the second binds only what the
    // user brings and leaves alone what the window sets.
    if (rule == "digits")
        ui::filterKeys(w, 1);
    else if (rule == "amount")
        ui::filterKeys(w, 4);
    else if (rule == "userDigits")
        ui::filterUserKeys(w, 4);
    else if (rule == "code")
        ui::upperKeys(w);
    else if (rule == "big5")
        ui::limitBig5Bytes(le, 5);
    else if (rule == "text")
        ui::limitBig5Bytes(le, 20);
    else {
        // Reached by "big5code": upper-casing and the limit of 5 bytes together on one box.
        ui::upperKeys(w);
        ui::limitBig5Bytes(le, 5);
    }
}

// Brings text into a line edit at its cursor the way `way` names.
void bring(QLineEdit* le, const QString& way, const QString& text) {
    if (way == "ctrl+v") {
        // The clipboard must hold the text before the key is sent, since the paste reads it at
        // that moment.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
    } else if (way == "insert") {
        le->insert(text);
    } else if (way == "drop") {
        // The drag events keep only a pointer to this object, so it has to live until the drop has
        // been handled.
        QMimeData data;
        data.setText(text);
        const QPoint at = le->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Enter and move come before the drop, the order in which Qt reports a real drag.
        QCoreApplication::sendEvent(le, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(le, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(le, &drop);
    } else {
        // A commit string without any composing text before it, as when an input method hands over
        // a finished word.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(le, &commit);
    }
}
} // namespace

class FieldsTest : public QObject {
    Q_OBJECT
private slots:
    // An expected 0 means the key is refused; any other value is the key that goes on, which may
    // differ from the one pressed.
    void filterKeyAscii_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        const int zhong = 0x4E2D; // 中
        QTest::newRow("1 digit") << 1 << int('5') << int('5');
        QTest::newRow("1 letter") << 1 << int('a') << 0;
        // Control keys pass even the strictest modes. Without that, a filtered box could be
        // neither corrected nor left with Enter.
        QTest::newRow("1 backspace") << 1 << 8 << 8;
        QTest::newRow("1 enter") << 1 << 13 << 13;
        QTest::newRow("1 point") << 1 << int('.') << 0;
        QTest::newRow("1 chinese") << 1 << zhong << 0;
        // Mode 2 changes the key instead of refusing it: 'a' comes out as 'A'.
        QTest::newRow("2 small a upper-cased") << 2 << int('a') << int('A');
        QTest::newRow("2 capital Z") << 2 << int('Z') << int('Z');
        QTest::newRow("2 digit") << 2 << int('1') << 0;
        // Modes 3 and 4 are told apart by one key each: 3 lets the minus through and not the
        // point, 4 the reverse.
        QTest::newRow("3 minus") << 3 << int('-') << int('-');
        QTest::newRow("3 point") << 3 << int('.') << 0;
        QTest::newRow("4 point") << 4 << int('.') << int('.');
        QTest::newRow("4 minus") << 4 << int('-') << 0;
        // Modes 5 and 6 mirror each other for star and plus.
        QTest::newRow("5 star") << 5 << int('*') << int('*');
        QTest::newRow("5 plus") << 5 << int('+') << 0;
        QTest::newRow("6 plus") << 6 << int('+') << int('+');
        QTest::newRow("6 star") << 6 << int('*') << 0;
        QTest::newRow("7 minus") << 7 << int('-') << int('-');
        QTest::newRow("7 point") << 7 << int('.') << 0;
        QTest::newRow("8 Y") << 8 << int('Y') << int('Y');
        QTest::newRow("8 star") << 8 << int('*') << int('*');
        // Unlike mode 2, mode 8 does not raise small letters, so 'y' is refused although 'Y'
        // passes.
        QTest::newRow("8 small y") << 8 << int('y') << 0;
        QTest::newRow("8 digit") << 8 << int('1') << 0;
        QTest::newRow("8 enter") << 8 << 13 << 13;
        // Modes 0, 9 and -1 let these keys through unchanged, so a mode number without a rule does
        // not block a box.
        QTest::newRow("0 chinese") << 0 << zhong << zhong;
        QTest::newRow("9 letter") << 9 << int('q') << int('q');
        QTest::newRow("-1 digit") << -1 << int('1') << int('1');
    }
    void filterKeyAscii() {
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(int, expected);
        // The function takes the key first and the mode second, the reverse of the table's
        // columns.
        QCOMPARE(ui::FilterKeyAscii(key, mode), expected);
    }

    // Only a letter of the other case is changed. Digits, letters already in the right case and
    // Chinese characters come back as they went in.
    void caseKeys() {
        QCOMPARE(ui::UpperKeyAscii('b'), int('B'));
        QCOMPARE(ui::UpperKeyAscii('7'), int('7'));
        QCOMPARE(ui::UpperKeyAscii('B'), int('B'));
        QCOMPARE(ui::UpperKeyAscii(0x4E2D), 0x4E2D);
        QCOMPARE(ui::LowerKeyAscii('Q'), int('q'));
        QCOMPARE(ui::LowerKeyAscii('q'), int('q'));
    }

    // What reaches a box when the keys are typed through its filter.
    void typedKeys_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Each key is judged alone: 'a' and '.' vanish while the digits around them stay.
        QTest::newRow("mode 1 digits only") << "1"
                                            << "12a.3"
                                            << "123";
        QTest::newRow("mode 2 upper-cases") << "2"
                                            << "ab1c"
                                            << "ABC";
        QTest::newRow("mode 4 decimals") << "4"
                                         << "1.5-x"
                                         << "1.5";
        // Losing only the point turns "-12.0" into "-120", so typing can end in another number
        // than the one meant.
        QTest::newRow("mode 3 signed") << "3"
                                       << "-12.0"
                                       << "-120";
        QTest::newRow("mode 1 chinese refused") << "1"
                                                << "1中2"
                                                << "12";
        QTest::newRow("mode 0 chinese kept") << "0"
                                             << "1中2"
                                             << "1中2";
        QTest::newRow("upper code field") << "upper"
                                          << "a01b"
                                          << "A01B";
        QTest::newRow("lower user name") << "lower"
                                         << "AbC"
                                         << "abc";
    }
    void typedKeys() {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QLineEdit box;
        // The column holds either a case rule's name or a mode number as text, which toInt()
        // converts in the last branch.
        if (filter == "upper")
            ui::upperKeys(&box);
        else if (filter == "lower")
            ui::lowerKeys(&box);
        else
            ui::filterKeys(&box, filter.toInt());
        typeText(&box, typed);
        QCOMPARE(box.text(), expected);
    }

    // A locked box takes no key, not even one its filter writes in in another case.
    void lockedBoxTakesNoKey_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("box");
        // Every row uses a filter that changes letter case. Such a filter puts the changed
        // character in by itself, a path on which the box's own read-only check may not apply.
        QTest::newRow("upper line box") << "upper"
                                        << "line";
        QTest::newRow("lower line box") << "lower"
                                        << "line";
        QTest::newRow("mode 2 line box") << "2"
                                         << "line";
        QTest::newRow("upper list box") << "upper"
                                        << "combo";
        QTest::newRow("upper text box") << "upper"
                                        << "text";
    }
    void lockedBoxTakesNoKey() {
        QFETCH(QString, filter);
        QFETCH(QString, box);
        QLineEdit line;
        QComboBox combo;
        combo.setEditable(true);
        QPlainTextEdit text;
        // The conditional operator needs one common type, and pointers to two sibling widget
        // classes have none. Casting to the base class gives it, and &text then converts by
        // itself.
        QWidget* w = box == "line"    ? static_cast<QWidget*>(&line)
                     : box == "combo" ? static_cast<QWidget*>(&combo)
                                      : &text;
        const auto shown = [&] {
            return box == "line" ? line.text() : box == "combo" ? combo.currentText() : text.toPlainText();
        };
        if (filter == "upper")
            ui::upperKeys(w);
        else if (filter == "lower")
            ui::lowerKeys(w);
        else
            ui::filterKeys(w, filter.toInt());
        // Typed before the lock, to show that the filter and the box accept letters at all.
        typeText(w, "Ab");
        const QString before = shown();
        // An empty box would make the comparison below pass even if the filter had refused
        // everything.
        QVERIFY(!before.isEmpty());
        ui::LockField(w);
        // One letter of each case, so whichever way the filter converts, at least one key is of
        // the kind it rewrites.
        typeText(w, "aB");
        QCOMPARE(shown(), before);
    }

    // Backspace has to take the 3 off "123", and Return has to reach the line edit so that
    // returnPressed is emitted.
    void backspaceAndEnterPassFilter() {
        QLineEdit box;
        ui::filterKeys(&box, 1);
        bool entered = false;
        connect(&box, &QLineEdit::returnPressed, [&] { entered = true; });
        QTest::keyClicks(&box, "123");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QString("12"));
        QVERIFY(entered);
    }

    // ASCII counts one byte and a Chinese character two, so "中A文" is 2 + 1 + 2 = 5. The full-width
    // space counts two like its neighbours, giving 6 for three characters.
    void big5Width_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("ascii") << "AB12" << 4;
        QTest::newRow("chinese") << QString::fromUtf8("中文") << 4;
        QTest::newRow("mixed") << QString::fromUtf8("中A文") << 5;
        QTest::newRow("full-width space") << QString::fromUtf8("令　數") << 6;
        QTest::newRow("empty") << "" << 0;
    }
    void big5Width() {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(ui::big5Width(text), bytes);
    }

    void big5ByteLimit() {
        QLineEdit box;
        ui::limitBig5Bytes(&box, 5);
        typeText(&box, QString::fromUtf8("中文A"));
        QCOMPARE(box.text(), QString::fromUtf8("中文A"));
        // The box holds 2 + 2 + 1 = 5 bytes, so not even a one-byte letter fits.
        QTest::keyClicks(&box, "B");
        QCOMPARE(box.text(), QString::fromUtf8("中文A")); // full at 5 bytes
        // The two backspaces remove A and 文, leaving 2 bytes; 字 brings the box to 4.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        typeText(&box, QString::fromUtf8("字"));
        QCOMPARE(box.text(), QString::fromUtf8("中字")); // 4 bytes; one more may come
    }

    // Text the window sets, in a line edit and in an editable combo box: held to the rules,
    // the characters they refuse dropped (never cut to a limit: box_limits_test).
    void setTextHeld_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString fullWidth = QString::fromUtf8("１２３");
        // The digits 1 to 5 with a control character in each gap: Tab, line feed, carriage return,
        // 0x7f and 0x1b. A result of "12345" shows that each one was dropped without taking a
        // digit along.
        const QString controls = QStringLiteral("1\t2\n3\r4") + QChar(0x7f) + QChar(0x1b) + u'5';
        const QString many = QString(5000, u'7');
        // clang-format off
        QTest::newRow("digits negative")      << "digits" << "-500"   << "500";
        // The text is filtered character by character and not read as a number: only the e goes,
        // leaving 1309.
        QTest::newRow("digits overflow")      << "digits" << "1e309"  << "1309";
        QTest::newRow("digits full-width")    << "digits" << fullWidth + "4" << "4";
        QTest::newRow("digits controls")      << "digits" << controls << "12345";
        // Shows that a character rule brings no length limit of its own.
        QTest::newRow("digits 5000")          << "digits" << many     << many;
        // None of the three letters passes, so the box ends up empty.
        QTest::newRow("amount infinity")      << "amount" << "inf"    << "";
        QTest::newRow("code controls")        << "code"   << controls << "12345";
        QTest::newRow("big5 code, controls")  << "big5code" << QStringLiteral("x\ty") << "XY";
        // Both the minus and the point would be open to judgement here, yet the whole value stays
        // because the window set it.
        QTest::newRow("window's value stays") << "userDigits" << "-500.5" << "-500.5";
        // clang-format on
    }
    void setTextHeld() {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QLineEdit set;
        QComboBox combo;
        combo.setEditable(true);
        // The rules are attached before the text is set, so it is the set itself that gets held.
        applyRule(rule, &set, &set);
        applyRule(rule, &combo, combo.lineEdit());
        // Letter case is the user's to bring: a value the window sets keeps its case
        // ("zzzzzzzzzz" ends a code range).
        set.setText(text);
        // Expected values are in capitals and the box's text is raised for the comparison, so
        // these checks leave its letter case open.
        QCOMPARE(set.text().toUpper(), expected);
        combo.setEditText(text);
        QCOMPARE(combo.currentText().toUpper(), expected);
        // Compared without toUpper(): for "x\ty" heldText() itself must give "XY". "userDigits" is
        // left out because its expected value is the window's own, untouched by the rule.
        if (rule != "userDigits") QCOMPARE(ui::heldText(&set, text), expected);
    }

    // Text the user brings without its keys: the box takes it whole or refuses it whole.
    // Each row goes in by Ctrl+V, QLineEdit::insert, a drop and an input method's commit,
    // into a line edit and an editable combo box of a window with a status line.
    void broughtTextTakenOrRefusedWhole_data() {
        // An empty "refused" column means the text goes in, perhaps upper-cased or cut. Otherwise
        // the box must keep "before", and the column gives what the notice names.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refused");
        // clang-format off
        QTest::newRow("minus into digits")      << "digits" << "" << "-500" << "" << "-";
        QTest::newRow("minus after digits")     << "digits" << "12" << "-500" << "12" << "-";
        QTest::newRow("exponent")               << "digits" << "" << "1e309" << "" << "e";
        // Only the first offending character is reported: 五, not 五百.
        QTest::newRow("chinese into digits")    << "digits" << "7" << QString::fromUtf8("五百") << "7" << QString::fromUtf8("五");
        QTest::newRow("full-width digits")      << "digits" << "" << QString::fromUtf8("１２") << "" << QString::fromUtf8("１");
        QTest::newRow("thousands separator")    << "digits" << "" << "1,000" << "" << ",";
        // Characters that cannot be seen are reported by a name, here 空白, and Tab or 換行 in the
        // rows below.
        QTest::newRow("blank inside")           << "digits" << "" << " 12 " << "" << QString::fromUtf8("空白");
        QTest::newRow("two cells")              << "digits" << "" << "1\t2" << "" << "Tab";
        QTest::newRow("two lines")              << "digits" << "" << "1\n2" << "" << QString::fromUtf8("換行");
        QTest::newRow("digits taken")           << "digits" << "" << "500" << "500" << "";
        QTest::newRow("digits added")           << "digits" << "12" << "34" << "1234" << "";
        // A line end at the very end, as a copied spreadsheet cell brings it, is dropped and the
        // rest taken. Inside the text it causes a refusal, as in the row "two lines".
        QTest::newRow("cell with line end")     << "digits" << "" << "500\r\n" << "500" << "";
        QTest::newRow("amount taken")           << "amount" << "" << "12.5" << "12.5" << "";
        QTest::newRow("amount negative")        << "amount" << "" << "-12.5" << "" << "-";
        QTest::newRow("amount nan")             << "amount" << "" << "nan" << "" << "n";
        QTest::newRow("amount inf")             << "amount" << "" << "inf" << "" << "i";
        QTest::newRow("upper-cased code")       << "code" << "" << "ab-1" << "AB-1" << "";
        QTest::newRow("code of two cells")      << "code" << "" << "ab\tc" << "" << "Tab";
        // Exceeding the byte limit cuts and does not refuse. 中文 takes 4 bytes and 字 would make 6,
        // so the text ends there; the A behind it is not pulled forward to fill the fifth byte.
        QTest::newRow("byte limit cuts")        << "big5" << "" << QString::fromUtf8("中文字ABC") << QString::fromUtf8("中文") << "";
        // The text already there counts too: AB is 2 bytes, 中 makes 4 and 文 would make 6.
        QTest::newRow("byte limit after text")  << "big5" << "AB" << QString::fromUtf8("中文") << QString::fromUtf8("AB中") << "";
        QTest::newRow("byte limit, upper")      << "big5code" << "" << "xxxxxxx" << "XXXXX" << "";
        QTest::newRow("text of two lines")      << "text" << "" << "a\nb" << "" << QString::fromUtf8("換行");
        // Control characters are refused even under this rule, which applyRule() sets up as a byte
        // limit alone.
        QTest::newRow("text with a NUL")        << "text" << "" << QStringLiteral("前") + QChar(0) + QStringLiteral("後") << "" << QString::fromUtf8("控制字元");
        QTest::newRow("user rule refuses")      << "userDigits" << "" << "-500" << "" << "-";
        // Only the brought "00" is judged, not the resulting "-500"; otherwise the minus set by
        // the window would block all further input.
        QTest::newRow("user rule beside window's minus") << "userDigits" << "-5" << "00" << "-500" << "";
        // clang-format on
    }
    void broughtTextTakenOrRefusedWhole() {
        QFETCH(QString, rule);
        QFETCH(QString, before);
        QFETCH(QString, brought);
        QFETCH(QString, expected);
        QFETCH(QString, refused);
        // Without a box there is no rule to break, so nothing is named as refused.
        QCOMPARE(ui::refusedCharacter(nullptr, brought), QString());
        // Each table row runs eight times, four ways into two kinds of box, and every run builds
        // its own window so that no text or notice carries over.
        const QStringList ways{"ctrl+v", "insert", "drop", "input method"};
        for (const QString& way : ways) {
            for (bool inCombo : {false, true}) {
                const QString where = way + (inCombo ? " in a combo" : " in a line edit");
                QMainWindow window;
                // A marker: if it is still there afterwards, the box said nothing.
                window.statusBar()->showMessage(QStringLiteral("hint"));
                QLineEdit* le = new QLineEdit;
                QWidget* box = le;
                if (inCombo) {
                    auto* combo = new QComboBox;
                    // Must come before lineEdit(), which returns null while a combo box is not
                    // editable.
                    combo->setEditable(true);
                    box = combo;
                    le = combo->lineEdit();
                }
                // The window takes ownership of the box and deletes it at the end of the pass. The
                // box also has to sit in the window for its notice to reach this status line.
                window.setCentralWidget(box);
                applyRule(rule, box, le);
                // Asks in advance, without changing the box, and must agree with what the attempt
                // below does.
                QCOMPARE(ui::refusedCharacter(box, brought), refused);
                // Set by the window and after the rule, so "-5" under "userDigits" stays in place.
                le->setText(before);
                le->end(false);
                bring(le, way, brought);
                QVERIFY2(le->text() == expected, qPrintable(where + ": " + le->text()));
                const QString status = window.statusBar()->currentMessage();
                if (refused.isEmpty())
                    QVERIFY2(status == "hint", qPrintable(where + ": " + status));
                else
                    QVERIFY2(status.contains(QString::fromUtf8("「") + refused + QString::fromUtf8("」")),
                             qPrintable(where + ": " + status));
            }
        }
    }

    // Text brought over a selection is judged whole, also where it shares characters with the
    // text it replaces: a "-" pasted over the window's negative value is still the user's.
    void broughtOverASelection_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("brought");
        QTest::addColumn<QString>("expected");
        // "-300" and "-500" differ in one digit only. Comparing the text before and after would
        // show a 5 turned into a 3 and miss the minus the user brought.
        QTest::newRow("minus pasted over a minus") << "ctrl+v"
                                                   << "-300"
                                                   << "-500";
        QTest::newRow("minus inserted over a minus") << "insert"
                                                     << "-3"
                                                     << "-500";
        QTest::newRow("minus composed over a minus") << "input method"
                                                     << "-1"
                                                     << "-500";
        // The counterpart: digits alone replace the selected value, its minus included.
        QTest::newRow("digits pasted over it") << "ctrl+v"
                                               << "300"
                                               << "300";
    }
    void broughtOverASelection() {
        QFETCH(QString, way);
        QFETCH(QString, brought);
        QFETCH(QString, expected);
        QMainWindow window;
        window.statusBar()->showMessage(QStringLiteral("hint"));
        auto* le = new QLineEdit;
        window.setCentralWidget(le);
        ui::filterUserKeys(le, 4);
        le->setText(QStringLiteral("-500"));
        le->selectAll();
        bring(le, way, brought);
        QCOMPARE(le->text(), expected);
        // The marker must be gone exactly in the rows where the old value stayed, so a refusal is
        // never silent and an accepted text brings no notice.
        QCOMPARE(window.statusBar()->currentMessage() != "hint", expected == "-500");
    }

    // A box in a window without a status line says it in a message, after the change.
    void refusalWithoutStatusLineIsAMessage() {
        // Collects the message that arrives later, so it has to stay alive until the wait below is
        // over.
        ScriptedMessages msg;
        QWidget window;
        auto* box = new QLineEdit(&window);
        ui::filterKeys(box, 1);
        window.show();
        box->insert(QStringLiteral("-500"));
        QCOMPARE(box->text(), QString());
        QVERIFY(msg.shown.isEmpty()); // not while the line edit is inside its change
        // Runs the event loop until the message turns up, since it is shown only after insert()
        // has returned.
        QTRY_COMPARE(msg.shown.size(), 1);
        QCOMPARE(msg.last(), QString::fromUtf8("此欄不能輸入「-」，整段文字未放入。"));
        QCOMPARE(msg.lastTitle(), QString::fromUtf8("訊息"));
    }

    // A multi-line box with a character rule refuses as a line edit does.
    void plainTextBoxRefusesWhole() {
        ScriptedMessages msg;
        QPlainTextEdit box;
        ui::filterKeys(&box, 1);
        box.setPlainText("-12");
        QCOMPARE(box.toPlainText(), QString("12")); // set: held
        // setPlainText() leaves the cursor at the start; without this move the later "34" would
        // land before the 12.
        box.moveCursor(QTextCursor::End);
        // Both digits are allowed, but the minus between them keeps the entire piece out.
        box.insertPlainText(QStringLiteral("3-4"));
        QCOMPARE(box.toPlainText(), QString("12"));
        // The box stands alone without a status line, so its refusal too comes as a message after
        // the change.
        QTRY_COMPARE(msg.shown.size(), 1);
        box.insertPlainText(QStringLiteral("34"));
        QCOMPARE(box.toPlainText(), QString("1234"));
    }

    // Keys stay as they were: a refused key is swallowed without a word.
    void refusedKeyIsSilent() {
        QMainWindow window;
        auto* box = new QLineEdit;
        window.setCentralWidget(box);
        ui::filterKeys(box, 1);
        window.show();
        // The minus and 中 are swallowed one by one while 1 and 2 stay, and the status line remains
        // empty.
        typeText(box, QString::fromUtf8("1-中2"));
        QCOMPARE(box->text(), QString("12"));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // Text a box held before its rule came is held too; a box keeps working after a change.
    void ruleHoldsTextAlreadyThereAndKeepsEditing() {
        QLineEdit box;
        box.setText("-42x");
        // Attaching the rule cleans the text already present at once: "-42x" becomes "42".
        ui::filterKeys(&box, 1);
        QCOMPARE(box.text(), QString("42"));
        bool finished = false;
        connect(&box, &QLineEdit::editingFinished, [&] { finished = true; });
        // Here the box corrects its own text during a set. Return must still emit editingFinished
        // afterwards, as windows depend on that signal to take over a value.
        box.setText("-7");
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(finished);
        QCOMPARE(box.text(), QString("7"));
    }

    void walksKeepExemptFields() {
        QWidget w;
        auto* a = new QLineEdit("a", &w);
        auto* kept = new QLineEdit("kept", &w);
        auto* combo = new QComboBox(&w);
        combo->addItems({"x", "y"});
        // The mark shields a field from being cleared and from being unlocked, but not from being
        // locked.
        ui::setExempt(kept);
        ui::InitFormControls(&w);
        QCOMPARE(a->text(), QString());
        QCOMPARE(kept->text(), QString("kept"));
        // Clearing the form removes the combo box's entries, not just its choice, so a window has
        // to fill its lists again afterwards.
        QCOMPARE(combo->count(), 0);

        ui::LockAllInputs(&w);
        QVERIFY(a->isReadOnly());
        QVERIFY(kept->isReadOnly());
        QVERIFY(ui::isLocked(combo));
        ui::UnlockInputs(&w);
        QVERIFY(!a->isReadOnly());
        QVERIFY(kept->isReadOnly()); // exempt: stays locked
        QVERIFY(!ui::isLocked(combo));
    }

    void lockedComboKeepsChoice() {
        QComboBox combo;
        combo.addItems({"x", "y"});
        // A combo box has no read-only state of its own in Qt, so the lock must hold back the keys
        // that would change the choice.
        ui::setLocked(&combo, true);
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.currentIndex(), 0);
        ui::setLocked(&combo, false);
        // The same key moves the choice once unlocked, which proves that the lock was what stopped
        // it before.
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.currentIndex(), 1);
    }

    void singleFieldRoutines() {
        QLineEdit box;
        // The lock routines also take the field out of the tab order, and the unlocking ones must
        // put it back.
        ui::LockFieldYellow(&box);
        QVERIFY(box.isReadOnly());
        QVERIFY(!ui::isTabStop(&box));
        QCOMPARE(ui::backColor(&box), QColor(255, 255, 192));
        ui::UnlockFieldWhite(&box);
        QVERIFY(!box.isReadOnly());
        QVERIFY(ui::isTabStop(&box));
        QCOMPARE(ui::backColor(&box), ui::windowWhite());
        ui::LockFieldGrey(&box);
        QCOMPARE(ui::backColor(&box), QColor(192, 192, 192));
        QVERIFY(box.isReadOnly());
        // Disabled and read-only are separate states. The box is in both here, and
        // EnableFieldWhite() has to undo the two together.
        box.setEnabled(false);
        ui::EnableFieldWhite(&box);
        QVERIFY(box.isEnabled());
        QVERIFY(!box.isReadOnly());
        QCOMPARE(ui::backColor(&box), ui::windowWhite());
        ui::LockField(&box);
        QVERIFY(box.isReadOnly());
        QVERIFY(!ui::isTabStop(&box));
        ui::MarkFieldYellow(&box);
        // Locked by LockField() above, so this shows that marking does not unlock.
        QVERIFY(box.isReadOnly()); // colour only
        QCOMPARE(ui::backColor(&box), QColor(255, 255, 192));
        ui::EnableField(&box);
        QVERIFY(!box.isReadOnly());
        QVERIFY(ui::isTabStop(&box));
    }

    void selectAllText() {
        QLineEdit box;
        ui::SelectAllText(&box); // empty: nothing, no failure
        QCOMPARE(box.selectedText(), QString());
        box.setText("0123");
        ui::SelectAllText(&box);
        QCOMPARE(box.selectedText(), QString("0123"));
    }

    void padControlDate() {
        QLineEdit box;
        box.setText("990815");
        // Six digits gain a leading zero: "990815" becomes "0990815".
        ui::PadControlDate(&box, 0);
        QCOMPARE(box.text(), QString("0990815"));
        box.setText("9908a");
        // A text with a letter in it is left exactly as it was, not padded or cleared.
        ui::PadControlDate(&box, 7);
        QCOMPARE(box.text(), QString("9908a"));
        ui::PadControlDate(nullptr, 7); // no box: nothing happens
    }

    void centerForm() {
        // 15360 × 11520 twips screen, 9000 × 6000 window: left 3180, top 2550.
        const QPoint p = ui::centeredPosition(QSize(ui::twips(15360), ui::twips(11520)),
                                              QSize(ui::twips(9000), ui::twips(6000)));
        // The position comes back in pixels and is converted for the check. Left is half the spare
        // width: (15360 - 9000) / 2 = 3180.
        QCOMPARE(ui::toTwips(p.x()), 3180);
        // Not half the spare height: that would be (11520 - 6000) / 2 = 2760, and the window is
        // expected 210 twips above it.
        QCOMPARE(ui::toTwips(p.y()), 2550);
    }
};

ZANTHE_TEST_CLASS(FieldsTest)
#include "fields_test.moc"
