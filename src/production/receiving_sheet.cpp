// The receiving grid of frm收紙收版作業: columns, marks, typed characters, entry
// rules, customer and paper look-ups, the size list, the open-order picker, line
// delete, the order panel and the order search prompt.

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "lookups/lookup_windows.h"
#include "masters/customer_lookup.h"
#include "masters/price_store.h"
#include "production/receiving_window.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/lookup_dialog.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace production {

namespace {
// Widths in characters; 0 hides the column.
constexpr double kReceivingWidths[rc::Count] = {12, 0, 10, 12, 24, 11, 7, 13, 6, 6.5, 6, 6, 0, 6, 20};

// One row for a column the clerk may type into: the exact grid heading, its length limit in bytes,
// and the message given when the entry is too long.
struct ReceivingEntryLimit {
    const char* heading;
    int bytes;
    const char* message;
};
// This table also decides which columns accept an entry at all, since onEndEdit cancels the edit
// of a column it cannot find here. The headings must match ReceivingHeadings() to the letter, or
// the column stops taking text.
constexpr ReceivingEntryLimit kReceivingEntryLimits[] = {
    {"訂單單號", 10, "最多只可輸入10個字!"}, {"客戶", 20, "最多只可輸入20個字元!"},
    {"客戶單號", 12, "最多只可輸入12個字!"}, {"印件名稱", 100, "最多只可輸入100個字!"},
    {"紙品名稱", 12, "最多只可輸入12個字!"}, {"磅數", 10, "最多只可輸入10個字!"},
    {"來紙尺寸", 20, "最多只可輸入20個字!"}, {"令數", 10, "最多只可輸入10個字!"},
    {"張數", 10, "最多只可輸入10個字!"},     {"單號備註", 100, "最多只可輸入100個字!"}};

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter.
bool isReceivingEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Reads cell i, counted from 0, of the row a look-up window left in the shared state. Callers take
// an empty cell 0 to mean that nothing was picked.
QString foundText(int i) {
    return app::state().Lookup.FoundRow[i].toString().trimmed();
}

// The order-number prompt frm收紙收版查詢: the number typed, or nullopt when cancelled.
std::optional<QString> askOrderNumber(QWidget* parent) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frm收紙收版查詢"));
    d.setWindowTitle(QStringLiteral("訂單查詢"));
    auto* v = new QVBoxLayout(&d);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("訂單單號:"), &d));
    auto* box = new QLineEdit(&d);
    box->setObjectName(QStringLiteral("txt訂單單號"));
    ui::upperKeys(box);
    h->addWidget(box);
    v->addLayout(h);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" 確 定"), &d);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), &d);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(box, &QLineEdit::returnPressed, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    // Only a cancelled prompt gives nullopt. Confirming an empty box returns an empty string,
    // which FindOrderInGrid answers with its not-found warning.
    if (ui::runModal(d) != QDialog::Accepted) return std::nullopt;
    return box->text().trimmed();
}
} // namespace

void ReceivingWindow::setUpSheet() {
    ui::SheetGrid* sheet = linesSheet();
    const int digit = sheet->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Sheet columns count from 1, while the headings, the widths and setColumnWidth count from 0,
    // hence the c - 1.
    for (int c = 1; c <= rc::Count; ++c) {
        const QString& h = ReceivingHeadings()[c - 1];
        sheet->setColText(c, h);
        // What the cell takes, typed or pasted.
        if (h == u"磅數")
            sheet->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
        else if (h == u"令數" || h == u"張數")
            sheet->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
        else if (h == u"客戶")
            sheet->setColCharRule(c, ui::UpperKeyAscii);
        // A width is a number of digits plus 6 pixels: with an 8 pixel digit, the 12 of 訂單單號
        // becomes 102 pixels.
        if (kReceivingWidths[c - 1] == 0)
            sheet->setColHidden(c, true);
        else
            sheet->setColumnWidth(c - 1, int(digit * kReceivingWidths[c - 1]) + 6);
    }
    ui::SetSheetRowHeight(450, sheet);
    connect(sheet, &ui::SheetGrid::clicked, this, &ReceivingWindow::onClick);
    connect(sheet, &ui::SheetGrid::startEdit, this, &ReceivingWindow::onStartEdit);
    // A line's customer: a code or short name typed into 客戶 is looked up, the code kept in the
    // hidden 客戶代號; else the customer list opens on it, and not picked there the text is
    // refused in its cell.
    customers_ = new ui::CodeColumn(sheet, rc::客戶代號, rc::客戶, masters::customerLookupSource(), this);
    customers_->setNameLooksUp(true);
    // onEndEdit skips its own length check for 客戶, so the column object is given the limit from
    // the same table here.
    for (const ReceivingEntryLimit& l : kReceivingEntryLimits)
        if (QString::fromUtf8(l.heading) == u"客戶") customers_->setNameMaxLength(l.bytes);
    // onEndEdit dereferences customers_, so that object has to exist before an edit can end.
    connect(sheet, &ui::SheetGrid::endEdit, this, &ReceivingWindow::onEndEdit);
    connect(sheet, &ui::SheetGrid::keyPressed, this, &ReceivingWindow::onKey);
    connect(sheet, &ui::SheetGrid::selectionChanged, this, &ReceivingWindow::onSelection);
    connect(sheet, &ui::SheetGrid::dropDownChanged, this, &ReceivingWindow::onDropDown);

    addButton_ = new QPushButton(QStringLiteral("新增(F10)"), recordPage());
    addButton_->setObjectName(QStringLiteral("cmd新增"));
    // Without NoFocus a click would take the keyboard away from the grid.
    addButton_->setFocusPolicy(Qt::NoFocus);
    addToLinesBar(addButton_);
    connect(addButton_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        AddOrderFromPicker();
    });
    helpButton_ = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    helpButton_->setObjectName(QStringLiteral("cmd輔助"));
    helpButton_->setFocusPolicy(Qt::NoFocus);
    // Stays off until onSelection reaches a cell that has a look-up, 客戶 or 紙品名稱.
    helpButton_->setEnabled(false);
    addToLinesBar(helpButton_);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        ShowHelpLookup();
    });
    deleteButton_ = addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] {
        linesSheet()->setFocus();
        DeleteLine();
    });
}

