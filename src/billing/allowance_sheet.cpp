/*
 * Runs the line grid of an allowance certificate: it sets up the columns, filters keys, checks
 * finished edits and turns rows into CertificateLine values and back. A key press first meets
 * dropKey through the event filter. A finished edit goes to onEndEdit, which has the store's cell
 * rules check the text, then works out amount and tax and fills in defaults. Clicks on the
 * tax-class columns go through clickCell instead, which moves the mark and works the tax out
 * again. LineCount ties loading, editing and reading together: rows 1 to LineCount are what
 * lines() hands out.
 */
#include "billing/allowance_sheet.h"

#include "core/money.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/worked_out.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

namespace billing {

namespace {
// One width per heading of certificateHeadings(), in the same order. The constructor divides by
// 256 in whole numbers, so 896 gives 3 and 4378 gives 17.
const int kAllowanceWidths[] = {1024, 1024, 896,  896,  1024, 2304, 4378,
                                1792, 1792, 2048, 2048, 1152, 1536, 1152};
const QString kTaxed = QStringLiteral("應稅"), kZero = QStringLiteral("零稅率"),
              kExempt = QStringLiteral("免稅");
const QString kTaxOf = QStringLiteral("營業稅額"); // the heading of a line's tax

bool isTaxClass(const QString& heading) {
    return heading == kTaxed || heading == kZero || heading == kExempt;
}

// The columns holding an invoice's form, track and number, in capitals.
const QStringList& upperCased() {
    static const QStringList columns{QStringLiteral("聯式"), QStringLiteral("字軌"), QStringLiteral("號碼")};
    return columns;
}
} // namespace

AllowanceSheet::AllowanceSheet(ui::SheetGrid* sheet, QObject* parent) : QObject(parent), sheet_(sheet) {
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    sheet_->setFont(font);
    const QStringList& headings = certificateHeadings();
    static const QStringList digitsOnly{QStringLiteral("數量"),     QStringLiteral("金額"),
                                        QStringLiteral("營業稅額"), QStringLiteral("年"),
                                        QStringLiteral("月"),       QStringLiteral("日")};
    // Bounded by the grid as well as by the lists this reads.
    const int columns = std::min({sheet_->MaxCol(), int(headings.size()), int(std::size(kAllowanceWidths))});
    for (int c = 1; c <= columns; ++c) {
        sheet_->setColText(c, headings[c - 1]);
        sheet_->setColWidthChars(c, kAllowanceWidths[c - 1] / 256);
        // What each column takes, typed or pasted; the tax classes are marked by clicks.
        if (digitsOnly.contains(headings[c - 1]))
            sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
        else if (headings[c - 1] == u"單價")
            sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
        else if (isTaxClass(headings[c - 1]))
            sheet_->setColCharRule(c, [](int k) { return k == 8 || k == 13 ? k : 0; });
        else if (upperCased().contains(headings[c - 1]))
            sheet_->setColCharRule(c, ui::UpperKeyAscii); // shown as they are taken
    }
    // These calls find their column by the heading shown in the grid, so they have to come after
    // the loop that writes the headings.
    sheet_->setColNumberFormat(columnOf(QStringLiteral("數量")), 2);
    sheet_->setColNumberFormat(columnOf(QStringLiteral("單價")), 3);
    sheet_->setColNumberFormat(columnOf(QStringLiteral("金額")), 0);
    sheet_->setColNumberFormat(columnOf(QStringLiteral("營業稅額")), 0);
    sheet_->setColExtendOnType(columnOf(QStringLiteral("品名")), true);
    // The figure columns hold what may be typed into them, worked-out amounts and taxes too.
    for (const QString& h : {QStringLiteral("數量"), QStringLiteral("單價"), QStringLiteral("金額"), kTaxOf})
        sheet_->setColMaxBytes(columnOf(h), CertificateCellBytes(h));
    ui::SetSheetRowHeight(400, sheet_);
    // The cells exist from the start with the alignment of their column's own heading, whatever
    // the grid's width; clearing keeps looks.
    for (int c = 1; c <= sheet_->MaxCol(); ++c) {
        const bool centred = sheet_->ColText(c) != QStringLiteral("品名");
        for (int r = 1; r <= sheet_->MaxRow(); ++r) {
            auto* it = new QTableWidgetItem;
            if (centred) it->setTextAlignment(Qt::AlignCenter);
            sheet_->setItem(r - 1, c - 1, it); // Qt counts from 0
        }
    }
    // The table's cell editors appear as children of the viewport, so that is watched for new
    // editors; the sheet itself is watched for keys pressed while no editor has the focus.
    sheet_->viewport()->installEventFilter(this);
    sheet_->installEventFilter(this);
    connect(sheet_, &ui::SheetGrid::endEdit, this, &AllowanceSheet::onEndEdit);
    connect(sheet_, &ui::SheetGrid::startEdit, this, [this](int, int col, bool* cancel) {
        if (isTaxClass(sheet_->ColText(col))) *cancel = true; // marked by clicks only
    });
    connect(sheet_, &ui::SheetGrid::clicked, this, &AllowanceSheet::clickCell);
}

// Searches the headings from the left on every call, so nothing has to be kept in step when
// columns move. Callers that pass the result straight on rely on the heading being there, as 0 is
// no column.
int AllowanceSheet::columnOf(const QString& heading) const {
    for (int c = 1; c <= sheet_->MaxCol(); ++c)
        if (sheet_->ColText(c) == heading) return c;
    return 0;
}

void AllowanceSheet::clear() {
    ui::ClearSheet(sheet_);
    LineCount = 0;
}

void AllowanceSheet::load(const QVector<CertificateLine>& lines) {
    clear();
    ui::SheetRows rows;
    auto number = [](double v) { return core::AmountText(v); };
    // The order of the values is the column order of the sheet; a field moved here lands under
    // another heading.
    for (const CertificateLine& l : lines)
        rows << QVariantList{l.聯式,         l.年,   l.月,           l.日,           l.字軌,
                             l.號碼,         l.品名, number(l.數量), number(l.單價), number(l.金額),
                             number(l.稅額), l.應稅, l.零稅率,       l.免稅};
    ui::WriteRowsToSheet(sheet_, rows);
    // Capped at the grid's height, so that lines() never reads a row the grid lacks: seven lines
    // on a five-row grid give 5.
    LineCount = int(qMin<qsizetype>(lines.size(), sheet_->MaxRow()));
}

void AllowanceSheet::startNew() {
    clear();
    // The first row counts as a line at once, so lines() returns one line even before anything is
    // typed.
    LineCount = 1;
    sheet_->setTextRC(1, columnOf(QStringLiteral("聯式")), QStringLiteral("3"));
}

QVector<CertificateLine> AllowanceSheet::lines() const {
    QVector<CertificateLine> out;
    auto t = [this](int r, int c) { return sheet_->TextRC(r, c).trimmed(); };
    auto n = [this](int r, int c) { return core::LeadingNumber(sheet_->TextRC(r, c)); };
    // Blank rows up to LineCount are returned too. The cells are read by fixed position, not
    // through columnOf, so the numbers 1 to 14 must keep matching the order of
    // certificateHeadings().
    for (int r = 1; r <= LineCount; ++r) {
        CertificateLine l;
        l.聯式 = t(r, 1), l.年 = t(r, 2), l.月 = t(r, 3), l.日 = t(r, 4), l.字軌 = t(r, 5), l.號碼 = t(r, 6);
        l.品名 = t(r, 7);
        l.數量 = n(r, 8), l.單價 = n(r, 9), l.金額 = n(r, 10), l.稅額 = n(r, 11);
        l.應稅 = t(r, 12), l.零稅率 = t(r, 13), l.免稅 = t(r, 14);
        out << l;
    }
    return out;
}

void AllowanceSheet::deleteCurrentLine() {
    if (ui::DeleteSheetLine(LineCount, sheet_)) sheet_->setFocus();
}

// Reads the 應稅 mark from the grid at the moment of the call, so a change of tax class must be
// written to the row first.
QString AllowanceSheet::lineTaxText(int row, const core::Exact& amount) const {
    return core::AmountText(CertificateLineTax(amount, sheet_->TextRC(row, columnOf(kTaxed))));
}

void AllowanceSheet::setLineTax(int row, const core::Exact& amount) {
    ui::ShowWorkedOut(sheet_, row, columnOf(kTaxOf), lineTaxText(row, amount));
}

void AllowanceSheet::clickCell(int row, int col) {
    const QString heading = sheet_->ColText(col);
    // Row numbers below 1 are not lines, and a click outside the three class columns changes
    // nothing.
    if (!isTaxClass(heading) || row < 1) return;
    // Writes all three cells, so the row ends up with exactly one mark: a click on 免稅 puts "V"
    // there and blanks 應稅 and 零稅率. This comes before setLineTax, which reads the new mark.
    for (const QString& h : {kTaxed, kZero, kExempt})
        sheet_->setTextRC(row, columnOf(h), h == heading ? QStringLiteral("V") : QString());
    setLineTax(row, core::Exact::leading(sheet_->TextRC(row, columnOf(QStringLiteral("金額")))));
}

bool AllowanceSheet::dropKey(QKeyEvent* k, bool inEditor) {
    // These keys are swallowed only while the grid itself has the focus; inside an open editor
    // they keep their usual effect.
    if (!inEditor && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_F2 || k->key() == Qt::Key_F9))
        return true;
    // Enter is tested by key code because its text is a control character, which isPrint()
    // rejects.
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString t = k->text();
    const bool typed = enter || (!t.isEmpty() && t[0].isPrint() &&
                                 !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    // Arrows, Tab and Ctrl or Alt combinations are no entry, so they pass even when the previous
    // row is still empty.
    if (!typed) return false;
    if (!ui::IsPreviousRowFilled(sheet_)) {
        ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), sheet_->window());
        return true;
    }
    return false; // what each column takes is its rule on the sheet; Enter moves on as Tab
}

