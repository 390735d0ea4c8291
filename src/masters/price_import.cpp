/*
 * Copies the two price tables from another database into the one in use. ImportPriceTables picks a
 * reader by the file's first bytes, and both readers return the same SourceTable of text, so
 * checkColumns and writeTable need not know the source's format. The two TableSpec constants steer
 * the reading, the checking and the writing. Both tables are in memory and checked before the
 * transaction starts, and the deletes and inserts then run inside it.
 */
#include "masters/price_import.h"

#include "core/text.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "legacy/mdb_reader.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QUuid>

namespace masters {

namespace {

// A name in columns but not in required may be absent from the source and is then written as null:
// 客戶簡稱 in the header, 說明 and 序 in the lines.
struct TableSpec {
    QString name;
    QStringList columns;  // the table in use, in its order
    QStringList required; // the source must have these
};

const TableSpec kHeader{QStringLiteral("客戶單價資料"),
                        {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")},
                        {QStringLiteral("客戶代號")}};
const TableSpec kLines{QStringLiteral("客戶單價明細"),
                       {QStringLiteral("印刷尺寸"), QStringLiteral("種類"), QStringLiteral("數量1"),
                        QStringLiteral("數量2"), QStringLiteral("單價"), QStringLiteral("說明"),
                        QStringLiteral("序"), QStringLiteral("客戶代號")},
                       {QStringLiteral("客戶代號"), QStringLiteral("印刷尺寸"), QStringLiteral("種類"),
                        QStringLiteral("數量1"), QStringLiteral("數量2"), QStringLiteral("單價")}};

// A source table: its column names and its rows as text.
struct SourceTable {
    // Position i here names position i of each row; writeTable relies on that match.
    QStringList columns;
    QVector<QStringList> rows;
};

// Opens the source under a unique connection name, so the connection in use is not replaced.
// Errors are kept in a string and thrown only at the end, after the connection has been closed and
// removed.
SourceTable readSqlite(const QString& path, const TableSpec& spec) {
    const QString name = QStringLiteral("price_import_") + QUuid::createUuid().toString(QUuid::Id128);
    SourceTable out;
    QString failure;
    {
        QSqlDatabase src = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        src.setDatabaseName(path);
        src.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!src.open()) {
            failure = src.lastError().text();
        } else if (!src.tables().contains(spec.name)) {
            failure = QStringLiteral("來源資料庫沒有資料表 %1。").arg(spec.name);
        } else {
            // The record lists the columns in table order, the same order SELECT * returns them,
            // so value i of a row belongs to column i.
            const QSqlRecord rec = src.record(spec.name);
            for (int i = 0; i < rec.count(); ++i)
                out.columns << rec.fieldName(i);
            QSqlQuery q(src);
            // The table name is one of ours, never the source's text.
            if (!q.exec(QStringLiteral("SELECT * FROM ") + db::ident(spec.name))) {
                failure = q.lastError().text();
            } else {
                while (q.next()) {
                    QStringList row;
                    for (int i = 0; i < out.columns.size(); ++i)
                        row << core::ValueText(q.value(i));
                    out.rows << row;
                }
            }
        }
        src.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed; the block
    // above exists to end both first.
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) throw db::Error(failure);
    return out;
}

SourceTable readAccess(const legacy::MdbReader& mdb, const TableSpec& spec) {
    if (!mdb.hasTable(spec.name)) throw db::Error(QStringLiteral("來源資料庫沒有資料表 %1。").arg(spec.name));
    return {mdb.columns(spec.name), mdb.rows(spec.name)};
}

// Collects every missing column before throwing, so one message names them all. Names must match
// exactly, including case.
void checkColumns(const SourceTable& t, const TableSpec& spec) {
    QStringList missing;
    for (const QString& c : spec.required)
        if (!t.columns.contains(c)) missing << c;
    if (!missing.isEmpty())
        throw db::Error(
            QStringLiteral("來源資料表 %1 缺少欄位 %2。").arg(spec.name, missing.join(QStringLiteral("、"))));
}

// A file that cannot be opened is reported here, before either reader is tried. A file shorter
// than 32 bytes just gives fewer bytes.
QByteArray fileStart(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("無法開啟來源檔 %1：%2").arg(path, f.errorString()));
    return f.read(32);
}

// Returns the rows inserted, which leaves out the refused ones: five rows with one refused return
// 4. It opens no transaction itself and counts on the caller's.
int writeTable(const SourceTable& t, const TableSpec& spec, const ImportProgress& progress,
               QStringList& refused) {
    QStringList marks;
    QStringList quoted;
    for (const QString& c : spec.columns) {
        quoted << db::ident(c);
        marks << QStringLiteral("?");
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::ident(spec.name), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Source position of each target column, or -1 if absent. For the header, a source ordered
    // 客戶簡稱, 客戶代號 gives {1, 0}; one with 客戶代號 alone gives {0, -1}.
    QVector<int> at;
    for (const QString& c : spec.columns)
        at << int(t.columns.indexOf(c));
    int done = 0, place = 0;
    const qsizetype customer = spec.columns.indexOf(QStringLiteral("客戶代號"));
    for (const QStringList& row : t.rows) {
        ++place;
        QVariantList values;
        for (int i = 0; i < spec.columns.size(); ++i) {
            // A column the source lacks stays empty.
            if (at[i] < 0) {
                values << QVariant();
                continue;
            }
            const QString text = row.value(at[i]).trimmed();
            // The one column stored as a number. Text that is not a whole number, such as an empty
            // string or "3.0", becomes null instead of stopping the import.
            if (spec.columns[i] == QStringLiteral("序")) {
                bool ok = false;
                const int n = text.toInt(&ok);
                values << (ok ? QVariant(n) : QVariant());
            } else {
                values << text;
            }
        }
        if (const auto column = db::controlCharacterColumn(spec.name, spec.columns, values)) {
            // The customer and the message go in through one arg() call, so a percent sign in the
            // customer's code is not taken for a place marker.
            refused << QStringLiteral("%1 第 %2 筆 (客戶代號 %3)：%4")
                           .arg(spec.name)
                           .arg(place)
                           .arg(values.value(customer).toString(), db::controlCharacterMessage(*column));
        } else {
            db::exec(sql, values);
            ++done;
        }
        // Refused rows are reported too, so the count still reaches the table's total.
        if (progress) progress(spec.name, place, int(t.rows.size()));
    }
    return done;
}

} // namespace

PriceImportCounts ImportPriceTables(const QString& sourcePath, const QString& password,
                                    const ImportProgress& progress) {
    const QString path = sourcePath.trimmed();
    const QByteArray start = fileStart(path);
    SourceTable header, lines;
    // Any file without this signature is taken for an Access database, and the Access reader then
    // decides whether it can be read.
    if (start.startsWith(QByteArray("SQLite format 3", 15))) {
        header = readSqlite(path, kHeader);
        lines = readSqlite(path, kLines);
    } else {
        try {
            const legacy::MdbReader mdb(path, password);
            header = readAccess(mdb, kHeader);
            lines = readAccess(mdb, kLines);
        } catch (const legacy::MdbError& e) {
            throw db::Error(e.message());
        }
    }
    // Must stay ahead of the transaction: a source lacking a needed column is turned away before
    // any list is deleted.
    checkColumns(header, kHeader);
    checkColumns(lines, kLines);

    db::Transaction tx;
    // Lines are deleted before their headers and written after them, the order that suits lines
    // referring to a customer's header.
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價明細")"));
    db::exec(QStringLiteral(R"(DELETE FROM "客戶單價資料")"));
    PriceImportCounts counts;
    counts.headers = writeTable(header, kHeader, progress, counts.refused);
    counts.lines = writeTable(lines, kLines, progress, counts.refused);
    tx.commit();
    return counts;
}

} // namespace masters
