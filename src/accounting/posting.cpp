/*
 * Writes, replaces, renumbers and removes the journal vouchers of a document, found by its key in
 * 單號. A posting is cleaned up, checked to balance and given the chart's account names; the
 * vouchers stored under its key are then left alone if they match, or deleted and written anew. A
 * voucher is a header row with numbered detail rows, joined by ID. One marked V in 審單 counts as
 * audited, and a change to it is refused with PostingRefused before the first write.
 */
#include "accounting/posting.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/decimal.h"
#include "db/numbering.h"

#include <QMap>
#include <cmath>
#include <QSqlQuery>
#include <QStringList>

namespace accounting {

namespace {

QString trimmed(const QVariant& v) {
    return v.toString().trimmed();
}

const QString kLines = QStringLiteral("轉帳傳票作業明細");

const QString& lineColumns() {
    // The order is shared: insertVoucher fills its rows in it and readLines picks values by
    // position. Each side has five columns: code, name, amount, reference and description, the
    // plain 說明 being the debit side's.
    static const QString columns = QStringLiteral(
        R"("借方代號", "借方科目", "借方金額", "借方單號", "說明", "貸方代號", "貸方科目", "貸方金額", "貸方單號", "貸方說明")");
    return columns;
}

// Lines as written: a side with no amount has no account and no reference.
QVector<VoucherLine> normalisedLines(const Posting& p) {
    QVector<VoucherLine> out;
    // Counting from 1 gives the line number shown in a refusal, which is the caller's numbering
    // before empty lines are dropped.
    for (qsizetype no = 1; no <= p.lines.size(); ++no) {
        VoucherLine line = p.lines[no - 1];
        for (auto [side, caption] : {std::pair{&line.debit, "借方"}, std::pair{&line.credit, "貸方"}}) {
            side->code = side->code.trimmed();
            // A name supplied by the caller is dropped; nameAccounts takes it from the chart.
            side->name.clear();
            // An amount with no decimal form (beyond 10^20) could not be summed to balance.
            if (!std::isfinite(side->amount) || !db::decimalFromDouble(side->amount))
                throw PostingRefused(QStringLiteral("傳票「%1」第 %2 行的%3金額不是正確的數字!")
                                         .arg(p.key)
                                         .arg(no)
                                         .arg(QString::fromUtf8(caption)));
            // A zero amount wipes the whole side, code and description included. A line with debit
            // 1101 at 0 and credit 4101 at 500 keeps its credit side alone; one with 0 on both
            // sides is left out below.
            if (side->amount == 0)
                *side = {};
            else if (side->code.isEmpty())
                throw PostingRefused(QStringLiteral("傳票「%1」第 %2 行的%3金額沒有會計科目!")
                                         .arg(p.key)
                                         .arg(no)
                                         .arg(QString::fromUtf8(caption)));
        }
        if (!line.debit.code.isEmpty() || !line.credit.code.isEmpty()) out << line;
    }
    return out;
}

// Sum of amounts on their decimal digits, so 0.1 + 0.2 balances 0.3.
QString total(const QVector<VoucherLine>& lines, VoucherSide VoucherLine::*side) {
    db::Decimal sum;
    for (const VoucherLine& l : lines) {
        const auto a = db::decimalFromDouble((l.*side).amount);
        const auto s = a ? db::decimalAdd(sum, *a) : std::nullopt;
        if (!s) return QString::number((l.*side).amount, 'g', 17); // no amount is this large
        sum = *s;
    }
    return db::decimalText(sum);
}

void checkBalanced(const Posting& p, const QVector<VoucherLine>& lines) {
    // The voucher has to balance as a whole, not line by line: debit 1101 at 1000 against credits
    // 4101 at 952 and 2201 at 48 passes with 1000 on both sides. A posting without lines passes
    // too, and PostVoucher treats it as a removal.
    const QString debit = total(lines, &VoucherLine::debit);
    const QString credit = total(lines, &VoucherLine::credit);
    if (debit != credit)
        throw PostingRefused(
            QStringLiteral("傳票「%1」借貸不合 (借方 %2, 貸方 %3), 不能儲存!").arg(p.key, debit, credit));
}

// Fills in the chart's names; refuses when an account is missing.
void nameAccounts(const Posting& p, QVector<VoucherLine>& lines) {
    QStringList codes;
    for (const VoucherLine& l : lines)
        for (const VoucherSide* s : {&l.debit, &l.credit})
            if (!s->code.isEmpty() && !codes.contains(s->code)) codes << s->code;
    // Without codes the IN list would be empty, which PostgreSQL does not accept.
    if (codes.isEmpty()) return;
    QStringList marks;
    QVariantList args;
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        args << c;
    }
    QMap<QString, QString> names;
    // Held until the posting's transaction ends, against a change of the code or a delete.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "會計科目", "科目名稱" FROM "會計科目資料" WHERE "會計科目" IN (%1))")
                .arg(marks.join(QStringLiteral(", "))) +
            db::forKeyShare(),
        args);
    while (q.next()) {
        const QString code = trimmed(q.value(0)), name = trimmed(q.value(1));
        CheckAccountNameCopied(name, code);
        names.insert(code, name);
    }
    // Missing accounts are collected first, so that one refusal names them together, in the order
    // the lines use them.
    QStringList missing;
    for (const QString& c : codes)
        if (!names.contains(c)) missing << QStringLiteral("「%1」").arg(c);
    if (!missing.isEmpty())
        throw PostingRefused(QStringLiteral("會計科目%1不在會計科目資料中, 傳票「%2」無法過帳!")
                                 .arg(missing.join(QStringLiteral("、")), p.key));
    for (VoucherLine& l : lines)
        for (VoucherSide* s : {&l.debit, &l.credit})
            if (!s->code.isEmpty()) s->name = names.value(s->code);
}

