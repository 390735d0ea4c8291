#pragma once
// rpt現金支出明細表 and rpt現金收入明細表: the cash voucher lists, one printed line per
// voucher line, by voucher number or by date, from the views 現金支出表 and 現金收入表.

#include "accounting/cash_voucher_print.h"
#include "core/exact.h"
#include "db/list_rows.h"
#include "report/report.h"

namespace accounting {

enum class CashListOrder { ByNumber, ByDate };

// The rows of the list: 傳票單號, 異動日期, 序, 會計科目, 科目名稱, 說明, 金額, selected
// on the number or the date (single, range both ends included, all) and ordered by
// number then 序, or by date, number, 序.
db::ListRows CashVoucherListRows(CashKind kind, CashListOrder order, const CashPrintSelection& selection);

// "現金支出明細表", "現金收入明細表".
QString CashVoucherListTitle(CashKind kind);

class CashVoucherListReport : public report::Report {
public:
    CashVoucherListReport(CashKind kind, CashListOrder order, const CashPrintSelection& selection,
                          const db::ListRows& rows, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    CashListOrder order_;
    QString from_, to_, company_;
    QString previousNumber_;
    int lines_ = 0;
    core::Exact total_; // on the digits
};

} // namespace accounting
