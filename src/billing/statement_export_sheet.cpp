/*
 * Lays billing statement lines out on one worksheet as printed pages and adds up each statement's
 * total, tax and grand total. The four page designs are held as data: tables of column ranges,
 * formats and value kinds, which the drawing code walks row by row. The writer takes lines one at
 * a time; a change of customer or billing month closes the open statement and starts the next on a
 * new page. The position within the current page and the running group carry over between calls,
 * so lines must arrive grouped by customer and month, and finish() must follow the last one or
 * that statement gets no foot.
 */
#include "billing/statement_export_sheet.h"

#include "billing/statement_layouts.h"

#include "core/money.h"

#include <functional>

namespace billing {

namespace {

using office::Range;
using office::Sheet;
using office::Style;

// Pages are 41 rows, so 25575 of them (1048575 rows) fit, and newBlock() throws on the next one.
constexpr int kStmtSheetRowLimit = 1048576; // rows of one xlsx worksheet

const QString kStmtKai = QStringLiteral("標楷體");
const QString kStmtMing = QStringLiteral("新細明體");

// How a range of a head or foot row is formatted before its value goes in.
enum class StmtFmt : quint8 { None, MergeCenter, MergeLeft, Left, Center };
// What a head or foot cell holds.
enum class StmtVal : quint8 {
    None,
    Label,
    Code,
    Name,
    Address,
    Page,
    Contact,
    Phone,
    Fax,
    Month,
    Total,
    Tax,
    Grand,
    Payment,
    TaxId,
    Remark,
    Setting
};

// One instruction for a head or foot row: format the range, then put a font and a value on its
// first cell. An empty fontName leaves the font alone, and StmtVal::None only formats.
struct StmtPut {
    QString cols; // "A" or "C:K"
    StmtFmt fmt = StmtFmt::None;
    StmtVal val = StmtVal::None;
    QString label;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
};

StmtPut stmtValue(const QString& cols, StmtFmt fmt, StmtVal val) {
    StmtPut p;
    p.cols = cols;
    p.fmt = fmt;
    p.val = val;
    return p;
}
StmtPut stmtLabel(const QString& cols, StmtFmt fmt, const QString& text) {
    StmtPut p = stmtValue(cols, fmt, StmtVal::Label);
    p.label = text;
    return p;
}
StmtPut stmtFormat(const QString& cols, StmtFmt fmt) {
    return stmtValue(cols, fmt, StmtVal::None);
}
StmtPut stmtFont(StmtPut put, const QString& name, double size, bool bold = false) {
    put.fontName = name;
    put.fontSize = size;
    put.bold = bold;
    return put;
}

// What a line cell holds.
enum class StmtLineVal : quint8 {
    OrderRef,
    OrderNo,
    Date,
    ItemName,
    ItemName2,
    CustomerOrderNo,
    Size,
    Quantity,
    Unit,
    Price,
    Colours,
    Plates,
    Amount,
    Remark
};

// col is 0-based and picks the cell, so the order of the entries in a layout does not matter.
struct StmtLineCell {
    int col;
    StmtLineVal val;
    bool asStored = false; // written untrimmed
};

// Everything that differs between the designs. The row counts must agree with the page constants:
// three title rows plus four head rows make kStatementHeadRows, and three foot rows make
// kStatementFootRows. writeHead() and closeStatement() draw as many rows as these lists hold,
// while paging relies on the constants.
struct StmtLayout {
    QVector<double> widths;         // from column A; their count is the sheet's width
    QVector<QVector<StmtPut>> head; // head rows 4 … 7 (rows 1 … 3 are the letterhead and title)
    QVector<QVector<StmtPut>> foot; // foot rows 1 … 3
    QVector<StmtLineCell> line;
    QString leftCells, centredCells; // line columns, as letters
    bool wholeOrderNoInSmallType = false;
    bool thousandRunRule = true;
};

// Works for columns 0 to 25 only, as stmtRange() also reads a single letter per column.
QString stmtCol(int col) {
    return QString(QChar(u'A' + col));
}

// Head rows 4 to 6 of the printing-work tables, which share them.
QVector<QVector<StmtPut>> stmtPrintingHead(const QString& last) {
    using enum StmtFmt;
    // `last` widens only the merged customer name. The address and contact rows end at K, so in
    // table 2 column L stays empty there.
    return {
        {stmtLabel("A", None, QStringLiteral("客戶名稱:")), stmtValue("B", Left, StmtVal::Code),
         stmtValue("C:" + last, MergeLeft, StmtVal::Name)},
        {stmtLabel("A", None, QStringLiteral("通訊地址:")), stmtValue("B:H", MergeLeft, StmtVal::Address),
         stmtLabel("I:J", MergeLeft, QStringLiteral("頁　　次:")), stmtValue("K", Left, StmtVal::Page)},
        {stmtLabel("A", None, QStringLiteral("聯  絡  人:")), stmtValue("B", None, StmtVal::Contact),
         stmtLabel("C", None, QStringLiteral("聯絡電話:")), stmtValue("D:E", MergeLeft, StmtVal::Phone),
         stmtLabel("F", None, QStringLiteral("傳真號碼:")), stmtValue("G:H", MergeLeft, StmtVal::Fax),
         stmtLabel("I:J", MergeLeft, QStringLiteral("請款年月:")), stmtValue("K", None, StmtVal::Month)},
    };
}

// Builds head row 7. Entries are applied in order: first the merged captions, then centring across
// the whole row, then the single captions. A column whose caption is already in `merged` needs an
// empty string here, which keeps the later columns in step: in table 1 the fifth entry, 尺寸, lands
// in E because B to D hold empty ones.
QVector<StmtPut> stmtCaptions(const QString& last, const QVector<StmtPut>& merged,
                              const QStringList& captions) {
    QVector<StmtPut> row = merged;
    row << stmtFormat("A:" + last, StmtFmt::Center);
    for (int c = 0; c < captions.size(); ++c)
        if (!captions[c].isEmpty()) row << stmtLabel(stmtCol(c), StmtFmt::None, captions[c]);
    return row;
}

// Foot row 3: the standing remark and the system text.
QVector<StmtPut> stmtRemarkRow(const QString& remarkCols, const QString& settingCols) {
    return {stmtFont(stmtValue(remarkCols, StmtFmt::MergeLeft, StmtVal::Remark), kStmtMing, 11),
            stmtFont(stmtValue(settingCols, StmtFmt::MergeLeft, StmtVal::Setting), kStmtMing, 10)};
}

// With customer order numbers the item caption spans B:C and D gets its own column; without them
// the caption spans B:D and no line cell is written to D.
StmtLayout stmtTable1(bool noCustomerOrderNo) {
    using enum StmtFmt;
    StmtLayout l;
    l.widths = {9, 9, 9, 9, 9, 9, 5, 9, 7, 3, 9};
    l.head = stmtPrintingHead("K");
    const QStringList captions = {QStringLiteral("日期-單號"),
                                  {},
                                  {},
                                  {},
                                  QStringLiteral("尺寸"),
                                  QStringLiteral("數量"),
                                  QStringLiteral("單位"),
                                  QStringLiteral("單價"),
                                  QStringLiteral("正+反"),
                                  QStringLiteral("台"),
                                  QStringLiteral("金額")};
    l.head << (noCustomerOrderNo
                   ? stmtCaptions("K", {stmtLabel("B:D", MergeCenter, QStringLiteral("品　　　　名"))},
                                  captions)
                   : stmtCaptions("K",
                                  {stmtLabel("B:C", MergeCenter, QStringLiteral("品　　名")),
                                   stmtLabel("D", None, QStringLiteral("客戶單號"))},
                                  captions));
    l.foot = {
        {stmtLabel("A", Center, QStringLiteral("合　　計:")), stmtValue("B", Left, StmtVal::Total),
         stmtLabel("D", Center, QStringLiteral("稅　　額:")), stmtValue("E", Left, StmtVal::Tax),
         stmtLabel("H", Center, QStringLiteral("總　　計:")),
         stmtFont(stmtValue("I:K", MergeLeft, StmtVal::Grand), kStmtMing, 14, true)},
        {stmtLabel("A", Center, QStringLiteral("收款方式:")), stmtValue("B", None, StmtVal::Payment),
         stmtLabel("D", Center, QStringLiteral("統一編號:")), stmtValue("E", Left, StmtVal::TaxId),
         stmtFormat("H", Center)},
        stmtRemarkRow("A:G", "H:K"),
    };
    using enum StmtLineVal;
    // Line cells are not merged as the caption is: the item name goes into B alone.
    l.line = {{0, OrderRef}, {1, ItemName}, {4, Size},   {5, Quantity}, {6, Unit},
              {7, Price},    {8, Colours},  {9, Plates}, {10, Amount}};
    if (!noCustomerOrderNo) l.line << StmtLineCell{3, CustomerOrderNo};
    l.leftCells = "BCD";
    l.centredCells = "I";
    return l;
}

// Serves table 2, which has a twelfth column L for the customer's order number, and table 2-1,
// which ends at K.
StmtLayout stmtTable2(bool withCustomerOrderNo) {
    using enum StmtFmt;
    const QString last = withCustomerOrderNo ? "L" : "K";
    StmtLayout l;
    l.widths = withCustomerOrderNo ? QVector<double>{9, 9, 9, 5, 9, 9, 4, 9, 5, 3, 8, 8}
                                   : QVector<double>{9, 9, 9, 9, 9, 9, 4, 9, 7, 3, 11};
    l.head = stmtPrintingHead(last);
    QStringList captions = {QStringLiteral("單  號"),
                            {},
                            {},
                            {},
                            QStringLiteral("尺寸"),
                            QStringLiteral("數量"),
                            QStringLiteral("單位"),
                            QStringLiteral("單價"),
                            QStringLiteral("正+反"),
                            QStringLiteral("台"),
                            QStringLiteral("金額")};
    if (withCustomerOrderNo) captions << QStringLiteral("備註");
    l.head << stmtCaptions(last, {stmtLabel("B:D", MergeCenter, QStringLiteral("品　　　　名"))}, captions);
    // Both variants share this foot, which ends at K; in table 2 only the border lines reach L.
    l.foot = {
        {stmtLabel("A", Center, QStringLiteral("合　　計:")), stmtValue("B", Left, StmtVal::Total),
         stmtFormat("D", Center), stmtLabel("E", Left, QStringLiteral("稅　　額:")),
         stmtValue("F:G", MergeLeft, StmtVal::Tax), stmtLabel("H", Center, QStringLiteral("總　　計:")),
         stmtFont(stmtValue("I:K", MergeLeft, StmtVal::Grand), kStmtMing, 14, true)},
        {stmtLabel("A", Center, QStringLiteral("收款方式:")), stmtValue("B", None, StmtVal::Payment),
         stmtFormat("D", Center), stmtLabel("E", Left, QStringLiteral("統一編號:")),
         stmtValue("F:G", MergeLeft, StmtVal::TaxId), stmtFormat("H", Center)},
        stmtRemarkRow("A:G", "H:K"),
    };
    using enum StmtLineVal;
    l.line = {{0, OrderRef}, {1, ItemName}, {3, ItemName2}, {4, Size},   {5, Quantity},
              {6, Unit},     {7, Price},    {8, Colours},   {9, Plates}, {10, Amount}};
    if (withCustomerOrderNo) l.line << StmtLineCell{11, CustomerOrderNo};
    l.leftCells = "D";
    l.centredCells = "I";
    // Lets writeLine() print the full order number in column A when the request does not ask for
    // large type; table 2-1 always prints the short reference built from date and number.
    l.wholeOrderNoInSmallType = withCustomerOrderNo;
    return l;
}

// Nine columns, A to I, with the order number and the date in separate cells rather than one
// combined reference.
StmtLayout stmtFinishing() {
    using enum StmtFmt;
    StmtLayout l;
    l.widths = {9, 9, 9, 9, 9, 5, 9, 9, 9};
    l.head = {
        {stmtLabel("A", None, QStringLiteral("客戶名稱:")), stmtValue("B", Left, StmtVal::Code),
         stmtValue("C:I", MergeLeft, StmtVal::Name)},
        {stmtLabel("A", None, QStringLiteral("通訊地址:")), stmtValue("B:G", MergeLeft, StmtVal::Address),
         stmtLabel("H", None, QStringLiteral("頁　　次:")), stmtValue("I", Left, StmtVal::Page)},
        {stmtLabel("A", None, QStringLiteral("聯  絡  人:")), stmtValue("B", None, StmtVal::Contact),
         stmtLabel("C", None, QStringLiteral("聯絡電話:")), stmtValue("D", None, StmtVal::Phone),
         stmtLabel("E", None, QStringLiteral("傳真號碼:")), stmtValue("F:G", MergeLeft, StmtVal::Fax),
         stmtLabel("H", None, QStringLiteral("請款年月:")), stmtValue("I", None, StmtVal::Month)},
        stmtCaptions("I", {stmtLabel("C:D", MergeCenter, QStringLiteral("品　　　　名"))},
                     {QStringLiteral("訂單單號"),
                      QStringLiteral("日　期"),
                      {},
                      {},
                      QStringLiteral("數量"),
                      QStringLiteral("單位"),
                      QStringLiteral("單價"),
                      QStringLiteral("小計"),
                      QStringLiteral("備註")}),
    };
    l.foot = {
        {stmtLabel("A", Center, QStringLiteral("合　　計:")), stmtValue("B", Left, StmtVal::Total),
         stmtLabel("D", Center, QStringLiteral("稅　　額:")), stmtValue("E", Left, StmtVal::Tax),
         stmtLabel("G", Center, QStringLiteral("總　　計:")),
         stmtFont(stmtValue("H", None, StmtVal::Grand), kStmtMing, 14, true)},
        {stmtLabel("A", Center, QStringLiteral("收款方式:")), stmtValue("B", None, StmtVal::Payment),
         stmtLabel("D", Center, QStringLiteral("統一編號:")), stmtValue("E", None, StmtVal::TaxId),
         stmtFormat("G", Center)},
        stmtRemarkRow("A:F", "G:I"),
    };
    using enum StmtLineVal;
    // Item name, unit and remark go in as stored, so their leading and trailing spaces survive; a
    // text made only of spaces counts as not empty and is written.
    l.line = {{0, OrderNo},    {1, Date},  {2, ItemName, true}, {4, Quantity},
              {5, Unit, true}, {6, Price}, {7, Amount},         {8, Remark, true}};
    l.leftCells = "BCDI";
    // Finishing quantities stay as read even when the request turns the 千車 minimum on.
    l.thousandRunRule = false;
    return l;
}

// The layouts are built once, on the first call, and shared by all writers, so the returned
// reference stays valid. Only table 1 looks at the request; the other kinds fix their columns by
// themselves.
const StmtLayout& stmtLayoutFor(StatementSheetKind kind, const StatementRequest& r) {
    static const StmtLayout table1 = stmtTable1(false), table1Narrow = stmtTable1(true),
                            table2 = stmtTable2(true), table2_1 = stmtTable2(false),
                            finishing = stmtFinishing();
    switch (kind) {
    case StatementSheetKind::Table1:
        return r.withoutCustomerOrderNo ? table1Narrow : table1;
    case StatementSheetKind::Table2:
        return table2;
    case StatementSheetKind::Table2_1:
        return table2_1;
    case StatementSheetKind::Finishing:
        break;
    }
    return finishing;
}

// Under one 千車 counts as one, when the settings say so; zero and negatives stay.
double stmtQuantity(double quantity, const QString& unit, bool rule) {
    // With the rule on, 0.5 千車 becomes 1 while 1.5 stays 1.5. The amount is not recalculated from
    // the raised quantity; it is written from its own field.
    if (rule && unit.trimmed() == u"千車" && quantity > 0 && quantity < 1) return 1;
    return quantity;
}

// "C:K" on a 1-based row.
Range stmtRange(const QString& cols, int row) {
    // Turns letters into 0-based bounds: "C:K" on row 4 gives row 3, columns 2 to 10. A single
    // letter is both the first and the last character, so "A" gives one cell.
    return {row - 1, cols.front().unicode() - 'A', row - 1, cols.back().unicode() - 'A'};
}

// A cell's style, 1-based row; every cell of the sheet is centred vertically.
Style& stmtCell(Sheet& sheet, int row, int col) {
    Style& s = sheet.style(row - 1, col);
    s.valign = office::VAlign::Center;
    return s;
}

// Filled by position in braces throughout this code, so the order of the fields matters: {text}
// makes a text, {{}, true, x} a plain number.
struct StmtCellValue {
    QString text;
    bool number = false;
    double value = 0;
    int places = -1;    // an amount's decimals as shown; -1: a plain number under General
    core::Exact amount; // the amount, on its digits, where places is 0 or more
};

// A foot amount: shown in whole units with thousands grouped, and stored as that whole
// number, so a spreadsheet adds up what the foot shows.
StmtCellValue stmtAmount(const core::Exact& amount) {
    return {{}, true, 0, 0, amount};
}

// One head or foot row: each range formatted, then its font and value on its first cell.
void stmtPutRow(Sheet& sheet, int row, const QVector<StmtPut>& puts,
                const std::function<StmtCellValue(StmtVal)>& valueOf) {
    // Later entries work on top of earlier ones in the same row, which the caption row depends on.
    for (const StmtPut& p : puts) {
        const Range r = stmtRange(p.cols, row);
        switch (p.fmt) {
        case StmtFmt::MergeCenter:
            office::FormatMergeCenter(sheet, r);
            break;
        case StmtFmt::MergeLeft:
            office::FormatMergeLeft(sheet, r);
            break;
        case StmtFmt::Left:
            office::FormatLeft(sheet, r);
            break;
        case StmtFmt::Center:
            office::FormatCenter(sheet, r);
            break;
        case StmtFmt::None:
            break;
        }
        if (!p.fontName.isEmpty()) {
            Style& s = stmtCell(sheet, row, r.col1);
            s.fontName = p.fontName;
            s.fontSize = p.fontSize;
            s.bold = p.bold;
        }
        // Labels are answered here, so valueOf never has to handle them. For a format-only entry
        // it returns an empty value, and the cell then gets no content.
        const StmtCellValue v = p.val == StmtVal::Label ? StmtCellValue{p.label} : valueOf(p.val);
        if (v.number && v.places >= 0) {
            stmtCell(sheet, row, r.col1); // its own look keeps the vertical centring
            sheet.setAmount(row - 1, r.col1, v.amount, v.places);
        } else if (v.number)
            sheet.setNumber(row - 1, r.col1, v.value);
        else if (!v.text.isEmpty())
            sheet.setText(row - 1, r.col1, v.text);
    }
}

} // namespace

// kind_ and request_ have to be set before the body runs, since the layout is chosen from them. No
// row is written yet; the first head waits for the first line.
StatementSheetWriter::StatementSheetWriter(office::Sheet& sheet, StatementSheetKind kind,
                                           const StatementRequest& request)
    : sheet_(sheet), kind_(kind), request_(request) {
    const StmtLayout& l = stmtLayoutFor(kind_, request_);
    Style centred;
    centred.valign = office::VAlign::Center;
    for (int c = 0; c < l.widths.size(); ++c)
        sheet_.setColumnWidth(c, c, l.widths[c], centred);
    sheet_.setDefaultRowHeight(20);
    sheet_.setPaper(9); // A4
    // One centimetre in inches (1 / 2.54), used for all four margins.
    const double cm = 0.393700787401575;
    sheet_.setMargins(cm, cm, cm, cm);
    sheet_.setHeaderFooterMargins(0, 0);
}

// The width count less one: 11 widths give 10 (K), 12 give 11 (L), and the finishing statement's 9
// give 8 (I).
int StatementSheetWriter::lastColumn() const {
    return int(stmtLayoutFor(kind_, request_).widths.size()) - 1;
}

Style& StatementSheetWriter::cell(int row, int col) {
    return stmtCell(sheet_, row, col);
}

// Decides, before the line is written, whether it needs a new statement, a new page or neither.
// Only the previous line is compared, so a customer who comes back after another one gets a second
// statement with its own total.
void StatementSheetWriter::add(const StatementSheetLine& line) {
    const QString code = line.customerCode.trimmed(), month = line.billingMonth.trimmed();
    const QString order = line.orderNo.trimmed();
    // open_ covers the very first line, whose customer and month might both be blank and so equal
    // the empty previous values.
    const bool newStatement = !open_ || code != prevCode_ || month != prevMonth_;
    if (newStatement) {
        if (open_) closeStatement();
        beginStatement(line);
    } else if (position_ == kStatementPageRows) {
        // The page number goes up before newBlock(), because the head drawn there prints it. The
        // total carries on across the page.
        ++group_.page;
        newBlock();
    }
    // An order that runs over a page break does not repeat its number on the new page, but the
    // same number in a new statement is shown again.
    writeLine(line, newStatement || order != prevOrder_);
    prevCode_ = code;
    prevMonth_ = month;
    prevOrder_ = order;
}

// Clearing open_ makes a second call do nothing instead of drawing another foot.
void StatementSheetWriter::finish() {
    if (open_) closeStatement();
    open_ = false;
}

// Customer details and tax rate are taken from the statement's first line; later lines with other
// values do not change them.
void StatementSheetWriter::beginStatement(const StatementSheetLine& line) {
    // Puts the page number back to 1 and the total to zero.
    group_ = Group{};
    group_.code = line.customerCode.trimmed();
    group_.name = line.customerName.trimmed();
    // The outer trim removes the joining space when the zip code or the address is blank.
    group_.address = (line.zipCode.trimmed() + u' ' + line.address.trimmed()).trimmed();
    group_.contact = line.contact.trimmed();
    group_.phone = line.phone.trimmed();
    group_.fax = line.fax.trimmed();
    group_.monthText = StatementMonthText(line.billingMonth);
    group_.company = line.company.trimmed();
    group_.taxRate = core::LeadingNumber(line.taxRate);
    open_ = true;
    ++statements_;
    newBlock();
}

// Blocks start at rows 1, 42, 83 and so on, whether or not the block before was filled, so each
// statement begins on a fresh page. The limit is checked before anything changes, so a page that
// would not fit is never partly drawn.
void StatementSheetWriter::newBlock() {
    const int start = blockStart_ == 0 ? 1 : blockStart_ + kStatementPageRows;
    if (start + kStatementPageRows - 1 > kStmtSheetRowLimit)
        throw office::Error(
            QStringLiteral("請款明細超過一張工作表的 %L1 列，請縮小範圍分次轉檔。").arg(kStmtSheetRowLimit));
    blockStart_ = start;
    // Marks the head as used: the next line goes to row 8 of the block, leaving 34 rows for lines.
    position_ = kStatementHeadRows;
    writeHead();
}

void StatementSheetWriter::writeHead() {
    const StmtLayout& l = stmtLayoutFor(kind_, request_);
    const int r0 = blockStart_;
    // Chosen by the company on the statement's first line, so one workbook can carry different
    // letterheads.
    const Letterhead& lh = letterheadFor(request_, group_.company);
    // Merge first, then the height, the font and the value.
    auto title = [&](int row, double height, const QString& font, double size, bool bold,
                     const QString& text) {
        office::FormatMergeCenter(sheet_, Range{row - 1, 0, row - 1, lastColumn()});
        sheet_.setRowHeight(row - 1, height);
        Style& s = cell(row, 0);
        s.fontName = font;
        s.fontSize = size;
        s.bold = bold;
        if (!text.isEmpty()) sheet_.setText(row - 1, 0, text);
    };
    title(r0, 23, kStmtKai, 20, true, lh.name);
    title(r0 + 1, 16.5, kStmtMing, 10, false,
          lh.address + QStringLiteral("　TEL：") + lh.phone + QStringLiteral("　FAX：") + lh.fax);
    title(r0 + 2, 21, kStmtKai, 18, true, QStringLiteral("請款明細表"));

    const auto valueOf = [this](StmtVal v) -> StmtCellValue {
        switch (v) {
        case StmtVal::Code:
            return {group_.code};
        case StmtVal::Name:
            // The brackets are written even round a blank name.
            return {QStringLiteral("[ ") + group_.name + QStringLiteral(" ]")};
        case StmtVal::Address:
            return {group_.address};
        case StmtVal::Page:
            return {{}, true, double(group_.page)};
        case StmtVal::Contact:
            return {group_.contact};
        case StmtVal::Phone:
            return {group_.phone};
        case StmtVal::Fax:
            return {group_.fax};
        case StmtVal::Month:
            return {group_.monthText};
        default:
            return {};
        }
    };
    // Layout row 0 lands on the block's fourth row, under the three title rows.
    for (int i = 0; i < l.head.size(); ++i)
        stmtPutRow(sheet_, r0 + 3 + i, l.head[i], valueOf);
    // A medium rule under the contact row and a thin one under the captions, across the full width
    // of the sheet.
    for (int c = 0; c <= lastColumn(); ++c) {
        cell(r0 + 5, c).bottom = office::Medium;
        cell(r0 + 6, c).bottom = office::Thin;
    }
}

// The caller guarantees a free row in the block. orderFirstLine is false for the further lines of
// an order, which leave the order's number, date, size, second name and customer order number
// blank.
void StatementSheetWriter::writeLine(const StatementSheetLine& line, bool orderFirstLine) {
    const StmtLayout& l = stmtLayoutFor(kind_, request_);
    ++position_;
    ++lines_;
    // The position is already advanced here: the first line on page two has position 8 and goes to
    // 42 + 8 - 1 = row 49.
    const int row = blockStart_ + position_ - 1;
    for (QChar c : l.leftCells)
        office::FormatLeft(sheet_, Range{row - 1, c.unicode() - 'A', row - 1, c.unicode() - 'A'});
    for (QChar c : l.centredCells)
        office::FormatCenter(sheet_, Range{row - 1, c.unicode() - 'A', row - 1, c.unicode() - 'A'});

    const QString orderNo = orderFirstLine ? line.orderNo.trimmed() : QString();
    // Used for the cell only; the statement's total is summed from the text itself further down.
    const double amount = core::LeadingNumber(line.amount);
    for (const StmtLineCell& lc : l.line) {
        auto text = [&](const QString& t) { return lc.asStored ? t : t.trimmed(); };
        StmtCellValue v;
        switch (lc.val) {
        case StmtLineVal::OrderRef:
            // The short reference is skipped for a blank order number, so a repeated line shows no
            // date on its own.
            v.text = l.wholeOrderNoInSmallType && !request_.largeType
                         ? orderNo
                         : (orderNo.isEmpty() ? QString() : StatementDateNumber(line.date, orderNo));
            break;
        case StmtLineVal::OrderNo:
            v.text = orderNo;
            break;
        case StmtLineVal::Date:
            if (orderFirstLine) v.text = line.date.trimmed();
            break;
        case StmtLineVal::ItemName:
            // Unlike the second name below, the item name appears on every line of an order.
            v.text = text(line.itemName);
            break;
        case StmtLineVal::ItemName2:
            if (orderFirstLine && !request_.noSmallName) v.text = text(line.itemName2);
            break;
        case StmtLineVal::CustomerOrderNo:
            if (orderFirstLine) v.text = text(line.customerOrderNo);
            break;
        case StmtLineVal::Size:
            if (orderFirstLine) v.text = text(line.size);
            break;
        case StmtLineVal::Quantity:
            v = {{},
                 true,
                 stmtQuantity(core::LeadingNumber(line.quantity), line.unit,
                              l.thousandRunRule && request_.thousandRunsAtLeastOne)};
            break;
        case StmtLineVal::Unit:
            v.text = text(line.unit);
            break;
        case StmtLineVal::Price:
            v = {{}, true, core::LeadingNumber(line.unitPrice)};
            break;
        case StmtLineVal::Colours:
            v.text = text(line.colours);
            break;
        case StmtLineVal::Plates:
            v = {{}, true, core::LeadingNumber(line.plates)};
            break;
        case StmtLineVal::Amount:
            v = {{}, true, amount};
            break;
        case StmtLineVal::Remark:
            v.text = text(line.remark);
            break;
        }
        // Numbers are written even when they are zero, whereas an empty text leaves the cell
        // without content.
        if (v.number)
            sheet_.setNumber(row - 1, lc.col, v.value);
        else if (!v.text.isEmpty())
            sheet_.setText(row - 1, lc.col, v.text);
    }
    // Adds the decimal digits as stored, so amounts such as 0.1 and 0.2 do not bring binary
    // rounding into the total.
    group_.total += core::Exact::leading(line.amount);
    // No rule under a block's last row: the page's own edge is there.
    if (!request_.noSeparator && position_ != kStatementPageRows)
        for (int c = 0; c <= lastColumn(); ++c)
            cell(row, c).bottom = office::Thin;
    // Overwritten by every line, so the foot shows the payment method and tax id of the
    // statement's last line.
    group_.paymentMethod = line.paymentMethod.trimmed();
    group_.taxId = line.taxId.trimmed();
}

void StatementSheetWriter::closeStatement() {
    // The foot needs three free rows. After 31 lines the position is 38 and it fills rows 39 to
    // 41; after 32 lines the position is 39, so it moves to a new page that has a head and no
    // lines.
    if (position_ + kStatementFootRows > kStatementPageRows) {
        ++group_.page;
        newBlock();
    }
    const StmtLayout& l = stmtLayoutFor(kind_, request_);
    const int f1 = blockStart_ + position_; // the row after the last line
    // Tax is worked out once, on the whole statement's total and not line by line, and the same
    // value goes into the grand total.
    const core::Exact tax = core::TaxOf(group_.total, group_.taxRate);
    const auto valueOf = [&](StmtVal v) -> StmtCellValue {
        switch (v) {
        case StmtVal::Total:
            return stmtAmount(group_.total);
        case StmtVal::Tax:
            return stmtAmount(tax);
        case StmtVal::Grand:
            return stmtAmount(group_.total + tax);
        case StmtVal::Payment:
            return {group_.paymentMethod};
        case StmtVal::TaxId:
            return {group_.taxId};
        case StmtVal::Remark:
            return {request_.remark};
        case StmtVal::Setting:
            return {request_.systemText};
        default:
            return {};
        }
    };
    for (int i = 0; i < l.foot.size(); ++i)
        stmtPutRow(sheet_, f1 + i, l.foot[i], valueOf);
    // Medium rules above the first foot row and below the second frame the totals and payment
    // details; the remark row stays outside.
    for (int c = 0; c <= lastColumn(); ++c) {
        cell(f1, c).top = office::Medium;
        cell(f1 + 1, c).bottom = office::Medium;
    }
    group_.total = core::Exact();
}

} // namespace billing
