/*
 * Shows the selection window for the monthly payment lists and the cost ranking, and the dialog
 * that exports the first list. Printing, preview and export all go through RunReport, which checks
 * the months, gathers the entries into one MonthlyTotalsOptions, makes sure there are rows and
 * only then branches to the dialog or a report. The options are handed on as one value, so the row
 * check and the output work from the same selection.
 */
#include "payables/payment_totals_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "lookups/party_box.h"
#include "payables/payables_store.h"
#include "payables/payment_totals_reports.h"
#include "report/deliver.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/selection_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace payables {

namespace {

const QString kBadMonth = QStringLiteral("「付款年月」日期輸入錯誤!");

// The mode is fixed for the window's lifetime. It sets the caption and the kind that is printed,
// and decides whether processing can be included at all.
class MonthlyTotalsWindow : public ui::SelectionWindow {
public:
    explicit MonthlyTotalsWindow(const QString& mode)
        : ui::SelectionWindow(QStringLiteral("frm每月付款總表"), QStringLiteral("每月付款總表-") + mode),
          mode_(mode) {
        QWidget* c = centralWidget();
        months_ = monthRange(QStringLiteral("付款年月:"), QStringLiteral("txt請款年月_起"),
                             QStringLiteral("txt請款年月_末"), 1);
        months_.caption->setObjectName(QStringLiteral("lbl日期"));
        const CodeRange codes = codeRange(QStringLiteral("廠　　商:"), QStringLiteral("txt廠商代號"),
                                          QStringLiteral("lbl廠商簡稱"), 2);
        for (int i = 0; i < 2; ++i)
            vendors_[i] = new lookups::VendorBox(codes.codes[i], codes.names[i], this);
        withProcessing_ = new QCheckBox(QStringLiteral("含加工"), c);
        withProcessing_->setObjectName(QStringLiteral("chk含加工"));
        grid()->addWidget(withProcessing_, 4, 1);
        // Hidden for 加工, where MonthlyTotalsKind ignores the box anyway.
        withProcessing_->setVisible(mode_ != QStringLiteral("加工"));
        sort_ = sortPanel({QStringLiteral("依合計"), QStringLiteral("依廠商")}, 1, 5);
        layouts_ = options(QStringLiteral("sopt選擇報表"),
                           {QStringLiteral("表1"), QStringLiteral("表2"), QStringLiteral("排行榜")}, 0);
        for (int i = 0; i < layouts_.size(); ++i) {
            grid()->addWidget(layouts_[i], 6, i);
            // layoutChosen uses export_, which is assigned only further down, so nothing may
            // toggle a layout button before the constructor reaches that point.
            connect(layouts_[i], &QRadioButton::toggled, this, [this] { layoutChosen(); });
        }
        export_ = addPrintButtons([this](bool preview) { RunReport(preview, {}); },
                                  {{QStringLiteral("ssc轉Excel檔"), QStringLiteral("轉Excel檔"),
                                    [this] { RunReport(true, QStringLiteral("轉Excel")); }}})
                      .first();
    }

    // An empty target means a report; a non-empty one leads to the export dialog, and preview then
    // has no effect.
    void RunReport(bool preview, const QString& target) {
        if (!checkMonthRange(months_, kBadMonth)) return;
        const bool ranking = layouts_[2]->isChecked();
        try {
            ui::BusyCursor busy;
            MonthlyTotalsOptions o;
            o.kind = MonthlyTotalsKind(mode_, withProcessing_->isChecked());
            o.monthFrom = months_.from->text().trimmed();
            o.monthTo = months_.to->text().trimmed();
            for (int i = 0; i < 2; ++i) {
                const auto code = vendors_[i]->resolveForPrint();
                // Without a usable code the run ends quietly here; the busy cursor is released as
                // the scope is left.
                if (!code) return;
                (i == 0 ? o.vendorFrom : o.vendorTo) = *code;
            }
            o.byTotal = sort_.options[0]->isChecked();
            // The combined run refills this station's work table as the payment window
            // reads it, with the pre-tax amounts; what prints comes from the live views.
            if (o.kind == QStringLiteral("全部")) refillMonthlyPayables({}, {}, true);
            // The ranking counts only vendors with a positive sum, so it needs its own check. An
            // export is tested as a list, whatever layout is chosen, because the workbook holds
            // the list.
            if (!MonthlyTotalsHaveRows(o, ranking && target.isEmpty())) {
                // Ends the busy cursor first, so that the message box does not open under it.
                busy.done();
                ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning},
                            this);
                return;
            }
            o.companyName = admin::ReportCompanyName();
            busy.done();
            if (!target.isEmpty()) {
                ShowMonthlyTotalsExport(o, this);
                return;
            }
            report::Document doc;
            {
                // The inner scope ends the busy cursor once the document is laid out, before the
                // preview or printing starts.
                ui::BusyCursor laying;
                if (ranking) {
                    VendorCostRankingReport r(o);
                    doc = r.run();
                } else {
                    MonthlyTotalsReport r(layouts_[1]->isChecked() ? 2 : 1, o);
                    doc = r.run();
                }
            }
            // Its mode beside the title, as the heading prints it.
            const QString title = ranking ? QStringLiteral("成本排行榜-") : QStringLiteral("每月付款總表-");
            report::deliver(doc, preview, this, title + mode_);
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override {
        // When this returns false the month fields are left as they are.
        if (!lookups::PartyBox::openRange(*vendors_[0], *vendors_[1], this)) return;
        presetThisMonth(months_);
    }

private:
    // A change of layout fires toggled for the button going off and the one going on, so this runs
    // twice; it only derives state from the buttons, and the last call settles it. The workbook
    // exists for 表1 alone, and the ranking has a fixed order, so it needs no sort choice.
    void layoutChosen() {
        export_->setEnabled(layouts_[0]->isChecked());
        sort_.panel->setVisible(!layouts_[2]->isChecked());
    }

    QString mode_;
    MonthRange months_;
    lookups::VendorBox* vendors_[2];
    QCheckBox* withProcessing_;
    SortPanel sort_;
    QList<QRadioButton*> layouts_;
    QPushButton* export_;
};

} // namespace

QWidget* createMonthlyTotalsWindow(const QString& mode) {
    // Any mode other than 加工 becomes 採購, so the window only ever holds one of these two.
    return new MonthlyTotalsWindow(mode == QStringLiteral("加工") ? mode : QStringLiteral("採購"));
}

void ShowMonthlyTotalsExport(const MonthlyTotalsOptions& options, QWidget* parent) {
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm每月付款總表轉Excel");
    t.caption = QStringLiteral("每月付款總表轉Excel");
    t.heading = QStringLiteral("將每月付款總表轉成Excel檔格式");
    t.defaultPath = DefaultMonthlyTotalsPath();
    t.successTitle = QStringLiteral("轉Excel成功");
    t.failureTitle = QStringLiteral("轉Excel錯誤");
    // The callback keeps its own copy of the options and returns the number of rows written, 0
    // when nothing was found.
    ui::ExportDialog dialog(
        t, [options](const QString& path, bool) { return ExportMonthlyTotals(options, path); }, parent);
    ui::runModal(dialog);
}

} // namespace payables
