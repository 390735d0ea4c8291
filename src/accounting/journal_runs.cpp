/*
 * Marks vouchers as audited for a range of months and cashes the cheques that are due, each run in
 * a transaction of its own. The audit updates three voucher tables by the month of their dates.
 * The cashing run first reads and locks the due cheques of both kinds, then posts a voucher for
 * each and marks it cashed. A ChequeKind supplies the table, columns and wording, so the same
 * functions serve received and issued cheques. Leaving either run by an exception skips the
 * commit.
 */
#include "accounting/journal_runs.h"

#include "accounting/posting.h"
#include "core/rocdate.h"

#include <QSqlQuery>

namespace accounting {

namespace {

// The table and column names go into the SQL text as identifiers, so they must be fixed names like
// these; codes, dates and numbers are bound as values.
struct ChequeKind {
    const char* table;
    const char* number;
    const char* partnerTable;
    const char* partnerCode;
    const char* partnerName;
    // Put before the document number to form the voucher's key, so a receipt and a payment both
    // numbered A01 stay apart as 收兌A01 and 付兌A01.
    const char* prefix;
    bool received;
    const char* document; // as the messages name one: 收款單「…」
};

const ChequeKind kReceivedCheques{"收款銷帳資料", "銷帳單號", "客戶資料", "客戶代號",
                                  "客戶簡稱",     "收兌",     true,       "收款單"};
const ChequeKind kIssuedCheques{"付款銷帳資料", "付款單號", "廠商資料", "廠商代號",
                                "廠商簡稱",     "付兌",     false,      "付款單"};

// A cheque with an amount, not cashed yet.
const char* const kOpenCheque = R"(COALESCE("支票金額", 0) <> 0 AND TRIM(COALESCE("已兌現", '')) <> 'Y')";

QString partnerShortName(const ChequeKind& k, const QString& code) {
    // A cheque without a partner code gets an empty name, and no query is made.
    if (code.isEmpty()) return {};
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(db::ident(QString::fromUtf8(k.partnerName)),
                               db::ident(QString::fromUtf8(k.partnerTable)),
                               db::ident(QString::fromUtf8(k.partnerCode))),
                      {code})
        .toString()
        .trimmed();
}

struct DueCheque {
    QString number, partner, due, bank;
    double amount;
};

// The kind's open cheques due by `limit`, locked: a payment or receipt saved meanwhile
// waits, and so does a second run, which then finds them cashed. What is posted is
// the amount that is marked cashed.
QVector<DueCheque> dueCheques(const ChequeKind& k, const QString& limit) {
    // Dates are compared as text, which follows the calendar only when both sides have the same
    // length, so the limit must already be padded to seven digits. Blank due dates are excluded
    // explicitly, as an empty text would sort before any limit.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1, %2, "支票金額", TRIM("到期日"), TRIM(COALESCE("會計科目代號", ''))
        FROM %3 WHERE %4 AND TRIM(COALESCE("到期日", '')) <> '' AND TRIM("到期日") <= ? ORDER BY %1)")
                .arg(db::ident(QString::fromUtf8(k.number)), db::ident(QString::fromUtf8(k.partnerCode)),
                     db::ident(QString::fromUtf8(k.table)), QString::fromUtf8(kOpenCheque)) +
            db::forUpdate(),
        {limit});
    QVector<DueCheque> due;
    // The amount is the third column of the query but the last field of the struct, hence the
    // order 0, 1, 3, 4, 2.
    while (q.next())
        due << DueCheque{db::text(q, 0), db::text(q, 1), db::text(q, 3), db::text(q, 4), db::val(q.value(2))};
    return due;
}

