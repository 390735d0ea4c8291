#pragma once
// The vendor window frm廠商管理系統 and the staff window frm業務管理系統: one
// record window over the shared master description, with the vendor's few
// extras (性質 list, automatic fills, mail button, print filters).

#include "masters/vendor_staff_master.h"
#include "ui/record_window.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace masters {

struct RosterRequest;

class VendorStaffWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    enum class Kind { Vendor, Staff };
    // `openMailWindow` shows the vendors' bulk-mail window (vendor only).
    explicit VendorStaffWindow(Kind kind, std::function<void()> openMailWindow = {},
                               QWidget* parent = nullptr);

    const MasterDescription& description() const { return d_; }
    QWidget* box(const QString& field) const; // the box of a field
    QString boxText(const QString& field) const;

    // Print panel: 0 簡易報表1, 1 簡易報表2, 2 詳細報表.
    int reportChoice() const { return reportChoice_; }
    void chooseReport(int index);
    void exportRoster(); // ssc轉Excel檔

    // Where previews and prints go; tests replace it (the document and preview or print).
    std::function<void(const QString& layout, bool preview)> showReport;

protected:
    QStringList recordCodes() override;
    QString newestCode() override;
    bool readRecord(const QString& code) override;
    QString NewCode() override;
    QString newCodeErrorTitle() const override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildRecordPage();
    void buildPrintExtras();
    void FillNatureList();
    void ShowVendorPrintPanel();
    RosterRequest printRequest() const; // the rows the print page chose, and the letterhead
    void setPrintFilters();             // PrintParameters of the chosen rows
    QString layoutName() const;
    MasterRecord record() const;

    Kind kind_;
    const MasterDescription& d_;
    std::function<void()> openMailWindow_;
    QMap<QString, QWidget*> boxes_;
    int reportChoice_ = 0;
    QList<QRadioButton*> reportOptions_, sizeOptions_;
    QWidget *addressPanel_ = nullptr, *sizePanel_ = nullptr;
    QCheckBox* addressCheck_ = nullptr;
    QLineEdit *filterBoxes_[2] = {nullptr, nullptr}, *closingDayFilter_ = nullptr;
    QPushButton* excelButton_ = nullptr;
};

QWidget* createVendorWindow(std::function<void()> openMailWindow);
QWidget* createStaffWindow();

} // namespace masters
