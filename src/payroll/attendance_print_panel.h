#pragma once
// pic列印 of the attendance windows: the report choice, the range choice (this record,
// all records, dates and employee), the employee text with its pick button, and in
// the leave window the kind box and the printer kind. It only gathers the selection;
// the window prints.

#include "payroll/attendance_layouts.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace payroll {

class AttendancePrintPanel : public QWidget {
    Q_OBJECT
public:
    AttendancePrintPanel(const AttendanceKind& kind, QWidget* parent = nullptr);

    // Entering the panel: the record on screen in lbl列印單筆, this month's first and
    // last day, no employee. The choices keep their last state.
    void prepare(const QString& shownNumber);

    void chooseReport(int index);
    void chooseRange(int index);
    int reportChoice() const { return report_; }
    int rangeChoice() const { return range_; }
    AttendanceLayoutParams params(const QString& companyName) const;

    QLineEdit* rangeBox(int i) const { return boxes_[i]; }
    QLabel* singleLabel() const { return single_; }
    QComboBox* kindBox() const { return kind_; } // leave only

signals:
    void printRequested(bool preview);
    void returnRequested();

private:
    void pickEmployee();

    const AttendanceKind& k_;
    QList<QRadioButton*> reports_, ranges_, printers_;
    int report_ = 0, range_ = 0;
    QLabel* single_;
    QLineEdit* boxes_[3];
    QComboBox* kind_ = nullptr;
    QWidget* printer_ = nullptr;
};

} // namespace payroll
