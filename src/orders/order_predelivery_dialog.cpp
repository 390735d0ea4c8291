/*
 * Runs the dialog for an order's pre-delivery data: builds the controls, fills them from the
 * stored order and writes them back after a lock check. The column list and controls_ run in
 * parallel, so load, values and save pair a control with its column by position. load keeps the
 * snapshot it read in asLoaded_, and save hands this to WriteOrderColumns together with the new
 * texts. Vendors are chosen through a lookup window that takes its input from, and leaves its
 * result in, the application's shared lookup state.
 */
#include "orders/order_predelivery_dialog.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "masters/phrase_store.h"
#include "orders/order_details_store.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders {

const QStringList& PreDeliveryColumns() {
    static const QStringList c{"預交日期",  "預交星期", "下游加工",  "說明",  "加工製程1", "廠商1",
                               "加工製程2", "廠商2",    "加工製程3", "廠商3", "加工製程4", "廠商4"};
    return c;
}

namespace {

QLineEdit* predeliveryBox(QWidget* parent, const QString& name, int maxLength) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    return b;
}

// The list offers choices, but other text may be typed, and NoInsert keeps it from joining the
// list. load finds the process combos again by their object names.
QComboBox* predeliveryCombo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

PreDeliveryDialog::PreDeliveryDialog(const QString& orderNo, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單預交"), QStringLiteral("預交"), orderNo, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    date_ = predeliveryBox(this, QStringLiteral("txt預交日期"), 7);
    ui::filterKeys(date_, 1);
    weekday_ = predeliveryCombo(this, QStringLiteral("cbo預交星期"));
    auto* downstream = predeliveryBox(this, QStringLiteral("txt下游加工"), 20);
    auto* remark = predeliveryBox(this, QStringLiteral("txt說明"), 50);
    grid->addWidget(new QLabel(QStringLiteral("預交日期:"), this), 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("星期:"), this), 0, 2);
    grid->addWidget(weekday_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("下游加工:"), this), 1, 0);
    grid->addWidget(downstream, 1, 1, 1, 3);
    auto* downstreamButton = new QPushButton(QStringLiteral("廠商視窗"), this);
    downstreamButton->setObjectName(QStringLiteral("scmd下游加工"));
    grid->addWidget(downstreamButton, 1, 4);
    connect(downstreamButton, &QPushButton::clicked, this,
            [this, downstream] { pickVendor(downstream, QStringLiteral("下游"), true); });
    grid->addWidget(new QLabel(QStringLiteral("說　　明:"), this), 2, 0);
    grid->addWidget(remark, 2, 1, 1, 4);
    // Same sequence as PreDeliveryColumns: these four, then a step and its vendor four times,
    // twelve in all. A control added or moved here needs the same change there, or texts land in
    // other columns.
    controls_ << date_ << weekday_ << downstream << remark;
    for (int i = 1; i <= 4; ++i) {
        auto* step = predeliveryCombo(this, QStringLiteral("cbo加工製程%1").arg(i));
        auto* vendor = predeliveryBox(this, QStringLiteral("txt廠商%1").arg(i), 20);
        auto* button = new QPushButton(QStringLiteral("廠商視窗"), this);
        button->setObjectName(QStringLiteral("scmd廠商%1").arg(i));
        // The step is read at the click, so the lookup gets the process chosen by then.
        connect(button, &QPushButton::clicked, this,
                [this, step, vendor] { pickVendor(vendor, step->currentText().trimmed(), false); });
        grid->addWidget(new QLabel(QStringLiteral("加工製程%1:").arg(i), this), 2 + i, 0);
        grid->addWidget(step, 2 + i, 1);
        grid->addWidget(new QLabel(QStringLiteral("廠商:"), this), 2 + i, 2);
        grid->addWidget(vendor, 2 + i, 3);
        grid->addWidget(button, 2 + i, 4);
        controls_ << step << vendor;
    }
    layout->addLayout(grid);
    addButtons(layout);
    // Enter fills the weekday (the form keys then move on); leaving pads the date.
    connect(date_, &QLineEdit::returnPressed, this, &PreDeliveryDialog::fillWeekday);
    // editingFinished also comes when the box loses focus, so a date is padded without Enter too.
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
}

