/*
 * Lets a clerk edit one employee's list of sub-records in a grid and stores the list as a whole.
 * The column data of the chosen kind drives the set-up, the typing filter and the rule applied
 * when a cell's edit ends, so the same code serves every list. Loading keeps a copy of the rows as
 * read; confirming hands that copy to the save together with the grid's rows, which is how a
 * change made elsewhere in the meantime comes to light. RowCount ties the parts together: it marks
 * how many grid rows, from row 1, count as records, and saving, deleting and marking all go by it.
 */
#include "payroll/subrecord_dialog.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace payroll {

namespace {

using C = SubRecordColumn;

// Qt numbers its special keys (Escape, Tab, arrows, function keys) from Key_Escape upwards, so
// what lies between the space and that value is a character, including those beyond ASCII.
bool printable(int key) {
    return key >= 0x20 && key < Qt::Key_Escape;
}

// The sum is rounded as an exact value before it becomes text, so a salary shows no decimals.
QString wholeText(const core::Exact& v) {
    return core::AmountText(v.rounded(0));
}

} // namespace

// table_ is a reference, so the column data has to outlive the dialog. The code is trimmed once
// here, and loading and saving both use that same trimmed value.
SubRecordDialog::SubRecordDialog(SubRecordKind kind, const QString& code, QWidget* parent)
    : QDialog(parent), kind_(kind), table_(subRecordTable(kind)), code_(code.trimmed()) {
    setObjectName(table_.objectName);
    setWindowTitle(table_.key);
    setModal(true);
    setFont(QFont(QStringLiteral("新細明體"), 12));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    const int columns = int(table_.columns.size());
    grid_ = new ui::SheetGrid(100, columns, frame);
    inner->addWidget(grid_);
    int width = 0;
    for (int c = 1; c <= columns; ++c) {
        // The grid's own calls count columns from 1, while the column data and Qt's columnWidth
        // count from 0; hence the c - 1 here and in the width sum. The width is read after
        // setColWidthChars, because the sum becomes the grid's minimum width.
        const C& col = table_.columns[c - 1];
        grid_->setColText(c, col.heading);
        grid_->setColWidthChars(c, col.widthChars);
        width += grid_->columnWidth(c - 1);
        if (col.kind == C::Days || (kind == SubRecordKind::AnnualLeave && col.kind == C::Computed))
            grid_->setColNumberFormat(c, 3);
        else if (col.kind == C::Number || col.kind == C::Computed)
            grid_->setColNumberFormat(c, 0);
        // What the column takes, typed or pasted: digits, a point in days; nothing where a
        // click or the row fills it.
        if (col.kind == C::Computed || col.kind == C::Mark)
            grid_->setColCharRule(c, [](int k) { return k == 8 || k == 13 ? k : 0; });
        else if (col.kind == C::Days)
            grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
        else if (col.kind == C::Year || col.numberTyping)
            grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
    }
    ui::SetSheetRowHeight(400, grid_);
    grid_->setMinimumSize(width + 60, ui::twips(4000));

    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("scmd刪除"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel}) {
        b->setMinimumSize(ui::twips(1395), ui::twips(645));
        buttons->addWidget(b);
    }
    for (QPushButton* b : {ok, cancel, delete_})
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &SubRecordDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, &SubRecordDialog::deleteRow);
    // The count is passed as a function, not as a number, because RowCount changes while the
    // dialog is open.
    grid_->holdLineKey(delete_, [this] { return RowCount; });
    connect(grid_, &ui::SheetGrid::keyPressed, this, &SubRecordDialog::onKey);
    connect(grid_, &ui::SheetGrid::endEdit, this, &SubRecordDialog::onEndEdit);
    connect(grid_, &ui::SheetGrid::clicked, this, &SubRecordDialog::onClick);
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this] { refreshDelete(); });
    delete_->setEnabled(false);

    frame_ = new ui::SingleRecordFrame(this);
    // The rows are read when the dialog is first shown, not during construction, so load() finds
    // the grid, the delete button and the connections in place.
    frame_->onFirstShow([this] { load(); });
    // Cell editors come and go while the dialog is open, so the filter sits on the application and
    // picks out this grid's editors itself. The destructor takes it off again.
    qApp->installEventFilter(this);
    ui::CenterForm(this);
}

