// The first pages of three prints of a generated shop year as the clerk gets them: the
// full-sheet work ticket, the payment list (付款銷帳明細表) and the journal (普通日記帳), written
// as PDFs and read back by pdftotext: every value whole (none cut at its box) and apart (no
// word runs two texts together, no two words overlap). With ZANTHE_SCREENSHOT_DIR set, each
// first page goes to <dir>/prints/ as pdftoppm draws it, for a look by eye.

#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "orders/order_detail_report.h"
#include "orders/work_ticket_layouts.h"
#include "payables/payment_reports.h"
#include "report/output.h"
#include "shop_year.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

const QString kCompany = QStringLiteral("大成印刷股份有限公司");

// The first page of a run alone.
report::Document firstPage(report::Report& r) {
    report::Document doc = r.run();
    doc.pages.resize(qMin<qsizetype>(1, doc.pages.size()));
    return doc;
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Word {
    double left, right, top, bottom;
    QString text;
};

// The words pdftotext finds on the page, with their boxes.
QVector<Word> words(const QString& pdf) {
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<Word> out;
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        out.append({w.captured(1).toDouble(), w.captured(3).toDouble(), w.captured(2).toDouble(),
                    w.captured(4).toDouble(), w.captured(5)});
    }
    return out;
}

} // namespace

class LayoutPrintsTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void threeFirstPagesOfAShopYear();
};

void LayoutPrintsTest::threeFirstPagesOfAShopYear() {
    bench::ShopYearSize size;
    size.customers = 20, size.salespeople = 3, size.vendors = 10, size.orders = 120, size.vouchers = 60;
    size.receipts = 0, size.materials = 10, size.purchases = 20, size.purchaseLines = 40, size.payments = 40;
    bench::GenerateMasters(size);
    bench::GenerateOrders(size);
    bench::GenerateVouchers(size);
    bench::GeneratePurchases(size);
    bench::GeneratePayments(size);

    const QString first = bench::OrderNumber(size, 0);
    orders::FillOrderDetailReport(orders::PrintRange::single(first), orders::DetailRows::TenPerOrder);
    orders::tickets::TicketContext ticket;
    ticket.range = orders::PrintRange::single(first);
    ticket.phones = true;
    ticket.companyName = kCompany;
    ticket.companyPhone = QStringLiteral("02-2222-3333");
    ticket.companyFax = QStringLiteral("02-2222-4444");
    orders::tickets::FullSheetTicket full(orders::tickets::FullSheet::WithLines, ticket);

    payables::PaymentPrintOptions payment;
    payment.letterhead.CompanyName = kCompany;
    payables::PaymentListReport payments(payment);

    const accounting::LedgerRange range = accounting::MakeLedgerRange({}, {}, {}, {}, kCompany);
    accounting::JournalReport journal(accounting::JournalRows(range), range);

    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    const QString out = dir + QStringLiteral("/prints");
    if (!dir.isEmpty()) QDir().mkpath(out);
    const std::pair<report::Report*, const char*> prints[] = {
        {&full, "work_ticket"}, {&payments, "payment_list"}, {&journal, "journal"}};
    QStringList wrong;
    for (const auto& [r, name] : prints) {
        const QString pdf =
            testsupport::scratchDir() + u'/' + QString::fromLatin1(name) + QStringLiteral(".pdf");
        const report::Document doc = firstPage(*r);
        QVERIFY2(!doc.isEmpty(), name);
        report::writePdf(doc, pdf);
        // Whole: no text is cut at its box, its blanks narrowed and its face at the narrowest.
        QStringList texts;
        for (const report::Item& it : doc.pages.first().items) {
            if (it.type != report::Item::Text) continue;
            QString t = it.text;
            t.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
            texts << t;
            if (it.wrap) continue;
            const QFontMetricsF fm(report::qfont(it.font));
            if (0.7 * fm.horizontalAdvance(t) > it.w)
                wrong << QStringLiteral("%1: \"%2\" cut at its box").arg(QString::fromLatin1(name), it.text);
        }
        // Apart: pdftotext reads no word that runs two texts together (a caption's closing
        // colon leaves half its cell blank: a word may end there), and no two words overlap.
        const QVector<Word> w = words(pdf);
        QVERIFY2(w.size() > 20, name);
        for (const Word& word : w)
            for (const QString& piece :
                 QString(word.text).replace(u'：', QStringLiteral("：\n")).split(u'\n', Qt::SkipEmptyParts))
                if (std::none_of(texts.cbegin(), texts.cend(),
                                 [&](const QString& t) { return t.contains(piece); }))
                    wrong << QStringLiteral("%1: \"%2\" runs texts together")
                                 .arg(QString::fromLatin1(name), piece);
        for (qsizetype a = 0; a < w.size(); ++a)
            for (qsizetype b = a + 1; b < w.size(); ++b) {
                const double across = qMin(w[a].right, w[b].right) - qMax(w[a].left, w[b].left);
                const double down = qMin(w[a].bottom, w[b].bottom) - qMax(w[a].top, w[b].top);
                // Word boxes are the glyphs' cells, a line's full height: a word touching the next
                // by a point's tenth is apart.
                if (across > 0.1 && down > 0.1)
                    wrong << QStringLiteral("%1: \"%2\" / \"%3\" overlap")
                                 .arg(QString::fromLatin1(name), w[a].text, w[b].text);
            }
        if (!dir.isEmpty())
            QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                       {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("110"),
                                        QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                        out + u'/' + QString::fromLatin1(name)}),
                     0);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

ZANTHE_TEST_CLASS(LayoutPrintsTest)
#include "layout_prints_test.moc"
