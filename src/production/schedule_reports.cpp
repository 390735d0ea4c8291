/*
 * Describes the schedule sheet's seven layouts as data, computes the figures of a schedule line
 * and prints the sheet grouped by press. The report's constructor turns one layout into named
 * controls, and format() finds them again by the same names to fill in their texts. Press totals
 * build up as detail lines are formatted and are printed and cleared in the group footer, so
 * sections must be formatted in print order. RunScheduleSheet() does the whole run, from reading
 * the rows to the finished document, without a dialog.
 */
#include "production/schedule_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"

#include <cmath>

namespace production {

namespace {

using Cell = ScheduleCell;

QVector<ScheduleSheetColumn> scheduleColumns(std::initializer_list<ScheduleSheetColumn> list) {
    return QVector<ScheduleSheetColumn>(list);
}

// The heights come in the order heading, line, footer. The wide figure is the whole job name
// column and the narrow one the part left to the first name when a second one follows: 2700 and
// 2160 leave 540 for the second.
ScheduleSheetLayout scheduleLayout(const char* name, bool landscape, int wide, int narrow, int heights[3],
                               QStringList footer, QVector<ScheduleSheetColumn> columns) {
    ScheduleSheetLayout l;
    l.name = QString::fromUtf8(name);
    l.landscape = landscape;
    // Portrait sheets alone replace the fourth margin; landscape ones keep the default of the
    // struct.
    if (!landscape) l.margins[3] = 1000;
    l.nameWide = wide;
    l.nameNarrow = narrow;
    l.headerHeight = heights[0];
    l.detailHeight = heights[1];
    l.footerHeight = heights[2];
    l.footerCaptions = std::move(footer);
    l.columns = std::move(columns);
    return l;
}

// The order of this list is a contract: the chooser's option number is the index here, with the
// two portrait layouts first. A layout inserted in between would shift the meaning of the radio
// buttons after it.
QVector<ScheduleSheetLayout> buildScheduleLayouts() {
    const QStringList signOff1{QStringLiteral("複　核："), QStringLiteral("主　任："), QStringLiteral("裁　切："),
                               QStringLiteral("機　長：")};
    const QStringList signOff2{QStringLiteral("覆　核："), QStringLiteral("工　務："), QStringLiteral("主　任："),
                               QStringLiteral("裁　切：")};
    // The landscape headings are tall enough for the press line above the captions.
    int h1[] = {2010, 480, 645}, h2[] = {1920, 465, 675}, hl1[] = {1365, 420, 660}, hl2[] = {1365, 420, 645},
        hl3[] = {1365, 420, 675}, hl5[] = {1365, 420, 1110};
    QVector<ScheduleSheetLayout> l;
    // A width of 0 for the job name is a placeholder in these tables; the constructor uses the
    // layout's wide figure for that column.
    l << scheduleLayout("rpt工單排程表_直1", false, 2700, 2160, h1,
                    {QStringLiteral("複核"), QStringLiteral("主任"), QStringLiteral("裁切"), QStringLiteral("機長")},
                    scheduleColumns({{Cell::RowNumber, "序", 400},       {Cell::Customer, "客  戶", 1000},
                          {Cell::JobName, "印　件　名　稱", 0}, {Cell::Paper, "來  紙  種  類", 1500},
                          {Cell::Size, "尺  寸", 800},         {Cell::Forms, "台", 400},
                          {Cell::PlateKind, "版　別", 800},     {Cell::PlateWork, "版　務", 900},
                          {Cell::Colours, "色數", 600},         {Cell::Impressions, "印 刷 車 數", 1700},
                          {Cell::Done, "完工", 500}}));
    l << scheduleLayout("rpt工單排程表_直2", false, 2655, 2070, h2,
                    {QStringLiteral("覆核"), QStringLiteral("工務"), QStringLiteral("主任"), QStringLiteral("裁切")},
                    scheduleColumns({{Cell::RowNumber, "序", 400},       {Cell::Customer, "客  戶", 1000},
                          {Cell::OrderNumber, "單　號", 1100},  {Cell::JobName, "印　件　名　稱", 0},
                          {Cell::Paper, "來  紙  種  類", 1400}, {Cell::Size, "尺  寸", 800},
                          {Cell::Forms, "台", 400},             {Cell::PlateKind, "版　別", 800},
                          {Cell::Colours, "色數", 600},         {Cell::Impressions, "印 刷 車 數", 1700},
                          {Cell::Done, "完工", 500}}));
    l << scheduleLayout("rpt工單排程表_橫1", true, 3060, 2385, hl1, signOff1,
                    scheduleColumns({{Cell::RowNumber, "序", 400},          {Cell::Customer, "客　戶", 1000},
                          {Cell::OrderNumber, "訂單單號", 1100},   {Cell::JobName, "印　　件　　名　　稱", 0},
                          {Cell::Paper, "來  紙  種  類", 1500},   {Cell::Size, "印刷尺寸", 900},
                          {Cell::Forms, "台", 400},                {Cell::PlateKind, "版　別", 800},
                          {Cell::Colours, "色數", 600},            {Cell::Impressions, "印 刷 車 數", 1800},
                          {Cell::PaperMark, "紙到", 500},          {Cell::PlateMark, "版到", 500},
                          {Cell::ProofMark, "看印", 500},          {Cell::Done, "完工", 500},
                          {Cell::Vendor, "載 貨", 900}}));
    l << scheduleLayout("rpt工單排程表_橫2", true, 4050, 3330, hl2, signOff1,
                    scheduleColumns({{Cell::RowNumber, "序", 400},
                          {Cell::Customer, "客　戶", 1000},
                          {Cell::JobName, "印　　　　件　　　　名　　　　稱", 0},
                          {Cell::Paper, "來  紙  種  類", 1500},
                          {Cell::Size, "尺　寸", 900},
                          {Cell::Forms, "台", 400},
                          {Cell::PlateKind, "版　別", 800},
                          {Cell::PlateWork, "版　務", 900},
                          {Cell::Colours, "色數", 600},
                          {Cell::Impressions, "印 刷 車 數", 1800},
                          {Cell::DueDate, "預交日期", 1000},
                          {Cell::Done, "完工", 500}}));
    l << scheduleLayout("rpt工單排程表_橫3", true, 3240, 2745, hl3, signOff2,
                    scheduleColumns({{Cell::RowNumber, "序", 400},            {Cell::OrderNumber, "訂單單號", 1100},
                          {Cell::Customer, "客　戶", 1000},          {Cell::JobName, "印　　　件　　　名　　　稱", 0},
                          {Cell::Paper, "來   紙   種   類", 1500},  {Cell::Size, "尺　寸", 900},
                          {Cell::Colours, "色數", 600},              {Cell::ReamsRun, "實  數", 900},
                          {Cell::ReamsSpare, "放  數", 900},         {Cell::Forms, "台", 400},
                          {Cell::ProofMark, "看印", 500},            {Cell::Remark, "說　　　明", 1800},
                          {Cell::Vendor, "載貨廠商", 1000}}));
    l.last().reams = true;
    l << scheduleLayout("rpt工單排程表_橫4", true, 3150, 2655, hl3, signOff2,
                    scheduleColumns({{Cell::RowNumber, "序", 400},           {Cell::OrderNumber, "訂單單號", 1100},
                          {Cell::Customer, "客　戶", 1000},         {Cell::JobName, "印　　　件　　　名　　　稱", 0},
                          {Cell::Paper, "來   紙   種   類", 1500}, {Cell::Size, "尺　寸", 900},
                          {Cell::Colours, "色數", 600},             {Cell::Impressions, "印 刷 車 數", 1800},
                          {Cell::Forms, "台", 400},                 {Cell::ProofMark, "看印", 500},
                          {Cell::Remark, "說　　　明", 1800},       {Cell::Vendor, "載貨廠商", 1000}}));
    l << scheduleLayout("rpt工單排程表_橫5", true, 3150, 2475, hl5, signOff1,
                    scheduleColumns({{Cell::RowNumber, "序", 400},          {Cell::Customer, "客　戶", 1000},
                          {Cell::OrderNumber, "訂單單號", 1100},   {Cell::JobName, "印　　件　　名　　稱", 0},
                          {Cell::Paper, "來  紙  種  類", 1500},   {Cell::Size, "印刷尺寸", 900},
                          {Cell::Forms, "台", 400},                {Cell::PlateKind, "版　別", 800},
                          {Cell::Colours, "色數", 600},            {Cell::Impressions, "印 刷 車 數", 1700},
                          {Cell::PaperMark, "紙\n到", 400},        {Cell::PlateMark, "版\n到", 400},
                          {Cell::ProofMark, "看\n印", 400},        {Cell::Done, "完工", 500},
                          {Cell::Vendor, "載 貨", 700},            {Cell::Hours, "預計完\n成時間", 900},
                          {Cell::StackHeight, "預計紙\n張高度", 900}}));
    // Needed for the hours and stack height columns: without this flag format() leaves them empty,
    // and the footer gets no totals line.
    l.last().estimates = true;
    l.last().vendorCut = true;
    l.last().paper = report::A4;
    // Index 2 is 橫1. Like 橫5 it prints just the first three characters of the vendor's short name.
    l[2].vendorCut = true;
    return l;
}

// Goes through the field's text, so a column stored as text can be used in the calculations too.
double lineNumber(const report::Record& r, const char* column) {
    return core::LeadingNumber(core::ValueText(r.value(QString::fromUtf8(column))));
}

QString lineText(const report::Record& r, const char* column) {
    return core::TrimmedText(r.value(QString::fromUtf8(column)));
}

QString plainFigure(double v) {
    return ShortestNumber(v);
}

// Thousands separators and a fixed count of decimals: 1234.5 -> "1,234.50".
QString groupedFigure(double v, int decimals) {
    // The sign is taken off first and put back at the end, so the grouping counts digits only.
    QString digits = QString::number(std::fabs(v), 'f', decimals);
    const qsizetype point = digits.indexOf(u'.');
    // Works leftwards from the decimal point, so an inserted comma does not move the places still
    // to come. 1234567.00 has its point at 7 and gets commas at 4 and 1. Stopping above 0 keeps
    // 123 from starting with a comma.
    for (qsizetype i = (point < 0 ? digits.size() : point) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return (v < 0 ? QStringLiteral("-") : QString()) + digits;
}

report::Control scheduleControl(const QString& name, report::Kind kind, int left, int top, int width, int height,
                            const QString& text = {}, report::Align align = report::Align::Left,
                            const char* font = "新細明體 10") {
    report::Control c;
    c.name = name;
    c.kind = kind;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.text = text;
    c.align = align;
    c.font = report::Font::parse(QString::fromUtf8(font));
    return c;
}

// The fields a cell kind fills on a line, by control name.
QStringList scheduleFieldsOf(ScheduleCell cell) {
    // These names tie the constructor, which creates the fields, to format(), which fills them; a
    // name changed here has to change there too.
    switch (cell) {
    case Cell::RowNumber: return {QStringLiteral("txt序")};
    case Cell::Customer: return {QStringLiteral("txt客戶簡稱")};
    case Cell::OrderNumber: return {QStringLiteral("txt訂單單號")};
    // The one kind with two fields, which share the width of a single column.
    case Cell::JobName: return {QStringLiteral("txt印件名稱1"), QStringLiteral("txt印件名稱2")};
    case Cell::Paper: return {QStringLiteral("txt用紙種類")};
    case Cell::Size: return {QStringLiteral("txt開數1")};
    case Cell::Forms: return {QStringLiteral("txt台數")};
    case Cell::PlateKind: return {QStringLiteral("txt版別說明")};
    case Cell::PlateWork: return {QStringLiteral("txt版務")};
    case Cell::Colours: return {QStringLiteral("txt色數")};
    case Cell::Impressions: return {QStringLiteral("fld訂製數量")};
    case Cell::ReamsRun: return {QStringLiteral("txt實數")};
    case Cell::ReamsSpare: return {QStringLiteral("txt放數")};
    case Cell::PaperMark: return {QStringLiteral("txt紙到")};
    case Cell::PlateMark: return {QStringLiteral("txt版到")};
    case Cell::ProofMark: return {QStringLiteral("txt看印")};
    // No field: the column has a caption but stays blank on the lines.
    case Cell::Done: return {};
    case Cell::Vendor: return {QStringLiteral("txt廠商簡稱")};
    case Cell::Remark: return {QStringLiteral("txt說明")};
    case Cell::DueDate: return {QStringLiteral("txt預交日期")};
    case Cell::Hours: return {QStringLiteral("txt預計完成時間")};
    case Cell::StackHeight: return {QStringLiteral("txt預計紙張高度")};
    }
    return {};
}

} // namespace

const QVector<ScheduleSheetLayout>& ScheduleSheetLayouts() {
    // Built on the first call and kept until the program ends, so the returned reference and its
    // elements stay valid.
    static const QVector<ScheduleSheetLayout> layouts = buildScheduleLayouts();
    return layouts;
}

ScheduleLineFigures ScheduleFigures(const report::Record& r) {
    ScheduleLineFigures f;
    f.forms = lineNumber(r, "台數");
    // A missing, zero or fractional count below 1 divides by 1, which rules out a division by
    // zero.
    const double divisor = f.forms >= 1 ? f.forms : 1;
    const double cut = lineNumber(r, "開數2"), run = lineNumber(r, "用紙數量1"), spare = lineNumber(r, "用紙數量2");
    f.impressions = core::RoundHalfAway(cut * run / divisor, 0);
    f.spoilage = core::RoundHalfAway(cut * spare / divisor, 0);
    f.reamsRun = core::RoundHalfAway(run / 500, 2);
    f.reamsSpare = core::RoundHalfAway(spare / 500, 2);
    // The reams are rounded before and after this division: 1234 sheets on 3 forms give 2.47 and
    // then 0.82. Dividing first could change the last digit.
    if (f.forms >= 1) {
        f.reamsRun = core::RoundHalfAway(f.reamsRun / f.forms, 2);
        f.reamsSpare = core::RoundHalfAway(f.reamsSpare / f.forms, 2);
    }
    // Only whether a side has colours matters, not how many. Each printed side takes 60 minutes
    // per 10000 impressions plus a fixed 20, and the sum is multiplied by the forms. With 2000 +
    // 200 impressions, two sides and 2 forms that is (26.4 + 40) * 2 = 132.8 minutes.
    const int sides = (lineNumber(r, "色數正") != 0 ? 1 : 0) + (lineNumber(r, "色數反") != 0 ? 1 : 0);
    // Forms below 1 count as one, as they do for the quantities.
    double minutes = ((f.impressions + f.spoilage) / 10000.0 * sides * 60 + sides * 20) * divisor;
    // Added once per line, after the multiplication by forms. The 132.8 minutes become 162.8, so
    // the hours go from 2.21 to 2.71.
    if (!lineText(r, "印件名稱2").isEmpty()) minutes += 30;
    f.hours = core::RoundHalfAway(minutes / 60, 2);
    const double raw = core::RoundHalfAway((run + spare) * lineNumber(r, "用紙種類1") / 10000, 2);
    double whole = core::LeadingNumber(core::RoundUpText(QString::number(raw, 'f', 2), 0));
    const qint64 w = qint64(whole);
    // Raises the height to the next multiple of 13 and leaves exact multiples, 0 included, as they
    // are. With 1100 sheets and a paper figure of 150 the raw value is 16.5, which rounds up to 17
    // and then becomes 26.
    if (w % 13 != 0) whole = double((w / 13 + 1) * 13);
    f.stack = whole;
    return f;
}

// Splits the digits from the right, because the year may have two or three of them: 1130105 gives
// 113/01/05 and 990105 gives 99/01/05. A text without digits gives an empty string.
QString SlashedDueDate(const QString& date) {
    QString digits;
    for (QChar c : date.trimmed())
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return {};
    // No year was entered, so the result starts with a slash: 0105 becomes /01/05.
    if (digits.size() <= 4) return QStringLiteral("/") + digits.left(digits.size() - 2) + u'/' + digits.right(2);
    return digits.left(digits.size() - 4) + u'/' + digits.mid(digits.size() - 4, 2) + u'/' + digits.right(2);
}

// Turns the layout into sections and controls, then hands over the page set-up and the rows. Apart
// from the press name, the data fields stay without text here and are filled in by format().
ScheduleSheetReport::ScheduleSheetReport(const ScheduleSheetLayout& layout, const SchedulePrintRows& rows,
                                         const QString& companyName, bool footerOff, const QString& printDate)
    : layout_(layout), company_(companyName), printDate_(printDate), footerOff_(footerOff) {
    // Shared by reports of all layouts, so the heights are 0 here and the three used sections get
    // theirs from the layout below. Lines are grouped by 車別, and the footer's page break puts the
    // next press on a new page.
    static const report::SectionDef sections[] = {
        {"PageHeader1", report::PageHeader, 0},
        {"GroupHeader1", report::GroupHeader, 0, "車別"},
        {"Detail", report::Detail, 0},
        {"GroupFooter1", report::GroupFooter, 0, "", report::NewPageAfter},
        {"PageFooter1", report::PageFooter, 0},
    };
    define(sections, {}, "新細明體 10");
    report::Section& head = section(QStringLiteral("GroupHeader1"));
    report::Section& line = section(QStringLiteral("Detail"));
    report::Section& foot = section(QStringLiteral("GroupFooter1"));
    head.height = layout_.headerHeight;
    line.height = layout_.detailHeight;
    foot.height = layout_.footerHeight;

    // The sum of the column widths is the width of the sheet, to which titles, rules and footer
    // boxes are fitted. The first layout comes to 11300.
    int total = 0;
    for (const ScheduleSheetColumn& c : layout_.columns)
        total += c.cell == Cell::JobName ? layout_.nameWide : c.width;

    // Heading: title, press and print date, column captions above a rule.
    const int captionTop = head.height - 500;
    head.controls << scheduleControl(QStringLiteral("txt公司名稱"), report::Field, 0, 60, total, 420, {}, report::Align::Center,
                                 "標楷體 16 bold");
    int infoTop = 540;
    // Portrait sheets get a separate title line, which pushes the press line down from 540 to
    // 1020. On landscape sheets format() appends the title to the company name instead.
    if (!layout_.landscape) {
        head.controls << scheduleControl(QStringLiteral("Label1"), report::Label, 0, 540, total, 400,
                                     QStringLiteral("工作排程表"), report::Align::Center, "標楷體 14 bold");
        infoTop = 1020;
    }
    head.controls << scheduleControl(QStringLiteral("lbl車別"), report::Label, 0, infoTop, 1100, 300,
                                 QStringLiteral("車　　別："));
    report::Control press = scheduleControl(QStringLiteral("txt車別"), report::Field, 1100, infoTop, 2000, 300);
    // Bound to its column, so format() does not have to set it.
    press.field = QStringLiteral("車別");
    head.controls << press;
    // Placed from the right edge, so the date ends flush with the last column whatever the sheet's
    // width.
    head.controls << scheduleControl(QStringLiteral("lbl印表日期"), report::Label, total - 2400, infoTop, 1100, 300,
                                 QStringLiteral("印表日期："));
    head.controls << scheduleControl(QStringLiteral("txt印表日期"), report::Field, total - 1300, infoTop, 1300, 300);
    int x = 0;
    int i = 0;
    for (const ScheduleSheetColumn& c : layout_.columns) {
        const int w = c.cell == Cell::JobName ? layout_.nameWide : c.width;
        // A caption with a line break becomes labels stacked 210 apart, as for the narrow mark
        // columns of 橫5; a caption in one piece gets a single label 400 high.
        const QStringList parts = c.caption.split(u'\n');
        for (int p = 0; p < parts.size(); ++p)
            head.controls << scheduleControl(QStringLiteral("lblCaption%1_%2").arg(i).arg(p), report::Label, x,
                                         captionTop + p * 210, w, parts.size() > 1 ? 210 : 400, parts[p],
                                         report::Align::Center);
        // The line's fields stand under their caption.
        const QStringList names = scheduleFieldsOf(c.cell);
        if (c.cell == Cell::JobName) {
            // Both fields are placed as if a second name were present; format() widens the first
            // one on lines that have none.
            line.controls << scheduleControl(names[0], report::Field, x, 60, layout_.nameNarrow, 300);
            line.controls << scheduleControl(names[1], report::Field, x + layout_.nameNarrow, 60,
                                         layout_.nameWide - layout_.nameNarrow, 300);
        } else if (!names.isEmpty()) {
            // Figures and row numbers are set to the right, everything else is centred under its
            // caption.
            const bool numeric = c.cell == Cell::Impressions || c.cell == Cell::ReamsRun || c.cell == Cell::ReamsSpare ||
                                 c.cell == Cell::Hours || c.cell == Cell::StackHeight || c.cell == Cell::RowNumber;
            line.controls << scheduleControl(names[0], report::Field, x, 60, w, 300, {},
                                         numeric ? report::Align::Right : report::Align::Center);
        }
        x += w;
        ++i;
    }
    head.controls << scheduleControl(QStringLiteral("lneCaption"), report::Line, 0, head.height - 30, total, 0);
    line.controls << scheduleControl(QStringLiteral("lneDetail"), report::Line, 0, line.height - 15, total, 0);

    // Footer: 橫5's totals line, then four sign-off boxes.
    int boxTop = 150;
    // The totals take the space from 100 to 400, so the sign-off boxes move down from 150 to 540.
    // The taller footer of 橫5 leaves room for that.
    if (layout_.estimates) {
        foot.controls << scheduleControl(QStringLiteral("lbl合計"), report::Label, 0, 100, 1200, 300,
                                     QStringLiteral("合　　計："));
        foot.controls << scheduleControl(QStringLiteral("txt筆數"), report::Field, 1200, 100, 600, 300, {},
                                     report::Align::Right);
        foot.controls << scheduleControl(QStringLiteral("lbl件"), report::Label, 1850, 100, 400, 300, QStringLiteral("件"));
        foot.controls << scheduleControl(QStringLiteral("txt預計完成時間1"), report::Field, total - 2700, 100, 800, 300, {},
                                     report::Align::Right);
        foot.controls << scheduleControl(QStringLiteral("lbl時"), report::Label, total - 1900, 100, 450, 300,
                                     QStringLiteral("(時)"));
        foot.controls << scheduleControl(QStringLiteral("txt預計紙張高度1"), report::Field, total - 1400, 100, 800, 300, {},
                                     report::Align::Right);
        foot.controls << scheduleControl(QStringLiteral("lblM"), report::Label, total - 600, 100, 450, 300,
                                     QStringLiteral("(m)"));
        boxTop = 540;
    }
    // Integer division can lose a few units: 橫4 is 14150 wide, so a box gets 3537. The closing
    // lines below therefore use 4 * boxWidth and not the total, or the corners would not meet.
    const int boxWidth = total / 4;
    int lineNo = 1;
    for (int b = 0; b < 4; ++b) {
        // The name matters in layouts with estimates, where format() picks the labels to hide by
        // the prefix lbl表尾 and leaves the totals visible.
        const QString label = layout_.estimates ? QStringLiteral("lbl表尾%1").arg(b + 1) : QStringLiteral("lblSign%1").arg(b + 1);
        // value() gives an empty caption if the list holds fewer than four.
        foot.controls << scheduleControl(label, report::Label, b * boxWidth + 60, boxTop + 60, boxWidth - 120, 300,
                                     layout_.footerCaptions.value(b));
        // Each box: its top rule and its left side; the last box closes on the right.
        foot.controls << scheduleControl(QStringLiteral("lne%1").arg(lineNo++), report::Line, b * boxWidth, boxTop, boxWidth, 0);
        foot.controls << scheduleControl(QStringLiteral("lne%1").arg(lineNo++), report::Line, b * boxWidth, boxTop, 0, 480);
    }
    // The loop has used lne1 to lne8, two for each box; this is lne9, and the bottom rule is
    // lne10.
    foot.controls << scheduleControl(QStringLiteral("lne%1").arg(lineNo++), report::Line, 4 * boxWidth, boxTop, 0, 480);
    foot.controls << scheduleControl(QStringLiteral("lne%1").arg(lineNo++), report::Line, 0, boxTop + 480, 4 * boxWidth, 0);

    page.landscape = layout_.landscape;
    page.paper = layout_.paper;
    page.setMargins(layout_.margins[0], layout_.margins[1], layout_.margins[2], layout_.margins[3]);
    setRows(rows.columns, rows.rows);
}

// Clears the counters so that running the same report again does not carry on from the last run.
void ScheduleSheetReport::reportStart() {
    rowNumber_ = 0;
    pressHours_ = pressHeight_ = 0;
    pressLines_ = 0;
}

// Fills a section's controls just before it is printed. Detail lines also add to the press totals,
// so formatting a line twice would count it twice.
void ScheduleSheetReport::format(report::Section& s) {
    if (s.name == u"GroupHeader1") {
        s["txt印表日期"].text = printDate_;
        s["txt公司名稱"].text = layout_.landscape ? company_ + QStringLiteral(" － 工作排程表") : company_;
        return;
    }
    if (s.name == u"Detail") {
        const report::Record& r = record();
        const ScheduleLineFigures f = ScheduleFigures(r);
        // Not reset in the group footer, so the numbering runs on from one press to the next.
        ++rowNumber_;
        // Skips names the layout does not have, which lets one list of assignments serve all seven
        // layouts.
        const auto set = [&s](const char* name, const QString& value) {
            if (report::Control* c = s.find(QString::fromUtf8(name))) c->text = value;
        };
        set("txt序", QString::number(rowNumber_));
        set("txt客戶簡稱", lineText(r, "客戶簡稱"));
        set("txt訂單單號", lineText(r, "訂單單號"));
        const QString second = lineText(r, "印件名稱2");
        if (report::Control* name = s.find(QStringLiteral("txt印件名稱1"))) {
            name->text = lineText(r, "印件名稱1");
            // Set on each line in both directions, since the same control serves all lines and
            // would otherwise keep the width of the line before.
            name->width = second.isEmpty() ? layout_.nameWide : layout_.nameNarrow;
        }
        set("txt印件名稱2", second);
        set("txt用紙種類", lineText(r, "用紙種類1") + QStringLiteral("P") + lineText(r, "用紙種類2"));
        set("txt開數1", lineText(r, "開數1"));
        set("txt台數", lineText(r, "台數"));
        set("txt版別說明", lineText(r, "版別說明"));
        set("txt版務", lineText(r, "版務"));
        set("txt色數", lineText(r, "色數正") + QStringLiteral("+") + lineText(r, "色數反"));
        set("fld訂製數量", groupedFigure(f.impressions, 0) + QStringLiteral("+") + groupedFigure(f.spoilage, 0));
        set("txt實數", groupedFigure(f.reamsRun, 2));
        set("txt放數", groupedFigure(f.reamsSpare, 2));
        set("txt紙到", lineText(r, "紙到"));
        set("txt版到", lineText(r, "版到"));
        set("txt看印", lineText(r, "看印"));
        const QString vendor = lineText(r, "廠商簡稱");
        set("txt廠商簡稱", layout_.vendorCut ? vendor.left(3) : vendor);
        set("txt說明", lineText(r, "說明"));
        set("txt預交日期", SlashedDueDate(lineText(r, "預交日期")));
        // Only layouts with estimates have these totals in their footer, so the others do not sum
        // them.
        if (layout_.estimates) {
            set("txt預計完成時間", plainFigure(f.hours));
            set("txt預計紙張高度", plainFigure(f.stack));
            pressHours_ += f.hours;
            pressHeight_ += f.stack;
            ++pressLines_;
        }
        return;
    }
    if (s.name == u"GroupFooter1") {
        if (layout_.estimates) {
            // The hours are fractions already rounded per line; rounding the sum again removes the
            // tiny binary error of adding them. The heights are whole numbers and need no
            // rounding.
            s["txt預計完成時間1"].text = plainFigure(core::RoundHalfAway(pressHours_, 2));
            s["txt預計紙張高度1"].text = plainFigure(pressHeight_);
            s["txt筆數"].text = QString::number(pressLines_);
            // Has to follow the texts above, and makes the next press start from zero.
            pressHours_ = pressHeight_ = 0;
            pressLines_ = 0;
            // Hides just the sign-off labels and the box lines; the totals have other names and
            // stay.
            for (report::Control& c : s.controls)
                if (c.name.startsWith(QStringLiteral("lbl表尾")) || c.name.startsWith(QStringLiteral("lne")))
                    c.visible = !footerOff_;
            // 495 still covers the totals line, which ends at 400.
            s.height = footerOff_ ? 495 : layout_.footerHeight;
        } else {
            // Kept (height 0) rather than hidden, so the page still breaks after the press.
            for (report::Control& c : s.controls)
                c.visible = !footerOff_;
            // The height is set in both cases, as the visibility is, so nothing depends on what an
            // earlier footer left behind.
            s.height = footerOff_ ? 0 : layout_.footerHeight;
        }
    }
}

// Returns an empty document for an option outside the list or a schedule without rows, so callers
// need to check for that. The option is tested before anything is read from the database.
report::Document RunScheduleSheet(int option, const QString& number, bool footerOff) {
    const auto& layouts = ScheduleSheetLayouts();
    if (option < 0 || option >= layouts.size()) return {};
    const SchedulePrintRows rows = ReadSchedulePrintRows(number);
    if (rows.rows.isEmpty()) return {};
    ScheduleSheetReport r(layouts[option], rows, ScheduleCompanyName(), footerOff, core::TodayRocSlashed());
    return r.run();
}

} // namespace production
