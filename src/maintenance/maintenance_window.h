#pragma once
// 系統維護作業: the entry of every maintenance function, with the compaction,
// backup, password change and half-sheet paper of its own.

#include "maintenance/maintenance_store.h"
#include "maintenance/windows.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace maintenance {

class MaintenanceWindow : public QWidget {
    Q_OBJECT
public:
    explicit MaintenanceWindow(OpenOtherWindow openOther, QWidget* parent = nullptr);

    void LoadLastRunTimes();
    void LoadPrinterSettings();   // 取得印表機資料
    void SavePrinterSettings();   // 儲存印表機資料
    void compactClicked();        // cmd資料重整
    void backupClicked();         // cmd資料備份
    void browseClicked();         // cmd瀏覽
    void changePasswordClicked(); // cmd變更密碼
    void setHalfSheetClicked();   // scmd設定半張紙
    void clearHalfSheetClicked(); // scmd刪除半張紙
    void openDataImport();        // scmd資料匯入

private:
    QPushButton* addButton(QWidget* frame, const QString& name, const QString& caption);
    // A window of a later version, or of another area, by name.
    void openOther(const QString& window, const QString& caption);
    void notInVersion(const QString& caption);
    // Compaction or backup under the wait pointer; shows the stamps and the outcome.
    void runFileWork(const std::function<MaintenanceResult()>& work, const QString& done);

    OpenOtherWindow openOther_;
    QLabel *backupTime_, *compactTime_, *deleteTime_;
    QLineEdit *backupPath_, *oldPassword_, *newPassword_, *confirmPassword_;
};

// The paper choice of the half-sheet setting: the engine's papers, starting at
// `current`. Returns the chosen paper number, or 0 when cancelled.
int ChooseHalfSheetPaper(int current, QWidget* parent);

} // namespace maintenance
