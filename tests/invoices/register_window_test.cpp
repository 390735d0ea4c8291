// The customer and vendor register windows driven offscreen by their controls' names.

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "invoices/register_print_panel.h"
#include "invoices/register_store.h"
#include "invoices/register_window.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "stations.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using invoices::RegisterKind;
using invoices::RegisterWindow;

namespace {

const RegisterKind& windowRegister(const QString& which) {
    return which == u"vendor" ? invoices::vendorRegister() : invoices::customerRegister();
}

void addWindowParty(const RegisterKind& k, const QString& code, const QString& name, double rate,
                    const QString& nature = QStringLiteral("")) {
    QStringList columns{k.partyCode, k.partyName, QStringLiteral("發票稅率")};
    QVariantList values{code, name, rate};
    if (k.isVendor()) columns << QStringLiteral("性質"), values << nature;
    testsupport::insertRow(k.partyTable, columns, values);
}

void addWindowEntry(const RegisterKind& k, const QString& number, const QString& date, double amount = 100) {
    invoices::RegisterEntry e;
    e.number = number;
    e.date = date;
    e.amount = amount;
    invoices::saveEntry(k, e);
}

// Typed key by key; Chinese comes as committed input.
void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(e, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(e, &commit);
        }
    }
}

// Picks the row of the lookup list that holds `code` (Esc when empty); `rows` gets the list's length.
void pickInLookup(const QString& code, int* rows = nullptr) {
    testsupport::onNextModal([code, rows](QDialog* d) {
        auto* grid = d->findChild<ui::ListGrid*>();
        if (rows) *rows = grid->rowCount();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!code.isEmpty() && grid->cellText(r, 0).trimmed() == code) {
                grid->setCurrentCell(r, 0);
                QTest::keyClick(grid, Qt::Key_Enter);
                return;
            }
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

QString registerColumn(const RegisterKind& k, const QString& column, const QString& number) {
    return db::scalar(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "發票號碼" = ?)")
                          .arg(db::ident(column), db::ident(k.table)),
                      {number})
        .toString()
        .trimmed();
}

QStringList registerNumbersByNumber(const RegisterKind& k) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "發票號碼", "發票日期" FROM %1 ORDER BY "發票號碼")")
                               .arg(db::ident(k.table)));
    QStringList out;
    while (q.next())
        out << db::text(q, 0) + u':' + db::text(q, 1);
    return out;
}

void unlockNumber(RegisterWindow& w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w.keyField(), &move);
}

void bothRegisters() {
    QTest::addColumn<QString>("which");
    QTest::newRow("customer") << QStringLiteral("customer");
    QTest::newRow("vendor") << QStringLiteral("vendor");
}

} // namespace

class RegisterWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    std::unique_ptr<RegisterWindow> w, other;
    std::unique_ptr<ScriptedMessages> msg;

    RegisterWindow* open(const QString& which, std::unique_ptr<RegisterWindow>& slot) {
        slot = std::make_unique<RegisterWindow>(windowRegister(which));
        slot->show();
        slot->activateWindow();
        if (!QTest::qWaitForWindowActive(slot.get())) qWarning("window not active");
        return slot.get();
    }
    QLineEdit* box(const QString& column) const { return w->field(column); }
    // Offscreen, a closed modal list leaves no window active.
    void reactivate(QWidget* window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning("window not active again");
    }
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QTest::keyClick(target, Qt::Key(key), mods);
    }

private Q_SLOTS:
    void init() {
        testsupport::DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
    }
    void cleanup() {
        other.reset();
        w.reset();
        msg.reset();
        app::state().Lookup.OrderPartnerText.clear();
        testsupport::DbTestCase::cleanup();
    }

    void addPickSaveFindAndPreview_data() { bothRegisters(); }
    void addPickSaveFindAndPreview();
    void rateStaysTheWindowsOwn_data() { bothRegisters(); }
    void rateStaysTheWindowsOwn();
    void saveMessagesAndTitles_data();
    void saveMessagesAndTitles();
    void savesInARowOnOneEntry_data() { bothRegisters(); }
    void savesInARowOnOneEntry();
    void taxFollowsTheAmount_data();
    void taxFollowsTheAmount();
    void editOfAnEntryDeletedElsewhere_data() { bothRegisters(); }
    void editOfAnEntryDeletedElsewhere();
    void stepsInRegisterOrder_data() { bothRegisters(); }
    void stepsInRegisterOrder();
    void queryKeepsItsConditions_data() { bothRegisters(); }
    void queryKeepsItsConditions();
};

