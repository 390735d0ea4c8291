/*
 * Runs a command in bash with a small script named sudo placed ahead of the real one on the PATH.
 * The script accepts only "-u postgres", writes the remaining words to a file and then runs them,
 * while the PG variables lead client programs to the test server. Afterwards the words, the merged
 * output, the exit code and any files left in the working folder are gathered into one result.
 * Both temporary folders vanish when the call returns.
 */
#include "administrator_shell.h"

#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace testsupport {

AdministratorRun runAdministratorCommand(const QString& command, const QString& input) {
    AdministratorRun run;
    QTemporaryDir bin, folder;
    const QString wordsFile = QDir(bin.path()).filePath(QStringLiteral("words"));
    QFile sudo(QDir(bin.path()).filePath(QStringLiteral("sudo")));
    if (!bin.isValid() || !folder.isValid() || !sudo.open(QIODevice::WriteOnly)) {
        run.output = QStringLiteral("no folder to run in");
        return run;
    }
    // Without a terminal (setsid) a password prompt reads the standard input.
    sudo.write("#!/bin/sh\n"
               "[ \"$1\" = -u ] && [ \"$2\" = postgres ] || { echo 'sudo: not as postgres' >&2; exit 97; }\n"
               "shift 2\n"
               ": > \"$ZANTHE_SUDO_WORDS\"\n"
               "for w in \"$@\"; do printf '%s\\0' \"$w\" >> \"$ZANTHE_SUDO_WORDS\"; done\n"
               "exec setsid -w \"$@\"\n");
    // Closing writes the script out in full; it must be complete before bash can run it.
    sudo.close();
    sudo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const db::Settings server = serverSettings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("ZANTHE_SUDO_WORDS"), wordsFile);
    env.insert(QStringLiteral("PGHOST"), server.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(server.port));
    env.insert(QStringLiteral("PGUSER"), server.user);
    env.insert(QStringLiteral("PGPASSWORD"), server.password);
    env.insert(QStringLiteral("PGDATABASE"), QStringLiteral("postgres"));
    // Options inherited from the caller's environment would otherwise apply to the command's
    // sessions as well.
    env.remove(QStringLiteral("PGOPTIONS"));
    QProcess bash;
    bash.setProcessEnvironment(env);
    bash.setWorkingDirectory(folder.path());
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    if (!bash.waitForStarted(10000)) {
        run.output = QStringLiteral("bash did not start");
        return run;
    }
    bash.write(input.toUtf8());
    // Ends the input, so a program that reads on gets end of file instead of waiting for the time
    // limit.
    bash.closeWriteChannel();
    if (!bash.waitForFinished(60000)) {
        bash.kill();
        bash.waitForFinished();
        run.output = QStringLiteral("timed out: ") + QString::fromUtf8(bash.readAll());
        return run;
    }
    run.output = QString::fromUtf8(bash.readAll());
    run.exitCode = bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1;
    // The script empties this file at each call, so after several sudo calls only the last one's
    // words remain.
    QFile words(wordsFile);
    if (words.open(QIODevice::ReadOnly)) {
        const QByteArray all = words.readAll();
        // Each word ends in a NUL, so split yields one empty piece too many: "a\0b\0" gives three
        // pieces for two words. Cutting by the count of NULs drops that piece and keeps arguments
        // that are really empty.
        for (const QByteArray& w : all.split('\0').mid(0, all.count('\0')))
            run.words << QString::fromUtf8(w);
    }
    run.strayFiles = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return run;
}

QStringList administratorCommands(const QString& message) {
    QStringList out;
    for (const QString& line : message.split(u'\n'))
        if (line.startsWith(QLatin1String("sudo -u postgres "))) out << line;
    return out;
}

} // namespace testsupport
