/*
 * Lets the user choose between a priced and an unpriced delivery note and between two kinds of
 * printer, then lays out the note and hands it to an output function. Both choices go into the
 * shared application state first and from there into the report's options, together with the
 * company's letterhead. The database work runs under a busy cursor, and the output function is
 * called only after that work has succeeded. The option colouring is shared with the print page.
 */
#include "orders/delivery_note_dialog.h"

#include "admin/company_store.h"
#include "core/selection.h"
#include "core/state.h"
#include "orders/delivery_note_reports.h"
#include "orders/delivery_note_store.h"
#include "report/deliver.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

DocumentOutput DefaultDocumentOutput() {
    return [](report::Document& doc, bool preview, QWidget* parent, const QString& title) {
        report::deliver(doc, preview, parent, title);
    };
}

// Only the text colour role is replaced; the rest of each button's palette stays as it was.
void ColourOptionGroup(const QList<QRadioButton*>& options) {
    for (QRadioButton* o : options) {
        QPalette p = o->palette();
        p.setColor(QPalette::WindowText, o->isChecked() ? QColor(0, 0, 255) : QColor(128, 128, 128));
        o->setPalette(p);
    }
}

namespace {

// The buttons start as children of the parent, but adding one to a layout that is already
// installed on another widget moves it there. That puts the printer options under their group box,
// apart from the report kinds; radio buttons exclude each other per parent, so each group keeps
// its own choice.
QList<QRadioButton*> deliveryOptionGroup(QWidget* parent, QBoxLayout* layout, const QString& name,
                                         const QStringList& captions) {
    QList<QRadioButton*> group;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], parent);
        o->setObjectName(ui::arrayName(name, i));
        layout->addWidget(o);
        group << o;
    }
    // Needs at least one caption. It is checked before the signals are connected, so the colours
    // are set by the explicit call below.
    group.first()->setChecked(true);
    for (QRadioButton* o : group)
        QObject::connect(o, &QRadioButton::toggled, parent, [group] { ColourOptionGroup(group); });
    // From here on a change of choice toggles two buttons, so the colouring runs twice and the
    // second run sees the final state.
    ColourOptionGroup(group);
    return group;
}

} // namespace

void AddPrintButtonRow(QDialog* dialog, QBoxLayout* layout, const std::function<void(bool preview)>& print) {
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), dialog);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false); // Enter on a printer choice prints nothing
        buttons->addWidget(b);
        return b;
    };
    QObject::connect(button("ssc列印", "列印"), &QPushButton::clicked, dialog, [print] { print(false); });
    QObject::connect(button("ssc預覽列印", "預覽列印"), &QPushButton::clicked, dialog, [print] { print(true); });
    QObject::connect(button("ssc回前畫面", "回前畫面"), &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addLayout(buttons);
}

DeliveryNoteDialog::DeliveryNoteDialog(const QString& orderNo, DocumentOutput output, QWidget* parent)
    : QDialog(parent), orderNo_(orderNo), output_(output ? std::move(output) : DefaultDocumentOutput()) {
    setObjectName(QStringLiteral("frm送貨單選擇畫面"));
    setWindowTitle(QStringLiteral("送貨單選擇"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QVBoxLayout;
    kinds_ = deliveryOptionGroup(this, kinds, QStringLiteral("sopt選擇報表"),
                                 {QStringLiteral("送貨單"), QStringLiteral("送貨單(不印單價)")});
    layout->addLayout(kinds);
    auto* printerBox = new QGroupBox(QStringLiteral("印表機:"), this);
    printerBox->setObjectName(QStringLiteral("Label2"));
    auto* printers = new QHBoxLayout(printerBox);
    printers_ = deliveryOptionGroup(this, printers, QStringLiteral("sopt印表機"),
                                    {QStringLiteral("點陣"), QStringLiteral("噴墨、雷射")});
    layout->addWidget(printerBox);
    AddPrintButtonRow(this, layout, [this](bool preview) { PrintDeliveryNote(preview); });
    ui::installFormKeys(this);
    resize(ui::twips(4800), ui::twips(3000));
}

void DeliveryNoteDialog::PrintDeliveryNote(bool preview) {
    auto& st = app::state();
    st.PrintParameters.ReportFlagB = kinds_.value(1)->isChecked();
    st.PrintParameters.PrintOptionFlag = printers_.value(0)->isChecked();
    report::Document doc;
    {
        // The cursor is released before each message, and at the end of this block before the
        // output function opens a preview or printer dialog.
        ui::BusyCursor busy;
        try {
            if (!HasOrderDeliveryNote(orderNo_)) {
                busy.done();
                ui::message({QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"),
                             ui::Icon::Information},
                            this);
                return;
            }
            // The letterhead has to be read before the options below copy its address, phone and
            // fax.
            admin::ReadCompanyLetterhead(st.CompanyLetterhead, true);
            st.CompanyLetterhead.BillingSettingText = admin::LoadCompanyProfile(1).系統設定.trimmed();
            DeliveryNoteOptions o;
            o.halfSheet = st.PrintParameters.PrintOptionFlag;
            o.halfSheetPaper = st.SystemSettings.HalfSheetPaper;
            o.withoutPrices = st.PrintParameters.ReportFlagB;
            o.companyAddress = st.CompanyLetterhead.CompanyAddress;
            o.companyPhone = st.CompanyLetterhead.CompanyPhone;
            o.companyFax = st.CompanyLetterhead.CompanyFax;
            OrderDeliveryNote note(orderNo_, o);
            // Assigned to the outer variable, because the report object ends with this block while
            // the document is still needed for output.
            doc = note.run();
        } catch (const db::Error& e) {
            busy.done();
            ui::message({e.text(), QStringLiteral("送貨單錯誤"), ui::Icon::Information}, this);
            return;
        }
    }
    output_(doc, preview, this,
            core::RangeTitle(QStringLiteral("送貨明細表"), QStringLiteral("-8"), orderNo_));
}

} // namespace orders
