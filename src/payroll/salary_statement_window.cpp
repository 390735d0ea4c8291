/*
 * Builds the two payroll report dialogs, the salary statement and the salary transfer list, and
 * hands each out as a single reusable window. Both follow one pattern: a spec describes the
 * fields, an activation callback fills in defaults, and a run callback checks the entries, asks
 * whether any rows match, then builds and delivers the report. The statement dialog also keeps a
 * shared state with the employee list and two name labels, which activation, the Enter key and the
 * run all use. Its run can branch to a workbook export instead of the report layout.
 */
#include "payroll/salary_statement_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "office/desktop.h"
#include "payroll/employee_lists_store.h"
#include "payroll/employee_lookup.h"
#include "payroll/salary_statement_workbook.h"
#include "report/deliver.h"
#include "report/page.h"
#include "ui/code_field.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/report_dialog.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace payroll {

namespace {

// These names tie a field in the spec to its later lookups through box(), choice() and options(),
// so the spec and the callbacks must use the same constant.
const QString kPayFrom = QStringLiteral("txt薪資月份_起");
const QString kPayTo = QStringLiteral("txt薪資月份_末");
// Used by both dialogs with different content: a five-digit pay month in the statement, a pay date
// of up to seven digits in the transfer list.
const QString kMonthBox = QStringLiteral("txt薪資月份");
const QString kKind = QStringLiteral("sopt報表種類");
const QString kAccounts = QStringLiteral("sopt轉帳帳號");

// Index 0 is the lower end and 1 the upper end; the boxes, the name labels and the local bounds in
// runStatement share this index.
QString employeeBound(int i) {
    return ui::arrayName(QStringLiteral("txt員工代號"), i);
}

// The warning comes first because it takes the focus; afterwards the whole text is selected, so
// the next key typed replaces the rejected entry.
void refuseEntry(ui::ReportDialog& dialog, QLineEdit* box, const QString& text) {
    ui::warn(text, QStringLiteral("錯誤"), &dialog);
    box->setFocus();
    box->selectAll();
}

// A pay date: seven digits a real date, anything else a real month with "01" added.
bool checkPayDate(ui::ReportDialog& d, QLineEdit* box) {
    // Padded here as well as on leaving the box, so the check does not depend on editingFinished
    // having fired.
    ui::PadControlDate(box, 7);
    const QString t = box->text().trimmed();
    if (t.size() == 7) {
        if (core::CheckRocDate(t) == 0) return true;
        refuseEntry(d, box, QStringLiteral("「發薪月份」日期輸入錯誤!"));
        return false;
    }
    // 11305 is tested as 1130501. The box keeps the shorter text, and that is what the run takes
    // as its bound.
    if (core::CheckRocDate(t + QStringLiteral("01")) == 0) return true;
    refuseEntry(d, box, QStringLiteral("「薪資月份」日期輸入錯誤!"));
    return false;
}

// The box is also the connection's context object, so the connection ends with the box and the
// captured pointer cannot outlive it.
void padOnLeave(QLineEdit* box, int length) {
    QObject::connect(box, &QLineEdit::editingFinished, box,
                     [box, length] { ui::PadControlDate(box, length); });
}

// The dialog's employees, read once at first activation, departed ones too.
struct StatementDialogState {
    QVector<EmployeeName> employees;
    // Set in newSalaryStatementDialog once the labels exist. The labels belong to their Qt parent,
    // not to this struct.
    QLabel* names[2] = {nullptr, nullptr};

