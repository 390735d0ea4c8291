// The schedule sheet of frm排程作業系統: columns, clicks, typed characters, entry
// rules, the split of a row, the press drop-down, the vendor lookup, the order
// panel and the open-order list.

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "lookups/code_sources.h"
#include "lookups/lookup_windows.h"
#include "production/schedule_window.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace production {

namespace {
// Widths in characters, as the sheet was drawn.
constexpr double kScheduleWidths[sc::Count] = {12, 12,  9,   25,  14,  10, 10, 4,  4,  12, 6,  6, 4,
                                               5,  5.5, 5.5, 5.5, 5.5, 6,  6,  20, 12, 11, 11, 12};

// Qt reports the main Enter key and the keypad's as two different keys, so both are tested.
bool isScheduleEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A limit is tied to its column by the heading text, not by a column number. onEndEdit looks the
// heading up here and cancels an edit in a column it does not find, so a column that should take
// typed text needs an entry whose heading matches ScheduleHeadings() exactly.
struct ScheduleEntryLimit {
    const char* heading;
    int bytes;
    const char* message;
};
constexpr ScheduleEntryLimit kScheduleEntryLimits[] = {
    {"台", 6, "最多只可輸入6個字!"},           {"正", 3, "最多只可輸入3個字!"},
    {"反", 3, "最多只可輸入3個字!"},           {"車數", 10, "最多只可輸入10個字!"},
    {"實數", 10, "最多只可輸入10個字!"},       {"放數", 10, "最多只可輸入10個字!"},
    {"序", 3, "最多只可輸入3個字!"},           {"車別", 4, "最多只可輸入4個字!"},
    {"完工", 1, "最多只可輸入1個字!"},         {"說明", 50, "最多只可輸入50個字!"},
    {"載貨廠商", 20, "最多只可輸入20個字元!"}, {"預交日期", 7, "最多只可輸入7個字元!"}};

// Headings whose entries are read as numbers. 序 is numeric too but is tested separately by the
// callers, because it passes a different argument to ReadSheetNumber and also moves
// SequenceCounter.
const QStringList& scheduleNumberHeadings() {
    static const QStringList h{QStringLiteral("台"),   QStringLiteral("正"),   QStringLiteral("反"),
                               QStringLiteral("車數"), QStringLiteral("實數"), QStringLiteral("放數")};
    return h;
}
} // namespace

void ScheduleWindow::setUpSheet() {
    ui::SheetGrid* sheet = linesSheet();
    const int digit = sheet->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The loop counts columns from 1, as the sheet's own calls do, while the heading list, the
    // width table and setColumnWidth count from 0; hence the c - 1 in those three places.
    for (int c = 1; c <= sc::Count; ++c) {
        const QString& h = ScheduleHeadings()[c - 1];
        sheet->setColText(c, h);
        // Widths follow the font: with a digit 7 pixels wide, a column of 12 characters becomes 7
        // * 12 + 6 = 90 pixels.
        sheet->setColumnWidth(c - 1, int(digit * kScheduleWidths[c - 1]) + 6);
        // What the cell takes, typed or pasted.
        const int mode = scheduleNumberHeadings().contains(h) || h == u"序" ? 4
                         : h == u"預交日期"                                 ? 1
                         : h == u"完工"                                     ? 8
                                                                            : 0;
        if (mode)
            sheet->setColCharRule(c, [mode](int k) { return ui::FilterKeyAscii(k, mode); });
        else if (h == u"載貨廠商")
            sheet->setColCharRule(c, ui::UpperKeyAscii);
    }
    // Hidden columns still carry data. onSelection reads the order number from one to fill the
    // order panel, and the vendor lookup keeps the code in another, so they must be filled and
    // copied like the visible ones.
    for (int c : {int(sc::訂單單號), int(sc::客戶代號), int(sc::車數), int(sc::廠商代號)})
        sheet->setColHidden(c, true);
    if (app::state().SystemSettings.Setting15.trimmed() == u"1") sheet->setColHidden(sc::完工, true);
    ui::SetSheetRowHeight(400, sheet);
    connect(sheet, &ui::SheetGrid::clicked, this, &ScheduleWindow::onClick);
    connect(sheet, &ui::SheetGrid::startEdit, this, &ScheduleWindow::onStartEdit);
    // The carrier: a vendor's code or short name typed into 載貨廠商 is looked up, the code kept
    // in the hidden 廠商代號; else the vendor list opens on it, and not picked there the text is
    // refused in its cell.
    vendors_ = new ui::CodeColumn(sheet, sc::廠商代號, sc::載貨廠商,
                                  lookups::codeSource(QStringLiteral("廠商資料"), QStringLiteral("依廠商代號取得廠商資料錯誤"),
                                                      FindVendor, lookups::廠商輔助視窗),
                                  this);
    vendors_->setNameLooksUp(true);
    // The carrier's limit is handed to the code column here, because onEndEdit passes that cell to
    // vendors_ and skips the general length check.
    for (const ScheduleEntryLimit& l : kScheduleEntryLimits)
        if (QString::fromUtf8(l.heading) == u"載貨廠商") vendors_->setNameMaxLength(l.bytes);
    connect(sheet, &ui::SheetGrid::endEdit, this, &ScheduleWindow::onEndEdit);
    connect(sheet, &ui::SheetGrid::keyPressed, this, &ScheduleWindow::onKey);
    connect(sheet, &ui::SheetGrid::selectionChanged, this, &ScheduleWindow::onSelection);
    connect(sheet, &ui::SheetGrid::dropDownChanged, this, &ScheduleWindow::onDropDown);

    deleteButton_ =
        addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { DeleteSheetRow(); });
    helpButton_ = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    helpButton_->setObjectName(QStringLiteral("cmd輔助"));
    // Without a focus of its own the button leaves the sheet's current cell as it was when
    // clicked, and ShowVendorLookup works on that cell.
    helpButton_->setFocusPolicy(Qt::NoFocus);
    helpButton_->setEnabled(false);
    // 輔助(F9) stands beside 明細刪除 on the lines bar.
    for (QHBoxLayout* row : recordPage()->findChildren<QHBoxLayout*>())
        if (row->indexOf(deleteButton_) >= 0) row->addWidget(helpButton_);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        ShowVendorLookup();
    });
}

