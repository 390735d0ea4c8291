/*
 * Reads, checks, saves, deletes and searches hand-entered transfer vouchers, each a header row
 * plus numbered lines. A save first normalises the amounts, then opens a transaction in which it
 * checks the stored voucher, the typed one and the chart of accounts before it writes anything. A
 * failed check throws, so control reaches the writes only when all have passed. The check-only
 * entry runs the same checks without writing. Header and chart rows read by the checks are locked,
 * so the answers hold until the transaction ends.
 */
#include "accounting/voucher_store.h"

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "masters/codes.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>

namespace accounting {

namespace {

const QString& voucherLineColumnList() {
    // This is also the cell order of a VoucherLineCells: five debit columns, then five credit
    // ones. ReadVoucher() fills cells by it and insertHandLines() binds values by it, so a change
    // here has to be made in both.
    static const QString columns = QStringLiteral(
        R"("借方代號", "借方科目", "借方金額", "借方單號", "說明", "貸方代號", "貸方科目", "貸方金額", "貸方單號", "貸方說明")");
    return columns;
}

QString cell(const VoucherLineCells& line, int column) {
    return line.value(column).trimmed();
}

// The stored audit mark of a voucher; nullopt when there is no such voucher.
std::optional<bool> storedAudit(const QString& id) {
    // The row lock keeps the mark from changing between this check and the caller's write, so the
    // call belongs inside the transaction that writes.
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "審單" FROM "轉帳傳票作業" WHERE "ID" = ?)") + db::forUpdate(), {id});
    if (!q.next()) return std::nullopt;
    return db::text(q, 0) == QLatin1String("V");
}

VoucherRefused lineRefusal(int no, const char* tail) {
    return VoucherRefused(QStringLiteral("序「%1").arg(no) + QString::fromUtf8(tail), QStringLiteral("警告"),
                          true);
}

// The checks after the audit refusal, in the form's order.
void checkVoucher(const VoucherSave& s) {
    if (s.kind == VoucherSaveKind::Edit && s.id.trimmed().isEmpty())
        throw VoucherRefused(QStringLiteral("「單號」欄位不可為空白!"), QStringLiteral("錯誤"));
    // A voucher without a date would drop out of every journal and ledger.
    const QString date = s.date.trimmed();
    // The size test refuses a date written without its leading zero, such as 990512 for 0990512,
    // whatever CheckRocDate() says of it.
    if (date.isEmpty() || core::CheckRocDate(date) != 0 || date.size() != 7)
        throw VoucherRefused(QStringLiteral("「日期」日期輸入錯誤!"), QStringLiteral("錯誤"), true,
                             QStringLiteral("txt日期"));
    // The totals are compared before the lines are looked at, so an unbalanced voucher is refused
    // with this message even when a line is wrong too.
    const auto [debit, credit] = VoucherTotals(s.lines);
    if (debit != credit)
        throw VoucherRefused(QStringLiteral("借貸不合不能儲存!"), QStringLiteral("警告"), true);
    for (int i = 0; i < s.lines.size(); ++i) {
        const VoucherLineCells& l = s.lines[i];
        // On each side a code and a non-zero amount go together. A side with neither passes, so a
        // line may hold only a debit, only a credit, or nothing.
        const double d = db::val(cell(l, DebitAmount)), c = db::val(cell(l, CreditAmount));
        if (d == 0 && !cell(l, DebitCode).isEmpty()) throw lineRefusal(i + 1, "」「借方金額」欄位不可為零!");
        if (c == 0 && !cell(l, CreditCode).isEmpty()) throw lineRefusal(i + 1, "」「貸方金額」欄位不可為零!");
        if (d != 0 && cell(l, DebitCode).isEmpty()) throw lineRefusal(i + 1, "」「借方科目」欄位不可為空白!");
        if (c != 0 && cell(l, CreditCode).isEmpty())
            throw lineRefusal(i + 1, "」「貸方科目」欄位不可為空白!");
    }
}

// Every code of the lines with its name in the chart; refuses a code the chart lacks.
QMap<QString, QString> chartNames(const QVector<VoucherLineCells>& lines) {
    QMap<QString, QString> names;
    for (int i = 0; i < lines.size(); ++i)
        for (const int column : {DebitCode, CreditCode}) {
            const QString code = cell(lines[i], column);
            if (code.isEmpty() || names.contains(code)) continue;
            // Held until the save ends: a change of the code or a delete of the account waits.
            QSqlQuery q =
                db::exec(QStringLiteral(R"(SELECT "科目名稱" FROM "會計科目資料" WHERE "會計科目" = ?)") +
                             db::forKeyShare(),
                         {code});
            if (!q.next())
                throw VoucherRefused(masters::MissingCodeMessage(QStringLiteral("會計科目資料"), code,
                                                                 QStringLiteral("傳票"), i + 1),
                                     QStringLiteral("警告"), true);
            CheckAccountNameCopied(db::text(q, 0), code);
            names.insert(code, db::text(q, 0));
        }
    return names;
}

void insertHandLines(const QString& id, const VoucherSave& s, const QMap<QString, QString>& names) {
    const QString insert = QStringLiteral(R"(INSERT INTO "轉帳傳票作業明細" (%1, "ID", "NO")
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                               .arg(voucherLineColumnList());
    const bool copy = s.kind == VoucherSaveKind::Copy;
    for (int i = 0; i < s.lines.size(); ++i) {
        const VoucherLineCells& l = s.lines[i];
        QVariantList row;
        // Each pass binds five values in column order: code, name, amount, 單號, description. Two
        // passes plus ID and NO make the twelve placeholders. The name comes from the chart, not
        // from the typed cell, and a copy does not take over the 單號 values.
        for (int base : {int(DebitCode), int(CreditCode)}) {
            const QString code = cell(l, base);
            row << code << (code.isEmpty() ? QStringLiteral("") : names.value(code))
                << core::AmountText(db::val(cell(l, base + 2)))
                << (copy ? QVariant() : QVariant(cell(l, base + 3))) << cell(l, base + 4);
        }
        row << id << i + 1;
        db::exec(insert, row);
    }
}

// The audit refusal from the stored voucher, then the form's checks and the chart.
QMap<QString, QString> checkHandVoucher(const VoucherSave& s) {
    if (s.kind == VoucherSaveKind::Edit) {
        // The stored voucher is looked up by shownId, because the edit may be changing its number
        // to s.id.
        const std::optional<bool> audited = storedAudit(s.shownId.trimmed());
        if (!audited) throw db::StaleRecord(DeletedVoucherMessage());
        // An audited voucher stays as it is until the mark is cleared.
        if (*audited && s.audited) throw VoucherRefused(AuditedVoucherMessage(), QStringLiteral("錯誤"));
        // A voucher that is no longer found also differs from asLoaded and is reported as stale.
        if (s.asLoaded && ReadVoucher(s.shownId) != *s.asLoaded) throw db::StaleRecord();
    }
    checkVoucher(s);
    return chartNames(s.lines);
}

// The amounts read strictly; an empty one stays empty. The cells take digits only, but
// the form also shows the vouchers documents post, whose reversals carry a minus.
VoucherSave withStrictAmounts(const VoucherSave& s) {
    VoucherSave out = s;
    for (int i = 0; i < out.lines.size(); ++i)
        for (auto [column, caption] :
             {std::pair{DebitAmount, "借方金額"}, std::pair{CreditAmount, "貸方金額"}}) {
            VoucherLineCells& l = out.lines[i];
            // Missing and blank amounts are skipped, so they stay empty instead of being refused
            // as numbers.
            if (l.size() <= column || l[column].trimmed().isEmpty()) continue;
            l[column] = core::StrictNumberText(l[column], QStringLiteral("第 %1 列的").arg(i + 1) +
                                                              QString::fromUtf8(caption));
        }
    return out;
}

// A copy keeping the number its dialog proposed: another station may have taken it since.
bool drawsProposal(const VoucherSave& s) {
    // Case and outer spaces are ignored, as the number is stored trimmed and in capitals.
    return s.kind == VoucherSaveKind::Copy && !s.proposal.trimmed().isEmpty() &&
           s.id.trimmed().toUpper() == s.proposal.trimmed().toUpper();
}

QString writeVoucher(const VoucherSave& s) {
    db::Transaction tx;
    const QMap<QString, QString> names = checkHandVoucher(s);
    QString id = s.id.trimmed().toUpper();
    // A copy starts without the audit mark, whatever s.audited says.
    const QVariant mark =
        s.audited && s.kind != VoucherSaveKind::Copy ? QVariant(QStringLiteral("V")) : QVariant();
    if (s.kind == VoucherSaveKind::Edit) {
        // The old lines go by the old number, as the update may change it. The delete further down
        // then clears the new number as well.
        db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {s.shownId.trimmed()});
        db::exec(
            QStringLiteral(R"(UPDATE "轉帳傳票作業" SET "ID" = ?, "DATE" = ?, "審單" = ? WHERE "ID" = ?)"),
            {id, s.date.trimmed(), mark, s.shownId.trimmed()});
    } else {
        // A copy's new number is drawn for the first seven characters of its proposal, not for
        // s.date: a proposal beginning 1040512 draws for 1040512 whatever date was typed.
        if (id.isEmpty()) id = NewVoucherId(s.date.trimmed()); // never stored under an empty ID
        else if (drawsProposal(s)) id = NewVoucherId(s.proposal.trimmed().left(7));
        db::exec(QStringLiteral(R"(INSERT INTO "轉帳傳票作業" ("ID", "DATE", "審單") VALUES (?, ?, ?))"),
                 {id, s.date.trimmed(), mark});
    }
    // Lines a deleted header left behind must not join this voucher.
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {id});
    insertHandLines(id, s, names);
    // Read back before the commit but handed over after it, so the caller's asLoaded matches the
    // stored voucher and stays as it was if the commit throws.
    std::optional<HandVoucher> stored;
    if (s.asLoaded) stored = ReadVoucher(id);
    tx.commit();
    if (s.asLoaded && stored) *s.asLoaded = *stored;
    return id;
}

} // namespace

