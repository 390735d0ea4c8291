/*
 * Describes the employee record to the generic master code and adds what that code can't know: pay
 * records that carry the employee code in their number, marks for related data, and the insurance
 * columns. Reading, checking, saving and deleting an employee all pass the one description from
 * employeeMaster(). The insurance part works apart from it, on a list of 13 texts whose positions
 * carry the meaning. That list is read, edited by the caller, checked, then saved against the copy
 * first loaded, so a change made meanwhile is noticed.
 */
#include "payroll/employee_store.h"

#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"

#include <QSqlQuery>
#include <QVector>

#include <cstdlib>

namespace payroll {

namespace {

const QString kTable = QStringLiteral("員工資料");
const QString kKey = QStringLiteral("員工代號");

using K = masters::FieldKind;

// The group is an index into the description's groups, from 0 for Frame1 to 4 for Frame5; row and
// column also count from 0.
masters::MasterField field(const char* column, const char* label, int maxLength, K kind, int group, int row,
                           int col) {
    masters::MasterField f;
    f.column = QString::fromUtf8(column);
    f.label = QString::fromUtf8(label);
    f.maxLength = maxLength;
    f.kind = kind;
    f.group = group;
    f.row = row;
    f.col = col;
    return f;
}

// A unit may name another column in braces: (元/{加班費1_1}) refers to the hour-or-minute choice that
// shares its cell.
masters::MasterField amount(const char* column, const char* label, int group, int row, int col,
                            const char* unit = "") {
    masters::MasterField f = field(column, label, 10, K::Number, group, row, col);
    f.unit = QString::fromUtf8(unit);
    return f;
}

// Dates take digits and the full stop.
masters::MasterField date(const char* column, const char* label, int group, int row, int col) {
    masters::MasterField f = field(column, label, 7, K::Date, group, row, col);
    f.keys = 4;
    return f;
}

// A unit list: fixed items, `initial` shown after each emptying.
masters::MasterField units(const char* column, const char* label, const char* name, const QStringList& items,
                           const char* initial, int group, int row, int col) {
    masters::MasterField f = field(column, label, 0, K::Choice, group, row, col);
    f.items = items;
    f.initial = QString::fromUtf8(initial);
    // A null name leaves the field's default name in place.
    if (name) f.name = QString::fromUtf8(name);
    return f;
}

// A custom pay item: shown with its name only once the pay settings name it.
masters::MasterField customItem(const char* column, const char* label, const char* box, const char* labelName,
                                int group, int row, int col) {
    masters::MasterField f = amount(column, label, group, row, col);
    f.shownLater = true;
    f.name = QString::fromUtf8(box);
    f.labelName = QString::fromUtf8(labelName);
    return f;
}

// Never shown: loaded and written back with the record, whatever its sign.
masters::MasterField hiddenAmount(const char* column) {
    // The position is a formality: no visible field uses row 2, column 0 of group 1.
    masters::MasterField f = amount(column, "", 1, 2, 0);
    f.hidden = true;
    f.keys = 0;
    return f;
}

// Gathers everything the generic master functions need for this table. Column names recur in the
// fields, required columns, checked dates, search conditions and list columns, so a renamed column
// has to be followed through all of them.
masters::MasterDescription describeEmployees() {
    masters::MasterDescription m;
    m.objectName = QStringLiteral("frm人事管理系統");
    m.caption = QStringLiteral("人事管理系統");
    m.table = kTable;
    m.keyColumn = kKey;
    m.keyCaption = kKey;
    m.nameColumn = QStringLiteral("員工姓名");
    for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
        m.groups.append(masters::MasterGroup{QString::fromUtf8(frame)});
    // Indexes 2 and 3 are the groups that the pay additions and deductions below are placed in;
    // the colours depend on that numbering.
    m.groups[2].background = 0xFEFFE8; // additions
    m.groups[3].background = 0xFFE8EF; // deductions
    const QStringList hourOrMinute{QStringLiteral("時"), QStringLiteral("分")};
    masters::MasterField address = field("通訊地址", "通訊地址:", 100, K::Text, 4, 0, 0);
    address.span = 3;
    // The mailing address is the source for the registered address: the target column is named
    // here, the text to put there in the next line.
    address.fills = QStringLiteral("戶籍地址");
    address.fillText = QStringLiteral("{通訊地址}");
    masters::MasterField registered = field("戶籍地址", "戶籍地址:", 100, K::Text, 4, 1, 0);
    registered.span = 3;
    // In tab order.
    m.fields = {
        field("員工代號", "員工代號:", 10, K::Code, 0, 0, 0),
        field("員工姓名", "員工姓名:", 10, K::Text, 0, 0, 1),
        date("到職日期", "到職日期:", 0, 0, 2),
        field("身份證號", "身份證號:", 15, K::Code, 0, 1, 0),
        field("聯絡電話", "聯絡電話:", 20, K::Text, 0, 1, 1),
        date("離職日期", "離職日期:", 0, 1, 2),
        field("轉帳帳號", "轉帳帳號:", 15, K::Code, 1, 0, 0),
        date("出生日期", "出生日期:", 1, 0, 1),
        units("日月薪", "日月薪:", nullptr, {QStringLiteral("日薪"), QStringLiteral("月薪")}, "月薪", 1, 0, 2),
        field("行動電話", "行動電話:", 15, K::Text, 1, 1, 0),
        amount("月薪", "月薪:", 1, 1, 1),
        amount("日薪", "日薪:", 1, 1, 2),
        hiddenAmount("特休天數"),
        hiddenAmount("已休天數"),
        amount("全勤獎金", "全勤獎金:", 2, 0, 0),
        amount("職務加給", "職務加給:", 2, 0, 1),
        customItem("其他加項1", "自訂加項:", "txt加項1", "lbl加項1", 2, 0, 2),
        amount("加班費1", "加班費１:", 2, 1, 0, "(元/{加班費1_1})"),
        units("加班費1_1", "", "cbo加班1", hourOrMinute, "時", 2, 1, 0),
        amount("加班費2", "加班費２:", 2, 1, 1, "(元/{加班費2_1})"),
        units("加班費2_1", "", "cbo加班2", hourOrMinute, "時", 2, 1, 1),
        customItem("其他加項2", "自訂加項:", "txt加項2", "lbl加項2", 2, 1, 2),
        amount("扣勞保費", "扣勞保費:", 3, 0, 0),
        amount("扣健保費", "扣健保費:", 3, 0, 1),
        amount("所得稅", "所得稅:", 3, 0, 2),
        amount("事假", "事假:", 3, 1, 0, "(元/天)"),
        amount("病假", "病假:", 3, 1, 1, "(元/天)"),
        amount("曠職", "曠職:", 3, 1, 2, "(元/天)"),
        amount("遲到扣款", "遲到扣款:", 3, 2, 0, "(元/{遲到扣款2})"),
        units("遲到扣款2", "", nullptr, {QStringLiteral("分"), QStringLiteral("次")}, "分", 3, 2, 0),
        customItem("其他減項1", "自訂減項:", "txt減項1", "lbl減項1", 3, 2, 1),
        customItem("其他減項2", "自訂減項:", "txt減項2", "lbl減項2", 3, 2, 2),
        address,
        registered,
    };
    m.required = {kKey, QStringLiteral("員工姓名")};
    m.requiredMessage = QStringLiteral("「員工代號」、「員工姓名」欄位不可為空白!");
    // Listed apart from the fields: a date field added above does not enter this list by itself.
    m.checkedDates = {QStringLiteral("到職日期"), QStringLiteral("離職日期"), QStringLiteral("出生日期")};
    m.dateMessage = QStringLiteral("「%1」輸入錯誤!");
    m.refusalText = QStringLiteral("因為此筆員工資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    m.firstField = QStringLiteral("員工姓名");
    m.newCodeErrorTitle = QStringLiteral("取得員工代號流水號錯誤");
    // Equals the maximum length of the 員工代號 field above.
    m.code.keyLength = 10;
    m.code.digitlessAsIs = true;
    m.code.continuesLetterTail = true;
    // A hook for a changed employee code; nothing in this file calls the function directly.
    m.carryCode = RenumberPayRecords;
    // The numbers are kept as text so that each pair fits one array of strings; atoi turns "15"
    // into 15 below.
    const char* const searched[6][2] = {{"員工代號", "10"}, {"員工姓名", "10"}, {"身份證號", "15"},
                                        {"聯絡電話", "19"}, {"行動電話", "19"}, {"通訊地址", "100"}};
    for (const auto& c : searched)
        m.conditions << masters::MasterCondition{QString::fromUtf8(c[0]), QString::fromUtf8(c[0]), std::atoi(c[1])};
    m.conditionUpper = true;
    m.emptyConditionSkipsNull = true;
    // The key appears twice, the second time with width 0 and under its own name, H員工代號.
    m.listColumns = {{kKey, 1500},
                     {QStringLiteral("員工姓名"), 1600},
                     {QStringLiteral("身份證號"), 1600},
                     {QStringLiteral("聯絡電話"), 2000},
                     {QStringLiteral("行動電話"), 2000},
                     {QStringLiteral("轉帳帳號"), 0},
                     {QStringLiteral("出生日期"), 1200},
                     {kKey, 0, QStringLiteral("H員工代號")}};
    return m;
}

} // namespace

const masters::MasterDescription& employeeMaster() {
    // Built on first use and shared afterwards, so it must not depend on anything that changes
    // while the program runs.
    static const masters::MasterDescription d = describeEmployees();
    return d;
}

QStringList EmployeeCodes() {
    return masters::masterCodes(employeeMaster());
}

QString HighestEmployeeCode() {
    return db::lastKey(masters::masterRecordOrder(employeeMaster()));
}

std::optional<EmployeeRecord> ReadEmployee(const QString& code) {
    return masters::readMaster(employeeMaster(), code);
}

QString NextEmployeeCode() {
    return masters::proposeMasterCode(employeeMaster());
}

std::optional<masters::Refusal> CheckEmployee(EmployeeRecord& r) {
    // Pads the dates in the caller's record before checking them. The record that is saved should
    // be this same one, or the checked form of the dates is lost.
    masters::padMasterDates(employeeMaster(), r);
    return masters::checkMaster(employeeMaster(), r);
}

void SaveEmployee(const EmployeeRecord& r, const QString& oldCode, const masters::SaveOptions& options) {
    // Turns a refusal into an exception, so callers have one way of failing to handle. The save is
    // repeated only for a new record with a drawn code and outside any transaction; within a
    // caller's transaction it runs once and a collision goes up to the caller.
    auto save = [&] {
        if (auto refusal = masters::saveMaster(employeeMaster(), r, oldCode, options))
            throw db::Error(refusal->message);
    };
    // A proposal another station saved first is drawn again.
    if (oldCode.isEmpty() && options.drawCode && !db::inTransaction())
        db::retryOnCollision(save);
    else
        save();
}

// Gives each pay record of the employee a number made from the new code. The rows are found by the
// old code, so this must run while 發薪資料 still holds it; only the pay number is updated here, not
// the code column.
void RenumberPayRecords(const QString& oldCode, const QString& newCode) {
    struct Pay {
        QString number, month;
    };
    // All rows are collected before the first update, so the loop below doesn't change the table
    // while a query is still reading it.
    QVector<Pay> pays;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "薪資單號", "薪資月份" FROM "發薪資料" WHERE "員工代號" = ?)"),
                           {oldCode});
    while (q.next())
        pays.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    const QString prefix = QStringLiteral("薪");
    for (const Pay& p : pays) {
        // The number is month plus code: with month 11305, changing A01 to B01 turns 11305A01 into
        // 11305B01, and voucher 薪11305A01 into 薪11305B01.
        const QString number = p.month + newCode;
        db::exec(QStringLiteral(R"(UPDATE "發薪資料" SET "薪資單號" = ? WHERE "薪資單號" = ?)"), {number, p.number});
        // The salary voucher follows its pay record under its own date.
        const std::optional<accounting::StoredVoucher> v = accounting::ReadPostedVoucher(prefix + p.number);
        // The voucher was read under its old number to learn its date; where none was found, an
        // empty date is passed.
        accounting::RekeyVoucher(prefix + p.number, prefix + number, v ? v->date : QString());
    }
}

