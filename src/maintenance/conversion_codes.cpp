#include "maintenance/conversion_codes.h"

#include "db/control_characters.h"
#include "db/schema.h"

#include <vector>

namespace maintenance {

namespace {

// The older system's own reading of a code: its blanks trimmed, nothing else. Two texts
// alike so name one row there.
QString olderKey(const QString& code) {
    qsizetype begin = 0, end = code.size();
    while (begin < end && code.at(begin) == u' ')
        ++begin;
    while (end > begin && code.at(end - 1) == u' ')
        --end;
    return code.mid(begin, end - begin);
}

// The orders the run leaves behind, with every row carrying their number: a number holding "#".
const QString& markedOrders() {
    static const QString table = QStringLiteral("訂單作業");
    return table;
}
bool marksLeftBehind(const QString& older) {
    return older.contains(QLatin1Char('#'));
}
QString leftBehind(const QString& column, const QString& older) {
    return QStringLiteral("「%1」為「%2」：單號含 #，不轉入").arg(column, olderKey(older));
}

} // namespace

OlderCodes::OlderCodes(const ConversionSource& source) {
    const db::SchemaRegistry& r = db::registry();
    struct OlderMaster {
        QString table;
        SourceTable rows;
        int code = -1;
        std::vector<std::pair<db::CodeCarrier, int>> carriers; // the row's own carrier columns
    };
    std::vector<OlderMaster> older; // in the registry's order, so a refusal reads alike every run
    for (const auto& [table, column] : r.keyedTables()) {
        Master& m = masters_[table];
        m.table = table;
        m.column = column;
        m.noun = r.nounOf(table);
        m.key = r.codeColumnOf(table).isEmpty() ? QStringLiteral("單號") : QStringLiteral("代號");
        std::optional<SourceTable> t = source.table(table);
        if (!t) continue;
        OlderMaster& o = older.emplace_back();
        o.table = table;
        o.rows = std::move(*t);
        o.code = int(o.rows.columns.indexOf(column));
        const bool unique = r.keyIsUnique(table);
        QHash<QString, QString> keyOfHolder; // code → the older code that keeps it
        const bool marks = table == markedOrders();
        for (int k = 0; k < int(o.rows.rows.size()); ++k) {
            const QString text = SourceText(o.rows.rows.at(k), o.code);
            const QString key = olderKey(text), code = db::CodeFromOutside(text);
            // A key that reads empty is no key: its row is refused alone, and no carrier names it.
            if (code.isEmpty()) {
                m.refusedRows.insert(k, QStringLiteral("「%1」轉入後為空白，不可為空白").arg(column));
                continue;
            }
            // Its carriers stay behind by their own "#" (ofCarrier).
            if (marks && marksLeftBehind(text)) {
                m.refusedRows.insert(k, leftBehind(column, text));
                continue;
            }
            const auto h = m.holder.constFind(code);
            if (h == m.holder.cend()) {
                m.holder.insert(code, k);
                keyOfHolder.insert(code, key);
                m.arriving.insert(key, code);
                continue;
            }
            // The same older number twice where nothing keeps numbers apart is one document.
            if (!unique && keyOfHolder.value(code) == key) continue;
            m.refusedRows.insert(
                k, QStringLiteral("「%1」轉入後為「%2」，與第 %3 筆相同").arg(column, code).arg(*h + 1));
            // The same older code twice names one row there: its carriers stay with the first.
            if (keyOfHolder.value(code) != key && !m.refusedCodes.contains(key))
                m.refusedCodes.insert(key, k);
        }
    }
    for (const db::CodeCarrier& c : r.keyCarriers())
        for (OlderMaster& o : older)
            if (o.table == c.table) o.carriers.push_back({c, int(o.rows.columns.indexOf(c.codeColumn))});
    // A keyed row carrying a refused key is refused, and so its own key: until none is.
    for (bool changed = true; changed;) {
        changed = false;
        for (const OlderMaster& o : older) {
            Master& m = masters_[o.table];
            for (int k = 0; k < int(o.rows.rows.size()); ++k) {
                if (m.refusedRows.contains(k)) continue;
                const QVariantList& row = o.rows.rows.at(k);
                for (const auto& [c, at] : o.carriers) {
                    const QString why = ofCarrier(c.masters(), c.codeColumn, SourceText(row, at)).refusal;
                    if (why.isEmpty()) continue;
                    m.refusedRows.insert(k, why);
                    const QString key = olderKey(SourceText(row, o.code));
                    m.arriving.remove(key);
                    m.refusedCodes.insert(key, k);
                    changed = true;
                    break;
                }
            }
        }
    }
}

OlderCodes::Reading OlderCodes::ofMaster(const QString& master, int place, const QString& older) const {
    Reading out{db::CodeFromOutside(older), {}};
    const auto m = masters_.constFind(master);
    if (m != masters_.cend()) out.refusal = m->refusedRows.value(place);
    return out;
}

OlderCodes::Reading OlderCodes::ofCarrier(const QStringList& masters, const QString& column,
                                          const QString& older) const {
    // A key that reads empty names nothing, whatever row of its master read empty too.
    Reading out{db::CodeFromOutside(older), {}};
    if (out.code.isEmpty()) return out;
    // A row carrying the number of an order left behind stays behind with it.
    if (masters.contains(markedOrders()) && marksLeftBehind(older)) {
        out.refusal = leftBehind(column, older);
        return out;
    }
    const QString key = olderKey(older);
    for (const QString& name : masters) {
        const auto m = masters_.constFind(name);
        if (m == masters_.cend() || m->arriving.contains(key)) continue;
        if (const auto p = m->refusedCodes.constFind(key); p != m->refusedCodes.cend()) {
            out.refusal = QStringLiteral("「%1」所指的%2（%3第 %4 筆）未轉入")
                              .arg(column, m->noun, m->table)
                              .arg(*p + 1);
            return out;
        }
        // A code that named no row there may not become the code of another.
        if (const auto h = m->holder.constFind(out.code); h != m->holder.cend()) {
            out.refusal = QStringLiteral("「%1」轉入後為「%2」，是另一%3（%4第 %5 筆）的%6")
                              .arg(column, out.code, m->noun, m->table)
                              .arg(*h + 1)
                              .arg(m->key);
            return out;
        }
    }
    return out;
}

} // namespace maintenance
