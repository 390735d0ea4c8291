/*
 * Saves, deletes, checks and lists paper receipts and issues, and keeps the paper stock in step
 * with them. A save or delete runs as a whole transaction that is tried up to five times: it locks
 * and reads the stored row, locks the stock of the kinds involved, undoes what the stored row
 * posted and, for a save, writes the row and posts the new sheets. CheckMovement and
 * CheckMovementBeforeAsking refuse bad input beforehand, but SaveMovement repeats the quantity and
 * kind checks itself. The helpers that read, compare and write a row all rely on the column order
 * of columns(), so they must change together.
 */
#include "stock/paper_movement_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/customer_lock.h"
#include "stock/paper_stock.h"
#include "stock/paper_store.h"

#include <QSqlQuery>
#include <algorithm>

namespace stock {

using masters::Refusal;

namespace {

// Part of the table and column names as well as of the messages: 入庫 gives the table 紙品入庫 and the
// columns 入庫代號, 入庫令數, 入庫張數 and 入庫數量.
QString word(Movement m) {
    return m == Movement::Receipt ? QStringLiteral("入庫") : QStringLiteral("出庫");
}

// A null QString would be bound as SQL NULL; the empty literal is stored as empty text.
QString nonNull(const QString& t) {
    return t.isNull() ? QStringLiteral("") : t;
}

// Another station's lock, or SQLite's busy database: the whole save runs again.
bool lostToAnotherStation(const db::Error& e) {
    // A duplicate key is kept out even if it counts as retryable, because SaveMovement decides on
    // its own whether to draw a new number or refuse the code.
    return !db::isDuplicateKey(e) && db::isRetryable(e);
}

// The column list for SELECT, INSERT and UPDATE. Positions 0 to 8 are the same for both movements;
// an issue has its order number at 9, which moves customer and remark from 9 and 10 to 10 and 11.
// writeRow splits the result at ", " again, so no column name may contain that.
QString columns(Movement m) {
    const QString w = word(m);
    QStringList c{w + "代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", w + "令數", w + "張數", w + "數量"};
    if (m == Movement::Issue) c << QStringLiteral("訂單單號");
    c << QStringLiteral("客戶代號") << QStringLiteral("備註");
    QStringList quoted;
    for (const QString& x : c)
        quoted << db::ident(x);
    return quoted.join(QStringLiteral(", "));
}

PaperMovement fromRow(Movement m, const QSqlQuery& q) {
    PaperMovement r;
    r.code = db::text(q, 0);
    r.date = db::text(q, 1);
    // Skips the order number that only issues have; the remark follows directly after the customer
    // in both cases.
    const int customer = m == Movement::Issue ? 10 : 9;
    r.kind = {db::text(q, 2), db::text(q, 3), db::text(q, 4), db::text(q, 5), db::text(q, customer)};
    r.quantity = {db::text(q, 6), db::text(q, 7), db::text(q, 8)};
    if (m == Movement::Issue) r.orderNumber = db::text(q, 9);
    r.remark = db::text(q, customer + 1);
    return r;
}

// Has to run inside the caller's transaction: the lock asked for by db::forUpdate() is what keeps
// the row unchanged between this read and the write that follows.
std::optional<PaperMovement> readLocked(Movement m, const QString& code) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(columns(m), db::ident(MovementTable(m)), db::ident(MovementCodeColumn(m))) +
                               db::forUpdate(),
                           {code});
    if (!q.next()) return std::nullopt;
    return fromRow(m, q);
}

// A quantity box as the row keeps it: the text of its number, an empty box 0.
QString numberText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

// The sheets a movement posts, to their last digit: the typed total as its box reads, a
// stored row's as the recount reads it.
core::Exact typedSheets(const PaperMovement& r) {
    return core::Exact::leading(r.quantity.total);
}
core::Exact storedSheets(const PaperMovement& r) {
    return core::Exact::stored(r.quantity.total);
}

