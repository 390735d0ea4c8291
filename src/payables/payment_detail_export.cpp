// The workbook of the vendor payables detail: per vendor page blocks of 41 rows, each
// with a five-row heading and at most 35 lines; the vendor's totals after its last line.

#include "payables/payment_detail_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/workbook.h"
#include "report/format.h"

#include <QDir>
#include <QSqlRecord>

namespace payables {

namespace detail_export {

// Distance between the tops of two blocks. A full page takes 40 rows and has its totals moved to
// another block, so the last row of a block stays blank.
constexpr int kBlockRows = 41;
// Five heading rows plus 35 lines.
constexpr int kFullPage = 40; // heading rows and lines of a full page

// Writes the blocks one below another on a single sheet, with rows counted from 0. For a vendor
// the order is setVendor(), startBlock(false), the lines, then totals(). The heading prints the
// label, so setVendor() has to come before startBlock(); it also clears the sum, so the previous
// vendor's totals() has to come before it.
class DetailSheet {
public:
    DetailSheet(office::Sheet& sheet, QString company) : s_(sheet), company_(std::move(company)) {
        const double widths[] = {10, 6, 6, 13, 25, 8, 4, 8, 9};
        office::Style look;
        look.valign = office::VAlign::Center;
        look.fontSize = 11;
        for (int c = 0; c < 9; ++c)
            s_.setColumnWidth(c, c, widths[c], look);
        s_.setDefaultRowHeight(20);
    }

    // The vendor's first page block (page 1), or the next one of the same vendor.
    void startBlock(bool sameVendor) {
        // The first block stays at row 0, the second starts at 41, the third at 82.
        if (started_) top_ += kBlockRows;
        started_ = true;
        page_ = sameVendor ? page_ + 1 : 1;
        heading();
        // line() moves on before it writes, so the first line of the second block lands on 41 + 4
        // + 1 = 46, just below the captions.
        row_ = top_ + 4; // 0-based row of the heading's last row
        lines_ = 5;
    }
    bool pageFull() const { return lines_ >= kFullPage; }

    void setVendor(const QString& label, const QVariant& rate) {
        label_ = label;
        rate_ = rate;
        total_ = core::Exact();
    }

    // `texts` needs six entries: the first five fill columns 0 to 4, the sixth is the unit in
    // column 6, because the quantity stands between them in column 5.
    void line(const QStringList& texts, double qty, double price, double amount) {
        ++row_;
        ++lines_;
        office::FormatCenter(s_, {row_, 0, row_, 2});
        for (int c = 0; c < 5; ++c)
            s_.setText(row_, c, texts[c]);
        s_.setNumber(row_, 5, qty);
        s_.setText(row_, 6, texts[5]);
        s_.setNumber(row_, 7, price);
        s_.setNumber(row_, 8, amount);
        bottom(row_, office::Thin);
        total_ += core::Exact(amount);
    }

    // Writes below the last line without moving row_. The tax is worked out on the vendor's whole
    // sum, over all its pages, not per line.
    void totals() {
        const int r = row_ + 1;
        const core::Exact tax = VendorTax(total_, rate_);
        office::FormatRight(s_, {r, 3, r, 3});
        s_.setText(r, 0, QStringLiteral("合　　計：") + core::AmountText(total_));
        s_.setText(r, 3, QStringLiteral("稅　　額：") + report::formatNumber(tax, QStringLiteral("0")));
        s_.setText(r, 5,
                   QStringLiteral("總　　計：") + report::formatNumber(tax + total_, QStringLiteral("0")));
        bottom(r, office::Medium);
    }

    void pageSetup() {
        s_.setPaper(9);
        const double cm = 0.393700787401575;
        s_.setMargins(cm, cm, cm, cm);
        s_.setHeaderFooterMargins(0, 0);
    }

private:
    void bottom(int row, office::Weight w) {
        s_.format({row, 0, row, 8}, [w](office::Style& st) { st.bottom = w; });
    }

    void title(int row, double height, const QString& text, double size) {
        s_.setRowHeight(row, height);
        s_.setText(row, 0, text);
        office::FormatMergeCenter(s_, {row, 0, row, 8});
        s_.format({row, 0, row, 8}, [size](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = size;
            st.bold = true;
        });
    }

