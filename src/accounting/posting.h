#pragma once
// Automatic vouchers: the one voucher of the transfer journal that a document
// (an order's pricing, a receipt, a payment, a pay run…) keeps under its posting
// key 單號. Every document posts, unposts and rekeys through these routines,
// inside its own save's transaction, so a refusal rolls the whole save back.

#include "db/db.h"
#include "db/text_rule.h"

#include <QString>
#include <QVector>
#include <optional>

namespace accounting {

// One side of a voucher line: an account and a non-zero amount, or nothing.
struct VoucherSide {
    QString code;        // 會計科目; empty for an empty side
    double amount = 0;   // a side whose amount is 0 is written empty (see Posting)
    QString description; // 說明 (debit) or 貸方說明 (credit)
    QString name;        // the account's name as stored; filled when read, ignored when posting
};

struct VoucherLine {
    VoucherSide debit, credit;
};

// The voucher of one document. Lines are numbered NO = 1, 2, … in this order.
struct Posting {
    QString key;  // 單號: the kind's prefix and the document's number ("收" + receipt number)
    QString date; // DATE, and the date a new voucher ID is drawn from (seven-digit ROC date)
    QVector<VoucherLine> lines;
    // The amount of a line's empty side: empty text, or "0" where the document's
    // voucher writes it so (receipts, vendor payments).
    bool zeroOnEmptySide = false;
};

// A posting the journal cannot take; nothing was written and the caller's save
// rolls back. message() says why, naming the voucher or the account.
class PostingRefused : public db::Error {
public:
    using db::Error::Error;
};

// The next voucher ID of a date: the date followed by a four-digit serial, one
// above the highest numeric serial of that date. Throws db::SerialOverflow after
// 9999, PostingRefused for a date that is not a seven-digit ROC date.
QString NewVoucherId(const QString& date);

// Replaces the voucher of `previousKey` (the document's key as stored before this
// save; empty: the posting's own key) by `posting`: header DATE and 單號, lines
// with account names from the chart, each non-empty side referring to the key.
// The replaced voucher's ID is kept, else NewVoucherId(date) is drawn. A posting
// left without lines removes the voucher. Returns the voucher's ID, empty when
// none is left.
// Refused (PostingRefused): debits and credits that differ, an amount without an
// account, an account missing from the chart, and any change to or removal of an
// audited voucher (a re-posting that changes nothing passes and keeps the mark).
QString PostVoucher(const Posting& posting, const QString& previousKey = {});

// A stored text a posting copies into its sides' descriptions (a customer's short name, a
// pay's employee name), judged as the journal's lines take it before anything is written:
// refused naming where the clerk can mend it (db::CopiedTextRefused).
void CheckDescriptionCopied(const QString& text, const db::TextPlace& from);
// The same for the short name of customer `code`, the customer window's 客戶簡稱.
void CheckCustomerNameCopied(const QString& shortName, const QString& code);
// The chart's name of account `code` as a voucher line copies it (借方科目, 貸方科目).
void CheckAccountNameCopied(const QString& name, const QString& code);

// Removes the voucher of a key (its document was deleted or no longer posts).
// Refuses to remove an audited voucher.
void UnpostVoucher(const QString& key);

// A renumbered or redated document: the header's 單號 and DATE, the side
// references and, when `description` is not null, the descriptions of the sides
// that carry the old key. ID, accounts and amounts stay. Refuses when this would
// change an audited voucher.
void RekeyVoucher(const QString& oldKey, const QString& newKey, const QString& date,
                  const QString& description = QString());

// Deletes every voucher line whose header is gone, in the whole journal (for
// maintenance and history deletion; posting removes its own lines by ID).
void SweepOrphanLines();

// The stored voucher of a key (the first by ID when several share it).
struct StoredVoucher {
    QString id, date, key;
    bool audited = false;
    QVector<VoucherLine> lines;
};
std::optional<StoredVoucher> ReadPostedVoucher(const QString& key);

} // namespace accounting
