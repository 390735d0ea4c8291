/*
 * Keeps the receipt's write-off lines in the grid, which is itself their working copy: setLines
 * writes them into cells, hidden ones included, and linesOnScreen reads them back for the totals,
 * the batch write-off and the save. The signal handlers connected in configureGrid check an entry
 * as it is typed and recompute the figures once a cell has changed. LineCount tells how many rows
 * are real lines, and row access is bounded by it. settingLines_ is raised while code fills cells,
 * so that cellChanged does not recompute from half-written rows; a fetch and a batch write-off
 * recompute once afterwards.
 */
#include "billing/receipt_window.h"

// The receipt's write-off lines: the grid's columns and what may be typed in
// them, the lines to and from the screen, the open months fetched, the batch
// write-off, the totals, and a line's allowance details.

#include "billing/receipt_allowance_dialog.h"
#include "billing/receipt_window_parts.h"
#include "core/money.h"
#include "core/stations.h"
#include "core/text.h"
#include "ui/fields.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace billing {

using namespace receipt_window_parts;

namespace {

// Sheet columns count from 1. Their order is also that of the cols table in configureGrid and of
// the value list in setLines, so a column added or moved here must move in both of those too.
enum ReceiptColumn {
    rcMonth = 1,
    rcBilled,
    rcReceived,
    rcOpen,
    rcApplied,
    rcAllowance,
    rcReason,
    rcStored,
    rcStoredApplied,
    rcStoredAllowance,
    rcSeq,
    rcNumber,
    rcMark,
    rcTemporaryKey,
};

} // namespace
// Connects lambdas to the grid's signals, so it must run once per grid: a second call would add a
// second set of handlers, and a refusal would be shown twice.
void ReceiptWindow::configureGrid() {
    struct Col {
        const char* heading;
        int width; // characters; 0 hides
    };
    const Col cols[] = {{"年月", 10},      {"應收金額", 11},  {"已收金額", 11}, {"未收金額", 11},
                        {"本次沖帳", 11},  {"折讓金額", 11},  {"折讓理由", 16}, {"原資料", 0},
                        {"原本次沖帳", 0}, {"原折讓金額", 0}, {"序", 0},        {"銷帳單號", 0},
                        {"折讓表", 6},     {"暫存單號", 0}};
    // The table counts from 0 and the sheet from 1: column 5, rcApplied, takes cols[4], 本次沖帳. The
    // bound 14 has to equal the number of entries.
    for (int c = 1; c <= 14; ++c) {
        grid_->setColText(c, QString::fromUtf8(cols[c - 1].heading));
        if (cols[c - 1].width == 0)
            grid_->setColHidden(c, true);
        else
            grid_->setColWidthChars(c, cols[c - 1].width);
    }
    for (int c : {rcBilled, rcReceived, rcOpen, rcApplied})
        grid_->setColNumberFormat(c, 0);
    grid_->setColNumberFormat(rcAllowance, 2);
    // 本次沖帳 and 折讓金額 take whole numbers and a sign only, typed or pasted.
    for (int c : {rcApplied, rcAllowance})
        grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 3); });
    ui::SetSheetRowHeight(400, grid_);
    ui::ClearSheet(grid_);

    // The other columns show the month as it was listed or carry what the save compares with, so
    // the clerk cannot type in them.
    const auto editable = [](int col) { return col == rcApplied || col == rcAllowance || col == rcReason; };
    connect(grid_, &ui::SheetGrid::startEdit, this, [this, editable](int row, int col, bool* cancel) {
        if (!ui::IsPreviousRowFilled(grid_)) {
            *cancel = true;
            ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning},
                        this);
            return;
        }
        *cancel = row > LineCount || !editable(col);
    });
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        const int col = grid_->Col();
        // Only printable ASCII is put to the column's character rule; Enter, arrows and the other
        // special keys have Qt codes far above this range and pass.
        const bool typed = key >= 0x20 && key < 0x7f;
        if (const auto& rule = grid_->ColCharRule(col); typed && rule && rule(key) == 0) *handled = true;
        // Delete is swallowed outside the three typed columns, since it could otherwise empty a
        // cell without startEdit ever being asked.
        if (key == Qt::Key_F2 ||
            (key == Qt::Key_Delete && col != rcApplied && col != rcAllowance && col != rcReason))
            *handled = true;
    });
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool*) {
        if (col == rcApplied || col == rcAllowance) {
            // Neither cut nor read by its leading digits: the clerk corrects the entry in the cell.
            if (ui::FitEntryLength(grid_, row, col, text, 10, QStringLiteral("最多只可輸入10個字元!"), this, true) ==
                ui::EntryLength::Refused)
                return;
            const std::optional<QString> n =
                ui::ReadSheetNumber(*text, row, grid_->ColText(col), col == rcApplied ? 0 : 2, this);
            if (!n) {
                grid_->keepEditing();
                return;
            }
            // The cell being ended does not hold the new entry yet, so the edited column's figure
            // comes from the text and the other one from the grid. With 1000 open and an allowance
            // of 200, typing 800 leaves 0 and is taken; typing 900 exceeds by 100 and is refused.
            const double applied = col == rcApplied ? db::val(*n) : grid_->NumberRC(row, rcApplied);
            const double allowance = col == rcAllowance ? db::val(*n) : grid_->NumberRC(row, rcAllowance);
            if ((core::Exact(applied) + core::Exact(allowance) - core::Exact(grid_->NumberRC(row, rcOpen)))
                    .rounded(2) > core::Exact()) {
                // Refused as a line, so a save that ended the edit stops at this one box.
                ui::error(QStringLiteral("「本次沖帳」+「折讓金額」不可大於「未收金額」!"), QStringLiteral("錯誤"),
                          this);
                grid_->keepEditing();
                return;
            }
            *text = *n;
        } else if (col == rcReason &&
                   ui::FitEntryLength(grid_, row, col, text, 50, QStringLiteral("最多只可輸入50個字元!"), this) ==
                       ui::EntryLength::Refused) {
            return; // a figure past the cell; a text is cut
        }
        ui::EnableIfRowInRange(LineCount, grid_, findChild<QPushButton*>(QStringLiteral("scmd刪除")));
    });
    // The signal comes for cells written by code as well as by the clerk, hence the flag.
    connect(grid_, &QTableWidget::cellChanged, this, [this] {
        if (!settingLines_) RecalculateWriteOffTotals();
    });
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this](int row, int) { showLineRemainder(row); });
    connect(grid_, &ui::SheetGrid::clicked, this, [this](int row, int col) {
        if (col == rcMark) OpenAllowanceDetails(row);
    });
}

