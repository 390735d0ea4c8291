#include "payroll/pay_item_store.h"

#include "db/db.h"

#include <QSqlQuery>

namespace payroll {

PayItemNames PayItemTitles() {
    PayItemNames t;
    QSqlQuery a = db::exec(QStringLiteral(R"(SELECT "加項1", "加項2" FROM "自訂加項")"));
    if (a.next()) {
        t.addition1 = a.value(0).toString().trimmed();
        t.addition2 = a.value(1).toString().trimmed();
    }
    QSqlQuery d = db::exec(QStringLiteral(R"(SELECT "減項1", "減項2" FROM "自訂減項")"));
    if (d.next()) {
        t.deduction1 = d.value(0).toString().trimmed();
        t.deduction2 = d.value(1).toString().trimmed();
    }
    return t;
}

} // namespace payroll
