/*
 * Describes the phrase table for the general master window and serves its phrases to pick lists
 * elsewhere. The description drives the phrase window and the code proposal, while the category
 * list supplies the texts that rows are stored and searched under.
 */
#include "masters/phrase_store.h"

#include <QSqlQuery>

namespace masters {

// Built once on first use and kept until the program ends, which MasterWindow relies on because it
// holds a reference.
const MasterDescription& PhraseTable() {
    static const MasterDescription def = [] {
        MasterDescription d;
        d.objectName = QStringLiteral("frm片語基本資料");
        d.caption = QStringLiteral("片語基本資料");
        d.table = QStringLiteral("片語資料");
        d.keyCaption = QStringLiteral("片語代號");
        d.keyColumn = QStringLiteral("代號");
        // The category names no source for its list here, so PhraseWindow has to fill it.
        d.fields = {{QStringLiteral("類別"), QStringLiteral("類　　別:"), 0, FieldKind::Choice},
                    {QStringLiteral("代號"), QStringLiteral("代　　號:"), 5, FieldKind::Code},
                    {QStringLiteral("內容"), QStringLiteral("內　　容:"), 20, FieldKind::Text},
                    {QStringLiteral("備註"), QStringLiteral("備　　註:"), 40, FieldKind::Text}};
        d.required = {QStringLiteral("代號"), QStringLiteral("類別")};
        d.requiredMessage = QStringLiteral("「代號」、「類別」欄位不可為空白!");
        d.firstField = QStringLiteral("內容");
        d.code = {.keyLength = 5, .prefixWidth = 3};
        // The first two characters of the category start the code: "A-印名" gives "A-", then
        // "A-001".
        d.codePrefixColumn = QStringLiteral("類別");
        d.codePrefixLength = 2;
        // The category must stay first, since PhraseWindow shows its category list for condition
        // 0.
        d.conditions = {{QStringLiteral("類別"), QStringLiteral("類　　別"), 0, Match::Prefix},
                        {QStringLiteral("代號"), QStringLiteral("代　　號"), 5, Match::Prefix},
                        {QStringLiteral("內容"), QStringLiteral("內　　容"), 20, Match::Contains}};
        d.listColumns = {{QStringLiteral("類別"), 1400},
                         {QStringLiteral("代號"), 1300},
                         {QStringLiteral("內容"), 3600},
                         {QStringLiteral("備註"), 3600},
                         {QStringLiteral("代號"), 0, QStringLiteral("H代號")}};
        d.rosterName = QStringLiteral("rpt片語名冊資料表");
        d.rosterTitle = QStringLiteral("片語名冊資料表");
        return d;
    }();
    return def;
}

// Rows store the full text, so a reworded entry no longer matches rows saved under the old one.
const QStringList& PhraseCategories() {
    static const QStringList list{
        QStringLiteral("A-印名"),     QStringLiteral("B-版別"),     QStringLiteral("C-用紙"),
        QStringLiteral("D-開數"),     QStringLiteral("E-內容"),     QStringLiteral("F-顏色"),
        QStringLiteral("G-單位"),     QStringLiteral("H-版務"),     QStringLiteral("I-樣本"),
        QStringLiteral("J-車別"),     QStringLiteral("K-項目"),     QStringLiteral("L-班別"),
        QStringLiteral("M-收支"),     QStringLiteral("N-來紙尺寸"), QStringLiteral("O-完成尺寸"),
        QStringLiteral("P-材料類別"), QStringLiteral("Q-罐頭簡訊")};
    return list;
}

// The category must match in full; one without phrases gives an empty list.
QStringList PhraseContents(const QString& category) {
    QSqlQuery q = db::exec(
        QStringLiteral("SELECT \"內容\" FROM \"片語資料\" WHERE \"類別\" = ? ORDER BY \"代號\""), {category});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A record holding only the category is enough, as the prefix is taken from that column.
QString NextPhraseCode(const QString& category) {
    return proposeMasterCode(PhraseTable(), {{QStringLiteral("類別"), category}});
}

} // namespace masters