bool AllowanceSheet::eventFilter(QObject* o, QEvent* e) {
    if (o == sheet_ && e->type() == QEvent::KeyPress) return dropKey(static_cast<QKeyEvent*>(e), false);
    if (e->type() == QEvent::ChildAdded && o == sheet_->viewport()) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        // The child may still be under construction when ChildAdded arrives, so only its being a
        // widget is tested here; whether it is a QLineEdit is asked later, at the key press.
        if (child->isWidgetType()) child->installEventFilter(this);
        return false;
    }
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o))
        return dropKey(static_cast<QKeyEvent*>(e), true);
    return false;
}

// The grid still holds the old cell text while this runs, and the new one is in `text`. Whatever
// is left in `text` is the entry, so corrections to the edited cell go there and corrections to
// other cells go to the grid.
void AllowanceSheet::onEndEdit(int row, int col, QString* text, bool* cancel) {
    // Tabbing through a cell opens its editor; leaving it unchanged is no entry (an
    // amount of 37.05 made from quantity and price stays unrounded).
    if (*cancel || *text == sheet_->TextRC(row, col)) return;
    const QString heading = sheet_->ColText(col);
    if (upperCased().contains(heading)) *text = text->toUpper();
    const CertificateCellResult r = CheckCertificateCell(heading, *text, row);
    // A message does not always mean refusal: a name that was cut is reported and still accepted.
    if (!r.message.isEmpty()) ui::warn(r.message, QStringLiteral("訊息"), sheet_->window());
    if (r.refused) {
        sheet_->keepEditing();
        return;
    }
    *text = r.text;

    // The amount follows quantity and price unrounded; the tax follows the amount.
    auto valueOf = [&](const QString& h) {
        // For the column being edited the value comes from the text just typed, for the others
        // from the grid.
        return core::Exact::leading(h == heading ? *text : sheet_->TextRC(row, columnOf(h)));
    };
    if (heading == QStringLiteral("數量") || heading == QStringLiteral("單價")) {
        // Worked out exactly: quantity 3 at price 12.35 gives 37.05, and the tax is taken from
        // that figure. Both results are tested before either is shown, so a refusal leaves the old
        // amount and tax standing together.
        const core::Exact amount =
            CertificateLineAmount(valueOf(QStringLiteral("數量")), valueOf(QStringLiteral("單價")));
        // A line whose amount or tax cannot fit its column is refused in the cell typed.
        if (ui::RefuseUnfitCellFigure(sheet_, row, columnOf(QStringLiteral("金額")), core::AmountText(amount),
                                      sheet_->window()) ||
            ui::RefuseUnfitCellFigure(sheet_, row, columnOf(kTaxOf), lineTaxText(row, amount),
                                      sheet_->window()))
            return;
        ui::ShowWorkedOut(sheet_, row, columnOf(QStringLiteral("金額")), core::AmountText(amount));
        setLineTax(row, amount);
    } else if (heading == QStringLiteral("金額")) {
        // A typed amount is not compared with quantity times price; it stands until one of those
        // two is edited again.
        if (ui::RefuseUnfitCellFigure(sheet_, row, columnOf(kTaxOf), lineTaxText(row, valueOf(heading)),
                                      sheet_->window()))
            return;
        setLineTax(row, valueOf(heading));
    }

    // Grows by one step, not to the row number, so lines have to be filled in without gaps;
    // dropKey's previous-row test serves this.
    if (row > LineCount) ++LineCount;
    const int form = columnOf(QStringLiteral("聯式"));
    // A row without 聯式 gets "3". When that very cell was edited the default goes into `text`,
    // since a value put in the grid would not be the one being entered.
    if (col == form ? text->trimmed().isEmpty() : sheet_->TextRC(row, form).trimmed().isEmpty()) {
        if (col == form)
            *text = QStringLiteral("3");
        else
            sheet_->setTextRC(row, form, QStringLiteral("3"));
    }
    // A row carrying no class mark becomes 應稅 with its first accepted edit; an existing mark in
    // any of the three columns is left alone.
    bool marked = false;
    for (const QString& h : {kTaxed, kZero, kExempt})
        marked = marked || !sheet_->TextRC(row, columnOf(h)).trimmed().isEmpty();
    if (!marked) sheet_->setTextRC(row, columnOf(kTaxed), QStringLiteral("V"));
}

} // namespace billing