QString AuditedVoucherMessage() {
    return QStringLiteral("此筆資料已審單, 故無法「修改」或「刪除」!");
}

QString DeletedVoucherMessage() {
    return QStringLiteral("此筆傳票已被其他使用者刪除, 請重新讀取!");
}

// Takes no lock. A caller that goes on to write relies on storedAudit() having locked the header
// first.
std::optional<HandVoucher> ReadVoucher(const QString& id) {
    QSqlQuery h =
        db::exec(QStringLiteral(R"(SELECT "ID", "DATE", "單號", "審單" FROM "轉帳傳票作業" WHERE "ID" = ?)"),
                 {id.trimmed()});
    if (!h.next()) return std::nullopt;
    HandVoucher v{db::text(h, 0), db::text(h, 1), db::text(h, 2), db::text(h, 3) == QLatin1String("V"), {}};
    QSqlQuery l = db::exec(QStringLiteral(R"(SELECT %1 FROM "轉帳傳票作業明細" WHERE "ID" = ? ORDER BY "NO")")
                               .arg(voucherLineColumnList()),
                           {v.id});
    while (l.next()) {
        VoucherLineCells cells;
        for (int i = 0; i < VoucherColumns; ++i)
            cells << db::text(l, i);
        v.lines << cells;
    }
    return v;
}

