#pragma once
// Every printed form and list the program lays out, each made as its print makes it: the
// layout checks (layout_overlap_test, layout_overflow_test) run over this table.

#include "report/report.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace testsupport {

struct CatalogueLayout {
    QString name;
    std::function<std::unique_ptr<report::Report>()> make;
    // The layout reads its rows by position from what it was made with: `make` hands it
    // rows of the longest values itself, and they are not replaced by named columns.
    bool ownRows = false;
};

const QVector<CatalogueLayout>& layoutCatalogue();

// The company name as long as the company profile takes it.
QString longestCompanyName();

} // namespace testsupport
