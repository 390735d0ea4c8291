// Every window the main screen opens, and the dialogs they open, on a 1366 × 768 screen:
// the program placed it itself (a window manager puts a window nobody placed where it
// likes), its frame stands where the program put it and inside the screen's free area, no
// control stands outside its window, no toolbar hides a button behind its overflow arrow
// and no label is cut; a dialog opened from its window the way a clerk opens it is placed
// by that road and is at least the size its layout asks. ctest runs this class on an offscreen screen of that
// size (screen_1366x768.json), scripts/screenshots on an X server; with ZANTHE_SCREENSHOT_DIR set, each
// window is grabbed as <window name>.png.

#include "admin/company_window.h"
#include "admin/settings_window.h"
#include "admin/user_editor_window.h"
#include "app/about_box.h"
#include "app/first_admin_dialog.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "maintenance/data_import_window.h"
#include "masters/customer_window.h"
#include "masters/price_dialogs.h"
#include "orders/order_window.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/modal.h"
#include "ui/record_window.h"
#include "ui/windows.h"
#include "window_helpers.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace app;

namespace {

const QSize kScreen(1366, 768);
const QString kBefore = QStringLiteral("frm訂單作業系統");

// Dialogs the catalogue's windows open modally; shown here without their modal loop.
using DialogFactory = std::function<QWidget*()>;
const QList<QPair<QString, DialogFactory>>& openedDialogs() {
    static const QList<QPair<QString, DialogFactory>> list{
        {QStringLiteral("預覽列印"),
         [] {
             report::Document doc;
             doc.pages << report::Page{11906, 16838, 9, {}}; // A4 upright
             doc.rows = 1;
             return new report::PreviewWindow(doc);
         }},
        {QStringLiteral("使用者設定"),
         [] { return new admin::UserEditorDialog(QStringLiteral("新增"), {}); }},
        {QStringLiteral("系統設定"), [] { return new admin::SystemSettingsDialog; }},
        {QStringLiteral("公司基本資料1"), [] { return new admin::CompanyProfileWindow(2); }},
        {QStringLiteral("資料轉入"),
         [] { return new maintenance::DataImportDialog([](const QString&) { return false; }); }},
        {QStringLiteral("客戶銀行資料"), [] { return new masters::CustomerBanksDialog; }},
        {QStringLiteral("單價複製"), [] { return new masters::CopyPriceDialog; }},
        {QStringLiteral("單價轉入"), [] { return new masters::PriceImportDialog; }},
    };
    return list;
}

// Dialogs opened from their window as a clerk opens them: the window, what readies it, and
// the steps from it, each opening the next dialog; the last dialog opened is the one checked.
struct FromWindow {
    QString window;
    std::function<void(QWidget*)> ready;
    // The first acts on the window, each next one on the dialog the step before opened.
    QList<std::function<void(QWidget*)>> steps;
};

void orderInEditMode(QWidget* w) {
    testsupport::insertRow(QStringLiteral("訂單作業"),
                           {"訂單單號", "接單日期", "客戶代號", "用紙數量1", "車別"},
                           QVariantList{"104080001", "1040801", "C001", "1000", "A"});
    auto* order = qobject_cast<orders::OrderWindow*>(w);
    order->clickButton(QStringLiteral("edit"));
}
void newRecord(QWidget* w) {
    qobject_cast<ui::RecordWindow*>(w)->clickButton(QStringLiteral("add"));
}
std::function<void(QWidget*)> orderButton(const char* key) {
    return [key](QWidget* w) {
        qobject_cast<orders::OrderWindow*>(w)->button2(QString::fromUtf8(key))->trigger();
    };
}
std::function<void(QWidget*)> click(const char* button) {
    return [button](QWidget* d) { d->findChild<QPushButton*>(QString::fromUtf8(button))->click(); };
}

const QList<QPair<QString, FromWindow>>& dialogsFromWindows() {
    static const QList<QPair<QString, FromWindow>> list{
        {QStringLiteral("frm訂單紙庫"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("紙庫")}}},
        {QStringLiteral("frm訂單耗時"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("耗時")}}},
        {QStringLiteral("frm訂單紙版"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("紙版")}}},
        {QStringLiteral("frm訂單預交"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("預交")}}},
        {QStringLiteral("frm訂單版號"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("版號")}}},
        {QStringLiteral("frm訂單樣本"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("樣本")}}},
        {QStringLiteral("frm訂單印工"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("印工")}}},
        {QStringLiteral("frm訂單頭手"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("加工")}}},
        {QStringLiteral("frm單價輔助視窗"),
         {QStringLiteral("frm訂單作業系統"), orderInEditMode, {orderButton("印工"), click("scmd單價")}}},
        {QStringLiteral("frm客戶輔助視窗_帳款"),
         {QStringLiteral("frm收款銷帳作業"), newRecord, {click("scmd客戶代號")}}},
        // Placed by the window beside itself, towards its right edge.
        {QStringLiteral("frm訂單輔助視窗_收紙"),
         {QStringLiteral("frm收紙收版作業"), newRecord, {click("cmd新增")}}},
    };
    return list;
}

