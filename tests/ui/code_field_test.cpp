// The code field on a source of three customers: a code or short name resolved on Enter,
// unknown text opening the lookup, F9 and the button, and the pick handed back.

#include "db/db.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui_testkit.h"

#include <QApplication>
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
