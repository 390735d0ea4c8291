/*
 * Shows the delivery note print page in a modal dialog and supplies, through hooks, what that page
 * needs from the pricing side. The hooks create and fill the delivery panel, read its fields back,
 * print the daily sales list and close the dialog.
 */
#include "orders/pricing_print_page.h"

#include "billing/ar_daily_sales.h"
#include "billing/ar_report_windows.h"
#include "core/state.h"
#include "orders/delivery_details.h"
#include "orders/delivery_note_print_page.h"
#include "orders/delivery_note_store.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QDialog>
#include <QVBoxLayout>

namespace orders {

namespace {

DeliveryFields pricingPageDeliveryFields(QWidget* panel) {
    auto* p = qobject_cast<DeliveryPanel*>(panel);
    // The hook receives a plain QWidget; anything but a DeliveryPanel yields empty fields.
    if (!p) return {};
    const DeliveryDetails d = p->details();
    return {d.送貨日期, d.送貨代號, d.送貨名稱, d.送貨地址, d.送貨數量, d.送貨單位};
}

// The print page hands its conditions over in the print parameters it has just set.
billing::DailySalesOptions pricingPageDailySales() {
    const auto& p = app::state().PrintParameters;
    billing::DailySalesOptions o;
    o.dateFrom = p.PrintDateFrom;
    // 9999999 stands for no upper limit and becomes an empty end date.
    o.dateTo = p.PrintDateTo == u"9999999" ? QString() : p.PrintDateTo;
    o.customerText = p.PrintRangeFrom;
    o.pricedOnly = p.PrintOption1 == u"已批價";
    o.printLines = p.PrintAddressOption == u"1";
    return o;
}

} // namespace

void ShowPricingPrintPage(const QString& orderNo, const QString& mode, QWidget* parent) {
    // The dialog lives on the stack, and the back hook holds a reference to it, so the hooks must
    // not be used after this function returns.
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frm訂單印工_列印"));
    d.setWindowTitle(parent ? parent->windowTitle() : QStringLiteral("印工"));
    auto* layout = new QVBoxLayout(&d);
    PrintPageHooks hooks;
    hooks.deliveryPanel = [](QWidget* p) -> QWidget* { return new DeliveryPanel({}, p); };
    hooks.loadDeliveryDetails = [](QWidget* panel, const QString& no) {
        if (auto* p = qobject_cast<DeliveryPanel*>(panel)) p->LoadDeliveryDetails(StoredDeliveryDefaults(no));
    };
    hooks.deliveryFields = pricingPageDeliveryFields;
    // The conditions are read at the moment of printing, not when the hook is set.
    hooks.printDailySales = [](bool preview, QWidget* owner) {
        billing::PrintDailySales(pricingPageDailySales(), preview, owner);
        return true;
    };
    hooks.back = [&d] { d.accept(); };
    auto* page = new DeliveryNotePrintPage(orderNo, hooks, &d);
    layout->addWidget(page);
    page->ShowPrintPanel(mode);
    ui::installFormKeys(&d); // Enter moves on as in the pricing window; it prints nothing
    ui::runModal(d);
}

} // namespace orders