SubRecordDialog::~SubRecordDialog() {
    qApp->removeEventFilter(this);
}

// Finds a column by its field name. The 0 for a missing field doubles as a test: the rules on
// leave taken and on the 扶養 mark switch themselves off in lists without that column.
int SubRecordDialog::columnOf(const char* field) const {
    for (int i = 0; i < table_.columns.size(); ++i)
        if (table_.columns[i].field == QString::fromUtf8(field)) return i + 1;
    return 0;
}

void SubRecordDialog::refreshDelete() {
    ui::EnableIfRowInRange(RowCount, grid_, delete_);
}

// Replaces whatever the grid shows with the stored rows. The count and the grid are cleared first,
// so a failed read leaves an empty sheet with a count of 0. The busy cursor object belongs to the
// try block and is gone before the error message opens.
void SubRecordDialog::load() {
    RowCount = 0;
    ui::ClearSheet(grid_);
    try {
        ui::BusyCursor busy;
        loaded_ = LoadSubRecords(kind_, code_);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
        return;
    }
    ui::SheetRows rows;
    for (const QStringList& r : loaded_) {
        QVariantList v;
        for (const QString& s : r)
            v << s;
        rows << v;
    }
    if (!rows.isEmpty()) {
        RowCount = int(rows.size());
        ui::WriteRowsToSheet(grid_, rows);
        ui::ExtendRowCount(RowCount, grid_);
    }
    refreshDelete();
    grid_->setFocus();
    // The dated lists open on the cell after the last row's fourth column.
    if ((kind_ == SubRecordKind::SalaryChanges || kind_ == SubRecordKind::AnnualLeave) && RowCount > 0) {
        // With three rows loaded the cursor goes to row 3, column 5, or to row 4, column 1 when
        // the list has no fifth column.
        if (grid_->MaxCol() > 4)
            grid_->SetActiveCell(RowCount, 5);
        else
            grid_->SetActiveCell(RowCount + 1, 1);
    }
}

// Decides what a key may do on a cell before the grid acts on it; setting handled stops the grid.
// Keys with Ctrl or Alt pass untouched, so copy and paste keep working. Enter walks right, then to
// the start of the next row, and stays put on the last cell.
void SubRecordDialog::onKey(int key, Qt::KeyboardModifiers mods, bool* handled) {
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool guarded = kind_ == SubRecordKind::SalaryChanges || kind_ == SubRecordKind::AnnualLeave;
    if (guarded && (key == Qt::Key_Delete || key == Qt::Key_F2) && ui::IsPreviousRowFilled(grid_)) {
        *handled = true; // no clearing by Delete, no editor by F2
        return;
    }
    if (enter) {
        const int row = grid_->Row(), col = grid_->Col();
        if (col < grid_->MaxCol())
            grid_->SetActiveCell(row, col + 1);
        else if (row < grid_->MaxRow())
            grid_->SetActiveCell(row + 1, 1);
        *handled = true;
        return;
    }
    if (!printable(key)) return;
    // Rows are filled from the top without gaps, since records are taken as the rows from 1 to
    // RowCount.
    if (!ui::IsPreviousRowFilled(grid_)) {
        ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning, false},
                    this);
        *handled = true;
        return;
    }
    if (columnRefuses(key)) *handled = true;
}

// True when the key must not reach the active cell. A column's rule returns 0 for a refused
// character: in a computed column the rule lets only 8 and 13 through, so the digit 5 gives 0 and
// is refused. A column without a rule accepts everything, apart from a locked year.
bool SubRecordDialog::columnRefuses(int key) const {
    if (grid_->Col() < 1) return false;
    if (const auto& rule = grid_->ColCharRule(grid_->Col()); rule && rule(key) == 0) return true;
    return table_.columns[grid_->Col() - 1].kind == C::Year && yearLocked(grid_->Row());
}

// A year in which leave was taken stays as it is, typed or pasted over.
bool SubRecordDialog::yearLocked(int row) const {
    // An empty or zero figure leaves the year open; 0.5 days already locks it. In lists without
    // this column the index is 0 and nothing is locked.
    const int taken = columnOf("已休天數");
    return taken && core::LeadingNumber(grid_->TextRC(row, taken)) != 0;
}

