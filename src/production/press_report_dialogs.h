#pragma once
// The two modal dialogs of the daily press report window: the machine
// maintenance notes (frm工作機器保養) and the order picker
// (frm訂單輔助視窗_工作日報). Each gets what it works on as arguments and hands
// its result back as a value.

#include "ui/lookup_dialog.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

class QLineEdit;
class QStatusBar;

namespace production {

using MaintenanceNotes = std::array<QString, 3>;

class MaintenanceDialog : public QDialog {
    Q_OBJECT
public:
    MaintenanceDialog(const MaintenanceNotes& notes, QWidget* parent = nullptr);
    QLineEdit* note(int i) const { return boxes_[i]; }
    MaintenanceNotes notes() const;

private:
    std::array<QLineEdit*, 3> boxes_{};
};

// Shows the dialog modally; the confirmed notes, nullopt when cancelled.
std::optional<MaintenanceNotes> EditMaintenanceNotes(const MaintenanceNotes& notes, QWidget* parent);

class OrderPickerDialog : public ui::LookupDialog {
    Q_OBJECT
public:
    // `text` is the first filter; the order dates run from the first day of the month
    // 30 days back to the end of this month.
    OrderPickerDialog(const QString& text, QWidget* caller = nullptr);

    QLineEdit* filterBox() const { return filter_; }
    QLineEdit* dateBox(int i) const { return dates_[i]; } // 0 from, 1 to
    // Runs the list with the trimmed filter text and the dates (the 確定 button).
    void FillOrderList(const QString& text);
    // The 17 run values of the chosen order; empty when nothing was chosen.
    QStringList picked() const { return picked_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void pickCurrent();

    QLineEdit* filter_;
    std::array<QLineEdit*, 2> dates_{};
    QStatusBar* status_;
    QStringList picked_;
};

// Shows the picker modally; the 17 values of the chosen order, nullopt when none.
std::optional<QStringList> PickPressOrder(const QString& text, QWidget* caller);

} // namespace production
