// The conversion run: tables, users, company profile, closing steps, recompute.

#include "maintenance/conversion_store.h"

#include "admin/passwords.h"
#include "db/db.h"
#include "db/schema.h"
#include "maintenance/maintenance_store.h"

#include <QSettings>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace maintenance {

namespace {

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// The created administrator and makeFullAdministrator both take their columns from this list, so a
// right added here reaches both.
const QStringList& groupRights() {
    static const QStringList fields{
        s(u"訂單作業權限"), s(u"生產管理權限"), s(u"應收帳款權限"), s(u"應付帳款權限"), s(u"基本資料權限"),
        s(u"材料管理權限"), s(u"報價作業權限"), s(u"其它作業權限"), s(u"薪資權限"),     s(u"發票權限"),
        s(u"加工權限"),     s(u"會計權限"),     s(u"維護權限")};
    return fields;
}

// `where` goes into the SQL as written and must carry its own quoting, while values belong in
// `args`. An empty `where` counts the whole table.
int countOf(const QString& table, const QString& where = {}, const QVariantList& args = {}) {
    return db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM %1%2")
                   .arg(db::ident(table), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
               args)
        .toInt();
}

// Gives `user` all thirteen group rights and makes it an administrator.
void makeFullAdministrator(const QString& user) {
    // %1 becomes fourteen assignments: 管理者 = 'Y' and thirteen rights = '1'. The user's name is the
    // one bound value and has to be spelt as stored, or the WHERE matches no row.
    QStringList sets{QStringLiteral(R"("管理者" = 'Y')")};
    for (const QString& f : groupRights())
        sets << db::ident(f) + QStringLiteral(" = '1'");
    db::exec(
        QStringLiteral(R"(UPDATE "使用者資料" SET %1 WHERE "使用者" = ?)").arg(sets.join(QLatin1Char(','))),
        {user});
}

// Pairs `columns` and `values` by position, so both lists need the same length and order: two
// columns give VALUES (?,?) and take two values.
void insertRow(const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList names, marks;
    for (const QString& c : columns) {
        names << db::ident(c);
        marks << QStringLiteral("?");
    }
    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(db::ident(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values);
}

// Findings of the settling steps that are acted on only after their transaction commits:
// `recompute` starts the totals, `rights` becomes rightsReset in the result.
struct Flags {
    bool recompute = false;
    bool rights = false;
};

// Users and rights after the copy; `password` is the new administrator's (hashed here).
void settleUsers(bool olderHasGroupRights, const std::function<QString()>& askPassword, QString& password,
                 const QString& currentAdmin, ConversionResult& r, Flags& flags) {
    // An older database without group rights brings no usable users, so the copied ones go with
    // their detail rows. Both tables are then empty, which leads into the two insert branches
    // below.
    if (!olderHasGroupRights) {
        db::exec(QStringLiteral(R"(DELETE FROM "使用者資料")"));
        db::exec(QStringLiteral(R"(DELETE FROM "使用者資料明細")"));
    }
    if (countOf(s(u"使用者資料")) == 0) {
        // The password is normally known from before the copy. It is still empty here when the
        // older table had users but the copy stored none of them, so the question comes now.
        if (password.isEmpty() && askPassword) password = admin::NormalisePassword(askPassword());
        // Leaves before the caller's commit; ConvertOldDatabase turns the text into r.error.
        if (password.isEmpty()) throw db::Error(s(u"管理者密碼不可空白, 轉檔中止!"));
        QStringList columns{s(u"管理者"), s(u"使用者"), s(u"密碼")};
        QVariantList values{QStringLiteral("Y"), QStringLiteral("admin"),
                            admin::MakeStoredPassword(password)};
        for (const QString& f : groupRights()) {
            columns << f;
            values << QStringLiteral("1");
        }
        insertRow(s(u"使用者資料"), columns, values);
        r.adminUserName = QStringLiteral("admin");
    }
    QSqlQuery admins = db::exec(QStringLiteral(R"(SELECT "使用者" FROM "使用者資料" WHERE "管理者" = 'Y')"));
    QStringList names;
    while (admins.next())
        names << admins.value(0).toString();
    // A sole administrator gets full rights whatever its name. With none or several, the user
    // "admin" gets them if there is exactly one; otherwise adminUserName stays empty and the
    // process keeps its current name.
    if (names.size() == 1) {
        // The update takes the name untrimmed because it must equal the stored value; only the
        // name reported back is trimmed.
        makeFullAdministrator(names.first());
        r.adminUserName = names.first().trimmed();
    } else if (countOf(s(u"使用者資料"), QStringLiteral(R"("使用者" = 'admin')")) == 1) {
        makeFullAdministrator(QStringLiteral("admin"));
        r.adminUserName = QStringLiteral("admin");
    }

    if (countOf(s(u"使用者資料明細")) == 0) {
        flags.rights = true;
        const QString ones(20, QLatin1Char('1'));
        QStringList columns{s(u"使用者"), s(u"訂單作業細部")};
        // Falls back to the administrator of the running process when no name was settled above,
        // so the detail row has an owner wherever one is known.
        QVariantList values{r.adminUserName.isEmpty() ? currentAdmin : r.adminUserName, ones};
        for (const QString& g :
             {s(u"生產管理"), s(u"應收帳款"), s(u"應付帳款"), s(u"基本資料"), s(u"材料管理"), s(u"報價作業"),
              s(u"其它作業"), s(u"薪資"), s(u"發票"), s(u"加工"), s(u"會計"), s(u"維護")}) {
            // Each group adds two columns and two values, 生產管理 = "1" and 生產管理細部 = twenty ones for
            // example. The two first columns and twelve groups make 26 of each.
            columns << g << g + s(u"細部");
            values << QStringLiteral("1") << ones;
        }
        insertRow(s(u"使用者資料明細"), columns, values);
    }
}

// Must run before closingSteps, which tests r.companyName. When the table has no row, the defaults
// are written and companyNameRead stays false, so the name the process started with remains in
// force.
void settleProfile(const ProfileDefaults& d, ConversionResult& r, Flags& flags) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "公司名稱", "重整" FROM "公司基本資料")"));
    if (!q.next()) {
        insertRow(s(u"公司基本資料"),
                  {s(u"公司名稱"), s(u"請款名稱"), s(u"公司地址"), s(u"電話"), s(u"傳真"), s(u"統一編號"),
                   s(u"系統設定"), s(u"重整")},
                  {d.companyName, d.companyName, d.address, d.phone, d.fax, d.taxId, d.billingLine,
                   QStringLiteral("N")});
        flags.recompute = true;
        return;
    }
    r.companyName = q.value(0).toString().trimmed();
    r.companyNameRead = true;
    // Anything but "Y" in 重整, blank or null included, means the totals have not been recomputed
    // yet.
    flags.recompute = q.value(1).toString().trimmed() != QLatin1String("Y");
}

