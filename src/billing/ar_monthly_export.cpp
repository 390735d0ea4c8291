#include "billing/ar_monthly_export.h"

#include "billing/ar_report_kit.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/workbook.h"

#include <QDir>

namespace billing {

namespace {

constexpr int kBlockRows = 41;
constexpr int kLastDetailLine = 40; // block row of the 35th detail row

class MonthlyBlockWriter {
public:
    MonthlyBlockWriter(office::Sheet& sheet, QString company) : s_(sheet), company_(std::move(company)) {
        const double widths[] = {10, 14, 10, 10, 10, 10, 8, 8, 9};
        for (int c = 0; c < 9; ++c)
            s_.setColumnWidth(c, c, widths[c]);
    }

    void add(const QString& month, const QString& code, const QString& name, double total, double tax,
             double gross) {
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
        rowStyle(r, office::Thin);
        ++count_, ++rows_;
        sum_[0] += total, sum_[1] += tax, sum_[2] += gross;
    }

    void finish() {
        if (rows_ == 0) return;
        if (line_ == kLastDetailLine) newBlock();
        totalsLine();
        s_.setPaper(9);
        const double cm = 0.393700787401575;
        s_.setMargins(cm, cm, cm, cm);
        s_.setHeaderFooterMargins(0, 0);
    }

private:
    int row() const { return block_ * kBlockRows + line_ - 1; } // 0-based sheet row

    void rowStyle(int r, office::Weight bottom) {
        s_.format(office::Range{r, 0, r, 8}, [bottom](office::Style& st) {
            st.bottom = bottom;
            st.valign = office::VAlign::Center;
        });
        s_.setRowHeight(r, 20);
    }

    void startMonth(const QString& month) {
        month_ = month;
        title_ = QStringLiteral("%1年%2月").arg(month.left(3).toInt()).arg(month.mid(3, 2).toInt());
        page_ = 0;
        if (rows_ > 0) ++block_;
        heading();
    }

    void newBlock() {
        ++block_;
        heading();
    }

    // The five heading rows of the current block; the page number runs within the month.
    void heading() {
        ++page_;
        line_ = 5;
        const int top = block_ * kBlockRows;
        for (int r = top; r < top + kBlockRows - 1; ++r)
            s_.setRowHeight(r, 20);
        s_.setText(top, 0, company_);
        office::FormatMergeCenter(s_, office::Range{top, 0, top, 8});
        s_.format(office::Range{top, 0, top, 8}, [](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 20;
            st.bold = true;
        });
        s_.setRowHeight(top, 23);
        s_.setText(top + 1, 0, QStringLiteral("每月請款總表"));
        office::FormatMergeCenter(s_, office::Range{top + 1, 0, top + 1, 8});
        s_.format(office::Range{top + 1, 0, top + 1, 8}, [](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 18;
            st.bold = true;
        });
        s_.setRowHeight(top + 1, 21);
        s_.setText(top + 2, 7, QStringLiteral("頁　　次:%1").arg(page_));
        s_.setText(top + 3, 0, QStringLiteral("請款年月:"));
        s_.setText(top + 3, 1, title_);
        s_.setText(top + 3, 7, QStringLiteral("印表日期:") + core::TodayRocSlashed());
        s_.format(office::Range{top + 3, 0, top + 3, 8},
                  [](office::Style& st) { st.bottom = office::Medium; });
        const char* captions[] = {"客戶代號", "客戶簡稱", "合計",   "稅額",  "總計",
                                  "實收金額", "差  異",   "票  期", "備  註"};
        for (int c = 0; c < 9; ++c)
            s_.setText(top + 4, c, QString::fromUtf8(captions[c]));
        office::FormatCenter(s_, office::Range{top + 4, 0, top + 4, 8});
        s_.format(office::Range{top + 4, 0, top + 4, 8}, [](office::Style& st) {
            st.top = office::Medium;
            st.bottom = office::Thin;
        });
    }

    void totalsLine() {
        ++line_;
        const int r = row();
        s_.setText(r, 0, QStringLiteral("合　　計： %1 件").arg(count_));
        s_.setNumber(r, 2, sum_[0]);
        s_.setNumber(r, 3, sum_[1]);
        s_.setNumber(r, 4, sum_[2]);
        rowStyle(r, office::Medium);
        count_ = 0;
        sum_[0] = sum_[1] = sum_[2] = 0;
    }

    office::Sheet& s_;
    QString company_, month_, title_;
    int block_ = 0, line_ = 5, page_ = 0, rows_ = 0, count_ = 0;
    double sum_[3] = {0, 0, 0};
};

} // namespace

QString DefaultMonthlySummaryPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("每月請款總表-%1.xlsx").arg(core::TodayRoc()));
}

int ExportMonthlySummary(const MonthlySummaryFilter& filter, const QString& companyName,
                         const QString& path) {
    QVariantList args;
    QSqlQuery q = db::exec(MonthlySummarySql(filter, args), args);
    if (!q.next()) return 0;
    const QSqlRecord rec = q.record();
    const int month = rec.indexOf(QStringLiteral("請款年月")), code = rec.indexOf(QStringLiteral("客戶代號")),
              name = rec.indexOf(QStringLiteral("客戶簡稱")), total = rec.indexOf(QStringLiteral("合計")),
              tax = rec.indexOf(QStringLiteral("稅額")), gross = rec.indexOf(QStringLiteral("總計"));
    office::Workbook book(path);
    MonthlyBlockWriter w(book.addSheet(QStringLiteral("Sheet1")), companyName);
    int rows = 0;
    do {
        // Text cells keep a code's leading zeros, as the apostrophe did in Excel.
        w.add(db::text(q, month), db::text(q, code), db::text(q, name), AmountValue(q.value(total)),
              AmountValue(q.value(tax)), AmountValue(q.value(gross)));
        ++rows;
    } while (q.next());
    w.finish();
    book.save();
    return rows;
}

} // namespace billing
