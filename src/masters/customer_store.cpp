/*
 * Keeps the customer master: reading, checking, numbering, saving and deleting customers, their
 * bank list, and the queries behind the search list and the rosters. A Customer is handled as a
 * row of texts by position, so fieldOf and CustomerColumns have to agree on the order.
 * CheckCustomer returns refusals to be shown, while saveCustomerOnce repeats the control character
 * and number checks itself by throwing. Changing an existing customer, deleting it and replacing
 * its banks take the customer's lock first, inside the transaction that writes.
 */
#include "masters/customer_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/customer_lock.h"
#include "masters/roster_filter.h"

#include <QSqlQuery>

namespace masters {

namespace {

const QString kTable = QStringLiteral("\"客戶資料\"");
const QString kMaster = QStringLiteral("客戶資料");

// Position i here must be the column at i in CustomerColumns(), 0 to 23; i is not range checked. A
// new column goes into both lists at the same place, and positions 0, 7 and 22 (code, tax rate,
// discount) are used as bare numbers further down.
QString* fieldOf(Customer& c, int i) {
    QString* fields[] = {&c.客戶代號,  &c.客戶簡稱, &c.客戶全銜, &c.建檔日期, &c.收款方式,   &c.負責人,
                         &c.聯絡人,    &c.發票稅率, &c.電話1,    &c.電話2,    &c.結帳日,     &c.行動電話,
                         &c.傳真號碼,  &c.統一編號, &c.郵遞區號, &c.通訊地址, &c.送貨地址1,  &c.送貨地址2,
                         &c.送貨地址3, &c.EMAIL,    &c.備註,     &c.排序,     &c.現金折扣率, &c.公司};
    return fields[i];
}
// The cast lets one list of members serve both overloads; the result is const again, so nothing is
// written through it.
const QString& fieldOf(const Customer& c, int i) {
    return *fieldOf(const_cast<Customer&>(c), i);
}

} // namespace

QString& CustomerField(Customer& c, int index) {
    return *fieldOf(c, index);
}

const QStringList& CustomerColumns() {
    static const QStringList columns{
        QStringLiteral("客戶代號"),  QStringLiteral("客戶簡稱"),   QStringLiteral("客戶全銜"),
        QStringLiteral("建檔日期"),  QStringLiteral("收款方式"),   QStringLiteral("負責人"),
        QStringLiteral("聯絡人"),    QStringLiteral("發票稅率"),   QStringLiteral("電話1"),
        QStringLiteral("電話2"),     QStringLiteral("結帳日"),     QStringLiteral("行動電話"),
        QStringLiteral("傳真號碼"),  QStringLiteral("統一編號"),   QStringLiteral("郵遞區號"),
        QStringLiteral("通訊地址"),  QStringLiteral("送貨地址1"),  QStringLiteral("送貨地址2"),
        QStringLiteral("送貨地址3"), QStringLiteral("EMAIL"),      QStringLiteral("備註"),
        QStringLiteral("排序"),      QStringLiteral("現金折扣率"), QStringLiteral("公司")};
    return columns;
}

const MasterDescription& CustomerMaster() {
    static const MasterDescription d = [] {
        MasterDescription m;
        m.objectName = QStringLiteral("frm客戶管理系統");
        m.caption = QStringLiteral("客戶管理系統");
        m.table = kMaster;
        m.keyColumn = QStringLiteral("客戶代號");
        m.keyCaption = QStringLiteral("客戶代號");
        m.nameColumn = QStringLiteral("客戶簡稱");
        for (const QString& c : CustomerColumns())
            m.fields << MasterField{c};
        m.refusalText = QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!");
        m.newCodeErrorTitle = QStringLiteral("取得客戶代號流水號錯誤");
        m.code = {.digitlessAsIs = true, .continuesLetterTail = true};
        m.conditions = {
            {"客戶代號", "客戶代號", 10}, {"客戶簡稱", "客戶簡稱", 20},
            {"電話1", "聯絡電話", 19},    {"統一編號", "統一編號", 14},
            {"通訊地址", "通訊地址", 20}, {"結帳日", "結 帳 日", 2, Match::Prefix},
        };
        m.listColumns = {
            {"客戶代號", 1300}, {"客戶簡稱", 1400}, {"聯絡人", 1300},   {"電話1", 1600, "聯絡電話"},
            {"傳真號碼", 1600}, {"行動電話", 1500}, {"統一編號", 1200}, {"客戶代號", 0, "H客戶代號"},
        };
        return m;
    }();
    return d;
}

Customer NewCustomerDefaults(const QString& todayRoc) {
    Customer c;
    c.建檔日期 = todayRoc;
    c.發票稅率 = QStringLiteral("5");
    c.結帳日 = QStringLiteral("31");
    c.現金折扣率 = QStringLiteral("100");
    c.公司 = QStringLiteral("1");
    return c;
}

// Leaves out as it was when no customer has the code. Values come back as text in one settled
// form, which the save relies on when it compares the stored customer with the loaded one.
bool ReadCustomer(const QString& code, Customer& out) {
    QStringList cols;
    for (const QString& c : CustomerColumns())
        cols << db::ident(c);
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE \"客戶代號\" = ?").arg(cols.join(u','), kTable),
                 {code.trimmed()});
    if (!q.next()) return false;
    out = Customer();
    for (int i = 0; i < cols.size(); ++i)
        *fieldOf(out, i) = core::TrimmedText(q.value(i));
    out.發票稅率 = q.value(7).isNull() ? QString() : core::AmountText(q.value(7).toDouble());
    out.現金折扣率 = core::AmountText(core::LeadingNumber(out.現金折扣率));
    return true;
}

