/*
 * Builds the print controls of an attendance window and turns their state into layout parameters.
 * Clicks run through chooseReport and chooseRange, which keep the chosen index, the checked button
 * and its colours in step; the window can call them too. The window calls prepare on entry, waits
 * for printRequested or returnRequested, and reads the selection through params. The leave kind
 * adds two more controls, whose members stay null or empty for the other kinds.
 */
#include "payroll/attendance_print_panel.h"

#include "core/rocdate.h"
#include "payroll/employee_lookup.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace payroll {

namespace {

// The place of a button in the returned list is the index the choose methods work with. Qt keeps
// radio buttons of one parent exclusive, so each group needs a `box` of its own. The first option
// starts checked.
QList<QRadioButton*> optionGroup(QWidget* box, QBoxLayout* layout, const QString& name,
                                 const QStringList& captions) {
    QList<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], box);
        o->setObjectName(ui::arrayName(name, i));
        o->setChecked(i == 0);
        layout->addWidget(o);
        out << o;
    }
    return out;
}

// The chosen caption blue, the others grey.
void colourChoice(const QList<QRadioButton*>& options) {
    for (QRadioButton* o : options)
        o->setStyleSheet(o->isChecked() ? QStringLiteral("color: #0000FF")
                                        : QStringLiteral("color: #808080"));
}

// Without focus, a click leaves the cursor in the box being typed in; without auto-default, Enter
// in a dialog does not press the button.
QPushButton* panelButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