QVector<VoucherLine> readLines(const QString& id) {
    QVector<VoucherLine> lines;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "轉帳傳票作業明細" WHERE "ID" = ? ORDER BY "NO")")
                               .arg(lineColumns()),
                           {id});
    while (q.next()) {
        VoucherLine l;
        // Positions follow lineColumns, while VoucherSide takes code, amount, description and
        // name, hence 0, 2, 4, 1. The references at 3 and 8 are not read; unchanged tests them in
        // SQL.
        l.debit = {trimmed(q.value(0)), db::val(q.value(2)), trimmed(q.value(4)), trimmed(q.value(1))};
        l.credit = {trimmed(q.value(5)), db::val(q.value(7)), trimmed(q.value(9)), trimmed(q.value(6))};
        lines << l;
    }
    return lines;
}

QVector<StoredVoucher> vouchersOf(const QString& key) {
    QVector<StoredVoucher> out;
    // Several vouchers may share a key. They come lowest ID first, and callers that take the first
    // one rely on that.
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT "ID", "DATE", "單號", "審單" FROM "轉帳傳票作業" WHERE "單號" = ? ORDER BY "ID")"),
        {key});
    while (q.next())
        out << StoredVoucher{trimmed(q.value(0)),
                             trimmed(q.value(1)),
                             trimmed(q.value(2)),
                             trimmed(q.value(3)) == QLatin1String("V"),
                             {}};
    for (StoredVoucher& v : out)
        v.lines = readLines(v.id);
    return out;
}

bool sameSide(const VoucherSide& a, const VoucherSide& b) {
    // Amounts are compared in the text form insertVoucher stores, so a difference in the double
    // that the text does not show is no change.
    return a.code == b.code && a.name == b.name && core::AmountText(a.amount) == core::AmountText(b.amount) &&
           a.description == b.description;
}

// Whether the stored voucher already is what the posting would write (the
// references are the key on every non-empty side).
bool unchanged(const StoredVoucher& v, const Posting& p, const QVector<VoucherLine>& lines) {
    if (v.date != p.date.trimmed() || v.key != p.key || v.lines.size() != lines.size()) return false;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!sameSide(v.lines[i].debit, lines[i].debit) || !sameSide(v.lines[i].credit, lines[i].credit))
            return false;
    // Counts the lines whose references differ from what insertVoucher would write: the key beside
    // an account, nothing beside an empty side. COALESCE is needed because a comparison with NULL
    // would leave the line uncounted.
    QSqlQuery refs = db::exec(QStringLiteral(R"(SELECT COUNT(*) FROM "轉帳傳票作業明細" WHERE "ID" = ? AND
            (COALESCE("借方單號", '') <> CASE WHEN COALESCE("借方代號", '') = '' THEN '' ELSE ? END OR
             COALESCE("貸方單號", '') <> CASE WHEN COALESCE("貸方代號", '') = '' THEN '' ELSE ? END))"),
                              {v.id, p.key, p.key});
    return refs.next() && refs.value(0).toInt() == 0;
}

PostingRefused auditedRefusal(const StoredVoucher& v) {
    return PostingRefused(
        QStringLiteral("傳票「%1」(%2) 已審單, 故無法「修改」或「刪除」!").arg(v.id, v.key));
}

