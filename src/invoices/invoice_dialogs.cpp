/*
 * Builds three small windows in code and ties them to database calls whose db::Error is caught
 * here and shown in a message box. The margin dialog loads in its constructor and saves on its OK
 * button. The ranges editor loads at its first show, checks filled cells as their edit ends, and
 * compares snapshots of its fields to decide whether closing would lose work. The period lookup
 * answers through the FoundRow entries of the shared application state, so a caller reads them
 * after the dialog closes and before another lookup overwrites them.
 */
#include "invoices/invoice_dialogs.h"

#include "core/big5.h"
#include "core/state.h"
#include "core/text.h"
#include "invoices/invoice_numbers.h"
#include "invoices/invoice_print.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/record_window.h"
#include "ui/sheet_grid.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace invoices {

InvoiceMarginDialog::InvoiceMarginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm發票列印作業_邊界設定"));
    setWindowTitle(QStringLiteral("邊界設定"));
    auto* grid = new QGridLayout(this);
    top_ = new QLineEdit(this);
    top_->setObjectName(QStringLiteral("txt上"));
    left_ = new QLineEdit(this);
    left_->setObjectName(QStringLiteral("txt左"));
    for (QLineEdit* box : {top_, left_}) {
        ui::setBoxLength(box, 8);
        ui::filterKeys(box, 1);
    }
    family_[0] = new QRadioButton(QStringLiteral("Win 2000"), this);
    family_[1] = new QRadioButton(QStringLiteral("Win XP"), this);
    family_[0]->setObjectName(ui::arrayName(QStringLiteral("opt作業系統"), 0));
    family_[1]->setObjectName(ui::arrayName(QStringLiteral("opt作業系統"), 1));
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    grid->addWidget(new QLabel(QStringLiteral("上邊界:"), this), 0, 0);
    grid->addWidget(top_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("左邊界:"), this), 1, 0);
    grid->addWidget(left_, 1, 1);
    grid->addWidget(family_[0], 2, 0);
    grid->addWidget(family_[1], 2, 1);
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel, 3, 1);
    // EndFigureEntries runs before Store, so a figure refused in its box keeps the dialog open and
    // nothing is written.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!ui::EndFigureEntries(this)) return; // a figure past its box, refused in it
        Store();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormKeys(this); // Enter moves on; it saves nothing

    // The first choice is the default. Radio buttons under one parent exclude each other, so
    // checking the second below clears this one, while setChecked(false) on the second leaves this
    // one standing. A failed load or any family other than "2" therefore ends with the first
    // choice checked.
    family_[0]->setChecked(true);
    try {
        ui::BusyCursor busy;
        const InvoiceMargins m = LoadInvoiceMargins(MarginStation());
        top_->setText(m.top);
        left_->setText(m.left);
        family_[1]->setChecked(m.family == u"2");
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
    // Runs after the load whether it succeeded or not, so a station with blank margins and a
    // failed read both show 400 and 200. MakeInvoiceFormLayout passes the same two fallbacks to
    // MarginTwips; keep them in step.
    if (top_->text().trimmed().isEmpty()) top_->setText(QStringLiteral("400"));
    if (left_->text().trimmed().isEmpty()) left_->setText(QStringLiteral("200"));
}

void InvoiceMarginDialog::Store() {
    try {
        ui::BusyCursor busy;
        // The family is stored as "2" or "1", never blank. "2" is the value the constructor above
        // and the form layout test for.
        SaveInvoiceMargins(MarginStation(),
                           {top_->text(), left_->text(),
                            family_[1]->isChecked() ? QStringLiteral("2") : QStringLiteral("1")});
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存資料錯誤"), this);
    }
}

