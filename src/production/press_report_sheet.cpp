/*
 * Turns a plain grid into the run sheet of the daily press report and keeps a row's figures in
 * step with what the clerk enters. A finished edit arrives in onEndEdit, which checks the entry,
 * writes the cell itself and hands over to afterEntry; that sets the recalculation switches for
 * the column, and recalculateRow works out quantity, unit price and charge from them. A typed
 * order number takes a detour: it waits in pending_ until the grid's commit is over, or until
 * endEdit is called. DetailRowCount says how many rows from the top belong to the report, and
 * reading, summing and recalculating go by it. The picker callbacks and the controls may be left
 * unset; rowsChanged asks the window for new totals.
 */
#include "production/press_report_sheet.h"

#include "core/money.h"
#include "db/db.h"
#include "production/press_report_rules.h"
#include "production/press_report_store.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/worked_out.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace production {

namespace {

// One entry a column, read at index column - 1, so the entries of kLooks must stand in the order
// of PressColumn. A new column needs its entry here and its heading at the same place.
struct ColumnLook {
    int chars;    // 0: hidden
    int decimals; // -1: text
    Qt::Alignment align;
};
// Widths in characters of the sheet's font, the number format, the alignment.
const ColumnLook kLooks[kPressColumns] = {
    {11, -1, Qt::AlignCenter}, {0, -1, Qt::AlignCenter},  {0, -1, Qt::AlignLeft},    {10, -1, Qt::AlignLeft},
    {30, -1, Qt::AlignLeft},   {0, -1, Qt::AlignLeft},    {0, 0, Qt::AlignRight},    {0, 2, Qt::AlignRight},
    {7, 2, Qt::AlignRight},    {7, 2, Qt::AlignRight},    {7, 2, Qt::AlignRight},    {9, 2, Qt::AlignRight},
    {6, -1, Qt::AlignLeft},    {9, 3, Qt::AlignRight},    {9, 0, Qt::AlignRight},    {0, 0, Qt::AlignRight},
    {11, 0, Qt::AlignRight},   {14, -1, Qt::AlignCenter}, {14, -1, Qt::AlignCenter}, {0, 0, Qt::AlignRight},
    {6, 2, Qt::AlignRight},    {10, 2, Qt::AlignRight},   {15, -1, Qt::AlignLeft}};

const QString kWarn = QStringLiteral("警告");
constexpr int kFigureBytes = 10; // what CheckPressCell takes in a figure cell

} // namespace

// Dresses the grid, then connects it. Columns count from 1 in the sheet's own calls, while kLooks
// and the headings count from 0, hence the c - 1.
PressReportSheet::PressReportSheet(ui::SheetGrid* sheet, QObject* parent) : QObject(parent), sheet_(sheet) {
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(10);
    sheet_->setFont(font);
    const QStringList& headings = pressReportHeadings();
    for (int c = 1; c <= kPressColumns; ++c) {
        const ColumnLook& look = kLooks[c - 1];
        sheet_->setColText(c, headings[c - 1]);
        // A hidden column still holds its text: the recalculation reads customer code, sizes,
        // paper count and discount rate from hidden cells, and the minutes of a run are written to
        // one.
        if (look.chars > 0)
            sheet_->setColWidthChars(c, look.chars);
        else
            sheet_->setColHidden(c, true);
        sheet_->setColNumberFormat(c, look.decimals);
    }
    // What each column takes, typed or pasted: order numbers in capitals, quantities and prices
    // in digits and a point, amounts in digits; customer, job and time taken are filled in.
    sheet_->setColCharRule(kCol訂單單號, ui::UpperKeyAscii);
    for (int c : {kCol正色, kCol反色, kCol台數, kCol數量, kCol單價, kCol下機車數})
        sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
    for (int c : {kCol小計, kCol另收金額})
        sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
    // Returning 0 drops the key. Backspace (8) and Enter (13) pass, so the cell can be left by
    // keyboard though nothing can be typed into it.
    for (int c : {kCol客戶, kCol印件名稱, kCol耗時})
        sheet_->setColCharRule(c, [](int k) { return k == 8 || k == 13 ? k : 0; });
    // The columns a row's figures are worked out into hold what may be typed into them.
    for (int c : {kCol數量, kCol單價, kCol小計})
        sheet_->setColMaxBytes(c, kFigureBytes);
    ui::SetSheetRowHeight(400, sheet_);
    // Here the grid is addressed as a table, from 0 in both directions, so kLooks[c] needs no - 1.
    // The table owns the items once they are set.
    for (int r = 0; r < sheet_->rowCount(); ++r)
        for (int c = 0; c < kPressColumns; ++c) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment(kLooks[c].align | Qt::AlignVCenter);
            sheet_->setItem(r, c, it);
        }
    // Two filters are needed: the sheet's own catches keys pressed on a cell, the viewport's tells
    // of cell editors as they are created, so that eventFilter can watch their keys too.
    sheet_->viewport()->installEventFilter(this);
    sheet_->installEventFilter(this);
    // clickCell takes its moment from this function, so putting another one in its place fixes the
    // stamps.
    now = [] { return QDateTime::currentDateTime(); };
    connect(sheet_, &ui::SheetGrid::endEdit, this, &PressReportSheet::onEndEdit);
    connect(sheet_, &ui::SheetGrid::selectionChanged, this, &PressReportSheet::onSelection);
    connect(sheet_, &ui::SheetGrid::clicked, this, &PressReportSheet::clickCell);
    connect(sheet_, &ui::SheetGrid::dropDownChanged, this, &PressReportSheet::chooseUnit);
    // The flag is raised but never lowered here: a key that handleSheetKey does not take keeps
    // whatever answer the sheet had.
    connect(sheet_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        if (handleSheetKey(key)) *handled = true;
    });
}

