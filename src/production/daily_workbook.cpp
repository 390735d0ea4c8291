/*
 * Writes the daily finished-work list to a worksheet laid out in page blocks of fixed height, each
 * with its own heading. WriteDailyWorkbook walks the rows of DailyQuery, writes an order line when
 * the order number changes and an extra line when the row has one, and closes with a total.
 * DailySheet keeps the write position: advance() moves to the next line and starts a new block
 * when needed, and underline() finishes the line. The work table must have been refilled with the
 * same filter beforehand.
 */
#include "production/daily_workbook.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "office/workbook.h"
#include "report/format.h"

#include <QSqlRecord>
#include <functional>

namespace production {

namespace {
// A block is 29 rows: 4 of heading, lines at positions 5 to 28, and a last row kept free so that
// the total fits below a full page.
constexpr int kBlock = 29, kLastLine = 28;

// A NULL counts as 0, which the tests for an empty colour or form cell rely on.
double workbookNumber(const QVariant& v) {
    return v.isNull() ? 0 : core::LeadingNumber(core::TrimmedText(v));
}
QString workbookText(const QVariant& v) {
    return core::TrimmedText(v);
}
QString slashed(const QString& date) {
    return report::formatValue(date, QStringLiteral("###/##/##"));
}

struct DailySheet {
    office::Sheet& s;
    const DailyFilter& f;
    QString company;
    // The start values describe the sheet just after the first heading: row 3 holds the captions.
    // heading() does not touch row or position, so the caller writes the first heading and
    // advance() sets both for later ones.
    int page = 0, row = 3, position = 4; // 0-based sheet row of the last line, its 1-based position

    // Without amounts columns K and L have no width, so the box starts two columns earlier to have
    // room for its text.
    int right() const { return f.noAmounts ? 8 : 10; } // the right box starts at I or K

    // The whole sheet is vertically centred: a cell given a look of its own keeps that.
    void look(const office::Range& r, const std::function<void(office::Style&)>& change) {
        s.format(r, [&](office::Style& st) {
            st.valign = office::VAlign::Center;
            change(st);
        });
    }
    void alignLine() {
        look({row, 7, row, 7}, [](office::Style& st) { st.align = office::HAlign::Center; });
        look({row, 9, row, 9}, [](office::Style& st) { st.align = office::HAlign::Right; });
    }

