#pragma once
// Every function the main screen offers: the icons of the eight groups and the
// menu items, one table; and the right each window takes to open, from the main screen
// or from another window. Pure data, so the picture generator can read it too.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace admin {

struct FunctionEntry {
    QString menu; // the group of an icon ("訂單作業"), or the menu path of an item ("會計/傳票作業")
    int slot = -1;       // icon slot 0 … 6; -1 for a menu item
    QString caption;     // what the icon or item shows; an icon's pictures are caption + "1.jpg"/"2.jpg"
    QString itemName;    // objectName of a menu item ("m薪資發放系統"); empty for an icon
    int rightGroup = -1; // index into core::kRightGroups; -1: no right needed
    int position = 0;    // character of the group's detail-rights text, from 1
    QString openMode;    // set just before the window opens; empty leaves OpenMode alone
    QString windowName;  // objectName of the window opened
    bool modal = false;
    bool separatorBefore = false;
};

struct SubMenu {
    QString parent, caption, objectName; // a menu under a top menu
};

struct TopMenu {
    QString caption, objectName;
    int rightGroup = -1; // -1: always enabled
};

// The eight groups of the main screen, in button order.
const QStringList& groupNames();
// The kRightGroups index of a group name, -1 for an unknown name.
int groupRightIndex(const QString& group);
// The eight captions of a group's slots ("" for a blank slot, "離開" in slot 7);
// eight blanks for an unknown or empty name.
QStringList groupCaptions(const QString& group);
inline const QString kExitCaption = QStringLiteral("離開");

const QVector<FunctionEntry>& functionCatalogue();
const FunctionEntry* iconEntry(const QString& group, int slot);
const FunctionEntry* menuEntry(const QString& itemName);

const QVector<TopMenu>& topMenus(); // from left to right, m離開 first
const QVector<SubMenu>& subMenus();

// Every icon caption, the exit icon included, each once.
QStringList iconCaptions();

// The right that opening a window takes: a character of one group's detail rights, and
// the box that refuses it.
struct WindowRight {
    int rightGroup = -1; // index into core::kRightGroups; -1: no right needed
    int position = 0;    // character of the group's detail-rights text, from 1
    QString refusal = QStringLiteral("你的權限無法使用該項功能!");
    QString title = QStringLiteral("訊息");
};
// The right of `window` opened with `openMode`: the main screen's function for it, else
// the right of the windows that other windows open; nullopt for a window none names.
std::optional<WindowRight> windowRight(const QString& window, const QString& openMode = {});

} // namespace admin
