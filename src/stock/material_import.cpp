/*
 * Reads a dBase material file into memory, checks its columns, sorts the rows by code and inserts
 * them into 材料資料 in batches. Each row passes through valuesOf, which converts the date and looks
 * up the vendor, and is then tested for control characters and a code already held. A batch that
 * raises a database error is repeated row by row. The outcome of a row reaches the shared counts
 * only once its batch is settled, and progress is then called with them.
 */
#include "stock/material_import.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "db/text_rule.h"
#include "legacy/dbf_reader.h"
#include "stock/material_store.h"

#include <QDate>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace stock::materials {

namespace {

QString importFailureMessage(const legacy::DbfError& e) {
    switch (e.kind()) {
    case legacy::DbfError::Folder:
        return QStringLiteral("資料庫路徑錯誤!");
    case legacy::DbfError::File:
        return QStringLiteral("物料檔路徑錯誤!");
    case legacy::DbfError::Format:
        return QStringLiteral("物料檔格式錯誤!");
    default:
        return e.message();
    }
}

// The vendor's code and short name as the vendor master holds them; empty when none. Read
// inside a batch's transaction, the row stays held against its code change and delete
// until the batch is stored.
std::pair<QString, QString> importVendorOf(const QString& code) {
    if (code.isEmpty()) return {};
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "廠商代號", "廠商簡稱" FROM "廠商資料" WHERE "廠商代號" = ?)") + db::forKeyShare(),
        {code});
    // An unknown vendor does not refuse the row: the material is stored with both vendor fields
    // empty.
    if (!q.next()) return {};
    return {db::text(q, 0), db::text(q, 1)};
}

} // namespace

QString RocDateOfDbf(const QString& text) {
    const QString t = text.trimmed();
    QDate d;
    if (t.isEmpty()) {
        d = db::today();
        const QString roc = core::TodayRoc();
        if (!roc.isEmpty()) return roc;
    } else {
        // The last form takes single-digit months and days, such as 1995/3/7, which the stricter
        // yyyy/MM/dd does not.
        for (const char* f : {"yyyyMMdd", "yyyy/MM/dd", "yyyy-MM-dd", "yyyy/M/d"}) {
            d = QDate::fromString(t, QString::fromLatin1(f));
            if (d.isValid()) break;
        }
    }
    // A year up to 1911 would give an ROC year below 1, so such a date counts as unreadable.
    if (!d.isValid() || d.year() <= 1911) return {};
    // 20240501 gives 113 and 0501, so 1130501; 1995/3/7 gives 840307, which the padding makes
    // 0840307.
    return QStringLiteral("%1%2")
        .arg(d.year() - 1911)
        .arg(d.toString(QStringLiteral("MMdd")))
        .rightJustified(7, u'0');
}

