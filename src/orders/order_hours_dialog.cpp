/*
 * Runs the dialog where an order's press runs are entered: a grid of runs, three notes and a total
 * of the minutes. load() fills it and keeps the loaded state, the grid's signals check and
 * complete each entry, and save() hands notes, rows and that state to the store. EnteredRowCount
 * parts the entered lines from the blank ones below; the total and the save read only lines up to
 * it, so a path that adds or removes a line has to keep it right. The total is worked out again
 * from the grid after each change, not adjusted.
 */
#include "orders/order_hours_dialog.h"

#include "admin/window_registry.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "lookups/code_sources.h"
#include "lookups/lookup_windows.h"
#include "orders/contract_job_store.h"
#include "orders/order_hours_store.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/worked_out.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace orders {

namespace {

constexpr int kHoursGridRows = 100;

// Qt gives character keys their code points, while Escape, Tab, the arrows and the function keys
// start at Key_Escape, so this range holds what types a character.
bool isPrintableKey(int key) {
    return key >= 0x20 && key < Qt::Key_Escape;
}

} // namespace

// `press` and `output` are not shown on opening; cellClicked proposes them in the first line of an
// order that has no runs yet.
OrderHoursDialog::OrderHoursDialog(const QString& orderNo, const QString& press, double output,
                                   QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單耗時"), QStringLiteral("耗時"), orderNo, parent),
      press_(press.trimmed()), output_(output) {
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    orderLabel_ = new QLabel(orderKey(), this);
    orderLabel_->setObjectName(QStringLiteral("lbl訂單單號"));
    head->addRow(QStringLiteral("訂單單號:"), orderLabel_);
    // The boxes are appended in the order of their numbers, and load() and save() address them by
    // that position.
    for (int i = 1; i <= 3; ++i) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("txt下車量說明%1").arg(i));
        ui::setBoxLength(b, 40);
        head->addRow(QStringLiteral("下車量說明%1:").arg(i), b);
        notes_ << b;
    }
    layout->addLayout(head);

    grid_ = new ui::SheetGrid(kHoursGridRows, 10, this);
    QFont f(QStringLiteral("新細明體"));
    f.setPointSize(12);
    grid_->setFont(f);
    // One width per column, and the loop reads all ten, so a new column needs an entry here as
    // well. A 0 leaves the column's width as it is.
    const int widths[] = {10, 8, 8, 8, 8, 10, 8, 0, 7, 17};
    for (int c = 1; c <= 10; ++c) {
        grid_->setColText(c, PressHeadings()[c - 1]);
        if (widths[c - 1] > 0) grid_->setColWidthChars(c, widths[c - 1]);
    }
    grid_->setColHidden(kPressCol經辦代號, true);
    grid_->setColNumberFormat(kPressCol分, 0);
    grid_->setColNumberFormat(kPressCol台數, 2);
    ui::SetSheetRowHeight(400, grid_);
    grid_->setMinimumSize(ui::twips(12000), ui::twips(4000));
    layout->addWidget(grid_, 1);

    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("總耗時:"), this));
    total_ = new QLineEdit(this);
    total_->setObjectName(QStringLiteral("txt總耗時"));
    ui::setBoxLength(total_, 7);
    foot->addWidget(total_);
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    lookup_ = new QPushButton(QStringLiteral("輔助(F9)"), this);
    lookup_->setObjectName(QStringLiteral("cmd輔助"));
    auto* capacity = new QPushButton(QStringLiteral("產能產量表"), this);
    capacity->setObjectName(QStringLiteral("scmd直式信封"));
    // In a Qt dialog push buttons take the Enter key by default; switching that off leaves Enter
    // to the grid, where it moves from cell to cell.
    for (QPushButton* b : {delete_, lookup_, capacity}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    foot->addStretch();
    layout->addLayout(foot);
    addButtons(layout);
    // The capacity report, modal over the dialog; the button stays off while it is not built.
    const QString capacityWindow = QStringLiteral("frm產能產量明細");
    capacity->setEnabled(admin::windowAvailable(capacityWindow));
    connect(capacity, &QPushButton::clicked, this,
            [this, capacityWindow] { admin::openModalWindow(capacityWindow, this); });

    connect(delete_, &QPushButton::clicked, this, &OrderHoursDialog::deleteRow);
    // Passed as a function because the count changes while the dialog is open; a plain number
    // would stay at its value from construction.
    grid_->holdLineKey(delete_, [this] { return EnteredRowCount; });
    // The click took the focus to the button, so it goes back to the grid before the lookup works
    // on the current cell.
    connect(lookup_, &QPushButton::clicked, this, [this] {
        grid_->setFocus();
        lookupCell();
    });
    connect(grid_, &ui::SheetGrid::keyPressed, this, &OrderHoursDialog::onKey);
    connect(grid_, &ui::SheetGrid::selectionChanged, this, &OrderHoursDialog::onSelection);
    // The handler: a staff member's code or name typed into 經辦 is looked up, the code kept in
    // the hidden 經辦代號; else the staff list opens on it, and not picked there the text is
    // refused in its cell.
    staff_ = new ui::CodeColumn(grid_, kPressCol經辦代號, kPressCol經辦,
                                lookups::codeSource(QStringLiteral("業務資料"), QStringLiteral("依業務代號取得業務資料錯誤"),
                                                    FindStaffByCodeOrName, lookups::業務輔助視窗),
                                this);
    staff_->setNameLooksUp(true);
    staff_->setNameMaxLength(20);
    connect(grid_, &ui::SheetGrid::endEdit, this, &OrderHoursDialog::onEndEdit);
    connect(grid_, &ui::SheetGrid::clicked, this, &OrderHoursDialog::cellClicked);
    connect(grid_, &ui::SheetGrid::dropDownChanged, this, &OrderHoursDialog::onDropDown);
    delete_->setEnabled(false);
}

