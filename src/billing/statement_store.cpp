/*
 * Builds and runs the database reads of a billing statement and keeps the small tables its dialogs
 * edit. A run calls LoadStatementTexts for settings and letterheads, StatementRows for the sorted
 * lines, then LoadStatementExtras, which takes those rows and looks up balances and notes per
 * customer and month. The order of the rows matters beyond print, because the code here relies on
 * one customer's rows standing together. The saves share one pattern: open a transaction, compare
 * the stored state with what the caller loaded if it passed that, delete, insert, commit.
 */
#include "billing/statement_store.h"

#include "billing/receivable_ledger.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/text.h"
#include "db/db.h"
#include "masters/customer_lock.h"

#include <QSet>
#include <algorithm>

namespace billing {

namespace {

// Builds the column list behind ORDER BY. Customer and month must lead, because
// LoadStatementExtras collects a customer's months by looking only at the last one it added.
QString statementOrderBy(const StatementRequest& r) {
    // Missing texts sort first on both backends.
    const QString date = QStringLiteral(R"(COALESCE("%1", ''))").arg(r.dateColumn());
    if (r.work == StatementWork::Finishing)
        return QStringLiteral(R"("客戶代號", "請款年月", %1, "訂單單號")").arg(date);
    const QString keys =
        r.byCustomerOrderNo ? QStringLiteral(R"(COALESCE("下單號碼", ''), %1)").arg(date) : date;
    return QStringLiteral(
               R"("客戶代號", "請款年月", %1, "訂單單號", COALESCE("列印順序", ''), COALESCE("序", 0))")
        .arg(keys);
}

// Trimmed text of a first-row field; empty when the table has no row.
QString statementFieldText(QSqlQuery& q, const char* field) {
    return core::TrimmedText(q.value(QString::fromUtf8(field)));
}

} // namespace

namespace {
QSqlQuery statementQuery(const StatementRequest& r, bool withCustomers) {
    const bool printing = r.work == StatementWork::Printing;
    QString sql;
    QVariantList args;
    if (printing && r.byMonth) {
        sql = QStringLiteral(R"(SELECT * FROM (%1) s WHERE "客戶代號" BETWEEN ? AND ?)")
                  .arg(PrintingStatementLinesSql(true, withCustomers));
        // The placeholders are positional: the two inside the sub-select stand before the customer
        // pair in the finished text, so the months must be bound first.
        args = {core::BoundText(r.dateFrom), r.dateUpper()};
    } else {
        const QString view = printing ? QStringLiteral("代工請款明細") : QStringLiteral("頭手請款明細");
        const QString rangeColumn = printing ? QStringLiteral("接單日期") : QStringLiteral("請款年月");
        sql =
            QStringLiteral(R"(SELECT * FROM "%1" WHERE "%2" BETWEEN ? AND ? AND "客戶代號" BETWEEN ? AND ?)")
                .arg(view, rangeColumn);
        args = {core::BoundText(r.dateFrom), r.dateUpper()};
    }
    args << core::BoundText(r.customerFrom) << r.customerUpper();
    // COALESCE makes a null 請款 equal to an empty one, which a bare comparison with '' would drop.
    // Finishing work does not get this filter, whatever the flag says.
    if (printing && r.unbilledOnly) sql += QStringLiteral(R"( AND COALESCE("請款", '') = '')");
    sql += QStringLiteral(" ORDER BY ") + statementOrderBy(r);
    return db::exec(sql, args);
}

} // namespace

QSqlQuery StatementQuery(const StatementRequest& r) {
    return statementQuery(r, true);
}

db::ListRows StatementRows(const StatementRequest& r) {
    if (r.work != StatementWork::Printing || !r.byMonth) {
        QSqlQuery q = statementQuery(r, true);
        return db::ListRows::fromQuery(q);
    }
    // A month's lines without their customer's fields, which are then read once per
    // customer: repeated on every line they were most of what the month's read converted
    // and sorted.
    QSqlQuery q = statementQuery(r, false);
    db::ListRows rows = db::ListRows::fromQuery(q);
    if (rows.rows.isEmpty()) return rows;
    const QStringList fields = StatementCustomerFields();
    // Position of each customer column in a line row. It is filled in step with quoted, so at[i]
    // belongs to value i + 1 of the customer query, whose value 0 is the code.
    QVector<int> at;
    QStringList quoted;
    for (const QString& f : fields) {
        at << int(rows.columns.indexOf(f));
        quoted << db::ident(f);
    }
    QSqlQuery c =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", %1 FROM "客戶資料" WHERE "客戶代號" BETWEEN ? AND ?)")
                     .arg(quoted.join(u',')),
                 {core::BoundText(r.customerFrom), r.customerUpper()});
    QHash<QString, QVariantList> customers;
    while (c.next()) {
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values << c.value(i + 1);
        customers.insert(c.value(0).toString(), values);
    }
    QString lastCode;
    // Points into customers, so that hash must not change while the loop runs.
    const QVariantList* last = nullptr;
    for (QVariantList& row : rows.rows) {
        const QString code = row[kPrintingCustomerColumn].toString();
        // Rows come sorted by customer, so a customer once found serves its following rows without
        // another search. Testing last also covers the first row, where a null lastCode would
        // equal an empty code.
        if (!last || code != lastCode) {
            const auto it = customers.constFind(code);
            last = it == customers.cend() ? nullptr : &it.value();
            lastCode = code;
        }
        if (!last) continue; // no customer row: its fields stay empty, as the view's join leaves them
        for (int i = 0; i < at.size(); ++i)
            row[at[i]] = (*last)[i];
    }
    return rows;
}