    void heading() {
        ++page;
        // Page 1 starts at row 0, page 2 at row 29.
        const int h = (page - 1) * kBlock;
        s.merge({h, 0, h, 12});
        look({h, 0, h, 12}, [](office::Style& st) {
            st.align = office::HAlign::Center;
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 20;
            st.bold = true;
        });
        s.setRowHeight(h, 23);
        s.setText(h, 0, company + QStringLiteral("－每日完工明細表"));
        s.merge({h + 1, right(), h + 1, 12});
        look({h + 1, right(), h + 1, 12}, [](office::Style& st) { st.align = office::HAlign::Left; });
        s.setText(h + 1, right(), QStringLiteral("頁　　次：") + QString::number(page));
        s.merge({h + 2, 0, h + 2, 3});
        look({h + 2, 0, h + 2, 3}, [](office::Style& st) { st.align = office::HAlign::Left; });
        s.setText(h + 2, 0, QStringLiteral("完工日期：") + slashed(f.dateFrom) + QStringLiteral(" ～ ") + slashed(f.dateTo));
        s.merge({h + 2, right(), h + 2, 12});
        look({h + 2, right(), h + 2, 12}, [](office::Style& st) { st.align = office::HAlign::Left; });
        s.setText(h + 2, right(), QStringLiteral("印表日期：") + core::TodayRocSlashed() + u' ' +
                                      core::pcTime().toString(QStringLiteral("HH:mm")));
        const char* captions[] = {"訂單單號", "日期", "客　戶", "完工",  "印  件  名  稱", "來紙種類", "尺　寸",
                                  "色 數",    "台",   "數量",   "單價",  "金額",           "客戶單號"};
        for (int c = 0; c < 13; ++c)
            s.setText(h + 3, c, QString::fromUtf8(captions[c]));
        look({h + 3, 0, h + 3, 12}, [](office::Style& st) {
            st.align = office::HAlign::Center;
            st.top = office::Medium;
            st.bottom = office::Thin;
        });
    }
    void advance() {
        // After the line at row 27 (position 28) the next heading fills rows 29 to 32, row becomes
        // 32 and position 4; the steps below then lead to row 33, position 5. Row 28 stays empty.
        if (position == kLastLine) {
            heading();
            row = (page - 1) * kBlock + 3;
            position = 4;
        }
        ++row;
        ++position;
    }
    void underline() {
        look({row, 0, row, 12}, [](office::Style& st) { st.bottom = office::Thin; });
        alignLine();
    }
};
} // namespace

// Returns false when the query has no rows, before a workbook is created for the path.
bool WriteDailyWorkbook(const QString& path, const DailyFilter& f, const QString& companyName) {
    // Asks for the lines by kind, so charges come before billing items, unlike on the printed
    // list.
    const SqlQuery q = DailyQuery(f, true);
    QSqlQuery rows = db::exec(q.sql, q.args);
    if (!rows.next()) return false;
    office::Workbook book(path);
    DailySheet x{book.addSheet(QStringLiteral("Sheet1")), f, companyName};
    // Without amounts the two money columns shrink to 0 and their 16 units go to the name column:
    // 21 + 16 = 37.
    const double widths[] = {10, 5, 10, 5, f.noAmounts ? 37.0 : 21.0, 15, 8, 8, 4, 8,
                             f.noAmounts ? 0.0 : 8.0, f.noAmounts ? 0.0 : 8.0, 12};
    office::Style centred;
    centred.valign = office::VAlign::Center;
    for (int c = 0; c < 13; ++c)
        x.s.setColumnWidth(c, c, widths[c], centred);
    x.s.setDefaultRowHeight(20);
    x.heading();
    core::Exact amountTotal; // on the cells' digits
    double quantityTotal = 0;
    int items = 0;
    QString order;
    bool first = true;
    // Columns by position: asking the PostgreSQL driver by name builds the record every time.
    const QSqlRecord columns = rows.record();
    // The key is the address of the literal, not its text. The same name written in two places may
    // be looked up twice, which costs a little time but yields the same index.
    QHash<const char*, int> at;
    do {
        auto v = [&](const char* column) {
            auto it = at.constFind(column);
            if (it == at.cend()) it = at.insert(column, columns.indexOf(QString::fromUtf8(column)));
            return rows.value(*it);
        };
        const QString no = workbookText(v("訂單單號"));
        // The flag makes the first row start an order even if its number is empty and so equals
        // the initial value of order.
        if (first || no != order) {
            first = false;
            order = no;
            // Moves before writing, so row always points at the last line written; the total
            // depends on this.
            x.advance();
            ++items;
            x.s.setText(x.row, 0, no);
            x.s.setText(x.row, 1, slashed(workbookText(v("接單日期"))).right(5));
            x.s.setText(x.row, 2, workbookText(v("客戶簡稱")));
            x.s.setText(x.row, 3, slashed(workbookText(v("完工日期"))).right(5));
            x.s.setText(x.row, 4, workbookText(v("印件名稱1")) + QStringLiteral("  ") + workbookText(v("印件名稱2")));
            x.s.setText(x.row, 5, workbookText(v("用紙種類1")) + QStringLiteral(" P ") + workbookText(v("用紙種類2")));
            x.s.setText(x.row, 6, workbookText(v("開數1")));
            // Zero colours leave the cell empty, where the printed list shows 0+0.
            if (workbookNumber(v("色數正")) != 0 || workbookNumber(v("色數反")) != 0)
                x.s.setText(x.row, 7, workbookText(v("色數正")) + u'+' + workbookText(v("色數反")));
            x.s.setNumber(x.row, 8, workbookNumber(v("台數")));
            const DailyQuantity dq = DailyQuantityOf(f.quantity, v("用紙數量1"), v("開數2"), v("台數"), v("計價數量1"),
                                                     v("計價數量2"), v("完工數量2"), v("單位"));
            if (!dq.text.isEmpty()) x.s.setText(x.row, 9, dq.text);
            // Sums the rounded quantities that the cells show; option 2 adds 0.
            quantityTotal += dq.value;
            const double amount = workbookNumber(v("印工小計"));
            // Runs with or without amounts; the flag decides further down whether the sum is
            // written.
            amountTotal += core::Exact::leadingOf(v("印工小計"));
            if (!f.noAmounts) {
                x.s.setNumber(x.row, 10, workbookNumber(v("單價")));
                x.s.setNumber(x.row, 11, amount);
            }
            x.s.setText(x.row, 12, workbookText(v("下單號碼")));
            x.underline();
        }
        // In a do-while, continue jumps to the condition, so rows.next() still runs. An order
        // without extra lines has a NULL 序 and ends here with its order line alone.
        if (v("序").isNull()) continue;
        x.advance();
        x.s.setText(x.row, 4, workbookText(v("內容")));
        if (workbookNumber(v("正色")) != 0 || workbookNumber(v("反色")) != 0)
            x.s.setText(x.row, 7, ShortNumber(workbookNumber(v("正色"))) + u'+' + ShortNumber(workbookNumber(v("反色"))));
        if (workbookNumber(v("明細台數")) != 0) x.s.setNumber(x.row, 8, workbookNumber(v("明細台數")));
        x.s.setText(x.row, 9, ShortNumber(workbookNumber(v("數量"))) + u' ' + workbookText(v("明細單位")));
        const double amount = workbookNumber(v("小計"));
        amountTotal += core::Exact::leadingOf(v("小計"));
        if (!f.noAmounts) {
            x.s.setNumber(x.row, 10, workbookNumber(v("明細單價")));
            x.s.setNumber(x.row, 11, amount);
        }
        x.underline();
    } while (rows.next());
    // The row below the last line, at most the 29th of the block, so the total never needs a new
    // heading.
    const int t = x.row + 1;
    x.s.merge({t, 0, t, 3});
    x.look({t, 0, t, 3}, [](office::Style& st) { st.align = office::HAlign::Left; });
    x.look({t, 9, t, 9}, [](office::Style& st) { st.align = office::HAlign::Right; });
    x.s.setText(t, 0, QStringLiteral("合　　計：") + QString::number(items) + QStringLiteral(" 件"));
    if (f.quantity < 2)
        x.s.setText(t, 9, ShortNumber(quantityTotal) + (f.quantity == 0 ? QStringLiteral(" 令") : QStringLiteral(" 車")));
    // Converted to double once, after the exact sum is complete.
    if (!f.noAmounts) x.s.setNumber(t, 11, amountTotal.toDouble());
    x.look({t, 0, t, 12}, [](office::Style& st) { st.bottom = office::Medium; });
    x.s.setLandscape(true);
    x.s.setMargins(0.393700787401575, 0.393700787401575, 0.393700787401575, 0.393700787401575);
    x.s.setHeaderFooterMargins(0, 0);
    book.save();
    return true;
}

} // namespace production
