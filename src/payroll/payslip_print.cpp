#include "payroll/pay_window.h"

// The pay-run window's payslips: the print page's selection or the record on screen,
// checked for rows, laid out with the margins and names stored now, previewed or printed.

#include "core/state.h"
#include "payroll/payslip_layouts.h"
#include "payroll/payslip_margin_dialog.h"
#include "report/deliver.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace payroll {

void PayRunWindow::wirePayslips() {
    setAction(QStringLiteral("preview"), [this] { PrintPaySlips(true, ShownPayNumber()); });
    setAction(QStringLiteral("設定"), [this] { OpenMarginDialog(); });
    connect(printPanel(), &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintPaySlips(kind == u"預覽列印", QString()); });
}

void PayRunWindow::OpenMarginDialog() {
    PayslipMarginDialog dialog(this);
    ui::runModal(dialog);
}

void PayRunWindow::PrintPaySlips(bool preview, const QString& payNumber) {
    ui::BusyCursor busy;
    const bool recordPreview = !payNumber.trimmed().isEmpty();
    PayslipRequest r;
    bool continuousForm = false;
    if (recordPreview) {
        r.payDate = box(QStringLiteral("txt薪資月份"))->text().trimmed();
        r.range = PayslipRequest::One;
        r.employee = box(QStringLiteral("txt員工代號"))->text().trimmed();
    } else {
        ui::PrintPanel* panel = printPanel();
        r.payDate = printPayDate_->text().trimmed();
        switch (panel->option()) {
        case 0:
            r.range = PayslipRequest::One;
            r.employee = printEmployees_->currentText();
            break;
        case 2:
            r.range = PayslipRequest::Span;
            r.from = panel->rangeBox(0)->text().trimmed();
            r.to = panel->rangeBox(1)->text().trimmed();
            break;
        default:
            r.range = PayslipRequest::All;
        }
        const auto* sheet = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt紙張"), 1));
        continuousForm = sheet && sheet->isChecked();
    }
    try {
        if (!PayslipsExist(r)) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        // Names, company and margins as stored now: an edit elsewhere applies at once.
        PayslipParams p;
        p.request = r;
        p.titles = PayItemTitles();
        p.halfSheetPaper = app::state().SystemSettings.HalfSheetPaper;
        p.companyName = PayslipCompanyName();
        const StoredPayslipMargins m = LoadPayslipMargins();
        p.topMargin = PayslipMarginTwips(m.top);
        p.leftMargin = PayslipMarginTwips(m.left);
        const PayslipLayout layout =
            ChoosePayslipLayout(recordPreview, continuousForm, app::state().SystemSettings.Setting19.trimmed());
        const report::Document doc = MakePayslipLayout(layout, p)->run();
        busy.done();
        report::deliver(doc, preview, this, QStringLiteral("員工薪資表"));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    } catch (const std::exception& e) {
        busy.done();
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

} // namespace payroll
