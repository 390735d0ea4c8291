#pragma once
// The stores that write a text a clerk, an import or another station hands them, each by one
// way in: a save of a record like the ones its window writes, on the small shop, with one
// column holding a given text. The text rule's check (text_stores_test.cpp) runs over every
// entry and every text column of its table; a permanent table with text columns that no
// entry writes must be registered as one no store is handed text for
// (db::SchemaRegistry::textFromStoredRows).

#include "db/db.h"
#include "masters/master_table.h"

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace textentries {

struct Entry {
    QString name;  // the store and its way in: "廠商資料 saveMaster"
    QString table; // its text columns are the ones the entry names
    // Columns the text rule alone judges: a control character is refused with its message.
    QStringList texts;
    // Columns another rule takes first (a code that must name a master's row, a number or a
    // date read whole) or the store fills itself: a control character is never stored.
    QStringList others;
    // A column's plain text where "前後" would be refused by another rule (a date, a number);
    // the control character goes after its first character.
    QHash<QString, QString> samples;
    // Saves the record with `column` holding `text`; a refusal throws db::Error.
    std::function<void(const QString& column, const QString& text)> write;
    // The refusal of a control character in `column`, where the store names another field than
    // the column (a sheet's line names its row and heading); none: 「<column>」含有控制字元….
    std::function<QString(const QString& column)> refusal = {};
};

// The refusal of a control character in a cell of the first row of a window's sheet, the
// column's heading given by `headings` where it is not the column's own name.
std::function<QString(const QString&)> firstRowRefusal(const QHash<QString, QString>& headings);

// Every entry, area by area (text_entries_*.cpp).
QList<Entry> entries();

void addMasters(QList<Entry>& out);
void addAdmin(QList<Entry>& out);
void addAccounting(QList<Entry>& out);
void addBilling(QList<Entry>& out);
void addInvoices(QList<Entry>& out);
void addQuotes(QList<Entry>& out);
void addOrders(QList<Entry>& out);
void addStock(QList<Entry>& out);
void addPayables(QList<Entry>& out);
void addPayroll(QList<Entry>& out);
void addProduction(QList<Entry>& out);
void addMailing(QList<Entry>& out);

// A record's text members by column, and what a column of it is set to.
template <class Record> using Members = QVector<std::pair<const char16_t*, QString Record::*>>;
template <class Record>
void setMember(Record& r, const Members<Record>& members, const QString& column, const QString& text) {
    for (const auto& [name, member] : members)
        if (column == QStringView(name)) r.*member = text;
}
template <class Record> QStringList namesOf(const Members<Record>& members, const QStringList& except = {}) {
    QStringList out;
    for (const auto& m : members)
        if (!except.contains(QString::fromUtf16(m.first))) out << QString::fromUtf16(m.first);
    return out;
}

// A refusal a store returns, thrown as the entries' writes throw one.
void refuse(const std::optional<masters::Refusal>& refusal);

// A master of masters/master_table.h: its first record saved again with the column holding the
// text (a record made of `seed` where it has none). Its fields are texts but `others` and the
// numbers; dates, digits and numbers get a plain sample of their kind. `save` is the store's
// own save where it has one.
using MasterSave =
    std::function<std::optional<masters::Refusal>(const masters::MasterRecord&, const QString& oldCode)>;
Entry masterEntry(const masters::MasterDescription& d, const QStringList& others = {},
                  const QHash<QString, QString>& samples = {}, const MasterSave& save = {},
                  const masters::MasterRecord& seed = {});

// The small shop's first voucher of the journal saved again as its window saves an edit, its
// lines as `change` leaves them.
void saveFirstVoucherAgain(const std::function<void(QVector<QStringList>& lines)>& change = {});

// The first row's value of `column` in `table` by `order`: a record of the small shop.
QString firstValue(const QString& table, const QString& column, const QString& order = {});

// A record a write reads back of what the small shop or the write before it stored, not found
// again: the check fails naming it. No store throws it, so no check takes it for a refusal.
class NotFoundAgain : public std::runtime_error {
public:
    explicit NotFoundAgain(const QString& what)
        : std::runtime_error(QStringLiteral("not found again: %1").arg(what).toStdString()) {}
};
// The record read back, `what` naming it (its table and key); never one that is not there.
template <class Record> Record foundAgain(std::optional<Record> found, const QString& what) {
    if (!found) throw NotFoundAgain(what);
    return std::move(*found);
}
// The first line of a record read back, which the write puts its text in.
template <class Lines> auto& firstLine(Lines& lines, const QString& what) {
    if (std::size(lines) == 0) throw NotFoundAgain(QStringLiteral("the first line of ") + what);
    return lines[0];
}

} // namespace textentries
