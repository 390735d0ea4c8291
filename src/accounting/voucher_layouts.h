#pragma once
// The voucher sheets rpt傳票_xp ("傳票格式1") and rpt傳票1_xp ("傳票格式2"), fed
// the rows of 傳票查詢_轉帳 (or a cash voucher query with the same columns). A new
// page every `linesPerPage` rows; the last row of a page is tall and carries the
// totals ("********" while the voucher runs on) and the signatures.

#include "report/report.h"

#include <QStringList>
#include <QVector>

namespace accounting {

struct VoucherSheetOptions {
    QString title = QStringLiteral("轉帳傳票"); // "現收傳票", "現支傳票" for the cash vouchers
    int linesPerPage = 8;
    bool halfSheet = false; // 點陣: the half-letter sheet
    QString halfSheetPaper; // HalfSheetPaper: the paper 傳票格式2 prints the half sheet on
};

enum class VoucherSheet { Format1, Format2 }; // rpt傳票_xp, rpt傳票1_xp

class VoucherSheetReport : public report::Report {
public:
    // `rows`: thirteen texts a row by position, sorted by voucher and 序, each voucher
    // a whole number of pages.
    VoucherSheetReport(VoucherSheet sheet, const QVector<QStringList>& rows,
                       const VoucherSheetOptions& options);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    VoucherSheet sheet_;
    VoucherSheetOptions options_;
    QVector<QStringList> rows_;
    QVector<int> pageOf_; // page within its voucher, per row
};

} // namespace accounting
