/*
 * Holds the fixed data that describes each printed statement form, and the lookups that pick one
 * form for a request. A row of kStatementLayouts joins a form's columns, order fields, heading,
 * footer, changes and geometry; several forms share one list and differ only by a short list of
 * changes. For printing work, a request is matched against kStatementChoices, which yields a form
 * name, and that name is then resolved to its row; finishing work goes straight to the last row.
 * All tables are constexpr with static lifetime, so the references, pointers and spans handed out
 * stay valid and the functions can be called in any order. The tables are tied together by name
 * strings and by row position, which the compiler doesn't check, so a renamed control or a moved
 * row must be followed through by hand.
 */
#include "billing/statement_layouts.h"

// The printed statement forms as data: each form's columns, heading, footer and
// positions, the description of every form, and the choice of form for a request.
// The layout that prints them: statement_layouts.cpp.

namespace billing {

namespace {

using report::Center;
using report::Field;
using report::Label;
using report::Left;
using report::Line;
using report::Right;

// --- Columns of each form (twips) --------------------------------------------

// Table 1, large type, without the customer's order number.
constexpr StatementColumn kStatementTable1Columns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 3465, Left, "", "品　　　　　　　名", 1305, 4050},
    {"txt印件名稱2", "印件名稱2", 4770, 585, Left, "", "", 0, 0},
    {"txt開數", "開數1", 5400, 1080, Left, "", "尺  寸", 5400, 1080},
    {"txt數量", "數量", 6525, 810, Right, "", "數  量", 6525, 810},
    {"txt單位", "單位", 7380, 540, Left, "", "單位", 7380, 540},
    {"txt單價", "單價", 7965, 720, Right, "", "單價", 7965, 720},
    {"txt正反色", "正反色", 8730, 720, Center, "#,##0.0", "正+反", 8730, 720},
    {"txt台數", "台數", 9450, 585, Right, "", "台", 9495, 540},
    {"txt小計", "小計", 10080, 900, Right, "#,##0", "金  額", 10080, 900},
};

// Table 1 with the customer's order number after the item name, large and small type.
constexpr StatementColumn kStatementTable1NoLargeColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2340, Left, "", "品　　　　　名", 1305, 2880},
    {"txt印件名稱2", "印件名稱2", 3645, 540, Left, "", "", 0, 0},
    {"txt下單號碼", "下單號碼", 4230, 1440, Left, "", "客戶單號", 4230, 1440},
    {"txt開數", "開數1", 5715, 990, Left, "", "尺  寸", 5715, 990},
    {"txt數量", "數量", 6750, 720, Right, "", "數  量", 6750, 720},
    {"txt單位", "單位", 7515, 540, Left, "", "單位", 7515, 540, Left},
    {"txt單價", "單價", 8100, 720, Right, "", "單 價", 8100, 720},
    {"txt正反色", "正反色", 8865, 675, Center, "#,##0.0", "正+反", 8865, 720},
    {"txt台數", "台數", 9540, 585, Right, "", "台", 9630, 495},
    {"txt小計", "小計", 10125, 855, Right, "#,##0", "金  額", 10170, 810},
};
// The number and quantity columns keep the order of the large-type list, but the date column
// shrinks from 1170 to 900 and the item name grows from 2340 to 3015. The item name's heading
// spans its own field and the 印件名稱2 field, which has a zero-width heading: 1035 + 3465 = 4500 =
// 4050 + 450. The same 3465 and 3015 stand in this form's description as the wide and narrow item
// widths, so change them together. The last column ends at 10170 + 810 = 10980, the right edge of
// a 10890-wide body starting at 90.
constexpr StatementColumn kStatementTable1NoSmallColumns[] = {
    {"fld訂單單號", "", 90, 900, Center, "", "日期-單號", 90, 900},
    {"txt品名", "品名", 1035, 3015, Left, "", "品　　　　　　　名", 1035, 3465},
    {"txt印件名稱2", "印件名稱2", 4050, 450, Left, "", "", 0, 0},
    {"txt下單號碼", "下單號碼", 4545, 1260, Left, "", "客戶單號", 4545, 1260},
    {"txt開數", "開數1", 5850, 990, Left, "", "尺  寸", 5850, 990},
    {"txt數量", "數量", 6840, 720, Right, "", "數  量", 6885, 720},
    {"txt單位", "單位", 7650, 495, Left, "", "單位", 7650, 495},
    {"txt單價", "單價", 8190, 720, Right, "", "單 價", 8190, 720},
    {"txt正反色", "正反色", 8955, 705, Center, "#,##0.0", "正+反", 8955, 720},
    {"txt台數", "台數", 9660, 465, Right, "", "台", 9720, 405},
    {"txt小計", "小計", 10170, 810, Right, "#,##0", "金  額", 10170, 810},
};
// Changes are keyed by control name and set only the properties that differ; the form itself
// passes no heading or footer list of its own. The designators must follow the declaration order
// of StatementChange's members, here name, width and font, or the initialiser won't compile.
constexpr StatementChange kStatementTable1NoLargeChanges[] = {
    {.name = "lbl稅額", .width = 1260},
    {.name = "lbl系統設定", .font = "新細明體 10"},
};

// Table 2, large type: table 1's nine columns narrowed for the customer's order number.
constexpr StatementColumn kStatementTable2LargeColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2340, Left, "", "品　　　　　名", 1305, 2880},
    {"txt印件名稱2", "印件名稱2", 3645, 540, Left, "", "", 0, 0},
    {"txt開數", "開數1", 4230, 990, Left, "", "尺  寸", 4230, 990},
    {"txt數量", "數量", 5265, 720, Right, "", "數  量", 5265, 720},
    {"txt單位", "單位", 6030, 540, Left, "", "單位", 6030, 540, Left},
    {"txt單價", "單價", 6615, 720, Right, "", "單 價", 6615, 720},
    {"txt正反色", "正反色", 7380, 675, Center, "#,##0.0", "正+反", 7380, 720},
    {"txt台數", "台數", 8055, 585, Right, "", "台", 8145, 495},
    {"txt小計", "小計", 8640, 855, Right, "#,##0", "金  額", 8685, 810},
    {"txt下單號碼", "下單號碼", 9540, 1440, Left, "", "客戶單號", 9540, 1440},
};
// Applies to table 2 in large type only when the customer's order number is printed. Without that
// number, the choice table sends table 2 to table 1's large form, which carries no changes, so an
// adjustment made here doesn't reach it.
constexpr StatementChange kStatementTable2LargeChanges[] = {
    {.name = "txt客戶全銜", .font = "新細明體 14.5"},
    {.name = "txt郵遞區號", .width = 1080},
    {.name = "lbl稅額", .width = 1260},
    {.name = "txt本期總計", .width = 1800},
};

