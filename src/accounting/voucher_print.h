#pragma once
// Voucher print rows: the station's work table 傳票報表 (one row per posted side,
// then blank rows up to whole pages) and 傳票查詢_轉帳 over it, the rows the two
// voucher layouts are fed. Cash vouchers fill the same table through FillPrintRows.

#include <QString>
#include <QStringList>
#include <QVector>

namespace accounting {

// One side of a voucher as it prints; an empty code means the side is not printed.
struct PrintSide {
    QString code, name, text, amount;
    bool credit = false;
};

// The 序 of a voucher's rows. Debits first (transfer vouchers): debit sides 1, 2, …
// in line order, credit sides n + K, blank rows n + K + 100 (n counting the voucher's
// rows so far), K = 200, or the side count rounded up to hundreds when a voucher has
// more than 200 sides, so the rows sort debits, credits, blanks for every voucher.
// In the given order (cash vouchers, whose cash side stands before or after the
// lines): 1, 2, … through every side, one without a code too, and on through the
// blank rows, no gaps.
enum class PrintRowOrder { DebitsFirst, AsGiven };
struct PrintRow {
    int seq = 0;
    PrintSide side; // empty on a blank row
};
QVector<PrintRow> VoucherPrintRows(const QVector<PrintSide>& sides, int linesPerPage,
                                   PrintRowOrder order = PrintRowOrder::DebitsFirst);

// Writes a voucher's rows into this station's 傳票報表 (inside the caller's transaction).
void FillPrintRows(const QString& voucherNumber, const QVector<PrintSide>& sides, int linesPerPage,
                   PrintRowOrder order = PrintRowOrder::DebitsFirst);
// The same for many vouchers, many rows to a statement.
struct PrintVoucher {
    QString number;
    QVector<PrintSide> sides;
};
void FillPrintRows(const QVector<PrintVoucher>& vouchers, int linesPerPage,
                   PrintRowOrder order = PrintRowOrder::DebitsFirst);

enum class VoucherPrintChoice { Single, All, Range };

// Empties 傳票報表 and fills it with the chosen transfer vouchers in one transaction,
// then reads 傳票查詢_轉帳 sorted by voucher number and 序: thirteen texts a row
// (company name, three unused, voucher number, date, code, name, description,
// debit, credit, debit total, credit total). Empty when no voucher was chosen.
QVector<QStringList> FillTransferVoucherPrint(VoucherPrintChoice choice, const QString& single,
                                              const QString& from, const QString& to, int linesPerPage);
// 傳票查詢_轉帳 over the rows now in 傳票報表.
QVector<QStringList> TransferVoucherPrintQuery();

} // namespace accounting
