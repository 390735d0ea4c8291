#pragma once
// frm客戶基本資料_轉檔, frm廠商基本資料_轉檔, frm業務基本資料_轉檔: one window over the
// import runs of a master, its differences kept as data.

#include "import/import_codes.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace import_ {

struct ImportCounts;

class ImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ImportWindow(Master master, QWidget* parent = nullptr);

    void Start();        // cmd開始
    void ChooseSource(); // cmd開啟舊資料庫檔案
    bool running() const { return running_; }

protected:
    void reject() override; // not while a run goes on

private:
    void showCounts(const ImportCounts& c);

    Master master_;
    QButtonGroup* kinds_;
    QLineEdit *source_, *target_;
    QLabel *total_, *imported_, *refused_;
    QListWidget* list_;
    QPushButton *start_, *leave_, *pickSource_;
    int listed_ = 0;
    bool running_ = false;
};

QWidget* createImportWindow(Master master);

} // namespace import_
