/*
 * Runs the monthly summary query and streams its rows through a block writer into a one-sheet
 * workbook. The query is the one the printed summary uses, so both select and order rows alike.
 */
#include "billing/ar_monthly_export.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "office/desktop.h"
#include "office/monthly_blocks.h"
#include "office/workbook.h"

#include <QDir>

namespace billing {

QString DefaultMonthlySummaryPath() {
    return QDir(office::defaultFolder())
        .filePath(QStringLiteral("每月請款總表-%1.xlsx").arg(core::TodayRoc()));
}

int ExportMonthlySummary(const MonthlySummaryFilter& filter, const QString& companyName,
                         const QString& path) {
    QVariantList args;
    QSqlQuery q = db::exec(MonthlySummarySql(filter, args), args);
    // Leaving before the Workbook is created is what keeps an empty result from touching the file
    // at path. The row fetched here is the first one written, hence the do-while below.
    if (!q.next()) return 0;
    const QSqlRecord rec = q.record();
    const int month = rec.indexOf(QStringLiteral("請款年月")), code = rec.indexOf(QStringLiteral("客戶代號")),
              name = rec.indexOf(QStringLiteral("客戶簡稱")), total = rec.indexOf(QStringLiteral("合計")),
              tax = rec.indexOf(QStringLiteral("稅額")), gross = rec.indexOf(QStringLiteral("總計"));
    office::Workbook book(path);
    office::MonthlyBlockLayout layout;
    layout.company = companyName;
    layout.title = QStringLiteral("每月請款總表");
    layout.monthCaption = QStringLiteral("請款年月:");
    // Nine captions pair with nine widths by position. The last four columns get no values from
    // the rows.
    layout.captions = {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("合計"),
                       QStringLiteral("稅額"),     QStringLiteral("總計"),     QStringLiteral("實收金額"),
                       QStringLiteral("差  異"),   QStringLiteral("票  期"),   QStringLiteral("備  註")};
    layout.widths = {10, 14, 10, 10, 10, 10, 8, 8, 9};
    layout.infoColumn = 7;
    layout.printDate = core::TodayRocSlashed();
    office::MonthlyBlockWriter w(book.addSheet(QStringLiteral("Sheet1")), layout);
    int rows = 0;
    do {
        // Text cells keep a code's leading zeros, as the apostrophe did in Excel.
        w.add(db::text(q, month), db::text(q, code), db::text(q, name), core::AmountValue(q.value(total)),
              core::AmountValue(q.value(tax)), core::AmountValue(q.value(gross)));
        ++rows;
    } while (q.next());
    // finish must come before save, so that whatever it still writes to the sheet reaches the
    // file.
    w.finish();
    book.save();
    return rows;
}

} // namespace billing
