/*
 * Lays out quotation print rows as pages of one worksheet and saves the workbook, driven by an
 * export dialog. ShowQuoteExport gives the dialog a callback that calls ExportQuotes, which has a
 * QuoteSheetWriter fill the sheet and then saves it. The writer goes through the rows once and
 * draws for each page the heading, the lines and the footer. header_ holds the quotation of the
 * page being drawn, so a page's footer has to be written before header_ moves on to the next
 * quotation.
 */
#include "quotes/quote_export.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/workbook.h"
#include "quotes/quote_reports.h"
#include "quotes/quote_store.h"
#include "ui/export_dialog.h"
#include "ui/modal.h"

#include <QDir>

namespace quotes {

namespace {

using office::HAlign;
using office::Range;
using office::Sheet;
using office::VAlign;

// Rows and columns as the layout counts them: rows from 1, columns A = 0.
enum Col { A, B, C, D, E, F, G, H, I };

// Turns the layout's 1-based rows into the 0-based rows of Range; columns already count from 0.
// cells(4, A, 4, I) is row 3, columns 0 to 8. Calls that take a bare row, such as style and
// setRowHeight, need the - 1 written out.
Range cells(int row1, int col1, int row2, int col2) {
    return {row1 - 1, col1, row2 - 1, col2};
}

void vcenter(Sheet& s, const Range& r) {
    s.format(r, [](office::Style& st) { st.valign = VAlign::Center; });
}

// Edges of a range, as a selection's borders are set.
void bottomEdge(Sheet& s, const Range& r, office::Weight w) {
    // Touches the last row of the range only, so the inner rows of a taller block get no line.
    for (int c = r.col1; c <= r.col2; ++c)
        s.style(r.row2, c).bottom = w;
}
void topEdge(Sheet& s, const Range& r, office::Weight w) {
    for (int c = r.col1; c <= r.col2; ++c)
        s.style(r.row1, c).top = w;
}
void sideEdges(Sheet& s, const Range& r, office::Weight left, office::Weight right) {
    for (int row = r.row1; row <= r.row2; ++row) {
        // A zero weight leaves that edge as it was, so one side can be set without wiping the
        // other.
        if (left) s.style(row, r.col1).left = left;
        if (right) s.style(row, r.col2).right = right;
    }
}

// Takes the layout's 1-based row and subtracts the 1 itself, as amount does; passing row - 1 would
// write one row too high.
void text(Sheet& s, int row, int col, const QString& value) {
    if (value.isEmpty())
        s.setBlank(row - 1, col);
    else
        s.setText(row - 1, col, value);
}

// Amounts as numbers, stored and shown as FormatAmountText shows them (Excel reads the
// shown text as the number).
void amount(Sheet& s, int row, int col, const QString& value) {
    // Blank input leaves the cell untouched, so a line without a quantity or price does not show a
    // 0.
    const QString v = value.trimmed();
    if (!v.isEmpty()) s.setAmountAsShown(row - 1, col, db::val(v));
}

// One quotation's particulars and totals as text ready to write. 訂購數量 stays a number because
// heading leaves it out when it is 0.
struct QuoteHeader {
    QString 客戶全銜, 報價日期, 印件名稱, 成品規格, 報價單號, 聯絡電話, 聯絡人, 傳真電話, 備註, 合計, 稅額,
        總計;
    double 訂購數量 = 0;
};

// Fills one sheet in a single run(). The sheet and the rows are held by reference and must outlive
// the writer, which ExportQuotes ensures by using it as a temporary within one statement.
class QuoteSheetWriter {
public:
    QuoteSheetWriter(Sheet& sheet, const db::ListRows& rows, bool withPrices)
        : s_(sheet), rows_(rows), withPrices_(withPrices) {
        // Values are found by column name, so the order of the columns does not matter; if a name
        // occurs twice, the later column wins.
        for (int i = 0; i < rows.columns.size(); ++i)
            column_[rows.columns[i]] = i;
    }