// The assist key and the rate panel are tested for null wherever they are used. The label is not
// tested by itself, so a panel must come together with its label.
void PressReportSheet::setControls(QPushButton* assistKey, QWidget* ratePanel, QLabel* rateLabel) {
    assistKey_ = assistKey;
    ratePanel_ = ratePanel;
    rateLabel_ = rateLabel;
}

int PressReportSheet::columnOf(const QString& heading) const {
    for (int c = 1; c <= sheet_->MaxCol(); ++c)
        if (sheet_->ColText(c) == heading) return c;
    return 0;
}

// The queued order number goes first; otherwise a look-up still waiting would fill a row of the
// emptied sheet. No rowsChanged is sent from here: load sends it once the new rows stand.
void PressReportSheet::clear() {
    pending_.reset();
    ui::ClearSheet(sheet_);
    DetailRowCount = 0;
    RecalcQuantity = RecalcPrice = RecalcCharge = false;
    if (ratePanel_) ratePanel_->hide();
    if (sheet_->dropDown()) sheet_->dropDown()->hide();
}

void PressReportSheet::load(const QVector<QStringList>& lines) {
    clear();
    ui::SheetRows rows;
    for (const QStringList& l : lines) {
        QVariantList row;
        for (const QString& t : l)
            row << t;
        rows << row;
    }
    ui::WriteRowsToSheet(sheet_, rows);
    // The count stops at the rows the sheet has, so the loops up to DetailRowCount never run past
    // its end: 30 lines on a sheet of 20 rows count as 20.
    DetailRowCount = int(qMin<qsizetype>(lines.size(), sheet_->MaxRow()));
    showRateOf(1);
    emit rowsChanged();
}

QVector<QStringList> PressReportSheet::lines() const {
    QVector<QStringList> out;
    for (int r = 1; r <= DetailRowCount; ++r) {
        QStringList cells;
        for (int c = 1; c <= kPressColumns; ++c)
            cells << sheet_->TextRC(r, c);
        out << cells;
    }
    return out;
}

// commitEdit leads to onEndEdit, which merely queues an order number. Running the queue here fills
// the row before the caller reads it; the call scheduled for later then finds nothing to do.
bool PressReportSheet::endEdit() {
    const bool ended = sheet_->commitEdit();
    runPendingPrefill();
    return ended;
}

bool PressReportSheet::rowOpen() const {
    return ui::IsPreviousRowFilled(sheet_);
}

// Grows by one row and does not jump: with 3 rows counted, an entry in row 4 makes 4, and an entry
// in row 2 changes nothing. It relies on the entry guard keeping the clerk out of rows below a
// blank one.
void PressReportSheet::extendTo(int row) {
    if (row > DetailRowCount) ++DetailRowCount;
}

