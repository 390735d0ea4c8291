/*
 * Reads and writes the user, detail-rights and settings tables and decides a login.
 * core::kRightGroups drives the column lists, so query positions, the UserRecord arrays and the
 * rights in the session state all follow its order. A login goes through LoadUser, then fills the
 * session's rights, then loads the settings. Writes that take several statements run inside one
 * db::Transaction and count only once commit() is reached. Database errors leave as db::Error,
 * except from the login check, which turns them into result codes.
 */
#include "admin/users_store.h"

#include "admin/passwords.h"
#include "core/money.h"
#include "core/rights.h"
#include "db/db.h"

#include <QSqlRecord>

namespace admin {

namespace {
using db::text;

QString col(const char16_t* name) { return db::ident(QString::fromUtf16(name)); }


// Both sides pass through the database's LOWER, so "BOB" finds "bob". The condition holds one
// placeholder and therefore needs exactly one bound name.
const QString kFindUser = QStringLiteral("LOWER(\"使用者\") = LOWER(?)");

} // namespace

// COALESCE turns a missing mark into '', which descending order puts last, after "N".
QStringList ListUserNames() {
    QStringList names;
    // "Y" sorts after "N": descending puts administrators first.
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"使用者\" FROM \"使用者資料\" "
                                          "ORDER BY COALESCE(\"管理者\", '') DESC, \"使用者\""));
    while (q.next()) names << text(q, 0);
    return names;
}

// Gives nullopt only when the user has no main row. A missing detail row still gives a record,
// with boxes and details empty and hasDetailRow false.
std::optional<UserRecord> LoadUser(const QString& name) {
    QStringList cols{QStringLiteral("\"使用者\""), QStringLiteral("\"密碼\""), QStringLiteral("\"管理者\"")};
    for (const auto& g : core::kRightGroups) cols << col(g.rightColumn);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM \"使用者資料\" WHERE ").arg(cols.join(u',')) + kFindUser,
                           {name.trimmed()});
    if (!q.next()) return std::nullopt;
    UserRecord u;
    u.name = text(q, 0);
    // Taken straight from the query value and not through text(), so the stored password is
    // compared exactly as it was read.
    u.storedPassword = q.value(1).toString();
    u.admin = text(q, 2);
    // Columns 0 to 2 are the name, password and mark, so the right of group i sits at 3 + i.
    for (size_t i = 0; i < core::kRightGroups.size(); ++i) u.rights[i] = text(q, int(3 + i));

    // All 13 box columns come first and the 13 detail columns after them: group 2 has its box at
    // position 2 and its detail text at 15. Changing the order of these two loops means changing
    // the reads below.
    QStringList dcols;
    for (const auto& g : core::kRightGroups) dcols << col(g.name);
    for (const auto& g : core::kRightGroups) dcols << col(g.detailColumn);
    QSqlQuery d = db::exec(QStringLiteral("SELECT %1 FROM \"使用者資料明細\" WHERE ").arg(dcols.join(u',')) + kFindUser,
                           {u.name});
    if (d.next()) {
        u.hasDetailRow = true;
        for (size_t i = 0; i < 13; ++i) {
            u.boxes[i] = text(d, int(i));
            u.details[i] = text(d, int(13 + i));
        }
    }
    return u;
}

// What a missing detail character amounted to before the texts had full length.
QString RightsPadding(size_t group) {
    // Every function gets "1"; in group 0 the indexes 7 to 9 then become "0". With 12 functions
    // that would give "111111100011". Group 0 must have at least 10 functions for the text to keep
    // its length.
    const auto& g = core::kRightGroups[group];
    QString pad(g.functions, u'1');
    if (group == 0) pad.replace(7, 3, QStringLiteral("000")); // 批價 and the two restrictions
    return pad;
}

void PadShortRights() {
    db::Transaction tx;
    for (size_t i = 0; i < core::kRightGroups.size(); ++i) {
        const auto& g = core::kRightGroups[i];
        const QString right = col(g.rightColumn);
        db::exec(QStringLiteral("UPDATE \"使用者資料\" SET %1 = '1' WHERE TRIM(COALESCE(%1, '')) = ''").arg(right));
        const QString detail = col(g.detailColumn);
        // Appends the tail of the padding that starts just after the stored text. With 5 functions
        // and padding "11111", a stored "10" takes the characters from position 3 and becomes
        // "10111". The BETWEEN leaves out empty texts and those of full length, which is why a
        // second run finds nothing to do.
        db::exec(QStringLiteral("UPDATE \"使用者資料明細\" SET %1 = TRIM(%1) || SUBSTR(CAST(? AS TEXT), LENGTH(TRIM(%1)) + 1) "
                                "WHERE LENGTH(TRIM(%1)) BETWEEN 1 AND ?")
                     .arg(detail),
                 {RightsPadding(i), g.functions - 1});
    }
    tx.commit();
}