void RegisterWindowTest::addPickSaveFindAndPreview() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    addWindowParty(k, QStringLiteral("P0001"), QStringLiteral("大成印刷"), 5);
    addWindowParty(k, QStringLiteral("P0002"), QStringLiteral("永豐紙業"), 0, QStringLiteral("紙廠"));
    testsupport::insertRow(QStringLiteral("公司基本資料"), QStringList{"公司名稱"},
                           QStringList{"測試印刷廠"});
    // Another window left a nature filter; the register's lists take no notice of it.
    app::state().Lookup.OrderPartnerText = QStringLiteral("紙廠");

    open(which, w);
    QCOMPARE(w->windowTitle(), k.caption);
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(box("發票日期")->text(), core::TodayRoc());
    QCOMPARE(QApplication::focusWidget(), box("發票號碼"));
    typeInto(box("發票號碼"), QStringLiteral("ab001"));
    QCOMPARE(box("發票號碼")->text(), QStringLiteral("AB001"));

    // The button lists every party; Enter with a text that names nobody opens the list with it.
    int listed = 0;
    pickInLookup(QString(), &listed);
    w->partyField()->button()->click();
    reactivate(w.get());
    QCOMPARE(listed, 2);
    QCOMPARE(w->partyField()->code(), QString());
    typeInto(box(k.partyCode), QStringLiteral("大"));
    pickInLookup(QStringLiteral("P0001"));
    press(Qt::Key_Return);
    reactivate(w.get());
    QCOMPARE(box(k.partyCode)->text(), QStringLiteral("P0001"));
    QCOMPARE(w->partyField()->nameLabel()->text(), QStringLiteral("大成印刷"));
    typeInto(box("金額"), QStringLiteral("1234"));
    press(Qt::Key_Return);
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("62"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("1296"));
    typeInto(box("說明"), QStringLiteral("x"));
    testsupport::screenshot(w.get(), k.isVendor() ? QStringLiteral("vendor_register.png")
                                                  : QStringLiteral("customer_register.png"));

    press(Qt::Key_F8);
    QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(msg->lastTitle(), QStringLiteral("資料儲存"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(box("發票號碼")->text(), QString());
    QCOMPARE(w->partyField()->nameLabel()->text(), QString());
    QCOMPARE(registerColumn(k, k.partyName, "AB001"), QStringLiteral("大成印刷"));
    QCOMPARE(registerColumn(k, "發票總額", "AB001"), QStringLiteral("1296"));

    // Found in the query panel and opened from the list.
    press(Qt::Key_F2);
    QCOMPARE(w->Mode, QStringLiteral("查詢"));
    QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("查詢筆數"));
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("1"));
    QCOMPARE(w->listGrid()->headerText(2), k.party);
    QCOMPARE(w->listGrid()->cellText(0, 2), QStringLiteral("大成印刷"));
    w->queryPanel()->viewButton()->click();
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(box("發票號碼")->text(), QStringLiteral("AB001"));
    QVERIFY(box("發票號碼")->isReadOnly());
    QCOMPARE(box("發票總額")->text(), QStringLiteral("1296"));
    QCOMPARE(w->partyRate(), 5.0);

    // Print preview of the entry on screen.
    press(Qt::Key_F4);
    QCOMPARE(w->Mode, QStringLiteral("列印"));
    invoices::RegisterPrintPanel* print = w->registerPrintPanel();
    QCOMPARE(print->singleLabel()->text(), QStringLiteral("AB001"));
    QCOMPARE(print->box(3)->text(), QStringLiteral("zzzzzzzzzz"));
    testsupport::screenshot(w.get(), k.isVendor() ? QStringLiteral("vendor_register_print.png")
                                                  : QStringLiteral("customer_register_print.png"));
    print->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(0)"))->click();
    int pages = 0;
    testsupport::onNextModal([&](QDialog* d) {
        auto* preview = qobject_cast<report::PreviewWindow*>(d);
        if (preview) pages = preview->pageCount();
        d->reject();
    });
    print->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    reactivate(w.get());
    QCOMPARE(pages, 1);
    QCOMPARE(app::state().CompanyLetterhead.CompanyName, QStringLiteral("測試印刷廠"));

    // Nothing in range: told, nothing shown.
    print->findChild<QRadioButton*>(QStringLiteral("sopt條件設定(2)"))->click();
    print->box(0)->setText(QStringLiteral("1991231"));
    print->box(1)->clear();
    msg->clear();
    print->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(msg->texts(), QStringList{"查無任何資料!"});
    QCOMPARE(app::state().PrintParameters.PrintDateTo, QStringLiteral("9999999"));
}

