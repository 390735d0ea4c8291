#pragma once
// The user list 系統權限設定: every user with the administrator mark and the
// group-rights marks; adding, changing (through the user editor) and deleting users.

#include <QMainWindow>

class QToolBar;

namespace ui {
class SheetGrid;
}

namespace admin {

class UserListWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit UserListWindow(QWidget* parent = nullptr);

    void firstActivation();
    void refresh();
    void AddUser();
    void EditUser();
    void deleteClicked(); // asks, then DeleteUser and the refresh
    ui::SheetGrid* grid() const { return grid_; }
    QAction* button(const QString& key) const;

private:
    int LoadUsers();
    void FillUserGrid();
    void DeleteUser();
    QString currentName() const;
    // The editor for tests; the list waits for it.
    virtual int runEditor(const QString& mode, const QString& name);

    bool firstActivation_ = true;
    int previousRow_ = 1;
    QToolBar* toolbar_;
    ui::SheetGrid* grid_;
};

} // namespace admin