// Must run inside the transaction in which dueCheques locked these rows. Every voucher gets the
// date passed in, not the cheque's due date.
int cashKind(const ChequeKind& k, const QVector<DueCheque>& due, const QString& today) {
    const QString table = db::ident(QString::fromUtf8(k.table));
    const QString number = db::ident(QString::fromUtf8(k.number));
    for (const DueCheque& c : due) {
        // A cheque that names no account of its own is posted to 1102.
        const QString bank = c.bank.isEmpty() ? QStringLiteral("1102") : c.bank;
        const QString name = partnerShortName(k, c.partner);
        // The description copies the partner's short name and the cheque's due date.
        CheckDescriptionCopied(name, db::masterTextPlace(QString::fromUtf8(k.partnerTable), c.partner,
                                                         QString::fromUtf8(k.partnerName)));
        CheckDescriptionCopied(c.due, {QString::fromUtf8(k.document), c.number, 0, QStringLiteral("到期日")});
        const QString text = name + QStringLiteral("兌現 ( ") + c.due + QStringLiteral(" ) ");
        const VoucherSide bankSide{bank, c.amount, text, {}};
        const VoucherSide notes{
            k.received ? QStringLiteral("1202") : QStringLiteral("2203"), c.amount, text, {}};
        Posting p{QString::fromUtf8(k.prefix) + c.number, today, {}};
        // Both sides carry the full amount and only their order differs. A received cheque of 1000
        // gives the bank account first and 1202 second; an issued one gives 2203 first and the
        // bank account second.
        p.lines << (k.received ? VoucherLine{bankSide, notes} : VoucherLine{notes, bankSide});
        PostVoucher(p);
        // The mark takes the cheque out of kOpenCheque, so a later run does not post it again.
        db::exec(QStringLiteral("UPDATE %1 SET \"已兌現\" = 'Y' WHERE %2 = ?").arg(table, number),
                 {c.number});
    }
    return int(due.size());
}

// Uses the same condition as the run but without the due date, so cheques not due yet are counted
// too.
int openCheques(const ChequeKind& k) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                          .arg(db::ident(QString::fromUtf8(k.table)), QString::fromUtf8(kOpenCheque)))
        .toInt();
}

} // namespace

bool IsAuditMonth(const QString& month) {
    // The month is tested through its first day: "11313" becomes "1131301", which is no date. The
    // length is checked as well, because "9901" would become "990101", a six-digit date.
    return month.size() == 5 && core::CheckRocDate(month + QStringLiteral("01")) == 0;
}

void AuditMonths(const QString& fromMonth, const QString& toMonth) {
    const QString from = fromMonth.trimmed(), to = toMonth.trimmed();
    const QString message = QStringLiteral("「年月」日期輸入錯誤！");
    // Both months are checked before the transaction opens. When both are wrong, the first one is
    // reported.
    if (!IsAuditMonth(from))
        throw VoucherRefused(message, QStringLiteral("錯誤"), true, QStringLiteral("txt年月_起"));
    if (!IsAuditMonth(to))
        throw VoucherRefused(message, QStringLiteral("錯誤"), true, QStringLiteral("txt年月_末"));
    db::Transaction tx;
    // Each table is paired with its own date column. The first five characters are compared as
    // text, so 11301 to 11303 takes in 1130331 and leaves out 1130401.
    for (auto [table, date] : {std::pair{"轉帳傳票作業", "DATE"}, std::pair{"現金收入資料", "異動日期"},
                               std::pair{"現金支出資料", "異動日期"}})
        db::exec(QStringLiteral(
                     "UPDATE %1 SET \"審單\" = 'V' WHERE SUBSTR(%2, 1, 5) >= ? AND SUBSTR(%2, 1, 5) <= ?")
                     .arg(db::ident(QString::fromUtf8(table)), db::ident(QString::fromUtf8(date))),
                 {from, to});
    tx.commit();
}

QString CashingMessage(const CashingResult& r) {
    return QStringLiteral("處理完畢，共 %1 張支票兌現，剩餘 %2 張支票未兌現!!")
        .arg(r.cashed)
        .arg(r.remaining);
}

CashingResult CashCheques(const QString& limit) {
    QString d = limit.trimmed();
    if (d.isEmpty()) throw VoucherRefused(QStringLiteral("請輸入「到期日」！"), QStringLiteral("訊息"), true);
    if (core::CheckRocDate(d) != 0)
        throw VoucherRefused(QStringLiteral("「到期日」日期輸入錯誤!"), QStringLiteral("錯誤"), true);
    // A six-digit date compares as text with seven-digit due dates only once padded.
    core::PadRocDate(d, 7);
    CashingResult r;
    // Read once, so all vouchers of a run carry the same date even if it passes midnight.
    const QString today = core::TodayRoc();
    {
        db::Transaction tx;
        // Every cheque locked before the first voucher takes the journal's number lock,
        // which the savers of payments and receipts take after their own rows.
        const QVector<DueCheque> received = dueCheques(kReceivedCheques, d);
        const QVector<DueCheque> issued = dueCheques(kIssuedCheques, d);
        r.cashed = cashKind(kReceivedCheques, received, today);
        r.cashed += cashKind(kIssuedCheques, issued, today);
        tx.commit();
    }
    // Counted after the commit, so the cheques just cashed are no longer included, while one saved
    // by someone else in the meantime is.
    r.remaining = openCheques(kReceivedCheques) + openCheques(kIssuedCheques);
    return r;
}

} // namespace accounting