// --- finished edits ---

void PressReportSheet::onEndEdit(int row, int col, QString* text, bool* cancel) {
    // The sheet never commits by itself: each column writes its cell, or keeps it.
    *cancel = true;
    const QString heading = sheet_->ColText(col);
    const PressCellResult r = CheckPressCell(heading, *text, row);
    // The order number has three ways out: refused, where the clerk stays in the cell; changed
    // with a message, where the text is written without a look-up; and accepted, where the cell is
    // not written until the order has been found.
    if (col == kCol訂單單號) {
        if (r.refused) {
            ui::warn(r.message, QStringLiteral("訊息"), sheet_->window());
            sheet_->keepEditing();
            return;
        }
        if (!r.message.isEmpty()) {
            sheet_->setTextRC(row, col, r.text);
            ui::warn(r.message, QStringLiteral("訊息"), sheet_->window());
            afterEntry(row, col);
            return;
        }
        // The look-up may open the picker, which must not run inside the sheet's commit.
        pending_ = std::make_pair(row, *text);
        ui::afterEvent(sheet_, [this] { runPendingPrefill(); });
        return;
    }
    if ((col == kCol上機時間 || col == kCol下機時間) && !timeReadable(row, col, r.text)) {
        // Refused, cut or not, with that one word: the cell keeps what it held, the clerk stays
        // in it with the entry.
        ui::error(kTimeFormatMessage, QStringLiteral("錯誤"), sheet_->window());
        sheet_->keepEditing();
        return;
    }
    if (!r.message.isEmpty()) ui::warn(r.message, QStringLiteral("訊息"), sheet_->window());
    if (r.refused) {
        // The cell keeps what it held, the clerk stays in it with the entry.
        *text = r.text;
        sheet_->keepEditing();
        return;
    }
    // Kept because the new text must be in the cell before the row can be worked out from it, and
    // has to come out again if a figure does not fit.
    const QString before = sheet_->TextRC(row, col);
    if (!r.keep) sheet_->setTextRC(row, col, r.text);
    if ((col == kCol上機時間 || col == kCol下機時間) && !computeDuration(row)) return;
    if (!afterEntry(row, col)) {
        // A figure the entry works out cannot fit its column: the entry is refused in its cell.
        if (!r.keep) sheet_->setTextRC(row, col, before);
        sheet_->keepEditingAsTyped();
    }
}

void PressReportSheet::runPendingPrefill() {
    if (!pending_) return;
    // Taken by copy and cleared before the look-up starts. The picker may run its own event loop,
    // and a second call arriving meanwhile must find the queue empty instead of looking the same
    // number up twice.
    const auto [row, typed] = *pending_;
    pending_.reset();
    prefillFromTyped(row, typed);
}

// Chooses what is worked out again. A typed quantity leads to a new price and charge but is not
// itself replaced; colours and unit price touch the charge alone. A typed 小計 sets no switch, so it
// stays as entered and just the totals follow.
bool PressReportSheet::afterEntry(int row, int col) {
    sheet_->setFocus();
    extendTo(row);
    const bool hasOrder = !sheet_->TextRC(row, kCol訂單單號).trimmed().isEmpty();
    switch (col) {
    case kCol數量:
        RecalcPrice = RecalcCharge = true;
        break;
    case kCol單位:
    case kCol台數:
        // Sheet count, size and customer code are filled in from the order. Without an order
        // number there is nothing to derive quantity or price from, so what the clerk typed is
        // left and just the charge follows.
        RecalcQuantity = RecalcPrice = hasOrder;
        RecalcCharge = true;
        break;
    case kCol正色:
    case kCol反色:
    case kCol單價:
        RecalcCharge = true;
        break;
    default:
        break;
    }
    return recalculateRow(row);
}

// --- run times ---