void DeleteEmployee(const QString& code) {
    masters::removeMaster(employeeMaster(), code);
}

EmployeeMarks ReadEmployeeMarks(const QString& code) {
    const QString c = code.trimmed();
    // One row is enough to answer, hence LIMIT 1; a valid value means a row was found. The table
    // name can't be a bound argument, so it is quoted into the text.
    auto has = [&c](const char* table) {
        return db::scalar(QStringLiteral(R"(SELECT 1 FROM %1 WHERE "員工代號" = ? LIMIT 1)")
                              .arg(db::ident(QString::fromUtf8(table))),
                          {c})
            .isValid();
    };
    EmployeeMarks m;
    m.education = has("員工學歷");
    m.experience = has("員工經歷");
    m.annualLeave = has("員工特休");
    m.family = has("員工家庭");
    m.salaryChanges = has("員工調薪");
    QStringList columns;
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("\"加保日期%1\"").arg(i);
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("\"加保金額%1\"").arg(i);
    columns << QStringLiteral("\"勞健保轉出日\"");
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1 FROM "員工資料" WHERE "員工代號" = ?)").arg(columns.join(QStringLiteral(", "))),
        {c});
    // Stops at the first column that isn't blank. Amounts count by their text here, which fits
    // SaveInsurance: it stores an amount of 0 as NULL, so a saved zero sets no mark.
    if (q.next())
        for (int i = 0; i < columns.size() && !m.insurance; ++i)
            m.insurance = !q.value(i).toString().trimmed().isEmpty();
    return m;
}

