/*
 * Builds two report dialogs, the birthday list and the annual-leave statement, each from a field
 * specification and a callback that runs the report. The callback tidies the boxes, refuses a bad
 * entry with the focus on it, and passes printList a selection to test for rows along with a
 * function that makes the report from the same values. The leave dialog also shares an employee
 * list and two name labels among its callbacks, so that a bound can be entered as a code or a
 * name.
 */
#include "payroll/employee_list_dialogs.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "payroll/employee_lists_store.h"
#include "payroll/employee_lookup.h"
#include "payroll/employee_reports.h"
#include "report/deliver.h"
#include "report/page.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <memory>

namespace payroll {

namespace {

// These names both create the fields and find their boxes again through box().
const QString kFrom = QStringLiteral("txt出生月日_起");
const QString kTo = QStringLiteral("txt出生月日_末");
const QString kYear = QStringLiteral("txt年度");

// Reads into the application-wide letterhead through a reference, so each print refreshes that
// shared copy too.
QString companyName() {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    return letterhead.CompanyName.trimmed();
}

// Checks for rows, then previews or prints a layout made over the same selection.
void printList(ui::ReportDialog& dialog, bool preview, const ListSelect& check,
               const std::function<std::unique_ptr<report::Report>(const QString& company)>& make) {
    try {
        // Declared inside the try block, so an exception destroys it before a handler opens its
        // message.
        ui::BusyCursor busy;
        if (!HasRows(check)) {
            busy.done();
            dialog.noRows();
            return;
        }
        // The report, and with it the company name, is made only after the selection has proved to
        // hold rows.
        const std::unique_ptr<report::Report> layout = make(companyName());
        const report::Document doc = layout->run();
        busy.done();
        report::deliver(doc, preview, &dialog, dialog.windowTitle());
    } catch (const db::Error& e) {
        dialog.printError(e.text());
    } catch (const std::exception& e) {
        dialog.printError(QString::fromUtf8(e.what()));
    }
}

// Returns nothing, which lets the run callbacks refuse and leave in one statement.
void refuse(ui::ReportDialog& dialog, QLineEdit* box, const QString& text) {
    ui::warn(text, QStringLiteral("錯誤"), &dialog);
    box->setFocus();
    box->selectAll();
}

} // namespace

ui::ReportDialog* newBirthdayListDialog(QWidget* parent) {
    ui::ReportDialogSpec spec{QStringLiteral("frm壽星明細表"), QStringLiteral("壽星明細表")};
    ui::ReportField range = ui::ReportField::range(QStringLiteral("出生月日:"), kFrom, kTo, 4, QString());
    range.keyMode = 1;
    spec.fields = {range};
    spec.activated = [](ui::ReportDialog& d) {
        // Takes the month out of YYYMMDD: 1130415 gives 04, so the range starts at 0401. The upper
        // bound keeps the last four digits of the month's end, 0430 from 1130430.
        d.box(kFrom)->setText(core::TodayRoc().mid(3, 2) + QStringLiteral("01"));
        d.box(kTo)->setText(core::MonthEndRoc().right(4));
        d.box(kFrom)->setFocus();
        d.box(kFrom)->selectAll();
    };
    auto run = [](const ui::ReportRequest& r, ui::ReportDialog& d) {
        QLineEdit* from = d.box(kFrom);
        QLineEdit* to = d.box(kTo);
        // Padded again here, so that the check does not rely on the boxes having lost the focus
        // first.
        ui::PadControlDate(from, 4);
        ui::PadControlDate(to, 4);
        const QString message = QStringLiteral("「出生月日」日期輸入錯誤!");
        if (!IsMonthDay(from->text().trimmed())) return refuse(d, from, message);
        if (!IsMonthDay(to->text().trimmed())) return refuse(d, to, message);
        // The texts are copied, so the row check and the report work on the same range whatever
        // happens to the boxes.
        const QString a = from->text().trimmed(), b = to->text().trimmed();
        printList(d, r.preview(), BirthdayList(a, b), [a, b](const QString& company) {
            return std::make_unique<BirthdayReport>(a, b, company);
        });
    };
    auto* d = new ui::ReportDialog(spec, run, parent);
    for (QLineEdit* b : {d->box(kFrom), d->box(kTo)})
        QObject::connect(b, &QLineEdit::editingFinished, b, [b] { ui::PadControlDate(b, 4); });
    return d;
}

namespace {

// The leave dialog's employees, read once, and the name labels of its two bounds.
struct LeaveDialogState {
    QVector<EmployeeName> employees;
    QLabel* names[2] = {nullptr, nullptr};