bool CustomerHasBanks(const QString& code) {
    return db::scalar(QStringLiteral("SELECT 1 FROM \"客戶銀行資料\" WHERE \"客戶代號\" = ? LIMIT 1"), {code})
        .isValid();
}

bool CustomerHasBillingNotes(const QString& code) {
    return db::scalar(QStringLiteral("SELECT 1 FROM \"客戶請款說明\" WHERE \"客戶代號\" = ? LIMIT 1"), {code})
        .isValid();
}

// Proposes a code without reserving it; a save with drawCode draws again inside its own
// transaction.
QString NewCustomerCode() {
    return proposeMasterCode(CustomerMaster());
}

namespace {
// A field holding a control character no box takes (a NUL breaks the database and the roster
// workbook): what another way than the customer window brought is refused too.
std::optional<Refusal> controlCharacterIn(const Customer& c) {
    QVariantList values;
    for (int i = 0; i < CustomerColumns().size(); ++i)
        values << fieldOf(c, i);
    if (const auto column = db::controlCharacterColumn(kMaster, CustomerColumns(), values))
        return Refusal{*column, db::controlCharacterMessage(*column)};
    return std::nullopt;
}
} // namespace

// Changes c as well as checking it: a six-digit date such as 990815 is padded to seven, the form
// RosterDateText cuts by position. The first failed check ends it, and nullopt means nothing was
// refused.
std::optional<Refusal> CheckCustomer(Customer& c) {
    if (c.建檔日期.size() == 6) core::PadRocDate(c.建檔日期, 7);
    if (auto refusal = controlCharacterIn(c)) return refusal;
    if (c.客戶代號.trimmed().isEmpty() || c.客戶簡稱.trimmed().isEmpty() || c.客戶全銜.trimmed().isEmpty())
        return Refusal{{}, QStringLiteral("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!")};
    // Read whole, as the save reads them: "1.2.3" is no rate.
    double discount = 0;
    try {
        core::StrictNumber(c.發票稅率, QStringLiteral("發票稅率"), core::Negative::Refused);
    } catch (const core::AmountRefused& e) {
        return Refusal{QStringLiteral("發票稅率"), e.message()};
    }
    try {
        discount = core::StrictNumber(c.現金折扣率, QStringLiteral("現金折扣率"), core::Negative::Refused);
    } catch (const core::AmountRefused& e) {
        return Refusal{QStringLiteral("現金折扣率"), e.message()};
    }
    // Zero is not negative and so gets past StrictNumber; it is turned away here for the discount
    // alone, and a tax rate of 0 is accepted.
    if (discount == 0)
        return Refusal{QStringLiteral("現金折扣率"), QStringLiteral("「現金折扣率」欄位不可為 0 !")};
    if (core::CheckRocDate(c.建檔日期) == 9)
        return Refusal{QStringLiteral("建檔日期"), QStringLiteral("「建檔日期」日期輸入錯誤!"), true};
    return std::nullopt;
}

