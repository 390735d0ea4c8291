#pragma once
// The employee's sub-record dialogs (frm人事家庭, frm人事學歷, frm人事經歷, frm人事調薪,
// frm人事特休): one grid of the list's columns, 確定 saves the list, 取消 drops it,
// 明細刪除 removes a counted row. One class; the columns and rules come as data.

#include "payroll/employee_subrecords.h"

#include <QDialog>

class QPushButton;

namespace ui {
class SheetGrid;
class SingleRecordFrame;
} // namespace ui

namespace payroll {

class SubRecordDialog : public QDialog {
    Q_OBJECT
public:
    SubRecordDialog(SubRecordKind kind, const QString& code, QWidget* parent = nullptr);
    ~SubRecordDialog() override;

    ui::SheetGrid* grid() const { return grid_; }
    int RowCount = 0; // grid rows from row 1 that hold records
    // After 確定: whether the list now holds rows (the master's marker).
    bool hasRows() const { return RowCount > 0; }

    void load();
    void confirm();   // scmd確定
    void deleteRow(); // scmd刪除

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool columnRefuses(int key) const; // the active column's typing filter
    bool yearLocked(int row) const;
    int columnOf(const char* field) const; // 1-based, 0 when absent
    void onKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onClick(int row, int col);
    void recompute(int row);
    void refreshDelete();
    SubRows gridRows() const;

    SubRecordKind kind_;
    const SubRecordTable& table_;
    QString code_;
    SubRows loaded_;
    ui::SheetGrid* grid_;
    QPushButton* delete_;
    ui::SingleRecordFrame* frame_;
};

} // namespace payroll
