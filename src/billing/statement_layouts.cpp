#include "billing/statement_layouts.h"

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

// Tables 1 and 2 with the customer's order number at the right edge.
constexpr StatementColumn kStatementTable2Columns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2745, Left, "", "品　　　　名", 1305, 3330},
    {"txt印件名稱2", "印件名稱2", 4050, 585, Left, "", "", 0, 0},
    {"txt開數", "開數1", 4680, 900, Left, "", "尺  寸", 4680, 900},
    {"txt數量", "數量", 5625, 810, Right, "", "數  量", 5625, 810},
    {"txt單位", "單位", 6480, 540, Left, "", "單位", 6480, 540},
    {"txt單價", "單價", 7065, 720, Right, "", "單價", 7065, 720},
    {"txt正反色", "正反色", 7830, 630, Center, "#,##0.0", "正+反", 7830, 630},
    {"txt台數", "台數", 8505, 450, Right, "", "台", 8505, 450},
    {"txt小計", "小計", 9000, 900, Right, "#,##0", "金  額", 9000, 900},
    {"txt下單號碼", "下單號碼", 9945, 1035, Left, "", "客戶單號", 9945, 1035},
};

// Table 3 over 10725 twips; the customer's order number, when printed, under "備　註".
constexpr StatementColumn kStatementTable3Columns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 3285, Left, "", "品　　　　名", 1305, 3870},
    {"txt印件名稱2", "印件名稱2", 4590, 585, Left, "", "", 0, 0},
    {"txt開數", "開數1", 5220, 990, Left, "", "尺  寸", 5220, 990},
    {"txt數量", "數量", 6255, 810, Right, "", "數  量", 6255, 810},
    {"txt單位", "單位", 7110, 540, Left, "", "單位", 7110, 540},
    {"txt單價", "單價", 7695, 720, Right, "", "單價", 7695, 720},
    {"txt正反色", "正反色", 8460, 630, Center, "#,##0.0", "正+反", 8460, 630},
    {"txt台數", "台數", 9135, 450, Right, "", "台", 9135, 450},
    {"txt小計", "小計", 9630, 1080, Right, "#,##0", "金  額", 9630, 1080},
};
constexpr StatementColumn kStatementTable3NoColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2565, Left, "", "品　　　名", 1305, 3150},
    {"txt印件名稱2", "印件名稱2", 3870, 585, Left, "", "", 0, 0},
    {"txt開數", "開數1", 4500, 900, Left, "", "尺  寸", 4500, 900},
    {"txt數量", "數量", 5445, 810, Right, "", "數  量", 5445, 810},
    {"txt單位", "單位", 6300, 540, Left, "", "單位", 6300, 540},
    {"txt單價", "單價", 6885, 720, Right, "", "單價", 6885, 720},
    {"txt正反色", "正反色", 7650, 630, Center, "#,##0.0", "正+反", 7650, 630},
    {"txt台數", "台數", 8325, 450, Right, "", "台", 8325, 450},
    {"txt小計", "小計", 8820, 900, Right, "#,##0", "金  額", 8820, 900},
    {"txt下單號碼", "下單號碼", 9765, 960, Left, "", "備　註", 9765, 960},
};