// Table 2 in small type: the customer's order number last, 10-point lines.
constexpr StatementColumn kStatementTable2SmallColumns[] = {
    {"fld訂單單號", "", 90, 900, Center, "", "日期-單號", 90, 900},
    {"txt品名", "品名", 1035, 3465, Left, "", "品　　　　　　　名", 1035, 3465},
    {"txt印件名稱2", "印件名稱2", 4050, 450, Left, "", "", 0, 0},
    {"txt開數", "開數1", 4545, 990, Left, "", "尺  寸", 4545, 990},
    {"txt數量", "數量", 5580, 720, Right, "", "數  量", 5580, 720},
    {"txt單位", "單位", 6345, 495, Left, "", "單位", 6345, 495},
    {"txt單價", "單價", 6885, 720, Right, "", "單 價", 6885, 720},
    {"txt正反色", "正反色", 7650, 705, Center, "#,##0.0", "正+反", 7650, 720},
    {"txt台數", "台數", 8355, 465, Right, "", "台", 8415, 405},
    {"txt小計", "小計", 8865, 810, Right, "#,##0", "金  額", 8865, 810},
    {"txt下單號碼", "下單號碼", 9720, 1260, Left, "", "客戶單號", 9720, 1260},
};
// Tables 1 and 2 in small type without the customer's order number: 11-point lines.
constexpr StatementColumn kStatementSmallNoColumns[] = {
    {"fld訂單單號", "", 90, 990, Center, "", "日期-單號", 90, 990},
    {"txt品名", "品名", 1125, 4365, Left, "", "品　　　　　　　名", 1125, 4365},
    {"txt印件名稱2", "印件名稱2", 4950, 540, Left, "", "", 0, 0},
    {"txt開數", "開數1", 5535, 1125, Left, "", "尺  寸", 5535, 1125},
    {"txt數量", "數量", 6705, 720, Right, "", "數 量", 6705, 720},
    {"txt單位", "單位", 7425, 540, Center, "", "單位", 7425, 540, Center, 7470, 450},
    {"txt單價", "單價", 7965, 720, Right, "", "單 價", 7965, 720},
    {"txt正反色", "正反色", 8730, 810, Center, "#,##0.0", "正+反", 8730, 810},
    {"txt台數", "台數", 9540, 510, Right, "", "台", 9585, 450},
    {"txt小計", "小計", 10080, 900, Right, "#,##0", "金　額", 10080, 900},
};
// The small-type heading and footer (table 1 with the customer's order number), 11-point
// whatever the lines' size.
constexpr report::ControlDef kStatementSmallHeading[] = {
    {"H", "txt公司名稱", Field, 90, 0, 10890, 570, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 90, 540, 10890, 285, "新細明體 11", Center},
    {"H", "Label1", Label, 4320, 900, 2430, 540, "標楷體 18", Center, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1170, 1485, 1080, 270, "新細明體 11", Left, "郵遞區號", "", 1,
     report::Hidden},
    {"H", "lbl客戶名稱1", Label, 90, 1845, 1170, 270, "新細明體 11", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1170, 1845, 1080, 270, "新細明體 11", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2250, 1845, 180, 270, "新細明體 11", Left, "["},
    {"H", "txt客戶全銜", Field, 2610, 1800, 5760, 315, "新細明體 13", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8370, 1845, 180, 270, "新細明體 11", Left, "]"},
    {"H", "lbl頁次", Label, 8820, 1845, 1170, 270, "新細明體 11", Left, "頁　　次："},
    {"H", "txt頁次", Field, 9900, 1845, 1080, 270, "新細明體 11", Left},
    {"H", "lbl通訊地址", Label, 90, 2160, 1170, 270, "新細明體 11", Left, "通訊地址："},
    {"H", "txt地址", Field, 1170, 2160, 4950, 270, "新細明體 11", Left},
    {"H", "lbl統一編號", Label, 6120, 2160, 1440, 270, "新細明體 11", Left, "統一編號："},
    {"H", "txt統一編號", Field, 7200, 2160, 1620, 270, "新細明體 11", Left, "統一編號"},
    {"H", "lbl印表日", Label, 8820, 2160, 1170, 270, "新細明體 11", Left, "印表日期："},
    {"H", "txt印表日期", Field, 9900, 2160, 1080, 270, "新細明體 11", Left},
    {"H", "lbl聯絡人", Label, 90, 2475, 1080, 270, "新細明體 11", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1170, 2475, 1800, 270, "新細明體 11", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 2970, 2475, 1170, 270, "新細明體 11", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 4050, 2475, 2070, 270, "新細明體 11", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 6120, 2475, 1185, 270, "新細明體 11", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 7200, 2475, 1620, 270, "新細明體 11", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 8820, 2475, 1170, 270, "新細明體 11", Left, "請款年月："},
    {"H", "fld請款年月", Field, 9900, 2475, 1080, 270, "新細明體 11", Left},
};
// Four forms use this list: both small-type forms of table 1, the small form of table 2 and the
// form of table 6. The hidden pair lbl統編 and txt統編 occupies exactly the place of lbl前期未收 and
// txt前期未收 (3780 and 4860, both at 450), so only one of the two pairs can be shown without
// overprinting. Moving one pair means moving the other. The amount fields, such as txt合計 and
// txt總計, name no data field here, unlike txt收款方式, so their values have to be supplied by code that
// knows these control names.
constexpr report::ControlDef kStatementSmallFooter[] = {
    {"F", "line8", Line, 90, 0, 10890, 0, "", Left, "", "", 2, report::Hidden},
    {"F", "lbl合計", Label, 90, 90, 1260, 270, "新細明體 11", Left, "合　　計："},
    {"F", "txt合計", Field, 1170, 90, 1890, 270, "新細明體 11", Left},
    {"F", "lbl稅額", Label, 3780, 90, 1260, 270, "新細明體 11", Left, "稅　　額："},
    {"F", "txt稅額", Field, 4860, 90, 1890, 270, "新細明體 11", Left},
    {"F", "lbl總計", Label, 7470, 90, 1260, 270, "新細明體 11", Left, "總　　計："},
    {"F", "txt總計", Field, 8640, 60, 2160, 315, "新細明體 12", Left},
    {"F", "lbl收款方式", Label, 90, 450, 1260, 270, "新細明體 11", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1170, 450, 2610, 270, "新細明體 11", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 3780, 450, 1260, 270, "新細明體 11", Left, "前期未收："},
    {"F", "txt前期未收", Field, 4860, 450, 1890, 270, "新細明體 11", Left},
    {"F", "lbl本期總計", Label, 7470, 450, 1260, 270, "新細明體 11", Left, "本期總計："},
    {"F", "txt本期總計", Field, 8640, 420, 2160, 315, "新細明體 12", Left},
    {"F", "lbl統編", Label, 3780, 450, 1260, 270, "新細明體 11", Left, "統一編號：", "", 1, report::Hidden},
    {"F", "txt統編", Field, 4860, 450, 1890, 270, "新細明體 11", Left, "統一編號", "", 1, report::Hidden},
    {"F", "Line6", Line, 90, 810, 10890, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 90, 900, 7740, 270, "新細明體 11", Left},
    {"F", "lbl系統設定", Label, 7830, 900, 3150, 270, "新細明體 10", Right},
    {"F", "txt請款備註", Field, 90, 1170, 10890, 270, "新細明體 11", Left},
};
// Shared by table 2's small form and table 6's form, so an edit here alters both. The customer
// name starts 180 further left, directly after the opening bracket (2250 + 180 = 2430), and gains
// the same 180 in width. Its right edge therefore stays at 2430 + 5940 = 8370, where the closing
// bracket lbl客戶名稱3 begins; changing left or width alone would open a gap or run over the bracket.
constexpr StatementChange kStatementTable2SmallChanges[] = {
    {.name = "lbl客戶名稱1", .width = 1260},
    {.name = "txt客戶全銜", .left = 2430, .width = 5940},
    {.name = "lbl傳真號碼", .width = 1170},
    {.name = "txt總計", .font = "新細明體 12 bold"},
    {.name = "txt本期總計", .font = "新細明體 12 bold"},
};
// txt總計 and txt本期總計 are each listed twice, once for the font and once for the position, so both
// entries have to take effect; stopping at the first match would lose the move. The middle block
// moves right by 90 (3780 to 3870, 4860 to 4950), and lbl統編 and txt統編 move with it to keep sharing
// the place of the 前期未收 pair. The totals on the right start at 8730 instead of 8640 but lose 90 in
// width, so they still end at 8730 + 2070 = 10800.
constexpr StatementChange kStatementSmallNoChanges[] = {
    {.name = "lbl傳真號碼", .width = 1170},
    {.name = "txt總計", .font = "新細明體 12 bold"},
    {.name = "txt本期總計", .font = "新細明體 12 bold"},
    {.name = "lbl稅額", .left = 3870},
    {.name = "txt稅額", .left = 4950},
    {.name = "lbl前期未收", .left = 3870},
    {.name = "txt前期未收", .left = 4950},
    {.name = "lbl統編", .left = 3870},
    {.name = "txt統編", .left = 4950},
    {.name = "lbl總計", .left = 7650},
    {.name = "txt總計", .left = 8730, .width = 2070},
    {.name = "lbl本期總計", .left = 7650},
    {.name = "txt本期總計", .left = 8730, .width = 2070},
    {.name = "Line6", .weight = 3},
};
// Used by three forms: table 1 small with the order number, table 2 small and table 6. underTop
// lies 15 above headerHeight (3150 against 3165), and the two should move together. addressWide is
// the address width for the case where the tax id leaves the heading: from txt地址 at 1170 it
// reaches 1170 + 7650 = 8820, the left edge of lbl印表日, so it takes over the whole space of lbl統一編號
// and txt統一編號. A larger value would run into the print date.
constexpr StatementGeometry kStatementSmallGeometry = {.headerHeight = 3165,
                                                       .headHeight = 270,
                                                       .underTop = 3150,
                                                       .fieldHeight = 270,
                                                       .lineHigh = 405,
                                                       .lineLow = 360,
                                                       .separatorTop = 360,
                                                       .addressWide = 7650};