// Gives the column counted from 1, or 0 for an unknown heading, since indexOf then returns -1.
// 訂單單號 stands in the list twice, first and last; the first is the one found, so the result is 1.
int ScheduleWindow::columnOf(const QString& heading) const {
    return int(ScheduleHeadings().indexOf(heading)) + 1;
}

QString ScheduleWindow::headingAt(int col) const {
    return linesSheet()->ColText(col);
}

// Changing the sort reads the rows again instead of reordering the sheet. While adding, the open
// orders are listed anew; while changing, the shown schedule is loaded again; in other modes
// nothing happens.
void ScheduleWindow::sortChosen(int) {
    if (Mode == u"新增")
        ListOpenOrders();
    else if (Mode == u"修改" && LoadRecord(ShownCode) != 0) {
        ui::error(QStringLiteral("依排程單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
    }
}

void ScheduleWindow::ListOpenOrders() {
    ui::SheetGrid* sheet = linesSheet();
    // The sheet, its row count and filledWith_ are emptied before the read, so that a database
    // error leaves an empty sheet and not rows of the previous list.
    DetailRowCount = 0;
    ui::ClearSheet(sheet);
    filledWith_.clear();
    // With this setting on, the orders come without their sequences and the counter starts at 0,
    // so the first click on 序 gives 1. Otherwise numbering goes on after the highest sequence of
    // the open orders: if that is 14, the next click gives 15.
    const bool blank = app::state().SystemSettings.Setting13.trimmed() == u"1";
    QVector<ScheduleRow> rows;
    try {
        ui::BusyCursor busy;
        rows = production::ListOpenOrders(chosenSort(), blank);
        SequenceCounter = blank ? 0 : HighestOpenSequence();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
        return;
    }
    // One empty row stays visible, but DetailRowCount remains 0, which makes onClick and
    // onStartEdit refuse to work on it.
    if (rows.isEmpty()) {
        sheet->setRowCount(1);
        ui::inform(QStringLiteral("資料庫中沒有符合條件的資料！"), QStringLiteral("訊息"), this);
        linesChanged();
        return;
    }
    DetailRowCount = int(rows.size());
    sheet->setRowCount(DetailRowCount);
    ui::SheetRows block;
    block.reserve(rows.size());
    for (const ScheduleRow& r : rows) {
        block << QVariantList(r.begin(), r.end());
        // Keeps each order's row as it was read, keyed by the order number in the first cell. The
        // store compares a saved row with such a snapshot to tell what the clerk changed; if an
        // order came twice, its first row is kept.
        if (!filledWith_.contains(r[0])) filledWith_.insert(r[0], r);
    }
    ui::WriteRowsToSheet(sheet, block);
    ui::ExtendRowCount(DetailRowCount, sheet);
    sheet->setFocus();
    sheet->SetActiveCell(qMax(sheet->Row(), 1), sc::印件名稱);
    linesChanged();
}

// The labels are cleared before the read, so an unknown order or a failed read leaves them blank
// instead of showing the previous order. The due date label is not among them: onSelection fills
// it from the sheet, which may hold a date not yet saved.
void ScheduleWindow::ShowOrderInfo(const QString& orderNo) {
    for (const char* name : {"lbl訂單單號", "lbl小品名", "lbl版務", "lbl車數", "lbl下單號碼"})
        info_.value(QString::fromUtf8(name))->clear();
    OrderInfo info;
    try {
        info = ReadOrderInfo(orderNo);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依訂單單號取得訂單資料錯誤"), this);
        return;
    }
    if (!info.found) return;
    info_.value(QStringLiteral("lbl訂單單號"))->setText(info.訂單單號);
    info_.value(QStringLiteral("lbl版務"))->setText(info.版務);
    info_.value(QStringLiteral("lbl小品名"))->setText(info.小品名);
    info_.value(QStringLiteral("lbl車數"))->setText(info.車數);
    info_.value(QStringLiteral("lbl下單號碼"))->setText(info.下單號碼);
}

// A click acts as an entry here, chosen by the column's heading. Rows past DetailRowCount are
// spare rows without an order and are ignored.
void ScheduleWindow::onClick(int row, int col) {
    ui::SheetGrid* sheet = linesSheet();
    if (row < 1 || row > DetailRowCount) return;
    const QString h = headingAt(col);
    if (h == u"分車") {
        if (ui::ask(QStringLiteral("是否確定分車?"), QStringLiteral("詢問"), this)) splitRow(row);
    } else if (h == u"序") {
        // Only an empty cell draws a number, so a second click does not renumber the row. The
        // counter is raised first: standing at 7, it writes 8.
        if (sheet->TextRC(row, col).trimmed().isEmpty())
            sheet->setTextRC(row, col, QString::number(++SequenceCounter));
    } else if (h == u"紙到" || h == u"版到" || h == u"看印") {
        sheet->setTextRC(row, col,
                         sheet->TextRC(row, col).trimmed().isEmpty() ? QStringLiteral("V") : QString());
    } else if (h == u"完工") {
        // Only an exact "N" becomes "Y"; anything else, a blank cell included, becomes "N". A
        // blank cell therefore needs two clicks to reach "Y".
        sheet->setTextRC(row, col,
                         sheet->TextRC(row, col) == u"N" ? QStringLiteral("Y") : QStringLiteral("N"));
    }
}

// The copy is appended at the end, not below its source, and takes the hidden columns along. Both
// rows then name the same order, and on saving the later one decides what the order itself keeps.
void ScheduleWindow::splitRow(int row) {
    ui::SheetGrid* sheet = linesSheet();
    ++DetailRowCount;
    if (sheet->rowCount() < DetailRowCount) sheet->setRowCount(DetailRowCount);
    for (int c = 1; c <= sc::Count; ++c)
        sheet->setTextRC(DetailRowCount, c, sheet->TextRC(row, c));
    // The copy is the same order on another press: it gets its own press and sequence.
    for (int c : {int(sc::版別), int(sc::序), int(sc::車別)})
        sheet->setTextRC(DetailRowCount, c, QString());
    // The first setRowCount only makes room for the copy; this one drops the spare rows behind it,
    // so the copy is the last row of the sheet.
    sheet->setRowCount(DetailRowCount);
    linesChanged();
}

// These columns show the order's own data, which the sheet does not change. With no rows loaded,
// editing is refused everywhere.
void ScheduleWindow::onStartEdit(int, int col, bool* cancel) {
    static const QStringList refused{QStringLiteral("客戶"),     QStringLiteral("印件名稱"),
                                     QStringLiteral("來紙種類"), QStringLiteral("開數"),
                                     QStringLiteral("版別"),     QStringLiteral("訂單單號")};
    if (DetailRowCount <= 0 || refused.contains(headingAt(col))) *cancel = true;
}

// Returns the character to enter, or 0 to refuse it. A column's own rule comes first; of the
// columns without one, 車別 and 說明 take any character and the rest let only Enter through.
int ScheduleWindow::filterTyped(int col, int key) const {
    if (const auto& rule = linesSheet()->ColCharRule(col)) return rule(key);
    const QString h = headingAt(col);
    if (h == u"車別" || h == u"說明") return key;
    return key == 13 ? key : 0;
}

void ScheduleWindow::onKey(int key, Qt::KeyboardModifiers, bool* handled) {
    ui::SheetGrid* sheet = linesSheet();
    // From here on F9 and Delete count as handled even when the column has no use for them, so the
    // grid does nothing of its own with either key.
    if (key != Qt::Key_F9 && key != Qt::Key_Delete) return;
    *handled = true;
    if (!ui::IsPreviousRowFilled(sheet)) return;
    const QString h = headingAt(sheet->Col());
    if (key == Qt::Key_F9) {
        if (h == u"載貨廠商") ShowVendorLookup();
        return;
    }
    static const QStringList clearable{
        QStringLiteral("台"),   QStringLiteral("正"),      QStringLiteral("反"), QStringLiteral("車數"),
        QStringLiteral("實數"), QStringLiteral("放數"),    QStringLiteral("序"), QStringLiteral("車別"),
        QStringLiteral("說明"), QStringLiteral("預交日期")};
    if (clearable.contains(h)) {
        sheet->setText(QString());
    } else if (h == u"載貨廠商") {
        sheet->setText(QString());
        // Code and name are cleared together. A code left behind in the hidden column would still
        // be saved with the line, though the cell shows no carrier.
        sheet->setTextRC(sheet->Row(), sc::廠商代號, QString());
    }
}

void ScheduleWindow::ShowVendorLookup() {
    ui::SheetGrid* sheet = linesSheet();
    if (headingAt(sheet->Col()) != u"載貨廠商") return;
    // The cell is noted before the lookup window opens, so that the pick is written to the cell it
    // was asked for and the selection returns there.
    const int row = sheet->Row(), col = sheet->Col();
    app::state().Lookup.LookupSearchText = sheet->Text();
    lookups::showLookup(lookups::廠商輔助視窗(), this);
    const auto& found = app::state().Lookup.FoundRow;
    // A blank code means nothing was picked, and the cell keeps its text.
    if (found[0].toString().trimmed().isEmpty()) return;
    sheet->setTextRC(row, sc::廠商代號, found[0].toString().trimmed());
    sheet->setTextRC(row, sc::載貨廠商, found[1].toString().trimmed());
    ui::ExtendRowCount(DetailRowCount, sheet);
    linesChanged();
    sheet->SetActiveCell(row, col);
}

// Checks an entry when the clerk leaves a cell: first that the column takes entries, then the
// carrier lookup or the length, then number or date. A refused entry returns early, so the steps
// at the end, focus and row count, run only for accepted text.
void ScheduleWindow::onEndEdit(int row, int col, QString* text, bool* cancel) {
    ui::SheetGrid* sheet = linesSheet();
    const QString h = headingAt(col);
    const ScheduleEntryLimit* limit = nullptr;
    for (const ScheduleEntryLimit& l : kScheduleEntryLimits)
        if (h == QString::fromUtf8(l.heading)) limit = &l;
    if (!limit) {
        *cancel = true; // columns without a rule keep what they held
        return;
    }
    const bool figure = scheduleNumberHeadings().contains(h) || h == u"序";
    if (h == u"載貨廠商") {
        // Looked up, never cut: one longer than the column names no vendor, refused by the column.
        if (!vendors_->endEdit(row, col, text)) return;
    } else if (const ui::EntryLength fit =
                   ui::FitEntryLength(sheet, row, col, text, limit->bytes, QString::fromUtf8(limit->message), this,
                                      figure || h == u"預交日期");
               fit != ui::EntryLength::Fits) {
        // A figure or a date past its cell is refused in it, never cut; a text is cut.
        if (fit == ui::EntryLength::Refused) return;
    } else if (figure) {
        // Read whole; what is no number keeps the clerk in the cell with the text.
        const std::optional<QString> n = ui::ReadSheetNumber(*text, row, h, h == u"序" ? 1 : 2, this, false);
        if (!n) {
            sheet->keepEditing();
            return;
        }
        // The number is written back in the form that loaded sequences are given too, so the same
        // figure reads the same whether typed or loaded.
        const double v = core::StrictNumber(*n, h);
        *text = ShortestNumber(v);
        // Clicks go on from the typed number, whatever the counter held before: after typing 20,
        // the next click on an empty 序 gives 21.
        if (h == u"序") SequenceCounter = int(std::lround(v));
    } else if (h == u"預交日期") {
        QString date = text->trimmed();
        core::PadRocDate(date, 7);
        if (core::CheckRocDate(date) != 0) {
            ui::warn(QStringLiteral("預交日期輸入錯誤!"), QStringLiteral("日期輸入錯誤"), this);
            sheet->keepEditing(); // the cell keeps its date; the clerk corrects the entry
            return;
        }
        *text = date;
    }
    sheet->setFocus();
    ui::ExtendRowCount(DetailRowCount, sheet);
}

void ScheduleWindow::onSelection(int row, int col) {
    ui::SheetGrid* sheet = linesSheet();
    app::state().Misc.DetailKind = QStringLiteral("明細");
    // A list left open at the previous cell is hidden first. DropDownId then tells
    // BuildCellDropDown whether the sheet already has a list (1) or not (0).
    if (QListWidget* list = sheet->dropDown()) {
        DropDownId = 1;
        list->hide();
    } else {
        DropDownId = 0;
    }
    // The order panel follows the selection even on an empty row: a blank order number finds no
    // order, so the labels are cleared and hours_ is disabled.
    const QString orderNo = sheet->TextRC(row, sc::訂單單號).trimmed();
    hours_->setEnabled(!orderNo.isEmpty());
    ShowOrderInfo(orderNo);
    info_.value(QStringLiteral("lbl預交日期"))->setText(sheet->TextRC(row, sc::預交日期));
    if (!ui::IsPreviousRowFilled(sheet)) return;
    const QString h = headingAt(col);
    if (h == u"車別" && row <= DetailRowCount) {
        DropDownId = ui::BuildCellDropDown(QStringLiteral("J-車別"), sheet, DropDownId, PressPhrases);
        ui::ShowCellDropDown(DropDownId, sheet);
    }
    const bool vendor = h == u"載貨廠商";
    helpButton_->setEnabled(vendor);
    if (vendor)
        helpButton_->setPalette(palette());
    else
        ui::setBackColor(helpButton_, ui::silver());
}

void ScheduleWindow::onDropDown(int index) {
    if (ui::PickCellDropDown(index, DetailRowCount, linesSheet())) linesChanged();
}

void ScheduleWindow::DeleteSheetRow() {
    ui::SheetGrid* sheet = linesSheet();
    if (!ui::DeleteSheetLine(DetailRowCount, sheet)) return;
    // At least one row is kept, so the sheet still has a cell to select after the last line is
    // deleted.
    sheet->setRowCount(qMax(DetailRowCount, 1));
    sheet->setFocus();
}

// Sees key presses before the widgets do and returns true for those it has dealt with. Whatever it
// does not claim goes on to DocumentWindow, which must keep getting it for the window's common
// keys.
bool ScheduleWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !isEnabled()) return DocumentWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    ui::SheetGrid* sheet = linesSheet();
    if (o == date_ && isScheduleEnter(k->key())) {
        ui::PadControlDate(date_, 7);
        sheet->setFocus();
        sheet->SetActiveCell(1, 1);
        return true;
    }
    // This test has to come before the next line, which takes the first character of the key's
    // text and needs that text not to be empty.
    if (!ui::IsCharTypedIntoSheet(o, k, sheet)) return DocumentWindow::eventFilter(o, e);
    const int code = k->text()[0].unicode();
    if (code == 27 || code == 8 || code == 9 || code == 127)
        return DocumentWindow::eventFilter(o, e); // Esc, Backspace, Tab, Delete
    // Applies only when the sheet itself has the key. Enter pressed in a cell's editor arrives
    // from another object and runs on to filterTyped, which lets 13 through.
    if (code == 13 && o == sheet) {
        // Enter moves on as Tab does.
        int c = sheet->Col() + 1;
        // Hidden columns are passed over, since the selection would vanish in them. From the last
        // visible column nothing moves, yet the key is still used up.
        while (c <= sheet->MaxCol() && sheet->ColHidden(c))
            ++c;
        if (c <= sheet->MaxCol()) sheet->SetActiveCell(sheet->Row(), c);
        return true;
    }
    // Control characters such as Ctrl+C, which arrives as 3, are no text for the cell and keep
    // their usual meaning.
    if (code < 32 && code != 13) return DocumentWindow::eventFilter(o, e);
    return ui::TypeFilteredChar(o, k, filterTyped(sheet->Col(), code), sheet, this) ||
           DocumentWindow::eventFilter(o, e);
}

} // namespace production
