/*
 * Describes the three accounting masters as data and adds the guards, lookups and queries the
 * chart of accounts needs beyond them. The description functions hand out one shared table each,
 * which the master windows and the save and delete routines work from. Saving or removing an
 * account first passes the refusal functions, which test its code against two built-in lists and
 * raise AccountRefused before the shared routine runs. The roster's select and count share one
 * WHERE builder, whose text and bound values have to be kept in step.
 */
#include "accounting/ledger_store.h"

#include <QSqlQuery>

namespace accounting {

using masters::FieldKind;
using masters::MasterDescription;
using masters::Match;

const MasterDescription& AccountClassTable() {
    // The lambda fills the description on the first call and the static keeps it until the program
    // ends, so a window may hold the returned reference.
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm科目分類資料");
        d.caption = QStringLiteral("科目分類資料");
        d.table = QStringLiteral("科目分類資料");
        d.keyColumn = d.keyCaption = QStringLiteral("分類代號");
        d.nameColumn = QStringLiteral("分類說明");
        d.fields = {{QStringLiteral("分類代號"), QStringLiteral("分類代號:"), 10, FieldKind::Digits},
                    {QStringLiteral("分類說明"), QStringLiteral("分類說明:"), 50, FieldKind::Text}};
        d.required = {QStringLiteral("分類代號"), QStringLiteral("分類說明")};
        d.requiredMessage = QStringLiteral("所有欄位皆不可為空白!");
        d.refusalText = QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!");
        d.conditions = {{QStringLiteral("分類代號"), QStringLiteral("分類代號"), 10, Match::Prefix},
                        {QStringLiteral("分類說明"), QStringLiteral("分類說明"), 20, Match::Prefix}};
        d.listColumns = {{QStringLiteral("分類代號"), 1500},
                         {QStringLiteral("分類說明"), 4000},
                         {QStringLiteral("分類代號"), 0, QStringLiteral("H分類代號")}};
        return d;
    }();
    return def;
}

const MasterDescription& AccountTable() {
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm會計科目資料");
        d.caption = QStringLiteral("會計科目資料");
        d.table = QStringLiteral("會計科目資料");
        d.keyColumn = d.keyCaption = QStringLiteral("會計科目");
        d.nameColumn = QStringLiteral("科目名稱");
        // AccountWindow finds its boxes by these field names, so a name changed here has to change
        // there. 科目分類 has no caption of its own: the window shows it as the description of the
        // class code and locks it.
        d.fields = {{QStringLiteral("會計科目"), QStringLiteral("會計科目:"), 10, FieldKind::Code},
                    {QStringLiteral("科目名稱"), QStringLiteral("科目名稱:"), 50, FieldKind::Text},
                    {QStringLiteral("分類代號"), QStringLiteral("科目分類:"), 10, FieldKind::Digits},
                    {QStringLiteral("科目分類"), QString(), 50, FieldKind::Text},
                    {QStringLiteral("借貸"), QStringLiteral("借  ／  貸:"), 0, FieldKind::Choice}};
        // 借貸 is not listed: its box offers just 借方 and 貸方, and a new account starts on 借方.
        d.required = {QStringLiteral("會計科目"), QStringLiteral("分類代號"), QStringLiteral("科目名稱"),
                      QStringLiteral("科目分類")};
        d.requiredMessage = QStringLiteral("所有欄位皆不可為空白!");
        d.refusalText = QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!");
        d.newCodeErrorTitle = QStringLiteral("取得會計科目流水號錯誤");
        d.code = {.emptyTableCode = QStringLiteral("0001"), .digitlessAsIs = true};
        // The order is a contract: QueryAccounts picks its WHERE by the same positions 0 to 3, and
        // AccountWindow swaps the text box for the side list at position 3.
        d.conditions = {{QStringLiteral("會計科目"), QStringLiteral("會計科目"), 10, Match::Prefix},
                        {QStringLiteral("科目名稱"), QStringLiteral("科目名稱"), 20, Match::Prefix},
                        {QStringLiteral("分類代號"), QStringLiteral("科目分類"), 20, Match::Prefix},
                        {QStringLiteral("借貸"), QStringLiteral("借／貸"), 2, Match::Prefix}};
        d.conditionUpper = true;
        // BuildQuery passes these widths on in this order, so they have to line up with the five
        // columns QueryAccounts selects, H會計科目 last.
        d.listColumns = {{QStringLiteral("會計科目"), 1500},
                         {QStringLiteral("科目名稱"), 4000},
                         {QStringLiteral("科目分類"), 2900},
                         {QStringLiteral("借貸"), 1500},
                         {QStringLiteral("會計科目"), 0, QStringLiteral("H會計科目")}};
        d.rosterName = QStringLiteral("rpt會計科目資料表");
        d.rosterTitle = QStringLiteral("會計科目資料表");
        return d;
    }();
    return def;
}