void PreDeliveryDialog::fillWeekday() {
    if (date_->text().trimmed().isEmpty()) return;
    // A text that gives no weekday leaves the combo as it was.
    const QString w = RocWeekday(date_->text());
    if (!w.isEmpty()) ui::SetComboText(weekday_, w);
}

// nature and the present text go into the shared lookup state before the window opens, and the
// short name is read from FoundRow[1] once showLookup returns.
void PreDeliveryDialog::pickVendor(QLineEdit* vendor, const QString& nature, bool focus) {
    auto& lookup = app::state().Lookup;
    lookup.OrderPartnerText = nature;
    lookup.LookupSearchText = vendor->text().trimmed();
    lookups::showLookup(lookups::廠商輔助視窗(), this);
    // Cleared so that the nature does not carry over to a later lookup.
    lookup.OrderPartnerText.clear();
    const QString shortName = lookup.FoundRow[1].toString().trimmed();
    if (!shortName.isEmpty()) vendor->setText(shortName);
    if (focus) vendor->setFocus();
}

void PreDeliveryDialog::load() {
    const QStringList steps = masters::PhraseContents(QStringLiteral("K-項目"));
    for (int i = 1; i <= 4; ++i) {
        auto* c = findChild<QComboBox*>(QStringLiteral("cbo加工製程%1").arg(i));
        c->clear();
        c->addItems(steps);
        // Filling an empty combo selects its first item, which would otherwise show as the chosen
        // step.
        c->setEditText(QString());
    }
    weekday_->clear();
    weekday_->addItems({"一", "二", "三", "四", "五", "六", "日"});
    weekday_->setEditText(QString());
    asLoaded_ = ReadOrderSnapshot(orderKey(), {PreDeliveryColumns(), {}});
    if (asLoaded_.found)
        for (int i = 0; i < controls_.size(); ++i) {
            if (auto* c = qobject_cast<QComboBox*>(controls_[i]))
                ui::SetComboText(c, asLoaded_.columns.at(i));
            else
                static_cast<QLineEdit*>(controls_[i])->setText(asLoaded_.columns.at(i));
        }
    date_->setFocus();
}

QStringList PreDeliveryDialog::values() const {
    QStringList v;
    for (QWidget* w : controls_) {
        // controls_ holds combos and line edits and nothing else; the static_cast relies on it.
        if (auto* c = qobject_cast<QComboBox*>(w))
            v << c->currentText().trimmed();
        else
            v << static_cast<QLineEdit*>(w)->text().trimmed();
    }
    return v;
}

int PreDeliveryDialog::save() {
    const QStringList v = values();
    bool badDate = false;
    const int status = runSave([&] {
        // The locks come first: a refused order closes without a date message.
        db::Transaction tx;
        CheckDetailLocks(orderKey(), DetailLockRules());
        // 9 marks a bad date. Returning without commit leaves the order unwritten, and the flag
        // carries the result out, so the message box opens after the transaction's scope has
        // ended.
        badDate = core::CheckRocDate(v[0]) == 9;
        if (badDate) return;
        WriteOrderColumns(orderKey(), PreDeliveryColumns(), v, DetailLockRules(), &asLoaded_);
        tx.commit();
    });
    if (status == 0 && badDate) {
        ui::message(
            {QStringLiteral("「預交日期」日期輸入錯誤!"), QStringLiteral("錯誤"), ui::Icon::Warning, false},
            this);
        date_->setFocus();
        return 9;
    }
    if (status != 0) return status;
    bool any = false;
    for (const QString& s : v)
        any = any || !s.isEmpty();
    // Set after a successful save: true if at least one of the twelve texts is not empty, so
    // clearing them all turns it off.
    result_.marks[QStringLiteral("lne預交")] = any;
    return 0;
}

} // namespace orders
