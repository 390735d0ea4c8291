/*
 * Runs the query and print pages once they are built: entering each one, preparing its boxes, and
 * producing the list or the report. A search goes from the boxes into rememberedConditions_ and
 * from there to QueryReceipts, which lets a later visit restore and repeat it. Mode and
 * PreviousMode decide which page the way back leads to. Printing gathers the boxes into one
 * filter, which both the check for rows and the report use.
 */
#include "billing/receipt_window.h"

// The receipt window's query page (conditions, the list), the way back from it
// and from the print page, and the printed lists.

#include "admin/company_store.h"
#include "billing/receipt_reports.h"
#include "billing/receipt_window_parts.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace billing {

using namespace receipt_window_parts;

// Prepares the boxes for one condition but does not record it: callers set QueryConditionIndex
// themselves.
void ReceiptWindow::SetQueryCondition(int index) {
    for (int i = 0; i < conditionOptions_.size(); ++i)
        conditionOptions_[i]->setChecked(i == index);
    auto boxAt = [this](int i) { return box(ui::arrayName(QStringLiteral("txt查詢內容"), i)); };
    auto labelAt = [this](int i) { return label(ui::arrayName(QStringLiteral("lbl查詢名稱"), i)); };
    labelAt(1)->hide();
    boxAt(1)->hide();
    // Conditions 0 to 2 can be narrowed by date. For the month and the cheque number the date
    // boxes are hidden, yet still filled, and StartQuery passes them on.
    const bool dated = index <= 2;
    for (int i : {2, 3}) {
        labelAt(i)->setVisible(dated);
        boxAt(i)->setVisible(dated);
        ui::setBoxLength(boxAt(i), 7);
    }
    labelAt(2)->setText(QStringLiteral("起始日期:"));
    // Goes back to the first of that month: 1130315 is cut to 11303 and becomes 1130301.
    boxAt(2)->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    labelAt(3)->setText(QStringLiteral("結束日期:"));
    boxAt(3)->setText(core::MonthEndRoc());
    const int lengths[] = {10, 10, 20, 5, 10};
    // Guards the two lookups by index below; the date boxes are already set by then.
    if (index < 0 || index > 4) return;
    labelAt(0)->setText(conditionOptions_[index]->text() + u':');
    ui::setBoxLength(boxAt(0), lengths[index]);
    boxAt(0)->setText(index == 3 ? core::TodayRoc().left(5) : QString());
    boxAt(0)->setFocus();
}

void ReceiptWindow::EnterQueryMode() {
    Mode = kReceiptQueryMode;
    conditionFrame_->hide();
    for (const char* b : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(true);
    ShowMode(kReceiptQueryMode);
    statusPanel(1)->setText(QStringLiteral("查詢筆數"));
    // The defaults are set once; later visits get the remembered texts, with QueryConditionIndex
    // still as it was.
    if (ResetQueryConditions) {
        ResetQueryConditions = false;
        QueryConditionIndex = 0;
        SetQueryCondition(0);
    } else {
        for (int i = 0; i < 4; ++i)
            box(ui::arrayName(QStringLiteral("txt查詢內容"), i))->setText(rememberedConditions_[i]);
    }
    StartQuery();
}

void ReceiptWindow::StartQuery() {
    // Stored before the search runs, so the conditions are kept even if it fails.
    for (int i = 0; i < 4; ++i)
        rememberedConditions_[i] = box(ui::arrayName(QStringLiteral("txt查詢內容"), i))->text().trimmed();
    // Declared outside the try so that the handler can end the busy cursor before showing the
    // error.
    ui::BusyCursor busy;
    try {
        const int n = list_->setRows(QueryReceipts(QueryConditionIndex, rememberedConditions_[0],
                                                   rememberedConditions_[2], rememberedConditions_[3]));
        // Widths go by position, so they must follow the columns QueryReceipts returns.
        list_->setColumnWidthsTwips({1500, 1500, 1200, 0, 1500, 1400, 1400, 1400, 0});
        statusPanel(2)->setText(QString::number(n));
        findChild<QPushButton*>(QStringLiteral("scmd看此資料"))->setEnabled(n > 0);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("開始查詢錯誤"), this);
    }
}