// Differs from kStatementSmallGeometry by one step of 45, applied to three values at once:
// headHeight 270 to 315, underTop 3150 to 3195 and headerHeight 3165 to 3210. Because they move
// together, underTop minus headHeight remains 2880 and the 15 between underTop and headerHeight is
// kept. Changing only one of them would shift the column headings against the rule beneath them or
// against the end of the header.
constexpr StatementGeometry kStatementSmallNoGeometry = {.headerHeight = 3210,
                                                         .headHeight = 315,
                                                         .underTop = 3195,
                                                         .fieldHeight = 270,
                                                         .lineHigh = 405,
                                                         .lineLow = 360,
                                                         .separatorTop = 360,
                                                         .addressWide = 7650};

// Table 3, 11-point over 180 … 10710: the heading once per statement under a "P." band.
constexpr StatementColumn kStatementTable3Columns[] = {
    {"fld訂單單號", "", 180, 990, Left, "", "日期-單號", 180, 990},
    {"txt品名", "品名", 1215, 3960, Left, "", "品　　　　　　　名", 1215, 4455},
    {"txt印件名稱2", "印件名稱2", 5175, 540, Left, "", "", 0, 0},
    {"txt開數", "開數1", 5715, 1170, Left, "", "尺  寸", 5715, 1170},
    {"txt數量", "數量", 6930, 720, Right, "", "數 量", 6930, 720},
    {"txt單位", "單位", 7695, 495, Left, "", "單位", 7650, 540, Center, 7695, 450},
    {"txt單價", "單價", 8190, 630, Right, "", "單 價", 8190, 630},
    {"txt正反色", "正反色", 8865, 630, Center, "#,##0.0", "正+反", 8865, 630},
    {"txt台數", "台數", 9495, 405, Right, "", "台", 9540, 360, Center, 9525, 375},
    {"txt小計", "小計", 9900, 810, Right, "#,##0", "金  額", 9945, 765},
};
// The customer's order number, when printed, under "備　註".
constexpr StatementColumn kStatementTable3NoColumns[] = {
    {"fld訂單單號", "", 180, 945, Center, "", "日期-單號", 180, 990, Left, 180, 945},
    {"txt品名", "品名", 1170, 2880, Left, "", "品　　　　　　　名", 1170, 3330},
    {"txt印件名稱2", "印件名稱2", 4050, 495, Left, "", "", 0, 0},
    {"txt開數", "開數1", 4545, 1035, Left, "", "尺  寸", 4545, 990},
    {"txt數量", "數量", 5580, 720, Right, "", "數 量", 5580, 720},
    {"txt單位", "單位", 6345, 495, Left, "", "單位", 6300, 540, Center, 6345, 450},
    {"txt單價", "單價", 6840, 630, Right, "", "單 價", 6840, 630},
    {"txt正反色", "正反色", 7515, 630, Center, "#,##0.0", "正+反", 7515, 630},
    {"txt台數", "台數", 8145, 405, Right, "", "台", 8190, 360, Center, 8175, 375},
    {"txt小計", "小計", 8550, 765, Right, "#,##0", "金  額", 8595, 720},
    {"txt下單號碼", "下單號碼", 9360, 1350, Left, "", "備　註", 9360, 1350},
};
// Both table 3 forms use this list without changes, so it must suit the columns with and without
// the order number. It has no page number controls, unlike the other heading lists here, so code
// that fills a page number can't assume one exists. The customer name fits between the brackets:
// 2430 + 6300 = 8730, where lbl客戶名稱3 starts. The address likewise ends at 1260 + 4590 = 5850, the
// left edge of the tax id label.
constexpr report::ControlDef kStatementTable3Heading[] = {
    {"H", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 180, 540, 10530, 285, "", Center},
    {"H", "Label1", Label, 4230, 900, 2430, 540, "18", Center, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1260, 1485, 1080, 270, "", Left, "郵遞區號", "", 1, report::Hidden},
    {"H", "lbl客戶名稱1", Label, 180, 1845, 1170, 270, "", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1260, 1845, 990, 270, "", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2250, 1845, 180, 270, "", Left, "["},
    {"H", "txt客戶全銜", Field, 2430, 1800, 6300, 315, "新細明體 13", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8730, 1845, 180, 270, "", Left, "]"},
    {"H", "lbl通訊地址", Label, 180, 2160, 1170, 270, "", Left, "通訊地址："},
    {"H", "txt地址", Field, 1260, 2160, 4590, 270, "", Left},
    {"H", "lbl統一編號", Label, 5850, 2160, 1440, 270, "", Left, "統一編號："},
    {"H", "txt統一編號", Field, 6930, 2160, 1620, 270, "", Left, "統一編號"},
    {"H", "lbl印表日", Label, 8550, 2160, 1170, 270, "", Left, "印表日期："},
    {"H", "txt印表日期", Field, 9630, 2160, 1080, 270, "", Left},
    {"H", "lbl聯絡人", Label, 180, 2475, 1080, 270, "", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1260, 2475, 1440, 270, "", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 2700, 2475, 1170, 270, "", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 3780, 2475, 2070, 270, "", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 5850, 2475, 1170, 270, "", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 6930, 2475, 1620, 270, "", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 8550, 2475, 1170, 270, "", Left, "請款年月："},
    {"H", "fld請款年月", Field, 9630, 2475, 1080, 270, "", Left},
};
// Laid out for a body from 180 to 10710, so the positions can't be swapped with those of the
// 90-based footers. The note and the system text share one row without overlap: 180 + 7470 = 7650,
// where lbl系統設定 starts, and 7650 + 3060 = 10710. As in the small-type footer, the hidden lbl統編
// pair lies on top of the 前期未收 pair at 3960 and 5040, and only one pair may be visible.
constexpr report::ControlDef kStatementTable3Footer[] = {
    {"F", "line8", Line, 180, 0, 10530, 0, "", Left, "", "", 2, report::Hidden},
    {"F", "lbl合計", Label, 180, 90, 1260, 270, "", Left, "合　　計："},
    {"F", "txt合計", Field, 1260, 90, 1980, 270, "", Left},
    {"F", "lbl稅額", Label, 3960, 90, 1350, 270, "", Left, "稅　　額："},
    {"F", "txt稅額", Field, 5040, 90, 1980, 270, "", Left},
    {"F", "lbl總計", Label, 7740, 90, 1260, 270, "", Left, "總　　計："},
    {"F", "txt總計", Field, 8820, 60, 1890, 315, "新細明體 12", Left},
    {"F", "lbl收款方式", Label, 180, 450, 1260, 270, "", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1260, 450, 2610, 270, "", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 3960, 450, 1260, 270, "", Left, "前期未收："},
    {"F", "txt前期未收", Field, 5040, 450, 1980, 270, "", Left},
    {"F", "lbl本期總計", Label, 7740, 450, 1260, 270, "", Left, "本期總計："},
    {"F", "txt本期總計", Field, 8820, 420, 1890, 315, "新細明體 12", Left},
    {"F", "lbl統編", Label, 3960, 450, 1260, 270, "", Left, "統一編號：", "", 1, report::Hidden},
    {"F", "txt統編", Field, 5040, 450, 1980, 270, "", Left, "統一編號", "", 1, report::Hidden},
    {"F", "Line6", Line, 180, 810, 10530, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 180, 900, 7470, 270, "", Left},
    {"F", "lbl系統設定", Label, 7650, 900, 3060, 270, "", Right},
    {"F", "txt請款備註", Field, 180, 1170, 10530, 270, "", Left},
};
// Serves both table 3 forms, the only ones that set bandHeight, in line with the flag in their
// descriptions that prints the heading once per statement. ruleLeft repeats the 180 left margin of
// the columns, and noteWidth repeats the width of txt客戶請款說明 in the footer (7470); these values are
// written twice and must be kept equal. addressWide is left at the struct's default here, whereas
// the forms without a tax id move write 0 explicitly.
constexpr StatementGeometry kStatementTable3Geometry = {.headerHeight = 3165,
                                                        .bandHeight = 735,
                                                        .ruleLeft = 180,
                                                        .headHeight = 270,
                                                        .underTop = 3150,
                                                        .fieldHeight = 270,
                                                        .lineHigh = 375,
                                                        .lineLow = 360,
                                                        .separatorTop = 360,
                                                        .noteWidth = 7470};

