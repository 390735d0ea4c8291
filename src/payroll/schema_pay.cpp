/*
 * Declares where payroll data is kept, as SQL text handed to the schema registry. The pay record
 * table is the centre: the indexes serve lookups in it, and the view reads it together with 員工資料,
 * a table that has to exist as well for the view to work. Nothing here works out pay. The totals
 * and the net amount are ordinary stored columns, and the view passes them on as they were
 * written. The small tables at the end hold settings and item names that no key ties to the pay
 * records.
 */
#include "payroll/schema.h"

namespace payroll {

// A pay record keeps its own copy of what was paid, so a total does not follow when one of its
// amounts is changed; whoever writes the amount writes 加項合計, 減項合計 and 實發金額 too. Each custom item
// is a pair, the name as text (加項1) and the amount as a number (加項1元). The view names its columns
// one by one, so a column added to the table stays out of the view until it is listed there. At
// present 日月薪, 應到天數, 實到天數, 特休 and the voucher columns are in the table but not in the view.
void registerPayTables(db::SchemaRegistry& registry) {
    // One pay record per employee and pay date: 薪資單號 = 薪資月份 + 員工代號.
    // Amounts and quantities are numbers, so the salary statements can total them.
    registry.table(QStringLiteral("發薪資料"), QStringLiteral("CREATE TABLE \"發薪資料\" ("
                                                              "\"薪資單號\" TEXT PRIMARY KEY, "
                                                              "\"薪資月份\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"日月薪\" TEXT, "
                                                              "\"應到天數\" DOUBLE PRECISION, "
                                                              "\"實到天數\" DOUBLE PRECISION, "
                                                              "\"本薪\" DOUBLE PRECISION, "
                                                              "\"加項1\" TEXT, "
                                                              "\"加項1元\" DOUBLE PRECISION, "
                                                              "\"加項2\" TEXT, "
                                                              "\"加項2元\" DOUBLE PRECISION, "
                                                              "\"全勤獎金\" DOUBLE PRECISION, "
                                                              "\"加班費1時\" DOUBLE PRECISION, "
                                                              "\"加班費1單\" TEXT, "
                                                              "\"加班費1元\" DOUBLE PRECISION, "
                                                              "\"加班費2時\" DOUBLE PRECISION, "
                                                              "\"加班費2單\" TEXT, "
                                                              "\"加班費2元\" DOUBLE PRECISION, "
                                                              "\"職務加給\" DOUBLE PRECISION, "
                                                              "\"其他加項\" DOUBLE PRECISION, "
                                                              "\"勞保費\" DOUBLE PRECISION, "
                                                              "\"健保費\" DOUBLE PRECISION, "
                                                              "\"所得稅\" DOUBLE PRECISION, "
                                                              "\"事假1\" DOUBLE PRECISION, "
                                                              "\"事假2\" DOUBLE PRECISION, "
                                                              "\"病假1\" DOUBLE PRECISION, "
                                                              "\"病假2\" DOUBLE PRECISION, "
                                                              "\"特休\" DOUBLE PRECISION, "
                                                              "\"減項1\" TEXT, "
                                                              "\"減項1元\" DOUBLE PRECISION, "
                                                              "\"減項2\" TEXT, "
                                                              "\"減項2元\" DOUBLE PRECISION, "
                                                              "\"遲到扣款1\" DOUBLE PRECISION, "
                                                              "\"遲到扣款2\" DOUBLE PRECISION, "
                                                              "\"遲到扣款3\" TEXT, "
                                                              "\"曠職1\" DOUBLE PRECISION, "
                                                              "\"曠職2\" DOUBLE PRECISION, "
                                                              "\"借支\" DOUBLE PRECISION, "
                                                              "\"其他減項\" DOUBLE PRECISION, "
                                                              "\"加項合計\" DOUBLE PRECISION, "
                                                              "\"減項合計\" DOUBLE PRECISION, "
                                                              "\"實發金額\" DOUBLE PRECISION, "
                                                              "\"備註\" TEXT, "
                                                              "\"傳票日期\" TEXT, "
                                                              "\"借方會計科目\" TEXT, "
                                                              "\"借方科目名稱\" TEXT, "
                                                              "\"貸方會計科目\" TEXT, "
                                                              "\"貸方科目名稱\" TEXT)"));
    // Serves searches for one employee's pay records over many months. The primary key cannot help
    // there: its text begins with the month, so the records of one employee lie scattered through
    // the key's order.
    registry.index(QStringLiteral("CREATE INDEX \"ix_發薪資料_員工代號\" ON \"發薪資料\" (\"員工代號\")"));
    // Serves searches for one month's records. The month also opens 薪資單號, but a condition on the
    // 薪資月份 column itself is not answered from the primary key's index, so the column has an index
    // of its own.
    registry.index(QStringLiteral("CREATE INDEX \"ix_發薪資料_薪資月份\" ON \"發薪資料\" (\"薪資月份\")"));

    // The payroll query behind the payslips and the salary statements: one row per pay
    // record with the employee's name (a record whose employee is gone keeps its row).
    registry.view(QStringLiteral("員工薪資表"), QStringLiteral(R"(SELECT p."薪資單號", p."薪資月份", p."員工代號",
e."員工姓名", p."本薪", p."職務加給", p."全勤獎金", p."其他加項",
p."加班費1元", p."加班費2元", p."加班費1時", p."加班費2時", p."加班費1單", p."加班費2單",
p."加項1", p."加項1元", p."加項2", p."加項2元", p."加項合計",
p."遲到扣款1", p."遲到扣款2", p."遲到扣款3",
p."所得稅", p."勞保費", p."健保費", p."借支", p."其他減項",
p."事假1", p."事假2", p."病假1", p."病假2", p."曠職1", p."曠職2",
p."減項1", p."減項1元", p."減項2", p."減項2元", p."減項合計", p."實發金額", p."備註"
FROM "發薪資料" p LEFT JOIN "員工資料" e ON e."員工代號" = p."員工代號")"));

    // Payslip margins in twips (text); no row means 400 and 400.
    registry.table(QStringLiteral("發薪設定"), QStringLiteral("CREATE TABLE \"發薪設定\" ("
                                                              "\"上邊界\" TEXT, "
                                                              "\"左邊界\" TEXT)"));

    // Names of the two custom additions and deductions, one row each; an empty
    // table means no item is named.
    registry.table(QStringLiteral("自訂加項"), QStringLiteral("CREATE TABLE \"自訂加項\" ("
                                                              "\"加項1\" TEXT, "
                                                              "\"加項2\" TEXT)"));
    // The deductions' twin of 自訂加項. Its columns carry the same names as the item name columns of
    // 發薪資料, yet no constraint links the two tables: changing a name here leaves the names already
    // stored in pay records as they are. The SQL declares no key either, so the rule of one row
    // rests on the code that writes the table.
    registry.table(QStringLiteral("自訂減項"), QStringLiteral("CREATE TABLE \"自訂減項\" ("
                                                              "\"減項1\" TEXT, "
                                                              "\"減項2\" TEXT)"));
}

} // namespace payroll
