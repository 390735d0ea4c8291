/*
 * Prints the customer list and exports it to a workbook. The printed side holds five page layouts
 * as constant tables of sections and controls; MakeCustomerRoster picks one by kind, builds a
 * Roster from it, adds the card fields and per-row callbacks the layout needs and hands it the
 * query. The workbook side, ExportCustomerRoster, runs its query at once and writes the rows
 * through a page block writer. Both take their SQL from CustomerRosterQuery, so one filter chooses
 * the same customers for paper and file.
 */
#include "masters/customer_rosters.h"

#include "core/text.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/page_blocks.h"

#include <QDir>
#include <QSqlQuery>

using namespace report;

namespace masters {

namespace {

// ------------------------------------------------ rpt客戶名冊資料表_代號
const SectionDef kListSections[] = {
    {"GroupHeader1", GroupHeader, 2085, "", RepeatOnEveryPage},
    {"Detail", Detail, 375},
    {"GroupFooter1", GroupFooter, 435},
    {"PageFooter", PageFooter, 0},
};
// A column is held together by matching numbers only: Label3 and its underline Line5 both start at
// 1125 and are 1890 wide, and txt客戶簡稱 runs from 1170 for 1845, so it ends at the same 3015. Moving
// or widening a column means changing its caption, its line and its field together. Labels with no
// caption here, such as txt公司名稱 and txt筆數, get no text from this table.
const ControlDef kListControls[] = {
    // section       name           kind   left  top   width  height font         align   binding
    {"GroupHeader1", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 4050, 540, 2880, 540, "標楷體 18", Center, "客戶名冊資料表", "", 1, Border},
    {"GroupHeader1", "Label9", Label, 180, 1440, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt列表日期", Label, 1170, 1440, 990, 270},
    {"GroupHeader1", "Label12", Label, 9000, 1440, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 10080, 1440, 720, 270},
    {"GroupHeader1", "Line3", Line, 180, 1710, 10620, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label2", Label, 180, 1770, 900, 270, "", Center, "客戶代號"},
    {"GroupHeader1", "Label3", Label, 1125, 1770, 1890, 270, "", Center, "客    戶    簡    稱"},
    {"GroupHeader1", "Label4", Label, 3060, 1770, 1710, 270, "", Center, "聯  絡  電  話"},
    {"GroupHeader1", "Label5", Label, 4815, 1770, 1710, 270, "", Center, "傳  真  號  碼"},
    {"GroupHeader1", "Label6", Label, 6570, 1770, 1440, 270, "", Center, "行 動 電 話"},
    {"GroupHeader1", "Label7", Label, 8055, 1770, 900, 270, "", Center, "統一編號"},
    {"GroupHeader1", "Label8", Label, 9000, 1770, 1800, 270, "", Center, "聯    絡    人"},
    {"GroupHeader1", "Line4", Line, 180, 2070, 900, 0},
    {"GroupHeader1", "Line5", Line, 1125, 2070, 1890, 0},
    {"GroupHeader1", "Line6", Line, 3060, 2070, 1710, 0},
    {"GroupHeader1", "Line7", Line, 4815, 2070, 1710, 0},
    {"GroupHeader1", "Line8", Line, 6570, 2070, 1440, 0},
    {"GroupHeader1", "Line9", Line, 8055, 2070, 900, 0},
    {"GroupHeader1", "Line10", Line, 9000, 2070, 1800, 0},
    {"Detail", "txt客戶代號", Field, 180, 60, 990, 270, "", Left, "客戶代號"},
    {"Detail", "txt客戶簡稱", Field, 1170, 60, 1845, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt電話1", Field, 3060, 60, 1710, 270, "", Left, "電話1"},
    {"Detail", "txt傳真號碼", Field, 4815, 60, 1710, 270, "", Left, "傳真號碼"},
    {"Detail", "txt行動電話", Field, 6570, 30, 1440, 300, "", Left, "行動電話"},
    {"Detail", "txt統一編號", Field, 8055, 60, 900, 270, "", Left, "統一編號"},
    {"Detail", "txt聯絡人", Field, 9000, 60, 1800, 270, "", Left, "聯絡人"},
    {"Detail", "Line2", Line, 180, 360, 10620, 0},
    {"GroupFooter1", "Label10", Label, 180, 60, 1080, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1260, 60, 540, 270, "", Center},
    {"GroupFooter1", "Label11", Label, 1800, 60, 360, 270, "", Left, "件"},
    {"GroupFooter1", "Line11", Line, 180, 360, 10620, 0, "", Left, "", "", 3},
};

// ------------------------------------------------ rpt客戶名冊資料表_地址
const SectionDef kAddressSections[] = {
    {"GroupHeader1", GroupHeader, 1275, "", RepeatOnEveryPage},
    {"Detail", Detail, 375},
    {"GroupFooter1", GroupFooter, 435},
    {"PageFooter", PageFooter, 0},
};
// Laid out for the landscape page: the long rules run from 180 for 14670 and end at 14850, inside
// the print width of 14895. txt通訊地址 carries no binding, since MakeCustomerRoster writes its text
// for each customer with the postcode in front. There is no title box either; the title is joined
// to the company name through companySuffix.
const ControlDef kAddressControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 180, 0, 14670, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label9", Label, 180, 630, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt列表日期", Label, 1170, 630, 990, 270},
    {"GroupHeader1", "Label12", Label, 13050, 630, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 14130, 630, 720, 270},
    {"GroupHeader1", "Line3", Line, 180, 900, 14670, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label2", Label, 180, 960, 900, 270, "", Center, "客戶代號"},
    {"GroupHeader1", "Label3", Label, 1125, 960, 1530, 270, "", Center, "客  戶  簡  稱"},
    {"GroupHeader1", "Label4", Label, 2700, 960, 1530, 270, "", Center, "聯  絡  電  話"},
    {"GroupHeader1", "Label5", Label, 4275, 960, 1530, 270, "", Center, "傳  真  號  碼"},
    {"GroupHeader1", "Label6", Label, 5850, 960, 1440, 270, "", Center, "行  動  電  話"},
    {"GroupHeader1", "Label7", Label, 7335, 960, 900, 270, "", Center, "統一編號"},
    {"GroupHeader1", "Label8", Label, 8280, 960, 1440, 270, "", Center, "聯　絡　人"},
    {"GroupHeader1", "Label13", Label, 9765, 960, 5085, 270, "", Center, "通　　　訊　　　地　　　址"},
    {"GroupHeader1", "Line4", Line, 180, 1260, 900, 0},
    {"GroupHeader1", "Line5", Line, 1125, 1260, 1530, 0},
    {"GroupHeader1", "Line6", Line, 2700, 1260, 1530, 0},
    {"GroupHeader1", "Line7", Line, 4275, 1260, 1530, 0},
    {"GroupHeader1", "Line8", Line, 5850, 1260, 1440, 0},
    {"GroupHeader1", "Line9", Line, 7335, 1260, 900, 0},
    {"GroupHeader1", "Line10", Line, 8280, 1260, 1440, 0},
    {"GroupHeader1", "Line12", Line, 9765, 1260, 5085, 0},
    {"Detail", "txt客戶代號", Field, 180, 60, 990, 270, "", Left, "客戶代號"},
    {"Detail", "txt客戶簡稱", Field, 1170, 60, 1485, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt電話1", Field, 2700, 60, 1530, 270, "", Left, "電話1"},
    {"Detail", "txt傳真號碼", Field, 4275, 60, 1530, 270, "", Left, "傳真號碼"},
    {"Detail", "txt行動電話", Field, 5850, 60, 1440, 270, "", Left, "行動電話"},
    {"Detail", "txt統一編號", Field, 7335, 60, 900, 270, "", Left, "統一編號"},
    {"Detail", "txt聯絡人", Field, 8280, 60, 1440, 270, "", Left, "聯絡人"},
    {"Detail", "txt通訊地址", Field, 9765, 60, 5085, 270},
    {"Detail", "Line2", Line, 180, 360, 14670, 0},
    {"GroupFooter1", "Label10", Label, 180, 60, 1080, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1260, 60, 540, 270, "", Center},
    {"GroupFooter1", "Label11", Label, 1800, 60, 360, 270, "", Left, "件"},
    {"GroupFooter1", "Line11", Line, 180, 360, 14670, 0, "", Left, "", "", 3},
};

// ------------------------------------------------ rpt客戶名冊資料表3
const SectionDef kLargeSections[] = {
    {"GroupHeader1", GroupHeader, 1725, "", RepeatOnEveryPage},
    {"Detail", Detail, 555},
    {"GroupFooter1", GroupFooter, 600},
    {"PageFooter", PageFooter, 0},
};
// The short name leads and the code closes the row here; fax, tax number and address have no
// column. The last column ends at 9270 + 1530 = 10800, which is also the right end of the long
// rules (90 + 10710).
const ControlDef kLargeControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label9", Label, 90, 690, 1710, 450, "", Left, "印表日期："},
    {"GroupHeader1", "txt列表日期", Label, 1710, 690, 1980, 450},
    {"GroupHeader1", "Label12", Label, 8550, 690, 1710, 450, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 10080, 690, 720, 450},
    {"GroupHeader1", "Line3", Line, 90, 1170, 10710, 0, "", Left, "", "", 3},
    {"GroupHeader1", "Label3", Label, 90, 1245, 2250, 450, "", Center, "客 戶 簡 稱"},
    {"GroupHeader1", "Label4", Label, 2385, 1245, 2700, 450, "", Center, "聯  絡  電  話"},
    {"GroupHeader1", "Label6", Label, 5130, 1245, 2160, 450, "", Center, "行  動  電  話"},
    {"GroupHeader1", "Label8", Label, 7335, 1245, 1890, 450, "", Center, "聯  絡  人"},
    {"GroupHeader1", "Label2", Label, 9270, 1245, 1530, 450, "", Center, "客戶代號"},
    {"GroupHeader1", "Line5", Line, 90, 1710, 2250, 0},
    {"GroupHeader1", "Line6", Line, 2385, 1710, 2700, 0},
    {"GroupHeader1", "Line8", Line, 5130, 1710, 2160, 0},
    {"GroupHeader1", "Line10", Line, 7335, 1710, 1890, 0},
    {"GroupHeader1", "Line4", Line, 9270, 1710, 1530, 0},
    {"Detail", "txt客戶簡稱", Field, 90, 60, 2250, 450, "", Left, "客戶簡稱"},
    {"Detail", "txt電話1", Field, 2385, 60, 2700, 450, "", Left, "電話1"},
    {"Detail", "txt行動電話", Field, 5130, 60, 2160, 450, "", Left, "行動電話"},
    {"Detail", "txt聯絡人", Field, 7335, 60, 1890, 450, "", Left, "聯絡人"},
    {"Detail", "txt客戶代號", Field, 9270, 60, 1530, 450, "", Left, "客戶代號"},
    {"Detail", "Line2", Line, 90, 540, 10710, 0},
    {"GroupFooter1", "Label10", Label, 90, 60, 1710, 450, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1710, 60, 810, 450, "", Center},
    {"GroupFooter1", "Label11", Label, 2520, 60, 360, 450, "", Left, "件"},
    {"GroupFooter1", "Line11", Line, 90, 540, 10710, 0, "", Left, "", "", 3},
};

// ------------------------------------------------ rpt客戶名冊資料表 (block, 12 pt)
const SectionDef kBlockSections[] = {
    {"PageHeader", PageHeader, 1545},
    {"Detail", Detail, 2610},
    {"PageFooter", PageFooter, 0},
};
// Holds just what the card grid does not make; the captions and bound fields of a card come from
// kBlockRows. The percent sign has to follow the rate field: that starts at 9000 and is 360 wide,
// so the sign stands at 9360, on the same top of 765. The hidden postcode field lies over the
// address, which runs from 1440 to 10800.
const ControlDef kBlockControls[] = {
    {"PageHeader", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"PageHeader", "Label1", Label, 3960, 540, 2970, 540, "標楷體 18", Center, "客戶名冊資料表", "", 1, Border},
    {"PageHeader", "Label21", Label, 180, 1170, 1260, 360, "", Left, "印表日期："},
    {"PageHeader", "txt印表日期", Label, 1440, 1170, 1350, 360},
    {"PageHeader", "Label28", Label, 8010, 1170, 1260, 360, "", Left, "頁　　次："},
    {"PageHeader", "txt頁次", Label, 9270, 1170, 720, 360},
    {"PageHeader", "Line3", Line, 90, 1530, 10710, 0},
    {"Detail", "lbl發票稅率%", Label, 9360, 765, 270, 360, "", Left, "%"},
    {"Detail", "txt郵遞區號", Field, 7740, 1845, 2340, 360, "", Left, "郵遞區號", "", 1, Hidden},
    {"Detail", "Line2", Line, 90, 2595, 10710, 0},
};
// Caption lefts, value lefts, caption width and row height. Each value starts where its caption
// ends: 180 + 1260 = 1440, 3780 + 1260 = 5040, 7740 + 1260 = 9000. A change to one of these
// numbers has to be carried to the others.
const CardGrid kBlockGrid{{180, 3780, 7740}, {1440, 5040, 9000}, 1260, 360};
// Each row gives its top, then three cells of caption, column and value width. An empty cell
// leaves its place to a wide neighbour: 客戶全銜 runs from 1440 for 6300 and stops at 7740, where the
// caption 收款方式 begins. Tops step by the row height of 360, so the last row ends at 2205 + 360 =
// 2565, above the line at 2595.
const CardRow kBlockRows[] = {
    {45, {{"客戶代號：", "客戶代號", 2340}, {"客戶簡稱：", "客戶簡稱", 2700}, {"建檔日期：", "建檔日期", 1800}}},
    {405, {{"客戶全銜：", "客戶全銜", 6300}, {}, {"收款方式：", "收款方式", 1800}}},
    {765, {{"負  責  人：", "負責人", 2340}, {"聯  絡  人：", "聯絡人", 2700}, {"發票稅率：", "發票稅率", 360}}},
    {1125, {{"電話 (一)：", "電話1", 2340}, {"電話 (二)：", "電話2", 2700}, {"結  帳  日：", "結帳日", 1800}}},
    {1485, {{"行動電話：", "行動電話", 2340}, {"傳真號碼：", "傳真號碼", 2700}, {"統一編號：", "統一編號", 1800}}},
    {1845, {{"通訊地址：", "通訊地址", 9360}, {}, {}}},
    {2205, {{"備　　註：", "備註", 9360}, {}, {}}},
};

// ------------------------------------------------ rpt客戶名冊資料表_小字 (block, 11 pt)
const SectionDef kSmallSections[] = {
    {"PageHeader", PageHeader, 1335},
    {"Detail", Detail, 1890},
    {"PageFooter", PageFooter, 0},
};
// The page number label is called Field2 and the date label txt列表日期 here, unlike in the larger
// block, so MakeCustomerRoster names different controls for the two. The percent sign again
// follows the rate field, at 8910 + 360 = 9270.
const ControlDef kSmallControls[] = {
    {"PageHeader", "txt公司名稱", Label, 180, 0, 10710, 540, "標楷體 20", Center},
    {"PageHeader", "Label1", Label, 4050, 540, 2970, 540, "標楷體 18", Center, "客戶名冊資料表", "", 1, Border},
    {"PageHeader", "Label21", Label, 270, 1050, 1170, 270, "", Left, "印表日期："},
    {"PageHeader", "txt列表日期", Label, 1440, 1050, 1350, 270},
    {"PageHeader", "Label28", Label, 7740, 1050, 1170, 270, "", Left, "頁　　次："},
    {"PageHeader", "Field2", Label, 8910, 1050, 720, 270},
    {"PageHeader", "Line3", Line, 180, 1305, 10710, 0},
    {"Detail", "lbl發票稅率%", Label, 9270, 555, 270, 255, "", Left, "%"},
    {"Detail", "txt郵遞區號", Field, 7740, 1320, 2340, 255, "", Left, "郵遞區號", "", 1, Hidden},
    {"Detail", "Line2", Line, 180, 1860, 10710, 0},
};
// Same scheme as kBlockGrid with captions 1170 wide, so the first value starts at 270 + 1170 =
// 1440. The row height of 255 is also the step between the tops in kSmallRows.
const CardGrid kSmallGrid{{270, 3870, 7740}, {1440, 5040, 8910}, 1170, 255};
const CardRow kSmallRows[] = {
    {45, {{"客戶代號：", "客戶代號", 2430}, {"客戶簡稱：", "客戶簡稱", 2700}, {"建檔日期：", "建檔日期", 1980}}},
    {300, {{"客戶全銜：", "客戶全銜", 6300}, {}, {"收款方式：", "收款方式", 1980}}},
    {555, {{"負  責  人：", "負責人", 2430}, {"聯  絡  人：", "聯絡人", 2700}, {"發票稅率：", "發票稅率", 360}}},
    {810, {{"電話 (一) ：", "電話1", 2430}, {"電話 (二) ：", "電話2", 2700}, {"結  帳  日：", "結帳日", 1980}}},
    {1065, {{"行動電話：", "行動電話", 2430}, {"傳真號碼：", "傳真號碼", 2700}, {"統一編號：", "統一編號", 1980}}},
    {1320, {{"通訊地址：", "通訊地址", 9450}, {}, {}}},
    {1575, {{"備　　註：", "備註", 9450}, {}, {}}},
};

QString text(const Record& row, const char* column) {
    const QVariant v = row.value(QString::fromUtf8(column));
    return core::ValueText(v);
}

// Postcode, one blank, address, when there is a postcode; else the address as stored.
QString addressWhenPostcode(const Record& row) {
    // A postcode of blanks counts as none. With postcode 802 and an empty address the outer trim
    // drops the joining blank and leaves just 802.
    const QString postcode = text(row, "郵遞區號").trimmed();
    if (postcode.isEmpty()) return text(row, "通訊地址");
    return (postcode + u' ' + text(row, "通訊地址").trimmed()).trimmed();
}

// Overwrites the font of everything but the lines, including fonts the control table set itself,
// so a caller that wants a heading to keep its own must set it again afterwards.
void useFont(Section& s, const char* font) {
    const Font f = Font::parse(QString::fromUtf8(font));
    for (Control& c : s.controls)
        if (c.kind != Line) c.font = f;
}

} // namespace

// Cuts the date by position, three digits of year, two of month, two of day, so the year must be
// padded: 0990805 gives 99 年 8 月 5 日.
QString RosterDateText(const QString& rocDate) {
    const QString d = rocDate.trimmed();
    // Going through a number drops leading zeros, 08 becoming 8. mid() past the end gives an empty
    // string, which counts as 0, so an empty date gets through without failing.
    auto part = [&d](int from, int n) { return QString::number(qint64(db::val(d.mid(from, n)))); };
    return part(0, 3) + QStringLiteral(" 年 ") + part(3, 2) + QStringLiteral(" 月 ") + part(5, 2) +
           QStringLiteral(" 日");
}

// The switch sets what differs from RosterLayout's defaults; the roster is then built from it,
// card rows and callbacks are added for the kinds that need them, and the query comes last. A kind
// without a case of its own would be built from the bare defaults, so a new enum value has to be
// added to the switch.
std::unique_ptr<Roster> MakeCustomerRoster(CustomerRosterKind kind, const RosterFilterTexts& filter,
                                           const RosterTexts& texts) {
    RosterLayout l;
    switch (kind) {
    case CustomerRosterKind::List:
        l.sections = kListSections;
        l.controls = kListControls;
        l.defaultFont = "新細明體 10";
        l.leftMargin = 300, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 1000, l.printWidth = 10815;
        break;
    case CustomerRosterKind::ListWithAddress:
        l.sections = kAddressSections;
        l.controls = kAddressControls;
        l.defaultFont = "新細明體 10";
        l.landscape = true;
        l.leftMargin = 300, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 500, l.printWidth = 14895;
        l.companySuffix = " － 客戶名冊資料表";
        break;
    case CustomerRosterKind::ListLarge:
        l.sections = kLargeSections;
        l.controls = kLargeControls;
        l.defaultFont = "新細明體 16";
        l.leftMargin = 400, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 1000, l.printWidth = 10845;
        l.companySuffix = " － 客戶名冊資料表";
        break;
    case CustomerRosterKind::Block:
        l.sections = kBlockSections;
        l.controls = kBlockControls;
        l.defaultFont = "新細明體 12";
        l.leftMargin = 400, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 300, l.printWidth = 10815;
        // The block layouts have no GroupHeader1: their heading labels sit in PageHeader, so the
        // roster has to be told to look there.
        l.headerSection = "PageHeader";
        l.dateControl = "txt印表日期";
        // The block layouts have neither a group footer nor a txt筆數 label, so no count of
        // customers is printed with them.
        l.countControl = "";
        break;
    case CustomerRosterKind::BlockSmall:
        l.sections = kSmallSections;
        l.controls = kSmallControls;
        l.defaultFont = "新細明體 11";
        l.leftMargin = 300, l.topMargin = 400, l.rightMargin = 200, l.bottomMargin = 300, l.printWidth = 10905;
        l.headerSection = "PageHeader";
        l.pageControl = "Field2";
        l.countControl = "";
        break;
    }
    auto r = std::make_unique<Roster>(l, texts);
    r->page.paper = PrinterDefault;
    const bool block = kind == CustomerRosterKind::Block || kind == CustomerRosterKind::BlockSmall;
    if (block) {
        const bool small = kind == CustomerRosterKind::BlockSmall;
        Section& d = r->section(QStringLiteral("Detail"));
        if (small) {
            // useFont runs over the two headings as well, so their own larger fonts are put back
            // right after it; the other order would leave them at 11 points.
            useFont(r->section(QStringLiteral("PageHeader")), "新細明體 11");
            r->section(QStringLiteral("PageHeader"))[QStringLiteral("txt公司名稱")].font = Font::parse(QStringLiteral("標楷體 20"));
            r->section(QStringLiteral("PageHeader"))[QStringLiteral("Label1")].font = Font::parse(QStringLiteral("標楷體 18"));
            addCardRows(d, kSmallGrid, kSmallRows);
        } else {
            addCardRows(d, kBlockGrid, kBlockRows);
        }
        // Filled per customer below rather than bound.
        d[QStringLiteral("txt建檔日期")].field.clear();
        // Both controls come out of addCardRows, bound to their columns, so the clearing has to
        // follow it. A binding left in place would compete with the text onDetail sets.
        d[QStringLiteral("txt通訊地址")].field.clear();
        // small is captured by value because the callback is kept in the roster and outlives this
        // function's locals.
        r->onDetail = [small](Section& s, const Record& row) {
            s[QStringLiteral("txt建檔日期")].text = RosterDateText(text(row, "建檔日期"));
            // The small layout joins first and trims just the ends, so blanks in front of the
            // stored address stay between the two parts. The larger one trims each part and puts a
            // single blank between them when there is a postcode, and otherwise shows the address
            // as stored.
            s[QStringLiteral("txt通訊地址")].text =
                small ? (text(row, "郵遞區號") + u' ' + text(row, "通訊地址")).trimmed() : addressWhenPostcode(row);
        };
    } else if (kind == CustomerRosterKind::ListWithAddress) {
        r->onDetail = [](Section& s, const Record& row) {
            s[QStringLiteral("txt通訊地址")].text = addressWhenPostcode(row);
        };
    }
    const SqlAndArgs q = CustomerRosterQuery(filter);
    r->setQuery(q.sql, q.args);
    return r;
}

// Goes from query to saved file in one call. Two variants are recognised by their exact text;
// whatever else comes in, 不印地址 included, gives the plain seven-column list. The headings chosen
// per variant and the cells put in a row further down are separate lists that must keep the same
// order and number.
int ExportCustomerRoster(const QString& path, const QString& variant, bool fullName, const RosterFilterTexts& filter,
                         const QString& company, const QString& date) {
    const bool address = variant == QStringLiteral("印地址");
    const bool sorted = variant == QStringLiteral("排序");
    const SqlAndArgs q = CustomerRosterQuery(filter, sorted ? QStringLiteral("排序") : QStringLiteral("代號"));
    QSqlQuery rows = db::exec(q.sql, q.args);
    // The first row is fetched before the workbook is opened, so an empty selection returns
    // without touching the file.
    if (!rows.next()) return 0;

    office::PageBlockLayout l;
    l.company = company;
    l.title = QStringLiteral("客戶名冊資料表");
    l.date = date;
    const QString nameHeader = fullName ? QStringLiteral("客戶全銜") : QStringLiteral("客戶簡稱");
    if (address) {
        l.pageRows = 29;
        l.columns = {{QStringLiteral("客戶代號"), 10}, {nameHeader, 13},         {QStringLiteral("聯絡電話"), 13},
                     {QStringLiteral("傳真號碼"), 13}, {QStringLiteral("行動電話"), 13}, {QStringLiteral("統一編號"), 10},
                     {QStringLiteral("聯絡人"), 13},   {QStringLiteral("通　訊　地　址"), 38}};
        l.pageColumn = 7;
        l.pageRightAligned = true;
        l.landscape = true;
    } else if (sorted) {
        // The second telephone and the sort key are shown in this variant and the mobile number is
        // not; the row loop branches on sorted in the same way.
        l.columns = {{QStringLiteral("客戶代號"), 8.25},  {nameHeader, 12.25},
                     {QStringLiteral("電話(一)"), 12.25}, {QStringLiteral("電話(二)"), 12.25},
                     {QStringLiteral("傳真號碼"), 12.25}, {QStringLiteral("統一編號"), 12.25},
                     {QStringLiteral("聯絡人"), 12.25},   {QStringLiteral("排　　序"), 12.25}};
        l.pageColumn = 6;
        l.pageNumberApart = true;
    } else {
        l.columns = {{QStringLiteral("客戶代號"), 10}, {nameHeader, 13},         {QStringLiteral("聯絡電話"), 14},
                     {QStringLiteral("傳真號碼"), 14}, {QStringLiteral("行動電話"), 13}, {QStringLiteral("統一編號"), 10},
                     {QStringLiteral("聯絡人"), 14}};
        l.pageColumn = 6;
    }

    office::Workbook book(path);
    office::PageBlockWriter x(book.addSheet(QStringLiteral("Sheet1")), l);
    // Reads from whichever record the query stands on, so a row must be complete before
    // rows.next() moves it.
    auto v = [&rows](const char* column) {
        const QVariant value = rows.value(QString::fromUtf8(column));
        return core::TrimmedText(value);
    };
    // The test stands at the end because the check for an empty result already moved to the first
    // record; a plain while loop would skip that customer.
    do {
        QStringList row{v("客戶代號"), fullName ? v("客戶全銜") : v("客戶簡稱")};
        if (sorted)
            row << v("電話1") << v("電話2") << v("傳真號碼") << v("統一編號") << v("聯絡人") << v("排序");
        else
            row << v("電話1") << v("傳真號碼") << v("行動電話") << v("統一編號") << v("聯絡人");
        // Each part is already trimmed, so the outer trim just removes the joining blank when
        // postcode or address is empty.
        if (address) row << (v("郵遞區號") + u' ' + v("通訊地址")).trimmed();
        x.addRow(row);
    } while (rows.next());
    x.finish();
    book.save();
    return x.count();
}

// Variant 排序 on 1040815 gives 客戶名冊排序-1040815.xlsx in the default folder, so a second export of the
// same variant on the same day proposes the same path.
QString DefaultCustomerExportPath(const QString& variant, const QString& todayRoc) {
    const QString folder = office::defaultFolder();
    return QDir(folder).filePath(QStringLiteral("客戶名冊") + variant + u'-' + todayRoc + QStringLiteral(".xlsx"));
}

} // namespace masters