// The count and the sheet are cleared first so that loading again leaves no lines of the former
// state. A failure to read the press phrases is reported here and loading goes on, since only the
// drop-down depends on them; an error from LoadPressTimes is not caught here and ends the load.
void OrderHoursDialog::load() {
    EnteredRowCount = 0;
    ui::ClearSheet(grid_);
    try {
        pressList_ = PressPhrases();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有車別資料錯誤"), this);
    }
    const PressTimes t = LoadPressTimes(orderKey());
    asLoaded_ = t.asLoaded;
    for (int i = 0; i < 3; ++i)
        notes_[i]->setText(t.notes[size_t(i)]);
    ui::ShowWorkedOut(total_, t.total);
    ui::SheetRows rows;
    for (const PressRow& r : t.rows) {
        QVariantList v;
        for (const QString& s : r)
            v << s;
        rows << v;
    }
    if (!rows.isEmpty()) {
        // Set before the delete button and any later total are worked out, since both go by this
        // count.
        EnteredRowCount = int(rows.size());
        ui::WriteRowsToSheet(grid_, rows);
        ui::ExtendRowCount(EnteredRowCount, grid_);
    }
    ui::EnableIfRowInRange(EnteredRowCount, grid_, delete_);
    grid_->setFocus();
}

// Grid columns count from 1 and list positions from 0, so column c lands at c - 1. The hidden
// staff code column is included, which is how the code reaches the save.
QVector<QStringList> OrderHoursDialog::enteredRows() const {
    QVector<QStringList> rows;
    for (int r = 1; r <= EnteredRowCount; ++r) {
        QStringList row;
        for (int c = 1; c <= 10; ++c)
            row << grid_->TextRC(r, c);
        rows << row;
    }
    return rows;
}

void OrderHoursDialog::updateTotal() {
    // A total past its box is not shown cut: the box stays empty and the save refuses it.
    ui::ShowWorkedOut(total_, PressTotalText(enteredRows()));
}

bool OrderHoursDialog::refuseUnfitTotal(int row, const QString& minutes) {
    QVector<QStringList> rows = enteredRows();
    while (rows.size() < row)
        rows << QStringList();
    QStringList& edited = rows[row - 1];
    while (edited.size() < kPressCol分)
        edited << QString();
    edited[kPressCol分 - 1] = minutes;
    return ui::RefuseUnfitFigure(total_, QStringLiteral("總耗時"), PressTotalText(rows), this);
}

