/*
 * Keeps the declarations of tables, views, indexes, upgrade steps, keys and carriers in memory,
 * and applies them to the connected database. The registering calls write nothing there: they fill
 * lists and raise latest_, so all of them must come before ensure(). That call compares latest_
 * with the number stored in zanthe_schema, then creates everything or upgrades version by version,
 * in one transaction. Upgrade steps may call conformTable() and textColumnsInCodeOrder()
 * meanwhile. The lookups on keys, carriers and text columns read the same lists and mostly answer
 * in registration order. Work tables stay out of ensure(): workTable() makes them on a connection
 * when asked.
 */
#include "db/schema.h"

#include "db/db.h"
#include "db/functions.h"
#include "db/kept_views.h"
#include "db/table_columns.h"
#include "db/text_rule.h"

#include <QMap>
#include <QRegularExpression>
#include <QVariant>
#include <algorithm>

namespace db {

namespace {
// Thrown from both table() and workTable(): permanent and work tables share one set of names,
// compared exactly.
[[noreturn]] void duplicateName(const QString& name) {
    throw Error(QStringLiteral("資料表 %1 重複登記。").arg(name));
}

// A name with its ASCII letters small, every other character kept: the letters both backends
// read in either case (SQLite always, PostgreSQL in an unquoted name).
QString asciiSmall(const QString& name) {
    // QString::toLower() would not do here: it also changes letters outside ASCII, which SQLite
    // keeps distinct when it compares names.
    QString out = name;
    for (qsizetype i = 0; i < out.size(); ++i)
        if (const char16_t c = out.at(i).unicode(); c >= u'A' && c <= u'Z') out[i] = QChar(c + (u'a' - u'A'));
    return out;
}
} // namespace

// Both name checks come before the first append, so a refused table leaves the registry as it was.
void SchemaRegistry::table(const QString& name, const QString& ddl, int since) {
    for (const Object& o : objects_)
        if (o.kind == Object::Table && o.name == name) duplicateName(name);
    for (const auto& w : workTables_)
        if (w.first == name) duplicateName(name);
    objects_.push_back({Object::Table, name, ddl, since});
    permanent_.insert(name);
    // For judgedTable(): on SQLite a statement may write the name in other letter case, and this
    // leads back to the registered spelling.
    permanentFolded_.insert(asciiSmall(name), name);
    if (ddl.contains(QLatin1String("{BLOB}"))) {
        // Finds a quoted name that follows "(" or "," and stands right before {BLOB}: in ("id"
        // INTEGER, "photo" {BLOB}) it captures photo. A doubled quote inside a name is part of it,
        // so "a""b" is stored as a"b.
        static const QRegularExpression binary(QStringLiteral(R"re([(,]\s*"((?:[^"]|"")+)"\s+\{BLOB\})re"));
        for (auto it = binary.globalMatch(ddl); it.hasNext();)
            bytes_[name] << it.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    // The version of the program is the highest number any table, index or upgrade step was
    // registered with, in whatever order they came; it starts at 1.
    latest_ = std::max(latest_, since);
}

// The name stays empty here; indexName() reads it out of the DDL when it is needed, so the DDL
// must put it in double quotes.
void SchemaRegistry::index(const QString& ddl, int since) {
    objects_.push_back({Object::Index, QString(), ddl, since});
    latest_ = std::max(latest_, since);
}

// An empty answer from workTableDdl() means "not registered", here and in db::workTable(), so
// `ddl` must not be empty.
void SchemaRegistry::workTable(const QString& name, const QString& ddl) {
    if (tableNames().contains(name) || !workTableDdl(name).isEmpty()) duplicateName(name);
    workTables_.emplace_back(name, ddl);
}

QStringList SchemaRegistry::workTableNames() const {
    QStringList out;
    for (const auto& w : workTables_) out << w.first;
    return out;
}

QString SchemaRegistry::workTableDdl(const QString& name) const {
    for (const auto& w : workTables_)
        if (w.first == name) return w.second;
    return {};
}

// Views are created in this order and dropped in reverse, so a view that reads another must be
// registered after it.
void SchemaRegistry::view(const QString& name, const QString& selectSql) { views_.push_back({name, selectSql}); }

// Steps of one version run in the order they were registered; between versions the number decides,
// not the order of the calls.
void SchemaRegistry::upgrade(int version, const QString& name, std::function<void()> step) {
    upgrades_.push_back({version, name, std::move(step)});
    latest_ = std::max(latest_, version);
}

void SchemaRegistry::shipped(int version, const QStringList& names) {
    // A second call for the same version adds to its names, so several areas can each declare what
    // they brought to it.
    for (auto& [v, list] : shipped_)
        if (v == version) {
            list += names;
            return;
        }
    shipped_.emplace_back(version, names);
}

// 0 when nothing was declared shipped; checkVersions() then accepts every step from version 1 up.
int SchemaRegistry::lastShippedVersion() const {
    int last = 0;
    for (const auto& s : shipped_) last = std::max(last, s.first);
    return last;
}

// Guards run in registration order, and only for an existing database that is behind.
void SchemaRegistry::beforeUpgrade(std::function<void(int, int)> guard) { guards_.push_back(std::move(guard)); }

namespace {
// The name an index is created under.
QString indexName(const QString& ddl) {
    // CREATE UNIQUE INDEX IF NOT EXISTS "ix_a" ON ... gives ix_a. An index whose name is not in
    // double quotes gives the empty text.
    static const QRegularExpression name(
        QStringLiteral(R"re(^\s*CREATE\s+(?:UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?"([^"]+)")re"),
        QRegularExpression::CaseInsensitiveOption);
    return name.match(ddl).captured(1);
}
} // namespace

QString SchemaRegistry::indexDdl(const QString& name) const {
    for (const Object& o : objects_)
        if (o.kind == Object::Index && indexName(o.ddl) == name) return o.ddl;
    return {};
}

// With 5 as the last shipped version, a step registered at 5 that shipped(5, ...) does not name is
// refused, and the message asks for 6 or above: a database already at 5 begins its upgrade at 6
// and would pass the step by.
void SchemaRegistry::checkVersions() const {
    const int last = lastShippedVersion();
    const auto named = [&](int version, const QString& name) {
        for (const auto& [v, names] : shipped_)
            if (v == version && names.contains(name)) return true;
        return false;
    };
    const auto refuse = [&](int version, const QString& what) {
        throw Error(QStringLiteral("「%1」登記在已發行的版本 %2，已在該版本的資料庫不會執行它；"
                                   "請登記在版本 %3 以上。")
                        .arg(what)
                        .arg(version)
                        .arg(last + 1));
    };
    for (const Step& s : upgrades_)
        if (s.version <= last && !named(s.version, s.name)) refuse(s.version, s.name);
    // Objects of the first version come with a new database; later ones are steps too.
    for (const Object& o : objects_) {
        if (o.since <= 1 || o.since > last) continue;
        const QString name = o.kind == Object::Table ? o.name : indexName(o.ddl);
        if (!named(o.since, name)) refuse(o.since, name);
    }
}

void SchemaRegistry::seed(std::function<void()> step) { seeds_.push_back(std::move(step)); }

// The key's `unique` keeps its default of true, which is what keyIsUnique() answers for every
// master.
void SchemaRegistry::codeMaster(const QString& table, const QString& codeColumn, const QString& noun) {
    keys_.push_back({table, codeColumn, false});
    nouns_.insert(table, noun);
}

// Documents share keys_ and nouns_ with the masters, told apart by the `document` flag. The lines
// go through carrier(), so declaring one of them again as a carrier of this document throws.
void SchemaRegistry::documentKey(const QString& table, const QString& numberColumn, const QString& noun,
                                 const QStringList& lines, bool unique) {
    keys_.push_back({table, numberColumn, true, unique});
    nouns_.insert(table, noun);
    for (const QString& line : lines)
        carrier({table, line, numberColumn, {}, CodeCarrier::GoesWithDelete});
}

// Only the same master, table and column together count as a duplicate. One column may therefore
// be registered under two masters, as `orMaster` requires.
void SchemaRegistry::carrier(const CodeCarrier& c) {
    for (const CodeCarrier& o : carriers_)
        if (o.master == c.master && o.table == c.table && o.codeColumn == c.codeColumn)
            throw Error(QStringLiteral("%1.%2 重複登記為 %3 的代號欄位。").arg(c.table, c.codeColumn, c.master));
    carriers_.push_back(c);
}

// The reason is not stored: it can be read only where the call is written.
void SchemaRegistry::notCarrier(const QString& master, const QString& table, const QString& /*why*/,
                                const QString& column) {
    notCarriers_.push_back({master, table, column});
}

namespace {
// A template because Key is a private type of SchemaRegistry, which a free function cannot name
// but can deduce.
template <typename Keys, typename Take>
QList<std::pair<QString, QString>> keysWhere(const Keys& keys, Take take) {
    QList<std::pair<QString, QString>> out;
    for (const auto& k : keys)
        if (take(k)) out.append({k.table, k.column});
    return out;
}
} // namespace

QList<std::pair<QString, QString>> SchemaRegistry::codeMasters() const {
    return keysWhere(keys_, [](const Key& k) { return !k.document; });
}

QList<std::pair<QString, QString>> SchemaRegistry::documentKeys() const {
    return keysWhere(keys_, [](const Key& k) { return k.document; });
}

QList<std::pair<QString, QString>> SchemaRegistry::keyedTables() const {
    return keysWhere(keys_, [](const Key&) { return true; });
}

// Documents are passed over, so an empty answer also tells that a table is no code master;
// allCarriers() relies on that.
QString SchemaRegistry::codeColumnOf(const QString& master) const {
    for (const Key& k : keys_)
        if (!k.document && k.table == master) return k.column;
    return {};
}

QString SchemaRegistry::keyColumnOf(const QString& table) const {
    for (const Key& k : keys_)
        if (k.table == table) return k.column;
    return {};
}

// A table that is not registered as keyed answers true as well.
bool SchemaRegistry::keyIsUnique(const QString& table) const {
    for (const Key& k : keys_)
        if (k.table == table) return k.unique;
    return true;
}

QString SchemaRegistry::nounOf(const QString& master) const {
    return nouns_.value(master);
}

std::vector<CodeCarrier> SchemaRegistry::carriersOf(const QString& master) const {
    std::vector<CodeCarrier> out;
    for (const CodeCarrier& c : carriers_)
        if (c.master == master) out.push_back(c);
    return out;
}

namespace {
// Each carrier column once, as registered first, of the carriers `take` keeps.
template <typename Take>
std::vector<CodeCarrier> carrierColumns(const std::vector<CodeCarrier>& carriers, Take take) {
    std::vector<CodeCarrier> out;
    for (const CodeCarrier& c : carriers) {
        // The filter comes before the search for duplicates: a column registered first under a
        // document and later under a master still appears in allCarriers(), with the master's
        // entry.
        if (!take(c)) continue;
        // The master is left out of the comparison, so a column holding the codes of two masters
        // appears once, with the entry registered first.
        const bool seen = std::any_of(out.cbegin(), out.cend(), [&](const CodeCarrier& o) {
            return o.table == c.table && o.codeColumn == c.codeColumn;
        });
        if (!seen) out.push_back(c);
    }
    return out;
}
} // namespace

std::vector<CodeCarrier> SchemaRegistry::allCarriers() const {
    return carrierColumns(carriers_, [this](const CodeCarrier& c) { return !codeColumnOf(c.master).isEmpty(); });
}

std::vector<CodeCarrier> SchemaRegistry::keyCarriers() const {
    return carrierColumns(carriers_, [](const CodeCarrier&) { return true; });
}

// An empty master or column in an entry matches whatever is asked; the table must always match. An
// entry for table T with both empty excuses each column of T from every master.
bool SchemaRegistry::excusedFrom(const QString& master, const QString& table, const QString& column) const {
    return std::any_of(notCarriers_.cbegin(), notCarriers_.cend(), [&](const NotCarrier& n) {
        return (n.master.isEmpty() || n.master == master) && n.table == table &&
               (n.column.isEmpty() || n.column == column);
    });
}

// Calls for the same table add up, so its columns may be declared in several places.
void SchemaRegistry::linesText(const QString& table, const QStringList& columns) {
    lines_[table] += columns;
}

bool SchemaRegistry::takesLines(const QString& table, const QString& column) const {
    const auto it = lines_.constFind(table);
    return it != lines_.constEnd() && it->contains(column);
}

void SchemaRegistry::textFromStoredRows(const QString& table, const QString& why) {
    fromStoredRows_.insert(table, why);
}

QStringList SchemaRegistry::textFromStoredRowsTables() const {
    // A QHash gives its keys in no fixed order; sorting makes the answer the same on every run.
    QStringList out = fromStoredRows_.keys();
    out.sort();
    return out;
}

QString SchemaRegistry::judgedTable(const QString& name, bool quoted) const {
    // The exact spelling is tried first, then the one with small ASCII letters. `quoted` plays no
    // part, since SQLite ignores case in quoted names too.
    if (backend() == Backend::SQLite)
        return permanent_.contains(name) ? name : permanentFolded_.value(asciiSmall(name));
    // An unquoted Orders is read as orders, so a table registered as "Orders" is found only when
    // the statement quotes it.
    const QString read = quoted ? name : asciiSmall(name);
    return permanent_.contains(read) ? read : QString();
}

bool SchemaRegistry::takesBytes(const QString& table, const QString& column) const {
    const auto it = bytes_.constFind(table);
    return it != bytes_.constEnd() && it->contains(column);
}

QHash<QString, QStringList> SchemaRegistry::linesTextColumns() const {
    return lines_;
}

int SchemaRegistry::latestVersion() const { return latest_; }

int SchemaRegistry::installedVersion() {
    // The table is looked for first because selecting from a missing one is an error, and on
    // PostgreSQL an error spoils the transaction it happens in.
    if (!tableExists(QLatin1String(kVersionTable))) return 0;
    // MAX returns a row even over an empty table, holding NULL, which toInt() turns into 0.
    return scalar(QStringLiteral("SELECT MAX(version) FROM zanthe_schema")).toInt();
}

bool SchemaRegistry::isEmptyDatabase() const { return installedVersion() == 0; }

QStringList SchemaRegistry::tableNames() const {
    QStringList out;
    for (const Object& o : objects_)
        if (o.kind == Object::Table) out << o.name;
    return out;
}

QStringList SchemaRegistry::viewNames() const {
    QStringList out;
    for (const View& v : views_)
        out << v.name;
    return out;
}

// The range leaves out `fromVersion` and takes in `toVersion`: (0, latest) takes everything, (4,
// 5) only what came with 5. Objects are made in registration order, so a table must be registered
// before its indexes.
void SchemaRegistry::createObjects(int fromVersion, int toVersion) const {
    for (const Object& o : objects_)
        if (o.since > fromVersion && o.since <= toVersion) execRaw(dialect(o.ddl));
}

// Backwards, so that a view goes before the one it reads. IF EXISTS is needed because an older
// database lacks the views added since.
void SchemaRegistry::dropViews() const {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        execRaw(QStringLiteral("DROP VIEW IF EXISTS %1").arg(ident(it->name)));
}

// The SELECT is not passed through dialect() here, unlike the DDL of tables and indexes. CREATE
// VIEW has no IF NOT EXISTS, so the old views must be gone first.
void SchemaRegistry::createViews() const {
    for (const View& v : views_)
        execRaw(QStringLiteral("CREATE VIEW %1 AS %2").arg(ident(v.name), v.sql));
}

QStringList SchemaRegistry::foreignTables() {
    if (tableExists(QLatin1String(kVersionTable))) return {};
    // Only the objects a program makes: the engine's own catalogue and temporary tables aside.
    QSqlQuery q =
        exec(backend() == Backend::SQLite
                 ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                 : QStringLiteral(
                       "SELECT n.nspname || '.' || c.relname FROM pg_class c "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f') "
                       "AND n.nspname <> 'information_schema' AND n.nspname NOT LIKE 'pg\\_%' ESCAPE '\\' "
                       "ORDER BY 1"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Ends in one of four ways: a refusal, nothing to do, a new database (true) or an upgraded one.
// The first reading of the version happens outside the transaction and serves only to choose the
// way; an upgrade reads it again under the lock.
bool SchemaRegistry::ensure() const {
    checkVersions();
    setProgramVersion(0); // this transaction reads the version itself
    int installed = installedVersion();
    if (installed > latest_) throw newerDatabaseError(installed, latest_);
    // A database without our version row is a new one only while it holds nothing: one that
    // holds another program's tables is that program's, and nothing is written into it.
    if (installed == 0) {
        const QStringList foreign = foreignTables();
        if (!foreign.isEmpty()) {
            // At most three names are shown, followed by the total when there are more: five
            // tables give three names and "…共 5 個".
            QStringList named = foreign.mid(0, 3);
            if (foreign.size() > 3) named << QStringLiteral("…共 %1 個").arg(foreign.size());
            throw ForeignDatabase(
                QStringLiteral("資料庫 %1 不是本系統的資料庫：其中已有其他程式的資料表 (%2)，"
                               "本系統沒有寫入任何資料。\n請確認 zanthe.ini 的資料庫設定。")
                    .arg(settings().describe(), named.join(QStringLiteral("、"))));
        }
    }
    // The usual start ends here, without a transaction or a lock.
    if (installed == latest_) {
        setProgramVersion(latest_);
        return false;
    }

    Transaction tx;
    if (installed > 0) {
        // One upgrade at a time: a second station starting the same program waits
        // here and then finds the work done; saves of running programs wait too.
        if (backend() == Backend::PostgreSQL)
            execRaw(QStringLiteral("LOCK TABLE zanthe_schema IN ACCESS EXCLUSIVE MODE"));
        // The first reading may be stale after the wait: this station saw 4, another has meanwhile
        // upgraded to 6. Going on from 4 would run those steps twice.
        installed = installedVersion();
        if (installed > latest_) throw newerDatabaseError(installed, latest_);
        if (installed == latest_) {
            tx.commit();
            setProgramVersion(latest_);
            return false;
        }
        // Called after the lock and the second reading, so a guard is given the version the
        // upgrade really starts from.
        for (const auto& guard : guards_) guard(installed, latest_);
    }
    // What the shop made over the program's tables and views, read before anything changes.
    KeptObjects kept;
    if (installed > 0) {
        // The version table is added by hand because it is created in ensure() and never
        // registered, so tableNames() does not hold it.
        kept = KeptObjects::read(tableNames() << QString::fromLatin1(kVersionTable), viewNames());
        kept.refuseWhatCannotBeMadeAgain(settings().database);
    }
    // Made before any table, view or step, for new and old databases alike, so that what follows
    // can use these functions.
    if (backend() == Backend::PostgreSQL)
        for (const QString& f : postgresFunctionStatements()) execRaw(f);
    if (installed == 0) {
        execRaw(QStringLiteral("CREATE TABLE zanthe_schema (version INTEGER NOT NULL)"));
        createObjects(0, latest_);
        createViews();
        // Seeds run once all tables and views exist, so they may use either.
        for (const auto& s : seeds_) s();
        exec(QStringLiteral("INSERT INTO zanthe_schema (version) VALUES (?)"), {latest_});
    } else {
        // The shop's objects rest on the program's views and tables, so they go first and are made
        // again last, after createViews().
        kept.drop();
        dropViews(); // upgrade steps may reshape the tables they read
        // From 3 to 5: the objects of 4, the steps of 4, then the objects of 5 and the steps of 5.
        // A step can count on the new tables of its own version, but not on those of a later one.
        for (int v = installed + 1; v <= latest_; ++v) {
            createObjects(v - 1, v);
            // A step rewrites what older releases stored, as they stored it.
            const StoredRowsRewrite stored;
            for (const Step& step : upgrades_)
                if (step.version == v) step.run();
        }
        createViews();
        kept.makeAgain();
        exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"), {latest_});
    }
    tx.commit();
    // Set only after the commit, so a failed upgrade leaves the process at the 0 set at the start.
    setProgramVersion(latest_);
    // `installed` still holds the version found before the work, so 0 here means the database was
    // created.
    return installed == 0;
}

// One statement per column, touching only rows that hold NULL in it; a second run finds nothing to
// change.
void emptyTextsForNull(const QString& table, const QStringList& columns) {
    for (const QString& c : columns)
        exec(QStringLiteral("UPDATE %1 SET %2 = '' WHERE %2 IS NULL").arg(ident(table), ident(c)));
}

// Makes the registered declaration as a temporary table, reads its columns back and compares them
// with the real table's. Names and defaults are compared, types are not. The declaration is the
// current one, whatever version the calling step belongs to.
void SchemaRegistry::conformTable(const QString& name) const {
    const auto table = std::find_if(objects_.begin(), objects_.end(),
                                    [&](const Object& o) { return o.kind == Object::Table && o.name == name; });
    if (table == objects_.end()) throw Error(QStringLiteral("資料表 %1 未登記。").arg(name));
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"[^\"]+\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString ddl = dialect(table->ddl);
    // Both the probe and the rebuild depend on this opening. A declaration with IF NOT EXISTS, or
    // with an unquoted name, is refused.
    if (!head.match(ddl).hasMatch()) throw Error(QStringLiteral("資料表 %1 的宣告無法解讀。").arg(name));

    // The declaration made as a temporary table shows its columns as this database keeps them.
    const QString probe = name + QStringLiteral("_宣告");
    // The replacement works on a copy because `ddl` is run unchanged in the rebuild below. CREATE
    // TABLE "x" (...) becomes CREATE TEMP TABLE "x_宣告" (...).
    execRaw(QString(ddl).replace(head, QStringLiteral("CREATE TEMP TABLE ") + ident(probe)));
    const std::vector<TableColumn> wanted = tableColumns(probe, true);
    execRaw(QStringLiteral("DROP TABLE %1").arg(ident(probe)));

    std::vector<TableColumn> have = tableColumns(name);
    const auto find = [](const std::vector<TableColumn>& in, const QString& column) {
        return std::find_if(in.begin(), in.end(), [&](const TableColumn& c) { return c.name == column; });
    };
    for (const TableColumn& w : wanted)
        if (find(have, w.name) == have.end())
            execRaw(dialect(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3%4")
                                .arg(ident(name), ident(w.name), w.declared,
                                     w.defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + w.defaultValue)));
    // Read again so that the columns just added take part in the comparison of defaults and in the
    // list of columns to copy.
    have = tableColumns(name);
    bool defaultsDiffer = false;
    for (const TableColumn& w : wanted) {
        const auto h = find(have, w.name);
        // A serial's default names its own sequence, which the probe's does not share.
        if (h == have.end() || h->defaultValue == w.defaultValue ||
            w.defaultValue.startsWith(QLatin1String("nextval(")))
            continue;
        // SQLite only notes the difference here and is dealt with below; PostgreSQL changes the
        // default in place.
        defaultsDiffer = true;
        if (backend() == Backend::PostgreSQL)
            execRaw(w.defaultValue.isEmpty()
                        ? QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP DEFAULT").arg(ident(name), ident(w.name))
                        : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT %3")
                              .arg(ident(name), ident(w.name), w.defaultValue));
    }
    if (!defaultsDiffer || backend() == Backend::PostgreSQL) return;

    // SQLite: the table as declared, its rows copied over, its indexes made again. The rename is the
    // legacy one, which leaves the views naming the table as they are (a shop's among them: they name
    // the table built anew), and reads no view that names one of the program's dropped meanwhile.
    const QString old = name + QStringLiteral("_舊");
    execRaw(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        execRaw(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(ident(name), ident(old)));
    } catch (const Error&) {
        execRaw(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    execRaw(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    execRaw(ddl);
    QStringList columns;
    // Only columns present in both tables are copied. One the declaration no longer has goes with
    // the old table, and its values with it.
    for (const TableColumn& h : have)
        if (find(wanted, h.name) != wanted.end()) columns << ident(h.name);
    // Both sides name their columns, so the two tables may hold them in different order.
    execRaw(QStringLiteral("INSERT INTO %1 (%3) SELECT %3 FROM %2")
                .arg(ident(name), ident(old), columns.join(QStringLiteral(", "))));
    // The old indexes followed the renamed table and still hold their names; dropping it frees
    // those names for the statements below.
    execRaw(QStringLiteral("DROP TABLE %1").arg(ident(old)));
    static const QRegularExpression on(QStringLiteral("\\sON\\s+\"([^\"]+)\""));
    for (const Object& o : objects_)
        if (o.kind == Object::Index && on.match(o.ddl).captured(1) == name) execRaw(dialect(o.ddl));
}

// A collation other than 0 marks the column types that have one, so numbers and dates are left
// out. format_type() gives the type with its length, so character varying(20) stays that.
void SchemaRegistry::textColumnsInCodeOrder() const {
    if (backend() != Backend::PostgreSQL) return;
    QSqlQuery q = exec(QStringLiteral(R"(SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod)
        FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid
        JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
        WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
          AND a.attcollation <> 0
          AND a.attcollation <> (SELECT k.oid FROM pg_catalog.pg_collation k
                                 WHERE k.collname = ? AND k.collnamespace = 'pg_catalog'::regnamespace)
        ORDER BY c.relname, a.attnum)"),
                       {QString::fromLatin1(kCodeOrderCollation)});
    // Clauses are gathered by table so that each table is altered once, however many columns
    // change.
    QMap<QString, QStringList> changes;
    const QStringList ours = tableNames();
    while (q.next()) {
        const QString table = q.value(0).toString();
        if (!ours.contains(table)) continue; // another program's table is none of ours to change
        changes[table] << QStringLiteral("ALTER COLUMN %1 TYPE %2 COLLATE %3")
                              .arg(ident(q.value(1).toString()), q.value(2).toString(),
                                   ident(QString::fromLatin1(kCodeOrderCollation)));
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        execRaw(QStringLiteral("ALTER TABLE %1 %2").arg(ident(it.key()), it.value().join(QStringLiteral(", "))));
}

SchemaRegistry& registry() {
    // Built at the first call, so registering code does not depend on the order in which static
    // objects are initialised.
    static SchemaRegistry r;
    return r;
}

// Cheap to call before each use: IF NOT EXISTS leaves a copy this connection already has, with its
// rows. Emptying it is the caller's task.
QString workTable(const QString& name) {
    const QString ddl = registry().workTableDdl(name);
    if (ddl.isEmpty()) throw Error(QStringLiteral("工作資料表 %1 未登記。").arg(name));
    // Trimmed because the pattern below is anchored at the very start and allows no blank before
    // CREATE.
    QString temp = dialect(ddl).trimmed();
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
    temp.replace(head, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS "));
    execRaw(temp);
    return ident(name);
}

} // namespace db
