/*
 * Saves, deletes and lists users whose data is split over a user row and a detail rights row, both
 * found by user name regardless of letter case. SaveUser and DeleteUser open a transaction,
 * confirm inside it that the acting person is still an administrator in the stored rows, change
 * both tables and commit last. SaveUser turns database errors into result codes with a message and
 * title, while the other functions let them pass to the caller. The remaining functions supply
 * rows and texts for the user list and the editor.
 */
#include "admin/user_admin_store.h"

#include "admin/passwords.h"
#include "core/rights.h"
#include "core/text.h"
#include "db/db.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace admin {

namespace {

// A column of the rights tables, quoted.
QString rightsColumn(const char16_t* name) {
    return db::ident(QString::fromUtf16(name));
}

// Three columns give "?,?,?"; the count must equal the number of bound values.
QString placeholders(qsizetype n) {
    return QStringList(n, QStringLiteral("?")).join(u',');
}

// Takes one bound name. The expression is the one under the unique index of both tables, so it
// matches at most one row in each.
const QString kSameName = QStringLiteral("LOWER(\"使用者\") = LOWER(?)");

// Whether `name` is an administrator by the stored row, read inside the caller's transaction.
bool StoredAdministrator(const QString& name) {
    // A blank name is nobody, so it is turned down without a query.
    if (name.trimmed().isEmpty()) return false;
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料\" WHERE \"管理者\" = 'Y' AND ") +
                          kSameName,
                      {name.trimmed()})
               .toInt() > 0;
}

UserSaveResult refusal(const QString& message, const QString& title = QStringLiteral("錯誤")) {
    return {UserRefused, message, title};
}

} // namespace

QString NoRightMessage() {
    return QStringLiteral("你的權限無法使用該項功能!");
}

// The group is an index into core::kRightGroups and is not checked. With ten functions, ticking
// group 0 gives "1111111000" and clearing it gives ten zeros.
QString GroupBoxDetail(int group, bool ticked) {
    QString detail(core::kRightGroups[size_t(group)].functions, ticked ? u'1' : u'0');
    // 批價, 審單後不可改 and 不可刪除 are ticked one by one only.
    if (group == 0)
        for (int i = 7; i < 10 && i < detail.size(); ++i)
            detail[i] = u'0';
    return detail;
}

// A blank administrator name matches no one, not even another blank name.
bool IsSameUser(const QString& name, const QString& adminUserName) {
    return !adminUserName.trimmed().isEmpty() &&
           name.trimmed().compare(adminUserName.trimmed(), Qt::CaseInsensitive) == 0;
}