InvoiceRangeWindow::InvoiceRangeWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm發票月份資料"));
    setWindowTitle(QStringLiteral("發票月份資料"));
    frame_ = new ui::SingleRecordFrame(this);
    addToolBar(frame_->addToolbar());
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    grid_ = new ui::SheetGrid(200, 2, central, QStringLiteral("fml明細"));
    grid_->setColText(1, QStringLiteral("發票月份"));
    grid_->setColText(2, QStringLiteral("發票號碼"));
    grid_->setColWidthChars(1, 12);
    grid_->setColWidthChars(2, 16);
    grid_->setColCharRule(
        1, [](int k) { return ui::FilterKeyAscii(k, 1); }); // months in digits, typed or pasted
    grid_->setColCharRule(2, ui::UpperKeyAscii); // the number shows upper-cased as it is taken
    ui::SetSheetRowHeight(400, grid_);
    auto* remove = new QPushButton(QStringLiteral("明細刪除"), central);
    remove->setObjectName(QStringLiteral("cmd刪除"));
    v->addWidget(grid_);
    v->addWidget(remove);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    auto* count = new QLabel(this);
    count->setObjectName(QStringLiteral("Panel2"));
    statusBar()->addWidget(new QLabel(QStringLiteral("總筆數"), this));
    statusBar()->addWidget(count);
    // Reads the member when called, not when created, so it has to run after RangeRowCount has
    // changed.
    auto showCount = [this, count] { count->setText(QString::number(RangeRowCount)); };

    // The rows are read at the first show, not in this constructor, so a database error appears
    // over a window that already exists.
    frame_->onFirstShow([this] { LoadRanges(); });
    frame_->onSave([this] { SaveRanges(); });
    frame_->onExit([this] { close(); });
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        // Only printable ASCII keys are judged. Arrows, Enter and function keys pass through
        // untouched, so the user can still move about the sheet.
        const bool typed = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
        if (!typed) return;
        // Rows have to be filled from the top without gaps, because SaveRanges takes every row
        // from 1 to RangeRowCount as one block.
        if (!ui::IsPreviousRowFilled(grid_)) {
            *handled = true;
            ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        } else if (const auto& rule = grid_->ColCharRule(grid_->Col()); rule && rule(key) == 0) {
            *handled = true;
        }
    });
    connect(grid_, &ui::SheetGrid::endEdit, this,
            [this, showCount](int row, int col, QString* text, bool* cancel) {
                // Kept so that a refused entry goes back into the cell as it was typed, not in its
                // padded or upper-cased form.
                const QString typed = *text;
                const int limit = col == 1 ? 7 : 10;
                // A period or a number is never taken cut: the clerk corrects it in the cell.
                if (ui::RefuseLongEntry(*text, limit, QStringLiteral("最多只可輸入%1個字!").arg(limit), grid_,
                                        this))
                    return;
                // Periods are padded on the left to seven digits, so "990102" becomes "0990102".
                // This comes before the check below, which must see the text in the form that will
                // be stored. An empty period stays empty and is not turned into zeros.
                if (col == 1 && !text->trimmed().isEmpty()) {
                    *text = text->trimmed().rightJustified(7, u'0');
                } else if (col == 2) {
                    *text = text->toUpper();
                }
                // An edit cancelled elsewhere is neither judged nor allowed to extend the row
                // count.
                if (*cancel) return;
                // Judged as the save judges the row: what it would refuse, the cell refuses.
                if (const QString p = text->trimmed().isEmpty() ? QString() : RangeCellProblem(col, *text, row);
                    !p.isEmpty()) {
                    ui::warn(p, QStringLiteral("訊息"), this);
                    *text = typed;
                    // Keeps the cell in edit after the warning, and the return skips the row
                    // count, so a refused entry cannot add a row.
                    grid_->keepEditing();
                    return;
                }
                ui::ExtendRowCount(RangeRowCount, grid_);
                showCount();
            });
    connect(grid_, &ui::SheetGrid::selectionChanged, this,
            [this, remove] { ui::EnableIfRowInRange(RangeRowCount, grid_, remove); });
    connect(remove, &QPushButton::clicked, this, [this, showCount] {
        if (!ui::DeleteSheetLine(RangeRowCount, grid_)) return;
        showCount();
        grid_->setFocus();
    });
    // Passes a function and not a number, so the grid can ask for the current count whenever it
    // needs it.
    grid_->holdLineKey(remove, [this] { return RangeRowCount; });
    resize(ui::twips(5200), ui::twips(6000));
}

