// The row copy of one table: each target column filled from the older column of
// the same name by its kind, with the rules of the paper, material-receipt and
// order tables. One prepared INSERT per table; a refused row is counted, not lost
// silently.

#include "admin/conversion_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/table_columns.h"

#include <algorithm>
#include <cmath>

namespace admin {

namespace {

std::function<void(const QString&, int)> g_fault;

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// How one target column gets its value.
struct Filler {
    enum Kind { Typed, Untrimmed, Trimmed, Sheets, Quantity, BillingMonth } kind = Typed;
    db::TableColumn::Kind columnKind = db::TableColumn::Text;
    int source = -1;  // the older column of the same name
    int other = -1;   // the ream count (Quantity) or the date (BillingMonth)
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
        if (r.table == table)
            return true;
    return false;
}

// Rows of these tables whose order number holds "#" are left behind.
bool skipsMarkedOrders(const QString& table) {
    static const QStringList tables{s(u"訂單作業"), s(u"訂單另收"), s(u"訂單印工"), s(u"訂單收項"), s(u"訂單來紙"),
                                    s(u"訂單明細"), s(u"訂單耗時"), s(u"訂單頭手"), s(u"請款明細表")};
    return tables.contains(table);
}

QString nonNull(const QString& v) {
    return v.isNull() ? QStringLiteral("") : v;
}

// Never a null text: a missing or Null value is written as the empty text.
QString textOf(const QVariantList& row, int index) {
    const QString v = index < 0 || index >= row.size() ? QString() : row.at(index).toString();
    return v.isNull() ? QStringLiteral("") : v;
}

// A text written as it stands into a numeric column: a text that is no number is
// refused, and the column keeps its default.
QVariant numberOrDefault(const QString& text, int& refusedFields) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        return v;
    if (!text.trimmed().isEmpty())
        ++refusedFields;
    return QVariant(QMetaType(QMetaType::Double));
}

// The value of one column.
QVariant valueOf(const Filler& f, const QVariantList& row, int& refusedFields) {
    switch (f.kind) {
    case Filler::Untrimmed:
        if (f.columnKind == db::TableColumn::Number)
            return numberOrDefault(textOf(row, f.source), refusedFields);
        return textOf(row, f.source);
    case Filler::Trimmed:
        if (f.columnKind == db::TableColumn::Number)
            return numberOrDefault(textOf(row, f.source), refusedFields);
        return nonNull(textOf(row, f.source).trimmed());
    case Filler::Sheets: {
        const QString v = textOf(row, f.source).trimmed();
        return v.isEmpty() ? QStringLiteral("0") : v;
    }
    case Filler::Quantity: {
        const QString v = textOf(row, f.source).trimmed();
        if (!v.isEmpty())
            return v;
        return core::AmountText(core::LeadingNumber(textOf(row, f.other)) * 500);
    }
    case Filler::BillingMonth: {
        const QString v = textOf(row, f.source).trimmed();
        return v.isEmpty() ? nonNull(textOf(row, f.other).left(5).trimmed()) : v;
    }
    case Filler::Typed:
        break;
    }
    switch (f.columnKind) {
    case db::TableColumn::Number:
        return core::LeadingNumber(textOf(row, f.source));
    case db::TableColumn::Binary: {
        const QVariant v = f.source < row.size() ? row.at(f.source) : QVariant();
        if (v.isNull())
            return QVariant(QMetaType(QMetaType::QByteArray));
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    }
    case db::TableColumn::Text:
        break;
    }
    return nonNull(textOf(row, f.source).trimmed());
}

} // namespace

void SetConversionFaultForTests(std::function<void(const QString&, int)> fault) {
    g_fault = std::move(fault);
}

RefusedRows CopyTable(const QString& table, const ConversionSource& source, const std::function<void(int)>& rowPercent) {
    RefusedRows refused;
    refused.table = table;
    const std::optional<SourceTable> older = source.table(table);
    if (!older || older->rows.isEmpty() || table == s(u"發票明細表"))
        return refused;

    const std::vector<db::TableColumn> columns = db::tableColumns(table);
    const bool orders = table == s(u"訂單作業");
    const bool ruleTable = isRuleTable(table);
    QStringList names;
    std::vector<Filler> fillers;
    for (int i = 0; i < int(columns.size()); ++i) {
        const db::TableColumn& c = columns[i];
        Filler f;
        f.columnKind = c.kind;
        f.source = int(older->columns.indexOf(c.name));
        if (orders) {
            f.kind = Filler::Untrimmed; // a missing column gives the empty text
        } else if (ruleTable) {
            f.kind = Filler::Trimmed;
            for (const ComputedRule& r : computedRules()) {
                if (r.table == table && r.column == c.name
                    && std::find(r.positions.begin(), r.positions.end(), i) != r.positions.end()) {
                    f.kind = r.kind;
                    f.other = r.other.isEmpty() ? -1 : int(older->columns.indexOf(r.other));
                }
            }
            if (f.source < 0 && (f.kind == Filler::Trimmed || (f.kind == Filler::Quantity && f.other < 0)))
                continue; // keeps the new row's default
        } else if (f.source < 0 && c.kind != db::TableColumn::Text) {
            continue;
        }
        names << db::ident(c.name);
        fillers.push_back(f);
    }
    if (fillers.empty())
        return refused;

    const int orderColumn = skipsMarkedOrders(table) ? int(older->columns.indexOf(s(u"訂單單號"))) : -1;
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(db::ident(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));

    // First all rows at once; only when one is refused, again row by row, each under
    // a savepoint, so that one bad row costs only itself.
    auto copy = [&](bool rowByRow) {
        db::ReusePrepared reuse;
        const int n = int(older->rows.size());
        int lastPercent = -1, written = 0, fields = 0;
        QVariantList values;
        for (int k = 0; k < n; ++k) {
            const QVariantList& row = older->rows.at(k);
            if (rowPercent) {
                const int percent = int(std::lround((k + 1) * 100.0 / n));
                if (percent != lastPercent)
                    rowPercent(lastPercent = percent);
            }
            if (orderColumn >= 0 && textOf(row, orderColumn).contains(QLatin1Char('#')))
                continue;
            values.clear();
            for (const Filler& f : fillers)
                values << valueOf(f, row, fields);
            if (g_fault)
                g_fault(table, written);
            if (!rowByRow) {
                db::exec(sql, values);
            } else {
                db::Savepoint sp;
                try {
                    db::exec(sql, values);
                    sp.release();
                } catch (const db::Error& e) {
                    sp.rollback();
                    if (refused.rows++ == 0)
                        refused.firstReason = e.text();
                    continue;
                }
            }
            ++written;
        }
        refused.fields = fields;
    };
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

} // namespace admin
