// The vendor and staff windows driven offscreen by their controls' names.

#include "../ui/ui_testkit.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/staff_store.h"
#include "masters/vendor_staff_window.h"
#include "masters/vendor_store.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using masters::VendorStaffWindow;

namespace {

// The lookup covers nested children and needs both the object name and the type to match, so a
// control of another class counts as missing. qFatal ends the whole run, which lets callers use
// the result without a null check.
template <typename T> T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// The cast gives null for a field that is not a QLineEdit, and callers do not check, so combo
// boxes such as cbo性質 have to be fetched with child instead.
QLineEdit* box(VendorStaffWindow& w, const char* field) {
    return qobject_cast<QLineEdit*>(w.box(QString::fromUtf8(field)));
}

// Replaces the field's text through real input events, so the window's own key handling runs:
// "v0099" ends up as "V0099". Taking the focus also makes the previous field lose it, which
// triggers that field's completion. An empty text leaves the old contents selected but in place.
void type(VendorStaffWindow& w, const char* field, const QString& text) {
    QLineEdit* e = box(w, field);
    e->setFocus();
    e->selectAll();
    // Typed key by key where the test keyboard has the keys; Chinese comes as committed input.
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

// Reads the stored value from the database rather than from the form. Names cannot be bound as
// parameters, so they go into the SQL through db::ident, while the code is bound to the question
// mark.
QString column(const char* table, const char* column, const char* key, const QString& code) {
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(db::ident(QString::fromUtf8(column)), db::ident(QString::fromUtf8(table)),
                               db::ident(QString::fromUtf8(key))),
                      {code})
        .toString();
}

// The event goes straight to the key field with no button pressed, so the test does not depend on
// a real pointer. Changing the code of a shown record starts with this step.
void unlockCode(VendorStaffWindow& w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w.keyField(), &move);
}

} // namespace

// Each test slot runs between init and cleanup and opens its own window. What the window does is
// read from three recorders (messages, mail openings, report names) and from the database.
class VendorStaffWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    std::unique_ptr<VendorStaffWindow> w;
    // Has to exist before the window opens, because an empty table already brings up a message at
    // that point.
    std::unique_ptr<ScriptedMessages> msg;
    int mailOpened = 0;
    QStringList reports;

    // Rows the window should show on opening have to be inserted before this call.
    void open(VendorStaffWindow::Kind kind) {
        // The vendors' bulk-mail list the 郵件 key opens, known by its name.
        admin::registerWindow(QStringLiteral("frm大宗郵件明細_廠商"), [this]() -> QWidget* {
            // Counting the call is enough to show that the key reached the registry; the null
            // result means no second window takes the focus.
            ++mailOpened;
            return nullptr;
        });
        w = std::make_unique<VendorStaffWindow>(kind);
        // Takes the place of the report output and keeps one entry per call, the layout name
        // followed by "preview" or "print".
        w->showReport = [this](const QString& layout, bool preview) {
            reports << layout + (preview ? QStringLiteral(" preview") : QStringLiteral(" print"));
        };
        w->show();
        // Key input and the focusWidget checks need an active window, so the test waits for
        // activation before going on.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

private Q_SLOTS:
    void init() {
        // This slot has the same name as the base's, so the database setup runs only through this
        // explicit call.
        testsupport::DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        mailOpened = 0;
        reports.clear();
    }
    void cleanup() {
        // The window goes first, while the registry entry, the message recorder and the database
        // it works with still exist. The database is torn down last.
        w.reset();
        admin::unregisterWindow(QStringLiteral("frm大宗郵件明細_廠商"));
        // The rights are global state; without this reset, those set by vendorPrintAndMail would
        // carry over into the next test.
        app::state().UserRights = {};
        msg.reset();
        testsupport::DbTestCase::cleanup();
    }
    void vendorAddQueryChangeDelete();
    void deliveryAddressFilledOnlyWhereItFits();
    void vendorPrintAndMail();
    void staffAddQueryChangeDelete();
};