    void run() {
        s_.setColumnWidth(A, A, 10);
        s_.setColumnWidth(B, B, 9);
        s_.setColumnWidth(C, I, 10);
        // The company details are read once, from the first row, and appear on every page; only
        // header_ is read again for a new quotation.
        company_ = value(0, QStringLiteral("公司名稱"));
        address_ = value(0, QStringLiteral("公司地址"));
        phone_ = value(0, QStringLiteral("電話"));
        fax_ = value(0, QStringLiteral("傳真"));
        header_ = headerOf(0);
        int top = 1; // first heading row of the page
        heading(top);
        // The heading ends at top + 7, and the loop advances row before writing, so the first line
        // lands on top + 8, which is row 9 on the first page.
        int row = top + 7;
        int taken = 0;
        for (int i = 0; i < rows_.rows.size(); ++i) {
            ++taken;
            if (taken > kSheetLines && (taken - 1) % kSheetLines == 0) {
                const bool continued = value(i, QStringLiteral("報價單號")) == header_.報價單號;
                // Closes the old page with the old header_, hence before the reload below. If the
                // same quotation goes on, header_ stays and the footer carries a continuation note
                // instead of the amounts.
                footer(row + 1, continued);
                if (!continued) header_ = headerOf(i);
                // Pages start at fixed steps, not after the last row used: rows 1, 39, 77.
                top += kExcelPageRows;
                heading(top);
                row = top + 7;
            }
            ++row;
            line(row, i);
        }
        footer(row + 1, false);
        // One centimetre in inches, 1 / 2.54.
        const double cm = 0.393700787401575;
        s_.setMargins(cm, cm, cm, cm);
        s_.setHeaderFooterMargins(0, 0);
    }

private:
    QString value(int row, const QString& column) const {
        auto it = column_.find(column);
        // An unknown column or a row past the end reads as empty text, so run() can ask for row 0
        // even when there are no rows.
        if (it == column_.end() || row >= rows_.rows.size()) return {};
        return core::TrimmedText(rows_.rows[row][*it]);
    }

    QuoteHeader headerOf(int row) const {
        QuoteHeader h;
        h.客戶全銜 = value(row, QStringLiteral("客戶全銜"));
        h.報價日期 = value(row, QStringLiteral("報價日期"));
        h.印件名稱 = value(row, QStringLiteral("印件名稱"));
        h.訂購數量 = db::val(value(row, QStringLiteral("訂購數量")));
        h.成品規格 = value(row, QStringLiteral("成品規格"));
        h.報價單號 = value(row, QStringLiteral("報價單號"));
        h.聯絡電話 = value(row, QStringLiteral("聯絡電話"));
        h.聯絡人 = value(row, QStringLiteral("聯絡人"));
        h.傳真電話 = value(row, QStringLiteral("傳真電話"));
        h.備註 = value(row, QStringLiteral("備註"));
        h.合計 = core::FormatAmountText(value(row, QStringLiteral("合計")));
        h.稅額 = core::FormatAmountText(value(row, QStringLiteral("稅額")));
        // 總計 gets its NT$ and 元整 here, while 合計 and 稅額 are kept bare and get their NT$ in footer.
        h.總計 = QStringLiteral("NT$ ") + core::FormatAmountText(value(row, QStringLiteral("總計"))) +
                 QStringLiteral(" 元整");
        return h;
    }

    // Every row of a page is 20 points high and centred, unless a title row says otherwise.
    void pageRows(int top) {
        for (int r = top; r < top + kExcelPageRows; ++r) {
            s_.setRowHeight(r - 1, 20);
            vcenter(s_, cells(r, A, r, I));
        }
    }