// The row's columns in table order, trimmed: an edit compares the stored row with
// the movement as the window loaded it.
QStringList rowTexts(Movement m, const PaperMovement& r) {
    // Numbers are compared as texts here, so "1" and "1.0" count as a difference, while a null and
    // an empty text do not.
    QStringList t{r.code,        r.date,           r.kind.category,   r.kind.paperName, r.kind.paperSize,
                  r.kind.weight, r.quantity.reams, r.quantity.sheets, r.quantity.total};
    if (m == Movement::Issue) t << r.orderNumber;
    t << r.kind.customerCode << r.remark;
    for (QString& x : t)
        x = x.trimmed();
    return t;
}

// Inserts when storedCode is empty, otherwise updates the row found under storedCode. The new code
// is among the values written, so an edit can also change the code of a row.
void writeRow(Movement m, const PaperMovement& r, const std::optional<QString>& storedCode) {
    const bool company = r.kind.category == CompanyPaper();
    // Reams and sheets as typed, not split again from the total: a row saved
    // unchanged keeps what it held.
    QVariantList values{r.code,
                        r.date,
                        r.kind.category,
                        r.kind.paperName,
                        r.kind.paperSize,
                        r.kind.weight,
                        numberText(r.quantity.reams),
                        numberText(r.quantity.sheets),
                        numberText(r.quantity.total)};
    if (m == Movement::Issue) values << nonNull(r.orderNumber);
    // Company paper is stored without a customer, even if the window still holds a code from an
    // earlier choice of category.
    values << (company ? QStringLiteral("") : nonNull(r.kind.customerCode)) << nonNull(r.remark);
    // Catches the texts not passed through nonNull above, such as the date or the weight.
    for (QVariant& v : values)
        if (v.toString().isNull()) v = QStringLiteral("");
    const QString table = db::ident(MovementTable(m));
    if (!storedCode) {
        // One mark per value: 11 for a receipt, 12 for an issue.
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns(m), marks.join(QStringLiteral(", "))),
                 values);
        return;
    }
    QStringList sets;
    for (const QString& c : columns(m).split(QStringLiteral(", ")))
        sets << c + QStringLiteral(" = ?");
    // Bound last, since the WHERE mark comes after all the SET marks.
    values << *storedCode;
    db::exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                 .arg(table, sets.join(QStringLiteral(", ")), db::ident(MovementCodeColumn(m))),
             values);
}

// Company paper is one kind whatever the customer code; other paper is the same kind only under
// the same customer.
bool sameKind(const PaperKind& a, const PaperKind& b) {
    return a.category == b.category && a.paperName == b.paperName && a.paperSize == b.paperSize &&
           a.weight == b.weight && (a.category == CompanyPaper() || a.customerCode == b.customerCode);
}

Refusal unknownKind(Movement m) {
    return Refusal{QStringLiteral("紙品名稱"),
                   QStringLiteral("查無此紙品，請先到紙品基本資料新增資料或修改內容後再行") + word(m) +
                       QStringLiteral("！"),
                   false, QStringLiteral("儲存錯誤")};
}

