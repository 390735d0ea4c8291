#pragma once
// The customer master window 客戶管理系統 (frm客戶管理系統): record, list and print pages
// on the record-window frame, the banks dialog and the roster export dialog.

#include "masters/customer_store.h"
#include "ui/record_window.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace ui {
class SheetGrid;
}

namespace masters {

// The billing area's dialog that the customer window opens (set by the application).
struct CustomerWindowHooks {
    std::function<void(QWidget* parent)> billingNotes; // frm客戶請款說明, modal, on SubFormKey
};
CustomerWindowHooks& customerWindowHooks();

class CustomerWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit CustomerWindow(QWidget* parent = nullptr);

    QLineEdit* box(const QString& column) const; // txt<column>
    QFrame* bankMark() const { return lne銀行; }
    QFrame* notesMark() const { return lne請款說明; }
    QLabel* companyLabel() const { return lbl公司別; }
    QWidget* printPage() const { return printPage_; }

    void ShowCustomerPrintPanel();
    void PrintRoster(const QString& action); // "列印", "預覽列印", "轉Excel檔"
    void chooseReport(int index);            // sopt選擇報表(index): 0, 2, 3
    void showBanks();

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    QString newCodeErrorTitle() const override { return QStringLiteral("取得客戶代號流水號錯誤"); }
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Customer fromBoxes() const;
    void buildRecordPage();
    void buildPrintPage();
    void showMarks(const QString& code);

    QMap<QString, QLineEdit*> boxes_;
    Customer loaded_; // as read: an edit save compares it with the stored row
    QFrame* lne銀行 = nullptr;
    QFrame* lne請款說明 = nullptr;
    QLabel* lbl公司別 = nullptr;
    QAction* bankButton_ = nullptr;
    QAction* notesButton_ = nullptr;
    QWidget* printPage_ = nullptr;
    QRadioButton* reports_[4] = {};
    QLabel* optionLabel_ = nullptr;
    QCheckBox* withAddress_ = nullptr;
    QRadioButton* sizes_[2] = {};
    QLineEdit* ranges_[4] = {};
    QLineEdit* closingDay_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* returnButton_ = nullptr;
    int report_ = 0;
};

// frm客戶銀行資料: the banks of the customer in SubFormKey, modal.
class CustomerBanksDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomerBanksDialog(QWidget* parent = nullptr);
    ui::SheetGrid* grid() const { return grid_; }
    int RowCount = 0;
    int LoadBanks();
    int SaveBanks(); // 0 saved, 9 failed

protected:
    void showEvent(QShowEvent* e) override;

private:
    ui::SheetGrid* grid_;
    QPushButton *delete_, *helper_;
    bool FirstActivation = true;
};

} // namespace masters
