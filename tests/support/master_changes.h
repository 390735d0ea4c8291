#pragma once
// Another station's change of a code-table row as the row's window makes it: the code
// changed (carried into every carrier), or with an empty new code the row deleted.

#include "db/db.h"
#include "masters/master_table.h"

#include <QString>

namespace testsupport {

// A save refused throws db::Error with its message; a delete refused, masters::MasterInUse.
// `newName`, where given, replaces the name with the code.
inline void changeMasterCode(const masters::MasterDescription& d, const QString& code, const QString& newCode,
                             const QString& newName = {}) {
    if (newCode.isEmpty()) {
        masters::removeMaster(d, code);
        return;
    }
    masters::MasterRecord r = masters::readMaster(d, code).value();
    r[d.keyColumn] = newCode;
    if (!newName.isEmpty()) r[d.nameColumn] = newName;
    if (const auto refusal = masters::saveMaster(d, r, code)) throw db::Error(refusal->message);
}

} // namespace testsupport
