#pragma once
// frm人事勞健保: one employee's six insurance enrolments (date and amount) and the
// transfer-out date, kept in the employee's own row.

#include <QDialog>
#include <QStringList>
#include <optional>

class QLineEdit;

namespace ui {
class SingleRecordFrame;
}

namespace payroll {

class InsuranceDialog : public QDialog {
    Q_OBJECT
public:
    // The employee's code as the master window loaded it.
    explicit InsuranceDialog(const QString& code, QWidget* parent = nullptr);

    QLineEdit* box(const QString& column) const; // txt<column>
    // After 確定: whether the boxes as saved hold insurance data (the master's marker).
    bool marked() const { return marked_; }

    void load();
    void confirm(); // scmd確定: checks and saves; closes when saved

private:
    QString code_;
    QList<QLineEdit*> boxes_; // in tab order
    std::optional<QStringList> loaded_;
    bool marked_ = false;
    ui::SingleRecordFrame* frame_ = nullptr;
};

} // namespace payroll
