// The print page of frm工作日報作業: the daily sheet (portrait or landscape) for the report
// on screen, all reports or a number range, and the detail list of a date range, press
// and shift; previewed or printed.

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "db/db.h"
#include "production/press_report_layouts.h"
#include "production/press_report_print_store.h"
#include "production/press_report_window.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace production {

namespace {
// Limits the box to seven characters, the length of a ROC date such as 1130401.
QLineEdit* printDateBox(const QString& name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, 7);
    return b;
}
} // namespace

// Adds this window's choices to the frame's print panel and takes over its print signal. The group
// boxes have to exist before chooseReport(0) runs, because that call shows and hides them.
void PressReportWindow::buildPrintPage() {
    ui::PrintPanel* panel = printPanel();
    auto* layout = qobject_cast<QBoxLayout*>(panel->layout());
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), panel);
    auto* reportRow = new QHBoxLayout(reports);
    const char16_t* reportCaptions[] = {u"工作日報表", u"工作明細表"};
    for (int i = 0; i < 2; ++i) {
        reportChoice_[i] = new QRadioButton(QString::fromUtf16(reportCaptions[i]), reports);
        reportChoice_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        reportRow->addWidget(reportChoice_[i]);
        // clicked is emitted for a user's click but not for setChecked, so chooseReport can check
        // the button itself without calling itself again.
        connect(reportChoice_[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    dailySpan_ = new QGroupBox(QStringLiteral("列印格式"), panel);
    dailySpan_->setObjectName(QStringLiteral("span日報表"));
    auto* layoutRow = new QHBoxLayout(dailySpan_);
    const char16_t* layoutCaptions[] = {u"直印", u"橫印"};
    for (int i = 0; i < 2; ++i) {
        layoutChoice_[i] = new QRadioButton(QString::fromUtf16(layoutCaptions[i]), dailySpan_);
        layoutChoice_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt列印格式"), i));
        layoutRow->addWidget(layoutChoice_[i]);
    }
    detailSpan_ = new QGroupBox(panel);
    detailSpan_->setObjectName(QStringLiteral("span明細表"));
    auto* g = new QGridLayout(detailSpan_);
    g->addWidget(new QLabel(QStringLiteral("日　　期:"), detailSpan_), 0, 0);
    for (int i = 0; i < 2; ++i) {
        // These object names count from 1 (txt日期1, txt日期2), while the radio arrays above pass
        // their zero-based index to arrayName.
        printDate_[i] = printDateBox(QStringLiteral("txt日期%1").arg(i + 1), detailSpan_);
        ui::filterKeys(printDate_[i], 1);
        QLineEdit* box = printDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 0); });
        // The two boxes land in columns 1 and 3. Column 2 is left for the ～ label, and the combo
        // boxes below span columns 1 to 3 to match.
        g->addWidget(box, 0, 1 + 2 * i);
    }
    g->addWidget(new QLabel(QStringLiteral("～"), detailSpan_), 0, 2);
    pressPrint_ = new QComboBox(detailSpan_);
    pressPrint_->setObjectName(QStringLiteral("cbo車別列印"));
    shiftPrint_ = new QComboBox(detailSpan_);
    shiftPrint_->setObjectName(QStringLiteral("cbo班別列印"));
    for (QComboBox* c : {pressPrint_, shiftPrint_})
        ui::setExempt(c);
    g->addWidget(new QLabel(QStringLiteral("機　　號:"), detailSpan_), 1, 0);
    g->addWidget(pressPrint_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("班　　別:"), detailSpan_), 2, 0);
    g->addWidget(shiftPrint_, 2, 1, 1, 3);
    // After the first two inserts the panel's own first item has moved to index 2, so inserting at
    // 3 puts the detail group directly below it. If the panel has no box layout, the groups remain
    // its children but are not placed.
    if (layout) {
        layout->insertWidget(0, reports);
        layout->insertWidget(1, dailySpan_);
        layout->insertWidget(3, detailSpan_);
    }
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(panel->rangeBox(i));
    reportChoice_[0]->setChecked(true);
    layoutChoice_[0]->setChecked(true);
    // setChecked emits no clicked signal, so the starting visibility has to be set by this direct
    // call.
    chooseReport(0);

    // The print keys run this window's documents, not the frame's roster.
    disconnect(panel, &ui::PrintPanel::printRequested, this, nullptr);
    // The connection has to follow the disconnect, which drops every printRequested link to this
    // window and would take this one with it. Any kind other than 預覽列印 goes to the printer.
    connect(panel, &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintDailyReport(kind == QStringLiteral("預覽列印")); });
    // Every opening through this action resets the detail dates to the current month, replacing
    // what was typed before. With today as 1130415, left(5) gives 11304 and the start becomes
    // 1130401; the end is the month's last day.
    setAction(QStringLiteral("print"), [this] {
        ShowPrintPanel();
        printDate_[0]->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
        printDate_[1]->setText(core::MonthEndRoc());
    });
}

