#pragma once
// The commands a refusal at the start hands the server's administrator to paste into a shell. Each
// runs exactly the statement it names, whatever characters the database, role or schema names hold:
// the names are quoted for SQL inside the statement, and the statement for the shell.

#include <QString>
#include <QStringList>

namespace db {

// One word for the shell: as it is where it holds only characters no shell reads otherwise, else in
// single quotes (a ' inside as '\'').
QString shellWord(const QString& text);
// `sudo -u postgres psql [-d database] -c 'statement'`: `statement` run by the server's administrator
// in `database`, or in the server's maintenance database where it is empty.
QString administratorStatement(const QString& statement, const QString& database = {});
// `sudo -u postgres` and a program of the server's with its arguments, each a word of its own.
QString administratorProgram(const QStringList& words);

// One thing that keeps the start from going on: what is so, and the command that mends it.
struct StartRefusal {
    QString said, command;
};
// The words of a refusal: each thing said with its command, for the administrator to run.
QString refusalText(const QList<StartRefusal>& refusals);

} // namespace db
