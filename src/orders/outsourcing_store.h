#pragma once
// The outsourcing order's rows: this station's copy of the order's item lines in
// the work table 訂單明細報表 (filled, padded to whole pages of five, by the one
// fill routine of that table), with the order date and the contract job's name,
// size and remark.

#include <QString>
#include <QStringList>
#include <QVector>

namespace orders {

// Columns by position, as the outsourcing order reads them: 0 the document key
// (the order number), 1 接單日期, 2 訂單單號, 3 序, 4 印件名稱, 5 完成尺寸, 6 備註,
// 7 項目, 8 內容, 9 數量, 10 單位, 11 單價, 12 金額, 13 廠商代號, 14 廠商簡稱.
// Rows of one order in 序 order; only this station's work table is read.
QVector<QStringList> OutsourcingOrderRows(const QString& orderNo);

} // namespace orders