struct SettingDefault {
    const char16_t* field;
    const char* value;
};
// Field names and starting values of the one 系統設定 row. The order here is also the column order of
// the INSERT and the SELECT in closingSteps, and each field ends up as a key of r.settings.
constexpr SettingDefault kSettingDefaults[] = {
    {u"設定1", "0"},  {u"設定2", "0"},  {u"設定3", "0"},  {u"設定4", "0"},  {u"設定4_1", "1"},
    {u"設定5", "0"},  {u"設定6", "1"},  {u"設定7", "0"},  {u"設定8", "0"},  {u"設定9", "0"},
    {u"設定10", "0"}, {u"設定11", "1"}, {u"月數", "2"},   {u"設定12", "0"}, {u"設定13", "0"},
    {u"設定14", "0"}, {u"設定15", "0"}, {u"設定16", "1"}, {u"設定17", "0"}, {u"設定18", "0"},
    {u"設定19", "0"}, {u"設定20", "0"},
};

// Fills the one-row tables that the copy left empty, then reads the settings back for the running
// process. Rows that came from the older database are kept, apart from the blanks filled below.
void closingSteps(const admin::SiteKeys& keys, ConversionResult& r) {
    QStringList fields;
    for (const SettingDefault& d : kSettingDefaults)
        fields << QString::fromUtf16(d.field);
    if (countOf(s(u"系統設定")) == 0) {
        QVariantList values;
        for (const SettingDefault& d : kSettingDefaults)
            values << QString::fromLatin1(d.value);
        insertRow(s(u"系統設定"), fields, values);
    } else {
        // 月數 is reset to '2' only together with a blank 設定11; where 設定11 has a value, 月數 stays as
        // copied. COALESCE makes a null count as blank, which TRIM alone would not.
        db::exec(QStringLiteral(R"(UPDATE "系統設定" SET "設定11" = '1', "月數" = '2' )"
                                R"(WHERE TRIM(COALESCE("設定11", '')) = '')"));
        db::exec(QStringLiteral(
            R"(UPDATE "系統設定" SET "設定16" = '1' WHERE TRIM(COALESCE("設定16", '')) = '')"));
    }
    QStringList idents;
    for (const QString& f : fields)
        idents << db::ident(f);
    // Read from the table rather than from the defaults, so r.settings holds what is stored
    // whichever branch ran. Column i of the query belongs to fields[i].
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "系統設定")").arg(idents.join(QLatin1Char(','))));
    if (q.next())
        for (int i = 0; i < fields.size(); ++i)
            r.settings[fields[i]] = q.value(i).toString().trimmed();
    // Only "1" in 設定20 gives three decimals; the default "0", a blank or a missing field gives
    // "0.00".
    r.decimalFormat = r.settings.value(s(u"設定20")) == QLatin1String("1") ? QStringLiteral("0.000")
                                                                           : QStringLiteral("0.00");

    if (countOf(s(u"表尾備註預設")) == 0)
        insertRow(s(u"表尾備註預設"), {s(u"備註1"), s(u"備註2"), s(u"備註3")},
                  {QString(), QString(), QString()});
    if (countOf(s(u"請款單設定")) == 0)
        insertRow(s(u"請款單設定"), {s(u"設定"), s(u"設定1")}, {QStringLiteral("1"), QStringLiteral("0")});
    if (countOf(s(u"支票種類")) == 0)
        insertRow(s(u"支票種類"), {s(u"數字型態"), s(u"支票種類")},
                  {QStringLiteral("1"), QStringLiteral("1")});
    // Has to follow the inserts above: a 支票種類 row just added with '1' is changed to '3' here. The
    // updates have no WHERE and reach every row of their tables.
    if (admin::SiteKeyMatches(keys.a, r.companyName)) {
        db::exec(QStringLiteral(R"(UPDATE "發薪設定" SET "上邊界" = '800')"));
        db::exec(QStringLiteral(R"(UPDATE "支票種類" SET "支票種類" = '3')"));
        db::exec(QStringLiteral(R"(UPDATE "支票設定" SET "上邊界" = '800', "左邊界" = '200')"));
    }
}

