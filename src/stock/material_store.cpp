/*
 * Holds the material master as data for the generic master code, and the queries and stock changes
 * of the other material functions. Quantities moved by documents come through GiveBackMaterial,
 * TakeMaterial or StockMovements and meet in AddToMaterialStock, which reads the row locked,
 * reckons on digits and writes the result back. That read and write must share the caller's
 * transaction. The list functions build their SQL and arguments side by side, so each placeholder
 * needs its value added in the same order.
 */
#include "stock/material_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"

#include <QSqlQuery>

namespace stock::materials {

using masters::FieldKind;
using masters::MasterDescription;
using masters::MasterField;

namespace {

MasterDescription describe() {
    MasterDescription d;
    d.objectName = QStringLiteral("frm材料基本資料");
    d.caption = QStringLiteral("材料基本資料");
    d.table = QStringLiteral("材料資料");
    d.keyColumn = QStringLiteral("材料代號");
    d.keyCaption = QStringLiteral("材料代號");
    d.nameColumn = QStringLiteral("材料名稱");
    // Returns a pointer into d.fields so that a caller can set the rarer properties. The next call
    // may move the list's storage, so use the pointer before adding another field, as `stock` and
    // `vendor` do.
    auto field = [&d](const char* column, const char* label, int maxLength, FieldKind kind, int row, int col,
                      int span = 1) {
        MasterField f;
        f.column = QString::fromUtf8(column);
        f.label = QString::fromUtf8(label);
        f.maxLength = maxLength;
        f.kind = kind;
        f.row = row;
        f.col = col;
        f.span = span;
        d.fields << f;
        return &d.fields.last();
    };
    field("材料代號", "材料代號:", 15, FieldKind::Code, 0, 0);
    field("建檔日期", "建檔日期:", 7, FieldKind::Date, 0, 1)->initial = QStringLiteral("today");
    field("材料名稱", "材料名稱:", 40, FieldKind::Text, 1, 0, 2);
    field("單價", "單　　價:", 10, FieldKind::Number, 2, 0);
    MasterField* stock = field("庫存數量", "庫存數量:", 10, FieldKind::Number, 3, 0);
    stock->keys = 0; // any key: a correction may carry a unit
    stock->keptOnEdit = true;
    field("安全存量", "安全存量:", 10, FieldKind::Number, 4, 0)->keys = 1;
    field("單位", "單　　位:", 0, FieldKind::Choice, 5, 0)->choicesFrom = QStringLiteral("G-單位");
    // The code box spans columns 0 and 1, so the short name it shows is placed in column 2 of the
    // same row.
    MasterField* vendor = field("廠商代號", "廠商名稱:", 10, FieldKind::LookupCode, 6, 0, 2);
    vendor->shows = QStringLiteral("廠商簡稱");
    vendor->lookup = QStringLiteral("廠商");
    vendor->buttonCaption = QStringLiteral("廠商視窗");
    field("廠商簡稱", "", 0, FieldKind::Shown, 6, 2);
    field("類別", "類　　別:", 0, FieldKind::Choice, 7, 0)->choicesFrom = QStringLiteral("P-材料類別");
    field("備註", "備　　註:", 50, FieldKind::Text, 8, 0, 3);
    d.required = {QStringLiteral("材料代號"), QStringLiteral("材料名稱")};
    d.requiredMessage = QStringLiteral("「材料代號」、「材料名稱」欄位不可為空白!");
    d.checkedDates = {QStringLiteral("建檔日期")};
    d.refusalText = QStringLiteral("包含此筆相關資料, 故無法刪除資料!");
    d.firstField = QStringLiteral("建檔日期");
    d.newCodeErrorTitle = QStringLiteral("取得材料代號流水號錯誤");
    d.code.digitlessAsIs = true;
    d.code.continuesLetterTail = true; // P12-3 goes on as P0013
    d.conditions = {{QStringLiteral("材料代號"), QStringLiteral("材料代號"), 15},
                    {QStringLiteral("材料名稱"), QStringLiteral("材料名稱"), 40},
                    {QStringLiteral("廠商代號"), QStringLiteral("廠商代號"), 10},
                    {QStringLiteral("廠商簡稱"), QStringLiteral("廠商簡稱"), 20},
                    {QStringLiteral("類別"), QStringLiteral("類　　別"), 20}};
    d.conditionUpper = true;
    // The material code is listed twice, the second time with width 0 under the heading H材料代號,
    // which keeps the two columns apart by name.
    d.listColumns = {{QStringLiteral("材料代號"), 1400},
                     {QStringLiteral("材料名稱"), 3350},
                     {QStringLiteral("單價"), 1000, {}, true},
                     {QStringLiteral("庫存數量"), 1100, {}, true},
                     {QStringLiteral("安全存量"), 0, {}, true},
                     {QStringLiteral("單位"), 700},
                     {QStringLiteral("廠商簡稱"), 1200, QStringLiteral("廠商")},
                     {QStringLiteral("類別"), 1200},
                     {QStringLiteral("備註"), 0},
                     {QStringLiteral("材料代號"), 0, QStringLiteral("H材料代號")}};
    return d;
}

} // namespace

// The lock keeps a second transaction from reading the same old stock: with 10 in stock, two takes
// of 3 would otherwise both store 7 instead of 4. A stored "3kg" plus 2 becomes "5", so a unit is
// lost at the first movement.
bool AddToMaterialStock(const QString& code, const core::Exact& delta) {
    const QString key = code.trimmed();
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "庫存數量" FROM "材料資料" WHERE "材料代號" = ?)") + db::forUpdate(), {key});
    if (!q.next()) return false;
    // To its last digit, as a correction may carry a unit ("3kg"); NULL counts 0 like empty text.
    const core::Exact stock = core::Exact::leading(core::ValueText(q.value(0)));
    // Ends the read before the same row is updated.
    q.finish();
    db::exec(QStringLiteral(R"(UPDATE "材料資料" SET "庫存數量" = ? WHERE "材料代號" = ?)"),
             {core::AmountText(stock + delta), key});
    return true;
}

