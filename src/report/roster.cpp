/*
 * Fills a table-driven list report from a layout description and a set of texts. The constructor
 * builds the bands, reportStart() zeroes the counters, and format() then raises them band by band
 * and writes them into the controls the layout names. addCardRows() is separate: it adds caption
 * and field pairs, three cells to a row, to a detail section that define() has already built.
 */
#include "report/roster.h"

namespace report {

Roster::Roster(const RosterLayout& layout, RosterTexts texts) : layout_(layout), texts_(std::move(texts)) {
    define(layout.sections, layout.controls, layout.defaultFont);
    page.landscape = layout.landscape;
    page.setMargins(layout.leftMargin, layout.topMargin, layout.rightMargin, layout.bottomMargin);
    page.printWidth = layout.printWidth;
}

// Output may lay the report out twice, count() and then stream(); without the reset, 30 rows would
// print as 60 on the second pass.
void Roster::reportStart() {
    PageCounter = 0;
    RowCounter = 0;
}

void Roster::format(Section& s) {
    auto fill = [&s](const char* control, const QString& text) {
        // A layout may leave a control name null or empty, or name one this section lacks; the
        // text is then skipped without an error.
        if (control && *control)
            if (Control* c = s.find(QString::fromUtf8(control))) c->text = text;
    };
    if (s.name == QString::fromUtf8(layout_.headerSection)) {
        const bool counted = s.band == GroupHeader;
        if (counted) ++PageCounter;
        fill(layout_.companyControl, texts_.company + QString::fromUtf8(layout_.companySuffix));
        fill(layout_.dateControl, texts_.date);
        // A group header prints its own count, raised each time it is formatted; any other band
        // gets the "{page}" mark, replaced by the report's page number.
        fill(layout_.pageControl, counted ? QString::number(PageCounter) : QString::fromUtf8(kPage));
    } else if (s.band == Detail) {
        RowCounter += 1;
        if (onDetail) onDetail(s, record());
    } else if (s.name == QString::fromUtf8(layout_.countSection)) {
        fill(layout_.countControl, QString::number(qint64(RowCounter)));
    }
}

void addCardRows(Section& detail, const CardGrid& grid, std::span<const CardRow> rows) {
    for (const CardRow& row : rows)
        for (int i = 0; i < 3; ++i) {
            const CardCell& cell = row.cells[i];
            const QString field = QString::fromUtf8(cell.field ? cell.field : "");
            if (cell.caption && *cell.caption) {
                Control label;
                // A caption without a field is named by position: top 300, second cell, gives
                // lbl3001. As i stays below 10, no two positions share a number.
                label.name =
                    QStringLiteral("lbl") + (field.isEmpty() ? QString::number(row.top * 10 + i) : field);
                label.kind = Label;
                label.left = grid.labelLeft[i];
                label.top = row.top;
                label.width = grid.labelWidth;
                label.height = grid.height;
                label.text = QString::fromUtf8(cell.caption);
                // The section's first control lends its font. In an empty section the first one
                // added keeps the default font and passes it on to the rest.
                if (!detail.controls.isEmpty()) label.font = detail.controls.first().font;
                detail.controls << label;
            }
            if (!field.isEmpty()) {
                Control f;
                f.name = QStringLiteral("txt") + field;
                f.kind = Field;
                f.left = grid.fieldLeft[i];
                f.top = row.top;
                f.width = cell.width;
                f.height = grid.height;
                f.field = field;
                if (!detail.controls.isEmpty()) f.font = detail.controls.first().font;
                detail.controls << f;
            }
        }
}

} // namespace report