// A zero write-off or allowance stays blank on a line not yet stored, but shows as a figure on a
// stored one. The stored amounts and the "Y" travel in hidden columns, from which linesOnScreen
// restores them.
void ReceiptWindow::setLines(const QVector<ReceiptLine>& lines) {
    settingLines_ = true;
    ui::ClearSheet(grid_);
    ui::SheetRows rows;
    for (const ReceiptLine& l : lines)
        rows << QVariantList{l.month,
                             core::AmountText(l.billed),
                             core::AmountText(l.received),
                             core::AmountText(l.open),
                             l.stored || l.applied != 0 ? core::AmountText(l.applied) : QString(),
                             l.stored || l.allowance != 0 ? core::AmountText(l.allowance) : QString(),
                             l.reason,
                             l.stored ? QStringLiteral("Y") : QString(),
                             l.stored ? core::AmountText(l.storedApplied) : QString(),
                             l.stored ? core::AmountText(l.storedAllowance) : QString(),
                             l.stored ? QString::number(l.seq) : QString(),
                             l.receiptNumber,
                             l.allowanceMark,
                             l.temporaryKey};
    ui::WriteRowsToSheet(grid_, rows);
    LineCount = int(lines.size());
    // One empty row remains when there are no lines, so the row count can be 1 while LineCount is
    // 0; checks on a row must use LineCount.
    grid_->setRowCount(qMax(1, LineCount));
    ui::SetSheetRowHeight(400, grid_);
    settingLines_ = false;
}

QVector<ReceiptLine> ReceiptWindow::linesOnScreen() const {
    QVector<ReceiptLine> out;
    for (int r = 1; r <= LineCount; ++r) {
        ReceiptLine l;
        l.month = grid_->TextRC(r, rcMonth).trimmed();
        l.billed = grid_->NumberRC(r, rcBilled);
        l.received = grid_->NumberRC(r, rcReceived);
        l.open = grid_->NumberRC(r, rcOpen);
        l.applied = grid_->NumberRC(r, rcApplied);
        l.allowance = grid_->NumberRC(r, rcAllowance);
        l.reason = grid_->TextRC(r, rcReason).trimmed();
        l.stored = grid_->TextRC(r, rcStored).trimmed() == QLatin1String("Y");
        l.storedApplied = grid_->NumberRC(r, rcStoredApplied);
        l.storedAllowance = grid_->NumberRC(r, rcStoredAllowance);
        // The line number is the row's position, not the hidden rcSeq cell; OpenAllowanceDetails
        // passes the dialog the same row number.
        l.seq = r;
        l.receiptNumber = grid_->TextRC(r, rcNumber).trimmed();
        l.allowanceMark = grid_->TextRC(r, rcMark).trimmed();
        l.temporaryKey = grid_->TextRC(r, rcTemporaryKey).trimmed();
        out << l;
    }
    return out;
}

