/*
 * Builds the ticket that carries a blank record sheet below it. A geometry table gives the
 * measures of nine sheets, from which the controls of a sheet are generated on first use and then
 * shared by later RecordSheet objects. TicketWithRecords joins a fixed control table with the four
 * outsourcing steps, shifts those steps to its own places and loads its rows. While each Detail
 * section is formatted, the order's values are filled in, a new sheet of the right size is
 * attached, and some fields are moved or narrowed to make room for optional ones.
 */
#include "orders/work_ticket_records.h"

#include "core/text.h"
#include "orders/work_ticket_rules.h"
#include "orders/work_ticket_source.h"

#include <QString>
#include <deque>
#include <vector>

namespace orders::tickets {

using namespace report;

namespace {

// One record sheet: its grid, where each column's numbers start, where its writing
// lines start and how long they are, its height and type.
struct RecordSheetGeometry {
    // Entries run down a column before the next begins, so the last number on a sheet is columns ×
    // rows.
    int columns, rows;
    int firstLeft, leftStep; // numbers: firstLeft + k·leftStep, unless `lefts` is given
    // Column k's writing line starts at lineFrom + k·lineStep, unless `lineFroms` is given;
    // lineLength is the same for every column of the sheet.
    int lineFrom, lineStep, lineLength;
    // Must reach below the last writing line: on sheet 1 that line lies at 540 + 2·810 + 360 =
    // 2520, within 3420.
    int height;
    double points;
    // A zero means "not listed", so a listed column can't start at 0; the columns in use must be
    // filled here and in `lineFroms` together.
    int lefts[4] = {};
    int lineFroms[4] = {};
};
// Sheets 1…9: 6, 12, 20 … 80 entries.
const RecordSheetGeometry kRecordSheets[9] = {
    {2, 3, 1710, 4500, 2610, 4500, 1710, 3420, 14},
    {2, 6, 2160, 4230, 3060, 4230, 1710, 5235, 14},
    {2, 10, 2160, 4230, 3060, 4230, 1710, 6480, 14},
    {3, 10, 0, 0, 0, 0, 1440, 6510, 14, {1170, 4410, 7560}, {2070, 5310, 8460}},
    {4, 10, 0, 0, 0, 0, 1170, 6465, 14, {450, 2880, 5310, 7740}, {1350, 3780, 6210, 8640}},
    {5, 10, 90, 2070, 990, 2070, 990, 6450, 14},
    {6, 10, 90, 1710, 990, 1710, 720, 6450, 14},
    {7, 10, 180, 1440, 990, 1440, 540, 6450, 12},
    {8, 10, 180, 1260, 810, 1260, 540, 6450, 11},
};

// The sheet as a control table, built once per sheet; its texts live as long as the program.
const std::vector<ControlDef>& recordSheetControls(int sheet) {
    // The controls are given bare pointers into `texts`, so nothing there may be removed or
    // changed later. Appending to a deque leaves its earlier elements where they are.
    static std::vector<ControlDef> built[9];
    static std::deque<QByteArray> texts;
    // The index needs a sheet from 1 to 9; the RecordSheet constructor clamps its number before
    // calling here.
    std::vector<ControlDef>& out = built[sheet - 1];
    // A filled table means the sheet was built before; going on would append every entry a second
    // time.
    if (!out.empty()) return out;
    const auto keep = [](const QString& text) { return texts.emplace_back(text.toUtf8()).constData(); };
    const RecordSheetGeometry& g = kRecordSheets[sheet - 1];
    // Rows of the two small sheets are 810 apart from 540; the ten-row sheets 630 from 360.
    const bool small = g.rows < 10;
    // With ten rows the last writing line falls at 360 + 9·630 + 360 = 6390, just inside the
    // lowest ten-row sheet, 6450 high. A larger step or row height needs taller sheets in the
    // table.
    const int rowTop = small ? 540 : 360, rowStep = small ? 810 : 630, rowHeight = 360;
    // Sheet 9 has eight narrow columns, so it takes the half-width colon. At 11 points its caption
    // is 220·3/2 = 330 wide, which leaves 810 − 330 − 180 = 300 for the number in the first
    // column; the full-width form would take 440 and leave 190.
    const QString caption = sheet == 9 ? QStringLiteral("台:") : QStringLiteral("台：");
    // Two full-width characters ("台："), or one and a half ("台:").
    const int captionWidth = int(g.points * 20) * (sheet == 9 ? 3 : 4) / 2;
    const char* font = keep(QStringLiteral("新細明體 %1").arg(g.points));
    for (int c = 0; c < g.columns; ++c) {
        // Only the sheets of up to four columns list their places; the others step evenly.
        const bool listed = c < 4 && g.lefts[c];
        // `lefts` has four places, so the test c < 4 in `listed` must come before the look-up:
        // sheets 6 to 9 have five to eight columns and would read past its end.
        const int left = listed ? g.lefts[c] : g.firstLeft + c * g.leftStep;
        const int from = listed ? g.lineFroms[c] : g.lineFrom + c * g.lineStep;
        for (int r = 0; r < g.rows; ++r) {
            // Numbers continue from one column to the next: on sheet 1, with three rows, the top
            // of the second column is 1·3 + 0 + 1 = 4.
            const int n = c * g.rows + r + 1, top = rowTop + r * rowStep;
            // The caption is placed backwards from the writing line, so it ends exactly where the
            // line starts. In the first column of sheet 1 it begins at 2610 − 560 = 2050, and the
            // number gets the 340 from 1710 up to there.
            const int captionLeft = from - captionWidth;
            out.push_back({"Detail", keep(QStringLiteral("lbl%1").arg(n)), Label, left, top,
                           captionLeft - left, rowHeight, font, Left, keep(QStringLiteral("%1.").arg(n))});
            out.push_back({"Detail", keep(QStringLiteral("lbl台%1").arg(n)), Label, captionLeft, top,
                           captionWidth, rowHeight, font, Left, keep(caption)});
            // A line with no height is horizontal; it lies on the bottom edge of the entry's row.
            out.push_back({"Detail", keep(QStringLiteral("lne%1").arg(n)), Line, from, top + rowHeight,
                           g.lineLength, 0});
        }
    }
    return out;
}

// The column names are Chinese literals held as UTF-8, so they are converted before the look-up.
QString recordsValue(const Report& r, const char* column) {
    return core::ValueText(r.value(QString::fromUtf8(column)));
}

// The ticket above the sheet, from 0 to 8100; the sheet from 8100.
const ControlDef kTicketWithRecords[] = {
    {"Detail", "txt公司名稱", Field, 180, 0, 10530, 540, "標楷體 20", Center},
    {"Detail", "lbl下單號碼", Label, 7740, 495, 1350, 315, "", Left, "客戶單號："},
    {"Detail", "txt下單號碼", Field, 9090, 495, 1620, 315, "", Left, "下單號碼"},
    {"Detail", "lbl車別", Label, 270, 810, 1350, 360, "", Center, "車　　別："},
    {"Detail", "txt車別", Field, 1620, 810, 990, 360, "", Left, "車別"},
    {"Detail", "lbl電話", Label, 2610, 810, 810, 360, "", Left, "電話："},
    {"Detail", "txt電話1", Field, 3420, 810, 4320, 360},
    {"Detail", "lbl訂單單號", Label, 7740, 810, 1350, 360, "", Left, "訂單單號："},
    {"Detail", "txt訂單單號", Field, 9090, 810, 1620, 360, "", Left, "訂單單號"},
    {"Detail", "H1170", Line, 180, 1170, 10530, 0},
    {"Detail", "H1755", Line, 180, 1755, 10530, 0},
    {"Detail", "H2520", Line, 180, 2520, 10530, 0},
    {"Detail", "H3060", Line, 180, 3060, 10530, 0},
    {"Detail", "H3600", Line, 180, 3600, 10530, 0},
    {"Detail", "H4140", Line, 180, 4140, 10530, 0},
    {"Detail", "H4680", Line, 180, 4680, 10530, 0},
    {"Detail", "H6660", Line, 180, 6660, 10530, 0},
    {"Detail", "H7200", Line, 180, 7200, 10530, 0},
    {"Detail", "V180", Line, 180, 1170, 0, 6030},
    {"Detail", "V10710", Line, 10710, 1170, 0, 6030},
    {"Detail", "V1440", Line, 1440, 1170, 0, 3510},
    {"Detail", "V6390", Line, 6390, 1170, 0, 3510},
    {"Detail", "V7650", Line, 7650, 1170, 0, 3510},
    {"Detail", "S1080", Line, 1080, 6660, 0, 540},
    {"Detail", "S3690", Line, 3690, 6660, 0, 540},
    {"Detail", "S4590", Line, 4590, 6660, 0, 540},
    {"Detail", "S7200", Line, 7200, 6660, 0, 540},
    {"Detail", "S8100", Line, 8100, 6660, 0, 540},
    {"Detail", "lbl客戶名稱", Label, 180, 1305, 1260, 360, "", Center, "客戶名稱"},
    {"Detail", "txt客戶簡稱", Field, 1530, 1305, 3060, 360, "新細明體 16 bold", Left, "客戶簡稱"},
    {"Detail", "lbl左括", Label, 4590, 1305, 180, 360, "", Center, "("},
    {"Detail", "txt客戶代號", Field, 4770, 1305, 1350, 360, "", Center, "客戶代號"},
    {"Detail", "lbl右括", Label, 6120, 1305, 180, 360, "", Center, ")"},
    {"Detail", "lbl訂單日期", Label, 6390, 1305, 1260, 360, "", Center, "訂單日期"},
    {"Detail", "txt接單日期", Field, 7740, 1305, 2970, 360},
    {"Detail", "lbl印件名稱", Label, 180, 1980, 1260, 360, "", Center, "印件名稱"},
    {"Detail", "txt印件名稱1", Field, 1530, 1860, 3870, 630, "新細明體 12", Left, "印件名稱1", "", 1,
     WordWrap},
    {"Detail", "txt印件名稱2", Field, 5400, 1980, 990, 360, "", Left, "印件名稱2"},
    {"Detail", "lbl印刷尺寸", Label, 6390, 1980, 1260, 360, "", Center, "印刷尺寸"},
    {"Detail", "txt開數1", Field, 7740, 1845, 2970, 360, "新細明體 16 bold", Left, "開數1"},
    {"Detail", "txt裁切尺寸", Field, 7740, 2205, 2970, 300, "新細明體 12 bold"},
    {"Detail", "lbl來紙種類", Label, 180, 2610, 1260, 360, "", Center, "來紙種類"},
    {"Detail", "txt來紙尺寸", Field, 1800, 2610, 1800, 360, "新細明體 16", Left, "來紙尺寸"},
    {"Detail", "txt用紙種類1", Field, 3600, 2610, 810, 360, "新細明體 16", Right, "用紙種類1"},
    {"Detail", "lblP", Label, 4410, 2610, 270, 360, "", Left, "P"},
    {"Detail", "txt用紙種類2", Field, 4680, 2610, 1710, 360, "", Left, "用紙種類2"},
    {"Detail", "lbl印法", Label, 6390, 2610, 1260, 360, "", Center, "印　　法"},
    {"Detail", "lbl正", Label, 7740, 2610, 360, 360, "", Left, "正"},
    {"Detail", "txt色數正", Field, 8100, 2565, 540, 420, "新細明體 18 bold", Left, "色數正"},
    {"Detail", "lbl反", Label, 8640, 2610, 360, 360, "", Left, "反"},
    {"Detail", "txt色數反", Field, 9000, 2565, 540, 420, "新細明體 18 bold", Left, "色數反"},
    {"Detail", "txt顏色", Field, 9540, 2610, 1170, 360, "", Left, "顏色"},
    {"Detail", "lbl來紙數量", Label, 180, 3150, 1260, 360, "", Center, "來紙數量"},
    {"Detail", "txt來紙數量1", Field, 1530, 3150, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl令", Label, 2880, 3150, 360, 360, "", Left, "令"},
    {"Detail", "txt來紙數量2", Field, 3330, 3150, 990, 360, "新細明體 16", Right},
    {"Detail", "lbl張", Label, 4410, 3150, 360, 360, "", Left, "張"},
    {"Detail", "lbl版別說明", Label, 6390, 3150, 1260, 360, "", Center, "版別說明"},
    {"Detail", "txt版別說明", Field, 7740, 3150, 1710, 360, "", Left, "版別說明"},
    {"Detail", "txt紙到", Field, 9450, 3150, 630, 360, "", Center},
    {"Detail", "txt版到", Field, 10080, 3150, 630, 360, "", Center},
    {"Detail", "lbl實數", Label, 270, 3690, 1080, 360, "新細明體 16", Center, "實　  數"},
    {"Detail", "txt實數", Field, 1530, 3690, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車1", Label, 2880, 3690, 360, 360, "", Left, "車"},
    {"Detail", "txt台數", Field, 3330, 3690, 990, 360, "新細明體 16", Right, "台數"},
    {"Detail", "lbl台1", Label, 4410, 3690, 360, 360, "", Left, "台"},
    {"Detail", "lbl成品數量", Label, 6390, 3690, 1260, 360, "", Center},
    {"Detail", "fld成品數量", Field, 7740, 3690, 2340, 360},
    {"Detail", "txt看印", Field, 10080, 3690, 630, 360, "", Center},
    {"Detail", "lbl放數", Label, 270, 4230, 1080, 360, "新細明體 16", Center, "放　  數"},
    {"Detail", "txt放數", Field, 1530, 4230, 1260, 360, "新細明體 16", Right},
    {"Detail", "lbl車2", Label, 2880, 4230, 360, 360, "", Left, "車"},
    {"Detail", "txt台數2", Field, 3330, 4230, 990, 360, "新細明體 16", Right, "台數"},
    {"Detail", "lbl台2", Label, 4410, 4230, 360, 360, "", Left, "台"},
    {"Detail", "lbl版務", Label, 6390, 4230, 1260, 360, "", Center, "版　　務"},
    {"Detail", "txt版務", Field, 7740, 4230, 2970, 360, "", Left, "版務"},
    {"Detail", "lbl備註", Label, 270, 4770, 810, 330, "", Left, "備註："},
    {"Detail", "txt備註1", Field, 1080, 4770, 9630, 330, "", Left, "備註1"},
    {"Detail", "txt備註2", Field, 1080, 5130, 9630, 330, "", Left, "備註2"},
    {"Detail", "txt備註3", Field, 1080, 5490, 9630, 330, "", Left, "備註3"},
    {"Detail", "txt備註4", Field, 1080, 5850, 9630, 330, "", Left, "備註4"},
    {"Detail", "txt備註5", Field, 1080, 6210, 9630, 330, "", Left, "備註5"},
    {"Detail", "txt版號", Field, 7650, 4770, 3060, 330},
    {"Detail", "lbl下游加工", Label, 7650, 5850, 1260, 330, "", Center, "下游加工:"},
    {"Detail", "txt下游加工", Field, 8910, 5850, 1800, 330, "", Left, "下游加工"},
    {"Detail", "lbl下游加工電話", Label, 7650, 6210, 645, 330, "", Left, "TEL:"},
    {"Detail", "Field7", Field, 8295, 6210, 2415, 330, "", Left, "下游加工電話"},
    {"Detail", "lbl經理", Label, 270, 6795, 810, 300, "新細明體 12", Center, "經理"},
    {"Detail", "lbl覆核", Label, 3780, 6795, 810, 300, "新細明體 12", Center, "覆核"},
    {"Detail", "lbl機長", Label, 7290, 6795, 810, 300, "新細明體 12", Center, "機長"},
    {"Detail", "srpt記錄", SubReport, 180, 8100, 10530, 6030},
};
// Each underline top is the step's top plus 315 (7335 + 315 = 7650, 7785 + 315 = 8100), the height
// recordsTicketControls gives the step texts. The second pair therefore ends exactly where the
// record sheet starts.
constexpr TicketStepPlace kRecordsSteps[4] = {
    {270, 7335, 7650}, {5580, 7335, 7650}, {270, 7785, 8100}, {5580, 7785, 8100}};

// The steps stand as on the ink-jet ticket, but with the colon right after the process,
// the telephone 2805 wide from 2250 in, and the right vendor underline from 6435 to 10620.
std::vector<ControlDef> recordsTicketControls() {
    // The result is a copy that can be changed freely; the constant table stays as it is.
    std::vector<ControlDef> out = TicketWithSteps(kTicketWithRecords, kRecordsSteps);
    for (ControlDef& c : out) {
        const QString name = QString::fromUtf8(c.name);
        // Worked out before the control is moved, since the lines below overwrite `left`. A step
        // control at 5580 or beyond belongs to steps 2 and 4.
        const bool right = c.left >= 5580 && c.top >= 7335;
        const int stepLeft = right ? 5580 : 270;
        // The ticket's own controls all start above 7335 and the record sheet is the one
        // SubReport, so what passes this test comes from the four steps. A new ticket control
        // placed at 7335 or lower would be shifted along with them.
        if (c.top < 7335 || c.kind == SubReport) continue;
        // Lines keep their height, because a horizontal line given a height would become a slanted
        // one or a box.
        if (c.kind != Line) c.height = 315;
        // The colon lands at 270 + 630 = 900 on the left and 5580 + 630 = 6210 on the right.
        if (name.startsWith(u"lbl冒號")) c.left = stepLeft + 630;
        // Left telephones run from 2520 to 5325, which ends before the right-hand steps begin at
        // 5580.
        if (name.startsWith(u"txt廠商電話")) c.left = stepLeft + 2250, c.width = 2805;
        // The strict comparison spares an underline that starts at 5580 itself, the left edge of
        // the step.
        if (c.kind == Line && right && c.left > 5580) c.left = 6435, c.width = 4185;
    }
    return out;
}

} // namespace

// Numbers outside 1 to 9 are pulled to the nearest sheet, because sheet_ − 1 indexes the tables
// here, in recordSheetControls and in entries().
RecordSheet::RecordSheet(int sheet) : sheet_(qBound(1, sheet, 9)) {
    const SectionDef sections[] = {{"Detail", Detail, kRecordSheets[sheet_ - 1].height}};
    define(sections, recordSheetControls(sheet_), "新細明體 14");
    page.setMargins(0, 0, 0, 0);   // it prints inside the ticket's strip
    setRows({}, {QVariantList{}}); // no data: the sheet prints once
}

int RecordSheet::entries() const {
    const RecordSheetGeometry& g = kRecordSheets[sheet_ - 1];
    return g.columns * g.rows;
}

// The parameter is moved from at once, so the body has to read context_ and not `context`.
TicketWithRecords::TicketWithRecords(TicketContext context) : context_(std::move(context)) {
    // The Detail height is the record strip's top plus its height, 8100 + 6030 = 14130; change
    // them together. Header and footer take no room.
    static const SectionDef sections[] = {
        {"PageHeader", PageHeader, 0},
        {"Detail", Detail, 14130},
        {"PageFooter", PageFooter, 0},
    };
    define(sections, recordsTicketControls(), "新細明體 14");
    page.setMargins(400, 400, 200, 0);
    // Uses the same source that SourceOfOption names for option 1, so the row check and this
    // layout look in the same place.
    LoadTicketRows(*this, TicketSource::HalfSheet, context_.range);
}

void TicketWithRecords::format(Section& s) {
    // The names below belong to Detail controls; the header and footer have none to fill.
    if (s.name != u"Detail") return;
    const Report& r = *this;
    // The job name and 台數 print as stored on this ticket.
    const bool downstream = FillCommonTicketFields(*this, s, context_);
    // A fresh sheet for every order, so none is carried over from the order before.
    s["srpt記錄"].subReport = std::make_shared<RecordSheet>(RecordSheetFor(recordsValue(r, "台數")));
    // Hides the caption of the customer's order number when there is no number, so it doesn't
    // stand alone.
    s["lbl下單號碼"].visible = !recordsValue(r, "下單號碼").isEmpty();
    // Caption and value are worked out from the same two texts, so 成品數量 never stands over an empty
    // field.
    const QString finished = recordsValue(r, "成品數量"), contract = recordsValue(r, "頭手數量");
    s["lbl成品數量"].text = FinishedQuantityCaption(finished, contract);
    s["fld成品數量"].text = FinishedQuantity(finished, contract, recordsValue(r, "頭手單位"));
    const QString cut = CutSizeText(recordsValue(r, "裁切尺寸"));
    s["txt裁切尺寸"].text = cut;
    // With a cut size the format sits at 1845 and ends at 2205, right where the cut size starts.
    // Without one it drops to 1980, level with its caption.
    s["txt開數1"].top = cut.isEmpty() ? 1980 : 1845;
    // 1080 + 6570 = 7650, the left edge of the downstream captions; at the full 9630 these two
    // remark lines would run under them.
    s["txt備註4"].width = downstream ? 6570 : 9630;
    s["txt備註5"].width = downstream ? 6570 : 9630;
    const QString plate = PlateText(recordsValue(r, "版號"));
    s["txt版號"].text = plate;
    // The plate number shares the first remark's row, from 7650 and 3060 wide, so the remark gives
    // up exactly that width when a plate prints.
    s["txt備註1"].width = plate.isEmpty() ? 9630 : 9630 - 3060;
    FillOutsourcingSteps(*this, s, context_);
}

} // namespace orders::tickets
