#include "import/import_append.h"

#include "core/rocdate.h"
#include "masters/customer_store.h"
#include "masters/staff_store.h"
#include "masters/vendor_store.h"

#include <QVector>
#include <utility>

namespace import_ {

namespace {

template <class Record>
void fill(Record& r, const QHash<QString, QString>& values,
          const QVector<std::pair<QString, QString Record::*>>& members) {
    for (const auto& [column, member] : members) {
        const auto it = values.constFind(column);
        if (it != values.constEnd()) r.*member = it.value().trimmed();
    }
}

void appendCustomer(const QHash<QString, QString>& values) {
    using C = masters::Customer;
    static const QVector<std::pair<QString, QString C::*>> members = {
        {QStringLiteral("客戶代號"), &C::客戶代號},   {QStringLiteral("客戶簡稱"), &C::客戶簡稱},
        {QStringLiteral("客戶全銜"), &C::客戶全銜},   {QStringLiteral("建檔日期"), &C::建檔日期},
        {QStringLiteral("收款方式"), &C::收款方式},   {QStringLiteral("負責人"), &C::負責人},
        {QStringLiteral("聯絡人"), &C::聯絡人},       {QStringLiteral("發票稅率"), &C::發票稅率},
        {QStringLiteral("電話1"), &C::電話1},         {QStringLiteral("電話2"), &C::電話2},
        {QStringLiteral("結帳日"), &C::結帳日},       {QStringLiteral("行動電話"), &C::行動電話},
        {QStringLiteral("傳真號碼"), &C::傳真號碼},   {QStringLiteral("統一編號"), &C::統一編號},
        {QStringLiteral("通訊地址"), &C::通訊地址},   {QStringLiteral("送貨地址1"), &C::送貨地址1},
        {QStringLiteral("送貨地址2"), &C::送貨地址2}, {QStringLiteral("送貨地址3"), &C::送貨地址3},
        {QStringLiteral("EMAIL"), &C::EMAIL},         {QStringLiteral("備註"), &C::備註},
        {QStringLiteral("排序"), &C::排序},           {QStringLiteral("現金折扣率"), &C::現金折扣率},
        {QStringLiteral("公司"), &C::公司},
    };
    C c = masters::NewCustomerDefaults(core::TodayRoc());
    fill(c, values, members);
    masters::AppendCustomer(c);
}

// Vendors and staff: the staged columns; the others as a new record has them.
void appendRecord(const masters::MasterDescription& d, const QHash<QString, QString>& values) {
    masters::MasterRecord r;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (d.field(it.key())) r.insert(it.key(), it.value().trimmed());
    masters::appendMaster(d, r);
}

} // namespace

void AppendStaged(Master master, const QHash<QString, QString>& values) {
    switch (master) {
    case Master::Customer:
        return appendCustomer(values);
    case Master::Vendor:
        return appendRecord(masters::vendorMaster(), values);
    case Master::Staff:
        break;
    }
    appendRecord(masters::staffMaster(), values);
}

} // namespace import_
