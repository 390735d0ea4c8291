#include "mailing/schema.h"

namespace mailing {

void registerSchema(db::SchemaRegistry& registry) {
    // The saved mailing list: a customer or vendor code with its recipient. Each
    // save empties and refills it and the print reads it right after, so it is a
    // station's own work table: two stations printing never swap lists.
    registry.workTable(QStringLiteral("大宗郵件"), QStringLiteral("CREATE TABLE \"大宗郵件\" ("
                                                                  "\"客戶代號\" TEXT, "
                                                                  "\"聯絡人\" TEXT)"));

    // Bulk-mail print settings, one-character codes; one row for all stations.
    registry.table(QStringLiteral("作業系統"), QStringLiteral("CREATE TABLE \"作業系統\" ("
                                                              "\"作業系統\" TEXT, "
                                                              "\"印表機型號\" TEXT, "
                                                              "\"信封\" TEXT)"));

    registry.table(QStringLiteral("備忘錄"), QStringLiteral("CREATE TABLE \"備忘錄\" ("
                                                            "\"代號\" TEXT PRIMARY KEY, "
                                                            "\"日期\" TEXT, "
                                                            "\"對象\" TEXT, "
                                                            "\"摘要\" TEXT)"));
    registry.index(QStringLiteral("CREATE INDEX \"ix_備忘錄_日期\" ON \"備忘錄\" (\"日期\")"));
    // A memo's text is a box of lines.
    registry.linesText(QStringLiteral("備忘錄"), {QStringLiteral("摘要")});

    // The SMS gateway account; 密碼 holds the password in protected form.
    registry.table(QStringLiteral("手機簡訊設定"), QStringLiteral("CREATE TABLE \"手機簡訊設定\" ("
                                                                  "\"帳號\" TEXT, "
                                                                  "\"密碼\" TEXT)"));
}

} // namespace mailing
