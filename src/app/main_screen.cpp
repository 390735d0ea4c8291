/*
 * Runs the main window: group buttons at both sides, a centre panel with eight picture slots, a
 * menu bar and a nine-part status bar. A group button sets CurrentGroup and CurrentCaptions,
 * ShowGroupIcons draws them, and a click on a slot or menu item ends in openFunction, which checks
 * rights and availability before opening a window. A timer refreshes the user count and the date.
 * Leaving asks the user, closes the other windows, takes the station off the list and ends the
 * program; registered_ and unloading_ keep those steps from repeating.
 */
#include "app/main_screen.h"

#include "app/catalogue.h"
#include "app/pictures.h"
#include "app/program.h"
#include "app/version.h"
#include "app/window_registry.h"
#include "core/platform.h"
#include "core/rights.h"
#include "core/rocdate.h"
#include "core/stations.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace app {

namespace {
// The window deletes itself on closing, and QPointer then turns null by itself, so
// showMainScreen() never raises a deleted window.
QPointer<MainScreen> g_instance;

// In twips. They add up to 11600 against a client width of 11910, so the last panel, the only one
// that may stretch, gains up to 310.
const int kPanelWidths[9] = {1000, 1400, 1000, 1100, 1000, 1400, 2800, 1000, 900};
const char16_t* const kPanelCaptions[9] = {u"使用者名稱", u"", u"登入人數", u"", u"電腦名稱",
                                           u"",           u"", u"系統日期", u""};
// Eight empty captions, one for each slot, stand for "no group chosen".
const QStringList kBlank(8);

// Changes the visible text only; object names, picture files and clickGroup() go on using the
// catalogue's name.
QString labelText(const QString& group) {
    return group == QStringLiteral("訂單作業") ? QStringLiteral("印刷作業") : group;
}
} // namespace

// The reverse of RightAllows: true means the user may not use the entry.
bool FunctionRefused(const FunctionEntry& entry, const core::UserRightsChannel& rights) {
    return !admin::RightAllows({entry.rightGroup, entry.position}, rights);
}

MainScreen* MainScreen::instance() {
    return g_instance.data();
}

void showMainScreen() {
    if (!g_instance) g_instance = new MainScreen;
    g_instance->show();
    g_instance->raise();
    g_instance->activateWindow();
}

