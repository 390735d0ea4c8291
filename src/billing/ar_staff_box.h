#pragma once
// A salesperson box of a report window, resolved the way the customer box is:
// Enter takes a code or an exact name from 業務資料 (staff who left included),
// else the staff lookup; at print time a filled box naming nobody stops the run. A code past
// the box is refused in it as every code box refuses one (ui::holdCodeBox).

#include <QObject>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;

namespace ui {
class CodeField;
}

namespace billing {

struct BoxStaff {
    QString code, name;
};

// The staff member whose code is `text`, else the first in code order whose name
// is exactly `text`; nullopt for an empty text or none. Throws db::Error.
std::optional<BoxStaff> findBoxStaff(const QString& text);

class StaffBox : public QObject {
    Q_OBJECT
public:
    StaffBox(QLineEdit* box, QLabel* name, QObject* parent = nullptr);
    void set(const BoxStaff& staff);
    void clear();
    void resolveTyped();
    // The resolved code, "" for an empty box, nullopt (after "查無此業務員: …") for a box naming nobody.
    std::optional<QString> resolveForPrint();
    // The first and the last staff code; false (both empty) when there is none. Throws db::Error.
    static bool fillRange(StaffBox& from, StaffBox& to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    QLabel* label_;
    ui::CodeField* length_; // the box's length, judged as every code box's
};

} // namespace billing