// Shows the inputs that belong to the chosen report. The detail list takes its own dates, press
// and shift and never reads the panel's number range, so that group is hidden for it.
void PressReportWindow::chooseReport(int i) {
    reportChoice_[i]->setChecked(true);
    dailySpan_->setVisible(i != 1);
    detailSpan_->setVisible(i == 1);
    // The group box itself is not at hand, so it is reached as the parent of its first radio
    // button. If no such button is found, the step is skipped.
    if (auto* conditions = printPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 0)))
        conditions->parentWidget()->setVisible(i != 1);
}

// Checks for rows before building a layout, so an empty selection ends in a message and not in a
// blank report. Both branches leave a layout and a title for the shared preview and print step at
// the end.
void PressReportWindow::PrintDailyReport(bool preview) {
    try {
        ui::BusyCursor busy;
        std::unique_ptr<report::Report> layout;
        QString title;
        // The letterhead is read into the shared state on every run, and it must come before the
        // company name is taken from there.
        admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
        const QString company = app::state().CompanyLetterhead.CompanyName.trimmed();
        if (!reportChoice_[1]->isChecked()) {
            const bool landscape = layoutChoice_[1]->isChecked();
            // The same line count goes to fillDailySheetRows and to DailySheetLayout. They have to
            // agree, or the prepared rows would not fit the page layout that prints them.
            const int lines = landscape ? kLandscapeLines : kPortraitLines;
            const ui::PrintPanel::Range r = printPanel()->range();
            DailySheetChoice choice;
            // The panel packs its choice into the range: from "-8" means one report whose number
            // is in to, "-9" means all, and anything else is a real range. For example, {"-8",
            // "A100"} selects report A100 alone.
            if (r.from == u"-8") {
                choice.which = DailySheetChoice::One;
                choice.number = r.to;
            } else if (r.from == u"-9") {
                choice.which = DailySheetChoice::All;
            } else {
                choice.which = DailySheetChoice::Range;
                choice.from = r.from;
                choice.to = r.to;
            }
            // The rows are prepared before they are read, with the same choice for both calls.
            fillDailySheetRows(choice, lines);
            const db::ListRows rows = dailySheetRows(choice);
            if (rows.rows.isEmpty()) {
                busy.done();
                ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
                return;
            }
            layout = std::make_unique<DailySheetLayout>(rows, landscape, lines, company);
            title = core::RangeTitle(QStringLiteral("工作日報表"), r.from, r.to);
        } else {
            DetailListFilter f{printDate_[0]->text().trimmed(), printDate_[1]->text().trimmed(),
                               pressPrint_->currentText().trimmed(), shiftPrint_->currentText().trimmed()};
            auto& p = app::state().PrintParameters;
            p.PrintDateFrom = f.dateFrom;
            // An open end date becomes 9999999 only in the shared print parameters; f keeps the
            // empty text, and that is what detailListCount and the layout receive. The parameters
            // are set even when no rows are found.
            p.PrintDateTo = f.dateTo.isEmpty() ? QStringLiteral("9999999") : f.dateTo;
            p.PrintRangeFrom = f.press;
            p.PrintRangeTo = f.shift;
            if (detailListCount(f) == 0) {
                busy.done();
                ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
                return;
            }
            layout = std::make_unique<DetailListLayout>(f, company);
            title = QStringLiteral("工作日報明細表");
        }
        if (preview) {
            // The preview document is laid out while the busy cursor is still on. It is a local
            // object, so a showPreview hook gets a reference that is valid only during the call.
            const report::Document doc = layout->run();
            busy.done();
            if (showPreview)
                showPreview(doc, title);
            else
                ui::runModal(report::PreviewWindow(doc, this, title));
        } else {
            // The busy state ends first here, because printWithDialog opens a dialog that waits
            // for the user.
            busy.done();
            report::printWithDialog(*layout, this, title);
        }
    } catch (const std::exception& e) {
        // Database errors bring their own text; other standard exceptions show what() read as
        // UTF-8. busy was declared inside the try block, so it is already destroyed when this
        // message appears.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::inform(dbError ? dbError->text() : QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

} // namespace production