// One attempt of a save. The movement is taken by value because its code and order number are
// filled in here: a retry starts again from the caller's copy, with an empty code still empty.
// Every refusal returns before the commit, so neither the row nor the stock postings made up to
// then are committed.
std::optional<Refusal> saveOnce(Movement m, PaperMovement r, const QString& oldCode, QString* savedCode,
                                const PaperMovement* asLoaded) {
    db::Transaction tx;
    // Customer paper moves under its customer, who must be there (locked first, required
    // once the kind is known: an unknown kind is said as such).
    const QString customer = r.kind.category == CompanyPaper() ? QString() : r.kind.customerCode.trimmed();
    // Takes the old code as well, so that the customer of the stored row is covered along with the
    // new one. An empty customer stands for company paper.
    const masters::LockedCustomers customers =
        masters::LockCustomersOfRow(MovementTable(m), MovementCodeColumn(m), oldCode, {customer});
    std::optional<PaperMovement> stored;
    if (!oldCode.isEmpty()) {
        stored = readLocked(m, oldCode);
        if (!stored) throw db::StaleRecord(QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"));
        // Compared only after the row is locked, so no other station can change it between this
        // test and the update.
        if (asLoaded && rowTexts(m, *stored) != rowTexts(m, *asLoaded)) throw db::StaleRecord();
        if (m == Movement::Issue) r.orderNumber = stored->orderNumber; // an order's issue keeps its order
    }
    // An edit may move the sheets from one kind to another. Both kinds go into a single lock call,
    // so that two stations moving paper in opposite directions do not each hold the row the other
    // waits for.
    std::vector<PaperKind> kinds{r.kind};
    if (stored) kinds.push_back(stored->kind);
    LockPaperStock(kinds);
    if (!LookupPaperStock(r.kind.category, r.kind.paperName, r.kind.paperSize, r.kind.weight, r.kind.customerCode))
        return unknownKind(m);
    customers.require({customer}, QStringLiteral("紙品") + word(m));
    // What the stored row posted goes back to its own kind.
    if (stored) {
        // The reverse of the original posting: a receipt had added its sheets, an issue had taken
        // them. An issue edited from 1000 sheets to 800 gives back 1000 here and takes 800 below,
        // so the stock ends 200 higher.
        if (m == Movement::Receipt)
            WithdrawPaper(stored->kind, storedSheets(*stored));
        else
            GiveBackPaper(stored->kind, storedSheets(*stored));
    }
    // Drawn in the same transaction as the insert. If another station saves the same number first,
    // the insert fails on the duplicate key and SaveMovement starts over with a fresh draw.
    if (r.code.isEmpty()) r.code = m == Movement::Receipt ? NewReceiptCode() : NewIssueCode();
    writeRow(m, r, stored ? std::optional<QString>(oldCode) : std::nullopt);
    const core::Exact sheets = typedSheets(r);
    // Three ways to post the new sheets: a receipt adds them, an issue of the same kind that did
    // not grow is withdrawn without a stock check, and any other issue must be covered by the
    // stock. With 100 sheets in stock and a stored issue of 1000, 1100 are available after the
    // give-back: a change to 1200 is refused, one to 1050 passes.
    if (m == Movement::Receipt) {
        GiveBackPaper(r.kind, sheets);
    } else if (stored && sameKind(stored->kind, r.kind) && sheets <= storedSheets(*stored)) {
        WithdrawPaper(r.kind, sheets); // a lowered issue is never refused
    } else {
        try {
            TakePaper(r.kind, sheets);
        } catch (const PaperStockRefused& e) {
            // Both refusals leave the function without a commit, so the give-back and the written
            // row above do not stay.
            if (e.reason() == PaperStockRefused::Reason::UnknownPaper) return unknownKind(m);
            return Refusal{QStringLiteral("出庫令數"), QStringLiteral("此筆紙品的出庫數量大於庫存數！請更改出庫數量！"),
                           true, QStringLiteral("警告")};
        }
    }
    tx.commit();
    // Set only after the commit, so the caller never receives the code of a movement that was not
    // saved.
    if (savedCode) *savedCode = r.code;
    return std::nullopt;
}

} // namespace

