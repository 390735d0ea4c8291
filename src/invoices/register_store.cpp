/*
 * Reads, checks, writes and selects the entries of two invoice registers that share most columns
 * but differ in table, party columns and wording. registerKindOf derives those names from one
 * word, and the SQL is put together from them, with user values bound as parameters. A save passes
 * through checkEntry and then saveEntry, which locks the customers concerned, checks the party
 * against its master, and inserts or updates in one transaction. Printing goes from printFilter to
 * registerSelection, whose SQL and arguments serve both the count and the report.
 */
#include "invoices/register_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "masters/customer_lock.h"

namespace invoices {

namespace {

// Dates stored empty (or missing in older rows) sort first on both backends.
const QString kRegisterDate = QStringLiteral(R"(COALESCE("發票日期", ''))");

// Builds the names from the party word: 廠商 gives the table 廠商發票登錄, the master 廠商資料 and the columns
// 廠商代號 and 廠商簡稱. They are database and widget names as well as labels, so rewording one here also
// changes what is read or looked up.
RegisterKind registerKindOf(bool vendor) {
    RegisterKind k;
    const QString party = vendor ? QStringLiteral("廠商") : QStringLiteral("客戶");
    k.objectName = QStringLiteral("frm") + party + QStringLiteral("發票登錄");
    k.caption = party + QStringLiteral("發票登錄");
    k.table = k.caption;
    k.partyTable = party + QStringLiteral("資料");
    k.partyCode = party + QStringLiteral("代號");
    k.partyName = party + QStringLiteral("簡稱");
    k.party = party;
    // Must match the row layout of the party's lookup window, since registerPartySource reads the
    // rate from this position.
    k.rateElement = vendor ? 3 : 5;
    k.partyErrorTitle =
        QStringLiteral("依") + party + QStringLiteral("代號取得") + party + QStringLiteral("資料錯誤");
    k.reportTitle = party + QStringLiteral("發票明細表");
    k.reportHeading = party.left(1) + QStringLiteral("　　") + party.mid(1);
    k.printButton = QStringLiteral("scmd") + party;
    return k;
}

// Reads by position, so the query has to select registerColumns in exactly that order.
RegisterEntry registerEntryFromRow(const QSqlQuery& q) {
    RegisterEntry e;
    e.number = db::text(q, 0);
    e.date = db::text(q, 1);
    e.partyCode = db::text(q, 2);
    e.partyName = db::text(q, 3);
    e.amount = db::val(q.value(4));
    e.tax = db::val(q.value(5));
    e.total = db::val(q.value(6));
    e.remark = db::text(q, 7);
    return e;
}

// The shared column list for reading, inserting and the report. registerEntryFromRow and
// registerValues follow its order by position, so a new column goes into all three at the same
// place, and into the UPDATE of saveEntry and its placeholders.
QString registerColumns(const RegisterKind& k) {
    return QStringLiteral(R"("發票號碼", "發票日期", %1, %2, "金額", "發票稅額", "發票總額", "說明")")
        .arg(db::ident(k.partyCode), db::ident(k.partyName));
}

// Trimming here makes the stored texts equal to the trimmed ones the window keeps after a save,
// which the comparison in saveEntry depends on.
QVariantList registerValues(const RegisterEntry& e) {
    return {e.number.trimmed(),
            e.date.trimmed(),
            e.partyCode.trimmed(),
            e.partyName.trimmed(),
            e.amount,
            e.tax,
            e.total,
            e.remark.trimmed()};
}

std::optional<RegisterEntry> storedRegisterEntry(const RegisterKind& k, const QString& number) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "發票號碼" = ?)")
                               .arg(registerColumns(k), db::ident(k.table)),
                           {number});
    if (!q.next()) return std::nullopt;
    return registerEntryFromRow(q);
}

} // namespace

// A static built on the first call, so callers may keep the reference for as long as the program
// runs.
const RegisterKind& customerRegister() {
    static const RegisterKind k = registerKindOf(false);
    return k;
}

