/*
 * Exports customers' unpaid totals to a one-sheet workbook and builds the dialog that starts the
 * export. On confirmation the dialog's callback first refills the month totals, then calls
 * WriteReceivablesWorkbook, which loads the rows and saves the file. The callback passes the
 * number of rows back to the dialog, or -1 when the refill failed and its message was shown.
 */
#include "maintenance/receivables_workbook.h"

#include "billing/receivable_rebuild.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "maintenance/receivables_workbook_store.h"
#include "office/desktop.h"
#include "office/workbook.h"
#include "ui/export_dialog.h"
#include "ui/messages.h"

#include <QDir>
#include <memory>

namespace maintenance {

int WriteReceivablesWorkbook(const QString& path) {
    const std::vector<UnpaidCustomer> rows = LoadUnpaidCustomers();
    if (rows.empty()) return 0;
    office::Workbook book(path);
    office::Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
    s.setColumnWidth(0, 2, 15);
    s.format(office::Sheet::range(QStringLiteral("A1:C1")), [](office::Style& st) {
        st.align = office::HAlign::Center;
        st.valign = office::VAlign::Center;
    });
    s.setText(0, 0, QStringLiteral("客戶代號"));
    s.setText(0, 1, QStringLiteral("客戶簡稱"));
    s.setText(0, 2, QStringLiteral("未收金額"));
    // Row 0 holds the headings, so data starts at 1 and row - 1 is the count returned: three
    // customers leave row at 4 and give 3.
    int row = 1;
    for (const UnpaidCustomer& c : rows) {
        s.setText(row, 0, c.code); // text: codes keep their leading zeros
        s.setText(row, 1, c.name);
        s.setNumber(row, 2, c.unpaid);
        ++row;
    }
    // One centimetre in inches (1 / 2.54).
    const double cm = 0.393700787401575;
    s.setMargins(cm, cm, cm, cm);
    s.setHeaderFooterMargins(0, 0);
    book.save();
    return row - 1;
}

QString defaultReceivablesWorkbookPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("QUELM明細表-") + core::TodayRoc() + QStringLiteral(".xlsx"));
}

QWidget* createReceivablesWorkbookDialog(QWidget* parent) {
    ui::ExportTexts texts;
    texts.objectName = QStringLiteral("frm系統維護作業_轉Excel");
    texts.caption = QStringLiteral("轉Excel");
    texts.heading = QStringLiteral("將客戶未收款轉成Excel檔格式");
    texts.defaultPath = defaultReceivablesWorkbookPath();
    // The callback is made before the dialog exists, yet its message box needs the dialog as
    // parent; this shared slot is filled once the dialog is constructed.
    auto owner = std::make_shared<QWidget*>(nullptr);
    auto* dialog = new ui::ExportDialog(
        texts,
        [owner](const QString& path, bool) {
            try {
                billing::RefillCustomerMonthTotals();
            } catch (const db::Error& e) {
                ui::error(e.text(), QStringLiteral("處理收款資料錯誤"), *owner);
                return -1;
            }
            return WriteReceivablesWorkbook(path);
        },
        parent);
    *owner = dialog;
    return dialog;
}

} // namespace maintenance
