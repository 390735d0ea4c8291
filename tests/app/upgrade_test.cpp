// A shop's database made by an earlier release's own code (tests/fixtures/upgrade/),
// opened with this program: every upgrade step runs, the catalogue equals a new
// database's, no row is lost, 前期未收 and the receivable equal what the earlier code
// summed, and receipts, pricing and the accounts rebuild work on it. Also the rules
// around an upgrade: versions already shipped take no new step, an upgrade waits for
// the other stations (today's logins; on PostgreSQL every other connection too) and its
// refusal keeps to the screen, while a program older than the database writes nothing.

#include "administrator_shell.h"
#include "app/schemas.h"
#include "app/startup.h"
#include "app/window_registry.h"
#include "billing/receipt_store.h"
#include "billing/receivable_ledger.h"
#include "billing/statement_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/stations.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/open.h"
#include "db/record_order.h"
#include "db/schema.h"
#include "maintenance/accounts_rebuild_store.h"
#include "masters/customer_store.h"
#include "masters/price_store.h"
#include "masters/roster_filter.h"
#include "orders/pricing_store.h"
#include "shop_objects.h"
#include "shop_year.h"
#include "statement_extras.h"
#include "stations.h"
#include "stock/paper_stock.h"
#include "testdb.h"
#include "testmain.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlError>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Each release that adds an upgrade step keeps a database of the release before it.
struct Fixture {
    const char* name; // v18: made at the release whose last version was 18
    int version;
};
constexpr Fixture kFixtures[] = {{"v18", 18}, {"v19", 19}, {"v20", 20}, {"v21", 21}, {"v22", 22}};
// The release before this one: its database is also restored into databases of other collations.
constexpr Fixture kPreviousRelease = kFixtures[std::size(kFixtures) - 1];

// CREATE DATABASE's locale words of the databases a shop's books may have been restored into on
// PostgreSQL, besides the server's default: an ICU language, and a libc language of the machine.
const QList<std::pair<const char*, const char*>> kShopCollations{
    {"ICU zh-TW", "LOCALE_PROVIDER icu ICU_LOCALE 'zh-TW' LOCALE 'C'"},
    {"libc zh_TW.UTF-8", "LOCALE_PROVIDER libc LOCALE 'zh_TW.UTF-8'"}};

// The texts an upgrade turns from NULL into the empty text, as the program now writes an
// empty text: table, columns.
const QMap<QString, QStringList> kEmptiedTexts{
    {QStringLiteral("客戶單價明細"), {QStringLiteral("印刷尺寸"), QStringLiteral("種類")}}};

// The rows of a table as they read after that upgrade.
QStringList withEmptiedTexts(const QString& table, const QStringList& columns, QStringList rows) {
    const QStringList emptied = kEmptiedTexts.value(table);
    if (emptied.isEmpty()) return rows;
    for (QString& row : rows) {
        QStringList fields = row.split(QStringLiteral(" | "));
        for (const QString& c : emptied)
            if (const qsizetype i = columns.indexOf(c); i >= 0 && fields.value(i) == QLatin1String("<null>"))
                fields[i] = QString();
        row = fields.join(QStringLiteral(" | "));
    }
    rows.sort();
    return rows;
}

QString fixturePath(const QString& name, const char* suffix) {
    return QDir(QStringLiteral(ZANTHE_UPGRADE_FIXTURES)).filePath(name + QLatin1String(suffix));
}

void openFixture(const QString& name, const QString& localeOptions = {}) {
    testsupport::databaseFromFixture(fixturePath(name, ".db"), fixturePath(name, ".sql"), localeOptions);
}

QStringList lines(QSqlQuery q) {
    QStringList out;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << fields.join(QStringLiteral(" | "));
    }
    return out;
}

// Every table with its columns (type, nullability, default, key), every index, view and
// function, one text per object, as the database itself describes them.
QMap<QString, QString> catalogue() {
    QMap<QString, QString> out;
    if (db::backend() == db::Backend::SQLite) {
        const QStringList objects = lines(db::exec(QStringLiteral(
            "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name")));
        for (const QString& o : objects) {
            const QString type = o.section(QStringLiteral(" | "), 0, 0),
                          name = o.section(QStringLiteral(" | "), 1);
            if (type == QLatin1String("table"))
                out.insert(QStringLiteral("table ") + name,
                           lines(db::exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                                         "FROM pragma_table_info(?) ORDER BY cid"),
                                          {name}))
                               .join(u'\n'));
            else
                out.insert(
                    type + u' ' + name,
                    db::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"),
                               {type, name})
                        .toString());
        }
        // The indexes of UNIQUE and PRIMARY KEY constraints, by what they cover.
        for (const QString& t : lines(db::exec(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))))
            for (const QString& i : lines(db::exec(
                     QStringLiteral(
                         "SELECT name, \"unique\", origin FROM pragma_index_list(?) WHERE origin <> 'c'"),
                     {t})))
                out.insert(
                    QStringLiteral("constraint ") + t + u' ' + i.section(QStringLiteral(" | "), 1),
                    lines(db::exec(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                   {i.section(QStringLiteral(" | "), 0, 0)}))
                        .join(u','));
        return out;
    }
    for (const QString& t : lines(db::exec(
             QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public' "
                            "AND table_type = 'BASE TABLE'"))))
        out.insert(
            QStringLiteral("table ") + t,
            lines(db::exec(QStringLiteral("SELECT column_name, data_type, collation_name, is_nullable, column_default "
                                          "FROM information_schema.columns WHERE table_schema = 'public' "
                                          "AND table_name = ? ORDER BY ordinal_position"),
                           {t}))
                .join(u'\n'));
    for (const QString& i : lines(db::exec(
             QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'public'"))))
        out.insert(QStringLiteral("index ") + i.section(QStringLiteral(" | "), 0, 0),
                   i.section(QStringLiteral(" | "), 1));
    for (const QString& v : lines(db::exec(
             QStringLiteral("SELECT viewname, definition FROM pg_views WHERE schemaname = 'public'"))))
        out.insert(QStringLiteral("view ") + v.section(QStringLiteral(" | "), 0, 0),
                   v.section(QStringLiteral(" | "), 1));
    for (const QString& f : lines(db::exec(
             QStringLiteral("SELECT p.oid::regprocedure::text, pg_get_functiondef(p.oid) FROM pg_proc p "
                            "WHERE p.pronamespace = 'public'::regnamespace"))))
        out.insert(QStringLiteral("function ") + f.section(QStringLiteral(" | "), 0, 0),
                   f.section(QStringLiteral(" | "), 1));
    return out;
}

QStringList permanentTables() {
    if (db::backend() == db::Backend::SQLite)
        return lines(db::exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                             "NOT LIKE 'sqlite_%' ORDER BY name")));
    return lines(db::exec(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                         "WHERE table_schema = 'public' AND table_type = 'BASE TABLE' "
                                         "ORDER BY table_name")));
}

