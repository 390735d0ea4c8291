#pragma once
// The pay-run window frm薪資發放系統 on the record-window frame: one pay record per
// employee and pay date, computed from the employee's rates and the attendance of
// that pay date, moved through in pay-number order, saved and deleted with its
// salary voucher.

#include "payroll/pay_item_store.h"
#include "payroll/pay_rules.h"
#include "payroll/pay_store.h"
#include "ui/record_window.h"

#include <QMap>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;

namespace ui {
class CodeField;
}

namespace payroll {

class PayRunWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit PayRunWindow(QWidget* parent = nullptr);

    // Window state by its names.
    QString ShownPayNumber() const { return ShownCode; }
    QString LastPayDate;
    bool LoadingRecord = false;
    PayRates EmployeeRates;

    QLineEdit* box(const QString& name) const;   // "txt本薪"
    QLabel* label(const QString& name) const;    // "lbl加班1"
    QComboBox* payKindBox() const { return payKind_; }
    QComboBox* employeeList() const { return queryEmployees_; } // cbo員工代號 of the query page
    QComboBox* printEmployeeList() const { return printEmployees_; }
    ui::CodeField* employeeField() const { return employee_; }
    QToolBar* accountsBar() const { return toolbar2_; }
    ui::CodeField* accountField(int i) const { return accounts_[i]; } // 0 debit, 1 credit
    const PayItemNames& itemTitles() const { return titles_; }

    // The pay date's Enter: checked, then days due, days present and voucher date.
    void PayDateEntered();
    // Fills the record from a chosen employee (rates, fixed amounts, sums, totals).
    void FillFromEmployee(const EmployeeRow& employee);
    void SumOvertimeAndLateness(const QString& employeeCode, const QString& payDate);
    void SumLeave(const QString& employeeCode, const QString& payDate);
    void RecomputePayTotals();
    // The worked-out figures from the boxes as they stand.
    QString basePayText() const;
    void showPayNumber();
    PayTotalsResult totalsOnScreen() const;
    bool refuseUnfitFigures();
    void LoadPayItemTitles();
    // The accounts of the latest pay record, or the defaults, into the two boxes.
    void LoadPreviousAccounts();
    // Toolbar2 "會計科目": both accounts through the posting-accounts dialog.
    void EditAccounts();
    // Fills an employee list (an empty item first) and presets the print range; 0 filled,
    // 1 no employees, 9 failed after its message.
    int FillEmployeeList(QComboBox* list);

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    void removeRecord(const QString& code) override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void afterEditSaved() override;
    void firstActivation() override;

private:
    QLineEdit* addBox(const QString& field, int maxLength = 10);
    void buildHeader(QGridLayout* grid);
    void buildAdditions(QGridLayout* grid);
    void buildDeductions(QGridLayout* grid);
    void buildTotals(QGridLayout* grid);
    void buildPrintPage();
    void wireReactions();
    void resetPayKinds();
    void clearRecordState();
    void payKindChosen();
    void daysPresentChanged();
    void quantityChanged(const QString& quantity, const QString& amount, double PayRates::*rate);
    void showCustomItem(int index, const QString& title);
    void enterPrintPage();
    void choosePrintRange(int index);
    void pickRangeEmployee(int index);
    PayRecord recordOnScreen() const;
    void focusBox(const QString& name);

    QMap<QString, QLineEdit*> boxes_;
    QMap<QString, QLabel*> labels_;
    ui::CodeField* employee_ = nullptr;
    ui::CodeField* accounts_[2] = {nullptr, nullptr};
    std::optional<PayRecord> loaded_; // the shown record as read, for the save to compare
    QComboBox* payKind_ = nullptr;
    QComboBox* queryEmployees_ = nullptr;
    QComboBox* printEmployees_ = nullptr;
    QLineEdit* printPayDate_ = nullptr;
    QToolBar* toolbar2_ = nullptr;
    PayItemNames titles_;

    // The query page and the payslips (pay_query_page.cpp, payslip_print.cpp).
public:
    // From the print page (empty pay number) or for the record on screen; shows its messages.
    void PrintPaySlips(bool preview, const QString& payNumber);
    void OpenMarginDialog();
    QLineEdit* queryToBox() const { return queryTo_; } // txt查詢內容(1)

protected:
    QuerySpec BuildQuery() override;

private:
    void setupQueryPage();
    void wirePayslips();
    QLineEdit* queryTo_ = nullptr;
};

QWidget* createPayRunWindow();

} // namespace payroll
