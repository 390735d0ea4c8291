// The tables that hold an account code or an account class code. A table that
// gains such a column belongs here (or among those that do not follow the code),
// or a change of the chart leaves it behind. Searched in this order when a
// delete is refused.

#include "accounting/schema.h"

namespace accounting {

void registerLedgerCarriers(db::SchemaRegistry& r) {
    using C = db::CodeCarrier;
    const QString chart = QStringLiteral("會計科目資料");
    r.codeMaster(chart, QStringLiteral("會計科目"), QStringLiteral("會計科目"));
    const QString vouchers = QStringLiteral("『傳票輸入作業』");
    for (const C& c : std::initializer_list<C>{
             {chart, "轉帳傳票作業明細", "借方代號", "借方科目", C::RefusesDelete, vouchers},
             {chart, "轉帳傳票作業明細", "貸方代號", "貸方科目", C::RefusesDelete, vouchers},
             {chart, "現金支出明細", "會計科目", "科目名稱", C::RefusesDelete, "『現金支出傳票』"},
             {chart, "現金收入明細", "會計科目", "科目名稱", C::RefusesDelete, "『現金收入傳票』"},
             {chart, "材料入庫資料", "借方會計科目", "借方科目名稱", C::RefusesDelete, "『採購作業系統』"},
             {chart, "材料入庫資料", "貸方會計科目", "貸方科目名稱", C::RefusesDelete, "『採購作業系統』"},
             {chart, "發薪資料", "借方會計科目", "借方科目名稱", C::RefusesDelete, "『薪資發放系統』"},
             {chart, "發薪資料", "貸方會計科目", "貸方科目名稱", C::RefusesDelete, "『薪資發放系統』"},
             {chart, "收款銷帳資料", "會計科目代號", {}, C::RefusesDelete, "『收款銷帳作業』"},
             {chart, "付款銷帳資料", "會計科目代號", {}, C::RefusesDelete, "『付款銷帳作業』"},
         })
        r.carrier(c);
    r.notCarrier(chart, QStringLiteral("會計科目預設值"),
                 QStringLiteral("the default chart a maintenance run imports"));

    const QString classes = QStringLiteral("科目分類資料");
    r.codeMaster(classes, QStringLiteral("分類代號"), QStringLiteral("科目分類"));
    for (const C& c : std::initializer_list<C>{
             {classes, "會計科目資料", "分類代號", "科目分類", C::RefusesDelete, "『會計科目資料』"},
             {classes, "現金支出明細", "分類代號", "科目分類", C::RefusesDelete, "『現金支出傳票』"},
             {classes, "現金收入明細", "分類代號", "科目分類", C::RefusesDelete, "『現金收入傳票』"},
         })
        r.carrier(c);
    r.notCarrier(classes, QStringLiteral("會計科目預設值"),
                 QStringLiteral("the default chart a maintenance run imports"));
    r.notCarrier(classes, QStringLiteral("科目分類預設值"),
                 QStringLiteral("the default classes a maintenance run imports"));
}

} // namespace accounting