// Table 4, landscape over 90 … 14760: paper kinds and colour (or finished quantity) once per order.
constexpr StatementColumn kStatementLandscapeColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 4410, Left, "", "品　　　　　　　名", 1305, 4410},
    {"txt開數", "開數1", 5775, 1100, Left, "", "尺  寸", 5775, 1095},
    {"txt來紙種類", "", 6930, 1800, Left, "", "來紙種類", 6930, 1800},
    {"txt顏色", "顏色", 8775, 1440, Left, "", "顏　色", 8775, 1440},
    {"txt數量", "數量", 10260, 810, Right, "", "數  量", 10260, 810},
    {"txt單位", "單位", 11070, 540, Left, "", "單位", 11070, 540, Left},
    {"txt單價", "單價", 11610, 720, Right, "", "單 價", 11610, 720},
    {"txt正反色", "正反色", 12375, 720, Center, "#,##0.0", "正+反", 12375, 720},
    {"txt台數", "台數", 13140, 615, Right, "", "台", 13140, 615},
    {"txt小計", "小計", 13815, 945, Right, "#,##0", "金  額", 13815, 945},
};
// With the customer's order number after the item name.
constexpr StatementColumn kStatementLandscapeNoColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2970, Left, "", "品　　　　　　　名", 1305, 2970},
    {"txt下單號碼", "下單號碼", 4320, 1530, Left, "", "客戶單號", 4320, 1530},
    {"txt開數", "開數1", 5895, 1080, Left, "", "尺  寸", 5895, 1080},
    {"txt來紙種類", "", 7020, 1800, Left, "", "來紙種類", 7020, 1800},
    {"txt顏色", "顏色", 8865, 1440, Left, "", "顏　色", 8865, 1440},
    {"txt數量", "數量", 10350, 810, Right, "", "數  量", 10350, 810},
    {"txt單位", "單位", 11160, 540, Left, "", "單位", 11160, 540, Left, 11205, 450},
    {"txt單價", "單價", 11700, 720, Right, "", "單 價", 11700, 720},
    {"txt正反色", "正反色", 12465, 720, Center, "#,##0.0", "正+反", 12465, 720},
    {"txt台數", "台數", 13230, 540, Right, "", "台", 13230, 540},
    {"txt小計", "小計", 13815, 945, Right, "#,##0", "金  額", 13815, 945},
};
// Drawn for the landscape form without the order number; the form with it reuses the list and
// adjusts it through kStatementLandscapeNoChanges. Any edit here therefore reaches both, except
// for properties that the changes override. The page number field is called fld頁次, as on the
// finishing form, while the small-type and table 5 headings call it txt頁次, so code that fills it
// by name has to know both. The address ends at 1350 + 6480 = 7830, where the tax id label starts.
constexpr report::ControlDef kStatementLandscapeHeading[] = {
    {"H", "txt公司名稱", Field, 90, 0, 14670, 570, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 90, 540, 14670, 285, "新細明體 11", Center},
    {"H", "Label1", Label, 6120, 900, 2430, 540, "標楷體 18", Center, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1350, 1485, 1170, 315, "", Left, "郵遞區號", "", 1, report::Hidden},
    {"H", "lbl客戶名稱1", Label, 90, 1800, 1260, 315, "", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1350, 1800, 1185, 315, "", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2520, 1800, 180, 315, "", Left, "["},
    {"H", "txt客戶全銜", Field, 2700, 1755, 5760, 315, "新細明體 14", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8460, 1800, 180, 315, "", Left, "]"},
    {"H", "lbl頁次", Label, 12150, 1800, 1260, 315, "", Left, "頁　　次："},
    {"H", "fld頁次", Field, 13410, 1800, 1350, 315, "", Left},
    {"H", "lbl通訊地址", Label, 90, 2115, 1260, 315, "", Left, "通訊地址："},
    {"H", "txt地址", Field, 1350, 2115, 6480, 315, "", Left},
    {"H", "lbl統一編號", Label, 7830, 2115, 1440, 315, "", Left, "統一編號："},
    {"H", "txt統一編號", Field, 9090, 2115, 2970, 315, "", Left, "統一編號"},
    {"H", "lbl印表日", Label, 12150, 2115, 1260, 315, "", Left, "印表日期："},
    {"H", "txt印表日期", Field, 13410, 2115, 1350, 315, "", Left},
    {"H", "lbl聯絡人", Label, 90, 2430, 1260, 315, "", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1350, 2430, 2070, 315, "", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 3510, 2430, 1275, 315, "", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 4785, 2430, 2970, 315, "", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 7830, 2430, 1260, 315, "", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 9090, 2430, 2970, 315, "", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 12150, 2430, 1260, 315, "", Left, "請款年月："},
    {"H", "fld請款年月", Field, 13410, 2430, 1350, 315, "", Left},
};
// One list covers heading and footer controls alike, so names must be unique across the two.
// Neighbouring changes depend on each other: the customer name grows to 6120 and ends at 2700 +
// 6120 = 8820, which is why the closing bracket moves to 8820; the address grows to 6570 and ends
// at 1350 + 6570 = 7920, the new left edge of the tax id label. In the footer, the note ends at 90
// + 11520 = 11610, where lbl系統設定 now begins, and that label still ends at 14760.
constexpr StatementChange kStatementLandscapeNoChanges[] = {
    {.name = "Label1", .left = 6210},
    {.name = "txt郵遞區號", .height = 270},
    {.name = "txt客戶代號", .width = 1170},
    {.name = "txt客戶全銜", .top = 1770, .width = 6120},
    {.name = "lbl客戶名稱3", .left = 8820},
    {.name = "txt地址", .width = 6570},
    {.name = "lbl統一編號", .left = 7920, .width = 1260},
    {.name = "txt統一編號", .left = 9180, .width = 2880},
    {.name = "txt聯絡人", .width = 2265},
    {.name = "lbl聯絡電話", .left = 3690, .width = 1260},
    {.name = "txt聯絡電話", .left = 4950, .width = 2880},
    {.name = "lbl傳真號碼", .left = 7920},
    {.name = "txt傳真號碼", .left = 9180, .width = 2880},
    {.name = "txt合計", .width = 2160},
    {.name = "lbl稅額", .width = 1260},
    {.name = "txt稅額", .width = 2070},
    {.name = "txt總計", .font = "新細明體 14 bold"},
    {.name = "txt收款方式", .width = 2520},
    {.name = "txt本期總計", .font = "新細明體 14 bold"},
    {.name = "txt客戶請款說明", .width = 11520},
    {.name = "lbl系統設定", .left = 11610, .width = 3150, .font = "新細明體 10"},
};
// The landscape footer has no moved tax id.
constexpr report::ControlDef kStatementLandscapeFooter[] = {
    {"F", "line8", Line, 90, 0, 14670, 0, "", Left, "", "", 2, report::Hidden},
    {"F", "lbl合計", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"F", "txt合計", Field, 1350, 90, 2070, 270, "", Left},
    {"F", "lbl稅額", Label, 5760, 90, 1350, 270, "", Left, "稅　　額："},
    {"F", "txt稅額", Field, 7020, 90, 2160, 270, "", Left},
    {"F", "lbl總計", Label, 11520, 90, 1260, 270, "", Left, "總　　計："},
    {"F", "txt總計", Field, 12780, 60, 1980, 315, "新細明體 14", Left},
    {"F", "lbl收款方式", Label, 90, 450, 1260, 270, "", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1350, 450, 2610, 270, "", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 5760, 450, 1260, 270, "", Left, "前期未收："},
    {"F", "txt前期未收", Field, 7020, 450, 2070, 270, "", Left},
    {"F", "lbl本期總計", Label, 11520, 450, 1260, 270, "", Left, "本期總計："},
    {"F", "txt本期總計", Field, 12780, 420, 1980, 315, "新細明體 14", Left},
    {"F", "Line6", Line, 90, 810, 14670, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 90, 900, 11610, 270, "新細明體 11", Left},
    {"F", "lbl系統設定", Label, 11700, 900, 3060, 270, "", Right},
    {"F", "txt請款備註", Field, 90, 1170, 14670, 270, "新細明體 11", Left},
};
// noteWidth repeats the width of txt客戶請款說明 in the landscape footer. addressWide has to stay 0 as
// long as that footer lacks lbl統編 and txt統編, because a tax id taken out of the heading would have
// nowhere to go. The members not named here keep the defaults of StatementGeometry, so a change to
// those defaults also changes the landscape forms.
constexpr StatementGeometry kStatementLandscapeGeometry = {
    .lineHigh = 420, .lineLow = 405, .noteWidth = 11610, .addressWide = 0};
