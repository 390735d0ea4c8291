#pragma once
// The vendor payables detail: line by line what the shop owes each vendor for
// outsourced work on orders (加工) and material purchases (採購), per billing month,
// and the options every layout and the workbook are handed.

#include "core/exact.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace payables {

struct PayablesDetailOptions {
    QString mode = QStringLiteral("採購"); // "採購" or "加工"
    bool withProcessing = false;           // 採購 only: outsourcing and material lines together
    QString monthFrom, monthTo;            // 5-digit ROC months, both included
    QString vendorFrom, vendorTo;          // empty lower bound: from the lowest code; empty upper: open
    bool printZero = false;                // lines of amount 0 printed too
    QString companyName;
};

enum class DetailSource { Processing, Combined, Material };

// 加工 mode reads the outsourcing lines, 採購 the material lines or, with
// processing, both from the station's work table.
DetailSource PayablesDetailSource(const PayablesDetailOptions& o);
// The amount column each source sums: 金額 or 小計.
QString PayablesDetailAmountColumn(DetailSource source);

// The source's rows in print order, every column of the source with the vendor's
// 廠商簡稱 and 發票稅率; without printZero lines of amount 0 are left out.
QString PayablesDetailSql(const PayablesDetailOptions& o, QVariantList& args);
bool PayablesDetailHasRows(const PayablesDetailOptions& o);

// Refills this station's 廠商應付明細_暫存 for the month and vendor bounds in one
// transaction: outsourcing lines ("1-加工") then material lines ("2-採購"), lines of
// amount 0 included. Throws db::Error; the table then keeps its former rows.
void RefillPayablesDetail(const PayablesDetailOptions& o);

// The vendor's tax on its total at its invoice rate (a number, or a text read by its
// leading number; empty 0), to cents and then to whole units.
double VendorTax(double total, const QVariant& rate);
core::Exact VendorTax(const core::Exact& total, const QVariant& rate);

} // namespace payables
