// The tables that hold a customer's code, kept beside the schema: a table that gains a
// customer code column belongs in these lists, or a code change leaves it behind.
// Work tables (大宗郵件, the *_暫存 and *_tmp tables) are refilled by their stations and
// are not listed.

#include "masters/customer_store.h"

#include <QHash>

namespace masters {

namespace {

// Carried on an edit save that changes the code.
const CodeCarrier kCodeCarriers[] = {
    {"訂單作業", "客戶代號"},     {"報價作業", "客戶代號"},     {"發票列印作業", "客戶代號"},
    {"請款銷帳單", "客戶代號"},   {"紙品入庫", "客戶代號"},     {"紙品出庫", "客戶代號"},
    {"紙品資料", "客戶代號"},     {"客戶單價明細", "客戶代號"}, {"總價批價作業", "客戶代號"},
    {"批價作業", "客戶代號"},     {"墨控檔案", "客戶代號"},     {"收款銷帳資料", "客戶代號"},
    {"客戶銀行資料", "客戶代號"}, {"客戶請款說明", "客戶代號"}, {"折讓證明單資料", "客戶代號"},
};

// Keep a copy of the short name: rewritten on every edit save.
const CodeCarrier kNameCarriers[] = {
    {"收紙收版明細", "客戶代號", "客戶簡稱"},
    {"客戶單價資料", "客戶代號", "客戶簡稱"},
    {"客戶發票登錄", "客戶代號", "客戶簡稱"},
};

// A customer still used by one of these is not deleted; the rest of the carriers
// (banks, billing notes, receivable ledger) go with the customer.
const CodeCarrier kDeleteRefusers[] = {
    {"訂單作業", "客戶代號"},       {"報價作業", "客戶代號"},     {"紙品資料", "客戶代號"},
    {"紙品入庫", "客戶代號"},       {"紙品出庫", "客戶代號"},     {"總價批價作業", "客戶代號"},
    {"批價作業", "客戶代號"},       {"客戶單價資料", "客戶代號"}, {"客戶發票登錄", "客戶代號"},
    {"收款銷帳資料", "客戶代號"},   {"發票列印作業", "客戶代號"}, {"墨控檔案", "客戶代號"},
    {"客戶單價明細", "客戶代號"},   {"收紙收版明細", "客戶代號"}, {"折讓證明單資料", "客戶代號"},
};

const QHash<QString, QString>& captions() {
    static const QHash<QString, QString> c{
        {QStringLiteral("訂單作業"), QStringLiteral("『印刷作業系統』")},
        {QStringLiteral("報價作業"), QStringLiteral("『報價作業系統』")},
        {QStringLiteral("紙品資料"), QStringLiteral("『紙品基本資料』")},
        {QStringLiteral("紙品入庫"), QStringLiteral("『紙品入庫作業』")},
        {QStringLiteral("紙品出庫"), QStringLiteral("『紙品出庫作業』")},
        {QStringLiteral("總價批價作業"), QStringLiteral("『總價批價作業』")},
        {QStringLiteral("批價作業"), QStringLiteral("『批價作業』")},
        {QStringLiteral("客戶單價資料"), QStringLiteral("『單價基本資料』")},
        {QStringLiteral("客戶發票登錄"), QStringLiteral("『客戶發票登錄』")},
        {QStringLiteral("收款銷帳資料"), QStringLiteral("『收款銷帳作業』")},
        {QStringLiteral("發票列印作業"), QStringLiteral("『發票列印作業』")},
        {QStringLiteral("墨控檔案"), QStringLiteral("『墨控檔案』")},
        {QStringLiteral("客戶單價明細"), QStringLiteral("『單價基本資料』")},
        {QStringLiteral("收紙收版明細"), QStringLiteral("『收紙收版作業』")},
        {QStringLiteral("折讓證明單資料"), QStringLiteral("『折讓證明單』")},
    };
    return c;
}

} // namespace

std::span<const CodeCarrier> CustomerCodeCarriers() {
    return kCodeCarriers;
}

std::span<const CodeCarrier> CustomerNameCarriers() {
    return kNameCarriers;
}

QString CustomerInUseCaption(const QString& code) {
    const QString table = FirstCarrierUsing(kDeleteRefusers, code);
    return table.isEmpty() ? QString() : captions().value(table, QStringLiteral("『") + table + QStringLiteral("』"));
}

} // namespace masters
