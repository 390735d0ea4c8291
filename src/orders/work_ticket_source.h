#pragma once
// Where the work tickets and labels read their rows: the views 工作傳票_半張 and
// 標示單 (one row per order), and the full-sheet rows joined with this station's
// 訂單明細報表 (store SQL on the connection that filled it, never a view).

#include "orders/order_detail_report.h"

#include <QString>
#include <QVariantList>

namespace db {
class SchemaRegistry;
}
namespace report {
class Report;
}

namespace orders::tickets {

enum class TicketSource {
    FullSheet, // 工作傳票_全張: each order's ten work-table rows, by 訂單單號 and 序
    HalfSheet, // 工作傳票_半張
    Labels,    // 標示單
};

struct SourceQuery {
    QString sql;
    QVariantList args;
};
// The rows of the source in the range, sorted as the layouts print them.
SourceQuery TicketRows(TicketSource source, const PrintRange& range);
// Whether the range finds a row (the print's check before anything is laid out).
bool HasTicketRows(TicketSource source, const PrintRange& range);

// Hands a layout its rows, read whole first: the look-ups a ticket makes while it
// is laid out run on this connection, where PostgreSQL would drop a result still
// being read. The full sheet joins each order's row to its work-table rows here.
void LoadTicketRows(report::Report& layout, TicketSource source, const PrintRange& range);

void registerWorkTicketViews(db::SchemaRegistry& registry);

} // namespace orders::tickets
