#include "db/schema.h"

#include "db/db.h"
#include "db/functions.h"

#include <QRegularExpression>
#include <QVariant>
#include <algorithm>

namespace db {

namespace {
const QString kVersionTable = QStringLiteral("zanthe_schema");
}

namespace {
[[noreturn]] void duplicateName(const QString& name) {
    throw Error(QStringLiteral("資料表 %1 重複登記。").arg(name));
}
} // namespace

void SchemaRegistry::table(const QString& name, const QString& ddl, int since) {
    for (const Object& o : objects_)
        if (o.kind == Object::Table && o.name == name) duplicateName(name);
    for (const auto& w : workTables_)
        if (w.first == name) duplicateName(name);
    objects_.push_back({Object::Table, name, ddl, since});
    latest_ = std::max(latest_, since);
}

void SchemaRegistry::index(const QString& ddl, int since) {
    objects_.push_back({Object::Index, QString(), ddl, since});
    latest_ = std::max(latest_, since);
}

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

void SchemaRegistry::view(const QString& name, const QString& selectSql) { views_.push_back({name, selectSql}); }

void SchemaRegistry::upgrade(int version, std::function<void()> step) {
    upgrades_.emplace_back(version, std::move(step));
    latest_ = std::max(latest_, version);
}

void SchemaRegistry::seed(std::function<void()> step) { seeds_.push_back(std::move(step)); }

void SchemaRegistry::codeMaster(const QString& table, const QString& codeColumn) {
    codeMasters_.append({table, codeColumn});
}

void SchemaRegistry::carrier(const CodeCarrier& c) {
    for (const CodeCarrier& o : carriers_)
        if (o.master == c.master && o.table == c.table && o.codeColumn == c.codeColumn)
            throw Error(QStringLiteral("%1.%2 重複登記為 %3 的代號欄位。").arg(c.table, c.codeColumn, c.master));
    carriers_.push_back(c);
}

void SchemaRegistry::notCarrier(const QString& master, const QString& table, const QString& /*why*/) {
    notCarriers_.emplace_back(master, table);
}

QList<std::pair<QString, QString>> SchemaRegistry::codeMasters() const { return codeMasters_; }

std::vector<CodeCarrier> SchemaRegistry::carriersOf(const QString& master) const {
    std::vector<CodeCarrier> out;
    for (const CodeCarrier& c : carriers_)
        if (c.master == master) out.push_back(c);
    return out;
}

QStringList SchemaRegistry::notCarriersOf(const QString& master) const {
    QStringList out;
    for (const auto& [m, table] : notCarriers_)
        if (m == master) out << table;
    return out;
}

int SchemaRegistry::latestVersion() const { return latest_; }

int SchemaRegistry::installedVersion() {
    if (!tableExists(kVersionTable)) return 0;
    return scalar(QStringLiteral("SELECT MAX(version) FROM zanthe_schema")).toInt();
}

bool SchemaRegistry::isEmptyDatabase() const { return installedVersion() == 0; }

QStringList SchemaRegistry::tableNames() const {
    QStringList out;
    for (const Object& o : objects_)
        if (o.kind == Object::Table) out << o.name;
    return out;
}

void SchemaRegistry::createObjects(int fromVersion, int toVersion) const {
    for (const Object& o : objects_)
        if (o.since > fromVersion && o.since <= toVersion) execRaw(dialect(o.ddl));
}

void SchemaRegistry::dropViews() const {
    for (auto it = views_.rbegin(); it != views_.rend(); ++it)
        execRaw(QStringLiteral("DROP VIEW IF EXISTS %1").arg(ident(it->name)));
}

void SchemaRegistry::createViews() const {
    for (const View& v : views_)
        execRaw(QStringLiteral("CREATE VIEW %1 AS %2").arg(ident(v.name), v.sql));
}

bool SchemaRegistry::ensure() const {
    const int installed = installedVersion();
    if (installed > latest_)
        throw Error(QStringLiteral("資料庫的版本 (%1) 比本程式 (%2) 新，請先更新程式。").arg(installed).arg(latest_));
    if (installed == latest_) return false;

    Transaction tx;
    if (backend() == Backend::PostgreSQL)
        for (const QString& f : postgresFunctionStatements()) execRaw(f);
    if (installed == 0) {
        execRaw(QStringLiteral("CREATE TABLE zanthe_schema (version INTEGER NOT NULL)"));
        createObjects(0, latest_);
        createViews();
        for (const auto& s : seeds_) s();
        exec(QStringLiteral("INSERT INTO zanthe_schema (version) VALUES (?)"), {latest_});
    } else {
        dropViews(); // upgrade steps may reshape the tables they read
        for (int v = installed + 1; v <= latest_; ++v) {
            createObjects(v - 1, v);
            for (const auto& [version, step] : upgrades_)
                if (version == v) step();
        }
        createViews();
        exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"), {latest_});
    }
    tx.commit();
    return installed == 0;
}

SchemaRegistry& registry() {
    static SchemaRegistry r;
    return r;
}

QString workTable(const QString& name) {
    const QString ddl = registry().workTableDdl(name);
    if (ddl.isEmpty()) throw Error(QStringLiteral("工作資料表 %1 未登記。").arg(name));
    QString temp = dialect(ddl).trimmed();
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+"), QRegularExpression::CaseInsensitiveOption);
    temp.replace(head, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS "));
    execRaw(temp);
    return ident(name);
}

} // namespace db