// Every row of every table, in its columns of the time, sorted; the version row aside.
QMap<QString, QStringList> allRows(const QMap<QString, QStringList>& columnsOf) {
    QMap<QString, QStringList> out;
    for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
        if (it.key() == QLatin1String("zanthe_schema")) continue;
        QStringList quoted;
        for (const QString& c : it.value())
            quoted << db::ident(c);
        QStringList rows =
            lines(db::exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), db::ident(it.key()))));
        rows.sort();
        out.insert(it.key(), rows);
    }
    return out;
}

QMap<QString, QStringList> columnsOfTables() {
    QMap<QString, QStringList> out;
    for (const QString& t : permanentTables()) {
        const QSqlRecord r = db::connection().record(t);
        QStringList columns;
        for (int i = 0; i < r.count(); ++i)
            columns << r.fieldName(i);
        out.insert(t, columns);
    }
    return out;
}

QStringList customers() {
    return lines(
        db::exec(QStringLiteral(R"(SELECT DISTINCT "客戶代號" FROM "請款銷帳單" WHERE "客戶代號" IS NOT NULL
        UNION SELECT "客戶代號" FROM "客戶資料" ORDER BY 1)")));
}

// The months a statement may be printed for: every billed or received month, and one after.
QStringList statementMonths() {
    QStringList months = lines(db::exec(QStringLiteral(R"(SELECT DISTINCT TRIM("請款年月") FROM "訂單未銷明細"
        WHERE COALESCE(TRIM("請款年月"), '') <> '' ORDER BY 1)")));
    months << QStringLiteral("11601");
    return months;
}

// 前期未收 of every customer and month as the history sums it: what is open of the
// earlier months of the view 訂單未銷明細 (rows of no month count before every month).
QMap<QString, double> historyUnpaid(const QStringList& codes, const QStringList& months) {
    QHash<QString, QVector<std::pair<QString, double>>> history;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", "請款年月", "未收金額" FROM "訂單未銷明細")"));
    while (q.next())
        history[db::text(q, 0)].append({db::text(q, 1), db::val(q.value(2))});
    QMap<QString, double> out;
    for (const QString& c : codes)
        for (const QString& m : months) {
            double sum = 0;
            for (const auto& [month, open] : history.value(c))
                if (month < m) sum += open;
            out.insert(c + u' ' + m, core::RoundHalfAway(sum, 2));
        }
    return out;
}

// The same as the statement run reads it, from the ledger's carried balance.
QMap<QString, double> statementUnpaid(const QStringList& codes, const QStringList& months) {
    const billing::StatementExtras stored = testsupport::StatementExtrasFor(codes, months);
    QMap<QString, double> out;
    for (const QString& c : codes)
        for (const QString& m : months)
            out.insert(c + u' ' + m, core::RoundHalfAway(stored.unpaidBefore(c, m), 2));
    return out;
}

// What each customer owes in all: from the ledger's stored figures and from the history.
QMap<QString, QString> owedByCustomer() {
    QMap<QString, QString> out;
    QSqlQuery stored =
        db::exec(QStringLiteral(R"(SELECT "客戶代號", SUM("未收金額") FROM (%1) r GROUP BY "客戶代號")")
                     .arg(billing::StoredReceivableSql({})));
    while (stored.next())
        out[db::text(stored, 0)] +=
            QStringLiteral("ledger %1 ").arg(core::RoundHalfAway(stored.value(1).toDouble(), 2));
    QSqlQuery history = db::exec(
        QStringLiteral(R"(SELECT "客戶代號", SUM("未收金額") FROM "訂單未銷明細" GROUP BY "客戶代號")"));
    while (history.next())
        out[db::text(history, 0)] +=
            QStringLiteral("history %1").arg(core::RoundHalfAway(history.value(1).toDouble(), 2));
    return out;
}

QStringList differences(const QMap<QString, double>& got, const QMap<QString, double>& want,
                        const char* what) {
    QStringList out;
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        if (got.value(it.key()) != it.value())
            out << QStringLiteral("%1 %2: %3, expected %4")
                       .arg(QLatin1String(what), it.key())
                       .arg(got.value(it.key()))
                       .arg(it.value());
    return out;
}

QStringList owedDifferences() {
    QStringList out;
    const QMap<QString, QString> owed = owedByCustomer();
    for (auto it = owed.cbegin(); it != owed.cend(); ++it) {
        const QString ledger = it.value().section(u' ', 1, 1), history = it.value().section(u' ', 3, 3);
        if ((ledger.isEmpty() ? 0 : ledger.toDouble()) != (history.isEmpty() ? 0 : history.toDouble()))
            out << it.key() + QStringLiteral(": ") + it.value();
    }
    return out;
}

db::Settings openedSettings() {
    return db::settings();
}

// Opens the connected database the way the program starts.
void startProgram() {
    db::openDatabase(openedSettings(), db::registry());
}

void logInOtherStation(const QString& id) {
    const QDateTime now = db::now();
    testsupport::insertRow(
        QStringLiteral("SYSUSER"),
        {QStringLiteral("ID"), QStringLiteral("IDATE"), QStringLiteral("ITIME"), QStringLiteral("USER")},
        QStringList{id, core::RocOf(now.date()), core::StationTimeText(now.time()),
                    QStringLiteral("王小明")});
}

// The record windows' orders, each as its window declares it: made once, on a fresh database.
QList<db::RecordOrder>& recordOrders() {
    static QList<db::RecordOrder> orders;
    return orders;
}

void collectRecordOrders() {
    if (!recordOrders().isEmpty()) return;
    app::registerWindowFactories();
    testsupport::freshDatabase();
    auto& rights = app::state().UserRights;
    rights.CurrentUserName = rights.AdminUserName = QStringLiteral("admin");
    const ui::MessageHandler quiet = ui::setMessageHandler([](const ui::Message&) { return true; });
    for (const QString& name : app::registeredWindows()) {
        QWidget* w = app::createWindow(name);
        if (auto* r = qobject_cast<ui::RecordWindow*>(w); r && !r->recordOrder().table.isEmpty()) {
            const db::RecordOrder o = r->recordOrder();
            const bool known = std::any_of(recordOrders().cbegin(), recordOrders().cend(), [&](const db::RecordOrder& k) {
                return k.table == o.table && k.key == o.key && k.columns == o.columns && k.where == o.where;
            });
            if (!known) recordOrders() << o;
        }
        delete w;
    }
    ui::setMessageHandler(quiet);
    rights = {};
    db::closeConnection();
}

// Keys the program's order must place by their characters' codes: letter case, a fullwidth letter,
// the private-use area and a character beyond U+FFFF (before U+E000 by its UTF-16 units).
const QStringList kOrderEnds{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("\uFF21"),
                             QStringLiteral("\U0001F600"), QStringLiteral("\uE000"), QStringLiteral("_")};

QString orderName(const db::RecordOrder& o) {
    return o.table + u'.' + o.key + (o.columns.isEmpty() ? QString() : u'(' + o.columns.join(u',') + u')');
}

// In each record window's order, new records keyed by those ends beside the stored ones: 下一筆 from
// 第一筆 and 上一筆 from 最末筆, as the frame steps (db::keyAfter, db::keyBefore), reach every record
// in the order of the characters' codes, as SQLite orders them. What is off, per order.
QStringList movesOffCodeOrder() {
    QStringList off;
    for (const db::RecordOrder& o : recordOrders()) {
        // The new records tie on the order's columns with the first stored one, so their keys decide.
        QStringList terms;
        for (const QString& c : o.columns)
            terms << QStringLiteral("COALESCE(%1, '')").arg(db::ident(c));
        const QString where = o.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(o.where);
        QVariantList tie;
        if (!o.columns.isEmpty()) {
            QSqlQuery first = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1%3 ORDER BY 1")
                                           .arg(terms.join(QStringLiteral(", ")), db::ident(o.table), where),
                                       o.whereValues);
            const bool stored = first.next();
            for (qsizetype i = 0; i < o.columns.size(); ++i)
                tie << (stored ? first.value(int(i)).toString() : QString());
        }
        try {
            for (const QString& end : kOrderEnds) {
                QStringList names{db::ident(o.key)};
                QVariantList values{QStringLiteral("ZQ") + end};
                for (qsizetype i = 0; i < o.columns.size(); ++i) {
                    names << db::ident(o.columns.at(i));
                    values << tie.value(i);
                }
                db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(db::ident(o.table), names.join(u','), QStringList(values.size(), QStringLiteral("?")).join(u',')),
                         values);
            }
        } catch (const db::Error& e) {
            off << orderName(o) + QStringLiteral(": no record added: ") + e.text();
            continue;
        }
        // The order worked out here, by the characters' codes.
        const QStringList expected = testsupport::keysByCodePoints(o);
        QStringList forward, back;
        for (QString k = db::firstKey(o); !k.isEmpty() && forward.size() <= expected.size(); k = db::keyAfter(o, k))
            forward << k;
        for (QString k = db::lastKey(o); !k.isEmpty() && back.size() <= expected.size(); k = db::keyBefore(o, k))
            back.prepend(k);
        if (forward != expected) off << orderName(o) + QStringLiteral(" 下一筆: ") + forward.join(u' ') +
                                            QStringLiteral("\n  expected ") + expected.join(u' ');
        if (back != expected) off << orderName(o) + QStringLiteral(" 上一筆: ") + back.join(u' ') +
                                         QStringLiteral("\n  expected ") + expected.join(u' ');
    }
    return off;
}

