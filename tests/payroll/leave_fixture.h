#pragma once
// Employees and a year's annual leave as the payroll tests make them.

#include "testdb.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The employees the records name: a record of a code no employee has is refused.
inline void employees(const QStringList& codes) {
    for (const QString& code : codes)
        insertRow(QStringLiteral("員工資料"), QStringList{"員工代號", "員工姓名"},
                  QStringList{code, QStringLiteral("員工") + code});
}

inline void entitlement(const QString& code, const QString& year, const QString& granted, const QString& taken,
                        const QString& left) {
    insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度", "特休天數", "已休天數", "剩餘天數"},
              QStringList{code, year, granted, taken, left});
}

} // namespace testsupport