MainScreen::MainScreen(QWidget* parent) : QMainWindow(parent) {
    // Set here as well as in showMainScreen(), so an instance made directly is also the one found
    // later.
    g_instance = this;
    setObjectName(QStringLiteral("frm主畫面"));
    setWindowTitle(QStringLiteral("Zanthe (Vorq)"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    CurrentCaptions = kBlank;

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(22);
    setStatusBar(status);
    // The panels side by side with no gaps, so the nine widths fit the window.
    auto* row = new QWidget(status);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    for (int i = 0; i < 9; ++i) {
        // Indexes 0, 2, 4 and 7 keep these captions; 1, 3, 5, 6 and 8 later receive the user, the
        // user count, the station, the version and the date.
        auto* p = new QLabel(QString::fromUtf16(kPanelCaptions[i]), row);
        // Object names count from 1 and the array from 0: the user count is panels_[3] but carries
        // number 4.
        p->setObjectName(ui::arrayName(QStringLiteral("StatusBar1"), i + 1));
        if (i == 8)
            p->setMinimumWidth(ui::twips(kPanelWidths[i])); // the date takes what is left
        else
            p->setFixedWidth(ui::twips(kPanelWidths[i]));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->installEventFilter(this);
        rowLayout->addWidget(p, i == 8 ? 1 : 0);
        panels_[i] = p;
    }
    status->addWidget(row, 1);

    const int clientW = ui::twips(11910), clientH = ui::twips(7920);
    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("pic畫面外框"));
    frame_->setFixedSize(clientW, clientH - status->height());
    frame_->setAutoFillBackground(true);
    QPalette fp = frame_->palette();
    fp.setColor(QPalette::Window, QColor(214, 226, 214));
    frame_->setPalette(fp);
    // Needed to notice the pointer leaving a slot while no mouse button is held.
    frame_->setMouseTracking(true);
    frame_->installEventFilter(this);
    setCentralWidget(frame_);

    const auto& groups = groupNames();
    QFont captionFont(QStringLiteral("標楷體"));
    captionFont.setPointSizeF(15.75);
    captionFont.setBold(true);
    for (int g = 0; g < groups.size(); ++g) {
        // Groups 0 to 3 run down the left side and the following ones down the right, 1800 twips
        // apart: g = 5 gives x = 10035 and y = 480 + 1800 * 1 = 2280.
        const int x = g < 4 ? 795 : 10035, y = 480 + 1800 * (g % 4);
        auto* b = new QPushButton(frame_);
        b->setObjectName(QStringLiteral("cmd") + groups[g]);
        b->setGeometry(ui::twips(x), ui::twips(y), ui::twips(945), ui::twips(885));
        b->setIcon(QIcon(loadPicture(b->objectName() + QStringLiteral(".png"))));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(labelText(groups[g]));
        // The name is captured by value, so the click doesn't depend on the loop still running.
        connect(b, &QPushButton::clicked, this, [this, name = groups[g]] { clickGroup(name); });
        auto* l = new QLabel(labelText(groups[g]), frame_);
        l->setObjectName(QStringLiteral("lbl") + groups[g]);
        l->setFont(captionFont);
        l->setAlignment(Qt::AlignCenter);
        // Centres the wider label under its button: 945 / 2 - 1380 / 2 is 472 - 690 = -218 in
        // whole numbers, so it starts 218 twips further left.
        l->setGeometry(ui::twips(x + 945 / 2 - 1380 / 2), ui::twips(y + 960), ui::twips(1380),
                       ui::twips(315));
    }

    panel_ = new QWidget(frame_);
    panel_->setObjectName(QStringLiteral("pic主畫面"));
    panel_->setGeometry(ui::twips(2520), ui::twips(240), ui::twips(6735), ui::twips(7095));
    panel_->setAutoFillBackground(true);
    QPalette pp = panel_->palette();
    pp.setColor(QPalette::Window, QColor(159, 207, 169));
    panel_->setPalette(pp);
    panel_->setMouseTracking(true);
    panel_->installEventFilter(this);
    mainPicture_ = new QLabel(panel_);
    mainPicture_->setObjectName(QStringLiteral("img主畫面"));
    mainPicture_->setGeometry(0, 0, ui::twips(6675), ui::twips(7035));
    mainPicture_->setScaledContents(true);
    mainPicture_->setMouseTracking(true);
    mainPicture_->installEventFilter(this);
    // Made after the main picture and therefore lying above it. Slot 7 starts at 300 + 840 * 7 =
    // 6180 twips and ends at 6780, inside the panel's height of 7095.
    for (int i = 0; i < 8; ++i) {
        auto* s = new QLabel(panel_);
        s->setObjectName(ui::arrayName(QStringLiteral("Img功能"), i));
        s->setGeometry(ui::twips(1800), ui::twips(300 + 840 * i), ui::twips(3300), ui::twips(600));
        s->setScaledContents(true);
        s->setMouseTracking(true);
        s->setCursor(Qt::PointingHandCursor);
        s->installEventFilter(this);
        s->hide();
        slots_[i] = s;
    }

    // Only prepared here; the first activation starts it.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    connect(timer_, &QTimer::timeout, this, &MainScreen::timerTick);

    // Comes before the size is fixed, because the height of the menu bar depends on its entries.
    buildMenus();
    setFixedSize(clientW, clientH + menuBar()->sizeHint().height());

    // Load
    ShowGroupIcons(CurrentCaptions, -1);
    panels_[6]->setText(versionLabel());
    panels_[8]->setText(core::TodayRocSlashed());
    // A session that ends without the user leaving still takes the station off the list.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainScreen::unregister);
}

MainScreen::~MainScreen() {
    // Clears the pointer only if it still means this object, not an instance made later.
    if (g_instance == this) g_instance = nullptr;
}

// Makes the top menus first, keyed by caption, and then hangs the catalogue's entries under them.
// An entry whose menu is "A/B" goes into submenu B of A, which is made at its first use and stored
// under the full path, so later entries share it. Entries without an item name or with an unknown
// top menu are skipped.
void MainScreen::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QHash<QString, QMenu*> menus;
    for (const auto& t : topMenus()) {
        // The exit entry is a plain command on the bar, so it never becomes a menu that entries
        // could join.
        if (t.objectName == QStringLiteral("m離開")) {
            QAction* exit = bar->addAction(t.caption);
            exit->setObjectName(t.objectName);
            connect(exit, &QAction::triggered, this, &MainScreen::exitCommand);
            continue;
        }
        QMenu* m = bar->addMenu(t.caption);
        m->setObjectName(t.objectName);
        m->menuAction()->setObjectName(t.objectName);
        menus.insert(t.caption, m);
    }
    for (const auto& e : functionCatalogue()) {
        if (e.itemName.isEmpty()) continue;
        QMenu* m = menus.value(e.menu);
        if (!m) {
            const QString top = e.menu.section(u'/', 0, 0), sub = e.menu.section(u'/', 1);
            QMenu* parent = menus.value(top);
            if (!parent) continue;
            m = parent->addMenu(sub);
            for (const auto& s : subMenus())
                if (s.parent == top && s.caption == sub) m->setObjectName(s.objectName);
            menus.insert(e.menu, m);
        }
        if (e.separatorBefore) m->addSeparator()->setObjectName(QStringLiteral("m1"));
        QAction* a = m->addAction(e.caption);
        a->setObjectName(e.itemName);
        connect(a, &QAction::triggered, this, [this, name = e.itemName] { runMenuItem(name); });
    }
}