void RegisterWindowTest::rateStaysTheWindowsOwn() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    const QString otherWhich = k.isVendor() ? QStringLiteral("customer") : QStringLiteral("vendor");
    addWindowParty(k, QStringLiteral("P1"), QStringLiteral("大成"), 5);
    addWindowParty(windowRegister(otherWhich), QStringLiteral("Q1"), QStringLiteral("永豐"), 10);
    open(which, w);
    pickInLookup(QStringLiteral("P1"));
    w->partyField()->button()->click();
    reactivate(w.get());
    QCOMPARE(w->partyRate(), 5.0);
    QCOMPARE(QApplication::focusWidget(), box("金額"));

    // Another window looks a party up meanwhile.
    open(otherWhich, other);
    typeInto(other->field(windowRegister(otherWhich).partyCode), QStringLiteral("Q1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(other->partyRate(), 10.0);
    app::state().Lookup.PickedNumber = 10;
    other.reset();

    reactivate(w.get());
    typeInto(box("金額"), QStringLiteral("100"));
    press(Qt::Key_Return);
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("5"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("105"));
    // A typed tax sets the total at once; a typed amount too, with the tax as it stands (the
    // tax follows the amount at Enter): the total shown is always the amount and the tax shown.
    typeInto(box("發票稅額"), QStringLiteral("7"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("107"));
    typeInto(box("金額"), QStringLiteral("200"));
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("7"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("207"));
    // The widest amount: its total shows whole, eleven digits.
    typeInto(box("金額"), QStringLiteral("9999999999"));
    press(Qt::Key_Return);
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("500000000"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("10499999999"));
    // A total past its fifteen places is not shown cut, and the save is refused naming it to
    // its last digit (no double holds 1000009999999998).
    typeInto(box("發票稅額"), QStringLiteral("999999999999999"));
    QCOMPARE(box("發票總額")->text(), QString());
    const int entries = int(invoices::entryNumbers(k).size());
    msg->clear();
    press(Qt::Key_F8);
    QCOMPARE(msg->texts(), QStringList{"「發票總額」算出的 1000009999999998 已超過欄位長度, 無法儲存!"});
    QCOMPARE(int(invoices::entryNumbers(k).size()), entries);
    typeInto(box("發票稅額"), QStringLiteral("7"));

    // A new code typed without Enter drops the name, not the rate.
    typeInto(box(k.partyCode), QStringLiteral("X"));
    QCOMPARE(w->partyField()->nameLabel()->text(), QString());
    typeInto(box("金額"), QStringLiteral("30"));
    press(Qt::Key_Return);
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("2"));
    // Enter on a code nobody has, the list closed without a choice: no party, no rate.
    typeInto(box(k.partyCode), QStringLiteral("NOBODY"));
    pickInLookup(QString());
    press(Qt::Key_Return);
    reactivate(w.get());
    QCOMPARE(box(k.partyCode)->text(), QString());
    QCOMPARE(w->partyRate(), 0.0);
    typeInto(box("金額"), QStringLiteral("30"));
    press(Qt::Key_Return);
    QCOMPARE(box("發票稅額")->text(), QStringLiteral("0"));
    QCOMPARE(box("發票總額")->text(), QStringLiteral("30"));
}

void RegisterWindowTest::saveMessagesAndTitles_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("number"); // empty: as it stands
    QTest::addColumn<QString>("date");   // typed last, F8 pressed in the date box
    QTest::addColumn<QString>("code");   // typed without Enter
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("shown");
    const QString dateMessage = QStringLiteral("「發票日期」日期輸入錯誤!");
    const QString blank = QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!");
    const QString unlock = QStringLiteral("確定修改發票號碼?"), update = QStringLiteral("確定更新此筆資料?");
    const QStringList both{"E1:1130101", "E2:1130102"};
    for (const QString& w : {QStringLiteral("customer"), QStringLiteral("vendor")}) {
        auto row = [&](const char* name) {
            return &QTest::newRow(qPrintable(w + QStringLiteral(": ") + QLatin1String(name)));
        };
        *row("add: 30 February") << w << false << "N1"
                                 << "1130230"
                                 << "" << QStringList{dateMessage} << QStringList{"錯誤"} << both << "";
        *row("add: no number") << w << false << ""
                               << "1130228"
                               << "" << QStringList{blank} << QStringList{"錯誤"} << both << "";
        *row("add: number in use") << w << false << "E1"
                                   << "1130301"
                                   << "" << QStringList{"發票號碼重複!"} << QStringList{"儲存錯誤"} << both
                                   << "";
        // A code typed and left without Enter is looked up at the save; one nobody has is
        // refused in its box.
        *row("add: six digits from the date box, a code typed without Enter")
            << w << false << "N1"
            << "990301"
            << "P9" << QStringList{"資料儲存完畢!"} << QStringList{"資料儲存"}
            << QStringList{"E1:1130101", "E2:1130102", "N1:0990301"} << "";
        *row("add: a code nobody has")
            << w << false << "N1"
            << "1130301"
            << "Q9"
            << QStringList{(w == u"customer" ? QStringLiteral("客戶") : QStringLiteral("廠商")) +
                           QStringLiteral("「Q9」不存在, 請重新輸入「") +
                           (w == u"customer" ? QStringLiteral("客戶") : QStringLiteral("廠商")) +
                           QStringLiteral("名稱」!")}
            << QStringList{"訊息"} << both << "";
        *row("edit: bad date before the question")
            << w << true << ""
            << "1131301"
            << "" << QStringList{dateMessage} << QStringList{"錯誤"} << both << "E2";
        *row("edit: renumbered onto another entry")
            << w << true << "E1"
            << "1130105"
            << "" << QStringList{unlock, update, "發票號碼重複!"} << QStringList{"詢問", "詢問", "更新錯誤"}
            << both << "E2";
        *row("edit: renumbered") << w << true << "N9"
                                 << "1130105"
                                 << "" << QStringList{unlock, update, "資料更新完畢!"}
                                 << QStringList{"詢問", "詢問", "資料更新"}
                                 << QStringList{"E1:1130101", "N9:1130105"} << "E1";
        *row("edit in place") << w << true << ""
                              << "1130106"
                              << "" << QStringList{update, "資料更新完畢!"} << QStringList{"詢問", "資料更新"}
                              << QStringList{"E1:1130101", "E2:1130106"} << "E2";
    }
}

