#pragma once
// 資料匯出: the window that asks which master and which file, then writes it.

#include "maintenance/master_export_store.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QRadioButton;

namespace maintenance {

class MasterExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit MasterExportDialog(QWidget* parent = nullptr);
    int choice() const;
    // The file dialog; empty when cancelled. Tests replace it.
    std::function<QString(const MasterExportChoice&)> chooseFile;
    void ExportMasterFile(); // scmd確定

private:
    QRadioButton* options_[3];
    QPushButton *start_, *leave_;
};

} // namespace maintenance