void InvoiceRangeWindow::LoadRanges() {
    ui::BusyCursor busy;
    // The sheet and the count are emptied together before the read. If the read throws, the window
    // shows no rows and a count of 0 instead of stale ones.
    ui::ClearSheet(grid_);
    RangeRowCount = 0;
    try {
        ui::SheetRows rows;
        // The namespace is spelled out because the member of the same name would otherwise hide
        // the free function.
        for (const InvoiceRange& r : invoices::LoadRanges())
            rows << QVariantList{r.period, r.first};
        ui::WriteRowsToSheet(grid_, rows);
        RangeRowCount = int(rows.size());
    } catch (const db::Error& e) {
        // The busy cursor was set outside the try block and is still active here, so it is ended
        // before the message box opens.
        busy.done();
        ui::error(e.text(), QStringLiteral("錯誤"), this);
    }
    if (auto* panel = findChild<QLabel*>(QStringLiteral("Panel2")))
        panel->setText(QString::number(RangeRowCount));
    // Places the cursor on the first free row: with 12 rows loaded, that is row 13.
    grid_->SetActiveCell(RangeRowCount + 1, 1);
    // Taken last, after the rows are written, so that the loaded data itself does not count as a
    // change in mayLeave.
    saved_ = ui::fieldsSnapshot(centralWidget());
}

bool InvoiceRangeWindow::mayLeave() {
    // Closes an open cell first, so that its text is part of the snapshot compared below. A cell
    // that refuses its text keeps the window open. The question is asked only when the snapshots
    // differ.
    if (!ui::EndSheetEdits(this)) return false;
    return ui::fieldsSnapshot(centralWidget()) == saved_ ||
           ui::ask(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?"), QStringLiteral("詢問"), this);
}

// The toolbar exit calls close(), so it passes through this check just as the window's own close
// button does.
void InvoiceRangeWindow::closeEvent(QCloseEvent* e) {
    if (!mayLeave()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

bool InvoiceRangeWindow::SaveRanges() {
    if (!ui::EndSheetEdits(this)) return false;
    QVector<InvoiceRange> ranges;
    // Sheet rows are counted from 1. Cells are trimmed here, since the edit handler does not trim
    // the number column.
    for (int r = 1; r <= RangeRowCount; ++r)
        ranges.push_back({grid_->TextRC(r, 1).trimmed(), grid_->TextRC(r, 2).trimmed()});
    try {
        ui::BusyCursor busy;
        invoices::SaveRanges(ranges);
    } catch (const db::Error& e) {
        ui::error(e.message(), QStringLiteral("儲存錯誤"), this);
        return false;
    }
    // Moved forward only after a successful save. After a failed one the old snapshot stays, and
    // closing still asks about the unsaved rows.
    saved_ = ui::fieldsSnapshot(centralWidget());
    ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
    return true;
}

InvoicePeriodLookup::InvoicePeriodLookup(const QString& periodText, const QString& numberText,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frm發票月份輔助視窗"));
    setWindowTitle(QStringLiteral("發票月份輔助視窗"));
    // Clears the answer of any earlier lookup. If the user closes without picking, the caller
    // finds an empty first entry and takes it as no choice.
    for (QVariant& v : app::state().Lookup.FoundRow)
        v = QVariant();
    auto* v = new QVBoxLayout(this);
    grid_ = new ui::ListGrid(this);
    grid_->applyGridColors();
    v->addWidget(grid_);
    auto* hint = new QLabel(QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!"), this);
    hint->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(hint);
    try {
        ui::BusyCursor busy;
        grid_->setRows(RangeLookupRows(periodText, numberText));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有資料錯誤"), this);
    }
    grid_->setColumnWidthsTwips({1200, 2000});
    connect(grid_, &ui::ListGrid::recordRequested, this, [this] { pick(); });
}

// Copies as many columns as both the row and FoundRow can hold, then accepts. With no current row
// it returns, and the dialog stays open.
void InvoicePeriodLookup::pick() {
    const QStringList row = grid_->currentRowTexts();
    if (row.isEmpty()) return;
    auto& found = app::state().Lookup.FoundRow;
    for (int i = 0; i < row.size() && i < int(found.size()); ++i)
        found[i] = row[i];
    accept();
}

} // namespace invoices