const RegisterKind& vendorRegister() {
    static const RegisterKind k = registerKindOf(true);
    return k;
}

// An amount of 1000 at 5 percent gives a tax of 50 and a total of 1050.
TaxAndTotal TaxAndTotalOf(const core::Exact& amount, double ratePercent) {
    const core::Exact tax = core::TaxOf(amount, ratePercent);
    return {tax, TotalOf(amount, tax)};
}

// The sum is rounded, not its parts: 100.4 and 5 make 105.4 and so 105.
core::Exact TotalOf(const core::Exact& amount, const core::Exact& tax) {
    return (amount + tax).rounded(0);
}

// The same text is bound twice, for the code and for the short name. If it is one party's code and
// another's short name, the party with the lower code wins, because the rows are ordered by code
// and the first is taken.
std::optional<Party> findParty(const RegisterKind& k, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1, %2, "發票稅率" FROM %3 WHERE %1 = ? OR %2 = ? ORDER BY %1)")
                     .arg(db::ident(k.partyCode), db::ident(k.partyName), db::ident(k.partyTable)),
                 {t, t});
    if (!q.next()) return std::nullopt;
    return Party{db::text(q, 0), db::text(q, 1), db::val(q.value(2))};
}

// The second query joins the entry to its master by code. Without a match the party stays empty,
// while the entry still carries the name that was stored with it.
std::optional<LoadedEntry> readEntry(const RegisterKind& k, const QString& number) {
    const QString n = number.trimmed();
    const std::optional<RegisterEntry> e = storedRegisterEntry(k, n);
    if (!e) return std::nullopt;
    LoadedEntry loaded{*e, std::nullopt};
    // The party as the master holds it now: its current short name and rate.
    QSqlQuery p = db::exec(
        QStringLiteral(R"(SELECT p.%1, p.%2, p."發票稅率" FROM %3 p
                                             JOIN %4 r ON r.%1 = p.%1 WHERE r."發票號碼" = ?)")
            .arg(db::ident(k.partyCode), db::ident(k.partyName), db::ident(k.partyTable), db::ident(k.table)),
        {n});
    if (p.next()) loaded.party = Party{db::text(p, 0), db::text(p, 1), db::val(p.value(2))};
    return loaded;
}

// Changes the entry as well as judging it: the caller gets back a trimmed number and a padded
// date, 990105 becoming 0990105. A wrong date is reported before a missing number, and the second
// test names the number first when both are empty.
std::optional<EntryRefusal> checkEntry(RegisterEntry& e) {
    e.number = e.number.trimmed();
    e.date = e.date.trimmed();
    // F8 from the date box saves before the box pads the date on leaving.
    core::PadRocDate(e.date, 7);
    if (core::CheckRocDate(e.date) != 0)
        return EntryRefusal{QStringLiteral("發票日期"), QStringLiteral("「發票日期」日期輸入錯誤!"), true};
    if (e.number.isEmpty() || e.date.isEmpty())
        return EntryRefusal{e.number.isEmpty() ? QStringLiteral("發票號碼") : QStringLiteral("發票日期"),
                            QStringLiteral("「發票號碼」、「發票日期」欄位不可為空白!"), false};
    return std::nullopt;
}

QString EntryGoneMessage() {
    return QStringLiteral("此筆資料已被其他使用者刪除或更改發票號碼, 請重新讀取!");
}

bool customerKind(const RegisterKind& k) {
    return k.partyTable == u"客戶資料";
}

// A customer's registered invoice keeps its orders' billing (the order road reads
// them under the customer's lock): the customers of the entry stored under `number`
// and of `code`. Vendors' entries need none.
masters::LockedCustomers lockEntryCustomers(const RegisterKind& k, const QString& number,
                                            const QString& code) {
    // Vendors get an empty result, which saveEntry does not use: it checks them through
    // RequireCodes instead.
    if (!customerKind(k)) return {};
    return masters::LockCustomersOfRow(k.table, QStringLiteral("發票號碼"), number, {code}, {k.partyCode});
}