void LoadStatementTexts(StatementRequest& r) {
    r.first = {};
    r.second = {};
    r.systemText.clear();
    r.remark.clear();
    r.settings = {};

    QSqlQuery c = db::exec(QStringLiteral(R"(SELECT * FROM "公司基本資料" LIMIT 1)"));
    if (c.next()) {
        r.first = {statementFieldText(c, "請款名稱"), statementFieldText(c, "公司地址"),
                   statementFieldText(c, "電話"), statementFieldText(c, "傳真")};
        r.systemText = statementFieldText(c, "系統設定");
    }
    QSqlQuery c1 = db::exec(QStringLiteral(R"(SELECT * FROM "公司基本資料1" LIMIT 1)"));
    if (c1.next())
        r.second = {statementFieldText(c1, "請款名稱"), statementFieldText(c1, "公司地址"),
                    statementFieldText(c1, "電話"), statementFieldText(c1, "傳真")};

    QSqlQuery s =
        db::exec(QStringLiteral(R"(SELECT "設定", "設定1", "上邊界", "下邊界" FROM "請款單設定" LIMIT 1)"));
    if (s.next()) {
        r.settings.arrangement = db::text(s, 0);
        r.settings.noSystemText = core::LeadingNumber(db::text(s, 1)) == 1;
        // An empty or non-numeric margin reads as 0.
        r.settings.marginTop = int(core::LeadingNumber(db::text(s, 2)));
        r.settings.marginBottom = int(core::LeadingNumber(db::text(s, 3)));
    }
    // The switch sits in a table read after the text, so the text is taken first and dropped here.
    if (r.settings.noSystemText) r.systemText.clear();

    QSqlQuery m = db::exec(QStringLiteral(R"(SELECT "備註" FROM "請款備註預設" LIMIT 1)"));
    if (m.next()) r.remark = db::text(m, 0);
    r.printDate = core::TodayRocSlashed();
}

} // namespace billing

namespace billing {

// Works on the caller's string, so a refused month comes back trimmed and padded too. Day 01 is
// added to use the full date check: "10408" is tested as "1040801". The emptiness test stands
// apart because an empty month must fail, while CheckStatementDate lets an empty date pass.
bool CheckStatementMonth(QString& month) {
    month = month.trimmed();
    core::PadRocDate(month, 5);
    return !month.isEmpty() && core::CheckRocDate(month + QStringLiteral("01")) == 0;
}

bool CheckStatementDate(QString& date) {
    date = date.trimmed();
    core::PadRocDate(date, 7);
    return core::CheckRocDate(date) == 0;
}

// Gives the row in the form the dialog edits. SaveStatementSettings reads it again through here,
// so the stored side of its comparison has had the same conversion as the values the dialog was
// given.
std::optional<StatementSettingsRow> ReadStatementSettings() {
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "設定", "設定1", "上邊界", "下邊界" FROM "請款單設定" LIMIT 1)"));
    if (!q.next()) return std::nullopt;
    StatementSettingsRow row;
    row.arrangement1 = db::text(q, 0) == QLatin1String("1");
    row.noSystemText = core::RoundHalfAway(core::LeadingNumber(db::text(q, 1)), 0) == 1;
    row.marginTop = core::AmountText(core::LeadingNumber(db::text(q, 2)));
    row.marginBottom = core::AmountText(core::LeadingNumber(db::text(q, 3)));
    return row;
}