// The next serial number and a code range over the customers' codes: what SQLite gives for the same
// rows. Codes of another letter case, a fullwidth letter or digit sort elsewhere by their codes.
QStringList serialsAndRangesOff() {
    QStringList off;
    for (const QString& code : {QStringLiteral("ZS0041"), QStringLiteral("zs0099"), QStringLiteral("ＺＳ0100"),
                                QStringLiteral("ZS00４2"), QStringLiteral("ZS_001"), QStringLiteral("ZT0001")})
        db::exec(QStringLiteral(R"(INSERT INTO "客戶資料" ("客戶代號", "客戶簡稱") VALUES (?, ?))"), {code, code});
    db::SerialRule rule;
    rule.table = QStringLiteral("客戶資料");
    rule.column = QStringLiteral("客戶代號");
    rule.prefix = QStringLiteral("ZS");
    rule.width = 4;
    rule.caption = QStringLiteral("客戶代號");
    {
        db::Transaction tx;
        if (const QString next = db::NextSerial(rule); next != QStringLiteral("ZS0042"))
            off << QStringLiteral("next serial of ZS: ") + next + QStringLiteral(", expected ZS0042");
    }
    masters::RosterFilterTexts range;
    range.rangeFrom = QStringLiteral("ZS");
    range.rangeTo = masters::PadRangeTo(QStringLiteral("ZS"), 10);
    const masters::SqlAndArgs roster = masters::CustomerRosterQuery(range);
    QStringList listed;
    for (QSqlQuery q = db::exec(roster.sql, roster.args); q.next();)
        listed << q.value(QStringLiteral("客戶代號")).toString();
    const QStringList expected{QStringLiteral("ZS0041"), QStringLiteral("ZS00４2"), QStringLiteral("ZS_001")};
    if (listed != expected)
        off << QStringLiteral("customers ZS to ZSzzzzzzzz: ") + listed.join(u' ') + QStringLiteral(", expected ") +
                   expected.join(u' ');
    return off;
}

} // namespace

class UpgradeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        app::registerSchemas(db::registry());
        collectRecordOrders();
    }
    void cleanup() {
        testsupport::pinTestDay();
        db::closeConnection();
    }

    void fixtureUpgradesToANewDatabase_data();
    void fixtureUpgradesToANewDatabase();
    void killedCollationChangeLeavesADatabaseThatOpens();
    void shopsViewsOutliveTheUpgrade_data();
    void shopsViewsOutliveTheUpgrade();
    void restoredBooksUpgradeOnceTheGivenCommandsRun();
    void emptyTextsOfTheReleaseAreFound();
    void ledgerStepMendsEveryShippedState_data();
    void ledgerStepMendsEveryShippedState();
    void shippedVersionTakesNoNewStep_data();
    void shippedVersionTakesNoNewStep();
    void upgradeWaitsForOtherStations();
    void upgradeWaitsForOtherConnections_data();
    void upgradeWaitsForOtherConnections();
    void refusalBoxKeepsToTheScreen();
    void olderProgramWritesNothing();
    void saveWaitsForAnUpgradeInProgress();
};

void UpgradeTest::fixtureUpgradesToANewDatabase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("locale"); // on PostgreSQL: the restored database's locale words
    for (const Fixture& f : kFixtures)
        QTest::newRow(f.name) << QString::fromLatin1(f.name) << f.version << QString();
    if (testsupport::testBackend() != db::Backend::PostgreSQL) return;
    for (const auto& [collation, words] : kShopCollations)
        QTest::addRow("%s restored in %s", kPreviousRelease.name, collation)
            << QString::fromLatin1(kPreviousRelease.name) << kPreviousRelease.version << QString::fromLatin1(words);
}