// Runs the steps from `w`; the last dialog they open gets `check` and every dialog is closed.
void openFromWindow(QWidget* w, QList<std::function<void(QWidget*)>> steps,
                    const std::function<void(QDialog*)>& check) {
    const auto step = steps.takeFirst();
    testsupport::onNextModal([steps, check](QDialog* d) {
        if (steps.isEmpty())
            check(d);
        else
            openFromWindow(d, steps, check);
        if (d->isVisible()) d->reject();
    });
    step(w);
}

// Controls outside the window's rectangle; what a scroll area holds scrolls into view.
QStringList outsideControls(QWidget* window) {
    QStringList out;
    const QRect inside = window->rect().adjusted(-1, -1, 1, 1);
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(window) || c->isWindow()) continue;
        bool scrolls = false;
        for (QWidget* p = c->parentWidget(); p && p != window && !scrolls; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
                area && area->viewport() == p)
                scrolls = true;
        if (scrolls) continue;
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!inside.contains(r))
            out << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                       .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

// Toolbar buttons pushed behind the overflow arrow, and labels narrower than their text.
QStringList hiddenOrCut(QWidget* window) {
    QStringList out;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisibleTo(window)) continue;
        for (QAction* a : bar->actions()) {
            QWidget* b = bar->widgetForAction(a);
            if (a->isVisible() && !a->isSeparator() && b && !b->isVisibleTo(window))
                out << QStringLiteral("toolbar button %1").arg(a->text().trimmed());
        }
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        if (l->width() + 1 < l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth())
            out << QStringLiteral("label \"%1\" %2 px wide").arg(l->text()).arg(l->width());
    }
    return out;
}

// A window's frame as its native window tells it (a widget's frameGeometry keeps the edges
// it first heard of, which under a window manager may be those of a frame on its way).
QRect frameOf(const QWidget* w) {
    return w->geometry().marginsAdded(w->windowHandle()->frameMargins());
}