// Looks at the bar's direct children only; submenus belong to their parent menu and are not found.
QMenu* MainScreen::topMenu(const QString& objectName) const {
    return menuBar()->findChild<QMenu*>(objectName, Qt::FindDirectChildrenOnly);
}

void MainScreen::showPicture(QLabel* slot, const QString& file) {
    // Read from the file at every showing; a missing file leaves the place empty.
    const QPixmap p = loadPicture(file);
    if (p.isNull())
        slot->clear();
    else
        slot->setPixmap(p);
}

// The index chooses the mode: -1 redraws all slots from the captions, -2 drops the highlight, and
// 0 to 7 highlights that slot. A caption plus "1.jpg" is the resting picture, plus "2.jpg" the
// highlighted one. Going from slot 2 to slot 5 puts slot 2 back to "1.jpg", gives slot 5 its
// "2.jpg" and sets HoverIcon to 5.
void MainScreen::ShowGroupIcons(const QStringList& captions, int index) {
    if (index == -2) {
        if (HoverIcon >= 0)
            showPicture(slots_[HoverIcon], captions.value(HoverIcon) + QStringLiteral("1.jpg"));
        HoverIcon = -1;
    } else if (index == -1) {
        mainPicture_->clear();
        for (int i = 0; i < 8; ++i) {
            // value() yields an empty string past the end of the list, so a short caption list
            // simply leaves the remaining slots hidden.
            const QString c = captions.value(i);
            if (!c.trimmed().isEmpty()) {
                showPicture(slots_[i], c + QStringLiteral("1.jpg"));
                slots_[i]->setToolTip(c);
                slots_[i]->show();
            } else {
                slots_[i]->clear();
                slots_[i]->hide();
            }
        }
        HoverIcon = -1;
    } else if (index >= 0 && index < 8) {
        if (HoverIcon >= 0)
            showPicture(slots_[HoverIcon], captions.value(HoverIcon) + QStringLiteral("1.jpg"));
        HoverIcon = index;
        showPicture(slots_[index], captions.value(index) + QStringLiteral("2.jpg"));
    }
    // Once a group is chosen the picture stays cleared, so the slots stand on the bare panel.
    if (CurrentGroup.isEmpty()) showPicture(mainPicture_, QStringLiteral("主畫面.jpg"));
}