void UpgradeTest::fixtureUpgradesToANewDatabase() {
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(QString, locale);
    testsupport::freshDatabase();
    const QMap<QString, QString> fresh = catalogue();

    openFixture(name, locale);
    QCOMPARE(db::SchemaRegistry::installedVersion(), version);
    // The ledger's carried figures are computed anew by the upgrade (checked below through
    // 前期未收); its rows are kept by what they hold.
    QMap<QString, QStringList> oldColumns = columnsOfTables();
    const QString ledger = QStringLiteral("請款銷帳單");
    const bool oldFigures = oldColumns.value(ledger).contains(QStringLiteral("累計未收"));
    for (const char* figure : {"印工合計", "頭手合計", "累計未收", "稅率"})
        oldColumns[ledger].removeAll(QString::fromUtf8(figure));
    QMap<QString, QStringList> oldRows = allRows(oldColumns);
    for (auto it = oldRows.begin(); it != oldRows.end(); ++it)
        it.value() = withEmptiedTexts(it.key(), oldColumns.value(it.key()), it.value());
    const QStringList codes = customers(), months = statementMonths();
    const QMap<QString, double> oldUnpaid = historyUnpaid(codes, months);
    QVERIFY(!oldUnpaid.isEmpty());
    // A release that kept the ledger's figures printed 前期未收 from them.
    const QMap<QString, double> oldPrinted =
        oldFigures ? statementUnpaid(codes, months) : QMap<QString, double>();

    startProgram();
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
    const QStringList catalogueOff = testsupport::descriptionDifferences(catalogue(), fresh);
    QVERIFY2(catalogueOff.isEmpty(), qPrintable(catalogueOff.join(u'\n')));

    // Every row is still there; only the ledger may have gained the rows of billed months.
    const QMap<QString, QStringList> newRows = allRows(oldColumns);
    for (auto it = oldRows.cbegin(); it != oldRows.cend(); ++it) {
        QStringList kept = newRows.value(it.key());
        for (const QString& row : it.value())
            QVERIFY2(kept.removeOne(row), qPrintable(it.key() + QStringLiteral(": lost ") + row));
        if (it.key() != QStringLiteral("請款銷帳單"))
            QVERIFY2(kept.isEmpty(), qPrintable(it.key() + QStringLiteral(": new ") + kept.join(u'\n')));
    }

    // 前期未收 read from the carried balance equals what the earlier code summed.
    QStringList off = differences(statementUnpaid(codes, months), oldUnpaid, "前期未收");
    off += differences(historyUnpaid(codes, months), oldUnpaid, "history");
    off += owedDifferences();
    // And equals what that release printed, but for the customers holding rows of no
    // month: those came in after its saves, as a conversion brings them, uncounted.
    const QStringList noMonth = lines(db::exec(QStringLiteral(
        R"(SELECT DISTINCT "客戶代號" FROM "請款銷帳單" WHERE COALESCE(TRIM("請款年月"), '') = '')")));
    QMap<QString, double> printed = oldPrinted;
    for (auto it = printed.begin(); it != printed.end();)
        it = noMonth.contains(it.key().section(u' ', 0, 0)) ? printed.erase(it) : std::next(it);
    off += differences(statementUnpaid(codes, months), printed, "前期未收 as the release printed it");
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));

    // The stores work on it: a receipt, a pricing, the accounts rebuild.
    core::setTodayForTests(QDate(2026, 12, 28));
    const QString customer = codes.value(3);
    billing::ReceiptSave r;
    r.proposedNumber = billing::ProposeReceiptNumber(core::TodayRoc());
    r.receipt.number = r.proposedNumber;
    r.receipt.customer = customer;
    r.receipt.date = core::TodayRoc();
    r.receipt.lines = billing::OpenMonths(customer);
    QVERIFY(!r.receipt.lines.isEmpty());
    r.receipt.cash = 1000;
    billing::BatchWriteOff(r.receipt.lines, r.receipt.cash);
    billing::SaveReceipt(r);

    // An order of a month nothing was received on: the pricing may change it.
    const QString order = db::scalar(QStringLiteral(R"(SELECT o."訂單單號" FROM "訂單作業" o
        JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
        LEFT JOIN "請款銷帳單" l ON l."客戶代號" = o."客戶代號" AND l."請款年月" = p."請款年月"
        WHERE COALESCE(l."已收金額", 0) = 0 AND COALESCE(o."印工批價", '') <> 'Y'
        ORDER BY o."訂單單號" LIMIT 1)"))
                              .toString();
    QVERIFY(!order.isEmpty());
    const QString pricedMonth =
        db::scalar(QStringLiteral(R"(SELECT "請款年月" FROM "訂單印工" WHERE "訂單單號" = ?)"), {order})
            .toString();
    orders::PricingFields f{QStringLiteral("4"),    QStringLiteral("0"),    QStringLiteral("1"),
                            QStringLiteral("10"),   QStringLiteral("千車"), QStringLiteral("250"),
                            QStringLiteral("2500"), pricedMonth.trimmed(),  QString(),
                            QStringLiteral("1"),    QStringLiteral("0")};
    orders::SaveOrderPricing({order, f, QStringLiteral("1151228"), true, {"0", "0", "admin", ""}, false});
    const QMap<QString, double> afterSaves = historyUnpaid(codes, months);
    off = differences(statementUnpaid(codes, months), afterSaves, "前期未收 after the saves");
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));

    maintenance::RebuildAccounts();
    off = differences(statementUnpaid(codes, months), historyUnpaid(codes, months),
                      "前期未收 after the rebuild");
    off += owedDifferences();
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));

    // Its codes order as on SQLite, whatever the collation it was made or restored in.
    off = movesOffCodeOrder();
    off += serialsAndRangesOff();
    QVERIFY2(off.isEmpty(), qPrintable(off.join(u'\n')));
}

// The previous release's books restored into a database of a language's collation: the upgrade that
// gives the program's columns the C collation is killed at its very end, everything changed but
// nothing committed. The database is then as it was and opens, and the next start upgrades it whole.
void UpgradeTest::killedCollationChangeLeavesADatabaseThatOpens() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("SQLite's columns have no collation to change");
    testsupport::freshDatabase();
    const QMap<QString, QString> fresh = catalogue();
    openFixture(QString::fromLatin1(kPreviousRelease.name), QString::fromLatin1(kShopCollations.first().second));
    const QMap<QString, QString> before = catalogue();
    const QMap<QString, QStringList> columns = columnsOfTables();
    const QMap<QString, QStringList> rows = allRows(columns);
    const db::Settings s = openedSettings();
    // The process ends where the last step of the upgrade is done: its server connection goes with it.
    db::SchemaRegistry killed = db::registry();
    bool changed = false;
    killed.upgrade(app::kTextCodeOrderVersion, QStringLiteral("文字欄位依字元碼排序"), [&] {
        changed = db::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE "
                                            "table_schema = 'public' AND data_type = 'text' AND collation_name IS NULL"))
                      .toInt() == 0;
        db::execRaw(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
    });
    QVERIFY_THROWS_EXCEPTION(db::Error, db::openDatabase(s, killed));
    QVERIFY2(changed, "the step before the kill left text columns of the database's collation");
    db::closeConnection();
    db::configure(s);
    QCOMPARE(db::SchemaRegistry::installedVersion(), kPreviousRelease.version);
    const QStringList asItWas = testsupport::descriptionDifferences(catalogue(), before);
    QVERIFY2(asItWas.isEmpty(), qPrintable(asItWas.join(u'\n')));
    QCOMPARE(allRows(columns), rows);
    db::closeConnection();

    startProgram();
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
    const QStringList catalogueOff = testsupport::descriptionDifferences(catalogue(), fresh);
    QVERIFY2(catalogueOff.isEmpty(), qPrintable(catalogueOff.join(u'\n')));
    QCOMPARE(allRows(columns), rows);
}

void UpgradeTest::shopsViewsOutliveTheUpgrade_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("locale"); // on PostgreSQL: the restored database's locale words
    if (testsupport::testBackend() == db::Backend::SQLite) {
        // The oldest is built anew table by table on SQLite, where a column's default cannot change.
        QTest::newRow("v18") << QStringLiteral("v18") << QString();
        QTest::newRow(kPreviousRelease.name) << QString::fromLatin1(kPreviousRelease.name) << QString();
        return;
    }
    QTest::addRow("%s restored in C", kPreviousRelease.name)
        << QString::fromLatin1(kPreviousRelease.name) << QStringLiteral("LOCALE_PROVIDER libc LOCALE 'C'");
    for (const auto& [collation, words] : kShopCollations)
        QTest::addRow("%s restored in %s", kPreviousRelease.name, collation)
            << QString::fromLatin1(kPreviousRelease.name) << QString::fromLatin1(words);
}

