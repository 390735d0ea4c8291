// The columns that hold a customer's, vendor's or staff member's code, by their name or
// by the lookup that fills them. A table that gains such a column belongs here (or among
// the tables that do not follow the code), or a code change leaves it behind; the guard
// test holds every master to it by name, and the stored-as-shown walk by lookup.
// Refusing carriers are searched in the order given, so the first found names the refusal.

#include "masters/schema.h"

namespace masters {

namespace {

void carriers(db::SchemaRegistry& r, const QString& master, const QString& codeColumn, const QString& noun,
              std::initializer_list<db::CodeCarrier> list) {
    r.codeMaster(master, codeColumn, noun);
    for (db::CodeCarrier c : list) {
        c.master = master;
        r.carrier(c);
    }
}

} // namespace

void registerCarriers(db::SchemaRegistry& r) {
    using C = db::CodeCarrier;
    const QString customer = QStringLiteral("客戶資料");
    const QString code = QStringLiteral("客戶代號");
    const QString name = QStringLiteral("客戶簡稱");
    const QString vendors = QStringLiteral("廠商資料");
    // A certificate's seller and buyer are a customer or a vendor, as the lookup gave them.
    const QString buyer = QStringLiteral("客戶代號1");
    carriers(r, customer, code, QStringLiteral("客戶"),
             {
                 {{}, "訂單作業", code, {}, C::RefusesDelete, "『印刷作業系統』"},
                 {{}, "報價作業", code, {}, C::RefusesDelete, "『報價作業系統』"},
                 {{}, "紙品資料", code, {}, C::RefusesDelete, "『紙品基本資料』"},
                 {{}, "紙品入庫", code, {}, C::RefusesDelete, "『紙品入庫作業』"},
                 {{}, "紙品出庫", code, {}, C::RefusesDelete, "『紙品出庫作業』"},
                 {{}, "總價批價作業", code, {}, C::RefusesDelete, "『總價批價作業』"},
                 {{}, "批價作業", code, {}, C::RefusesDelete, "『批價作業』"},
                 {{}, "客戶單價資料", code, name, C::RefusesDelete, "『單價基本資料』"},
                 {{}, "客戶發票登錄", code, name, C::RefusesDelete, "『客戶發票登錄』"},
                 {{}, "收款銷帳資料", code, {}, C::RefusesDelete, "『收款銷帳作業』"},
                 {{}, "發票列印作業", code, {}, C::RefusesDelete, "『發票列印作業』"},
                 {{}, "墨控檔案", code, {}, C::RefusesDelete, "『墨控檔案』"},
                 {{}, "客戶單價明細", code, {}, C::RefusesDelete, "『單價基本資料』"},
                 {{}, "收紙收版明細", code, name, C::RefusesDelete, "『收紙收版作業』"},
                 {{}, "折讓證明單資料", code, {}, C::RefusesDelete, "『折讓證明單』", vendors},
                 {{}, "折讓證明單資料", buyer, {}, C::RefusesDelete, "『折讓證明單』", vendors},
                 // A delivery note's target, filled from the customer lookup.
                 {{}, "訂單印工", QStringLiteral("送貨代號"), {}, C::RefusesDelete, "『印刷作業系統-印工』"},
                 // Banks, billing notes and the receivable ledger go with the customer.
                 {{}, "客戶銀行資料", code, {}, C::GoesWithDelete},
                 {{}, "客戶請款說明", code, {}, C::GoesWithDelete},
                 {{}, "請款銷帳單", code, {}, C::GoesWithDelete},
             });

    const QString vendor = QStringLiteral("廠商代號");
    const QString vendorName = QStringLiteral("廠商簡稱");
    carriers(r, vendors, vendor, QStringLiteral("廠商"),
             {
                 {{}, "訂單明細", vendor, vendorName, C::RefusesDelete, "『印刷作業系統-加工』"},
                 {{}, "材料入庫資料", vendor, {}, C::RefusesDelete, "『採購作業系統』"},
                 {{}, "材料資料", vendor, vendorName, C::RefusesDelete, "『材料基本資料』"},
                 {{}, "廠商發票登錄", vendor, vendorName, C::RefusesDelete, "『廠商發票登錄』"},
                 {{}, "付款銷帳資料", vendor, {}, C::RefusesDelete, "『付款銷帳作業』"},
                 {{}, "排程明細", vendor, vendorName, C::RefusesDelete, "『印刷排程作業』"},
                 {{}, "折讓證明單資料", code, {}, C::RefusesDelete, "『折讓證明單』", customer},
                 {{}, "折讓證明單資料", buyer, {}, C::RefusesDelete, "『折讓證明單』", customer},
                 // The payment ledger goes with the vendor.
                 {{}, "付款銷帳單", vendor, {}, C::GoesWithDelete},
             });

    const QString staff = QStringLiteral("業務員代號");
    carriers(r, QStringLiteral("業務資料"), staff, QStringLiteral("業務員"),
             {
                 {{}, "訂單頭手", staff},
                 {{}, "間接費用明細", staff, QStringLiteral("經辦")},
                 {{}, "其它收入明細", staff, QStringLiteral("經辦")},
                 {{}, "材料入庫資料", staff, QStringLiteral("業務員名稱")},
                 {{}, "折讓證明單資料", QStringLiteral("作業人員代號"), QStringLiteral("作業人員")},
                 // Named otherwise, filled from the staff lookup: an order's press runs and
                 // the daily press report's operator.
                 {{}, "訂單耗時", QStringLiteral("經辦代號"), QStringLiteral("經辦")},
                 {{}, "工作日報資料", QStringLiteral("機長代號"), QStringLiteral("機長")},
             });
}

} // namespace masters
