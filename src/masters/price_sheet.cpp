/*
 * Turns a SheetGrid into the editor of a customer's price lines. The cells themselves are the
 * data; PriceLineCount says how many rows from the top belong to the list. load() sets both and
 * lines() reads them back, while typed entries and drop-down choices raise the count. Keys pass
 * through the event filter before the grid sees them, finished edits go through CheckPriceCell,
 * and selecting a size or unit cell brings up its list.
 */
#include "masters/price_sheet.h"

#include "ui/fields.h"
#include "ui/messages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace masters {

namespace {
// These texts are also lookup keys: columnOf(), priceColumnRule() and CheckPriceCell() are all
// given a heading. Their order must match the values load() writes.
const QStringList kHeadings{QStringLiteral("印刷尺寸"), QStringLiteral("種類"),     QStringLiteral("數量_起"),
                            QStringLiteral("數量_迄"),  QStringLiteral("客戶排價"), QStringLiteral("說明")};
const int kWidths[] = {3392, 3328, 3040, 3040, 2912, 5120}; // 1/256 of a character
} // namespace

PriceSheet::PriceSheet(ui::SheetGrid* sheet, QObject* parent) : QObject(parent), sheet_(sheet) {
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    sheet_->setFont(font);
    for (int c = 1; c <= kHeadings.size(); ++c) {
        // Must come before the character rule below, because numberColumn() finds the column's
        // rule through this heading.
        sheet_->setColText(c, kHeadings[c - 1]);
        // Integer division drops the fraction: 3392 gives 13 characters, 3040 gives 11.
        sheet_->setColWidthChars(c, kWidths[c - 1] / 256);
        // The number columns take digits and the point, typed or pasted.
        if (numberColumn(c)) sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
    }
    for (int c = 3; c <= 5; ++c) // 數量_起, 數量_迄, 客戶排價
        sheet_->setColNumberFormat(c, 3);
    sheet_->setColExtendOnType(6, true); // a remark is added to, not retyped
    sheet_->installEventFilter(this);
    connect(sheet_, &ui::SheetGrid::endEdit, this, &PriceSheet::onEndEdit);
    connect(sheet_, &ui::SheetGrid::selectionChanged, this, &PriceSheet::onSelection);
    connect(sheet_, &ui::SheetGrid::dropDownChanged, this, &PriceSheet::onDropDown);
}

// Columns count from 1, so 0 means that no column has this heading.
int PriceSheet::columnOf(const QString& heading) const {
    for (int c = 1; c <= sheet_->MaxCol(); ++c)
        if (sheet_->ColText(c) == heading) return c;
    return 0;
}

bool PriceSheet::numberColumn(int col) const {
    const PriceColumnRule* rule = priceColumnRule(sheet_->ColText(col));
    return rule && rule->number;
}

// The count is reset together with the cells; left alone, lines() would return that many blank
// lines.
void PriceSheet::clear() {
    if (QListWidget* list = sheet_->dropDown()) list->hide();
    ui::ClearSheet(sheet_);
    PriceLineCount = 0;
}

void PriceSheet::load(const QVector<PriceLine>& lines) {
    clear();
    ui::SheetRows rows;
    for (const PriceLine& l : lines)
        rows << QVariantList{l.印刷尺寸, l.種類, l.數量1, l.數量2, l.單價, l.說明};
    ui::WriteRowsToSheet(sheet_, rows);
    PriceLineCount = int(lines.size());
}

// Reads only the first PriceLineCount rows, so text further down is not returned. Blank rows
// within the count are returned as empty lines.
QVector<PriceLine> PriceSheet::lines() {
    const int size = columnOf(kHeadings[0]), unit = columnOf(kHeadings[1]), from = columnOf(kHeadings[2]),
              to = columnOf(kHeadings[3]), price = columnOf(kHeadings[4]), remark = columnOf(kHeadings[5]);
    QVector<PriceLine> out;
    for (int r = 1; r <= PriceLineCount; ++r)
        out << PriceLine{sheet_->TextRC(r, size).trimmed(),         sheet_->TextRC(r, unit).trimmed(),
                         PriceNumberText(sheet_->TextRC(r, from)),  PriceNumberText(sheet_->TextRC(r, to)),
                         PriceNumberText(sheet_->TextRC(r, price)), sheet_->TextRC(r, remark).trimmed()};
    return out;
}

