#pragma once
// The attendance record windows on the record-window frame: overtime (frm加班作業系統),
// leave (frm請假作業系統) and lateness (frm遲到扣款作業), their differences held by an
// AttendanceKind. A new
// record takes today's date and the 5th of next month as its pay date; its number is
// drawn when it is saved.

#include "payroll/attendance_store.h"
#include "ui/record_window.h"

#include <QMap>

class QLineEdit;

namespace ui {
class CodeField;
}

namespace payroll {

class AttendancePrintPanel;

class AttendanceWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit AttendanceWindow(const AttendanceKind& kind, QWidget* parent = nullptr);

    const AttendanceKind& kind() const { return k_; }
    QLineEdit* box(const QString& column) const { return boxes_.value(column); }
    ui::CodeField* employeeField() const { return employee_; }
    AttendanceRecord typed() const; // the record panel as typed
    AttendancePrintPanel* attendancePrintPanel() const { return print_; }

    void ShowAttendancePrintPanel();
    // Checks that the panel's selection holds a record, then previews or prints the
    // chosen layout; failures are shown titled "印表錯誤".
    void PrintAttendance(bool preview);

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    void settleFigures() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;

private:
    // `workedOut`: the window writes the box a figure it works out, shown as worked out.
    QLineEdit* addBox(const QString& column, const QString& label, int maxLength, int keyMode,
                      const QString& unit = {}, bool workedOut = false);
    void dateEntered();
    void computeOvertime();
    void setupQueryPanel();
    void fillKinds();

    const AttendanceKind& k_;
    QMap<QString, QLineEdit*> boxes_;
    ui::CodeField* employee_ = nullptr;
    class QComboBox* kinds_ = nullptr; // leave only
    AttendancePrintPanel* print_ = nullptr;
    class QGridLayout* grid_ = nullptr;
    int row_ = 0;
    AttendanceRecord loaded_, pending_;
};

QWidget* createOvertimeWindow();
QWidget* createLeaveWindow();
QWidget* createLatenessWindow();

} // namespace payroll
