/*
 * Registers the overtime, leave and lateness tables with their indexes, and holds the upgrade step
 * that gives older leave tables their 特休年度 column. The leave table's definition already includes
 * that column for new databases, while the registered upgrade brings an existing one to the same
 * shape. A change to a table here therefore usually needs both parts.
 */
#include "payroll/schema.h"

#include "db/db.h"

#include <QSqlRecord>

namespace payroll {

// The year whose 員工特休 row counted a leave's days: older annual-leave rows are
// taken to have been counted where their year row exists now.
void AddLeaveYearColumn() {
    // Adding a column that is already there would be an error, so the step looks first and can be
    // run on a table that has it.
    if (!db::connection().record(QStringLiteral("請假資料")).contains(QStringLiteral("特休年度")))
        db::execRaw(db::dialect(QStringLiteral(R"sql(ALTER TABLE "請假資料" ADD COLUMN "特休年度" TEXT)sql")));
    // The year is the first three digits of the ROC date, so 1130605 gives 113. The update covers
    // both spellings of the leave type, and only where 員工特休 has a row for that employee and year;
    // other rows are not touched.
    db::exec(QStringLiteral(R"sql(UPDATE "請假資料" SET "特休年度" = SUBSTR("請假日期", 1, 3)
        WHERE TRIM("請假類別") IN ('特休假', '特休') AND EXISTS (SELECT 1 FROM "員工特休" t
            WHERE t."員工代號" = "請假資料"."員工代號" AND t."年度" = SUBSTR("請假資料"."請假日期", 1, 3)))sql"));
}

// Overtime, leave and lateness: all text, keyed by their record numbers. The pay
// run sums them per employee and pay date (員工代號, 發薪月份).
void registerAttendanceTables(db::SchemaRegistry& registry) {
    // No foreign key points to 員工資料. The link is declared in registerEmployeeCarriers, which also
    // names 員工姓名 as a copy held here, so renaming either column means changing that list too.
    registry.table(QStringLiteral("加班資料"), QStringLiteral("CREATE TABLE \"加班資料\" ("
                                                              "\"加班單號\" TEXT PRIMARY KEY, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"員工姓名\" TEXT, "
                                                              "\"加班日期\" TEXT, "
                                                              "\"發薪月份\" TEXT, "
                                                              "\"開始時\" TEXT, "
                                                              "\"開始分\" TEXT, "
                                                              "\"結束時\" TEXT, "
                                                              "\"結束分\" TEXT, "
                                                              "\"加班時間\" TEXT, "
                                                              "\"加班工時\" TEXT, "
                                                              "\"備註\" TEXT)"));
    // With 員工代號 leading, this index also serves searches by employee alone.
    registry.index(QStringLiteral(
        "CREATE INDEX \"ix_加班資料_員工代號_發薪月份\" ON \"加班資料\" (\"員工代號\", \"發薪月份\")"));
    // Dates are text, so a range over them follows the calendar only while all have the same
    // number of digits.
    registry.index(QStringLiteral("CREATE INDEX \"ix_加班資料_加班日期\" ON \"加班資料\" (\"加班日期\")"));

    registry.table(QStringLiteral("請假資料"), QStringLiteral("CREATE TABLE \"請假資料\" ("
                                                              "\"請假單號\" TEXT PRIMARY KEY, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"員工姓名\" TEXT, "
                                                              "\"請假日期\" TEXT, "
                                                              "\"發薪月份\" TEXT, "
                                                              "\"請假類別\" TEXT, "
                                                              "\"請假原因\" TEXT, "
                                                              "\"請假工時1\" TEXT, "
                                                              "\"請假工時2\" TEXT, "
                                                              "\"特休年度\" TEXT)"));
    // The column stands last in the definition above, which is also where ALTER TABLE puts it, so
    // new and upgraded tables have the same column order.
    registry.upgrade(kLeaveYearVersion, QStringLiteral("請假資料的特休年度"), AddLeaveYearColumn);
    registry.index(QStringLiteral(
        "CREATE INDEX \"ix_請假資料_員工代號_發薪月份\" ON \"請假資料\" (\"員工代號\", \"發薪月份\")"));
    registry.index(QStringLiteral("CREATE INDEX \"ix_請假資料_請假日期\" ON \"請假資料\" (\"請假日期\")"));

    registry.table(QStringLiteral("遲到資料"), QStringLiteral("CREATE TABLE \"遲到資料\" ("
                                                              "\"遲到單號\" TEXT PRIMARY KEY, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"員工姓名\" TEXT, "
                                                              "\"遲到日期\" TEXT, "
                                                              "\"發薪月份\" TEXT, "
                                                              "\"遲到時間\" TEXT, "
                                                              "\"備註\" TEXT)"));
    registry.index(QStringLiteral(
        "CREATE INDEX \"ix_遲到資料_員工代號_發薪月份\" ON \"遲到資料\" (\"員工代號\", \"發薪月份\")"));
    registry.index(QStringLiteral("CREATE INDEX \"ix_遲到資料_遲到日期\" ON \"遲到資料\" (\"遲到日期\")"));
}

} // namespace payroll
