/*
 * Lays out the vendor and staff rosters for preview and printer and writes the same selections to
 * workbooks. makeRoster turns a layout name into a filled ListSpec or CardSpec; listRoster or
 * cardRoster makes section and control tables from it, and roster joins these with the query into
 * a Report. The workbook route takes its records from the same rosterSelection but has its own
 * columns and page settings. Positions in the specs depend on one another, so moving a column
 * usually means checking the rules and captions around it.
 */
#include "masters/vendor_staff_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "masters/customer_rosters.h"
#include "masters/staff_store.h"
#include "office/desktop.h"
#include "office/page_blocks.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/roster.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <list>

using namespace report;

namespace masters {

// Shared by the printed rosters and the workbook, so both cover the same records. Staff are chosen
// by code range alone; the other choices of the request count for vendors.
SelectionQuery rosterSelection(bool vendor, const RosterRequest& r) {
    if (!vendor) return staffSelectionQuery(r.selection.rangeFrom, r.selection.rangeTo);
    return vendorSelectionQuery(r.selection);
}

namespace {

// ---------- layouts ----------

// A list roster: one line per record under repeated column captions, a count at the end.
struct ListColumn {
    // Printed over the column; `field` is the query column, and the name of the detail control is
    // made from it.
    const char* caption;
    const char* field;
    int left, width;
    Align align = Left;
};

// The layouts below fill this by position, without member names. A member added or moved here
// shifts each value after it, often without a compile error because most are ints.
struct ListSpec {
    const char* font;
    int lineHeight;
    // Heights of the three sections; the tops further down are measured within their own section.
    int header, detail, footer;
    int ruleLeft, ruleRight;
    int letterLeft, letterWidth;
    const char* framedTitle; // under the company name; nullptr: the title follows the name
    int framedLeft, framedWidth;
    // The print date and the page number stand on one line, so one top serves both.
    int dateTop, dateLabelLeft, dateLabelWidth, dateLeft, dateWidth, pageLabelLeft, pageLeft, pageWidth;
    int heavyRule, captionTop, detailTop, detailRule;
    // The footer line reads: total label, count, unit; then the closing rule.
    int totalLeft, totalWidth, countLeft, countWidth, unitLeft, footerRule;
    Align countAlign;
    std::vector<ListColumn> columns;
};

// A card roster: three label/value pairs a line.
struct CardField {
    // Serves both as the printed text and as the name of the label control, so it should differ
    // from field to field.
    const char* label;
    const char* field;
    // Indexes into CardSpec: line into lineTops, slot (0 to 2) into the arrays of lefts and
    // widths.
    int line, slot;
    int valueWidth = 0; // 0: the slot's width
};

struct CardSpec {
    // Filled by position like ListSpec, so the order of the members counts.
    const char* font;
    int lineHeight, header, detail;
    std::vector<ControlDef> heading; // page header controls
    std::vector<int> lineTops;
    int labelLefts[3], labelWidth, valueLefts[3], valueWidths[3];
    int ruleLeft, ruleRight, ruleTop;
    const char* dateFormat; // staff dates; vendor creation date is spelt out
    std::vector<CardField> fields;
};

struct Margins {
    int left, top, right, bottom;
};

// The tables of one layout as the builders make them; the names they compose live here.
struct LayoutTables {
    std::vector<SectionDef> sections;
    std::vector<ControlDef> controls;
    std::list<QByteArray> names;
    // Control tables hold bare char pointers, so a composed name must be kept somewhere. A list
    // does not move its entries as it grows, and the pointer lasts as long as these tables.
    const char* name(QByteArray n) {
        names.push_back(std::move(n));
        return names.back().constData();
    }
};

RosterTexts letterhead(const RosterRequest& r) {
    return {r.company.trimmed(), core::TodayRocSlashed()};
}

QString text(const Record& row, const char* column) {
    return core::ValueText(row.value(QString::fromUtf8(column)));
}

// Postal code, one blank, address when there is a postal code; else the address as stored.
void postalBeforeAddress(Section& s, const Record& row) {
    // Runs for each record and replaces the text of the address control, found by its name. Postal
    // code "100" with address "X" prints "100 X"; the outer trim drops the blank when the address
    // is empty.
    const QString postal = text(row, "郵遞區號").trimmed();
    if (!postal.isEmpty())
        s[QStringLiteral("txt通訊地址")].text = (postal + u' ' + text(row, "通訊地址").trimmed()).trimmed();
}

// The roster over tables that are needed only while it is built.
std::unique_ptr<Report> roster(const LayoutTables& t, RosterLayout l, const char* font, Margins m,
                               bool landscape, bool vendor, const RosterRequest& request) {
    l.sections = t.sections;
    l.controls = t.controls;
    l.defaultFont = font;
    l.landscape = landscape;
    l.leftMargin = m.left, l.topMargin = m.top, l.rightMargin = m.right, l.bottomMargin = m.bottom;
    // The result is always a Roster behind a Report pointer; the casts in listRoster and
    // cardRoster rely on that.
    auto r = std::make_unique<Roster>(l, letterhead(request));
    const SelectionQuery q = rosterSelection(vendor, request);
    r->setQuery(q.sql, q.args);
    return r;
}

// Builds the five list layouts. Letterhead, captions and rules go into the group header, one line
// per record into the detail, the count into the group footer.
std::unique_ptr<Report> listRoster(const ListSpec& s, const char* suffix, Margins m, bool landscape,
                                   bool vendor, bool postal, const RosterRequest& request) {
    LayoutTables t;
    std::vector<ControlDef>& c = t.controls;
    const char* h = "GroupHeader1";
    c.push_back({h, "txt公司名稱", Label, s.letterLeft, 0, s.letterWidth, 540, "標楷體 20", Center});
    // Without a framed title the title comes in through the suffix to the company name instead,
    // and the space below the name is free.
    if (s.framedTitle)
        c.push_back({h, "Label1", Label, s.framedLeft, 540, s.framedWidth, 540, "標楷體 18", Center,
                     s.framedTitle, "", 1, Border});
    c.push_back({h, "lbl印表日期", Label, s.dateLabelLeft, s.dateTop, s.dateLabelWidth, s.lineHeight, "",
                 Left, "印表日期："});
    c.push_back({h, "txt列表日期", Label, s.dateLeft, s.dateTop, s.dateWidth, s.lineHeight});
    // The label reaches exactly to the page number: with lefts 8640 and 9720 it is 1080 wide.
    c.push_back({h, "lbl頁次", Label, s.pageLabelLeft, s.dateTop, s.pageLeft - s.pageLabelLeft, s.lineHeight,
                 "", Left, "頁　　次："});
    c.push_back({h, "txt頁次", Label, s.pageLeft, s.dateTop, s.pageWidth, s.lineHeight});
    c.push_back(
        {h, "Line1", Line, s.ruleLeft, s.heavyRule, s.ruleRight - s.ruleLeft, 0, "", Left, "", "", 3});
    // Numbers the caption and underline controls so that each has a name of its own whatever the
    // column shows.
    int i = 0;
    for (const ListColumn& col : s.columns) {
        c.push_back({h, t.name("lbl欄" + QByteArray::number(i)), Label, col.left, s.captionTop, col.width,
                     s.lineHeight, "", Center, col.caption});
        // Directly under the caption: with a caption top of 1800 and a line height of 270 it lies
        // at 2070, just inside a header of 2085.
        c.push_back({h, t.name("Line欄" + QByteArray::number(i)), Line, col.left, s.captionTop + s.lineHeight,
                     col.width, 0});
        // The field showing the vendor code keeps the name the customer lists give theirs.
        const QByteArray field =
            QByteArrayView(col.field) == "廠商代號" ? "txt客戶代號" : "txt" + QByteArray(col.field);
        // Captions are centred, values follow the column's own alignment. The address column
        // becomes txt通訊地址, the name postalBeforeAddress looks for.
        c.push_back({"Detail", t.name(field), Field, col.left, s.detailTop, col.width, s.lineHeight, "",
                     col.align, col.field});
        ++i;
    }
    // Drawn once per record, so it has to lie within the detail height, such as 360 in 375.
    c.push_back({"Detail", "Line2", Line, s.ruleLeft, s.detailRule, s.ruleRight - s.ruleLeft, 0});
    const char* f = "GroupFooter1";
    c.push_back({f, "lbl合計", Label, s.totalLeft, 45, s.totalWidth, s.lineHeight, "", Left, "合　　計："});
    c.push_back({f, "txt筆數", Label, s.countLeft, 45, s.countWidth, s.lineHeight, "", s.countAlign});
    c.push_back({f, "lbl件", Label, s.unitLeft, 45, 400, s.lineHeight, "", Left, "件"});
    c.push_back(
        {f, "Line3", Line, s.ruleLeft, s.footerRule, s.ruleRight - s.ruleLeft, 0, "", Left, "", "", 3});
    // Page header and footer are empty. The heading sits in the group header, which repeats on
    // every page, so the captions appear on each one while the count comes once at the end.
    t.sections = {{"PageHeader", PageHeader, 0},
                  {"GroupHeader1", GroupHeader, s.header, "", RepeatOnEveryPage},
                  {"Detail", Detail, s.detail},
                  {"GroupFooter1", GroupFooter, s.footer},
                  {"PageFooter", PageFooter, 0}};
    RosterLayout l;
    l.companySuffix = suffix;
    auto r = roster(t, l, s.font, m, landscape, vendor, request);
    // Set just for the layout that prints addresses: the hook needs the address control, which the
    // other lists do not have.
    if (postal) static_cast<Roster&>(*r).onDetail = postalBeforeAddress;
    return r;
}

// Builds the card layouts: each field becomes a label and a value placed by line and slot, with
// the heading taken ready-made from the spec.
std::unique_ptr<Report> cardRoster(const CardSpec& s, const char* suffix, const char* pageControl, Margins m,
                                   bool vendor, bool postal, const RosterRequest& request) {
    LayoutTables t;
    t.controls = s.heading;
    for (const CardField& f : s.fields) {
        const int top = s.lineTops[size_t(f.line)];
        t.controls.push_back({"Detail", f.label, Label, s.labelLefts[f.slot], top, s.labelWidth, s.lineHeight,
                              "", Left, f.label});
        // A field that needs more room than its slot brings its own width. Dates are recognised by
        // the ending 日期 of the column name, so a new staff date column named that way is formatted
        // without further code.
        t.controls.push_back({"Detail", t.name("txt" + QByteArray(f.field)), Field, s.valueLefts[f.slot], top,
                              f.valueWidth ? f.valueWidth : s.valueWidths[f.slot], s.lineHeight, "", Left,
                              f.field,
                              QByteArrayView(f.field).endsWith("日期") && !vendor ? s.dateFormat : ""});
        // The rate's value starts at 9000 and is 360 wide, so the sign follows at 9360. This
        // position is fixed: moving slot 2 of the vendor cards means moving it too.
        if (QByteArrayView(f.field) == "發票稅率")
            t.controls.push_back({"Detail", "lbl百分比", Label, 9360, top, 270, s.lineHeight, "", Left, "%"});
    }
    t.controls.push_back({"Detail", "Line2", Line, s.ruleLeft, s.ruleTop, s.ruleRight - s.ruleLeft, 0});
    t.sections = {
        {"PageHeader", PageHeader, s.header}, {"Detail", Detail, s.detail}, {"PageFooter", PageFooter, 0}};
    // Cards carry their heading in the page header and print no count, so the layout has to name
    // its header section and page control itself.
    RosterLayout l;
    l.headerSection = "PageHeader";
    l.companySuffix = suffix;
    l.pageControl = pageControl;
    l.countControl = "";
    auto r = roster(t, l, s.font, m, false, vendor, request);
    // Staff cards have no creation date control, so this hook is for vendors alone. The flag is
    // captured by value because the hook runs after this function has returned.
    if (vendor)
        static_cast<Roster&>(*r).onDetail = [postal](Section& d, const Record& row) {
            d[QStringLiteral("txt建檔日期")].text = RosterDateText(text(row, "建檔日期"));
            if (postal) postalBeforeAddress(d, row);
        };
    return r;
}

// Both tables are built once and returned by reference. They differ in the widths of two fields;
// the flag also tells which layout puts the postal code before the address.
const std::vector<CardField>& vendorCardFields(bool postal) {
    // The full name and the address run across slots 0 and 1: 1440 + 6300 = 7740, where the label
    // of slot 2 begins.
    static const std::vector<CardField> withPostal{
        {"廠商代號：", "廠商代號", 0, 0},       {"廠商簡稱：", "廠商簡稱", 0, 1},
        {"建檔日期：", "建檔日期", 0, 2},       {"廠商全銜：", "廠商全銜", 1, 0, 6300},
        {"付款方式：", "付款方式", 1, 2},       {"負  責  人：", "負責人", 2, 0},
        {"聯  絡  人：", "聯絡人", 2, 1},       {"發票稅率：", "發票稅率", 2, 2, 360},
        {"電話 (一)：", "電話1", 3, 0},         {"電話 (二)：", "電話2", 3, 1},
        {"結  帳  日：", "結帳日", 3, 2},       {"行動電話：", "行動電話", 4, 0},
        {"傳真號碼：", "傳真號碼", 4, 1},       {"統一編號：", "統一編號", 4, 2},
        {"通訊地址：", "通訊地址", 5, 0, 6300}, {"性　　質：", "性質", 5, 2},
    };
    static const std::vector<CardField> small = [] {
        std::vector<CardField> f = withPostal;
        // Entries 3 and 14 are the full name and the address, counted in the table above; a field
        // inserted before them moves these numbers. In small type slot 2 begins at 7830, so the
        // width is 7830 - 1440 = 6390.
        f[3].valueWidth = 6390;
        f[14].valueWidth = 6390; // as the full name above it: clear of 性質
        return f;
    }();
    return postal ? withPostal : small;
}

std::unique_ptr<Report> vendorCards(bool small, const RosterRequest& request) {
    CardSpec s;
    if (!small) {
        // Six lines, 360 apart from 45 to 1845. The last one ends at 2205, above the rule at 2250
        // and within the detail height of 2265.
        s = {"新細明體 12",
             360,
             1365,
             2265,
             {{"PageHeader", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
              {"PageHeader", "Label1", Label, 3960, 540, 2970, 540, "標楷體 18", Center, "廠商名冊資料表", "",
               1, Border},
              {"PageHeader", "lbl印表日期", Label, 180, 990, 1260, 360, "", Left, "印表日期："},
              {"PageHeader", "txt列表日期", Label, 1440, 990, 1350, 360},
              {"PageHeader", "lbl頁次", Label, 7920, 990, 1260, 360, "", Left, "頁　　次："},
              {"PageHeader", "txt頁次", Label, 9180, 990, 720, 360, "", Left, kPage},
              {"PageHeader", "Line1", Line, 90, 1350, 10710, 0}},
             {45, 405, 765, 1125, 1485, 1845},
             {180, 3780, 7740},
             1260,
             {1440, 5040, 9000},
             {2340, 2700, 1800},
             90,
             10800,
             2250,
             "",
             vendorCardFields(true)};
        // The title is in its own frame here, so the company name gets no suffix. The page control
        // must be named as in the heading above.
        return cardRoster(s, "", "txt頁次", {400, 400, 200, 0}, true, true, request);
    }
    s = {"新細明體 11",
         270,
         1545,
         1830,
         {{"PageHeader", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
          {"PageHeader", "Label1", Label, 4050, 540, 2880, 540, "標楷體 18", Center, "廠商名冊資料表", "", 1,
           Border},
          {"PageHeader", "lbl印表日期", Label, 270, 1260, 1170, 270, "", Left, "印表日期："},
          {"PageHeader", "txt列表日期", Label, 1440, 1260, 1350, 270},
          {"PageHeader", "lbl頁次", Label, 7830, 1260, 1170, 270, "", Left, "頁　　次："},
          {"PageHeader", "Field2", Label, 9000, 1260, 720, 270, "", Left, kPage},
          {"PageHeader", "Line1", Line, 180, 1530, 10620, 0}},
         {90, 360, 630, 900, 1170, 1440},
         {270, 3870, 7830},
         1170,
         {1440, 5040, 9000},
         {2430, 2790, 1800},
         180,
         10800,
         1800,
         "",
         vendorCardFields(false)};
    // This layout's page number control is named Field2, and the address is printed without its
    // postal code.
    return cardRoster(s, "", "Field2", {300, 400, 200, 300}, true, false, request);
}

std::unique_ptr<Report> staffCards(const RosterRequest& request) {
    // Seven lines, 360 apart from 90 to 2250. Addresses and remark have a line to themselves: 1530
    // + 9270 = 10800, the right end of the rule. The heading has no title frame because the title
    // follows the company name.
    const CardSpec s{"新細明體 12",
                     360,
                     1200,
                     2745,
                     {{"PageHeader", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
                      {"PageHeader", "lbl印表日期", Label, 270, 810, 1260, 360, "", Left, "印表日期："},
                      {"PageHeader", "txt列表日期", Label, 1530, 810, 2250, 360},
                      {"PageHeader", "lbl頁次", Label, 7290, 810, 1260, 360, "", Left, "頁　　次："},
                      {"PageHeader", "txt頁次", Label, 8550, 810, 1000, 360, "", Left, kPage},
                      {"PageHeader", "Line1", Line, 180, 1170, 10620, 0}},
                     {90, 450, 810, 1170, 1530, 1890, 2250},
                     {270, 3780, 7290},
                     1260,
                     {1530, 5040, 8550},
                     {2250, 2250, 2250},
                     180,
                     10800,
                     2700,
                     "###/##/##",
                     {{"業務代號：", "業務員代號", 0, 0},
                      {"業務名稱：", "業務員名稱", 0, 1},
                      {"到職日期：", "到職日期", 0, 2},
                      {"身分證號：", "身份證字號", 1, 0},
                      {"出生日期：", "出生日期", 1, 1},
                      {"離職日期：", "離職日期", 1, 2},
                      {"聯  絡  人：", "聯絡人", 2, 0},
                      {"電話 (一)：", "電話1", 2, 1},
                      {"電話 (二)：", "電話2", 2, 2},
                      {"行動電話：", "行動電話", 3, 0},
                      {"加保日期：", "加保日期", 3, 1},
                      {"退保日期：", "退保日期", 3, 2},
                      {"通訊地址：", "通訊地址", 4, 0, 9270},
                      {"戶籍地址：", "戶籍地址", 5, 0, 9270},
                      {"備　　註：", "備註", 6, 0, 9270}}};
    return cardRoster(s, " － 業務名冊資料表", "txt頁次", {300, 400, 200, 0}, false, false, request);
}

std::unique_ptr<Report> list(const RosterRequest& request, bool vendor, bool titleInLetterhead, bool postal,
                             const ListSpec& s, Margins m, bool landscape = false) {
    // A title belongs either here or in the spec's framedTitle. Layouts that pass true leave
    // framedTitle null; with both set it would print twice, with neither not at all.
    const char* suffix = !titleInLetterhead ? "" : vendor ? " － 廠商名冊資料表" : " － 業務名冊資料表";
    return listRoster(s, suffix, m, landscape, vendor, postal, request);
}

} // namespace

// Picks the layout by its exact name and returns null for a name it does not know. The numbers in
// each list follow the member order of ListSpec.
std::unique_ptr<Report> makeRoster(const QString& layout, const RosterRequest& r) {
    if (layout == u"rpt廠商名冊資料表") return vendorCards(false, r);
    if (layout == u"rpt廠商名冊資料表_小字") return vendorCards(true, r);
    if (layout == u"rpt業務名冊資料表") return staffCards(r);
    // Seven columns in small type under a framed title. The last one ends at 9000 + 1800 = 10800,
    // where the rules end.
    if (layout == u"rpt廠商名冊資料表2")
        return list(r, true, false, false,
                    {"新細明體 10",
                     270,
                     2085,
                     375,
                     435,
                     90,
                     10800,
                     90,
                     10710,
                     "廠商名冊資料表",
                     4140,
                     2970,
                     1440,
                     180,
                     1080,
                     1260,
                     1350,
                     8640,
                     9720,
                     720,
                     1710,
                     1800,
                     45,
                     360,
                     180,
                     1080,
                     1260,
                     540,
                     1800,
                     420,
                     Left,
                     {{"廠商代號", "廠商代號", 180, 900},
                      {"廠　商　簡　稱", "廠商簡稱", 1125, 1890},
                      {"聯  絡  電  話", "電話1", 3060, 1710},
                      {"傳  真  號  碼", "傳真號碼", 4815, 1710},
                      {"行  動  電  話", "行動電話", 6570, 1440},
                      {"統一編號", "統一編號", 8055, 900, Center},
                      {"聯     絡     人", "聯絡人", 9000, 1800}}},
                    {300, 400, 200, 1000});
    // Large type with five columns. The two zeros after the null title are the unused frame's
    // place and width. The vendor code comes last here, and the page number also ends at the right
    // rule, 10080 + 720 = 10800.
    if (layout == u"rpt廠商名冊資料表3")
        return list(r, true, true, false,
                    {"新細明體 16",
                     450,
                     1725,
                     555,
                     600,
                     90,
                     10800,
                     90,
                     10710,
                     nullptr,
                     0,
                     0,
                     690,
                     90,
                     1710,
                     1710,
                     1980,
                     8550,
                     10080,
                     720,
                     1170,
                     1245,
                     45,
                     540,
                     90,
                     1710,
                     1710,
                     810,
                     2520,
                     585,
                     Left,
                     {{"廠 商 簡 稱", "廠商簡稱", 90, 2250},
                      {"聯  絡  電  話", "電話1", 2385, 2700},
                      {"行  動  電  話", "行動電話", 5130, 2160},
                      {"聯  絡  人", "聯絡人", 7335, 1890, Center},
                      {"廠商代號", "廠商代號", 9270, 1530, Center}}},
                    {400, 400, 200, 1000});
    // The one landscape layout, and the one list that puts the postal code before the address. The
    // address column takes the room gained: 9765 + 5085 = 14850, the right end of the rules.
    if (layout == u"rpt廠商名冊資料表_地址")
        return list(r, true, true, true,
                    {"新細明體 10",
                     270,
                     1275,
                     375,
                     435,
                     90,
                     14850,
                     180,
                     14670,
                     nullptr,
                     0,
                     0,
                     630,
                     180,
                     1080,
                     1260,
                     1350,
                     13050,
                     14130,
                     720,
                     900,
                     960,
                     45,
                     360,
                     180,
                     1080,
                     1260,
                     540,
                     1800,
                     420,
                     Left,
                     {{"廠商代號", "廠商代號", 180, 900},
                      {"廠  商  簡  稱", "廠商簡稱", 1125, 1530},
                      {"聯  絡  電  話", "電話1", 2700, 1530},
                      {"傳  真  號  碼", "傳真號碼", 4275, 1530},
                      {"行  動  電  話", "行動電話", 5850, 1440},
                      {"統一編號", "統一編號", 7335, 900, Center},
                      {"聯　絡　人", "聯絡人", 8280, 1440},
                      {"通　　　訊　　　地　　　址", "通訊地址", 9765, 5085}}},
                    {300, 400, 200, 500}, true);
    // Staff with their address on upright paper: the address column ends at 6075 + 4635 = 10710,
    // so the rules stop there too.
    if (layout == u"rpt業務名冊資料表2")
        return list(r, false, false, false,
                    {"新細明體 10",
                     270,
                     2085,
                     375,
                     480,
                     90,
                     10710,
                     90,
                     10620,
                     "業務名冊資料表",
                     3870,
                     3060,
                     1410,
                     90,
                     1080,
                     1170,
                     1350,
                     8910,
                     9990,
                     720,
                     1710,
                     1785,
                     75,
                     360,
                     90,
                     1080,
                     1170,
                     540,
                     1710,
                     450,
                     Center,
                     {{"業務代號", "業務員代號", 90, 900},
                      {"業務名稱", "業務員名稱", 1035, 990},
                      {"聯 絡 電 話", "電話1", 2070, 1350},
                      {"行 動 電 話", "行動電話", 3465, 1350},
                      {"聯 絡 人", "聯絡人", 4860, 1170},
                      {"通　　　　訊　　　　地　　　　址", "通訊地址", 6075, 4635}}},
                    {300, 400, 200, 1000});
    // Four wide columns in large type; the last one ends at 7830 + 2970 = 10800. The title goes
    // with the company name, so the frame values are null and zero.
    if (layout == u"rpt業務名冊資料表3")
        return list(r, false, true, false,
                    {"新細明體 16",
                     450,
                     1725,
                     555,
                     675,
                     90,
                     10800,
                     90,
                     10710,
                     nullptr,
                     0,
                     0,
                     720,
                     90,
                     1620,
                     1710,
                     1980,
                     8280,
                     9900,
                     900,
                     1170,
                     1260,
                     90,
                     540,
                     90,
                     1620,
                     1710,
                     720,
                     2430,
                     630,
                     Center,
                     {{"業務代號", "業務員代號", 90, 1980},
                      {"業務名稱", "業務員名稱", 2160, 1980},
                      {"聯  絡  電  話", "電話1", 4230, 3510},
                      {"行 動 電 話", "行動電話", 7830, 2970}}},
                    {400, 400, 200, 1000});
    return nullptr;
}

// Builds the report anew for each call. An unknown layout shows nothing and gives no message.
void showRosterReport(const QString& layout, const RosterRequest& request, bool preview, QWidget* parent) {
    std::unique_ptr<Report> r = makeRoster(layout, request);
    if (!r) return;
    // Every layout of a roster prints the one title.
    const QString title =
        layout.startsWith(u"rpt業務") ? QStringLiteral("業務名冊資料表") : QStringLiteral("廠商名冊資料表");
    // The preview keeps its pages; the printer gets them one at a time as they are laid out.
    if (preview)
        ui::runModal(PreviewWindow(r->run(), parent, title));
    else
        printWithDialog(*r, parent, title);
}

// ---------- workbooks ----------

int exportRosterWorkbook(bool vendor, const RosterRequest& r, const QString& path, bool fullName) {
    // Writes the roster to the given path and returns the number of records written, 0 when none
    // matched. The address option counts for vendors alone; this flag decides both the headings
    // and the cells, which have to agree.
    const bool address = vendor && r.addressOption == u"印地址";
    const SelectionQuery q = rosterSelection(vendor, r);
    QSqlQuery rows = db::exec(q.sql, q.args);
    // Nothing matched: no file is touched.
    if (!rows.next()) return 0;

    office::PageBlockLayout l;
    l.company = r.company;
    l.date = core::TodayRocSlashed();
    if (vendor) {
        l.title = QStringLiteral("廠商名冊資料表");
        // Beside the address column the phone, fax and contact columns each give up one unit of
        // width.
        const double narrow = address ? 13 : 14;
        // Same order as the cells of the vendor row further down, as the cells are matched to
        // headings by position alone.
        l.columns = {{QStringLiteral("廠商代號"), 10},
                     {fullName ? QStringLiteral("廠商全銜") : QStringLiteral("廠商簡稱"), 13},
                     {QStringLiteral("聯絡電話"), narrow},
                     {QStringLiteral("傳真號碼"), narrow},
                     {QStringLiteral("行動電話"), 13},
                     {QStringLiteral("統一編號"), 10},
                     {QStringLiteral("聯絡人"), narrow}};
        // Has to stay before pageColumn is worked out, which counts the columns.
        if (address) l.columns.append({QStringLiteral("通　訊　地　址"), 38});
        // The address column makes the sheet landscape, and a landscape page holds fewer rows.
        l.pageRows = address ? 29 : 38;
        l.pageRightAligned = address;
        l.landscape = address;
    } else {
        l.title = QStringLiteral("業務名冊資料表");
        // Six headings for the six cells of a staff row, in the same order. The page row count is
        // left at the layout's default.
        l.columns = {{QStringLiteral("業務代號"), 8.25}, {QStringLiteral("業務名稱"), 8.75},
                     {QStringLiteral("聯絡電話"), 11},   {QStringLiteral("行動電話"), 11},
                     {QStringLiteral("聯 絡 人"), 11},   {QStringLiteral("通　　訊　　地　　址"), 46.5}};
        l.pageRightAligned = true;
    }
    // Index of the last column, counted from 0: 6 for vendors, 7 with the address, 5 for staff.
    l.pageColumn = int(l.columns.size()) - 1;

    office::Workbook book(path);
    office::PageBlockWriter x(book.addSheet(QStringLiteral("Sheet1")), l);
    // Reads from whichever record the query stands on, so it follows rows.next() without being
    // made anew.
    auto v = [&rows](const char* column) { return core::TrimmedText(rows.value(QString::fromUtf8(column))); };
    // The test for an empty result has already moved to the first record; a plain while loop would
    // leave that one out.
    do {
        if (vendor) {
            QStringList row{v("廠商代號"), v(fullName ? "廠商全銜" : "廠商簡稱"),
                            v("電話1"),    v("傳真號碼"),
                            v("行動電話"), v("統一編號"),
                            v("聯絡人")};
            // As on the printed roster, postal code and address share a cell; the trim removes the
            // blank when either is missing.
            if (address) row << (v("郵遞區號") + u' ' + v("通訊地址")).trimmed();
            x.addRow(row);
        } else {
            x.addRow(
                {v("業務員代號"), v("業務員名稱"), v("電話1"), v("行動電話"), v("聯絡人"), v("通訊地址")});
        }
    } while (rows.next());
    // The writer is finished before the book is saved, so that what it still adds gets into the
    // file.
    x.finish();
    book.save();
    return x.count();
}

// Offers a file name and leaves the writing to the dialog, which calls back with the chosen path
// and the full-name choice.
void openRosterExport(bool vendor, const RosterRequest& r, QWidget* parent) {
    const QString who = vendor ? QStringLiteral("廠商") : QStringLiteral("業務");
    // The documents folder stands in for the old fixed C:\ folder.
    const QString folder = office::defaultFolder();
    // Becomes part of the file name: a vendor roster with addresses starts 廠商名冊印地址-, a staff
    // roster 業務名冊-, each followed by today's date.
    const QString option = vendor ? r.addressOption : QString();
    ui::ExportDialog dialog(
        who, vendor,
        QDir(folder).filePath(QStringLiteral("%1名冊%2-%3.xlsx").arg(who, option, core::TodayRoc())),
        [vendor, r](const QString& path, bool fullName) {
            // Works on the request copied into the callback. For staff the full-name choice has no
            // effect.
            return exportRosterWorkbook(vendor, r, path, fullName);
        },
        parent);
    ui::CenterForm(&dialog);
    ui::runModal(dialog);
}

} // namespace masters
