#include "masters/phrase_store.h"

#include "masters/codes.h"

namespace masters {

const CodeTableDef& PhraseTable() {
    static const CodeTableDef def = [] {
        CodeTableDef d;
        d.objectName = QStringLiteral("frm片語基本資料");
        d.caption = QStringLiteral("片語基本資料");
        d.table = QStringLiteral("片語資料");
        d.keyCaption = QStringLiteral("片語代號");
        d.keyColumn = QStringLiteral("代號");
        d.fields = {{QStringLiteral("類別"), QStringLiteral("類　　別:"), 0, FieldKind::Choice},
                    {QStringLiteral("代號"), QStringLiteral("代　　號:"), 5, FieldKind::Code},
                    {QStringLiteral("內容"), QStringLiteral("內　　容:"), 20, FieldKind::Text},
                    {QStringLiteral("備註"), QStringLiteral("備　　註:"), 40, FieldKind::Text}};
        d.required = {QStringLiteral("代號"), QStringLiteral("類別")};
        d.requiredMessage = QStringLiteral("「代號」、「類別」欄位不可為空白!");
        d.firstField = QStringLiteral("內容");
        d.conditions = {{QStringLiteral("類別"), QStringLiteral("類　　別"), 0, Match::Prefix},
                        {QStringLiteral("代號"), QStringLiteral("代　　號"), 5, Match::Prefix},
                        {QStringLiteral("內容"), QStringLiteral("內　　容"), 20, Match::Contains}};
        d.listColumns = {{QStringLiteral("類別"), 1400},
                         {QStringLiteral("代號"), 1300},
                         {QStringLiteral("內容"), 3600},
                         {QStringLiteral("備註"), 3600}};
        d.rosterName = QStringLiteral("rpt片語名冊資料表");
        return d;
    }();
    return def;
}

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

QString NextPhraseCode(const QString& category) {
    const QString c = category.trimmed();
    if (c.isEmpty()) return {};
    const QString code = NextSerialCodeIn(PhraseTable().table, PhraseTable().keyColumn, c.left(2), 3);
    // X-1000 cut to five characters would be X-100, a code already taken.
    return code.size() > PhraseTable().key().maxLength ? QString() : code;
}

} // namespace masters
