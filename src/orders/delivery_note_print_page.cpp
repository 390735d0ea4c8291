/*
 * Shows one of two condition panels, for the delivery note or for the daily sales list, and prints
 * whichever is active. The mode string set when a panel is shown decides the path: empty leads to
 * the sales list, anything else to the delivery note. A button click first checks the dates, then
 * copies the conditions into the shared print parameters and either calls the sales list hook or
 * stores the delivery fields, runs the report and passes the document to the output hook. The
 * surrounding window supplies its behaviour through hooks, and each hook left out gets a default
 * here.
 */
#include "orders/delivery_note_print_page.h"

#include "admin/company_store.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "orders/delivery_note_reports.h"
#include "report/page.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orders {

namespace {

// The object names are what matters here: the fields are later found by name and not through
// pointers.
QWidget* plainDeliveryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* g = new QGridLayout(panel);
    const std::pair<const char*, const char*> boxes[] = {{"送貨日期:", "txt送貨日期"},
                                                         {"數　　量:", "txt送貨數量"},
                                                         {"送貨地址:", "txt送貨名稱"},
                                                         {"", "txt送貨代號"}};
    int row = 0;
    for (const auto& [caption, name] : boxes) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), panel), row, 0);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromUtf8(name));
        g->addWidget(e, row++, 1);
    }
    // The row counter runs on from the loop above, so the text boxes take rows 0 to 3 and the two
    // combo boxes rows 4 and 5.
    for (const char* name : {"cbo送貨單位", "cbo送貨地址"}) {
        auto* c = new QComboBox(panel);
        c->setEditable(true);
        c->setObjectName(QString::fromUtf8(name));
        g->addWidget(c, row++, 1);
    }
    return panel;
}

// Reads by object name, trying a text box first and then a combo box, so it works on any panel
// that uses these names. A name that is not found gives an empty string.
DeliveryFields plainDeliveryFields(QWidget* panel) {
    auto t = [panel](const char* name) {
        if (auto* e = panel->findChild<QLineEdit*>(QString::fromUtf8(name))) return e->text();
        if (auto* c = panel->findChild<QComboBox*>(QString::fromUtf8(name))) return c->currentText();
        return QString();
    };
    // The values are assigned by position, so this order must follow the member order of the
    // struct and not the order on screen.
    return {t("txt送貨日期"), t("txt送貨代號"), t("txt送貨名稱"),
            t("cbo送貨地址"), t("txt送貨數量"), t("cbo送貨單位")};
}

// Returns the buttons in caption order; callers rely on that when they test index 0 for the first
// caption.
QList<QRadioButton*> pageOptions(QWidget* parent, QBoxLayout* layout, const QString& name,
                                 const QStringList& captions) {
    QList<QRadioButton*> group;
    auto* holder = new QWidget(parent); // each group exclusive on its own
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], holder);
        o->setObjectName(ui::arrayName(name, i));
        row->addWidget(o);
        group << o;
    }
    group.first()->setChecked(true);
    for (QRadioButton* o : group)
        QObject::connect(o, &QRadioButton::toggled, parent, [group] { ColourOptionGroup(group); });
    ColourOptionGroup(group);
    layout->addWidget(holder);
    return group;
}

} // namespace