    // Accepts a code or a name. The first match in list order wins, so of two employees with the
    // same name only the earlier is found by name. The pointer goes into employees and is valid
    // only until that list is replaced.
    const EmployeeName* find(const QString& text) const {
        const QString t = text.trimmed();
        if (t.isEmpty()) return nullptr;
        for (const EmployeeName& e : employees)
            if (e.code.trimmed() == t || e.name.trimmed() == t) return &e;
        return nullptr;
    }
};

// The custom titles in use; a failure is reported and the statement goes on without names.
PayItemNames itemNames(QWidget* parent) {
    try {
        return PayItemTitles();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得加減項名稱錯誤"), parent);
        return {};
    }
}

void runStatement(const ui::ReportRequest& r, ui::ReportDialog& d, StatementDialogState& state) {
    // Stops at the first bad box, so the user sees one warning and the focus stays on the box it
    // is about.
    if (!checkPayDate(d, d.box(kPayFrom)) || !checkPayDate(d, d.box(kPayTo))) return;
    QLineEdit* month = d.box(kMonthBox);
    // The month may be left empty; otherwise it must form a real date with 01 added.
    if (!month->text().trimmed().isEmpty() &&
        core::CheckRocDate(month->text().trimmed() + QStringLiteral("01")) != 0)
        return refuseEntry(d, month, QStringLiteral("「薪資月份」日期輸入錯誤!"));

    StatementOptions o;
    // The option's position is cast straight to the enum, so the order of the captions in
    // newSalaryStatementDialog must match the values of StatementKind.
    o.kind = StatementKind(r.choice(kKind));
    o.month = month->text().trimmed();
    o.bounds.dateFrom = d.box(kPayFrom)->text().trimmed();
    o.bounds.dateTo = d.box(kPayTo)->text().trimmed();
    // A bound naming no employee opens that end of the range.
    QString bounds[2];
    for (int i = 0; i < 2; ++i) {
        const EmployeeName* e = state.find(d.box(employeeBound(i))->text());
        // The box is written before its label: changing the box text fires textChanged, which
        // clears the label. A typed name is replaced by its code here, and an unknown entry is
        // blanked so that the screen shows the range really used.
        d.box(employeeBound(i))->setText(e ? e->code.trimmed() : QString());
        state.names[i]->setText(e ? e->name.trimmed() : QString());
        bounds[i] = e ? e->code.trimmed() : QString();
    }
    o.bounds.codeFrom = bounds[0];
    o.bounds.codeTo = bounds[1];
    try {
        ui::BusyCursor busy;
        const PayItemNames names = itemNames(&d);
        // Asked before any titles or layout are prepared, so an empty selection ends with a notice
        // for both the export and the report.
        if (!StatementHasRows(o.bounds)) {
            // The busy cursor is ended before anything that waits for the user, here and in the
            // branches below.
            busy.done();
            d.noRows();
            return;
        }
        o.company = admin::ReportCompanyName();
        o.titles = StatementItemTitles(names, o.bounds);
        if (r.output == ui::ReportOutput::Excel) {
            busy.done();
            ui::ExportTexts t;
            t.objectName = QStringLiteral("frm薪資狀況表轉Excel");
            t.caption = QStringLiteral("薪資狀況表轉Excel");
            t.heading = QStringLiteral("將薪資狀況表轉成Excel檔格式");
            t.defaultPath =
                QDir(office::defaultFolder())
                    .filePath(QStringLiteral("薪資狀況表-") + core::TodayRoc() + QStringLiteral(".xlsx"));
            t.askBeforeReplace = true;
            // The options are captured by value, so the writer works on its own copy of what was
            // checked above.
            ui::ExportDialog dialog(
                t, [o](const QString& path, bool) { return WriteSalaryStatementWorkbook(path, o); }, &d);
            ui::runModal(dialog);
            return;
        }
        SalaryStatementReport layout(o);
        const report::Document doc = layout.run();
        busy.done();
        report::deliver(doc, r.preview(), &d, SalaryStatementReport::documentTitle(o));
    } catch (const db::Error& e) {
        // Database errors carry a QString text; for other exceptions what() is read as UTF-8.
        d.printError(e.text());
    } catch (const std::exception& e) {
        d.printError(QString::fromUtf8(e.what()));
    }
}

} // namespace