// Table 4, landscape: paper kinds and colour (or finished quantity) once per order.
constexpr StatementColumn kStatementLandscapeColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 4050, Left, "", "品　　　　　　　名", 1305, 4050},
    {"txt開數", "開數1", 5400, 1080, Left, "", "尺  寸", 5400, 1080},
    {"txt來紙種類", "", 6525, 2700, Left, "", "來紙種類", 6525, 2700},
    {"txt顏色", "顏色", 9270, 1170, Left, "", "顏色", 9270, 1170},
    {"txt數量", "數量", 10485, 900, Right, "", "數  量", 10485, 900},
    {"txt單位", "單位", 11430, 540, Left, "", "單位", 11430, 540},
    {"txt單價", "單價", 12015, 720, Right, "", "單價", 12015, 720},
    {"txt正反色", "正反色", 12780, 720, Center, "#,##0.0", "正+反", 12780, 720},
    {"txt台數", "台數", 13545, 540, Right, "", "台", 13545, 540},
    {"txt小計", "小計", 14130, 1080, Right, "#,##0", "金  額", 14130, 1080},
};
constexpr StatementColumn kStatementLandscapeNoColumns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 3330, Left, "", "品　　　　　名", 1305, 3330},
    {"txt開數", "開數1", 4680, 1080, Left, "", "尺  寸", 4680, 1080},
    {"txt來紙種類", "", 5805, 2430, Left, "", "來紙種類", 5805, 2430},
    {"txt顏色", "顏色", 8280, 1170, Left, "", "顏色", 8280, 1170},
    {"txt數量", "數量", 9495, 900, Right, "", "數  量", 9495, 900},
    {"txt單位", "單位", 10440, 540, Left, "", "單位", 10440, 540},
    {"txt單價", "單價", 11025, 720, Right, "", "單價", 11025, 720},
    {"txt正反色", "正反色", 11790, 720, Center, "#,##0.0", "正+反", 11790, 720},
    {"txt台數", "台數", 12555, 540, Right, "", "台", 12555, 540},
    {"txt小計", "小計", 13140, 1080, Right, "#,##0", "金  額", 13140, 1080},
    {"txt下單號碼", "下單號碼", 14265, 945, Left, "", "客戶單號", 14265, 945},
};

// Table 5: eleven columns, 客戶單號 after the item name, 成品數量 after the size.
constexpr StatementColumn kStatementTable5Columns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 2610, Left, "", "品　　　名", 1305, 2610},
    {"txt下單號碼", "下單號碼", 3960, 990, Left, "", "客戶單號", 3960, 990},
    {"txt開數", "開數1", 4995, 900, Left, "", "尺  寸", 4995, 900},
    {"txt成品數量", "成品數量", 5940, 900, Right, "", "成品數量", 5940, 900},
    {"txt數量", "數量", 6885, 810, Right, "", "數  量", 6885, 810},
    {"txt單位", "單位", 7740, 540, Left, "", "單位", 7740, 540},
    {"txt單價", "單價", 8325, 630, Right, "", "單價", 8325, 630},
    {"txt正反色", "正反色", 9000, 540, Center, "#,##0.0", "正+反", 9000, 540},
    {"txt台數", "台數", 9585, 405, Right, "", "台", 9585, 405},
    {"txt小計", "小計", 10035, 945, Right, "#,##0", "金  額", 10035, 945},
};

// Table 6: the plate description between size and quantity, 下單號碼 last.
constexpr StatementColumn kStatementTable6Columns[] = {
    {"fld訂單單號", "", 90, 1170, Center, "", "日期-單號", 90, 1170},
    {"txt品名", "品名", 1305, 1800, Left, "", "品　　名", 1305, 2385},
    {"txt印件名稱2", "印件名稱2", 3105, 585, Left, "", "", 0, 0},
    {"txt開數", "開數1", 3735, 900, Left, "", "尺  寸", 3735, 900},
    {"txt版別說明", "版別說明", 4680, 945, Left, "", "版別", 4680, 945},
    {"txt數量", "數量", 5670, 810, Right, "", "數  量", 5670, 810},
    {"txt單位", "單位", 6525, 540, Left, "", "單位", 6525, 540},
    {"txt單價", "單價", 7110, 720, Right, "", "單價", 7110, 720},
    {"txt正反色", "正反色", 7875, 630, Center, "#,##0.0", "正+反", 7875, 630},
    {"txt台數", "台數", 8550, 450, Right, "", "台", 8550, 450},
    {"txt小計", "小計", 9045, 900, Right, "#,##0", "金  額", 9045, 900},
    {"txt下單號碼", "下單號碼", 9990, 990, Left, "", "客戶單號", 9990, 1035},
};

