#pragma once
// The invoice print run: which invoices a choice means, their lines padded to
// whole forms of four in this connection's 發票明細報表, the rows the form
// layouts print, the per-station margins (發票設定) and the printed mark.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace invoices {

inline constexpr int kFormRows = 4;

// One invoice ("-8" style single) or a range of numbers, both ends included.
struct PrintChoice {
    QString from, to; // single: from == to
    static PrintChoice single(const QString& number) { return {number.trimmed(), number.trimmed()}; }
};

// The columns the form layouts read, in the order of 發票列印作業查詢, then 序.
QStringList InvoiceFormColumns();

struct InvoicePrintRun {
    QStringList numbers;        // the non-void invoices of the choice, in number order
    QVector<QVariantList> rows; // InvoiceFormColumns(), four rows per form
};
// Empties and fills this connection's 發票明細報表 for the non-void invoices of
// the choice (one transaction) and reads the form rows back. Marks nothing:
// an empty run means "查無任何資料!".
InvoicePrintRun PrepareInvoicePrint(const PrintChoice& choice);
// After the job reached the printer: 列印 = "Y" on those stored invoices that
// are still not void, in one transaction. Returns how many were marked.
int MarkInvoicesPrinted(const QStringList& numbers);

// The letterhead of the first 公司基本資料 row (empty texts without one).
struct Letterhead {
    QString name, address, phone, fax, taxId, taxRegistration;
};
Letterhead ReadLetterhead();
// A name of 20 characters or more gets a blank after its 19th, for the two-line layouts.
QString SplitCompanyName(const QString& name);

// Margins and layout family of one station's printer.
struct InvoiceMargins {
    QString top = QStringLiteral("400"), left = QStringLiteral("200");
    QString family = QStringLiteral("1"); // "2": the newer layouts (Win XP)
};
// This station's row, else the row without a station (older databases), else the defaults.
InvoiceMargins LoadInvoiceMargins(const QString& station);
// Replaces this station's row in one transaction; other stations keep theirs.
void SaveInvoiceMargins(const QString& station, const InvoiceMargins& margins);
// A margin text in twips; empty or unreadable: `fallback`.
int MarginTwips(const QString& text, int fallback);
// The station key of this PC's margins.
QString MarginStation();

} // namespace invoices