// The same values except for noteWidth, which is 90 smaller because kStatementLandscapeNoChanges
// narrows txt客戶請款說明 to 11520. Keep the two figures equal: with 11610 the note would end at 11700,
// past the system text that this form moves to 11610.
constexpr StatementGeometry kStatementLandscapeNoGeometry = {
    .lineHigh = 420, .lineLow = 405, .noteWidth = 11520, .addressWide = 0};

// Table 5 in 11-point: eleven columns, 客戶單號 after the item name, 成品數量 after the size.
constexpr StatementColumn kStatementTable5Columns[] = {
    {"fld訂單單號", "", 90, 990, Center, "", "日期-單號", 90, 990},
    {"txt品名", "品名", 1125, 2250, Left, "", "品　　　　　名", 1125, 2250},
    {"txt下單號碼", "下單號碼", 3420, 1350, Left, "", "客戶單號", 3420, 1350},
    {"txt開數", "開數1", 4815, 900, Left, "", "尺  寸", 4815, 900},
    {"txt成品數量", "成品數量", 5760, 1080, Left, "", "成品數量", 5760, 1080},
    {"txt數量", "數量", 6885, 720, Right, "", "數  量", 6885, 720},
    {"txt單位", "單位", 7605, 540, Center, "", "單位", 7605, 540, Center, 7650, 450},
    {"txt單價", "單價", 8145, 720, Right, "", "單 價", 8145, 720},
    {"txt正反色", "正反色", 8910, 720, Center, "#,##0.0", "正+反", 8910, 720},
    {"txt台數", "台數", 9630, 495, Right, "", "台", 9675, 450},
    {"txt小計", "小計", 10170, 810, Right, "#,##0", "金  額", 10170, 810},
};
// The third row sits at 2460, 15 higher than on the other portrait forms, so it ends at 2730 and
// clears the rule that this form's geometry sets at 2790. The customer name box is 360 high for
// its larger type and ends at 1800 + 360 = 2160, exactly where the address row begins; a taller
// box would cut into that row. Across, it ends at 2430 + 6030 = 8460, the left edge of the closing
// bracket.
constexpr report::ControlDef kStatementTable5Heading[] = {
    {"H", "txt公司名稱", Field, 90, 0, 10890, 570, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 90, 540, 10890, 285, "新細明體 11", Center},
    {"H", "Label1", Label, 4320, 900, 2430, 540, "標楷體 18", Center, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1170, 1485, 1080, 270, "", Left, "郵遞區號", "", 1, report::Hidden},
    {"H", "lbl客戶名稱1", Label, 90, 1845, 1260, 270, "", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1170, 1845, 1080, 270, "", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2250, 1845, 180, 270, "", Left, "["},
    {"H", "txt客戶全銜", Field, 2430, 1800, 6030, 360, "新細明體 14", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8460, 1845, 180, 270, "", Left, "]"},
    {"H", "lbl頁次", Label, 8820, 1845, 1170, 270, "", Left, "頁　　次："},
    {"H", "txt頁次", Field, 9900, 1845, 1080, 270, "", Left},
    {"H", "lbl通訊地址", Label, 90, 2160, 1260, 270, "", Left, "通訊地址："},
    {"H", "txt地址", Field, 1170, 2160, 4950, 270, "", Left},
    {"H", "lbl統一編號", Label, 6120, 2160, 1440, 270, "", Left, "統一編號："},
    {"H", "txt統一編號", Field, 7200, 2160, 1620, 270, "", Left, "統一編號"},
    {"H", "lbl印表日", Label, 8820, 2160, 1170, 270, "", Left, "印表日期："},
    {"H", "txt印表日期", Field, 9900, 2160, 1080, 270, "", Left},
    {"H", "lbl聯絡人", Label, 90, 2460, 1080, 270, "", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1170, 2460, 1800, 270, "", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 2970, 2460, 1260, 270, "", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 4050, 2460, 2070, 270, "", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 6120, 2460, 1260, 270, "", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 7200, 2460, 1620, 270, "", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 8820, 2460, 1260, 270, "", Left, "請款年月："},
    {"H", "fld請款年月", Field, 9900, 2460, 1080, 270, "", Left},
};
// No closing rule above the totals: table 5 always rules every line.
constexpr report::ControlDef kStatementTable5Footer[] = {
    {"F", "lbl合計", Label, 90, 90, 1260, 270, "", Left, "合　　計："},
    {"F", "txt合計", Field, 1170, 90, 2160, 270, "", Left},
    {"F", "lbl稅額", Label, 3870, 90, 1260, 270, "", Left, "稅　　額："},
    {"F", "txt稅額", Field, 4950, 90, 2160, 270, "", Left},
    {"F", "lbl總計", Label, 7650, 90, 1260, 270, "", Left, "總　　計："},
    {"F", "txt總計", Field, 8730, 60, 2070, 315, "新細明體 12", Left},
    {"F", "lbl收款方式", Label, 90, 450, 1260, 270, "", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1170, 450, 2700, 270, "", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 3870, 450, 1260, 270, "", Left, "前期未收："},
    {"F", "txt前期未收", Field, 4950, 450, 1890, 270, "", Left},
    {"F", "lbl本期總計", Label, 7650, 450, 1260, 270, "", Left, "本期總計："},
    {"F", "txt本期總計", Field, 8730, 420, 2070, 315, "新細明體 12", Left},
    {"F", "lbl統編", Label, 3870, 450, 1260, 270, "", Left, "統一編號：", "", 1, report::Hidden},
    {"F", "txt統編", Field, 4950, 450, 1890, 270, "", Left, "統一編號", "", 1, report::Hidden},
    {"F", "Line6", Line, 90, 810, 10890, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 90, 900, 7740, 270, "", Left},
    {"F", "lbl系統設定", Label, 7830, 900, 3150, 270, "", Right},
    {"F", "txt請款備註", Field, 90, 1170, 10890, 270, "", Left},
};
// lineHigh and lineLow are equal, so the line height is 375 whichever of the two applies. That
// fits a form that rules every line: separatorTop 360 lies inside the line, 15 above its end, and
// a line lower than 360 would leave the rule outside it. addressWide lets the address reach 1170 +
// 7650 = 8820, up to the print date label, once the tax id has left the heading for the hidden
// lbl統編 pair in the footer.
constexpr StatementGeometry kStatementTable5Geometry = {.headerHeight = 3165,
                                                        .ruleTop = 2790,
                                                        .headHeight = 270,
                                                        .underTop = 3150,
                                                        .fieldHeight = 270,
                                                        .lineHigh = 375,
                                                        .lineLow = 375,
                                                        .separatorTop = 360,
                                                        .addressWide = 7650};

