// The receipt and issue windows driven offscreen: a receipt typed and saved, an
// issue saved, edited and deleted with the stock following, an order's issue
// found by its number and kept locked.

#include "../ui/ui_testkit.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "stock/paper_movement_window.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

QString paperStock() {
    return db::scalar(QStringLiteral(R"(SELECT "庫存數量" || '/' || "庫存令數" || '/' || "庫存張數" FROM "紙品資料")"))
        .toString();
}

} // namespace

class PaperMovementWindowTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<stock::PaperMovementWindow> w;
    std::unique_ptr<ScriptedMessages> msg;

    void open(stock::Movement m) {
        w = new stock::PaperMovementWindow(m);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QLineEdit* box(const QString& name) {
        auto* b = w->findChild<QLineEdit*>(name);
        if (!b) qFatal("no box %s", qPrintable(name));
        return b;
    }
    void key(Qt::Key k) {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == w ? static_cast<QWidget*>(f) : w.data(), k);
    }
    void typeKind(const QString& word, const QString& reams, const QString& sheets) {
        auto* category = w->findChild<QComboBox*>(QStringLiteral("cbo類別"));
        category->setCurrentIndex(category->findText(QStringLiteral("公司紙")));
        w->findChild<QComboBox*>(QStringLiteral("cbo紙品名稱"))->setEditText(QStringLiteral("道林紙"));
        w->findChild<QComboBox*>(QStringLiteral("cbo紙品尺寸"))->setEditText(QStringLiteral("全開"));
        box(QStringLiteral("txt磅數"))->setText(QStringLiteral("80"));
        QTest::keyClicks(box(QStringLiteral("txt") + word + QStringLiteral("令數")), reams);
        QTest::keyClicks(box(QStringLiteral("txt") + word + QStringLiteral("張數")), sheets);
    }

private Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { core::setTodayForTests(QDate()); }
    void init() {
        DbTestCase::init();
        msg = std::make_unique<ScriptedMessages>();
        testsupport::insertRow(QStringLiteral("紙品資料"),
                               QStringList{"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號", "庫存數量",
                                           "庫存令數", "庫存張數"},
                               QStringList{"115120001", "公司紙", "道林紙", "全開", "80", "", "0", "0", "0"});
    }
    void cleanup() {
        delete w.data();
        msg.reset();
        DbTestCase::cleanup();
    }

    void receiptThenIssueEditedAndDeleted() {
        open(stock::Movement::Receipt);
        QCOMPARE(w->Mode, QStringLiteral("新增"));
        typeKind(QStringLiteral("入庫"), QStringLiteral("4"), QStringLiteral("100"));
        QCOMPARE(box(QStringLiteral("txt入庫數量"))->text(), QStringLiteral("2100"));
        testsupport::screenshot(w, QStringLiteral("paper_receipt.png"));
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(paperStock(), QStringLiteral("2100/4/100"));
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(box(QStringLiteral("txt入庫代號"))->text(), QStringLiteral("115120001"));
        delete w.data();

        open(stock::Movement::Issue);
        msg->clear();
        typeKind(QStringLiteral("出庫"), QStringLiteral("5"), QStringLiteral(""));
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"此筆紙品的出庫數量大於庫存數！請更改出庫數量！"});
        QCOMPARE(msg->lastTitle(), QStringLiteral("警告"));
        box(QStringLiteral("txt出庫令數"))->clear();
        QTest::keyClicks(box(QStringLiteral("txt出庫令數")), QStringLiteral("2"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), QStringList{"資料儲存完畢!"});
        QCOMPARE(paperStock(), QStringLiteral("1100/2/100"));

        // Raised to the whole stock: asked, then saved.
        box(QStringLiteral("txt出庫令數"))->clear();
        QTest::keyClicks(box(QStringLiteral("txt出庫令數")), QStringLiteral("4"));
        QTest::keyClicks(box(QStringLiteral("txt出庫張數")), QStringLiteral("100"));
        msg->clear();
        key(Qt::Key_F8);
        QCOMPARE(msg->texts(), (QStringList{"確定更新此筆資料?", "資料更新完畢!"}));
        QCOMPARE(paperStock(), QStringLiteral("0/0/0"));

        msg->clear();
        key(Qt::Key_F3);
        QCOMPARE(msg->texts(), (QStringList{"確定要刪除此筆資料?", "資料刪除完畢!", "資料庫無任何資料, 請先新增資料!"}));
        QCOMPARE(paperStock(), QStringLiteral("2100/4/100"));
    }

    void anOrdersIssueByItsNumber() {
        testsupport::insertRow(QStringLiteral("紙品出庫"),
                               QStringList{"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫令數",
                                           "出庫張數", "出庫數量", "訂單單號"},
                               QStringList{"115120005", "1151210", "公司紙", "道林紙", "全開", "80", "1", "0", "500",
                                           "A11512009"});
        open(stock::Movement::Issue);
        key(Qt::Key_F2);
        w->queryPanel()->SetQueryCondition(2);
        w->queryPanel()->conditionBox()->setText(QStringLiteral("A1151"));
        w->StartQuery();
        QCOMPARE(w->listGrid()->rowCount(), 1);
        w->listGrid()->setFocus();
        QTest::keyClick(w->listGrid(), Qt::Key_Return);
        QCOMPARE(w->Mode, QStringLiteral("修改"));
        QCOMPARE(box(QStringLiteral("txt訂單單號"))->text(), QStringLiteral("A11512009"));
        QVERIFY(ui::isLocked(box(QStringLiteral("txt出庫令數"))));
        QVERIFY(ui::isLocked(box(QStringLiteral("txt訂單單號"))));
        // A remark saved on it keeps the order and the quantity.
        box(QStringLiteral("txt備註"))->setText(QStringLiteral("補印"));
        db::exec(QStringLiteral(R"(UPDATE "紙品資料" SET "庫存數量" = '100')"));
        key(Qt::Key_F8);
        QCOMPARE(msg->last(), QStringLiteral("資料更新完畢!"));
        QCOMPARE(db::scalar(QStringLiteral(R"(SELECT "訂單單號" FROM "紙品出庫")")).toString(),
                 QStringLiteral("A11512009"));
        QCOMPARE(paperStock(), QStringLiteral("100/0/100"));
    }
};

ZANTHE_TEST_CLASS(PaperMovementWindowTest)
#include "paper_movement_window_test.moc"
