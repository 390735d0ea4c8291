/*
 * Keeps overtime, lateness and leave records with one set of functions, driven by the table, key
 * and column names an AttendanceKind carries. A typed record first goes through CheckAttendance,
 * which normalises it in place, and then to SaveAttendance, which locks, checks and writes in one
 * transaction. Leave has a second effect: annual leave moves days in the employee's year row of
 * 員工特休, and 特休年度 on the record remembers which year took them. Edits and deletions first give back
 * what the stored record took, so that column and the row must change together.
 */
#include "payroll/attendance_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/locks.h"
#include "db/numbering.h"
#include "db/text_rule.h"
#include "masters/codes.h"

#include <QSqlQuery>

namespace payroll {

namespace {

const QString kEmployee = QStringLiteral("員工代號");
const QString kName = QStringLiteral("員工姓名");
const QString kPayDate = QStringLiteral("發薪月份");

AttendanceKind kind(const char* table, const char* key, const char* date, const char* caption,
                    const QStringList& own) {
    AttendanceKind k;
    k.table = QString::fromUtf8(table);
    k.keyColumn = QString::fromUtf8(key);
    k.dateColumn = QString::fromUtf8(date);
    k.caption = QString::fromUtf8(caption);
    k.ownColumns = own;
    return k;
}

QString q(const QString& name) {
    return db::ident(name);
}

// Returns the trimmed values by column name, or an empty record when the number is not there. With
// `lock` the row stays held until the transaction ends, so what was compared is still true when it
// is written.
AttendanceRecord readRow(const AttendanceKind& k, const QString& number, bool lock) {
    QStringList cols;
    for (const QString& c : k.columns())
        cols << q(c);
    QSqlQuery query = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4")
                                   .arg(cols.join(QStringLiteral(", ")), q(k.table), q(k.keyColumn),
                                        lock ? db::forUpdate() : QString()),
                               {number});
    AttendanceRecord r;
    if (!query.next()) return r;
    const QStringList columns = k.columns();
    for (int i = 0; i < columns.size(); ++i)
        r.insert(columns[i], core::TrimmedText(query.value(i)));
    return r;
}

// Seven digits of today's date and a serial of three fill the ten characters: the first number on
// 1040405 would be 1040405001.
QString drawNumber(const AttendanceKind& k) {
    db::SerialRule rule;
    rule.table = k.table;
    rule.column = k.keyColumn;
    rule.prefix = core::TodayRoc();
    rule.width = 3;
    rule.maxLength = 10;
    rule.caption = k.keyColumn;
    return db::NextSerial(rule);
}

// Compares addresses: leaveKind returns the same static object on each call.
bool isLeave(const AttendanceKind& k) {
    return &k == &leaveKind();
}

bool yearRowExists(const QString& code, const QString& year) {
    return db::scalar(
               QStringLiteral(R"(SELECT COUNT(*) FROM "員工特休" WHERE "員工代號" = ? AND "年度" = ?)"),
               {code, year})
               .toInt() > 0;
}

// Adds `days` to the employee's taken days of the year and recomputes the rest from
// the granted days; the row is read locked so a second station waits for this one.
// False when there is no row.
bool adjustAnnualLeave(const QString& code, const QString& year, const core::Exact& days) {
    if (code.isEmpty() || year.isEmpty()) return false;
    QSqlQuery row =
        db::exec(QStringLiteral(
                     R"(SELECT "特休天數", "已休天數" FROM "員工特休" WHERE "員工代號" = ? AND "年度" = ?)") +
                     db::forUpdate(),
                 {code, year});
    if (!row.next()) return false;
    // On the digits: 98765432.1 days less 98765432 leave 0.1.
    const core::Exact granted = core::Exact::leading(db::text(row, 0));
    // With 7 days granted and 2.5 taken, adding 1.5 gives 4 taken and 3 left. The rest is not held
    // at zero: 7 granted and 7.5 taken leave -0.5. A negative `days` gives days back.
    const core::Exact taken = (core::Exact::leading(db::text(row, 1)) + days).rounded(3);
    const core::Exact left = (granted - taken).rounded(3);
    db::exec(
        QStringLiteral(
            R"(UPDATE "員工特休" SET "已休天數" = ?, "剩餘天數" = ? WHERE "員工代號" = ? AND "年度" = ?)"),
        {core::AmountText(taken), core::AmountText(left), code, year});
    return true;
}

// Takes back what the stored leave record added, from the year it remembers; a
// record that added nothing (no year row when saved) takes nothing back. The
// caller holds the balance lock of `lockedEmployee`: a record moved to another
// employee since is stale.
void reverseAnnualLeave(const QString& number, const QString& lockedEmployee) {
    QSqlQuery row = db::exec(
        QStringLiteral(
            R"(SELECT "員工代號", "特休年度", "請假工時1", "請假工時2" FROM "請假資料" WHERE "請假單號" = ?)") +
            db::forUpdate(),
        {number});
    // A record that is gone has nothing to give back.
    if (!row.next()) return;
    if (db::text(row, 0) != lockedEmployee) throw db::StaleRecord();
    const QString year = db::text(row, 1);
    if (year.isEmpty()) return;
    // Works from the stored hours, not the typed ones, so exactly what was added comes off again.
    adjustAnnualLeave(db::text(row, 0), year, -LeaveDays(db::text(row, 2), db::text(row, 3)));
}

// Counts the saved record's days in its year row and remembers the year that took them.
void applyAnnualLeave(const AttendanceRecord& r, const QString& number) {
    // Stays empty for any other kind of leave and when the employee has no row for the year.
    QString year;
    if (IsAnnualLeave(r.value(QStringLiteral("請假類別")))) {
        const QString candidate = LeaveYear(r.value(QStringLiteral("請假日期")));
        if (adjustAnnualLeave(
                r.value(kEmployee), candidate,
                LeaveDays(r.value(QStringLiteral("請假工時1")), r.value(QStringLiteral("請假工時2")))))
            year = candidate;
    }
    // Written in every case: when an edit turns annual leave into sick leave, the old year must be
    // cleared, or the next edit or deletion would give the same days back twice.
    db::exec(QStringLiteral(R"(UPDATE "請假資料" SET "特休年度" = ? WHERE "請假單號" = ?)"), {year, number});
}

QString missingYearQuestion(const AttendanceRecord& r) {
    const QString year = LeaveYear(r.value(QStringLiteral("請假日期")));
    // Through a number, so a year kept as 099 reads 99 in the question.
    return QStringLiteral("「%1」在「%2」年度尚未建立特休天數,是否儲存?")
        .arg(r.value(kName), QString::number(year.toInt()));
}

// The first count that is not a number or is negative, as core::StrictNumber words it.
std::optional<AttendanceRefusal> refuseBadCounts(const AttendanceKind& k, const AttendanceRecord& r) {
    // Goes in the order of `counts` and stops at the first refusal. Columns can share a caption,
    // as hour and minute do, so the column is returned too.
    for (const auto& [column, caption] : k.counts) {
        try {
            core::StrictNumber(r.value(column), caption, core::Negative::Refused);
        } catch (const core::AmountRefused& e) {
            return AttendanceRefusal{e.message(), QStringLiteral("錯誤"), false, column};
        }
    }
    return std::nullopt;
}

// Accepts 0 to 9 only; QChar::isDigit would let digits of other scripts through. An empty text
// passes, so callers check the length themselves.
bool allDigits(const QString& t) {
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

// Locks by employee and not by year, since one edit can touch two years of the same person, for
// example when a date moves from 104 to 105. To be taken before the balances or the records they
// come from are read.
void LockAnnualLeave(QStringList codes) {
    db::lockNames(QStringLiteral("員工特休\x1f"), codes);
}

// The reading, inserting, updating and stale check all walk this list, so a column added to a kind
// takes part in each. 特休年度 is deliberately outside it: only applyAnnualLeave writes that one.
QStringList AttendanceKind::columns() const {
    return QStringList{keyColumn, kEmployee, kName, dateColumn, kPayDate} + ownColumns;
}

// 員工 is code, two blanks and name; a part without value leaves the cell empty (|| on both backends).
const AttendanceKind& overtimeKind() {
    // A function static is built once and keeps its address, on which the comparisons of kinds
    // rest.
    static const AttendanceKind k = [] {
        AttendanceKind o = kind("加班資料", "加班單號", "加班日期", "加班作業系統",
                                {"開始時", "開始分", "結束時", "結束分", "加班時間", "加班工時", "備註"});
        o.listColumns = QStringLiteral(R"("加班單號", "員工代號" || '  ' || "員工姓名" AS "員工", "加班日期",
            "發薪月份" AS "發薪日期", "開始時" || '：' || "開始分" AS "開始", "結束時" || '：' || "結束分" AS "結束",
            "加班時間", "加班單號" AS "H加班單號")");
        // One width for each column of the SELECT list, in its order; the last, the repeated
        // number, has width 0.
        o.listWidths = {1400, 2400, 1300, 1200, 1200, 1200, 1200, 0};
        // Counted from zero: column 6 is 加班時間.
        o.rightAligned = 6;
        o.counts = {{"開始時", "開始時間"}, {"開始分", "開始時間"},   {"結束時", "結束時間"},
                    {"結束分", "結束時間"}, {"加班時間", "加班時間"}, {"加班工時", "加班工時"}};
        return o;
    }();
    return k;
}

const AttendanceKind& latenessKind() {
    static const AttendanceKind k = [] {
        AttendanceKind l = kind("遲到資料", "遲到單號", "遲到日期", "遲到扣款作業", {"遲到時間", "備註"});
        l.listColumns = QStringLiteral(R"("遲到單號", "員工代號" || '  ' || "員工姓名" AS "員工", "遲到日期",
            "發薪月份" AS "發薪日期", "遲到時間", "備註", "遲到單號" AS "H遲到單號")");
        l.listWidths = {1300, 2400, 1100, 1100, 1100, 2900, 0};
        // Column 4 counted from zero, 遲到時間.
        l.rightAligned = 4;
        l.counts = {{"遲到時間", "遲到時間"}};
        return l;
    }();
    return k;
}

const AttendanceKind& leaveKind() {
    static const AttendanceKind k = [] {
        AttendanceKind l = kind("請假資料", "請假單號", "請假日期", "請假作業系統",
                                {"請假類別", "請假工時1", "請假工時2", "請假原因"});
        l.listColumns = QStringLiteral(R"("請假單號", "員工代號" || '  ' || "員工姓名" AS "員工", "請假日期",
            "發薪月份" AS "發薪日期", "請假類別", "請假原因", "請假單號" AS "H請假單號")");
        l.listWidths = {1500, 2000, 1200, 1200, 1200, 2800, 0};
        l.counts = {{"請假工時1", "請假工時(天)"}, {"請假工時2", "請假工時(時)"}};
        return l;
    }();
    return k;
}

const QStringList& LeaveKinds() {
    static const QStringList kinds{"事假", "病假", "婚假", "產假", "喪假", "公假", "特休假", "曠職"};
    return kinds;
}

// Both spellings count against the balance.
bool IsAnnualLeave(const QString& kind) {
    const QString t = kind.trimmed();
    return t == QStringLiteral("特休假") || t == QStringLiteral("特休");
}

core::Exact LeaveDays(const QString& days, const QString& hours) {
    // Eight hours make a day: 1 day and 12 hours are 1 + 1.5 = 2.5 days, and a single hour is
    // 0.125, which three decimals hold exactly.
    return core::Exact::leading(hours).over(core::Exact(8.0), 3) + core::Exact::leading(days);
}

// Padded to seven first, so that the first three characters are the year: 1040405 gives 104.
QString LeaveYear(const QString& rocDate) {
    QString date = rocDate.trimmed();
    core::PadRocDate(date, 7);
    return date.left(3);
}

db::ListRows AttendanceList(const AttendanceKind& k, const AttendanceQuery& query) {
    static const char* const searched[] = {nullptr, "員工代號", "員工姓名", "發薪月份"};
    // An option outside 0 to 3 is pulled to the nearest end, so the array is never read past its
    // bounds; its null first entry is skipped because option 0 takes the kind's own key.
    const int option = qBound(0, query.option, 3);
    const QString column = option == 0 ? k.keyColumn : QString::fromUtf8(searched[option]);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(k.listColumns, q(k.table)) + db::like(q(column));
    QVariantList args{db::likeContains(query.text.trimmed())};
    // A search by pay month ignores the record dates. For the others both bounds are included, and
    // unlike in the print selection an empty last date is no open end: it leaves out every record
    // that has a date.
    if (option != 3) {
        // A bound with no text is the empty text, never no value.
        sql += QStringLiteral(" AND %1 >= COALESCE(?, '') AND %1 <= COALESCE(?, '')").arg(q(k.dateColumn));
        args << query.from.trimmed() << query.to.trimmed();
    }
    sql += QStringLiteral(" ORDER BY %1 DESC").arg(q(k.keyColumn));
    QSqlQuery run = db::exec(sql, args);
    return db::ListRows::fromQuery(run);
}

// The 5th of the following month, over the year's end as well: 1041215 gives 1050105. An invalid
// date gives an empty text.
QString DefaultPayDate(const QString& rocDate) {
    const QDate d = core::DateOfRoc(rocDate.trimmed());
    if (!d.isValid()) return {};
    const QDate next = QDate(d.year(), d.month(), 1).addMonths(1);
    return core::RocOf(next).left(5) + QStringLiteral("05");
}

QString TwoDigitClock(const QString& text) {
    // "9" becomes "09"; an empty text stays empty, so ComputeOvertime still sees that the time is
    // missing.
    const QString t = text.trimmed();
    return t.size() == 1 ? QStringLiteral("0") + t : t;
}

std::optional<OvertimeSpan> ComputeOvertime(const QString& startHour, const QString& startMinute,
                                            const QString& endHour, const QString& endMinute) {
    for (const QString* t : {&startHour, &startMinute, &endHour, &endMinute})
        if (t->trimmed().isEmpty()) return std::nullopt;
    const int start = startHour.trimmed().toInt() * 60 + startMinute.trimmed().toInt();
    int end = endHour.trimmed().toInt() * 60 + endMinute.trimmed().toInt();
    // An end before the start is the next morning: never a negative span.
    if (end < start) end += 24 * 60;
    const int minutes = end - start;
    // Two decimals: 50 minutes become 0.83 hours.
    const core::Exact hours = core::Exact(double(minutes)).over(core::Exact(60.0), 2);
    return OvertimeSpan{QString::number(minutes), core::AmountText(hours)};
}

// Returns the first refusal, or nothing when the record may be saved. `r` is changed along the
// way, also when it is refused: texts are trimmed, dates padded, and for overtime the totals
// filled in, so the caller should go on with this record and not with the typed one.
std::optional<AttendanceRefusal> CheckAttendance(const AttendanceKind& k, AttendanceRecord& r, bool editing) {
    for (auto it = r.begin(); it != r.end(); ++it)
        it.value() = it.value().trimmed();
    QString date = r.value(k.dateColumn), pay = r.value(kPayDate);
    core::PadRocDate(date, 7);
    core::PadRocDate(pay, 7);
    r[k.dateColumn] = date;
    r[kPayDate] = pay;
    const QString error = QStringLiteral("錯誤");
    // A new record may lack a number, as saving draws one; an edited record must have its own.
    if (editing && r.value(k.keyColumn).isEmpty())
        return AttendanceRefusal{QStringLiteral("「%1」欄位不可為空白!").arg(k.keyColumn), error, false, {}};
    if (r.value(kEmployee).isEmpty() || date.isEmpty())
        return AttendanceRefusal{
            QStringLiteral("「員工」、「%1」欄位不可為空白!").arg(k.dateColumn), error, false, {}};
    if (core::CheckRocDate(date) != 0)
        return AttendanceRefusal{QStringLiteral("「%1」日期輸入錯誤!").arg(k.dateColumn), error, true,
                                 k.dateColumn};
    // A date, or a month of five digits; nothing shorter passes as a month.
    const bool payOk = pay.size() == 7   ? core::CheckRocDate(pay) == 0
                       : pay.size() == 5 ? core::CheckRocDate(pay + QStringLiteral("01")) == 0
                                         : false;
    if (!payOk || !allDigits(pay))
        return AttendanceRefusal{QStringLiteral("「發薪月份」日期輸入錯誤!"), error, true, kPayDate};
    // The pay run matches whole pay dates: a month alone is paid on its 5th.
    if (pay.size() == 5) r[kPayDate] = pay + QStringLiteral("05");
    if (&k == &overtimeKind()) {
        for (const char* c : {"開始時", "開始分", "結束時", "結束分"})
            r[QString::fromUtf8(c)] = TwoDigitClock(r.value(QString::fromUtf8(c)));
        // Complete clock times overrule typed totals. If a part is missing, the typed minutes and
        // hours stay.
        if (const auto span =
                ComputeOvertime(r.value(QStringLiteral("開始時")), r.value(QStringLiteral("開始分")),
                                r.value(QStringLiteral("結束時")), r.value(QStringLiteral("結束分")))) {
            r[QStringLiteral("加班時間")] = span->minutes;
            r[QStringLiteral("加班工時")] = span->hours;
        }
    }
    // Comes last so that the totals just computed pass the same check as typed ones.
    return refuseBadCounts(k, r);
}

// Adds the record when `asLoaded` is empty and edits the one it describes otherwise. Returns the
// number it is kept under, or an empty text when the user declines to save without a year row;
// other refusals are thrown.
QString SaveAttendance(const AttendanceKind& k, const AttendanceRecord& typed,
                       const std::optional<AttendanceRecord>& asLoaded,
                       const MissingYearQuestion& askMissingYear) {
    AttendanceRecord r;
    // Takes the kind's columns only; anything else in `typed` is dropped.
    for (const QString& c : k.columns())
        r.insert(c, typed.value(c).trimmed());
    // Counts are checked again here, dates are not: these are expected to come from
    // CheckAttendance.
    if (auto refusal = refuseBadCounts(k, r)) throw core::AmountRefused(refusal->message);
    // An edit keeps a number; only an added record draws one.
    if (asLoaded && r.value(k.keyColumn).isEmpty())
        throw db::Error(QStringLiteral("「%1」欄位不可為空白!").arg(k.keyColumn));
    std::optional<bool> answer; // asked once, also when a drawn number is drawn again
    auto save = [&]() -> QString {
        // An edit can move leave from one employee to another, so the lock below covers both the
        // new and the loaded code.
        db::Transaction t;
        // The balances this save may change, before anything they are worked out from is read.
        if (isLeave(k))
            LockAnnualLeave({r.value(kEmployee), asLoaded ? asLoaded->value(kEmployee) : QString()});
        // Kept under its employee, who must be there.
        masters::RequireCodes(QStringLiteral("員工資料"), {r.value(kEmployee)}, k.table);
        // The name is the employee's as the window shows it from the employee.
        db::checkMasterCopy(k.table, kName, r.value(kName), QStringLiteral("員工資料"), r.value(kEmployee),
                            kName);
        QString number = r.value(k.keyColumn);
        const QStringList columns = k.columns();
        QStringList cols, marks;
        QVariantList values;
        // Asked before anything is written, on an edit too: days of a year without a
        // row would otherwise vanish without a word.
        if (isLeave(k) && IsAnnualLeave(r.value(QStringLiteral("請假類別"))) &&
            !yearRowExists(r.value(kEmployee), LeaveYear(r.value(k.dateColumn)))) {
            // Without a callback the record is saved and no question asked.
            if (!answer) answer = askMissingYear ? askMissingYear(missingYearQuestion(r)) : true;
            // Leaves before the first write; the empty text tells the caller that nothing was
            // saved.
            if (!*answer) return QString();
        }
        if (!asLoaded) {
            if (number.isEmpty()) number = drawNumber(k);
            for (const QString& c : columns) {
                cols << q(c);
                marks << QStringLiteral("?");
                values << (c == k.keyColumn ? number : r.value(c));
            }
            db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(q(k.table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
        } else {
            // The row is found by the number it was loaded with, because the edit may change the
            // number itself.
            const QString oldNumber = asLoaded->value(k.keyColumn);
            // The locked row must still equal what the window loaded, column by column. A change
            // or deletion from another station since then ends the save here and is not
            // overwritten.
            const AttendanceRecord stored = readRow(k, oldNumber, true);
            for (const QString& c : columns)
                if (stored.isEmpty() || stored.value(c) != asLoaded->value(c).trimmed())
                    throw db::StaleRecord();
            // Must run before the UPDATE, which replaces the hours it reads. With 5 days taken,
            // changing a record from 2 days to 3 goes 5, 3, 6; run afterwards, it would take off
            // the new 3.
            if (isLeave(k)) reverseAnnualLeave(oldNumber, stored.value(kEmployee));
            for (const QString& c : columns) {
                cols << q(c) + QStringLiteral(" = ?");
                values << r.value(c);
            }
            values << oldNumber;
            db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(q(k.table), cols.join(QStringLiteral(", ")), q(k.keyColumn)),
                     values);
        }
        // Runs after the write and under the new number, since it marks the year on the row just
        // written.
        if (isLeave(k)) applyAnnualLeave(r, number);
        t.commit();
        return number;
    };
    // Only a drawn number is drawn again; a typed one that is taken is refused.
    if (!asLoaded && r.value(k.keyColumn).isEmpty() && !db::inTransaction())
        return db::retryOnCollision(save);
    // An edit, a typed number or a save inside the caller's transaction runs once; drawing again
    // needs a fresh transaction for each attempt.
    return save();
}

void DeleteAttendance(const AttendanceKind& k, const QString& number) {
    db::Transaction t;
    if (isLeave(k)) {
        // Read without a lock, just to learn whose balance to lock. reverseAnnualLeave reads the
        // row again under lock and throws if the employee has changed in between.
        const QString employee =
            db::scalar(QStringLiteral(R"(SELECT "員工代號" FROM "請假資料" WHERE "請假單號" = ?)"),
                       {number.trimmed()})
                .toString()
                .trimmed();
        LockAnnualLeave({employee});
        // Before the DELETE, as the days and the year to give back stand on the record itself.
        reverseAnnualLeave(number.trimmed(), employee);
    }
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(k.table), q(k.keyColumn)),
             {number.trimmed()});
    t.commit();
}

std::optional<AttendanceRecord> ReadAttendance(const AttendanceKind& k, const QString& number) {
    // Reads without a lock: the result is for showing, and serves later as the `asLoaded` that
    // SaveAttendance compares.
    AttendanceRecord r = readRow(k, number.trimmed(), false);
    if (r.isEmpty()) return std::nullopt;
    return r;
}

// In ascending order of the number, the opposite of AttendanceList.
QStringList AttendanceNumbers(const AttendanceKind& k) {
    QStringList out;
    QSqlQuery query =
        db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(q(k.keyColumn), q(k.table)));
    while (query.next())
        out << db::text(query, 0);
    return out;
}

db::RecordOrder AttendanceRecordOrder(const AttendanceKind& k) {
    return {k.table, k.keyColumn};
}

QString DuplicateNumberMessage(const AttendanceKind& k) {
    return k.keyColumn + QStringLiteral("重複!");
}

} // namespace payroll