ui::ReportDialog* newSalaryStatementDialog(QWidget* parent) {
    // Held by shared pointer because the callbacks below run long after this function has
    // returned.
    auto state = std::make_shared<StatementDialogState>();
    ui::ReportDialogSpec spec{QStringLiteral("frm薪資狀況表"), QStringLiteral("薪資狀況表")};
    spec.excel = true;
    ui::ReportField dates =
        ui::ReportField::range(QStringLiteral("發薪日期:"), kPayFrom, kPayTo, 7, QString());
    dates.keyMode = 1;
    ui::ReportField month = ui::ReportField::text(QStringLiteral("薪資月份:"), kMonthBox, 5);
    month.keyMode = 1;
    spec.fields = {dates,
                   ui::ReportField::range(QStringLiteral("員　　工:"), employeeBound(0), employeeBound(1), 10,
                                          QString()),
                   ui::ReportField::options(
                       QStringLiteral("報表種類:"), kKind,
                       {QStringLiteral("月報"), QStringLiteral("年報"), QStringLiteral("個人年報")}),
                   month};
    spec.firstFocus = kPayFrom;
    spec.activated = [state](ui::ReportDialog& d) {
        try {
            ui::BusyCursor busy;
            // If the read throws, nothing is assigned and the boxes get no defaults.
            state->employees = EmployeeNames();
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("取得所有員工資料錯誤"), &d);
            return;
        }
        if (state->employees.isEmpty()) {
            ui::message(
                {QStringLiteral("請先新增「員工資料」!"), QStringLiteral("訊息"), ui::Icon::Information}, &d);
            return;
        }
        // On 1130620 this gives 1130605 for both ends, while the month box gets 11305, taken from
        // the date 30 days earlier.
        const QString payDate = core::TodayRoc().left(5) + QStringLiteral("05");
        d.box(kPayFrom)->setText(payDate);
        d.box(kPayTo)->setText(payDate);
        d.box(kMonthBox)->setText(core::TodayMinus30Roc().left(5));
        // The first and last list entries make the default range; with a single employee both ends
        // are the same person.
        const EmployeeName ends[2] = {state->employees.first(), state->employees.last()};
        for (int i = 0; i < 2; ++i) {
            d.box(employeeBound(i))->setText(ends[i].code.trimmed());
            state->names[i]->setText(ends[i].name.trimmed());
        }
        d.box(kPayFrom)->setFocus();
        d.box(kPayFrom)->selectAll();
    };
    auto run = [state](const ui::ReportRequest& r, ui::ReportDialog& d) { runStatement(r, d, *state); };
    auto* d = new ui::ReportDialog(spec, run, parent);
    padOnLeave(d->box(kPayFrom), 7);
    padOnLeave(d->box(kPayTo), 7);
    padOnLeave(d->box(kMonthBox), 5);
    // 轉Excel檔 only for 月報.
    if (auto* excel = d->findChild<QPushButton*>(QStringLiteral("ssc轉Excel檔"))) {
        const QList<QRadioButton*> kinds = d->options(kKind);
        for (QRadioButton* o : kinds)
            QObject::connect(o, &QRadioButton::toggled, excel, [excel, first = kinds.value(0)] {
                excel->setEnabled(first && first->isChecked());
            });
    }
    // The labels go to fixed cells, row 2 and columns 4 and 5. Nothing ties these numbers to
    // spec.fields, so check them when the field list changes.
    const int row = 2;
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(d->grid()->parentWidget());
        label->setObjectName(ui::arrayName(QStringLiteral("lbl員工姓名"), i));
        label->setMinimumWidth(ui::twips(1200));
        d->grid()->addWidget(label, row, 4 + i);
        state->names[i] = label;
        QLineEdit* box = d->box(employeeBound(i));
        // A name must not stay beside a code that has since been edited. Code that fills both
        // therefore sets the box first and the label second.
        QObject::connect(box, &QLineEdit::textChanged, label, [label] { label->clear(); });
        ui::onKeyPress(box, [state, box, label, dialog = d](int key) {
            // Only Enter (13) is handled. The key is returned in every case, so this handler does
            // not swallow it.
            if (key != 13) return key;
            if (const EmployeeName* e = state->find(box->text())) {
                box->setText(e->code.trimmed());
                label->setText(e->name.trimmed());
                return key;
            }
            // Typing empties the label, so a name still shown means the text was filled in with it
            // and not edited since. When the pick is cancelled, such text stays and unmatched
            // typing is cleared.
            const QString shown = label->text();
            const std::optional<EmployeeRow> picked = PickEmployee(box->text().trimmed(), dialog);
            if (picked) {
                box->setText(picked->code().trimmed());
                label->setText(picked->name().trimmed());
            } else if (shown.isEmpty()) {
                box->clear();
            }
            return key;
        });
        // After the Enter above, so that it runs first: a code past the box goes no further.
        ui::holdCodeBox(box, QStringLiteral("員工代號"));
    }
    return d;
}