// A shop on the previous release made views for its reports over the program's tables and views: on
// PostgreSQL a plain one, one over a view of the program's, a materialized one over that, one in a
// schema of its own and one made by another role. The upgrade, killed at the collation step's end,
// leaves the release's version with every view as it was; the next start upgrades with every view
// there afterwards as it was (definition, owner, rights, comments), reading the same rows, and the
// program's catalogue as a new database's.
void UpgradeTest::shopsViewsOutliveTheUpgrade() {
    QFETCH(QString, name);
    QFETCH(QString, locale);
    const bool postgres = testsupport::testBackend() == db::Backend::PostgreSQL;
    testsupport::freshDatabase();
    const QMap<QString, QString> fresh = catalogue();
    openFixture(name, locale);
    const int version = db::SchemaRegistry::installedVersion();
    const QString reporter = QStringLiteral("zanthe_t%1_report").arg(QCoreApplication::applicationPid());
    QStringList made{
        QStringLiteral(R"(CREATE VIEW "報表客戶" AS SELECT "客戶代號", "客戶簡稱", "電話1" FROM "客戶資料")"),
        QStringLiteral(
            R"(CREATE VIEW "報表未銷" AS SELECT "客戶代號", "請款年月", "未收金額" FROM "訂單未銷明細")"),
        // Over the table an older release's upgrade builds anew.
        QStringLiteral(R"(CREATE VIEW "報表帳" AS SELECT "客戶代號", "請款年月" FROM "請款銷帳單")")};
    if (postgres) {
        const QString r = db::ident(reporter);
        testsupport::runAsAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(r));
        testsupport::runAsAdministrator(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(r));
        made
            << QStringLiteral(R"(CREATE MATERIALIZED VIEW "報表未銷快照" AS SELECT * FROM "報表未銷")")
            << QStringLiteral(R"(CREATE INDEX "報表未銷快照_客戶" ON "報表未銷快照" ("客戶代號"))")
            << QStringLiteral(R"(COMMENT ON VIEW "報表客戶" IS '每月寄送的客戶表')")
            << QStringLiteral(R"(CREATE SCHEMA "報表區")")
            << QStringLiteral(
                   R"(CREATE VIEW "報表區"."報表客戶" AS SELECT "客戶代號", "客戶簡稱" FROM public."客戶資料")")
            << QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(r)
            << QStringLiteral(R"(GRANT SELECT ON "客戶資料" TO %1)").arg(r)
            << QStringLiteral(R"(GRANT SELECT ON "報表客戶" TO %1)").arg(r)
            << QStringLiteral("SET ROLE %1").arg(r)
            << QStringLiteral(R"(CREATE VIEW "報表他人" AS SELECT "客戶代號", "電話1" FROM "客戶資料")")
            << QStringLiteral("RESET ROLE");
    }
    const auto dropReporter = qScopeGuard([&] {
        if (!postgres) return;
        try {
            db::closeConnection();
            db::configure(openedSettings());
            db::execRaw(QStringLiteral("DROP OWNED BY %1").arg(db::ident(reporter)));
            db::closeConnection();
            testsupport::runAsAdministrator(
                QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(reporter)));
        } catch (const db::Error& e) {
            qWarning("%s", qPrintable(e.text()));
        }
    });
    for (const QString& sql : made)
        db::execRaw(sql);
    // The previous release's rows go through the upgrade as they are (older ones gain figures).
    const bool previous = name == QLatin1String(kPreviousRelease.name);
    const QMap<QString, QStringList> columns = columnsOfTables();
    const QMap<QString, QStringList> tableRows = previous ? allRows(columns) : QMap<QString, QStringList>();
    const QMap<QString, QString> before = testsupport::shopObjects(QStringLiteral("報表"));
    const QStringList rows = before.keys().filter(QStringLiteral("rows "));
    QCOMPARE(rows.size(), postgres ? 6 : 3);
    for (const QString& key : rows)
        QVERIFY2(!before.value(key).isEmpty(), qPrintable(key));
    const db::Settings s = openedSettings();

    if (postgres) {
        db::SchemaRegistry killed = db::registry();
        killed.upgrade(app::kTextCodeOrderVersion, QStringLiteral("文字欄位依字元碼排序"),
                       [] { db::execRaw(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())")); });
        QVERIFY_THROWS_EXCEPTION(db::Error, db::openDatabase(s, killed));
        db::closeConnection();
        db::configure(s);
        QCOMPARE(db::SchemaRegistry::installedVersion(), version);
        const QString asItWas =
            testsupport::descriptionDifferences(testsupport::shopObjects(QStringLiteral("報表")), before)
                .join(u'\n');
        QVERIFY2(asItWas.isEmpty(), qPrintable(asItWas));
        db::closeConnection();
    }

    try {
        startProgram();
    } catch (const db::Error& e) {
        QFAIL(qPrintable(e.text()));
    }
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
    const QString differ =
        testsupport::descriptionDifferences(testsupport::shopObjects(QStringLiteral("報表")), before)
            .join(u'\n');
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
    if (previous) QCOMPARE(allRows(columns), tableRows);
    QMap<QString, QString> upgraded = catalogue();
    for (auto it = upgraded.begin(); it != upgraded.end();)
        it = it.key().contains(QStringLiteral("報表")) ? upgraded.erase(it) : std::next(it);
    const QStringList catalogueOff = testsupport::descriptionDifferences(upgraded, fresh);
    QVERIFY2(catalogueOff.isEmpty(), qPrintable(catalogueOff.join(u'\n')));
}

// The previous release's books restored by the server's administrator with --no-owner into a database
// the program's role owns, with a shop's view of another role and one of the administrator's: the start
// says each thing in one message, changing nothing; once its commands are run as given, the next start
// upgrades, every row as it was, the other role's view still its own and the administrator's given to
// the program's role, each reading what it read.
void UpgradeTest::restoredBooksUpgradeOnceTheGivenCommandsRun() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("PostgreSQL's owners and rights");
    openFixture(QString::fromLatin1(kPreviousRelease.name),
                QString::fromLatin1(kShopCollations.first().second));
    const db::Settings admin = openedSettings();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString clerk = QStringLiteral("zanthe_t") + pid + QStringLiteral("_books"),
                  reporter = QStringLiteral("zanthe_t") + pid + QStringLiteral("_viewer");
    const auto dropRoles = [&] {
        db::closeConnection();
        db::configure(admin);
        db::execRaw(QStringLiteral("ALTER DATABASE %1 OWNER TO %2")
                        .arg(db::ident(admin.database), db::ident(admin.user)));
        for (const QString& r : {reporter, clerk})
            if (db::scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {r}).isValid())
                db::execRaw(QStringLiteral("DROP OWNED BY %1").arg(db::ident(r)));
        db::closeConnection();
        for (const QString& r : {reporter, clerk})
            testsupport::runAsAdministrator(QStringLiteral("DROP ROLE IF EXISTS %1").arg(db::ident(r)));
    };
    dropRoles();
    const auto cleanUp = qScopeGuard([&] {
        try {
            dropRoles();
        } catch (const db::Error& e) {
            qWarning("%s", qPrintable(e.text()));
        }
    });
    testsupport::runAsAdministrator(
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw'").arg(db::ident(clerk)));
    testsupport::runAsAdministrator(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(db::ident(reporter)));
    db::configure(admin);
    for (const QString& sql :
         {QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db::ident(admin.database), db::ident(clerk)),
          QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(db::ident(reporter)),
          QStringLiteral(R"(GRANT SELECT ON "客戶資料" TO %1)").arg(db::ident(reporter)),
          QStringLiteral("SET ROLE %1").arg(db::ident(reporter)),
          QStringLiteral(R"(CREATE VIEW "報表客戶" AS SELECT "客戶代號", "客戶簡稱" FROM "客戶資料")"),
          QStringLiteral(R"(GRANT SELECT ON "報表客戶" TO %1)").arg(db::ident(clerk)),
          QStringLiteral("RESET ROLE"),
          QStringLiteral(R"(CREATE VIEW "報表未銷" AS SELECT "客戶代號", "未收金額" FROM "訂單未銷明細")")})
        db::execRaw(sql);
    const QMap<QString, QStringList> columns = columnsOfTables();
    const QMap<QString, QStringList> rows = allRows(columns);
    const QMap<QString, QString> before = testsupport::shopObjects(QStringLiteral("報表"));
    db::closeConnection();

    db::Settings s = admin;
    s.user = clerk;
    s.password = QStringLiteral("pw");
    QString message;
    try {
        db::openDatabase(s, db::registry());
        QFAIL("the start was not refused");
    } catch (const db::Error& e) {
        message = e.text();
    }
    db::closeConnection();
    for (const QString& said : {QStringLiteral("本程式的資料表或函式屬於「%1」").arg(admin.user),
                                QStringLiteral("檢視 public.報表客戶 (擁有者「%1」)").arg(reporter),
                                QStringLiteral("檢視 public.報表未銷 (擁有者「%1」)").arg(admin.user)})
        QVERIFY2(message.contains(said), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("permission denied")), qPrintable(message));
    db::configure(admin);
    QCOMPARE(db::SchemaRegistry::installedVersion(), kPreviousRelease.version);
    QCOMPARE(testsupport::descriptionDifferences(testsupport::shopObjects(QStringLiteral("報表")), before),
             QStringList());
    db::closeConnection();

    const QStringList commands = testsupport::administratorCommands(message);
    QCOMPARE(commands.size(), 2);
    for (const QString& command : commands) {
        const testsupport::AdministratorRun run = testsupport::runAdministratorCommand(command);
        QVERIFY2(run.exitCode == 0, qPrintable(command + u'\n' + run.output));
    }
    try {
        db::openDatabase(s, db::registry());
    } catch (const db::Error& e) {
        QFAIL(qPrintable(e.text()));
    }
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
    db::closeConnection();
    db::configure(admin);
    QCOMPARE(allRows(columns), rows);
    QMap<QString, QString> after = testsupport::shopObjects(QStringLiteral("報表"));
    QMap<QString, QString> expected = before;
    for (const QString& key : after.keys())
        if (key.startsWith(QLatin1String("object ")) && key.contains(QStringLiteral("報表未銷")))
            expected[key].replace(QStringLiteral("v | %1 |").arg(admin.user),
                                  QStringLiteral("v | %1 |").arg(clerk));
    QCOMPARE(testsupport::descriptionDifferences(after, expected), QStringList());
}

