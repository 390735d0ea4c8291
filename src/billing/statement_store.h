#pragma once
// The statement run's reads: the one bound query of a request, and the settings,
// letterheads and remark a run prints with.

#include "billing/statement_request.h"
#include "db/list_rows.h"

#include <QHash>
#include <QSqlQuery>
#include <QVector>
#include <optional>

namespace billing {

// Every column of 代工請款明細 or 頭手請款明細 (in the view's own order) for the
// request's range, customers and unbilled filter, in statement order: customer,
// month, the chosen date (or the customer's order number first), order, lines.
// Throws db::Error.
db::ListRows StatementRows(const StatementRequest& request);
// The same rows as a query that has run, to be read row by row.
QSqlQuery StatementQuery(const StatementRequest& request);

// The select of the view 代工請款明細. With `monthRange` it holds two "?", the first and
// last billing month, and reads the month's lines from the month's index; the columns and,
// for those months, the rows are the view's.
// Without `withCustomers` the customer's fields (StatementCustomerFields) are left null
// and 客戶資料 is not joined: a reader that fills them per customer.
QString PrintingStatementLinesSql(bool monthRange, bool withCustomers = true);
// The columns of 代工請款明細 that come from the customer's row.
QStringList StatementCustomerFields();

// Fills the request's settings, both letterheads, system text and remark from
// 請款單設定, 公司基本資料, 公司基本資料1 and 請款備註預設. A table without a row
// gives empty texts and the default margins: nothing carries over from a run
// before. Throws db::Error.
void LoadStatementTexts(StatementRequest& request);

} // namespace billing

namespace billing {

// --- Range checks of the selection windows ---------------------------------

// A month box: four digits get a leading zero; valid when the month of a valid
// ROC date (an empty box is not). Pads `month` in place.
bool CheckStatementMonth(QString& month);
// A date box: six digits get a leading zero; valid when empty or a valid ROC date.
bool CheckStatementDate(QString& date);

// --- Statement print settings (請款單設定) ----------------------------------

// The dialog's view of the row; nullopt when the table has none.
struct StatementSettingsRow {
    bool arrangement1 = true; // 設定 "1"
    bool noSystemText = false;
    QString marginTop, marginBottom; // number texts, "0" for an empty field
    bool operator==(const StatementSettingsRow&) const = default;
};
std::optional<StatementSettingsRow> ReadStatementSettings(); // throws db::Error

// Highest margin accepted: half of the half sheet, the smallest statement page.
inline constexpr int kMaxStatementMargin = 3960;
// The refusal of a margin text, or empty when it is fine (digits, 0 … kMaxStatementMargin).
QString StatementMarginRefusal(const QString& margin);
// Replaces the row in one transaction; a failure keeps the old row. Throws db::Error;
// db::StaleRecord when the stored row is no longer `asLoaded` (what the dialog read).
void SaveStatementSettings(const StatementSettingsRow& row,
                           const std::optional<std::optional<StatementSettingsRow>>& asLoaded = std::nullopt);

// --- Default remark (請款備註預設) -----------------------------------------

QString ReadStatementRemark(); // throws db::Error
// One transaction, trimmed; throws db::Error, db::StaleRecord when the stored
// remark is no longer `asLoaded`.
void SaveStatementRemark(const QString& text, const std::optional<QString>& asLoaded = std::nullopt);

// --- Customer statement notes (客戶請款說明) --------------------------------

struct StatementNote {
    QString month, text;
    bool operator==(const StatementNote&) const = default;
};
inline constexpr int kNoteMonthBytes = 5;
inline constexpr int kNoteTextBytes = 255;

QVector<StatementNote> ReadStatementNotes(const QString& customer); // by month; throws db::Error
bool HasStatementNotes(const QString& customer);                    // throws db::Error

// A month cell as the notes grid accepts it: padded, or nullopt when it is no month.
std::optional<QString> AcceptNoteMonth(const QString& text);
// A note cut to 255 Big5 bytes without splitting a character; `cut` tells whether it was.
QString AcceptNoteText(const QString& text, bool* cut);

// Thrown by SaveStatementNotes; the old notes are kept.
struct NoteRefused {
    QString message; // "請款年月重複!" or "請款年月輸入錯誤!"
};
// Replaces the customer's notes in one transaction. Throws NoteRefused or db::Error;
// db::StaleRecord when the stored notes are no longer `asLoaded`.
void SaveStatementNotes(const QString& customer, const QVector<StatementNote>& notes,
                        const std::optional<QVector<StatementNote>>& asLoaded = std::nullopt);

// --- The two look-ups of every statement -----------------------------------

// 前期未收 (the 未收金額 of 訂單未銷明細 summed over the customer's earlier months)
// and the note of each statement of a row set, read in one pass for the run.
struct StatementExtras {
    QHash<QString, double> previousUnpaid; // key: StatementKey(code, month)
    QHash<QString, QString> notes;
    double unpaidBefore(const QString& code, const QString& month) const;
    QString noteOf(const QString& code, const QString& month) const;
};
QString StatementKey(const QString& code, const QString& month);
// Throws db::Error: a run stops rather than print without them.
StatementExtras LoadStatementExtras(const StatementRequest& request, const db::ListRows& rows);

} // namespace billing
