/*
 * Loads and saves the five sub-record lists of an employee through one generic path driven by
 * table descriptions. The description of a kind supplies the column names, column kinds and row
 * order, and the SELECT, DELETE and INSERT texts are all built from it, so a column added there
 * reaches both the load and the save. A save checks the number cells, opens a transaction, locks,
 * compares the stored rows with those the caller loaded, then deletes and reinserts. Load and
 * comparison share readRows, which is what makes their texts comparable.
 */
#include "payroll/employee_subrecords.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "masters/codes.h"
#include "payroll/attendance_store.h"

#include <QSqlQuery>

namespace payroll {

namespace {

using C = SubRecordColumn;

// numberTyping is derived from the kind, so Text, Mark and Computed columns have it off. The save
// reads the flag too: off, it lets a number cell hold a negative.
C column(const char* field, C::Kind kind, int bytes, int width, const char* heading = nullptr) {
    C c;
    c.field = QString::fromUtf8(field);
    c.heading = heading ? QString::fromUtf8(heading) : c.field;
    c.kind = kind;
    c.bytes = bytes;
    c.widthChars = width;
    c.numberTyping = kind == C::Number || kind == C::Days || kind == C::Date || kind == C::Year;
    return c;
}

// The initialisers follow the member order of SubRecordTable. The order text goes into the SQL as
// it stands, so its names carry their own quotes, while table and field names are plain and get
// quoted by db::ident.
SubRecordTable describe(SubRecordKind kind) {
    SubRecordTable t;
    switch (kind) {
    case SubRecordKind::Family:
        t = {"家庭", "frm人事家庭", "員工家庭",
             {column("稱謂", C::Text, 20, 12), column("姓名", C::Text, 20, 12), column("年齡", C::Number, 10, 6),
              column("服務單位", C::Text, 50, 30), column("職稱", C::Text, 20, 18), column("扶養", C::Mark, 0, 5)},
             "\"序\"", true};
        break;
    case SubRecordKind::Education:
        t = {"學歷", "frm人事學歷", "員工學歷",
             {column("學校名稱", C::Text, 50, 35), column("科系", C::Text, 50, 24), column("畢肄業時間", C::Text, 50, 24)},
             "\"序\"", true};
        break;
    case SubRecordKind::Experience:
        t = {"經歷", "frm人事經歷", "員工經歷",
             {column("公司名稱", C::Text, 50, 35), column("職稱", C::Text, 50, 19), column("薪資", C::Number, 10, 10),
              column("在職期間", C::Text, 50, 19)},
             "\"序\"", true};
        break;
    case SubRecordKind::SalaryChanges:
        t = {"調薪", "frm人事調薪", "員工調薪",
             {column("年度", C::Date, 7, 9, "日期"), column("薪資", C::Number, 10, 11),
              column("調整金額", C::Number, 10, 11), column("調整後薪資", C::Computed, 10, 11),
              column("備註", C::Text, 50, 22)},
             "\"年度\", \"序\"", true};
        // Index 2 is 調整金額, so moving the columns above moves this exception as well. The save
        // allows a negative here for the same reason.
        t.columns[2].numberTyping = false; // a minus sign can be typed
        break;
    case SubRecordKind::AnnualLeave:
        t = {"特休", "frm人事特休", "員工特休",
             {column("年度", C::Year, 3, 9), column("特休天數", C::Days, 10, 11), column("已休天數", C::Days, 10, 11),
              column("剩餘天數", C::Computed, 10, 11)},
             "\"年度\"", false};
        break;
    }
    return t;
}

// Computed counts as numeric although nobody types it, so its figure is checked and stored like
// the others. Date and Year are left out and stay plain trimmed text.
bool numeric(const C& c) {
    return c.kind == C::Number || c.kind == C::Days || c.kind == C::Computed;
}

// Reads inside the caller's transaction when there is one.
SubRows readRows(const SubRecordTable& t, const QString& code) {
    QStringList fields;
    for (const C& c : t.columns)
        fields << db::ident(c.field);
    // The rows are later compared as ordered lists, so the ORDER BY matters to the stale check as
    // well as to the display.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "員工代號" = ? ORDER BY %3)")
                               .arg(fields.join(QStringLiteral(", ")), db::ident(t.table), t.order),
                           {code.trimmed()});
    SubRows rows;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < fields.size(); ++i)
            row << core::TrimmedText(q.value(i));
        rows << row;
    }
    return rows;
}

} // namespace