const MasterDescription& SummaryTable() {
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm摘要基本資料");
        d.caption = QStringLiteral("摘要說明管理");
        d.table = QStringLiteral("摘要資料");
        d.keyColumn = d.keyCaption = QStringLiteral("代號");
        d.nameColumn = QStringLiteral("摘要說明");
        d.fields = {{QStringLiteral("代號"), QStringLiteral("代　　號:"), 5, FieldKind::Code},
                    {QStringLiteral("摘要說明"), QStringLiteral("摘要說明:"), 50, FieldKind::Text},
                    {QStringLiteral("備註"), QStringLiteral("備　　註:"), 50, FieldKind::Text}};
        d.required = {QStringLiteral("代號"), QStringLiteral("摘要說明")};
        d.requiredMessage = QStringLiteral("「代號」、「摘要說明」欄位不可為空白!");
        d.code = {.emptyTableCode = QStringLiteral("00001"), .digitlessAsIs = true, .continuesLetterTail = true};
        d.conditions = {{QStringLiteral("代號"), QStringLiteral("代　　號"), 5, Match::Contains},
                        {QStringLiteral("摘要說明"), QStringLiteral("摘要說明"), 50, Match::Contains}};
        d.conditionUpper = true;
        d.listColumns = {{QStringLiteral("代號"), 1500},
                         {QStringLiteral("摘要說明"), 4400},
                         {QStringLiteral("備註"), 4000},
                         {QStringLiteral("代號"), 0, QStringLiteral("H代號")}};
        d.rosterName = QStringLiteral("rpt摘要說明資料表");
        d.rosterTitle = QStringLiteral("摘要說明資料表");
        return d;
    }();
    return def;
}

const QStringList& FixedAccounts() {
    static const QStringList codes{"1101", "4101", "3211", "3213", "4102", "5201", "5202", "5203"};
    return codes;
}

const QStringList& NamedAccounts() {
    static const QStringList codes{"1102", "1201", "1202", "1301", "2201", "2203", "2301", "6201"};
    return codes;
}

QString AccountEditRefusal(const QString& oldCode, const masters::MasterRecord& record) {
    // A fixed code refuses any edit, a mere rename included; a named code refuses only when the
    // record's code differs. Saving 1102 as 1102 with another name gives an empty result, 1102 as
    // 1103 gives the refusal, and 1101 is refused either way.
    const QString old = oldCode.trimmed();
    if (FixedAccounts().contains(old)) return QStringLiteral("固定科目不可修改!");
    if (NamedAccounts().contains(old) && record.value(QStringLiteral("會計科目")).trimmed() != old)
        return QStringLiteral("此科目為系統使用的科目, 不可修改科目代號!");
    return {};
}

QString AccountDeleteRefusal(const QString& code) {
    if (FixedAccounts().contains(code.trimmed())) return QStringLiteral("固定科目不可刪除!");
    if (NamedAccounts().contains(code.trimmed())) return QStringLiteral("此科目為系統使用的科目, 不可刪除!");
    return {};
}

void SaveAccount(const masters::MasterRecord& record, const QString& oldCode,
                 const masters::SaveOptions& options) {
    // An empty old code means a new account, which has no earlier code to guard.
    if (!oldCode.trimmed().isEmpty())
        if (const QString refusal = AccountEditRefusal(oldCode, record); !refusal.isEmpty())
            throw AccountRefused(refusal);
    // saveMaster returns its refusal instead of throwing it; turned into AccountRefused, it
    // reaches callers the same way as the guard's.
    if (auto refusal = masters::saveMaster(AccountTable(), record, oldCode.trimmed(), options))
        throw AccountRefused(refusal->message);
}

