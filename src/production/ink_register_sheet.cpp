/*
 * Draws a ruled landscape form, one page per row of the query it is given. A few controls come
 * from a static table; the constructor computes the positions of the rest and appends them to the
 * same Detail section, so the whole form is in place before the report runs. While it runs only
 * the customer's full name and the job name change from page to page, and format() rewrites the
 * job name so that it can wrap. Positions are in twips from the section's corner, and the tables
 * and loops depend on each other's numbers.
 */
#include "production/ink_register_sheet.h"

#include <QStringList>
#include <iterator>

namespace production {

using namespace report;

namespace {

// The form is a single Detail section followed by a page break, which gives each entry its own
// page. Its height of 10905 must cover the outer box, which ends at 405 + 10455 = 10860.
const SectionDef kInkSections[] = {
    {"PageHeader", PageHeader, 0},
    {"Detail", Detail, 10905, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// Only the two Fields are bound to columns. txt客戶簡稱 shows 客戶全銜, the full name, in spite of its own
// name; the job name field is 540 high and wraps, to take two lines.
const ControlDef kInkControls[] = {
    {"Detail", "Label1", Label, 0, 0, 14880, 360, "新細明體 14 bold", Center,
     "墨　　　　　控　　　　　檔　　　　　案　　　　　儲　　　　　存　　　　　資　　　　　料　　　　　表"},
    {"Detail", "Shape1", Box, 0, 405, 14880, 10455},
    {"Detail", "txt客戶簡稱", Field, 1890, 495, 4500, 360, "新細明體 14", Left, "客戶全銜"},
    {"Detail", "txt印件名稱1", Field, 1890, 945, 3060, 540, "新細明體 12", Left, "印件名稱", "", 1, WordWrap},
    {"Detail", "Shape存檔", Box, 5130, 1035, 195, 195},
    {"Detail", "Label存檔", Label, 5355, 990, 630, 270, "", Left, "存檔"},
    {"Detail", "Shape只紀錄", Box, 6075, 1035, 195, 195},
    {"Detail", "Label只紀錄", Label, 6300, 990, 1440, 270, "", Left, "只紀錄不存檔"},
};

// The left column: captions in 1800-twip boxes, top to bottom.
const char* const kInkLeftCaptions[] = {"客　　　　　戶",   "印　件　名　稱",      "內　　　　　容",
                                     "紙　　　 　 　　　類", "封( 　　　　)面",     "濃度基本鍵(匙)",
                                     "內( 　　　　)文",  "濃度基本鍵(匙)",      "調色比例重量",
                                     "公　　　　　克",   "備註　　　　１",      "備註　　　　２"};
// One top for each caption above, matched by index: twelve of both. A row ends where the next
// begins, so changing one value resizes two rows.
const int kInkLeftTops[] = {405, 855, 1575, 2025, 2475, 3375, 4275, 5175, 6075, 6525, 6975, 8775};

const char* const kInkPaperRow[] = {"規格", "尺刷", "尺寸", "K", "X", "紙廠", "厚度", "P", "紙"};
// The lines go in pairs, one key and its water and ink figures. The four are printed once in the
// cover block and once in the text block.
const char* const kInkKeyRows[] = {"１____ˍ座  ___ˍ___  ___ˍ___", "　水份___%  傳墨比例 ___：___",
                                "２____ˍ座  ___ˍ___  ___ˍ___", "　水份___%  傳墨比例 ___：___"};
const char* const kInkNotes[] = {"注意水份、正反壓力濃度", "新版或者再版不得括傷", "注意裝訂方式中式或西式",
                              "正2反2或正1反1不得背印", "頁碼順序、套準居中",   "印刷平網，注意橡皮布痕",
                              "活點、形體版面勿脫落",   "噴粉量調節調量　　%"};
const char* const kInkLegend[] = {"產　　品　　定　　義　　參　　照", "台(數)Tair  T", "張(數)Jang  J",
                               "合版Her Bann  H",   "單面Dan Miann  D", "扉頁Fei Yeh  FY", "拉頁",
                               "輪轉Luen Joan  L",  "全(台)Chan  C", "共同(檔案) Gong Torng  G", "模數Mo  M",
                               "封面 FEMG  F"};

// Builds a plain control; whatever is not passed, such as the font and the alignment, keeps the
// default of Control. A Line with height 0 is horizontal, one with width 0 vertical.
Control inkControl(Kind kind, const QString& name, int left, int top, int width, int height, const QString& text = {}) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.text = text;
    return c;
}

} // namespace

InkRegisterSheet::InkRegisterSheet(const InkSheetQuery& rows) {
    // define() has to come first: it creates the Detail section that the rest of the constructor
    // looks up and extends.
    define(kInkSections, kInkControls, "新細明體 10");
    Section& d = section(QStringLiteral("Detail"));
    int i = 0;
    for (const char* caption : kInkLeftCaptions) {
        const int top = kInkLeftTops[i];
        // The last row has no next top and closes at 10860, the lower edge of the outer box. The
        // first runs from 405 to 855, with its caption 90 below the top at 495.
        const int bottom = i + 1 < int(std::size(kInkLeftTops)) ? kInkLeftTops[i + 1] : 10860;
        Control c = inkControl(Label, QStringLiteral("lblLeft%1").arg(i), 45, top + 90, 1710, 270, QString::fromUtf8(caption));
        c.font.size = 12;
        // The rule under each row crosses the full width of 14880, so it divides the left column
        // and the area to its right alike.
        d.controls << c << inkControl(Line, QStringLiteral("lnLeft%1").arg(i), 0, bottom, 14880, 0);
        ++i;
    }
    d.controls << inkControl(Line, QStringLiteral("lnLeftEdge"), 1800, 405, 0, 10455);
    // Nine captions, 720 apart and 675 wide: the last starts at 1890 + 8 * 720 = 7650 and ends at
    // 8325, just before the column of printing methods at 8370.
    for (int k = 0; k < int(std::size(kInkPaperRow)); ++k)
        d.controls << inkControl(Label, QStringLiteral("lblPaper%1").arg(k), 1890 + k * 720, 1665, 675, 270,
                           QString::fromUtf8(kInkPaperRow[k]));
    // Block 0 lies in the cover rows and block 1 in the text rows, each heading 45 below its row's
    // top (2475 and 4275).
    for (int block = 0; block < 2; ++block) {
        const int top = block == 0 ? 2520 : 4320;
        d.controls << inkControl(Label, QStringLiteral("lblInkHead%1").arg(block), 1890, top, 5400, 270,
                           QStringLiteral("基本鍵  　匙  　紙張、粗、細面  用墨別"));
        for (int k = 0; k < 4; ++k) {
            // Block and line together make the control names unique, for example boxFine1_3.
            const QString n = QStringLiteral("%1_%2").arg(block).arg(k);
            d.controls << inkControl(Label, QStringLiteral("lblInk") + n, 1890, top + 300 + k * 270, 3600, 270,
                               QString::fromUtf8(kInkKeyRows[k]))
                       << inkControl(Box, QStringLiteral("boxCoarse") + n, 5580, top + 345 + k * 270, 195, 195)
                       << inkControl(Label, QStringLiteral("lblCoarse") + n, 5805, top + 300 + k * 270, 270, 270,
                               QStringLiteral("粗"))
                       << inkControl(Box, QStringLiteral("boxFine") + n, 6120, top + 345 + k * 270, 195, 195)
                       << inkControl(Label, QStringLiteral("lblFine") + n, 6345, top + 300 + k * 270, 900, 270,
                               QStringLiteral("細 ______"));
        }
    }
    // Two rows of four, 90 below the tops 6075 and 6525 of their rows.
    const char* colours[] = {"紅", "藍", "黑", "黃"};
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 4; ++k)
            d.controls << inkControl(Label, QStringLiteral("lblColour%1_%2").arg(row).arg(k), 1890 + k * 1260,
                               6165 + row * 450, 1215, 270, QString::fromUtf8(colours[k]) + QStringLiteral("　　　公克"));
    }
    // Takes the fifth place of the second colour row: 1890 + 4 * 1260 = 6930.
    d.controls << inkControl(Label, QStringLiteral("lbl維利油"), 6930, 6615, 1215, 270, QStringLiteral("維利油　　　公克"));
    // Filled left to right, then down: note 5 goes to the right column (1890 + 2700 = 4590) in the
    // third line (7065 + 2 * 360 = 7785). A ninth to twelfth note would run past the row's end at
    // 8775.
    for (int k = 0; k < int(std::size(kInkNotes)); ++k) {
        const int left = 1890 + (k % 2) * 2700, top = 7065 + (k / 2) * 360;
        d.controls << inkControl(Box, QStringLiteral("boxNote%1").arg(k), left, top + 45, 195, 195)
                   << inkControl(Label, QStringLiteral("lblNote%1").arg(k), left + 225, top, 2430, 270,
                           QString::fromUtf8(kInkNotes[k]));
    }
    const char* extras[] = {"加 乾 燥 劑 %", "注 意 cook", "注 意 紙 屑"};
    for (int k = 0; k < 3; ++k)
        d.controls << inkControl(Box, QStringLiteral("boxExtra%1").arg(k), 1890 + k * 1800, 8910, 195, 195)
                   << inkControl(Label, QStringLiteral("lblExtra%1").arg(k), 2115 + k * 1800, 8865, 1530, 270,
                           QString::fromUtf8(extras[k]));
    const char* methods[] = {"...................台正反", "...................台單面",
                             "..........台.........輪轉", "..........台.........輪轉",
                             "..........台.........扉頁", "..........台.........拉頁"};
    for (int k = 0; k < 6; ++k)
        d.controls << inkControl(Label, QStringLiteral("lblMethod%1").arg(k), 8370, 1665 + k * 300, 1980, 270,
                           QString::fromUtf8(methods[k]));
    d.controls << inkControl(Label, QStringLiteral("lblExample"), 10350, 495, 4440, 270,
                       QStringLiteral("1 / 1 印 刷 方 式 儲 存 檔 案 範 例 １"));
    for (int k = 0; k < int(std::size(kInkLegend)); ++k)
        d.controls << inkControl(Label, QStringLiteral("lblLegend%1").arg(k), 10350, 2925 + k * 270, 4440, 270,
                           QString::fromUtf8(kInkLegend[k]));
    // The ink-key chart: four colour stations, keys 1 to 34.
    d.controls << inkControl(Label, QStringLiteral("lbl墨鍵"), 1890, 9315, 450, 270, QStringLiteral("墨鍵"));
    // Key k stands at 2340 + (k - 1) * 300, so key 34 begins at 12240.
    for (int k = 1; k <= 34; ++k)
        d.controls << inkControl(Label, QStringLiteral("lblKey%1").arg(k), 2340 + (k - 1) * 300, 9315, 300, 270,
                           QString::number(k));
    for (int k = 0; k < 4; ++k)
        d.controls << inkControl(Label, QStringLiteral("lblStation%1").arg(k), 1890, 9585 + k * 300, 900, 270,
                           QStringLiteral("第一色座"))
                   << inkControl(Line, QStringLiteral("lnStation%1").arg(k), 1800, 9855 + k * 300, 10440, 0);
    setQuery(rows.sql, rows.args);
}

void InkRegisterSheet::reportStart() {
    page.landscape = true;
    page.setMargins(400, 400, 200, 500);
}

// The bound job name is replaced by its broken form; the blank put in after the first part gives
// word wrap a place to break. The other sections have no height and nothing to fill.
void InkRegisterSheet::format(Section& s) {
    if (s.name != u"Detail") return;
    s[QStringLiteral("txt印件名稱1")].text = BreakJobName(value(QStringLiteral("印件名稱")).toString());
}

} // namespace production
