#pragma once
// An older database to convert from, read through a small interface: its tables,
// the columns of a table, and its rows as texts (a null QVariant for no value).
// The product reads an Access file; tests and the benchmark hand tables in memory.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <map>
#include <memory>
#include <optional>

namespace maintenance {

struct SourceTable {
    QStringList columns;
    QVector<QVariantList> rows; // values in column order
};

// A row's value at `index` as a text (core::ValueText); empty past the row or for no column (-1).
QString SourceText(const QVariantList& row, int index);

class ConversionSource {
public:
    virtual ~ConversionSource() = default;
    // The table, or nothing when the older database has none of that name.
    virtual std::optional<SourceTable> table(const QString& name) const = 0;
};

// Tables held in memory.
class MemorySource : public ConversionSource {
public:
    void add(const QString& name, SourceTable table) { tables_[name] = std::move(table); }
    std::optional<SourceTable> table(const QString& name) const override;

private:
    std::map<QString, SourceTable> tables_;
};

// An Access file, opened read-only with the installation's database password and
// read whole. Throws legacy::MdbError (a std::runtime_error) with the reader's message.
std::unique_ptr<ConversionSource> OpenAccessSource(const QString& path, const QString& password);

} // namespace maintenance
