/*
 * Supplies the mailing window with customers or vendors, builds its list rows, and keeps the
 * chosen list and the print settings in the database. LoadMailPartners reads the master once for
 * SearchMailRecords to search in memory, while BuildMailList queries the database on each call.
 * SaveMailList puts the marked rows into this station's work table, from which ReadMailList takes
 * them back. Database errors pass through to the callers, which show them.
 */
#include "mailing/bulk_mail_store.h"

#include "core/big5.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"
#include "payables/payables_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mailing {

namespace {

// Takes the column count from the result itself, so it serves list queries of differing width. A
// result without rows gives an empty vector.
QVector<QStringList> readRows(QSqlQuery& q) {
    QVector<QStringList> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << db::text(q, c);
        rows << row;
    }
    return rows;
}

} // namespace

// The empty first column moves the code to position 1, and both SELECTs put the short name at 2,
// the phone at 3 and the contact at 5. Changing the column order of either breaks the kRecord
// constants. The window also relies on ORDER BY, since it takes the first and last records as its
// starting range.
MailRecords LoadMailPartners(MailParty party) {
    QSqlQuery q = party == MailParty::Customer
                      ? db::exec(QStringLiteral(R"(
        SELECT '' AS "選", "客戶代號", "客戶簡稱", "電話1" AS "聯絡電話", "傳真號碼", "聯絡人", "發票稅率",
               "統一編號", "送貨地址1", "結帳日", "通訊地址", "送貨地址2", "送貨地址3", "現金折扣率"
        FROM "客戶資料" WHERE "客戶代號" <> '0000' ORDER BY "客戶代號")"))
                      : db::exec(QStringLiteral(R"(
        SELECT '' AS "選", "廠商代號", "廠商簡稱", "電話1", "發票稅率", "聯絡人"
        FROM "廠商資料" ORDER BY "廠商代號")"));
    // Stored values as they are: the search trims them itself.
    MailRecords records;
    const int columns = q.record().count();
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << core::ValueText(q.value(c));
        records << row;
    }
    return records;
}

// Tests code and name of one record before going on to the next, so an earlier name wins over a
// later code. If the first record is named "200" and the second has the code "200", the key "200"
// finds the first.
std::optional<QStringList> SearchMailRecords(const MailRecords& records, const QString& key) {
    for (const QStringList& r : records) {
        // A record too short to hold a name is passed over, which keeps both indexings below in
        // range.
        if (r.size() <= kRecordName) continue;
        if (r[kRecordCode].trimmed() == key || r[kRecordName].trimmed() == key) {
            QStringList found;
            for (const QString& v : r)
                found << v.trimmed();
            return found;
        }
    }
    return std::nullopt;
}

// A month is checked through its first day: "11305" becomes "1130501", and a result of 0 from
// CheckRocDate means valid. "11313" fails, there being no month 13.
bool MailMonthValid(const QString& month) {
    const QString m = month.trimmed();
    return m.isEmpty() || core::CheckRocDate(month + QStringLiteral("01")) == 0;
}

// One of four queries runs, by party and by whether a month is given. The constant 'V' in the
// fifth column marks each row for printing, so a new list starts fully selected. BETWEEN finds
// nothing when first is greater than last.
QVector<QStringList> BuildMailList(MailParty party, const QString& first, const QString& last,
                                   const QString& month) {
    const QString from = first.trimmed(), to = last.trimmed(), m = month.trimmed();
    QSqlQuery q;
    if (party == MailParty::Customer) {
        if (m.isEmpty())
            q = db::exec(QStringLiteral(R"(
                SELECT "客戶代號", "客戶簡稱", "電話1", "聯絡人", 'V' FROM "客戶資料"
                WHERE "客戶代號" <> '0000' AND "客戶代號" BETWEEN ? AND ?
                ORDER BY "客戶代號")"),
                         {from, to});
        else
            // The month's customers are gathered first, then read from the master once each.
            q = db::exec(QStringLiteral(R"(
                SELECT c."客戶代號", c."客戶簡稱", c."電話1", c."聯絡人", 'V' FROM "客戶資料" c
                WHERE c."客戶代號" IN (SELECT m."客戶代號" FROM "每月請款" m
                                       WHERE m."請款年月" = ? AND m."客戶代號" BETWEEN ? AND ?)
                ORDER BY c."客戶代號")"),
                         {m, from, to});
    } else if (m.isEmpty()) {
        q = db::exec(QStringLiteral(R"(
            SELECT "廠商代號", "廠商簡稱", "電話1", "聯絡人", 'V' FROM "廠商資料"
            WHERE "廠商代號" BETWEEN ? AND ? ORDER BY "廠商代號")"),
                     {from, to});
    } else {
        // The refill and the query run on this station's connection and work table.
        payables::refillMonthlyPayables();
        // DISTINCT folds several payables of one vendor in the month into one row. The table
        // expression is put in as text because SQL parameters can stand only for values; the month
        // and the codes are bound.
        q = db::exec(QStringLiteral(R"(
            SELECT DISTINCT u."廠商代號", v."廠商簡稱", v."電話1", v."聯絡人", 'V'
            FROM "廠商資料" v JOIN %1 u ON u."廠商代號" = v."廠商代號"
            WHERE u."請款年月" = ? AND u."廠商代號" BETWEEN ? AND ?
            ORDER BY u."廠商代號")")
                         .arg(payables::unpaidMonthsSql()),
                     {m, from, to});
    }
    return readRows(q);
}

// A Chinese character takes two Big5 bytes, so ten of them fit exactly and an eleventh makes 22
// bytes and causes the cut. Text that fits comes back as typed, spaces included.
ContactText CutContact(const QString& typed) {
    if (core::big5Length(typed) <= 20) return {typed, false};
    return {core::CutToByteLength(typed, 20), true};
}

// When no row is marked, the old list is still deleted and the saved list ends up empty.
void SaveMailList(const QVector<QStringList>& gridRows, int rowCount) {
    const QString table = db::workTable(QStringLiteral("大宗郵件"));
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(table));
    {
        db::ReusePrepared reuse;
        const QString insert = QStringLiteral(R"(INSERT INTO %1 ("客戶代號", "聯絡人") VALUES (?, ?))").arg(table);
        // The grid has spare rows below the list, so rowCount bounds the loop, and the second test
        // covers an array with fewer rows. value() gives an empty string for a missing column, so
        // a short row counts as unmarked.
        for (int r = 0; r < rowCount && r < gridRows.size(); ++r) {
            const QStringList& row = gridRows[r];
            if (row.value(4).trimmed() != u"V") continue;
            db::exec(insert, {row.value(0).trimmed(), row.value(3).trimmed()});
        }
    }
    tx.commit();
}

