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
#include "ui/selection_window.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace billing {

namespace {

class MonthlySummaryWindow : public ui::SelectionWindow {
public:
    explicit MonthlySummaryWindow(const QString& kind)
        : ui::SelectionWindow(QStringLiteral("frm每月請款總表"), QStringLiteral("每月請款總表-") + kind),
          kind_(kind) {
        QWidget* c = centralWidget();
        grid()->addWidget(new QLabel(QStringLiteral("請款年月:"), c), 1, 0);
        from_ = dateBox(QStringLiteral("txt請款年月_起"), 5, 1, 1);
        grid()->addWidget(new QLabel(QStringLiteral("～"), c), 1, 2);
        to_ = dateBox(QStringLiteral("txt請款年月_末"), 5, 1, 3);
        grid()->addWidget(new QLabel(QStringLiteral("客　　戶:"), c), 2, 0);
        for (int i = 0; i < 2; ++i) {
            QLineEdit* b = box(ui::arrayName(QStringLiteral("txt客戶代號"), i), 10, 2 + i, 1);
            auto* l = new QLabel(c);
            l->setObjectName(ui::arrayName(QStringLiteral("lbl客戶簡稱"), i));
            grid()->addWidget(l, 2 + i, 2, 1, 2);
            customers_[i] = new lookups::CustomerBox(b, l, this);
        }
        sortPanel_ = new QWidget(c);
        sortPanel_->setObjectName(QStringLiteral("pic排序"));
        auto* sortRow = new QHBoxLayout(sortPanel_);
        sortRow->setContentsMargins(0, 0, 0, 0);
        sortRow->addWidget(new QLabel(QStringLiteral("排序方式:"), sortPanel_));
        sort_ =
            options(QStringLiteral("sopt排序方式"), {QStringLiteral("依合計"), QStringLiteral("依客戶")}, 1);
        for (QRadioButton* b : sort_)
            sortRow->addWidget(b);
        grid()->addWidget(sortPanel_, 4, 0, 1, 4);
        layouts_ = options(
            QStringLiteral("sopt選擇報表"),
            {QStringLiteral("表1"), QStringLiteral("表2"), QStringLiteral("表3"), QStringLiteral("排行榜")},
            0);
        for (int i = 0; i < layouts_.size(); ++i) {
            grid()->addWidget(layouts_[i], 5, i);
            connect(layouts_[i], &QRadioButton::toggled, this, [this] { layoutChosen(); });
        }
        addPrintButtons([this](bool preview) { PrintSummary(preview, {}); });
        export_ = new QPushButton(QStringLiteral("轉Excel檔"), c);
        export_->setObjectName(QStringLiteral("ssc轉Excel檔"));
        grid()->addWidget(export_, 31, 0, 1, 4);
        connect(export_, &QPushButton::clicked, this,
                [this] { PrintSummary(true, QStringLiteral("轉Excel")); });
    }

    void PrintSummary(bool preview, const QString& exportRequest) {
        if (!checkDate(from_, 5, false, QStringLiteral("「請款年月」日期輸入錯誤!")) ||
            !checkDate(to_, 5, false, QStringLiteral("「請款年月」日期輸入錯誤!")))
            return;
        const bool ranking = layouts_[3]->isChecked();
        try {
            ui::BusyCursor busy;
            MonthlySummaryFilter f;
            f.kind = kind_;
            f.monthFrom = from_->text().trimmed();
            f.monthTo = to_->text().trimmed();
            for (int i = 0; i < 2; ++i) {
                const auto code = customers_[i]->resolveForPrint();
                if (!code) return;
                (i == 0 ? f.customerFrom : f.customerTo) = *code;
            }
            f.byTotal = sort_[0]->isChecked();
            if (!MonthlySummaryHasRows(f, ranking && exportRequest.isEmpty())) {
                busy.done();
                ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning},
                            this);
                return;
            }
            const QString company = admin::ReportCompanyName();
            const SummaryMargins margins = ReadSummaryMargins();
            busy.done();
            if (!exportRequest.isEmpty()) {
                ShowMonthlySummaryExport(f, company, this);
                return;
            }
            report::Document doc;
            {
                ui::BusyCursor laying;
                if (ranking) {
                    TurnoverRankingReport r(f, company);
                    doc = r.run();
                } else {
                    const int layout = layouts_[1]->isChecked() ? 2 : layouts_[2]->isChecked() ? 3 : 1;
                    MonthlySummaryReport r(layout, f, company, margins);
                    doc = r.run();
                }
            }
            report::deliver(doc, preview, this, windowTitle());
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override {
        if (!lookups::CustomerBox::openRange(*customers_[0], *customers_[1], this)) return;
        from_->setText(core::TodayRoc().left(5));
        to_->setText(core::TodayRoc().left(5));
        from_->setFocus();
        from_->selectAll();
    }

private:
    void layoutChosen() {
        export_->setEnabled(layouts_[0]->isChecked());
        sortPanel_->setVisible(!layouts_[3]->isChecked());
    }

    QString kind_;
    QLineEdit *from_, *to_;
    lookups::CustomerBox* customers_[2];
    QWidget* sortPanel_;
    QList<QRadioButton*> sort_, layouts_;
    QPushButton* export_;
};

} // namespace

QWidget* createMonthlySummaryWindow(const QString& openMode) {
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
    ui::ExportDialog dialog(
        t,
        [filter, companyName](const QString& path, bool) {
            return ExportMonthlySummary(filter, companyName, path);
        },
        parent);
    dialog.exec();
}

} // namespace billing
