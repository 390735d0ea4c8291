// Fix 2: former county and town names in the stored addresses.

#include "maintenance/data_fixes.h"

#include "core/text.h"
#include "db/db.h"

#include <QSqlQuery>
#include <vector>

namespace maintenance {

namespace {

struct AddressTable {
    const char16_t* table;
    const char16_t* key;
    std::vector<const char16_t*> fields; // in the order they are rewritten
};

const AddressTable kTables[] = {
    {u"客戶資料", u"客戶代號", {u"通訊地址", u"送貨地址1", u"送貨地址2", u"送貨地址3"}},
    {u"廠商資料", u"廠商代號", {u"通訊地址", u"送貨地址1", u"送貨地址2", u"送貨地址3"}},
    {u"業務資料", u"業務員代號", {u"通訊地址", u"戶籍地址"}},
    {u"員工資料", u"員工代號", {u"通訊地址", u"戶籍地址"}},
};

// Step A: the first Taipei-county text becomes 新北市. Empty when nothing changes.
QString taipeiCounty(const QString& stored) {
    const QString s = stored.trimmed();
    for (const QString& name : {QStringLiteral("台北縣"), QStringLiteral("臺北縣"), QStringLiteral("北縣")}) {
        const qsizetype at = s.indexOf(name);
        if (at >= 0) return s.left(at) + QStringLiteral("新北市") + s.mid(at + name.size());
    }
    return {};
}

// Step B: the third character of the county name, then of the town name found
// in the text that makes, is replaced. Empty when nothing changes.
QString formerNames(const QString& stored) {
    QString s = stored.trimmed();
    if (s.isEmpty()) return {};
    bool changed = false;
    int at = 0;
    core::FindOldCountyName(s, at);
    if (at != 0) {
        s = s.left(at + 1) + QStringLiteral("市") + s.mid(at + 2);
        changed = true;
    }
    core::FindOldTownName(s, at);
    if (at != 0) {
        s = s.left(at + 1) + QStringLiteral("區") + s.mid(at + 2);
        changed = true;
    }
    return changed ? s : QString();
}

// Runs one step over the rows `where` chooses; a changed row is written back by
// its key with every address field, the untouched ones as they were.
void rewrite(const AddressTable& t, const QString& where, const QVariantList& args,
             QString (*step)(const QString&)) {
    QStringList fields;
    for (const char16_t* f : t.fields)
        fields << db::ident(QString::fromUtf16(f));
    const QString table = db::ident(QString::fromUtf16(t.table)), key = db::ident(QString::fromUtf16(t.key));
    struct Row {
        QVariant key;
        QVariantList values;
    };
    std::vector<Row> changed;
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4").arg(key, fields.join(u','), table, where), args);
    while (q.next()) {
        Row row{q.value(0), {}};
        bool any = false;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = q.value(i + 1);
            const QString out = v.isNull() ? QString() : step(v.toString());
            any = any || !out.isEmpty();
            row.values << (out.isEmpty() ? v : QVariant(out));
        }
        if (any) changed.push_back(row);
    }
    q.finish();
    QStringList sets;
    for (const QString& f : fields)
        sets << f + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(u','), key);
    for (const Row& r : changed)
        db::exec(update, r.values + QVariantList{r.key});
}

void convertTable(const AddressTable& t) {
    QStringList a, b;
    QVariantList aArgs;
    for (const char16_t* f : t.fields) {
        const QString field = db::ident(QString::fromUtf16(f));
        a << field + QStringLiteral(" LIKE ?");
        aArgs << QStringLiteral("%北縣%");
        b << field + QStringLiteral(" <> ''");
    }
    rewrite(t, a.join(QStringLiteral(" OR ")), aArgs, taipeiCounty);
    rewrite(t, b.join(QStringLiteral(" OR ")), {}, formerNames);
}

} // namespace

bool ConvertFormerCountyAddresses() {
    return detail::runFix(2, [] {
        for (const AddressTable& t : kTables)
            convertTable(t);
    });
}

} // namespace maintenance