// The count is extended first because the total reads only counted lines; the other way round a
// new line's minutes would be missing from it.
void OrderHoursDialog::countRow() {
    ui::ExtendRowCount(EnteredRowCount, grid_);
    ui::EnableIfRowInRange(EnteredRowCount, grid_, delete_);
    updateTotal();
}

// Setting *handled marks the key as dealt with here. Keys that leave it false, such as the arrows
// or an accepted digit, stay with the grid.
void OrderHoursDialog::onKey(int key, Qt::KeyboardModifiers mods, bool* handled) {
    if (key == Qt::Key_F9) {
        lookupCell();
        *handled = true;
        return;
    }
    // Combinations with Ctrl or Alt are not typed text, so they pass before the character checks
    // below could refuse them.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const int col = grid_->Col(), row = grid_->Row();
    if (key == Qt::Key_Delete) {
        *handled = true;
        // 耗時 is worked out from the minutes and cannot be cleared by itself.
        if (!ui::IsPreviousRowFilled(grid_) || col == kPressCol耗時) return;
        // Clearing a cell also clears what was entered or worked out on the strength of it.
        // Without the start time, the end time, the minutes and 耗時 go as well; without the end
        // time, only the minutes and 耗時.
        static const QMap<int, QVector<int>> dependents{
            {kPressCol上機日期, {kPressCol上機時間, kPressCol下機時間, kPressCol分, kPressCol耗時}},
            {kPressCol上機時間, {kPressCol下機時間, kPressCol分, kPressCol耗時}},
            {kPressCol下機時間, {kPressCol分, kPressCol耗時}},
            {kPressCol經辦, {kPressCol經辦代號}}};
        grid_->setTextRC(row, col, QString());
        for (int c : dependents.value(col))
            grid_->setTextRC(row, c, QString());
        updateTotal();
        return;
    }
    // Arrows, Tab and other keys that type nothing are let through even when the line above is
    // empty, so the user can still move away.
    if (!enter && !isPrintableKey(key)) return;
    if (!ui::IsPreviousRowFilled(grid_)) {
        ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning, false},
                    this);
        *handled = true;
        return;
    }
    if (enter) {
        // Enter goes one column right, or two where the next is the hidden staff code. From the
        // last column it goes to the start of the next line, and in the last cell of the sheet it
        // stays.
        if (col < grid_->MaxCol())
            grid_->SetActiveCell(row, col + (col + 1 == kPressCol經辦代號 ? 2 : 1));
        else if (row < grid_->MaxRow())
            grid_->SetActiveCell(row + 1, 1);
        *handled = true;
        return;
    }
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    // These filters look at single keys only: 台數 lets "1.5" through but would also let "1..5". The
    // entry as a whole is judged by CheckPressCell when the edit ends.
    if (col == kPressCol上機日期 && !digit) *handled = true;
    if (col == kPressCol台數 && !digit && key != Qt::Key_Period) *handled = true;
    if (col == kPressCol耗時) *handled = true; // computed
}

void OrderHoursDialog::onSelection(int, int col) {
    app::state().Misc.DetailKind = QStringLiteral("明細");
    // Hidden before any early return, since the open list belongs to the cell just left.
    if (QListWidget* list = grid_->dropDown()) list->hide();
    if (!ui::IsPreviousRowFilled(grid_)) return;
    if (col == kPressCol車別) {
        listId_ = ui::BuildCellDropDown(QStringLiteral("J-車別"), grid_, listId_, pressList_);
        ui::ShowCellDropDown(listId_, grid_);
    }
    const bool lookup = col == kPressCol車別 || col == kPressCol經辦;
    lookup_->setEnabled(lookup);
    if (lookup)
        lookup_->setPalette(palette());
    else
        ui::setBackColor(lookup_, ui::silver());
    ui::EnableIfRowInRange(EnteredRowCount, grid_, delete_);
}

