#pragma once
// frm物料基本資料_轉檔: imports the older system's material file (cr100.dbf) into the
// material master, with the counters and the list of refused codes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace stock::materials {

class MaterialImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit MaterialImportDialog(QWidget* parent = nullptr);

    QLineEdit* pathBox() const { return path_; }
    QLabel* totalLabel() const { return total_; }
    QLabel* refusedLabel() const { return refused_; }
    QLabel* importedLabel() const { return imported_; }
    QListWidget* refusedList() const { return list_; }

    void ChooseFile(); // "..."
    void Start();      // 開始匯入

private:
    QLineEdit* path_;
    QLabel *total_, *refused_, *imported_;
    QListWidget* list_;
    QPushButton *start_, *leave_;
};

QWidget* createMaterialImportDialog();

} // namespace stock::materials