bool HasAdministrator() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料\" WHERE \"管理者\" = 'Y'")).toInt() > 0;
}

void CreateFirstAdministrator(const QString& name, const QString& password) {
    // The emptiness test below looks at the normalised password, so input that normalises to
    // nothing is refused too.
    const QString n = name.trimmed(), pw = NormalisePassword(password);
    if (n.isEmpty()) throw db::Error(QStringLiteral("使用者名稱不可空白!"));
    if (pw.isEmpty()) throw db::Error(QStringLiteral("密碼不可空白!"));
    db::Transaction tx;
    // Tested inside the transaction that does the inserts, so that the check and the new rows
    // belong to one unit; the throw leaves before commit().
    if (HasAdministrator()) throw db::Error(QStringLiteral("系統已有管理者。"));
    QStringList cols{QStringLiteral("\"使用者\""), QStringLiteral("\"密碼\""), QStringLiteral("\"管理者\"")};
    QVariantList values{n, MakeStoredPassword(pw), QStringLiteral("Y")};
    for (const auto& g : core::kRightGroups) {
        cols << col(g.rightColumn);
        values << QStringLiteral("1");
    }
    // The placeholders are counted from the column list, so the two cannot drift apart: 3 fixed
    // columns and 13 groups make 16.
    db::exec(QStringLiteral("INSERT INTO \"使用者資料\" (%1) VALUES (%2)")
                 .arg(cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u',')),
             values);
    QStringList dcols{QStringLiteral("\"使用者\"")};
    QVariantList dvalues{n};
    for (const auto& g : core::kRightGroups) {
        dcols << col(g.name) << col(g.detailColumn);
        // The box is ticked and the detail text has its full length from the start, one "1" for
        // each function.
        dvalues << QStringLiteral("1") << QString(g.functions, u'1');
    }
    db::exec(QStringLiteral("INSERT INTO \"使用者資料明細\" (%1) VALUES (%2)")
                 .arg(dcols.join(u','), QStringList(dcols.size(), QStringLiteral("?")).join(u',')),
             dvalues);
    tx.commit();
}

namespace {
// Position i means the same setting here, in settingFields and in the loaded row. Both lists hold
// 22 entries and must change together; note that 設定4_1 and 月數 stand between 設定11 and 設定12.
const QStringList kSettingColumns{
    QStringLiteral("設定1"),  QStringLiteral("設定2"),  QStringLiteral("設定3"),  QStringLiteral("設定4"),
    QStringLiteral("設定5"),  QStringLiteral("設定6"),  QStringLiteral("設定7"),  QStringLiteral("設定8"),
    QStringLiteral("設定9"),  QStringLiteral("設定10"), QStringLiteral("設定11"), QStringLiteral("設定4_1"),
    QStringLiteral("月數"),   QStringLiteral("設定12"), QStringLiteral("設定13"), QStringLiteral("設定14"),
    QStringLiteral("設定15"), QStringLiteral("設定16"), QStringLiteral("設定17"), QStringLiteral("設定18"),
    QStringLiteral("設定19"), QStringLiteral("設定20")};

// The channel's members in the order of kSettingColumns.
template <typename Channel> auto settingFields(Channel& st) {
    // A const channel yields pointers to const for saving, a writable one yields pointers to load
    // through. std::array deduces one element type, so all these members must share a type.
    return std::array{&st.Setting1,  &st.Setting2,  &st.Setting3,      &st.Setting4,  &st.Setting5,  &st.Setting6,
                      &st.Setting7,  &st.Setting8,  &st.Setting9,      &st.Setting10, &st.Setting11, &st.Setting4_1,
                      &st.SettingMonths, &st.Setting12, &st.Setting13, &st.Setting14, &st.Setting15, &st.Setting16,
                      &st.Setting17, &st.Setting18, &st.Setting19,     &st.Setting20};
}

QString settingColumnList() {
    QStringList cols;
    for (const QString& c : kSettingColumns) cols << db::ident(c);
    return cols.join(u',');
}
} // namespace

