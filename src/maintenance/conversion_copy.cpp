// The row copy of one table: each target column filled from the older column of
// the same name by its kind, with the rules of the paper, material-receipt and
// order tables. One prepared INSERT per table, many rows to a statement; a refused
// row is counted, not lost silently, and a value its column cannot hold as it stands
// is named. A key (a master's code, a document's number) is read alike in the row it
// names and in every carrier (OlderCodes).

#include "maintenance/conversion_store.h"

#include "maintenance/conversion_codes.h"

#include "core/money.h"
#include "core/text.h"
#include "db/control_characters.h"
#include "db/db.h"
#include "db/schema.h"
#include "db/table_columns.h"

#include <algorithm>
#include <cmath>

namespace maintenance {

namespace {

std::function<void(const QString&, int)> g_fault;

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// How one target column gets its value.
struct Filler {
    enum Kind { Typed, Untrimmed, Trimmed, Sheets, Quantity, BillingMonth, Code } kind = Typed;
    db::TableColumn::Kind columnKind = db::TableColumn::Text;
    bool whole = false; // an integer column
    bool lines = false; // a text column of lines (db::SchemaRegistry::linesText)
    QString column;
    int source = -1; // the older column of the same name
    int other = -1;  // the ream count (Quantity) or the date (BillingMonth)
    // Code: the masters (or documents) whose key the column carries; none for the table's own key.
    QStringList masters;
};

// A computed column of the paper and material-receipt tables, at the positions
// where our schema keeps it.
struct ComputedRule {
    QString table, column;
    std::vector<int> positions;
    Filler::Kind kind;
    QString other; // the older column the blank branch reads
};

const std::vector<ComputedRule>& computedRules() {
    static const std::vector<ComputedRule> rules{
        {s(u"紙品資料"), s(u"庫存張數"), {6, 7}, Filler::Sheets, {}},
        {s(u"紙品資料"), s(u"庫存數量"), {6, 7}, Filler::Quantity, s(u"庫存令數")},
        {s(u"紙品出庫"), s(u"出庫張數"), {7, 8}, Filler::Sheets, {}},
        {s(u"紙品出庫"), s(u"出庫數量"), {7, 8}, Filler::Quantity, s(u"出庫令數")},
        {s(u"紙品入庫"), s(u"入庫張數"), {7, 8}, Filler::Sheets, {}},
        {s(u"紙品入庫"), s(u"入庫數量"), {7, 8}, Filler::Quantity, s(u"入庫令數")},
        {s(u"材料入庫資料"), s(u"請款年月"), {7}, Filler::BillingMonth, s(u"日期")},
    };
    return rules;
}

bool isRuleTable(const QString& table) {
    for (const ComputedRule& r : computedRules())
        if (r.table == table) return true;
    return false;
}

// Values a column could not hold as given: counted, the first one named; a text whose
// control characters became spaces named with its row.
struct FieldRefusals {
    int count = 0;
    QString first;
    QStringList spaced;
    void add(const Filler& f, const QString& value, const QString& why) {
        if (count++ == 0) first = QStringLiteral("%1「%2」%3").arg(f.column, value.trimmed(), why);
    }
    void controlsSpaced(const Filler& f, int place) {
        spaced << QStringLiteral("第 %1 筆：「%2」的控制字元改為空白").arg(place).arg(f.column);
        if (count++ == 0) first = spaced.last();
    }
    void add(const FieldRefusals& row) {
        if (count == 0) first = row.first;
        count += row.count;
        spaced += row.spaced;
    }
};

// What an integer column holds of `n`: a fraction rounded, beyond its range nothing.
QVariant fitted(const Filler& f, double n, const QString& text, FieldRefusals& refused) {
    if (!f.whole) return n;
    if (std::fabs(n) > 2147483647.0) {
        refused.add(f, text, QStringLiteral("超出整數範圍"));
        return QVariant(QMetaType(QMetaType::Double));
    }
    const double r = core::RoundHalfAway(n, 0);
    if (r != n) refused.add(f, text, QStringLiteral("的小數無法存入整數欄位"));
    return r;
}

// A text written as it stands into a numeric column: a text that is no number is
// refused, and the column keeps its default.
QVariant numberOrDefault(const Filler& f, const QString& text, FieldRefusals& refused) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) return fitted(f, v, text, refused);
    if (!text.trimmed().isEmpty()) refused.add(f, text, QStringLiteral("不是數字"));
    return QVariant(QMetaType(QMetaType::Double));
}