// Finishing work.
constexpr StatementColumn kStatementFinishingColumns[] = {
    {"txt訂單單號", "訂單單號", 180, 1080, Left, "", "訂單單號", 180, 1080},
    {"txt日期", "", 1215, 900, Center, "", "日期", 1215, 900},
    {"txt印件名稱", "印件名稱", 2160, 4095, Left, "", "印件名稱", 2160, 4095},
    {"txt數量", "數量", 6300, 810, Right, "", "數量", 6300, 810},
    {"txt單位", "單位", 7155, 540, Left, "", "單位", 7155, 540},
    {"txt單價", "單價", 7740, 810, Right, "", "單價", 7740, 810},
    {"txt小計", "小計", 8595, 900, Right, "#,##0", "小計", 8595, 900},
    {"txt備註", "備註", 9540, 1170, Left, "", "備註", 9540, 1170},
};

constexpr const char* kStatementOrderFieldsWithSmall[] = {"fld訂單單號", "txt開數", "txt印件名稱2"};
constexpr const char* kStatementOrderFieldsLandscape[] = {"fld訂單單號", "txt開數", "txt來紙種類", "txt顏色"};
constexpr const char* kStatementOrderFieldsTable5[] = {"fld訂單單號", "txt開數", "txt下單號碼",
                                                       "txt成品數量"};
constexpr const char* kStatementOrderFieldsTable6[] = {"fld訂單單號", "txt開數", "txt印件名稱2",
                                                       "txt版別說明"};
constexpr const char* kStatementOrderFieldsFinishing[] = {"txt訂單單號"};

constexpr const char* kStatementBig = "新細明體 12";
constexpr const char* kStatementSmall = "新細明體 10";
constexpr const char* kStatementMid = "新細明體 11";
constexpr auto kStatementPrinting = StatementWork::Printing;

