/*
 * Turns master data into a WHERE clause with its bound values, a printed roster or a workbook. The
 * filter grows conditions_ and args_ side by side; the placeholders are positional, so sql() and
 * args() belong together. Roster fills the named controls as sections are formatted, counting as
 * it goes. RosterExport writes its first title block on construction, then expects addRow for each
 * record and one finish at the end.
 */
#include "masters/roster_family.h"

#include "db/db.h"

namespace masters {

namespace {
// A comparison with NULL is neither true nor false in SQL and would drop the row; COALESCE makes a
// missing value compare as the empty text.
QString coalesced(const QString& column) {
    return QStringLiteral("COALESCE(%1, '')").arg(db::ident(column));
}
} // namespace

// With maxLength 3, "A" becomes "Azz", so a code such as "A12" still falls within the range; a
// text already at or over the length is returned unchanged.
QString PadRangeTo(const QString& typed, int maxLength) {
    return typed.size() >= maxLength ? typed : typed + QString(maxLength - typed.size(), u'z');
}

// Adds its condition even when both bounds are empty, unlike the text searches below. arg()
// replaces both %1 marks, and the two values are bound with from first.
RosterFilter& RosterFilter::between(const QString& column, const QString& from, const QString& to) {
    conditions_ << QStringLiteral("%1 >= ? AND %1 <= ?").arg(coalesced(column));
    // A null text would bind as NULL and match nothing.
    args_ << (from.isNull() ? QStringLiteral("") : from) << (to.isNull() ? QStringLiteral("") : to);
    return *this;
}

RosterFilter& RosterFilter::contains(const QString& column, const QString& text) {
    return containsAny({column}, text);
}

// The pattern is bound once per column, one for each placeholder. Several columns are put in
// parentheses because AND binds tighter than OR: without them, a match on one column would bypass
// the other conditions.
RosterFilter& RosterFilter::containsAny(const QStringList& columns, const QString& text) {
    if (text.isEmpty() || columns.isEmpty()) return *this;
    QStringList any;
    for (const QString& c : columns) {
        any << db::like(coalesced(c));
        args_ << db::likeContains(text);
    }
    conditions_ << (any.size() == 1 ? any.first() : QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + u')');
    return *this;
}

RosterFilter& RosterFilter::startsWith(const QString& column, const QString& text) {
    if (text.isEmpty()) return *this;
    conditions_ << db::like(coalesced(column));
    args_ << db::likePrefix(text);
    return *this;
}

// A NULL column passes the test against a non-empty value, where a plain <> would drop the row.
RosterFilter& RosterFilter::notEqual(const QString& column, const QVariant& value) {
    conditions_ << QStringLiteral("%1 <> ?").arg(coalesced(column));
    args_ << value;
    return *this;
}

QString RosterFilter::sql() const {
    if (conditions_.isEmpty()) return {};
    return QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
}

// ---------------------------------------------------------------- printed rosters

Roster::Roster(const RosterLayout& layout, RosterTexts texts) : layout_(layout), texts_(std::move(texts)) {
    // The layout holds spans and char pointers, and copying it does not copy what they point to,
    // so the tables must outlive the roster.
    define(layout.sections, layout.controls, layout.defaultFont);
    page.landscape = layout.landscape;
    page.setMargins(layout.leftMargin, layout.topMargin, layout.rightMargin, layout.bottomMargin);
    page.printWidth = layout.printWidth;
}

void Roster::reportStart() {
    PageCounter = 0;
    RowCounter = 0;
}

void Roster::format(report::Section& s) {
    auto fill = [&s](const char* control, const QString& text) {
        if (control && *control)
            if (report::Control* c = s.find(QString::fromUtf8(control))) c->text = text;
    };
    if (s.name == QString::fromUtf8(layout_.headerSection)) {
        const bool counted = s.band == report::GroupHeader;
        if (counted) ++PageCounter;
        fill(layout_.companyControl, texts_.company + QString::fromUtf8(layout_.companySuffix));
        fill(layout_.dateControl, texts_.date);
        fill(layout_.pageControl, counted ? QString::number(PageCounter) : QString::fromUtf8(report::kPage));
    } else if (s.band == report::Detail) {
        // Counted before onDetail runs, so the callback finds 1 in RowCounter at the first record.
        RowCounter += 1;
        if (onDetail) onDetail(s, record());
    } else if (s.name == QString::fromUtf8(layout_.countSection)) {
        // Without the cast, the double would print with six significant digits, 1234567 as
        // 1.23457e+06.
        fill(layout_.countControl, QString::number(qint64(RowCounter)));
    }
}

void addCardRows(report::Section& detail, const CardGrid& grid, std::span<const CardRow> rows) {
    for (const CardRow& row : rows)
        for (int i = 0; i < 3; ++i) {
            const CardCell& cell = row.cells[i];
            const QString field = QString::fromUtf8(cell.field ? cell.field : "");
            if (cell.caption && *cell.caption) {
                report::Control label;
                // A caption without a field is named by its position instead: top 300 in the third
                // pair gives lbl3002.
                label.name = QStringLiteral("lbl") + (field.isEmpty() ? QString::number(row.top * 10 + i) : field);
                label.kind = report::Label;
                label.left = grid.labelLeft[i];
                label.top = row.top;
                label.width = grid.labelWidth;
                label.height = grid.height;
                label.text = QString::fromUtf8(cell.caption);
                // Follows the font of the section's first control; in an empty section the first
                // control added keeps its default font and the later ones copy that.
                if (!detail.controls.isEmpty()) label.font = detail.controls.first().font;
                detail.controls << label;
            }
            if (!field.isEmpty()) {
                report::Control f;
                f.name = QStringLiteral("txt") + field;
                f.kind = report::Field;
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

// ---------------------------------------------------------------- workbook export

RosterExport::RosterExport(office::Sheet& sheet, ExportLayout layout) : sheet_(sheet), layout_(std::move(layout)) {
    const int n = int(layout_.columns.size());
    for (int c = 0; c < n; ++c)
        if (layout_.columns[c].width > 0) sheet_.setColumnWidth(c, c, layout_.columns[c].width);
    titleBlock();
}

void RosterExport::rowStyle(int row) {
    sheet_.setRowHeight(row, 20);
    const int last = int(layout_.columns.size()) - 1;
    sheet_.format({row, 0, row, last}, [](office::Style& st) { st.valign = office::VAlign::Center; });
}

void RosterExport::titleBlock() {
    ++page_;
    const int last = int(layout_.columns.size()) - 1;
    const int r1 = blockStart_, r2 = r1 + 1, r3 = r1 + 2, r4 = r1 + 3;
    for (int r = r1; r <= r4; ++r)
        rowStyle(r);
    // Has to follow the loop, since rowStyle has just set this row to 20 as well.
    sheet_.setRowHeight(r1, 23);

    sheet_.setText(r1, 0, layout_.company);
    office::FormatMergeCenter(sheet_, {r1, 0, r1, last});
    sheet_.format({r1, 0, r1, last}, [](office::Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 20;
        st.bold = true;
    });
    sheet_.setText(r2, 0, layout_.title);
    office::FormatMergeCenter(sheet_, {r2, 0, r2, last});
    sheet_.format({r2, 0, r2, last}, [](office::Style& st) {
        st.fontName = QStringLiteral("標楷體");
        st.fontSize = 18;
        st.bold = true;
    });

    sheet_.setText(r3, 0, QStringLiteral("印表日期：") + layout_.date);
    office::FormatMergeLeft(sheet_, {r3, 0, r3, 1});
    const QString pageLabel = QStringLiteral("頁　　次：");
    if (layout_.pageNumberApart) {
        sheet_.setText(r3, layout_.pageColumn, pageLabel);
        sheet_.setNumber(r3, layout_.pageColumn + 1, page_);
    } else {
        sheet_.setText(r3, layout_.pageColumn, pageLabel + QString::number(page_));
        if (layout_.pageRightAligned)
            sheet_.format({r3, layout_.pageColumn, r3, layout_.pageColumn}, [](office::Style& st) {
                st.align = office::HAlign::Right;
                st.valign = office::VAlign::Center;
            });
    }

    office::FormatCenter(sheet_, {r4, 0, r4, last});
    sheet_.format({r4, 0, r4, last}, [](office::Style& st) {
        st.top = office::Medium;
        st.bottom = office::Thin;
    });
    for (int c = 0; c <= last; ++c)
        sheet_.setText(r4, c, layout_.columns[c].header);
}

// With 38 rows a block, line_ runs from 4 to 37, so 33 records fit. The 34th moves blockStart_ to
// 38, puts the titles in rows 38 to 41 and lands in row 42, leaving row 37 empty. pageRows must be
// at least 6 for a record to fit below the first titles.
void RosterExport::addRow(const QStringList& values) {
    const int P = layout_.pageRows;
    if (line_ == P - 1) {
        blockStart_ += P;
        titleBlock();
        row_ = blockStart_ + 3;
        line_ = 4;
    }
    ++row_;
    ++line_;
    ++count_;
    rowStyle(row_);
    const int last = int(layout_.columns.size()) - 1;
    // Missing values give empty cells, and surplus ones are dropped.
    for (int c = 0; c <= last; ++c)
        sheet_.setText(row_, c, c < values.size() ? values[c].trimmed() : QString());
    sheet_.format({row_, 0, row_, last}, [](office::Style& st) { st.bottom = office::Thin; });
}

// The total goes directly below the last record, or in row 4 when there is none. After a full
// block of 38 it takes the spare row: 33 records end in row 36, the total is row 37.
void RosterExport::finish() {
    const int total = row_ + 1;
    const int last = int(layout_.columns.size()) - 1;
    rowStyle(total);
    sheet_.setText(total, 0, QStringLiteral("合　　計：") + QString::number(count_) + QStringLiteral(" 件"));
    office::FormatMergeLeft(sheet_, {total, 0, total, 1});
    sheet_.format({total, 0, total, last}, [](office::Style& st) { st.bottom = office::Medium; });
    if (layout_.landscape) sheet_.setLandscape(true);
    const double cm = 0.393700787401575;
    sheet_.setMargins(cm, cm, cm, cm);
    sheet_.setHeaderFooterMargins(0, 0);
}

} // namespace masters
