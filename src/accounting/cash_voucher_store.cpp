#include "accounting/cash_voucher_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"

#include <QSqlQuery>
#include <tuple>

namespace accounting {

namespace {

const QString& cashLineColumnList() {
    static const QString columns =
        QStringLiteral(R"("會計科目", "科目名稱", "金額", "分類代號", "科目分類", "說明")");
    return columns;
}

QString cashCell(const CashLineCells& line, int column) {
    return line.value(column).trimmed();
}

// A row of the grid that holds nothing (a row touched and left): no line of the voucher.
bool blankCashLine(const CashLineCells& line) {
    for (int c = 0; c < CashLineColumns; ++c)
        if (!cashCell(line, c).isEmpty()) return false;
    return true;
}

// A line's amount read strictly (the cells take digits only); row counts from 0.
double cashAmount(const CashLineCells& line, int row) {
    return core::StrictNumber(cashCell(line, CashAmount), QStringLiteral("第 %1 列的金額").arg(row + 1),
                              core::Negative::Refused);
}

QString cashHeaderTable(CashKind kind) {
    return db::ident(CashVoucherTables(kind).header);
}
QString cashLinesTable(CashKind kind) {
    return db::ident(CashVoucherTables(kind).lines);
}

// A six-digit date gains its leading zero, as the date box does on leaving.
QString paddedCashDate(const QString& date) {
    QString d = date.trimmed();
    core::PadRocDate(d, 7);
    return d;
}

// The stored audit mark, the row held for the caller's transaction; nullopt when
// the voucher is gone.
std::optional<bool> storedCashAudit(CashKind kind, const QString& number) {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "審單" FROM %1 WHERE "傳票單號" = ?)").arg(cashHeaderTable(kind)) +
                     db::forUpdate(),
                 {number});
    if (!q.next()) return std::nullopt;
    return db::text(q, 0) == QLatin1String("V");
}

// Header and lines as another station could have changed them; the audit mark is
// judged by the lock instead, so a batch audit alone makes no voucher stale.
bool sameCashContent(const CashVoucher& a, const CashVoucher& b) {
    return a.number == b.number && a.date == b.date && a.total == b.total && a.lines == b.lines;
}

// A copy keeping the number its dialog proposed: another station may have taken it since.
bool drawsCashProposal(const CashVoucherSave& s) {
    return s.kind == CashSaveKind::Copy && !s.proposal.trimmed().isEmpty() &&
           s.number.trimmed().toUpper() == s.proposal.trimmed().toUpper();
}

// Every line books an account of the chart, under a class the chart has: a code another
// station changed or deleted meanwhile, or one typed that never was there, is refused
// naming its row. The rows found stay held against their change until the save ends.
void refuseCodesOffTheChart(CashKind kind, const QVector<CashLineCells>& lines) {
    for (const auto& [master, column] :
         {std::pair{"會計科目資料", CashCode}, std::pair{"科目分類資料", CashClassCode}}) {
        QStringList codes;
        for (const CashLineCells& l : lines)
            if (!blankCashLine(l)) codes << cashCell(l, column);
        const QStringList missing = masters::MissingCodes(QString::fromUtf8(master), codes);
        for (int i = 0; i < lines.size() && !missing.isEmpty(); ++i)
            if (!blankCashLine(lines[i]) && missing.contains(cashCell(lines[i], column)))
                throw VoucherRefused(
                    masters::MissingCodeMessage(QString::fromUtf8(master), cashCell(lines[i], column),
                                                kind == CashKind::Receipt ? QStringLiteral("現金收入傳票")
                                                                          : QStringLiteral("現金支出傳票"),
                                                i + 1),
                    QStringLiteral("警告"), true);
    }
}