// Checks the entries first, then does everything else in one transaction: administrator check,
// comparison with the loaded record, rights row, user row, commit. Leaving early by return or
// exception skips the commit.
UserSaveResult SaveUser(const QString& actingAdmin, const std::optional<QString>& loaded,
                        const UserEdit& user, bool selfEdit, const std::optional<UserRecord>& asLoaded) {
    const QString name = user.name.trimmed();
    const bool adding = !loaded;
    const QString loadedName = loaded.value_or(QString()).trimmed();
    if (name.isEmpty()) return refusal(QStringLiteral("「使用者名稱」欄位不可為空白!"));
    const QString password = NormalisePassword(user.password);
    // Looks at the text as typed: only an entirely empty field keeps the stored password, while
    // one that normalises to nothing is refused below.
    const bool keepPassword = !adding && user.password.isEmpty();
    if (!keepPassword && password.isEmpty()) return refusal(QStringLiteral("「密碼」欄位不可為空白!"));
    for (size_t i = 0; i < core::kRightGroups.size(); ++i) {
        const QString& d = user.details[i];
        // Each character stands for one function by position, so the length must match exactly and
        // only 0 and 1 are accepted.
        if (d.size() != core::kRightGroups[i].functions ||
            d.contains(QRegularExpression(QStringLiteral("[^01]"))))
            return refusal(QStringLiteral("權限資料不完整!"), QStringLiteral("儲存錯誤"));
    }

    try {
        db::Transaction tx;
        if (!StoredAdministrator(actingAdmin)) return refusal(NoRightMessage(), QStringLiteral("儲存錯誤"));
        if (!adding) {
            const std::optional<UserRecord> stored = LoadUser(loadedName);
            if (!stored) throw db::Error(QStringLiteral("使用者「%1」的資料已不存在!").arg(loadedName));
            // If two stations load the same user and one saves, the other finds a different stored
            // record here and stops instead of overwriting it. Without asLoaded no comparison is
            // made.
            if (asLoaded && *stored != *asLoaded) throw db::StaleRecord();
        }

        // Rights row: the loaded user's row, or a new one.
        QStringList dcols{QStringLiteral("\"使用者\"")};
        // Names and values are bound by position, so both lists must grow in the same order.
        QVariantList dvalues{name};
        for (size_t i = 0; i < core::kRightGroups.size(); ++i) {
            dcols << rightsColumn(core::kRightGroups[i].name)
                  << rightsColumn(core::kRightGroups[i].detailColumn);
            dvalues << (user.boxes[i] ? QStringLiteral("1") : QStringLiteral("0")) << user.details[i];
        }
        // A changed user may have no rights row yet; in that case one is inserted.
        const bool detailRowExists =
            !adding &&
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"使用者資料明細\" WHERE ") + kSameName,
                       {loadedName})
                    .toInt() > 0;
        if (detailRowExists) {
            QStringList sets;
            for (const QString& c : dcols)
                sets << c + QStringLiteral(" = ?");
            // The SET part writes the new name while the last bound value finds the row by the old
            // one, which is how a rename works: loaded "amy", typed "ann".
            db::exec(QStringLiteral("UPDATE \"使用者資料明細\" SET %1 WHERE ").arg(sets.join(u',')) +
                         kSameName,
                     dvalues + QVariantList{loadedName});
        } else {
            db::exec(QStringLiteral("INSERT INTO \"使用者資料明細\" (%1) VALUES (%2)")
                         .arg(dcols.join(u','), placeholders(dcols.size())),
                     dvalues);
        }

        // User row.
        QStringList ucols{QStringLiteral("\"使用者\"")};
        QVariantList uvalues{name};
        // Leaving the column out of the statement is what preserves the stored password.
        if (!keepPassword) {
            ucols << QStringLiteral("\"密碼\"");
            uvalues << MakeStoredPassword(password);
        }
        for (size_t i = 0; i < core::kRightGroups.size(); ++i) {
            ucols << rightsColumn(core::kRightGroups[i].rightColumn);
            uvalues << (selfEdit ? QStringLiteral("1") : core::RightsSummary(user.details[i]));
        }
        // The administrator flag is written on insert only; an update does not name the column, so
        // it cannot change the flag.
        if (adding) {
            ucols << QStringLiteral("\"管理者\"");
            uvalues << QStringLiteral("N");
            db::exec(QStringLiteral("INSERT INTO \"使用者資料\" (%1) VALUES (%2)")
                         .arg(ucols.join(u','), placeholders(ucols.size())),
                     uvalues);
        } else {
            QStringList sets;
            for (const QString& c : ucols)
                sets << c + QStringLiteral(" = ?");
            QSqlQuery q = db::exec(
                QStringLiteral("UPDATE \"使用者資料\" SET %1 WHERE ").arg(sets.join(u',')) + kSameName,
                uvalues + QVariantList{loadedName});
            // No row changed means the user no longer exists; throwing here keeps the rights row
            // written above from being committed alone.
            if (q.numRowsAffected() < 1)
                throw db::Error(QStringLiteral("使用者「%1」的資料已不存在!").arg(loadedName));
        }
        tx.commit();
        return {};
    } catch (const db::StaleRecord& e) {
        return {UserSaveFailed, e.message(), QStringLiteral("更新錯誤")};
    } catch (const db::Error& e) {
        // The unique indexes ignore case, so adding "Admin" beside "admin", or renaming a user to
        // a taken name, ends here as a refusal.
        if (db::isDuplicateKey(e))
            return refusal(QStringLiteral("使用者名稱重複!"), QStringLiteral("儲存錯誤"));
        return {UserSaveFailed, e.text(), QStringLiteral("儲存錯誤")};
    }
}

int DeleteUser(const QString& actingAdmin, const QString& name) {
    if (IsSameUser(name, actingAdmin)) return UserIsActingAdmin;
    db::Transaction tx;
    if (!StoredAdministrator(actingAdmin)) return UserDeleteNotAllowed;
    // A name without rows deletes nothing and still returns UserDeleted.
    db::exec(QStringLiteral("DELETE FROM \"使用者資料\" WHERE ") + kSameName, {name.trimmed()});
    db::exec(QStringLiteral("DELETE FROM \"使用者資料明細\" WHERE ") + kSameName, {name.trimmed()});
    tx.commit();
    return UserDeleted;
}

QStringList StaffNames() {
    QStringList names;
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"業務員名稱\" FROM \"業務資料\" ORDER BY \"業務員代號\""));
    while (q.next())
        names << q.value(0).toString().trimmed();
    return names;
}

// The result is indexed column first: block[1][0] is the name of the first user listed. Descending
// order puts "Y" before "N", and COALESCE makes a null flag sort as an empty text, after both.
QVector<QStringList> LoadRightsTable() {
    QStringList cols{QStringLiteral("\"管理者\""), QStringLiteral("\"使用者\"")};
    for (const auto& g : core::kRightGroups)
        cols << rightsColumn(g.rightColumn);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM \"使用者資料\" "
                                          "ORDER BY COALESCE(\"管理者\", '') DESC, \"使用者\"")
                               .arg(cols.join(u',')));
    QVector<QStringList> block(cols.size());
    bool any = false;
    while (q.next()) {
        any = true;
        for (int c = 0; c < cols.size(); ++c)
            block[c] << core::TrimmedText(q.value(c));
    }
    // An empty user table gives a single column with one empty text, so callers must not expect
    // the full set of columns then.
    if (!any) return {QStringList{QString()}};
    return block;
}

QString AdminMark(const QString& value) {
    const QString v = value.trimmed();
    if (v == QLatin1String("Y")) return QStringLiteral("V");
    if (v == QLatin1String("N")) return {};
    return v;
}

QString RightsMark(const QString& value) {
    const QString v = value.trimmed();
    if (v == QLatin1String("1")) return QStringLiteral("Y");
    if (v == QLatin1String("2")) return QStringLiteral("*");
    return {};
}

bool SystemSettingsRowExists() {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"系統設定\"")).toInt() > 0;
}

} // namespace admin
