// A monthly summary's totals lines summed on the figures' digits: each month of two lines
// whose figures nearly cancel totals the decimal result, read back from the workbook.

#include "office/monthly_blocks.h"
#include "stored_figures.h"
#include "testmain.h"
#include "xlsx_reader.h"

#include <QTemporaryDir>
#include <QTest>

// Every pair makes one month of two lines, a and -b, so that most of the digits cancel and the
// total is a − b, the difference worked out by figureDifference.
class MonthlyBlocksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totalsOfNearlyCancellingLines() {
        const auto pairs = testsupport::nearlyCancellingPairs(8);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("m.xlsx"));
        {
            // The writer lives inside the book's block; finish() comes before save(), and both
            // objects are gone before the file is read.
            office::Workbook book(path);
            office::MonthlyBlockWriter w(book.addSheet(QStringLiteral("Sheet1")),
                                         {QStringLiteral("公司"),
                                          QStringLiteral("每月請款總表"),
                                          QStringLiteral("請款年月:"),
                                          {"代號", "名稱", "合計", "稅額", "總計"},
                                          {8, 20, 12, 12, 12},
                                          4,
                                          QStringLiteral("114/08/15")});
            for (int i = 0; i < int(pairs.size()); ++i) {
                const auto& [a, b] = pairs[i];
                // Months run "10000", "10001" and so on: a different month for each pair keeps its
                // two lines in a block of their own.
                const QString month = QStringLiteral("%1").arg(10000 + i);
                w.add(month, QStringLiteral("C1"), QStringLiteral("甲"), a.toDouble(), a.toDouble(),
                      a.toDouble());
                w.add(month, QStringLiteral("C2"), QStringLiteral("乙"), -b.toDouble(), -b.toDouble(),
                      -b.toDouble());
            }
            w.finish();
            book.save();
        }
        // Each month a block of its own: five heading rows, two lines, the totals line.
        const xlsxtest::Book book(path);
        for (int i = 0; i < int(pairs.size()); ++i) {
            // For i = 0 this is row 8: 5 heading rows + 2 lines + 1. Each later month lies
            // kBlockRows further down.
            const int row = i * office::MonthlyBlockWriter::kBlockRows + 8;
            const QString expected = testsupport::figureDifference(pairs[i].first, pairs[i].second);
            // The label proves that the row is the totals line before its figures are judged.
            QCOMPARE(book.text(QStringLiteral("A%1").arg(row)), QStringLiteral("合　　計： 2 件"));
            // Compared with ==, since QCOMPARE on doubles allows a small relative difference and
            // would let a stray last digit pass.
            for (const char* column : {"C", "D", "E"})
                QVERIFY2(book.number(QString::fromLatin1(column) + QString::number(row)) ==
                             expected.toDouble(),
                         qPrintable(pairs[i].first + QStringLiteral(" − ") + pairs[i].second +
                                    QStringLiteral(": ") +
                                    book.text(QString::fromLatin1(column) + QString::number(row))));
        }
    }
};

ZANTHE_TEST_CLASS(MonthlyBlocksTest)
#include "monthly_blocks_test.moc"
