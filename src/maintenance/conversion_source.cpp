/*
 * Loads a whole Access file into a MemorySource and hands it back as a ConversionSource, so
 * callers ask for tables by name and never touch the reader. OpenAccessSource goes through the
 * reader's tables one by one, turning each row of texts into a QVariantList in the order the
 * reader gave.
 */
#include "maintenance/conversion_source.h"

#include "core/text.h"
#include "legacy/mdb_reader.h"

namespace maintenance {

QString SourceText(const QVariantList& row, int index) {
    return index < 0 || index >= row.size() ? QString() : core::ValueText(row.at(index));
}

std::optional<SourceTable> MemorySource::table(const QString& name) const {
    const auto it = tables_.find(name);
    if (it == tables_.end()) return std::nullopt;
    // The caller gets its own copy, so changing it leaves the stored table as it was.
    return it->second;
}

std::unique_ptr<ConversionSource> OpenAccessSource(const QString& path, const QString& password) {
    // Everything is read before the run empties a table: a file that turns out damaged
    // half-way is refused as a whole.
    const legacy::MdbReader reader(path, password);
    auto source = std::make_unique<MemorySource>();
    for (const QString& name : reader.tables()) {
        SourceTable t;
        t.columns = reader.columns(name);
        const QVector<QStringList> rows = reader.rows(name);
        t.rows.reserve(rows.size());
        for (const QStringList& r : rows) {
            QVariantList values;
            values.reserve(r.size());
            for (const QString& v : r)
                values << v;
            t.rows << values;
        }
        source->add(name, std::move(t));
    }
    return source;
}

} // namespace maintenance