// Positions 0 to 5 are dates, 6 to 11 amounts and 12 the transfer-out date. isAmount and the
// choice of message in CheckInsurance rely on these numbers, and value lists are passed around
// without column names, so the order can't change alone.
QStringList InsuranceColumns() {
    QStringList columns;
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("加保日期%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        columns << QStringLiteral("加保金額%1").arg(i);
    columns << QStringLiteral("勞健保轉出日");
    return columns;
}

namespace {

bool isAmount(int i) {
    return i >= 6 && i < 12;
}

std::optional<QStringList> readInsurance(const QString& code, bool locked) {
    QStringList quoted;
    for (const QString& c : InsuranceColumns())
        quoted << db::ident(c);
    // With `locked` the row is held for update, which is of use only inside an open transaction.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM "員工資料" WHERE "員工代號" = ?)")
                                   .arg(quoted.join(QStringLiteral(", "))) +
                               (locked ? db::forUpdate() : QString()),
                           {code.trimmed()});
    if (!q.next()) return std::nullopt;
    QStringList values;
    // Trimmed on every read, so the loaded copy and the later one differ only where the content
    // does, not by padding.
    for (int i = 0; i < quoted.size(); ++i)
        values << core::TrimmedText(q.value(i));
    return values;
}

} // namespace

