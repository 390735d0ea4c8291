#include "orders/order_detail_report.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace orders {

QString PrintRange::condition(const QString& column) const {
    if (from == u"-8") return column + QStringLiteral(" = ?");
    if (from == u"-9") return QStringLiteral("1 = 1");
    return column + QStringLiteral(" BETWEEN ? AND ?");
}

QVariantList PrintRange::args() const {
    if (from == u"-8") return {to};
    if (from == u"-9") return {};
    return {from, to};
}

QString OrderDetailReportTable() {
    return db::workTable(QStringLiteral("訂單明細報表"));
}

namespace {

// A line value as the print copy holds it: numbers as plain decimal text, a
// missing value as the empty text.
QString detailReportCopyText(const QVariant& v) {
    const QString text = core::TrimmedText(v);
    return text.isNull() ? QStringLiteral("") : text;
}

// Rows for the work table, many to a statement.
class DetailReportBatch {
public:
    explicit DetailReportBatch(QString table) : table_(std::move(table)) {}
    void line(const QString& order, int seq, const QVariantList& values) {
        args_ << order << seq;
        for (const QVariant& v : values)
            args_ << detailReportCopyText(v);
        add();
    }
    void blank(const QString& order, int seq) {
        args_ << order << seq;
        for (int c = 2; c < 10; ++c)
            args_ << QVariant(QMetaType(QMetaType::QString));
        add();
    }
    void flush() {
        if (rows_ == 0) return;
        if (rows_ < kRows) {
            db::exec(insertSql(rows_), args_);
        } else {
            // Full batches reuse one prepared statement: preparing thousands of
            // placeholders each time costs more than the insert.
            if (!full_) {
                full_.emplace(db::connection());
                if (!full_->prepare(insertSql(kRows)))
                    throw db::Error(QStringLiteral("訂單明細報表寫入錯誤"), full_->lastError().text());
            }
            for (int i = 0; i < args_.size(); ++i)
                full_->bindValue(i, db::boundValue(args_[i]));
            if (!full_->exec())
                throw db::Error(QStringLiteral("訂單明細報表寫入錯誤"), full_->lastError().text());
        }
        args_.clear();
        rows_ = 0;
    }
    int written = 0;

private:
    void add() {
        ++written;
        if (++rows_ == kRows) flush();
    }
    QString insertSql(int rows) const {
        QStringList tuples;
        for (int i = 0; i < rows; ++i)
            tuples << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        return QStringLiteral(
                   R"(INSERT INTO %1 ("訂單單號", "序", "項目", "內容", "數量", "單位", "單價", "金額",
                 "廠商代號", "廠商簡稱") VALUES )")
                   .arg(table_) +
               tuples.join(u", ");
    }
    static constexpr int kRows = 300;
    std::optional<QSqlQuery> full_;
    QString table_;
    QVariantList args_;
    int rows_ = 0;
};

} // namespace

int FillOrderDetailReport(const PrintRange& range, DetailRows rows) {
    const QString table = OrderDetailReportTable();
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM %1").arg(table));

    QStringList orderNumbers;
    {
        QSqlQuery q =
            db::exec(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單作業" WHERE %1 ORDER BY "訂單單號")")
                         .arg(range.condition(QStringLiteral(R"("訂單單號")"))),
                     range.args());
        while (q.next())
            orderNumbers << q.value(0).toString();
    }

    // The lines of all the orders at once, in order and 序 order: one query, not one
    // per order. Read whole before writing: PostgreSQL drops a result still being
    // read when the same connection runs another statement.
    struct Line {
        QString order;
        QVariantList values;
    };
    QVector<Line> lines;
    {
        QSqlQuery q = db::exec(
            QStringLiteral(
                R"(SELECT d."訂單單號", d."序", d."項目", d."內容", d."數量", d."單位", d."單價", d."金額",
                  d."廠商代號", d."廠商簡稱"
           FROM "訂單明細" d JOIN "訂單作業" o ON o."訂單單號" = d."訂單單號"
           WHERE %1 ORDER BY d."訂單單號", d."序")")
                .arg(range.condition(QStringLiteral(R"(o."訂單單號")"))),
            range.args());
        while (q.next()) {
            Line l{q.value(0).toString(), {}};
            for (int c = 2; c < 10; ++c)
                l.values << q.value(c);
            lines << l;
        }
    }

    DetailReportBatch batch(table);
    qsizetype next = 0;
    for (const QString& order : orderNumbers) {
        // Both lists come in the database's order of 訂單單號, and every line belongs
        // to an order of the list (the join), so the lines are consumed in step.
        int n = 0;
        for (; next < lines.size() && lines[next].order == order; ++next) {
            if (rows == DetailRows::TenPerOrder && n == 10) continue;
            batch.line(order, ++n, lines[next].values);
        }
        const int target = rows == DetailRows::TenPerOrder ? 10 : qMax(5, (n + 4) / 5 * 5);
        while (n < target)
            batch.blank(order, ++n);
    }
    batch.flush();
    tx.commit();
    return batch.written;
}

} // namespace orders
