/*
 * Moves an order's delivery details between the 訂單印工 table and an editable panel.
 * StoredDeliveryDefaults gathers values from the order and its pricing; LoadDeliveryDetails shows
 * the stored delivery or, where there is none, those values. Edits stay in the widgets until
 * details() collects them as typed, and SaveDeliveryDetails trims and writes them. Code and
 * address depend on the name: changing it clears both, and a customer lookup refills them.
 * Changing the unit can overwrite the quantity, so the boxes must be filled in a fixed order.
 */
#include "orders/delivery_details.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "masters/price_store.h"
#include "orders/delivery_note_store.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orders {

namespace {

QString deliveryText(const QSqlQuery& q, int column) {
    return core::TrimmedText(q.value(column));
}

// The search text and the chosen row travel through the shared lookup state, so the row is copied
// out as soon as the window returns. A blank name in column 1 counts as nothing chosen and gives
// an empty list.
QStringList pickDeliveryCustomer(const QString& text, QWidget* caller) {
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = text;
    lookups::showLookup(lookups::客戶輔助視窗(), caller);
    QStringList row;
    for (int i = 0; i < 13; ++i)
        row << lookup.FoundRow[size_t(i)].toString().trimmed();
    return row.value(1).isEmpty() ? QStringList() : row;
}

} // namespace

// A row whose 送貨代號 is null or blank counts as no delivery, so the caller falls back to the
// defaults.
std::optional<DeliveryDetails> ReadStoredDelivery(const QString& orderNo) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "送貨日期", "送貨代號", "送貨名稱", "送貨地址", "送貨數量", "送貨單位"
        FROM "訂單印工" WHERE "訂單單號" = ? AND COALESCE(TRIM("送貨代號"), '') <> '')"),
        {orderNo.trimmed()});
    if (!q.next()) return std::nullopt;
    return DeliveryDetails{deliveryText(q, 0), deliveryText(q, 1), deliveryText(q, 2),
                           deliveryText(q, 3), deliveryText(q, 4), deliveryText(q, 5)};
}

void SaveDeliveryDetails(const QString& orderNo, const DeliveryDetails& d) {
    db::Transaction tx;
    // Runs inside the transaction and ahead of the update, so a throw here leaves the row
    // unwritten.
    RequireDeliveryTarget(orderNo, d.送貨代號, d.送貨名稱, d.送貨地址);
    db::exec(QStringLiteral(
                 R"(UPDATE "訂單印工" SET "送貨日期" = ?, "送貨代號" = ?, "送貨名稱" = ?, "送貨地址" = ?,
                                   "送貨數量" = ?, "送貨單位" = ? WHERE "訂單單號" = ?)"),
             {d.送貨日期.trimmed(), d.送貨代號.trimmed(), d.送貨名稱.trimmed(), d.送貨地址.trimmed(),
              d.送貨數量.trimmed(), d.送貨單位.trimmed(), orderNo.trimmed()});
    tx.commit();
}

// Gives either no entries, for an unknown customer, or exactly four in column order. Blank
// addresses keep their place, so the first entry is 通訊地址 even when it is empty.
QStringList CustomerAddresses(const QString& customer) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "通訊地址", "送貨地址1", "送貨地址2", "送貨地址3"
        FROM "客戶資料" WHERE "客戶代號" = ?)"),
                           {customer.trimmed()});
    QStringList addresses;
    if (q.next())
        for (int i = 0; i < 4; ++i)
            addresses << deliveryText(q, i);
    return addresses;
}

DeliveryDefaults StoredDeliveryDefaults(const QString& orderNo) {
    const PricingOrder o = ReadPricingOrder(orderNo);
    const StoredPricing p = ReadStoredPricing(orderNo);
    DeliveryDefaults d;
    d.orderNo = orderNo.trimmed();
    d.customer = o.客戶代號;
    d.shortName = o.客戶簡稱;
    d.chargedUnit = p.fields.計價數量2;
    d.chargedQuantity = p.fields.計價數量1;
    // The unit box's handler works out a quantity from these figures.
    d.paper = {db::val(o.用紙數量1), db::val(o.開數2), db::val(o.台數)};
    d.thousandsFormat = app::state().SystemSettings.DecimalFormat;
    return d;
}

