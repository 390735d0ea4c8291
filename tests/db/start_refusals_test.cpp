// What the start says where the program's role cannot open or upgrade its books on a PostgreSQL
// server: each refusal says what is so, and its command, pasted into a shell as the message asks,
// runs exactly the one statement it names for any database, role or schema name, after which the
// next start opens.

#include "administrator_shell.h"
#include "db/open.h"
#include "db/schema.h"
#include "db/start_refusals.h"
#include "small_schema.h"
#include "testdb.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

namespace {

// Each value is one state of the server, set up by its branch in
// refusalSaysWhatIsTrueWithACommandThatRuns, and the refusal that state must bring. A new value
// needs that branch and an entry in the table of rows.
enum class Case {
    MissingRole,
    NoRightToCreateDatabases,
    DatabaseOfAnotherOwner,
    OwnerWhoMayNotCreate,
    SearchPathOfNoSchema,
    BooksOfTheAdministrator,
    BooksOfTheAdministratorToUpgrade,
    ViewOfAnotherRole,
    ViewOfTheAdministrator,
};

// Every case uses database and role. The role named other is created just for ViewOfAnotherRole,
// and schema is used just by SearchPathOfNoSchema.
struct Names {
    QString database, role, other, schema;
};

// Names a shell, a program's options or SQL read otherwise than as a name: a leading dash, quotes, a
// command substitution, a backquote, a semicolon, a blank and a placeholder of Qt's, each short of the
// server's 63 bytes. A name that ran would leave its file in the folder the command runs in.
Names namesFor(bool hostile) {
    // Roles and databases are shared by the whole server, so the process id keeps two test
    // programs running at once apart: process 4711 gets zanthe_t4711_refused. The schema needs no
    // id, as it lives inside the database.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    if (!hostile)
        return {QStringLiteral("zanthe_t") + pid + QStringLiteral("_refused"),
                QStringLiteral("zanthe_t") + pid + QStringLiteral("_clerk"),
                QStringLiteral("zanthe_t") + pid + QStringLiteral("_reporter"), QStringLiteral("books")};
    return {QStringLiteral("-z") + pid + QStringLiteral(" o'd\"b $(touch PWNED1)`touch PWNED2`;%1 x"),
            QStringLiteral("-c") + pid + QStringLiteral(" cl'e\"rk $(touch PWNED3)`touch PWNED4`;%1"),
            QStringLiteral("r") + pid + QStringLiteral(" re'p\"o $(touch PWNED5)`touch PWNED6`;%2"),
            QStringLiteral("s'c\"h $(touch PWNED7)`touch PWNED8`;%1")};
}

// Runs `sql` in database `name` as the server's administrator.
void inDatabaseAsAdministrator(const QString& name, const QStringList& sql) {
    // All statements run on one connection, so a SET ROLE in the list holds for those after it
    // until RESET ROLE.
    db::Settings admin = testsupport::serverSettings();
    admin.database = name;
    db::configure(admin);
    for (const QString& s : sql)
        db::execRaw(s);
    db::closeConnection();
}

// The relations of database `name` and their owners, and the schema version, as the administrator sees them.
QString booksIn(const QString& name) {
    // The text is compared from before to after a refused start, so the query sorts its rows and a
    // missing database gives a fixed answer instead of a failed connection.
    db::Settings admin = testsupport::serverSettings();
    admin.database = name;
    if (!db::postgresDatabaseExists(admin, name)) return QStringLiteral("no database");
    db::configure(admin);
    QStringList out;
    QStringList versions;
    for (QSqlQuery q = db::exec(QStringLiteral(
             "SELECT n.nspname, c.relname, pg_get_userbyid(c.relowner) FROM pg_class c "
             "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'v', 'm') "
             "AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1, 2"));
         q.next();) {
        out << q.value(0).toString() + u'.' + q.value(1).toString() + u' ' + q.value(2).toString();
        // The schema is noted here and its version read after the loop: on PostgreSQL another
        // statement on this connection would drop the rows of q not yet read.
        if (q.value(1).toString() == QLatin1String("zanthe_schema")) versions << q.value(0).toString();
    }
    // The table is named with its schema because the books need not be on the administrator's own
    // search path.
    for (const QString& schema : versions)
        out << QStringLiteral("version ") +
                   db::scalar(
                       QStringLiteral("SELECT MAX(version) FROM %1.zanthe_schema").arg(db::ident(schema)))
                       .toString();
    db::closeConnection();
    return out.join(u'\n');
}

} // namespace

class StartRefusalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every row, also where a failed check returned early with the connection still
    // open.
    void cleanup() { db::closeConnection(); }
    void searchPathIsReadAsTheServerReadsIt_data();
    void searchPathIsReadAsTheServerReadsIt();
    void refusalSaysWhatIsTrueWithACommandThatRuns_data();
    void refusalSaysWhatIsTrueWithACommandThatRuns();
};

void StartRefusalsTest::searchPathIsReadAsTheServerReadsIt_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("schemas");
    // The quoted $user stands for the role handed to searchPathSchemas, here clerk.
    QTest::newRow("default") << QStringLiteral("\"$user\", public")
                             << QStringList{QStringLiteral("clerk"), QStringLiteral("public")};
    QTest::newRow("letters folded") << QStringLiteral("Books,PUBLIC")
                                    << QStringList{QStringLiteral("books"), QStringLiteral("public")};
    // Inside quotes a comma does not separate, letters keep their case and a doubled quote is one
    // quote. Blanks around a name fall away, so this gives two names: Bo,o"ks and x.
    QTest::newRow("quoted as written") << QStringLiteral(" \"Bo,o\"\"ks\" , x")
                                       << QStringList{QStringLiteral("Bo,o\"ks"), QStringLiteral("x")};
    QTest::newRow("empty") << QStringLiteral("") << QStringList{};
    QTest::newRow("empty name quoted") << QStringLiteral("\"\"") << QStringList{QString()};
}

void StartRefusalsTest::searchPathIsReadAsTheServerReadsIt() {
    QFETCH(QString, setting);
    QFETCH(QStringList, schemas);
    QCOMPARE(db::searchPathSchemas(setting, QStringLiteral("clerk")), schemas);
}

void StartRefusalsTest::refusalSaysWhatIsTrueWithACommandThatRuns_data() {
    QTest::addColumn<Case>("refusal");
    QTest::addColumn<bool>("hostile");
    const std::pair<Case, const char*> cases[] = {
        {Case::MissingRole, "missing role"},
        {Case::NoRightToCreateDatabases, "no right to create databases"},
        {Case::DatabaseOfAnotherOwner, "database of another owner"},
        {Case::OwnerWhoMayNotCreate, "owner who may not create in its schema"},
        {Case::SearchPathOfNoSchema, "search path of no schema"},
        {Case::BooksOfTheAdministrator, "books restored by the administrator"},
        {Case::BooksOfTheAdministratorToUpgrade, "books restored by the administrator, to upgrade"},
        {Case::ViewOfAnotherRole, "a shop's view of another role"},
        {Case::ViewOfTheAdministrator, "a shop's view of the administrator"},
    };
    // Each state is tried with both sets of names: nine states make eighteen rows.
    for (const auto& [c, name] : cases) {
        QTest::addRow("%s, plain names", name) << c << false;
        QTest::addRow("%s, names a shell reads", name) << c << true;
    }
}