    void heading(int r0) {
        // Has to come first: it sets the height and vertical alignment of the whole page, and
        // would undo the title heights set below if it ran after them.
        pageRows(r0);
        struct Title {
            double height;
            const char* font;
            double size;
            QString value;
        };
        const Title titles[] = {
            {23, "標楷體", 20, company_},
            {16.5, "新細明體", 10,
             address_ + QStringLiteral("　TEL：") + phone_ + QStringLiteral("　FAX：") + fax_},
            {21, "標楷體", 18, QStringLiteral("報  價  單")},
        };
        for (int k = 0; k < 3; ++k) {
            const int r = r0 + k;
            office::FormatMergeCenter(s_, cells(r, A, r, I));
            s_.setRowHeight(r - 1, titles[k].height);
            office::Style& st = s_.style(r - 1, A);
            st.fontName = QString::fromUtf8(titles[k].font);
            st.fontSize = titles[k].size;
            st.bold = k != 1;
            text(s_, r, A, titles[k].value);
        }
        const int r3 = r0 + 3, r4 = r0 + 4, r5 = r0 + 5, r6 = r0 + 6, r7 = r0 + 7;
        // Puts a label in A and its value in a merged cell from B to lastValueCol. The 成品規格 row
        // ends at D to leave E and F for the ordered quantity.
        const auto particular = [this](int r, int lastValueCol, const QString& label, const QString& value) {
            office::FormatMergeLeft(s_, cells(r, B, r, lastValueCol));
            office::FormatCenter(s_, cells(r, A, r, A));
            text(s_, r, A, label);
            text(s_, r, B, value);
        };
        const auto rightHalf = [this](int r, const QString& label, const QString& value) {
            office::FormatMergeLeft(s_, cells(r, H, r, I));
            text(s_, r, G, label);
            text(s_, r, H, value);
        };
        particular(r3, F, QStringLiteral("客戶："), header_.客戶全銜);
        rightHalf(r3, QStringLiteral("報價日期："), SlashedRocDate(header_.報價日期));
        particular(r4, F, QStringLiteral("印件名稱："), header_.印件名稱);
        rightHalf(r4, QStringLiteral("聯  絡  人："), header_.聯絡人);
        particular(r5, D, QStringLiteral("成品規格："), header_.成品規格);
        if (header_.訂購數量 != 0) {
            office::FormatMergeLeft(s_, cells(r5, E, r5, F));
            text(s_, r5, E, QStringLiteral("訂購數量：") + core::AmountText(header_.訂購數量));
        }
        rightHalf(r5, QStringLiteral("報價單號："), header_.報價單號);
        particular(r6, F, QStringLiteral("聯絡電話："), header_.聯絡電話);
        rightHalf(r6, QStringLiteral("傳真電話："), header_.傳真電話);
        // Column headings.
        office::FormatMergeCenter(s_, cells(r7, A, r7, D));
        // Without prices there is no 單價 column: 規格 spreads over E and F, and quantity and unit
        // move one column right, to G and H.
        if (!withPrices_) office::FormatMergeCenter(s_, cells(r7, E, r7, F));
        office::FormatCenter(s_, cells(r7, A, r7, I));
        text(s_, r7, A, QStringLiteral("內　　　　　　容"));
        if (withPrices_) {
            text(s_, r7, E, QStringLiteral("規　格"));
            text(s_, r7, F, QStringLiteral("數　量"));
            text(s_, r7, G, QStringLiteral("單　位"));
            text(s_, r7, H, QStringLiteral("單　價"));
        } else {
            text(s_, r7, E, QStringLiteral("規　　　格"));
            text(s_, r7, G, QStringLiteral("數　量"));
            text(s_, r7, H, QStringLiteral("單　位"));
        }
        text(s_, r7, I, QStringLiteral("金　額"));
        // Labels of the right half left-aligned, with the thin line between the halves.
        s_.format(cells(r4, G, r6, G), [](office::Style& st) {
            st.align = HAlign::Left;
            st.valign = VAlign::Center;
            st.left = office::Thin;
        });
        // The date label lies one row above the range just formatted, so its alignment is set
        // separately.
        s_.style(r3 - 1, G).align = HAlign::General;
        // The frame of the particulars and the heading row.
        bottomEdge(s_, cells(r3, A, r3, I), office::Medium);
        for (int r : {r4, r5, r6, r7}) {
            bottomEdge(s_, cells(r, A, r, I), office::Thin);
            sideEdges(s_, cells(r, A, r, I), office::Medium, office::Medium);
        }
    }

    void line(int r, int i) {
        s_.format(cells(r, A, r, D), [](office::Style& st) {
            st.align = HAlign::Left;
            st.valign = VAlign::Center;
        });
        text(s_, r, A, value(i, QStringLiteral("內容")));
        text(s_, r, E, value(i, QStringLiteral("規格")));
        // These columns must match the headings that heading writes for the same withPrices_; a
        // change to one needs the same change in the other.
        if (withPrices_) {
            amount(s_, r, F, value(i, QStringLiteral("數量")));
            text(s_, r, G, value(i, QStringLiteral("單位")));
            amount(s_, r, H, value(i, QStringLiteral("單價")));
        } else {
            amount(s_, r, G, value(i, QStringLiteral("數量")));
            text(s_, r, H, value(i, QStringLiteral("單位")));
        }
        amount(s_, r, I, value(i, QStringLiteral("金額")));
        bottomEdge(s_, cells(r, A, r, I), office::Thin);
        sideEdges(s_, cells(r, A, r, I), office::Medium, office::Medium);
    }

