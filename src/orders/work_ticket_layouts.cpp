/*
 * Lays out and fills the printed work tickets, in full-sheet and half-sheet kinds. Constant tables
 * give each control's place, and small builders adapt them to the chosen kind before the
 * constructor hands bands and controls to define() and loads the rows. While printing, format()
 * works on one section at a time: it reads the current row, writes the texts that need a rule, and
 * shows, hides, moves or narrows controls to suit. Controls with a bound column need no code here.
 * The link between table and code is the control's name, so a rename must be made in both.
 */
#include "orders/work_ticket_layouts.h"

#include "core/text.h"
#include "db/db.h"
#include "orders/work_ticket_rules.h"
#include "orders/work_ticket_source.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

namespace orders::tickets {

using namespace report; // the layout tables read as the report designer wrote them

namespace {

// Reads a column of the report's current row as text. The names are Chinese literals in narrow
// strings, hence the UTF-8 conversion; a Latin-1 conversion would give names that match no column.
QString ticketValue(const Report& r, const char* column) {
    return core::ValueText(r.value(QString::fromUtf8(column)));
}

// The order block of the full-sheet tickets, tops from the group header's top.
// "H" stands for the section that holds it (the group header, or the detail of 全張3).
const ControlDef kFullOrderBlock[] = {
    // section name kind left top width height font align bind
    {"H", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"H", "txt電話傳真", Field, 180, 540, 10530, 270, "新細明體 11", Center},
    {"H", "lbl訂單單號", Label, 270, 990, 1350, 360, "", Left, "訂單單號："},
    // The phone and mobile pair ("02-2311-0000#123 ( 0912-345-678 )") takes what the order
    // number and the customer's order number leave, and prints whole at its size.
    {"H", "txt訂單單號", Field, 1620, 990, 1320, 360, "", Left, "訂單單號"},
    {"H", "lbl電話", Label, 2940, 990, 810, 360, "", Left, "電話："},
    {"H", "txt電話1", Field, 3750, 990, 3090, 360},
    {"H", "lbl下單號碼", Label, 6840, 990, 1260, 360, "", Left, "客戶單號："},
    {"H", "txt下單號碼", Field, 8100, 990, 2610, 360, "新細明體 16", Left, "下單號碼"},
    {"H", "F1", Line, 180, 1440, 10530, 0},
    {"H", "F2", Line, 180, 2070, 10530, 0},
    {"H", "F3", Line, 180, 2880, 10530, 0},
    {"H", "F4", Line, 180, 3420, 10530, 0},
    {"H", "F5", Line, 180, 3960, 10530, 0},
    {"H", "F6", Line, 180, 4500, 10530, 0},
    {"H", "F7", Line, 180, 5040, 10530, 0},
    {"H", "F8", Line, 180, 5580, 10530, 0},
    {"H", "V1440", Line, 1440, 1440, 0, 4140},
    {"H", "V6390", Line, 6390, 1440, 0, 4140},
    {"H", "V7650", Line, 7650, 1440, 0, 4140},
    {"H", "V3240", Line, 3240, 4500, 0, 1080},
    {"H", "V4500", Line, 4500, 4500, 0, 1080},
    {"H", "lbl客戶名稱", Label, 180, 1530, 1260, 360, "", Center, "客戶名稱"},
    {"H", "txt客戶簡稱", Field, 1530, 1530, 3060, 360, "新細明體 16", Left, "客戶簡稱"},
    {"H", "lbl左括", Label, 4590, 1530, 180, 360, "", Center, "("},
    {"H", "txt客戶代號", Field, 4770, 1530, 1350, 360, "", Center, "客戶代號"},
    {"H", "lbl右括", Label, 6120, 1530, 180, 360, "", Center, ")"},
    {"H", "lbl訂單日期", Label, 6390, 1530, 1260, 360, "", Center, "訂單日期"},
    {"H", "txt接單日期", Field, 7740, 1530, 2970, 360},
    {"H", "lbl印件名稱", Label, 180, 2295, 1260, 360, "", Center, "印件名稱"},
    {"H", "txt印件名稱1", Field, 1530, 2160, 3960, 630, "新細明體 12", Left, "", "", 1, WordWrap},
    {"H", "txt印件名稱2", Field, 5490, 2295, 900, 360, "", Left, "印件名稱2"},
    {"H", "lbl印刷尺寸", Label, 6390, 2295, 1260, 360, "", Center, "印刷尺寸"},
    {"H", "txt開數1", Field, 7740, 2205, 2970, 360, "新細明體 15", Left, "開數1"},
    {"H", "txt裁切尺寸", Field, 7740, 2565, 2970, 300},
    {"H", "lbl來紙種類", Label, 180, 2970, 1260, 360, "", Center, "來紙種類"},
    {"H", "txt來紙尺寸", Field, 1530, 2970, 1890, 360, "新細明體 16", Left, "來紙尺寸"},
    {"H", "txt用紙種類1", Field, 3420, 2970, 900, 360, "新細明體 16", Right, "用紙種類1"},
    {"H", "lblP", Label, 4320, 2970, 270, 360, "", Left, "P"},
    {"H", "txt用紙種類2", Field, 4590, 2970, 1800, 360, "", Left, "用紙種類2"},
    {"H", "lbl印法", Label, 6390, 2970, 1260, 360, "", Center, "印　　法"},
    {"H", "lbl正", Label, 7740, 2970, 270, 360, "", Left, "正"},
    {"H", "txt色數正", Field, 8010, 2925, 630, 420, "新細明體 18", Left, "色數正"},
    {"H", "lbl反", Label, 8640, 2970, 270, 360, "", Left, "反"},
    {"H", "txt色數反", Field, 8910, 2925, 540, 420, "新細明體 18", Left, "色數反"},
    {"H", "txt顏色", Field, 9450, 2970, 1260, 360, "", Left, "顏色"},
    {"H", "lbl用紙數量", Label, 180, 3510, 1260, 360, "", Center, "用紙數量"},
    {"H", "txt來紙數量1", Field, 1530, 3510, 1260, 360, "新細明體 16", Right},
    {"H", "lbl令", Label, 2880, 3510, 360, 360, "", Left, "令"},
    {"H", "txt來紙數量2", Field, 3330, 3510, 990, 360, "新細明體 16", Right},
    {"H", "lbl張", Label, 4410, 3510, 360, 360, "", Left, "張"},
    {"H", "lbl版別說明", Label, 6390, 3510, 1260, 360, "", Center, "版別說明"},
    {"H", "txt版別說明", Field, 7740, 3510, 1620, 360, "", Left, "版別說明"},
    {"H", "txt紙到", Field, 9450, 3510, 630, 360, "", Center},
    {"H", "txt版到", Field, 10080, 3510, 630, 360, "", Center},
    {"H", "lbl實數", Label, 270, 4050, 1080, 360, "新細明體 16", Center, "實　  數"},
    {"H", "txt實數", Field, 1530, 4050, 1260, 360, "新細明體 16", Right},
    {"H", "lbl加", Label, 2880, 4050, 360, 360, "", Left, "＋"},
    {"H", "txt放數", Field, 3330, 4050, 990, 360, "新細明體 16", Right},
    {"H", "txt來紙單位", Field, 4410, 4050, 450, 360},
    {"H", "txt台數", Field, 4860, 4050, 990, 360, "新細明體 16", Right, "台數"},
    {"H", "lbl台", Label, 5940, 4050, 360, 360, "", Left, "台"},
    {"H", "lbl完工數量", Label, 6390, 4050, 1260, 360, "", Center, "完工數量"},
    {"H", "txt看印", Field, 10080, 4050, 630, 360, "", Center},
    {"H", "lbl樣本", Label, 180, 4590, 1260, 360, "", Center, "樣　　本"},
    {"H", "txt樣本", Field, 1530, 4590, 1710, 360, "", Left, "樣本"},
    {"H", "lbl完成尺寸", Label, 3240, 4590, 1260, 360, "", Center, "完成尺寸"},
    {"H", "txt頭手完成尺寸", Field, 4590, 4590, 1800, 360, "", Left, "頭手完成尺寸"},
    {"H", "lbl版務", Label, 6390, 4590, 1260, 360, "", Center, "版　　務"},
    {"H", "txt版務", Field, 7740, 4590, 2970, 360, "", Left, "版務"},
    {"H", "lbl顏色", Label, 180, 5130, 1260, 360, "", Center, "顏　　色"},
    {"H", "txt顏色2", Field, 1530, 5130, 1710, 360, "", Left, "顏色"},
    {"H", "lbl成品數量", Label, 3240, 5130, 1260, 360, "", Center, "成品數量"},
    {"H", "fld成品數量", Field, 4590, 5130, 1800, 360},
    {"H", "lbl預交日期", Label, 6390, 5130, 1260, 360, "", Center, "預交日期"},
    {"H", "txt預交日期", Field, 7740, 5130, 2160, 360},
    {"H", "lbl預交左括", Label, 9900, 5130, 180, 360, "", Center, "("},
    {"H", "txt預交星期", Field, 10080, 5130, 360, 360, "", Center, "預交星期"},
    {"H", "lbl預交右括", Label, 10440, 5130, 180, 360, "", Center, ")"},
    {"H", "lbl備註", Label, 270, 5670, 810, 360, "", Left, "備註："},
    {"H", "txt備註1", Field, 1080, 5670, 9630, 360, "", Left, "備註1"},
    {"H", "txt版號", Field, 7650, 5670, 3060, 360},
    {"H", "txt備註2", Field, 1080, 6030, 9630, 360, "", Left, "備註2"},
    {"H", "txt備註3", Field, 1080, 6390, 9630, 360, "", Left, "備註3"},
    {"H", "txt備註4", Field, 1080, 6750, 9630, 360, "", Left, "備註4"},
    {"H", "txt備註5", Field, 1080, 7110, 9630, 360, "", Left, "備註5"},
    {"H", "lbl下游加工", Label, 7650, 7725, 1260, 360, "", Left, "下游加工:"},
    {"H", "txt下游加工", Field, 8910, 7725, 1800, 360, "", Left, "下游加工"},
    {"H", "lbl下游加工電話", Label, 7650, 8130, 645, 360, "", Left, "TEL:"},
    {"H", "txt下游加工電話", Field, 8295, 8130, 2415, 360, "", Left, "下游加工電話"},
};

// The line table's heading row and rows, 全張1 and 全張2.
const ControlDef kFullLineTable[] = {
    {"GroupHeader1", "lbl項目", Label, 270, 8550, 1080, 300, "新細明體 14", Left, "項  目", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl廠商", Label, 1350, 8550, 1530, 300, "新細明體 12", Left, "廠　商", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl內容", Label, 2880, 8550, 3420, 300, "新細明體 12", Left, "內　　　　　容", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl數量", Label, 6300, 8550, 1170, 300, "新細明體 12", Left, "數  量", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl單位", Label, 7470, 8550, 720, 300, "新細明體 12", Left, "單位", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl聯絡電話", Label, 8190, 8550, 1800, 300, "新細明體 12", Left, "聯絡電話", "", 1,
     BorderBottom},
    {"GroupHeader1", "lbl確認", Label, 9990, 8550, 720, 300, "新細明體 12", Left, "確認", "", 1,
     BorderBottom},
    {"Detail", "txt項目", Field, 270, 75, 1080, 330, "新細明體 14", Left, "項目"},
    {"Detail", "txt廠商簡稱", Field, 1350, 75, 1530, 330, "新細明體 12", Left, "廠商簡稱"},
    {"Detail", "txt內容", Field, 2880, 75, 3420, 330, "新細明體 12", Left, "內容"},
    {"Detail", "txt數量", Field, 6300, 75, 1170, 330, "新細明體 12", Left},
    {"Detail", "txt單位", Field, 7470, 75, 720, 330, "新細明體 12", Left, "單位"},
    {"Detail", "txt廠商電話", Field, 8190, 75, 1800, 330, "新細明體 12", Left, "廠商電話"},
    {"Detail", "D左", Line, 180, 0, 0, 465},
    {"Detail", "D右", Line, 10710, 0, 0, 465},
    {"Detail", "D底", Line, 180, 465, 10530, 0},
    {"GroupFooter1", "lbl主管", Label, 270, 135, 810, 330, "新細明體 12", Left, "主管："},
    {"GroupFooter1", "S1", Line, 1080, 450, 1620, 0},
    {"GroupFooter1", "lbl審核", Label, 2880, 135, 810, 330, "新細明體 12", Left, "審核："},
    {"GroupFooter1", "S2", Line, 3690, 450, 1620, 0},
    {"GroupFooter1", "lbl製表", Label, 5490, 135, 810, 330, "新細明體 12", Left, "製表："},
    {"GroupFooter1", "S3", Line, 6300, 450, 1620, 0},
    {"GroupFooter1", "lbl機長", Label, 8100, 135, 810, 330, "新細明體 12", Left, "機長："},
    {"GroupFooter1", "S4", Line, 8910, 450, 1620, 0},
};

// 全張3: notes area and completion box below the remarks.
const ControlDef kFullNotes[] = {
    {"Detail", "lbl說明", Label, 270, 9090, 810, 360, "", Left, "說明："},
    {"Detail", "B1", Line, 180, 12330, 10530, 0},
    {"Detail", "B2", Line, 180, 13950, 10530, 0},
    {"Detail", "B3", Line, 3690, 12330, 0, 1620},
    {"Detail", "B4", Line, 7200, 12330, 0, 1620},
    {"Detail", "lbl完成數量", Label, 270, 12420, 360, 1440, "", Center, "完\n成\n數\n量", "", 1, WordWrap},
    {"Detail", "lbl完成時間", Label, 3780, 12420, 360, 1440, "", Center, "完\n成\n時\n間", "", 1, WordWrap},
    {"Detail", "lbl月", Label, 5040, 12960, 360, 360, "", Left, "月"},
    {"Detail", "lbl日", Label, 5940, 12960, 360, 360, "", Left, "日"},
    {"Detail", "lbl時", Label, 6840, 12960, 360, 360, "", Left, "時"},
    {"Detail", "lbl載貨廠", Label, 7290, 12510, 360, 1260, "", Center, "載\n貨\n廠", "", 1, WordWrap},
};

// Carriers the rules read are columns of the row; none needs a hidden control here.
std::vector<ControlDef> fullSheetControls(FullSheet kind) {
    std::vector<ControlDef> out;
    // The section that carries the order block. format() makes the same choice again when it
    // decides which section to fill, so a change here must be made there too.
    const char* holder = kind == FullSheet::WithNotes ? "Detail" : "GroupHeader1";
    // With notes, the block from the order number down stands 90 lower than the table says.
    // format() keeps its own copy of this number for the one top it sets itself.
    const int shift = kind == FullSheet::WithNotes ? 90 : 0;
    // Where the side rules end: at the line table's heading row (8550), at a closing rule of their
    // own (7920), or at the bottom of the completion box (13950, the top of B2 in the notes
    // table).
    int frameBottom = kind == FullSheet::WithLines ? 8550 : (kind == FullSheet::WithoutLines ? 7920 : 13950);
    // Takes each entry by value, as the section and tops are changed below and the shared table
    // must stay as written for the next ticket.
    for (ControlDef c : kFullOrderBlock) {
        c.section = holder;
        // The limit 990 is the top of the order number row. The company name (0) and the telephone
        // line (540) stay in place; the rule at 1440, for example, moves to 1530.
        if (c.top >= 990 && shift) c.top += shift;
        const QString name = QString::fromUtf8(c.name);
        // The tops set from here on are final positions that replace the table's 7725 and 8130 and
        // any shift already added. Without lines the band is shorter, so the downstream caption
        // and name move up beside the fifth remark line, which also stands at 7110.
        if (kind == FullSheet::WithoutLines && name == u"lbl下游加工") c.top = 7110;
        if (kind == FullSheet::WithoutLines && (name == u"txt下游加工")) c.top = 7110;
        // The substring test catches both the TEL caption and its field. The tests above compare
        // whole names, so they leave these two alone. At 7515 with a height of 360 they end at
        // 7875, just above the closing rule at 7920.
        if (kind == FullSheet::WithoutLines && name.contains(u"下游加工電話")) c.top = 7515;
        // With notes the downstream pair goes to the foot of the notes area. The telephone row
        // below it ends at 11910 + 360 = 12270, clear of the completion box that starts at 12330.
        if (kind == FullSheet::WithNotes && name == u"lbl下游加工") c.top = 11505;
        if (kind == FullSheet::WithNotes && name == u"txt下游加工") c.top = 11505;
        if (kind == FullSheet::WithNotes && name.contains(u"下游加工電話")) c.top = 11910;
        out.push_back(c);
    }
    // The frame's outer rules run from the first row down to the line table (or the box).
    const int frameTop = 1440 + shift;
    // A line's last number is its height, so the top has to be taken off the bottom: 8550 - 1440 =
    // 7110 with lines, 7920 - 1440 = 6480 without, and 13950 - 1530 = 12420 with notes.
    out.push_back({holder, "V左", Line, 180, frameTop, 0, frameBottom - frameTop});
    out.push_back({holder, "V右", Line, 10710, frameTop, 0, frameBottom - frameTop});
    // The other two kinds get their bottom edge from elsewhere: the borders and rules of the line
    // table, or rule B2 of the notes table.
    if (kind == FullSheet::WithoutLines) out.push_back({holder, "F底", Line, 180, 7920, 10530, 0});
    if (kind == FullSheet::WithNotes) {
        // These entries are written at their final tops and name their section themselves, so
        // neither the shift nor the holder is applied to them.
        for (const ControlDef& c : kFullNotes)
            out.push_back(c);
    } else {
        // Heading labels, detail row and signature line come from one table. Without lines the
        // heading row and the signatures are still added; the detail controls go in as well, but
        // their band is hidden.
        for (ControlDef c : kFullLineTable) {
            // The value 8550 picks out the heading labels, as the detail and footer entries have
            // tops of 465 or less. At 7965 the row sits 45 below the closing rule and ends at
            // 8265, inside that kind's header of 8370. If the headings move in the table, this
            // test must follow.
            if (kind == FullSheet::WithoutLines && c.top == 8550) c.top = 7965;
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

// Fills what the full-sheet and half-sheet tickets share, from the report's current row and the
// context. Each control named here has to exist in all four order tables: the full order block,
// both dot-matrix tables and the ink-jet one. The return value tells whether the downstream block
// is shown; callers use it to shorten the remark lines that would run into that block.
bool FillCommonTicketFields(const Report& layout, Section& s, const TicketContext& context) {
    const auto value = [&](const char* column) {
        return core::ValueText(layout.value(QString::fromUtf8(column)));
    };
    s["txt公司名稱"].text = TicketHeading(context.companyName);
    s["txt接單日期"].text = DateInWords(value("接單日期"));
    // The two paper quantities are converted together, since the result is split again into reams
    // and sheets. The controls are named after 來紙數量, but the columns read are 用紙數量1 and 用紙數量2.
    const ReamsSheets paper = PaperInReams(value("用紙數量1"), value("用紙數量2"));
    s["txt來紙數量1"].text = paper.reams;
    s["txt來紙數量2"].text = paper.sheets;
    // Actual and spare counts come from one calculation over both paper quantities, the second cut
    // number (開數2, not the printed 開數1) and 台數, so the two printed figures rest on the same input.
    const Counts counts =
        ActualAndSpare(value("用紙數量1"), value("用紙數量2"), value("開數2"), value("台數"));
    s["txt實數"].text = counts.actual;
    s["txt放數"].text = counts.spare;
    // Each mark passes its stored value along with the word to print for it, so a mark's wording
    // is changed here and not in the layout tables.
    s["txt紙到"].text = MarkText(value("紙到"), QStringLiteral("紙到"));
    s["txt版到"].text = MarkText(value("版到"), QStringLiteral("版到"));
    s["txt看印"].text = MarkText(value("看印"), QStringLiteral("看印"));
    // The rule gets the context's phone setting and both stored numbers, and returns the text
    // together with whether to show it. Caption and field share that one flag, so a caption is not
    // left standing without its number.
    const Phone phone = CustomerPhone(context.phones, value("電話1"), value("行動電話"));
    s["lbl電話"].visible = phone.visible;
    s["txt電話1"].visible = phone.visible;
    s["txt電話1"].text = phone.text;
    // Only the two captions are switched. The downstream name and telephone are bound fields that
    // print what the row holds, while a caption has fixed text and would print beside an empty
    // field.
    const bool downstream = ShowsDownstream(value("下游加工"));
    s["lbl下游加工"].visible = downstream;
    s["lbl下游加工電話"].visible = downstream;
    return downstream;
}

// The context is moved into the member before the body runs, so the body must read context_; the
// parameter no longer holds its contents by then. The plain enum kind can still be read from
// either.
FullSheetTicket::FullSheetTicket(FullSheet kind, TicketContext context)
    : kind_(kind), context_(std::move(context)) {
    // One group for each order number: the header carries the order block, the detail repeats for
    // each outsourcing line, and the footer signs off and starts a new page. A detail row is 465
    // high, as are its side rules, so the rules of successive rows join up. The header's 9015 is
    // the heading row's 8550 plus the same 465.
    static const SectionDef withLines[] = {
        {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 9015, "訂單單號"},
        {"Detail", Detail, 465},       {"GroupFooter1", GroupFooter, 585, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // Still grouped by order number, but the detail has no height and is hidden, so an order with
    // several lines prints one ticket and no rows. The header is 8370 high, 450 past the closing
    // rule at 7920.
    static const SectionDef withoutLines[] = {
        {"PageHeader", PageHeader, 0},
        {"GroupHeader1", GroupHeader, 8370, "訂單單號"},
        {"Detail", Detail, 0, "", SectionHidden},
        {"GroupFooter1", GroupFooter, 585, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // No group here: the detail band is the whole ticket, so each loaded row prints one. The
    // height of 13995 leaves 45 below the box's last rule at 13950.
    static const SectionDef withNotes[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 13995},
        {"PageFooter", PageFooter, 0},
    };
    // Built for the same kind as the section table picked below. The two must agree, because the
    // controls name the section they belong to and the notes layout has no GroupHeader1 or
    // GroupFooter1.
    const std::vector<ControlDef> controls = fullSheetControls(kind);
    if (kind == FullSheet::WithLines)
        define(withLines, controls, "新細明體 14");
    else if (kind == FullSheet::WithoutLines)
        define(withoutLines, controls, "新細明體 14");
    else
        define(withNotes, controls, "新細明體 14");
    page.setMargins(400, 400, 200, 300);
    // The notes kind prints a ticket for each detail row, as the half sheets do, and so shares
    // their row source. The two grouped kinds take the full-sheet source, whose rows supply the
    // lines under each order.
    LoadTicketRows(*this, kind == FullSheet::WithNotes ? TicketSource::HalfSheet : TicketSource::FullSheet,
                   context_.range);
}

// Fills one section from the current row: the quantity of an outsourcing line, or the whole order
// block. Bound fields are left alone except where their place or width depends on the data.
void FullSheetTicket::format(Section& s) {
    // The notes layout must not take this branch, as its section called Detail holds the order
    // block and has no line quantity.
    if (s.name == u"Detail" && kind_ != FullSheet::WithNotes) {
        // The quantity field has no bound column, so this line supplies its text. It trims the
        // stored value first and then formats it as an amount.
        s["txt數量"].text = core::FormatAmountText(core::TrimmedText(value(QStringLiteral("數量"))));
        return;
    }
    // Repeats the choice of holder made in fullSheetControls. Page bands and the group footer
    // leave at the next line, since they have none of the controls named below.
    const bool orderBlock = kind_ == FullSheet::WithNotes ? s.name == u"Detail" : s.name == u"GroupHeader1";
    if (!orderBlock) return;
    const int shift = kind_ == FullSheet::WithNotes ? 90 : 0;
    const Report& r = *this;
    const bool downstream = FillCommonTicketFields(*this, s, context_);
    s["txt電話傳真"].text =
        QStringLiteral("TEL：") + context_.companyPhone + QStringLiteral("　FAX：") + context_.companyFax;
    // The name field wraps and is deliberately unbound, since the stored name goes through the
    // line-breaking rule before it is printed.
    s["txt印件名稱1"].text = BreakJobName(ticketValue(r, "印件名稱1"));
    const QString due = ticketValue(r, "預交日期");
    // An order without a due date hides the field, and the empty value is kept away from the date
    // conversion. Visibility and text are both set on each call, so the result does not depend on
    // the order formatted before.
    s["txt預交日期"].visible = !due.isEmpty();
    s["txt預交日期"].text = due.isEmpty() ? QString() : DateInWords(due);
    // The rule sees the order's own finished quantity together with the contract job's quantity
    // and unit, and decides from all three what the single field prints.
    s["fld成品數量"].text =
        FinishedQuantity(ticketValue(r, "成品數量"), ticketValue(r, "頭手數量"), ticketValue(r, "頭手單位"));
    s["txt來紙單位"].text = RunUnit(ticketValue(r, "來紙單位"));
    // The cut size stands under the printing size in the same cell, so whether it is empty also
    // decides where the printing size goes. In the unshifted block that cell runs from 2070 to
    // 2880; a lone printing size at 2295, 360 high, has its middle at 2475, which is the middle of
    // the cell.
    const QString cut = CutSizeText(ticketValue(r, "裁切尺寸"));
    s["txt裁切尺寸"].text = cut;
    // With notes (全張3) the printing size stands 90 lower, as the rest of its block.
    s["txt開數1"].top = (cut.isEmpty() ? 2295 : 2205) + shift;
    // The plate number shares the first remark line, starting at 7650. The remark starts at 1080,
    // so its full width of 9630 reaches the frame at 10710, and 9630 - 3060 = 6570 ends it exactly
    // at 7650. The test is on the converted text, so a stored value that converts to nothing
    // leaves the line at full width.
    const QString plate = PlateText(ticketValue(r, "版號"));
    s["txt版號"].text = plate;
    s["txt備註1"].width = plate.isEmpty() ? 9630 : 9630 - 3060;
    // In this kind alone the downstream block was moved up beside the fifth remark. A width of
    // 6570 ends the remark at 7650, where the caption begins; the other kinds have the block below
    // the remarks and keep the table's width.
    if (kind_ == FullSheet::WithoutLines) s["txt備註5"].width = downstream ? 6570 : 9630;
}

} // namespace orders::tickets

namespace orders::tickets {

namespace {

// 半張點陣1 (rpt工作傳票_點陣_xp): the whole ticket in one detail band of 6990.
const ControlDef kDotMatrix[] = {
    {"Detail", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"Detail", "lbl車別", Label, 270, 570, 1350, 360, "", Left, "車　　別："},
    {"Detail", "txt車別", Field, 1620, 570, 1080, 360, "", Left, "車別"},
    {"Detail", "lbl電話", Label, 2700, 570, 810, 360, "", Left, "電話："},
    {"Detail", "txt電話1", Field, 3510, 570, 4230, 360},
    {"Detail", "lbl訂單單號", Label, 7740, 570, 1350, 360, "", Left, "訂單單號："},
    {"Detail", "txt訂單單號", Field, 9090, 570, 1620, 360, "新細明體 16", Left, "訂單單號"},
    {"Detail", "H960", Line, 180, 960, 10530, 0},
    {"Detail", "H1425", Line, 180, 1425, 10530, 0},
    {"Detail", "H2130", Line, 180, 2130, 10530, 0},
    {"Detail", "H2565", Line, 180, 2565, 10530, 0},
    {"Detail", "H3000", Line, 180, 3000, 10530, 0},
    {"Detail", "H3435", Line, 180, 3435, 10530, 0},
    {"Detail", "H3885", Line, 180, 3885, 10530, 0},
    {"Detail", "H4320", Line, 180, 4320, 10530, 0},
    {"Detail", "H5580", Line, 180, 5580, 10530, 0},
    {"Detail", "H6030", Line, 180, 6030, 10530, 0},
    {"Detail", "V180", Line, 180, 960, 0, 5070},
    {"Detail", "V10710", Line, 10710, 960, 0, 5070},
    {"Detail", "V1440", Line, 1440, 960, 0, 3360},
    {"Detail", "V6390", Line, 6390, 960, 0, 3360},
    {"Detail", "V7650", Line, 7650, 960, 0, 3360},
    {"Detail", "S1080", Line, 1080, 5580, 0, 450},
    {"Detail", "S3690", Line, 3690, 5580, 0, 450},
    {"Detail", "S4590", Line, 4590, 5580, 0, 450},
    {"Detail", "S7200", Line, 7200, 5580, 0, 450},
    {"Detail", "S8100", Line, 8100, 5580, 0, 450},
    {"Detail", "lbl客戶名稱", Label, 180, 1020, 1260, 360, "", Center, "客戶名稱"},
    {"Detail", "txt客戶簡稱", Field, 1530, 1020, 3060, 360, "新細明體 16", Left, "客戶簡稱"},
    {"Detail", "lbl左括", Label, 4590, 1020, 180, 360, "", Center, "("},
    {"Detail", "txt客戶代號", Field, 4770, 1020, 1350, 360, "", Center, "客戶代號"},
    {"Detail", "lbl右括", Label, 6120, 1020, 180, 360, "", Center, ")"},
    {"Detail", "lbl訂單日期", Label, 6390, 1020, 1260, 360, "", Center, "訂單日期"},
    {"Detail", "txt接單日期", Field, 7740, 1020, 2970, 360},
    {"Detail", "lbl印件名稱", Label, 180, 1605, 1260, 360, "", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 1530, 1485, 3960, 630, "新細明體 12", Left, "", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 5490, 1605, 900, 360, "", Left, "印件名稱2"},
    {"Detail", "lbl印刷尺寸", Label, 6390, 1605, 1260, 360, "", Center, "印刷尺寸"},
    {"Detail", "txt開數1", Field, 7740, 1485, 2970, 360, "", Left, "開數1"},
    {"Detail", "txt裁切尺寸", Field, 7740, 1845, 2970, 285, "新細明體 12"},
    {"Detail", "lbl來紙種類", Label, 180, 2160, 1260, 360, "", Center, "來紙種類"},
    {"Detail", "txt來紙尺寸", Field, 1800, 2160, 1800, 360, "新細明體 16", Left, "來紙尺寸"},
    {"Detail", "txt用紙種類1", Field, 3600, 2160, 720, 360, "新細明體 16", Center, "用紙種類1"},
    {"Detail", "lblP", Label, 4410, 2160, 270, 360, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 4680, 2160, 1710, 360, "新細明體 14", Left, "用紙種類2", "", 1, Hidden},
    {"Detail", "fld用紙種類2", Field, 4680, 2190, 1710, 330, "新細明體 12", Left, "用紙種類2", "", 1, Hidden},
    {"Detail", "lbl印法", Label, 6390, 2160, 1260, 360, "", Center, "印　　法"},
    {"Detail", "lbl正", Label, 7740, 2160, 360, 360, "", Left, "正"},
    {"Detail", "txt色數正", Field, 8100, 2160, 540, 360, "新細明體 16", Left, "色數正"},
    {"Detail", "lbl反", Label, 8640, 2160, 360, 360, "", Left, "反"},
    {"Detail", "txt色數反", Field, 9000, 2160, 540, 360, "新細明體 16", Left, "色數反"},
    {"Detail", "txt顏色", Field, 9540, 2160, 1170, 360, "", Left, "顏色"},
    {"Detail", "lbl來紙數量", Label, 180, 2595, 1260, 360, "", Center, "來紙數量"},
    {"Detail", "txt來紙數量1", Field, 1530, 2595, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl令", Label, 2880, 2595, 360, 360, "", Left, "令"},
    {"Detail", "txt來紙數量2", Field, 3420, 2595, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl張", Label, 4500, 2595, 360, 360, "", Left, "張"},
    {"Detail", "lbl版別說明", Label, 6390, 2595, 1260, 360, "", Center, "版別說明"},
    {"Detail", "txt版別說明", Field, 7740, 2595, 1710, 360, "", Left, "版別說明"},
    {"Detail", "txt紙到", Field, 9450, 2595, 630, 360, "", Center},
    {"Detail", "txt版到", Field, 10080, 2595, 630, 360, "", Center},
    {"Detail", "lbl實數", Label, 270, 3030, 1080, 360, "新細明體 16", Center, "實　  數"},
    {"Detail", "txt實數", Field, 1530, 3030, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車1", Label, 2880, 3030, 360, 360, "", Left, "車"},
    {"Detail", "txt台數", Field, 3420, 3030, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl台1", Label, 4500, 3030, 360, 360, "", Left, "台"},
    {"Detail", "lbl成品數量", Label, 6390, 3030, 1260, 360, "", Center},
    {"Detail", "fld成品數量", Field, 7740, 3030, 2340, 360},
    {"Detail", "txt看印", Field, 10080, 3030, 630, 360, "", Center},
    {"Detail", "lbl放數", Label, 270, 3480, 1080, 360, "新細明體 16", Center, "放　  數"},
    {"Detail", "txt放數", Field, 1530, 3480, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車2", Label, 2880, 3480, 360, 360, "", Left, "車"},
    {"Detail", "txt台數2", Field, 3420, 3480, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl台2", Label, 4500, 3480, 360, 360, "", Left, "台"},
    {"Detail", "lbl版務", Label, 6390, 3480, 1260, 360, "", Center, "版　　務"},
    {"Detail", "txt版務", Field, 7740, 3480, 2970, 360, "", Left, "版務"},
    {"Detail", "lbl樣本", Label, 180, 3915, 1260, 360, "", Center, "樣　　本"},
    {"Detail", "txt樣本", Field, 1530, 3915, 1890, 360, "", Left, "樣本"},
    {"Detail", "txt版號", Field, 3420, 3915, 2970, 360},
    {"Detail", "lbl客戶單號", Label, 6390, 3915, 1260, 360, "", Center, "客戶單號"},
    {"Detail", "txt下單號碼", Field, 7740, 3915, 2970, 360, "", Left, "下單號碼"},
    {"Detail", "lbl備註", Label, 270, 4365, 810, 300, "新細明體 13", Left, "備註："},
    {"Detail", "txt備註1", Field, 1080, 4365, 9630, 300, "新細明體 13", Left, "備註1"},
    {"Detail", "txt備註2", Field, 1080, 4680, 9630, 300, "新細明體 13", Left, "備註2"},
    {"Detail", "txt備註3", Field, 1080, 4995, 9630, 300, "新細明體 13", Left, "備註3"},
    {"Detail", "txt備註4", Field, 1080, 5310, 9630, 300, "新細明體 13", Left, "備註4"},
    {"Detail", "lbl下游加工", Label, 7650, 4950, 1260, 300, "", Left, "下游加工:"},
    {"Detail", "txt下游加工", Field, 8910, 4950, 1800, 300, "", Left, "下游加工"},
    {"Detail", "lbl下游加工電話", Label, 7650, 5250, 645, 300, "", Left, "TEL:"},
    {"Detail", "txt下游加工電話", Field, 8295, 5250, 2415, 300, "", Left, "下游加工電話"},
    {"Detail", "lbl經理", Label, 270, 5670, 810, 300, "新細明體 12", Left, "經理"},
    {"Detail", "lbl覆核", Label, 3780, 5670, 810, 300, "新細明體 12", Left, "覆核"},
    {"Detail", "lbl機長", Label, 7290, 5670, 810, 300, "新細明體 12", Left, "機長"},
};

// Steps 1 and 3 at the left, 2 and 4 at the right.
constexpr TicketStepPlace kDotMatrixSteps[4] = {
    {270, 6165, 6480}, {5490, 6165, 6480}, {270, 6615, 6930}, {5490, 6615, 6930}};

// 全張2 (rpt工作傳票_噴墨): the ink-jet ticket, one detail band of 10770.
const ControlDef kInkJet[] = {
    {"Detail", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"Detail", "lbl車別", Label, 270, 570, 1350, 360, "", Center, "車　　別："},
    {"Detail", "txt車別", Field, 1620, 570, 1260, 360, "", Left, "車別"},
    {"Detail", "lbl電話", Label, 2880, 570, 810, 360, "", Left, "電話："},
    {"Detail", "txt電話1", Field, 3690, 570, 4230, 360},
    {"Detail", "lbl訂單單號", Label, 7920, 570, 1350, 360, "", Left, "訂單單號："},
    {"Detail", "txt訂單單號", Field, 9270, 570, 1440, 360, "", Left, "訂單單號"},
    {"Detail", "H990", Line, 180, 990, 10530, 0},
    {"Detail", "H1620", Line, 180, 1620, 10530, 0},
    {"Detail", "H2430", Line, 180, 2430, 10530, 0},
    {"Detail", "H2970", Line, 180, 2970, 10530, 0},
    {"Detail", "H3510", Line, 180, 3510, 10530, 0},
    {"Detail", "H4050", Line, 180, 4050, 10530, 0},
    {"Detail", "H4590", Line, 180, 4590, 10530, 0},
    {"Detail", "H5130", Line, 180, 5130, 10530, 0},
    {"Detail", "H6660", Line, 180, 6660, 10530, 0},
    {"Detail", "H7200", Line, 180, 7200, 10530, 0},
    {"Detail", "V180", Line, 180, 990, 0, 6210},
    {"Detail", "V10710", Line, 10710, 990, 0, 6210},
    {"Detail", "V1440", Line, 1440, 990, 0, 4140},
    {"Detail", "V6390", Line, 6390, 990, 0, 4140},
    {"Detail", "V7650", Line, 7650, 990, 0, 4140},
    {"Detail", "S1080", Line, 1080, 6660, 0, 540},
    {"Detail", "S3690", Line, 3690, 6660, 0, 540},
    {"Detail", "S4590", Line, 4590, 6660, 0, 540},
    {"Detail", "S7200", Line, 7200, 6660, 0, 540},
    {"Detail", "S8100", Line, 8100, 6660, 0, 540},
    {"Detail", "lbl客戶名稱", Label, 180, 1125, 1260, 360, "", Center, "客戶名稱"},
    {"Detail", "txt客戶簡稱", Field, 1530, 1125, 3060, 360, "新細明體 16 bold", Left, "客戶簡稱"}, // up to its "("
    {"Detail", "lbl左括", Label, 4590, 1125, 180, 360, "", Center, "("},
    {"Detail", "txt客戶代號", Field, 4770, 1125, 1350, 360, "", Center, "客戶代號"},
    {"Detail", "lbl右括", Label, 6120, 1125, 180, 360, "", Center, ")"},
    {"Detail", "lbl訂單日期", Label, 6390, 1125, 1260, 360, "", Center, "訂單日期"},
    {"Detail", "txt接單日期", Field, 7740, 1125, 2970, 360},
    {"Detail", "lbl印件名稱", Label, 180, 1845, 1260, 360, "", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 1530, 1665, 3780, 720, "新細明體 12", Left, "", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 5310, 1845, 990, 360, "", Left, "印件名稱2"},
    {"Detail", "lbl印刷尺寸", Label, 6390, 1845, 1260, 360, "", Center, "印刷尺寸"},
    {"Detail", "txt開數1", Field, 7740, 1695, 2970, 360, "新細明體 16 bold", Left, "開數1"},
    {"Detail", "txt裁切尺寸", Field, 7740, 2070, 2970, 330, "新細明體 14 bold"},
    {"Detail", "lbl來紙種類", Label, 180, 2520, 1260, 360, "", Center, "來紙種類"},
    {"Detail", "txt來紙尺寸", Field, 1800, 2520, 1800, 360, "新細明體 16", Left, "來紙尺寸"},
    {"Detail", "txt用紙種類1", Field, 3600, 2520, 810, 360, "新細明體 16", Right, "用紙種類1"},
    {"Detail", "lblP", Label, 4410, 2520, 270, 360, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 4680, 2520, 1800, 360, "", Left, "用紙種類2"},
    {"Detail", "lbl印法", Label, 6390, 2520, 1260, 360, "", Center, "印　　法"},
    {"Detail", "lbl正", Label, 7740, 2520, 360, 360, "", Left, "正"},
    {"Detail", "txt色數正", Field, 8100, 2475, 540, 420, "新細明體 18 bold", Left, "色數正"},
    {"Detail", "lbl反", Label, 8640, 2520, 360, 360, "", Left, "反"},
    {"Detail", "txt色數反", Field, 9000, 2475, 540, 420, "新細明體 18 bold", Left, "色數反"},
    {"Detail", "txt顏色", Field, 9540, 2520, 1170, 360, "", Left, "顏色"},
    {"Detail", "lbl來紙數量", Label, 180, 3060, 1260, 360, "", Center, "來紙數量"},
    {"Detail", "txt來紙數量1", Field, 1530, 3060, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl令", Label, 2880, 3060, 360, 360, "", Left, "令"},
    {"Detail", "txt來紙數量2", Field, 3330, 3060, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl張", Label, 4410, 3060, 360, 360, "", Left, "張"},
    {"Detail", "lbl版別說明", Label, 6390, 3060, 1260, 360, "", Center, "版別說明"},
    {"Detail", "txt版別說明", Field, 7740, 3060, 1710, 360, "", Left, "版別說明"},
    {"Detail", "txt紙到", Field, 9450, 3060, 630, 360, "", Center},
    {"Detail", "txt版到", Field, 10080, 3060, 630, 360, "", Center},
    {"Detail", "lbl實數", Label, 270, 3600, 1080, 360, "新細明體 16", Center, "實　  數"},
    {"Detail", "txt實數", Field, 1530, 3600, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車1", Label, 2880, 3600, 360, 360, "", Left, "車"},
    {"Detail", "txt台數", Field, 3330, 3600, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl台1", Label, 4410, 3600, 360, 360, "", Left, "台"},
    {"Detail", "lbl成品數量", Label, 6390, 3600, 1260, 360, "", Center},
    {"Detail", "fld成品數量", Field, 7740, 3600, 2340, 360},
    {"Detail", "txt看印", Field, 10080, 3600, 630, 360, "", Center},
    {"Detail", "lbl放數", Label, 270, 4140, 1080, 360, "新細明體 16", Center, "放　  數"},
    {"Detail", "txt放數", Field, 1530, 4140, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車2", Label, 2880, 4140, 360, 360, "", Left, "車"},
    {"Detail", "txt台數2", Field, 3330, 4140, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl台2", Label, 4410, 4140, 360, 360, "", Left, "台"},
    {"Detail", "lbl版務", Label, 6390, 4140, 1260, 360, "", Center, "版　　務"},
    {"Detail", "txt版務", Field, 7740, 4140, 2970, 360, "", Left, "版務"},
    {"Detail", "lbl樣本", Label, 180, 4680, 1260, 360, "", Center, "樣　　本"},
    {"Detail", "txt樣本", Field, 1530, 4680, 1890, 360, "", Left, "樣本"},
    {"Detail", "txt版號", Field, 3420, 4680, 2970, 360},
    {"Detail", "lbl客戶單號", Label, 6390, 4680, 1260, 360, "", Center, "客戶單號"},
    {"Detail", "txt下單號碼", Field, 7740, 4680, 2970, 360, "", Left, "下單號碼"},
    {"Detail", "lbl備註", Label, 270, 5220, 810, 330, "", Left, "備註："},
    {"Detail", "txt備註1", Field, 1080, 5220, 9630, 330, "", Left, "備註1"},
    {"Detail", "txt備註2", Field, 1080, 5580, 9630, 330, "", Left, "備註2"},
    {"Detail", "txt備註3", Field, 1080, 5940, 9630, 330, "", Left, "備註3"},
    {"Detail", "txt備註4", Field, 1080, 6300, 9630, 330, "", Left, "備註4"},
    {"Detail", "lbl下游加工", Label, 7650, 5940, 1260, 330, "", Center, "下游加工:"},
    {"Detail", "txt下游加工", Field, 8910, 5940, 1800, 330, "", Left, "下游加工"},
    {"Detail", "lbl下游加工電話", Label, 7650, 6300, 645, 330, "", Left, "TEL:"},
    {"Detail", "Field7", Field, 8295, 6300, 2415, 330, "", Left, "下游加工電話"},
    {"Detail", "lbl經理", Label, 270, 6795, 810, 300, "新細明體 12", Center, "經理"},
    {"Detail", "lbl覆核", Label, 3780, 6795, 810, 300, "新細明體 12", Center, "覆核"},
    {"Detail", "lbl機長", Label, 7290, 6795, 810, 300, "新細明體 12", Center, "機長"},
    {"Detail", "txt表尾備註1", Field, 270, 8385, 10440, 330, "", Left, "表尾備註1"},
    {"Detail", "txt表尾備註2", Field, 270, 8745, 10440, 330, "", Left, "表尾備註2"},
    {"Detail", "txt表尾備註3", Field, 270, 9105, 10440, 330, "", Left, "表尾備註3"},
};
// Each entry gives left edge, text top and the top of the rule under the text. Texts are 300 high,
// so the first row ends at 7590 with its rule at 7650. The second row is 450 lower and its rule at
// 8100 stays above the closing notes, which begin at 8385.
constexpr TicketStepPlace kInkJetSteps[4] = {
    {270, 7290, 7650}, {5490, 7290, 7650}, {270, 7740, 8100}, {5490, 7740, 8100}};

// 半張點陣2 (rpt工作傳票_點陣2_xp): the half sheet with the paper stock, one detail band of 7080.
const ControlDef kDotMatrixStock[] = {
    {"Detail", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"Detail", "lbl訂單單號", Label, 270, 570, 1440, 360, "", Left, "訂單單號："},
    {"Detail", "txt訂單單號", Field, 1710, 570, 2070, 360, "新細明體 16", Left, "訂單單號"},
    {"Detail", "lbl電話", Label, 3780, 570, 810, 360, "", Left, "電話："},
    {"Detail", "txt電話1", Field, 4590, 570, 6120, 360},
    {"Detail", "H960", Line, 180, 960, 10530, 0},
    {"Detail", "H1425", Line, 180, 1425, 10530, 0},
    {"Detail", "H2130", Line, 180, 2130, 10530, 0},
    {"Detail", "H2565", Line, 180, 2565, 10530, 0},
    {"Detail", "H3000", Line, 180, 3000, 10530, 0},
    {"Detail", "H3435", Line, 180, 3435, 10530, 0},
    {"Detail", "H3885", Line, 180, 3885, 10530, 0},
    {"Detail", "H4305", Line, 180, 4305, 10530, 0},
    {"Detail", "H5670", Line, 180, 5670, 10530, 0},
    {"Detail", "V180", Line, 180, 960, 0, 4710},
    {"Detail", "V10710", Line, 10710, 960, 0, 4710},
    {"Detail", "V1440", Line, 1440, 960, 0, 3360},
    {"Detail", "V6390", Line, 6390, 960, 0, 3360},
    {"Detail", "V7650", Line, 7650, 960, 0, 3360},
    {"Detail", "V3240", Line, 3240, 3435, 0, 870},
    {"Detail", "V4500", Line, 4500, 3435, 0, 870},
    {"Detail", "lbl客戶名稱", Label, 180, 1020, 1260, 360, "", Center, "客戶名稱"},
    {"Detail", "txt客戶簡稱", Field, 1530, 1020, 3060, 360, "新細明體 16", Left, "客戶簡稱"},
    {"Detail", "lbl左括", Label, 4590, 1020, 180, 360, "", Center, "("},
    {"Detail", "txt客戶代號", Field, 4770, 1020, 1350, 360, "", Center, "客戶代號"},
    {"Detail", "lbl右括", Label, 6120, 1020, 180, 360, "", Center, ")"},
    {"Detail", "lbl訂單日期", Label, 6390, 1020, 1260, 360, "", Center, "訂單日期"},
    {"Detail", "txt接單日期", Field, 7740, 1020, 2970, 360},
    {"Detail", "lbl印件名稱", Label, 180, 1605, 1260, 360, "", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 1530, 1485, 3960, 630, "新細明體 12", Left, "", "", 1, WordWrap},
    {"Detail", "txt印件名稱2", Field, 5490, 1650, 900, 360, "", Left, "印件名稱2"},
    {"Detail", "lbl印刷尺寸", Label, 6390, 1605, 1260, 360, "", Center, "印刷尺寸"},
    {"Detail", "txt開數1", Field, 7740, 1485, 2970, 360, "", Left, "開數1"},
    {"Detail", "txt裁切尺寸", Field, 7740, 1845, 2970, 285, "新細明體 12"},
    {"Detail", "lbl來紙種類", Label, 180, 2160, 1260, 360, "", Center, "來紙種類"},
    {"Detail", "txt來紙尺寸", Field, 1530, 2160, 2070, 360, "新細明體 16", Center, "來紙尺寸"},
    {"Detail", "txt用紙種類1", Field, 3600, 2160, 720, 360, "新細明體 16", Right, "用紙種類1"},
    {"Detail", "lblP", Label, 4410, 2160, 270, 360, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 4770, 2160, 1620, 360, "新細明體 14.5", Left, "用紙種類2", "", 1,
     Hidden},
    {"Detail", "fld用紙種類2", Field, 4770, 2160, 1620, 360, "新細明體 12", Left, "用紙種類2", "", 1, Hidden},
    {"Detail", "lbl印法", Label, 6390, 2160, 1260, 360, "", Center, "印　　法"},
    {"Detail", "lbl正", Label, 7740, 2160, 360, 360, "", Center, "正"},
    {"Detail", "txt色數正", Field, 8100, 2160, 540, 360, "新細明體 16", Left, "色數正"},
    {"Detail", "lbl反", Label, 8640, 2160, 360, 360, "", Center, "反"},
    {"Detail", "txt色數反", Field, 9000, 2160, 540, 360, "新細明體 16", Left, "色數反"},
    {"Detail", "txt顏色", Field, 9540, 2160, 1170, 360, "", Left, "顏色"},
    {"Detail", "lbl用紙數量", Label, 180, 2595, 1260, 360, "", Center, "用紙數量"},
    {"Detail", "txt來紙數量1", Field, 1530, 2595, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl令", Label, 2880, 2595, 360, 360, "", Left, "令"},
    {"Detail", "txt來紙數量2", Field, 3330, 2595, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl張", Label, 4410, 2595, 360, 360, "", Left, "張"},
    {"Detail", "lbl版別說明", Label, 6390, 2595, 1260, 360, "", Center, "版別說明"},
    {"Detail", "txt版別說明", Field, 7740, 2595, 1710, 360, "", Left, "版別說明"},
    {"Detail", "txt紙到", Field, 9450, 2595, 630, 360, "", Center},
    {"Detail", "txt版到", Field, 10080, 2595, 630, 360, "", Center},
    {"Detail", "lbl實數放數", Label, 180, 3030, 1260, 360, "", Center, "實數放數"},
    {"Detail", "txt實數", Field, 1530, 3030, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl加", Label, 2880, 3030, 360, 360, "", Left, "＋"},
    {"Detail", "txt放數", Field, 3330, 3030, 990, 360, "新細明體 16", Right},
    {"Detail", "txt來紙單位", Field, 4410, 3030, 450, 360},
    {"Detail", "txt台數", Field, 4860, 3030, 990, 360, "新細明體 16", Right, "台數"},
    {"Detail", "lbl台", Label, 5940, 3030, 360, 360, "", Left, "台"},
    {"Detail", "lbl成品數量", Label, 6390, 3030, 1260, 360, "", Center, "完工數量"},
    {"Detail", "txt看印", Field, 10080, 3030, 630, 360, "", Center},
    {"Detail", "lbl樣本", Label, 180, 3480, 1260, 360, "", Center, "樣　　本"},
    {"Detail", "txt樣本", Field, 1440, 3480, 1800, 360, "", Center, "樣本"},
    {"Detail", "lbl紙品庫存", Label, 3240, 3480, 1260, 360, "", Center, "紙品庫存"},
    {"Detail", "txt紙品庫存", Field, 4500, 3480, 1890, 360, "", Center},
    {"Detail", "lbl版務", Label, 6390, 3480, 1260, 360, "", Center, "版　　務"},
    {"Detail", "txt版務", Field, 7740, 3480, 2970, 360, "", Left, "版務"},
    {"Detail", "lbl客戶單號", Label, 180, 3915, 1260, 360, "", Center, "客戶單號"},
    {"Detail", "txt下單號碼", Field, 1440, 3915, 1800, 360, "", Center, "下單號碼"},
    {"Detail", "lbl交貨數量", Label, 3240, 3915, 1260, 360, "", Center, "成品數量"},
    {"Detail", "fld成品數量", Field, 4500, 3915, 1890, 360, "", Center},
    {"Detail", "lbl預交日期", Label, 6390, 3915, 1260, 360, "", Center, "預交日期"},
    {"Detail", "txt預交日期", Field, 7740, 3915, 2160, 360, "", Center},
    {"Detail", "lbl預交左括", Label, 9900, 3915, 180, 360, "", Center, "("},
    {"Detail", "txt預交星期", Field, 10080, 3915, 360, 360, "", Center, "預交星期"},
    {"Detail", "lbl預交右括", Label, 10440, 3915, 180, 360, "", Center, ")"},
    {"Detail", "lbl備註", Label, 270, 4395, 810, 315, "新細明體 13", Left, "備註："},
    {"Detail", "txt備註1", Field, 1080, 4395, 9630, 315, "新細明體 13", Left, "備註1"},
    {"Detail", "txt備註2", Field, 1080, 4710, 9630, 315, "新細明體 13", Left, "備註2"},
    {"Detail", "txt備註3", Field, 1080, 5025, 9630, 315, "新細明體 13", Left, "備註3"},
    {"Detail", "txt備註4", Field, 1080, 5340, 9630, 315, "新細明體 13", Left, "備註4"},
    {"Detail", "txt版號", Field, 7650, 4395, 3060, 315},
    {"Detail", "lbl下游加工", Label, 7650, 4995, 1260, 315, "", Left, "下游加工:"},
    {"Detail", "txt下游加工", Field, 8910, 4995, 1800, 315, "", Left, "下游加工"},
    {"Detail", "lbl下游加工電話", Label, 7650, 5295, 645, 315, "", Left, "TEL:"},
    {"Detail", "txt下游加工電話", Field, 8295, 5295, 2415, 315, "", Left, "下游加工電話"},
    {"Detail", "lbl主管", Label, 180, 5805, 720, 300, "新細明體 12", Left, "主管："},
    {"Detail", "lne主管", Line, 900, 6120, 1620, 0},
    {"Detail", "lbl審核", Label, 2880, 5805, 720, 300, "新細明體 12", Left, "審核："},
    {"Detail", "lne審核", Line, 3600, 6120, 1620, 0},
    {"Detail", "lbl製表", Label, 5580, 5805, 720, 300, "新細明體 12", Left, "製表："},
    {"Detail", "lne製表", Line, 6300, 6120, 1620, 0},
    {"Detail", "lbl機長", Label, 8280, 5805, 720, 300, "新細明體 12", Left, "機長："},
    {"Detail", "lne機長", Line, 9000, 6120, 1620, 0},
};
// The first row begins at 6255, below the signature rules at 6120. The second row's rule at 7020
// leaves 60 in the band of 7080, so moving the steps down means raising the band height too.
constexpr TicketStepPlace kDotMatrixStockSteps[4] = {
    {270, 6255, 6570}, {5490, 6255, 6570}, {270, 6705, 7020}, {5490, 6705, 7020}};

} // namespace

// Copies a half-sheet table and appends six controls for each of the four outsourcing steps, 24 in
// all. The tables differ in where the steps stand, not in how a step is built, so the places come
// in as a parameter. Taking the array by reference fixes its length: a list of three places does
// not compile.
std::vector<ControlDef> TicketWithSteps(std::span<const ControlDef> base, const TicketStepPlace (&steps)[4]) {
    // A row holds process, colon, vendor, vendor telephone and the two rules of one step.
    // FillOutsourcingSteps builds the same names from a number, so step k must own rules 2k - 1
    // and 2k: step 3 has lne5 and lne6.
    static const char* const names[4][6] = {
        {"txt加工製程1", "lbl冒號1", "txt廠商1", "txt廠商電話1", "lne1", "lne2"},
        {"txt加工製程2", "lbl冒號2", "txt廠商2", "txt廠商電話2", "lne3", "lne4"},
        {"txt加工製程3", "lbl冒號3", "txt廠商3", "txt廠商電話3", "lne5", "lne6"},
        {"txt加工製程4", "lbl冒號4", "txt廠商4", "txt廠商電話4", "lne7", "lne8"},
    };
    // The row columns that the process and vendor fields are bound to, in the same step order as
    // the names above. The telephone has no column, as it is looked up while printing.
    static const char* const columns[4][2] = {
        {"加工製程1", "廠商1"}, {"加工製程2", "廠商2"}, {"加工製程3", "廠商3"}, {"加工製程4", "廠商4"}};
    std::vector<ControlDef> out(base.begin(), base.end());
    // Counts from 0 to index the arrays, while the control and column names count from 1: k = 0
    // adds the controls of step 1.
    for (int k = 0; k < 4; ++k) {
        const TicketStepPlace& p = steps[k];
        out.push_back(
            {"Detail", names[k][0], Field, p.left, p.top, 630, 300, "新細明體 12", Center, columns[k][0]});
        // The colon's box overlaps its neighbours on purpose. It spans 585 to 855 from the step's
        // left edge, so its centre at 720 lies midway between the end of the process (630) and the
        // start of the vendor (810).
        out.push_back(
            {"Detail", names[k][1], Label, p.left + 585, p.top, 270, 300, "新細明體 12", Center, "："});
        // The vendor starts out at its narrow width, ending at 2160, which leaves room for the
        // telephone at 2340. FillOutsourcingSteps widens it when there is no number to print.
        out.push_back({"Detail", names[k][2], Field, p.left + 810, p.top, 1350, 300, "新細明體 12", Left,
                       columns[k][1]});
        // Left unbound for FillOutsourcingSteps to fill. It ends at 2340 + 2700 = 5040 from the
        // step's left edge.
        out.push_back({"Detail", names[k][3], Field, p.left + 2340, p.top, 2700, 300, "新細明體 12"});
        out.push_back({"Detail", names[k][4], Line, p.left, p.lineAt, 630, 0});
        // The long rule runs under vendor and telephone together and ends with the telephone at
        // 810 + 4230 = 5040. A left-hand step therefore ends at 270 + 5040 = 5310, short of the
        // right-hand one at 5490.
        out.push_back({"Detail", names[k][5], Line, p.left + 810, p.lineAt, 4230, 0});
    }
    return out;
}

// Finishes the controls that TicketWithSteps added: it hides the fixed parts of unused steps,
// looks up each used step's vendor telephone and sets the vendor's width to match. It needs a
// layout built by TicketWithSteps, since it addresses all four steps by name.
void FillOutsourcingSteps(Report& layout, Section& s, const TicketContext& context) {
    for (int k = 1; k <= 4; ++k) {
        // Both texts are trimmed before the test below, so a column that holds nothing but spaces
        // counts as an empty step.
        const QString process = layout.value(QStringLiteral("加工製程%1").arg(k)).toString().trimmed();
        const QString vendor = layout.value(QStringLiteral("廠商%1").arg(k)).toString().trimmed();
        // Either text is enough: a process with no vendor yet, or a vendor with no process, still
        // gets its colon and rules.
        const bool shown = !process.isEmpty() || !vendor.isEmpty();
        Control& phone = s[QStringLiteral("txt廠商電話%1").arg(k)];
        s[QStringLiteral("lbl冒號%1").arg(k)].visible = shown;
        // The two rules of step k: k = 1 gives lne1 and lne2, k = 4 gives lne7 and lne8.
        s[QStringLiteral("lne%1").arg(2 * k - 1)].visible = shown;
        s[QStringLiteral("lne%1").arg(2 * k)].visible = shown;
        phone.visible = shown;
        // Cleared before the early exit below, so an unused step keeps no number from a ticket
        // formatted earlier.
        phone.text.clear();
        // An unused step ends here without a lookup. Its process and vendor fields need no hiding,
        // as they are bound to columns that are empty or blank.
        if (!shown) continue;
        QString error;
        // The lookup runs for each used step, even when the vendor is empty and the step has a
        // process alone. An error does not stop the ticket: the message goes to the caller's
        // warning list, if one was given, and the loop carries on.
        const QString tel = GetVendorPhone(vendor, &error);
        if (!error.isEmpty() && context.warnings) *context.warnings << error;
        // The prefix is added only to a number that was found, so a vendor without one does not
        // print a bare TEL.
        phone.text = tel.isEmpty() ? QString() : QStringLiteral("TEL:  ") + tel;
        // With no number the vendor may use the whole length of its rule, 4230. With one it goes
        // back to 1350 and ends 180 before the telephone. Both widths are written out, so a wide
        // vendor on one ticket does not stay wide on the next.
        s[QStringLiteral("txt廠商%1").arg(k)].width = tel.isEmpty() ? 4230 : 1350;
    }
}

// Chooses bands, controls and paper for one of three single-band tickets and then loads the rows.
// As in the full-sheet constructor, the context has been moved from by the time the body runs, so
// the body reads context_.
HalfSheetTicket::HalfSheetTicket(HalfSheet kind, TicketContext context)
    : kind_(kind), context_(std::move(context)) {
    // The band is 60 taller than the lowest rule of the second step row: 6930 + 60 = 6990. It asks
    // for no page break, unlike the ink-jet band, and is printed on the half-sheet paper set
    // below.
    static const SectionDef dotMatrix[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 6990},
        {"PageFooter", PageFooter, 0},
    };
    // Only one fits a letter or A4 page; the page break keeps it so on longer paper.
    static const SectionDef inkJet[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 10770, "", NewPageAfter},
        {"PageFooter", PageFooter, 0},
    };
    // Taller than the plain dot-matrix band by 90, the same amount by which this layout's step
    // rows stand lower.
    static const SectionDef dotMatrixStock[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 7080},
        {"PageFooter", PageFooter, 0},
    };
    // Table, step places and bands belong together in threes. A mixed set would put the steps over
    // other controls or past the end of the band, and nothing here checks for that.
    if (kind != HalfSheet::InkJet) {
        if (kind == HalfSheet::DotMatrix)
            define(dotMatrix, TicketWithSteps(kDotMatrix, kDotMatrixSteps), "新細明體 14");
        else
            define(dotMatrixStock, TicketWithSteps(kDotMatrixStock, kDotMatrixStockSteps), "新細明體 14");
        // The paper comes from the caller's context, so the two dot-matrix kinds follow its
        // setting, while the ink-jet kind keeps the report's own page and sets just its margins.
        page.setHalfSheet(context_.halfSheetPaper);
        page.setMargins(400, 500, 200, 0);
    } else {
        define(inkJet, TicketWithSteps(kInkJet, kInkJetSteps), "新細明體 14");
        page.setMargins(400, 400, 200, 0);
    }
    // All three kinds use the same rows, whichever layout was chosen, so a column bound in one of
    // the tables has to be supplied by this one source.
    LoadTicketRows(*this, TicketSource::HalfSheet, context_.range);
}

// Fills the single band that holds the whole ticket. The shared fields come first, then what
// depends on the kind, then the remark widths and the outsourcing steps.
void HalfSheetTicket::format(Section& s) {
    if (s.name != u"Detail") return;
    const Report& r = *this;
    const bool downstream = FillCommonTicketFields(*this, s, context_);
    s["txt印件名稱1"].text = BreakJobName(ticketValue(r, "印件名稱1"));
    // True for both dot-matrix kinds, the one with paper stock included; the name covers more than
    // HalfSheet::DotMatrix.
    const bool dotMatrix = kind_ != HalfSheet::InkJet;
    if (dotMatrix) {
        // The dot-matrix tables hold this field twice in the same place, in a larger and a smaller
        // font, and both start hidden. Up to five characters use the larger one, six or more the
        // smaller, so exactly one is shown. The ink-jet table has no second field, which is why
        // this stays inside the test.
        const bool longKind = ticketValue(r, "用紙種類2").size() > 5;
        s["txt用紙種類2"].visible = !longKind;
        s["fld用紙種類2"].visible = longKind;
    }
    // Both texts are kept because two rules may need them: the quantity for all kinds, and below
    // it the caption for the kinds whose caption is not fixed.
    const QString finished = ticketValue(r, "成品數量"), contract = ticketValue(r, "頭手數量");
    s["fld成品數量"].text = FinishedQuantity(finished, contract, ticketValue(r, "頭手單位"));
    // Set for all three kinds, but just the stock layout has the number on the first remark line.
    // The other two give it room beside the sample, from 3420 to 6390, so their remark keeps its
    // full width.
    const QString plate = PlateText(ticketValue(r, "版號"));
    s["txt版號"].text = plate;
    if (kind_ == HalfSheet::DotMatrixStock) {
        // Fixed captions, 台數 as stored; the plate number narrows the first remark line.
        s["txt備註1"].width = plate.isEmpty() ? 9630 : 9630 - 3060;
        // The stock table is the one half-sheet layout with a unit field beside the actual and
        // spare counts, so this must stay inside the branch.
        s["txt來紙單位"].text = RunUnit(ticketValue(r, "來紙單位"));
        const QString due = ticketValue(r, "預交日期");
        // A missing due date hides the field and skips the date conversion, as on the full sheet.
        // The brackets around the weekday are plain labels and stay.
        s["txt預交日期"].visible = !due.isEmpty();
        s["txt預交日期"].text = due.isEmpty() ? QString() : DateInWords(due);
        // The stock text depends on paper category, kind, size, weight column and customer. The
        // arguments alternate between the 紙品 and 用紙 columns, all of them plain texts, so the
        // compiler would not notice two of them swapped.
        s["txt紙品庫存"].text = PaperStockText(ticketValue(r, "紙品類別"), ticketValue(r, "用紙種類2"),
                                               ticketValue(r, "紙品尺寸"), ticketValue(r, "用紙種類1"),
                                               ticketValue(r, "客戶代號"));
    } else {
        // These two tables leave the caption without text, because its wording depends on which of
        // the two quantities the order has. Caption and quantity are given the same values, so
        // they are chosen from the same data.
        s["lbl成品數量"].text = FinishedQuantityCaption(finished, contract);
        // The count is printed twice, on the actual row and again on the spare row. Neither field
        // is bound in these tables, since the stored text is formatted as an amount first.
        const QString forms = core::FormatAmountText(ticketValue(r, "台數"));
        s["txt台數"].text = forms;
        s["txt台數2"].text = forms;
    }
    // An empty cut size lets the printing size drop from 1485 to 1650, nearer the middle of its
    // cell. With a cut size it has to stay at 1485, where its height of 360 ends at 1845, exactly
    // where the cut size begins.
    const QString cut = CutSizeText(ticketValue(r, "裁切尺寸"));
    s["txt裁切尺寸"].text = cut;
    // The ink-jet ticket keeps the printing size where it is.
    if (dotMatrix) s["txt開數1"].top = cut.isEmpty() ? 1650 : 1485;
    // In all three tables the downstream name and telephone stand beside the third and fourth
    // remarks, starting at 7650. Shortened remarks end there, at 1080 + 6570; without the block
    // they run on to the frame at 10710. Moving the block in a table means choosing other remark
    // lines here.
    s["txt備註3"].width = downstream ? 6570 : 9630;
    s["txt備註4"].width = downstream ? 6570 : 9630;
    // Passes this ticket as both the source of the row and the owner of the section. The steps use
    // their own controls, so nothing set above is changed by this call.
    FillOutsourcingSteps(*this, s, context_);
}

} // namespace orders::tickets