std::optional<QStringList> ReadInsurance(const QString& code) {
    return readInsurance(code, false);
}

// Returns the first refusal in column order, or nullopt when all pass. The list must have all 13
// entries, since dates are padded in place through values[i]; amounts are left as typed.
std::optional<masters::Refusal> CheckInsurance(QStringList& values) {
    const QStringList columns = InsuranceColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (isAmount(i)) {
            try {
                core::StrictNumber(values.value(i), columns[i], core::Negative::Refused);
            } catch (const core::AmountRefused& e) {
                return masters::Refusal{columns[i], e.message(), false};
            }
            continue;
        }
        // Padding comes before the check, so the form that is checked is also the one the caller
        // goes on to save.
        core::PadRocDate(values[i], 7);
        if (core::CheckRocDate(values[i].trimmed()) == 0) continue;
        return masters::Refusal{columns[i],
                                i < 6 ? QStringLiteral("「加保日期」輸入錯誤!") : QStringLiteral("「勞健保轉出日」輸入錯誤!"),
                                true};
    }
    return std::nullopt;
}

void SaveInsurance(const QString& code, const QStringList& values, const std::optional<QStringList>& asLoaded) {
    db::Transaction tx;
    // Reading with the lock, comparing and writing share one transaction, so no other station can
    // change the row between the comparison and the update.
    const std::optional<QStringList> now = readInsurance(code, true);
    if (!now) {
        if (asLoaded) throw db::StaleRecord(masters::RowGoneMessage());
        return; // no such employee when the dialog opened either: nothing to write
    }
    // All 13 texts are compared, so a change to a single date elsewhere refuses the whole save.
    // Without a loaded copy there is nothing to compare and the values are written as they are.
    if (asLoaded && *now != *asLoaded) throw db::StaleRecord();
    const QStringList columns = InsuranceColumns();
    QStringList sets;
    QVariantList args;
    for (int i = 0; i < columns.size(); ++i) {
        sets << db::ident(columns[i]) + QStringLiteral(" = ?");
        const QString v = values.value(i).trimmed();
        if (!isAmount(i)) {
            args << v;
            continue;
        }
        // The boxes take digits only.
        const double amount = core::StrictNumber(v, columns[i], core::Negative::Refused);
        args << (amount == 0 ? QVariant() : QVariant(core::AmountText(amount))); // 0: no value
    }
    // The code comes last, after the 13 values, because its placeholder stands in the WHERE
    // clause.
    args << code.trimmed();
    db::exec(QStringLiteral(R"(UPDATE "員工資料" SET %1 WHERE "員工代號" = ?)").arg(sets.join(QStringLiteral(", "))),
             args);
    tx.commit();
}

// Expects the order of InsuranceColumns(). An amount marks only when it isn't 0, a date as soon as
// it isn't blank; an empty list gives false.
bool InsuranceMarked(const QStringList& values) {
    for (int i = 0; i < values.size(); ++i)
        if (isAmount(i) ? core::LeadingNumber(values[i]) != 0 : !values[i].trimmed().isEmpty()) return true;
    return false;
}

} // namespace payroll