// The rows the order data check deleted after the copy are rows the conversion did not keep:
// each is named under its table, by the key that named it.
void nameRemovedRows(ConversionResult& r) {
    for (const RemovedRows& gone : r.check.removed) {
        // A table the copy already reported gets the removals added to its entry, so each table is
        // listed once. Otherwise an entry is appended, and insert returns an iterator that stays
        // valid even if the vector moved its elements.
        auto t = std::find_if(r.refused.begin(), r.refused.end(),
                              [&](const RefusedRows& x) { return x.table == gone.table; });
        if (t == r.refused.end()) {
            t = r.refused.insert(r.refused.end(), RefusedRows{});
            t->table = gone.table;
        }
        for (const QString& key : gone.keys) {
            t->rowReasons << s(u"「%1」為「%2」：%3，檢核訂單資料時刪除").arg(gone.column, key, gone.why);
            // The first reason changes only if no row was counted before. With two rows refused by
            // the copy, one removed key makes three and the copy's reason stays first.
            if (t->rows++ == 0) t->firstReason = t->rowReasons.last();
        }
    }
}

} // namespace

// A missing file or key yields empty texts, which settleProfile then writes as they are.
ProfileDefaults LoadProfileDefaults(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("conversion"));
    ProfileDefaults d;
    d.companyName = ini.value(QStringLiteral("company_name")).toString();
    d.address = ini.value(QStringLiteral("address")).toString();
    d.phone = ini.value(QStringLiteral("phone")).toString();
    d.fax = ini.value(QStringLiteral("fax")).toString();
    d.taxId = ini.value(QStringLiteral("tax_id")).toString();
    d.billingLine = ini.value(QStringLiteral("billing_line")).toString();
    return d;
}

QStringList ConvertedTables() {
    QStringList out = db::registry().tableNames();
    // These three are neither emptied nor refilled: the current database keeps its own contents
    // for them.
    for (const QString& kept : {s(u"科目分類預設值"), s(u"會計科目預設值"), QStringLiteral("SYSUSER")})
        out.removeAll(kept);
    return out;
}

