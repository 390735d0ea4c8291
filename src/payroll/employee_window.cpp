/*
 * Adds to the master window what employees need beyond it: daily pay worked out from monthly pay,
 * two toolbars of sub-record buttons with red marker lines, and boxes for the custom pay items.
 * The button's key text ties the parts together, since it names the button, finds its marker in
 * markers_ and selects the dialog and toolbar in openSubRecord. Reading a record sets all the
 * markers at once, while an accepted dialog updates its own. The toolbars are built in the
 * constructor because the later steps expect the markers to exist.
 */
#include "payroll/employee_window.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/state.h"
#include "payroll/employee_reports.h"
#include "payroll/employee_store.h"
#include "payroll/insurance_dialog.h"
#include "payroll/pay_item_store.h"
#include "payroll/subrecord_dialog.h"
#include "report/deliver.h"
#include "report/page.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/record_window.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace payroll {

namespace {

// First index the toolbar, second the button. The texts serve as captions and as keys, so a change
// here must be repeated in openSubRecord and readRecord.
const char* const kSubRecords[2][3] = {{"學歷", "經歷", "特休"}, {"家庭", "勞健保", "調薪"}};

} // namespace

EmployeeWindow::EmployeeWindow(QWidget* parent) : masters::MasterWindow(employeeMaster(), parent) {
    setCloseBoxAsks(true);
    setKeyQuestionOnEnter(true);

    // This runs before buildSubRecordBars, so the font and the blue labels reach the controls of
    // the master page and not the toolbars.
    QFont font(QStringLiteral("新細明體"), 12);
    for (QWidget* w : recordPage()->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QLabel*>(w)) continue;
        w->setFont(font);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, QColor(0, 0, 255));
            l->setPalette(p);
        }
    }

    // The daily pay follows every change of the monthly pay; a shown record's stored
    // daily pay is filled after it and stands. A monthly pay past its box (a figure pasted whole,
    // refused where the box is left) is worked into nothing.
    auto* month = qobject_cast<QLineEdit*>(box(QStringLiteral("月薪")));
    auto* day = qobject_cast<QLineEdit*>(box(QStringLiteral("日薪")));
    connect(month, &QLineEdit::textChanged, this, [month, day] {
        // The month is taken as 30 days: 30000 a month shows 1000 a day. When FigureInput gives no
        // value the daily box keeps what it holds.
        if (const std::optional<QString> text = ui::FigureInput(month))
            ui::ShowWorkedOut(day, core::AmountText(core::Exact::leading(*text).over(core::Exact(30.0), 0)));
    });

    buildSubRecordBars();
    // The width is a minimum, so a wider master page is not cut down, and the centring comes last
    // because it depends on the final size.
    resize(qMax(width(), ui::twips(15600)), ui::twips(9600));
    ui::CenterForm(this);
}

void EmployeeWindow::buildSubRecordBars() {
    auto* side = new QWidget(recordPage());
    side->setObjectName(QStringLiteral("picSubRecords"));
    auto* column = new QVBoxLayout(side);
    for (int b = 0; b < 2; ++b) {
        // b + 2 gives the names Toolbar2 and Toolbar3, while subBars_ is indexed 0 and 1.
        auto* bar = new QToolBar(QStringLiteral("Toolbar%1").arg(b + 2), side);
        bar->setObjectName(QStringLiteral("Toolbar%1").arg(b + 2));
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* marks = new QHBoxLayout;
        marks->setSpacing(0);
        for (int i = 0; i < 3; ++i) {
            const QString key = QString::fromUtf8(kSubRecords[b][i]);
            // The sub-records of the employee stored.
            QAction* a = declareKey(
                ui::addToolbarKey(bar, key, i == 0 ? QStringLiteral("  ") + key + QStringLiteral("  ") : key,
                                  key),
                ui::KeyActs::Record);
            // The key is captured by value because the loop's own string is gone by the time the
            // button is clicked.
            connect(a, &QAction::triggered, this, [this, key] { openSubRecord(key); });
            auto* line = new QFrame(side);
            line->setObjectName(QStringLiteral("lne") + key);
            line->setFrameShape(QFrame::HLine);
            line->setFixedSize(ui::twips(600), 3);
            QPalette p = line->palette();
            p.setColor(QPalette::WindowText, QColor(255, 0, 0));
            line->setPalette(p);
            line->setStyleSheet(QStringLiteral("background: red; border: none;"));
            marks->addWidget(line);
            if (i < 2) marks->addSpacing(ui::twips(i == 0 ? 180 : 150));
            markers_[key] = line;
        }
        marks->addStretch(1);
        bar->setMinimumWidth(bar->sizeHint().width()); // every button shown, none behind the arrow
        column->addWidget(bar);
        column->addLayout(marks);
        subBars_[b] = bar;
    }
    column->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(recordPage()->layout())) grid->addWidget(side, 0, 1, 2, 1);
    hideMarkers();
}

