/*
 * Moves the order window between its query, record and print pages and runs the order query.
 * Entering a query mode either sets default conditions or restores the ones kept in each box's
 * "Tag" property, then runs the query at once. The run writes the conditions back to those tags,
 * gathers boxes, filters and rights into one OrderQuery and fills the list. Mode is set before
 * ShowMode on each path, while PreviousMode and PreviousControl decide where the way back leads
 * and which control gets the keys again.
 */
#include "orders/order_window.h"

// The order window's query screen (查詢1, 查詢2: conditions, filters, the list),
// the way back from it and from the print page, and the print page shown.

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "orders/order_query.h"
#include "orders/order_window_parts.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orders {

using namespace order_window_parts;

void OrderWindow::SetQueryCondition(int i) {
    // The frame has put label 0 and the search box; dates and drop-downs are ours.
    ui::QueryPanel* panel = queryPanel();
    const auto q = [panel](const char* name, int index) {
        return panel->findChild<QWidget*>(ui::arrayName(QString::fromUtf8(name), index));
    };
    auto* from = static_cast<QLineEdit*>(q("txt查詢內容", 1));
    auto* to = static_cast<QLineEdit*>(q("txt查詢內容", 2));
    static_cast<QLabel*>(q("lbl查詢名稱", 1))->setText(QStringLiteral("起始日期:"));
    static_cast<QLabel*>(q("lbl查詢名稱", 2))->setText(QStringLiteral("結束日期:"));
    const auto& s = app::state().SystemSettings;
    // Setting11 of "2" starts with an open start date. Otherwise the first five characters, year
    // and month, are kept and the day becomes 01: 1130815 gives 11308 and then 1130801.
    from->setText(s.Setting11 == QStringLiteral("2")
                      ? QString()
                      : core::TodayMinusMonthsRoc(core::LeadingNumber(s.SettingMonths)).left(5) +
                            QStringLiteral("01"));
    to->setText(core::MonthEndRoc());
    // Conditions 5 and 6 go without dates. Their boxes are hidden but keep their text, which
    // StartQuery still puts in q.from and q.to.
    const bool dated = i < 5;
    for (QWidget* w : {q("lbl查詢名稱", 1), q("txt查詢內容", 1), q("lbl查詢名稱", 2), q("txt查詢內容", 2)})
        w->setVisible(dated);
    const QStringList labels{
        "訂單單號:", "客戶簡稱:", "印件名稱:", "開　　數:", "車　　別:", "客戶單號:", "版　　號:"};
    static_cast<QLabel*>(q("lbl查詢名稱", 0))->setText(labels.value(i));
    // Size (3) and press (4) are picked from drop-downs in place of the typed box. StartQuery
    // picks its text by the same two numbers, so both places must change together.
    sizeQuery_->setVisible(i == 3);
    pressQuery_->setVisible(i == 4);
    panel->conditionBox()->setVisible(i != 3 && i != 4);
    if (i == 3) sizeQuery_->setFocus();
    if (i == 4) pressQuery_->setFocus();
}

void OrderWindow::enterQuery(const QString& mode) {
    ui::QueryPanel* panel = queryPanel();
    panel->setButtonsEnabled(true);
    Mode = mode;
    panel->showConditionFrame(false);
    ShowMode(mode);
    const auto conditionBox = [panel](int i) {
        return panel->findChild<QLineEdit*>(ui::arrayName(QStringLiteral("txt查詢內容"), i));
    };
    // The flag is cleared here, so the defaults are set once and later entries restore the tags.
    // The panel's own SetQueryCondition runs first because ours builds on what it has laid out.
    if (ResetQueryConditions) {
        ResetQueryConditions = false;
        panel->SetQueryCondition(0);
        SetQueryCondition(0);
        for (int i = 0; i < 3; ++i)
            conditionBox(i)->setProperty("Tag", conditionBox(i)->text().trimmed());
    } else {
        // Text typed but not run is dropped here, since the tags hold the conditions of the last
        // run.
        for (int i = 0; i < 3; ++i)
            conditionBox(i)->setText(conditionBox(i)->property("Tag").toString().trimmed());
    }
    StartQuery();
    listGrid()->setFocus();
}

void OrderWindow::EnterQueryMode() {
    enterQuery(kQueryMode);
}
void OrderWindow::EnterQuery2Mode() {
    enterQuery(kQuery2Mode);
}

