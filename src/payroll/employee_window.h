#pragma once
// The employee window frm人事管理系統: the master window over the employee
// description, with the daily pay worked out from the monthly pay, the sub-record
// toolbars (Toolbar2, Toolbar3) and their marker lines.

#include "masters/master_window.h"

class QFrame;
class QToolBar;

namespace payroll {

class EmployeeWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit EmployeeWindow(QWidget* parent = nullptr);

    QToolBar* subRecordBar(int i) const { return subBars_[i]; } // Toolbar2, Toolbar3
    QFrame* marker(const QString& key) const;                   // lne學歷 … by key "學歷"

    // The custom pay items' names from the pay settings: a named item shows its label
    // and box, an unnamed one stays hidden (its amount is saved as loaded all the same).
    void LoadCustomPayItemNames();
    // A sub-record button: its dialog, modal, on the employee as loaded; the marker follows.
    void openSubRecord(const QString& key);

protected:
    void firstActivation() override;
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void buildSubRecordBars();
    void hideMarkers();

    QToolBar* subBars_[2] = {nullptr, nullptr};
    QMap<QString, QFrame*> markers_;
};

QWidget* createEmployeeWindow();

} // namespace payroll