// toInt clears ok for letters, decimals and numbers too big for an int, so those are refused along
// with the out-of-range ones: "3960" passes, "3961", "-1" and "12.5" do not. Blank counts as 0.
QString StatementMarginRefusal(const QString& margin) {
    const QString t = margin.trimmed();
    bool ok = true;
    const int value = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok || value < 0 || value > kMaxStatementMargin)
        return QStringLiteral("邊界須在 0 到 %1 之間!").arg(kMaxStatementMargin);
    return {};
}

namespace {
// A one-row table: its row locked (the write transaction holds SQLite), so a
// station saving after another compares with what that one stored.
void lockStatementRows(const QString& table, const QString& column) {
    // Sets the column to itself: no value changes, but the update takes the write lock, which
    // lasts until the transaction ends. Call it inside one, and before the read that is compared.
    db::exec(QStringLiteral("UPDATE %1 SET %2 = %2").arg(db::ident(table), db::ident(column)));
}
} // namespace

// asLoaded has two levels: the outer one empty means save without comparing, the inner one empty
// means the dialog found no row. So a row added meanwhile by another station also counts as a
// change.
void SaveStatementSettings(const StatementSettingsRow& row,
                           const std::optional<std::optional<StatementSettingsRow>>& asLoaded) {
    // Whole digits only, as the dialog checks them: never a margin read off a longer text.
    for (const QString& margin : {row.marginTop, row.marginBottom})
        if (const QString refusal = StatementMarginRefusal(margin); !refusal.isEmpty()) throw db::Error(refusal);
    const auto number = [](const QString& t) {
        return QString::number(t.trimmed().isEmpty() ? 0 : t.trimmed().toInt());
    };
    db::Transaction tx;
    if (asLoaded) {
        lockStatementRows(QStringLiteral("請款單設定"), QStringLiteral("設定"));
        if (ReadStatementSettings() != *asLoaded) throw db::StaleRecord();
    }
    // Delete and insert rather than update: this works with or without an existing row and leaves
    // exactly one, which suits the LIMIT 1 reads.
    db::exec(QStringLiteral(R"(DELETE FROM "請款單設定")"));
    db::exec(QStringLiteral(
                 R"(INSERT INTO "請款單設定" ("設定", "設定1", "上邊界", "下邊界") VALUES (?, ?, ?, ?))"),
             {row.arrangement1 ? QStringLiteral("1") : QStringLiteral("2"),
              row.noSystemText ? QStringLiteral("1") : QStringLiteral("0"), number(row.marginTop),
              number(row.marginBottom)});
    tx.commit();
}

QString ReadStatementRemark() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "備註" FROM "請款備註預設" LIMIT 1)"));
    return q.next() ? db::text(q, 0) : QString();
}

void SaveStatementRemark(const QString& text, const std::optional<QString>& asLoaded) {
    db::Transaction tx;
    if (asLoaded) {
        lockStatementRows(QStringLiteral("請款備註預設"), QStringLiteral("備註"));
        // A missing row reads as a null string, which compares equal to an empty one, so no row
        // and an empty remark count as the same state.
        if (ReadStatementRemark() != *asLoaded) throw db::StaleRecord();
    }
    db::exec(QStringLiteral(R"(DELETE FROM "請款備註預設")"));
    db::exec(QStringLiteral(R"(INSERT INTO "請款備註預設" ("備註") VALUES (?))"), {core::BoundText(text)});
    tx.commit();
}

// The order by month matters to SaveStatementNotes too: vectors are compared element by element,
// so the same notes in another order would look stale.
QVector<StatementNote> ReadStatementNotes(const QString& customer) {
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT "請款年月", "說明" FROM "客戶請款說明" WHERE "客戶代號" = ? ORDER BY "請款年月")"),
        {customer.trimmed()});
    QVector<StatementNote> notes;
    while (q.next())
        notes.append({db::text(q, 0), db::text(q, 1)});
    return notes;
}

bool HasStatementNotes(const QString& customer) {
    return db::exec(QStringLiteral(R"(SELECT 1 FROM "客戶請款說明" WHERE "客戶代號" = ? LIMIT 1)"),
                    {customer.trimmed()})
        .next();
}

std::optional<QString> AcceptNoteMonth(const QString& text) {
    QString month = text.trimmed();
    if (!CheckStatementMonth(month)) return std::nullopt;
    return core::CutToByteLength(month, kNoteMonthBytes);
}

QString AcceptNoteText(const QString& text, bool* cut) {
    const QString kept = core::CutToByteLength(text, kNoteTextBytes);
    if (cut) *cut = kept != text;
    return kept;
}

