/*
 * Loads, saves and deletes pay records, and gathers what a new one starts from: employee rates,
 * overtime, lateness and leave sums, default dates and accounts. One field table drives reading
 * and writing, so a PayRecord is a map from column name to text in both directions. Saving and
 * deleting each change the pay row and its accounting voucher in a single transaction, so neither
 * stays without the other. The voucher key is a fixed prefix plus the pay number, which is itself
 * the pay date plus the employee code.
 */
#include "payroll/pay_store.h"

#include "accounting/ledger_store.h"
#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/locks.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "payroll/attendance_store.h"
#include "payroll/pay_rules.h"

#include <QSqlQuery>

namespace payroll {

namespace {

// The number flag decides how a column is converted: through NumberText when read, and through
// StrictNumberText and NumberOf when saved. Other columns are trimmed text.
struct PayFieldDef {
    const char* name;
    bool number;
};
// Each name is at once a database column and a PayRecord key. An entry added here joins the
// SELECT, the INSERT and the stale check together, so the column must exist in the table first.
const PayFieldDef kPayFieldDefs[] = {
    {"薪資單號", false},   {"薪資月份", false},     {"員工代號", false}, {"日月薪", false},
    {"應到天數", true},    {"實到天數", true},      {"本薪", true},      {"加項1", false},
    {"加項1元", true},     {"加項2", false},        {"加項2元", true},   {"全勤獎金", true},
    {"加班費1時", true},   {"加班費1單", false},    {"加班費1元", true}, {"加班費2時", true},
    {"加班費2單", false},  {"加班費2元", true},     {"職務加給", true},  {"其他加項", true},
    {"勞保費", true},      {"健保費", true},        {"所得稅", true},    {"事假1", true},
    {"事假2", true},       {"病假1", true},         {"病假2", true},     {"特休", true},
    {"減項1", false},      {"減項1元", true},       {"減項2", false},    {"減項2元", true},
    {"遲到扣款1", true},   {"遲到扣款2", true},     {"遲到扣款3", false}, {"曠職1", true},
    {"曠職2", true},       {"借支", true},          {"其他減項", true},  {"加項合計", true},
    {"減項合計", true},    {"實發金額", true},      {"備註", false},     {"傳票日期", false},
    {"借方會計科目", false}, {"借方科目名稱", false}, {"貸方會計科目", false}, {"貸方科目名稱", false}};

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QStringList& PayRecordFields() {
    static const QStringList fields = [] {
        QStringList out;
        for (const PayFieldDef& f : kPayFieldDefs)
            out << QString::fromUtf8(f.name);
        return out;
    }();
    return fields;
}

bool IsPayNumberField(const QString& field) {
    for (const PayFieldDef& f : kPayFieldDefs)
        if (field == QString::fromUtf8(f.name)) return f.number;
    // An unknown name counts as text.
    return false;
}

namespace {

// Serves both the plain read and the locking read of a save. Both give the same text for the same
// stored value, so a record read here earlier can be compared with a later read field by field.
std::optional<PayRecord> readPayRecord(const QString& payNumber, bool forUpdate) {
    QStringList cols;
    for (const QString& f : PayRecordFields())
        cols << db::ident(f);
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1 FROM "發薪資料" WHERE "薪資單號" = ?)").arg(cols.join(QStringLiteral(", "))) +
            (forUpdate ? db::forUpdate() : QString()),
        {payNumber.trimmed()});
    if (!q.next()) return std::nullopt;
    PayRecord r;
    for (int i = 0; i < PayRecordFields().size(); ++i) {
        const QString& f = PayRecordFields()[i];
        const QVariant v = q.value(i);
        // A null stays an empty text even in a number column, so it isn't turned into a zero that
        // was never stored.
        if (v.isNull())
            r.insert(f, QString());
        else if (IsPayNumberField(f))
            r.insert(f, NumberText(db::val(v)));
        else
            r.insert(f, v.toString().trimmed());
    }
    return r;
}

} // namespace