void SaveSystemSettings(const core::SystemSettingsChannel& values, core::SystemSettingsChannel& live) {
    // Parsed before the transaction opens, so a refused month count leaves the table untouched.
    const double months = core::StrictNumber(values.SettingMonths, QStringLiteral("月數"), core::Negative::Refused);
    if (months == 0) throw db::Error(QStringLiteral("「月數」欄位不可為 0 !"));
    QVariantList binds;
    const auto fields = settingFields(values);
    for (size_t i = 0; i < fields.size(); ++i) {
        QString v = fields[i]->trimmed();
        // The month count is stored as the parsed number's text and not as typed; the other
        // settings are only trimmed.
        if (kSettingColumns[int(i)] == QStringLiteral("月數"))
            v = core::AmountText(months);
        binds << v;
    }
    db::Transaction tx;
    // An UPDATE on an empty table would change no row, so the first save has to insert.
    if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt() == 0) {
        db::exec(QStringLiteral("INSERT INTO \"系統設定\" (%1) VALUES (%2)")
                     .arg(settingColumnList(), QStringList(kSettingColumns.size(), QStringLiteral("?")).join(u',')),
                 binds);
    } else {
        QStringList sets;
        for (const QString& c : kSettingColumns) sets << db::ident(c) + QStringLiteral(" = ?");
        // There is no WHERE because the table is kept to a single row.
        db::exec(QStringLiteral("UPDATE \"系統設定\" SET ") + sets.join(u','), binds);
    }
    tx.commit();
    // Reading back after the commit gives `live` the stored texts and also renews DecimalFormat,
    // which is derived from Setting20.
    LoadSystemSettings(live);
}

void LoadSystemSettings(core::SystemSettingsChannel& st) {
    // Reset first, so that three decimals last only while Setting20 is "1". Without a settings row
    // the Setting members keep their values, but the format still falls back to two decimals.
    st.DecimalFormat = QStringLiteral("0.00");
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM \"系統設定\"").arg(settingColumnList()));
    if (q.next()) {
        const auto targets = settingFields(st);
        for (size_t i = 0; i < targets.size(); ++i) *targets[i] = text(q, int(i));
        if (st.Setting20 == QLatin1String("1")) st.DecimalFormat = QStringLiteral("0.000");
    }
    // Cleared before the query, so a missing printer row leaves it empty.
    st.HalfSheetPaper.clear();
    QSqlQuery p = db::exec(QStringLiteral("SELECT \"半張紙\" FROM \"印表機設定\""));
    if (p.next()) st.HalfSheetPaper = text(p, 0);
}

int CheckUserPassword(const QString& userName, const QString& typedPassword, core::State& state, QString* error) {
    try {
        const QString name = userName.trimmed();
        // Looked up before any right is written, so an error here leaves the session's rights as
        // they were. It stays empty for a user who has no sales record.
        QString salesCode;
        {
            QSqlQuery s = db::exec(QStringLiteral("SELECT \"業務員代號\" FROM \"業務資料\" WHERE \"業務員名稱\" = ?"),
                                   {userName});
            if (s.next()) salesCode = text(s, 0);
        }
        const std::optional<UserRecord> user = LoadUser(name);
        if (!user) return LoginNoUser;
        if (!PasswordMatches(typedPassword, user->storedPassword)) return LoginFailed;
        if (!IsHashedPassword(user->storedPassword)) {
            // Runs only after the password has matched. The condition compares exactly, so it
            // takes the name as stored: someone typing "BOB" for the user "bob" would otherwise
            // update no row.
            db::exec(QStringLiteral("UPDATE \"使用者資料\" SET \"密碼\" = ? WHERE \"使用者\" = ?"),
                     {MakeStoredPassword(typedPassword), user->name});
        }

        auto& r = state.UserRights;
        r.UserSalesCode = salesCode;
        // Both names take the trimmed spelling that was typed, not the stored one. AdminUserName
        // doubles as the administrator flag: empty means an ordinary user.
        r.CurrentUserName = name;
        r.AdminUserName = user->admin == QLatin1String("Y") ? name : QString();
        for (size_t i = 0; i < core::kRightGroups.size(); ++i) {
            const auto& g = core::kRightGroups[i];
            r.*g.right = user->rights[i];
            // An administrator's stored detail texts are ignored in favour of the full set.
            // Another user without a detail row gets empty texts.
            r.*g.detail = r.AdminUserName.isEmpty() ? user->details[i] : core::AdministratorDetailRights();
        }
        LoadSystemSettings(state.SystemSettings);
        return LoginOk;
    } catch (const db::Error& e) {
        if (error) *error = e.text();
        // A damaged SQLite file (corrupt, or not a database) is what repair is for.
        const QString code = e.nativeCode();
        // These are SQLite's SQLITE_CORRUPT and SQLITE_NOTADB. Other database errors share
        // LoginFailed with a wrong password; only the filled `error` tells them apart.
        if (code == QLatin1String("11") || code == QLatin1String("26")) return LoginNeedsRepair;
        return LoginFailed;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromLocal8Bit(e.what());
        return LoginFailed;
    }
}

} // namespace admin