// Each row builds a state as the administrator, notes the books, and lets the role's start be
// refused. It then checks the message, runs the command found in it and starts again with the same
// settings and registry. The second start must succeed through that command alone, so nothing
// between the two may mend the state by other means.
void StartRefusalsTest::refusalSaysWhatIsTrueWithACommandThatRuns() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("a PostgreSQL server's refusals");
    QFETCH(Case, refusal);
    QFETCH(bool, hostile);
    const Names n = namesFor(hostile);
    const db::Settings admin = testsupport::serverSettings();
    // Host and port stay the administrator's. The password must match the one makeRole sets and
    // the one typed to createuser.
    db::Settings s = admin;
    s.database = n.database;
    s.user = n.role;
    s.password = QStringLiteral("pw");
    // The order matters: PostgreSQL refuses a plain DROP DATABASE while a session is in it, and
    // DROP ROLE while the role still owns objects or holds rights. The roles therefore go last,
    // and IF EXISTS covers the cases that made none.
    const auto dropAll = [&] {
        db::closeConnection();
        db::dropPostgresDatabase(admin, n.database);
        for (const QString& role : {n.role, n.other})
            testsupport::runAsAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(role)));
    };
    // Rows with the same kind of names share them within a process, so whatever an earlier row
    // left would falsify this one's state.
    dropAll();
    // Failed checks return from the middle of the test, and the guard cleans up then too. The
    // error is caught here because an exception leaving the guard's destructor would end the whole
    // test program.
    const auto cleanUp = qScopeGuard([&] {
        try {
            dropAll();
        } catch (const db::Error& e) {
            qWarning("%s", qPrintable(e.text()));
        }
    });
    const auto makeRole = [](const QString& role, const QString& rights) {
        testsupport::runAsAdministrator(
            QStringLiteral("CREATE ROLE %1 %2 PASSWORD 'pw'").arg(db::ident(role), rights));
    };
    // Without an owner the database belongs to the administrator who creates it. template0 allows
    // UTF8 whatever encoding the server's default template has. Both values go into one call of
    // arg: with chained calls, a %1 inside the database name would be filled with the owner.
    const auto makeDatabase = [&](const QString& owner) {
        testsupport::runAsAdministrator(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'%2")
                .arg(db::ident(n.database),
                     owner.isEmpty() ? QString() : QStringLiteral(" OWNER ") + db::ident(owner)));
    };
    // Whoever opens the database here owns the tables and views that are made, which is what the
    // cases about ownership rest on.
    const auto build = [](const db::Settings& as, int version) {
        db::SchemaRegistry r;
        version == 1 ? addVersion1(r) : addVersion2(r);
        db::openDatabase(as, r);
        db::closeConnection();
    };
    db::Settings adminInBooks = admin;
    adminInBooks.database = n.database;

    // What the refusal must say, and the words its command must hand the administrator's program.
    QStringList says, saysNot;
    QStringList words;
    QString input;
    // The schema version that both the refused start and the one after the command ask for.
    int openWith = 1;
    switch (refusal) {
    // Nothing is set up, as dropAll has removed the role. The command gives CREATEDB as well,
    // because the next start must also create the database.
    case Case::MissingRole:
        says << QStringLiteral("沒有使用者「%1」").arg(n.role);
        words << QStringLiteral("createuser") << QStringLiteral("--createdb") << QStringLiteral("--pwprompt");
        if (hostile) words << QStringLiteral("--"); // a name, not an option
        words << n.role;
        // createuser with --pwprompt asks for the password and then for its repetition, hence two
        // lines.
        input = QStringLiteral("pw\npw\n");
        break;
    case Case::NoRightToCreateDatabases:
        makeRole(n.role, QStringLiteral("LOGIN"));
        says << QStringLiteral("資料庫使用者「%1」沒有建立資料庫的權限").arg(n.role);
        words << QStringLiteral("psql") << QStringLiteral("-c")
              << QStringLiteral("ALTER ROLE %1 CREATEDB").arg(db::ident(n.role));
        break;
    case Case::DatabaseOfAnotherOwner:
        // The role may create databases, but that right does not help with one that already exists
        // under another owner.
        makeRole(n.role, QStringLiteral("LOGIN CREATEDB"));
        makeDatabase({});
        says << QStringLiteral("資料庫「%1」的擁有者是「%2」").arg(n.database, admin.user)
             << QStringLiteral("資料庫必須屬於「%1」").arg(n.role);
        words
            << QStringLiteral("psql") << QStringLiteral("-c")
            << QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db::ident(n.database), db::ident(n.role));
        break;
    case Case::OwnerWhoMayNotCreate:
        makeRole(n.role, QStringLiteral("LOGIN"));
        makeDatabase(n.role);
        // Owning a database gives no rights over a schema that belongs to someone else. Where
        // public belongs to pg_database_owner, the database's owner creates tables through that
        // role, and this change of owner takes that away.
        inDatabaseAsAdministrator(
            n.database, {QStringLiteral("ALTER SCHEMA public OWNER TO %1").arg(db::ident(admin.user))});
        says
            << QStringLiteral(
                   "資料庫使用者「%1」是資料庫「%2」的擁有者，但沒有在其結構描述「public」中建立資料表的權限")
                   .arg(n.role, n.database);
        // The role already owns the database, so advice to change its owner would be untrue here.
        saysNot << QStringLiteral("資料庫必須屬於");
        words << QStringLiteral("psql") << QStringLiteral("-d") << n.database << QStringLiteral("-c")
              << QStringLiteral("GRANT USAGE, CREATE ON SCHEMA \"public\" TO %1").arg(db::ident(n.role));
        break;
    case Case::SearchPathOfNoSchema:
        makeRole(n.role, QStringLiteral("LOGIN"));
        makeDatabase(n.role);
        // The setting applies to sessions begun after it, so the start meets a path whose one
        // schema does not exist.
        testsupport::runAsAdministrator(QStringLiteral("ALTER DATABASE %1 SET search_path = %2")
                                            .arg(db::ident(n.database), db::ident(n.schema)));
        says << QStringLiteral("資料庫「%1」的 search_path").arg(n.database)
             << QStringLiteral("沒有指到任何存在的結構描述");
        // The command makes the role owner of the new schema, which needs no further grant.
        saysNot << QStringLiteral("GRANT");
        words << QStringLiteral("psql") << QStringLiteral("-d") << n.database << QStringLiteral("-c")
              << QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                     .arg(db::ident(n.schema), db::ident(n.role));
        break;
    case Case::BooksOfTheAdministrator:
    case Case::BooksOfTheAdministratorToUpgrade:
        // As pg_restore --no-owner run by the administrator leaves them: the database the role's,
        // what is in it the administrator's.
        makeRole(n.role, QStringLiteral("LOGIN"));
        makeDatabase(n.role);
        build(adminInBooks, 1);
        openWith = refusal == Case::BooksOfTheAdministrator ? 1 : 2;
        if (openWith == 2) {
            // Rights given on all of it: the role may use the books, only the upgrade needs them its own.
            inDatabaseAsAdministrator(
                n.database,
                {QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")
                     .arg(db::ident(n.role))});
            // Shows that the role can open version 1 with these rights, so the later refusal comes
            // from the upgrade. An error here would end the row.
            build(s, 1);
        }
        says << QStringLiteral("本程式的資料表或函式屬於「%1」").arg(admin.user)
             << QStringLiteral("資料庫使用者「%1」不能%2它們")
                    .arg(n.role, openWith == 1 ? QStringLiteral("使用") : QStringLiteral("更新"));
        // These are the server's own phrases; the refusal must explain the matter in its own words
        // instead.
        saysNot << QStringLiteral("permission denied") << QStringLiteral("must be owner");
        // The statement itself is left out of the expected words and checked by its beginning
        // further down.
        words << QStringLiteral("psql") << QStringLiteral("-d") << n.database << QStringLiteral("-c");
        break;
    case Case::ViewOfAnotherRole:
    case Case::ViewOfTheAdministrator: {
        makeRole(n.role, QStringLiteral("LOGIN"));
        makeDatabase(n.role);
        build(s, 1);
        const QString view =
            QStringLiteral("CREATE VIEW \"報表金額\" AS SELECT \"客戶代號\", \"金額\" FROM \"客戶金額\"");
        if (refusal == Case::ViewOfAnotherRole) {
            // The view reads the program's view with its owner's rights, and the role reads it by a right
            // its owner gave: both rights must stand after the upgrade.
            makeRole(n.other, QStringLiteral("NOLOGIN"));
            // The other role cannot log in, so the administrator takes it on with SET ROLE to make
            // it the view's owner. Its rights to create in the schema and to read 客戶金額 must be
            // granted before that.
            inDatabaseAsAdministrator(
                n.database, {QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(db::ident(n.other)),
                             QStringLiteral("GRANT SELECT ON \"客戶金額\" TO %1").arg(db::ident(n.other)),
                             QStringLiteral("SET ROLE %1").arg(db::ident(n.other)), view,
                             QStringLiteral("GRANT SELECT ON \"報表金額\" TO %1").arg(db::ident(n.role)),
                             QStringLiteral("RESET ROLE")});
        } else {
            inDatabaseAsAdministrator(n.database, {view});
        }
        // Version 2 puts 簡稱 between the two columns of 客戶金額, while CREATE OR REPLACE VIEW can add
        // columns only at the end. The view has to be dropped and made again, and 報表金額 depends on
        // it.
        openWith = 2;
        const QString owner = refusal == Case::ViewOfAnotherRole ? n.other : admin.user;
        says << QStringLiteral("檢視 public.報表金額 (擁有者「%1」)").arg(owner);
        // Membership lets the program's role act as the other owner, who keeps the view. The
        // administrator's view is handed over instead, so the role gains no administrator's
        // rights.
        words << QStringLiteral("psql") << QStringLiteral("-d") << n.database << QStringLiteral("-c")
              << (refusal == Case::ViewOfAnotherRole
                      ? QStringLiteral("GRANT %1 TO %2").arg(db::ident(n.other), db::ident(n.role))
                      : QStringLiteral("ALTER VIEW \"public\".\"報表金額\" OWNER TO %1")
                            .arg(db::ident(n.role)));
        break;
    }
    }

    db::SchemaRegistry r;
    openWith == 1 ? addVersion1(r) : addVersion2(r);
    const QString before = booksIn(n.database);
    QString message;
    try {
        db::openDatabase(s, r);
        QFAIL("the start was not refused");
    } catch (const db::Error& e) {
        message = e.text();
    }
    db::closeConnection();
    for (const QString& said : says)
        QVERIFY2(message.contains(said), qPrintable(message));
    for (const QString& said : saysNot)
        QVERIFY2(!message.contains(said), qPrintable(message));
    // The heading names the database, its server and the role as they are.
    if (refusal != Case::MissingRole && refusal != Case::NoRightToCreateDatabases)
        QVERIFY2(message.startsWith(QStringLiteral("資料庫 %1@%2:%3/%4 無法開啟或更新：")
                                        .arg(n.role, s.host, QString::number(s.port), n.database)),
                 qPrintable(message));
    // A refused start must leave relations, owners and version as they were, also where an upgrade
    // was asked for.
    QCOMPARE(booksIn(n.database), before);

    const QStringList commands = testsupport::administratorCommands(message);
    QCOMPARE(commands.size(), 1);
    const testsupport::AdministratorRun run = testsupport::runAdministratorCommand(commands.first(), input);
    QVERIFY2(run.exitCode == 0, qPrintable(commands.first() + u'\n' + run.output));
    QVERIFY2(run.strayFiles.isEmpty(), qPrintable(run.strayFiles.join(u' ')));
    // The DO block is checked by its opening and by the count: psql, -d, the database and -c are
    // four words, so the whole statement must arrive as the fifth.
    if (refusal == Case::BooksOfTheAdministrator || refusal == Case::BooksOfTheAdministratorToUpgrade) {
        QCOMPARE(run.words.mid(0, words.size()), words);
        QCOMPARE(run.words.size(), words.size() + 1);
        QVERIFY2(run.words.last().startsWith(QLatin1String("DO $zanthe$")), qPrintable(run.words.last()));
    } else {
        // Equality of the whole list shows that the shell passed each name on as one unchanged
        // word.
        QCOMPARE(run.words, words);
    }

    // The next start opens, and the books are the role's to use.
    db::openDatabase(s, r);
    QCOMPARE(db::SchemaRegistry::installedVersion(), openWith);
    // The seed stores the text 1.5 and the view turns it into a number, so this reads through both
    // the table and the view.
    QCOMPARE(db::scalar(QStringLiteral("SELECT \"金額\" FROM \"客戶金額\" WHERE \"客戶代號\" = '0000'"))
                 .toDouble(),
             1.5);
    // Reading alone would not show that the role may also change the books.
    db::exec(QStringLiteral("UPDATE \"客戶資料\" SET \"客戶名稱\" = ? WHERE \"客戶代號\" = '0000'"),
             {QStringLiteral("改")});
    if (refusal == Case::ViewOfAnotherRole || refusal == Case::ViewOfTheAdministrator) {
        QCOMPARE(db::scalar(QStringLiteral(
                                "SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname = '報表金額'"))
                     .toString(),
                 refusal == Case::ViewOfAnotherRole ? n.other : n.role);
        // This needs two rights to have outlived the upgrade: the view owner's on 客戶金額 and the
        // role's on 報表金額.
        QCOMPARE(db::scalar(QStringLiteral("SELECT \"金額\" FROM \"報表金額\" WHERE \"客戶代號\" = '0000'"))
                     .toDouble(),
                 1.5);
    }
    // current_schema() is the first schema on the path that exists, so the command must have
    // created the very one the setting names.
    if (refusal == Case::SearchPathOfNoSchema)
        QCOMPARE(db::scalar(QStringLiteral("SELECT current_schema()")).toString(), n.schema);
    db::closeConnection();
}

ZANTHE_TEST_CLASS(StartRefusalsTest)
#include "start_refusals_test.moc"
