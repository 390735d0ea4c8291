#pragma once
// The layouts of payables by month (rpt應付帳齡分析_1 and _2) and of the notes
// payable (rpt應付票據明細), each fed with the rows its window read.

#include "core/exact.h"
#include "db/list_rows.h"
#include "payables/payables_notes_store.h"
#include "report/party_months.h"
#include "report/roster.h"

#include <memory>

namespace payables {

// Layout 1 (telephone) or 2 (cheque number and due date), over PayablesAgeRows'
// rows; `stateWord` is "已付款", "未付款", "折讓" or "全部".
std::unique_ptr<report::PartyMonthsReport>
PayablesAgeReport(int layout, const db::ListRows& rows, const QString& stateWord, const QString& companyName);

class NotesPayableReport : public report::Roster {
public:
    NotesPayableReport(const NotesPayableFilter& filter, const db::ListRows& rows,
                       const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    NotesPayableFilter filter_;
    core::Exact total_; // on the digits
};

} // namespace payables