// The release before version 21 stored a box left empty as NULL: an order of no 開數
// priced with its price written back left a band of 印刷尺寸 NULL, which no lookup found.
// After the upgrade the pricing lookups find it, the same pricing saved again leaves that
// one band and the same figures, and the paper stock is found as that release wrote it.
void UpgradeTest::emptyTextsOfTheReleaseAreFound() {
    openFixture(QStringLiteral("v20"));
    const QString customer = bench::CustomerCode(1), listed = bench::CustomerCode(2);
    const QString reams = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");
    const QString bandsAt2000 = QStringLiteral(
        R"(SELECT COUNT(*) FROM "客戶單價明細" WHERE "客戶代號" = ? AND "種類" = ? AND "數量1" = '2000')");
    QCOMPARE(
        db::scalar(bandsAt2000 + QStringLiteral(R"( AND "印刷尺寸" IS NULL)"), {customer, reams}).toInt(), 1);
    const QString order =
        db::scalar(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單作業" WHERE "印件名稱1" = '無開數型錄')"))
            .toString();
    QVERIFY(!order.isEmpty());
    const auto written = [&] {
        return lines(db::exec(QStringLiteral(R"(SELECT o."印工小計", p."單價", p."印工小計", p."計價數量1",
                b."小計", v."ID", l."借方金額", l."貸方金額"
            FROM "訂單作業" o JOIN "訂單印工" p ON p."訂單單號" = o."訂單單號"
            JOIN "請款明細表" b ON b."訂單單號" = o."訂單單號" AND b."類別" = '訂單'
            JOIN "轉帳傳票作業" v ON v."單號" = '銷' || o."訂單單號"
            JOIN "轉帳傳票作業明細" l ON l."ID" = v."ID"
            WHERE o."訂單單號" = ? ORDER BY l."NO")"),
                              {order}));
    };
    const QStringList before = written();
    QCOMPARE(before.value(0).section(QStringLiteral(" | "), 0, 2),
             QStringLiteral("39505920 | 1234.56 | 39505920"));

    startProgram();
    for (const QString& size : {QString(), QStringLiteral("")}) {
        QCOMPARE(masters::FindUnitPrice(customer, size, reams, 2000), std::optional<double>(1234.56));
        QCOMPARE(masters::FindUnitPrice(listed, size, QStringLiteral("千車計"), 50),
                 std::optional<double>(300));
    }
    core::setTodayForTests(QDate(2026, 12, 28));
    orders::PricingFields f{QStringLiteral("4"),        QStringLiteral("0"),     QStringLiteral("4"),
                            QStringLiteral("2000"),     QStringLiteral("令"),    QStringLiteral("1234.56"),
                            QStringLiteral("39505920"), QStringLiteral("11512"), QString(),
                            QStringLiteral("4"),        QStringLiteral("0")};
    orders::SaveOrderPricing({order, f, QStringLiteral("1151215"), true, {"0", "0", "admin", ""}, false});
    QCOMPARE(db::scalar(bandsAt2000, {customer, reams}).toInt(), 1);
    QCOMPARE(written(), before);

    QCOMPARE(stock::LookupPaperStock(QStringLiteral("公司紙"), QStringLiteral("道林紙"),
                                     QStringLiteral("全開"), QStringLiteral("80"), QString()),
             std::optional<double>(5000));
    QCOMPARE(stock::LookupPaperStock(QStringLiteral("公司紙"), QStringLiteral("模造紙"),
                                     QStringLiteral("菊全"), QString(), QString()),
             std::optional<double>(800));
}