// The map is sorted by code, which gives the fixed locking order. Taking 5 and giving 5 nets to
// zero and is skipped without a read. net_ is not emptied, so a second post() would move
// everything again.
void StockMovements::post() const {
    for (const auto& [code, delta] : net_)
        if (!code.isEmpty() && !delta.isZero()) AddToMaterialStock(code, delta);
}

const MasterDescription& MaterialTable() {
    static const MasterDescription d = describe();
    return d;
}

QString NewMaterialCode() {
    return masters::proposeMasterCode(MaterialTable());
}

QString NumericText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

// Each hit ends in "、", the last one too, so a caller that goes on with its own text must allow
// for the trailing mark.
QString UsedInSystems(const QString& code) {
    const QString key = code.trimmed();
    QString used;
    // Selects the constant 1, which is never NULL, so a valid result means a row was found; LIMIT
    // 1 stops at the first.
    auto holds = [&key](const char* table) {
        return db::scalar(QStringLiteral(R"(SELECT 1 FROM %1 WHERE "材料代號" = ? LIMIT 1)")
                              .arg(db::ident(QString::fromUtf8(table))),
                          {key})
            .isValid();
    };
    if (holds("材料入庫明細")) used += QStringLiteral("『採購作業系統』、");
    if (holds("材料出庫明細")) used += QStringLiteral("『材料出庫作業』、");
    return used;
}

// Code and name have equal rank and the lowest code wins: if "A5" is the name of material A1 and
// also a code of its own, A1 is returned. The text is compared untrimmed.
std::optional<MaterialName> FindMaterial(const QString& text) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "材料代號", "材料名稱", "單位", "單價" FROM "材料資料"
        WHERE "材料代號" = ? OR "材料名稱" = ? ORDER BY "材料代號")"),
                           {text, text});
    if (!q.next()) return std::nullopt;
    return MaterialName{db::text(q, 0), db::text(q, 1), db::text(q, 2),
                        core::LeadingNumber(core::ValueText(q.value(3)))};
}

db::ListRows FindMaterials(const QString& text, const QString& vendor) {
    const QString base = QStringLiteral(R"(SELECT "材料代號", "材料名稱", "單價", "庫存數量", "單位", "廠商代號",
        "廠商簡稱" AS "廠商" FROM "材料資料" %1 ORDER BY "材料代號")");
    const QString byVendor = db::like(QStringLiteral(R"(COALESCE("廠商代號", ''))"));
    const QString byText = QStringLiteral("(%1 OR %2)")
                               .arg(db::like(QStringLiteral(R"(COALESCE("材料代號", ''))")),
                                    db::like(QStringLiteral(R"(COALESCE("材料名稱", ''))")));
    const QString v = db::likeContains(vendor), t = db::likeContains(text);
    // From narrow to wide, with arguments in placeholder order: vendor first, then the text once
    // for the code and once for the name.
    const std::pair<QString, QVariantList> steps[] = {
        {QStringLiteral("WHERE ") + byVendor + QStringLiteral(" AND ") + byText, {v, t, t}},
        {QStringLiteral("WHERE ") + byVendor, {v}},
        {QStringLiteral("WHERE ") + byText, {t, t}},
        {QString(), {}},
    };
    db::ListRows rows;
    for (const auto& [where, args] : steps) {
        QSqlQuery q = db::exec(base.arg(where), args);
        rows = db::ListRows::fromQuery(q);
        // The first step with rows wins. The last has no condition, so an empty result means the
        // table itself is empty.
        if (!rows.rows.isEmpty()) break;
    }
    return rows;
}