void SaveStatementNotes(const QString& customer, const QVector<StatementNote>& notes,
                        const std::optional<QVector<StatementNote>>& asLoaded) {
    // The months are checked before the transaction opens. Each must already be in its padded
    // form: "9912" is refused because it is accepted as "09912", so two spellings of one month
    // cannot both get in.
    QSet<QString> months;
    for (const StatementNote& n : notes) {
        const auto month = AcceptNoteMonth(n.month);
        if (!month || *month != n.month.trimmed()) throw NoteRefused{QStringLiteral("請款年月輸入錯誤!")};
        if (months.contains(*month)) throw NoteRefused{QStringLiteral("請款年月重複!")};
        months.insert(*month);
    }
    db::Transaction tx;
    // Two stations saving the customer's notes queue on its lock; the notes are kept
    // only under a customer that is there.
    masters::LockCustomersOfRow(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), {}, {customer})
        .require({customer}, QStringLiteral("請款說明"));
    // Compared only after the lock, so the notes read include those of a station that saved just
    // before.
    if (asLoaded && ReadStatementNotes(customer) != *asLoaded) throw db::StaleRecord();
    db::exec(QStringLiteral(R"(DELETE FROM "客戶請款說明" WHERE "客戶代號" = ?)"), {customer.trimmed()});
    for (const StatementNote& n : notes) {
        try {
            db::exec(QStringLiteral(
                         R"(INSERT INTO "客戶請款說明" ("請款年月", "說明", "客戶代號") VALUES (?, ?, ?))"),
                     {n.month.trimmed(), core::BoundText(AcceptNoteText(n.text.trimmed(), nullptr)),
                      customer.trimmed()});
        } catch (const db::Error& e) {
            // The set above has caught repeats within the list; a duplicate key reported by the
            // database gets the same message. Leaving here skips the commit.
            if (db::isDuplicateKey(e)) throw NoteRefused{QStringLiteral("請款年月重複!")};
            throw;
        }
    }
    tx.commit();
}

// The separator keeps the parts apart: without it code "A1" with "10408" and code "A11" with
// "0408" would give one key. Both parts are trimmed so that row values and stored notes meet.
QString StatementKey(const QString& code, const QString& month) {
    return code.trimmed() + QChar(0x1f) + month.trimmed();
}

double StatementExtras::unpaidBefore(const QString& code, const QString& month) const {
    return previousUnpaid.value(StatementKey(code, month));
}

QString StatementExtras::noteOf(const QString& code, const QString& month) const {
    return notes.value(StatementKey(code, month));
}

StatementExtras LoadStatementExtras(const StatementRequest& r, const db::ListRows& rows) {
    const bool printing = r.work == StatementWork::Printing;
    const int codeCol = printing ? kPrintingCustomerColumn : kFinishingCustomerColumn;
    const int monthCol = printing ? kPrintingMonthColumn : kFinishingMonthColumn;
    QHash<QString, QVector<QString>> monthsOf; // statements of the run per customer
    QString low, high;
    for (const QVariantList& row : rows.rows) {
        const QString code = row.value(codeCol).toString().trimmed();
        const QString month = row.value(monthCol).toString().trimmed();
        auto& months = monthsOf[code];
        // Only the last month is compared, which is enough because a customer's rows come sorted
        // by month.
        if (months.isEmpty() || months.last() != month) months.append(month);
        if (low.isNull() || code < low) low = code;
        if (high.isNull() || code > high) high = code;
    }
    StatementExtras extras;
    if (monthsOf.isEmpty()) return extras;

    // Per month of the run, its customers' balance carried up to it, one ledger row
    // each: the read follows the run, not the years of orders behind it.
    QHash<QString, QStringList> customersOf; // per month
    // Turns the map round to save reads: customer A with 10407 and 10408 and customer B with 10408
    // give 10407 for A and 10408 for A and B, so two balance reads instead of three.
    for (auto it = monthsOf.cbegin(); it != monthsOf.cend(); ++it)
        for (const QString& month : it.value())
            customersOf[month] << it.key();
    for (auto it = customersOf.cbegin(); it != customersOf.cend(); ++it) {
        const QHash<QString, double> before = EarlierUnpaid(it.value(), it.key());
        for (const QString& code : it.value())
            extras.previousUnpaid.insert(StatementKey(code, it.key()), before.value(code));
    }

    QSqlQuery n = db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "說明" FROM "客戶請款說明"
        WHERE "客戶代號" BETWEEN ? AND ?)"),
                           {core::BoundText(low), core::BoundText(high)});
    while (n.next()) {
        const QString key = StatementKey(db::text(n, 0), db::text(n, 1));
        // Keys are trimmed, so two stored rows can meet in one key; the first one read is kept.
        if (!extras.notes.contains(key)) extras.notes.insert(key, db::text(n, 2));
    }
    return extras;
}

} // namespace billing
