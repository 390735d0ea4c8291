#pragma once
// On PostgreSQL a view holds on to the columns it reads: an upgrade can neither change a column's type
// under a view nor drop one of the program's views under another. What a shop made itself over the
// program's tables and views (its views, materialized views and rules, and the rights, comments, rules
// and triggers it gave the program's views) is read before the upgrade changes anything, dropped, and
// made again as it was, owner, rights and comments too, once the program's views stand again: all
// inside the upgrade's one transaction. Nothing of the kind on SQLite, whose views hold names only.

#include "db/server_commands.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

class KeptObjects {
public:
    // Reads what rests on `tables` and `views` (the program's, in the current schema). Nothing on
    // SQLite.
    static KeptObjects read(const QStringList& tables, const QStringList& views);
    // Where the program's role may not make something again as it was (another role owns it, or its
    // owner may no longer create in its schema): what says so, naming each and its owner, with the
    // statements that let the upgrade go on.
    std::optional<StartRefusal> whatCannotBeMadeAgain(const QString& database) const;
    // Throws Error with it, where there is any. Nothing is changed.
    void refuseWhatCannotBeMadeAgain(const QString& database) const;
    // Before the program drops its views.
    void drop() const;
    // Once the program's views are made again; throws Error naming what could not be made again.
    void makeAgain() const;
    bool isEmpty() const { return objects_.empty() && programViews_.empty(); }

    // A statement made again with an object; `column`: only where the object still has that column
    // (a view of the program's may lose one at an upgrade).
    struct Statement {
        QString sql, column;
    };
    // Something the shop made, or gave a view of the program's.
    struct Object {
        QString kind;  // "VIEW", "MATERIALIZED VIEW", "RULE"; empty for a view of the program's
        QString name;  // quoted and schema-qualified (a rule: its table's)
        QString shown; // schema.name, for a message (a rule: its name on its table)
        QString schema;
        QString owner; // who owns it (a rule: its table's owner)
        bool ownerIsSuperuser = false;
        bool ours = false;           // the program's role owns it
        bool mayBecomeOwner = false; // the program's role may act as its owner
        bool ownerMayCreate = true;  // its owner may create in its schema (a view)
        bool weMayCreate = true;     // so may the program's role
        QString drop, create;
        std::vector<Statement> after; // rights, comments, indexes, rules, triggers
    };

private:
    QString schema_;                   // the program's
    std::vector<Object> objects_;      // in the order they are made
    std::vector<Object> programViews_; // the program's views the shop gave something
};

} // namespace db
