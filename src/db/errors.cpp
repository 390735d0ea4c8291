#include "db/db.h"
#include "db/schema.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <cstdio>

namespace db {

namespace {

QMutex g_logMutex;
QString g_logPath;

// The first table a statement names after `keyword`, quoted or bare.
QString tableAfter(const QString& sql, const QString& keyword) {
    const QRegularExpression re(QStringLiteral(R"re(\b%1\s+(?:ONLY\s+)?(?:"((?:[^"]|"")+)"|([\p{L}\p{N}_]+)))re").arg(keyword),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch()) return {};
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// The columns of a key's list ("a, "b c"", "lower("名稱"::text)"): of each item its first
// quoted name, else its innermost bare word.
QStringList keyColumns(const QString& list) {
    QStringList items{QString()};
    int depth = 0;
    bool quoted = false;
    for (const QChar c : list) {
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'(') ++depth;
        if (!quoted && c == u')') --depth;
        if (!quoted && depth == 0 && c == u',') {
            items << QString();
        } else {
            items.last() += c;
        }
    }
    static const QRegularExpression quotedName(QStringLiteral(R"re("((?:[^"]|"")+)")re"));
    static const QRegularExpression bare(QStringLiteral(R"re(([\p{L}\p{N}_]+)\s*\)*\s*$)re"));
    QStringList out;
    for (const QString& item : items) {
        QRegularExpressionMatch m = quotedName.match(item);
        if (m.hasMatch()) {
            out << m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        } else if ((m = bare.match(item)).hasMatch()) {
            out << m.captured(1);
        }
    }
    return out;
}

QString named(const QString& what, const QString& table) {
    return table.isEmpty() ? what + QStringLiteral("。") : QStringLiteral("%1「%2」的資料。").arg(what, table);
}

// The driver's words in the system's, for the kinds of refusal a user can meet; anything
// else keeps the database's first line after a word of its own.
QString describedRefusal(const Error& e) {
    const QString driverText = e.driverText(), code = e.nativeCode();
    const auto match = [&](const char* pattern) {
        return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption)
            .match(driverText);
    };
    QRegularExpressionMatch m;
    if ((m = match(R"re(no such column: (\S+))re")).hasMatch() ||
        (m = match(R"re(column "?([^"\s]+)"? (?:of relation "[^"]+" )?does not exist)re")).hasMatch())
        return QStringLiteral("資料庫中沒有欄位「%1」：資料庫可能還沒有更新到本程式的版本。").arg(m.captured(1));
    if ((m = match(R"re(no such table: (\S+))re")).hasMatch() ||
        (m = match(R"re(relation "([^"]+)" does not exist)re")).hasMatch())
        return QStringLiteral("資料庫中沒有資料表「%1」：資料庫可能還沒有更新到本程式的版本。").arg(m.captured(1));
    if (isDuplicateKey(e)) {
        const QString columns = duplicateKeyColumns(e);
        return columns.isEmpty() ? QStringLiteral("資料重複：已有相同的資料。")
                                 : QStringLiteral("資料重複：「%1」已有相同的資料。").arg(columns);
    }
    if ((m = match(R"re(NOT NULL constraint failed: (\S+))re")).hasMatch() ||
        (m = match(R"re(null value in column "([^"]+)")re")).hasMatch())
        return QStringLiteral("「%1」不可空白。").arg(m.captured(1));
    if (code == QLatin1String("40P01") || code == QLatin1String("40001"))
        return QStringLiteral("另一工作站正在儲存相同的資料，請再試一次。");
    if (code == QLatin1String("55P03") || code == QLatin1String("57014") || code == QLatin1String("5") ||
        code.startsWith(QLatin1String("5:")) || match("database is locked").hasMatch())
        return QStringLiteral("資料庫正由其他工作站使用中，請稍後再試一次。");
    if (code == QLatin1String("8") || match("readonly database").hasMatch())
        return QStringLiteral("資料庫檔案無法寫入（唯讀）。");
    if (code == QLatin1String("13") || code == QLatin1String("53100") || match("disk is full").hasMatch())
        return QStringLiteral("磁碟空間不足，資料無法寫入。");
    if (code == QLatin1String("11") || match("malformed").hasMatch())
        return QStringLiteral("資料庫檔案已損壞，請用資料庫維護的修復。");
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
        match("server closed the connection|no connection to the server|terminating connection").hasMatch())
        return QStringLiteral("與資料庫伺服器的連線中斷，請重新啟動程式。");
    if (code == QLatin1String("42601") || match("syntax error").hasMatch()) return programErrorMessage();
    QString first = driverText.section(u'\n', 0, 0).trimmed();
    if (first.size() > 200) first = first.left(200) + QStringLiteral("…");
    return QStringLiteral("資料庫的回覆：") + first;
}

void writeLog(const Error& e) {
    const QString entry = QStringLiteral("[%1] %2\n  %3%4\n%5%6\n")
                              .arg(QDateTime::currentDateTime().toString(Qt::ISODate), e.message(),
                                   e.nativeCode().isEmpty() ? QString() : QStringLiteral("(%1) ").arg(e.nativeCode()),
                                   e.driverText().trimmed(),
                                   e.statement().isEmpty() ? QString() : e.statement().trimmed() + u'\n',
                                   QStringLiteral("--"));
    const QByteArray bytes = entry.toUtf8();
    QMutexLocker lock(&g_logMutex);
    if (!g_logPath.isEmpty()) {
        QFile f(g_logPath);
        if (f.open(QIODevice::Append | QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace

Error::Error(const QString& message, const QString& driverText, const QString& nativeCode, const QString& statement)
    : std::runtime_error((driverText.isEmpty() ? message : message + QStringLiteral("\n") + driverText).toStdString()),
      message_(message), driverText_(driverText), nativeCode_(nativeCode), statement_(statement) {}

QString Error::text() const {
    if (driverText_.isEmpty() && statement_.isEmpty()) return message_;
    writeLog(*this);
    QString out = message_;
    if (!driverText_.isEmpty()) out += u'\n' + describedRefusal(*this);
    const QString log = errorLog();
    if (!log.isEmpty()) out += QStringLiteral("\n（完整的錯誤內容記在 %1）").arg(log);
    return out;
}

QString duplicateKeyColumns(const Error& error) {
    if (!isDuplicateKey(error)) return {};
    const QString text = error.driverText();
    const auto match = [&](const char* pattern) {
        return QRegularExpression(QString::fromUtf8(pattern)).match(text);
    };
    QString table;
    QStringList columns;
    QRegularExpressionMatch m;
    if ((m = match(R"re(UNIQUE constraint failed: index '([^']+)')re")).hasMatch()) {
        // SQLite names an index of expressions only by its name: its columns are in its statement.
        const QString ddl = registry().indexDdl(m.captured(1));
        const QRegularExpressionMatch on =
            QRegularExpression(QStringLiteral(R"re(\bON\s+"((?:[^"]|"")+)"\s*\((.*)\)\s*$)re"),
                               QRegularExpression::CaseInsensitiveOption |
                                   QRegularExpression::DotMatchesEverythingOption)
                .match(ddl);
        if (!on.hasMatch()) return m.captured(1);
        table = on.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        columns = keyColumns(on.captured(2));
    } else if ((m = match(R"re(UNIQUE constraint failed: ([^\s,]+(?:, [^\s,]+)*))re")).hasMatch()) {
        return m.captured(1); // SQLite names them as "table.column"
    } else {
        // PostgreSQL names the constraint, and the key's columns in its detail; the table is
        // the one the statement writes.
        const QString sql = error.statement();
        const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
        table = tableAfter(sql, head == QLatin1String("UPDATE") ? head : QStringLiteral("INTO"));
        if ((m = match(R"re(\bKey \((.+?)\)=\()re")).hasMatch()) columns = keyColumns(m.captured(1));
    }
    if (!table.isEmpty() && !columns.isEmpty()) {
        QStringList out;
        for (const QString& c : columns)
            out << table + u'.' + c;
        return out.join(QStringLiteral(", "));
    }
    // Without the statement or the detail, the constraint's own name.
    m = match(R"re(unique constraint "([^"]+)")re");
    return m.hasMatch() ? m.captured(1) : QString();
}

void setErrorLog(const QString& path) {
    QMutexLocker lock(&g_logMutex);
    g_logPath = path;
}

QString errorLog() {
    QMutexLocker lock(&g_logMutex);
    return g_logPath;
}

QString programErrorMessage() {
    return QStringLiteral("程式送出的資料庫指令有誤，請通知程式維護人員。");
}

QString failedStatementMessage(const QString& sql) {
    const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
    if (head == QLatin1String("SELECT") || head == QLatin1String("WITH") || head == QLatin1String("PRAGMA"))
        return named(QStringLiteral("無法讀取"), tableAfter(sql, QStringLiteral("FROM")));
    if (head == QLatin1String("INSERT")) return named(QStringLiteral("無法新增"), tableAfter(sql, QStringLiteral("INTO")));
    if (head == QLatin1String("UPDATE")) return named(QStringLiteral("無法更新"), tableAfter(sql, QStringLiteral("UPDATE")));
    if (head == QLatin1String("DELETE")) return named(QStringLiteral("無法刪除"), tableAfter(sql, QStringLiteral("FROM")));
    if (head == QLatin1String("CREATE") || head == QLatin1String("ALTER") || head == QLatin1String("DROP"))
        return QStringLiteral("無法變更資料庫的結構。");
    return QStringLiteral("資料庫指令失敗。");
}

} // namespace db