// The filter sees the events of the whole application, so it first narrows them to key presses in
// a line edit inside this grid. The checks run in this order because the cast to QWidget is valid
// only once the object is known to be a line edit. Returning true drops the key.
bool SubRecordDialog::eventFilter(QObject* o, QEvent* e) {
    // Characters typed into an open cell pass the column's filter too.
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o) &&
        grid_->isAncestorOf(static_cast<QWidget*>(o))) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Ctrl+V pastes: the cell's rule judges what it brings.
        const bool typed = printable(k->key()) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed && columnRefuses(k->key())) return true;
    }
    return QDialog::eventFilter(o, e);
}

// Applies the column's rule to a finished entry, typed or pasted. Since the grid's own write is
// cancelled, each case writes the cell itself, and a path that writes nothing leaves the old text
// there. Refused entries return early and skip the closing steps; accepted ones go on to extend
// the count and refresh the delete button.
void SubRecordDialog::onEndEdit(int row, int col, QString* text, bool* cancel) {
    const C& c = table_.columns[col - 1];
    const QString typed = *text;
    *cancel = true; // the cell gets only what the rule writes
    const QString tooLongMessage = QStringLiteral("最多只可輸入%1個字!").arg(c.bytes);
    // The entry held to the cell's length: a text cut, a figure refused in the cell (false).
    auto fits = [&](QString* entry, bool figure) {
        return c.bytes <= 0 || ui::FitEntryLength(grid_, row, col, entry, c.bytes, tooLongMessage, this, figure) !=
                                   ui::EntryLength::Refused;
    };
    // A number is never taken cut, nor by its leading digits: the clerk corrects it in the cell.
    auto number = [&](int decimals) -> std::optional<QString> {
        QString entry = typed;
        if (!fits(&entry, true)) return std::nullopt;
        std::optional<QString> n = ui::ReadSheetNumber(typed, row, c.heading, decimals, this);
        if (!n) grid_->keepEditing();
        return n;
    };
    switch (c.kind) {
    case C::Text: {
        QString entry = typed;
        if (!fits(&entry, false)) return;
        grid_->setTextRC(row, col, entry);
        break;
    }
    case C::Number:
    case C::Computed: {
        const std::optional<QString> n = number(0);
        if (!n) return;
        // A blank entry stays blank instead of turning into a figure.
        grid_->setTextRC(row, col, typed.trimmed().isEmpty() ? QString() : *n);
        if (kind_ == SubRecordKind::SalaryChanges && c.kind == C::Number) recompute(row);
        break;
    }
    case C::Days: {
        const std::optional<QString> n = number(3);
        if (!n) return;
        grid_->setTextRC(row, col, *n);
        recompute(row);
        break;
    }
    case C::Date: {
        // The entry is padded to seven characters before the check, so the cell stores dates in
        // one length.
        QString date = typed.trimmed();
        core::PadRocDate(date, 7);
        if (core::CheckRocDate(date) != 0) {
            ui::message(
                {QStringLiteral("日期輸入錯誤!"), QStringLiteral("日期輸入錯誤"), ui::Icon::Warning, false},
                this);
            grid_->keepEditing(); // refused: what ended the edit stops here
            return;
        }
        grid_->setTextRC(row, col, date);
        break;
    }
    case C::Year: {
        // A locked year keeps its text without a message; the edit still ends normally.
        if (yearLocked(row)) break;
        QString year = typed.trimmed();
        core::PadRocDate(year, 3);
        // The year is tested by making a full date of it: 113 becomes 1130101. The first of
        // January exists in any year, so only the year part can fail.
        if (year.size() != 3 || core::CheckRocDate(year + QStringLiteral("0101")) != 0) {
            ui::message(
                {QStringLiteral("年度輸入錯誤!"), QStringLiteral("年度輸入錯誤"), ui::Icon::Warning, false},
                this);
            grid_->keepEditing(); // refused: what ended the edit stops here
            return;
        }
        grid_->setTextRC(row, col, year);
        break;
    }
    case C::Mark:
        break;
    }
    grid_->setFocus();
    ui::ExtendRowCount(RowCount, grid_);
    refreshDelete();
}

