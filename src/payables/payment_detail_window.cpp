#include "payables/payment_detail_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "lookups/party_box.h"
#include "payables/payment_detail_reports.h"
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
#include <QStatusBar>

namespace payables {

namespace detail_window {

const QString kBadMonth = QStringLiteral("「付款年月」日期輸入錯誤!");

class PayablesDetailWindow : public ui::SelectionWindow {
public:
    explicit PayablesDetailWindow(const QString& mode)
        : ui::SelectionWindow(QStringLiteral("frm廠商應付明細"), QStringLiteral("廠商應付明細-") + mode),
          mode_(mode) {
        QWidget* c = centralWidget();
        months_ = monthRange(QStringLiteral("付款年月:"), QStringLiteral("txt年月_起"),
                             QStringLiteral("txt年月_末"), 1);
        const CodeRange codes = codeRange(QStringLiteral("廠　　商:"), QStringLiteral("txt廠商代號"),
                                          QStringLiteral("lbl廠商簡稱"), 2);
        for (int i = 0; i < 2; ++i)
            vendors_[i] = new lookups::VendorBox(codes.codes[i], codes.names[i], this);
        grid()->addWidget(new QLabel(QStringLiteral("～"), c), 3, 0, Qt::AlignRight);
        zero_ = new QCheckBox(QStringLiteral("金額 = 0 要列印"), c);
        zero_->setObjectName(QStringLiteral("chk金額"));
        grid()->addWidget(zero_, 4, 1, 1, 3);
        withProcessing_ = new QCheckBox(QStringLiteral("含加工"), c);
        withProcessing_->setObjectName(QStringLiteral("chk含加工"));
        grid()->addWidget(withProcessing_, 5, 1, 1, 3);

        // The four buttons stand one under another on the right.
        export_ = addPrintButtons([this](bool preview) { RunReport(preview, {}); },
                                  {{QStringLiteral("ssc轉Excel檔"), QStringLiteral("轉Excel檔"),
                                    [this] { RunReport(true, QStringLiteral("轉Excel")); }}},
                                  ButtonsAt::Right)
                      .first();
        connect(withProcessing_, &QCheckBox::toggled, export_, [this](bool on) { export_->setEnabled(!on); });
        if (mode_ == QStringLiteral("加工")) {
            // 離開 takes the place of the hidden 轉Excel檔.
            withProcessing_->hide();
            export_->hide();
        }
        statusBar()->addWidget(new QLabel(QStringLiteral("系統日期"), statusBar()));
        statusBar()->addWidget(new QLabel(core::TodayRocSlashed(), statusBar()));
    }

    void RunReport(bool preview, const QString& target) {
        if (!checkMonthRange(months_, kBadMonth)) return;
        try {
            ui::BusyCursor busy;
            PayablesDetailOptions o;
            o.mode = mode_;
            o.withProcessing = mode_ != QStringLiteral("加工") && withProcessing_->isChecked();
            o.printZero = zero_->isChecked();
            o.monthFrom = months_.from->text().trimmed();
            o.monthTo = months_.to->text().trimmed();
            for (int i = 0; i < 2; ++i) {
                const auto code = vendors_[i]->resolveForPrint();
                if (!code) return;
                (i == 0 ? o.vendorFrom : o.vendorTo) = *code;
            }
            if (PayablesDetailSource(o) == DetailSource::Combined) {
                // A refill that fails prints nothing: the table may hold another run's lines.
                try {
                    RefillPayablesDetail(o);
                } catch (const db::Error& e) {
                    busy.done();
                    ui::error(e.text(), QStringLiteral("處理資料錯誤"), this);
                    return;
                }
            }
            if (!PayablesDetailHasRows(o)) {
                busy.done();
                ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning},
                            this);
                return;
            }
            o.companyName = admin::ReportCompanyName();
            busy.done();
            if (!target.isEmpty()) {
                ShowPayablesDetailExport(o, this);
                return;
            }
            report::Document doc;
            {
                ui::BusyCursor laying;
                PayablesDetailReport r(o);
                doc = r.run();
            }
            report::deliver(doc, preview, this, QStringLiteral("廠商應付明細表"));
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override {
        if (!lookups::PartyBox::openRange(*vendors_[0], *vendors_[1], this)) return;
        presetThisMonth(months_);
    }

private:
    QString mode_;
    MonthRange months_;
    lookups::VendorBox* vendors_[2];
    QCheckBox *zero_, *withProcessing_;
    QPushButton* export_;
};

} // namespace detail_window

QWidget* createPayablesDetailWindow(const QString& mode) {
    return new detail_window::PayablesDetailWindow(mode == QStringLiteral("加工") ? mode
                                                                                  : QStringLiteral("採購"));
}

void ShowPayablesDetailExport(const PayablesDetailOptions& options, QWidget* parent) {
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm廠商應付明細轉Excel");
    t.caption = QStringLiteral("廠商應付明細轉Excel");
    t.heading = QStringLiteral("將廠商應付明細轉成Excel檔格式");
    t.defaultPath = DefaultPayablesDetailPath();
    t.successTitle = QStringLiteral("表一轉Excel成功");
    t.failureTitle = QStringLiteral("表一轉Excel錯誤");
    ui::ExportDialog dialog(
        t, [options](const QString& path, bool) { return ExportPayablesDetail(options, path); }, parent);
    ui::runModal(dialog);
}

} // namespace payables