// The audit lock and the stale guard of an edit, then the checks in the window's order.
void checkCashSave(CashKind kind, const CashVoucherSave& s) {
    std::optional<CashVoucher> stored;
    if (s.kind == CashSaveKind::Edit) {
        const std::optional<bool> audited = storedCashAudit(kind, s.shownNumber.trimmed());
        if (!audited) throw db::StaleRecord(DeletedVoucherMessage());
        if (*audited && s.audited) throw VoucherRefused(AuditedVoucherMessage(), QStringLiteral("錯誤"));
        if (s.asLoaded) stored = ReadCashVoucher(kind, s.shownNumber);
    }
    if (s.kind == CashSaveKind::Edit && s.number.trimmed().isEmpty())
        throw VoucherRefused(QStringLiteral("「傳票單號」欄位不可為空白!"), QStringLiteral("錯誤"));
    // A voucher without a date would drop out of every journal and ledger.
    const QString date = paddedCashDate(s.date);
    if (date.size() != 7 || core::CheckRocDate(date) != 0)
        throw VoucherRefused(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), true,
                             QStringLiteral("txt日期"));
    // Every line books an account against the till: a line without one would leave the
    // voucher's cash side unmatched in the books.
    bool anyLine = false;
    for (int i = 0; i < s.lines.size(); ++i) {
        if (blankCashLine(s.lines[i])) continue;
        anyLine = true;
        if (cashAmount(s.lines[i], i) == 0)
            throw VoucherRefused(QStringLiteral("第%1列金額不可為零!").arg(i + 1), QStringLiteral("警告"),
                                 true);
        if (cashCell(s.lines[i], CashCode).isEmpty())
            throw VoucherRefused(QStringLiteral("第%1列會計科目不可為空白!").arg(i + 1),
                                 QStringLiteral("警告"), true);
    }
    if (!anyLine)
        throw VoucherRefused(QStringLiteral("至少要有一筆明細資料才可儲存!"), QStringLiteral("警告"), true);
    refuseCodesOffTheChart(kind, s.lines);
    // A line's name and class cells are its account's as the chart gave them (the clerk types
    // neither): one the rule refuses names the chart's field.
    for (const CashLineCells& l : s.lines)
        for (const auto& [cell, field] : {std::pair{CashName, "科目名稱"}, std::pair{CashClass, "科目分類"}})
            db::checkMasterCopy(CashVoucherTables(kind).lines, QString::fromUtf8(field), cashCell(l, cell),
                                QStringLiteral("會計科目資料"), cashCell(l, CashCode),
                                QString::fromUtf8(field));
    if (stored && !sameCashContent(*stored, *s.asLoaded)) throw db::StaleRecord();
}

void insertCashLines(CashKind kind, const QString& number, const QVector<CashLineCells>& lines) {
    const QString insert =
        QStringLiteral(R"(INSERT INTO %1 (%2, "傳票單號", "序") VALUES (?, ?, ?, ?, ?, ?, ?, ?))")
            .arg(cashLinesTable(kind), cashLineColumnList());
    int no = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const CashLineCells& l = lines[i];
        if (blankCashLine(l)) continue;
        db::exec(insert,
                 {cashCell(l, CashCode), cashCell(l, CashName), core::AmountText(cashAmount(l, i)),
                  cashCell(l, CashClassCode), cashCell(l, CashClass), cashCell(l, CashText), number, ++no});
    }
}

CashVoucher writeCashSave(CashKind kind, const CashVoucherSave& s) {
    db::Transaction tx;
    checkCashSave(kind, s);
    const QString date = paddedCashDate(s.date);
    const QString total = core::AmountText(CashVoucherTotal(s.lines));
    const QVariant mark = s.audited && s.kind != CashSaveKind::Copy ? QVariant(QStringLiteral("V"))
                                                                    : QVariant(QMetaType(QMetaType::QString));
    QString number = s.number.trimmed().toUpper();
    if (s.kind == CashSaveKind::Edit) {
        const QString shown = s.shownNumber.trimmed();
        db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "傳票單號" = ?)").arg(cashLinesTable(kind)), {shown});
        // A changed number moves the header; a number another voucher holds fails on the key.
        db::exec(QStringLiteral(R"(UPDATE %1 SET "傳票單號" = ?, "異動日期" = ?, "合計" = ?, "審單" = ?
            WHERE "傳票單號" = ?)")
                     .arg(cashHeaderTable(kind)),
                 {number, date, total, mark, shown});
    } else {
        if (number.isEmpty() || drawsCashProposal(s)) number = NextCashVoucherNumber(kind, date);
        db::exec(
            QStringLiteral(R"(INSERT INTO %1 ("傳票單號", "異動日期", "合計", "審單") VALUES (?, ?, ?, ?))")
                .arg(cashHeaderTable(kind)),
            {number, date, total, mark});
    }
    // Lines a deleted header left behind must not join this voucher.
    db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "傳票單號" = ?)").arg(cashLinesTable(kind)), {number});
    insertCashLines(kind, number, s.lines);
    const std::optional<CashVoucher> stored = ReadCashVoucher(kind, number);
    tx.commit();
    return *stored;
}

// The amounts read strictly (the cells take digits only); an empty one stays empty.
CashVoucherSave withStrictAmounts(const CashVoucherSave& s) {
    CashVoucherSave out = s;
    for (int i = 0; i < out.lines.size(); ++i) {
        CashLineCells& l = out.lines[i];
        if (l.size() <= CashAmount || l[CashAmount].trimmed().isEmpty()) continue;
        l[CashAmount] = core::AmountText(cashAmount(l, i));
    }
    return out;
}

} // namespace

