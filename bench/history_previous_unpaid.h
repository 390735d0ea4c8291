/*
 * Takes the customers and months of a statement run from its rows, loads those customers' earlier
 * receivable entries, and adds them up for each statement. The entries are held per customer in
 * memory, so one reading serves all of a customer's months. The statement notes are then read into
 * the same result.
 */
#pragma once
// 前期未收 read from the whole history, as the statement run read it before the ledger
// rows kept what each month is billed: every billing line and ledger row of the run's
// customers before its last month, read in one pass and summed per statement here.
// The statement benchmark stands the stored reading beside it.

#include "billing/receivable_ledger.h"
#include "billing/statement_store.h"
#include "db/db.h"

#include <QSqlQuery>
#include <algorithm>

namespace bench {

inline billing::StatementExtras HistoryExtras(const billing::StatementRequest& r, const db::ListRows& rows) {
    const bool printing = r.work == billing::StatementWork::Printing;
    const int codeCol = printing ? billing::kPrintingCustomerColumn : billing::kFinishingCustomerColumn;
    const int monthCol = printing ? billing::kPrintingMonthColumn : billing::kFinishingMonthColumn;
    QHash<QString, QVector<QString>> monthsOf;
    for (const QVariantList& row : rows.rows) {
        auto& months = monthsOf[row.value(codeCol).toString().trimmed()];
        // Only neighbouring repeats are dropped. A month that comes back later is listed twice,
        // which repeats the same sum under the same key.
        const QString month = row.value(monthCol).toString().trimmed();
        if (months.isEmpty() || months.last() != month) months.append(month);
    }
    billing::StatementExtras extras;
    // Leaving here also protects the smallest and largest code taken further down, which need at
    // least one customer.
    if (monthsOf.isEmpty()) return extras;
    QString last;
    for (const QVector<QString>& months : monthsOf)
        for (const QString& m : months)
            last = qMax(last, m);
    QStringList codes = monthsOf.keys();
    std::sort(codes.begin(), codes.end());
    QHash<QString, QVector<std::pair<QString, double>>> open;
    const auto readEntries = [&](const QString& condition, QVariantList args) {
        // The month bound is appended last because its placeholder follows the ones inside the
        // subquery. Entries without a month count as '' and so fall before any real month.
        args << last;
        QSqlQuery q = db::exec(
            QStringLiteral(
                R"(SELECT "客戶代號", "請款年月", "未收金額" FROM (%1) r WHERE COALESCE("請款年月", '') < ?)")
                .arg(billing::ReceivableEntriesSql(condition)),
            args);
        while (q.next()) {
            const QString code = db::text(q, 0);
            // The unfiltered reading also returns customers outside the run, and this test drops
            // them.
            if (monthsOf.contains(code)) open[code].append({db::text(q, 1), q.value(2).toDouble()});
        }
    };
    const qint64 customers = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料")")).toLongLong();
    // When the run covers more than half of the customers, one unfiltered reading replaces the
    // lists of codes. Of 1,000 customers, 501 codes take this path and 500 do not. Clearing
    // `codes` keeps the loop below from reading the entries a second time.
    if (codes.size() * 2 > customers) {
        readEntries(QString(), {});
        codes.clear();
    }
    // 4,500 codes go in parts of 2,000, 2,000 and 500, which bounds the placeholders in one
    // statement.
    for (qsizetype first = 0; first < codes.size(); first += 2000) {
        const QStringList part = codes.mid(first, 2000);
        QVariantList args;
        // Placeholders are bound by position, so the list is repeated to match their number in the
        // finished SQL. A full part binds 6,000 codes plus the month.
        for (int copy = 0; copy < 3; ++copy)
            for (const QString& code : part)
                args << code;
        readEntries(QStringLiteral(R"("客戶代號" IN (%1))")
                        .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                    args);
    }
    for (auto it = monthsOf.cbegin(); it != monthsOf.cend(); ++it)
        for (const QString& month : it.value()) {
            // Months compare as text, which needs them equally wide. With 100 in month 01 and 50
            // in month 02, the statement for 02 gets 100 and the one for 03 gets 150; a customer
            // without entries gets 0.
            double sum = 0;
            for (const auto& [m, amount] : open.value(it.key()))
                if (m < month) sum += amount;
            extras.previousUnpaid.insert(billing::StatementKey(it.key(), month), sum);
        }
    // The notes as the run reads them.
    QSqlQuery n = db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "說明" FROM "客戶請款說明"
        WHERE "客戶代號" BETWEEN ? AND ?)"),
                           {*std::min_element(monthsOf.keyBegin(), monthsOf.keyEnd()),
                            *std::max_element(monthsOf.keyBegin(), monthsOf.keyEnd())});
    // The range between the outer codes can also bring notes of customers outside the run. The
    // first note met for a key is kept.
    while (n.next()) {
        const QString key = billing::StatementKey(db::text(n, 0), db::text(n, 1));
        if (!extras.notes.contains(key)) extras.notes.insert(key, db::text(n, 2));
    }
    return extras;
}

} // namespace bench