void RegisterWindowTest::saveMessagesAndTitles() {
    QFETCH(QString, which);
    QFETCH(bool, edit);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, stored);
    QFETCH(QString, shown);
    const RegisterKind& k = windowRegister(which);
    addWindowParty(k, QStringLiteral("P9"), QStringLiteral("已刪"), 5);
    addWindowEntry(k, QStringLiteral("E1"), QStringLiteral("1130101"));
    addWindowEntry(k, QStringLiteral("E2"), QStringLiteral("1130102"));
    open(which, w);
    if (edit) {
        w->clickButton(QStringLiteral("edit"));
        QCOMPARE(w->ShownCode, QStringLiteral("E2"));
        if (!number.isEmpty()) unlockNumber(*w);
    }
    if (!number.isEmpty() || !edit) typeInto(box("發票號碼"), number);
    if (!code.isEmpty()) typeInto(box(k.partyCode), code);
    typeInto(box("發票日期"), date);
    press(Qt::Key_F8);
    QCOMPARE(msg->texts(), texts);
    QCOMPARE(msg->titles(), titles);
    QCOMPARE(registerNumbersByNumber(k), stored);
    if (!shown.isEmpty()) QCOMPARE(w->ShownCode, shown);
    const bool saved = texts.last().endsWith(u"完畢!");
    if (!code.isEmpty() && saved) QCOMPARE(registerColumn(k, k.partyCode, number), code);
    QCOMPARE(w->Mode, QString(edit ? QStringLiteral("修改") : QStringLiteral("新增")));
    // A refused save keeps what was typed.
    if (!saved && !number.isEmpty()) QCOMPARE(box("發票號碼")->text(), number);
}

void RegisterWindowTest::savesInARowOnOneEntry() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    addWindowParty(k, QStringLiteral("P1"), QStringLiteral("大成"), 5);
    invoices::RegisterEntry e;
    e.number = QStringLiteral("E1");
    e.date = QStringLiteral("1130101");
    e.partyCode = QStringLiteral("P1");
    e.partyName = QStringLiteral("大成");
    invoices::saveEntry(k, e);
    open(which, w);
    w->clickButton(QStringLiteral("edit"));
    // The window's own save is no change made elsewhere: the second save goes through too.
    for (const char* amount : {"100", "200"}) {
        msg->clear();
        typeInto(box("金額"), QString::fromLatin1(amount));
        press(Qt::Key_Return);
        press(Qt::Key_F8);
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(registerColumn(k, "金額", "E1"), QString::fromLatin1(amount));
    }
    QCOMPARE(registerColumn(k, "發票總額", "E1"), QStringLiteral("210"));
    QCOMPARE(registerColumn(k, k.partyName, "E1"), QStringLiteral("大成"));
}