std::optional<PayRecord> ReadPayRecord(const QString& payNumber) {
    return readPayRecord(payNumber, false);
}

// The cells follow the order of EmployeeRowColumns, which RatesOf relies on when it picks rates by
// position.
std::optional<EmployeeRow> EmployeeByCode(const QString& code) {
    QStringList cols;
    for (const QString& c : EmployeeRowColumns())
        cols << db::ident(c);
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT %1 FROM "員工資料" WHERE "員工代號" = ?)").arg(cols.join(QStringLiteral(", "))),
        {code.trimmed()});
    if (!q.next()) return std::nullopt;
    EmployeeRow r;
    for (int i = 0; i < cols.size(); ++i)
        r.cells << core::TrimmedText(q.value(i));
    return r;
}

db::RecordOrder PayRecordOrder() {
    return {QStringLiteral("發薪資料"), QStringLiteral("薪資單號")};
}

// Only rows whose pay month equals payDate as passed are counted; without such rows a sum stays at
// its starting value. The results are minutes, which OvertimeQuantity can turn into the unit of
// the record.
OvertimeLatenessMinutes SumOvertimeAndLateness(const QString& employeeCode, const QString& payDate) {
    const QVariantList args{employeeCode, payDate};
    // Row by row on the digits: the database would sum them in doubles.
    const auto sum = [&](const QString& sql) {
        core::ExactSum s;
        QSqlQuery q = db::exec(sql, args);
        while (q.next())
            s.addStored(q.value(0));
        return s.value();
    };
    OvertimeLatenessMinutes m;
    m.overtime =
        sum(QStringLiteral(R"(SELECT "加班時間" FROM "加班資料" WHERE "員工代號" = ? AND "發薪月份" = ?)"));
    m.lateness =
        sum(QStringLiteral(R"(SELECT "遲到時間" FROM "遲到資料" WHERE "員工代號" = ? AND "發薪月份" = ?)"));
    return m;
}

// Adds up one employee's leave for one pay date, by kind. Absence has a sum of its own because
// DaysPresent takes off personal, sick and annual leave but not absence.
LeaveSums SumLeave(const QString& employeeCode, const QString& payDate) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "請假類別", "請假工時1", "請假工時2"
        FROM "請假資料" WHERE "員工代號" = ? AND "發薪月份" = ?)"),
                           {employeeCode, payDate});
    LeaveSums s;
    while (q.next()) {
        const QString kind = q.value(0).toString().trimmed();
        LeaveTime* t = nullptr;
        if (kind == QStringLiteral("事假"))
            t = &s.personal;
        else if (kind == QStringLiteral("病假"))
            t = &s.sick;
        else if (kind == QStringLiteral("曠職"))
            t = &s.absence;
        else if (IsAnnualLeave(kind))
            t = &s.annual;
        // A row of another leave kind counts towards nothing.
        if (!t) continue;
        // Days and hours are summed apart and hours are not carried into days. LeaveQuantity
        // divides the hour total by 8 later, so rounding happens once per kind and not once per
        // row.
        t->days += core::Exact::stored(q.value(1));
        t->hours += core::Exact::stored(q.value(2));
    }
    return s;
}

QString PayRecordGoneMessage() {
    return QStringLiteral("此筆薪資資料已被其他使用者刪除, 請重新讀取!");
}

void DeletePayRecord(const QString& payNumber) {
    const QString number = payNumber.trimmed();
    db::Transaction tx;
    QSqlQuery q = db::exec(QStringLiteral(R"(DELETE FROM "發薪資料" WHERE "薪資單號" = ?)"), {number});
    // No row deleted means the record is already gone. The throw comes before the voucher is
    // touched and before the commit.
    if (q.numRowsAffected() <= 0) throw db::StaleRecord(PayRecordGoneMessage());
    // Only this record's voucher and its own lines; an audited one refuses and rolls all back.
    accounting::UnpostVoucher(QStringLiteral("薪") + number);
    tx.commit();
}