AttendancePrintPanel::AttendancePrintPanel(const AttendanceKind& kind, QWidget* parent)
    : QWidget(parent), k_(kind) {
    setObjectName(QStringLiteral("pic列印"));
    const bool leave = &kind == &leaveKind();
    auto* grid = new QGridLayout(this);

    auto* reportLabel = new QLabel(QStringLiteral("選擇報表"), this);
    reportLabel->setObjectName(QStringLiteral("Label22"));
    auto* reports = new QGroupBox(this);
    auto* reportLayout = new QHBoxLayout(reports);
    reports_ =
        optionGroup(reports, reportLayout, QStringLiteral("sopt選擇報表"), AttendanceReportCaptions(kind));
    grid->addWidget(reportLabel, 0, 0);
    grid->addWidget(reports, 0, 1, 1, 4);

    auto* rangeLabel = new QLabel(QStringLiteral("條件設定"), this);
    rangeLabel->setObjectName(QStringLiteral("Label21"));
    auto* ranges = new QGroupBox(this);
    auto* rangeLayout = new QHBoxLayout(ranges);
    ranges_ =
        optionGroup(ranges, rangeLayout, QStringLiteral("sopt條件設定"),
                    {QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")});
    single_ = new QLabel(ranges);
    single_->setObjectName(QStringLiteral("lbl列印單筆"));
    single_->setAutoFillBackground(true);
    single_->setMinimumWidth(ui::twips(1500));
    rangeLayout->addWidget(single_);
    grid->addWidget(rangeLabel, 1, 0);
    grid->addWidget(ranges, 1, 1, 1, 4);

    for (int i = 0; i < 3; ++i) {
        auto* b = new QLineEdit(this);
        b->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        // Two dates of seven characters, then the employee text of up to twenty.
        ui::setBoxLength(b, i < 2 ? 7 : 20);
        if (i < 2) {
            ui::filterKeys(b, 1);
            connect(b, &QLineEdit::editingFinished, b, [b] { ui::PadControlDate(b, 7); });
        } else {
            ui::upperKeys(b);
        }
        boxes_[i] = b;
    }
    grid->addWidget(new QLabel(kind.dateColumn + QStringLiteral(":"), this), 2, 0);
    grid->addWidget(boxes_[0], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), this), 2, 2);
    grid->addWidget(boxes_[1], 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("員工姓名:"), this), 3, 0);
    grid->addWidget(boxes_[2], 3, 1, 1, 3);
    auto* pick = panelButton(QStringLiteral("scmd員工"), QStringLiteral("人事視窗"), this);
    grid->addWidget(pick, 3, 4);
    connect(pick, &QPushButton::clicked, this, &AttendancePrintPanel::pickEmployee);
    // The end of the tab chain: the employee box, or the kind box where there is one.
    QWidget* last = boxes_[2];

    // Counts on through the optional leave rows, so the buttons land in row 4, or in row 6 for
    // leave.
    int row = 4;
    if (leave) {
        kind_ = new QComboBox(this);
        kind_->setObjectName(QStringLiteral("cbo請假類別列印"));
        kind_->setEditable(true);
        kind_->setInsertPolicy(QComboBox::NoInsert);
        kind_->addItems(LeaveKinds());
        // An editable box would otherwise start on the first kind and narrow the printout to it;
        // left empty, it lets through every record that has a kind.
        kind_->setCurrentIndex(-1);
        kind_->clearEditText();
        ui::setExempt(kind_); // kept while records are added and browsed
        grid->addWidget(new QLabel(QStringLiteral("請假類別:"), this), row, 0);
        grid->addWidget(kind_, row++, 1, 1, 2);
        last = kind_;

        auto* printer = new QGroupBox(this);
        printer->setObjectName(QStringLiteral("pic印表機"));
        auto* printerLayout = new QHBoxLayout(printer);
        printerLayout->addWidget(new QLabel(QStringLiteral("印表機:"), printer));
        printers_ = optionGroup(printer, printerLayout, QStringLiteral("sopt印表機"),
                                {QStringLiteral("點陣"), QStringLiteral("噴墨、雷射")});
        printer_ = printer;
        grid->addWidget(printer, row++, 1, 1, 4);
    }
    setTabOrder(boxes_[0], boxes_[1]);
    setTabOrder(boxes_[1], boxes_[2]);
    if (last != boxes_[2]) setTabOrder(boxes_[2], last);

    auto* buttons = new QHBoxLayout;
    auto* preview = panelButton(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), this);
    auto* print = panelButton(QStringLiteral("ssc列印"), QStringLiteral("列印"), this);
    auto* back = panelButton(QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"), this);
    for (QPushButton* b : {preview, print, back})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 1, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(5, 1);

    // Connected to clicked, which setChecked does not emit, so the choose methods can set the
    // buttons without calling themselves again.
    for (int i = 0; i < reports_.size(); ++i)
        connect(reports_[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    for (int i = 0; i < ranges_.size(); ++i)
        connect(ranges_[i], &QRadioButton::clicked, this, [this, i] { chooseRange(i); });
    connect(preview, &QPushButton::clicked, this, [this] { emit printRequested(true); });
    connect(print, &QPushButton::clicked, this, [this] { emit printRequested(false); });
    connect(back, &QPushButton::clicked, this, &AttendancePrintPanel::returnRequested);
    // Called once the widgets exist: this gives the captions their first colours and settles
    // whether the printer box shows.
    chooseReport(0);
    chooseRange(0);
}

void AttendancePrintPanel::prepare(const QString& shownNumber) {
    for (QLineEdit* b : boxes_)
        ui::EnableField(b);
    if (kind_) ui::EnableField(kind_);
    single_->setText(shownNumber);
    const QString today = core::TodayRoc();
    // The first five digits are year and month: 1040415 gives 1040401.
    boxes_[0]->setText(today.left(5) + QStringLiteral("01"));
    boxes_[1]->setText(core::MonthEndRoc());
    boxes_[2]->clear();
}

void AttendancePrintPanel::chooseReport(int index) {
    // An index outside the group is ignored, so `report_` keeps naming a real button.
    if (index < 0 || index >= reports_.size()) return;
    report_ = index;
    // Qt does not uncheck the checked button of an exclusive group by itself. Going from 0 to 2,
    // the call on button 0 does nothing and checking button 2 releases it.
    for (int i = 0; i < reports_.size(); ++i)
        reports_[i]->setChecked(i == index);
    colourChoice(reports_);
    // The printer kind matters to the application form only.
    if (printer_) printer_->setVisible(index == 0);
}

void AttendancePrintPanel::chooseRange(int index) {
    if (index < 0 || index >= ranges_.size()) return;
    range_ = index;
    for (int i = 0; i < ranges_.size(); ++i)
        ranges_[i]->setChecked(i == index);
    colourChoice(ranges_);
    QPalette p = single_->palette();
    // The record number shows red while it is what will be printed, grey on silver otherwise. The
    // background is visible because the label fills its own.
    if (index == 0) {
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        p.setColor(QPalette::Window, palette().color(QPalette::Button));
    } else {
        p.setColor(QPalette::WindowText, QColor(128, 128, 128));
        p.setColor(QPalette::Window, ui::silver());
    }
    single_->setPalette(p);
    // Only the date range needs typing, so the cursor goes straight to its first box.
    if (index == 2) boxes_[0]->setFocus();
}

// Fills every field whatever the range is; SelectAttendance reads the ones that belong to the
// chosen range and ignores the rest.
AttendanceLayoutParams AttendancePrintPanel::params(const QString& companyName) const {
    AttendanceLayoutParams p;
    p.selection.range = range_;
    p.selection.number = single_->text().trimmed();
    p.selection.dateFrom = boxes_[0]->text().trimmed();
    p.selection.dateTo = boxes_[1]->text().trimmed();
    p.selection.employee = boxes_[2]->text().trimmed();
    if (kind_) p.selection.leaveKind = kind_->currentText().trimmed();
    // The printer list is empty outside the leave window, which makes this false there; the first
    // option is the dot-matrix one.
    p.halfSheet = !printers_.isEmpty() && printers_[0]->isChecked();
    p.companyName = companyName;
    return p;
}

void AttendancePrintPanel::pickEmployee() {
    const std::optional<EmployeeRow> row = PickEmployee(boxes_[2]->text().trimmed(), this);
    // Nothing picked, or a row without a code, leaves the typed text as it was.
    if (!row || row->code().trimmed().isEmpty()) return;
    // The name goes in, not the code, so the selection matches it as text and not as this one
    // employee.
    boxes_[2]->setText(row->name().trimmed());
    boxes_[2]->setFocus();
}

} // namespace payroll
