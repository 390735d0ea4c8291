#pragma once
// The WHERE part of a master roster, built from the print panel's boxes. Each master
// keeps its own SQL columns and tables:
//   masters::RosterFilter f;
//   f.between("廠商代號", from.trimmed(), masters::PadRangeTo(toAsTyped, 10))
//    .contains("廠商簡稱", shortName).containsAny({"郵遞區號", "通訊地址"}, address)
//    .startsWith("結帳日", closingDay);
//   db::exec("SELECT * FROM \"廠商資料\"" + f.sql() + " ORDER BY \"廠商代號\"", f.args());
// A stored NULL counts as the empty text; an empty filter text matches every row.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace masters {

// The upper bound of a code range as the box holds it (not trimmed), padded on the right
// with "z" up to the box's maximum length: an empty box gives maxLength "z".
QString PadRangeTo(const QString& typed, int maxLength);

// Conditions joined by AND, every value bound. Columns are names (quoted here), never user text.
class RosterFilter {
public:
    // from <= column <= to, compared as text.
    RosterFilter& between(const QString& column, const QString& from, const QString& to);
    // The column contains the text (an empty text adds nothing).
    RosterFilter& contains(const QString& column, const QString& text);
    // Any of the columns contains the text.
    RosterFilter& containsAny(const QStringList& columns, const QString& text);
    // The column begins with the text.
    RosterFilter& startsWith(const QString& column, const QString& text);
    RosterFilter& notEqual(const QString& column, const QVariant& value);

    // " WHERE … AND …", or empty without conditions.
    QString sql() const;
    QVariantList args() const { return args_; }

private:
    QStringList conditions_;
    QVariantList args_;
};

} // namespace masters
