#pragma once
// A list written to a sheet in printed page blocks: every block of `pageRows` rows holds
// four title rows (company, title, date and page number, column captions), the records and
// one spare row; a total row follows the last record.
//   office::Workbook book(path);
//   office::PageBlockWriter x(book.addSheet("Sheet1"), layout);
//   for (…) x.addRow({code, name, …});
//   x.finish();  book.save();

#include "office/workbook.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace office {

struct PageBlockColumn {
    QString header;
    double width = 0; // characters; 0 leaves the column's width alone
    HAlign align = HAlign::General; // of the record cells
};

struct PageBlockLayout {
    int pageRows = 38; // rows of one page block: 4 title rows, records, one spare row
    QVector<PageBlockColumn> columns;
    QString company; // row 1
    QString title;   // row 2
    QString date;    // row 3: "印表日期：" + date in A:B
    // Row 3's page number: "頁　　次：" + n in pageColumn; with pageNumberApart the label
    // alone there and n as a number in the next column.
    int pageColumn = 6;
    bool pageNumberApart = false;
    bool pageRightAligned = false;
    bool landscape = false; // false leaves the orientation alone
    // A heading block of its own: `headingRows` rows written by `heading` from the
    // block's first (0-based) row, with the block's page number; the records follow.
    int headingRows = 4;
    std::function<void(Sheet& sheet, int firstRow, int page)> heading;
    int totalSpan = 2; // the total label merged over this many columns from A
};

class PageBlockWriter {
public:
    PageBlockWriter(Sheet& sheet, PageBlockLayout layout); // widths and the first title block
    void addRow(const QStringList& values);                // one record, text cells
    void finish();                                         // total row and page setup
    int count() const { return count_; }
    int pageNumber() const { return page_; }
    int totalRow() const { return row_ + 1; } // 0-based sheet row of the total, after finish()

private:
    void titleBlock();
    void rowStyle(int row);

    Sheet& sheet_;
    PageBlockLayout layout_;
    QVector<Style> recordLooks_; // by column, made once
    int blockStart_ = 0; // 0-based first row of the current block
    int row_ = 3;        // 0-based row last written
    int line_ = 4;       // 1-based row within its block (the heading's last row before the first record)
    int page_ = 0;
    int count_ = 0;
};

} // namespace office