// The choice goes into the current cell by setText, and countRow() then takes the line into the
// count, which a first press name in a new line needs.
void OrderHoursDialog::onDropDown(int index) {
    QListWidget* list = grid_->dropDown();
    if (!list || index < 0 || index >= list->count()) return;
    grid_->setText(list->item(index)->text());
    countRow();
}

void OrderHoursDialog::cellClicked(int row, int col) {
    // The clicked cell is made current first, because the check of the line above is given only
    // the grid, not a row.
    if (grid_->Row() != row || grid_->Col() != col) grid_->SetActiveCell(row, col);
    if (!ui::IsPreviousRowFilled(grid_)) return;
    const auto fillEmpty = [this, row](int c, const QString& v) {
        if (grid_->TextRC(row, c).trimmed().isEmpty()) grid_->setTextRC(row, c, v);
    };
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (col == kPressCol車別 && row == 1 && EnteredRowCount == 0) {
        fillEmpty(kPressCol車別, press_);
        fillEmpty(kPressCol台數, core::AmountText(output_));
        EnteredRowCount = 1;
    } else if (col == kPressCol上機日期 && row <= EnteredRowCount + 1) {
        fillEmpty(kPressCol上機日期, core::TodayRoc());
        if (row == EnteredRowCount + 1) ++EnteredRowCount;
    } else if (row <= EnteredRowCount &&
               ((col == kPressCol上機時間 && !grid_->TextRC(row, kPressCol上機日期).trimmed().isEmpty()) ||
                (col == kPressCol下機時間 && !grid_->TextRC(row, kPressCol上機時間).trimmed().isEmpty()))) {
        fillEmpty(col, now);
        // After a click on the start time the end is usually still blank; computeMinutes then
        // returns and leaves the minutes alone.
        computeMinutes(row, grid_->TextRC(row, kPressCol上機時間), grid_->TextRC(row, kPressCol下機時間));
    } else {
        return;
    }
    ui::EnableIfRowInRange(EnteredRowCount, grid_, delete_);
    updateTotal();
}

// Both cells are written from the same number, so the minutes and their 耗時 text cannot disagree.
void OrderHoursDialog::setMinutes(int row, int minutes) {
    ui::ShowWorkedOut(grid_, row, kPressCol分, QString::number(minutes));
    ui::ShowWorkedOut(grid_, row, kPressCol耗時, MinutesText(minutes));
}

void OrderHoursDialog::computeMinutes(int row, const QString& start, const QString& end) {
    if (start.trimmed().isEmpty() || end.trimmed().isEmpty()) return;
    // A text that is no time leaves the run's minutes to be typed.
    if (const auto m = PressMinutes(start, end)) setMinutes(row, *m);
}

// Handles an entry before it lands in the cell; what *text holds at the end is what the grid
// takes. The steps build on each other: capitals and the staff lookup first, then the cell's own
// check, then the test of the order's total, and only then the cells worked out from the entry.
void OrderHoursDialog::onEndEdit(int row, int col, QString* text, bool* cancel) {
    Q_UNUSED(cancel);
    if (col == kPressCol車別) *text = text->toUpper();
    if (col == kPressCol經辦) {
        // Looked up in capitals, never cut: one longer than the column names no staff member, and
        // is refused by the column. A refused entry stays in the cell as typed.
        QString entry = text->toUpper();
        if (!staff_->endEdit(row, col, &entry)) return;
        *text = entry;
    }
    const PressCellCheck check = CheckPressCell(col, *text, row);
    // A message does not always mean refusal: without `refused` the entry goes on with the text
    // the check returned.
    if (!check.message.isEmpty()) ui::message({check.message, check.title, ui::Icon::Warning, false}, this);
    if (check.refused) {
        grid_->keepEditing(); // the clerk corrects what was typed, in the cell
        return;
    }
    *text = check.text;
    // An entry whose minutes take the order's total past its box is refused in its cell.
    if (check.times) {
        // The edited time is not in the grid yet, so it comes from *text, while the other end of
        // the run comes from the grid.
        const QString start = col == kPressCol上機時間 ? *text : grid_->TextRC(row, kPressCol上機時間);
        const QString end = col == kPressCol下機時間 ? *text : grid_->TextRC(row, kPressCol下機時間);
        if (const auto m = start.trimmed().isEmpty() || end.trimmed().isEmpty() ? std::nullopt
                                                                                : PressMinutes(start, end);
            m && refuseUnfitTotal(row, QString::number(*m))) {
            grid_->keepEditingAsTyped();
            return;
        }
        // Written only once the new minutes are known to fit the total; on a refusal the line
        // keeps its former minutes.
        computeMinutes(row, start, end);
    } else if (col == kPressCol分) {
        if (refuseUnfitTotal(row, *text)) {
            grid_->keepEditingAsTyped();
            return;
        }
        ui::ShowWorkedOut(grid_, row, kPressCol耗時,
                          MinutesText(qint64(core::StrictNumber(*text, {})))); // read whole above
    }
    if (*cancel) return;
    // The edited text lands after this; count the row and total once it has. An entry the
    // grid kept in its editor (a save ending the edit over a word said) keeps the focus there.
    ui::afterEvent(this, [this] {
        // Counting now would total the line without the text still in the editor, and moving the
        // focus would take the clerk out of the entry to be corrected.
        if (grid_->isEditing()) return;
        grid_->setFocus();
        countRow();
    });
}