DeliveryPanel::DeliveryPanel(PickCustomer pickCustomer, QWidget* parent)
    : QWidget(parent), pick_(pickCustomer ? std::move(pickCustomer) : PickCustomer(pickDeliveryCustomer)) {
    setObjectName(QStringLiteral("span送貨單"));
    auto* grid = new QGridLayout(this);
    const auto line = [&](const QString& name, const QString& caption, int row, int maxLength) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        ui::setBoxLength(e, maxLength);
        grid->addWidget(e, row, 1);
        return e;
    };
    const auto combo = [&](const QString& name, int row, int col) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::setExempt(c);
        grid->addWidget(c, row, col);
        return c;
    };
    date_ = line(QStringLiteral("txt送貨日期"), QStringLiteral("送貨日期:"), 0, 7);
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    name_ = line(QStringLiteral("txt送貨名稱"), QStringLiteral("送貨名稱:"), 1, 10);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("txt送貨代號"));
    ui::setBoxLength(code_, 10);
    grid->addWidget(code_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("送貨地址:"), this), 2, 0);
    address_ = combo(QStringLiteral("cbo送貨地址"), 2, 1);
    auto* pickButton = new QPushButton(QStringLiteral("..."), this);
    pickButton->setObjectName(QStringLiteral("scmd送貨地址"));
    grid->addWidget(pickButton, 2, 2);
    quantity_ = line(QStringLiteral("txt送貨數量"), QStringLiteral("數　　量:"), 3, 10);
    quantity_->setAlignment(Qt::AlignRight);
    unit_ = combo(QStringLiteral("cbo送貨單位"), 3, 2);
    unit_->addItems({QStringLiteral("千車"), QStringLiteral("令"), QStringLiteral("車")});
    // Adding items to an empty combo selects the first one; this resets it to no unit. The change
    // handler is connected further down, so none of this setup touches the quantity.
    unit_->setCurrentIndex(-1);

    connect(name_, &QLineEdit::textChanged, this, [this] { clearTarget(); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { nameLookup(); });
    connect(pickButton, &QPushButton::clicked, this, [this] {
        const QStringList row = pick_(name_->text().trimmed(), this);
        if (row.value(1).trimmed().isEmpty()) return;
        takeCustomer(row);
        address_->setFocus();
    });
    // Fires for typed text as well as list choices. A unit without a computable quantity leaves
    // the box as it stands.
    connect(unit_, &QComboBox::currentTextChanged, this, [this](const QString& unit) {
        if (const auto q = OrderQuantityInUnit(unit, defaults_.paper, defaults_.thousandsFormat))
            quantity_->setText(*q);
    });
}

void DeliveryPanel::clearTarget() {
    code_->clear();
    address_->clear();
    address_->setEditText(QString());
}

// The name must be set first: a changed name fires clearTarget, which would wipe a code or address
// filled in earlier.
void DeliveryPanel::takeCustomer(const QStringList& row) {
    name_->setText(row.value(1).trimmed());
    code_->setText(row.value(0).trimmed());
    // Column 9 leads the list and is also the address shown; the other three are only offered as
    // choices.
    for (int i : {9, 7, 10, 11})
        address_->addItem(row.value(i).trimmed());
    address_->setEditText(row.value(9).trimmed());
}

void DeliveryPanel::nameLookup() {
    const QString text = name_->text().trimmed();
    if (text.isEmpty()) return;
    QStringList row;
    try {
        row = masters::findCustomerByCodeOrName(text);
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), ui::Icon::Error, false}, this);
    }
    // Reached both when nothing matched and when the query failed, since row is still empty then.
    // A direct match skips the lookup window.
    if (row.value(0).isEmpty()) row = pick_(text, this);
    if (row.value(0).isEmpty()) return;
    takeCustomer(row);
}

void DeliveryPanel::LoadDeliveryDetails(const DeliveryDefaults& defaults) {
    // Must precede the unit change below, whose handler reads defaults_.
    defaults_ = defaults;
    ui::BusyCursor busy;
    QString shownAddress;
    try {
        if (const auto stored = ReadStoredDelivery(defaults.orderNo)) {
            date_->setText(stored->送貨日期);
            name_->setText(stored->送貨名稱);
            code_->setText(stored->送貨代號);
            shownAddress = stored->送貨地址;
            // The unit goes in before the quantity. Its handler may write a computed quantity,
            // which the stored one then replaces; with the two swapped, a stored 500 could be lost
            // to the computed figure.
            ui::SetComboText(unit_, stored->送貨單位);
            quantity_->setText(stored->送貨數量);
        } else {
            date_->setText(core::TodayRoc());
            name_->setText(defaults.shortName);
            code_->setText(defaults.customer);
            ui::SetComboText(unit_, defaults.chargedUnit.trimmed());
            quantity_->setText(core::AmountText(core::LeadingNumber(defaults.chargedQuantity)));
        }
        address_->clear();
        const QStringList addresses = CustomerAddresses(code_->text());
        address_->addItems(addresses);
        // A stored address wins even if the customer's record no longer lists it; the customer's
        // first address only fills a blank.
        if (!addresses.isEmpty() && shownAddress.isEmpty()) shownAddress = addresses.first();
    } catch (const db::Error& e) {
        // Ends the busy cursor before the message box waits for the user.
        busy.done();
        ui::message({e.text(), QStringLiteral("取得送貨地址資料錯誤"), ui::Icon::Error, false}, this);
    }
    // Also runs after a failed read, so a stored address fetched before the error still appears.
    ui::SetComboText(address_, shownAddress);
}

DeliveryDetails DeliveryPanel::details() const {
    return {date_->text(),           code_->text(),     name_->text(),
            address_->currentText(), quantity_->text(), unit_->currentText()};
}

} // namespace orders