    // Fills the five rows from top_ on, using page_ and label_ as they stand, so startBlock()
    // updates the position and page number first.
    void heading() {
        const int r = top_;
        title(r, 23, company_, 20);
        title(r + 1, 21, QStringLiteral("廠商應付明細表"), 18);
        s_.setText(r + 2, 7, QStringLiteral("頁　　次：") + QString::number(page_));
        s_.setText(r + 3, 0, QStringLiteral("廠商名稱："));
        s_.setText(r + 3, 1, label_);
        office::FormatMergeLeft(s_, {r + 3, 1, r + 3, 6});
        s_.format({r + 3, 1, r + 3, 6}, [](office::Style& st) { st.fontSize = 12; });
        s_.setText(r + 3, 7, QStringLiteral("印表日期：") + core::TodayRocSlashed());
        bottom(r + 3, office::Medium);
        const QStringList captions{
            QStringLiteral("採購單號"), QStringLiteral("日期"),           QStringLiteral("付款月"),
            QStringLiteral("材料代號"), QStringLiteral("材　料　名　稱"), QStringLiteral("數量"),
            QStringLiteral("單位"),     QStringLiteral("單價"),           QStringLiteral("金額")};
        for (int c = 0; c < 9; ++c)
            s_.setText(r + 4, c, captions[c]);
        office::FormatCenter(s_, {r + 4, 0, r + 4, 8});
        bottom(r + 4, office::Thin);
    }

    // Only a reference: the workbook that holds the sheet has to outlive this object.
    office::Sheet& s_;
    QString company_, label_;
    QVariant rate_;
    core::Exact total_; // on the digits
    bool started_ = false;
    int top_ = 0, row_ = 4, lines_ = 5, page_ = 0;
};

} // namespace detail_export

QString DefaultPayablesDetailPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("廠商應付明細-%1.xlsx").arg(core::TodayRoc()));
}

// Works on a copy of the options with the mode and the processing flag fixed, whatever the caller
// set. With no rows it returns 0 before a workbook is created; otherwise it returns the number of
// lines written, headings and totals not counted.
int ExportPayablesDetail(const PayablesDetailOptions& options, const QString& path) {
    PayablesDetailOptions o = options;
    o.mode = QStringLiteral("採購");
    o.withProcessing = false;
    QVariantList args;
    QSqlQuery q = db::exec(PayablesDetailSql(o, args), args);
    if (!q.next()) return 0;
    const QSqlRecord rec = q.record();
    auto col = [&rec](const char* name) { return rec.indexOf(QString::fromUtf8(name)); };
    const int vendor = col("廠商代號"), shortName = col("廠商簡稱"), rate = col("發票稅率"),
              no = col("入庫單號"), date = col("日期"), month = col("請款年月"), code = col("材料代號"),
              name = col("材料名稱"), qty = col("數量"), unit = col("單位"), price = col("單價"),
              amount = col("小計");
    office::Workbook book(path);
    detail_export::DetailSheet sheet(book.addSheet(QStringLiteral("Sheet1")), o.companyName);
    // Not just a getter: it hands the current row's vendor to the sheet, which clears the running
    // sum, and returns the code for the comparison below.
    auto vendorOf = [&] {
        sheet.setVendor(db::text(q, vendor) + QStringLiteral(" ") + db::text(q, shortName), q.value(rate));
        return db::text(q, vendor);
    };
    QString previous = vendorOf();
    sheet.startBlock(false);
    int count = 0;
    // The first row was already fetched by the check for an empty result, hence the test at the
    // end. Rows of a vendor have to arrive together, as each change of code closes one vendor and
    // opens another.
    do {
        // Checked before the vendor change, while the sheet still holds the old label. A vendor
        // with exactly 35 lines therefore gets a page 2 under its own name that carries just the
        // totals.
        if (sheet.pageFull()) sheet.startBlock(true);
        const QString v = db::text(q, vendor);
        if (v != previous) {
            // The totals need the old sum and rate, which vendorOf() replaces, and the new heading
            // needs the label it sets.
            sheet.totals();
            previous = vendorOf();
            sheet.startBlock(false);
        }
        // The date is cut to month and day: 1130520 becomes 113/05/20, and its last five
        // characters are 05/20.
        sheet.line({db::text(q, no), report::formatValue(q.value(date), QStringLiteral("###/##/##")).right(5),
                    report::formatValue(q.value(month), QStringLiteral("###/##")), db::text(q, code),
                    db::text(q, name), db::text(q, unit)},
                   core::AmountValue(q.value(qty)), core::AmountValue(q.value(price)),
                   core::AmountValue(q.value(amount)));
        ++count;
    } while (q.next());
    // The last vendor has no following row to trigger its totals, so the page check and the totals
    // are repeated here.
    if (sheet.pageFull()) sheet.startBlock(true);
    sheet.totals();
    sheet.pageSetup();
    book.save();
    return count;
}

} // namespace payables