CashTables CashVoucherTables(CashKind kind) {
    if (kind == CashKind::Receipt) return {QStringLiteral("現金收入資料"), QStringLiteral("現金收入明細")};
    return {QStringLiteral("現金支出資料"), QStringLiteral("現金支出明細")};
}

std::optional<CashVoucher> ReadCashVoucher(CashKind kind, const QString& number) {
    QSqlQuery h = db::exec(
        QStringLiteral(R"(SELECT "傳票單號", "異動日期", "合計", "審單" FROM %1 WHERE "傳票單號" = ?)")
            .arg(cashHeaderTable(kind)),
        {number.trimmed()});
    if (!h.next()) return std::nullopt;
    CashVoucher v{db::text(h, 0), db::text(h, 1), db::text(h, 2), db::text(h, 3) == QLatin1String("V"), {}};
    QSqlQuery l = db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "傳票單號" = ? ORDER BY "序")")
                               .arg(cashLineColumnList(), cashLinesTable(kind)),
                           {v.number});
    while (l.next()) {
        CashLineCells cells;
        for (int i = 0; i < CashLineColumns; ++i)
            cells << db::text(l, i);
        v.lines << cells;
    }
    return v;
}

db::RecordOrder CashVoucherRecordOrder(CashKind kind) {
    return {CashVoucherTables(kind).header, QStringLiteral("傳票單號")};
}

QString NextCashVoucherNumber(CashKind kind, const QString& date) {
    const QString d = date.trimmed();
    db::SerialRule rule;
    rule.table = CashVoucherTables(kind).header;
    rule.column = QStringLiteral("傳票單號");
    rule.prefix = d.isEmpty() ? core::TodayRoc() : d;
    rule.width = 4;
    rule.caption = QStringLiteral("傳票單號");
    return db::NextSerial(rule);
}

core::Exact CashVoucherTotal(const QVector<CashLineCells>& lines) {
    core::Exact total;
    for (const CashLineCells& l : lines)
        total += core::Exact::leading(cashCell(l, CashAmount));
    return total;
}

void CheckCashVoucher(CashKind kind, const CashVoucherSave& typed) {
    const CashVoucherSave save = withStrictAmounts(typed);
    db::Transaction tx; // read only; never committed
    checkCashSave(kind, save);
}

CashVoucher SaveCashVoucher(CashKind kind, const CashVoucherSave& typed) {
    const CashVoucherSave save = withStrictAmounts(typed);
    // A drawn number another station took meanwhile is drawn again; a typed one is refused.
    const bool drawn =
        (save.kind == CashSaveKind::Add && save.number.trimmed().isEmpty()) || drawsCashProposal(save);
    if (drawn && !db::inTransaction())
        return db::retryOnCollision([&] { return writeCashSave(kind, save); }, 20);
    return writeCashSave(kind, save);
}

void DeleteCashVoucher(CashKind kind, const QString& number, bool auditBoxTicked) {
    const QString n = number.trimmed();
    db::Transaction tx;
    const std::optional<bool> audited = storedCashAudit(kind, n);
    if (!audited) throw db::StaleRecord(DeletedVoucherMessage());
    if (*audited && auditBoxTicked) throw VoucherRefused(AuditedVoucherMessage(), QStringLiteral("錯誤"));
    db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "傳票單號" = ?)").arg(cashHeaderTable(kind)), {n});
    db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "傳票單號" = ?)").arg(cashLinesTable(kind)), {n});
    tx.commit();
}

db::ListRows QueryCashVouchers(CashKind kind, int condition, const QString& text, const QString& from,
                               const QString& to) {
    static const char* const fields[] = {R"(h."傳票單號")", R"(d."會計科目")", R"(d."科目名稱")",
                                         R"(d."說明")"};
    const char* field = fields[condition >= 0 && condition < 4 ? condition : 0];
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT h."傳票單號" AS "傳票單號", h."異動日期" AS "日期",
            d."會計科目" AS "代號", d."科目名稱" AS "科目", d."金額" AS "金額", d."科目分類" AS "分類",
            d."說明" AS "說明", h."審單" AS "審", h."傳票單號" AS "H傳票單號"
        FROM %1 h LEFT JOIN %2 d ON d."傳票單號" = h."傳票單號"
        WHERE %3 AND h."異動日期" >= ? AND h."異動日期" <= ?
        ORDER BY h."異動日期" DESC, h."傳票單號" DESC, d."序")")
                     .arg(cashHeaderTable(kind), cashLinesTable(kind), db::like(QString::fromUtf8(field))),
                 {db::likeContains(text.trimmed()), from.trimmed(), to.trimmed()});
    return db::ListRows::fromQuery(q);
}

} // namespace accounting