void ReceiptWindow::returnToPrevious() {
    Mode = PreviousMode;
    if (Mode == kReceiptAddMode || Mode == kReceiptEditMode) {
        ShowMode(Mode);
        // The keys follow what the page holds (ShowMode): none of a receipt where it shows none.
        if (PreviousControl) PreviousControl->setFocus();
    } else if (Mode == kReceiptQueryMode || Mode == kReceiptPrintMode) {
        // Mode already holds the page returned to, so PreviousMode takes the other one: back from
        // 列印 to 查詢, the next return leads to 列印.
        PreviousMode = Mode == kReceiptQueryMode ? kReceiptPrintMode : kReceiptQueryMode;
        ShowMode(Mode);
        if (Mode == kReceiptQueryMode) statusPanel(1)->setText(QStringLiteral("查詢筆數"));
    }
}

// Fills the range from the receipt's date. For 1130315, list 1 gets 11303 in both boxes, and list
// 0 gets 1130301 to 1130331, day 31 being used whatever the month.
void ReceiptWindow::chooseList(int index) {
    listOptions_[index]->setChecked(true);
    const QString month = box(QStringLiteral("txt日期"))->text().trimmed().left(5);
    QLineEdit* from = box(ui::arrayName(QStringLiteral("txt列印範圍"), 0));
    QLineEdit* to = box(ui::arrayName(QStringLiteral("txt列印範圍"), 1));
    if (index == 1) {
        rangeOptions_[0]->setChecked(true);
        rangeOptions_[0]->setText(QStringLiteral("請款年月:"));
        from->setText(month);
        to->setText(month);
    } else {
        rangeOptions_[0]->setText(QStringLiteral("收款日期:"));
        from->setText(month + QStringLiteral("01"));
        to->setText(month + QStringLiteral("31"));
    }
}

void ReceiptWindow::EnterPrintMode() {
    Mode = kReceiptPrintMode;
    ShowMode(kReceiptPrintMode);
    // The record page may have been locked (no receipt to show): the ranges are the clerk's.
    for (int i = 0; i < 5; ++i)
        ui::EnableField(box(ui::arrayName(QStringLiteral("txt列印範圍"), i)));
    chooseList(listOptions_[1]->isChecked() ? 1 : 0);
    // Both ends get the shown receipt's number, so this range starts out as that one receipt.
    for (int i : {2, 3})
        box(ui::arrayName(QStringLiteral("txt列印範圍"), i))->setText(shownRecordKey());
    box(ui::arrayName(QStringLiteral("txt列印範圍"), 4))->clear();
}

void ReceiptWindow::PrintReceiptList(bool preview) {
    auto text = [this](int i) {
        return box(ui::arrayName(QStringLiteral("txt列印範圍"), i))->text().trimmed();
    };
    ReceiptListFilter f;
    f.allowanceList = listOptions_[1]->isChecked();
    f.byRange = rangeOptions_[0]->isChecked();
    // Just the chosen range reaches the filter, while the customer text applies to either.
    f.from = f.byRange ? text(0) : text(2);
    f.to = f.byRange ? text(1) : text(3);
    f.customerText = text(4);
    try {
        // Declared inside the try, unlike in StartQuery: an exception destroys it before the
        // handler shows its message.
        ui::BusyCursor busy;
        auto& params = app::state().PrintParameters;
        params.PrintDateFrom = text(0);
        params.PrintRangeFrom = text(2);
        params.PrintRange2From = f.customerText;
        params.PrintOption1 = f.byRange ? QStringLiteral("1") : QStringLiteral("2");
        auto& letterhead = app::state().CompanyLetterhead;
        // Must come before the report is built, which takes the company name from it.
        admin::ReadCompanyLetterhead(letterhead, false);
        // Checked first so that no empty report is shown or printed.
        if (ReceiptListRows(f).rows.isEmpty()) {
            busy.done();
            ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
            return;
        }
        ReceiptListReport report(f, letterhead.CompanyName);
        busy.done();
        const QString title =
            f.allowanceList ? QStringLiteral("收款銷帳折讓表") : QStringLiteral("收款銷帳明細表");
        if (preview)
            ui::runModal(report::PreviewWindow(report.run(), this, title));
        else
            report::printWithDialog(report, this, title);
    } catch (const std::exception& e) {
        // A database error supplies its own text; for other exceptions what() is read as UTF-8.
        const auto* d = dynamic_cast<const db::Error*>(&e);
        ui::message(
            {d ? d->text() : QString::fromUtf8(e.what()), QStringLiteral("錯誤印表"), ui::Icon::Information},
            this);
    }
}

} // namespace billing