// Table 6: table 2 in small type with the plate description between size and quantity.
constexpr StatementColumn kStatementTable6Columns[] = {
    {"fld訂單單號", "", 90, 900, Center, "", "日期-單號", 90, 900},
    {"txt品名", "品名", 1035, 2070, Left, "", "品　　　　　　　名", 1035, 2520},
    {"txt印件名稱2", "印件名稱2", 3105, 450, Left, "", "", 0, 0},
    {"txt開數", "開數1", 3600, 990, Left, "", "尺  寸", 3600, 990},
    {"txt版別說明", "版別說明", 4635, 900, Left, "", "版別說明", 4635, 900},
    {"txt數量", "數量", 5580, 720, Right, "", "數  量", 5580, 720},
    {"txt單位", "單位", 6345, 495, Left, "", "單位", 6345, 495},
    {"txt單價", "單價", 6885, 720, Right, "", "單 價", 6885, 720},
    {"txt正反色", "正反色", 7650, 705, Center, "#,##0.0", "正+反", 7650, 720},
    {"txt台數", "台數", 8355, 465, Right, "", "台", 8415, 405},
    {"txt小計", "小計", 8865, 810, Right, "#,##0", "金  額", 8865, 810},
    {"txt下單號碼", "下單號碼", 9720, 1260, Left, "", "客戶單號", 9720, 1260, Center, 9765, 1260},
};

// Finishing work, 11-point over 180 … 10710; the line's fields sit 110 down.
constexpr StatementColumn kStatementFinishingColumns[] = {
    // Number, date (115/12/17) and job name each keep a gap, so they never print as one run.
    {"txt訂單單號", "訂單單號", 180, 1035, Left, "", "訂單單號", 180, 1035},
    {"txt日期", "", 1260, 990, Center, "", "日期", 1260, 990},
    {"txt印件名稱", "印件名稱", 2295, 3960, Left, "", "印件名稱", 2295, 3960},
    {"txt數量", "數量", 6300, 810, Right, "", "數量", 6300, 810},
    {"txt單位", "單位", 7155, 540, Left, "", "單位", 7155, 540},
    {"txt單價", "單價", 7740, 810, Right, "", "單價", 7740, 810},
    {"txt小計", "小計", 8595, 900, Right, "#,##0", "小計", 8595, 900},
    {"txt備註", "備註", 9540, 1170, Left, "", "備註", 9540, 1170},
};
// Widths the form leaves open run to the next control's left edge.
constexpr report::ControlDef kStatementFinishingHeading[] = {
    {"H", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"H", "txt公司地址", Field, 180, 540, 10530, 285, "", Center},
    {"H", "Label1", Label, 4230, 900, 2430, 540, "", Left, "請款明細表"},
    {"H", "txt郵遞區號", Field, 1260, 1485, 1170, 270, "", Left, "郵遞區號", "", 1, report::Hidden},
    {"H", "lbl客戶名稱1", Label, 180, 1845, 1080, 270, "", Left, "客戶名稱："},
    {"H", "txt客戶代號", Field, 1260, 1845, 1170, 270, "", Left, "客戶代號"},
    {"H", "lbl客戶名稱2", Label, 2430, 1845, 180, 270, "", Left, "["},
    {"H", "txt客戶全銜", Field, 2610, 1800, 5760, 360, "新細明體 13", Left, "客戶全銜", "", 1,
     report::PartyName},
    {"H", "lbl客戶名稱3", Label, 8370, 1845, 180, 270, "", Left, "]"},
    {"H", "lbl頁次", Label, 8550, 1845, 1080, 270, "", Left, "頁　　次："},
    {"H", "fld頁次", Field, 9630, 1845, 1080, 270, "", Left},
    {"H", "lbl通訊地址", Label, 180, 2160, 1080, 270, "", Left, "通訊地址："},
    {"H", "txt地址", Field, 1260, 2160, 4590, 270, "", Left},
    {"H", "lbl統一編號", Label, 5850, 2160, 1080, 270, "", Left, "統一編號："},
    {"H", "txt統一編號", Field, 6930, 2160, 1620, 270, "", Left, "統一編號"},
    {"H", "lbl印表日", Label, 8550, 2160, 1080, 270, "", Left, "印表日期："},
    {"H", "txt印表日期", Field, 9630, 2160, 1080, 270, "", Left},
    {"H", "lbl聯絡人", Label, 180, 2475, 1080, 270, "", Left, "聯  絡  人："},
    {"H", "txt聯絡人", Field, 1260, 2475, 1530, 270, "", Left, "聯絡人"},
    {"H", "lbl聯絡電話", Label, 2790, 2475, 1080, 270, "", Left, "聯絡電話："},
    {"H", "txt聯絡電話", Field, 3870, 2475, 1980, 270, "", Left, "電話1"},
    {"H", "lbl傳真號碼", Label, 5850, 2475, 1080, 270, "", Left, "傳真號碼："},
    {"H", "txt傳真號碼", Field, 6930, 2475, 1620, 270, "", Left, "傳真號碼"},
    {"H", "lbl請款月", Label, 8550, 2475, 1080, 270, "", Left, "請款年月："},
    {"H", "fld請款年月", Field, 9630, 2475, 1080, 270, "", Left},
};
// Has neither a line8 nor a lbl統編 pair, so code that shows or hides these controls by name must
// cope with their absence on this form. The right-hand amounts end at 8730 + 1980 = 10710, the
// edge of the body. The note's width of 7470 is repeated as noteWidth in the geometry below and
// leaves the rest of the row, from 7650, to lbl系統設定.
constexpr report::ControlDef kStatementFinishingFooter[] = {
    {"F", "lbl合計", Label, 180, 90, 1080, 270, "", Left, "合　　計："},
    {"F", "txt合計", Field, 1260, 90, 1980, 270, "", Left},
    {"F", "lbl稅額", Label, 3960, 90, 1080, 270, "", Left, "稅　　額："},
    {"F", "txt稅額", Field, 5040, 90, 1980, 270, "", Left},
    {"F", "lbl總計", Label, 7650, 90, 1080, 270, "", Left, "總　　計："},
    {"F", "txt總計", Field, 8730, 60, 1980, 315, "新細明體 12", Left},
    {"F", "lbl收款方式", Label, 180, 450, 1080, 270, "", Left, "收款方式："},
    {"F", "txt收款方式", Field, 1260, 450, 2610, 270, "", Left, "收款方式"},
    {"F", "lbl前期未收", Label, 3960, 450, 1080, 270, "", Left, "前期未收："},
    {"F", "txt前期未收", Field, 5040, 450, 1980, 270, "", Left},
    {"F", "lbl本期總計", Label, 7650, 450, 1080, 270, "", Left, "本期總計："},
    {"F", "txt本期總計", Field, 8730, 420, 1980, 315, "新細明體 12", Left},
    {"F", "Line6", Line, 180, 810, 10530, 0, "", Left, "", "", 2},
    {"F", "txt客戶請款說明", Field, 180, 900, 7470, 270, "", Left},
    {"F", "lbl系統設定", Label, 7650, 900, 3060, 270, "", Right},
    {"F", "txt請款備註", Field, 180, 1170, 10530, 270, "", Left},
};
// No tax-id move on this form (addressWide 0).
constexpr StatementGeometry kStatementFinishingGeometry = {.headerHeight = 3165,
                                                           .ruleLeft = 180,
                                                           .ruleTop = 2790,
                                                           .headHeight = 270,
                                                           .underTop = 3150,
                                                           .fieldTop = 110,
                                                           .fieldHeight = 270,
                                                           .lineHigh = 420,
                                                           .lineLow = 405,
                                                           .noteWidth = 7470,
                                                           .addressWide = 0};

