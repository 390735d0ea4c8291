#include "production/capacity_store.h"

#include "db/db.h"

#include <cmath>

namespace production {

SqlQuery CapacityQuery(const CapacityFilter& f) {
    const bool times = f.withTimes;
    QString column = QStringLiteral(R"("接單日期")");
    if (f.range == CapacityFilter::FinishDate) column = QStringLiteral(R"("完工日期")");
    if (f.range == CapacityFilter::MachineOn && times) column = QStringLiteral(R"("上機日期")");
    QStringList where{column + QStringLiteral(" BETWEEN ? AND ?")};
    QVariantList args{f.from, f.to};
    const QString press =
        times ? QStringLiteral(R"(TRIM(COALESCE("耗時車別", '')))") : QStringLiteral(R"("車別")");
    addContains(where, args, press, f.press);
    if (f.range != CapacityFilter::FinishDate) {
        if (f.finishState == u"已完工")
            where << QStringLiteral(R"(TRIM(COALESCE("完工日期", '')) <> '')");
        else if (f.finishState == u"未完工")
            where << QStringLiteral(R"(TRIM(COALESCE("完工日期", '')) = '')");
    }
    // Only what the layouts print: the sort carries every column it is given, and each
    // column of a year's runs is read and converted once per row. 客戶代號 and 序 only sort.
    const QString sql =
        times ? QStringLiteral(R"(SELECT "耗時車別", "訂單單號", "客戶簡稱", "印件名稱1", "開數1", "色數正", "色數反",
                "印工", "另收金額", "台數", "上機日期", "上機時間", "下機時間", "耗時", "經辦", "備註", "分"
                FROM "產能產量明細_耗時" WHERE %1
                ORDER BY TRIM(COALESCE("耗時車別", '')), "客戶代號", "訂單單號", "上機日期", "上機時間", "下機時間", "序")")
              : QStringLiteral(R"(SELECT "車別", "訂單單號", "客戶簡稱", "印件名稱1", "印件名稱2", "開數1",
                "色數正", "色數反", "總印工", "印工小計", "另收金額", "下車數量" FROM "產能產量明細" WHERE %1
                ORDER BY COALESCE("車別", ''), "客戶代號", "訂單單號")");
    return {sql.arg(where.join(QStringLiteral(" AND "))), args};
}

bool HasCapacity(const CapacityFilter& filter) {
    const SqlQuery q = CapacityQuery(filter);
    return db::exec(q.sql, q.args).next();
}

QString HoursAndMinutes(double minutes) {
    const qint64 whole = qint64(std::nearbyint(minutes)); // the default mode rounds halves to even
    return QStringLiteral("%1時%2分").arg(whole / 60).arg(whole % 60);
}

} // namespace production
