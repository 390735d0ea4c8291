/*
 * Writes the monthly salary statement to a workbook: the pay records go two rows each into blocks
 * of 28 rows, followed by totals and signatures. A table of columns gives captions and field
 * names, and the heading, the records and the totals all walk it, so they stay aligned.
 * WriteSalaryStatementWorkbook runs the query and keeps the row counters, while StatementSheet
 * draws at the rows it is given and gathers the sums and the page number as it goes. Totals must
 * therefore come after the last record.
 */
#include "payroll/salary_statement_workbook.h"

#include "core/exact.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "office/workbook.h"
#include "report/format.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace payroll {

namespace {

using office::Range;
using office::Sheet;

constexpr int kCols = 17; // A to Q

// Captions of heading rows 4 and 5 ("#n": custom title n) and the fields of a record's
// two rows, by column.
struct SheetColumn {
    const char *head1, *head2, *field1, *field2;
};
// The index is the sheet column, and an empty string leaves its cell unwritten. In column F, 全勤
// stands over 所得稅, and each record puts 全勤獎金 over 所得稅 there. Column widths, the text columns A to
// C and the signature cells use fixed positions elsewhere, so moving a column means changing those
// too.
const SheetColumn kSheetColumns[kCols] = {
    {"發薪日期", "", "薪資月份", ""},
    {"員工代號", "", "員工代號", ""},
    {"員工姓名", "", "員工姓名", ""},
    {"本 薪", "", "本薪", ""},
    {"職務加", "遲到扣", "職務加給", "遲到扣款2"},
    {"全勤", "所得稅", "全勤獎金", "所得稅"},
    {"加班1", "勞保費", "加班費1元", "勞保費"},
    {"加班2", "健保費", "加班費2元", "健保費"},
    {"其他加", "借支", "其他加項", "借支"},
    {"#0", "事假", "加項1元", "事假2"},
    {"#1", "病假", "加項2元", "病假2"},
    {"", "曠職", "", "曠職2"},
    {"", "其他減", "", "其他減項"},
    {"", "#2", "", "減項1元"},
    {"", "#3", "", "減項2元"},
    {"加項合計", "減項合計", "加項合計", "減項合計"},
    {"實發金額", "", "實發金額", ""},
};

// Which custom title (0 … 3) a field depends on, -1 for none.
int sheetItemOf(const QString& field) {
    // The order must match the #0 to #3 captions in kSheetColumns, since both index the same
    // titles: 減項1元 is position 2 and its caption is #2.
    static const QStringList items{"加項1元", "加項2元", "減項1元", "減項2元"};
    return int(items.indexOf(field));
}

class StatementSheet {
public:
    StatementSheet(Sheet& sheet, const StatementOptions& o) : s_(sheet), o_(o) {}

    // The three spans cover columns 0 to 16 without a gap and must be extended along with kCols.
    void columns() {
        office::Style look;
        look.valign = office::VAlign::Center;
        look.fontSize = 11;
        s_.setColumnWidth(0, 3, 8, look);
        s_.setColumnWidth(4, 14, 7, look);
        s_.setColumnWidth(15, 16, 9, look);
        s_.setDefaultRowHeight(20);
    }

    // The five heading rows from 0-based `top`.
    void heading(int top) {
        // Counted before use, so the first block shows page 1; every block is one page.
        ++page_;
        const Range title{top, 0, top, kCols - 1};
        s_.setText(top, 0, StatementWorkbookTitle(o_));
        office::FormatMergeCenter(s_, title);
        s_.format(title, [](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 20;
            st.bold = true;
        });
        s_.setRowHeight(top, 23);
        s_.setText(top + 1, 15, QStringLiteral("頁　　次： ") + QString::number(page_));
        s_.setText(top + 2, 15, QStringLiteral("印表日期：") + core::TodayRocSlashed());
        for (int line = 0; line < 2; ++line) {
            const int row = top + 3 + line;
            for (int c = 0; c < kCols; ++c) {
                const QString h =
                    QString::fromUtf8(line == 0 ? kSheetColumns[c].head1 : kSheetColumns[c].head2);
                // #2 becomes titles.item[2]. An empty custom title leaves the caption cell blank,
                // and the amounts under it are left out by the same test.
                const QString caption = h.startsWith(u'#') ? o_.titles.item[h.mid(1).toInt()] : h;
                if (!caption.isEmpty()) s_.setText(row, c, caption);
            }
            const Range r{row, 0, row, kCols - 1};
            office::FormatCenter(s_, r);
            s_.format(r, [line](office::Style& st) {
                if (line == 0)
                    st.top = office::Medium;
                else
                    st.bottom = office::Thin;
            });
        }
    }

