#include "masters/customer_store.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "masters/roster_filter.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace masters {

namespace {

const QString kTable = QStringLiteral("\"客戶資料\"");

QString* fieldOf(Customer& c, int i) {
    QString* fields[] = {&c.客戶代號, &c.客戶簡稱, &c.客戶全銜,  &c.建檔日期,  &c.收款方式,  &c.負責人,
                         &c.聯絡人,   &c.發票稅率, &c.電話1,     &c.電話2,     &c.結帳日,    &c.行動電話,
                         &c.傳真號碼, &c.統一編號, &c.郵遞區號,  &c.通訊地址,  &c.送貨地址1, &c.送貨地址2,
                         &c.送貨地址3, &c.EMAIL,   &c.備註,      &c.排序,      &c.現金折扣率, &c.公司};
    return fields[i];
}
const QString& fieldOf(const Customer& c, int i) {
    return *fieldOf(const_cast<Customer&>(c), i);
}

QString trimmedText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

const QStringList& CustomerColumns() {
    static const QStringList columns{
        QStringLiteral("客戶代號"),  QStringLiteral("客戶簡稱"),  QStringLiteral("客戶全銜"),
        QStringLiteral("建檔日期"),  QStringLiteral("收款方式"),  QStringLiteral("負責人"),
        QStringLiteral("聯絡人"),    QStringLiteral("發票稅率"),  QStringLiteral("電話1"),
        QStringLiteral("電話2"),     QStringLiteral("結帳日"),    QStringLiteral("行動電話"),
        QStringLiteral("傳真號碼"),  QStringLiteral("統一編號"),  QStringLiteral("郵遞區號"),
        QStringLiteral("通訊地址"),  QStringLiteral("送貨地址1"), QStringLiteral("送貨地址2"),
        QStringLiteral("送貨地址3"), QStringLiteral("EMAIL"),     QStringLiteral("備註"),
        QStringLiteral("排序"),      QStringLiteral("現金折扣率"), QStringLiteral("公司")};
    return columns;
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

QStringList CustomerCodes() {
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"客戶代號\" FROM %1 ORDER BY \"客戶代號\"").arg(kTable));
    QStringList codes;
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

QString NewestCustomerCode() {
    return trimmedText(db::scalar(QStringLiteral("SELECT MAX(\"客戶代號\") FROM %1").arg(kTable)));
}

bool ReadCustomer(const QString& code, Customer& out) {
    QStringList cols;
    for (const QString& c : CustomerColumns())
        cols << db::ident(c);
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE \"客戶代號\" = ?").arg(cols.join(u','), kTable), {code.trimmed()});
    if (!q.next()) return false;
    out = Customer();
    for (int i = 0; i < cols.size(); ++i)
        *fieldOf(out, i) = trimmedText(q.value(i));
    out.發票稅率 = q.value(7).isNull() ? QString() : NumberText(q.value(7).toDouble());
    out.現金折扣率 = NumberText(LeadingNumber(out.現金折扣率));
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

QString NewCustomerCode() {
    const QString highest = NewestCustomerCode();
    if (highest.isEmpty()) return {};
    int first = 0;
    while (first < highest.size() && !highest[first].isDigit())
        ++first;
    if (first == highest.size()) return highest; // no serial to continue
    const QString prefix = highest.left(first);
    // Serials compare by number, so C1000 counts above C999 although it sorts before it.
    int digits = 0;
    while (first + digits < highest.size() && highest[first + digits].isDigit())
        ++digits;
    const QString next = NextSerialCodeIn(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), prefix, digits);
    // A highest code with letters after its digits (A12B) is not a serial of its own:
    // continue its leading number when no pure serial of the prefix is higher.
    if (first + digits < highest.size()) {
        const qulonglong n = highest.mid(first, digits).toULongLong() + 1;
        const QString own = prefix + QString::number(n).rightJustified(highest.size() - first, u'0');
        const QString nextDigits = next.mid(prefix.size());
        if (nextDigits.toULongLong() < n) return own;
    }
    return next;
}

double LeadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
    const auto m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString NumberText(double value) {
    return QString::number(value, 'g', 15);
}

SaveRefusal CheckCustomer(Customer& c) {
    if (c.建檔日期.size() == 6) core::PadRocDate(c.建檔日期, 7);
    if (c.客戶代號.trimmed().isEmpty() || c.客戶簡稱.trimmed().isEmpty() || c.客戶全銜.trimmed().isEmpty())
        return {QStringLiteral("「客戶代號」、「客戶簡稱」、「客戶全銜」欄位不可為空白!"), QStringLiteral("錯誤"), {}};
    if (LeadingNumber(c.現金折扣率) == 0)
        return {QStringLiteral("「現金折扣率」欄位不可為 0 !"), QStringLiteral("錯誤"),
                QStringLiteral("txt現金折扣率")};
    if (core::CheckRocDate(c.建檔日期) == 9)
        return {QStringLiteral("「建檔日期」日期輸入錯誤!"), QStringLiteral("錯誤"), QStringLiteral("txt建檔日期"),
                true};
    return {};
}