QFrame* EmployeeWindow::marker(const QString& key) const {
    return markers_.value(key);
}

// The common starting state: used after building, before each read and for a new record.
void EmployeeWindow::hideMarkers() {
    for (QFrame* f : markers_)
        f->hide();
}

void EmployeeWindow::firstActivation() {
    LoadCustomPayItemNames();
    MasterWindow::firstActivation();
}

// All four items are hidden first and the named ones shown again, so a repeated call drops an item
// that has lost its name, and a failed read leaves them all hidden.
void EmployeeWindow::LoadCustomPayItemNames() {
    ui::BusyCursor busy;
    const char* const items[4][2] = {
        {"其他加項1", "lbl加項1"}, {"其他加項2", "lbl加項2"}, {"其他減項1", "lbl減項1"}, {"其他減項2", "lbl減項2"}};
    for (const auto& item : items) {
        box(QString::fromUtf8(item[0]))->hide();
        findChild<QLabel*>(QString::fromUtf8(item[1]))->hide();
    }
    PayItemNames names;
    try {
        names = PayItemTitles();
    } catch (const db::Error& e) {
        // The wait cursor is ended before the message box, which would otherwise stand under it
        // until answered.
        busy.done();
        ui::error(e.text(), QStringLiteral("取得加減項名稱錯誤"), this);
        return;
    }
    // Paired with items by index, so both lists must keep the order addition 1, addition 2,
    // deduction 1, deduction 2.
    const QString named[4] = {names.addition1, names.addition2, names.deduction1, names.deduction2};
    for (int i = 0; i < 4; ++i) {
        if (named[i].isEmpty()) continue;
        auto* label = findChild<QLabel*>(QString::fromUtf8(items[i][1]));
        label->setText(named[i] + QStringLiteral(":"));
        label->show();
        box(QString::fromUtf8(items[i][0]))->show();
    }
}

// The button's toolbar is disabled while its dialog is open. The marker changes on acceptance; a
// cancelled dialog leaves it as it was.
void EmployeeWindow::openSubRecord(const QString& key) {
    QToolBar* bar = subBars_[QStringList{"家庭", "勞健保", "調薪"}.contains(key) ? 1 : 0];
    bar->setEnabled(false);
    const QString code = ShownCode.trimmed(); // the stored code, not one typed but unsaved
    if (key == u"勞健保") {
        InsuranceDialog dialog(code, this);
        if (ui::runModal(dialog) == QDialog::Accepted) marker(key)->setVisible(dialog.marked());
    } else {
        // The position in this list is cast to SubRecordKind, so it must follow the enum's order,
        // not that of the buttons: 調薪 is at 3, which is SalaryChanges. A new key has to be added
        // here, or indexOf returns -1.
        static const QStringList kinds{"家庭", "學歷", "經歷", "調薪", "特休"};
        SubRecordDialog dialog(SubRecordKind(kinds.indexOf(key)), code, this);
        if (ui::runModal(dialog) == QDialog::Accepted) marker(key)->setVisible(dialog.hasRows());
    }
    bar->setEnabled(true);
}

bool EmployeeWindow::readRecord(const QString& code) {
    // Hidden before the read, so that a record not found does not leave the previous employee's
    // marks on show.
    hideMarkers();
    if (!MasterWindow::readRecord(code)) return false;
    const EmployeeMarks m = ReadEmployeeMarks(code);
    markers_.value(QStringLiteral("學歷"))->setVisible(m.education);
    markers_.value(QStringLiteral("經歷"))->setVisible(m.experience);
    markers_.value(QStringLiteral("特休"))->setVisible(m.annualLeave);
    markers_.value(QStringLiteral("家庭"))->setVisible(m.family);
    markers_.value(QStringLiteral("勞健保"))->setVisible(m.insurance);
    markers_.value(QStringLiteral("調薪"))->setVisible(m.salaryChanges);
    return true;
}

void EmployeeWindow::newRecordDefaults() {
    MasterWindow::newRecordDefaults();
    hideMarkers();
}

// Returns 1 or 0, not a count of employees: it says whether the chosen range holds anything to
// print.
int EmployeeWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    return HasRows(EmployeeRoster({r.from, r.to})) ? 1 : 0;
}

void EmployeeWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    // The letterhead is read afresh into the shared application state, so the roster takes the
    // company name from this read. The range comes from the same panel that printRowCount asks.
    admin::ReadCompanyLetterhead(letterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    EmployeeRosterReport roster({r.from, r.to}, letterhead.CompanyName.trimmed());
    report::deliver(roster.run(), preview, this, QStringLiteral("人事名冊資料表"));
}

QWidget* createEmployeeWindow() {
    // One window at a time: the QPointer turns null when the window is destroyed, and the next
    // call then creates a new one.
    static QPointer<EmployeeWindow> instance;
    if (!instance) instance = new EmployeeWindow;
    return instance;
}

} // namespace payroll