const SubRecordTable& subRecordTable(SubRecordKind kind) {
    // The kind is used as the index, so the entries must stand in the declaration order of
    // SubRecordKind. The array is built on the first call and lives on, so callers may keep the
    // reference.
    static const SubRecordTable tables[] = {describe(SubRecordKind::Family), describe(SubRecordKind::Education),
                                            describe(SubRecordKind::Experience),
                                            describe(SubRecordKind::SalaryChanges),
                                            describe(SubRecordKind::AnnualLeave)};
    return tables[int(kind)];
}

SubRows LoadSubRecords(SubRecordKind kind, const QString& code) {
    return readRows(subRecordTable(kind), code);
}

void SaveSubRecords(SubRecordKind kind, const QString& code, const SubRows& asLoaded, const SubRows& typed) {
    const SubRecordTable& t = subRecordTable(kind);
    const QString key = code.trimmed();
    // Number cells read strictly first (an empty one stays empty, so a blank row is
    // still skipped); a minus only where the cell takes one, or the window works it out.
    SubRows rows = typed;
    for (int r = 0; r < rows.size(); ++r)
        for (int i = 0; i < t.columns.size() && i < rows[r].size(); ++i) {
            const C& c = t.columns[i];
            if (!numeric(c)) continue;
            // The message counts rows from 1: a bad 薪資 in the second row is reported as 第 2 列的薪資.
            const QString n =
                core::StrictNumberText(rows[r][i], QStringLiteral("第 %1 列的%2").arg(r + 1).arg(c.heading),
                                       c.numberTyping ? core::Negative::Refused : core::Negative::Allowed);
            if (!rows[r][i].trimmed().isEmpty()) rows[r][i] = n;
        }
    db::Transaction tx;
    // The employee's row held first, so two stations saving one list take turns; an
    // employee deleted or renumbered meanwhile keeps no rows.
    if (!db::exec(QStringLiteral(R"(SELECT "員工代號" FROM "員工資料" WHERE "員工代號" = ?)") +
                      db::forUpdate(),
                  {key})
             .next())
        throw masters::CodeMissing(QStringLiteral("員工資料"), key, QStringLiteral("員工") + t.key);
    // Leave saves post to the balances by their own lock, not the employee's row.
    if (kind == SubRecordKind::AnnualLeave) LockAnnualLeave({key});
    // This must come after the locks; compared earlier, the rows could still change before the
    // delete. A difference in row order or in a single cell counts as a change.
    if (readRows(t, key) != asLoaded) throw db::StaleRecord();
    db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "員工代號" = ?)").arg(db::ident(t.table)), {key});
    QStringList fields, marks;
    for (const C& c : t.columns)
        fields << db::ident(c.field);
    // The values below are appended in this same order: the columns, the code, then 序 where the
    // table has it.
    fields << QStringLiteral("\"員工代號\"");
    if (t.numbered) fields << QStringLiteral("\"序\"");
    for (int i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(db::ident(t.table), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int position = 0;
    for (const QStringList& row : rows) {
        bool blank = true;
        for (const QString& v : row)
            blank = blank && v.trimmed().isEmpty();
        // A skipped row uses up no position: a filled row, a blank one and another filled one are
        // stored with 序 1 and 2.
        if (blank) continue;
        QVariantList values;
        for (int i = 0; i < t.columns.size(); ++i) {
            const QString v = row.value(i).trimmed();
            // A number left empty in a row that has other content becomes 0 here, and a row
            // shorter than the columns reads as empty cells.
            values << (numeric(t.columns[i]) ? core::AmountText(core::LeadingNumber(v)) : v);
        }
        values << key;
        if (t.numbered) values << ++position;
        db::exec(insert, values);
    }
    tx.commit();
}

// The result is not held at zero: 2 days granted and 3 taken give a negative, which the save
// accepts because the Computed column has numberTyping off.
QString RemainingLeaveDays(const QString& granted, const QString& taken) {
    return core::AmountText(core::Exact::leading(granted) - core::Exact::leading(taken));
}

} // namespace payroll