// The lines go by their voucher's ID, so a posting leaves no orphan; the sweep
// of the whole journal (tens of milliseconds on a year's lines) is left to
// maintenance.
void deleteVouchers(const QVector<StoredVoucher>& vouchers) {
    for (const StoredVoucher& v : vouchers) {
        db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {v.id});
        db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業" WHERE "ID" = ?)"), {v.id});
    }
}

void insertVoucher(const QString& id, const Posting& p, const QVector<VoucherLine>& lines) {
    // Lines left behind under this ID by a header deleted elsewhere must not join the new voucher.
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {id});
    db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID", "DATE", "單號") VALUES (?, ?, ?))"),
             {id, p.date.trimmed(), p.key});
    // Ten marks for lineColumns and one each for ID and NO; a column added there needs a mark here
    // and a value in the loop below.
    const QString insert = QStringLiteral(R"(INSERT INTO "轉帳傳票作業明細" (%1, "ID", "NO")
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                               .arg(lineColumns());
    int no = 0;
    for (const VoucherLine& l : lines) {
        QVariantList row;
        for (const VoucherSide* s : {&l.debit, &l.credit}) {
            const bool empty = s->code.isEmpty();
            // An empty side has no amount text, unless zeroOnEmptySide asks for a zero.
            const QString amount = !empty || p.zeroOnEmptySide ? core::AmountText(s->amount) : QString();
            row << s->code << s->name << amount << (empty ? QString() : p.key)
                << (empty ? QString() : s->description);
        }
        row << id << ++no;
        db::exec(insert, row);
    }
}

} // namespace

QString NewVoucherId(const QString& date) {
    const QString d = date.trimmed();
    // The date becomes the prefix of the ID, ahead of a serial four digits wide, so its length has
    // to be fixed as well as its value valid.
    if (d.size() != 7 || core::CheckRocDate(d) != 0)
        throw PostingRefused(QStringLiteral("傳票日期「%1」錯誤, 無法取得傳票單號!").arg(d));
    db::SerialRule rule;
    rule.table = QStringLiteral("轉帳傳票作業");
    rule.column = QStringLiteral("ID");
    rule.prefix = d;
    rule.width = 4;
    rule.caption = QStringLiteral("傳票單號");
    return db::NextSerial(rule);
}

QString PostVoucher(const Posting& posting, const QString& previousKey) {
    Posting p = posting;
    p.key = p.key.trimmed();
    if (p.key.isEmpty()) throw PostingRefused(QStringLiteral("傳票的單號不可為空白!"));
    QVector<VoucherLine> lines = normalisedLines(p);
    checkBalanced(p, lines);
    nameAccounts(p, lines);

    db::Transaction tx;
    // previousKey serves a document whose number has changed: with A1 as previous key and A2 in
    // the posting, the vouchers of A1 are replaced by one under A2. Blank means the key stayed the
    // same.
    const QString oldKey = previousKey.trimmed().isEmpty() ? p.key : previousKey.trimmed();
    const QVector<StoredVoucher> old = vouchersOf(oldKey);
    // Tested ahead of the audit mark, so posting the same content again succeeds even on an
    // audited voucher and writes nothing. Several vouchers under one key do not qualify; they are
    // replaced by a single one.
    if (old.size() == 1 && !lines.isEmpty() && unchanged(old.first(), p, lines)) {
        tx.commit();
        return old.first().id;
    }
    for (const StoredVoucher& v : old)
        if (v.audited) throw auditedRefusal(v);
    deleteVouchers(old);
    QString id;
    if (!lines.isEmpty()) {
        // A replaced voucher keeps its old ID even when the date moves: posted for 1130105 and
        // again for 1130108, it still has the ID beginning 1130105. Without lines the old vouchers
        // are gone and the returned ID is empty.
        id = old.isEmpty() ? NewVoucherId(p.date) : old.first().id;
        insertVoucher(id, p, lines);
    }
    tx.commit();
    return id;
}

void CheckDescriptionCopied(const QString& text, const db::TextPlace& from) {
    db::checkCopiedText(kLines, QStringLiteral("說明"), text, from);
}

void CheckAccountNameCopied(const QString& name, const QString& code) {
    db::checkCopiedText(
        kLines, QStringLiteral("借方科目"), name,
        db::masterTextPlace(QStringLiteral("會計科目資料"), code, QStringLiteral("科目名稱")));
}

