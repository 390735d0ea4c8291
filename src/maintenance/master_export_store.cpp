#include "maintenance/master_export_store.h"

#include "core/big5.h"
#include "core/text.h"
#include "db/db.h"

#include <QSaveFile>
#include <QSqlRecord>

namespace maintenance {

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
            line += u';';
            continue;
        }
        line += core::TrimmedText(values[i]);
        if (i + 1 < values.size()) line += u',';
    }
    return line;
}

void ExportMasterFile(const QString& table, const QString& path) {
    try {
        db::connection();
    } catch (const db::Error&) {
        throw MasterExportError(QStringLiteral("資料庫路徑錯誤!"));
    }
    QSaveFile file(path);
    try {
        if (!db::tableExists(table)) throw MasterExportError(QStringLiteral("業務檔路徑錯誤!"));
        if (!file.open(QIODevice::WriteOnly)) throw MasterExportError(file.errorString());
        QSqlQuery q = db::exec(QStringLiteral("SELECT * FROM %1").arg(db::ident(table)));
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < columns; ++i)
                values << q.value(i);
            file.write(core::toBig5(masterExportLine(values)));
            file.write("\r\n", 2);
        }
        if (!file.commit()) throw MasterExportError(file.errorString());
    } catch (const db::Error& e) {
        file.cancelWriting();
        throw MasterExportError(e.text());
    }
}

} // namespace maintenance