// The typed rule: the number a text begins with, 0 without one (a text that is
// more than blanks but no number is counted).
QVariant leadingNumberOf(const Filler& f, const QString& text, FieldRefusals& refused) {
    const QString lead = core::LeadingNumberText(text);
    const double n = lead.isEmpty() ? 0.0 : lead.toDouble();
    if (lead.isEmpty() || !std::isfinite(n)) {
        if (!text.trimmed().isEmpty()) refused.add(f, text, QStringLiteral("不是數字"));
        return 0.0;
    }
    return fitted(f, n, text, refused);
}

// The value of one column.
QVariant valueOf(const Filler& f, const QVariantList& row, FieldRefusals& refused) {
    switch (f.kind) {
    case Filler::Untrimmed:
        if (f.columnKind == db::TableColumn::Number)
            return numberOrDefault(f, SourceText(row, f.source), refused);
        return SourceText(row, f.source);
    case Filler::Trimmed:
        if (f.columnKind == db::TableColumn::Number)
            return numberOrDefault(f, SourceText(row, f.source), refused);
        return SourceText(row, f.source).trimmed();
    case Filler::Sheets: {
        const QString v = SourceText(row, f.source).trimmed();
        return v.isEmpty() ? QStringLiteral("0") : v;
    }
    case Filler::Quantity: {
        const QString v = SourceText(row, f.source).trimmed();
        if (!v.isEmpty()) return v;
        return core::AmountText(core::LeadingNumber(SourceText(row, f.other)) * 500);
    }
    case Filler::BillingMonth: {
        const QString v = SourceText(row, f.source).trimmed();
        return v.isEmpty() ? SourceText(row, f.other).left(5).trimmed() : v;
    }
    case Filler::Typed:
    case Filler::Code:
        break;
    }
    switch (f.columnKind) {
    case db::TableColumn::Number:
        return leadingNumberOf(f, SourceText(row, f.source), refused);
    case db::TableColumn::Binary: {
        const QVariant v = f.source < row.size() ? row.at(f.source) : QVariant();
        if (v.isNull()) return QVariant(QMetaType(QMetaType::QByteArray));
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    }
    case db::TableColumn::Text:
        break;
    }
    return SourceText(row, f.source).trimmed();
}

// The value as its column holds it: in a text column, each control character the column
// refuses a space (the text rule would refuse the row), the field named by the row's place.
// A key as OlderCodes reads it, or `refusal` says why the row may not arrive.
QVariant columnValue(const Filler& f, const QVariantList& row, int place, FieldRefusals& refused,
                     const QString& table, const OlderCodes& codes, QString& refusal) {
    if (f.kind == Filler::Code) {
        const QString older = SourceText(row, f.source);
        const OlderCodes::Reading r = f.masters.isEmpty() ? codes.ofMaster(table, place - 1, older)
                                                          : codes.ofCarrier(f.masters, f.column, older);
        if (!r.refusal.isEmpty()) {
            if (refusal.isEmpty()) refusal = r.refusal; // the first column names it
        } else if (db::HasControlCharacter(older)) {
            refused.controlsSpaced(f, place);
        }
        return r.code;
    }
    QVariant v = valueOf(f, row, refused);
    if (f.columnKind != db::TableColumn::Text || v.userType() != QMetaType::QString) return v;
    const QString& text = *static_cast<const QString*>(v.constData());
    if (!db::HasControlCharacter(text, f.lines)) return v;
    refused.controlsSpaced(f, place);
    return db::ControlCharactersAsSpaces(text, f.lines);
}

} // namespace

void SetConversionFaultForTests(std::function<void(const QString&, int)> fault) {
    g_fault = std::move(fault);
}