// After the defaults are filled in, no hook is empty, so the other methods call them without
// checking. Calling an empty std::function would throw.
DeliveryNotePrintPage::DeliveryNotePrintPage(const QString& orderNo, PrintPageHooks hooks, QWidget* parent)
    : QFrame(parent), orderNo_(orderNo.trimmed()), hooks_(std::move(hooks)) {
    if (!hooks_.deliveryPanel) hooks_.deliveryPanel = plainDeliveryPanel;
    if (!hooks_.loadDeliveryDetails) hooks_.loadDeliveryDetails = [](QWidget*, const QString&) {};
    if (!hooks_.deliveryFields) hooks_.deliveryFields = plainDeliveryFields;
    if (!hooks_.printDailySales) hooks_.printDailySales = [](bool, QWidget*) { return false; };
    if (!hooks_.back) hooks_.back = [] {};
    if (!hooks_.output) hooks_.output = DefaultDocumentOutput();
    setObjectName(QStringLiteral("pic列印"));
    auto* top = new QVBoxLayout(this);

    deliveryConditions_ = new QFrame(this);
    deliveryConditions_->setObjectName(QStringLiteral("span送貨單"));
    auto* d = new QVBoxLayout(deliveryConditions_);
    d->addWidget(new QLabel(QStringLiteral("條件設定"), deliveryConditions_));
    // A hook that is passed in must return a widget, since printing searches this panel for the
    // quantity box.
    deliveryPanel_ = hooks_.deliveryPanel(deliveryConditions_);
    d->addWidget(deliveryPanel_);
    amounts_ = new QCheckBox(QStringLiteral("列印金額"), deliveryConditions_);
    amounts_->setObjectName(QStringLiteral("chk金額"));
    d->addWidget(amounts_);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("印表機:"), deliveryConditions_));
    printers_ = pageOptions(deliveryConditions_, printerRow, QStringLiteral("sopt印表機"),
                            {QStringLiteral("點陣"), QStringLiteral("噴墨、雷射")});
    d->addLayout(printerRow);
    top->addWidget(deliveryConditions_);

    salesConditions_ = new QFrame(this);
    salesConditions_->setObjectName(QStringLiteral("span列印"));
    auto* s = new QGridLayout(salesConditions_);
    s->addWidget(new QLabel(QStringLiteral("條件設定"), salesConditions_), 0, 0);
    s->addWidget(new QLabel(QStringLiteral("完工日期:"), salesConditions_), 1, 0);
    for (int i = 0; i < 2; ++i) {
        dates_[i] = new QLineEdit(salesConditions_);
        dates_[i]->setObjectName(ui::arrayName(QStringLiteral("txt列印日期"), i));
        ui::setBoxLength(dates_[i], 7);
        ui::filterKeys(dates_[i], 1);
        // The two boxes land in columns 1 and 3, which leaves column 2 for the range sign.
        s->addWidget(dates_[i], 1, 1 + 2 * i);
    }
    s->addWidget(new QLabel(QStringLiteral("～"), salesConditions_), 1, 2);
    s->addWidget(new QLabel(QStringLiteral("客戶名稱:"), salesConditions_), 2, 0);
    customer_ = new QLineEdit(salesConditions_);
    customer_->setObjectName(QStringLiteral("txt客戶代號"));
    s->addWidget(customer_, 2, 1, 1, 3);
    auto* pricedRow = new QHBoxLayout;
    pricedRow->addWidget(new QLabel(QStringLiteral("批價狀態:"), salesConditions_));
    priced_ = pageOptions(salesConditions_, pricedRow, QStringLiteral("sopt選擇報表"),
                          {QStringLiteral("已批價"), QStringLiteral("全部")});
    s->addLayout(pricedRow, 3, 0, 1, 4);
    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(new QLabel(QStringLiteral("明細印否:"), salesConditions_));
    details_ = pageOptions(salesConditions_, detailRow, QStringLiteral("sopt明細印否"),
                           {QStringLiteral("印"), QStringLiteral("不印")});
    s->addLayout(detailRow, 4, 0, 1, 4);
    top->addWidget(salesConditions_);
    // Both panels stay hidden until ShowPrintPanel chooses one.
    deliveryConditions_->hide();
    salesConditions_->hide();

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> defs[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "回前畫面"}};
    for (const auto& [name, caption] : defs) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    top->addStretch();
    // The buttons are looked up by the names in the table above, so a name changed there must be
    // changed here too, or its click would not be connected.
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this,
            [this] { printClicked(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this,
            [this] { printClicked(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this,
            [this] { hooks_.back(); });
}

// Only whether the mode is empty counts, not its text. Each call loads its panel afresh: the
// delivery details through the hook, or the current month into the date boxes, replacing what was
// typed there.
void DeliveryNotePrintPage::ShowPrintPanel(const QString& mode) {
    PrintMode = mode;
    deliveryConditions_->setVisible(!mode.isEmpty());
    salesConditions_->setVisible(mode.isEmpty());
    if (!mode.isEmpty()) {
        hooks_.loadDeliveryDetails(deliveryPanel_, orderNo_);
        return;
    }
    // The first five characters are year and month, so a today of 1130517 gives 11305 + 01 =
    // 1130501, the first of the month.
    dates_[0]->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    dates_[1]->setText(core::MonthEndRoc());
}

// Checks both date boxes whichever panel is showing, and stops at the first bad one with the focus
// on it. PrintSelectedReport does not repeat this check, so a direct caller has to set valid dates
// itself.
void DeliveryNotePrintPage::printClicked(bool preview) {
    for (int i = 0; i < 2; ++i) {
        // Padding comes first because the check reads the text back from the box.
        ui::PadControlDate(dates_[i], 7);
        if (core::CheckRocDate(dates_[i]->text()) != 0) {
            ui::message(
                {preview ? QStringLiteral("「日期」輸入錯誤!") : QStringLiteral("「完工日期」日期輸入錯誤!"),
                 QStringLiteral("錯誤"), ui::Icon::Warning},
                this);
            dates_[i]->setFocus();
            return;
        }
    }
    PrintSelectedReport(preview);
}

// The printer choice is stored for both modes. The sales list only gets its conditions through the
// shared print parameters, so they must all be set before its hook is called; the delivery note
// gets its options passed directly.
void DeliveryNotePrintPage::PrintSelectedReport(bool preview) {
    auto& st = app::state();
    st.PrintParameters.PrintOptionFlag = printers_.value(0)->isChecked();
    if (PrintMode.isEmpty()) {
        // The 每日銷貨明細 function's report, under its right.
        if (!admin::MayOpenWindow(QStringLiteral("frm每日銷貨明細"), {}, this)) return;
        st.PrintParameters.PrintDateFrom = dates_[0]->text().trimmed();
        // An empty end date becomes 9999999, which sorts after every seven-digit date and so
        // leaves the range open at the end.
        st.PrintParameters.PrintDateTo =
            dates_[1]->text().trimmed().isEmpty() ? QStringLiteral("9999999") : dates_[1]->text().trimmed();
        st.PrintParameters.PrintRangeFrom = customer_->text().trimmed();
        st.PrintParameters.PrintOption1 =
            priced_.value(0)->isChecked() ? QStringLiteral("已批價") : QStringLiteral("全部");
        st.PrintParameters.PrintAddressOption =
            details_.value(0)->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        if (!hooks_.printDailySales(preview, this))
            ui::inform(QStringLiteral("「每日銷貨明細」功能尚未包含在這個版本中。"), QStringLiteral("訊息"),
                       this);
        return;
    }
    // The delivery quantity is read whole before anything is stored or printed.
    if (auto* quantity = deliveryPanel_->findChild<QLineEdit*>(QStringLiteral("txt送貨數量")))
        if (!ui::ReadBoxNumber(quantity, QStringLiteral("送貨數量"), this)) return;
    // Declared outside the block so that the finished document outlives the report object and the
    // busy cursor.
    report::Document doc;
    {
        ui::BusyCursor busy;
        try {
            // Stored for a preview too, and kept when there is nothing to print.
            StoreDeliveryFields(orderNo_, hooks_.deliveryFields(deliveryPanel_));
            // Checked after the store, so a target entered for an order without lines is still
            // handed to the store before the message appears.
            if (!HasDeliveryLines(orderNo_)) {
                busy.done();
                ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning},
                            this);
                return;
            }
            st.CompanyLetterhead.CompanyName = admin::LoadCompanyProfile(1).公司名稱.trimmed();
            // Only the company name is filled from the letterhead; this note has no field for
            // address, phone or fax.
            DeliveryNoteOptions o;
            o.halfSheet = st.PrintParameters.PrintOptionFlag;
            o.halfSheetPaper = st.SystemSettings.HalfSheetPaper;
            o.companyName = st.CompanyLetterhead.CompanyName;
            PrintingDeliveryNote note(orderNo_, amounts_->isChecked(), o);
            doc = note.run();
        } catch (const db::Error& e) {
            // Reached by a database error from the store, the line check, the profile or the
            // report itself; in each case nothing is output.
            busy.done();
            ui::message({e.text(), QStringLiteral("印表錯誤"), ui::Icon::Error}, this);
            return;
        }
    }
    hooks_.output(doc, preview, this,
                  core::RangeTitle(QStringLiteral("送貨單"), QStringLiteral("-8"), orderNo_));
}

} // namespace orders
