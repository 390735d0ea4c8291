/*
 * Builds the income statement window and runs its print. The window is a generic report dialog
 * given a field list and a print callback; the callback reads the months and options from the
 * request by field name, so the names in both places have to match. Database errors end the run
 * with a message on the dialog.
 */
#include "accounting/statement_windows.h"

#include "accounting/income_statement.h"
#include "admin/company_store.h"
#include "db/db.h"
#include "report/deliver.h"
#include "ui/messages.h"
#include "ui/report_dialog.h"

#include <QCheckBox>

namespace accounting {

namespace {

const QString kFrom = QStringLiteral("txt年月");
const QString kTo = QStringLiteral("txt年月1");

} // namespace

ui::ReportField statementMonths() {
    ui::ReportField f = ui::ReportField::months(QStringLiteral("年　　月:"), kFrom, kTo,
                                                QStringLiteral("「年月」輸入錯誤!"));
    f.emptyPasses = true;
    return f;
}

void optionsBehind(ui::ReportDialog* d, const QString& toggle, const QStringList& options) {
    for (const QString& o : options)
        d->check(o)->setVisible(false);
    // The lambda copies `options`, because the caller passes a temporary list that is gone by the
    // time the box is toggled. With `d` as the context object, Qt drops the connection when the
    // dialog is destroyed.
    QObject::connect(d->check(toggle), &QCheckBox::toggled, d, [d, options](bool on) {
        for (const QString& o : options)
            d->check(o)->setVisible(on);
    });
}

namespace {

void printIncomeStatement(const ui::ReportRequest& r, ui::ReportDialog& dialog) {
    // The busy cursor is ended before each message and before delivery, so no dialog opens under
    // it.
    ui::BusyCursor busy;
    const StatementPeriod period = MakeStatementPeriod(r.text(kFrom), r.text(kTo));
    QString company;
    try {
        if (!HasIncomeStatementLines(period)) {
            busy.done();
            return dialog.noRows();
        }
        company = admin::LoadCompanyProfile(1).公司名稱.trimmed();
    } catch (const db::Error& e) {
        busy.done();
        return dialog.printError(e.text());
    }
    // Every figure is read before the layout runs; one that cannot be read stops the print.
    IncomeStatementFigures figures;
    try {
        figures = IncomeStatementOf(period, r.checked(QStringLiteral("chk折讓")));
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("查詢錯誤"), ui::Icon::Error}, &dialog);
        return;
    }
    try {
        IncomeStatementReport statement(figures, company, r.checked(QStringLiteral("chk間距")));
        const report::Document doc = statement.run();
        busy.done();
        report::deliver(doc, r.preview(), &dialog, dialog.windowTitle());
    } catch (const std::exception& e) {
        busy.done();
        dialog.printError(QString::fromUtf8(e.what()));
    }
}

} // namespace

ui::ReportDialog* createIncomeStatementWindow() {
    ui::ReportDialogSpec s;
    s.objectName = QStringLiteral("frm損益表");
    s.caption = QStringLiteral("損益表");
    s.fields << statementMonths() << ui::ReportField::check(QStringLiteral("chk選"), QStringLiteral("選項"))
             << ui::ReportField::check(QStringLiteral("chk間距"), QStringLiteral("縮小間距"))
             << ui::ReportField::check(QStringLiteral("chk折讓"), QStringLiteral("退回及折讓要負數顯示"), true);
    auto* d = new ui::ReportDialog(s, printIncomeStatement);
    // Needs the finished dialog, since the check boxes are looked up in it by name. Both options
    // start hidden.
    optionsBehind(d, QStringLiteral("chk選"), {QStringLiteral("chk間距"), QStringLiteral("chk折讓")});
    return d;
}

} // namespace accounting