QStringList VoucherIds() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "ID" FROM "轉帳傳票作業" ORDER BY "ID")"));
    QStringList ids;
    while (q.next())
        ids << db::text(q, 0);
    return ids;
}

db::RecordOrder VoucherRecordOrder() {
    return {QStringLiteral("轉帳傳票作業"), QStringLiteral("ID")};
}

std::pair<core::Exact, core::Exact> VoucherTotals(const QVector<VoucherLineCells>& lines) {
    // Exact sums matter because checkVoucher() compares with !=. In doubles, debits of 0.1 and 0.2
    // would not equal a credit of 0.3, and a balanced voucher would be refused.
    core::Exact debit, credit;
    for (const VoucherLineCells& l : lines) {
        debit += core::Exact::stored(cell(l, DebitAmount));
        credit += core::Exact::stored(cell(l, CreditAmount));
    }
    return {debit, credit};
}

QString SaveHandVoucher(const VoucherSave& typed) {
    const VoucherSave save = withStrictAmounts(typed);
    // A drawn number another station took meanwhile is drawn again; a typed one is refused.
    const bool drawn = (save.kind == VoucherSaveKind::Add && save.id.trimmed().isEmpty()) || drawsProposal(save);
    // Each attempt runs the whole write again and so draws a fresh number. Inside a caller's
    // transaction there is no retry, because PostgreSQL refuses further statements after an error
    // until a rollback.
    if (drawn && !db::inTransaction())
        return db::retryOnCollision([&] { return writeVoucher(save); }, 20);
    return writeVoucher(save);
}

