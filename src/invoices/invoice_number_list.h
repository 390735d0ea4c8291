#pragma once
// The uniform invoice number list (統一發票明細): every number of a period's
// ranges, 250 from each range's first number, as issued, void or blank, with
// counts and sums per range, and its statutory layout (rpt統一發票明細).

#include "core/exact.h"
#include "invoices/invoice_print.h"
#include "report/report.h"

#include <QString>
#include <QVector>
#include <memory>

namespace invoices {

struct NumberListRow {
    QString number, period, buyerTaxId, voided, taxClass, date; // date "9999999": a blank number
    double net = 0, tax = 0, total = 0;                         // rounded to whole units
    bool blank() const { return date == u"9999999"; }
};

// Counts and whole-unit sums of one range (or one sheet). Only invoices whose
// 作廢 is "N" count under their tax class; "Y" counts as void; a number
// without an invoice as blank.
struct NumberTally {
    int taxable = 0, zeroRated = 0, exempt = 0, voided = 0, blank = 0;
    // On the rows' digits: 250 rows of 15 digits pass what a double holds whole.
    core::Exact taxableTotal, taxableNet, taxableTax, zeroRatedNet, exemptNet;
    void add(const NumberListRow& row);
    bool operator==(const NumberTally&) const = default;
};

struct NumberListRange {
    QString first;
    NumberTally tally;
};

struct InvoiceNumberList {
    QString period;
    QVector<NumberListRange> ranges; // ascending first number
    QVector<NumberListRow>
        rows; // 250 a range, in range order; every number of a range, whatever its invoice's period
};

// The ranges of the period (only the one whose first number is `first` when it
// is not empty); an empty list when there is none.
InvoiceNumberList BuildInvoiceNumberList(const QString& period, const QString& first = {});

// rpt統一發票明細: A4, 25 numbers a sheet with the sheet's and the range's totals,
// sheets numbered from 1 in each range.
std::unique_ptr<report::Report> MakeNumberListLayout(const InvoiceNumberList& list,
                                                     const Letterhead& company);

// The print date of the heading: "115年7月1日".
QString RocLongDate(const QDate& date);

} // namespace invoices
