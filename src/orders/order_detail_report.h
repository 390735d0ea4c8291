#pragma once
// The orders a work-ticket or label print takes, and this station's print copy
// of their outsourcing lines (訂單明細報表), which the full-sheet tickets and the
// outsourcing order read.

#include <QString>
#include <QVariantList>

namespace orders {

// "-8" in `from`: the one order named by `to`; "-9": every order; otherwise the
// order numbers from `from` to `to`, both included, compared as text.
struct PrintRange {
    QString from, to;

    static PrintRange single(const QString& order) { return {QStringLiteral("-8"), order}; }
    static PrintRange all() { return {QStringLiteral("-9"), QString()}; }
    static PrintRange between(const QString& first, const QString& last) { return {first, last}; }

    // SQL condition on `column` (a quoted column reference) with its values in args().
    QString condition(const QString& column) const;
    QVariantList args() const;
};

enum class DetailRows {
    TenPerOrder,      // work tickets: the first ten lines by 序, blank rows up to ten
    WholePagesOfFive, // outsourcing order: every line, blank rows up to a multiple of five (at least five)
};

// Empties this connection's 訂單明細報表 and writes the rows of every order of the
// range, 序 1…n, in one transaction. Returns the rows written. Throws db::Error.
int FillOrderDetailReport(const PrintRange& range, DetailRows rows);

// The quoted name of this connection's work table, created when missing.
QString OrderDetailReportTable();

} // namespace orders