void RecomputeExtraChargeTotals(const ConversionProgress& progress) {
    if (progress.tableName) progress.tableName(s(u"訂單作業-另收金額"));
    db::Transaction t;
    // An order without lines gets 0: its total then agrees with its lines. Only
    // orders whose totals differ are written: rewriting every order row is most of
    // the cost on a server.
    const QString items = QStringLiteral(
        R"(COALESCE((SELECT SUM("小計") FROM "訂單收項" r WHERE r."訂單單號" = TRIM("訂單作業"."訂單單號")), 0))");
    const QString extras = QStringLiteral(
        R"(COALESCE((SELECT SUM("小計") FROM "訂單另收" r WHERE r."訂單單號" = TRIM("訂單作業"."訂單單號")), 0))");
    // The IS NULL tests are needed because NULL <> 0 is not true in SQL, so an order never
    // totalled would be passed over. An order with lines of 100 and 50 gets 150, and is left alone
    // on the next run.
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "另收小計1" = %1, "另收小計2" = %2
        WHERE "另收小計1" IS NULL OR "另收小計2" IS NULL OR "另收小計1" <> %1 OR "另收小計2" <> %2)")
                 .arg(items, extras));
    // Set in the same transaction as the totals, so "Y" is stored only along with them.
    db::exec(QStringLiteral(R"(UPDATE "公司基本資料" SET "重整" = 'Y')"));
    t.commit();
    if (progress.rows) progress.rows(100);
}

ConversionResult ConvertOldDatabase(const ConversionSource& source, const ConversionOptions& options,
                                    const QString& companyName, const ConversionProgress& progress) {
    ConversionResult r;
    r.companyName = companyName;
    Flags flags;
    try {
        const QStringList others = OtherLoggedInStations();
        if (!others.isEmpty()) {
            r.error = s(u"尚有其他工作站登入中，請所有工作站離開系統後再執行轉檔：\n") + others.join(u'\n');
            return r;
        }
        // Ask for the new administrator's password before anything is emptied.
        const std::optional<SourceTable> users = source.table(s(u"使用者資料"));
        // One column stands for all the group rights. A missing users table also gives false, so
        // the || below stops before `users` is dereferenced.
        const bool hasGroupRights = users && users->columns.contains(s(u"訂單作業權限"));
        QString password;
        if (!hasGroupRights || users->rows.isEmpty()) {
            password =
                options.askAdminPassword ? admin::NormalisePassword(options.askAdminPassword()) : QString();
            if (password.isEmpty()) {
                r.error = s(u"管理者密碼不可空白, 轉檔中止!");
                return r;
            }
        }

        // Every master's codes are read first: a carrier's table may come before its master's.
        const OlderCodes codes(source);
        const QStringList tables = ConvertedTables();
        for (int i = 0; i < tables.size(); ++i) {
            const QString& table = tables[i];
            if (progress.table) progress.table(i + 1, int(tables.size()));
            if (progress.tableName) progress.tableName(table);
            // The delete and the refill share a transaction, so a table is replaced as a whole.
            // Tables committed earlier stay converted if a later one fails.
            db::Transaction t;
            db::exec(QStringLiteral("DELETE FROM %1").arg(db::ident(table)));
            const RefusedRows refused = CopyTable(table, source, codes, progress.rows);
            if (refused.rows > 0 || refused.fields > 0) r.refused.push_back(refused);
            t.commit();
        }

        // Users, company profile and the one-row settings: all or nothing.
        db::Transaction t;
        // The order matters: settleProfile puts the company name into `r` before closingSteps
        // compares it with the site keys.
        settleUsers(hasGroupRights, options.askAdminPassword, password, options.currentAdminName, r, flags);
        settleProfile(options.profile, r, flags);
        closingSteps(options.siteKeys, r);
        t.commit();
    } catch (const db::Error& e) {
        // This handler has to come before the std::runtime_error one, which would otherwise take a
        // db::Error and report what() in place of text(). Both returns leave r.done false.
        r.error = e.text();
        return r;
    } catch (const std::runtime_error& e) {
        r.error = QString::fromUtf8(e.what());
        return r;
    }
    r.rightsReset = flags.rights;
    if (flags.recompute) {
        // A failure here is reported on its own and does not undo the conversion, which is already
        // committed; r.done still becomes true.
        try {
            RecomputeExtraChargeTotals(progress);
            r.recomputed = true;
        } catch (const db::Error& e) {
            r.recomputeError = e.text();
        }
    }
    // Runs after the recompute, whether that succeeded or not, and with the company name settled
    // so far. Rows it removed are then added to the refused lists.
    r.check = CheckOrderData(r.companyName, options.siteKeys);
    nameRemovedRows(r);
    if (r.check.companyNameRead) {
        r.companyName = r.check.companyName;
        r.companyNameRead = true;
    }
    r.done = true;
    return r;
}

} // namespace maintenance
