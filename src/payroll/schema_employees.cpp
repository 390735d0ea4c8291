/*
 * Registers the employee master table, five tables of details per employee, and their indexes. The
 * detail tables refer to the master through 員工代號 without a foreign key; registerEmployeeCarriers
 * lists all five as GoesWithDelete, so that list and these definitions have to change together.
 * Family, education, experience and pay changes number their rows with 序, while annual leave is
 * kept unique by employee and year.
 */
#include "payroll/schema.h"

namespace payroll {

// Because amounts are text, SQL compares them by character: '9' sorts after '10', so sorting or
// adding them in a query needs a conversion first. Editing a CREATE TABLE text does not by itself
// add a column to a table that already exists; registerAttendanceTables shows the pattern, a
// registered upgrade beside the new definition. 員工特休 gets no index of its own below, as its UNIQUE
// constraint already provides one on 員工代號 and 年度.
void registerEmployeeTables(db::SchemaRegistry& registry) {
    // Every column holds text, amounts included: the windows write the plain
    // text of a number and read it back null-safely.
    registry.table(QStringLiteral("員工資料"), QStringLiteral("CREATE TABLE \"員工資料\" ("
                                                              "\"員工代號\" TEXT PRIMARY KEY, "
                                                              "\"員工姓名\" TEXT, "
                                                              "\"到職日期\" TEXT, "
                                                              "\"身份證號\" TEXT, "
                                                              "\"聯絡電話\" TEXT, "
                                                              "\"離職日期\" TEXT, "
                                                              "\"轉帳帳號\" TEXT, "
                                                              "\"出生日期\" TEXT, "
                                                              "\"日月薪\" TEXT, "
                                                              "\"行動電話\" TEXT, "
                                                              "\"月薪\" TEXT, "
                                                              "\"日薪\" TEXT, "
                                                              "\"其他加項1\" TEXT, "
                                                              "\"其他加項2\" TEXT, "
                                                              "\"全勤獎金\" TEXT, "
                                                              "\"加班費1\" TEXT, "
                                                              "\"加班費1_1\" TEXT, "
                                                              "\"加班費2\" TEXT, "
                                                              "\"加班費2_1\" TEXT, "
                                                              "\"職務加給\" TEXT, "
                                                              "\"扣勞保費\" TEXT, "
                                                              "\"扣健保費\" TEXT, "
                                                              "\"所得稅\" TEXT, "
                                                              "\"事假\" TEXT, "
                                                              "\"病假\" TEXT, "
                                                              "\"曠職\" TEXT, "
                                                              "\"遲到扣款\" TEXT, "
                                                              "\"遲到扣款2\" TEXT, "
                                                              "\"其他減項1\" TEXT, "
                                                              "\"其他減項2\" TEXT, "
                                                              "\"通訊地址\" TEXT, "
                                                              "\"戶籍地址\" TEXT, "
                                                              "\"特休天數\" TEXT, "
                                                              "\"已休天數\" TEXT, "
                                                              "\"加保日期1\" TEXT, "
                                                              "\"加保日期2\" TEXT, "
                                                              "\"加保日期3\" TEXT, "
                                                              "\"加保日期4\" TEXT, "
                                                              "\"加保日期5\" TEXT, "
                                                              "\"加保日期6\" TEXT, "
                                                              "\"加保金額1\" TEXT, "
                                                              "\"加保金額2\" TEXT, "
                                                              "\"加保金額3\" TEXT, "
                                                              "\"加保金額4\" TEXT, "
                                                              "\"加保金額5\" TEXT, "
                                                              "\"加保金額6\" TEXT, "
                                                              "\"勞健保轉出日\" TEXT)"));
    // Not unique, as two employees may share a name. Only 員工代號 identifies a row, and a lookup by
    // name has to settle for one of several matches.
    registry.index(QStringLiteral("CREATE INDEX \"ix_員工資料_員工姓名\" ON \"員工資料\" (\"員工姓名\")"));

    // The sub-record dialogs show a row's columns in table order from the grid's
    // first column, so the grid columns come first, then 員工代號 and 序.
    registry.table(QStringLiteral("員工家庭"), QStringLiteral("CREATE TABLE \"員工家庭\" ("
                                                              "\"稱謂\" TEXT, "
                                                              "\"姓名\" TEXT, "
                                                              "\"年齡\" TEXT, "
                                                              "\"服務單位\" TEXT, "
                                                              "\"職稱\" TEXT, "
                                                              "\"扶養\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"序\" INTEGER)"));
    // Serves reading one employee's rows in 序 order. 序 is an INTEGER, so row 10 comes after row 9,
    // which text would not give. The table has no primary key and this index is not unique, so the
    // database itself accepts a repeated 序 for the same employee.
    registry.index(
        QStringLiteral("CREATE INDEX \"ix_員工家庭_員工代號_序\" ON \"員工家庭\" (\"員工代號\", \"序\")"));

    // The three grid columns come first here too. A column added later by ALTER TABLE would land
    // after 序, away from the other grid columns, so an upgraded table would not have the order
    // that a changed definition gives a new one.
    registry.table(QStringLiteral("員工學歷"), QStringLiteral("CREATE TABLE \"員工學歷\" ("
                                                              "\"學校名稱\" TEXT, "
                                                              "\"科系\" TEXT, "
                                                              "\"畢肄業時間\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"序\" INTEGER)"));
    // 員工代號 leads, so finding all rows of one employee, as a delete of that employee needs, can use
    // this index without knowing 序.
    registry.index(
        QStringLiteral("CREATE INDEX \"ix_員工學歷_員工代號_序\" ON \"員工學歷\" (\"員工代號\", \"序\")"));

    // 職稱 is also a column of 員工家庭 and 薪資 one of 員工調薪, so a query joining these tables has to
    // qualify them.
    registry.table(QStringLiteral("員工經歷"), QStringLiteral("CREATE TABLE \"員工經歷\" ("
                                                              "\"公司名稱\" TEXT, "
                                                              "\"職稱\" TEXT, "
                                                              "\"薪資\" TEXT, "
                                                              "\"在職期間\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"序\" INTEGER)"));
    // As with the other numbered tables, 序 orders rows only within one employee; the same number
    // occurs again under other codes.
    registry.index(
        QStringLiteral("CREATE INDEX \"ix_員工經歷_員工代號_序\" ON \"員工經歷\" (\"員工代號\", \"序\")"));

    // 年度 holds the date of the change (a 7-digit ROC date), not a year.
    registry.table(QStringLiteral("員工調薪"), QStringLiteral("CREATE TABLE \"員工調薪\" ("
                                                              "\"年度\" TEXT, "
                                                              "\"薪資\" TEXT, "
                                                              "\"調整金額\" TEXT, "
                                                              "\"調整後薪資\" TEXT, "
                                                              "\"備註\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "\"序\" INTEGER)"));
    // 年度 stands before 序 so that an employee's changes come out by date, with 序 separating those
    // of the same day. The dates are text, so this holds only for full seven digits: 0991231 sorts
    // before 1130101, but 991231 would sort after it.
    registry.index(QStringLiteral(
        "CREATE INDEX \"ix_員工調薪_員工代號_年度_序\" ON \"員工調薪\" (\"員工代號\", \"年度\", \"序\")"));

    // One row per employee and ROC year; the annual-leave dialog relies on the
    // database refusing a second one ("年度重複!").
    registry.table(QStringLiteral("員工特休"), QStringLiteral("CREATE TABLE \"員工特休\" ("
                                                              "\"年度\" TEXT, "
                                                              "\"特休天數\" TEXT, "
                                                              "\"已休天數\" TEXT, "
                                                              "\"剩餘天數\" TEXT, "
                                                              "\"員工代號\" TEXT, "
                                                              "UNIQUE (\"員工代號\", \"年度\"))"));
}

} // namespace payroll
