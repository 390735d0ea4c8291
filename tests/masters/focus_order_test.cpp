// Keyboard entry through every master form: Tab, Enter and Shift+Tab visit the boxes in
// the form's order, and what is typed next lands in the box that has the focus (a key
// filter that swallowed Tab left the focus in the date box and dropped the typing).

#include "../ui/ui_testkit.h"
#include "masters/customer_window.h"
#include "masters/master_window.h"
#include "masters/phrase_window.h"
#include "masters/vendor_staff_window.h"
#include "testdb.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// The caller owns the returned window. An unknown name gives nullptr, which walk() stops at before
// it uses the window.
QWidget* openMasterForm(const QString& name) {
    if (name == u"customer") return new masters::CustomerWindow;
    if (name == u"vendor") return masters::createVendorWindow();
    if (name == u"staff") return masters::createStaffWindow();
    if (name == u"bank") return masters::createBankWindow();
    if (name == u"product") return masters::createProductWindow();
    if (name == u"phrase") return masters::createPhraseWindow();
    return nullptr;
}

// With nothing focused this gives "(none)", so a lost focus shows up as a plain mismatch against
// the expected box name.
QString focusName() {
    QWidget* f = QApplication::focusWidget();
    // An editable combo box's line edit stands for the combo box.
    if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// Line edits are tried before combo boxes. A widget of neither kind gives a null string, which
// can't equal the typed "12".
QString shownText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

} // namespace

class MasterFocusOrderTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

private Q_SLOTS:
    // QtTest runs this after a failed check too, so a window left open by an early return goes
    // before the base class cleans up. The QPointer is null if no window was made, and deleting
    // null does nothing.
    void cleanup() {
        delete w;
        DbTestCase::cleanup();
    }

    void walk_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        // The lists hold box names without their "txt" prefix, in the order Tab must visit them. A
        // box added to a form or moved there has to be changed here as well.
        const QList<QPair<const char*, QStringList>> forms{
            {"customer", {"客戶代號",  "客戶簡稱", "建檔日期", "客戶全銜",  "收款方式",  "負責人",
                          "聯絡人",    "發票稅率", "電話1",    "電話2",     "結帳日",    "行動電話",
                          "傳真號碼",  "統一編號", "郵遞區號", "通訊地址",  "送貨地址1", "送貨地址2",
                          "送貨地址3", "EMAIL",    "備註",     "現金折扣率"}},
            {"vendor", {"廠商代號",  "廠商簡稱", "建檔日期", "廠商全銜", "付款方式",  "負責人",
                        "聯絡人",    "發票稅率", "電話1",    "電話2",    "結帳日",    "行動電話",
                        "傳真號碼",  "統一編號", "郵遞區號", "通訊地址", "送貨地址1", "送貨地址2",
                        "送貨地址3", "EMAIL",    "備註",     "cbo性質"}},
            {"staff",
             {"業務員代號", "業務員名稱", "到職日期", "身份證字號", "出生日期", "離職日期", "聯絡人", "電話1",
              "電話2", "行動電話", "加保日期", "退保日期", "通訊地址", "戶籍地址", "EMAIL", "備註"}},
            {"bank", {"銀行代號", "銀行名稱", "帳號"}},
            {"product", {"品名代號", "建檔日期", "發票品名", "單價", "備註"}},
            {"phrase", {"cbo類別", "代號", "內容", "備註"}},
        };
        for (const auto& [form, boxes] : forms) {
            // Line edits get their prefix here, combo boxes carry theirs already: 客戶代號 becomes
            // txt客戶代號, cbo性質 stays as it is.
            QStringList names;
            for (const QString& b : boxes)
                names << (b.startsWith(u"cbo") ? b : QStringLiteral("txt") + b);
            // walk() takes the way from the last word of the row's tag, so a way must not contain
            // a space. "vendor by Shift+Tab" gives "Shift+Tab".
            for (const char* way : {"Tab", "Enter", "Shift+Tab"})
                QTest::addRow("%s by %s", form, way) << QString::fromLatin1(form) << names;
        }
    }

    void walk() {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        const QString way = QString::fromLatin1(QTest::currentDataTag()).section(u' ', -1);
        ScriptedMessages msg;
        w = openMasterForm(form);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F1); // adding: every box open, the code box too
        QCOMPARE(qobject_cast<ui::RecordWindow*>(w.data())->Mode, QStringLiteral("新增"));

        const bool back = way == u"Shift+Tab";
        // Going back starts at the last box: for the bank form 帳號, 銀行名稱, 銀行代號.
        if (back) std::reverse(order.begin(), order.end());
        QWidget* first = w->findChild<QWidget*>(order.first());
        QVERIFY(first);
        // The walk sets its own start, so it doesn't depend on where the form puts the focus after
        // F1.
        first->setFocus();
        for (int i = 0; i < order.size(); ++i) {
            QCOMPARE(focusName(), order[i]);
            auto* target = w->findChild<QWidget*>(order[i]);
            // Digits pass every box's filter; a non-editable list takes no typing.
            auto* combo = qobject_cast<QComboBox*>(target);
            // The keys go to whatever has the focus, but the text is read from the expected box.
            // It must be exactly "12", so a value already there has to be replaced, not added to.
            // On the customer form Enter in the address fills 送貨地址1 with "12 12" from the two
            // boxes before it, and the typing must still leave "12".
            if (!combo || combo->isEditable()) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
                QCOMPARE(shownText(target), QStringLiteral("12"));
            }
            // No key follows the last box, so where the focus goes from there is left open. Three
            // boxes take two moves.
            if (i + 1 == order.size()) break;
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so that pair is sent
            // for the way back.
            if (way == u"Enter")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
};

ZANTHE_TEST_CLASS(MasterFocusOrderTest)
#include "focus_order_test.moc"