namespace {

// Column names are built from the same word as the table, so one description serves both windows.
// Its columns are also the keys under which MovementOfRecord looks up the values.
masters::MasterDescription describeMovement(Movement m) {
    using masters::FieldKind;
    using masters::MasterField;
    const QString w = word(m);
    masters::MasterDescription d;
    d.objectName = QStringLiteral("frm紙品%1作業").arg(w);
    d.caption = QStringLiteral("紙品%1作業").arg(w);
    d.table = MovementTable(m);
    d.keyColumn = MovementCodeColumn(m);
    d.keyCaption = d.keyColumn;
    MasterField code{d.keyColumn, w + QStringLiteral("代號:"), 10, FieldKind::Code, 0};
    MasterField date{QStringLiteral("日期"), QStringLiteral("日　　期:"), 7, FieldKind::Date, 1};
    MasterField category{QStringLiteral("類別"), QStringLiteral("類　　別:"), 0, FieldKind::Choice, 2};
    MasterField name{QStringLiteral("紙品名稱"), QStringLiteral("紙品名稱:"), 0, FieldKind::Choice, 3};
    name.choicesFrom = QStringLiteral("C-用紙");
    MasterField size{QStringLiteral("紙品尺寸"), QStringLiteral("紙品尺寸:"), 0, FieldKind::Choice, 4};
    size.choicesFrom = QStringLiteral("N-來紙尺寸");
    MasterField weight{QStringLiteral("磅數"), QStringLiteral("磅　　數:"), 5, FieldKind::Text, 5};
    MasterField reams{w + QStringLiteral("令數"), w + QStringLiteral("數量:"), 10, FieldKind::Text, 6};
    reams.unit = QStringLiteral("令");
    MasterField sheets{w + QStringLiteral("張數"), QString(), 10, FieldKind::Text, 6, 1};
    sheets.unit = QStringLiteral("張");
    // Not shown, yet it has to be a field: MovementOfRecord reads the total from the record, and
    // the total is the quantity the stock is posted by.
    MasterField total{w + QStringLiteral("數量"), w + QStringLiteral("數量:"), 0, FieldKind::Text, 9};
    total.hidden = true;
    MasterField order{QStringLiteral("訂單單號"), QStringLiteral("訂單單號:"), 11, FieldKind::Code, 7};
    MasterField customer{QStringLiteral("客戶代號"), QStringLiteral("客戶名稱:"), 10, FieldKind::Code, 8};
    MasterField remark{QStringLiteral("備註"), QStringLiteral("備　　註:"), 30, FieldKind::Text, 9, 0, 3};
    // The same order as columns(), with the order number added for issues only.
    d.fields = {code, date, category, name, size, weight, reams, sheets, total};
    if (m == Movement::Issue) d.fields << order;
    d.fields << customer << remark;
    d.firstField = QStringLiteral("日期");
    return d;
}

} // namespace

// Each description is built once, on the first call, and lives until the program ends, so callers
// may keep the reference.
const masters::MasterDescription& MovementDescription(Movement m) {
    static const masters::MasterDescription receipt = describeMovement(Movement::Receipt);
    static const masters::MasterDescription issue = describeMovement(Movement::Issue);
    return m == Movement::Receipt ? receipt : issue;
}

// The total is taken from its own field and not worked out from reams and sheets, so the record
// has to hold it up to date.
PaperMovement MovementOfRecord(Movement m, const masters::MasterRecord& record) {
    const QString w = word(m);
    auto field = [&record](const QString& column) { return record.value(column).trimmed(); };
    PaperMovement r;
    r.code = field(MovementCodeColumn(m));
    r.date = field(QStringLiteral("日期"));
    r.kind = {field(QStringLiteral("類別")), field(QStringLiteral("紙品名稱")),
              field(QStringLiteral("紙品尺寸")), field(QStringLiteral("磅數")),
              field(QStringLiteral("客戶代號"))};
    r.quantity = {field(w + QStringLiteral("令數")), field(w + QStringLiteral("張數")),
                  field(w + QStringLiteral("數量"))};
    if (m == Movement::Issue) r.orderNumber = field(QStringLiteral("訂單單號"));
    r.remark = field(QStringLiteral("備註"));
    return r;
}

