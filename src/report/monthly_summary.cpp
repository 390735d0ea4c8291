/*
 * Fills in the headers, lines and footers of two printed reports section by section, keeping
 * running state in the report object between calls. reportStart must come before the first
 * section, and each detail line must be formatted once and ahead of its footer, since format
 * itself does the counting and adding. The first report totals per month, the second ranks lines
 * and totals the whole run.
 */
#include "report/monthly_summary.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "report/format.h"

namespace report {

namespace {
// A name the section doesn't have is skipped, so a layout may leave a control out. Names are read
// as UTF-8 because many are Chinese.
void setText(Section& s, const char* name, const QString& text) {
    if (Control* c = s.find(QString::fromUtf8(name))) c->text = text;
}
} // namespace

MonthlySummaryReport::MonthlySummaryReport(QString kind, QString companyName)
    : kind_(std::move(kind)), company_(std::move(companyName)) {}

void MonthlySummaryReport::reportStart() {
    CurrentMonth.clear();
    MonthPage = 0;
    MonthRowCount = 0;
    sum合計_ = sum稅額_ = sum總計_ = core::Exact();
}

void MonthlySummaryReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        const QString month = s[QStringLiteral("txt請款年月")].text.trimmed();
        // Only the month before is remembered: a header repeating it is that month's next page, a
        // different one restarts at page 1.
        if (month != CurrentMonth) {
            CurrentMonth = month;
            MonthPage = 1;
        } else {
            ++MonthPage;
        }
        setText(s, "fld請款年月", core::MonthHeading(month));
        setText(s, "txt公司名稱", company_);
        setText(s, "fld印表日期", core::TodayRocSlashed());
        setText(s, "txt印表日期", core::TodayRocSlashed());
        setText(s, "txt頁次", QString::number(MonthPage));
        setText(s, "lbl種類", kind_);
    } else if (s.name == QLatin1String("Detail")) {
        ++MonthRowCount;
        sum合計_ += core::Exact::stored(value(QStringLiteral("合計")));
        sum稅額_ += core::Exact::stored(value(QStringLiteral("稅額")));
        sum總計_ += core::Exact::stored(value(QStringLiteral("總計")));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        setText(s, "txt筆數", QString::number(MonthRowCount));
        setText(s, "Field2", formatNumber(sum合計_, QStringLiteral("###,###,##0")));
        setText(s, "Field1", formatNumber(sum稅額_, QStringLiteral("###,###,##0")));
        setText(s, "txt總金額", formatNumber(sum總計_, QStringLiteral("#,##0")));
        // Cleared once printed, so the next month's lines start from zero; the page count is left
        // to the header.
        MonthRowCount = 0;
        sum合計_ = sum稅額_ = sum總計_ = core::Exact();
    }
}

RankingReport::RankingReport(QString kind, QString companyName, QString monthFrom, QString monthTo)
    : kind_(std::move(kind)), company_(std::move(companyName)), from_(std::move(monthFrom)),
      to_(std::move(monthTo)) {}

void RankingReport::reportStart() {
    PreviousAmount = 0;
    RankNo = SerialNo = PageNo = 0;
    total_ = core::Exact();
}

void RankingReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        ++PageNo;
        setText(s, "txt公司名稱", company_);
        // Read as a number, so a leading zero drops: "11203" prints "112/03", "09912" prints
        // "99/12".
        setText(s, "txt日期_起", formatValue(from_.trimmed(), QStringLiteral("###/##")));
        setText(s, "txt日期_末", formatValue(to_.trimmed(), QStringLiteral("###/##")));
        setText(s, "txt印表日期", core::TodayRocSlashed());
        setText(s, "txt頁次", QString::number(PageNo));
        setText(s, "lbl種類", kind_);
    } else if (s.name == QLatin1String("Detail")) {
        // Dense ranks: equal amounts share a rank, the next lower amount takes the
        // next one; the first line ranks 1 however large its amount.
        const double amount = core::AmountValue(value(QStringLiteral("金額")));
        // Relies on lines arriving from highest to lowest: 500, 500, 300 rank 1, 1, 2 with serials
        // 1, 2, 3. A larger amount after a smaller one would keep the rank.
        if (SerialNo == 0)
            RankNo = 1;
        else if (amount < PreviousAmount)
            ++RankNo;
        PreviousAmount = amount;
        ++SerialNo;
        // Added up exactly, apart from the double used to compare ranks.
        total_ += core::Exact::stored(value(QStringLiteral("金額")));
        setText(s, "txt名次", QString::number(RankNo));
        setText(s, "txt序號", QString::number(SerialNo));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        setText(s, "txt筆數", QString::number(SerialNo));
        setText(s, "Field1", formatNumber(total_, QStringLiteral("#,##0")));
    }
}

} // namespace report
