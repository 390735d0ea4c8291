/*
 * Writes a list of records as text cells in page blocks, each opened by a heading, with a count at
 * the end. The constructor sets the widths, prepares one look per column and writes the first
 * heading; addRow opens a new block when the current one is full, and finish adds the total row
 * and page setup. blockStart_, row_ and line_ describe one position and must move together.
 */
#include "office/page_blocks.h"

namespace office {

PageBlockWriter::PageBlockWriter(Sheet& sheet, PageBlockLayout layout)
    : sheet_(sheet), layout_(std::move(layout)) {
    // row_ counts from 0 and line_ from 1, so a heading of 4 rows gives 3 and 4. This replaces the
    // member defaults when the heading has another height.
    row_ = layout_.headingRows - 1;
    line_ = layout_.headingRows;
    const int n = int(layout_.columns.size());
    for (int c = 0; c < n; ++c) {
        const PageBlockColumn& column = layout_.columns[c];
        if (column.width > 0) sheet_.setColumnWidth(c, c, column.width);
        Style st; // a record's look in this column, made once
        st.valign = VAlign::Center;
        st.bottom = Thin;
        if (column.align != HAlign::General) st.align = column.align;
        // One entry per column, in column order; addRow picks them by the same index.
        recordLooks_ << st;
    }
    titleBlock();
}

void PageBlockWriter::rowStyle(int row) {
    sheet_.setRowHeight(row, 20);
    const int last = int(layout_.columns.size()) - 1;
    sheet_.format({row, 0, row, last}, [](Style& st) { st.valign = VAlign::Center; });
}

void PageBlockWriter::titleBlock() {
    ++page_;
    if (layout_.heading) {
        // The rows get their basic look first, so the callback can change it. The column captions
        // below are not written in this case: a custom heading has to write its own.
        for (int r = blockStart_; r < blockStart_ + layout_.headingRows; ++r)
            rowStyle(r);
        layout_.heading(sheet_, blockStart_, page_);
        return;
    }
    const int last = int(layout_.columns.size()) - 1;
    const int r1 = blockStart_, r2 = r1 + 1, r3 = r1 + 2, r4 = r1 + 3;
    for (int r = r1; r <= r4; ++r)
        rowStyle(r);
    // Replaces the height of 20 that rowStyle has just set.
    sheet_.setRowHeight(r1, 23);

    sheet_.setText(r1, 0, layout_.company);
    FormatMergeCenter(sheet_, {r1, 0, r1, last});
    sheet_.format({r1, 0, r1, last}, [](Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 20;
        st.bold = true;
    });
    sheet_.setText(r2, 0, layout_.title);
    FormatMergeCenter(sheet_, {r2, 0, r2, last});
    sheet_.format({r2, 0, r2, last}, [](Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 18;
        st.bold = true;
    });

    sheet_.setText(r3, 0, QStringLiteral("印表日期：") + layout_.date);
    FormatMergeLeft(sheet_, {r3, 0, r3, 1});
    const QString pageLabel = QStringLiteral("頁　　次：");
    // Apart, the page is a numeric cell next to its label; otherwise label and number form one
    // text.
    if (layout_.pageNumberApart) {
        sheet_.setText(r3, layout_.pageColumn, pageLabel);
        sheet_.setNumber(r3, layout_.pageColumn + 1, page_);
    } else {
        sheet_.setText(r3, layout_.pageColumn, pageLabel + QString::number(page_));
        if (layout_.pageRightAligned)
            sheet_.format({r3, layout_.pageColumn, r3, layout_.pageColumn}, [](Style& st) {
                st.align = HAlign::Right;
                st.valign = VAlign::Center;
            });
    }

    FormatCenter(sheet_, {r4, 0, r4, last});
    sheet_.format({r4, 0, r4, last}, [](Style& st) {
        st.top = Medium;
        st.bottom = Thin;
    });
    for (int c = 0; c <= last; ++c)
        sheet_.setText(r4, c, layout_.columns[c].header);
}

void PageBlockWriter::addRow(const QStringList& values) {
    const int P = layout_.pageRows;
    if (line_ == P - 1) {
        // Moved before titleBlock(), which writes from blockStart_.
        blockStart_ += P;
        titleBlock();
        row_ = blockStart_ + layout_.headingRows - 1;
        line_ = layout_.headingRows;
    }
    ++row_;
    ++line_;
    ++count_;
    sheet_.setRowHeight(row_, 20);
    // The column list sets the row's width: missing values become empty cells that still carry
    // their bottom line, and surplus values are dropped.
    const int last = int(layout_.columns.size()) - 1;
    // A record's cells are new: each takes its column's look whole.
    for (int c = 0; c <= last; ++c)
        sheet_.setText(row_, c, c < values.size() ? values[c].trimmed() : QString(), recordLooks_[c]);
}

void PageBlockWriter::finish() {
    // No new block is opened for the total: after a full block it takes the spare row. row_ stays
    // on the last record, which totalRow() relies on. With no records the total follows the
    // heading directly and reads 0.
    const int total = row_ + 1;
    const int last = int(layout_.columns.size()) - 1;
    rowStyle(total);
    sheet_.setText(total, 0, QStringLiteral("合　　計：") + QString::number(count_) + QStringLiteral(" 件"));
    FormatMergeLeft(sheet_, {total, 0, total, layout_.totalSpan - 1});
    // The line runs under every column, not just under the merged label.
    sheet_.format({total, 0, total, last}, [](Style& st) { st.bottom = Medium; });
    if (layout_.landscape) sheet_.setLandscape(true);
    // One centimetre expressed in inches.
    const double cm = 0.393700787401575;
    sheet_.setMargins(cm, cm, cm, cm);
    sheet_.setHeaderFooterMargins(0, 0);
}

} // namespace office