ImportCounts ImportMaterialFile(const QString& path,
                                const std::function<void(const ImportCounts&)>& progress) {
    legacy::DbfTable t;
    try {
        t = legacy::readDbf(path.trimmed());
    } catch (const legacy::DbfError& e) {
        throw ImportFailed(importFailureMessage(e));
    }
    // The column checks all come before the first insert, so a file of the wrong shape leaves the
    // table untouched.
    const int code = t.column(QStringLiteral("CODE"));
    if (code < 0) throw ImportFailed(QStringLiteral("物料檔格式錯誤!"));
    // Every field but REM must be there.
    QHash<QString, int> at;
    for (const char* name : {"DESC", "DATE", "PRIC1", "UNIT", "QTY", "CUST", "SQTY"}) {
        const int i = t.column(QString::fromLatin1(name));
        if (i < 0) throw ImportFailed(QStringLiteral("物料檔沒有欄位 %1").arg(QString::fromLatin1(name)));
        at.insert(QString::fromLatin1(name), i);
    }
    const int remark = t.column(QStringLiteral("REM"));
    // The sort is stable: rows with an equal CODE keep their file order, and the earlier one gets
    // the first chance to be stored.
    std::stable_sort(t.rows.begin(), t.rows.end(), [code](const QStringList& a, const QStringList& b) {
        return a.value(code) < b.value(code);
    });

    ImportCounts counts;
    counts.total = int(t.rows.size());
    if (progress) progress(counts);
    auto field = [&at](const QStringList& row, const char* name) {
        return row.value(at.value(QString::fromLatin1(name)));
    };
    // The new record of a row; empty when its date cannot be read.
    auto valuesOf = [&](const QStringList& row) -> QVariantList {
        // DATE is the one field that can refuse a row here; both storing passes test for the empty
        // list.
        const QString date = RocDateOfDbf(field(row, "DATE"));
        if (date.isEmpty()) return {};
        const auto [vendor, vendorName] = importVendorOf(field(row, "CUST").trimmed());
        return {row.value(code).trimmed(),
                field(row, "DESC").trimmed(),
                date,
                NumericText(field(row, "PRIC1")),
                field(row, "UNIT").trimmed(),
                NumericText(field(row, "QTY")),
                vendor,
                vendorName,
                NumericText(field(row, "SQTY")),
                remark < 0 ? QStringLiteral("") : row.value(remark).trimmed()};
    };
    // Values are bound by position, so this order, the list built in valuesOf and the ten
    // placeholders of insert must change together.
    static const QStringList columns{QStringLiteral("材料代號"), QStringLiteral("材料名稱"),
                                     QStringLiteral("建檔日期"), QStringLiteral("單價"),
                                     QStringLiteral("單位"),     QStringLiteral("庫存數量"),
                                     QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱"),
                                     QStringLiteral("安全存量"), QStringLiteral("備註")};
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    const QString insert =
        QStringLiteral(R"(INSERT INTO "材料資料" (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
            .arg(quoted.join(QStringLiteral(", ")));
    // A row holding a control character no box takes is refused and listed with its field.
    auto controlIn = [](const QVariantList& values) {
        const auto column = db::controlCharacterColumn(QStringLiteral("材料資料"), columns, values);
        return column ? db::controlCharacterMessage(*column) : QString();
    };
    auto taken = [](const QString& materialCode) {
        // Runs inside the batch's transaction, so it also sees the rows this batch has already
        // inserted.
        return db::scalar(QStringLiteral(R"(SELECT 1 FROM "材料資料" WHERE "材料代號" = ?)"), {materialCode})
            .isValid();
    };
    // Code A12 with a reason is listed as "A12 (reason)"; a held code or an unreadable date is
    // listed by the code alone.
    auto tally = [&counts](const QString& materialCode, bool added, const QString& reason) {
        if (added) {
            ++counts.imported;
        } else {
            ++counts.refused;
            counts.refusedCodes << (reason.isEmpty() ? materialCode
                                                     : QStringLiteral("%1 (%2)").arg(materialCode, reason));
        }
    };
    // Rows are stored in batches, a row that cannot be stored passed over before it is
    // written; should a batch fail all the same, it is stored again one row per transaction.
    constexpr qsizetype kBatch = 200;
    // 450 rows make the batches 0-199, 200-399 and 400-449.
    for (qsizetype first = 0; first < t.rows.size(); first += kBatch) {
        const qsizetype last = qMin(first + kBatch, t.rows.size());
        // added and reasons are both indexed by r - first, so a pass must append exactly one flag
        // per row.
        QVector<bool> added;
        QStringList reasons(last - first);
        try {
            db::Transaction tx;
            QSet<QString> seen;
            for (qsizetype r = first; r < last; ++r) {
                const QVariantList values = valuesOf(t.rows[r]);
                const QString materialCode = t.rows[r].value(code).trimmed();
                if (!values.isEmpty()) reasons[r - first] = controlIn(values);
                // The query in taken() comes last, so it is reached only by a row that has passed
                // the other tests.
                const bool ok = !values.isEmpty() && reasons[r - first].isEmpty() &&
                                !seen.contains(materialCode) && !taken(materialCode);
                if (ok) db::exec(insert, values);
                seen.insert(materialCode);
                added << ok;
            }
            tx.commit();
        } catch (const db::Error&) {
            // Flags left from the failed pass would shift those of the second. The batch's
            // transaction object is already destroyed here, so each row can open its own.
            added.clear();
            for (qsizetype r = first; r < last; ++r) {
                const QVariantList values = valuesOf(t.rows[r]);
                bool ok = false;
                if (!values.isEmpty() && reasons[r - first].isEmpty()) {
                    try {
                        db::Transaction tx;
                        db::exec(insert, values);
                        tx.commit();
                        // Set only after the commit, so a row whose commit fails counts as
                        // refused.
                        ok = true;
                    } catch (const db::Error&) {
                        // a code held already, or any other refusal of this row
                    }
                }
                added << ok;
            }
        }
        // Counting waits until the batch is settled; done while inserting, it would tally rows
        // twice when a batch is repeated.
        for (qsizetype r = first; r < last; ++r)
            tally(t.rows[r].value(code).trimmed(), added[r - first], reasons[r - first]);
        if (progress) progress(counts);
    }
    return counts;
}

} // namespace stock::materials
