#pragma once
// What a shop made itself beside the program in its database (its views, materialized views, tables,
// rules and triggers, all named from `prefix`, and the rights and comments it gave any view), as the
// database describes it: definition, owner, rights, options, comments, indexes, and the rows each reads.
// An upgrade must leave it as it was.

#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

QMap<QString, QString> shopObjects(const QString& prefix);
// Where two descriptions of a database (an object's name, what the database says of it) differ:
// what is missing, what differs, what is left over, for a failure's message.
QStringList descriptionDifferences(const QMap<QString, QString>& now, const QMap<QString, QString>& expected);

} // namespace testsupport
