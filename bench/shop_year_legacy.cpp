// The shop's customers as the older system kept them: cust.dbf and a comma-separated
// Big5 text file, for the legacy import figures.

#include "core/big5.h"
#include "dbf_writer.h"
#include "shop_year.h"

#include <QDir>
#include <QFile>
#include <QVector>

namespace bench {

LegacyCustomerFiles WriteLegacyCustomerFiles(const ShopYearSize& size, const QString& folder) {
    Dice dice(26);
    const char* const names[] = {"大同", "全興", "三和", "永豐", "華新", "建國"};
    QVector<QStringList> dbfRows, textRows;
    dbfRows.reserve(size.customers);
    for (int i = 0; i < size.customers; ++i) {
        // One in a hundred comes without a code and is numbered on import.
        const QString code = i % 100 == 99 ? QString() : CustomerCode(i);
        const QString name = QString::fromUtf8(names[dice.below(6)]) + QString::number(i);
        const QString tel = QStringLiteral("02-2%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString year = QString::number(2000 + i % 25);
        const QString address = QStringLiteral("台北市中正區重慶南路%1號").arg(1 + i % 300);
        dbfRows << QStringList{code, name, name + QStringLiteral("有限公司"), year + QStringLiteral("0315"),
                               QStringLiteral("月結"), QStringLiteral("王先生"), QStringLiteral("李小姐"),
                               QStringLiteral("5"), tel, QString(), CustomerClosingDay(i), QString(), QString(),
                               QStringLiteral("%1").arg(12345678 + i), address, address, QString(), QString()};
        textRows << QStringList{code, name, name + QStringLiteral("有限公司"), QStringLiteral("1040315"),
                                QStringLiteral("月結"), QStringLiteral("王先生"), QStringLiteral("李小姐"),
                                QStringLiteral("5"), tel, QString(), CustomerClosingDay(i), QString(), QString(),
                                QStringLiteral("%1").arg(12345678 + i), QStringLiteral("\"%1, 一樓\"").arg(address),
                                address, QString(), QString(), QString(), QString(), QString(),
                                QStringLiteral("100"), QStringLiteral("1")};
    }
    LegacyCustomerFiles files{QDir(folder).filePath(QStringLiteral("cust.dbf")),
                              QDir(folder).filePath(QStringLiteral("客戶.txt"))};
    testsupport::writeTestDbf(files.dbf,
                              {"CUST:C:10", "NAME:C:20", "COMPANY:C:40", "DATE:D:8", "PAY:C:10", "NAM1:C:10",
                               "NAM2:C:10", "RATE:C:8", "TEL1:C:20", "TEL2:C:20", "DDAY:C:2", "TEL3:C:20",
                               "FAX:C:20", "TNO:C:10", "ADD1:C:60", "ADD2:C:60", "ADD3:C:60", "REM:C:40"},
                              dbfRows);
    QFile text(files.text);
    if (text.open(QIODevice::WriteOnly)) {
        QString all;
        for (const QStringList& r : textRows)
            all += r.join(u',') + QStringLiteral("\r\n");
        text.write(core::toBig5(all));
    }
    return files;
}

} // namespace bench
