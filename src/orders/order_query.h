#pragma once
// The order query screen's list: one condition, a date range for most, six
// filters, two column layouts, sorted newest first. Read from the view 訂單查詢畫面.

#include "db/list_rows.h"

#include <QString>
#include <QVector>

namespace orders {

struct OrderQuery {
    // 0 訂單單號, 1 客戶名稱, 2 印件名稱, 3 開數, 4 車別, 5 客戶單號, 6 版號
    int condition = 0;
    QString text;     // the search text, or the chosen size or press for 3 and 4
    QString from, to; // order dates, 7-digit ROC; not used by 5 and 6
    bool finished = false, unfinished = false, unaudited = false, unpriced = false, unbilled = false,
         billed = false;
    bool secondLayout = false; // 查詢2: the customer's order number second
    bool amountColumn = false; // the pricing right shows 金額
    bool byNumberOnly = false; // Setting6 "2": by order number alone
};

enum class ColumnAlign { Left, Centre, Right };

struct OrderQueryResult {
    db::ListRows rows;   // the last column is H訂單單號
    int count = 0;       // rows found (more may be read on as the list scrolls)
    QVector<int> widths; // twips; 0 hides
    QVector<ColumnAlign> alignments;
};

// Runs the query; the first `pageRows` rows are read at once, the rest on demand.
OrderQueryResult RunOrderQuery(const OrderQuery& query, int pageRows = 200);

} // namespace orders
