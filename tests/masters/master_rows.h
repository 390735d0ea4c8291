#pragma once
// Tables of cases write a code table's rows as values in field order.

#include "masters/master_table.h"

namespace testsupport {

inline void insertValues(const masters::MasterDescription& d, const QStringList& values) {
    masters::saveMaster(d, d.record(values), {});
}

inline void updateValues(const masters::MasterDescription& d, const QString& oldCode,
                         const QStringList& values) {
    masters::saveMaster(d, d.record(values), oldCode);
}

inline bool readValues(const masters::MasterDescription& d, const QString& code, QStringList& values) {
    const std::optional<masters::MasterRecord> r = masters::readMaster(d, code);
    if (r) values = d.values(*r);
    return bool(r);
}

} // namespace testsupport