// The tax and total follow the typed amount when its edit ends, by Enter or by leaving the box;
// F8 pressed still in it works them out and stores them as shown, asking nothing of its own; a
// tax typed over them is kept.
void RegisterWindowTest::taxFollowsTheAmount_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("ending"); // how the amount's edit ends before F8
    QTest::addColumn<QString>("stored"); // 發票稅額
    for (const char* which : {"customer", "vendor"}) {
        const auto row = [which](const char* tag) {
            return &QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(which), QLatin1String(tag))));
        };
        *row("Enter") << which << "Enter"
                      << "10";
        *row("Tab") << which << "Tab"
                    << "10";
        *row("F8 in the box") << which << ""
                              << "10";
        *row("a tax typed over it") << which << "tax"
                                    << "7";
    }
}

void RegisterWindowTest::taxFollowsTheAmount() {
    QFETCH(QString, which);
    QFETCH(QString, ending);
    QFETCH(QString, stored);
    const RegisterKind& k = windowRegister(which);
    addWindowParty(k, QStringLiteral("P1"), QStringLiteral("大成"), 5);
    open(which, w);
    box("發票號碼")->setText(QStringLiteral("AB12345678"));
    typeInto(box(k.partyCode), QStringLiteral("P1"));
    press(Qt::Key_Return);
    reactivate(w.get());
    typeInto(box("金額"), QStringLiteral("200"));
    if (ending == u"Enter") press(Qt::Key_Return);
    if (ending == u"Tab" || ending == u"tax") box("說明")->setFocus();
    if (ending == u"tax") typeInto(box("發票稅額"), QStringLiteral("7"));
    if (ending != u"")
        QCOMPARE(box("發票稅額")->text(), ending == u"tax" ? QStringLiteral("7") : QStringLiteral("10"));
    msg->clear();
    press(Qt::Key_F8);
    QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(registerColumn(k, "發票稅額", "AB12345678"), stored);
}

void RegisterWindowTest::editOfAnEntryDeletedElsewhere() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    addWindowEntry(k, QStringLiteral("E1"), QStringLiteral("1130101"));
    addWindowEntry(k, QStringLiteral("E2"), QStringLiteral("1130102"));
    open(which, w);
    w->clickButton(QStringLiteral("edit"));
    QCOMPARE(w->ShownCode, QStringLiteral("E2"));
    QCOMPARE(testsupport::onOtherStation([&] { invoices::deleteEntry(k, QStringLiteral("E2")); }), QString());
    typeInto(box("金額"), QStringLiteral("999"));
    press(Qt::Key_Return); // the tax and total follow
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", invoices::EntryGoneMessage()}));
    QCOMPARE(msg->lastTitle(), QStringLiteral("更新錯誤"));
    QCOMPARE(registerNumbersByNumber(k), QStringList{"E1:1130101"});

    // Deleting the last entry leaves edit mode on an empty register.
    msg->clear();
    w->ShowRecord(QStringLiteral("E1"));
    press(Qt::Key_F3);
    QCOMPARE(msg->texts(),
             (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
    QCOMPARE(registerNumbersByNumber(k), QStringList{});
    QCOMPARE(w->Mode, QStringLiteral("修改"));

    // Esc asks; No keeps the window.
    msg->clear();
    msg->answers = {false};
    press(Qt::Key_Escape);
    QCOMPARE(msg->texts(), QStringList{"確定離開" + k.caption + "嗎？"});
    QVERIFY(w->isVisible());
}

void RegisterWindowTest::stepsInRegisterOrder() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    for (const auto& [number, date] :
         {std::pair{"B2", "1130105"}, {"A1", "1130105"}, {"Z9", "1130101"}, {"A0", "1130110"}})
        addWindowEntry(k, number, date);
    open(which, w);
    w->clickButton(QStringLiteral("edit"));
    QStringList seen{w->ShownCode};
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_PageUp);
        seen << w->ShownCode;
    }
    QCOMPARE(seen, (QStringList{"A0", "B2", "A1", "Z9"}));
    press(Qt::Key_PageUp);
    QCOMPARE(msg->last(), QStringLiteral("目前的資料錄位置在第一筆!"));
    QCOMPARE(w->ShownCode, QStringLiteral("Z9"));
    press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w->ShownCode, QStringLiteral("A0"));
    press(Qt::Key_PageDown);
    QCOMPARE(msg->last(), QStringLiteral("目前的資料錄位置在最後一筆!"));
    press(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w->ShownCode, QStringLiteral("Z9"));

    // The entry on screen vanishes at another station: the steps go on from its place.
    w->ShowRecord(QStringLiteral("A1"));
    QCOMPARE(testsupport::onOtherStation([&] { invoices::deleteEntry(k, QStringLiteral("A1")); }), QString());
    press(Qt::Key_PageDown);
    QCOMPARE(w->ShownCode, QStringLiteral("B2"));
    w->ShowRecord(QStringLiteral("B2"));
    QCOMPARE(testsupport::onOtherStation([&] { invoices::deleteEntry(k, QStringLiteral("B2")); }), QString());
    press(Qt::Key_PageUp);
    QCOMPARE(w->ShownCode, QStringLiteral("Z9"));
}

