/*
 * Lets the user choose a printer type, builds the outsourcing order and sends it to a printer or
 * preview. A button calls PrintOutsourcingOrder, which reads the rows and the letterhead, runs the
 * report into a document and passes that to output_. The printer choice and the letterhead go
 * through app::state(). No rows or a database error ends in a message, with nothing output.
 */
#include "orders/outsourcing_dialog.h"

#include "admin/company_store.h"
#include "core/selection.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/delivery_note_store.h"
#include "orders/outsourcing_reports.h"
#include "orders/outsourcing_store.h"
#include "report/page.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

// An empty output function is replaced by the default one, so output_ can be called without a
// check.
OutsourcingDialog::OutsourcingDialog(const QString& orderNo, DocumentOutput output, QWidget* parent)
    : QDialog(parent), orderNo_(orderNo), output_(output ? std::move(output) : DefaultDocumentOutput()) {
    setObjectName(QStringLiteral("frm外發單選擇畫面"));
    setWindowTitle(QStringLiteral("外發單選擇"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("印表機:"), this);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* options = new QHBoxLayout(frame);
    // The order matters: index 0 is 點陣, and PrintOutsourcingOrder reads that button to choose the
    // half sheet.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("點陣") : QStringLiteral("噴墨、雷射"), frame);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt印表機"), i));
        options->addWidget(o);
        printers_ << o;
    }
    printers_.first()->setChecked(true);
    layout->addWidget(frame);
    AddPrintButtonRow(this, layout, [this](bool preview) { PrintOutsourcingOrder(preview); });
    resize(ui::twips(4800), ui::twips(2400));
}

void OutsourcingDialog::PrintOutsourcingOrder(bool preview) {
    auto& st = app::state();
    st.PrintParameters.PrintOptionFlag = printers_.value(0)->isChecked();
    // Declared outside the block so that the wait cursor is gone before output_ opens a preview or
    // printer dialog.
    report::Document doc;
    {
        ui::BusyCursor busy;
        try {
            const QVector<QStringList> rows = OutsourcingOrderRows(orderNo_);
            if (rows.isEmpty()) {
                // The wait cursor is ended before the message, which waits for the user.
                busy.done();
                ui::message({QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"),
                             ui::Icon::Information},
                            this);
                return;
            }
            // The outsourcing order goes to vendors: headed with the billing name.
            admin::ReadCompanyLetterhead(st.CompanyLetterhead, true);
            // Copied after ReadCompanyLetterhead has filled the shared letterhead, so the report
            // itself does not depend on shared state.
            OutsourcingOrderOptions o;
            o.halfSheet = st.PrintParameters.PrintOptionFlag;
            o.companyName = st.CompanyLetterhead.CompanyName;
            o.companyAddress = st.CompanyLetterhead.CompanyAddress;
            o.companyPhone = st.CompanyLetterhead.CompanyPhone;
            o.companyFax = st.CompanyLetterhead.CompanyFax;
            OutsourcingOrder order(rows, o);
            doc = order.run();
        } catch (const db::Error& e) {
            busy.done();
            ui::message({e.text(), QStringLiteral("外發單錯誤"), ui::Icon::Information}, this);
            return;
        }
    }
    output_(doc, preview, this, core::RangeTitle(QStringLiteral("外發單"), QStringLiteral("-8"), orderNo_));
}

} // namespace orders