// Enables the group buttons and top menus by the current user's rights. The right member in the
// table is a pointer to member, so rights.* picks the group's own field.
void MainScreen::ApplyGroupRights() {
    const auto& rights = app::state().UserRights;
    for (const QString& g : groupNames()) {
        // Used directly as a table index, so each name in groupNames() must have its place in
        // kRightGroups.
        const int i = groupRightIndex(g);
        if (auto* b = frame_->findChild<QPushButton*>(QStringLiteral("cmd") + g))
            b->setEnabled(core::GroupUsable(rights.*core::kRightGroups[size_t(i)].right));
    }
    for (const auto& t : topMenus()) {
        // A negative group marks a menu without a right of its own, which stays enabled.
        if (t.rightGroup < 0) continue;
        if (QMenu* m = topMenu(t.objectName))
            m->menuAction()->setEnabled(
                core::GroupUsable(rights.*core::kRightGroups[size_t(t.rightGroup)].right));
    }
}

// The group is set before the drawing, because ShowGroupIcons falls back to the start picture
// while CurrentGroup is empty.
void MainScreen::clickGroup(const QString& group) {
    CurrentGroup = group;
    CurrentCaptions = groupCaptions(group);
    ShowGroupIcons(CurrentCaptions, -1);
}

// Slot 7 leads back to the start picture whatever the group. Slots 0 to 6 open the catalogue's
// entry for group and slot, and do nothing if there is none.
void MainScreen::clickIcon(int slot) {
    if (slot == 7) {
        CurrentGroup.clear();
        HoverIcon = -1;
        CurrentCaptions = kBlank;
        ShowGroupIcons(kBlank, -1);
        return;
    }
    if (groupRightIndex(CurrentGroup) < 0) return;
    if (const FunctionEntry* e = iconEntry(CurrentGroup, slot)) openFunction(*e);
}

void MainScreen::runMenuItem(const QString& itemName) {
    if (const FunctionEntry* e = menuEntry(itemName)) openFunction(*e);
}

// Icons and menu items both come through here. The right is checked first, then whether the window
// exists; a refusal at either step leaves the shared open mode untouched.
MainScreen::Opened MainScreen::openFunction(const FunctionEntry& entry) {
    if (!admin::MayOpenWindow(entry.windowName, entry.openMode, this)) return Opened::Refused;
    if (!windowAvailable(entry.windowName)) {
        ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(entry.caption),
                   QStringLiteral("訊息"), this);
        return Opened::NotInVersion;
    }
    // Set before the window is made, so the mode is in place from its constructor on. An entry
    // without a mode leaves the previous value standing.
    if (!entry.openMode.isEmpty()) app::state().OpenMode.OpenMode = entry.openMode;
    if (entry.modal) {
        // A modal box is made afresh each time and released when it closes.
        QWidget* w = nullptr;
        try {
            w = createWindow(entry.windowName);
        } catch (const std::exception&) {
        }
        // Null covers both a factory that returned nothing and one that threw.
        if (!w) return Opened::Failed;
        OpenForm(w, true); // released when it closes
        return Opened::Opened;
    }
    return OpenForm(entry.windowName) ? Opened::Opened : Opened::Failed;
}

// The main screen is disabled meanwhile, so a second click can't start another opening. A
// std::exception is swallowed inside, so the screen is enabled again after a failed opening too.
bool MainScreen::OpenForm(const QString& windowName) {
    setEnabled(false);
    QWidget* w = nullptr;
    {
        ui::BusyCursor busy;
        // Lets waiting repaints through, while clicks and keys stay queued instead of being
        // handled halfway through the opening.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            // The window's single instance: made when none is open, then shown and brought to the front.
            w = showWindow(windowName);
        } catch (const std::exception&) {
            // The window reports its own errors; the main screen carries on.
        }
    }
    setEnabled(true);
    return w != nullptr;
}

void MainScreen::OpenForm(QWidget* form, bool modal) {
    // The events handled below may delete the form; the pointer then turns null and neither branch
    // runs.
    QPointer<QWidget> w(form);
    setEnabled(false);
    {
        ui::BusyCursor busy;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            if (w && modal) {
                // The modal run lasts until the user closes the form, so the busy pointer has to
                // end before it.
                busy.done();
                ui::runWindowModally(w);
            } else if (w) {
                w->show();
                w->raise();
                w->activateWindow();
            }
        } catch (const std::exception&) {
            // An error of the opened window is the window's to report.
        }
    }
    setEnabled(true);
}

