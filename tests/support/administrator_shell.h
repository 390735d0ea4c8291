#pragma once
// A command a refusal at the start offers the server's administrator, run as a shell runs it when it
// is pasted: `sudo -u postgres` stands for the test server's administrator (the run's own role), and
// every word the shell hands it is kept, so a test sees exactly what would have run.

#include <QString>
#include <QStringList>

namespace testsupport {

struct AdministratorRun {
    int exitCode = -1;
    QStringList words;      // what sudo was handed after "-u postgres": the program and its arguments
    QString output;         // what the command printed
    QStringList strayFiles; // what it left in the folder it ran in
};
// Runs `command` with bash in an empty folder, `input` on its standard input and no terminal.
AdministratorRun runAdministratorCommand(const QString& command, const QString& input = {});
// The lines of a message that are such commands, in order.
QStringList administratorCommands(const QString& message);

} // namespace testsupport
