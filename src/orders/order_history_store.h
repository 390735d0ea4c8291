#pragma once
// The order lists of the history, plate-keeping and audit reports: one selection per
// list, shared by the dialog's row check, the layout and the workbook. Each takes its
// filter as a struct; every typed text is bound and its % and _ match literally, and an
// empty text sets no condition (a NULL column is then listed too).

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace orders {

struct OrderSelection {
    QString sql;
    QVariantList args;
};

// Order-date range, customer text (code or short name containing it), print item and
// plate number texts.
struct OrderHistoryFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString customer, item, plate;
    bool byCustomer = false; // else by order number
};
// One line per order and printing-work line (an order without one: once, no unit price).
OrderSelection OrderHistoryQuery(const OrderHistoryFilter& filter);
// Per customer and print item, the orders carrying it as 筆數; by customer code, item.
OrderSelection PrintItemSummaryQuery(const OrderHistoryFilter& filter);

// Orders whose 版務 contains `keep`, by order date and customer-code range.
struct PlateKeepingFilter {
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString codeFrom, codeTo = QStringLiteral("zzzzzzzzzz");
    QString keep = QStringLiteral("留版");
    bool byCustomer = false;
};
OrderSelection PlateKeepingQuery(const PlateKeepingFilter& filter);

// Finished orders not yet priced, for printing work ("印工") or finishing work ("加工").
struct UnpricedFilter {
    QString mode = QStringLiteral("印工");
    bool byOrderDate = false; // else by finish date
    QString dateFrom, dateTo = QStringLiteral("9999999");
    QString customer; // a code beginning with it or a short name containing it
};
OrderSelection UnpricedAuditQuery(const UnpricedFilter& filter);

// The audit view's rows by order date or by billing month; by order date, number.
struct OrderAuditFilter {
    bool byMonth = false;
    QString from, to = QStringLiteral("9999999");
};
OrderSelection OrderAuditQuery(const OrderAuditFilter& filter);

// Whether a selection has a row. Throws db::Error.
bool SelectionHasRows(const OrderSelection& selection);

// Sheets × pieces, divided by the forms only when they are 1 or more, to a whole
// number (halves away from zero); each value read by its leading number.
double FinishedQuantity(const QVariant& sheets, const QVariant& pieces, const QVariant& forms);

} // namespace orders
