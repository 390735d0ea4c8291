/*
 * Loads and saves two sets of default remarks, the three footer lines and a single remark. Each
 * save deletes the old row and inserts the new one in one transaction, so its table ends with one
 * row and a failed insert does not reach the commit.
 */
#include "masters/remark_store.h"

#include "db/db.h"

#include <QSqlQuery>

namespace masters {

QString rightTrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

QStringList LoadFooterRemarks() {
    QSqlQuery r = db::exec(QStringLiteral(R"(SELECT "備註1", "備註2", "備註3" FROM "表尾備註預設")"));
    // Three empty strings stand ready, so callers can index 0 to 2 even when the table is empty.
    QStringList lines{QString(), QString(), QString()};
    if (r.next())
        for (int i = 0; i < 3; ++i)
            lines[i] = r.value(i).toString();
    return lines;
}

void SaveFooterRemarks(const QStringList& lines) {
    QVariantList args;
    // value() gives an empty string for a missing line, so a short list is accepted. Only the
    // right end is trimmed, which keeps leading spaces used as indentation.
    for (int i = 0; i < 3; ++i)
        args << rightTrimmed(lines.value(i));
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "表尾備註預設")"));
    db::exec(QStringLiteral(R"(INSERT INTO "表尾備註預設" ("備註1", "備註2", "備註3") VALUES (?, ?, ?))"),
             args);
    tx.commit();
}

QString LoadDefaultRemark() {
    QSqlQuery r = db::exec(QStringLiteral(R"(SELECT "備註" FROM "備註預設值")"));
    return r.next() ? r.value(0).toString() : QString();
}

void SaveDefaultRemark(const QString& text) {
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "備註預設值")"));
    db::exec(QStringLiteral(R"(INSERT INTO "備註預設值" ("備註") VALUES (?))"), {text.trimmed()});
    tx.commit();
}

} // namespace masters