// Refills the column that follows from two others, so it has to run after the changed cell was
// written. A salary of 30000 with a change of -500 gives 29500; blank or filled, the result always
// comes from the grid's present figures. Other lists have nothing to work out.
void SubRecordDialog::recompute(int row) {
    if (kind_ == SubRecordKind::SalaryChanges) {
        const int before = columnOf("薪資"), change = columnOf("調整金額"), after = columnOf("調整後薪資");
        ui::ShowWorkedOut(
            grid_, row, after,
            wholeText(core::Exact(grid_->NumberRC(row, before)) + core::Exact(grid_->NumberRC(row, change))));
    } else if (kind_ == SubRecordKind::AnnualLeave) {
        const int granted = columnOf("特休天數"), taken = columnOf("已休天數"), left = columnOf("剩餘天數");
        ui::ShowWorkedOut(grid_, row, left,
                          RemainingLeaveDays(grid_->TextRC(row, granted), grid_->TextRC(row, taken)));
    }
}

void SubRecordDialog::onClick(int row, int col) {
    const int mark = columnOf("扶養");
    // Toggles between V and blank, and only on counted rows, so a click below the list starts no
    // record.
    if (mark && col == mark && row <= RowCount)
        grid_->setTextRC(row, col,
                         grid_->TextRC(row, col).trimmed().isEmpty() ? QStringLiteral("V") : QString());
    refreshDelete();
}

// Takes the row out of the grid and the count; the stored list changes only when confirm() saves.
void SubRecordDialog::deleteRow() {
    if (!ui::IsRowInRange(RowCount, grid_)) return;
    // A year with leave taken keeps its row: the leave records count against it.
    if (const int taken = columnOf("已休天數");
        taken && core::LeadingNumber(grid_->TextRC(grid_->Row(), taken)) != 0) {
        ui::error(QStringLiteral("『請假作業系統』已有此年度的特休紀錄, 故無法刪除!"),
                  QStringLiteral("刪除錯誤"), this);
        grid_->setFocus();
        return;
    }
    ui::DeleteSheetLine(RowCount, grid_);
    grid_->setFocus();
}

// Row and column order are those of the grid, which load() filled in the order of the stored rows,
// so the result can be set against loaded_. Blank rows inside the count are included.
SubRows SubRecordDialog::gridRows() const {
    SubRows rows;
    for (int r = 1; r <= RowCount; ++r) {
        QStringList row;
        for (int c = 1; c <= grid_->MaxCol(); ++c)
            row << grid_->TextRC(r, c);
        rows << row;
    }
    return rows;
}

void SubRecordDialog::confirm() {
    // An edit still open ends first, through its rule; an entry it refused keeps the clerk there,
    // and what it works out anew is on the screen before it is stored.
    if (!ui::EndSheetEdits(this)) return;
    grid_->setFocus();
    const SubRows rows = gridRows();
    try {
        ui::BusyCursor busy;
        SaveSubRecords(kind_, code_, loaded_, rows);
    } catch (const db::StaleRecord& e) {
        // Saved meanwhile at another station (a leave counted against a year): shown anew.
        ui::error(e.text(), QStringLiteral("更新錯誤"), this);
        // Reading again also renews loaded_, without which the next attempt would be compared with
        // the same outdated rows. The clerk's unsaved changes in the grid are replaced. After
        // other errors the grid is left as typed, so the entry can be corrected and confirmed
        // again.
        load();
        return;
    } catch (const db::Error& e) {
        const bool repeatedYear = kind_ == SubRecordKind::AnnualLeave && db::isDuplicateKey(e);
        ui::error(repeatedYear ? QStringLiteral("年度重複!") : e.text(), QStringLiteral("更新錯誤"), this);
        return;
    }
    // Blank rows were not saved; the marker counts what was.
    RowCount = 0;
    // Four counted rows with one blank give 3, and a list of blanks gives 0, so hasRows() answers
    // false after it.
    for (const QStringList& r : rows)
        if (!r.join(QString()).trimmed().isEmpty()) ++RowCount;
    accept();
}

} // namespace payroll