namespace {
// values must follow CustomerColumns() in order and number. The statement text is built once, on
// the first call.
void insertCustomerRow(const QVariantList& values) {
    static const QString sql = [] {
        QStringList cols, marks;
        for (const QString& col : CustomerColumns()) {
            cols << db::ident(col);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(kTable, cols.join(u','), marks.join(u','));
    }();
    db::exec(sql, values);
}
} // namespace

// Opens no transaction, so a caller can add many customers in one of its own. The tax rate is
// taken from its leading number, where the save reads it strictly.
void AppendCustomer(const Customer& c) {
    QVariantList values;
    for (int i = 0; i < CustomerColumns().size(); ++i)
        values << fieldOf(c, i).trimmed();
    values[7] = core::LeadingNumber(c.發票稅率);
    insertCustomerRow(values);
}

namespace {

// One attempt at a save, fit to be run again because it works on copies and leaves c alone. An
// empty oldCode means a new customer; otherwise it locks, reads, compares, carries the code change
// and then updates, all before one commit.
Customer saveCustomerOnce(const Customer& c, const QString& oldCode, const Customer* asLoaded,
                          bool drawCode) {
    if (const auto refusal = controlCharacterIn(c)) throw db::Error(refusal->message);
    QVariantList values;
    for (int i = 0; i < CustomerColumns().size(); ++i)
        values << fieldOf(c, i).trimmed();
    // Both boxes take digits and a point only.
    values[7] = core::StrictNumber(c.發票稅率, QStringLiteral("發票稅率"), core::Negative::Refused);
    values[22] = core::AmountText(
        core::StrictNumber(c.現金折扣率, QStringLiteral("現金折扣率"), core::Negative::Refused));

    db::Transaction tx;
    if (oldCode.isEmpty()) {
        // Drawn inside the transaction, in place of whatever code c carries.
        if (drawCode) values[0] = NewCustomerCode();
        insertCustomerRow(values);
    } else {
        // A code or tax-rate change rewrites what the customer's ledger is read by.
        LockCustomers({oldCode, values[0].toString()});
        // Read after the lock, so no other save of this customer can slip in between the
        // comparison and the update. Without asLoaded just the customer's existence is checked.
        Customer stored;
        if (!ReadCustomer(oldCode, stored)) throw db::StaleRecord(QStringLiteral("此筆客戶資料已不存在!"));
        if (asLoaded && stored != *asLoaded) throw db::StaleRecord();
        CarryCodeChange(CarriersOf(kMaster), oldCode, values[0].toString(), c.客戶簡稱.trimmed());
        QStringList sets;
        for (const QString& col : CustomerColumns())
            sets << db::ident(col) + QStringLiteral(" = ?");
        // One value more than there are columns: it binds the WHERE, and it is the old code
        // because the row is still stored under that until this statement runs.
        values << oldCode;
        db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE \"客戶代號\" = ?").arg(kTable, sets.join(u',')),
                 values);
    }
    // Read back before the commit so the caller gets the customer as stored, in the form a later
    // save compares as asLoaded.
    Customer saved;
    ReadCustomer(values[0].toString(), saved);
    tx.commit();
    return saved;
}

} // namespace

// Inside a caller's transaction there is a single attempt: a rerun from here could not repeat what
// the caller had already done in it.
Customer SaveCustomer(const Customer& c, const QString& oldCode, const Customer* asLoaded, bool drawCode) {
    // A drawn code another station took first, or a deadlock, runs the save again.
    if (db::inTransaction()) return saveCustomerOnce(c, oldCode, asLoaded, drawCode);
    return db::retryOnCollision([&] { return saveCustomerOnce(c, oldCode, asLoaded, drawCode); });
}