// The list behind the query panel. Only column and table names are put into the SQL text, quoted
// by db::ident; everything the user types is bound as an argument, and each condition adds its
// arguments in the same order as its marks.
db::ListRows QueryMovements(Movement m, const MovementQuery& q) {
    const QString w = word(m);
    QString sql = QStringLiteral(R"(SELECT t.%1, t."日期", t."類別", t."紙品名稱", t."紙品尺寸", t."磅數",
        t.%2, t.%3)")
                      .arg(db::ident(w + "代號"), db::ident(w + "令數"), db::ident(w + "張數"));
    if (m == Movement::Issue) sql += QStringLiteral(R"(, t."訂單單號")");
    // The left join keeps movements without a customer row, such as company paper, in the list
    // with no short name. The code is selected a second time under the H name to serve as the
    // row's key.
    sql += QStringLiteral(R"(, c."客戶簡稱" AS "客戶", t.%1 AS %2 FROM %3 t LEFT JOIN "客戶資料" c ON c."客戶代號" = t."客戶代號")")
               .arg(db::ident(w + "代號"), db::ident("H" + w + "代號"), db::ident(MovementTable(m)));
    QStringList where;
    QVariantList args;
    // An empty filter asks nothing of its column, so rows holding no value there are listed too.
    auto startsWith = [&](const char* column, const QString& text) {
        if (text.trimmed().isEmpty()) return;
        where << db::like(QStringLiteral("t.") + db::ident(QString::fromUtf8(column)));
        args << db::likePrefix(text.trimmed());
    };
    // Option 1 counts for issues only; a receipt query falls through to the ordinary filters. With
    // an empty order number no condition is left and all issues are listed, whatever their dates.
    if (m == Movement::Issue && q.option == 1) {
        if (!q.orderNumber.trimmed().isEmpty()) {
            where << db::like(QStringLiteral(R"(t."訂單單號")"));
            args << db::likeContains(q.orderNumber.trimmed());
        }
    } else {
        startsWith("類別", q.category);
        startsWith("紙品名稱", q.paperName);
        startsWith("紙品尺寸", q.paperSize);
        startsWith("磅數", q.weight);
        where << QStringLiteral(R"(t."日期" BETWEEN ? AND ?)");
        // Both ends are bound even when empty, and an empty end date matches no dated row, so the
        // caller has to supply an upper limit. The comparison is by text, which follows the
        // calendar as long as the dates have the same number of digits.
        args << q.dateFrom.trimmed() << q.dateTo.trimmed();
        // Tests the joined customer row rather than the movement's own code, so a movement whose
        // customer has no row drops out once this filter is set.
        if (const QString c = q.customer.trimmed(); !c.isEmpty()) {
            where << QStringLiteral("(") + db::like(QStringLiteral(R"(c."客戶代號")")) + QStringLiteral(" OR ") +
                         db::like(QStringLiteral(R"(c."客戶簡稱")")) + QStringLiteral(")");
            args << db::likePrefix(c) << db::likeContains(c);
        }
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(R"( ORDER BY t."日期" DESC, t.%1 DESC)").arg(db::ident(w + "代號"));
    QSqlQuery query = db::exec(sql, args);
    return db::ListRows::fromQuery(query);
}

QString MovementTable(Movement m) {
    return QStringLiteral("紙品") + word(m);
}

QString MovementCodeColumn(Movement m) {
    return word(m) + QStringLiteral("代號");
}

// The prefix is the year and month of today, not of the movement's date: on 1130105 it is 11301,
// and with a serial of 7 the code is 113010007.
QString NewReceiptCode() {
    db::SerialRule r;
    r.table = QStringLiteral("紙品入庫");
    r.column = QStringLiteral("入庫代號");
    r.prefix = core::TodayRoc().left(5);
    r.width = 4;
    r.caption = QStringLiteral("入庫代號");
    return db::NextSerial(r);
}

QString NewIssueCode() {
    return NewIssueNumber();
}

std::optional<Refusal> CheckMovement(Movement m, const PaperMovement& r, bool editing) {
    const QString error = QStringLiteral("錯誤");
    // Checked for edits only, since an empty code on a new movement means that the save draws one.
    if (editing && r.code.trimmed().isEmpty())
        return Refusal{MovementCodeColumn(m), QStringLiteral("「%1」欄位不可為空白!").arg(MovementCodeColumn(m)),
                       false, error};
    if (r.date.trimmed().isEmpty())
        return Refusal{QStringLiteral("日期"), QStringLiteral("「日期」欄位不可為空白!"), false, error};
    // CheckRocDate gives 0 for a valid date; any other result is refused with the same message.
    if (core::CheckRocDate(r.date.trimmed()) != 0)
        return Refusal{QStringLiteral("日期"), QStringLiteral("「日期」日期輸入錯誤!"), false, error};
    // Repacked under the column names because CheckPaper takes a record; it decides which of these
    // fields the category requires.
    masters::MasterRecord k{{"類別", r.kind.category},
                            {"紙品名稱", r.kind.paperName},
                            {"紙品尺寸", r.kind.paperSize},
                            {"磅數", r.kind.weight},
                            {"客戶代號", r.kind.customerCode}};
    return CheckPaper(k);
}

namespace {

// Reams take digits, sheets digits and a point; the total follows from them: each read whole.
std::optional<Refusal> readQuantities(Movement m, PaperMovement& r) {
    const QString w = word(m);
    // The pairs hold pointers into r, so each text is replaced by its cleaned number. The loop
    // stops at the first bad quantity, and the refusal names that column; earlier ones are already
    // rewritten by then, which is why the callers pass a copy.
    for (auto [text, column] : {std::pair{&r.quantity.reams, w + QStringLiteral("令數")},
                                std::pair{&r.quantity.sheets, w + QStringLiteral("張數")},
                                std::pair{&r.quantity.total, w + QStringLiteral("數量")}}) {
        try {
            *text = core::StrictNumberText(*text, column, core::Negative::Refused);
        } catch (const core::AmountRefused& e) {
            return Refusal{column, e.message(), false, QStringLiteral("錯誤")};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> CheckMovementBeforeAsking(Movement m, const PaperMovement& movement) {
    PaperMovement r = movement;
    if (auto refusal = readQuantities(m, r)) return refusal;
    // An early answer without a lock. The kind could disappear before the save, so saveOnce looks
    // it up again once the stock is locked.
    if (!LookupPaperStock(r.kind.category, r.kind.paperName, r.kind.paperSize, r.kind.weight,
                          r.kind.customerCode))
        return unknownKind(m);
    return std::nullopt;
}

// Runs saveOnce until it succeeds, refuses or fails for good. A refusal is returned at once and
// not retried; only database errors lead to another attempt.
std::optional<Refusal> SaveMovement(Movement m, const PaperMovement& movement, const QString& oldCode,
                                    QString* savedCode, const PaperMovement* asLoaded) {
    PaperMovement r = movement;
    r.code = r.code.trimmed();
    if (auto refusal = readQuantities(m, r)) return refusal;
    // Remembered before the loop: only a new movement without a typed code may get another number
    // after a collision.
    const bool numbered = oldCode.trimmed().isEmpty() && r.code.isEmpty();
    for (int attempt = 1;; ++attempt) {
        try {
            return saveOnce(m, r, oldCode.trimmed(), savedCode, asLoaded);
        } catch (const db::Error& e) {
            // Inside a transaction of the caller the attempt cannot be repeated alone, as the
            // caller's earlier work belongs to it too, so the error goes up. The fifth failed
            // attempt passes its error on as well.
            if (db::inTransaction() || attempt >= 5) throw;
            if (lostToAnotherStation(e)) continue;
            if (!db::isDuplicateKey(e)) throw;
            // A number another station took first is drawn again; a typed one is refused.
            if (numbered) continue;
            // Reached for a typed code or an edited one; the message becomes 入庫代號重複! or 出庫代號重複!.
            throw db::Error(MovementCodeColumn(m) + QStringLiteral("重複!"));
        }
    }
}

void DeleteMovement(Movement m, const QString& code) {
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction tx;
            const std::optional<PaperMovement> stored = readLocked(m, code.trimmed());
            if (!stored) throw db::StaleRecord(QStringLiteral("此筆資料已被其他使用者刪除, 請重新讀取!"));
            // The kind is known only from the stored row, so the row is locked first and the stock
            // second, the same order as in a save.
            LockPaperStock({stored->kind});
            db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                         .arg(db::ident(MovementTable(m)), db::ident(MovementCodeColumn(m))),
                     {code.trimmed()});
            // Uses the stored quantity and not one from the window. Deleting a receipt of 500
            // sheets takes 500 from the stock of its kind; deleting an issue of 500 puts them
            // back.
            if (m == Movement::Receipt)
                WithdrawPaper(stored->kind, storedSheets(*stored));
            else
                GiveBackPaper(stored->kind, storedSheets(*stored));
            tx.commit();
            return;
        } catch (const db::Error& e) {
            // Anything but a lost lock ends the loop, as does an open transaction of the caller or
            // the fifth failure.
            if (db::inTransaction() || attempt >= 5 || !lostToAnotherStation(e)) throw;
        }
    }
}

// The rows for the printed list, read from 紙品入庫明細表 or 紙品出庫明細表 rather than from the movement table.
// Those must supply the customer's short name, since no join is made here, and the column names
// that the report binds to.
db::ListRows MovementListRows(Movement m, const MovementListFilter& f) {
    const QString code = db::ident(MovementCodeColumn(m));
    QStringList where;
    QVariantList args;
    // A single code overrides everything else: dates and filters are ignored, so the movement is
    // found whatever its date.
    if (!f.singleCode.trimmed().isEmpty()) {
        where << code + QStringLiteral(" = ?");
        args << f.singleCode.trimmed();
    } else {
        where << QStringLiteral(R"("日期" BETWEEN ? AND ?)");
        args << f.dateFrom.trimmed() << f.dateTo.trimmed();
        const std::pair<const char*, QString> contains[] = {{"類別", f.category},
                                                            {"紙品名稱", f.paperName},
                                                            {"紙品尺寸", f.paperSize},
                                                            {"磅數", f.weight}};
        for (const auto& [column, text] : contains)
            if (!text.trimmed().isEmpty()) {
                where << db::like(db::ident(QString::fromUtf8(column)));
                args << db::likeContains(text.trimmed());
            }
        if (const QString c = f.customer.trimmed(); !c.isEmpty()) {
            where << QStringLiteral("(") + db::like(QStringLiteral(R"("客戶代號")")) + QStringLiteral(" OR ") +
                         db::like(QStringLiteral(R"("客戶簡稱")")) + QStringLiteral(")");
            // One argument for each of the two marks. Unlike in QueryMovements, the code also
            // matches in the middle here.
            args << db::likeContains(c) << db::likeContains(c);
        }
    }
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT * FROM %1 WHERE %2 ORDER BY "日期", %3)")
                               .arg(db::ident(MovementTable(m) + QStringLiteral("明細表")),
                                    where.join(QStringLiteral(" AND ")), code),
                           args);
    return db::ListRows::fromQuery(q);
}

QString LookupOrder(const QString& orderNumber) {
    // An empty number is answered without a query, so an order row with an empty number cannot
    // match it.
    if (orderNumber.isEmpty()) return {};
    return db::scalar(QStringLiteral(R"(SELECT "訂單單號" FROM "訂單作業" WHERE "訂單單號" = ?)"), {orderNumber})
        .toString()
        .trimmed();
}

// Reads without a lock, through the same columns and fromRow as the locked read. A movement loaded
// this way can therefore be handed to SaveMovement as asLoaded and will match as long as the row
// has not changed.
std::optional<PaperMovement> ReadMovement(Movement m, const QString& code) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(columns(m), db::ident(MovementTable(m)), db::ident(MovementCodeColumn(m))),
                           {code.trimmed()});
    if (!q.next()) return std::nullopt;
    return fromRow(m, q);
}

} // namespace stock
