/*
 * Supplies the ledger's three pick lists and the account code field that uses one of them. Each
 * search goes through matchingOrAll, which tries the filtered query first and falls back to the
 * full table, and each dialog definition wraps its search as its fill function. The field source
 * resolves a typed code directly; its pick opens the account dialog instead, passing the search
 * text out and reading the chosen row back through the shared app::state().Lookup.
 */
#include "accounting/ledger_lookups.h"

#include "accounting/ledger_store.h"
#include "core/state.h"
#include "lookups/lookup_store.h"
#include "lookups/lookup_windows.h"

namespace accounting {

namespace {

// The rows whose column matches, else the whole table.
db::ListRows matchingOrAll(const QString& select, const QString& column, const QString& pattern,
                           const QString& order) {
    // `select`, `column` and `order` are joined into the SQL text as they stand, so they must be
    // literals from the code; only the user's pattern is passed as a bound value.
    return lookups::firstWithRows({
        {select + QStringLiteral(" WHERE ") + db::like(column) + QStringLiteral(" ORDER BY ") + order,
         {pattern}},
        {select + QStringLiteral(" ORDER BY ") + order, {}},
    });
}

} // namespace

// The column order matters to accountLookupSource, whose pick reads positions 0 to 3 of the chosen
// row. Typing 11 lists both 1101 and 5110.
db::ListRows FindAccounts(const QString& text) {
    return matchingOrAll(
        QStringLiteral(
            R"(SELECT "會計科目", "科目名稱", "分類代號", "科目分類", "借貸" FROM "會計科目資料")"),
        QStringLiteral(R"("會計科目")"), db::likeContains(text), QStringLiteral(R"("會計科目")"));
}

db::ListRows FindSummaries(const QString& text) {
    return matchingOrAll(QStringLiteral(R"(SELECT "代號", "摘要說明", "備註" FROM "摘要資料")"),
                         QStringLiteral(R"("摘要說明")"), db::likePrefix(text),
                         QStringLiteral(R"("摘要說明")"));
}

// The code column is returned under the name 分類, while the filter and the sort use its stored
// name.
db::ListRows FindAccountClasses(const QString& text) {
    return matchingOrAll(QStringLiteral(R"(SELECT "分類代號" AS "分類", "分類說明" FROM "科目分類資料")"),
                         QStringLiteral(R"("分類代號")"), db::likePrefix(text.trimmed()),
                         QStringLiteral(R"("分類代號")"));
}

lookups::LookupDef 會計科目輔助視窗() {
    lookups::LookupDef d = lookups::describeLookup("frm會計科目輔助視窗", "會計科目輔助視窗", 5610,
                                                   {1500, 3500, 0, 0, 0}, "取得所有會計目科資料錯誤");
    d.passedOver = {QStringLiteral("frm會計科目")}; // placed by the window that opened the dialog
    d.fill = [](const QString& text, int) { return FindAccounts(text); };
    d.masters = {QStringLiteral("會計科目資料")};
    return d;
}

lookups::LookupDef 摘要輔助視窗() {
    lookups::LookupDef d = lookups::describeLookup("frm摘要輔助視窗", "摘要輔助視窗", 4845, {1200, 3000, 0},
                                                   "取得所有摘要資料錯誤");
    d.fill = [](const QString& text, int) { return FindSummaries(text); };
    return d;
}

lookups::LookupDef 分類輔助視窗() {
    lookups::LookupDef d =
        lookups::describeLookup("frm分類輔助視窗", "分類輔助視窗", 3645, {800, 2200}, "取得所有分類資料錯誤");
    d.fill = [](const QString& text, int) { return FindAccountClasses(text); };
    d.masters = {QStringLiteral("科目分類資料")};
    return d;
}

ui::LookupSource accountLookupSource() {
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList account = AccountByCode(text);
        if (account.isEmpty() || account[0].isEmpty()) return std::nullopt;
        return ui::CodePick{account[0], account.value(1), account};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(會計科目輔助視窗(), caller);
        const auto& row = app::state().Lookup.FoundRow;
        const QString code = row[0].toString().trimmed();
        if (code.isEmpty()) return std::nullopt;
        QStringList account;
        // Copies the first four columns and leaves out 借貸, so account[1] below is sure to exist.
        for (int i = 0; i < 4; ++i)
            account << row[size_t(i)].toString().trimmed();
        return ui::CodePick{code, account[1], account};
    };
    s.resolveErrorTitle = QStringLiteral("依會計科目取得科目名稱錯誤");
    s.master = QStringLiteral("會計科目資料");
    return s;
}

} // namespace accounting