QString ReceivingWindow::headingAt(int col) const {
    return linesSheet()->ColText(col);
}

// Toggles a mark: an empty cell gets "V" and a cell with any text is emptied. "V" is the exact
// value the store's IsQualifyingLine tests for 紙到 and 版到, so another letter would stop order lines
// from being saved.
void ReceivingWindow::onClick(int row, int col) {
    const QString h = headingAt(col);
    // Headings and the unused rows below the last line take no marks.
    if (row < 1 || row > LineCount) return;
    if (h == u"紙到" || h == u"版到" || h == u"看印") {
        ui::SheetGrid* sheet = linesSheet();
        sheet->setTextRC(row, col,
                         sheet->TextRC(row, col).trimmed().isEmpty() ? QStringLiteral("V") : QString());
    }
}

void ReceivingWindow::onStartEdit(int, int col, bool* cancel) {
    // The marks are clicked, 不合 is the save's and the code follows the customer.
    static const QStringList fixed{QStringLiteral("客戶代號"), QStringLiteral("紙到"), QStringLiteral("版到"),
                                   QStringLiteral("看印"), QStringLiteral("不合")};
    if (fixed.contains(headingAt(col))) *cancel = true;
}

// Runs a typed character through the column's own rule, or returns it unchanged when the column
// has none. eventFilter uses it for characters typed into the sheet.
int ReceivingWindow::filterTyped(int col, int key) const {
    const auto& rule = linesSheet()->ColCharRule(col);
    return rule ? rule(key) : key;
}

// Checks an ended edit in steps: is the column enterable, does the text fit, and is it a readable
// number or a known customer. Only an entry that passes reaches the end, where the row count is
// extended and linesChanged() runs; a refused one returns before that.
void ReceivingWindow::onEndEdit(int row, int col, QString* text, bool* cancel) {
    ui::SheetGrid* sheet = linesSheet();
    const QString h = headingAt(col);
    const ReceivingEntryLimit* limit = nullptr;
    for (const ReceivingEntryLimit& l : kReceivingEntryLimits)
        if (h == QString::fromUtf8(l.heading)) limit = &l;
    if (!limit) {
        *cancel = true;
        return;
    }
    // 磅數 goes through the number check even when empty, whereas an empty 令數 or 張數 skips it and
    // stays empty.
    const bool figure = h == u"磅數" || h == u"令數" || h == u"張數";
    // A customer past its cell is refused by the column, as every code cell refuses one.
    // A figure or an order's number past its cell is refused in it, never cut; a text is cut.
    const ui::EntryLength fit =
        h == u"客戶" ? ui::EntryLength::Fits
                     : ui::FitEntryLength(sheet, row, col, text, limit->bytes, QString::fromUtf8(limit->message),
                                          this, figure || h == u"訂單單號");
    if (fit == ui::EntryLength::Refused) return;
    // A cut text needs no further check. Figures are refused instead of cut, so a number does not
    // get past its reading this way.
    if (fit == ui::EntryLength::Cut) {
        sheet->setFocus();
    } else if (figure && (h == u"磅數" || !text->trimmed().isEmpty())) {
        // Read whole, as the save reads it; what is no number keeps the clerk in the cell.
        const std::optional<QString> n =
            ui::ReadSheetNumber(*text, row, h, h == u"磅數" ? 1 : 0, this, false);
        if (!n) {
            // The typed text is left as it was, so the clerk can correct it in the open cell.
            sheet->keepEditing();
            return;
        }
        *text = *n;
    } else if (h == u"客戶") {
        // The column object has dealt with the refusal itself when it returns false, so nothing
        // more is done to the line.
        if (!customers_->endEdit(row, col, text)) return;
    }
    sheet->setFocus();
    ui::ExtendRowCount(LineCount, sheet);
    linesChanged();
}

