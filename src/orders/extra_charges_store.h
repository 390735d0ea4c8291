#pragma once
// Extra charges of an order: 另收1 (訂單收項, free lines) and 另收2 (訂單另收,
// lines priced by colours and runs). One description of the two, the
// differences as data; one save each, in one transaction.

#include "core/money.h"
#include "orders/order_guard.h"
#include "orders/order_locks.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace orders {

enum class ExtraCharges { Receipts /* 另收1 */, Rotary /* 另收2 */ };

// One grid column: heading, Big5 byte limit and its message, key filter mode
// (-1 none), the decimals an ended edit is rounded to (-1 text), whether the
// rounded text keeps its zeros ("0.0" of 正色), and whether the edit reprices the line.
struct ExtraColumn {
    QString heading;
    int maxBytes = 0;
    int keyMode = -1;
    int decimals = -1;
    bool keepZeros = false;
    bool reprices = false;
    QString message() const { return QStringLiteral("最多只可輸入%1個字!").arg(maxBytes); }
};

struct ExtraChargesKind {
    ExtraCharges kind;
    QString windowName, caption, linesTable, textColumn, subtotalColumn;
    QString category, printOrder, voucherPrefix, voucherText;
    QVector<ExtraColumn>
        columns; // grid order; the table's columns carry the same names (but 內容 of 另收1 is 品名)
};
const ExtraChargesKind& ExtraChargesOf(ExtraCharges kind);
// Index of a heading in the kind's columns, -1 when absent.
int ExtraColumnIndex(const ExtraChargesKind& k, const QString& heading);

// A line as grid texts in the kind's column order.
using ExtraLine = QStringList;

// A figure as the grid shows it in the column: rounded to the column's places, a colour count
// keeping them ("2.0"); a text column's text as it is. `figure` is a stored one or one the
// grid has read whole (ui::ReadSheetNumber).
QString ExtraCellText(const ExtraColumn& c, const QString& figure);
// The amount of a line as cell text: 另收1 數量 × 單價 × percent / 100 to whole
// units; 另收2 單價 × colours × 台數 × 數量 (colours when not 0, the others when
// ≥ 1) to whole units, then × percent / 100 to cents.
QString ExtraLineAmount(ExtraCharges kind, const ExtraLine& line, double pricePercent);
core::Exact ExtraTotal(ExtraCharges kind, const QVector<ExtraLine>& lines);

struct StoredExtraCharges {
    QString subtotal; // the order's 另收小計, as number text ("0" when none)
    QVector<ExtraLine> lines;
    OrderSnapshot asLoaded; // subtotal and lines as stored, for the save to compare
};
StoredExtraCharges ReadExtraCharges(ExtraCharges kind, const QString& orderNo);
// The contract-job item lines as 另收1 lines (金額 into 小計 unchanged).
QVector<ExtraLine> ReadContractLinesAsExtra(const QString& orderNo);
// The unit phrases (類別 "G-單位") by 代號: 內容.
QStringList ReadUnitPhrases();

// Replaces the kind's lines, subtotal, billing lines and voucher of an order in
// one transaction, after the audited lock and right judged from the stored
// order (PricingRefused). Blank rows at the end are left out. A number cell that holds
// no number, or a negative where the cell takes no minus, is refused before anything
// is written (core::AmountRefused naming its row and column). Tax from the
// customer's stored rate; the voucher balances with decimals too. With
// `asLoaded` the stored subtotal and lines are compared first (db::StaleRecord
// when another station changed them) and the copy then becomes what was
// stored. A changed total of an order a receipt settled or an invoice names
// is refused (OrderSettled), and so is a total that leaves the month billed
// less than it received.
void SaveExtraCharges(ExtraCharges kind, const QString& orderNo, const QVector<ExtraLine>& lines,
                      const QString& workDate, const OrderLockInputs& locks,
                      OrderSnapshot* asLoaded = nullptr);

} // namespace orders
