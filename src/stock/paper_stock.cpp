/*
 * Gives the next paper issue number and looks up the stock held for one kind of paper.
 */
#include "stock/paper_stock.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"

namespace stock {

QString NewIssueNumber() {
    db::SerialRule r;
    r.table = QStringLiteral("紙品出庫");
    r.column = QStringLiteral("出庫代號");
    // The first five digits of a 7-digit date are year and month, 11508 from 1150815, so the
    // numbers of one month share a prefix.
    r.prefix = core::TodayRoc().left(5);
    r.width = 4;
    r.caption = QStringLiteral("出庫代號");
    return db::NextSerial(r);
}

std::optional<double> LookupPaperStock(const QString& category, const QString& paperName,
                                       const QString& paperSize, const QString& weight,
                                       const QString& customerCode) {
    const QString base = QStringLiteral(R"(SELECT "庫存數量" FROM "紙品資料"
        WHERE "類別" = ? AND "紙品名稱" = ? AND "紙品尺寸" = ? AND "磅數" = ?)");
    QVariantList args{category, paperName, paperSize, weight};
    QString sql;
    // Company paper is found by its four texts and customerCode is ignored; a category other than
    // these two returns nullopt without a query.
    if (category == QStringLiteral("公司紙")) {
        sql = base;
    } else if (category == QStringLiteral("客戶紙")) {
        sql = base + QStringLiteral(R"( AND "客戶代號" = ?)");
        args << customerCode;
    } else {
        return std::nullopt;
    }
    QSqlQuery q = db::exec(sql + QStringLiteral(R"( ORDER BY "紙品代號")"), args);
    // No value means that the kind has no row, which differs from a stock of zero. With several
    // matches the first by 紙品代號 counts.
    if (!q.next()) return std::nullopt;
    return core::LeadingNumber(core::ValueText(q.value(0)));
}

} // namespace stock
