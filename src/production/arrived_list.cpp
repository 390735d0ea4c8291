/*
 * Prints the list of orders whose paper has arrived, for a range of order dates. One function
 * builds the query from the filter, and both the check for any rows and the report itself use it,
 * so they select by the same conditions. The report lays out fixed sections and adds the column
 * captions in its constructor; while it runs, format() fills the fields that no query column
 * supplies. Page and row numbers are counted along the way, so they depend on reportStart()
 * running first and on the sections being formatted in print order.
 */
#include "production/arrived_list.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "report/format.h"

#include <cmath>

namespace production {

using namespace report;

namespace {

// The page header and footer have no height. The title, page number and captions sit in the group
// header, which repeats on each page and so does the page header's work.
const SectionDef kArrivedSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2085, "", RepeatOnEveryPage},
    {"Detail", Detail, 375},
    {"GroupFooter1", GroupFooter, 495},
    {"PageFooter", PageFooter, 0},
};
// A control whose entry names a query column is filled from the record. Fields without one, such
// as txt數量 and txt筆數, stay empty unless format() sets them by name, so a renamed control has to be
// renamed there too.
const ControlDef kArrivedControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 90, 0, 11520, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4320, 540, 2880, 480, "標楷體 18", Center, "到紙明細表"},
    {"GroupHeader1", "Label33", Label, 8820, 1080, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9900, 1080, 1170, 270},
    {"GroupHeader1", "Label26", Label, 8820, 1350, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9900, 1350, 1170, 270},
    {"GroupHeader1", "Label19", Label, 90, 1350, 1080, 270, "", Left, "接單日期："},
    {"GroupHeader1", "txt訂單日期_起", Field, 1170, 1350, 990, 270},
    {"GroupHeader1", "Label20", Label, 2160, 1350, 270, 270, "", Center, "～"},
    {"GroupHeader1", "txt訂單日期_末", Field, 2430, 1350, 990, 270},
    {"Detail", "txt訂單單號", Field, 90, 45, 990, 270, "", Left, "訂單單號"},
    {"Detail", "txt接單日期", Field, 1125, 45, 900, 270, "", Left, "接單日期", "###/##/##"},
    {"Detail", "txt客戶簡稱", Field, 2070, 45, 990, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 3105, 45, 2610, 270, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 5715, 45, 495, 270, "", Left, "印件名稱2"},
    {"Detail", "txt用紙種類1", Field, 6210, 45, 540, 270, "", Right, "用紙種類1"},
    {"Detail", "LabelP", Label, 6750, 45, 180, 270, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 6930, 45, 990, 270, "", Left, "用紙種類2"},
    {"Detail", "txt開數1", Field, 7965, 45, 1170, 270, "", Left, "開數1"},
    {"Detail", "txt數量", Field, 9180, 45, 1305, 270, "", Center},
    {"Detail", "txt台數", Field, 10530, 45, 450, 270, "", Right},
    {"GroupFooter1", "Line3", Line, 90, 45, 10890, 0},
    {"GroupFooter1", "Label30", Label, 7965, 135, 1170, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Field, 9180, 135, 900, 270, "", Right},
    {"GroupFooter1", "Label31", Label, 10125, 135, 405, 270, "", Left, "件"},
};
// Position and width of one caption; its height and top are the same for all and are set in the
// constructor.
struct ArrivedCaption {
    const char* text;
    int left, width;
};
// These positions follow the Detail columns by hand. The caption at 3105 spans both name fields,
// and the one at 6300 ends at 7920, where 用紙種類2 ends (6930 + 990). Moving a Detail column means
// moving its caption.
const ArrivedCaption kArrivedCaptions[] = {{"訂單單號", 90, 990},           {"接單日期", 1125, 900}, {"客　戶", 2070, 990},
                             {"印　　件　　名　　稱", 3105, 3150}, {"紙  品  種  類", 6300, 1620}, {"尺    寸", 7965, 1170},
                             {"數　　量", 9180, 1305},         {"台", 10530, 450}};

} // namespace

// Conditions and arguments grow side by side, and each ? takes its value by position: the two
// dates first, then the customer text twice, once for the code and once for the short name. Both
// dates are included in the range. A blank customer adds no condition.
SqlQuery ArrivedListQuery(const ArrivedListFilter& f) {
    QStringList where{QStringLiteral(R"(v."接單日期" >= ? AND v."接單日期" <= ?)"), QStringLiteral(R"(v."紙到" = 'V')")};
    QVariantList args{f.dateFrom, f.dateTo};
    if (!f.customer.trimmed().isEmpty()) {
        where << QStringLiteral("(") + db::like(QStringLiteral(R"(v."客戶代號")")) + QStringLiteral(" OR ") +
                     db::like(QStringLiteral(R"(v."客戶簡稱")")) + QStringLiteral(")");
        args << db::likeContains(f.customer.trimmed()) << db::likeContains(f.customer.trimmed());
    }
    // 0 keeps finished orders, 1 the unfinished ones, and any other value keeps both. An unset
    // completion date may be empty text or NULL; the second test names both, while in the first a
    // NULL fails the comparison by itself.
    if (f.finished == 0)
        where << QStringLiteral(R"(o."完工日期" <> '')");
    else if (f.finished == 1)
        where << QStringLiteral(R"((o."完工日期" = '' OR o."完工日期" IS NULL))");
    // The ticket view carries no completion date: the order's own is joined.
    return {QStringLiteral(R"(SELECT v.*, o."完工日期" FROM "工作傳票_半張" v
                JOIN "訂單作業" o ON o."訂單單號" = v."訂單單號" WHERE )") +
                where.join(QStringLiteral(" AND ")) + QStringLiteral(R"( ORDER BY v."接單日期", v."訂單單號")"),
            args};
}

