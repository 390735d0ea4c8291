#include "orders/order_numbers.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "db/first_row.h"
#include "db/numbering.h"

namespace orders {

namespace {

const QString kOrderTable = QStringLiteral("訂單作業");
const QString kOrderColumn = QStringLiteral("訂單單號");
const QString kOrderCaption = QStringLiteral("訂單單號");

db::SerialRule orderRule(const QString& prefix, int width) {
    db::SerialRule r;
    r.table = kOrderTable;
    r.column = kOrderColumn;
    r.prefix = prefix;
    r.width = width;
    r.caption = kOrderCaption;
    return r;
}

// The free scheme: the prefix of the highest number (text order) is what stands
// before its first digit; the serial keeps the width of the rest, and counts from
// the highest serial of that prefix and width by value.
QString nextFreeSchemeNumber() {
    // The prefix comes from the highest number: held before it is read.
    db::LockSerials(kOrderTable, kOrderColumn);
    const QString highest =
        db::firstValue(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單作業" WHERE "訂單單號" IS NOT NULL
                                         ORDER BY "訂單單號" DESC)"))
            .toString()
            .trimmed();
    if (highest.isEmpty())
        throw db::SerialOverflow(QStringLiteral("尚無任何訂單, 無法依最大單號編號, 請自行輸入訂單單號!"));
    qsizetype firstDigit = 0;
    while (firstDigit < highest.size() && !highest[firstDigit].isDigit())
        ++firstDigit;
    if (firstDigit == highest.size())
        throw db::SerialOverflow(
            QStringLiteral("最大訂單單號「%1」沒有數字, 無法編號, 請自行輸入訂單單號!").arg(highest));
    const QString prefix = highest.left(firstDigit);
    const QString rest = highest.mid(firstDigit);
    qsizetype run = 0;
    while (run < rest.size() && rest[run].isDigit())
        ++run;
    const int width = int(rest.size());
    // The rest of the highest number may carry letters after its digits (A12B):
    // its digit run counts as well as every all-digit serial of that width.
    qulonglong best = rest.left(run).toULongLong();
    if (width <= 18) {
        const QString next = db::NextSerial(orderRule(prefix, width));
        best = qMax(best, next.mid(prefix.size()).toULongLong() - 1);
    }
    const QString serial = QString::number(best + 1).rightJustified(width, u'0');
    if (serial.size() > width)
        throw db::SerialOverflow(
            QStringLiteral("「%1」%2 的流水號已用完, 無法再編號!").arg(kOrderCaption, prefix));
    return prefix + serial;
}

} // namespace

QString NewOrderNumber(const QString& setting4, const QString& setting4_1) {
    const QString today = core::TodayRoc();
    if (setting4 != QStringLiteral("1")) return db::NextSerial(orderRule(today.left(5), 4));
    if (setting4_1 == QStringLiteral("1")) return db::NextSerial(orderRule(today, 2));
    return nextFreeSchemeNumber();
}

QString NewOrderNumber() {
    const auto& s = app::state().SystemSettings;
    return NewOrderNumber(s.Setting4, s.Setting4_1);
}

} // namespace orders