    // Code or name, trimmed, equal to the trimmed text; departed employees too.
    const EmployeeName* find(const QString& text) const {
        // Empty text matches nobody, and of several equal names the first in the list wins. The
        // result points into employees and is valid only until that list is replaced.
        const QString t = text.trimmed();
        if (t.isEmpty()) return nullptr;
        for (const EmployeeName& e : employees)
            if (e.code == t || e.name == t) return &e;
        return nullptr;
    }
};

QString boundName(int i) {
    return ui::arrayName(QStringLiteral("txt員工代號"), i);
}

} // namespace

ui::ReportDialog* newLeaveStatementDialog(QWidget* parent) {
    // Shared ownership keeps the state alive as long as a callback holds it. The labels in it
    // belong to the dialog's widgets, not to the state.
    auto state = std::make_shared<LeaveDialogState>();
    ui::ReportDialogSpec spec{QStringLiteral("frm特休明細表"), QStringLiteral("特休明細表")};
    ui::ReportField year = ui::ReportField::text(QStringLiteral("年　　度:"), kYear, 3);
    year.keyMode = 1;
    spec.fields = {year,
                   ui::ReportField::range(QStringLiteral("員　　工:"), boundName(0), boundName(1), 10, QString()),
                   ui::ReportField::options(QStringLiteral("特休狀況:"), QStringLiteral("sopt特休狀況"),
                                            {QStringLiteral("已休"), QStringLiteral("未休"), QStringLiteral("全部")},
                                            1)};
    spec.firstFocus = kYear;
    // Refills the employee list, then sets the default year and the widest range. If reading fails
    // or there are no employees it stops before touching the boxes.
    spec.activated = [state](ui::ReportDialog& d) {
        try {
            ui::BusyCursor busy;
            state->employees = EmployeeNames();
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("取得所有員工資料錯誤"), &d);
            return;
        }
        if (state->employees.isEmpty()) {
            ui::message({QStringLiteral("請先新增「員工資料」!"), QStringLiteral("訊息"), ui::Icon::Information}, &d);
            return;
        }
        d.box(kYear)->setText(core::TodayRoc().left(3));
        // The first and last entries of the list serve as default bounds, so their order is the
        // order EmployeeNames returns.
        const EmployeeName ends[2] = {state->employees.first(), state->employees.last()};
        for (int i = 0; i < 2; ++i) {
            // The code goes in before the name: changing the box text clears its label through
            // textChanged, so the reverse order would lose the name. The same holds wherever both
            // are set below.
            d.box(boundName(i))->setText(ends[i].code);
            state->names[i]->setText(ends[i].name);
        }
        d.box(kYear)->setFocus();
        d.box(kYear)->selectAll();
    };
    auto run = [state](const ui::ReportRequest& r, ui::ReportDialog& d) {
        QLineEdit* yearBox = d.box(kYear);
        ui::PadControlDate(yearBox, 3);
        const QString y = yearBox->text().trimmed();
        // The year is tested by making it a full date, 113 becoming 1130101; only a result of 9
        // refuses it.
        if (core::CheckRocDate(y + QStringLiteral("0101")) == 9)
            return refuse(d, yearBox, QStringLiteral("「年度」輸入錯誤!"));
        LeaveStatementFilter f;
        f.year = y;
        QString bounds[2];
        for (int i = 0; i < 2; ++i) {
            // Each bound is resolved again from its text, so a typed name is turned into its code.
            // Text that matches no employee empties box and label, and the filter gets an empty
            // bound.
            const EmployeeName* e = state->find(d.box(boundName(i))->text());
            d.box(boundName(i))->setText(e ? e->code : QString());
            state->names[i]->setText(e ? e->name : QString());
            bounds[i] = e ? e->code : QString();
        }
        f.from = bounds[0];
        f.to = bounds[1];
        const int chosen = r.choice(QStringLiteral("sopt特休狀況"));
        // Maps the button's position to the filter's own numbering: the first, 已休, gives 1, the
        // second, 未休, gives 2, and anything else gives 0.
        f.status = chosen == 0 ? 1 : chosen == 1 ? 2 : 0;
        printList(d, r.preview(), LeaveStatement(f), [f](const QString& company) {
            return std::make_unique<LeaveStatementReport>(f, company);
        });
    };
    auto* d = new ui::ReportDialog(spec, run, parent);
    QLineEdit* yearBox = d->box(kYear);
    QObject::connect(yearBox, &QLineEdit::editingFinished, yearBox, [yearBox] { ui::PadControlDate(yearBox, 3); });
    // The name labels beside the bounds; typing in a bound clears its name.
    const int row = 2;
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(d->grid()->parentWidget());
        label->setObjectName(ui::arrayName(QStringLiteral("lbl員工姓名"), i));
        label->setMinimumWidth(ui::twips(1200));
        // The labels sit in columns 4 and 5 of a fixed row that does not follow the specification,
        // so adding or moving a field there means checking this row.
        d->grid()->addWidget(label, row, 4 + i);
        state->names[i] = label;
        QLineEdit* box = d->box(boundName(i));
        QObject::connect(box, &QLineEdit::textChanged, label, [label] { label->clear(); });
        // Enter turns a known code or name into code and name at once. Anything else opens the
        // employee picker with the typed text, and if nothing is picked both box and label are
        // emptied. Other keys pass through unchanged.
        ui::onKeyPress(box, [state, box, label, dialog = d](int key) {
            if (key != 13) return key;
            if (const EmployeeName* e = state->find(box->text())) {
                box->setText(e->code);
                label->setText(e->name);
                return key;
            }
            const std::optional<EmployeeRow> picked = PickEmployee(box->text().trimmed(), dialog);
            box->setText(picked ? picked->code().trimmed() : QString());
            label->setText(picked ? picked->name().trimmed() : QString());
            return key;
        });
        // After the Enter above, so that it runs first: a code past the box goes no further.
        ui::holdCodeBox(box, QStringLiteral("員工代號"));
    }
    return d;
}

// Reuses the dialog while it exists; the QPointer turns null when it is destroyed, and the next
// call then builds a new one.
QWidget* createBirthdayListWindow() {
    static QPointer<ui::ReportDialog> instance;
    if (!instance) instance = newBirthdayListDialog();
    return instance;
}

QWidget* createLeaveStatementWindow() {
    static QPointer<ui::ReportDialog> instance;
    if (!instance) instance = newLeaveStatementDialog();
    return instance;
}

} // namespace payroll
