/*
 * Turns SQL statements and program arguments into sudo commands for the postgres user, and joins
 * refusals with their commands into one text. administratorStatement() builds the psql words and
 * hands them to administratorProgram(), which passes each through shellWord(). Callers therefore
 * give raw words; quoting them beforehand would quote twice.
 */
#include "db/server_commands.h"

#include "db/db.h"

#include <algorithm>

namespace db {

QString shellWord(const QString& text) {
    // all_of() is true of an empty text, which must still become '' or the shell would drop the
    // argument.
    const bool plain = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'_' || u == u'-' || u == u'.';
    });
    if (plain) return text;
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

namespace {
// psql reads a database name holding "=", or one written as an address, as connection words: such a
// name goes as the words that name it.
QString psqlDatabase(const QString& name) {
    if (!name.contains(u'=') && !name.startsWith(QLatin1String("postgresql://")) &&
        !name.startsWith(QLatin1String("postgres://")))
        return name;
    // Backslashes are doubled first: done second, it would also double the one put before a ', and
    // the ' would end the value. So a=b'c becomes dbname='a=b\'c'.
    QString quoted = name;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("dbname='") + quoted + u'\'';
}
} // namespace

QString administratorStatement(const QString& statement, const QString& database) {
    QStringList words{QStringLiteral("psql")};
    if (!database.isEmpty()) words << QStringLiteral("-d") << psqlDatabase(database);
    words << QStringLiteral("-c") << statement;
    return administratorProgram(words);
}

QString administratorProgram(const QStringList& words) {
    QStringList out{QStringLiteral("sudo"), QStringLiteral("-u"), QStringLiteral("postgres")};
    for (const QString& w : words)
        out << shellWord(w);
    return out.join(u' ');
}

QString refusalText(const QList<StartRefusal>& refusals) {
    QStringList parts;
    for (const StartRefusal& r : refusals)
        parts << r.said + QStringLiteral("\n請系統管理員在資料庫伺服器上執行:\n") + r.command;
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace db