// A count of -1 leaves the last number standing. The date is written anew at each tick, so it
// follows midnight within about ten seconds.
void MainScreen::timerTick() {
    const int n = core::CountLoggedInUsers();
    if (n != -1) panels_[3]->setText(QString::number(n));
    panels_[8]->setText(core::TodayRocSlashed());
}

bool MainScreen::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // User and station are refreshed at each activation, the steps below only at the first.
        panels_[1]->setText(app::state().UserRights.CurrentUserName);
        panels_[5]->setText(core::GetStationName());
        if (FirstActivation) {
            FirstActivation = false;
            timer_->start(10000);
            // The timer's own first tick comes only after 10000 ms, so the count is fetched at
            // once by hand.
            timerTick();
            ApplyGroupRights();
        }
    }
    return QMainWindow::event(e);
}

bool MainScreen::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        for (int i = 0; i < 8; ++i)
            if (o == slots_[i]) {
                ShowGroupIcons(CurrentCaptions, i);
                // Returning false lets the label handle the move as usual.
                return false;
            }
        // The space between the slots belongs to the picture behind them, so moving there drops
        // the highlight. The test of HoverIcon saves reading pictures again while nothing is
        // highlighted.
        if ((o == mainPicture_ || o == frame_ || o == panel_) && HoverIcon >= 0)
            ShowGroupIcons(CurrentCaptions, -2);
    } else if (e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // A click counts on release and only inside the slot: a pressed label keeps receiving the
        // mouse, so dragging away before letting go cancels the click.
        for (int i = 0; i < 8; ++i)
            if (o == slots_[i] && !slots_[i]->isHidden() &&
                slots_[i]->rect().contains(static_cast<QMouseEvent*>(e)->pos())) {
                clickIcon(i);
                return true;
            }
    } else if (e->type() == QEvent::MouseButtonDblClick && o == panels_[3]) {
        // Not through OpenForm: the main screen stays as it is.
        admin::openWindow(QStringLiteral("frm登入人數"));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Stops at the first window that refuses to close and returns false; those closed before it stay
// closed.
bool MainScreen::closeOtherWindows() {
    // Each window closes through its own steps, so one holding unsaved typing may ask and stay.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (!w->close()) return false;
    }
    return true;
}

// Reached from leave(), closeEvent() and the application's aboutToQuit signal; the flag falls
// before the call, so only the first of them takes the station off.
void MainScreen::unregister() {
    if (!registered_) return;
    registered_ = false;
    core::RegisterLogin(false, core::CurrentStationId(), app::state().UserRights.CurrentUserName);
}

// The timer stops first, so no tick counts users during the exit. unloading_ must be set before
// close(), or closeEvent would ask the user a second time.
void MainScreen::leave() {
    timer_->stop();
    unregister();
    unloading_ = true;
    close();
    // Deletion on close is deferred to the event loop, so this object still exists when close()
    // returns.
    endProgram(0);
}

// A close started by leave() passes straight through. Otherwise the question comes first, and a
// "no" skips closeOtherWindows() altogether; that answer or a window that stays open keeps the
// main screen.
void MainScreen::closeEvent(QCloseEvent* e) {
    if (unloading_) {
        e->accept();
        return;
    }
    if (!ui::message({QStringLiteral("確定離開系統嗎？"), QStringLiteral("Zanthe"), ui::Icon::Question, true}, this) ||
        !closeOtherWindows()) {
        e->ignore();
        return;
    }
    timer_->stop();
    unregister();
    unloading_ = true;
    e->accept();
    endProgram(0);
}

// Asks and closes the others as closeEvent() does, then lets leave() finish, so the question
// appears only once.
void MainScreen::exitCommand() {
    if (!ui::message({QStringLiteral("確定離開系統嗎?"), QStringLiteral("Zanthe"), ui::Icon::Question, true},
                     this))
        return;
    if (!closeOtherWindows()) return;
    leave();
}

} // namespace app