// Proposes the pay date last used if CoveredMonth accepts it, otherwise the fifth of the current
// month. On 1130718 the fallback is 1130705, which covers June: 30 days and voucher date 1130630.
NewPayDefaults NewPayRecordDefaults(const QString& lastPayDate) {
    NewPayDefaults d;
    std::optional<CoveredMonthInfo> month;
    if (!lastPayDate.trimmed().isEmpty()) {
        d.payDate = lastPayDate.trimmed();
        month = CoveredMonth(d.payDate);
    }
    // Reached with no last date and also with one that was refused, whose text is then replaced.
    // The fifth exists in every month, so month is set when it is dereferenced below.
    if (!month) {
        d.payDate = core::TodayRoc().left(5) + QStringLiteral("05");
        month = CoveredMonth(d.payDate);
    }
    d.days = month->days;
    d.voucherDate = month->voucherDate;
    return d;
}

// Offers the accounts of the record with the highest pay month, so a changed choice carries on to
// the next pay. Fixed codes serve only while there is no pay record at all.
PayAccounts LoadPreviousAccounts() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "借方會計科目", "借方科目名稱", "貸方會計科目", "貸方科目名稱"
        FROM "發薪資料" ORDER BY "薪資月份" DESC LIMIT 1)"));
    if (q.next()) return {db::text(q, 0), db::text(q, 1), db::text(q, 2), db::text(q, 3)};
    PayAccounts a{QStringLiteral("6201"), QStringLiteral("薪資"), QStringLiteral("1102"), {}};
    // The credit name comes from the chart of accounts, and the fixed name is used only if the
    // chart gives none.
    a.creditName = accounting::AccountByCode(a.creditCode).value(1).trimmed();
    if (a.creditName.isEmpty()) a.creditName = QStringLiteral("銀行存款-交銀甲存");
    return a;
}