//  name                            work body  width  land   half   sep    once   columns             order
//  fields           small name      wide  narrow colour
constexpr StatementLayoutDesc kStatementLayouts[] = {
    {"rpt代工請款明細1_大1_xp", kStatementPrinting, kStatementBig, 10890, false, true, true, false,
     kStatementTable2Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3330, 2745, ""},
    {"rpt代工請款明細1_大2_xp", kStatementPrinting, kStatementBig, 10890, false, true, true, false,
     kStatementTable1Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 4550, 3465, ""},
    {"rpt代工請款明細1_小1_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable2Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3330, 2745, ""},
    {"rpt代工請款明細1_小2_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable1Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 4550, 3465, ""},
    {"rpt代工請款明細2_大1_xp", kStatementPrinting, kStatementBig, 10890, false, true, true, false,
     kStatementTable2Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3330, 2745, ""},
    {"rpt代工請款明細2_小1_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable2Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3330, 2745, ""},
    {"rpt代工請款明細_特殊1_xp", kStatementPrinting, kStatementMid, 10635, false, true, true, true,
     kStatementTable3Columns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3870, 3285, ""},
    {"rpt代工請款明細_特殊2_xp", kStatementPrinting, kStatementMid, 10635, false, true, true, true,
     kStatementTable3NoColumns, kStatementOrderFieldsWithSmall, "txt印件名稱2", 3150, 2565, ""},
    {"rpt代工請款明細_橫1_xp", kStatementPrinting, kStatementBig, 15120, true, false, true, false,
     kStatementLandscapeNoColumns, kStatementOrderFieldsLandscape, "", 3330, 3330, "txt顏色"},
    {"rpt代工請款明細_橫2_xp", kStatementPrinting, kStatementBig, 15120, true, false, true, false,
     kStatementLandscapeColumns, kStatementOrderFieldsLandscape, "", 4050, 4050, "txt顏色"},
    {"rpt代工請款明細3_xp", kStatementPrinting, kStatementMid, 10890, false, true, false, false,
     kStatementTable5Columns, kStatementOrderFieldsTable5, "", 2610, 2610, ""},
    {"rpt代工請款明細4_xp", kStatementPrinting, kStatementSmall, 10890, false, true, true, false,
     kStatementTable6Columns, kStatementOrderFieldsTable6, "txt印件名稱2", 2385, 1800, ""},
    {"rpt頭手請款明細_xp", StatementWork::Finishing, "新細明體 11", 10530, false, false, true, false,
     kStatementFinishingColumns, kStatementOrderFieldsFinishing, "", 4095, 4095, ""},
};

// The layout-choice table of the printing-work window.
struct StatementChoice {
    int table;     // 1 … 6
    int largeType; // 1 大, 0 小, -1 either
    int withoutNo; // 1 ticked, 0 not, -1 either
    const char* layout;
};
constexpr StatementChoice kStatementChoices[] = {
    {1, 1, 0, "rpt代工請款明細1_大1_xp"},   {1, 1, 1, "rpt代工請款明細1_大2_xp"},
    {1, 0, 0, "rpt代工請款明細1_小1_xp"},   {1, 0, 1, "rpt代工請款明細1_小2_xp"},
    {2, 1, 0, "rpt代工請款明細2_大1_xp"},   {2, 1, 1, "rpt代工請款明細1_大2_xp"},
    {2, 0, 0, "rpt代工請款明細2_小1_xp"},   {2, 0, 1, "rpt代工請款明細1_小2_xp"},
    {3, -1, 1, "rpt代工請款明細_特殊1_xp"}, {3, -1, 0, "rpt代工請款明細_特殊2_xp"},
    {4, -1, 0, "rpt代工請款明細_橫1_xp"},   {4, -1, 1, "rpt代工請款明細_橫2_xp"},
    {5, -1, -1, "rpt代工請款明細3_xp"},     {6, -1, -1, "rpt代工請款明細4_xp"},
};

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
    {"H", "txt客戶全銜", Field, 2700, 1770, 5760, 315, "新細明體 14", Left, "客戶全銜"},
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
    const char* name;
    int top;
};
constexpr StatementMove kStatementArrangement2[] = {
    {"lbl客戶名稱1", 2115}, {"lbl客戶名稱2", 2115}, {"lbl客戶名稱3", 2115},
    {"txt客戶代號", 2115},  {"txt客戶全銜", 2070},  {"lbl通訊地址", 1800},
    {"txt地址", 1800},      {"lbl統一編號", 1800},  {"txt統一編號", 1800},
};
constexpr int kStatementAddressWide = 7470; // to the print-date label, when the tax id moves down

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
constexpr int kStatementNoteTop = 900, kStatementNoteWidth = 7740, kStatementRemarkTop = 1170;

QString statementCell(const report::Record& r, const char* column) {
    return r.value(QString::fromUtf8(column)).toString().trimmed();
}

} // namespace

// --- Descriptions and choice ---------------------------------------------------

std::span<const StatementLayoutDesc> StatementLayouts() {
    return kStatementLayouts;
}

const StatementLayoutDesc* StatementLayoutNamed(const QString& name) {
    for (const StatementLayoutDesc& d : kStatementLayouts)
        if (name == QString::fromUtf8(d.name)) return &d;
    return nullptr;
}

const StatementLayoutDesc& ChooseStatementLayout(const StatementRequest& r) {
    if (r.work == StatementWork::Finishing) return kStatementLayouts[std::size(kStatementLayouts) - 1];
    for (const StatementChoice& c : kStatementChoices)
        if (c.table == r.table && (c.largeType < 0 || c.largeType == int(r.largeType)) &&
            (c.withoutNo < 0 || c.withoutNo == int(r.withoutCustomerOrderNo)))
            return *StatementLayoutNamed(QString::fromUtf8(c.layout));
    return kStatementLayouts[1];
}

// --- Text rules ------------------------------------------------------------------

QString StatementDateNumber(const QString& date, const QString& orderNo) {
    const QString d = date.trimmed();
    const QString day = d.isEmpty() ? QStringLiteral("\u3000\u3000") : d.right(4);
    return day + QLatin1Char('-') + orderNo.trimmed().right(4);
}

QString StatementMonthText(const QString& month) {
    const QString m = month.trimmed();
    return QString::number(m.left(3).toInt()) + QStringLiteral("年") + QString::number(m.mid(3, 2).toInt()) +
           QStringLiteral("月");
}

QString StatementNumberText(const QString& text) {
    const QString t = text.trimmed();
    if (core::LeadingNumber(t) == 0) return {};
    return core::FormatAmountText(t);
}

QString StatementQuantityText(const QString& quantity, const QString& unit, bool thousandRunsAtLeastOne) {
    const double q = core::LeadingNumber(quantity);
    if (thousandRunsAtLeastOne && unit.trimmed() == QStringLiteral("千車") && q > 0 && q < 1)
        return QStringLiteral("1");
    return StatementNumberText(quantity);
}

// --- The layout -------------------------------------------------------------------

StatementLayout::StatementLayout(const StatementLayoutDesc& desc, StatementRequest request,
                                 const db::ListRows& rows, StatementExtras extras)
    : desc_(desc), request_(std::move(request)), extras_(std::move(extras)) {
    const char* heading = desc.headingOnce ? "GroupHeader3" : "GroupHeader2";
    // Statements after the first start a new page (set per statement in format()).
    const unsigned statementStart = 0;
    sectionDefs_ = {{"PageHeader", report::PageHeader, 0},
                    {"GroupHeader1", report::GroupHeader, 0, "客戶代號"}};
    if (desc.headingOnce) {
        // A narrow page-number band on every page; the heading once under it.
        sectionDefs_.append({"GroupHeader2", report::GroupHeader, 660, "請款年月",
                             statementStart | report::RepeatOnEveryPage});
        sectionDefs_.append({"GroupHeader3", report::GroupHeader, 3210, "請款年月"});
    } else {
        sectionDefs_.append({"GroupHeader2", report::GroupHeader, 3210, "請款年月",
                             statementStart | report::RepeatOnEveryPage});
    }
    sectionDefs_.append({"Detail", report::Detail, 420});
    if (desc.headingOnce) sectionDefs_.append({"GroupFooter3", report::GroupFooter, 0});
    sectionDefs_.append({"GroupFooter2", report::GroupFooter, 1440});
    sectionDefs_.append({"GroupFooter1", report::GroupFooter, 0});
    sectionDefs_.append({"PageFooter", report::PageFooter, 0});

    const int right = 90 + desc.printWidth; // the rules' right end
    const int shift = right - 10980;        // right-hand items follow the print width
    for (report::ControlDef c : kStatementHeading) {
        c.section = heading;
        if (c.left >= 8820 && desc.landscape) c.left += shift;
        if (c.width == 10890) c.width = desc.printWidth;
        if (desc.headingOnce && std::string_view(c.name) == "txt頁次") continue;
        if (desc.headingOnce && std::string_view(c.name) == "lbl頁次") continue;
        controlDefs_.append(c);
    }
    controlDefs_.append({heading, "txt公司", Field, 0, 0, 0, 0, "", Left, "公司", "", 1, report::Hidden});
    const int headTop = 2880;
    controlDefs_.append({heading, "Line5", Line, 90, headTop - 105, desc.printWidth, 0, "", Left, "", "", 2});
    for (const StatementColumn& col : desc.columns) {
        if (!*col.heading) continue;
        controlDefs_.append({heading, col.name, Label, col.headLeft, headTop, col.headWidth, 315,
                             desc.bodyFont, Center, col.heading});
        controlDefs_.last().name = "";
        controlDefs_.append(
            {heading, "", Line, col.headLeft, headTop + 315, col.headWidth, 0, "", Left, "", "", 1});
    }
    if (desc.headingOnce) {
        controlDefs_.append({"GroupHeader2", "Label29", Label, right - 810, 360, 270, 285, "", Center, "P."});
        controlDefs_.append({"GroupHeader2", "fld頁次", Field, right - 540, 360, 540, 285, "", Left});
    }
    for (const StatementColumn& col : desc.columns) {
        controlDefs_.append({"Detail", col.name, Field, col.left, 90, col.width, 315, desc.bodyFont,
                             col.align, col.bind, col.format});
        if (std::string_view(col.name) == desc.smallName) controlDefs_.last().flags = report::Hidden;
    }
    controlDefs_.append({"Detail", "line區隔線", Line, 90, 405, desc.printWidth, 0, "", Left, "", "", 1});
    for (report::ControlDef c : kStatementFooter) {
        c.section = "GroupFooter2";
        if (c.width == 10890) c.width = desc.printWidth;
        if (c.left >= 7650) c.left += shift;
        controlDefs_.append(c);
    }
    define(sectionDefs_, controlDefs_, desc.bodyFont);
    page.landscape = desc.landscape;
    setRows(rows.columns, rows.rows);
}

void StatementLayout::reportStart() {
    pageKey_.clear();
    lineKey_.clear();
    lastOrderNo_.clear();
    pageNumber_ = 0;
    statements_ = 0;
    total_ = 0;
    page.landscape = desc_.landscape;
    if (desc_.readsHalfSheet && request_.halfSheet) page.setHalfLetter();
    page.setMargins(400, request_.settings.marginTop, 200, request_.settings.marginBottom);
}

QString StatementLayout::statementKey() const {
    return StatementKey(statementCell(record(), "客戶代號"), statementCell(record(), "請款年月"));
}

void StatementLayout::format(report::Section& s) {
    if (s.name == u"Detail") return formatLine(s);
    if (s.name == u"GroupFooter2") return formatFooter(s);
    if (s.name == u"GroupHeader2") {
        if (desc_.headingOnce) return formatPageBand(s);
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
    s.newPageBefore = statements_ > 1;
    ++pageNumber_;
    if (auto* c = s.find(desc_.headingOnce ? QStringLiteral("fld頁次") : QStringLiteral("txt頁次")))
        c->text = QString::number(pageNumber_);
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
    const bool arrangement2 = request_.settings.arrangement == QLatin1String("2");
    s[QStringLiteral("txt地址")].text =
        arrangement2 ? address : (statementCell(r, "郵遞區號") + QLatin1Char(' ') + address).trimmed();
    if (arrangement2) {
        s[QStringLiteral("txt郵遞區號")].visible = true;
        for (const StatementMove& m : kStatementArrangement2)
            s[QString::fromUtf8(m.name)].top = m.top;
    }
    if (request_.noPreviousUnpaid && request_.taxIdDown) {
        s[QStringLiteral("lbl統一編號")].visible = false;
        s[QStringLiteral("txt統一編號")].visible = false;
        s[QStringLiteral("txt地址")].width = kStatementAddressWide;
    }
}

void StatementLayout::formatLine(report::Section& s) {
    const report::Record& r = record();
    const QString key = statementKey();
    if (key != lineKey_) {
        lineKey_ = key;
        total_ = 0;
        lastOrderNo_.clear();
    }
    total_ += core::LeadingNumber(statementCell(r, "小計"));

    // Order fields on the order's first line only.
    const QString orderNo = statementCell(r, "訂單單號");
    const bool firstLine = orderNo != lastOrderNo_;
    lastOrderNo_ = orderNo;
    for (const char* f : desc_.orderFields)
        if (auto* c = s.find(QString::fromUtf8(f))) c->visible = firstLine;

    if (*desc_.smallName) {
        auto& small = s[QString::fromUtf8(desc_.smallName)];
        auto& name = s[QStringLiteral("txt品名")];
        const bool shown = !request_.noSmallName;
        small.visible = shown && firstLine;
        const bool hasSmall = shown && firstLine && !small.text.isEmpty();
        name.width = hasSmall ? desc_.nameNarrow : desc_.nameWide;
    }

    const QString date = statementCell(r, request_.byFinishDate ? "完工日期" : "接單日期");
    if (auto* c = s.find(QStringLiteral("fld訂單單號"))) c->text = StatementDateNumber(date, orderNo);
    if (auto* c = s.find(QStringLiteral("txt日期")))
        c->text = date.size() == 7 ? date.left(3) + u'/' + date.mid(3, 2) + u'/' + date.right(2) : date;
    if (auto* c = s.find(QStringLiteral("txt來紙種類")))
        c->text =
            (statementCell(r, "用紙種類1") + QLatin1Char(' ') + statementCell(r, "用紙種類2")).trimmed();
    if (*desc_.colourField && request_.finishedQtyForColour)
        s[QString::fromUtf8(desc_.colourField)].text = statementCell(r, "成品數量");

    if (auto* c = s.find(QStringLiteral("txt台數")))
        if (core::LeadingNumber(c->text) == 0) c->text.clear();
    const QString unit = statementCell(r, "單位");
    s[QStringLiteral("txt數量")].text =
        StatementQuantityText(statementCell(r, "數量"), unit, request_.thousandRunsAtLeastOne);
    s[QStringLiteral("txt單價")].text = StatementNumberText(statementCell(r, "單價"));

    const bool rule = !(desc_.readsSeparator && request_.noSeparator);
    s[QStringLiteral("line區隔線")].visible = rule;
    s.height = rule ? 450 : 405;
}

void StatementLayout::formatFooter(report::Section& s) {
    const report::Record& r = record();
    const QString code = statementCell(r, "客戶代號"), month = statementCell(r, "請款年月");
    const double rate = core::LeadingNumber(statementCell(r, "發票稅率"));
    const double tax = core::TaxOf(total_, rate);
    const double sum = total_ + tax;
    const auto money = [](double v) { return report::formatValue(v, QStringLiteral("#,##0")); };
    s[QStringLiteral("txt合計")].text = money(total_);
    s[QStringLiteral("txt稅額")].text = money(tax);
    s[QStringLiteral("txt總計")].text = money(sum);
    s[QStringLiteral("line8")].visible = desc_.readsSeparator && request_.noSeparator;

    s[QStringLiteral("lbl系統設定")].text = request_.systemText;
    const QString note = extras_.noteOf(code, month);
    s[QStringLiteral("txt客戶請款說明")].text = note;
    auto& remark = s[QStringLiteral("txt請款備註")];
    remark.text = request_.remark;
    const bool remarkUp = note.isEmpty() && !request_.remark.isEmpty();
    remark.top = remarkUp ? kStatementNoteTop : kStatementRemarkTop;
    remark.width = remarkUp ? kStatementNoteWidth : desc_.printWidth;

    const bool hidePrevious = request_.noPreviousUnpaid;
    for (const char* n : {"lbl前期未收", "txt前期未收", "lbl本期總計", "txt本期總計"})
        s[QString::fromUtf8(n)].visible = !hidePrevious;
    const bool taxIdDown = request_.noPreviousUnpaid && request_.taxIdDown;
    s[QStringLiteral("lbl統編")].visible = taxIdDown;
    s[QStringLiteral("txt統編")].visible = taxIdDown;
    if (!hidePrevious) {
        const double previous = extras_.unpaidBefore(code, month);
        s[QStringLiteral("txt前期未收")].text = money(previous);
        s[QStringLiteral("txt本期總計")].text = money(sum + previous);
    }
    total_ = 0;
}

} // namespace billing
