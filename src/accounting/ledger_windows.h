#pragma once
// The ledger master windows: classes and summary phrases are the master window
// over their descriptions; the chart of accounts adds the class pick, the side
// list and the guards of the accounts the program names.

#include "masters/master_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeField;
}

namespace accounting {

class AccountWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit AccountWindow(QWidget* parent = nullptr);
    void pickClass(); // scmd分類視窗

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    bool canDelete(const QString& code) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void fillSides();
    void setClass(const QString& code, const QString& text);
    void buildAccountPrintPage();
    void ShowAccountPrintPanel();
    void buildSideCondition();
    void showSideList(bool shown);

    ui::CodeField* class_ = nullptr; // txt分類代號
    QComboBox* querySide_ = nullptr; // cbo科目借貸查詢, for the side condition
    QLineEdit* printBoxes_[3] = {};  // txt列印範圍(0..2): code, name, class
    QComboBox* printSide_ = nullptr; // cbo科目借貸列印
};

// 摘要說明管理: the master window with its roster rpt摘要說明資料表.
class SummaryWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit SummaryWindow(QWidget* parent = nullptr);

protected:
    void printRoster(bool preview) override;
};

QWidget* createAccountWindow();
QWidget* createAccountClassWindow();
QWidget* createSummaryWindow();

} // namespace accounting