void ReceivingWindow::onKey(int key, Qt::KeyboardModifiers, bool* handled) {
    ui::SheetGrid* sheet = linesSheet();
    if (key != Qt::Key_F9 && key != Qt::Key_F10 && key != Qt::Key_Delete) return;
    // While the row above is unfinished, F9 and F10 are swallowed so that no look-up opens, but
    // Delete is still left to the grid.
    if (!ui::IsPreviousRowFilled(sheet)) {
        *handled = key != Qt::Key_Delete;
        return;
    }
    const QString h = headingAt(sheet->Col());
    // A line with an order number belongs to that order, so Delete is blocked on its 客戶 and 印件名稱.
    // On a free line both can be cleared, and the hidden 客戶代號 is emptied with the name so that no
    // code outlives it.
    const bool orderLine = !sheet->TextRC(sheet->Row(), rc::訂單單號).trimmed().isEmpty();
    if (key == Qt::Key_F9) {
        *handled = true;
        ShowHelpLookup();
    } else if (key == Qt::Key_F10) {
        *handled = true;
        AddOrderFromPicker();
    } else if (h == u"客戶") {
        if (orderLine)
            *handled = true; // an order line's customer stays
        else
            sheet->setTextRC(sheet->Row(), rc::客戶代號, QString());
    } else if (h == u"印件名稱" && orderLine) {
        *handled = true;
    }
}

// Talks to the look-up window through the shared state: the search text goes in through
// LookupSearchText and the picked row comes back in FoundRow. 客戶 searches with what the cell
// holds, 紙品名稱 with a fixed phrase group, and other columns have no look-up.
void ReceivingWindow::ShowHelpLookup() {
    ui::SheetGrid* sheet = linesSheet();
    const int row = sheet->Row(), col = sheet->Col();
    const QString h = headingAt(col);
    if (h == u"客戶") {
        app::state().Lookup.LookupSearchText = sheet->Text();
        lookups::showLookup(lookups::客戶輔助視窗(), this);
        if (foundText(0).isEmpty()) return;
        // The code and the name are written together, because the save locks and stores the
        // customer by the hidden code while the clerk sees only the name.
        sheet->setTextRC(row, rc::客戶代號, foundText(0));
        sheet->setTextRC(row, rc::客戶, foundText(1));
    } else if (h == u"紙品名稱") {
        app::state().Lookup.LookupSearchText = QStringLiteral("C-用紙");
        lookups::showLookup(lookups::片語輔助視窗(), this);
        if (foundText(0).isEmpty()) return;
        sheet->setTextRC(row, rc::紙品名稱, foundText(0));
    } else {
        return;
    }
    ui::ExtendRowCount(LineCount, sheet);
    linesChanged();
    // Row and column were noted before the window opened, so the cursor returns to the cell the
    // look-up began from.
    sheet->SetActiveCell(row, col);
}

// Appends one picked open order as a new line. Orders already in the grid are passed on to be left
// out, so the same order is not offered twice; the blanks that free lines add to that list are
// dropped by OpenOrderChoices.
void ReceivingWindow::AddOrderFromPicker() {
    ui::SheetGrid* sheet = linesSheet();
    QStringList leaveOut;
    for (int r = 1; r <= LineCount; ++r)
        leaveOut << sheet->TextRC(r, rc::訂單單號).trimmed();
    // Clears whatever search text an earlier look-up left in the shared state.
    app::state().Lookup.LookupSearchText = QString();
    // The fourteen widths follow the column order of OpenOrderChoices. Columns of width 0 still
    // matter, because 客戶代號 and the marks are copied into the new line below.
    ui::LookupDialog picker(
        QStringLiteral("frm訂單輔助視窗_收紙"), QStringLiteral("訂單輔助視窗(收紙)"),
        [leaveOut](const QString& text) { return OpenOrderChoices(text, leaveOut); },
        {1000, 0, 1000, 0, 2500, 1000, 500, 1000, 500, 500, 0, 0, 0, 0}, false, this);
    picker.searchBox()->setObjectName(QStringLiteral("txt篩選"));
    // Counted from 0, these are 令數 and 張數.
    for (int c : {8, 9})
        picker.grid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Beside the receiving window, towards its right edge.
    const QRect me = ui::frameOf(this);
    // The left edge is held at 0 or more, so a picker wider than the space to its left does not
    // start off the screen's left side.
    ui::placeWindow(&picker, [me](QSize frame, const QRect&) {
        return QPoint(qMax(0, me.right() - frame.width() - ui::twips(200)), me.top() + ui::twips(1300));
    });
    if (!picker.run() || foundText(0).isEmpty()) return;
    ++LineCount;
    // Keeps at least one row below the last line: with 15 rows and LineCount now 15, the sheet
    // grows to 16.
    if (sheet->rowCount() <= LineCount) sheet->setRowCount(LineCount + 1);
    // Result column c - 1 matches sheet column c for the first 13, 訂單單號 to 看印. The fourteenth
    // repeats the order number and is not copied.
    for (int c = 1; c <= 13; ++c)
        sheet->setTextRC(LineCount, c, foundText(c - 1));
    linesChanged();
    sheet->setFocus();
    sheet->SetActiveCell(LineCount, rc::客戶);
}