// The rectangle as a test's message shows it.
QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The checks every window and dialog passes.
void checkFits(QWidget* w, const QString& name) {
    const QRect screen = w->screen()->availableGeometry();
    QCOMPARE(screen.size(), kScreen);
    QVERIFY2(!ui::placedFrame(w).isNull(), qPrintable(name + QStringLiteral(": not placed by the program")));
    // A window manager's frame may come round it a moment later, and it is placed again.
    QTRY_VERIFY2(frameOf(w) == ui::placedFrame(w),
                 qPrintable(QStringLiteral("%1: frame %2, placed at %3")
                                .arg(name, rectText(frameOf(w)), rectText(ui::placedFrame(w)))));
    const QRect frame = frameOf(w);
    QVERIFY2(screen.contains(frame), qPrintable(name + QStringLiteral(": frame ") + rectText(frame)));
    // Room left for a window manager's title bar and a desktop panel.
    QVERIFY2(w->height() <= kScreen.height() - 60,
             qPrintable(name + QStringLiteral(": %1 px tall").arg(w->height())));
    const QStringList outside = outsideControls(w);
    QVERIFY2(outside.isEmpty(), qPrintable(name + QStringLiteral(": ") + outside.join(QStringLiteral("; "))));
    const QStringList cut = hiddenOrCut(w);
    QVERIFY2(cut.isEmpty(), qPrintable(name + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
    // A dialog laid out by a layout opens at least at the size the layout asks.
    if (qobject_cast<QDialog*>(w) && w->layout()) {
        const QSize hint = w->sizeHint().boundedTo(screen.size());
        QVERIFY2(w->width() >= hint.width() && w->height() >= hint.height(),
                 qPrintable(name + QStringLiteral(": %1x%2, its layout asks %3x%4")
                                       .arg(w->width())
                                       .arg(w->height())
                                       .arg(hint.width())
                                       .arg(hint.height())));
    }
}

void grabFitted(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(200);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

// Where a dialog of `d`'s size belongs over `opener`: its frame centred on the opener's (the
// rule for a dialog its opener does not place), then moved the least that keeps it inside
// the free area.
QPoint centredFrameTopLeft(const QWidget* d, const QWidget* opener) {
    const QRect frame = frameOf(d), o = frameOf(opener);
    return ui::keptInside(o.topLeft() +
                              QPoint((o.width() - frame.width()) / 2, (o.height() - frame.height()) / 2),
                          frame.size(), opener->screen()->availableGeometry());
}

// Where the dialog stands and where it belongs over its opener, once it shows; empty when it
// lies there (within 3 pixels) whole on the screen.
QString misplaced(const QDialog* d, const QWidget* opener) {
    const QRect free = opener->screen()->availableGeometry(), frame = frameOf(d);
    const QPoint want = centredFrameTopLeft(d, opener);
    if (free.contains(frame) && (frame.topLeft() - want).manhattanLength() <= 3) return {};
    return QStringLiteral("%1 at %2, over %3 it belongs at %4,%5")
        .arg(d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName(),
             rectText(frame), rectText(frameOf(opener)))
        .arg(want.x())
        .arg(want.y());
}

} // namespace

class WindowFitTest : public testsupport::DbTestCase {
    Q_OBJECT

    QPointer<QWidget> w;

private Q_SLOTS:
    void initTestCase() {
        registerWindowFactories();
        QScreen* s = QGuiApplication::primaryScreen();
        if (s->size() != kScreen)
            QSKIP("needs a 1366 x 768 screen: "
                  "QT_QPA_PLATFORM=offscreen:configfile=tests/app/screen_1366x768.json, as ctest runs it");
    }
    void init() {
        DbTestCase::init();
        auto& rights = app::state().UserRights;
        rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    }
    void cleanup() {
        delete w;
        app::state().UserRights = {};
        DbTestCase::cleanup();
    }

    void fits_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : registeredWindows())
            QTest::newRow(qPrintable(name)) << name;
        for (const auto& [name, make] : openedDialogs())
            QTest::newRow(qPrintable(name)) << name;
    }
    void fits() {
        QFETCH(QString, name);
        ScriptedMessages msg; // a first activation on an empty table may say so
        for (const auto& [dialog, make] : openedDialogs())
            if (dialog == name) w = make();
        if (!w) w = showWindow(name);
        QVERIFY2(w, qPrintable(name));
        // It asks and runs as soon as it shows, then closes: its own test draws it.
        if (name == QStringLiteral("frm帳款重整")) QSKIP("closes itself once shown");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);

        checkFits(w, name);
        if (QTest::currentTestFailed()) return;
        grabFitted(w, name);
    }

    // As a clerk opens them: from the main screen, each window beside the one opened before
    // it, here the order window, and kept whole on the screen however far that is.
    void openedBesideTheWindowBefore_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : registeredWindows())
            if (name != kBefore) QTest::newRow(qPrintable(name)) << name;
    }
    void openedBesideTheWindowBefore() {
        QFETCH(QString, name);
        if (name == QStringLiteral("frm帳款重整")) QSKIP("closes itself once shown");
        ScriptedMessages msg;
        showMainScreen();
        QPointer<QWidget> main = MainScreen::instance(), before = showWindow(kBefore);
        QVERIFY(main && before);
        QVERIFY(QTest::qWaitForWindowExposed(before));
        w = showWindow(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(20);
        checkFits(w, name);
        delete before;
        delete main;
    }

    // A dialog that centres itself on the screen as it loads stands centred at the size it
    // opens at, its frame reckoned: the first-start box, which opens before any other window,
    // and dialogs sized by their layout or their controls.
    void centredOnTheScreen_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"設定系統管理者", "關於", "使用者設定", "系統設定"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void centredOnTheScreen() {
        QFETCH(QString, name);
        std::unique_ptr<QDialog> d;
        if (name == u"設定系統管理者")
            d = std::make_unique<FirstAdministratorDialog>();
        else if (name == u"關於")
            d = std::make_unique<AboutBox>();
        else if (name == u"使用者設定")
            d = std::make_unique<admin::UserEditorDialog>(QStringLiteral("新增"), QString());
        else
            d = std::make_unique<admin::SystemSettingsDialog>();
        QRect frame;
        testsupport::onNextModal([&](QDialog* shown) {
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QTRY_COMPARE(frameOf(shown), ui::placedFrame(shown));
            frame = frameOf(shown);
            // The first-start box on the screen, for scripts/screenshots.
            if (const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
                !dir.isEmpty() && name == u"設定系統管理者")
                shown->screen()->grabWindow(0).save(dir + QStringLiteral("/first_start_box.png"));
            shown->reject();
        });
        ui::runModal(*d);
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QPoint want = ui::keptInside(ui::centredOnScreen(frame.size(), screen->geometry()),
                                           frame.size(), screen->availableGeometry());
        QVERIFY2(frame.topLeft() == want, qPrintable(QStringLiteral("frame %1, centred at %2,%3")
                                                         .arg(rectText(frame))
                                                         .arg(want.x())
                                                         .arg(want.y())));
    }

    void dialogsOpenedFromWindows_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, from] : dialogsFromWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void dialogsOpenedFromWindows() {
        QFETCH(QString, name);
        ScriptedMessages msg;
        app::state().UserRights.DetailRightsOrders = QStringLiteral("11111111");
        FromWindow from;
        for (const auto& [dialog, f] : dialogsFromWindows())
            if (dialog == name) from = f;
        w = showWindow(from.window);
        QVERIFY2(w, qPrintable(from.window));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        from.ready(w);
        bool checked = false;
        openFromWindow(w, from.steps, [&](QDialog* d) {
            QCOMPARE(d->objectName(), name);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QTest::qWait(50);
            checkFits(d, name);
            grabFitted(d, name);
            checked = true;
        });
        QVERIFY2(checked, qPrintable(name + QStringLiteral(" did not open: ") + msg.texts().join(u'|')));
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
    }

    // A dialog its opener does not place opens centred on the opener's window, and is moved
    // only as far as keeps it whole on the screen: a message box, a preview and a plain modal
    // dialog, from a window at the screen's centre and at its bottom right corner.
    void dialogsCentredOnTheirWindow_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("corner");
        for (const char* dialog : {"message box", "preview", "modal dialog"})
            for (const bool corner : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QString::fromLatin1(dialog),
                    corner ? QStringLiteral("opener at the corner") : QStringLiteral("opener centred"))))
                    << QString::fromLatin1(dialog) << corner;
    }
    void dialogsCentredOnTheirWindow() {
        QFETCH(QString, dialog);
        QFETCH(bool, corner);
        QWidget opener;
        opener.setWindowTitle(QStringLiteral("開啟者"));
        opener.resize(720, 520);
        opener.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        const QRect free = opener.screen()->availableGeometry();
        const QSize frame = frameOf(&opener).size();
        opener.move(corner ? free.bottomRight() - QPoint(frame.width() - 1, frame.height() - 1)
                           : free.center() - QPoint(frame.width() / 2, frame.height() / 2));
        QTRY_VERIFY(free.contains(frameOf(&opener)));
        QTest::qWait(100); // a window manager's word on the move has come
        opener.activateWindow();
        QString fault = QStringLiteral("(no dialog showed)");
        testsupport::onNextModal([&](QDialog* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QTRY_COMPARE(frameOf(d), ui::placedFrame(d));
            fault = misplaced(d, &opener);
            d->reject();
        });
        if (dialog == u"message box") {
            ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), &opener);
        } else if (dialog == u"preview") {
            report::Document doc;
            doc.pages << report::Page{11906, 16838, 9, {}};
            doc.rows = 1;
            report::PreviewWindow(doc, &opener, QStringLiteral("試算表")).exec();
        } else {
            QDialog d(&opener);
            auto* layout = new QVBoxLayout(&d);
            layout->addWidget(new QLabel(QStringLiteral("一個對話框")));
            layout->addWidget(new QPushButton(QStringLiteral("確定")));
            d.exec();
        }
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
    }

    // A saved customer's message box and the customer list's preview opened by its 預覽列印,
    // as the clerk sees them over the customer window, drawn into the screenshots (with
    // ZANTHE_SCREENSHOT_DIR set).
    void savedCustomerBoxAndPreview() {
        const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("draws the screen for scripts/screenshots");
        app::installQtTranslations(); // the boxes' buttons as the program shows them
        testsupport::insertRow(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱")},
                               QVariantList{QStringLiteral("大成印刷有限公司")});
        w = showWindow(QStringLiteral("frm客戶管理系統"));
        auto* customers = qobject_cast<masters::CustomerWindow*>(w.data());
        QVERIFY(customers);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);
        customers->clickButton(QStringLiteral("add"));
        customers->box(QStringLiteral("客戶簡稱"))->setText(QStringLiteral("大成"));
        customers->box(QStringLiteral("客戶全銜"))->setText(QStringLiteral("大成有限公司"));
        customers->box(QStringLiteral("通訊地址"))->setText(QStringLiteral("台北市中正區重慶南路一段 10 號"));
        const auto grabScreen = [this, dir](const char* file, QString* fault, QString* name) {
            testsupport::onNextModal([this, dir, file, fault, name](QDialog* d) {
                QVERIFY(QTest::qWaitForWindowExposed(d));
                QTest::qWait(400);
                *name = QString::fromLatin1(d->metaObject()->className());
                *fault = misplaced(d, w);
                d->screen()->grabWindow(0).save(dir + u'/' + QString::fromLatin1(file));
                d->reject();
            });
        };
        QString boxFault = QStringLiteral("(no box)"), previewFault = QStringLiteral("(no preview)"), box,
                preview;
        grabScreen("customer_saved_box.png", &boxFault, &box);
        QTest::keyClick(w, Qt::Key_F8);
        QVERIFY2(boxFault.isEmpty(), qPrintable(box + QStringLiteral(": ") + boxFault));
        // The window's own print page and its 預覽列印, as the clerk opens the customer list.
        customers->clickButton(QStringLiteral("print"));
        grabScreen("customer_list_preview.png", &previewFault, &preview);
        QPushButton* previewButton = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("ssc預覽列印")))
            if (b->isVisible()) previewButton = b;
        QVERIFY(previewButton);
        previewButton->click();
        QVERIFY2(previewFault.isEmpty(), qPrintable(preview + QStringLiteral(": ") + previewFault));
        QCOMPARE(preview, QStringLiteral("report::PreviewWindow"));
        QCOMPARE(testsupport::dropPendingModalHandlers(), 0);
    }

    // The preview opens showing the page's whole width at a readable size, not a thumbnail.
    void previewOpensAtPageWidth() {
        report::Document doc;
        doc.pages << report::Page{11906, 16838, 9, {}}; // A4 upright: 794 px wide at 100 %
        doc.rows = 1;
        report::PreviewWindow preview(doc);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* view = preview.findChild<QAbstractScrollArea*>(QStringLiteral("pagesView"));
        QVERIFY(view);
        auto* page = view->findChild<QLabel*>();
        const int shown = page->pixmap().width();
        QVERIFY2(shown >= 794, qPrintable(QString::number(shown)));
        QVERIFY2(shown <= view->viewport()->width(), qPrintable(QString::number(shown)));
    }
};

ZANTHE_TEST_CLASS(WindowFitTest)
#include "window_fit_test.moc"
