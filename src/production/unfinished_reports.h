#pragma once
// The three unfinished-work layouts: portrait (直印), portrait with plate work (版務)
// and landscape (橫印). One family: grouped by press, each press on pages of its own
// numbered from 1, closing with the sign-off box.

#include "production/unfinished_store.h"
#include "report/report.h"

namespace production {

enum class UnfinishedLayout { Portrait, PlateWork, Landscape };

class UnfinishedReport : public report::Report {
public:
    UnfinishedReport(UnfinishedLayout layout, const UnfinishedFilter& filter, const QString& companyName);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    UnfinishedLayout layout_;
    UnfinishedFilter filter_;
    QString company_;
    QString currentPress_;
    bool started_ = false;
    qint16 PageNo = 0;
};

} // namespace production