    // r0 is the row after the last line. The remark takes r0 to r0 + 8, the amounts or the
    // continuation note r0 + 9 and r0 + 10, the signatures r0 + 12. On a first page with 15 lines
    // r0 is 24 and the signatures stand in row 36, which leaves two of the page's 38 rows empty.
    void footer(int r0, bool continued) {
        const int r8 = r0 + 8, r9 = r0 + 9, r10 = r0 + 10, r11 = r0 + 11, r12 = r0 + 12;
        s_.format(cells(r0, B, r8, I), [](office::Style& st) {
            st.align = HAlign::Left;
            st.valign = VAlign::Top;
        });
        s_.merge(cells(r0, B, r8, I));
        text(s_, r0, A, QStringLiteral("備　　註："));
        text(s_, r0, B, header_.備註);
        if (continued) {
            office::FormatMergeCenter(s_, cells(r9, A, r10, I));
            office::Style& st = s_.style(r9 - 1, A);
            st.fontName = QStringLiteral("新細明體");
            st.fontSize = 20;
            text(s_, r9, A, QStringLiteral("接　下　頁"));
        } else {
            // Draws one amount as a label and a value, each merged over the two rows, with a thin
            // divider to the left of the label. Three blocks of three columns fill A to I.
            const auto block = [this, r9, r10](int label, int value1, int value2, const QString& caption,
                                               const QString& v) {
                office::FormatMergeLeft(s_, cells(r9, label, r10, label));
                sideEdges(s_, cells(r9, label, r10, label), office::Thin, office::NoBorder);
                office::FormatMergeLeft(s_, cells(r9, value1, r10, value2));
                office::FormatCenter(s_, cells(r9, label, r9, label));
                text(s_, r9, label, caption);
                text(s_, r9, value1, v);
            };
            block(A, B, C, QStringLiteral("金額："), QStringLiteral("NT$ ") + header_.合計);
            block(D, E, F, QStringLiteral("稅額："), QStringLiteral("NT$ ") + header_.稅額);
            block(G, H, I, QStringLiteral("總金額："), header_.總計);
        }
        // Borders: the remark block, the amounts' rows, the line above the signatures.
        bottomEdge(s_, cells(r0, A, r8, I), office::Thin);
        sideEdges(s_, cells(r0, A, r8, I), office::Medium, office::Medium);
        if (!continued) bottomEdge(s_, cells(r9, A, r10, C), office::Thin);
        // Follows the blocks so that the medium frame replaces the thin divider the first block
        // set at the left of A.
        sideEdges(s_, cells(r9, A, r10, I), office::Medium, office::Medium);
        topEdge(s_, cells(r11, A, r11, I), office::Medium);
        for (const auto& [col, caption] :
             {std::pair{A, QStringLiteral("主　管：")}, std::pair{D, QStringLiteral("審　核：")},
              std::pair{G, QStringLiteral("業　務：")}}) {
            office::FormatCenter(s_, cells(r12, col, r12, col));
            text(s_, r12, col, caption);
        }
    }

    Sheet& s_;
    const db::ListRows& rows_;
    bool withPrices_;
    QHash<QString, int> column_;
    QString company_, address_, phone_, fax_;
    QuoteHeader header_;
};

} // namespace

void ExportQuotes(const db::ListRows& rows, bool withPrices, const QString& path) {
    office::Workbook book(path);
    Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    // An exception while the sheet is being filled skips save(), so a half-written workbook does
    // not replace the file at path.
    QuoteSheetWriter(sheet, rows, withPrices).run();
    book.save();
}

// The name holds the day but no time, so a second export on the same day proposes the same file.
QString DefaultQuoteExportPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("報價單") + core::TodayRoc() + QStringLiteral(".xlsx"));
}

void ShowQuoteExport(const db::ListRows& rows, bool withPrices, QWidget* parent) {
    ui::ExportTexts t;
    t.objectName = QStringLiteral("frm報價單轉Excel檔");
    t.caption = QStringLiteral("報價單轉Excel檔");
    t.heading = QStringLiteral("將報價單轉成Excel檔格式");
    t.defaultPath = DefaultQuoteExportPath();
    t.failureTitle = QStringLiteral("轉Excel錯誤");
    ui::ExportDialog dialog(
        t,
        [rows, withPrices](const QString& path, bool) {
            // With no rows nothing is written and 0 is returned. Otherwise the result counts print
            // rows, not quotations.
            if (rows.rows.isEmpty()) return 0;
            ExportQuotes(rows, withPrices, path);
            return int(rows.rows.size());
        },
        parent);
    ui::runModal(dialog);
}

} // namespace quotes
