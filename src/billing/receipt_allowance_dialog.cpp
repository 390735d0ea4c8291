/*
 * Lets the clerk edit the allowance rows of one write-off line in a sheet and stores them on
 * confirmation. The first showing loads the rows and keeps a copy as read; the grid's edit signals
 * then check each entry and keep AllowanceRowCount in step with the filled rows. Confirming ends
 * any open edit, gathers rows 1 to AllowanceRowCount and saves them together with the copy.
 * AllowanceRowCount is thus the shared state that loading, editing, deleting and saving depend on.
 */
#include "billing/receipt_allowance_dialog.h"

#include "billing/receipt_store.h"
#include "core/money.h"
#include "core/text.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing {

ReceiptAllowanceDialog::ReceiptAllowanceDialog(const QString& key, int lineNo, QWidget* parent)
    : QDialog(parent), key_(key.trimmed()), lineNo_(lineNo) {
    setObjectName(QStringLiteral("frm收款銷帳折讓明細"));
    setWindowTitle(QStringLiteral("折讓表"));
    setModal(true);
    grid_ = new ui::SheetGrid(50, 3, this);
    const char* headings[] = {"單號", "說明", "金額"};
    const int widths[] = {12, 30, 12};
    for (int c = 1; c <= 3; ++c) {
        grid_->setColText(c, QString::fromUtf8(headings[c - 1]));
        grid_->setColWidthChars(c, widths[c - 1]);
    }
    grid_->setColNumberFormat(3, 0);
    grid_->setColExtendOnType(2, true);
    ui::ClearSheet(grid_);
    ui::SetSheetRowHeight(400, grid_);

    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    auto* helper = new QPushButton(QStringLiteral("輔助(F9)"), this);
    helper->setObjectName(QStringLiteral("cmd輔助"));
    helper->setEnabled(false); // no column takes a looked-up value
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {delete_, helper})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(ui::twips(9000), ui::twips(5400));

    connect(ok, &QPushButton::clicked, this, &ReceiptAllowanceDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, [this] {
        ui::DeleteSheetLine(AllowanceRowCount, grid_);
        grid_->setFocus();
    });
    // The count is handed over as a function, not a number, because it changes with loading and
    // editing after this constructor has run.
    grid_->holdLineKey(delete_, [this] { return AllowanceRowCount; });
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this] { updateDeleteButton(); });
    // Refusing a row whose predecessor is not filled keeps the rows without gaps, which the
    // counting at the end of an edit needs.
    connect(grid_, &ui::SheetGrid::startEdit, this, [this](int, int, bool* cancel) {
        if (!ui::IsPreviousRowFilled(grid_)) {
            *cancel = true;
            ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        }
    });
    // 金額 takes digits only, typed or pasted: no sign, no decimal point.
    grid_->setColCharRule(3, [](int k) { return ui::FilterKeyAscii(k, 1); });
    // The checks run in order: length first, then for 金額 the number. A refused entry returns
    // before the row is counted. 說明 may have 50 characters, the other two columns 10.
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool*) {
        const int limit = col == 2 ? 50 : 10;
        const QString tooLong = QStringLiteral("最多只可輸入%1個字!").arg(limit);
        // A number or an amount is never taken cut: the clerk corrects it in the cell. A text is.
        if (ui::FitEntryLength(grid_, row, col, text, limit, tooLong, this, col != 2) == ui::EntryLength::Refused)
            return;
        if (col == 3) {
            const std::optional<QString> amount = ui::ReadSheetNumber(*text, row, grid_->ColText(3), 0, this);
            if (!amount) {
                grid_->keepEditing();
                return;
            }
            *text = *amount;
        }
        // Only an entry in the row just below the last counted one adds a row: with 2 rows, an
        // edit ending in row 3 makes the count 3, while one in row 1 leaves it at 2.
        if (row == AllowanceRowCount + 1) ++AllowanceRowCount;
        updateDeleteButton();
    });
}

void ReceiptAllowanceDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog shown again keeps what has been typed; without this flag the stored rows would be
    // written over it.
    if (loaded_) return;
    loaded_ = true;
    setEnabled(false);
    LoadAllowanceRows();
    // Enabled before the focus is set, since a disabled widget cannot take it.
    setEnabled(true);
    grid_->setFocus();
}

void ReceiptAllowanceDialog::LoadAllowanceRows() {
    ui::BusyCursor busy;
    // Zeroed first, so that a failed read leaves no rows counted; the count is set only once the
    // sheet is written.
    AllowanceRowCount = 0;
    try {
        ui::SheetRows rows;
        // Kept for SaveAllowanceRows to pass along. If the read throws, storedRows_ stays without
        // a value, which is distinct from an empty list of rows.
        storedRows_ = billing::LoadAllowanceRows(key_, lineNo_);
        for (const AllowanceRow& r : *storedRows_)
            rows << QVariantList{r.document, r.text, core::AmountText(r.amount)};
        ui::WriteRowsToSheet(grid_, rows);
        AllowanceRowCount = int(rows.size());
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
    }
    updateDeleteButton();
}

void ReceiptAllowanceDialog::updateDeleteButton() {
    ui::EnableIfRowInRange(AllowanceRowCount, grid_, delete_);
}

int ReceiptAllowanceDialog::SaveAllowanceRows() {
    QVector<AllowanceRow> rows;
    // Rows are numbered from 1, and sheet rows past AllowanceRowCount are not read.
    for (int r = 1; r <= AllowanceRowCount; ++r)
        rows << AllowanceRow{grid_->TextRC(r, 1).trimmed(), grid_->TextRC(r, 2).trimmed(),
                             core::LeadingNumber(grid_->TextRC(r, 3))};
    ui::BusyCursor busy;
    try {
        // The mark changes only when the store succeeds; both failures are reported here and
        // return 9, leaving the old mark.
        mark_ = billing::SaveAllowanceRows(key_, lineNo_, rows, storedRows_);
        return 0;
    } catch (const db::StaleRecord& e) {
        busy.done();
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return 9;
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return 9;
    }
}

// The order matters: ending the edit may still change a cell or add a row, so it comes before the
// rows are gathered. A failed save leaves the dialog open with its entries, and DialogConfirmed is
// set before accept closes it, so a caller finds it true only after a successful store.
void ReceiptAllowanceDialog::confirm() {
    if (!ui::EndSheetEdits(this)) return; // the clerk stays in the cell that refused the entry
    if (SaveAllowanceRows() != 0) return;
    DialogConfirmed = true;
    accept();
}

} // namespace billing
