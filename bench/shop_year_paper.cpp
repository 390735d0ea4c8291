// The generator's paper section: `paperKinds` kinds (a third of them customers'
// paper), `paperMovements` receipts and issues, at most 8,999 a month up to December
// (fewer where the orders' issues of a month took serials past 999), every kind's stock
// the sum of its movements.

#include "shop_year.h"

#include "core/money.h"
#include "db/db.h"
#include "db/numbering.h"

#include <cmath>
#include <vector>

namespace bench {

namespace {

struct Kind {
    QString category, name, size, weight, customer;
    double stock = 0;
};

QVariant nullable(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString wholeReams(double sheets) {
    return QString::number(static_cast<long long>(std::nearbyint(sheets)) / 500);
}

QString leftSheets(double sheets) {
    return QString::number(static_cast<long long>(std::nearbyint(sheets)) % 500);
}

} // namespace

void GeneratePaper(const ShopYearSize& size) {
    if (size.paperKinds <= 0) return;
    static const char* const names[] = {"道林紙", "銅版紙", "模造紙", "雪銅紙", "牛皮紙", "象牙卡", "銅西卡"};
    static const char* const sizes[] = {"全開", "菊全", "對開", "菊對", "四開"};
    static const char* const weights[] = {"60", "70", "80", "100", "120", "150", "200", "250"};
    Dice dice(41);
    std::vector<Kind> kinds;
    kinds.reserve(size.paperKinds);
    for (int i = 0; kinds.size() < size_t(size.paperKinds); ++i) {
        Kind k;
        const bool customer = i % 3 == 2 && size.customers > 0;
        k.category = customer ? QStringLiteral("客戶紙") : QStringLiteral("公司紙");
        // Every kind distinct: the serial in the name keeps the kind rule.
        k.name = QString::fromUtf8(names[i % 7]) + QString::number(i / 280);
        k.size = QString::fromUtf8(sizes[(i / 7) % 5]);
        k.weight = QString::fromUtf8(weights[(i / 35) % 8]);
        k.customer = customer ? CustomerCode(dice.below(size.customers)) : QString();
        kinds.push_back(k);
    }
    db::Transaction tx;
    // At most 8,999 movements a month, serials from 1000 on, or after the orders' issues of
    // the month where they reach that far (a year of 60,000 orders issues some 1,700 a month);
    // months counted back from the year's December until they hold every movement.
    constexpr int kPerMonth = 8999, kFirstSerial = 1000, kLastSerial = 9999;
    struct Month {
        QString month;
        int first = kFirstSerial, room = kPerMonth;
    };
    QList<Month> months;
    for (int held = 0, year = size.rocYear, month = 12; held < size.paperMovements || months.isEmpty();) {
        Month m;
        m.month =
            QStringLiteral("%1%2").arg(year, 3, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
        db::SerialRule next;
        next.table = QStringLiteral("紙品出庫");
        next.column = QStringLiteral("出庫代號");
        next.prefix = m.month;
        m.first = qMax(kFirstSerial, db::NextSerial(next).mid(m.month.size()).toInt());
        m.room = qMin(kPerMonth, kLastSerial - m.first);
        held += m.room;
        months.prepend(m);
        if (--month == 0) month = 12, --year;
    }
    BatchInsert receipts(QStringLiteral("紙品入庫"),
                         {"入庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "入庫令數", "入庫張數", "入庫數量",
                          "客戶代號", "備註"});
    BatchInsert issues(QStringLiteral("紙品出庫"),
                       {"出庫代號", "日期", "類別", "紙品名稱", "紙品尺寸", "磅數", "出庫令數", "出庫張數", "出庫數量",
                        "訂單單號", "客戶代號", "備註"});
    for (int i = 0, m = 0, inMonth = 0; i < size.paperMovements; ++i, ++inMonth) {
        if (inMonth == months[m].room) ++m, inMonth = 0;
        const QString month = months[m].month;
        const QString code = month + QString::number(months[m].first + inMonth);
        Kind& k = kinds[size_t(dice.below(int(kinds.size())))];
        const QString date = RocDateIn(month, 1 + dice.below(28));
        // Receipts in whole reams, issues in sheets.
        const bool receipt = i % 2 == 0;
        const double sheets = receipt ? 500.0 * (2 + dice.below(20)) : 50.0 * (1 + dice.below(60));
        const QVariantList kind{date, k.category, k.name, k.size, k.weight, wholeReams(sheets), leftSheets(sheets),
                                core::AmountText(sheets)};
        if (receipt) {
            receipts.add(QVariantList{code} + kind + QVariantList{nullable(k.customer), QString()});
            k.stock += sheets;
        } else {
            const QString order = i % 3 == 0 && size.orders > 0 ? OrderNumber(size, dice.below(size.orders)) : QString();
            issues.add(QVariantList{code} + kind + QVariantList{order, nullable(k.customer), QString()});
            k.stock -= sheets;
        }
    }
    receipts.finish();
    issues.finish();
    BatchInsert rows(QStringLiteral("紙品資料"),
                     {"紙品代號", "類別", "紙品名稱", "紙品尺寸", "磅數", "庫存令數", "庫存張數", "庫存數量", "客戶代號",
                      "備註"});
    const QString first = months.value(0).month;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Kind& k = kinds[i];
        rows.add({first + QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')), k.category, k.name,
                  k.size, k.weight, wholeReams(k.stock), leftSheets(k.stock), core::AmountText(k.stock),
                  k.customer, QString()});
    }
    rows.finish();
    tx.commit();
}

} // namespace bench
