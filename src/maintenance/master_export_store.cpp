/*
 * Turns a master table into the bytes of a Big5 text file and records each field whose text had to
 * change on the way. PrepareMasterExport reads the rows and builds both in memory,
 * MasterExportQuestion puts the changes into words for the user, and WriteMasterExport stores the
 * bytes. Preparing writes nothing to disk, so the caller can ask in between and still stop.
 * Database and file errors leave here as MasterExportError.
 */
#include "maintenance/master_export_store.h"

#include "core/big5.h"
#include "core/text.h"
#include "core/whole_file.h"
#include "db/control_characters.h"
#include "db/db.h"

#include <QSqlRecord>

namespace maintenance {

// An index other than 1 or 2 gives the customers. The numbers must follow the order of the radio
// buttons in MasterExportDialog.
MasterExportChoice masterExportChoice(int index) {
    switch (index) {
    case 1:
        return {QStringLiteral("廠商資料"), QStringLiteral("匯出「廠商資料」至"), QStringLiteral("廠商.TXT")};
    case 2:
        return {QStringLiteral("業務資料"), QStringLiteral("匯出「業務員資料」至"),
                QStringLiteral("業務員.TXT")};
    default:
        return {QStringLiteral("客戶資料"), QStringLiteral("匯出「客戶資料」至"), QStringLiteral("客戶.TXT")};
    }
}

QString masterExportLine(const QVariantList& values) {
    QString line;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].isNull()) {
            // The ";" takes the place of both value and comma: "A", NULL, "B" becomes "A,;B". An
            // empty text that is not NULL still gets its comma, which keeps the two apart except
            // in the last column.
            line += u';';
            continue;
        }
        line += core::TrimmedText(values[i]);
        if (i + 1 < values.size()) line += u',';
    }
    return line;
}

namespace {
// "「é」(U+00E9)"; a mark or a character that shows nothing by its code alone.
QString lackingText(char32_t c) {
    // At least four hex digits, padded with zeros: 0xE9 gives "U+00e9", and toUpper makes it
    // "U+00E9". Characters above U+FFFF take five or six.
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    // A combining mark would attach itself to the bracket before it, and blanks or format
    // characters would show an empty pair, so these are named by code only.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return code;
    default:
        return QStringLiteral("「%1」(%2)").arg(core::CharacterText(c), code);
    }
}

// A field's text as the file carries it, and what that changed in it.
QVariant carried(const QVariant& value, MasterExportChange& change) {
    // NULL must stay NULL, because masterExportLine writes it as ";" and not as an empty text.
    if (value.isNull()) return value;
    QString text = core::TrimmedText(value);
    if (text.contains(u'\r') || text.contains(u'\n')) {
        change.lineBreak = true;
        // The pair is replaced first, so "A\r\nB" becomes "A B" with one blank; the next line
        // takes the single CR or LF. Both go before the control character loop, which would put
        // "?" in their place.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\r', u' ').replace(u'\n', u' ');
    }
    for (QChar& c : text) {
        if (!db::IsControlCharacter(c.unicode())) continue;
        if (!change.controls.contains(c.unicode())) change.controls << c.unicode();
        c = u'?';
    }
    // Taken after the loop, so a control character is listed under controls and not here as well.
    // The text still holds the lacking characters; they turn into "?" in the Big5 conversion.
    change.lacking = core::big5Lacking(text);
    return text;
}
} // namespace

MasterExportFile PrepareMasterExport(const QString& table) {
    try {
        // Opened ahead of the query so that a failed connection gets its own message instead of
        // the database's text.
        db::connection();
    } catch (const db::Error&) {
        throw MasterExportError(QStringLiteral("資料庫路徑錯誤!"));
    }
    MasterExportFile file;
    try {
        // This error passes the catch below untouched, since MasterExportError is no db::Error. An
        // existing table without rows is no error and gives an empty file.
        if (!db::tableExists(table)) throw MasterExportError(QStringLiteral("業務檔路徑錯誤!"));
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(db::ident(table)));
        const QSqlRecord columns = q.record();
        int row = 0;
        while (q.next()) {
            ++row;
            // The first column names the record in the question. When it is blank, the row's
            // position is used, counted from 1 in the order read.
            const QString key = core::TrimmedText(q.value(0));
            const QString record = key.isEmpty() ? QStringLiteral("第 %1 筆").arg(row)
                                                 : QStringLiteral("%1「%2」").arg(columns.fieldName(0), key);
            QVariantList values;
            for (int i = 0; i < columns.count(); ++i) {
                MasterExportChange change{record, columns.fieldName(i), {}, {}, false};
                values << carried(q.value(i), change);
                if (change.lineBreak || !change.lacking.isEmpty() || !change.controls.isEmpty())
                    file.changes << change;
            }
            file.bytes += core::toBig5(masterExportLine(values));
            file.bytes += "\r\n";
        }
    } catch (const db::Error& e) {
        throw MasterExportError(e.text());
    }
    return file;
}

QString MasterExportQuestion(const QList<MasterExportChange>& changes) {
    constexpr int kListed = 15;
    QStringList lines;
    // With 20 changes the first 15 are listed and a last line tells of 5 more; mid() simply
    // returns them all when there are fewer.
    for (const MasterExportChange& c : changes.mid(0, kListed)) {
        QStringList what;
        if (!c.lacking.isEmpty()) {
            QStringList chars;
            for (char32_t ch : c.lacking)
                chars << lackingText(ch);
            what << chars.join(QStringLiteral("、")) + QStringLiteral(" 改為「?」");
        }
        if (!c.controls.isEmpty()) {
            QStringList codes;
            for (char32_t ch : c.controls)
                codes << QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
            what << QStringLiteral("控制字元 ") + codes.join(QStringLiteral("、")) +
                        QStringLiteral(" 改為「?」");
        }
        if (c.lineBreak) what << QStringLiteral("換行改為空白");
        // One arg() call with three texts fills the places in a single pass, so a "%2" inside a
        // record's key is not taken for a place holder.
        lines << QStringLiteral("%1的「%2」：%3").arg(c.record, c.field, what.join(QStringLiteral("，")));
    }
    if (changes.size() > kListed) lines << QStringLiteral("…另有 %1 處").arg(changes.size() - kListed);
    return QStringLiteral("下列資料有舊系統字碼 (Big5) 沒有的字、控制字元或換行，匯出的檔案中會改寫如下"
                          "（資料庫中的資料不變）：\n\n%1\n\n是否照此匯出?")
        .arg(lines.join(u'\n'));
}

void WriteMasterExport(const MasterExportFile& file, const QString& path) {
    try {
        core::WriteWholeFile(path, file.bytes);
    } catch (const core::FileWriteError& e) {
        throw MasterExportError(e.message());
    }
}

} // namespace maintenance
