#pragma once
// The schema registry: every area registers its tables, indexes and views here.
// A new database gets them all; an older one is upgraded version by version.

#include "db/db.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {

// A column of another table holding a master's code (and perhaps a copy of its
// name). A changed code is carried into every carrier; a delete is refused while
// a refusing carrier uses the code, and removes the rows of the others. Every code
// a carrier holds names a row of its master (or of `orMaster`): the stores writing
// it check so inside their transaction.
// A document's number is declared so too (SchemaRegistry::documentKey), its carriers
// being its own lines (GoesWithDelete), rows its delete waits for (RefusesDelete) and
// rows that only name it (Names): there the registry says how the number is read from
// outside, and the document's store keeps its lines.
struct CodeCarrier {
    enum Use { RefusesDelete, GoesWithDelete, Names };
    QString master;     // the master table ("客戶資料")
    QString table;
    QString codeColumn;
    QString nameColumn = {}; // a copy of the master's name, rewritten on every save
    Use use = RefusesDelete;
    QString caption = {};    // names the table in a refused delete ("『印刷作業系統』")
    // A column holding either master's code (a certificate's party, a customer or a
    // vendor): registered as a carrier of both, each naming the other here.
    QString orMaster = {};
    // The masters a code of this column may name: its own, and `orMaster` where there is one.
    QStringList masters() const { return orMaster.isEmpty() ? QStringList{master} : QStringList{master, orMaster}; }
};

// The database named in the settings is another program's (SchemaRegistry::foreignTables):
// refused before anything is written into it, with a message naming it.
class ForeignDatabase : public Error {
public:
    using Error::Error;
};

// The table holding the schema's version: the program's mark on a database.
inline constexpr char kVersionTable[] = "zanthe_schema";

class SchemaRegistry {
public:
    // Objects created in a new database, and in an older one at the upgrade to `since`.
    // DDL may use the placeholders of db::dialect().
    void table(const QString& name, const QString& ddl, int since = 1);
    void index(const QString& ddl, int since = 1);
    // A work table that a report or window empties and refills: it lives as a
    // temporary table on each connection, so two stations never see each other's
    // rows. `ddl` is an ordinary CREATE TABLE statement; db::workTable() creates it.
    void workTable(const QString& name, const QString& ddl);
    // Views are dropped and created anew at every upgrade, in registration order.
    void view(const QString& name, const QString& selectSql);
    // Work to bring a database of version-1 to `version` (after the new tables of that
    // version exist). `name` says what it does; a version a release has shipped must
    // name it among its steps (shipped() below).
    void upgrade(int version, const QString& name, std::function<void()> step);
    // What a released version brought: the names of its upgrade steps and of the tables
    // and indexes made at it. A step or object registered at or below the last shipped
    // version that its version does not name would never reach the databases already
    // there: checkVersions() refuses it.
    void shipped(int version, const QStringList& names);
    int lastShippedVersion() const;
    // Throws Error naming the first step or object registered at a shipped version
    // that the version does not name. ensure() runs it first.
    void checkVersions() const;
    // Runs inside the upgrade of an existing database, before anything is changed;
    // throws Error to refuse the upgrade (nothing is written).
    void beforeUpgrade(std::function<void(int installed, int latest)> guard);
    // What a fresh installation holds (default rows); runs only when the database is created.
    void seed(std::function<void()> step);

    // A master keyed by a code that other tables hold. Every permanent table with a
    // column named like `codeColumn` (or holding the name with something before or
    // after it: 客戶代號1, 借方會計科目) must be registered as its carrier or as not one.
    // `noun` names one of its rows in a refusal ("廠商").
    void codeMaster(const QString& table, const QString& codeColumn, const QString& noun);
    // Carriers in registration order: the order a delete searches them.
    void carrier(const CodeCarrier& c);
    // A column named like the master's code that does not follow it; an empty `column`
    // stands for every such column of the table, an empty `master` for a column that holds
    // no master's code nor document's number at all (a text typed, a station's id).
    void notCarrier(const QString& master, const QString& table, const QString& why,
                    const QString& column = {});
    // A document keyed by a number that its lines and other rows carry (an order's 訂單單號,
    // a voucher's ID), its carriers declared with carrier() as a master's are, and columns
    // named like its number that do not follow it with notCarrier(). A key from outside (the
    // conversion) is read one way in the document and in every carrier, as a master's code.
    // `noun` names one of its rows in a refusal ("訂單"). Each of `lines` carries the number in
    // a column of the same name and goes with the document. `unique`: no two documents share a
    // number (the table's key); else two older rows of one number are one document, as they were.
    void documentKey(const QString& table, const QString& numberColumn, const QString& noun,
                     const QStringList& lines = {}, bool unique = true);
    QList<std::pair<QString, QString>> codeMasters() const; // table, code column
    QString codeColumnOf(const QString& master) const;      // empty when not a code master
    QString nounOf(const QString& master) const;            // a master's or a document's
    std::vector<CodeCarrier> carriersOf(const QString& master) const; // a master's or a document's
    // Every carrier column of a master once, in registration order (a column of two masters
    // as registered first).
    std::vector<CodeCarrier> allCarriers() const;
    // Whether `table`.`column` is registered as not following `master`'s code (or a document's
    // number).
    bool excusedFrom(const QString& master, const QString& table, const QString& column) const;
    // The masters and the documents alike, in registration order: table, key column.
    QList<std::pair<QString, QString>> keyedTables() const;
    QList<std::pair<QString, QString>> documentKeys() const; // the documents alone
    QString keyColumnOf(const QString& table) const; // a master's code or a document's number
    bool keyIsUnique(const QString& table) const;    // every master's code is
    // Every carrier column of a master or a document once, in registration order.
    std::vector<CodeCarrier> keyCarriers() const;

