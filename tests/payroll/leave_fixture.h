#pragma once
// A year's annual leave as the payroll tests make it.

#include "testdb.h"

#include <QString>
#include <QStringList>

namespace testsupport {

inline void entitlement(const QString& code, const QString& year, const QString& granted, const QString& taken,
                        const QString& left) {
    insertRow(QStringLiteral("員工特休"), QStringList{"員工代號", "年度", "特休天數", "已休天數", "剩餘天數"},
              QStringList{code, year, granted, taken, left});
}

} // namespace testsupport