void CheckCustomerNameCopied(const QString& shortName, const QString& code) {
    // The short name is checked as a line description, with 客戶資料 given as the place it came from.
    CheckDescriptionCopied(shortName,
                           db::masterTextPlace(QStringLiteral("客戶資料"), code, QStringLiteral("客戶簡稱")));
}

void UnpostVoucher(const QString& key) {
    db::Transaction tx;
    // A key without vouchers is no error: nothing is deleted. One audited voucher among several
    // keeps them all.
    const QVector<StoredVoucher> old = vouchersOf(key.trimmed());
    for (const StoredVoucher& v : old)
        if (v.audited) throw auditedRefusal(v);
    deleteVouchers(old);
    tx.commit();
}

void RekeyVoucher(const QString& oldKey, const QString& newKey, const QString& date,
                  const QString& description) {
    const QString from = oldKey.trimmed(), to = newKey.trimmed(), d = date.trimmed();
    // A null description leaves the texts of the lines as they are, while an empty one that is not
    // null blanks them.
    const bool describe = !description.isNull();
    db::Transaction tx;
    // Lines are found by their references, as a line typed by hand that quotes
    // the key belongs to the document too.
    // Three indexed lookups joined by UNION: an OR across them reads the whole journal on PostgreSQL.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."ID", h."DATE", h."單號", h."審單" FROM "轉帳傳票作業" h
        WHERE h."單號" = ?
        UNION SELECT h."ID", h."DATE", h."單號", h."審單" FROM "轉帳傳票作業" h
        WHERE h."ID" IN (SELECT "ID" FROM "轉帳傳票作業明細" WHERE "借方單號" = ?
                         UNION SELECT "ID" FROM "轉帳傳票作業明細" WHERE "貸方單號" = ?)
        ORDER BY 1)"),
                           {from, from, from});
    QVector<StoredVoucher> touched;
    while (q.next())
        touched << StoredVoucher{trimmed(q.value(0)),
                                 trimmed(q.value(1)),
                                 trimmed(q.value(2)),
                                 trimmed(q.value(3)) == QLatin1String("V"),
                                 {}};
    for (StoredVoucher& v : touched) {
        if (!v.audited) continue;
        // An audited voucher stops the change only if the updates below would alter it. Its header
        // is altered when it carries the old key and the key or date differs; failing that, its
        // lines are searched. A call with A1 for both keys, the stored date and a null description
        // passes.
        bool changes = v.key == from && (from != to || v.date != d);
        if (!changes) {
            QSqlQuery l = db::exec(QStringLiteral(R"(SELECT "借方單號", "說明", "貸方單號", "貸方說明"
                FROM "轉帳傳票作業明細" WHERE "ID" = ?)"),
                                   {v.id});
            while (!changes && l.next())
                for (int side : {0, 2})
                    if (trimmed(l.value(side)) == from &&
                        (from != to || (describe && trimmed(l.value(side + 1)) != description.trimmed())))
                        changes = true;
        }
        if (changes) throw auditedRefusal(v);
    }
    // Key and date move on the vouchers that carry the old key; one found through its lines alone
    // keeps its header.
    db::exec(QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "單號" = ?, "DATE" = ? WHERE "單號" = ?)"),
             {to, d, from});
    // The sides are updated apart, since a line may quote the key on one side only and the other
    // side's reference and text must stay.
    for (const auto& [ref, text] : {std::pair{"借方單號", "說明"}, std::pair{"貸方單號", "貸方說明"}}) {
        const QString r = db::ident(QString::fromUtf8(ref)), t = db::ident(QString::fromUtf8(text));
        if (describe)
            db::exec(QStringLiteral("UPDATE \"轉帳傳票作業明細\" SET %1 = ?, %2 = ? WHERE %1 = ?").arg(r, t),
                     {to, description.trimmed(), from});
        else
            db::exec(QStringLiteral("UPDATE \"轉帳傳票作業明細\" SET %1 = ? WHERE %1 = ?").arg(r),
                     {to, from});
    }
    tx.commit();
}

void SweepOrphanLines() {
    // NOT EXISTS also catches a line whose ID is NULL, as NULL equals no header's ID.
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE NOT EXISTS
        (SELECT 1 FROM "轉帳傳票作業" h WHERE h."ID" = "轉帳傳票作業明細"."ID"))"));
}

std::optional<StoredVoucher> ReadPostedVoucher(const QString& key) {
    const QVector<StoredVoucher> found = vouchersOf(key.trimmed());
    // Where several vouchers share the key, the one with the lowest ID is returned, its lines
    // included.
    if (found.isEmpty()) return std::nullopt;
    return found.first();
}

} // namespace accounting
