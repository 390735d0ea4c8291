#pragma once
// rpt墨控檔案儲存資料表: one ruled landscape form per register entry, carrying the
// customer's full name and the job name; the rest is filled in by hand.

#include "production/ink_register_store.h"
#include "report/report.h"

namespace production {

class InkRegisterSheet : public report::Report {
public:
    explicit InkRegisterSheet(const InkSheetQuery& rows);

protected:
    void reportStart() override;
    void format(report::Section& s) override;
};

} // namespace production