void ReceiptWindow::FetchOpenMonths() {
    // Set to 0 before the sheet is cleared, because settingLines_ is down here: a recalculation
    // set off by the clearing then reads no rows. If the query fails, no lines of the former
    // customer remain.
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::BusyCursor busy;
    try {
        setLines(OpenMonths(box(QStringLiteral("txt客戶代號"))->text(),
                            box(QStringLiteral("txt請款年月"))->text()));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("依客戶與請款年月取得未銷帳明細資料錯誤"), this);
    }
    // Runs after a failure too, so the figures then match the empty sheet.
    RecalculateWriteOffTotals();
}

void ReceiptWindow::BatchWriteOff() {
    if (LineCount == 0) {
        // No month fetched: there is nothing to spread the amount over.
        ui::message({QStringLiteral("請先輸入「請款年月」!"), QStringLiteral("訊息"), ui::Icon::Warning},
                    this);
        box(QStringLiteral("txt請款年月"))->setFocus();
        return;
    }
    const double amount = core::LeadingNumber(label(QStringLiteral("lbl合計"))->text());
    if (amount == 0) return;
    QVector<ReceiptLine> lines = linesOnScreen();
    // Qualified, because the member of the same name hides the free function. A total of 1000 over
    // open amounts of 600 and 700 gives 600 and 400.
    billing::BatchWriteOff(lines, amount);
    settingLines_ = true;
    for (int r = 1; r <= LineCount; ++r) {
        grid_->setTextRC(r, rcApplied, core::AmountText(lines[r - 1].applied));
        grid_->setTextRC(r, rcAllowance, QStringLiteral("0"));
    }
    settingLines_ = false;
    RecalculateWriteOffTotals();
}

// Adds up 合計 from the cheque and cash boxes, while RecalculateWriteOffTotals reads it back from
// the label. After a changed payment this one must therefore run first. 總未收款 is left alone, as it
// depends on the lines only.
void ReceiptWindow::RecalcTotals() {
    WrittenOffTotal =
        (core::Exact(AppliedTotal(linesOnScreen())) + core::Exact(AllowanceTotal(linesOnScreen())))
            .toDouble();
    const core::Exact total = core::Exact::leading(box(QStringLiteral("txt支票金額"))->text()) +
                              core::Exact::leading(box(QStringLiteral("txt現金"))->text());
    ui::ShowWorkedOut(label(QStringLiteral("lbl合計")), receiptPlainNumber(total));
    ui::ShowWorkedOut(label(QStringLiteral("lbl收款未銷")),
                      receiptPlainNumber(UnappliedOf(total.toDouble(), linesOnScreen())));
}

void ReceiptWindow::RecalculateWriteOffTotals() {
    const QVector<ReceiptLine> lines = linesOnScreen();
    const double total = core::LeadingNumber(label(QStringLiteral("lbl合計"))->text());
    ui::ShowWorkedOut(label(QStringLiteral("lbl收款未銷")), receiptPlainNumber(UnappliedOf(total, lines)));
    ui::ShowWorkedOut(label(QStringLiteral("lbl總未收款")), receiptPlainNumber(TotalOpenAfter(lines)));
    showLineRemainder(grid_->Row());
}

// Shows what stays open on one line: 1000 open, 600 applied and 50 allowed give 350. A row outside
// the lines leaves the label as it was.
void ReceiptWindow::showLineRemainder(int row) {
    if (row < 1 || row > LineCount) return;
    label(QStringLiteral("lbl未收金額"))
        ->setText(receiptPlainNumber(core::Exact(grid_->NumberRC(row, rcOpen)) -
                                     core::Exact(grid_->NumberRC(row, rcApplied)) -
                                     core::Exact(grid_->NumberRC(row, rcAllowance))));
}

void ReceiptWindow::OpenAllowanceDetails(int row) {
    if (row < 1 || row > LineCount) return;
    QString key = ShownReceiptNumber;
    if (Mode == kReceiptAddMode) {
        // A receipt being added is numbered for good only at the save, so its details go under a
        // temporary key. The key is kept in the row once the dialog is confirmed, and opening the
        // line again finds the same details; after a cancelled first opening the next one draws a
        // new key.
        key = grid_->TextRC(row, rcTemporaryKey).trimmed();
        if (key.isEmpty()) key = NewTemporaryAllowanceKey(db::now(), core::CurrentStationId());
    }
    ReceiptAllowanceDialog dialog(key, row, this);
    ui::runModal(dialog);
    if (!dialog.DialogConfirmed) return;
    // The mark and the key change no amount, so the totals need no recalculation.
    settingLines_ = true;
    grid_->setTextRC(row, rcMark, dialog.mark());
    if (Mode == kReceiptAddMode) grid_->setTextRC(row, rcTemporaryKey, key);
    settingLines_ = false;
}

} // namespace billing
