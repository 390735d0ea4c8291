/*
 * Checks a write-off document's entries before it is saved, and keeps the months of the ledger in
 * step with what the documents settle. The check judges only the strings and the flag it is given
 * and touches no database. The two ledger functions run through db::exec, on the calling thread's
 * connection and inside its open transaction: AddToLedgerMonth moves one month by a difference,
 * while WrittenOffByMonth works the figures out afresh from the document lines.
 */
#include "core/writeoff.h"

#include "core/rocdate.h"
#include "db/db.h"

#include <QSqlQuery>

namespace core {

// The first test that fails returns, so the clerk gets one message at a time and a later test can
// rely on the earlier ones: `date` is known not to be blank when CheckRocDate sees it. A blank due
// date has no test of its own and is left to CheckRocDate.
std::optional<WriteOffCheck> CheckWriteOffEntries(const QString& number, const QString& partyName,
                                                  const QString& date, const QString& dueDate,
                                                  bool anythingWritten, const WriteOffWords& words) {
    const QString error = QStringLiteral("錯誤");
    if (number.trimmed().isEmpty())
        return WriteOffCheck{QStringLiteral("「%1」欄位不可為空白!").arg(words.numberCaption), error,
                             words.numberField};
    if (partyName.trimmed().isEmpty() || date.trimmed().isEmpty())
        return WriteOffCheck{QStringLiteral("「%1」、「日期」欄位不可為空白!").arg(words.partyCaption), error,
                             words.partyField};
    if (CheckRocDate(date.trimmed()) == 9)
        return WriteOffCheck{QStringLiteral("「日期」日期輸入錯誤!"), error, QStringLiteral("txt日期"), true};
    if (CheckRocDate(dueDate.trimmed()) == 9)
        return WriteOffCheck{QStringLiteral("「到期日」日期輸入錯誤!"), error, QStringLiteral("txt到期日"), true};
    if (!anythingWritten) return WriteOffCheck{words.nothingWritten, QStringLiteral("警告"), {}, true};
    return std::nullopt;
}

std::optional<Exact> AddToLedgerMonth(const MonthLedger& ledger, const QString& party, const QString& month,
                                      const Exact& delta) {
    const QString where = QStringLiteral(R"( FROM %1 WHERE %2 = ? AND "請款年月" = ?)")
                              .arg(db::ident(ledger.table), db::ident(ledger.partyColumn));
    // The lambda ends the query before the UPDATE below runs. An invalid QVariant means no row; a
    // row whose amount is NULL counts as 0 through COALESCE and is updated.
    const QVariant stored = [&]() -> QVariant {
        QSqlQuery q = db::exec(QStringLiteral("SELECT COALESCE(%1, 0)").arg(db::ident(ledger.amountColumn)) +
                                   where + db::forUpdate(),
                               {party, month});
        return q.next() ? q.value(0) : QVariant();
    }();
    if (!stored.isValid()) return std::nullopt;
    const Exact now = Exact::stored(stored) + delta;
    db::exec(QStringLiteral(R"(UPDATE %1 SET %2 = ? WHERE %3 = ? AND "請款年月" = ?)")
                 .arg(db::ident(ledger.table), db::ident(ledger.amountColumn), db::ident(ledger.partyColumn)),
             {now.toDouble(), party, month});
    return now;
}

QHash<std::pair<QString, QString>, ExactSum> WrittenOffByMonth(const WriteOffTables& t) {
    QHash<std::pair<QString, QString>, ExactSum> out;
    QSqlQuery lines = db::exec(QStringLiteral(R"(SELECT TRIM(h.%1), TRIM(d."請款年月"), d."本次沖帳", d."折讓金額"
        FROM %2 d JOIN %3 h ON h.%4 = d.%4)")
                                   .arg(db::ident(t.partyColumn), db::ident(t.lines), db::ident(t.heads),
                                        db::ident(t.number)));
    while (lines.next()) {
        // The first line of a month creates its sum and later ones add to it: lines of 300 + 20
        // and 100 + 0 give 420.
        ExactSum& sum = out[{lines.value(0).toString(), lines.value(1).toString()}];
        sum.addStored(lines.value(2));
        sum.addStored(lines.value(3));
    }
    return out;
}

} // namespace core
