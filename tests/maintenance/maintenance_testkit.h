#pragma once
// What the maintenance tests share: rows in, values out.

#include "db/db.h"
#include "maintenance/data_fixes.h"
#include "testdb.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mtest {

inline QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

inline void insert(const QString& table, const QStringList& columns, const QVariantList& values) {
    testsupport::insertRow(table, columns, values);
}

inline int rows(const QString& table, const QString& where = {}, const QVariantList& args = {}) {
    return db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM %1%2")
                   .arg(db::ident(table), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
               args)
        .toInt();
}

// The value of `column` in the row of `table` whose `key` is `keyValue`.
inline QVariant value(const QString& table, const QString& column, const QString& key,
                      const QVariant& keyValue) {
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(db::ident(column), db::ident(table), db::ident(key)),
                      {keyValue});
}

inline bool onSqlite() {
    return testsupport::testBackend() == db::Backend::SQLite;
}

// Rows of a table in another SQLite file, read on a connection of its own; -1 when unreadable.
inline int rowsInFile(const QString& path, const QString& table) {
    int n = -1;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-file"));
        d.setDatabaseName(path);
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::ident(table))) && q.next())
                n = q.value(0).toInt();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-file"));
    return n;
}

inline QString marker() {
    return db::scalar(QStringLiteral(R"(SELECT "選項" FROM "公司基本資料")")).toString().trimmed();
}

inline void setProfile(const QString& name, const QVariant& marker) {
    insert(QStringLiteral("公司基本資料"), {QStringLiteral("公司名稱"), QStringLiteral("選項")},
           {name, marker});
}

// Makes the named step fail while it lives.
struct FailStep {
    explicit FailStep(const QString& step) {
        maintenance::SetMaintenanceFaultForTests([step](const QString& at) {
            if (at == step) throw db::Error(QStringLiteral("injected failure at ") + at);
        });
    }
    ~FailStep() { maintenance::SetMaintenanceFaultForTests({}); }
};

} // namespace mtest
