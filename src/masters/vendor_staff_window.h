#pragma once
// The vendor window frm廠商管理系統 and the staff window frm業務管理系統: the master
// window over their descriptions, with their print pages (report choices, the
// vendor's filters and mail button, the workbook export).

#include "masters/master_window.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace masters {

struct RosterRequest;

class VendorStaffWindow : public MasterWindow {
    Q_OBJECT
public:
    enum class Kind { Vendor, Staff };
    explicit VendorStaffWindow(Kind kind, QWidget* parent = nullptr);

    // Print panel: 0 簡易報表1, 1 簡易報表2, 2 詳細報表.
    int reportChoice() const { return reportChoice_; }
    void chooseReport(int index);
    void exportRoster(); // ssc轉Excel檔

    // Where previews and prints go; tests replace it (the document and preview or print).
    std::function<void(const QString& layout, bool preview)> showReport;

protected:
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void buildPrintExtras();
    void ShowVendorPrintPanel();
    RosterRequest printRequest() const; // the rows the print page chose, and the letterhead
    void setPrintFilters();             // PrintParameters of the chosen rows
    QString layoutName() const;

    Kind kind_;
    int reportChoice_ = 0;
    QList<QRadioButton*> reportOptions_, sizeOptions_;
    QWidget *addressPanel_ = nullptr, *sizePanel_ = nullptr;
    QCheckBox* addressCheck_ = nullptr;
    QLineEdit *filterBoxes_[2] = {nullptr, nullptr}, *closingDayFilter_ = nullptr;
    QPushButton* excelButton_ = nullptr;
};

QWidget* createVendorWindow();
QWidget* createStaffWindow();

} // namespace masters