QVector<MailListEntry> ReadMailList() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "客戶代號", "聯絡人" FROM %1)")
                               .arg(db::workTable(QStringLiteral("大宗郵件"))));
    QVector<MailListEntry> out;
    while (q.next())
        out << MailListEntry{q.value(0).toString(), q.value(1).toString()};
    return out;
}

// An empty table is no error here: nullopt leaves the defaults to the caller.
std::optional<MailPrintSettings> ReadMailPrintSettings() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "作業系統", "印表機型號", "信封" FROM "作業系統")"));
    if (!q.next()) return std::nullopt;
    return MailPrintSettings{db::text(q, 0), db::text(q, 1), db::text(q, 2)};
}

// The reader takes whichever row comes first, so the table must be left with exactly one for the
// choice to be definite.
void SaveMailPrintSettings(const MailPrintSettings& s) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "作業系統")"));
    db::exec(QStringLiteral(R"(INSERT INTO "作業系統" ("作業系統", "印表機型號", "信封") VALUES (?, ?, ?))"),
             {s.作業系統, s.印表機型號, s.信封});
    tx.commit();
}

// Stored codes are one above the option numbers: "1" gives 0 and "3" gives 2. "2" needs no test of
// its own, since it shares option 1 with blank and unknown codes.
int SystemOption(const QString& code) {
    const QString c = code.trimmed();
    return c == u"1" ? 0 : c == u"3" ? 2 : 1;
}

// The same offset of one, up to "4" for option 3; "1" falls to option 0 together with unknown
// codes.
int PrinterOption(const QString& code) {
    const QString c = code.trimmed();
    return c == u"2" ? 1 : c == u"3" ? 2 : c == u"4" ? 3 : 0;
}

int EnvelopeOption(const QString& code) {
    return code.trimmed() == u"2" ? 1 : 0;
}

// Undoes the three functions above for the options the dialog offers: 1, 2, 0 become "2", "3",
// "1", which lead back to 1, 2, 0. Printer option 3 gets its "4" from the last branch.
MailPrintSettings SettingsOfOptions(int system, int printer, int envelope) {
    return {system == 0 ? QStringLiteral("1") : system == 1 ? QStringLiteral("2") : QStringLiteral("3"),
            QString::number(printer >= 0 && printer <= 2 ? printer + 1 : 4),
            envelope == 0 ? QStringLiteral("1") : QStringLiteral("2")};
}

} // namespace mailing
