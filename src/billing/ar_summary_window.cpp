// frm每月請款總表 and its workbook export frm每月請款總表轉Excel.

#include "admin/company_store.h"
#include "billing/ar_monthly_export.h"
#include "billing/ar_report_windows.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "lookups/party_box.h"
#include "office/workbook.h"
#include "report/deliver.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/selection_window.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace billing {

namespace {

// The selection window for 表1 to 表3 and the 排行榜, for one kind of work fixed at construction.
// Preview, printing and the Excel button all pass through PrintSummary, so they share the same
// month check, customer resolution and filter. The kind goes into the caption, the filter and the
// title of the delivered document.
class MonthlySummaryWindow : public ui::SelectionWindow {
public:
    explicit MonthlySummaryWindow(const QString& kind)
        : ui::SelectionWindow(QStringLiteral("frm每月請款總表"), QStringLiteral("每月請款總表-") + kind),
          kind_(kind) {
        months_ = monthRange(QStringLiteral("請款年月:"), QStringLiteral("txt請款年月_起"),
                             QStringLiteral("txt請款年月_末"), 1);
        const CodeRange codes = codeRange(QStringLiteral("客　　戶:"), QStringLiteral("txt客戶代號"),
                                          QStringLiteral("lbl客戶簡稱"), 2);
        // Index 0 is the start of the customer range and index 1 its end; PrintSummary and
        // firstActivation rely on that order.
        for (int i = 0; i < 2; ++i)
            customers_[i] = new lookups::CustomerBox(codes.codes[i], codes.names[i], this);
        sort_ = sortPanel({QStringLiteral("依合計"), QStringLiteral("依客戶")}, 1, 4);
        layouts_ = options(
            QStringLiteral("sopt選擇報表"),
            {QStringLiteral("表1"), QStringLiteral("表2"), QStringLiteral("表3"), QStringLiteral("排行榜")},
            0);
        // layoutChosen uses export_, which is set only further down, so no layout may be toggled
        // between this connection and that assignment.
        for (int i = 0; i < layouts_.size(); ++i) {
            grid()->addWidget(layouts_[i], 5, i);
            connect(layouts_[i], &QRadioButton::toggled, this, [this] { layoutChosen(); });
        }
        export_ = addPrintButtons([this](bool preview) { PrintSummary(preview, {}); },
                                  {{QStringLiteral("ssc轉Excel檔"), QStringLiteral("轉Excel檔"),
                                    [this] { PrintSummary(true, QStringLiteral("轉Excel")); }}})
                      .first();
    }

    // An empty exportRequest means preview or print; any other text leads to the export dialog,
    // and preview then plays no part. A db::Error from any step in the try block is reported here
    // and ends the run.
    void PrintSummary(bool preview, const QString& exportRequest) {
        if (!checkMonthRange(months_, QStringLiteral("「請款年月」日期輸入錯誤!"))) return;
        const bool ranking = layouts_[3]->isChecked();
        try {
            ui::BusyCursor busy;
            MonthlySummaryFilter f;
            f.kind = kind_;
            f.monthFrom = months_.from->text().trimmed();
            f.monthTo = months_.to->text().trimmed();
            for (int i = 0; i < 2; ++i) {
                const auto code = customers_[i]->resolveForPrint();
                // No value means the box could not be resolved, so the run ends before any rows
                // are looked for.
                if (!code) return;
                (i == 0 ? f.customerFrom : f.customerTo) = *code;
            }
            f.byTotal = sort_.options[0]->isChecked();
            // The ranking's own row check applies only when the ranking itself is to be laid out;
            // an export is checked against the summary's rows, whichever layout is chosen.
            if (!MonthlySummaryHasRows(f, ranking && exportRequest.isEmpty())) {
                busy.done();
                ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning},
                            this);
                return;
            }
            const QString company = admin::ReportCompanyName();
            const SummaryMargins margins = ReadSummaryMargins();
            // The wait cursor ends here because the export dialog waits for the user; laying out a
            // report starts its own.
            busy.done();
            if (!exportRequest.isEmpty()) {
                ShowMonthlySummaryExport(f, company, this);
                return;
            }
            report::Document doc;
            {
                // This cursor lives only as long as the block, so it is gone before deliver opens
                // a preview or prints.
                ui::BusyCursor laying;
                if (ranking) {
                    TurnoverRankingReport r(f, company);
                    doc = r.run();
                } else {
                    // With the ranking dealt with above, neither 表2 nor 表3 checked means layout 1.
                    const int layout = layouts_[1]->isChecked() ? 2 : layouts_[2]->isChecked() ? 3 : 1;
                    MonthlySummaryReport r(layout, f, company, margins);
                    doc = r.run();
                }
            }
            // Its mode beside the title, as the heading prints it.
            const QString title = ranking ? QStringLiteral("營業額排行榜-") : QStringLiteral("每月請款總表-");
            report::deliver(doc, preview, this, title + kind_);
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    // If openRange reports failure, the month boxes are not preset either.
    void firstActivation() override {
        if (!lookups::CustomerBox::openRange(*customers_[0], *customers_[1], this)) return;
        presetThisMonth(months_);
    }

private:
    // Only 表1 can be exported, and the sort choice is hidden for the 排行榜. A change of layout
    // toggles two buttons, so this may run twice; it reads the current state each time, so the
    // last run settles it.
    void layoutChosen() {
        export_->setEnabled(layouts_[0]->isChecked());
        sort_.panel->setVisible(!layouts_[3]->isChecked());
    }

    QString kind_;
    MonthRange months_;
    lookups::CustomerBox* customers_[2];
    SortPanel sort_;
    QList<QRadioButton*> layouts_;
    QPushButton* export_;
};

} // namespace

QWidget* createMonthlySummaryWindow(const QString& openMode) {
    // Any mode other than 加工, an empty one included, opens the window for 印工.
    return new MonthlySummaryWindow(openMode == QStringLiteral("加工") ? openMode : QStringLiteral("印工"));
}

void ShowMonthlySummaryExport(const MonthlySummaryFilter& filter, const QString& companyName,
                              QWidget* parent) {
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm每月請款總表轉Excel");
    t.caption = QStringLiteral("每月請款總表轉Excel");
    t.heading = QStringLiteral("將每月請款總表轉成Excel檔格式");
    t.defaultPath = DefaultMonthlySummaryPath();
    t.successTitle = QStringLiteral("表一轉Excel成功");
    // The dialog's work gets its own copies of the filter and company name, and runs only with the
    // path the dialog hands it.
    ui::ExportDialog dialog(
        t,
        [filter, companyName](const QString& path, bool) {
            return ExportMonthlySummary(filter, companyName, path);
        },
        parent);
    ui::runModal(dialog);
}

} // namespace billing