// The order-field lists name the columns whose value belongs to the order as a whole and so prints
// once per order, not on each of its lines. Every entry must match a column name of each form that
// uses the list; a misspelt one still compiles. This list serves the forms that have 印件名稱2 but no
// customer's order number: table 1 large, the small form shared by tables 1 and 2, and table 3.
constexpr const char* kStatementOrderFieldsWithSmall[] = {"fld訂單單號", "txt開數", "txt印件名稱2"};
// For the five forms of tables 1 to 3 that print the customer's order number. Each of their column
// lists contains both txt下單號碼 and txt印件名稱2, wherever the number column stands: after the item name
// in table 1, last in tables 2 and 3.
constexpr const char* kStatementOrderFieldsWithNo[] = {"fld訂單單號", "txt開數", "txt下單號碼",
                                                       "txt印件名稱2"};
// The paper kinds and the colour take the place of 印件名稱2, which the landscape columns don't have.
// txt顏色 is also named separately in the landscape descriptions as their colour column, so renaming
// it means changing the column lists, both order-field lists and both descriptions.
constexpr const char* kStatementOrderFieldsLandscape[] = {"fld訂單單號", "txt開數", "txt來紙種類", "txt顏色"};
// Goes with kStatementLandscapeNoColumns. Pairing it with the other landscape columns would name
// txt下單號碼, a column that list doesn't contain.
constexpr const char* kStatementOrderFieldsLandscapeNo[] = {"fld訂單單號", "txt開數", "txt下單號碼",
                                                            "txt來紙種類", "txt顏色"};
// Table 5 has one form whatever the request says about type size or order number, so this list can
// name txt下單號碼 unconditionally. The finished quantity belongs to the order and is listed, while
// txt數量 is a value of the single line and is not.
constexpr const char* kStatementOrderFieldsTable5[] = {"fld訂單單號", "txt開數", "txt下單號碼",
                                                       "txt成品數量"};
// The longest of these lists: table 6 adds the plate description to the fields of table 2's small
// form. Like table 5, it has a single form that always includes the order number column.
constexpr const char* kStatementOrderFieldsTable6[] = {"fld訂單單號", "txt開數", "txt印件名稱2",
                                                       "txt版別說明", "txt下單號碼"};
// Only the order number counts as an order field on the finishing form. The date has its own
// column there, txt日期, and isn't listed, whereas the printing forms combine date and number in
// fld訂單單號, which is.
constexpr const char* kStatementOrderFieldsFinishing[] = {"txt訂單單號"};

// Font strings hold the family name followed by the point size, with an optional "bold" after it.
// This one sets the body type of the three large forms of tables 1 and 2 and of both landscape
// forms.
constexpr const char* kStatementBig = "新細明體 12";
// Body type of the forms that must fit the customer's order number into small type: table 1 small,
// table 2 small and table 6. Their heading and footer controls name their own fonts, so changing
// this size leaves those as they are.
constexpr const char* kStatementSmall = "新細明體 10";
// Body type of the small form without the order number, both table 3 forms and table 5. The
// finishing description writes the same font as a literal, so a change here doesn't reach it.
constexpr const char* kStatementMid = "新細明體 11";
// A short alias that keeps the rows of the layout table narrow. It appears in the first twelve
// descriptions; the thirteenth and last is the finishing form, a position on which
// ChooseStatementLayout relies.
constexpr auto kStatementPrinting = StatementWork::Printing;

