/*
 * Shows the users in a read-only grid and runs adding, changing and deleting from a toolbar. The
 * rows travel through app::state().UserAdmin.RightsTable: a load replaces that table from the
 * database, then the grid is filled from it. The same channel carries the edit mode and the chosen
 * user name for the editor and the delete. Adding, changing and a confirmed delete each end in a
 * full reload, so the grid is not patched in place.
 */
#include "admin/user_list_window.h"

#include "admin/user_admin_store.h"
#include "admin/user_editor_window.h"
#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace admin {

namespace {
// Entry c - 1 heads grid column c, and FillUserGrid puts column c - 1 of RightsTable under it, so
// this order has to follow the order of that table.
const char* const kHeadings[] = {"管理者", "使用者名稱", "印刷", "生產", "應收", "應付", "基本", "材料",
                                 "報價",   "其它",       "薪資", "發票", "加工", "會計", "維護"};
}

UserListWindow::UserListWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm系統權限設定"));
    setWindowTitle(QStringLiteral("系統權限設定"));
    setAttribute(Qt::WA_DeleteOnClose);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    const struct {
        const char *key, *caption, *tip;
        void (UserListWindow::*action)();
    } buttons[] = {{"add", "   新增   ", "新增", &UserListWindow::AddUser},
                   {"edit", "修改", "修改", &UserListWindow::EditUser},
                   {"del", "刪除", "刪除", &UserListWindow::deleteClicked},
                   {"exit", "離開", "離開(ESC)", nullptr}};
    for (const auto& b : buttons) {
        QAction* a = ui::addToolbarKey(toolbar_, QString::fromUtf8(b.key), QString::fromUtf8(b.caption),
                                       QString::fromUtf8(b.tip));
        // The lambda outlives the constructor and its buttons array, so it captures a copy of the
        // member pointer and not b.
        const auto action = b.action;
        connect(a, &QAction::triggered, this, [this, action] {
            // A null action marks the key that closes the window.
            if (!action) {
                close();
                return;
            }
            // With the window disabled, its toolbar cannot start a second action while the first
            // one waits in a dialog.
            setEnabled(false);
            (this->*action)();
            setEnabled(true);
        });
    }

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    grid_ = new ui::SheetGrid(1, 15, central, QStringLiteral("fml資料"));
    // Adding 0.5 rounds to whole characters: 6 stays 6 and 11.5 becomes 12. Columns 3 to 15 take
    // 6.
    const double widths[] = {6, 11.5};
    for (int c = 1; c <= 15; ++c) {
        grid_->setColText(c, QString::fromUtf8(kHeadings[c - 1]));
        grid_->setColWidthChars(c, int(c <= 2 ? widths[c - 1] + 0.5 : 6));
    }
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The row being left is handed to the highlighter before previousRow_ takes the new one; in
    // the other order its number would be lost.
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this](int row, int) {
        ui::HighlightSheetRow(previousRow_, grid_);
        previousRow_ = row;
    });
    layout->addWidget(grid_);
    auto* legend =
        new QLabel(QStringLiteral("「Y」=有全部權限，「 *」=有部份權限，「  」=無任何權限"), central);
    legend->setObjectName(QStringLiteral("lbl查詢名稱"));
    layout->addWidget(legend);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    auto* frame = new ui::SingleRecordFrame(this);
    frame->onExit([this] { close(); });
    frame->onFirstShow([this] { firstActivation(); });
    resize(ui::twips(11000), ui::twips(6000));
    ui::CenterForm(this);
}

QAction* UserListWindow::button(const QString& key) const {
    return toolbar_->findChild<QAction*>(key);
}

// The flag drops before the load, so a repeated call returns at once. Only the three changing keys
// depend on the administrator test; the exit key stays usable for everybody.
void UserListWindow::firstActivation() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    refresh();
    const auto& rights = app::state().UserRights;
    // AdminUserName is empty after a login without the administrator mark, so the first test keeps
    // two empty names from counting as a match.
    const bool admin =
        !rights.AdminUserName.isEmpty() && IsSameUser(rights.CurrentUserName, rights.AdminUserName);
    for (const char* key : {"add", "del", "edit"})
        button(QString::fromUtf8(key))->setEnabled(admin);
}