namespace {

// Makes one attempt at a save, in a transaction of its own. The order matters: employee and
// accounts first, then the stored row and the number, then the replacement of the row and its
// voucher. An exception at any step leaves before the commit. An empty shown means a new record;
// otherwise it is the pay number under which the edited record is stored.
PayRecord savePayRecordOnce(const PayRecord& record, const QString& employeeName, const QString& shown,
                            const PayRecord* asLoaded) {
    db::Transaction tx;
    // The pay is stored under its employee and booked to its accounts: all must be there,
    // held before the pay's own row (a change of one of these codes carries into stored
    // pays, and waits for this save or this save for it).
    const QString document = QStringLiteral("薪資單");
    masters::RequireCodes(QStringLiteral("員工資料"), {record.value(QStringLiteral("員工代號"))}, document);
    masters::RequireCodes(
        QStringLiteral("會計科目資料"),
        {record.value(QStringLiteral("借方會計科目")), record.value(QStringLiteral("貸方會計科目"))},
        document);
    // The accounts' names are the chart's as the window shows them.
    for (const char* side : {"借方", "貸方"}) {
        const QString name = QString::fromUtf8(side) + QStringLiteral("科目名稱");
        db::checkMasterCopy(
            QStringLiteral("發薪資料"), name, record.value(name), QStringLiteral("會計科目資料"),
            record.value(QString::fromUtf8(side) + QStringLiteral("會計科目")), QStringLiteral("科目名稱"));
    }
    if (!shown.isEmpty()) {
        // Read for update, so the row compared is the row deleted further down. Without asLoaded
        // the record must still exist, but its contents are not compared.
        const std::optional<PayRecord> stored = readPayRecord(shown, true);
        if (!stored) throw db::StaleRecord(PayRecordGoneMessage());
        if (asLoaded && *stored != *asLoaded) throw db::StaleRecord();
    }
    const QString payDate = record.value(QStringLiteral("薪資月份")).trimmed();
    // Date 1130705 and employee A01 make 1130705A01. Editing either one therefore changes the
    // record's key.
    const QString number = payDate + record.value(QStringLiteral("員工代號")).trimmed();
    // An unchanged number needs no check, since its row is the one already held. A new or changed
    // one must be free, and this is tested before the old row is deleted.
    if (number != shown) {
        // Holds the number against another station's save of the same employee and date.
        db::lockName(QStringLiteral("發薪資料:") + number);
        if (db::scalar(QStringLiteral(R"(SELECT 1 FROM "發薪資料" WHERE "薪資單號" = ?)"), {number}).isValid())
            throw PayNumberTaken();
    }
    // Deleting under the old number and inserting under the new one covers an edit in place and a
    // changed key with the same code.
    if (!shown.isEmpty()) db::exec(QStringLiteral(R"(DELETE FROM "發薪資料" WHERE "薪資單號" = ?)"), {shown});

    QStringList cols, marks;
    QVariantList values;
    for (const QString& f : PayRecordFields()) {
        cols << db::ident(f);
        marks << QStringLiteral("?");
        // The number just worked out is stored, whatever the record passed in holds in this field.
        if (f == u"薪資單號")
            values << number;
        else if (IsPayNumberField(f))
            values << NumberOf(record.value(f));
        else
            values << record.value(f).trimmed();
    }
    db::exec(QStringLiteral(R"(INSERT INTO "發薪資料" (%1) VALUES (%2))")
                 .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             values);

    accounting::Posting posting;
    posting.key = QStringLiteral("薪") + number;
    posting.date = record.value(QStringLiteral("傳票日期")).trimmed();
    const double net = NumberOf(record.value(QStringLiteral("實發金額")));
    // A zero net builds no voucher line, but PostVoucher is still called below with the old key.
    // Otherwise debit and credit carry the same net and text, so the entry balances; a negative
    // net keeps its sign.
    if (net != 0) {
        // The employee's name as the pay window shows it from the employee.
        accounting::CheckDescriptionCopied(employeeName.trimmed(),
                                           db::masterTextPlace(QStringLiteral("員工資料"),
                                                               record.value(QStringLiteral("員工代號")),
                                                               QStringLiteral("員工姓名")));
        const QString about = payDate + QStringLiteral(",") + employeeName.trimmed();
        posting.lines << accounting::VoucherLine{
            {record.value(QStringLiteral("借方會計科目")).trimmed(), net, about, {}},
            {record.value(QStringLiteral("貸方會計科目")).trimmed(), net, about, {}}};
    }
    // The key of the record as it was shown goes along too, because a changed date or employee
    // also changes the voucher's key.
    accounting::PostVoucher(posting, shown.isEmpty() ? QString() : QStringLiteral("薪") + shown);

    // Read back inside the transaction, so the caller gets the values as stored and can use them
    // as asLoaded for its next save. The row was inserted above, so the optional holds a value.
    PayRecord saved = *readPayRecord(number, false);
    tx.commit();
    return saved;
}

} // namespace

// Checks and normalises the typed record before any transaction starts, then hands it to
// savePayRecordOnce. The caller's record is left unchanged, and the stored one is returned.
PayRecord SavePayRecord(const PayRecord& typed, const QString& employeeName, const QString& shownPayNumber,
                        const PayRecord* asLoaded) {
    // The boxes take digits and a point; only the net pay, which the window works out,
    // may fall below zero.
    PayRecord record = typed;
    for (const QString& f : PayRecordFields())
        if (IsPayNumberField(f))
            record[f] = core::StrictNumberText(
                typed.value(f), f, f == u"實發金額" ? core::Negative::Allowed : core::Negative::Refused);
    // The pay number is made of the two: never an empty or half a number.
    if (record.value(QStringLiteral("薪資月份")).trimmed().isEmpty() ||
        record.value(QStringLiteral("員工代號")).trimmed().isEmpty())
        throw db::Error(QStringLiteral("「薪資月份」、「員工」欄位不可為空白!"));
    const QString shown = shownPayNumber.trimmed();
    // A retry runs the whole attempt again, locks and stale check included. That works because an
    // attempt changes neither record nor shown and opens its own transaction.
    return db::retryOnCollision([&] { return savePayRecordOnce(record, employeeName, shown, asLoaded); });
}

} // namespace payroll