//  name                            work body  width  land   half   sep    once   columns             order
//  fields           small name      wide  narrow colour
constexpr StatementLayoutDesc kStatementLayouts[] = {
    {"rpt代工請款明細1_大1_xp",
     kStatementPrinting,
     kStatementBig,
     10890,
     false,
     true,
     true,
     false,
     kStatementTable1NoLargeColumns,
     kStatementOrderFieldsWithNo,
     "txt印件名稱2",
     2880,
     2340,
     "",
     {},
     {},
     kStatementTable1NoLargeChanges},
    {"rpt代工請款明細1_大2_xp", kStatementPrinting, kStatementBig, 10890, false, true, true, false,
     kStatementTable1Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 4550, 3465, ""},
    {"rpt代工請款明細1_小1_xp",
     kStatementPrinting,
     kStatementSmall,
     10890,
     false,
     true,
     true,
     false,
     kStatementTable1NoSmallColumns,
     kStatementOrderFieldsWithNo,
     "txt印件名稱2",
     3465,
     3015,
     "",
     kStatementSmallHeading,
     kStatementSmallFooter,
     {},
     kStatementSmallGeometry},
    {"rpt代工請款明細1_小2_xp", kStatementPrinting, kStatementMid, 10890, false, true, true, false,
     kStatementSmallNoColumns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 4365, 3825, "",
     kStatementSmallHeading, kStatementSmallFooter, kStatementSmallNoChanges, kStatementSmallNoGeometry},
    {"rpt代工請款明細2_大1_xp",
     kStatementPrinting,
     kStatementBig,
     10890,
     false,
     true,
     true,
     false,
     kStatementTable2LargeColumns,
     kStatementOrderFieldsWithNo,
     "txt印件名稱2",
     2880,
     2340,
     "",
     {},
     {},
     kStatementTable2LargeChanges},
    {"rpt代工請款明細2_小1_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable2SmallColumns, kStatementOrderFieldsWithNo, "txt印件名稱2", 3465, 3015, "",
     kStatementSmallHeading, kStatementSmallFooter, kStatementTable2SmallChanges, kStatementSmallGeometry},
    {"rpt代工請款明細_特殊1_xp",
     kStatementPrinting,
     kStatementMid,
     10530,
     false,
     true,
     true,
     true,
     kStatementTable3Columns,
     kStatementOrderFieldsWithSmall,
     "txt印件名稱2",
     4455,
     3960,
     "",
     kStatementTable3Heading,
     kStatementTable3Footer,
     {},
     kStatementTable3Geometry},
    {"rpt代工請款明細_特殊2_xp",
     kStatementPrinting,
     kStatementMid,
     10530,
     false,
     true,
     true,
     true,
     kStatementTable3NoColumns,
     kStatementOrderFieldsWithNo,
     "txt印件名稱2",
     3330,
     2880,
     "",
     kStatementTable3Heading,
     kStatementTable3Footer,
     {},
     kStatementTable3Geometry},
    {"rpt代工請款明細_橫1_xp", kStatementPrinting, kStatementBig, 14670, true, false, true, false,
     kStatementLandscapeNoColumns, kStatementOrderFieldsLandscapeNo, "", 2970, 2970, "txt顏色",
     kStatementLandscapeHeading, kStatementLandscapeFooter, kStatementLandscapeNoChanges,
     kStatementLandscapeNoGeometry},
    {"rpt代工請款明細_橫2_xp",
     kStatementPrinting,
     kStatementBig,
     14670,
     true,
     false,
     true,
     false,
     kStatementLandscapeColumns,
     kStatementOrderFieldsLandscape,
     "",
     4410,
     4410,
     "txt顏色",
     kStatementLandscapeHeading,
     kStatementLandscapeFooter,
     {},
     kStatementLandscapeGeometry},
    {"rpt代工請款明細3_xp",
     kStatementPrinting,
     kStatementMid,
     10890,
     false,
     true,
     false,
     false,
     kStatementTable5Columns,
     kStatementOrderFieldsTable5,
     "",
     2250,
     2250,
     "",
     kStatementTable5Heading,
     kStatementTable5Footer,
     {},
     kStatementTable5Geometry},
    {"rpt代工請款明細4_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable6Columns, kStatementOrderFieldsTable6, "txt印件名稱2", 2520, 2070, "",
     kStatementSmallHeading, kStatementSmallFooter, kStatementTable2SmallChanges, kStatementSmallGeometry},
    {"rpt頭手請款明細_xp",
     StatementWork::Finishing,
     "新細明體 11",
     10530,
     false,
     false,
     true,
     false,
     kStatementFinishingColumns,
     kStatementOrderFieldsFinishing,
     "",
     4095,
     4095,
     "",
     kStatementFinishingHeading,
     kStatementFinishingFooter,
     {},
     kStatementFinishingGeometry},
};

// The layout-choice table of the printing-work window.
struct StatementChoice {
    // Compared for equality with the request's table. There is no wildcard for this member, so a
    // number without a row ends in the fallback form.
    int table;     // 1 … 6
    // A negative value skips the test; otherwise it is compared with the request's flag converted
    // to int, so it has to be exactly 0 or 1 to match. Tables 3 to 6 use -1 because they have no
    // separate large and small forms.
    int largeType; // 1 大, 0 小, -1 either
    // Note the sense: 1 selects the form that leaves the customer's order number out. Tables 5 and
    // 6 use -1, as their single form has that column in any case.
    int withoutNo; // 1 ticked, 0 not, -1 either
    // Must be spelt exactly like a name in kStatementLayouts. ChooseStatementLayout dereferences
    // the result of the name lookup without testing it, so a name with no description would mean a
    // null pointer there.
    const char* layout;
};
// No two rows can match the same request, so their order has no influence on the result. Tables 1
// and 2 differ in where the customer's order number stands; without that number they share forms,
// which is why {2, 1, 1} and {2, 0, 1} point to table 1's names. The digit at the end of a form
// name isn't a reliable guide: for tables 1, 2 and 4 the ending 1 means with the order number, but
// for table 3 it is 特殊2 that prints it.
constexpr StatementChoice kStatementChoices[] = {
    {1, 1, 0, "rpt代工請款明細1_大1_xp"},   {1, 1, 1, "rpt代工請款明細1_大2_xp"},
    {1, 0, 0, "rpt代工請款明細1_小1_xp"},   {1, 0, 1, "rpt代工請款明細1_小2_xp"},
    {2, 1, 0, "rpt代工請款明細2_大1_xp"},   {2, 1, 1, "rpt代工請款明細1_大2_xp"},
    {2, 0, 0, "rpt代工請款明細2_小1_xp"},   {2, 0, 1, "rpt代工請款明細1_小2_xp"},
    {3, -1, 1, "rpt代工請款明細_特殊1_xp"}, {3, -1, 0, "rpt代工請款明細_特殊2_xp"},
    {4, -1, 0, "rpt代工請款明細_橫1_xp"},   {4, -1, 1, "rpt代工請款明細_橫2_xp"},
    {5, -1, -1, "rpt代工請款明細3_xp"},     {6, -1, -1, "rpt代工請款明細4_xp"},
};

} // namespace

// --- Descriptions and choice ---------------------------------------------------

std::span<const StatementLayoutDesc> StatementLayouts() {
    // The span views the static array directly, so nothing is copied and it stays valid for the
    // life of the program. The order is that of the table: the printing forms first, the finishing
    // form last.
    return kStatementLayouts;
}

// Finds a description by its full form name. The pointer refers to a static entry: callers don't
// own it, must not delete it and may keep it. Names coming from outside the choice table may be
// unknown, so such callers have to test for null.
const StatementLayoutDesc* StatementLayoutNamed(const QString& name) {
    // The names contain Chinese characters and are stored as narrow strings, so they are decoded
    // as UTF-8 before the comparison; another decoding would match none of them. The comparison is
    // exact, including case and the "_xp" ending, and the first match wins. A linear scan that
    // builds one string per entry is cheap enough for thirteen entries.
    for (const StatementLayoutDesc& d : kStatementLayouts)
        if (name == QString::fromUtf8(d.name)) return &d;
    // Reached when no description has exactly this name; no default form is substituted here,
    // unlike in ChooseStatementLayout.
    return nullptr;
}

// Always yields a form, so callers need no null test. For example, printing work with table 2,
// small type and the order number left out passes the rows of table 1, matches {2, 0, 1} and
// returns the description of rpt代工請款明細1_小2_xp, the 11-point form without the number column. The
// reference points into the static table and can be kept.
const StatementLayoutDesc& ChooseStatementLayout(const StatementRequest& r) {
    // Finishing work has a single form, so table, type size and order number are ignored. It is
    // taken by position as the last entry: a new description must be inserted before it, or
    // finishing statements would print on the new form.
    if (r.work == StatementWork::Finishing) return kStatementLayouts[std::size(kStatementLayouts) - 1];
    // A row matches when the table is equal and each flag is either equal or marked -1. Table 3 in
    // large type with the order number, for instance, fails {3, -1, 1} on the second flag and
    // matches {3, -1, 0}. The row only gives a name, which is then looked up among the
    // descriptions, so the two tables may be ordered independently.
    for (const StatementChoice& c : kStatementChoices)
        if (c.table == r.table && (c.largeType < 0 || c.largeType == int(r.largeType)) &&
            (c.withoutNo < 0 || c.withoutNo == int(r.withoutCustomerOrderNo)))
            return *StatementLayoutNamed(QString::fromUtf8(c.layout));
    // Since the rows cover every combination of the two flags for tables 1 to 6, this is reached
    // only for a table number outside that range. The result is entry 1, table 1 in large type
    // without the order number. It is chosen by index, so inserting or reordering descriptions at
    // the top of the table would silently change the fallback.
    return kStatementLayouts[1];
}

} // namespace billing
