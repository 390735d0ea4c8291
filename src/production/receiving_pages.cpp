// The query page (four conditions, one list row per receiving line) and the print
// page (the receiving sheets prepared for one, all or a range of records) of
// frm收紙收版作業, and the paper-arrived list button.

#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "production/receiving_window.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace production {

// Sets up both panels. The order of the conditions matters, since the loop below refers to them by
// index.
void ReceivingWindow::buildPages() {
    queryPanel()->setConditions({{QStringLiteral("單　　號"), 10, QStringLiteral("單號:")},
                                 {QStringLiteral("訂單單號"), 10},
                                 {QStringLiteral("客戶名稱"), 20},
                                 {QStringLiteral("印件名稱"), 50}});
    ui::upperKeys(queryPanel()->conditionBox());
    ui::QueryPanel::DateRange range;
    range.defaults = [] {
        // Starts on the first day of the month that TodayMinus60Roc falls in: 1130215 gives
        // 1130201. Being a function, it works out the dates anew at each call.
        return std::make_pair(core::TodayMinus60Roc().left(5) + QStringLiteral("01"), core::MonthEndRoc());
    };
    queryPanel()->addDateRange(range);
    // The date range is offered for the receiving number (0) and the customer name (2), and hidden
    // for the order number (1) and the printed item's name (3).
    for (int i = 0; i < 4; ++i)
        if (auto* o = queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::clicked, this,
                    [this, i] { queryPanel()->setDateRangeShown(i != 1 && i != 3); });

    // Both print buttons prepare the receiving sheets; no layout prints them yet.
    disconnect(printPanel(), &ui::PrintPanel::printRequested, this, nullptr);
    connect(printPanel(), &ui::PrintPanel::printRequested, this, [this] { PrintReceiving(); });
}

// The panel's values are copied into q and the lambda holds its own copy, so later typing does not
// change a query already built.
ui::RecordWindow::QuerySpec ReceivingWindow::BuildQuery() {
    const ReceivingQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryPanel()->dateText(0),
                           queryPanel()->dateText(1)};
    for (int c : {8, 9})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {10, 11, 12})
        listGrid()->setColumnAlignment(c, Qt::AlignCenter);
    // One width for each of the 14 list columns, counted from 0 like the alignments above; columns
    // 0, 12 and 13 get no width.
    return {[q] { return QueryReceivings(q); }, {0, 900, 1000, 900, 2600, 1000, 500, 1050, 500, 500, 500, 500, 0, 0}};
}

void ReceivingWindow::PrintReceiving() {
    SheetRange range;
    // The option number is cast directly, so the values of SheetChoice must follow the order of
    // the panel's options.
    range.choice = SheetChoice(printPanel()->option());
    range.single = printPanel()->singleLabel()->text();
    range.from = printPanel()->rangeBox(0)->text();
    range.to = printPanel()->rangeBox(1)->text();
    QVector<QStringList> rows;
    // The busy cursor lives only inside this block and is gone before any message opens. Only
    // database errors are caught here; rows is declared outside because it is checked afterwards.
    try {
        ui::BusyCursor busy;
        rows = PrepareReceivingSheets(range);
    } catch (const db::Error& e) {
        ui::inform(e.text(), QStringLiteral("印表錯誤"), this);
        return;
    }
    if (rows.isEmpty()) {
        ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
        return;
    }
    ui::inform(QStringLiteral("「收紙收版單」列印功能尚未包含在這個版本中。"), QStringLiteral("訊息"), this);
}

void ReceivingWindow::OpenArrivedList() {
    admin::openWindow(QStringLiteral("frm到紙明細表"), this, QStringLiteral("到紙明細表"));
}

} // namespace production