bool PressReportSheet::timeReadable(int row, int col, const QString& entry) const {
    const QString typed = entry.trimmed();
    if (typed.isEmpty()) return true;
    if (!ReadRunTime(typed)) return false;
    // The typed time is paired with the row's other time as stored, because the cell being edited
    // does not hold the entry yet. With a start of 113/05/02-09:30, an end of 113/05/02-09:00 is
    // refused; with no start yet it passes.
    const QString start = col == kCol上機時間 ? typed : sheet_->TextRC(row, kCol上機時間).trimmed(),
                  end = col == kCol下機時間 ? typed : sheet_->TextRC(row, kCol下機時間).trimmed();
    return start.isEmpty() || end.isEmpty() || RunMinutes(start, end).has_value();
}

// With one of the two times missing there is no run, and that counts as success with the duration
// cells left alone. A run of 100 minutes writes 100 to the hidden column and 1.67 to the visible
// one.
bool PressReportSheet::computeDuration(int row) {
    const QString start = sheet_->TextRC(row, kCol上機時間).trimmed(),
                  end = sheet_->TextRC(row, kCol下機時間).trimmed();
    if (start.isEmpty() || end.isEmpty()) return true;
    const std::optional<qint64> minutes = RunMinutes(start, end);
    if (!minutes) {
        ui::error(kTimeFormatMessage, QStringLiteral("錯誤"), sheet_->window());
        return false;
    }
    ui::ShowWorkedOut(sheet_, row, kCol耗時分鐘數, QString::number(*minutes));
    ui::ShowWorkedOut(sheet_, row, kCol耗時, RunHoursText(*minutes));
    return true;
}

// A click stamps an empty cell and never overwrites a time. The end is stamped only once a start
// is there, so the first click belongs to 上機時間. Rows beyond DetailRowCount are not stamped, and a
// click does not add a row to the report.
void PressReportSheet::clickCell(int row, int col) {
    if (row < 1 || !rowOpen()) return;
    if (row <= DetailRowCount) {
        const bool startEmpty = sheet_->TextRC(row, kCol上機時間).isEmpty();
        if (col == kCol上機時間 && startEmpty)
            sheet_->setTextRC(row, col, RunStamp(now()));
        else if (col == kCol下機時間 && !startEmpty && sheet_->TextRC(row, kCol下機時間).isEmpty())
            sheet_->setTextRC(row, col, RunStamp(now()));
        computeDuration(row);
    }
}

// --- recalculation ---

void PressReportSheet::RecalculateRowAndTotals() {
    // Works by the switches as they stand, so a caller sets them first; they are off again
    // afterwards.
    recalculateRow(sheet_->Row());
}

bool PressReportSheet::recalculateRow(int row) {
    // Clears the switches on the early return of a refusal as well, so they cannot leak into the
    // next row's recalculation.
    const auto done = qScopeGuard([this] { RecalcQuantity = RecalcPrice = RecalcCharge = false; });
    if (DetailRowCount > 0 && row >= 1) {
        auto n = [&](int c) { return core::LeadingNumber(sheet_->TextRC(row, c)); };
        PressRowFigures f;
        f.unit = sheet_->TextRC(row, kCol單位).trimmed();
        f.piecesPerSheet = n(kCol開數2);
        f.sheets = n(kCol用紙數量1);
        f.forms = n(kCol台數);
        f.quantity = n(kCol數量);
        f.price = n(kCol單價);
        f.front = n(kCol正色);
        f.back = n(kCol反色);
        f.rate = n(kCol現金折扣率);
        // Worked out whole first: a figure past its column refuses them all, nothing written.
        QList<std::pair<int, QString>> figures;
        // The order quantity, price, charge matters: the new quantity is put back into f because
        // the price is looked up by it, and the charge uses both. A unit without a quantity rule
        // keeps the quantity it had.
        if (RecalcQuantity) {
            const std::optional<QString> q = PressRowQuantity(f, DecimalFormat);
            if (q) f.quantity = core::LeadingNumber(*q);
            figures.append({kCol數量, q ? *q : core::AmountText(f.quantity)});
        }
        if (RecalcPrice) {
            double price = 0;
            // A failed look-up is reported and leaves the price at 0, the same value as when no
            // price is found, and the row is worked out with it.
            try {
                ui::BusyCursor busy;
                price = LookupUnitPrice(sheet_->TextRC(row, kCol客戶代號).trimmed(), LongPressUnit(f.unit),
                                        f.quantity, sheet_->TextRC(row, kCol開數1).trimmed());
            } catch (const db::Error& e) {
                ui::error(e.text(), QStringLiteral("依完工數量取得單價錯誤"), sheet_->window());
            }
            f.price = price;
            figures.append({kCol單價, core::AmountText(price)});
        }
        if (RecalcCharge) figures.append({kCol小計, core::AmountText(PressRowCharge(f))});
        for (const auto& [col, figure] : figures)
            if (ui::RefuseUnfitCellFill(sheet_, row, col, figure, sheet_->window())) return false;
        for (const auto& [col, figure] : figures)
            ui::ShowWorkedOut(sheet_, row, col, figure);
    }
    emit rowsChanged();
    return true;
}