void PriceSheet::deleteCurrentRow() {
    if (ui::DeleteSheetLine(PriceLineCount, sheet_)) sheet_->setFocus();
}

// True means the entry is refused and the user has been told; the caller then swallows the key.
bool PriceSheet::rowRuleFails() {
    if (ui::IsPreviousRowFilled(sheet_)) return false;
    ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), sheet_->window());
    return true;
}

// Returning true keeps the key from the grid. Only Enter and printable keys without Ctrl or Alt
// meet the row rule; arrows, Delete and Ctrl+C go through unchecked.
bool PriceSheet::onKey(QKeyEvent* k) {
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString t = k->text();
    const bool typed = enter || (!t.isEmpty() && t[0].isPrint() &&
                                 !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!typed) return false;
    if (rowRuleFails()) return true;
    // From the last column of row 2 Enter goes to row 3, column 1. In the sheet's very last cell
    // it moves nowhere but is still swallowed.
    if (enter) {
        // Enter moves on as Tab does.
        if (sheet_->Col() < sheet_->MaxCol())
            sheet_->SetActiveCell(sheet_->Row(), sheet_->Col() + 1);
        else if (sheet_->Row() < sheet_->MaxRow())
            sheet_->SetActiveCell(sheet_->Row() + 1, 1);
        return true;
    }
    return false;
}

bool PriceSheet::eventFilter(QObject* o, QEvent* e) {
    if (o == sheet_ && e->type() == QEvent::KeyPress) return onKey(static_cast<QKeyEvent*>(e));
    return false;
}

// The checked text goes back to the grid through the pointer. A refused value keeps the cell in
// edit and changes neither text nor count; a message may also come with a value that is accepted.
void PriceSheet::onEndEdit(int row, int col, QString* text, bool* cancel) {
    const PriceCellResult r = CheckPriceCell(sheet_->ColText(col), *text, row);
    if (!r.message.isEmpty()) ui::warn(r.message, QStringLiteral("訊息"), sheet_->window());
    if (r.refused) {
        sheet_->keepEditing();
        return;
    }
    *text = r.text;
    // Adding one is enough because the row rule has rows filled from the top: with 3 lines, an
    // edit in row 4 gives 4, while one in row 2 leaves 3.
    if (!*cancel && row > PriceLineCount) ++PriceLineCount;
}

// Hides the former cell's list first. The row rule is tested without a warning here, since merely
// moving about the sheet is no entry.
void PriceSheet::onSelection(int row, int col) {
    if (QListWidget* list = sheet_->dropDown()) list->hide();
    if (!ui::IsPreviousRowFilled(sheet_)) return;
    const QString heading = sheet_->ColText(col);
    if (heading == kHeadings[0]) {
        dropDownId_ = ui::BuildCellDropDown(QStringLiteral("D-開數"), sheet_, dropDownId_, PhraseRows);
        ui::ShowCellDropDown(dropDownId_, sheet_);
    } else if (heading == kHeadings[1]) {
        // The unit list needs no rows of its own; one placeholder row runs it.
        dropDownId_ =
            ui::BuildCellDropDown(QStringLiteral("完工數量"), sheet_, dropDownId_, {{QString(), QString()}});
        ui::ShowCellDropDown(dropDownId_, sheet_);
    }
    (void)row;
}

// The value is an index into the list, and one outside it is ignored. A choice in a row below the
// last line adds a line, just as a typed entry does.
void PriceSheet::onDropDown(int value) {
    QListWidget* list = sheet_->dropDown();
    if (!list || value < 0 || value >= list->count()) return;
    sheet_->setText(list->item(value)->text());
    if (sheet_->Row() > PriceLineCount) ++PriceLineCount;
}

} // namespace masters
