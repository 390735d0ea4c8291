#pragma once
// frm排程表選擇畫面 ("排程表選擇"): the layout chooser of the schedule sheets. It
// offers the layouts of one orientation, "表尾不列印", print and preview; the
// footer switch goes to the layout as a parameter of the print.

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace production {

class ScheduleLayoutChooser : public QDialog {
    Q_OBJECT
public:
    // orientation: "直印" shows 表1 and 表2 (options 0, 1), anything else 表1 … 表5 (2 … 6).
    ScheduleLayoutChooser(const QString& orientation, const QString& scheduleNumber, QWidget* parent = nullptr);

    int chosenOption() const; // -1 when none of the shown group is chosen
    void PrintSchedule(bool preview);

private:
    QString orientation_, number_;
    QRadioButton* options_[7] = {};
    QCheckBox* noFooter_;
};

} // namespace production
