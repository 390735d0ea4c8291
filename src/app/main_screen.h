#pragma once
// frm主畫面: the eight function groups, their icons, the menus, the status bar,
// and leaving the system.

#include <QMainWindow>
#include <QStringList>

#include "app/catalogue.h"
#include "core/state.h"

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace app {

// Whether the user's detail rights refuse the function (an empty text, a "0",
// or no character at its place).
bool FunctionRefused(const FunctionEntry& entry, const core::UserRightsChannel& rights);

class MainScreen : public QMainWindow {
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);
    ~MainScreen() override;
    // The single instance, or nullptr.
    static MainScreen* instance();

    void OpenForm(QWidget* form, bool modal);
    // OpenForm for a window of the catalogue by name (modeless); false when none could be made.
    bool OpenForm(const QString& windowName);
    void ShowGroupIcons(const QStringList& captions, int index);
    void ApplyGroupRights();

    enum class Opened { Opened, Refused, NotInVersion, Failed };
    // The rights test, OpenMode, the window's instance, OpenForm.
    Opened openFunction(const FunctionEntry& entry);

    // What the user does: a group button, an icon slot, a menu item, the exit command.
    void clickGroup(const QString& group);
    void clickIcon(int slot);
    void runMenuItem(const QString& itemName);
    void exitCommand();
    void timerTick();

    QString currentGroup() const { return CurrentGroup; }
    QStringList currentCaptions() const { return CurrentCaptions; }
    int hoverIcon() const { return HoverIcon; }
    QLabel* iconSlot(int i) const { return slots_[i]; }
    QLabel* statusPanel(int i) const { return panels_[i - 1]; } // 1 … 9
    QMenu* topMenu(const QString& objectName) const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    void showPicture(QLabel* slot, const QString& file);
    bool closeOtherWindows();
    void leave();
    void unregister();

    QString CurrentGroup;
    QStringList CurrentCaptions;
    int HoverIcon = -1;
    bool FirstActivation = true;

    QWidget* frame_;
    QWidget* panel_;
    QLabel* mainPicture_;
    QLabel* slots_[8];
    QLabel* panels_[9];
    QTimer* timer_;
    bool unloading_ = false; // the program closes the window: no question
    bool registered_ = true; // this station still stands in SYSUSER
};

// Creates the main screen's single instance when there is none and shows it.
void showMainScreen();

} // namespace app