void DeleteCustomer(const QString& code) {
    // Under the customer's lock: a save of one of its documents under way finishes
    // first and the delete sees it; one that comes after finds the customer gone.
    db::Transaction tx;
    LockCustomers({code});
    removeMaster(CustomerMaster(), code);
    tx.commit();
}

db::ListRows QueryCustomers(int condition, const QString& text) {
    return queryMasters(CustomerMaster(), condition, text);
}

const QVector<int>& QueryColumnWidths() {
    static const QVector<int> widths = [] {
        QVector<int> w;
        for (const MasterListColumn& c : CustomerMaster().listColumns)
            w << c.width;
        return w;
    }();
    return widths;
}

namespace {
// The one filter behind both the roster query and its count, so the two agree on the customers.
// Code 0000 is left out whatever the user asks for.
RosterFilter rosterFilter(const RosterFilterTexts& t) {
    RosterFilter f;
    f.between(QStringLiteral("客戶代號"), t.rangeFrom, t.rangeTo)
        .contains(QStringLiteral("客戶簡稱"), t.shortName)
        .containsAny({QStringLiteral("郵遞區號"), QStringLiteral("通訊地址")}, t.address)
        .startsWith(QStringLiteral("結帳日"), t.closingDay)
        .notEqual(QStringLiteral("客戶代號"), QStringLiteral("0000"));
    return f;
}
} // namespace

SqlAndArgs CustomerRosterQuery(const RosterFilterTexts& t, const QString& order) {
    const RosterFilter f = rosterFilter(t);
    QString orderBy = QStringLiteral("\"客戶代號\"");
    if (order == QStringLiteral("排序"))
        orderBy = QStringLiteral("\"排序\", \"客戶簡稱\"");
    else if (order == QStringLiteral("排序代號"))
        orderBy = QStringLiteral("\"排序\", \"客戶代號\"");
    // The table and the filter's SQL stand side by side, so the filter has to bring its own
    // leading blank. An order other than the two tested above leaves the rows in code order.
    return {QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(kTable, f.sql(), orderBy), f.args()};
}

int CountRoster(const RosterFilterTexts& t) {
    const RosterFilter f = rosterFilter(t);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(kTable, f.sql()), f.args()).toInt();
}

QString RosterCompanyName() {
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"公司名稱\" FROM \"公司基本資料\""));
    if (!q.next()) throw db::Error(QStringLiteral("公司基本資料沒有任何資料!"));
    return core::TrimmedText(q.value(0));
}

QStringList CustomerBanks(const QString& code) {
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"銀行名稱\" FROM \"客戶銀行資料\" WHERE \"客戶代號\" = ? ORDER BY \"序\""),
        {code});
    QStringList names;
    while (q.next())
        names << core::TrimmedText(q.value(0));
    return names;
}

// Replaces the whole list: the old rows are deleted and the names inserted in the order given,
// three names getting 序 1, 2 and 3. The transaction is opened first because the lock throws
// without one, and if an insert throws, commit() is not reached.
void SaveCustomerBanks(const QString& code, const QStringList& names) {
    db::Transaction tx;
    // The banks go with a customer that is there.
    LockCustomersOfRow(kMaster, QStringLiteral("客戶代號"), {}, {code})
        .require({code}, QStringLiteral("客戶銀行資料"));
    db::exec(QStringLiteral("DELETE FROM \"客戶銀行資料\" WHERE \"客戶代號\" = ?"), {code});
    int seq = 0;
    for (const QString& name : names)
        db::exec(QStringLiteral(
                     "INSERT INTO \"客戶銀行資料\" (\"客戶代號\", \"銀行名稱\", \"序\") VALUES (?, ?, ?)"),
                 {code, name.trimmed(), ++seq});
    tx.commit();
}

} // namespace masters
