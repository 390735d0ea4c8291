// The order window's print run of work tickets and labels (its print panel, mode "列印").

#include "orders/work_ticket_window.h"

#include "admin/company_store.h"
#include "core/state.h"
#include "orders/order_window.h"
#include "orders/work_ticket_print.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace orders {

// The static is returned by reference: assigning to the result replaces the printer for every
// later call, and whoever replaces it must put the old one back.
TicketPrinter& ticketPrinter() {
    static TicketPrinter printer = [](report::Report& layout, const QString& title, QWidget* parent) {
        return report::printWithDialog(layout, parent, title);
    };
    return printer;
}

// Replaceable in the same way, but it receives a finished document, where the printer receives the
// layout itself.
TicketPreviewer& ticketPreviewer() {
    static TicketPreviewer previewer = [](const report::Document& doc, const QString& title, QWidget* parent) {
        ui::runModal(report::PreviewWindow(doc, parent, title));
    };
    return previewer;
}

namespace {

// Qt keeps override cursors on a stack, so each one set must be restored exactly once. `on` sees
// to that: after an early release() the destructor does nothing.
struct TicketWaitCursor {
    TicketWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TicketWaitCursor() { release(); }
    void release() {
        if (on) QGuiApplication::restoreOverrideCursor();
        on = false;
    }
    bool on = true;
};

} // namespace

// Collects the panel's choices into one request, prepares and checks the data under the wait
// cursor, then prints or previews the layouts one after another.
void OrderWindow::PrintWorkTicket(bool preview) {
    using namespace orders::tickets;
    auto& st = app::state();
    TicketPrintRequest rq;
    // The position of the checked button is the option number that the rest of the run is steered
    // by.
    for (int i = 0; i < reports_.size(); ++i)
        if (reports_[i]->isChecked()) rq.option = i;
    ui::PrintPanel* panel = printPanel();
    const ui::PrintPanel::Range range = panel->range();
    panel->setPrintParameters();
    rq.range = {range.from, range.to};
    // This is the panel's own option, not rq.option: 0 there stands for a single order.
    rq.singleOrder = panel->option() == 0;
    rq.phones = field<QCheckBox>(QStringLiteral("chk大哥大"))->isChecked();
    rq.paperLabelText = field<QLineEdit>(QStringLiteral("txt印件名稱列印"))->text().trimmed();
    rq.noDetail = field<QCheckBox>(QStringLiteral("chk不印明細"))->isChecked();
    rq.withRecords = field<QCheckBox>(QStringLiteral("chk記錄"))->isChecked();
    rq.finishedQuantity = field<QCheckBox>(QStringLiteral("chk完工數量"))->isChecked();
    rq.largePlateFont = field<QRadioButton>(ui::arrayName(QStringLiteral("opt字體"), 0))->isChecked();
    rq.dotMatrix = field<QRadioButton>(ui::arrayName(QStringLiteral("opt選擇印表機"), 0))->isChecked();
    rq.halfSheetPaper = st.SystemSettings.HalfSheetPaper;
    st.PrintParameters.PrintOption1 = rq.phones ? QStringLiteral("1") : QStringLiteral("0");
    st.Misc.PaperLabelText = rq.paperLabelText;
    if (rq.option == 5) st.OpenMode.OpenMode = rq.dotMatrix ? QStringLiteral("點陣") : QStringLiteral("噴墨");

    QStringList warnings;
    std::vector<std::unique_ptr<report::Report>> layouts;
    {
        // The block ends before any printer dialog or preview opens, so the cursor is back to
        // normal by then. The error paths release it themselves, before their message.
        TicketWaitCursor wait;
        if (rq.option == 0) {
            try {
                // Must run before HasTicketRows and TicketLayouts, which would otherwise find the
                // work rows of an earlier fill or none.
                FillOrderDetailReport(rq.range, DetailRows::TenPerOrder);
            } catch (const db::Error& e) {
                wait.release();
                ui::message({e.text(), QStringLiteral("印表錯誤"), ui::Icon::Information}, this);
                return;
            }
        }
        try {
            if (!HasTicketRows(SourceOfOption(rq.option), rq.range)) {
                wait.release();
                ui::message({QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"),
                             ui::Icon::Information},
                            this);
                return;
            }
            // Comes before the three copies below, which take the company lines from this shared
            // state.
            admin::ReadCompanyLetterhead(st.CompanyLetterhead, true);
            rq.companyName = st.CompanyLetterhead.CompanyName;
            rq.companyPhone = st.CompanyLetterhead.CompanyPhone;
            rq.companyFax = st.CompanyLetterhead.CompanyFax;
            // Problems that need not stop the print are gathered in warnings and shown only after
            // the run.
            layouts = TicketLayouts(rq, &warnings);
        } catch (const db::Error& e) {
            wait.release();
            ui::message({e.text(), QStringLiteral("印表錯誤"), ui::Icon::Error}, this);
            return;
        }
    }
    // No layout at all means the option is not available; the user is told so with the caption of
    // its button.
    if (layouts.empty()) {
        notInVersion(reports_[rq.option]->text());
        return;
    }
    const QString title = TicketTitle(rq.option, rq.range);
    // Laying out can still query the database, so errors are caught here too. One in the second
    // layout leaves the first already printed or shown and skips the rest.
    try {
        for (auto& layout : layouts) {
            // Options for which AlwaysPrinted holds go to the printer even when a preview was
            // asked for.
            if (preview && !AlwaysPrinted(rq.option))
                ticketPreviewer()(layout->run(), title, this);
            else
                ticketPrinter()(*layout, title, this);
        }
    } catch (const std::exception& e) {
        // A database error has its own text; any other exception offers only what().
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::message({dbError ? dbError->text() : QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"),
                     ui::Icon::Error},
                    this);
    }
    // Only the first warning is shown, however many look-ups failed.
    if (!warnings.isEmpty())
        ui::message({warnings.first(), QStringLiteral("依廠商名稱取得廠商資料錯誤"), ui::Icon::Error}, this);
}

} // namespace orders