// Asks only whether a first row exists.
bool HasArrivedOrders(const ArrivedListFilter& f) {
    const SqlQuery q = ArrivedListQuery(f);
    return db::exec(q.sql, q.args).next();
}

// Writes the two quantities as reams of 500 sheets or as loose sheets, joined by a plus sign. With
// 1250 and 30 the first becomes 2.5 reams and the second stays 30 sheets. A zero quantity is left
// out, and two zeros give an empty text.
QString ReamsAndSheetsText(const QVariant& sheets, const QVariant& spare) {
    QString text;
    for (const QVariant& q : {sheets, spare}) {
        const double v = core::LeadingNumber(core::ValueText(q));
        if (v == 0) continue;
        // The rounded figure only chooses the unit; the amount comes from the unrounded one. So
        // 499.6 counts as 500 and prints as 1 ream, while 499.4 stays in sheets.
        const double whole = core::RoundHalfAway(v, 0);
        if (whole >= 500 || whole <= -500)
            text += core::AmountText(core::RoundHalfAway(v / 500, 2)) + QStringLiteral("令 + ");
        else
            text += core::AmountText(v) + QStringLiteral("張 + ");
    }
    // Drops the last separator, which is three characters long; on an empty text it does nothing.
    text.chop(3);
    return text;
}

// define() comes first, because the captions are added to the section it creates. Each caption
// gets a line beneath it of the same left and width.
ArrivedListReport::ArrivedListReport(const ArrivedListFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    define(kArrivedSections, kArrivedControls, "新細明體 10");
    Section& head = section(QStringLiteral("GroupHeader1"));
    int i = 0;
    for (const ArrivedCaption& c : kArrivedCaptions) {
        Control label;
        label.name = QStringLiteral("lblCaption%1").arg(i);
        label.kind = Label;
        label.left = c.left, label.top = 1755, label.width = c.width, label.height = 270;
        label.align = Align::Center;
        label.text = QString::fromUtf8(c.text);
        head.controls << label;
        Control underline;
        // The counter moves on here, after the label has used it, so a label and its line share a
        // number.
        underline.name = QStringLiteral("lnCaption%1").arg(i++);
        underline.kind = Line;
        underline.left = c.left, underline.top = 2040, underline.width = c.width, underline.height = 0;
        head.controls << underline;
    }
    // All rows form one group.
    head.groupKey = [](const Record&) { return QVariant(1); };
    const SqlQuery q = ArrivedListQuery(filter_);
    setQuery(q.sql, q.args);
}

// Both counters are raised in format(), so a second run without this reset would go on from the
// last page and total of the first.
void ArrivedListReport::reportStart() {
    page.paper = Letter;
    page.landscape = false;
    page.setMargins(300, 400, 200, 1000);
    PageNumber = 0;
    RowCount = 0;
}

// Runs for each section about to be printed. The group header comes once per page, which makes it
// the place to count pages.
void ArrivedListReport::format(Section& s) {
    if (s.name == u"GroupHeader1") {
        ++PageNumber;
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt頁次")].text = QString::number(PageNumber);
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt訂單日期_起")].text = formatValue(filter_.dateFrom, QStringLiteral("###/##/##"));
        s[QStringLiteral("txt訂單日期_末")].text = formatValue(filter_.dateTo, QStringLiteral("###/##/##"));
    } else if (s.name == u"Detail") {
        const bool oneName = value(QStringLiteral("印件名稱2")).toString().trimmed().isEmpty();
        // Without a second name the first one may use the full caption width of 3150; otherwise it
        // stops at 2610, where the second name begins (3105 + 2610 = 5715). The width is set for
        // each row, since the control is reused from row to row.
        s[QStringLiteral("txt印件名稱1")].width = oneName ? 3150 : 2610;
        s[QStringLiteral("txt數量")].text =
            ReamsAndSheetsText(value(QStringLiteral("用紙數量1")), value(QStringLiteral("用紙數量2")));
        s[QStringLiteral("txt台數")].text =
            core::FormatAmountText(core::TrimmedText(value(QStringLiteral("台數"))));
        ++RowCount;
    } else if (s.name == u"GroupFooter1") {
        // The footer closes the single group after the last row, so the count is complete by then.
        s[QStringLiteral("txt筆數")].text = QString::number(RowCount);
    }
}

} // namespace production