RefusedRows CopyTable(const QString& table, const ConversionSource& source, const OlderCodes& codes,
                      const std::function<void(int)>& rowPercent) {
    RefusedRows refused;
    refused.table = table;
    const std::optional<SourceTable> older = source.table(table);
    if (!older || older->rows.isEmpty() || table == s(u"發票明細表")) return refused;

    const std::vector<db::TableColumn> columns = db::tableColumns(table);
    const bool orders = table == s(u"訂單作業");
    const bool ruleTable = isRuleTable(table);
    const QString ownCode = db::registry().keyColumnOf(table);
    std::vector<db::CodeCarrier> carriers;
    for (const db::CodeCarrier& c : db::registry().keyCarriers())
        if (c.table == table) carriers.push_back(c);
    QStringList names;
    std::vector<Filler> fillers;
    for (int i = 0; i < int(columns.size()); ++i) {
        const db::TableColumn& c = columns[i];
        Filler f;
        f.columnKind = c.kind;
        f.whole = c.whole;
        f.lines = db::registry().takesLines(table, c.name);
        f.column = c.name;
        f.source = int(older->columns.indexOf(c.name));
        if (orders) {
            f.kind = Filler::Untrimmed; // a missing column gives the empty text
        } else if (ruleTable) {
            f.kind = Filler::Trimmed;
            for (const ComputedRule& r : computedRules()) {
                if (r.table == table && r.column == c.name &&
                    std::find(r.positions.begin(), r.positions.end(), i) != r.positions.end()) {
                    f.kind = r.kind;
                    f.other = r.other.isEmpty() ? -1 : int(older->columns.indexOf(r.other));
                }
            }
            if (f.source < 0 && (f.kind == Filler::Trimmed || (f.kind == Filler::Quantity && f.other < 0)))
                continue; // keeps the new row's default
        } else if (f.source < 0 && c.kind != db::TableColumn::Text) {
            continue;
        }
        if (c.kind == db::TableColumn::Text && c.name == ownCode) f.kind = Filler::Code;
        for (const db::CodeCarrier& carrier : carriers) {
            if (c.kind != db::TableColumn::Text || carrier.codeColumn != c.name) continue;
            f.kind = Filler::Code;
            f.masters = carrier.masters();
        }
        names << db::ident(c.name);
        fillers.push_back(f);
    }
    if (fillers.empty()) return refused;

    const QString tuple =
        QLatin1Char('(') + QStringList(int(names.size()), QStringLiteral("?")).join(u',') + QLatin1Char(')');
    auto insertSql = [&](int rows) {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(db::ident(table), names.join(QLatin1Char(',')), QStringList(rows, tuple).join(u','));
    };
    // Many rows to a statement, the statement prepared once: a server costs a round
    // trip per statement, and a few thousand values keep within every backend's limit.
    const int perStatement = std::clamp(2000 / int(names.size()), 1, 200);
    const QString batchSql = insertSql(perStatement), oneSql = insertSql(1);

    // First all rows, many at a time; only when one is refused, again row by row,
    // each under a savepoint, so that one bad row costs only itself.
    auto copy = [&](bool rowByRow) {
        const int n = int(older->rows.size());
        int lastPercent = -1, written = 0, pending = 0;
        refused.rows = 0;
        refused.rowReasons.clear();
        refused.firstReason.clear();
        const auto refuseRow = [&](int k, const QString& why) {
            refused.rowReasons << QStringLiteral("第 %1 筆：%2").arg(k + 1).arg(why);
            if (refused.rows++ == 0) refused.firstReason = refused.rowReasons.last();
        };
        FieldRefusals fields;
        QVariantList values, rowValues;
        // The row's values, or false (the row refused) where a code may not arrive.
        const auto readRow = [&](const QVariantList& row, int k, FieldRefusals& rowFields) {
            rowValues.clear();
            QString refusal;
            for (const Filler& f : fillers)
                rowValues << columnValue(f, row, k + 1, rowFields, table, codes, refusal);
            if (refusal.isEmpty()) return true;
            refuseRow(k, refusal);
            return false;
        };
        for (int k = 0; k < n; ++k) {
            const QVariantList& row = older->rows.at(k);
            if (rowPercent) {
                const int percent = int(std::lround((k + 1) * 100.0 / n));
                if (percent != lastPercent) rowPercent(lastPercent = percent);
            }
            FieldRefusals rowFields; // named only where the row arrives: a refused row is named
            if (!readRow(row, k, rowFields)) continue;
            if (!rowByRow) {
                values += rowValues;
                fields.add(rowFields);
                if (g_fault) g_fault(table, written);
                ++written;
                if (++pending == perStatement) {
                    db::exec(batchSql, values);
                    values.clear();
                    pending = 0;
                }
                continue;
            }
            if (g_fault) g_fault(table, written);
            db::Savepoint sp;
            try {
                db::exec(oneSql, rowValues);
                sp.release();
            } catch (const db::Error& e) {
                sp.rollback();
                refuseRow(k, e.text());
                continue;
            }
            fields.add(rowFields);
            ++written;
        }
        if (pending > 0) db::exec(insertSql(pending), values);
        refused.fields = fields.count;
        refused.fieldReasons = fields.spaced;
        if (refused.firstReason.isEmpty()) refused.firstReason = fields.first;
    };
    // Kept statements end only after a failed pass has been rolled back: a server
    // refuses to free them inside the failed transaction.
    db::ReusePrepared reuse;
    db::Savepoint whole;
    try {
        copy(false);
        whole.release();
    } catch (const db::Error&) {
        whole.rollback();
        copy(true);
    }
    return refused;
}

} // namespace maintenance
