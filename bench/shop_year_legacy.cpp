// The shop's masters as the older system kept them: dBase files and comma-separated
// Big5 text files, for the legacy import figures.

#include "core/big5.h"
#include "dbf_writer.h"
#include "shop_year.h"

#include <QDir>
#include <QFile>
#include <QVector>

namespace bench {

namespace {

// Fields are joined as they are, without quoting, so a value that contains a comma has to arrive
// already in quotes, as the customers' first address does.
void writeText(const QString& path, const QVector<QStringList>& rows) {
    QString all;
    for (const QStringList& r : rows)
        all += r.join(u',') + QStringLiteral("\r\n");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(core::toBig5(all));
}

// One row in a hundred comes without a code and is numbered on import where the run numbers.
QString codeOr(int i, const QString& code) {
    // Blank at indexes 99, 199 and so on; a list of fewer than 100 rows, such as the default 40
    // salespeople, has none.
    return i % 100 == 99 ? QString() : code;
}

// The same pattern as 電話1 in GenerateMasters: index 12 gives 02-20000012.
QString tel(int i) {
    return QStringLiteral("02-2%1").arg(i, 7, 10, QLatin1Char('0'));
}

// Street numbers run from 1 to 300 and then repeat, so addresses are not unique.
QString address(int i) {
    return QStringLiteral("台北市中正區重慶南路%1號").arg(1 + i % 300);
}

} // namespace

// Customers, vendors and staff are handled alike: one loop builds the dBase row and the text row
// of a record from the same code and name, then both files are written. The two layouts differ in
// columns and date form. Values are matched to fields by position, so a change to a row needs the
// same change in the field list below it.
LegacyFiles WriteLegacyFiles(const ShopYearSize& size, const QString& folder) {
    const QDir d(folder);
    LegacyFiles files{d.filePath(QStringLiteral("cust.dbf")),   d.filePath(QStringLiteral("客戶.txt")),
                      d.filePath(QStringLiteral("vender.dbf")), d.filePath(QStringLiteral("廠商.txt")),
                      d.filePath(QStringLiteral("empno.dbf")),  d.filePath(QStringLiteral("業務員.txt"))};
    Dice dice(26);
    const char* const names[] = {"大同", "全興", "三和", "永豐", "華新", "建國"};
    // Draws from the dice at each call, so a second call for the same i may give another name. The
    // loops call it once per record and keep the result for both files.
    auto name = [&](int i) { return QString::fromUtf8(names[dice.below(6)]) + QString::number(i); };

    QVector<QStringList> dbf, text;
    for (int i = 0; i < size.customers; ++i) {
        const QString code = codeOr(i, CustomerCode(i)), n = name(i);
        // Runs from 2000 to 2024 and repeats, in the dBase file only; the text file has one fixed
        // date.
        const QString year = QString::number(2000 + i % 25);
        dbf << QStringList{code, n, n + QStringLiteral("有限公司"), year + QStringLiteral("0315"),
                           QStringLiteral("月結"), QStringLiteral("王先生"), QStringLiteral("李小姐"),
                           QStringLiteral("5"), tel(i), QString(), CustomerClosingDay(i), QString(), QString(),
                           QString::number(12345678 + i), address(i), address(i), QString(), QString()};
        // The first address is quoted because it contains a comma; unquoted, it would push the
        // later columns one place on.
        text << QStringList{code, n, n + QStringLiteral("有限公司"), QStringLiteral("1040315"),
                            QStringLiteral("月結"), QStringLiteral("王先生"), QStringLiteral("李小姐"),
                            QStringLiteral("5"), tel(i), QString(), CustomerClosingDay(i), QString(), QString(),
                            QString::number(12345678 + i), QStringLiteral("\"%1, 一樓\"").arg(address(i)),
                            address(i), QString(), QString(), QString(), QString(), QString(),
                            QStringLiteral("100"), QStringLiteral("1")};
    }
    // Each entry gives field name, type and width. The D fields take eight digits, as in 20000315
    // for the first customer.
    testsupport::writeTestDbf(files.customerDbf,
                              {"CUST:C:10", "NAME:C:20", "COMPANY:C:40", "DATE:D:8", "PAY:C:10", "NAM1:C:10",
                               "NAM2:C:10", "RATE:C:8", "TEL1:C:20", "TEL2:C:20", "DDAY:C:2", "TEL3:C:20",
                               "FAX:C:20", "TNO:C:10", "ADD1:C:60", "ADD2:C:60", "ADD3:C:60", "REM:C:40"},
                              dbf);
    writeText(files.customerText, text);

    // The buffers are reused, so without clearing them the customers would be written into the
    // vendor files as well.
    dbf.clear();
    text.clear();
    for (int i = 0; i < size.vendors; ++i) {
        const QString code = codeOr(i, VendorCode(i)), n = name(i);
        // Dates are Western in the dBase row and ROC in the text row, 1911 years apart: 20150305
        // and 1040305 are the same day. Tax numbers start at 22345678, ten million above the
        // customers'.
        dbf << QStringList{code, n, n + QStringLiteral("紙業行"), QStringLiteral("20150305"),
                           QStringLiteral("陳先生"), QStringLiteral("林小姐"), QStringLiteral("5"), tel(i),
                           QString(), QString(), QString(), QString::number(22345678 + i), address(i), QString(),
                           QString(), QString()};
        text << QStringList{code, n, n + QStringLiteral("紙業行"), QStringLiteral("1040305"),
                            QStringLiteral("月結"), QStringLiteral("陳先生"), QStringLiteral("林小姐"),
                            QStringLiteral("5"), tel(i), QString(), QStringLiteral("31"), QString(), QString(),
                            QString::number(22345678 + i), address(i), QString(), QString(), QString(),
                            QString(), QString(), QStringLiteral("紙張")};
    }
    testsupport::writeTestDbf(files.vendorDbf,
                              {"VENDER:C:10", "NAME:C:20", "COMPANY:C:40", "DATE:D:8", "NAM1:C:10", "NAM2:C:10",
                               "RATE:C:8", "TEL1:C:20", "TEL2:C:20", "TEL3:C:20", "FAX:C:20", "TNO:C:10",
                               "ADD1:C:60", "ADD2:C:60", "ADD3:C:60", "REM:C:40"},
                              dbf);
    writeText(files.vendorText, text);

    dbf.clear();
    text.clear();
    for (int i = 0; i < size.salespeople; ++i) {
        // Staff codes are formed here as E00001 onward, not with SalespersonCode, so they do not
        // match the S001 codes of GenerateMasters.
        const QString code = codeOr(i, QStringLiteral("E%1").arg(i + 1, 5, 10, QLatin1Char('0'))), n = name(i);
        dbf << QStringList{code, n, QStringLiteral("A%1").arg(100000000 + i), QStringLiteral("19800101"),
                           QStringLiteral("20150301"), QString(), tel(i), address(i), address(i)};
        // The column order differs from the dBase row: 1040301 comes before the "A" number here,
        // while its counterpart 20150301 comes after it there.
        text << QStringList{code, n, QStringLiteral("1040301"), QStringLiteral("A%1").arg(100000000 + i),
                            QStringLiteral("0690101"), QString(), QString(), tel(i), QString(), QString(),
                            QString(), QString(), address(i), address(i), QString()};
    }
    testsupport::writeTestDbf(files.staffDbf,
                              {"EMPNO:C:10", "NAME:C:20", "ID_NO:C:12", "BDATE:D:8", "IDATE:D:8", "ODATE:D:8",
                               "TEL:C:20", "ADD1:C:60", "ADD2:C:60"},
                              dbf);
    writeText(files.staffText, text);
    return files;
}

} // namespace bench