// The ledger step finds 請款銷帳單 in any state a release left it in: without the new
// columns (the release of version 18), with them but without their defaults (a later
// program's first form of the step), or whole (a new database of version 19).
void UpgradeTest::ledgerStepMendsEveryShippedState_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("no columns, at 18") << QStringLiteral("none");
    QTest::newRow("columns without defaults, at 19") << QStringLiteral("bare");
    QTest::newRow("columns as new, at 19") << QStringLiteral("whole");
}

void UpgradeTest::ledgerStepMendsEveryShippedState() {
    QFETCH(QString, state);
    testsupport::freshDatabase();
    const QMap<QString, QString> fresh = catalogue();
    openFixture(QStringLiteral("v18"));
    startProgram(); // to the newest: then put the ledger back as the state had it
    const QString code = customers().value(1);
    const double carried =
        db::scalar(
            QStringLiteral(
                R"(SELECT "累計未收" FROM "請款銷帳單" WHERE "客戶代號" = ? ORDER BY "請款年月" DESC LIMIT 1)"),
            {code})
            .toDouble();
    {
        db::Transaction tx;
        db::execRaw(QStringLiteral(
            R"(CREATE TABLE "請款銷帳單_留" AS SELECT "客戶代號", "請款年月", "已收金額" FROM "請款銷帳單")"));
        // The views that read it go too; the upgrade makes them anew.
        db::execRaw(QStringLiteral(R"(DROP TABLE "請款銷帳單")") +
                    (db::backend() == db::Backend::PostgreSQL ? QStringLiteral(" CASCADE") : QString()));
        const QString figures =
            state == QLatin1String("none") ? QString()
            : state == QLatin1String("bare")
                ? QStringLiteral(R"(, "印工合計" DOUBLE PRECISION, "頭手合計" DOUBLE PRECISION,
                                                       "累計未收" DOUBLE PRECISION, "稅率" DOUBLE PRECISION)")
                : QStringLiteral(
                      R"(, "印工合計" DOUBLE PRECISION DEFAULT 0, "頭手合計" DOUBLE PRECISION DEFAULT 0,
                                                       "累計未收" DOUBLE PRECISION, "稅率" DOUBLE PRECISION)");
        db::execRaw(
            QStringLiteral(
                R"(CREATE TABLE "請款銷帳單" ("客戶代號" TEXT, "請款年月" TEXT, "已收金額" DOUBLE PRECISION%1,
                                      UNIQUE ("客戶代號", "請款年月")))")
                .arg(figures));
        db::execRaw(QStringLiteral(R"(CREATE INDEX "ix_請款銷帳單_請款年月" ON "請款銷帳單" ("請款年月"))"));
        db::execRaw(QStringLiteral(R"(INSERT INTO "請款銷帳單" ("客戶代號", "請款年月", "已收金額")
                                      SELECT "客戶代號", "請款年月", "已收金額" FROM "請款銷帳單_留")"));
        db::execRaw(QStringLiteral(R"(DROP TABLE "請款銷帳單_留")"));
        db::exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"),
                 {state == QLatin1String("none") ? 18 : 19});
        tx.commit();
    }
    startProgram();
    const QStringList catalogueOff = testsupport::descriptionDifferences(catalogue(), fresh);
    QVERIFY2(catalogueOff.isEmpty(), qPrintable(catalogueOff.join(u'\n')));
    QCOMPARE(
        db::scalar(
            QStringLiteral(
                R"(SELECT "累計未收" FROM "請款銷帳單" WHERE "客戶代號" = ? ORDER BY "請款年月" DESC LIMIT 1)"),
            {code})
            .toDouble(),
        carried);
    // Run again on what has everything: nothing changes.
    const QMap<QString, QStringList> before = allRows(columnsOfTables());
    db::exec(QStringLiteral("UPDATE zanthe_schema SET version = 19"));
    startProgram();
    QCOMPARE(allRows(columnsOfTables()), before);
    QVERIFY2(testsupport::descriptionDifferences(catalogue(), fresh).isEmpty(),
             "a second run changed the catalogue");
}

void UpgradeTest::shippedVersionTakesNoNewStep_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    const int last = db::registry().lastShippedVersion();
    QTest::newRow("a new step at a version a release shipped") << 18 << QStringLiteral("新欄位") << true;
    QTest::newRow("a new step at the last shipped version") << last << QStringLiteral("新欄位") << true;
    QTest::newRow("a shipped step at its own version") << 18 << QStringLiteral("請假資料的特休年度") << false;
    QTest::newRow("a shipped step at another version") << 19 << QStringLiteral("請假資料的特休年度") << true;
    QTest::newRow("a new step above the last shipped") << last + 1 << QStringLiteral("新欄位") << false;
}

void UpgradeTest::shippedVersionTakesNoNewStep() {
    QFETCH(int, version);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    db::registry().checkVersions(); // the program as built; its newest version is listed too
    QCOMPARE(db::registry().lastShippedVersion(), db::registry().latestVersion());
    db::SchemaRegistry planted = db::registry();
    planted.upgrade(version, name, [] {});
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(db::Error, planted.checkVersions());
        // A start refuses it before touching the database.
        testsupport::emptyDatabase();
        QVERIFY_THROWS_EXCEPTION(db::Error, planted.ensure());
        QCOMPARE(db::SchemaRegistry::installedVersion(), 0);
    } else {
        planted.checkVersions();
    }
    // A table made at a shipped version must be named by it as well.
    db::SchemaRegistry table = db::registry();
    table.table(QStringLiteral("新資料表"), QStringLiteral(R"(CREATE TABLE "新資料表" ("代號" TEXT))"), 19);
    QVERIFY_THROWS_EXCEPTION(db::Error, table.checkVersions());
}

void UpgradeTest::upgradeWaitsForOtherStations() {
    openFixture(QStringLiteral("v18"));
    // A station of an earlier day is a leftover, not a station logged in.
    testsupport::insertRow(
        QStringLiteral("SYSUSER"),
        {QStringLiteral("ID"), QStringLiteral("IDATE"), QStringLiteral("ITIME"), QStringLiteral("USER")},
        QStringList{QStringLiteral("PC-OLD\\amy"), QStringLiteral("1010101"), QStringLiteral("AM 08:00:00"),
                    QStringLiteral("林小美")});
    logInOtherStation(QStringLiteral("PC-02\\clerk"));
    const QMap<QString, QStringList> columns = columnsOfTables();
    const QMap<QString, QStringList> before = allRows(columns);
    try {
        startProgram();
        QFAIL("the upgrade ran while another station was logged in");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(QStringLiteral("PC-02\\clerk (王小明)")), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("PC-OLD")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("沒有變更任何資料")), qPrintable(e.message()));
        // SQLite cannot see a program left open without a login of today: the box says so.
        if (db::backend() == db::Backend::SQLite)
            QVERIFY2(e.message().contains(QStringLiteral("每一部電腦都必須先關閉本程式")),
                     qPrintable(e.message()));
    }
    db::configure(openedSettings());
    QCOMPARE(db::SchemaRegistry::installedVersion(), 18);
    QCOMPARE(columnsOfTables(), columns);
    QCOMPARE(allRows(columns), before);

    // This station's own row does not stop it, and once the other has left it runs.
    db::exec(QStringLiteral(R"(UPDATE "SYSUSER" SET "ID" = ? WHERE "ID" = ?)"),
             {core::CurrentStationId(), QStringLiteral("PC-02\\clerk")});
    startProgram();
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
}

