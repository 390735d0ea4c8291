#pragma once
// Openers of the administration windows, for the main screen and the other areas.
// Each window exists once: asking again returns the open one.

class QString;
class QWidget;

namespace admin {

// User list 系統權限設定 (modeless). Only the logged-in administrator: anyone else is
// refused with "你的權限無法使用該項功能!" and gets nullptr.
QWidget* createUserListWindow(QWidget* parent = nullptr);
// User editor 使用者設定, modal; "新增" or "修改" of `editedName`. Administrator only.
int openUserEditor(const QString& mode, const QString& editedName, QWidget* parent);
// Settings 系統設定, modal, for the maintenance window; returns the dialog's result.
int openSystemSettings(QWidget* parent = nullptr);

// Company profiles 公司基本資料 (modeless) and 公司基本資料1.
QWidget* createCompanyProfileWindow(QWidget* parent = nullptr);
QWidget* createCompanyProfile2Window(QWidget* parent = nullptr);
// Company choice 公司 for the customer window: on 確定 `company` takes "1" or "2".
bool ChooseCompany(QString& company, QWidget* parent = nullptr);

} // namespace admin