// The lookup windows answer through shared state: the search text is set before one opens and
// FoundRow is read after it closes, a blank first field counting as nothing picked. Only 車別 and 經辦
// have a lookup; in other columns nothing happens.
void OrderHoursDialog::lookupCell() {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    const int row = grid_->Row(), col = grid_->Col();
    auto& lookup = app::state().Lookup;
    if (col == kPressCol車別) {
        lookup.LookupSearchText = QStringLiteral("J-車別");
        lookups::showLookup(lookups::片語輔助視窗(), this);
        const QString phrase = lookup.FoundRow[0].toString();
        if (phrase.trimmed().isEmpty()) return;
        // Cut to four bytes, not four characters, so a phrase in wide characters keeps fewer of
        // them.
        grid_->setTextRC(row, col, core::CutToByteLength(phrase.trimmed(), 4));
    } else if (col == kPressCol經辦) {
        lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::業務輔助視窗(), this);
        const QString code = lookup.FoundRow[0].toString().trimmed();
        if (code.isEmpty()) return;
        // Code and name are written as a pair, since the hidden code would otherwise still belong
        // to the staff member named before.
        grid_->setTextRC(row, kPressCol經辦代號, code);
        grid_->setTextRC(row, kPressCol經辦, lookup.FoundRow[1].toString().trimmed());
    } else {
        return;
    }
    countRow();
    if (col < grid_->MaxCol()) grid_->SetActiveCell(row, col + 1);
}

void OrderHoursDialog::deleteRow() {
    // When no line was removed, the total still holds and is left alone.
    if (!ui::DeleteSheetLine(EnteredRowCount, grid_)) return;
    updateTotal();
    grid_->setFocus();
}

// The total is tested again although onEndEdit tests each entry, because a click that fills in a
// time works out minutes without that test. A refusal returns a non-zero status before anything is
// written.
int OrderHoursDialog::save() {
    updateTotal();
    const std::array<QString, 3> notes{notes_[0]->text(), notes_[1]->text(), notes_[2]->text()};
    const QVector<QStringList> rows = enteredRows();
    if (ui::RefuseUnfitFigure(total_, QStringLiteral("總耗時"), PressTotalText(rows), this)) return 9;
    // The tested rows are the very ones saved, as they were read from the grid once. The loaded
    // state is passed by address along with them. On a non-zero status result_ stays as it was.
    const int status = runSave([&] { SavePressTimes(orderKey(), notes, rows, &asLoaded_); });
    if (status != 0) return status;
    // The order counts as having press times if it has an entered line or a note that is not
    // blank. One note alone gives true; no lines and three blank notes give false, so the mark can
    // also be taken back.
    bool any = EnteredRowCount != 0;
    for (const QString& n : notes)
        any = any || !n.trimmed().isEmpty();
    result_.marks[QStringLiteral("lne耗時")] = any;
    return 0;
}

} // namespace orders