// Passing here is no promise for a later save: the locks end with this transaction, so
// writeVoucher() checks again.
void CheckHandVoucher(const VoucherSave& typed) {
    const VoucherSave save = withStrictAmounts(typed);
    db::Transaction tx; // read only; never committed
    checkHandVoucher(save);
}

QString VoucherSaveErrorText(const db::Error& e) {
    if (db::isDuplicateKey(e)) return QStringLiteral("單號重複!");
    return e.text();
}

void DeleteHandVoucher(const QString& id) {
    db::Transaction tx;
    const std::optional<bool> audited = storedAudit(id.trimmed());
    // A voucher that is already gone is not refused; the deletes then remove at most leftover
    // lines.
    if (audited && *audited) throw VoucherRefused(AuditedVoucherMessage(), QStringLiteral("錯誤"));
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業明細" WHERE "ID" = ?)"), {id.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "轉帳傳票作業" WHERE "ID" = ?)"), {id.trimmed()});
    tx.commit();
}

db::ListRows QueryVouchers(int choice, const QString& text, const QString& from, const QString& to) {
    QString condition;
    QVariantList args;
    const QString pattern = db::likeContains(text.trimmed());
    // Each call adds one bound value for the one condition it returns, which keeps values and
    // placeholders in step. The calls inside one arg() may run in any order, which does no harm
    // since they all bind the same pattern.
    const auto contains = [&](const QString& column) {
        args << pattern;
        return db::like(column);
    };
    if (choice == 1)
        condition =
            QStringLiteral("(%1 OR %2 OR %3 OR %4)")
                .arg(contains(QStringLiteral(R"(d."借方代號")")), contains(QStringLiteral(R"(d."借方科目")")),
                     contains(QStringLiteral(R"(d."貸方代號")")),
                     contains(QStringLiteral(R"(d."貸方科目")")));
    else if (choice == 2)
        condition =
            QStringLiteral("(%1 OR %2)")
                .arg(contains(QStringLiteral(R"(d."說明")")), contains(QStringLiteral(R"(d."貸方說明")")));
    else
        condition = contains(QStringLiteral(R"(h."ID")"));
    // The dates are bound last because their placeholders follow the condition in the SQL.
    args << from.trimmed() << to.trimmed();
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT h."ID" AS "傳票單號", h."DATE" AS "日期",
            d."借方代號" AS "借方代號", d."借方科目" AS "借方科目", d."借方金額" AS "借方金額", d."說明" AS "借方說明",
            d."貸方代號" AS "貸方代號", d."貸方科目" AS "貸方科目", d."貸方金額" AS "貸方金額", d."貸方說明" AS "貸方說明",
            h."ID" AS "H傳票單號"
        FROM "轉帳傳票作業" h LEFT JOIN "轉帳傳票作業明細" d ON d."ID" = h."ID"
        WHERE %1 AND h."DATE" >= ? AND h."DATE" <= ?
        ORDER BY h."DATE" DESC, h."ID" DESC, d."NO")")
                               .arg(condition),
                           args);
    return db::ListRows::fromQuery(q);
}

QString DefaultQueryFrom() {
    // Goes back to the first of that month: 1040512 is cut to 10405 and becomes 1040501.
    return core::TodayMinus60Roc().left(5) + QStringLiteral("01");
}

QString DefaultQueryTo() {
    return core::MonthEndRoc();
}

} // namespace accounting
