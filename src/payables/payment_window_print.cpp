// The payment window's printing: the remembered cheque options, and 列印 / 預覽列印
// handing the print page's options, the letterhead and the margins to the layout.

#include "admin/company_store.h"
#include "core/state.h"
#include "payables/payment_print_page.h"
#include "payables/payment_reports.h"
#include "payables/payment_window.h"
#include "report/deliver.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <memory>

namespace payables {

// Takes one print request from the print page to a delivered document and keeps the cheque style
// and form in the database between uses. The stored options reach the page on first activation. A
// print reads the page back, adds letterhead and margins, fills the application's shared print
// parameters, and builds a layout only once the count shows there is something to print. Database
// errors met in these steps end in a message box.
void PaymentWindow::firstActivation() {
    LoadChequeOptions();
    DocumentWindow::firstActivation();
}

void PaymentWindow::LoadChequeOptions() {
    try {
        ui::BusyCursor busy;
        // With nothing stored, the page keeps the options it already has.
        if (const auto stored = payables::LoadChequeOptions()) printPage_->setChequeOptions(stored->style, stored->form);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得支票種類錯誤"), this);
    }
}

// A failure is told and the cheques print all the same.
void PaymentWindow::SaveChequeOptions() {
    const PaymentPrintOptions o = printPage_->options();
    try {
        ui::BusyCursor busy;
        payables::SaveChequeOptions(o.style, o.form);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存支票種類錯誤"), this);
    }
}

void PaymentWindow::PrintPayments(bool preview) {
    PaymentPrintOptions o = printPage_->options();
    try {
        ui::BusyCursor busy;
        auto& letterhead = app::state().CompanyLetterhead;
        // The reference points into the application state, so the read refreshes the shared
        // letterhead. The options take theirs afterwards, or they would carry the earlier one.
        admin::ReadCompanyLetterhead(letterhead, false);
        o.letterhead = letterhead;
        const ChequeMargins margins = LoadChequeMargins();
        o.marginTop = MarginTwips(margins.top);
        o.marginLeft = MarginTwips(margins.left);
        auto& params = app::state().PrintParameters;
        params.PrintOptionFlag = o.halfSheet;
        params.ReportMarginA = QString::number(o.marginTop);
        params.ReportMarginC = QString::number(o.marginLeft);
        params.PrintDateFrom = printPage_->rangeBox(0)->text().trimmed();
        params.PrintDateTo = printPage_->rangeBox(1)->text().trimmed();
        // An empty end leaves the range open: as text, no seven-digit date sorts after 9999999.
        if (params.PrintDateTo.isEmpty()) params.PrintDateTo = QStringLiteral("9999999");
        params.PrintRangeFrom = printPage_->rangeBox(2)->text().trimmed();
        params.PrintRangeTo = printPage_->rangeBox(3)->text().trimmed();
        if (params.PrintRangeTo.isEmpty()) params.PrintRangeTo = QStringLiteral("zzzzzzzzzz");
        params.PrintRange2From = o.vendorText;
        // Counted before the switch, so an empty selection neither builds a layout nor saves the
        // cheque options.
        if (CountPaymentsToPrint(o) == 0) {
            busy.done();
            ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
            return;
        }
        std::unique_ptr<report::Report> layout;
        QString title;
        switch (o.document) {
        case PaymentDocument::List:
            layout = std::make_unique<PaymentListReport>(o);
            title = QStringLiteral("付款銷帳明細表");
            break;
        case PaymentDocument::Slips:
            layout = std::make_unique<PayablesSlipReport>(o);
            title = QStringLiteral("應付帳款簽回條");
            break;
        case PaymentDocument::Cheques:
            // SaveChequeOptions sets a busy cursor of its own and may open a message box, so this
            // one ends first.
            busy.done();
            SaveChequeOptions();
            params.ReportSortChoice = o.style == ChequeStyle::Figures ? 1 : 2;
            layout = std::make_unique<ChequeReport>(o);
            title = ChequeReport::caption(o.form);
            break;
        }
        const report::Document doc = layout->run();
        busy.done();
        report::deliver(doc, preview, this, title);
    } catch (const std::exception& e) {
        // A database error carries its own text; other exceptions give what(), read as UTF-8.
        const auto* d = dynamic_cast<const db::Error*>(&e);
        ui::message(
            {d ? d->text() : QString::fromUtf8(e.what()), QStringLiteral("錯誤印表"), ui::Icon::Information}, this);
    }
}

} // namespace payables
