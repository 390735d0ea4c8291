// After a refusal box the clerk is in the refused field with its text selected: the field the
// box names (a box by its caption, a cell by its row and heading, a row's empty cell), else the
// one the step that refused put the focus in, else the one last typed into. Tried on a window
// of four boxes and a sheet grid, the refusal said from a step as a save says it.

#include "testmain.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/refused_field.h"
#include "ui/sheet_grid.h"
#include "ui_testkit.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <memory>

class RefusedFieldTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ui::SheetGrid* grid = nullptr;

    QLineEdit* box(const QString& name) const { return window->findChild<QLineEdit*>(name); }

    // Where the clerk is, as "box" or "row:col", and whether the text there is selected.
    QString clerkAt(bool* selected) const {
        const ui::FieldPlace p = ui::FieldInFocus(window.get());
        if (p.grid) {
            QLineEdit* e = sheetEditor(grid);
            *selected = !e || e->selectedText() == e->text();
            return QStringLiteral("%1:%2").arg(p.row).arg(p.col);
        }
        auto* e = qobject_cast<QLineEdit*>(p.box.data());
        *selected = e && (e->text().isEmpty() || e->selectedText() == e->text());
        return p.box ? p.box->objectName() : QString();
    }

private Q_SLOTS:
    void init() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        for (const char* name : {"txt單號", "txt廠商名稱", "txt庫存數量", "txt小計"}) {
            auto* b = new QLineEdit(window.get());
            b->setObjectName(QString::fromUtf8(name));
            layout->addWidget(b);
        }
        box("txt小計")->setReadOnly(true); // a figure the window works out
        grid = new ui::SheetGrid(3, 4, window.get());
        int c = 1;
        for (const char* heading : {"代號", "科目", "金額", "分類"})
            grid->setColText(c++, QString::fromUtf8(heading));
        layout->addWidget(grid);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void putBack_data() {
        QTest::addColumn<QString>("typed");   // the box typed into first ("row:col" a cell)
        QTest::addColumn<QString>("clerk");   // where the clerk went before the key
        QTest::addColumn<QString>("refusal"); // the box the step shows
        QTest::addColumn<QString>("step");    // the box the step focuses after it
        QTest::addColumn<QString>("put");     // where the clerk is put back
        // clang-format off
        QTest::newRow("the box named")                   << "txt庫存數量" << "txt廠商名稱" << "「庫存數量」不是正確的數字, 無法儲存!" << "" << "txt庫存數量";
        QTest::newRow("the box named, over the step's")  << "txt庫存數量" << "txt廠商名稱" << "「庫存數量」不是正確的數字, 無法儲存!" << "txt單號" << "txt庫存數量";
        QTest::newRow("of a list, the empty one")        << "txt廠商名稱" << "txt單號" << "「廠商名稱」、「庫存數量」欄位不可為空白!" << "" << "txt庫存數量";
        QTest::newRow("a figure worked out: the typed")  << "txt庫存數量" << "txt單號" << "「小計」算出的 12345678901 已超過欄位長度, 無法儲存!" << "" << "txt庫存數量";
        QTest::newRow("naming none: the step's choice")  << "txt庫存數量" << "txt廠商名稱" << "單號重複!" << "txt單號" << "txt單號";
        QTest::newRow("naming none: the last typed")     << "txt單號" << "txt廠商名稱" << "單號重複!" << "" << "txt單號";
        QTest::newRow("a value quoted, no field")        << "" << "txt廠商名稱" << "客戶「0001ABCDEF」不存在" << "" << "txt廠商名稱";
        QTest::newRow("a cell by its heading")           << "1:1" << "txt單號" << "「第 1 列的金額」不是正確的數字, 無法儲存!" << "" << "1:3";
        QTest::newRow("a row's empty cell")              << "1:3" << "1:4" << "第1列會計科目不可為空白!" << "" << "1:1";
        QTest::newRow("a heading quoted after the row")  << "1:1" << "1:4" << "第1列會計科目「7107」不存在, 請重新輸入「貸方代號」!" << "" << "1:1";
        // A master's field a window copied: its box where the window has one that takes typing,
        // never a locked one, nor the code quoted before it.
        QTest::newRow("a master's field in a box")       << "txt庫存數量" << "txt單號" << "廠商「V01」的「廠商名稱」含有控制字元, 無法儲存!" << "" << "txt廠商名稱";
        QTest::newRow("a master's field, box locked")    << "txt庫存數量" << "txt單號" << "廠商「V01」的「小計」含有控制字元, 無法儲存!" << "" << "txt庫存數量";
        QTest::newRow("a master's field, in no box")     << "1:3" << "txt單號" << "會計科目「單號」的「科目名稱」含有控制字元, 無法儲存!" << "" << "1:3";
        // clang-format on
    }
    void putBack() {
        QFETCH(QString, typed);
        QFETCH(QString, clerk);
        QFETCH(QString, refusal);
        QFETCH(QString, step);
        QFETCH(QString, put);
        ScriptedMessages msg;
        const auto go = [this](const QString& place) {
            if (place.contains(u':')) {
                grid->setFocus();
                grid->SetActiveCell(place.section(u':', 0, 0).toInt(), place.section(u':', 1, 1).toInt());
            } else {
                box(place)->setFocus();
            }
        };
        box("txt廠商名稱")->setText(QStringLiteral("V01"));
        if (typed.contains(u':')) {
            typeSheetCell(grid, typed.section(u':', 0, 0).toInt(), typed.section(u':', 1, 1).toInt(),
                          QStringLiteral("7"));
        } else if (!typed.isEmpty()) {
            box(typed)->setFocus();
            QTest::keyClicks(box(typed), QStringLiteral("12.3"));
        }
        go(clerk);
        ui::warn(refusal, QStringLiteral("錯誤"), window.get());
        if (!step.isEmpty()) go(step);
        QCoreApplication::processEvents();
        QCOMPARE(msg.texts(), QStringList{refusal});
        bool selected = false;
        QCOMPARE(clerkAt(&selected), put);
        QVERIFY(selected);
    }

    // A cell kept in edit with a refused entry is where the clerk stays, the entry selected.
    void keptCellSelected() {
        ScriptedMessages msg;
        const QMetaObject::Connection refusing =
            connect(grid, &ui::SheetGrid::endEdit, [this](int row, int, QString*, bool*) {
                ui::warn(QStringLiteral("第%1列金額不可為零!").arg(row), QStringLiteral("警告"),
                         window.get());
                grid->keepEditing();
            });
        const auto closing = qScopeGuard([&] { disconnect(refusing); }); // the window's end takes the entry
        typeSheetCell(grid, 2, 1, QStringLiteral("0"), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(msg.texts(), QStringList{"第2列金額不可為零!"});
        QVERIFY(sheetEditor(grid));
        bool selected = false;
        QCOMPARE(clerkAt(&selected), QStringLiteral("2:1"));
        QVERIFY(selected);
    }
};

ZANTHE_TEST_CLASS(RefusedFieldTest)
#include "refused_field_test.moc"