    // One record on 0-based rows `row` and `row + 1`.
    void record(int row, const QSqlQuery& q) {
        for (int line = 0; line < 2; ++line)
            for (int c = 0; c < kCols; ++c) {
                const QString f =
                    QString::fromUtf8(line == 0 ? kSheetColumns[c].field1 : kSheetColumns[c].field2);
                if (f.isEmpty()) continue;
                // Fields are fetched by name, so the statement's select has to return columns with
                // exactly the names in kSheetColumns.
                const QVariant v = q.value(f);
                // Columns A to C have no second field, so line is 0 whenever these two text
                // branches are reached and row needs no offset.
                if (c == 0) {
                    s_.setText(row, c, report::formatValue(v, QStringLiteral("###/##/##")));
                } else if (c < 3) {
                    s_.setText(row, c, v.toString().trimmed());
                } else {
                    const double amount = db::val(v);
                    // Summed per field name, before the title test below. totals() repeats that
                    // test, so the sum of an untitled item is gathered but not written. 加項合計 and
                    // 減項合計 come from their own fields, not from adding up the visible cells.
                    sums_[f] += core::Exact::stored(v);
                    const int item = sheetItemOf(f);
                    if (item >= 0 && o_.titles.item[item].isEmpty()) continue;
                    s_.setAmountAsShown(row + line, c, amount);
                }
            }
        s_.format(Range{row + 1, 0, row + 1, kCols - 1}, [](office::Style& st) { st.bottom = office::Thin; });
    }

    // Totals on 0-based rows `row`, `row + 1`, signatures on `row + 2`.
    void totals(int row) {
        for (int line = 0; line < 2; ++line) {
            const int r = row + line;
            office::FormatLeft(s_, Range{r, 0, r, 0});
            office::FormatRight(s_, Range{r, 3, r, kCols - 1});
            // Starts at column D because A to C hold text and have no sums.
            for (int c = 3; c < kCols; ++c) {
                const QString f =
                    QString::fromUtf8(line == 0 ? kSheetColumns[c].field1 : kSheetColumns[c].field2);
                if (f.isEmpty()) continue;
                const int item = sheetItemOf(f);
                if (item >= 0 && o_.titles.item[item].isEmpty()) continue;
                s_.setAmountAsShown(r, c, sums_.value(f));
            }
        }
        s_.setText(row, 0, QStringLiteral("合　計"));
        s_.format(Range{row, 0, row, kCols - 1}, [](office::Style& st) { st.top = office::Thin; });
        s_.format(Range{row + 1, 0, row + 1, kCols - 1},
                  [](office::Style& st) { st.bottom = office::Medium; });
        const int sig = row + 2;
        s_.setText(sig, 0, QStringLiteral(" 董事長："));
        office::FormatMergeLeft(s_, Range{sig, 0, sig, 1});
        s_.setText(sig, 3, QStringLiteral("總經理："));
        office::FormatMergeRight(s_, Range{sig, 3, sig, 4});
        s_.setText(sig, 8, QStringLiteral("會　計："));
        office::FormatMergeRight(s_, Range{sig, 8, sig, 9});
        s_.setText(sig, 13, QStringLiteral("經　辦："));
        office::FormatMergeCenter(s_, Range{sig, 13, sig, 14});
    }

    void pageSetup() {
        s_.setLandscape(true);
        s_.setPaper(9);
        // One centimetre in inches (1 / 2.54), used for all four margins.
        const double cm = 0.393700787401575;
        s_.setMargins(cm, cm, cm, cm);
        s_.setHeaderFooterMargins(0, 0);
    }

private:
    // Both references must outlive this object; in WriteSalaryStatementWorkbook the book and the
    // options do.
    Sheet& s_;
    const StatementOptions& o_;
    int page_ = 0;
    QHash<QString, core::Exact> sums_; // on the digits
};

} // namespace

QString StatementWorkbookTitle(const StatementOptions& o) {
    // The test is on the formatted text, so a month that StatementMonthText turns into nothing is
    // left out as well.
    const QString month = StatementMonthText(o.month);
    if (month.isEmpty()) return o.company + QStringLiteral("　薪資狀況表");
    return o.company + u'　' + month + QStringLiteral("　薪資狀況表");
}

int WriteSalaryStatementWorkbook(const QString& path, const StatementOptions& o) {
    // Always the monthly selection, whatever o.kind says, because the sheet shows single pay
    // records.
    const StatementSelect sel = SelectStatement(StatementKind::Monthly, o.bounds);
    QSqlQuery q = db::exec(sel.sql, sel.args);
    // The first row is fetched before the workbook is opened, which is why the loop below is a
    // do-while.
    if (!q.next()) return 0;
    office::Workbook book(path);
    StatementSheet sheet(book.addSheet(QStringLiteral("Sheet1")), o);
    sheet.columns();
    int heading = 0;   // 0-based first row of the current block's heading
    int recordRow = 5; // 1-based second row of the current record
    int blockRow = 5;
    sheet.heading(heading);
    int count = 0;
    do {
        // blockRow runs from 5 to 27 over 11 records. Testing before a record is written means a
        // heading appears only when another record follows. For the 12th record the heading goes
        // to 0-based row 28, recordRow moves from 27 to 33 and then 35, and the record lands on
        // row 33, right under the five heading rows.
        if (blockRow == 27) {
            heading += 28;
            sheet.heading(heading);
            recordRow += 6;
            blockRow = 5;
        }
        recordRow += 2;
        blockRow += 2;
        sheet.record(recordRow - 2, q); // 0-based first row
        ++count;
    } while (q.next());
    sheet.totals(recordRow); // 1-based recordRow + 1 is 0-based recordRow
    sheet.pageSetup();
    book.save();
    return count;
}

} // namespace payroll