void ReceivingWindow::DeleteLine() {
    ui::SheetGrid* sheet = linesSheet();
    if (!ui::IsRowInRange(LineCount, sheet)) return;
    // The values must be read before the row is deleted. Only a free line, one without an order
    // number, is remembered, since the store removes such lines from other records by comparing
    // their values.
    const ReceivingRow r = gridRow(sheet->Row());
    if (r[0].isEmpty()) RemovedRows << RemovedValues(r);
    ui::DeleteSheetLine(LineCount, sheet);
    if (sheet->rowCount() <= LineCount) sheet->setRowCount(LineCount + 1);
    linesChanged();
    sheet->setFocus();
}

// Brings everything that depends on the current cell into line with it: the order panel, the
// shared order key, the help button and the size list.
void ReceivingWindow::onSelection(int row, int col) {
    ui::SheetGrid* sheet = linesSheet();
    if (QListWidget* list = sheet->dropDown()) list->hide();
    const QString orderNo = sheet->TextRC(row, rc::訂單單號).trimmed();
    app::state().SubFormKeys.SubFormKey2 = orderNo;
    ShowOrderInfo(orderNo);
    // Switched off first, so the early return below leaves it off on a row that is not ready.
    helpButton_->setEnabled(false);
    if (!ui::IsPreviousRowFilled(sheet)) return;
    const QString h = headingAt(col);
    if (h == u"客戶" || h == u"紙品名稱") {
        helpButton_->setEnabled(true);
    } else if (h == u"來紙尺寸") {
        DropDownId = ui::BuildCellDropDown(QStringLiteral("N-來紙尺寸"), sheet, DropDownId, PhraseRows);
        ui::ShowCellDropDown(DropDownId, sheet);
    }
}

void ReceivingWindow::onDropDown(int index) {
    if (ui::PickCellDropDown(index, LineCount, linesSheet())) linesChanged();
}

void ReceivingWindow::AskOrderSearch() {
    if (const std::optional<QString> no = askOrderNumber(this)) FindOrderInGrid(*no);
}

void ReceivingWindow::FindOrderInGrid(const QString& orderNo) {
    ui::SheetGrid* sheet = linesSheet();
    sheet->setFocus();
    const QString key = orderNo.trimmed();
    // The first matching row wins. An empty key matches no row and so ends in the warning, even
    // though free lines have an empty order number.
    for (int r = 1; r <= sheet->rowCount(); ++r) {
        if (!key.isEmpty() && sheet->TextRC(r, rc::訂單單號).trimmed() == key) {
            sheet->SetActiveCell(r, rc::訂單單號);
            return;
        }
    }
    ui::warn(QStringLiteral("找不到訂單單號： ") + key, QStringLiteral("訂單查詢"), this);
}

// Handles two cases before the base class: Enter in the date field, which pads the date and moves
// to the first cell, and characters typed into the sheet, which pass the column's rule.
bool ReceivingWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !isEnabled()) return DocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    ui::SheetGrid* sheet = linesSheet();
    if (o == date_ && isReceivingEnter(k->key())) {
        ui::PadControlDate(date_, 7);
        sheet->setFocus();
        sheet->SetActiveCell(1, 1);
        return true;
    }
    if (!ui::IsCharTypedIntoSheet(o, k, sheet)) return DocumentWindow::eventFilter(o, e);
    const int code = k->text()[0].unicode();
    // Control codes, such as 8 for Backspace, are not text and go to the base class unfiltered.
    if (code < 32 || code == 127) return DocumentWindow::eventFilter(o, e);
    return ui::TypeFilteredChar(o, k, filterTyped(sheet->Col(), code), sheet, this) ||
           DocumentWindow::eventFilter(o, e);
}

} // namespace production
