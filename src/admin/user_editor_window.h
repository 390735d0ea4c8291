#pragma once
// The user editor 使用者設定: a user's name, password and group and detail rights.

#include "admin/users_store.h"

#include <QDialog>
#include <QVector>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QToolBar;

namespace admin {

class UserEditorDialog : public QDialog {
    Q_OBJECT
public:
    // mode "新增" adds a user, "修改" changes `editedName`.
    UserEditorDialog(const QString& mode, const QString& editedName, QWidget* parent = nullptr);

    // Load at the first showing; tests may call it directly.
    void firstActivation();
    void saveAction();
    int SaveEditedUser(); // 0 saved, 1 refused, 9 failed
    bool selfEdit() const { return selfEdit_; }
    QCheckBox* groupBox(int group) const { return groups_[size_t(group)]; }
    QCheckBox* detailBox(int group, int index) const { return details_[size_t(group)].value(index); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillUserNameList();
    void LoadEditedUser();
    void GrantAllRights();
    void applyGroupRule(int group, bool ticked);

    QString mode_, editedName_, LoadedUserName;
    std::optional<UserRecord> loaded_; // the user as read, for the save's stale-record check
    bool selfEdit_ = false;
    bool firstActivation_ = true;
    QComboBox* name_;
    QLineEdit *password_, *confirm_, *admin_;
    QFrame* rightsFrame_;
    QToolBar* toolbar_;
    std::array<QCheckBox*, 13> groups_{};
    std::array<QVector<QCheckBox*>, 13> details_;
};

// Opens the editor modally for an administrator; refuses anyone else with the
// system's message. Returns the dialog's result.
int openUserEditor(const QString& mode, const QString& editedName, QWidget* parent = nullptr);

} // namespace admin