    // The text rule (db/text_rule.h). Every text column of a permanent table holds one line
    // unless declared here as a column whose box holds lines (a memo, a remark box), which
    // takes Tab and line breaks as well.
    void linesText(const QString& table, const QStringList& columns);
    bool takesLines(const QString& table, const QString& column) const;
    // Every permanent table is judged. One whose texts no window, import or other station
    // hands a store (the program makes its rows from stored ones, or nothing writes it but
    // the conversion) is registered here, so that every other one is known to have a store
    // proved to refuse by the stores' text test.
    void textFromStoredRows(const QString& table, const QString& why);
    QStringList textFromStoredRowsTables() const;
    // The permanent table a statement naming `name` writes (`quoted`: the name in double
    // quotes), found as the connected backend reads a name: SQLite matches its ASCII letters
    // in either case, quoted or not; PostgreSQL folds an unquoted name's to small letters and
    // keeps a quoted one as written. Empty where it names none (a work table, or no table).
    QString judgedTable(const QString& name, bool quoted) const;
    // Whether `table`.`column` is declared {BLOB} (under its quoted name): a byte array is its
    // own value there, not a text the rule cannot read.
    bool takesBytes(const QString& table, const QString& column) const;
    // Every table and column declared as holding lines.
    QHash<QString, QStringList> linesTextColumns() const;

    // Brings an existing table to its registered declaration, for an upgrade step: adds
    // the columns it lacks, with their defaults, and gives the columns it has the
    // defaults they lack. On SQLite, where a column's default cannot be altered, the
    // table is then built anew with its rows and registered indexes. Safe to run on a
    // table that has everything.
    void conformTable(const QString& name) const;

    // For an upgrade step: on PostgreSQL, every text column of the registered tables that does not
    // carry the C collation (a database made before the program declared it, or on a server of
    // another default) is given it, one statement per table, its indexes rebuilt by the server.
    // Views must be dropped meanwhile (ensure() does so around the steps). Nothing on SQLite.
    void textColumnsInCodeOrder() const;

    int latestVersion() const;
    // 0 when the database has no version row yet (an empty database).
    static int installedVersion();
    // A database without the version row holding tables or views all the same: another
    // program's. Their names; empty for this system's database and for an empty one.
    static QStringList foreignTables();
    bool isEmptyDatabase() const;

    // Creates or upgrades the connected database in one transaction.
    // Returns true when it created a new one. Throws db::Error. Afterwards every
    // transaction of this process refuses a database a newer program upgraded since
    // (see programVersion()).
    bool ensure() const;

    // The statement an index is registered with, by its name; empty when none is.
    QString indexDdl(const QString& name) const;

    QStringList tableNames() const;     // permanent tables
    QStringList viewNames() const;      // in registration order
    QStringList workTableNames() const;
    QString workTableDdl(const QString& name) const; // empty when not registered

private:
    struct Object {
        enum Kind { Table, Index } kind;
        QString name;
        QString ddl;
        int since;
    };
    struct View {
        QString name, sql;
    };
    void createObjects(int fromVersion, int toVersion) const;
    void dropViews() const;
    void createViews() const;

    std::vector<Object> objects_;
    std::vector<View> views_;
    std::vector<std::pair<QString, QString>> workTables_;
    struct Step {
        int version;
        QString name;
        std::function<void()> run;
    };
    std::vector<Step> upgrades_;
    std::vector<std::pair<int, QStringList>> shipped_;
    std::vector<std::function<void(int, int)>> guards_;
    std::vector<std::function<void()>> seeds_;
    struct Key {
        QString table, column;
        bool document;
        bool unique = true;
    };
    std::vector<Key> keys_;         // masters and documents, in registration order
    QHash<QString, QString> nouns_; // master or document → noun
    std::vector<CodeCarrier> carriers_;
    struct NotCarrier {
        QString master, table, column;
    };
    std::vector<NotCarrier> notCarriers_;
    QSet<QString> permanent_;
    QHash<QString, QString> permanentFolded_; // the name, its ASCII letters small → the name
    QHash<QString, QStringList> bytes_;       // table → its columns declared {BLOB}
    QHash<QString, QStringList> lines_;
    QHash<QString, QString> fromStoredRows_; // table → why
    int latest_ = 1;
};

// For an upgrade step: the empty text in place of NULL in text columns of older rows, as
// the program now stores an empty text (boundValue()), so a lookup by an empty key finds
// them. Only for columns where NULL says nothing an empty text does not.
void emptyTextsForNull(const QString& table, const QStringList& columns);

// The registry of the whole system, filled once at start-up.
SchemaRegistry& registry();

// Makes sure this connection has its own (temporary) copy of a work table of
// registry() and returns its quoted name for SQL text. Throws Error when unknown.
QString workTable(const QString& name);

} // namespace db
