/*
 * Lays out and fills two printed reports, the salary statement in its three kinds and the transfer
 * list. A constructor defines the sections and controls and sets the query; reportStart then
 * clears the counters, and format fills in the texts section by section while the rows run. Totals
 * are gathered as detail rows pass and printed in the group footer, so they depend on that order.
 * Controls are found again by name, and the names are built from the column names, which ties the
 * layout tables, the query's columns and format together.
 */
#include "payroll/salary_statement_layouts.h"

#include "core/rocdate.h"
#include "report/format.h"

namespace payroll {

namespace {

using report::Control;
using report::Section;

constexpr int kWidth = 15300; // what landscape Letter leaves between the margins
// The second heading line ends at 1480 + 270 = 1750, just above the column rules at 1780 in a
// header 1820 high.
constexpr int kHeadTop1 = 1180, kHeadTop2 = 1480;
// Tops of the two lines within a detail row, used by the footer sums as well so that they stand
// under their columns. The second line ends at 330 + 270 = 600, above the row's rule at 640.
constexpr int kLine1 = 30, kLine2 = 330, kLineHeight = 270;

// The 17 columns: headings and fields of a row's two lines ("" none; "#n" the custom title n).
struct StatementColumn {
    int left, width;
    const char *head1, *head2, *field1, *field2;
};
// A column starts where the one before it ends, and the last ends at 14280 + 1020 = 15300, which
// is kWidth. Widening one means moving the later ones and taking the space from somewhere.
const StatementColumn kStatementColumns[17] = {
    {0, 1150, "發薪日期", "", "薪資月份", ""},
    {1150, 1000, "員工代號", "", "員工代號", ""},
    {2150, 1100, "員工姓名", "", "員工姓名", ""},
    {3250, 840, "本  薪", "", "本薪", ""},
    {4090, 840, "職務加", "遲到扣", "職務加給", "遲到扣款2"},
    {4930, 840, "全勤", "所得稅", "全勤獎金", "所得稅"},
    {5770, 840, "加班1", "勞保費", "加班費1元", "勞保費"},
    {6610, 840, "加班2", "健保費", "加班費2元", "健保費"},
    {7450, 840, "其他加", "借支", "其他加項", "借支"},
    {8290, 840, "#0", "事假", "加項1元", "事假2"},
    {9130, 840, "#1", "病假", "加項2元", "病假2"},
    {9970, 840, "", "曠職", "", "曠職2"},
    {10810, 840, "", "其他減", "", "其他減項"},
    {11650, 840, "", "#2", "", "減項1元"},
    {12490, 840, "", "#3", "", "減項2元"},
    {13330, 950, "加項合計", "減項合計", "加項合計", "減項合計"},
    {14280, 1020, "實發金額", "", "實發金額", ""},
};
// Indexed by the digit after "#" in the table and by the position in StatementTitles::item, so
// both arrays must keep the order addition 1, addition 2, deduction 1, deduction 2.
const char* const kItemHeads[4] = {"txt加項1", "txt加項2", "txt減項1", "txt減項2"};
const char* const kItemFields[4] = {"加項1元", "加項2元", "減項1元", "減項2元"};

report::Font stFont(double size, const QString& name = QStringLiteral("新細明體")) {
    return report::Font{name, size};
}

Control stLabel(const QString& name, int left, int top, int width, int height, const QString& caption,
                report::Align align = report::Align::Left, double size = 11) {
    Control c;
    c.name = name;
    c.kind = report::Label;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.text = caption;
    c.align = align;
    c.font = stFont(size);
    return c;
}

// Starts from a label with no caption and turns it into a field, so fields share the labels'
// default size of 11.
Control stField(const QString& name, int left, int top, int width, int height, const QString& column,
                const QString& format, report::Align align) {
    Control c = stLabel(name, left, top, width, height, QString(), align);
    c.kind = report::Field;
    c.field = column;
    c.format = format;
    return c;
}

Control stLine(const QString& name, int left, int top, int width, int weight = 1) {
    Control c;
    c.name = name;
    c.kind = report::Line;
    c.left = left, c.top = top, c.width = width, c.height = 0;
    c.weight = weight;
    return c;
}

// Works by exclusion: a column name other than these three counts as an amount, including one
// added to the table later. The answer decides format, alignment and whether the footer gets a
// sum.
bool isStatementAmount(const QString& column) {
    return column != u"薪資月份" && column != u"員工代號" && column != u"員工姓名";
}

// Which columns a kind prints (1-based as the table counts them).
bool stShown(StatementKind kind, int column) {
    // A yearly row sums many pay dates and its query returns no date column. The personal
    // statement names its employee in the page header instead. Columns left out leave a gap, as
    // the others keep their fixed places.
    if (kind == StatementKind::Annual) return column != 1;
    if (kind == StatementKind::Personal) return column != 2 && column != 3;
    return true;
}

} // namespace

QString SalaryStatementReport::documentTitle(const StatementOptions& o) {
    switch (o.kind) {
    case StatementKind::Annual:
        return QStringLiteral("薪資狀況表(年報)");
    case StatementKind::Personal:
        return QStringLiteral("個人薪資年報");
    case StatementKind::Monthly:
        break;
    }
    // The month goes in front when there is one: "10407" gives "104年7月 薪資狀況表".
    if (o.month.trimmed().isEmpty()) return QStringLiteral("薪資狀況表");
    return StatementMonthText(o.month) + QStringLiteral(" 薪資狀況表");
}

QString SalaryStatementReport::titleOf(const StatementOptions& o) {
    const bool ofMonth = o.kind == StatementKind::Monthly && !o.month.trimmed().isEmpty();
    // A plain space follows the company when the title begins with a month; otherwise the
    // full-width space U+3000 parts the two.
    return o.company + (ofMonth ? u' ' : QChar(0x3000)) + documentTitle(o);
}

// The options are moved into o_, so the body must read o_ and not the emptied parameter.
SalaryStatementReport::SalaryStatementReport(StatementOptions options) : o_(std::move(options)) {
    const bool personal = o_.kind == StatementKind::Personal;
    const bool monthly = o_.kind == StatementKind::Monthly;
    // The personal row is 300 higher for the remark line, which runs from 630 to 900; the row's
    // rule follows at 940.
    const int detailHeight = personal ? 960 : 660;
    // Only the personal statement groups by a column: a new employee code starts a new group, and
    // its footer ends the page. The monthly footer is higher to make room for the signature lines
    // at 1160.
    const report::SectionDef sections[] = {
        {"GroupHeader1", report::GroupHeader, 1820, personal ? "員工代號" : "", report::RepeatOnEveryPage},
        {"Detail", report::Detail, detailHeight},
        {"GroupFooter1", report::GroupFooter, monthly ? 1260 : 700, "", personal ? report::NewPageAfter : 0u},
    };
    // No control table is passed, as the controls depend on the kind and are added below to the
    // sections defined here.
    define(sections, {}, "新細明體 11");
    page.landscape = true;
    page.setMargins(300, 400, 200, 500);

    Section& head = section(QStringLiteral("GroupHeader1"));
    Control title =
        stLabel(QStringLiteral("txt公司名稱"), 0, 0, kWidth, 450, QString(), report::Align::Center, 20);
    title.font = stFont(20, QStringLiteral("標楷體"));
    head.controls << title;
    head.controls << stLabel(QStringLiteral("Label頁次"), 12460, 500, 1300, 270, QStringLiteral("頁　　次："))
                  << stLabel(QStringLiteral("txt頁次"), 13760, 500, 1300, 270, QString())
                  << stLabel(QStringLiteral("Label印表日期"), 12460, 800, 1300, 270,
                             QStringLiteral("印表日期："))
                  << stLabel(QStringLiteral("txt印表日期"), 13760, 800, 1300, 270, QString());
    const bool annual = o_.kind == StatementKind::Annual;
    Control periodLabel =
        stLabel(QStringLiteral("Label發薪日期"), 0, 800, 1100, 270, QStringLiteral("發薪日期："));
    Control from = stLabel(QStringLiteral("txt報價日期_起"), 1100, 800, 2200, 270, QString());
    Control tilde =
        stLabel(QStringLiteral("Label至"), 3300, 800, 300, 270, QStringLiteral("～"), report::Align::Center);
    Control to = stLabel(QStringLiteral("txt報價日期_末"), 3600, 800, 2200, 270, QString());
    // Added for every kind and merely hidden outside the yearly one, because format() sets the two
    // date texts by name whatever the kind.
    for (Control* c : {&periodLabel, &from, &tilde, &to}) {
        c->visible = annual;
        head.controls << *c;
    }
    // Takes the place of the hidden period label at 0, 800. The name control exists for this kind
    // alone, and format() fills it under the same condition.
    if (personal) {
        head.controls << stLabel(QStringLiteral("Label員工姓名"), 0, 800, 1100, 270,
                                 QStringLiteral("員工姓名："));
        Control who =
            stLabel(QStringLiteral("txt員工"), 1100, 780, 5000, 300, QString(), report::Align::Left, 12);
        head.controls << who;
    }
    head.controls << stLine(QStringLiteral("Line頭"), 0, 1120, kWidth, 2);

    Section& detail = section(QStringLiteral("Detail"));
    Section& foot = section(QStringLiteral("GroupFooter1"));
    foot.controls << stLabel(QStringLiteral("Label合計"), 0, kLine1, 1900, kLineHeight,
                             QStringLiteral("合　計"));
    // Runs once over the table to place a column's headings, fields, footer sums and rule
    // together, so that they cannot drift apart. `n` counts from 1, as stShown and the control
    // names do.
    for (int i = 0; i < 17; ++i) {
        const StatementColumn& col = kStatementColumns[i];
        if (!stShown(o_.kind, i + 1)) continue;
        const int n = i + 1;
        const QString heads[2] = {QString::fromUtf8(col.head1), QString::fromUtf8(col.head2)};
        const QString fields[2] = {QString::fromUtf8(col.field1), QString::fromUtf8(col.field2)};
        for (int line = 0; line < 2; ++line) {
            const int top = line == 0 ? kHeadTop1 : kHeadTop2;
            const QString& h = heads[line];
            // "#0" becomes the control "txt加項1" with an empty caption; format() writes the custom
            // title into it when the header is printed.
            if (h.startsWith(u'#')) {
                head.controls << stLabel(QString::fromUtf8(kItemHeads[h.mid(1).toInt()]), col.left, top,
                                         col.width, kLineHeight, QString(), report::Align::Center);
            } else if (!h.isEmpty()) {
                const bool leftAligned = h == u"其他加" || h == u"其他減";
                head.controls << stLabel(QStringLiteral("Label%1_%2").arg(n).arg(line + 1), col.left, top,
                                         col.width, kLineHeight, h,
                                         leftAligned ? report::Align::Left : report::Align::Center);
            }
            const QString& f = fields[line];
            if (f.isEmpty()) continue;
            const int fieldTop = line == 0 ? kLine1 : kLine2;
            const bool amount = isStatementAmount(f);
            const bool date = f == u"薪資月份";
            // The name has no second-line field below it, so it may use both lines: 2 * 270 + 30 =
            // 570, from 30 down to 600.
            const int height = f == u"員工姓名" ? 2 * kLineHeight + 30 : kLineHeight;
            // Inset by 30 on either side to keep neighbouring figures apart. The name "txt" plus
            // the column is what format() looks up to blank an untitled item.
            detail.controls << stField(QStringLiteral("txt") + f, col.left + 30, fieldTop, col.width - 60,
                                       height, f,
                                       amount ? QStringLiteral("#,##0")
                                       : date ? QStringLiteral("###/##/##")
                                              : QString(),
                                       amount ? report::Align::Right
                                       : date ? report::Align::Center
                                              : report::Align::Left);
            // The name carries the key of the total: format() strips "sum" and looks up the rest,
            // so "sum本薪" prints the total kept under "本薪".
            if (amount)
                foot.controls << stLabel(QStringLiteral("sum") + f, col.left + 30, fieldTop, col.width - 60,
                                         kLineHeight, QString(), report::Align::Right);
        }
        head.controls << stLine(QStringLiteral("Line欄%1").arg(n), col.left + 40, 1780, col.width - 80);
    }
    if (personal) {
        detail.controls << stLabel(QStringLiteral("Label備註"), 0, 630, 1000, kLineHeight,
                                   QStringLiteral("備註："));
        detail.controls << stField(QStringLiteral("txt備註"), 1000, 630, kWidth - 1000, kLineHeight,
                                   QStringLiteral("備註"), QString(), report::Align::Left);
    }
    detail.controls << stLine(QStringLiteral("Line列"), 0, detailHeight - 20, kWidth);
    foot.controls << stLine(QStringLiteral("Line合計"), 0, 660, kWidth);
    if (monthly) {
        const char* const signs[4] = {"董事長：", "總經理：", "會　計：", "經　辦："};
        // Four signature places 3900 apart: the last starts at 11700, and its line ends at 11700 +
        // 1100 + 2500 = 15300, the full width.
        for (int i = 0; i < 4; ++i) {
            const int x = i * 3900;
            foot.controls << stLabel(QStringLiteral("Label簽%1").arg(i + 1), x, 880, 1100, 300,
                                     QString::fromUtf8(signs[i]), report::Align::Left, 12)
                          << stLine(QStringLiteral("Line簽%1").arg(i + 1), x + 1100, 1160, 2500);
        }
    }

    // Runs on the stored bounds; the columns it returns must carry the names the detail fields
    // were given above.
    const StatementSelect sel = SelectStatement(o_.kind, o_.bounds);
    setQuery(sel.sql, sel.args);
}

// Clears what an earlier run left behind; otherwise a second run of the same report would go on
// counting pages and adding to old totals.
void SalaryStatementReport::reportStart() {
    pageCount_ = 0;
    currentEmployee_.clear();
    totals_.clear();
}

void SalaryStatementReport::format(report::Section& s) {
    if (s.name == u"GroupHeader1") {
        if (o_.kind == StatementKind::Personal) {
            const QString code = value(QStringLiteral("員工代號")).toString().trimmed();
            // Pages are numbered per employee: two pages for one and one for the next give 1, 2,
            // 1. The test for 0 covers the first page, where an empty code would equal the cleared
            // currentEmployee_.
            if (pageCount_ == 0 || code != currentEmployee_) {
                currentEmployee_ = code;
                pageCount_ = 1;
            } else {
                ++pageCount_;
            }
            s[QStringLiteral("txt員工")].text = value(QStringLiteral("員工代號")).toString() +
                                                QStringLiteral("  ") +
                                                value(QStringLiteral("員工姓名")).toString();
        } else {
            ++pageCount_;
        }
        const QString from = PayDateWords(o_.bounds.dateFrom), to = PayDateWords(o_.bounds.dateTo);
        s[QStringLiteral("txt報價日期_起")].text = from;
        s[QStringLiteral("txt報價日期_末")].text = to;
        if (o_.kind != StatementKind::Annual) {
            s[QStringLiteral("txt報價日期_起")].visible = false;
            s[QStringLiteral("txt報價日期_末")].visible = false;
        }
        s[QStringLiteral("txt公司名稱")].text = titleOf(o_);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(pageCount_);
        // The custom headings are in no table, so they are set here; an empty title leaves the
        // heading blank.
        for (int i = 0; i < 4; ++i)
            if (Control* c = s.find(QString::fromUtf8(kItemHeads[i]))) c->text = o_.titles.item[i];
        return;
    }
    if (s.name == u"Detail") {
        // Adds up from the row's value and not from the printed text, so blanking an item below
        // cannot change a total. This relies on one call for each detail row. A column's first use
        // creates its entry.
        for (Control& c : s.controls) {
            if (c.kind != report::Field || !isStatementAmount(c.field)) continue;
            totals_[c.field] += core::Exact::stored(value(c.field));
        }
        // Without a title the column prints nothing, not even a zero. StatementItemTitles leaves a
        // title empty only when no selected record holds an amount for that item.
        for (int i = 0; i < 4; ++i)
            if (o_.titles.item[i].isEmpty())
                if (Control* c = s.find(QStringLiteral("txt") + QString::fromUtf8(kItemFields[i])))
                    c->text.clear();
        return;
    }
    if (s.name == u"GroupFooter1") {
        // Printed from the sum's own digits: past 15 digits a double would round it.
        for (Control& c : s.controls)
            if (c.name.startsWith(u"sum"))
                c.text = report::formatNumber(totals_.value(c.name.mid(3)), QStringLiteral("#,##0"));
        // Blanks the sums of untitled items, which the loop above has just filled in; it has to
        // run after it.
        for (int i = 0; i < 4; ++i)
            if (o_.titles.item[i].isEmpty())
                if (Control* c = s.find(QStringLiteral("sum") + QString::fromUtf8(kItemFields[i])))
                    c->text.clear();
        // Cleared once printed, so that in the personal statement the next employee starts from
        // nothing; reportStart() runs too early to do this.
        totals_.clear();
    }
}

// ---------------------------------------------------------------- transfer list

SalaryTransferReport::SalaryTransferReport(const QString& payDate, TransferAccounts accounts,
                                           const QString& company)
    : payDate_(payDate.trimmed()), company_(company) {
    // Static, since this layout is the same for every pay date and company; what varies is filled
    // in by format().
    static const report::SectionDef sections[] = {
        {"GroupHeader1", report::GroupHeader, 2715, "", report::RepeatOnEveryPage},
        {"Detail", report::Detail, 465},
        {"GroupFooter1", report::GroupFooter, 585},
    };
    using report::Center;
    using report::Field;
    using report::Label;
    using report::Line;
    using report::Right;
    // The text after the alignment is a label's caption but a field's column, followed by its
    // number format. Captions left empty are set in format(). The lines span 1260 to 9900, and the
    // amount heading's rule, 8190 + 1710, ends at that same edge.
    static const report::ControlDef controls[] = {
        {"GroupHeader1", "txt公司名稱", Label, 1260, 0, 8640, 450, "標楷體 20", Center, ""},
        {"GroupHeader1", "Label1", Label, 4050, 540, 3060, 540, "標楷體 18", Center, "薪資轉帳明細表", "", 1,
         report::Border},
        {"GroupHeader1", "Label19", Label, 7290, 1500, 1440, 330, "", report::Left, "頁　　次："},
        {"GroupHeader1", "txt頁次", Label, 8730, 1500, 1170, 330, "", report::Left, ""},
        {"GroupHeader1", "Label10", Label, 1275, 1845, 1425, 330, "", report::Left, "發薪日期："},
        {"GroupHeader1", "txt薪資月份", Label, 2700, 1845, 3000, 330, "", report::Left, ""},
        {"GroupHeader1", "Label9", Label, 7290, 1845, 1440, 330, "", report::Left, "印表日期："},
        {"GroupHeader1", "txt印表日期", Label, 8730, 1845, 1170, 330, "", report::Left, ""},
        {"GroupHeader1", "Line1", Line, 1260, 2265, 8640, 0},
        {"GroupHeader1", "Label2", Label, 1260, 2325, 1890, 330, "", Center, "員 工 代 號"},
        {"GroupHeader1", "Label3", Label, 3330, 2325, 1890, 330, "", Center, "姓　名"},
        {"GroupHeader1", "Label4", Label, 5400, 2325, 2340, 330, "", Center, "帳　　　號"},
        {"GroupHeader1", "Label5", Label, 8190, 2325, 1620, 330, "", Center, "金　　額"},
        {"GroupHeader1", "Line2", Line, 1260, 2700, 1890, 0},
        {"GroupHeader1", "Line3", Line, 3330, 2700, 1890, 0},
        {"GroupHeader1", "Line4", Line, 5400, 2700, 2340, 0},
        {"GroupHeader1", "Line5", Line, 8190, 2700, 1710, 0},
        {"Detail", "txt員工代號", Field, 1350, 60, 1530, 330, "", report::Left, "員工代號"},
        {"Detail", "txt員工姓名", Field, 3420, 60, 1530, 330, "", report::Left, "員工姓名"},
        {"Detail", "txt轉帳帳號", Field, 5400, 60, 2340, 330, "", report::Left, "轉帳帳號"},
        {"Detail", "txt實發金額", Field, 8190, 60, 1620, 330, "", Right, "實發金額", "#,##0"},
        {"Detail", "Line6", Line, 1260, 450, 8640, 0},
        {"GroupFooter1", "Label6", Label, 1275, 90, 1425, 360, "", report::Left, "總　　計："},
        {"GroupFooter1", "txt筆數", Label, 2700, 90, 810, 360, "", Center, ""},
        {"GroupFooter1", "Label7", Label, 3510, 90, 500, 360, "", report::Left, "件"},
        {"GroupFooter1", "Field1", Label, 7830, 60, 1980, 400, "新細明體 16 bold", Right, ""},
        {"GroupFooter1", "Line7", Line, 1260, 540, 8640, 0},
    };
    define(sections, controls, "新細明體 14");
    page.landscape = false;
    page.setMargins(300, 400, 300, 1000);
    // Uses the trimmed member, so the rows and the printed pay date come from the same text.
    const StatementSelect sel = SelectTransferList(payDate_, accounts);
    setQuery(sel.sql, sel.args);
}

// The only place where the count and total go back to zero, as the footer prints them without
// clearing.
void SalaryTransferReport::reportStart() {
    pageCount_ = 0;
    rowCount_ = 0;
    total_ = core::Exact();
}

void SalaryTransferReport::format(report::Section& s) {
    if (s.name == u"GroupHeader1") {
        ++pageCount_;
        s[QStringLiteral("txt頁次")].text = QString::number(pageCount_);
        s[QStringLiteral("txt薪資月份")].text = PayDateWords(payDate_);
        // Hides the date when none was given; its label stays.
        s[QStringLiteral("txt薪資月份")].visible = !payDate_.isEmpty();
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
    } else if (s.name == u"Detail") {
        // The count and the total grow together, row by row, so the footer's two figures cover the
        // same rows.
        ++rowCount_;
        total_ += core::Exact::stored(value(QStringLiteral("實發金額")));
    } else if (s.name == u"GroupFooter1") {
        s[QStringLiteral("txt筆數")].text = QString::number(rowCount_);
        s[QStringLiteral("Field1")].text = report::formatNumber(total_, QStringLiteral("#,##0"));
    }
}

} // namespace payroll