// Needs no shared state: the only entries are one date and the account choice.
ui::ReportDialog* newSalaryTransferDialog(QWidget* parent) {
    ui::ReportDialogSpec spec{QStringLiteral("frm薪資轉帳明細"), QStringLiteral("薪資轉帳明細")};
    ui::ReportField date = ui::ReportField::text(QStringLiteral("發薪日期:"), kMonthBox, 7);
    date.keyMode = 1;
    spec.fields = {date, ui::ReportField::options(
                             QStringLiteral("轉帳帳號:"), kAccounts,
                             {QStringLiteral("有帳號"), QStringLiteral("無帳號"), QStringLiteral("全部")})};
    spec.firstFocus = kMonthBox;
    spec.activated = [](ui::ReportDialog& d) {
        d.box(kMonthBox)->setText(core::TodayRoc().left(5) + QStringLiteral("05"));
        d.box(kMonthBox)->setFocus();
        d.box(kMonthBox)->selectAll();
    };
    auto run = [](const ui::ReportRequest& r, ui::ReportDialog& d) {
        QLineEdit* box = d.box(kMonthBox);
        ui::PadControlDate(box, 7);
        const QString t = box->text().trimmed();
        // A five-digit entry is completed with 01 for this test only; the query and the layout get
        // t as it stands in the box.
        if (core::CheckRocDate(t.size() == 7 ? t : t + QStringLiteral("01")) != 0)
            return refuseEntry(d, box, QStringLiteral("「薪資月份」日期輸入錯誤!"));
        // The captions 有帳號, 無帳號, 全部 stand in the order of the enum values 0, 1, 2, which this cast
        // relies on.
        const auto accounts = TransferAccounts(r.choice(kAccounts));
        try {
            ui::BusyCursor busy;
            if (!TransferListHasRows(t, accounts)) {
                busy.done();
                d.noRows();
                return;
            }
            SalaryTransferReport layout(t, accounts, admin::ReportCompanyName());
            const report::Document doc = layout.run();
            busy.done();
            report::deliver(doc, r.preview(), &d, QStringLiteral("薪資轉帳明細表"));
        } catch (const db::Error& e) {
            d.printError(e.text());
        } catch (const std::exception& e) {
            d.printError(QString::fromUtf8(e.what()));
        }
    };
    auto* d = new ui::ReportDialog(spec, run, parent);
    padOnLeave(d->box(kMonthBox), 7);
    return d;
}

QWidget* createSalaryStatementWindow() {
    // QPointer turns null when the dialog is destroyed, so the next call builds a new one instead
    // of returning a dangling pointer. The dialog has no parent here.
    static QPointer<ui::ReportDialog> instance;
    if (!instance) instance = newSalaryStatementDialog();
    return instance;
}

QWidget* createSalaryTransferWindow() {
    static QPointer<ui::ReportDialog> instance;
    if (!instance) instance = newSalaryTransferDialog();
    return instance;
}

} // namespace payroll