void RemoveAccount(const QString& code) {
    if (const QString refusal = AccountDeleteRefusal(code); !refusal.isEmpty()) throw AccountRefused(refusal);
    masters::removeMaster(AccountTable(), code);
}

namespace {
// The SQL takes one placeholder for the code and has to select at least as many columns as asked
// for. No row gives an empty list, while a row of blanks still gives one entry per column, so
// callers can tell the two apart.
QStringList ledgerRowOf(const QString& sql, const QString& code, int columns) {
    QSqlQuery q = db::exec(sql, {code.trimmed()});
    QStringList out;
    if (q.next())
        for (int i = 0; i < columns; ++i)
            out << db::text(q, i);
    return out;
}
} // namespace

QStringList AccountByCode(const QString& code) {
    return ledgerRowOf(QStringLiteral(R"(SELECT "會計科目", "科目名稱", "分類代號", "科目分類", "借貸"
        FROM "會計科目資料" WHERE "會計科目" = ?)"),
                       code, 5);
}

QStringList AccountClassByCode(const QString& code) {
    return ledgerRowOf(
        QStringLiteral(R"(SELECT "分類代號", "分類說明" FROM "科目分類資料" WHERE "分類代號" = ?)"), code, 2);
}

namespace {
QString accountRosterWhere(const AccountRosterFilters& f, QVariantList& args) {
    // Five values for the five placeholders, in the same order. The category is bound twice
    // because it may match either the class code or the class description: a filter of 1 passes an
    // account when one of the two begins with 1.
    args << db::likePrefix(f.code) << db::likePrefix(f.name) << db::likePrefix(f.category)
         << db::likePrefix(f.category) << db::likePrefix(f.side);
    return QStringLiteral(" WHERE %1 AND %2 AND (%3 OR %4) AND %5")
        .arg(db::like(QStringLiteral("\"會計科目\"")), db::like(QStringLiteral("\"科目名稱\"")),
             db::like(QStringLiteral("\"分類代號\"")), db::like(QStringLiteral("\"科目分類\"")),
             db::like(QStringLiteral("\"借貸\"")));
}
} // namespace

db::ListRows QueryAccounts(int condition, const QString& text) {
    static const QStringList conditions{
        db::like(QStringLiteral("\"會計科目\"")), db::like(QStringLiteral("\"科目名稱\"")),
        QStringLiteral("(%1 OR %2)")
            .arg(db::like(QStringLiteral("\"分類代號\"")), db::like(QStringLiteral("\"科目分類\""))),
        db::like(QStringLiteral("\"借貸\""))};
    // In SQL, joining with a NULL gives NULL, so COALESCE keeps the class visible when one half is
    // missing.
    QString sql = QStringLiteral(R"(SELECT "會計科目", "科目名稱",
        COALESCE("分類代號", '') || '  ' || COALESCE("科目分類", '') AS "科目分類", "借貸",
        "會計科目" AS "H會計科目" FROM "會計科目資料")");
    QVariantList args;
    // A number outside 0 to 3 adds no WHERE, and the list then holds the whole chart.
    if (condition >= 0 && condition < conditions.size()) {
        sql += QStringLiteral(" WHERE ") + conditions[condition];
        // Condition 2 tests both class code and description, so its text is bound twice; the other
        // three have one placeholder.
        const int binds = condition == 2 ? 2 : 1;
        for (int i = 0; i < binds; ++i)
            args << db::likePrefix(text.trimmed());
    }
    sql += QStringLiteral(" ORDER BY \"會計科目\"");
    QSqlQuery q = db::exec(sql, args);
    return db::ListRows::fromQuery(q);
}

masters::RosterSelect AccountRosterSelect(const AccountRosterFilters& f) {
    masters::RosterSelect s;
    s.sql = QStringLiteral("SELECT * FROM \"會計科目資料\"") + accountRosterWhere(f, s.args) +
            QStringLiteral(" ORDER BY \"會計科目\"");
    return s;
}

int AccountRosterCount(const AccountRosterFilters& f) {
    QVariantList args;
    // The same WHERE as AccountRosterSelect, so the count agrees with the rows selected for equal
    // filters.
    const QString where = accountRosterWhere(f, args);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"會計科目資料\"") + where, args).toInt();
}

} // namespace accounting
