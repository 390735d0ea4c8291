#pragma once
// A monthly summary written to a sheet in 41-row page blocks: five heading rows
// (company, title, 頁次, the month and the print date, the captions), at most 35
// party lines, row 41 never written; every month starts a new block with page 1, a
// full block repeats the same month's heading with the next page, and the month's
// totals line follows its last line (on a new block when that line was the block's
// last). Codes and names are text cells, amounts plain numbers, no formulas.
//   office::MonthlyBlockWriter w(book.addSheet("Sheet1"), layout);
//   for (…) w.add(month, code, name, 合計, 稅額, 總計);
//   w.finish();  book.save();

#include "core/exact.h"

#include "office/workbook.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace office {

struct MonthlyBlockLayout {
    QString company;
    QString title;          // row 2: "每月請款總表"
    QString monthCaption;   // row 4, column A: "請款年月:"
    QStringList captions;   // row 5, one per column
    QVector<double> widths; // characters, one per column
    int infoColumn = 0;     // 0-based column of 頁次 (row 3) and 印表日期 (row 4)
    QString printDate;      // the text after "印表日期:"
};

class MonthlyBlockWriter {
public:
    MonthlyBlockWriter(Sheet& sheet, MonthlyBlockLayout layout);
    // One party line; `month` is the 5-digit ROC month that groups the lines.
    void add(const QString& month, const QString& code, const QString& name, double total, double tax,
             double gross);
    // The last month's totals and the page setup (A4, 1 cm margins, header and footer 0).
    void finish();
    int rows() const { return rows_; }

    static constexpr int kBlockRows = 41;

private:
    int row() const { return block_ * kBlockRows + line_ - 1; } // 0-based sheet row
    int lastColumn() const { return int(layout_.captions.size()) - 1; }
    void rowStyle(int r, Weight bottom);
    void startMonth(const QString& month);
    void newBlock();
    void heading();
    void totalsLine();

    Sheet& s_;
    MonthlyBlockLayout layout_;
    QString month_, title_;
    int block_ = 0, line_ = 5, page_ = 0, rows_ = 0, count_ = 0;
    core::Exact sum_[3]; // the month's totals, on the digits
};

} // namespace office