// The order matters: the customers are locked first, then the party is checked, then the stored
// row is compared and written. Both the customer stored under the old number and the new one are
// locked, because moving an entry from one to the other touches both. An exception at any step
// leaves before the commit.
void saveEntry(const RegisterKind& k, const RegisterEntry& e, const QString& oldNumber,
               const RegisterEntry* asLoaded) {
    db::Transaction t;
    const masters::LockedCustomers held = lockEntryCustomers(k, oldNumber, e.partyCode);
    // An entry may name no customer or vendor; one it names must be there.
    if (customerKind(k))
        held.require({e.partyCode}, k.caption);
    else
        masters::RequireCodes(k.partyTable, {e.partyCode}, k.caption);
    // The party's name is the master's as the window shows it.
    db::checkMasterCopy(k.table, k.partyName, e.partyName, k.partyTable, e.partyCode, k.partyName);
    const QVariantList values = registerValues(e);
    if (oldNumber.trimmed().isEmpty()) {
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                     .arg(db::ident(k.table), registerColumns(k)),
                 values);
    } else {
        // Bound last, after the eight new values, for the WHERE clause. The first of those values
        // is the new number, so a changed number renames the row.
        const QString old = oldNumber.trimmed();
        if (asLoaded) {
            // Read inside the transaction that also writes. The comparison covers every field of
            // RegisterEntry, the remark included, and a missing row gets a different message from
            // a changed one.
            const std::optional<RegisterEntry> now = storedRegisterEntry(k, old);
            if (!now) throw db::StaleRecord(EntryGoneMessage());
            if (!(*now == *asLoaded)) throw db::StaleRecord();
        }
        // Updated in place: an entry deleted meanwhile is reported, never stored again.
        QSqlQuery q = db::exec(QStringLiteral(R"(UPDATE %1 SET "發票號碼" = ?, "發票日期" = ?, %2 = ?, %3 = ?,
                                                 "金額" = ?, "發票稅額" = ?, "發票總額" = ?, "說明" = ?
                                                 WHERE "發票號碼" = ?)")
                                   .arg(db::ident(k.table), db::ident(k.partyCode), db::ident(k.partyName)),
                               values + QVariantList{old});
        // Without asLoaded this is the check that the row still existed.
        if (q.numRowsAffected() == 0) throw db::StaleRecord(EntryGoneMessage());
    }
    t.commit();
}

// No new code is passed, since a delete concerns just the customer of the stored entry. A number
// that is no longer stored deletes nothing and raises no error here.
void deleteEntry(const RegisterKind& k, const QString& number) {
    db::Transaction t;
    lockEntryCustomers(k, number, {});
    db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "發票號碼" = ?)").arg(db::ident(k.table)), {number});
    t.commit();
}

QStringList entryNumbers(const RegisterKind& k) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "發票號碼" FROM %1 ORDER BY %2, "發票號碼")")
                               .arg(db::ident(k.table), kRegisterDate));
    QStringList numbers;
    while (q.next())
        numbers << db::text(q, 0);
    return numbers;
}

// Date first, then the number as the key that settles equal dates, as in entryNumbers.
db::RecordOrder RegisterRecordOrder(const RegisterKind& k) {
    return {k.table, QStringLiteral("發票號碼"), {QStringLiteral("發票日期")}};
}