// Sums the same three columns as totalsOfLines does when saving, also in exact decimals, so the
// window and the stored header add up alike.
PressReportSheet::Totals PressReportSheet::totals() const {
    Totals t;
    for (int r = 1; r <= DetailRowCount; ++r) {
        t.amount += core::Exact::leading(sheet_->TextRC(r, kCol小計));
        t.extra += core::Exact::leading(sheet_->TextRC(r, kCol另收金額));
        t.impressions += core::Exact::leading(sheet_->TextRC(r, kCol下機車數));
    }
    return t;
}

// --- orders ---

void PressReportSheet::fillRowFromOrder(int row, const QStringList& values) {
    // The values stand in sheet order, columns 1 to 17. The columns after them, run times,
    // impressions and remark, belong to the line and are not touched. A list that is too short
    // blanks the remaining cells.
    for (int c = 1; c <= 17; ++c) {
        const QString v = values.value(c - 1).trimmed();
        sheet_->setTextRC(row, c, c == kCol單位 ? ShortPressUnit(v) : v);
    }
    const double rate = core::LeadingNumber(values.value(kCol現金折扣率 - 1));
    if (rate != 0 && rate != 100) showRateOf(row);
}

// Tries the exact number first. When it is not found, or the database fails, the picker opens with
// the typed text. No switch is set afterwards, so the order's own price and charge stand as filled
// in.
void PressReportSheet::prefillFromTyped(int row, const QString& typed) {
    std::optional<QStringList> values;
    try {
        ui::BusyCursor busy;
        values = FetchOrder(typed);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依訂單單號取得訂單資料錯誤"), sheet_->window());
    }
    if (!values && pickOrder) values = pickOrder(typed);
    if (!values) return; // the cell keeps what it held
    fillRowFromOrder(row, *values);
    afterEntry(row, kCol訂單單號);
}

void PressReportSheet::assist() {
    if (!rowOpen()) return;
    const int row = sheet_->Row(), col = sheet_->Col();
    if (col == kCol訂單單號) {
        const std::optional<QStringList> values =
            pickOrder ? pickOrder(sheet_->TextRC(row, col)) : std::optional<QStringList>{};
        if (values) fillRowFromOrder(row, *values);
        extendTo(row);
        emit rowsChanged();
        // From 訂單單號 (1) this moves to 客戶 (4), and below from 單價 (14) to 另收金額 (17).
        sheet_->SetActiveCell(row, col + 3);
    } else if (col == kCol單價) {
        const double price = pickUnitPrice ? pickUnitPrice(sheet_->TextRC(row, kCol客戶代號)) : 0;
        if (price == 0) return;
        const QString before = sheet_->TextRC(row, col);
        sheet_->setTextRC(row, col, core::AmountText(price));
        extendTo(row);
        RecalcCharge = true;
        if (!recalculateRow(row)) sheet_->setTextRC(row, col, before); // refused: as it was
        sheet_->SetActiveCell(row, col + 3);
    }
}

// --- keys ---

bool PressReportSheet::handleSheetKey(int key) {
    if (key == Qt::Key_F9) {
        assist();
        return true;
    }
    if (key != Qt::Key_Delete) return false;
    const int row = sheet_->Row(), col = sheet_->Col();
    switch (col) {
    case kCol訂單單號:
    case kCol客戶:
    case kCol印件名稱:
    case kCol耗時:
        return true;
    // An end time or a duration means nothing without a start, so deleting the start clears all
    // four cells. Deleting the end keeps the start and clears the other three.
    case kCol上機時間:
        for (int c : {kCol上機時間, kCol下機時間, kCol耗時分鐘數, kCol耗時})
            sheet_->setTextRC(row, c, QString());
        break;
    case kCol下機時間:
        for (int c : {kCol下機時間, kCol耗時分鐘數, kCol耗時})
            sheet_->setTextRC(row, c, QString());
        break;
    default:
        sheet_->setTextRC(row, col, QString());
        break;
    }
    emit rowsChanged();
    return true;
}

