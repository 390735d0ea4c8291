/*
 * Keeps one record per kind of paper, with no second record of a kind and no change of a kind that
 * receipts or issues name. describePaper() gives the generic master code the fields and the hooks;
 * SavePaper() and DeletePaper() pass that description to saveMaster() and removeMaster(). The
 * hooks share one idea of a kind, the texts of kKindColumns as kindValue() reads them, so a change
 * there moves the duplicate test, the movement guard and the lock name together. QueryPapers()
 * stands apart and reads the list for the window.
 */
#include "stock/paper_store.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/locks.h"
#include "db/numbering.h"

#include <QSqlQuery>

namespace stock {

using masters::MasterRecord;
using masters::Refusal;

namespace {

const QString kCode = QStringLiteral("紙品代號");
// The order counts: kindWhere() binds its values in it, sameKind() needs the category first, and
// the description takes it as the record order.
const QStringList kKindColumns{"類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"};

// Never a null text: bound as NULL it would compare unequal to everything.
QString kindValue(const MasterRecord& r, const QString& column) {
    const QString v = r.value(column).trimmed();
    return v.isNull() ? QStringLiteral("") : v;
}

bool isCustomerPaper(const MasterRecord& r) {
    return kindValue(r, QStringLiteral("類別")) == CustomerPaper();
}

// The kind's condition on a table naming kinds by the five texts: "公司紙" by four,
// "客戶紙" by all five, any other category by all five as stored.
QString kindWhere(const MasterRecord& r, QVariantList& args) {
    // A term and its value are added in the same turn, so placeholders and args stay in step; a
    // caller may put its own condition behind and append its value afterwards. COALESCE lets a
    // stored NULL match the blank text of kindValue(). Company paper gives four terms, customer
    // paper five.
    QStringList terms;
    const bool company = kindValue(r, QStringLiteral("類別")) == CompanyPaper();
    for (const QString& c : kKindColumns) {
        if (company && c == u"客戶代號") continue;
        terms << QStringLiteral("COALESCE(%1, '') = ?").arg(db::ident(c));
        args << kindValue(r, c);
    }
    return terms.join(QStringLiteral(" AND "));
}

bool sameKind(const MasterRecord& a, const MasterRecord& b) {
    for (const QString& c : kKindColumns) {
        // The category was compared in the first turn, so both records have the same one here and
        // asking one of them is enough.
        if (c == u"客戶代號" && kindValue(a, QStringLiteral("類別")) == CompanyPaper()) continue;
        if (kindValue(a, c) != kindValue(b, c)) return false;
    }
    return true;
}

// The function whose records name the kind ("『紙品入庫作業』"), or empty.
QString movementsNaming(const MasterRecord& kind) {
    const struct {
        const char* table;
        const char* caption;
    } movements[] = {{"紙品入庫", "『紙品入庫作業』"}, {"紙品出庫", "『紙品出庫作業』"}};
    for (const auto& m : movements) {
        // Built anew for each table, since kindWhere() appends to the list it is given. A kind
        // found in both tables is reported with the receipts, which are searched first.
        QVariantList args;
        const QString where = kindWhere(kind, args);
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                .arg(db::ident(QString::fromUtf8(m.table)), where);
        if (db::scalar(sql, args).isValid()) return QString::fromUtf8(m.caption);
    }
    return {};
}

// Inside the save: no second row of the kind (the kind's savers wait for each
// other), and no change of a kind that receipts or issues name.
std::optional<Refusal> checkKindInSave(const MasterRecord& r, const std::optional<MasterRecord>& stored) {
    const QString category = kindValue(r, QStringLiteral("類別"));
    // Receipts and issues carry the stored texts, so the search goes by the stored kind, not the
    // new one. A new record has no stored kind and skips this, as does an edit that leaves the
    // kind alone, for example one of the remark.
    if (stored && !sameKind(r, *stored)) {
        const QString using_ = movementsNaming(*stored);
        if (!using_.isEmpty())
            return Refusal{QStringLiteral("類別"),
                           QStringLiteral("此紙品已有%1資料, 不可變更「類別」、「紙品名稱」、「紙品尺寸」、"
                                          "「磅數」或「客戶」!")
                               .arg(using_),
                           false, QStringLiteral("更新錯誤")};
    }
    if (category != CompanyPaper() && category != CustomerPaper()) return std::nullopt;
    // The parts are joined with a separator so that neighbouring texts cannot run together: "A"
    // with "BC" and "AB" with "C" give two different names. Company paper leaves the customer out
    // here as it does in the search.
    QStringList lockParts{QStringLiteral("紙品資料")};
    QVariantList args;
    const QString where = kindWhere(r, args);
    for (const QVariant& v : args)
        lockParts << v.toString();
    // Must come before the search: without the wait, two savers of one new kind could both find no
    // row and both store it.
    db::lockName(lockParts.join(QChar(0x1f)));
    // Bound last, as its placeholder stands behind those of kindWhere(). It leaves the record's
    // own row out; otherwise an edit that keeps its kind would be refused as a duplicate of
    // itself.
    args << (stored ? kindValue(*stored, kCode) : QStringLiteral(""));
    const QString sql = QStringLiteral(R"(SELECT 1 FROM "紙品資料" WHERE %1 AND "紙品代號" <> ? LIMIT 1)").arg(where);
    if (!db::scalar(sql, args).isValid()) return std::nullopt;
    const QString message = category == CompanyPaper()
                                ? QStringLiteral("「紙品名稱」、「紙品尺寸」、「磅數」重複!")
                                : QStringLiteral("「紙品名稱」、「紙品尺寸」、「磅數」、「客戶」重複!");
    return Refusal{QStringLiteral("紙品名稱"), message, false, QStringLiteral("儲存錯誤")};
}

// An empty text lets the deletion go on. Movements come first, so a paper with both movements and
// stock gets the message that names the function. A stock below zero refuses as well, since the
// test is for anything other than 0.
QString deleteRefusal(const MasterRecord& stored) {
    const QString using_ = movementsNaming(stored);
    if (!using_.isEmpty()) return QStringLiteral("此紙品已有%1資料, 不可刪除!").arg(using_);
    if (db::val(stored.value(QStringLiteral("庫存數量"))) != 0)
        return QStringLiteral("此紙品尚有庫存數量, 不可刪除!");
    return {};
}

masters::MasterDescription describePaper() {
    using masters::FieldKind;
    using masters::MasterField;
    masters::MasterDescription d;
    d.objectName = QStringLiteral("frm紙品基本資料");
    d.caption = QStringLiteral("紙品基本資料");
    d.table = QStringLiteral("紙品資料");
    d.keyColumn = kCode;
    d.keyCaption = kCode;
    d.newCodeErrorTitle = QStringLiteral("取得紙品代號流水號錯誤");
    MasterField category{QStringLiteral("類別"), QStringLiteral("類　　別:"), 0, FieldKind::Choice, 0};
    MasterField name{QStringLiteral("紙品名稱"), QStringLiteral("紙品名稱:"), 0, FieldKind::Choice, 1};
    name.choicesFrom = QStringLiteral("C-用紙");
    MasterField size{QStringLiteral("紙品尺寸"), QStringLiteral("紙品尺寸:"), 0, FieldKind::Choice, 2};
    size.choicesFrom = QStringLiteral("N-來紙尺寸");
    MasterField weight{QStringLiteral("磅數"), QStringLiteral("磅　　數:"), 5, FieldKind::Text, 3};
    MasterField reams{QStringLiteral("庫存令數"), QStringLiteral("庫存數量:"), 10, FieldKind::Text, 4};
    reams.unit = QStringLiteral("令");
    MasterField sheets{QStringLiteral("庫存張數"), QString(), 10, FieldKind::Text, 4, 1};
    sheets.unit = QStringLiteral("張");
    MasterField customer{QStringLiteral("客戶代號"), QStringLiteral("客戶名稱:"), 10, FieldKind::Code, 5};
    MasterField remark{QStringLiteral("備註"), QStringLiteral("備　　註:"), 30, FieldKind::Text, 6, 0, 3};
    MasterField code{kCode, QStringLiteral("紙品代號:"), 10, FieldKind::Text, 7};
    code.hidden = true;
    MasterField quantity{QStringLiteral("庫存數量"), QStringLiteral("庫存數量:"), 0, FieldKind::Text, 7};
    quantity.hidden = true;
    // A new kind starts with no stock, and an edit leaves the stored figures alone, so a window
    // left open while stock moves does not write old figures back.
    for (MasterField* f : {&reams, &sheets, &quantity}) {
        f->keptOnEdit = true;
        f->initial = QStringLiteral("0");
    }
    // Table order for reads and writes; the window's tab order follows the page.
    d.fields = {code, category, name, size, weight, reams, sheets, quantity, customer, remark};
    d.firstField = QStringLiteral("類別");
    d.recordOrder = kKindColumns;
    // CheckPaper() judges the record by itself; checkKindInSave() needs the database and has to
    // run inside the save, where its lock and its search belong together.
    d.check = CheckPaper;
    d.drawCode = NewPaperCode;
    d.checkInSave = checkKindInSave;
    d.deleteRefusal = deleteRefusal;
    d.refusalText = QStringLiteral("資料, 不可刪除!");
    return d;
}

} // namespace

const QString& CompanyPaper() {
    static const QString s = QStringLiteral("公司紙");
    return s;
}

const QString& CustomerPaper() {
    static const QString s = QStringLiteral("客戶紙");
    return s;
}

const masters::MasterDescription& PaperTable() {
    // Built once, on the first call. It reads kCode and kKindColumns, so it must not be reached
    // from the initialiser of a global in another file, which may run before those two are set.
    static const masters::MasterDescription d = describePaper();
    return d;
}

QString NewPaperCode() {
    db::SerialRule r;
    r.table = QStringLiteral("紙品資料");
    r.column = kCode;
    // The first five digits are ROC year and month: 1130507 gives 11305, and serial 12 then makes
    // the code 113050012.
    r.prefix = core::TodayRoc().left(5);
    r.width = 4;
    r.caption = kCode;
    return db::NextSerial(r);
}

std::optional<Refusal> CheckPaper(const MasterRecord& r) {
    const bool customer = isCustomerPaper(r);
    QStringList required{"類別", "紙品名稱", "紙品尺寸", "磅數"};
    if (customer) required << QStringLiteral("客戶代號");
    for (const QString& c : required) {
        // Spaces alone count as blank. The first blank column ends the check, and the message
        // names the whole required set whichever column it was.
        if (!kindValue(r, c).isEmpty()) continue;
        const QString tail = customer ? QStringLiteral("「磅數」、「客戶」欄位不可為空白!")
                                      : QStringLiteral("「磅數」欄位不可為空白!");
        return Refusal{QStringLiteral("類別"),
                       QStringLiteral("「類別」、「紙品名稱」、「紙品尺寸」、\n") + tail, false,
                       QStringLiteral("錯誤")};
    }
    return std::nullopt;
}

std::optional<Refusal> SavePaper(const MasterRecord& record, const QString& oldCode, const MasterRecord* asLoaded,
                                 MasterRecord* saved) {
    MasterRecord r = record;
    for (auto it = r.begin(); it != r.end(); ++it)
        *it = it->trimmed();
    // Company paper belongs to no customer.
    if (r.value(QStringLiteral("類別")) == CompanyPaper()) r[QStringLiteral("客戶代號")].clear();
    // Adding goes by the blank old code, so a code still standing in the record is dropped and a
    // new one is drawn.
    if (oldCode.trimmed().isEmpty()) r[kCode].clear();
    // The stock boxes show a stored stock below zero as it is, so a negative goes back.
    for (const char* c : {"庫存令數", "庫存張數", "庫存數量"}) {
        const QString column = QString::fromUtf8(c);
        // A text that is no number becomes a refusal naming its own column, before saveMaster() is
        // called.
        try {
            r[column] = core::StrictNumberText(r.value(column), column);
        } catch (const core::AmountRefused& e) {
            return Refusal{column, e.message(), false, QStringLiteral("錯誤")};
        }
    }
    return masters::saveMaster(PaperTable(), r, oldCode.trimmed(), {asLoaded, false, saved});
}

void DeletePaper(const QString& code) {
    masters::removeMaster(PaperTable(), code);
}

db::ListRows QueryPapers(int condition, const QString& text) {
    // The window goes by the position of these columns for its widths and alignment, so both
    // change together. The left join keeps papers without a customer in the list.
    QString sql = QStringLiteral(R"(SELECT p."紙品代號", p."類別", p."紙品名稱", p."紙品尺寸", p."磅數",
        p."庫存令數", p."庫存張數", c."客戶簡稱" AS "客戶", p."備註", p."客戶代號", p."紙品代號" AS "H紙品代號"
        FROM "紙品資料" p LEFT JOIN "客戶資料" c ON c."客戶代號" = p."客戶代號")");
    QVariantList args;
    const QString pattern = db::likeContains(text.trimmed());
    switch (condition) {
    case 0:
        sql += QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(p."紙品名稱")"));
        args << pattern;
        break;
    case 1:
        sql += QStringLiteral(" WHERE ") + db::like(QStringLiteral(R"(p."紙品尺寸")"));
        args << pattern;
        break;
    case 2:
        sql += QStringLiteral(" WHERE (") + db::like(QStringLiteral(R"(p."客戶代號")")) + QStringLiteral(" OR ") +
               db::like(QStringLiteral(R"(c."客戶簡稱")")) + QStringLiteral(")");
        // One placeholder for the code and one for the short name, so the pattern is bound twice.
        args << pattern << pattern;
        break;
    default:
        break;
    }
    // The same order as kKindColumns, with the code last to settle ties; a NULL text sorts with
    // the blank ones.
    sql += QStringLiteral(R"( ORDER BY COALESCE(p."類別", ''), COALESCE(p."紙品名稱", ''), COALESCE(p."紙品尺寸", ''),
        COALESCE(p."磅數", ''), COALESCE(p."客戶代號", ''), p."紙品代號")");
    QSqlQuery q = db::exec(sql, args);
    return db::ListRows::fromQuery(q);
}

} // namespace stock
