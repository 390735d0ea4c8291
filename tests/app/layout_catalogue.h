#pragma once
// Every printed form and list the program lays out, each made as its print makes it: the
// layout checks (layout_overlap_test, layout_overflow_test) run over this table.

#include "report/report.h"

#include <QString>
#include <QVariant>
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

// What a column of a layout's rows holds (its own rows too): its longest value, unless a
// check puts another rule in place (numbers as the database hands them, say); an empty
// rule puts the longest values back.
using ColumnValue = std::function<QVariant(const QString& column, const QString& format)>;
void setColumnValues(ColumnValue rule);
QVariant columnValue(const QString& column, const QString& format = {});
// The half-sheet paper setting (HalfSheetPaper) each layout is made with that its print hands
// the setting to, whatever its paper choice: empty unless a check sets a paper number.
void setHalfSheetPaper(const QString& code);
QString halfSheetPaper();
// Lays the layout out on four rows of columnValue() for every column it binds (in it and in
// its sub-reports) or its handlers ask for; a layout of its own rows runs as it was made.
report::Document layOutOnColumnValues(report::Report& r, bool ownRows);

// A catalogue layout laid out as the preview lays it out (run once) and as printing does
// (counted, then streamed, on one object), each made afresh, on four rows of columnValue() (its
// own rows where it has them), or on as many more rows of the same values, doubled up to 512, as
// take `pages` pages.
struct PreviewAndPrint {
    int rows = 0; // 0: its own
    report::Document preview, printed;
    report::Report::Tally counted, streamed;
};
PreviewAndPrint previewAndPrint(const CatalogueLayout& layout, int pages = 1);

// The company name as long as the company profile takes it.
QString longestCompanyName();

} // namespace testsupport

Q_DECLARE_METATYPE(const testsupport::CatalogueLayout*)