bool PressReportSheet::dropKey(QKeyEvent* k) {
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const QString t = k->text();
    // Counts as typing: Enter, or a printable character without Ctrl or Alt. Arrows, F9, Delete
    // and shortcuts such as Ctrl+C therefore still work below a blank row.
    const bool typed = enter || (!t.isEmpty() && t[0].isPrint() &&
                                 !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
    if (!typed) return false;
    if (!rowOpen()) {
        ui::warn(QStringLiteral("前一列資料尚未輸入!"), kWarn, sheet_->window());
        return true;
    }
    return false; // what each column takes is its rule on the sheet
}

bool PressReportSheet::eventFilter(QObject* o, QEvent* e) {
    // The child is still being constructed when this event comes, so it is only asked whether it
    // is a widget; whether it is a line edit is decided later, at its key presses.
    if (e->type() == QEvent::ChildAdded && o == sheet_->viewport()) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    // Enter moves on as Tab does: the sheet's own.
    return (o == sheet_ || qobject_cast<QLineEdit*>(o)) && dropKey(static_cast<QKeyEvent*>(e));
}

// --- selection, units, rows ---

void PressReportSheet::showRateOf(int row) {
    // Rates 0 and 100 both mean full charge and get no notice. This method never hides the panel;
    // onSelection and clear do that.
    const double rate = core::LeadingNumber(sheet_->TextRC(row, kCol現金折扣率));
    if (!ratePanel_ || rate == 0 || rate == 100) return;
    rateLabel_->setText(core::AmountText(rate) + QStringLiteral(" %"));
    ratePanel_->show();
}

void PressReportSheet::onSelection(int row, int col) {
    // Everything is switched off before the guard, so moving to a row that is not open leaves no
    // notice, list or assist key over from the cell before.
    if (ratePanel_) ratePanel_->hide();
    if (sheet_->dropDown()) sheet_->dropDown()->hide();
    if (assistKey_) assistKey_->setEnabled(false);
    if (!rowOpen()) return;
    showRateOf(row);
    if (col == kCol訂單單號) {
        if (assistKey_) assistKey_->setEnabled(sheet_->TextRC(row, col).isEmpty());
    } else if (col == kCol單價) {
        if (assistKey_) assistKey_->setEnabled(true);
    } else if (col == kCol單位) {
        // The kit lists its fixed units while it runs over the item rows, so it gets one.
        static const ui::SheetRows oneRow{QVariantList{QString(), QString()}};
        unitListId_ = ui::BuildCellDropDown(QStringLiteral("工作單位"), sheet_, unitListId_, oneRow);
        ui::ShowCellDropDown(unitListId_, sheet_);
    }
}

void PressReportSheet::chooseUnit(int item) {
    QListWidget* list = sheet_->dropDown();
    if (!list || item < 0 || item >= list->count()) return;
    const int row = sheet_->Row(), col = sheet_->Col();
    // A chosen unit does not pass through onEndEdit, so the steps of a typed one are repeated
    // here: the same switches as in afterEntry, and the old text put back if a figure does not
    // fit.
    const QString before = sheet_->TextRC(row, col);
    sheet_->setTextRC(row, col, list->item(item)->text());
    extendTo(row);
    if (col == kCol單位) {
        RecalcCharge = true;
        RecalcQuantity = RecalcPrice = !sheet_->TextRC(row, kCol訂單單號).trimmed().isEmpty();
        if (!recalculateRow(row)) sheet_->setTextRC(row, col, before); // refused: as it was
    } else {
        emit rowsChanged();
    }
}

void PressReportSheet::deleteRow() {
    if (!ui::DeleteSheetLine(DetailRowCount, sheet_)) return;
    sheet_->setFocus();
    emit rowsChanged();
}

} // namespace production
