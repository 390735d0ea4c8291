/*
 * Collects search conditions as SQL text with ? marks, and the values for them, in two parallel
 * lists. Each call appends to both or to neither, so the values stay in the order of the marks;
 * sql() then joins the conditions, and the caller binds args() with it.
 */
#include "masters/roster_filter.h"

#include "db/db.h"

namespace masters {

namespace {
QString coalesced(const QString& column) {
    return QStringLiteral("COALESCE(%1, '')").arg(db::ident(column));
}
} // namespace

QString PadRangeTo(const QString& typed, int maxLength) {
    return typed.size() >= maxLength ? typed : typed + QString(maxLength - typed.size(), u'z');
}

RosterFilter& RosterFilter::between(const QString& column, const QString& from, const QString& to) {
    conditions_ << QStringLiteral("%1 >= ? AND %1 <= ?").arg(coalesced(column));
    args_ << from << to;
    return *this;
}

RosterFilter& RosterFilter::contains(const QString& column, const QString& text) {
    return containsAny({column}, text);
}

// Two columns add one condition and two values; the parentheses keep the OR apart from the
// conditions that sql() joins by AND.
RosterFilter& RosterFilter::containsAny(const QStringList& columns, const QString& text) {
    if (text.isEmpty() || columns.isEmpty()) return *this;
    QStringList any;
    for (const QString& c : columns) {
        any << db::like(coalesced(c));
        args_ << db::likeContains(text);
    }
    conditions_ << (any.size() == 1 ? any.first()
                                    : QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + u')');
    return *this;
}

RosterFilter& RosterFilter::startsWith(const QString& column, const QString& text) {
    if (text.isEmpty()) return *this;
    conditions_ << db::like(coalesced(column));
    args_ << db::likePrefix(text);
    return *this;
}

// An empty text is compared too, which keeps just the rows whose column holds some text.
RosterFilter& RosterFilter::notEqual(const QString& column, const QVariant& value) {
    conditions_ << QStringLiteral("%1 <> ?").arg(coalesced(column));
    args_ << value;
    return *this;
}

QString RosterFilter::sql() const {
    if (conditions_.isEmpty()) return {};
    return QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
}

} // namespace masters