void OrderWindow::StartQuery() {
    ui::QueryPanel* panel = queryPanel();
    const auto conditionBox = [panel](int i) {
        return panel->findChild<QLineEdit*>(ui::arrayName(QStringLiteral("txt查詢內容"), i));
    };
    // Stored before the query runs, so the conditions survive even when the database refuses it.
    for (int i = 0; i < 3; ++i)
        conditionBox(i)->setProperty("Tag", conditionBox(i)->text().trimmed());
    const auto& st = app::state();
    OrderQuery q;
    q.condition = panel->condition();
    q.text = q.condition == 3   ? sizeQuery_->currentText().trimmed()
             : q.condition == 4 ? pressQuery_->currentText().trimmed()
                                : conditionBox(0)->text().trimmed();
    q.from = conditionBox(1)->text().trimmed();
    q.to = conditionBox(2)->text().trimmed();
    q.unfinished = filters_[0]->isChecked();
    q.finished = filters_[1]->isChecked();
    q.unaudited = filters_[2]->isChecked();
    q.unpriced = filters_[3]->isChecked();
    q.unbilled = filters_[4]->isChecked();
    q.billed = filters_[5]->isChecked();
    q.secondLayout = button(kQuery2Mode)->isChecked();
    const QString& rights = st.UserRights.DetailRightsOrders;
    // The eighth character grants the amount column. The size test keeps at(7) within the string:
    // seven characters or fewer mean no amounts.
    q.amountColumn = rights.size() >= 8 && rights.at(7) == u'1';
    q.byNumberOnly = st.SystemSettings.Setting6 == QStringLiteral("2");

    ui::BusyCursor busy;
    OrderQueryResult r;
    try {
        r = RunOrderQuery(q);
    } catch (const db::Error& e) {
        // Ended by hand, as the cursor object would otherwise live on while the message is open.
        // The return leaves the previous list standing.
        busy.done();
        ui::error(e.text(), QStringLiteral("開始查詢錯誤"), this);
        return;
    }
    ui::ListGrid* grid = listGrid();
    // Read before setRows replaces the rows; currentRow() is -1 without a selection, hence the
    // floor of 0. The tag counts from 1.
    const int remembered = qMax(grid->currentRow(), 0);
    grid->setProperty("Tag", QString::number(remembered + 1));
    const int loaded = grid->setRows(r.rows);
    grid->setColumnWidthsTwips(r.widths);
    for (int c = 0; c < r.alignments.size(); ++c)
        if (r.alignments[c] != ColumnAlign::Left)
            grid->setColumnAlignment(c, r.alignments[c] == ColumnAlign::Centre
                                            ? Qt::AlignCenter
                                            : (Qt::AlignRight | Qt::AlignVCenter));
    statusPanel(2)->setText(QString::number(r.count));
    // Keeps the selection near its old place: row 12 remembered with 5 rows loaded selects row 4,
    // the last.
    if (loaded > 0) grid->setCurrentCell(qMin(remembered, loaded - 1), 0);
    panel->viewButton()->setEnabled(r.count > 0);
}

void OrderWindow::ReturnToPreviousMode() {
    // Taken before ShowMode changes the page, and dropped when the focus is in another window, so
    // PreviousControl gets a control of this one.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != this) focus = nullptr;
    QString previous = PreviousMode;
    // Entered by F2 before any toolbar action: back to the record panel.
    if (previous.isEmpty()) previous = ShownCode.trimmed().isEmpty() ? kAddMode : kEditMode;
    Mode = previous;
    if (previous == kAddMode || previous == kEditMode) {
        ShowMode(previous);
        // The keys follow what the page holds (ShowMode): none of an order where it shows none.
        if (PreviousControl && PreviousControl->window() == this) PreviousControl->setFocus();
    } else if (previous == kQueryMode || previous == kQuery2Mode) {
        PreviousMode = kPrintMode;
        PreviousControl = focus;
        ShowMode(previous);
    } else if (previous == kPrintMode) {
        PreviousMode = kQueryMode;
        PreviousControl = focus;
        ShowMode(kPrintMode);
    }
}

void OrderWindow::ShowPrintPanel(const QString& kind) {
    Mode = kPrintMode;
    ShowMode(kPrintMode);
    button(kind == QStringLiteral("標示單") ? QStringLiteral("print2") : QStringLiteral("print"))
        ->setChecked(true);
    const int numberLength = ui::boxLength(box(QStringLiteral("txt訂單單號")));
    // The order number box's own length limit is handed on, or 10 when the box has none.
    printPanel()->prepare(shownRecordKey(), numberLength < ui::kNoBoxLength ? numberLength : 10);
    const QList<int> shown =
        kind == QStringLiteral("標示單") ? QList<int>{3, 4, 5, 7, 8} : QList<int>{0, 1, 2, 6, 9};
    for (int i = 0; i < reports_.size(); ++i)
        reports_[i]->setVisible(shown.contains(i));
    // Chosen after the visibility is set, so the choice is one the user can see: report 3 for 標示單,
    // report 0 otherwise.
    ChooseReport(shown.first());
    field<QLineEdit>(QStringLiteral("txt印件名稱列印"))
        ->setText(box(QStringLiteral("txt印件名稱1"))->text().trimmed());
}
} // namespace orders