// After a successful load the highlight is redone on the rewritten rows, and previousRow_ follows
// the grid's active row, or 1 when none is active. A failed load has already shown its message, so
// only the rows are removed.
void UserListWindow::refresh() {
    if (LoadUsers() == 0) {
        FillUserGrid();
        ui::HighlightSheetRow(previousRow_, grid_);
        previousRow_ = grid_->Row() > 0 ? grid_->Row() : 1;
    } else {
        grid_->setRowCount(0);
    }
}

int UserListWindow::LoadUsers() {
    ui::ClearSheet(grid_);
    ui::SetSheetRowHeight(400, grid_);
    auto& table = app::state().UserAdmin.RightsTable;
    ui::BusyCursor busy;
    try {
        table = LoadRightsTable();
        return 0;
    } catch (const db::Error& e) {
        // One column holding one empty text, so code that reads table[0] still finds a column.
        table = {QStringList{QString()}};
        // Ends the busy cursor first, as the message box waits for the user.
        busy.done();
        ui::error(e.text(), QStringLiteral("取得所有使用者資料錯誤"), this);
        return 9;
    }
}

// The table is stored by column: table[2][0] lands in grid row 1, column 3. The length of the
// first column decides the number of rows.
void UserListWindow::FillUserGrid() {
    const auto& table = app::state().UserAdmin.RightsTable;
    const int rows = table.isEmpty() ? 0 : int(table[0].size());
    grid_->setRowCount(rows);
    // A column that is missing or shorter than the first reads as empty text and not past its end.
    auto cell = [&table](int column, int row) {
        return column < table.size() && row < table[column].size() ? table[column][row] : QString();
    };
    for (int r = 0; r < rows; ++r) {
        grid_->setTextRC(r + 1, 1, AdminMark(cell(0, r)));
        grid_->setTextRC(r + 1, 2, cell(1, r).trimmed());
        for (int c = 2; c < 15; ++c)
            grid_->setTextRC(r + 1, c + 1, RightsMark(cell(c, r)));
    }
    ui::SetSheetRowHeight(400, grid_);
    // An existing active row is kept; otherwise the first cell becomes active, so that
    // currentName() has a row to read.
    if (rows > 0 && grid_->Row() < 1) grid_->SetActiveCell(1, 1);
}

// Reads the name from the grid, not from RightsTable, and gives an empty text when no row is
// active.
QString UserListWindow::currentName() const {
    return grid_->Row() > 0 ? grid_->TextRC(grid_->Row(), 2).trimmed() : QString();
}

int UserListWindow::runEditor(const QString& mode, const QString& name) {
    return openUserEditor(mode, name, this);
}

// The editor's result is not looked at: the list reloads after a cancelled edit as well as after a
// save.
void UserListWindow::AddUser() {
    auto& channel = app::state().UserAdmin;
    channel.UserEditMode = QStringLiteral("新增");
    runEditor(channel.UserEditMode, channel.EditedUserName);
    refresh();
}

void UserListWindow::EditUser() {
    auto& channel = app::state().UserAdmin;
    channel.UserEditMode = QStringLiteral("修改");
    channel.EditedUserName = currentName();
    runEditor(channel.UserEditMode, channel.EditedUserName);
    refresh();
}

void UserListWindow::deleteClicked() {
    // Declining leaves both the data and the grid as they are.
    if (!ui::ask(QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), this)) return;
    DeleteUser();
    refresh();
}

void UserListWindow::DeleteUser() {
    auto& channel = app::state().UserAdmin;
    channel.EditedUserName = currentName();
    ui::BusyCursor busy;
    try {
        // The admin:: prefix is needed because the member function of the same name hides the free
        // one. Two result codes are refusals with their own boxes; every other code is reported as
        // a completed delete.
        const int r = admin::DeleteUser(app::state().UserRights.AdminUserName, channel.EditedUserName);
        busy.done();
        if (r == UserIsActingAdmin)
            ui::inform(QStringLiteral("此使用者是系統管理者, 所以無法刪除!"), QStringLiteral("刪除訊息"),
                       this);
        else if (r == UserDeleteNotAllowed)
            ui::warn(NoRightMessage(), QStringLiteral("刪除訊息"), this);
        else
            ui::inform(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("刪除錯誤"), this);
    }
}

} // namespace admin
