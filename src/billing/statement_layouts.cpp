/*
 * Builds a printable billing statement from a form's description and the rows of a query, then
 * fills in what the rows alone can't supply while the report runs. The constructor turns the
 * description into section and control tables and hands them to the engine with the rows. On each
 * pass reportStart clears the counters, and format sends a section to the routine for its name.
 * Lines add their 小計 to total_, and the statement's footer prints and clears it, so a footer has
 * to be formatted after its own lines. Heading and footer test the same request options, which
 * decide where the tax id appears.
 */
#include "billing/statement_layouts.h"

// The statement layout on the report engine: the heading and footer the forms share,
// the text rules, and the layout run from a form's description (statement_forms.cpp).

#include "core/money.h"
#include "core/text.h"
#include "report/format.h"

#include <string_view>

namespace billing {

namespace {

using report::Center;
using report::Field;
using report::Label;
using report::Left;
using report::Line;
using report::Right;

// The statement heading: letterhead, title, customer block (table 1's positions).
constexpr report::ControlDef kStatementHeading[] = {
    {"H", "txt公司名稱", Field, 90, 0, 10890, 570, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 90, 540, 10890, 285, "新細明體 11", Center},
    {"H", "Label1", Label, 4320, 900, 2430, 540, "標楷體 18", Center, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1350, 1485, 1170, 270, "新細明體 12", Left, "郵遞區號", "", 1,
     report::Hidden},
    {"H", "lbl客戶名稱1", Label, 90, 1800, 1260, 315, "新細明體 12", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1350, 1800, 1170, 315, "新細明體 12", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2520, 1800, 180, 315, "新細明體 12", Left, "["},
    {"H", "txt客戶全銜", Field, 2700, 1770, 5760, 315, "新細明體 14", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8460, 1800, 180, 315, "新細明體 12", Left, "]"},
    {"H", "lbl頁次", Label, 8820, 1800, 1080, 315, "新細明體 12", Left, "頁　次："},
    {"H", "txt頁次", Field, 9810, 1800, 1170, 315, "新細明體 12", Left},
    {"H", "lbl通訊地址", Label, 90, 2115, 1260, 315, "新細明體 12", Left, "通訊地址："},
    {"H", "txt地址", Field, 1350, 2115, 4590, 315, "新細明體 12", Left},
    {"H", "lbl統一編號", Label, 5940, 2115, 1440, 315, "新細明體 12", Left, "統一編號："},
    {"H", "txt統一編號", Field, 7200, 2115, 1620, 315, "新細明體 12", Left, "統一編號"},
    {"H", "lbl印表日", Label, 8820, 2115, 1080, 315, "新細明體 12", Left, "印表日："},
    {"H", "txt印表日期", Field, 9810, 2115, 1170, 315, "新細明體 12", Left},
    {"H", "lbl聯絡人", Label, 90, 2430, 1260, 315, "新細明體 12", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1350, 2430, 1350, 315, "新細明體 12", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 2700, 2430, 1260, 315, "新細明體 12", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 3960, 2430, 1980, 315, "新細明體 12", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 5940, 2430, 1260, 315, "新細明體 12", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 7200, 2430, 1620, 315, "新細明體 12", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 8820, 2430, 1080, 315, "新細明體 12", Left, "請款月："},
    {"H", "fld請款年月", Field, 9810, 2430, 1170, 315, "新細明體 12", Left},
};

// Moves of the alternative arrangement (請款單設定.設定 "2"): name rows and address rows change places.
struct StatementMove {
    // Matched against the heading's control names; top is an absolute twip position that replaces
    // the control's own, so applying a move again on the next page changes nothing.
    const char* name;
    int top;
};
// The rows at 1800 and 2115 trade places. The customer's full name uses a larger font and sits
// slightly above its row in both arrangements: 1770 against 1800 in the shared table, 2070 against
// 2115 here.
constexpr StatementMove kStatementArrangement2[] = {
    {"lbl客戶名稱1", 2115}, {"lbl客戶名稱2", 2115}, {"lbl客戶名稱3", 2115},
    {"txt客戶代號", 2115},  {"txt客戶全銜", 2070},  {"lbl通訊地址", 1800},
    {"txt地址", 1800},      {"lbl統一編號", 1800},  {"txt統一編號", 1800},
};

// The statement footer (table 1's positions); "R" marks the right-hand edge items.
constexpr report::ControlDef kStatementFooter[] = {
    {"F", "line8", Line, 90, 0, 10890, 0, "", Left, "", "", 2, report::Hidden},
    {"F", "lbl合計", Label, 90, 90, 1260, 315, "", Left, "合　　計："},
    {"F", "txt合計", Field, 1350, 90, 1710, 315, "", Left},
    {"F", "lbl稅額", Label, 3870, 90, 1350, 315, "", Left, "稅　　額："},
    {"F", "txt稅額", Field, 5130, 90, 1710, 315, "", Left},
    {"F", "lbl總計", Label, 7650, 90, 1260, 315, "", Left, "總　　計："},
    {"F", "txt總計", Field, 8910, 60, 1890, 315, "新細明體 14", Left},
    {"F", "lbl收款方式", Label, 90, 450, 1260, 315, "", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1350, 450, 2520, 315, "", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 3870, 450, 1260, 315, "", Left, "前期未收："},
    {"F", "txt前期未收", Field, 5130, 450, 1710, 315, "", Left},
    {"F", "lbl本期總計", Label, 7650, 450, 1260, 315, "", Left, "本期總計："},
    {"F", "txt本期總計", Field, 8910, 420, 1890, 315, "新細明體 14", Left},
    {"F", "lbl統編", Label, 3870, 450, 1260, 315, "", Left, "統一編號：", "", 1, report::Hidden},
    {"F", "txt統編", Field, 5130, 450, 1710, 315, "", Left, "統一編號", "", 1, report::Hidden},
    {"F", "Line6", Line, 90, 810, 10890, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 90, 900, 7740, 270, "新細明體 11", Left},
    {"F", "lbl系統設定", Label, 7830, 900, 3150, 270, "新細明體 11", Right},
    {"F", "txt請款備註", Field, 90, 1170, 10890, 270, "新細明體 11", Left},
};

// A control's place as its form defines it, before any per-statement move.
const report::ControlDef* statementDef(const QVector<report::ControlDef>& defs, const char* name) {
    // Comparing through string_view tests the characters; two const char* names compared directly
    // would test addresses. The first match wins, and the pointer is good only while defs is left
    // unchanged.
    for (const report::ControlDef& d : defs)
        if (std::string_view(d.name) == name) return &d;
    // formatFooter uses the result for txt請款備註 directly, so a form that brings its own footer must
    // keep a control of that name.
    return nullptr;
}

// The format routines read their row through this one function, so keys, order numbers and amounts
// get the same treatment before they are compared or summed.
QString statementCell(const report::Record& r, const char* column) {
    return core::TrimmedText(r.value(QString::fromUtf8(column)));
}

} // namespace

// --- Text rules ------------------------------------------------------------------

QString StatementDateNumber(const QString& date, const QString& orderNo) {
    // "1040805" with order "A1234567" gives "0805-4567". An order number shorter than four
    // characters is used whole, since right() returns all of a shorter string.
    const QString d = date.trimmed();
    const QString day = d.isEmpty() ? QStringLiteral("\u3000\u3000") : d.right(4);
    return day + QLatin1Char('-') + orderNo.trimmed().right(4);
}

QString StatementMonthText(const QString& month) {
    // The year is the first three digits and the month the next two; toInt drops leading zeros, so
    // "09912" becomes 99年12月. Text that isn't a number gives 0 for that part.
    const QString m = month.trimmed();
    return QString::number(m.left(3).toInt()) + QStringLiteral("年") + QString::number(m.mid(3, 2).toInt()) +
           QStringLiteral("月");
}

QString StatementNumberText(const QString& text) {
    const QString t = text.trimmed();
    // Blank instead of "0". The number is used for this test only: the text itself goes to the
    // formatter, so its decimals don't pass through a double.
    if (core::LeadingNumber(t) == 0) return {};
    return core::FormatAmountText(t);
}

QString StatementQuantityText(const QString& quantity, const QString& unit, bool thousandRunsAtLeastOne) {
    const double q = core::LeadingNumber(quantity);
    // 0.5 千車 prints as 1, while 0 falls through and prints blank, and 1 or 1.5 print as they are.
    // Only the printed text changes; the totals come from 小計.
    if (thousandRunsAtLeastOne && unit.trimmed() == QStringLiteral("千車") && q > 0 && q < 1)
        return QStringLiteral("1");
    return StatementNumberText(quantity);
}

// --- The layout -------------------------------------------------------------------

StatementLayout::StatementLayout(const StatementLayoutDesc& desc, StatementRequest request,
                                 const db::ListRows& rows, StatementExtras extras)
    : desc_(desc), request_(std::move(request)), extras_(std::move(extras)) {
    // The description is held by reference for the layout's whole life and must outlive it;
    // request and extras are the layout's own.
    const StatementGeometry& g = desc.geo;
    // Names the section that receives the heading controls, and with them the column captions and
    // their rules.
    const char* heading = desc.headingOnce ? "GroupHeader3" : "GroupHeader2";
    // Statements after the first start a new page (set per statement in format()).
    const unsigned statementStart = 0;
    sectionDefs_ = {{"PageHeader", report::PageHeader, 0},
                    {"GroupHeader1", report::GroupHeader, 0, "客戶代號"}};
    if (desc.headingOnce) {
        // A narrow page-number band on every page; the heading once under it.
        sectionDefs_.append({"GroupHeader2", report::GroupHeader, g.bandHeight, "請款年月",
                             statementStart | report::RepeatOnEveryPage});
        // Grouped on the same column as the band but without the repeat flag, so continued pages
        // carry the band alone, without column captions.
        sectionDefs_.append({"GroupHeader3", report::GroupHeader, g.headerHeight, "請款年月"});
    } else {
        sectionDefs_.append({"GroupHeader2", report::GroupHeader, g.headerHeight, "請款年月",
                             statementStart | report::RepeatOnEveryPage});
    }
    sectionDefs_.append({"Detail", report::Detail, g.lineHigh});
    // Counterpart of GroupHeader3, present only when that header is; footers are listed from the
    // innermost group outward, the reverse of the headers.
    if (desc.headingOnce) sectionDefs_.append({"GroupFooter3", report::GroupFooter, 0});
    // 1440 is where the last row of the shared footer ends: 1170 + 270.
    sectionDefs_.append({"GroupFooter2", report::GroupFooter, 1440});
    sectionDefs_.append({"GroupFooter1", report::GroupFooter, 0});
    sectionDefs_.append({"PageFooter", report::PageFooter, 0});

    const int right = g.ruleLeft + desc.printWidth; // the rules' right end
    // Works on a copy, so the shared tables stay as they are. Entries for the same name apply in
    // order and the later one wins. 0 is a real value here; only negatives mean "keep".
    const auto changed = [&desc](report::ControlDef c) {
        for (const StatementChange& m : desc.changes) {
            if (std::string_view(m.name) != c.name) continue;
            if (m.left >= 0) c.left = m.left;
            if (m.top >= 0) c.top = m.top;
            if (m.width >= 0) c.width = m.width;
            if (m.height >= 0) c.height = m.height;
            if (m.font) c.font = m.font;
            if (m.weight >= 0) c.weight = m.weight;
        }
        return c;
    };
    // The "H" in the shared table is a placeholder, replaced here by the section chosen above.
    for (report::ControlDef c : desc.heading.empty() ? std::span(kStatementHeading) : desc.heading) {
        c.section = heading;
        controlDefs_.append(changed(c));
    }
    controlDefs_.append({heading, "txt公司", Field, 0, 0, 0, 0, "", Left, "公司", "", 1, report::Hidden});
    // Added without changed(), so a form moves this rule through its geometry and an entry in
    // changes has no effect on it.
    controlDefs_.append(
        {heading, "Line5", Line, g.ruleLeft, g.ruleTop, desc.printWidth, 0, "", Left, "", "", 2});
    for (const StatementColumn& col : desc.columns) {
        // A column without a caption gets no rule either, but still gets its field in the detail
        // loop below. "No caption" must be an empty string, never null, because the pointer is
        // read here.
        if (!*col.heading) continue;
        // Only the colour caption changes at run time, so only it needs a name.
        const bool colour = std::string_view(col.name) == desc.colourField;
        controlDefs_.append({heading, colour ? "lbl顏色" : "", Label, col.headLeft, g.headTop, col.headWidth,
                             g.headHeight, desc.bodyFont, col.headAlign, col.heading});
        // underLeft counts only when underWidth is set. With headLeft 100, headWidth 500 and no
        // underWidth, the rule runs from 100 to 600.
        const int underLeft = col.underWidth ? col.underLeft : col.headLeft;
        const int underWidth = col.underWidth ? col.underWidth : col.headWidth;
        controlDefs_.append({heading, "", Line, underLeft, g.underTop, underWidth, 0, "", Left, "", "", 1});
    }
    if (desc.headingOnce) {
        // Placed back from the right end of the rules: with ruleLeft 90 and printWidth 10890,
        // right is 10980, the label starts at 10170 and the number fills 10440 to 10980.
        controlDefs_.append({"GroupHeader2", "Label29", Label, right - 810, 360, 270, 285, "", Center, "P."});
        controlDefs_.append({"GroupHeader2", "fld頁次", Field, right - 540, 360, 540, 285, "", Left});
    }
    for (const StatementColumn& col : desc.columns) {
        controlDefs_.append({"Detail", col.name, Field, col.left, g.fieldTop, col.width, g.fieldHeight,
                             desc.bodyFont, col.align, col.bind, col.format});
        // Starts hidden; formatLine shows it line by line.
        if (std::string_view(col.name) == desc.smallName) controlDefs_.last().flags = report::Hidden;
    }
    controlDefs_.append(
        {"Detail", "line區隔線", Line, g.ruleLeft, g.separatorTop, desc.printWidth, 0, "", Left, "", "", 1});
    for (report::ControlDef c : desc.footer.empty() ? std::span(kStatementFooter) : desc.footer) {
        c.section = "GroupFooter2";
        controlDefs_.append(changed(c));
    }
    // The control table stays a member after this because formatFooter looks up original positions
    // in it.
    define(sectionDefs_, controlDefs_, desc.bodyFont);
    page.landscape = desc.landscape;
    setRows(rows.columns, rows.rows);
}

void StatementLayout::reportStart() {
    pageKey_.clear();
    lineKey_.clear();
    lastOrderNo_.clear();
    pageNumber_ = 0;
    // Back to 0 so that the first statement of a new pass again starts without a page break.
    statements_ = 0;
    total_ = core::Exact();
    page.landscape = desc_.landscape;
    // Takes both a form that supports the half sheet and a request that asks for it.
    if (desc_.readsHalfSheet && request_.halfSheet) page.setHalfSheet(request_.halfSheetPaper);
    page.setMargins(400, request_.settings.marginTop, 200, request_.settings.marginBottom);
}

// Customer and month together identify a statement. The page band and the lines each remember the
// last key they saw, because each notices a new statement at its own moment.
QString StatementLayout::statementKey() const {
    return StatementKey(statementCell(record(), "客戶代號"), statementCell(record(), "請款年月"));
}

void StatementLayout::format(report::Section& s) {
    if (s.name == u"Detail") return formatLine(s);
    if (s.name == u"GroupFooter2") return formatFooter(s);
    if (s.name == u"GroupHeader2") {
        if (desc_.headingOnce) return formatPageBand(s);
        // The band comes first in both arrangements: GroupHeader2 is the section repeated on every
        // page, so page counting belongs here even when the full heading shares the section.
        formatPageBand(s);
        return formatHeading(s);
    }
    if (s.name == u"GroupHeader3" && desc_.headingOnce) return formatHeading(s);
}

// The page number restarts with every statement.
void StatementLayout::formatPageBand(report::Section& s) {
    const QString key = statementKey();
    if (key != pageKey_) {
        pageKey_ = key;
        pageNumber_ = 0;
        ++statements_;
    }
    // The first statement makes the count 1 and needs no break; from the second on it is true.
    s.newPageBefore = statements_ > 1;
    // The page number is simply how often this section has been formatted for the current
    // statement.
    ++pageNumber_;
    // The shared heading calls the field txt頁次; the separate band calls it fld頁次. With a heading
    // printed once, txt頁次 belongs to another section and isn't found here.
    auto* number = s.find(QStringLiteral("txt頁次"));
    if (!number) number = s.find(QStringLiteral("fld頁次"));
    if (number) number->text = QString::number(pageNumber_);
}

void StatementLayout::formatHeading(report::Section& s) {
    const report::Record& r = record();
    const Letterhead& head = letterheadFor(request_, statementCell(r, "公司"));
    s[QStringLiteral("txt公司名稱")].text = head.name;
    s[QStringLiteral("txt公司地址")].text =
        head.address + QStringLiteral("\u3000TEL：") + head.phone + QStringLiteral("\u3000FAX：") + head.fax;
    s[QStringLiteral("fld請款年月")].text = StatementMonthText(statementCell(r, "請款年月"));
    s[QStringLiteral("txt印表日期")].text = request_.printDate;
    const QString address = statementCell(r, "通訊地址");
    // Arrangement 2 shows the postal code in its own field and leaves it out of the address line.
    // Otherwise it goes in front of the address, and trimming removes the stray space when either
    // is empty.
    const bool arrangement2 = request_.settings.arrangement == QLatin1String("2");
    s[QStringLiteral("txt地址")].text =
        arrangement2 ? address : (statementCell(r, "郵遞區號") + QLatin1Char(' ') + address).trimmed();
    if (arrangement2) {
        s[QStringLiteral("txt郵遞區號")].visible = true;
        for (const StatementMove& m : kStatementArrangement2)
            s[QString::fromUtf8(m.name)].top = m.top;
    }
    // Same condition as for the column's value in formatLine; change both together or the caption
    // won't match the figures.
    if (*desc_.colourField && request_.finishedQtyForColour)
        s[QStringLiteral("lbl顏色")].text = QStringLiteral("成品數量");
    // The tax id leaves the heading and formatFooter prints it instead under the same three
    // conditions. An addressWide of 0 switches this off for a form. The default 7470 takes the
    // address from 1350 to 8820, where the 印表日 label starts.
    if (request_.noPreviousUnpaid && request_.taxIdDown && desc_.geo.addressWide) {
        s[QStringLiteral("lbl統一編號")].visible = false;
        s[QStringLiteral("txt統一編號")].visible = false;
        s[QStringLiteral("txt地址")].width = desc_.geo.addressWide;
    }
}

void StatementLayout::formatLine(report::Section& s) {
    const report::Record& r = record();
    const QString key = statementKey();
    // Clearing the order number as well makes an order that continues into the next statement
    // print its order fields again there.
    if (key != lineKey_) {
        lineKey_ = key;
        total_ = core::Exact();
        lastOrderNo_.clear();
    }
    total_ += core::Exact::leading(statementCell(r, "小計"));

    // Order fields on the order's first line only.
    const QString orderNo = statementCell(r, "訂單單號");
    // Compared with the line just before, not with all earlier ones: orders A, B, A show A's
    // fields twice, so an order's rows should be adjacent.
    const bool firstLine = orderNo != lastOrderNo_;
    lastOrderNo_ = orderNo;
    for (const char* f : desc_.orderFields)
        if (auto* c = s.find(QString::fromUtf8(f))) c->visible = firstLine;

    // The small name's text is already bound when this runs. It decides the width of 品名, which is
    // set on every line so that no line inherits the width of the one before.
    if (*desc_.smallName) {
        auto& small = s[QString::fromUtf8(desc_.smallName)];
        auto& name = s[QStringLiteral("txt品名")];
        const bool shown = !request_.noSmallName;
        small.visible = shown && firstLine;
        // Later lines of an order narrow too when they carry a small name, though it is hidden there.
        const bool hasSmall = shown && !small.text.isEmpty();
        name.width = hasSmall ? desc_.nameNarrow : desc_.nameWide;
    }

    const QString date = statementCell(r, request_.byFinishDate ? "完工日期" : "接單日期");
    if (auto* c = s.find(QStringLiteral("fld訂單單號"))) c->text = StatementDateNumber(date, orderNo);
    // "1040805" becomes "104/08/05"; a date of any other length prints unchanged.
    if (auto* c = s.find(QStringLiteral("txt日期")))
        c->text = date.size() == 7 ? date.left(3) + u'/' + date.mid(3, 2) + u'/' + date.right(2) : date;
    if (auto* c = s.find(QStringLiteral("txt來紙種類")))
        c->text = statementCell(r, "用紙種類1") + QStringLiteral(" P ") + statementCell(r, "用紙種類2");
    if (*desc_.colourField && request_.finishedQtyForColour)
        s[QString::fromUtf8(desc_.colourField)].text = statementCell(r, "成品數量");

    // A zero count prints blank; any other keeps the text its binding produced.
    if (auto* c = s.find(QStringLiteral("txt台數")))
        if (core::LeadingNumber(c->text) == 0) c->text.clear();
    const QString unit = statementCell(r, "單位");
    s[QStringLiteral("txt數量")].text =
        StatementQuantityText(statementCell(r, "數量"), unit, request_.thousandRunsAtLeastOne);
    s[QStringLiteral("txt單價")].text = StatementNumberText(statementCell(r, "單價"));

    // Without the rule the line is also lower. By default that is 405 instead of 450, and 405 is
    // exactly where the rule would have been drawn.
    const bool rule = !(desc_.readsSeparator && request_.noSeparator);
    s[QStringLiteral("line區隔線")].visible = rule;
    s.height = rule ? desc_.geo.lineHigh : desc_.geo.lineLow;
}

void StatementLayout::formatFooter(report::Section& s) {
    const report::Record& r = record();
    const QString code = statementCell(r, "客戶代號"), month = statementCell(r, "請款年月");
    const double rate = core::LeadingNumber(statementCell(r, "發票稅率"));
    // Tax is worked out once on the statement's total, not line by line, with the rate of the row
    // current at the footer.
    const core::Exact tax = core::TaxOf(total_, rate);
    const core::Exact sum = total_ + tax;
    const auto money = [](const core::Exact& v) { return report::formatNumber(v, QStringLiteral("#,##0")); };
    s[QStringLiteral("txt合計")].text = money(total_);
    s[QStringLiteral("txt稅額")].text = money(tax);
    s[QStringLiteral("txt總計")].text = money(sum);
    // With the rules between lines switched off, this one still closes the block of lines above
    // the totals.
    if (auto* closing = s.find(QStringLiteral("line8")))
        closing->visible = desc_.readsSeparator && request_.noSeparator;

    s[QStringLiteral("lbl系統設定")].text = request_.systemText;
    const QString note = extras_.noteOf(code, month);
    s[QStringLiteral("txt客戶請款說明")].text = note;
    auto& remark = s[QStringLiteral("txt請款備註")];
    remark.text = request_.remark;
    // An empty note leaves its row free, so the remark moves up into it, from 1170 to 900 in the
    // shared footer. It then narrows to 7740, ending at 7830 where lbl系統設定 begins. Otherwise the
    // defined place is restored, since an earlier statement may have moved it.
    const bool remarkUp = note.isEmpty() && !request_.remark.isEmpty();
    const report::ControlDef* own = statementDef(controlDefs_, "txt請款備註");
    remark.top = remarkUp ? s[QStringLiteral("txt客戶請款說明")].top : own->top;
    remark.width = remarkUp ? desc_.geo.noteWidth : own->width;

    const bool hidePrevious = request_.noPreviousUnpaid;
    for (const char* n : {"lbl前期未收", "txt前期未收", "lbl本期總計", "txt本期總計"})
        s[QString::fromUtf8(n)].visible = !hidePrevious;
    // In the shared footer the tax id occupies the same spot as 前期未收, which is why it can show
    // only while that is hidden. find() allows for forms without these controls.
    const bool taxIdDown = request_.noPreviousUnpaid && request_.taxIdDown && desc_.geo.addressWide;
    for (const char* n : {"lbl統編", "txt統編"})
        if (auto* c = s.find(QString::fromUtf8(n))) c->visible = taxIdDown;
    // The earlier balance is looked up only when it prints. A statement of 1,050 with 200 still
    // unpaid shows 1,250 as 本期總計.
    if (!hidePrevious) {
        const core::Exact previous(extras_.unpaidBefore(code, month));
        s[QStringLiteral("txt前期未收")].text = money(previous);
        s[QStringLiteral("txt本期總計")].text = money(sum + previous);
    }
    // total_ covers the lines since the last footer, so the amounts must be printed before this
    // point.
    total_ = core::Exact();
}

} // namespace billing