void VendorStaffWindowTest::vendorAddQueryChangeDelete() {
    // The phrase has to be stored before the window opens; it is the single entry expected in the
    // 性質 list.
    testsupport::insertRow(QStringLiteral("片語資料"), QStringList{"代號", "類別", "內容"},
                           QStringList{"K01", "K-項目", "紙廠"});
    open(VendorStaffWindow::Kind::Vendor);
    QCOMPARE(msg->last(), QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    auto* nature = child<QComboBox>(w.get(), QStringLiteral("cbo性質"));
    QCOMPARE(nature->count(), 1);

    // Add: no vendor yet, so the user types the first code; Enter fills the full name.
    w->clickButton(QStringLiteral("add"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    QCOMPARE(box(*w, "廠商代號")->text(), QString());
    QCOMPARE(box(*w, "建檔日期")->text(), core::TodayRoc());
    QCOMPARE(box(*w, "發票稅率")->text(), QStringLiteral("5"));
    QCOMPARE(box(*w, "結帳日")->text(), QStringLiteral("31"));
    type(*w, "廠商代號", QStringLiteral("v0099"));
    QCOMPARE(box(*w, "廠商代號")->text(), QStringLiteral("V0099"));
    type(*w, "廠商簡稱", QStringLiteral("大成"));
    // Return derives the full name from the short one: 大成 plus 有限公司.
    QTest::keyClick(box(*w, "廠商簡稱"), Qt::Key_Return);
    QCOMPARE(box(*w, "廠商全銜")->text(), QStringLiteral("大成有限公司"));
    type(*w, "郵遞區號", QStringLiteral("100"));
    type(*w, "通訊地址", QStringLiteral("台北市"));
    QTest::keyClick(box(*w, "通訊地址"), Qt::Key_Return);
    QCOMPARE(box(*w, "送貨地址1")->text(), QStringLiteral("100 台北市"));
    // Six digits stand for a two-digit ROC year. Leaving the field pads 990101 to 0990101, the
    // seven-digit form that is then stored.
    type(*w, "建檔日期", QStringLiteral("990101"));
    box(*w, "廠商簡稱")->setFocus(); // leaving the date completes it
    QCOMPARE(box(*w, "建檔日期")->text(), QStringLiteral("0990101"));
    // The combo box takes free text; the value goes in without picking the list entry.
    nature->setEditText(QStringLiteral("紙廠"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), QStringList{QStringLiteral("資料儲存完畢!")});
    QCOMPARE(column("廠商資料", "性質", "廠商代號", QStringLiteral("V0099")), QStringLiteral("紙廠"));
    QCOMPARE(column("廠商資料", "建檔日期", "廠商代號", QStringLiteral("V0099")), QStringLiteral("0990101"));
    QCOMPARE(w->Mode, QStringLiteral("新增"));
    // After a save the form stays in add mode and proposes the next code, carrying over and
    // keeping the width: V0099 gives V0100.
    QCOMPARE(box(*w, "廠商代號")->text(), QStringLiteral("V0100"));

    // The same short name again is refused when adding.
    type(*w, "廠商簡稱", QStringLiteral("大成"));
    type(*w, "廠商全銜", QStringLiteral("另一家"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), QStringList{QStringLiteral("「廠商簡稱」重覆，請修改再行儲存！")});
    // A refusal puts the focus on the field to correct and keeps the rest of the entry, so a new
    // short name is all the second save needs.
    QCOMPARE(QApplication::focusWidget(), box(*w, "廠商簡稱"));
    type(*w, "廠商簡稱", QStringLiteral("永豐"));
    w->clickButton(QStringLiteral("save"));
    // Exactly two codes show that the refused save stored nothing and that the corrected one used
    // the proposed V0100.
    QCOMPARE(masters::masterCodes(masters::vendorMaster()), (QStringList{"V0099", "V0100"}));

    // Query: the list by code, the hidden key column hands over the record.
    w->clickButton(QStringLiteral("search"));
    QCOMPARE(w->listGrid()->rowCount(), 2);
    QCOMPARE(w->listGrid()->cellText(0, 1), QStringLiteral("大成"));
    w->ShowRecord(QStringLiteral("V0099"));
    QCOMPARE(w->Mode, QStringLiteral("修改"));
    QCOMPARE(box(*w, "廠商簡稱")->text(), QStringLiteral("大成"));

    // Change code and name: the copies follow.
    testsupport::insertRow(QStringLiteral("訂單明細"), QStringList{"廠商代號", "廠商簡稱"},
                           QStringList{"V0099", "大成"});
    unlockCode(*w);
    // Checked before typing, so that a failed unlock shows up here and not as a puzzling save
    // result.
    QVERIFY(w->CodeUnlocked);
    type(*w, "廠商代號", QStringLiteral("V0001"));
    type(*w, "廠商簡稱", QStringLiteral("大成紙業"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    // Looking the order line up by its new code checks both copies at once: the row is found only
    // if the code followed, and its name shows whether the name did.
    QCOMPARE(column("訂單明細", "廠商簡稱", "廠商代號", QStringLiteral("V0001")), QStringLiteral("大成紙業"));
    QCOMPARE(w->ShownCode, QStringLiteral("V0001")); // back on the first vendor

    // Delete: refused while in use, then done.
    msg->clear();
    w->clickButton(QStringLiteral("del"));
    QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?",
                                        "『印刷作業系統-加工』中\n包含此筆相關資料, 故無法刪除資料!"}));
    QCOMPARE(msg->lastTitle(), QStringLiteral("刪除錯誤"));
    // The order line, now under V0001, was what held the vendor; with it gone the same click goes
    // through.
    db::exec(QStringLiteral("DELETE FROM \"訂單明細\""));
    msg->clear();
    w->clickButton(QStringLiteral("del"));
    QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!"}));
    QCOMPARE(masters::masterCodes(masters::vendorMaster()), QStringList{"V0100"});
    QCOMPARE(w->ShownCode, QStringLiteral("V0100"));
}

// The postcode and an address that do not fit the first delivery address together leave it to
// the clerk: nothing cut, nothing said.
void VendorStaffWindowTest::deliveryAddressFilledOnlyWhereItFits() {
    open(VendorStaffWindow::Kind::Vendor);
    w->clickButton(QStringLiteral("add"));
    // Opening on an empty table has already left a message, and the last check must see only what
    // Return causes.
    msg->clear();
    type(*w, "郵遞區號", QStringLiteral("10045"));
    // Joined with the postcode and a space this makes 5 + 1 + 80 = 86 characters, against 7 for
    // "100 台北市", which is filled in.
    type(*w, "通訊地址", QString(80, u'x'));
    QTest::keyClick(box(*w, "通訊地址"), Qt::Key_Return);
    QCOMPARE(box(*w, "送貨地址1")->text(), QString());
    QVERIFY(msg->shown.isEmpty());
}

void VendorStaffWindowTest::vendorPrintAndMail() {
    for (const char* c : {"A1", "B1"}) {
        masters::MasterRecord r{{"廠商代號", c}, {"廠商簡稱", c}, {"廠商全銜", c}};
        // saveMaster reports a problem through its result, so a false value means the vendor was
        // stored.
        QVERIFY(!masters::saveMaster(masters::vendorMaster(), r, {}));
    }
    open(VendorStaffWindow::Kind::Vendor);
    // The window opens on the last code, and the single-vendor print below relies on B1 being
    // shown.
    QCOMPARE(w->ShownCode, QStringLiteral("B1"));
    // The bulk-mail function's right.
    app::state().UserRights.DetailRightsProduction = QStringLiteral("11101");
    w->clickButton(QStringLiteral("郵件"));
    QCOMPARE(mailOpened, 0);
    QCOMPARE(msg->last(), QStringLiteral("你的權限無法使用該項功能!"));
    // Only the fourth character differs from the refused setting, so that position decides whether
    // the mail key works.
    app::state().UserRights.DetailRightsProduction = QStringLiteral("11111");
    w->clickButton(QStringLiteral("郵件"));
    QCOMPARE(mailOpened, 1);
    QCOMPARE(w->Mode, QStringLiteral("修改"));

    w->clickButton(QStringLiteral("print"));
    QCOMPARE(w->Mode, QStringLiteral("列印"));
    auto* excel = child<QPushButton>(w.get(), QStringLiteral("ssc轉Excel檔"));
    QVERIFY(!excel->isHidden());
    // 列印單筆 prints the vendor on screen only.
    child<QRadioButton>(w.get(), QStringLiteral("sopt條件設定(0)"))->click();
    child<QPushButton>(w.get(), QStringLiteral("ssc預覽列印"))->click();
    QCOMPARE(reports, QStringList{"rpt廠商名冊資料表2 preview"});
    QCOMPARE(app::state().PrintParameters.PrintRangeFrom, QStringLiteral("-8"));
    // For a single vendor the upper bound carries the code on screen, while the lower one holds
    // "-8" instead of a code.
    QCOMPARE(app::state().PrintParameters.PrintRangeTo, QStringLiteral("B1"));

    // A range is padded with z; a filter without match prints nothing.
    child<QRadioButton>(w.get(), QStringLiteral("sopt選擇報表(2)"))->click();
    QVERIFY(excel->isHidden());
    // The font choice selects another layout, the one whose name ends in _小字.
    child<QRadioButton>(w.get(), QStringLiteral("sopt字體(1)"))->click();
    child<QRadioButton>(w.get(), QStringLiteral("sopt條件設定(2)"))->click();
    child<QLineEdit>(w.get(), QStringLiteral("txt列印範圍(0)"))->setText(QStringLiteral("A"));
    child<QLineEdit>(w.get(), QStringLiteral("txt列印範圍(1)"))->setText(QStringLiteral("A"));
    child<QPushButton>(w.get(), QStringLiteral("ssc列印"))->click();
    QCOMPARE(reports.last(), QStringLiteral("rpt廠商名冊資料表_小字 print"));
    // The padding makes the range from A to A cover every code starting with A: A1 sorts below the
    // padded bound, B1 above it.
    QCOMPARE(app::state().PrintParameters.PrintRangeTo, QStringLiteral("Azzzzzzzzz"));
    child<QLineEdit>(w.get(), QStringLiteral("txt列印範圍(2)"))->setText(QStringLiteral("沒有"));
    msg->clear();
    child<QPushButton>(w.get(), QStringLiteral("ssc列印"))->click();
    QCOMPARE(msg->texts(), QStringList{"查無任何資料!"});
    // Still the preview and the first print; the run without matches added no report.
    QCOMPARE(reports.size(), 2);
}

void VendorStaffWindowTest::staffAddQueryChangeDelete() {
    open(VendorStaffWindow::Kind::Staff);
    QCOMPARE(w->windowTitle(), QStringLiteral("業務管理系統"));
    w->clickButton(QStringLiteral("add"));
    type(*w, "業務員代號", QStringLiteral("s009"));
    type(*w, "業務員名稱", QStringLiteral("王小明"));
    // The date field drops the letter as it is typed, leaving 990101.
    type(*w, "出生日期", QStringLiteral("99a0101"));
    QCOMPARE(box(*w, "出生日期")->text(), QStringLiteral("990101"));
    // ROC year 104 is 2015, not a leap year, so 30 February does not exist and the 28th below is
    // the last valid day.
    type(*w, "到職日期", QStringLiteral("1040230"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), QStringList{"「到職日期」日期輸入錯誤!"});
    // The birth date was completed when the focus moved on, and the refused save leaves it that
    // way.
    QCOMPARE(box(*w, "出生日期")->text(), QStringLiteral("0990101"));
    QCOMPARE(QApplication::focusWidget(), box(*w, "到職日期"));
    type(*w, "到職日期", QStringLiteral("1040228"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
    QCOMPARE(box(*w, "業務員代號")->text(), QStringLiteral("S010"));
    QCOMPARE(column("業務資料", "出生日期", "業務員代號", QStringLiteral("S009")), QStringLiteral("0990101"));

    w->clickButton(QStringLiteral("search"));
    QCOMPARE(w->listGrid()->rowCount(), 1);
    QCOMPARE(w->listGrid()->cellText(0, 5), QStringLiteral("0990101"));
    w->ShowRecord(QStringLiteral("S009"));

    testsupport::insertRow(QStringLiteral("其它收入明細"), QStringList{"業務員代號", "經辦"},
                           QStringList{"S009", "王小明"});
    // Only the name changes here, so the code needs no unlocking; the copy in the 經辦 column has to
    // follow.
    type(*w, "業務員名稱", QStringLiteral("王大明"));
    msg->clear();
    w->clickButton(QStringLiteral("save"));
    QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
    QCOMPARE(column("其它收入明細", "經辦", "業務員代號", QStringLiteral("S009")), QStringLiteral("王大明"));
    QCOMPARE(w->Mode, QStringLiteral("修改"));

    msg->clear();
    w->clickButton(QStringLiteral("del"));
    QCOMPARE(msg->last(), QStringLiteral("因為此筆業務資料包含相關其它資料紀錄, 故無法刪除紀錄!"));
    db::exec(QStringLiteral("DELETE FROM \"其它收入明細\""));
    msg->clear();
    w->clickButton(QStringLiteral("del"));
    // Deleting the last staff member empties the table, so the empty-database message follows the
    // confirmation.
    QCOMPARE(msg->texts(),
             (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));

    // The print panel's Excel button serves the first list only.
    w->clickButton(QStringLiteral("print"));
    auto* excel = child<QPushButton>(w.get(), QStringLiteral("ssc轉Excel檔"));
    QVERIFY(excel->isEnabled());
    child<QRadioButton>(w.get(), QStringLiteral("sopt選擇報表(1)"))->click();
    // For staff the button is greyed out, whereas the vendor panel hides it.
    QVERIFY(!excel->isEnabled());
}

ZANTHE_TEST_CLASS(VendorStaffWindowTest)
#include "vendor_staff_window_test.moc"