db::ListRows queryEntries(const RegisterKind& k, const RegisterQuery& q) {
    // The positions follow the conditions that RegisterWindow gives the query panel. An index
    // outside 0 to 2 falls back to the invoice number.
    const QString columns[] = {QStringLiteral("發票號碼"), k.partyCode, k.partyName};
    const QString matched = columns[q.condition >= 0 && q.condition <= 2 ? q.condition : 0];
    // COALESCE lets an entry without a party still match an empty search text. The number is
    // selected a second time as the last column, under its own alias.
    QSqlQuery rows = db::exec(
        QStringLiteral(R"(SELECT "發票號碼", "發票日期", %1 AS %2, "金額", "發票稅額", "發票總額", "說明",
                                 "發票號碼" AS "H發票號碼"
                          FROM %3 WHERE %4 AND "發票日期" BETWEEN ? AND ?
                          ORDER BY "發票日期" DESC, "發票號碼" DESC)")
            .arg(db::ident(k.partyName), db::ident(k.party), db::ident(k.table),
                 db::like(QStringLiteral("COALESCE(%1, '')").arg(db::ident(matched)))),
        {db::likeContains(q.text.trimmed()), q.dateFrom.trimmed(), q.dateTo.trimmed()});
    return db::ListRows::fromQuery(rows);
}

// One width per column of queryEntries, in its order; the remark and the second copy of the number
// get 0.
QVector<int> queryColumnWidths() {
    return {1700, 1300, 2200, 1600, 1500, 1600, 0, 0};
}

RegisterFilter printFilter(const RegisterPrintChoice& c) {
    RegisterFilter f;
    // Open upper bounds: no seven-digit date lies above 9999999. The early returns below leave
    // them in place, although registerSelection does not use them for One or All.
    f.dateTo = QStringLiteral("9999999");
    f.numberTo = QString(kNumberLength, u'z');
    if (c.option == 0) {
        f.scope = RegisterFilter::One;
        f.number = c.shownNumber.trimmed();
        return f;
    }
    if (c.option == 1) {
        f.scope = RegisterFilter::All;
        return f;
    }
    // The scope stays Range, its default. An empty start needs no substitute because empty text
    // sorts before any other, but an empty end would shut out every dated entry, so the default
    // end is kept.
    f.dateFrom = c.dateFrom.trimmed();
    if (!c.dateTo.trimmed().isEmpty()) f.dateTo = c.dateTo.trimmed();
    // Typing AB10 and AB12 gives the bounds AB10 and AB12zzzzzz, which take in AB12345678. An
    // empty end becomes ten z, and an end of ten characters stays as typed.
    f.numberFrom = c.numberFrom.trimmed();
    // The typed end filled up with "z" (after every digit and capital) works as a prefix.
    f.numberTo = c.numberTo + QString(qMax(0, kNumberLength - int(c.numberTo.size())), u'z');
    f.party = c.party.trimmed();
    return f;
}

// For the whole register the condition and the arguments both stay empty.
RegisterSelect registerSelection(const RegisterKind& k, const RegisterFilter& f) {
    RegisterSelect s;
    QString where;
    if (f.scope == RegisterFilter::One) {
        where = QStringLiteral(R"(WHERE "發票號碼" = ?)");
        s.args = {f.number};
    } else if (f.scope == RegisterFilter::Range) {
        where = QStringLiteral(
                    R"(WHERE "發票日期" BETWEEN ? AND ? AND "發票號碼" BETWEEN ? AND ? AND (%1 OR %2))")
                    .arg(db::like(QStringLiteral("COALESCE(%1, '')").arg(db::ident(k.partyCode))),
                         db::like(QStringLiteral("COALESCE(%1, '')").arg(db::ident(k.partyName))));
        // One pattern for two placeholders, code and short name. The arguments have to follow the
        // order of the question marks above.
        const QString party = db::likeContains(f.party);
        s.args = {f.dateFrom, f.dateTo, f.numberFrom, f.numberTo, party, party};
    }
    s.sql = QStringLiteral(R"(SELECT %1 FROM %2 %3 ORDER BY %4, "發票號碼")")
                .arg(registerColumns(k), db::ident(k.table), where, kRegisterDate);
    return s;
}

// Wraps the same SELECT and arguments that the report runs, so the count and the printed lines
// follow one condition.
int countSelected(const RegisterSelect& s) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS counted").arg(s.sql), s.args).toInt();
}

} // namespace invoices