void RegisterWindowTest::queryKeepsItsConditions() {
    QFETCH(QString, which);
    const RegisterKind& k = windowRegister(which);
    addWindowParty(k, QStringLiteral("P1"), QStringLiteral("大成"), 5, QStringLiteral("紙廠"));
    addWindowParty(k, QStringLiteral("P2"), QStringLiteral("永豐"), 5);
    for (int i = 1; i <= 3; ++i)
        addWindowEntry(k, QStringLiteral("Q%1").arg(i), QStringLiteral("113010%1").arg(i));
    open(which, w);
    press(Qt::Key_F2);
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("0")); // the default dates end this month
    QVERIFY(!w->queryPanel()->viewButton()->isEnabled());
    auto* from = w->queryPanel()->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(2)"));
    auto* to = w->queryPanel()->findChild<QLineEdit*>(QStringLiteral("txt查詢內容(3)"));
    QVERIFY(from && to);
    QCOMPARE(to->text(), core::MonthEndRoc());

    // Conditions typed and run; the last row chosen.
    w->queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd查詢條件"))->click();
    w->queryPanel()->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(0)"))->click();
    typeInto(w->queryPanel()->conditionBox(), QStringLiteral("q"));
    typeInto(from, QStringLiteral("1130101"));
    typeInto(to, QStringLiteral("991231"));
    from->setFocus();
    QCOMPARE(to->text(), QStringLiteral("0991231")); // padded when left: nothing is that old
    typeInto(to, QStringLiteral("1131231"));
    w->queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd確定"))->click();
    QCOMPARE(w->statusPanel(2)->text(), QStringLiteral("3"));
    QCOMPARE(w->listGrid()->cellText(0, 0), QStringLiteral("Q3"));
    w->listGrid()->setCurrentCell(2, 0);
    QTest::keyClick(w->listGrid(), Qt::Key_Return);
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(w->ShownCode, QStringLiteral("Q1"));

    // Back in query mode the loaded entry has not wiped the conditions, and the row stays.
    press(Qt::Key_F2);
    QCOMPARE(w->queryPanel()->conditionBox()->text(), QStringLiteral("Q"));
    QCOMPARE(from->text(), QStringLiteral("1130101"));
    QCOMPARE(to->text(), QStringLiteral("1131231"));
    QCOMPARE(w->listGrid()->currentRow(), 2);
    // Choosing a condition starts it afresh, dates included.
    w->queryPanel()->findChild<QRadioButton*>(QStringLiteral("sopt查詢條件(2)"))->click();
    QCOMPARE(w->queryPanel()->conditionBox()->text(), QString());
    QCOMPARE(to->text(), core::MonthEndRoc());

    // The print page's lookup fills the party text with the short name, whatever nature
    // another window left for the vendor list.
    app::state().Lookup.OrderPartnerText = QStringLiteral("紙廠");
    press(Qt::Key_F4);
    int listed = 0;
    pickInLookup(QStringLiteral("P2"), &listed);
    w->registerPrintPanel()->partyButton()->click();
    reactivate(w.get());
    QCOMPARE(listed, 2);
    QCOMPARE(w->registerPrintPanel()->box(4)->text(), QStringLiteral("永豐"));
}

ZANTHE_TEST_CLASS(RegisterWindowTest)
#include "register_window_test.moc"