// Works on its own copy, so the caller's record keeps its code and stock. A refusal by saveMaster
// is rethrown as db::Error, leaving callers one kind of failure to handle.
void CopyMaterial(const masters::MasterRecord& record, const QString& newCode) {
    masters::MasterRecord copy = record;
    copy[QStringLiteral("材料代號")] = newCode.trimmed();
    copy[QStringLiteral("庫存數量")] = QStringLiteral("0"); // the stock belongs to the material copied
    if (auto refusal = masters::saveMaster(MaterialTable(), copy, QString())) throw db::Error(refusal->message);
}

// "M1" becomes M1 and thirteen "z", so a range up to M1 also takes in M10 and M1ABC where "z"
// sorts after digits and capitals. Empty text becomes fifteen "z"; text of 15 or more stays as it
// is.
QString CodeRangeTo(const QString& typed) {
    return typed.size() >= 15 ? typed : typed + QString(15 - typed.size(), u'z');
}

namespace {
// A NULL cell is compared as empty text, since LIKE on NULL gives neither true nor false.
QString stockContains(const char* column) {
    return db::like(QStringLiteral("COALESCE(%1, '')").arg(db::ident(QString::fromUtf8(column))));
}
} // namespace

// A single code outranks allCodes and the range, but the remaining conditions still apply to it.
// codeTo is used as given: the caller runs it through CodeRangeTo first.
Selection StockListSelect(const StockListFilter& f) {
    Selection s;
    QStringList where;
    if (f.code) {
        where << QStringLiteral(R"("材料代號" = ?)");
        s.args << f.code->trimmed();
    } else if (!f.allCodes) {
        where << QStringLiteral(R"("材料代號" >= ? AND "材料代號" <= ?)");
        s.args << (f.codeFrom.trimmed() + QStringLiteral("")) << (f.codeTo + QStringLiteral("")); // never NULL
    }
    if (!f.name.trimmed().isEmpty()) {
        where << stockContains("材料名稱");
        s.args << db::likeContains(f.name.trimmed());
    }
    if (!f.vendor.trimmed().isEmpty()) {
        where << QStringLiteral("(%1 OR %2)").arg(stockContains("廠商代號"), stockContains("廠商簡稱"));
        // Bound twice, once for the vendor's code and once for the short name.
        s.args << db::likeContains(f.vendor.trimmed()) << db::likeContains(f.vendor.trimmed());
    }
    if (!f.category.trimmed().isEmpty()) {
        where << stockContains("類別");
        s.args << db::likeContains(f.category.trimmed());
    }
    // Compared through val because the stock may be text such as "3kg"; as plain text "10" would
    // come before "9".
    if (f.stockAboveZero) where << QStringLiteral(R"(val("庫存數量") > 0)");
    if (f.belowSafety) where << QStringLiteral(R"(val("庫存數量") < val("安全存量"))");
    s.sql = QStringLiteral(R"(SELECT * FROM "材料資料")");
    if (!where.isEmpty()) s.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    s.sql += f.byCategory ? QStringLiteral(R"( ORDER BY "類別", "材料代號")") : QStringLiteral(R"( ORDER BY "材料代號")");
    return s;
}

// Wraps the very selection a report runs, with the same arguments, so the count matches its rows.
int CountRows(const Selection& s) {
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS t").arg(s.sql), s.args).toInt();
}

// The text is checked before the row is read, so a refused quantity touches no stock.
// StockMovements::give has no such check and takes the leading number.
bool GiveBackMaterial(const QString& code, const QString& quantity) {
    return AddToMaterialStock(code, core::Exact::leading(core::StrictNumberText(quantity, QStringLiteral("數量"))));
}

// The same path with the sign turned: taking 3 from a stock of 1 stores -2.
bool TakeMaterial(const QString& code, const QString& quantity) {
    return AddToMaterialStock(code, -core::Exact::leading(core::StrictNumberText(quantity, QStringLiteral("數量"))));
}

} // namespace stock::materials
