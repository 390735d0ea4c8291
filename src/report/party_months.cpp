/*
 * Fills a by-party listing band by band. The constructor derives each row's following party code;
 * format() then counts pages in the heading, feeds a party subtotal and the column sums from each
 * detail row, and prints those sums in the footer. Its counters advance with every detail call, so
 * detail bands must come once per row, in row order.
 */
#include "report/party_months.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "report/format.h"

namespace report {

PartyMonthsReport::PartyMonthsReport(std::span<const SectionDef> sections,
                                     std::span<const ControlDef> controls, const char* defaultFont,
                                     const PartyMonthsNames& names, const db::ListRows& rows,
                                     const QString& stateWord, const QString& companyName)
    : names_(names), state_(stateWord), company_(companyName) {
    define(sections, controls, defaultFont);
    page.setMargins(400, 400, 200, 1000);
    setRows(rows.columns, rows.rows);
    // The look-ahead reads the party code of the next row of the same rows.
    const int code = int(rows.columns.indexOf(names_.code));
    // Codes A, A, B give A, B, "*", which puts subtotals on the second and third rows. Codes are
    // trimmed here and in format() alike, so padding cannot split a party.
    for (int i = 0; i < rows.rows.size(); ++i)
        nextCodes_ << (i + 1 < rows.rows.size() ? rows.rows[i + 1].value(code).toString().trimmed()
                                                : QStringLiteral("*"));
}

// Clears what format() accumulates, so a second run starts from zero; nextCodes_ stays, as it
// depends only on the rows given at construction.
void PartyMonthsReport::reportStart() {
    PageCounter = 0;
    OpenTotal = core::Exact();
    row_ = 0;
    partyLines_ = 0;
    currentParty_.clear();
    for (core::Exact& s : sums_)
        s = core::Exact();
}

void PartyMonthsReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        ++PageCounter;
        s[names_.stateLabel].text = state_;
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(PageCounter);
    } else if (s.name == QLatin1String("Detail")) {
        const QString code = value(names_.code).toString().trimmed();
        const QString next = row_ < nextCodes_.size() ? nextCodes_[row_] : QStringLiteral("*");
        OpenTotal += core::Exact::stored(value(names_.open));
        Control& subtotal = s[QStringLiteral("txt小計")];
        subtotal.visible = code != next;
        // Open amounts 100 and 250 of one party print 350 on its second row; the reset then lets
        // the next party start from zero.
        if (code != next) {
            subtotal.text = formatNumber(OpenTotal, QStringLiteral("#,##0"));
            OpenTotal = core::Exact();
        }
        if (code != currentParty_ || row_ == 0) {
            currentParty_ = code;
            partyLines_ = 1;
        } else {
            ++partyLines_;
        }
        for (const QString& name : names_.firstLineOnly)
            if (Control* c = s.find(name)) c->visible = partyLines_ == 1;
        // Advances only after the look-ahead and the first-row test above have used the old index.
        ++row_;
        Control& allowance = s[QStringLiteral("txt") + names_.allowance];
        if (core::AmountValue(value(names_.allowance)) == 0) allowance.text.clear();
        Control& paid = s[QStringLiteral("txt") + names_.paid];
        if (paid.text.trimmed().isEmpty()) paid.text = QStringLiteral("0");
        // Bounded by the list as well as the array, so a layout may total fewer than four columns.
        for (int i = 0; i < 4 && i < names_.sumColumns.size(); ++i)
            sums_[i] += core::Exact::stored(value(names_.sumColumns[i]));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        for (int i = 0; i < 4 && i < names_.sumControls.size(); ++i)
            s[names_.sumControls[i]].text =
                formatNumber(sums_[i], i == 3 ? QStringLiteral("#,##0") : QStringLiteral("###,###,##0"));
    }
}

} // namespace report