// A PostgreSQL connection of a program left open since yesterday (no login row of today)
// holds the upgrade off too, named by its address and its program's name.
void UpgradeTest::upgradeWaitsForOtherConnections_data() {
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("named");
    QTest::newRow("a program giving no name, as the previous release")
        << QString() << QStringLiteral("127.0.0.1（程式未具名）");
    QTest::newRow("another program") << QStringLiteral("psql") << QStringLiteral("127.0.0.1（psql）");
}

void UpgradeTest::upgradeWaitsForOtherConnections() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("only PostgreSQL lists connections");
    QFETCH(QString, application);
    QFETCH(QString, named);
    openFixture(QStringLiteral("v19"));
    const QMap<QString, QStringList> columns = columnsOfTables();
    const QMap<QString, QStringList> before = allRows(columns);
    const db::Settings s = openedSettings();
    const QString other = QStringLiteral("other station");
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), other);
        d.setHostName(s.host);
        d.setPort(s.port);
        d.setDatabaseName(s.database);
        d.setUserName(s.user);
        d.setPassword(s.password);
        if (!application.isEmpty()) d.setConnectOptions(QStringLiteral("application_name=") + application);
        QVERIFY2(d.open(), qPrintable(d.lastError().text()));
    }
    QString refusal;
    try {
        startProgram();
    } catch (const db::Error& e) {
        refusal = e.message();
    }
    QSqlDatabase::database(other, false).close();
    QSqlDatabase::removeDatabase(other);
    QVERIFY2(!refusal.isEmpty(), "the upgrade ran while another connection was open");
    QVERIFY2(refusal.contains(named), qPrintable(refusal));
    QVERIFY2(refusal.contains(QStringLiteral("沒有變更任何資料")), qPrintable(refusal));
    QVERIFY2(!refusal.contains(QStringLiteral("今天登入")), qPrintable(refusal));
    db::configure(s);
    QCOMPARE(db::SchemaRegistry::installedVersion(), 19);
    QCOMPARE(columnsOfTables(), columns);
    QCOMPARE(allRows(columns), before);

    // Once it has gone the upgrade runs, on a connection that names the program.
    startProgram();
    QCOMPARE(db::SchemaRegistry::installedVersion(), db::registry().latestVersion());
    QCOMPARE(db::scalar(
                 QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()"))
                 .toString(),
             QString::fromLatin1(db::kApplicationName));
}

// The start-up's refusal naming 45 stations shows in a box that stays on a 1024 x 768
// screen, its button with it.
void UpgradeTest::refusalBoxKeepsToTheScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->size() != QSize(1024, 768))
        QSKIP("needs a 1024 x 768 screen: "
              "QT_QPA_PLATFORM=offscreen:configfile=tests/app/screen_1024x768.json, as ctest runs it");
    openFixture(QStringLiteral("v19"));
    for (int i = 1; i <= 45; ++i)
        logInOtherStation(QStringLiteral("PC-%1\\clerk").arg(i, 2, 10, QLatin1Char('0')));
    const db::Settings s = openedSettings();
    db::closeConnection();

    QRect frame, button;
    QString shown;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            frame = box->frameGeometry();
            button = ok ? QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()) : QRect();
            shown = box->text() + u'\n' + box->detailedText();
            box->done(QMessageBox::Ok);
        }
    });
    watch.start();
    const ui::MessageHandler answering = ui::setMessageHandler({}); // the real box
    const bool opened = app::OpenShopDatabase(s);
    ui::setMessageHandler(answering);
    watch.stop();
    QVERIFY(!opened);
    QVERIFY2(shown.contains(QStringLiteral("PC-45\\clerk")), qPrintable(shown));
    const QRect room = screen->availableGeometry();
    QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("box %1,%2 %3x%4 on %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(room.width())
                                                  .arg(room.height())));
    QVERIFY2(button.isValid() && room.contains(button), "the box's button is off the screen");
}

// A program that started before a newer one upgraded the database is refused at its next
// save, and the save writes nothing.
void UpgradeTest::olderProgramWritesNothing() {
    testsupport::emptyDatabase();
    startProgram();
    const int latest = db::registry().latestVersion();
    QCOMPARE(db::programVersion(), latest);
    db::exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"),
             {latest + 1}); // a newer program's upgrade
    try {
        db::Transaction tx;
        db::exec(QStringLiteral(R"(INSERT INTO "SYSUSER" ("ID") VALUES ('PC-09'))"));
        tx.commit();
        QFAIL("an older program saved into a newer database");
    } catch (const db::Error& e) {
        QCOMPARE(e.message(), db::newerDatabaseError(latest + 1, latest).message());
    }
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "SYSUSER")")).toInt(), 0);
    // And it does not start on it either.
    QVERIFY_THROWS_EXCEPTION(db::Error, startProgram());
}

// Two PCs on PostgreSQL: a save begun while a newer program upgrades the database waits
// for the upgrade, then finds the newer version and writes nothing.
void UpgradeTest::saveWaitsForAnUpgradeInProgress() {
    if (testsupport::testBackend() != db::Backend::PostgreSQL) QSKIP("SQLite's write lock serialises them");
    testsupport::emptyDatabase();
    startProgram();
    const int latest = db::registry().latestVersion();
    db::Transaction upgrade; // as the newer program's upgrade holds the version table
    db::execRaw(QStringLiteral("LOCK TABLE zanthe_schema IN ACCESS EXCLUSIVE MODE"));
    db::exec(QStringLiteral("UPDATE zanthe_schema SET version = ?"), {latest + 1});
    std::atomic<int> pid{0};
    std::atomic<bool> done{false};
    QString refused;
    QThread* other = QThread::create([&] {
        pid = testsupport::serverProcess();
        try {
            db::Transaction tx;
            db::exec(QStringLiteral(R"(INSERT INTO "SYSUSER" ("ID") VALUES ('PC-09'))"));
            tx.commit();
        } catch (const db::Error& e) {
            refused = e.message();
        }
        db::closeConnection();
        done = true;
    });
    other->start();
    while (pid == 0)
        QThread::msleep(1);
    QVERIFY(testsupport::waitUntilBlocking(pid, [&] { return done.load(); }));
    upgrade.commit();
    QVERIFY(other->wait(20000));
    delete other;
    QCOMPARE(refused, db::newerDatabaseError(latest + 1, latest).message());
    QCOMPARE(db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "SYSUSER")")).toInt(), 0);
}

ZANTHE_TEST_CLASS(UpgradeTest)
#include "upgrade_test.moc"
