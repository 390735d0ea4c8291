// The tables that hold an employee's code. Refusing carriers are searched in the
// order given; the attendance records keep a copy of the name, rewritten at every save.

#include "payroll/schema.h"

namespace payroll {

void registerEmployeeCarriers(db::SchemaRegistry& r) {
    using C = db::CodeCarrier;
    const QString master = QStringLiteral("員工資料");
    const QString code = QStringLiteral("員工代號");
    const QString name = QStringLiteral("員工姓名");
    r.codeMaster(master, code, QStringLiteral("員工"));
    // Pay numbers are made of the code: the employee store renumbers them and their vouchers.
    for (C c : std::initializer_list<C>{
             {{}, "發薪資料", code},
             {{}, "加班資料", code, name},
             {{}, "遲到資料", code, name},
             {{}, "請假資料", code, name},
             {{}, "員工學歷", code, {}, C::GoesWithDelete},
             {{}, "員工經歷", code, {}, C::GoesWithDelete},
             {{}, "員工特休", code, {}, C::GoesWithDelete},
             {{}, "員工家庭", code, {}, C::GoesWithDelete},
             {{}, "員工調薪", code, {}, C::GoesWithDelete},
         }) {
        c.master = master;
        r.carrier(c);
    }
}

} // namespace payroll
