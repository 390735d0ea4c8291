#include "admin/schema.h"

namespace admin {

void registerMaintenanceTables(db::SchemaRegistry& registry) {
    // Last-run stamps of backup, compaction and history deletion; one row,
    // added by the first run that writes a stamp.
    registry.table(QStringLiteral("系統資料"), QStringLiteral("CREATE TABLE \"系統資料\" ("
                                                              "\"備份時間\" TEXT, "
                                                              "\"重整時間\" TEXT, "
                                                              "\"刪除時間\" TEXT)"));

    // The half-sheet paper-size code; one row, added by the first save.
    registry.table(QStringLiteral("印表機設定"), QStringLiteral("CREATE TABLE \"印表機設定\" ("
                                                                "\"半張紙\" TEXT)"));

    // Cutting-count tables and the defaults the data import copies into them.
    registry.table(QStringLiteral("開數計算系統"), QStringLiteral("CREATE TABLE \"開數計算系統\" ("
                                                                  "\"代號\" TEXT, "
                                                                  "\"開數\" TEXT, "
                                                                  "\"附\" TEXT, "
                                                                  "\"最大長\" TEXT, "
                                                                  "\"最小長\" TEXT, "
                                                                  "\"最大寬\" TEXT, "
                                                                  "\"最小寬\" TEXT, "
                                                                  "\"IMAGE\" TEXT)"));
    registry.index(QStringLiteral("CREATE INDEX \"ix_開數計算系統_代號\" ON \"開數計算系統\" (\"代號\")"));

    registry.table(QStringLiteral("開數計算系統1"), QStringLiteral("CREATE TABLE \"開數計算系統1\" ("
                                                                   "\"序\" INTEGER, "
                                                                   "\"長\" DOUBLE PRECISION, "
                                                                   "\"寬\" DOUBLE PRECISION, "
                                                                   "\"備註\" TEXT)"));
    registry.index(QStringLiteral("CREATE INDEX \"ix_開數計算系統1_序\" ON \"開數計算系統1\" (\"序\")"));

    registry.table(QStringLiteral("開數計算系統_預設"), QStringLiteral("CREATE TABLE \"開數計算系統_預設\" ("
                                                                       "\"代號\" TEXT, "
                                                                       "\"開數\" TEXT, "
                                                                       "\"附\" TEXT, "
                                                                       "\"最大長\" TEXT, "
                                                                       "\"最小長\" TEXT, "
                                                                       "\"最大寬\" TEXT, "
                                                                       "\"最小寬\" TEXT, "
                                                                       "\"IMAGE\" TEXT)"));

    // The import reads these as texts and stores their leading numbers.
    registry.table(QStringLiteral("開數計算系統_預設1"),
                   QStringLiteral("CREATE TABLE \"開數計算系統_預設1\" ("
                                  "\"序\" TEXT, "
                                  "\"長\" TEXT, "
                                  "\"寬\" TEXT, "
                                  "\"備註\" TEXT)"));

    // Default chart of accounts and account classes: the same columns, in the
    // same order, as 會計科目資料 and 科目分類資料, which the import replaces
    // row for row.
    registry.table(QStringLiteral("會計科目預設值"), QStringLiteral("CREATE TABLE \"會計科目預設值\" ("
                                                                    "\"會計科目\" TEXT, "
                                                                    "\"科目名稱\" TEXT, "
                                                                    "\"分類代號\" TEXT, "
                                                                    "\"科目分類\" TEXT, "
                                                                    "\"借貸\" TEXT)"));
    registry.table(QStringLiteral("科目分類預設值"), QStringLiteral("CREATE TABLE \"科目分類預設值\" ("
                                                                    "\"分類代號\" TEXT, "
                                                                    "\"分類說明\" TEXT)"));

    // Defaults and their copies: no window types into them.
    for (const char16_t* t : {u"開數計算系統_預設", u"開數計算系統_預設1"})
        registry.textFromStoredRows(QString::fromUtf16(t),
                                    QStringLiteral("defaults the conversion alone brings"));
    for (const char16_t* t : {u"會計科目預設值", u"科目分類預設值"})
        registry.textFromStoredRows(QString::fromUtf16(t),
                                    QStringLiteral("the default chart a new database gets"));
    for (const char16_t* t : {u"開數計算系統", u"開數計算系統1"})
        registry.textFromStoredRows(QString::fromUtf16(t),
                                    QStringLiteral("the data import copies the defaults"));
}

} // namespace admin
