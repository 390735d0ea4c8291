#include "longest_values.h"

#include "report/page.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

namespace testsupport {

namespace {

using K = ValueKind;

// The typing limits of the boxes the columns are entered in (characters).
const QHash<QString, ColumnShape>& typedLimits() {
    static const QHash<QString, ColumnShape> limits = [] {
        QHash<QString, ColumnShape> m;
        const auto put = [&m](K kind, int length, std::initializer_list<const char*> columns) {
            for (const char* c : columns)
                m.insert(QString::fromUtf8(c), {kind, length});
        };
        put(K::Code, 10,
            {"客戶代號", "廠商代號", "員工代號", "作業人員代號", "業務員代號", "業務代號", "版號"});
        put(K::Code, 15, {"材料代號", "品名代號"});
        put(K::Code, 4, {"銀行代號"});
        put(K::Code, 10, {"發票號碼"});
        put(K::Digits, 9, {"訂單單號", "報價單號", "前單單號"});
        put(K::Digits, 10,
            {"加班單號", "遲到單號", "請假單號", "流水單號", "付款單號", "收款單號", "折讓單號", "採購單號"});
        put(K::Digits, 11, {"傳票單號", "ID"});
        put(K::Digits, 14, {"統一編號"});
        put(K::Digits, 10, {"郵遞區號"});
        put(K::Digits, 16, {"帳號"});
        put(K::Digits, 15, {"轉帳帳號", "身份證號"});
        put(K::Phone, 19, {"電話", "電話1", "電話2", "傳真號碼", "傳真電話", "TEL", "FAX"});
        put(K::Mobile, 19, {"行動電話"});
        put(K::Phone, 20, {"聯絡電話"});
        put(K::Digits, 2, {"結帳日", "開始時", "開始分", "結束時", "結束分"});
        put(K::Text, 15, {"客戶簡稱", "付款方式", "收款方式"});
        put(K::Text, 20,
            {"廠商簡稱", "負責人", "聯絡人", "員工姓名", "下游加工", "銀行名稱", "成品規格", "廠商"});
        put(K::Text, 50,
            {"客戶全銜", "廠商全銜", "送貨客戶全銜", "印件名稱", "印件名稱1", "說明", "摘要說明"});
        put(K::Text, 50, {"備註1", "備註2", "備註3", "備註4", "備註5"});
        put(K::Text, 40, {"材料名稱"});
        put(K::Text, 80, {"通訊地址", "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL", "備註"});
        put(K::Text, 100, {"戶籍地址"});
        put(K::Text, 10, {"印刷尺寸"}); // 20 Big5 bytes
        put(K::Text, 10, {"送貨名稱"});
        put(K::Text, 10, {"加項1", "加項2", "減項1", "減項2"}); // the names of a pay's own items
        put(K::Text, 2, {"加班費1單", "加班費2單", "遲到扣款3"});     // and the units of its hours
        put(K::Text, 5, {"種類"});      // 10 Big5 bytes
        put(K::Number, 9, {"總計", "合計"});
        put(K::Number, 10, {"單價",      "金額",      "稅額",      "庫存數量", "安全存量", "成交總價",
                            "發票總額",  "發票稅額",  "月薪",      "日薪",     "職務加給", "全勤獎金",
                            "加班費1",   "加班費2",   "所得稅",    "扣勞保費", "扣健保費", "其他加項1",
                            "其他加項2", "其他減項1", "其他減項2", "加班工時", "特休天數", "已休天數",
                            "事假",      "病假",      "曠職",      "遲到扣款", "加保金額1"});
        put(K::Number, 11, {"成交單價"});
        put(K::Number, 8, {"數量"});
        put(K::Number, 4, {"發票稅率", "現金折扣率"});
        put(K::Number, 2, {"色數正", "色數反"});
        // Columns typed from short lists: the marks ("V"), the weekday, units, the colours of a
        // run ("4+0"), the paper weight and kind, the print size and the second name phrase.
        put(K::Code, 1, {"審單", "請款", "紙到", "版到", "看印", "作廢", "成交"});
        put(K::Text, 1, {"預交星期"});
        put(K::Text, 2, {"單位", "來紙單位", "送貨單位"});
        put(K::Digits, 5, {"正反色"});
        put(K::Number, 5, {"台數"});
        put(K::Text, 10, {"開數", "開數1", "開數2", "印件名稱2"});
        put(K::Digits, 4, {"用紙種類1"});
        put(K::Text, 5, {"用紙種類2"});
        return m;
    }();
    return limits;
}

bool endsWithAny(const QString& name, std::initializer_list<const char*> ends) {
    for (const char* e : ends)
        if (name.endsWith(QString::fromUtf8(e))) return true;
    return false;
}
bool containsAny(const QString& name, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (name.contains(QString::fromUtf8(p))) return true;
    return false;
}

// A column without a box of its own, by what its name says.
ColumnShape shapeByName(const QString& name) {
    if (name.contains(QStringLiteral("日期")) || name == u"生日" ||
        (name.endsWith(u'日') && !name.endsWith(QStringLiteral("星期日"))))
        return {K::Date, 7};
    if (name.endsWith(QStringLiteral("月份"))) return {K::Date, 7};
    if (endsWithAny(name, {"年月", "請款月"})) return {K::Month, 5};
    if (containsAny(name, {"行動", "手機"})) return {K::Mobile, 19};
    if (containsAny(name, {"電話", "傳真"})) return {K::Phone, 19};
    // A total holds what a shop's year reaches, nine digits.
    if (containsAny(name, {"合計", "總計", "小計", "累計"})) return {K::Number, 9};
    if (endsWithAny(name, {"代號"})) return {K::Code, 10};
    if (endsWithAny(name, {"單號", "編號", "號碼", "帳號"})) return {K::Digits, 10};
    if (containsAny(name,
                    {"金額", "單價", "價",   "合計", "小計", "總計", "稅額", "總額", "成本", "毛利", "餘額",
                     "借方", "貸方", "現金", "支票", "折讓", "數量", "張數", "令數", "台數", "件數", "筆數",
                     "天數", "時數", "色數", "次數", "人數", "頁數", "份數", "實數", "放數", "薪",   "費",
                     "獎金", "工時", "扣款", "比率", "稅率", "收入", "支出", "庫存", "存量", "用量", "使用量",
                     "應收", "應付", "已收", "已付", "未收", "未付", "實發", "加項", "減項", "累計"}))
        return {K::Number, 10};
    return {K::Text, 20};
}

// The widest digit of the Ming face (the digits are alike in most faces; 8 when so).
QChar widestDigit() {
    static const QChar digit = [] {
        const QFontMetricsF fm(report::qfont(report::Font{QStringLiteral("新細明體"), 12}));
        QChar best = u'8';
        for (const QChar c : QStringLiteral("8901234567"))
            if (fm.horizontalAdvance(c) > fm.horizontalAdvance(best)) best = c;
        return best;
    }();
    return digit;
}

bool isNumberFormat(const QString& format) {
    return !format.isEmpty() && !format.contains(u'/') && (format.contains(u'#') || format.contains(u'0'));
}

} // namespace

ColumnShape columnShape(const QString& column, const QString& format) {
    if (format.contains(QStringLiteral("##/##/##"))) return {K::Date, 7};
    if (format.contains(QStringLiteral("##/##"))) return {K::Month, 5};
    const QHash<QString, ColumnShape>& limits = typedLimits();
    auto it = limits.constFind(column);
    if (it == limits.cend()) { // 備註6, 廠商3: as the first of their kind
        QString stem = column;
        while (!stem.isEmpty() && stem.back().isDigit())
            stem.chop(1);
        it = limits.constFind(stem);
    }
    ColumnShape shape = it != limits.cend() ? *it : shapeByName(column);
    if (isNumberFormat(format) && shape.kind != K::Number) shape = {K::Number, 10};
    return shape;
}

QString longestOf(const ColumnShape& shape) {
    switch (shape.kind) {
    case K::Text:
        return QString(shape.length, QChar(0x570B)); // 國: every Chinese character is as wide
    case K::Code:
        return QString(shape.length, u'W');
    case K::Digits:
        return QString(shape.length, widestDigit());
    case K::Number: // zeros after the first digit (the digits are as wide): see longestDatum
        return widestDigit() + QString(qMax(0, shape.length - 1), u'0');
    case K::Phone: { // "(02)8888-8888#8888", as much of it as the column holds
        const QString d(4, widestDigit());
        return (QStringLiteral("(02)") + d + u'-' + d + u'#' + d).left(shape.length);
    }
    case K::Mobile:
        return (QStringLiteral("09") + QString(2, widestDigit()) + u'-' + QString(3, widestDigit()) + u'-' +
                QString(3, widestDigit()))
            .left(shape.length);
    case K::Date: // the widest digits a valid date takes
        return QStringLiteral("1881228");
    case K::Month:
        return QStringLiteral("18812");
    }
    return {};
}

QString longestValue(const QString& column, const QString& format) {
    return longestOf(columnShape(column, format));
}

QVariant longestDatum(const QString& column, const QString& format) {
    const ColumnShape shape = columnShape(column, format);
    const QString text = longestOf(shape);
    return shape.kind == K::Number ? QVariant(text.toDouble()) : QVariant(text);
}

} // namespace testsupport
