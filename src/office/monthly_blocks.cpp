/*
 * Writes lines grouped by month down one sheet in blocks of fixed height, with headings and
 * monthly totals. add drives the work: it opens a block or closes a month when needed, then writes
 * the line and adds it to the sums; finish closes the last month. Lines must arrive grouped by
 * month, since any change of month writes totals and restarts the page number. block_ and line_
 * hold the position, and row() turns them into a sheet row.
 */
#include "office/monthly_blocks.h"

#include "core/selection.h"

namespace office {

namespace {
// Compared with line_, which counts from 1 and stands at 5 after a heading: 5 + 35 = 40. A totals
// line takes one of these rows as well.
constexpr int kLastDetailLine = 40; // block row of the 35th line
}

MonthlyBlockWriter::MonthlyBlockWriter(Sheet& sheet, MonthlyBlockLayout layout)
    : s_(sheet), layout_(std::move(layout)) {
    for (int c = 0; c < layout_.widths.size(); ++c)
        s_.setColumnWidth(c, c, layout_.widths[c]);
}

void MonthlyBlockWriter::add(const QString& month, const QString& code, const QString& name, double total,
                             double tax, double gross) {
    if (rows_ == 0) {
        startMonth(month);
    } else {
        if (line_ == kLastDetailLine) newBlock();
        if (month != month_) {
            totalsLine();
            startMonth(month);
        }
    }
    ++line_;
    const int r = row();
    s_.setText(r, 0, code);
    s_.setText(r, 1, name);
    s_.setNumber(r, 2, total);
    s_.setNumber(r, 3, tax);
    s_.setNumber(r, 4, gross);
    rowStyle(r, Thin);
    ++count_, ++rows_;
    // Summed as core::Exact, and turned into double only when the totals are written, so binary
    // rounding does not build up over many lines.
    sum_[0] += core::Exact(total), sum_[1] += core::Exact(tax), sum_[2] += core::Exact(gross);
}

void MonthlyBlockWriter::finish() {
    // Without lines there is no heading either, and the sheet is left without page setup.
    if (rows_ == 0) return;
    if (line_ == kLastDetailLine) newBlock();
    totalsLine();
    s_.setPaper(9);
    // One centimetre in inches (1 / 2.54), the unit the margins are given in.
    const double cm = 0.393700787401575;
    s_.setMargins(cm, cm, cm, cm);
    s_.setHeaderFooterMargins(0, 0);
}

void MonthlyBlockWriter::rowStyle(int r, Weight bottom) {
    s_.format(Range{r, 0, r, lastColumn()}, [bottom](Style& st) {
        st.bottom = bottom;
        st.valign = VAlign::Center;
    });
    s_.setRowHeight(r, 20);
}

void MonthlyBlockWriter::startMonth(const QString& month) {
    month_ = month;
    title_ = core::MonthTitle(month);
    // heading() adds one before printing, so the month's first page shows 1.
    page_ = 0;
    // The first month stays in block 0; later months move on from the block holding the previous
    // totals.
    if (rows_ > 0) ++block_;
    heading();
}

void MonthlyBlockWriter::newBlock() {
    ++block_;
    heading();
}

// The five heading rows of the current block; the page number runs within the month.
void MonthlyBlockWriter::heading() {
    ++page_;
    line_ = 5;
    const int top = block_ * kBlockRows;
    const int last = lastColumn();
    // Covers 40 of the 41 rows and leaves the last alone. It must come before the title rows,
    // which set their own heights of 23 and 21 afterwards.
    for (int r = top; r < top + kBlockRows - 1; ++r)
        s_.setRowHeight(r, 20);
    s_.setText(top, 0, layout_.company);
    FormatMergeCenter(s_, Range{top, 0, top, last});
    s_.format(Range{top, 0, top, last}, [](Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 20;
        st.bold = true;
    });
    s_.setRowHeight(top, 23);
    s_.setText(top + 1, 0, layout_.title);
    FormatMergeCenter(s_, Range{top + 1, 0, top + 1, last});
    s_.format(Range{top + 1, 0, top + 1, last}, [](Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 18;
        st.bold = true;
    });
    s_.setRowHeight(top + 1, 21);
    s_.setText(top + 2, layout_.infoColumn, QStringLiteral("頁　　次:%1").arg(page_));
    s_.setText(top + 3, 0, layout_.monthCaption);
    s_.setText(top + 3, 1, title_);
    s_.setText(top + 3, layout_.infoColumn, QStringLiteral("印表日期:") + layout_.printDate);
    s_.format(Range{top + 3, 0, top + 3, last}, [](Style& st) { st.bottom = Medium; });
    for (int c = 0; c <= last; ++c)
        s_.setText(top + 4, c, layout_.captions[c]);
    FormatCenter(s_, Range{top + 4, 0, top + 4, last});
    s_.format(Range{top + 4, 0, top + 4, last}, [](Style& st) {
        st.top = Medium;
        st.bottom = Thin;
    });
}

void MonthlyBlockWriter::totalsLine() {
    ++line_;
    const int r = row();
    s_.setText(r, 0, QStringLiteral("合　　計： %1 件").arg(count_));
    s_.setNumber(r, 2, sum_[0].toDouble());
    s_.setNumber(r, 3, sum_[1].toDouble());
    s_.setNumber(r, 4, sum_[2].toDouble());
    rowStyle(r, Medium);
    // Cleared here and not in heading(), so a month that runs over several blocks keeps counting.
    count_ = 0;
    sum_[0] = sum_[1] = sum_[2] = core::Exact();
}

} // namespace office