void SaveCustomer(const Customer& c, const QString& oldCode, bool codeChanged) {
    const QString newCode = c.客戶代號.trimmed();
    QVariantList values;
    for (int i = 0; i < CustomerColumns().size(); ++i)
        values << fieldOf(c, i).trimmed();
    values[7] = LeadingNumber(c.發票稅率);
    values[22] = NumberText(LeadingNumber(c.現金折扣率));

    db::Transaction tx;
    if (oldCode.isEmpty()) {
        QStringList cols, marks;
        for (const QString& col : CustomerColumns()) {
            cols << db::ident(col);
            marks << QStringLiteral("?");
        }
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(kTable, cols.join(u','), marks.join(u',')),
                 values);
    } else {
        if (codeChanged) CarryCodeChange(CustomerCodeCarriers(), oldCode, newCode);
        CarryCodeChange(CustomerNameCarriers(), oldCode, newCode, c.客戶簡稱.trimmed());
        QStringList sets;
        for (const QString& col : CustomerColumns())
            sets << db::ident(col) + QStringLiteral(" = ?");
        values << oldCode;
        QSqlQuery q = db::exec(
            QStringLiteral("UPDATE %1 SET %2 WHERE \"客戶代號\" = ?").arg(kTable, sets.join(u',')), values);
        if (q.numRowsAffected() == 0)
            throw db::Error(QStringLiteral("此筆客戶資料已不存在!"));
    }
    tx.commit();
}

void DeleteCustomer(const QString& code) {
    db::Transaction tx;
    const QString caption = CustomerInUseCaption(code);
    if (!caption.isEmpty())
        throw db::Error(caption + QStringLiteral("中\r\n包含此筆相關資料, 故無法刪除資料!"));
    for (const char* table : {"客戶資料", "客戶銀行資料", "客戶請款說明", "請款銷帳單"})
        db::exec(QStringLiteral("DELETE FROM %1 WHERE \"客戶代號\" = ?").arg(db::ident(QString::fromUtf8(table))),
                 {code});
    tx.commit();
}

db::ListRows QueryCustomers(int condition, const QString& text) {
    static const char* tested[] = {"客戶代號", "客戶簡稱", "電話1", "統一編號", "通訊地址", "結帳日"};
    RosterFilter f;
    const QString t = text.trimmed();
    if (condition >= 0 && condition < 6) {
        if (condition == 5)
            f.startsWith(QString::fromUtf8(tested[condition]), t);
        else
            f.contains(QString::fromUtf8(tested[condition]), t);
    }
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"客戶代號\", \"客戶簡稱\", \"聯絡人\", \"電話1\" AS \"聯絡電話\", \"傳真號碼\", "
                       "\"行動電話\", \"統一編號\", \"客戶代號\" AS \"H客戶代號\" FROM %1%2 ORDER BY \"客戶代號\"")
            .arg(kTable, f.sql()),
        f.args());
    return db::ListRows::fromQuery(q);
}

const QVector<int>& QueryColumnWidths() {
    static const QVector<int> widths{1300, 1400, 1300, 1600, 1600, 1500, 1200, 0};
    return widths;
}

namespace {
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
    return {QStringLiteral("SELECT * FROM %1%2 ORDER BY %3").arg(kTable, f.sql(), orderBy), f.args()};
}

int CountRoster(const RosterFilterTexts& t) {
    const RosterFilter f = rosterFilter(t);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(kTable, f.sql()), f.args()).toInt();
}

QString RosterCompanyName() {
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"公司名稱\" FROM \"公司基本資料\""));
    if (!q.next()) throw db::Error(QStringLiteral("公司基本資料沒有任何資料!"));
    return trimmedText(q.value(0));
}

QStringList CustomerBanks(const QString& code) {
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"銀行名稱\" FROM \"客戶銀行資料\" WHERE \"客戶代號\" = ? ORDER BY \"序\""), {code});
    QStringList names;
    while (q.next())
        names << trimmedText(q.value(0));
    return names;
}

void SaveCustomerBanks(const QString& code, const QStringList& names) {
    db::Transaction tx;
    db::exec(QStringLiteral("DELETE FROM \"客戶銀行資料\" WHERE \"客戶代號\" = ?"), {code});
    int seq = 0;
    for (const QString& name : names)
        db::exec(QStringLiteral("INSERT INTO \"客戶銀行資料\" (\"客戶代號\", \"銀行名稱\", \"序\") VALUES (?, ?, ?)"),
                 {code, name.trimmed(), ++seq});
    tx.commit();
}

} // namespace masters
