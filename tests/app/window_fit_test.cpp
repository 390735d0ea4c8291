// Every window the main screen opens, and the dialogs they open, on a 1366 × 768 screen:
// the frame lies inside the screen's free area, no control stands outside its window, no
// toolbar hides a button behind its overflow arrow and no label is cut. ctest runs this
// class on an offscreen screen of that size (screen_1366x768.json); with
// ZANTHE_SCREENSHOT_DIR set, each window is grabbed as <window name>.png.

#include "admin/company_window.h"
#include "admin/data_import_window.h"
#include "admin/settings_window.h"
#include "admin/user_editor_window.h"
#include "app/window_registry.h"
#include "core/state.h"
#include "masters/customer_window.h"
#include "masters/price_dialogs.h"
#include "report/preview.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "testmain.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using namespace app;

namespace {

const QSize kScreen(1366, 768);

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
         [] { return new admin::DataImportDialog([](const QString&) { return false; }); }},
        {QStringLiteral("客戶銀行資料"), [] { return new masters::CustomerBanksDialog; }},
        {QStringLiteral("單價複製"), [] { return new masters::CopyPriceDialog; }},
        {QStringLiteral("單價轉入"), [] { return new masters::PriceImportDialog; }},
    };
    return list;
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

void grabFitted(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(200);
    w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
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
        bool registered = false;
        for (const auto& [dialog, make] : openedDialogs())
            if (dialog == name) w = make();
        if (!w) {
            w = showWindow(name);
            registered = true;
        }
        QVERIFY2(w, qPrintable(name));
        // It asks and runs as soon as it shows, then closes: its own test draws it.
        if (name == QStringLiteral("frm帳款重整")) QSKIP("closes itself once shown");
        if (!registered) ui::CenterForm(w); // as a modal dialog opens over its window
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);

        const QRect screen = w->screen()->availableGeometry();
        QCOMPARE(screen.size(), kScreen);
        QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5")
                                                                     .arg(name)
                                                                     .arg(w->frameGeometry().x())
                                                                     .arg(w->frameGeometry().y())
                                                                     .arg(w->frameGeometry().width())
                                                                     .arg(w->frameGeometry().height())));
        // Room left for a window manager's title bar and a desktop panel.
        QVERIFY2(w->height() <= kScreen.height() - 60,
                 qPrintable(name + QStringLiteral(": %1 px tall").arg(w->height())));
        const QStringList outside = outsideControls(w);
        QVERIFY2(outside.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + outside.join(QStringLiteral("; "))));
        const QStringList cut = hiddenOrCut(w);
        QVERIFY2(cut.isEmpty(), qPrintable(name + QStringLiteral(": ") + cut.join(QStringLiteral("; "))));
        grabFitted(w, name);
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
