#pragma once
// What the administration tests share: the administrator's name and the stored
// user fields.

#include "db/db.h"

#include <QString>

inline const QString kAdmin = QStringLiteral("boss");

inline QString userField(const QString& name, const QString& column) {
    return db::scalar(
               QStringLiteral("SELECT %1 FROM \"使用者資料\" WHERE \"使用者\" = ?").arg(db::ident(column)),
               {name})
        .toString();
}

inline QString detailField(const QString& name, const QString& column) {
    return db::scalar(QStringLiteral("SELECT %1 FROM \"使用者資料明細\" WHERE \"使用者\" = ?")
                          .arg(db::ident(column)),
                      {name})
        .toString();
}
