// The first pages of three prints of a generated shop year as the clerk gets them: the
// full-sheet work ticket, the payment list (付款銷帳明細表) and the journal (普通日記帳), written
// as PDFs and read back by pdftotext: every value whole (none cut at its box) and apart (no
// word runs two texts together, no two words overlap). And five prints of a shop whose
// figures are the largest a shop reaches (a job of 9,850,000, a month of 12,345,678, a
// year's printing work of 163,321,664, 100,000 sheets, a unit price of 1,234.56, a phone
// with an extension beside a mobile): every figure the database holds prints whole as a word
// of its own, and no word holds two. And the papers of that shop that carry its customer's full
// name out of the door when the name is forty characters long: the uniform invoice, the
// delivery note with amounts and the statement print it whole, every character of it, none
// cut in two. And the layouts that print a figure whose column takes more decimals than their
// pattern shows of its own (a quotation's unit price of 0.999 beside 99,999,999 of it, a
// material's quantity of 99,999.99, a stock of 99,999,999.9): each figure reads back as stored. And
// every layout printed as the print dialog prints it (counted for the dialog's page range, then
// streamed to the printer, on the one layout): the preview's pages, on the rows of one group and
// of one group running over two pages, where a count kept from the first pass would show. And
// every layout with the half-sheet paper setting: the half-sheet forms whose layouts read it,
// with no setting and on every paper it offers and the engine knows, print each page on that
// paper, upright or turned as it holds all the page draws, laid out as on the half-letter sheet
// and as many, to a printer, a file and in the preview alike; every other form prints as
// without the setting. With
// ZANTHE_SCREENSHOT_DIR set, each first page goes to <dir>/prints/ as pdftoppm draws it, for a
// look by eye.

#include "accounting/ledger_books.h"
#include "accounting/ledger_reports.h"
#include "admin/half_sheet_paper.h"
#include "billing/ar_daily_sales.h"
#include "billing/receivable_ledger.h"
#include "billing/statement_layouts.h"
#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "invoices/invoice_form_layout.h"
#include "invoices/invoice_print.h"
#include "layout_catalogue.h"
#include "longest_values.h"
#include "orders/delivery_note_reports.h"
#include "orders/order_detail_report.h"
#include "orders/work_ticket_layouts.h"
#include "payables/payment_reports.h"
#include "report/output.h"
#include "shop_year.h"
#include "testdb.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrinter>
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

// The full-sheet ticket of one order as the print panel asks for it, the phones printed.
orders::tickets::TicketContext ticketOf(const QString& order) {
    orders::FillOrderDetailReport(orders::PrintRange::single(order), orders::DetailRows::TenPerOrder);
    orders::tickets::TicketContext ticket;
    ticket.range = orders::PrintRange::single(order);
    ticket.phones = true;
    ticket.companyName = kCompany;
    ticket.companyPhone = QStringLiteral("02-2222-3333");
    ticket.companyFax = QStringLiteral("02-2222-4444");
    return ticket;
}

// Draws the PDF's first page into <ZANTHE_SCREENSHOT_DIR>/prints/<name>.png, when it is set.
bool drawFirstPage(const QString& pdf, const char* name, int dpi = 110) {
    const QString dir = qEnvironmentVariable("ZANTHE_SCREENSHOT_DIR");
    if (dir.isEmpty()) return true;
    const QString out = dir + QStringLiteral("/prints");
    QDir().mkpath(out);
    return QProcess::execute(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi),
                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                              out + u'/' + QString::fromLatin1(name)}) == 0;
}

// A number as a clerk reads it on paper: thousands grouped, its own decimals (at most four).
QString asPrinted(double v) {
    QString digits = QString::number(std::abs(v), 'f', 4);
    while (digits.endsWith(u'0'))
        digits.chop(1);
    if (digits.endsWith(u'.')) digits.chop(1);
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u',');
    return (v < 0 ? QStringLiteral("-") : QString()) + whole + (point < 0 ? QString() : digits.mid(point));
}

// The figures of the shop, as its clerks enter them.
const QString kCustomer = QStringLiteral("C001");
const QString kJob = QStringLiteral("114010001"); // the catalogue job
const QString kMonth = QStringLiteral("11401");
const QString kPhone = QStringLiteral("02-2311-0000#123"), kMobile = QStringLiteral("0912-345-678");

void seedShopOfLargeFigures() {
    using testsupport::insertRow;
    insertRow(QStringLiteral("客戶資料"),
              {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
               QStringLiteral("發票稅率"), QStringLiteral("公司"), QStringLiteral("通訊地址"),
               QStringLiteral("郵遞區號"), QStringLiteral("統一編號"), QStringLiteral("電話1"),
               QStringLiteral("行動電話"), QStringLiteral("傳真號碼")},
              QVariantList{kCustomer, QStringLiteral("永豐出版"), QStringLiteral("永豐出版股份有限公司"), 5,
                           QStringLiteral("1"), QStringLiteral("台北市中正區重慶南路一段10號"),
                           QStringLiteral("100"), QStringLiteral("12345678"), kPhone, kMobile,
                           QStringLiteral("02-2311-0001")});
    // A year of printing work, 163,321,664 in all: the catalogue job of 12,345,678 first.
    const double work[] = {12345678, 12345678, 12345678, 12345678, 12345678, 12345678, 12345678,
                           12345678, 12345678, 12345678, 12345678, 12345678, 15173528};
    for (int i = 0; i < 13; ++i) {
        const QString no = QStringLiteral("1140%1%2")
                               .arg(i / 12 + 1, 2, 10, QLatin1Char('0'))
                               .arg(i % 12 + 1, 4, 10, QLatin1Char('0'));
        const QString day = QStringLiteral("114%1%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(10);
        insertRow(QStringLiteral("訂單作業"),
                  {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("接單日期"),
                   QStringLiteral("完工日期"), QStringLiteral("印件名稱1"), QStringLiteral("開數1"),
                   QStringLiteral("開數2"), QStringLiteral("色數正"), QStringLiteral("色數反"),
                   QStringLiteral("用紙數量1"), QStringLiteral("印工小計"), QStringLiteral("另收小計1"),
                   QStringLiteral("另收小計2"), QStringLiteral("印工批價"), QStringLiteral("請款")},
                  QVariantList{i == 0 ? kJob : no, kCustomer, day, day, QStringLiteral("年度型錄"),
                               QStringLiteral("菊8"), QStringLiteral("4"), QStringLiteral("4"),
                               QStringLiteral("4"), 25000.0, work[i], 0.0, 0.0, QStringLiteral("N"),
                               QString()});
    }
    insertRow(QStringLiteral("訂單印工"),
              {QStringLiteral("訂單單號"), QStringLiteral("請款年月"), QStringLiteral("單價"),
               QStringLiteral("印工小計"), QStringLiteral("台數"), QStringLiteral("送貨日期"),
               QStringLiteral("送貨數量"), QStringLiteral("送貨單位")},
              QVariantList{kJob, kMonth, QStringLiteral("1234.56"), 12345678.0, 4.0,
                           QStringLiteral("1140110"), QStringLiteral("100000"), QStringLiteral("張")});
    // The month's billing lines: 9,850,000 + 2,469,120 + 26,558 = 12,345,678.
    const QStringList lines[] = {
        {QStringLiteral("年度型錄"), QStringLiteral("100000"), QStringLiteral("張"), QStringLiteral("98.5"),
         QStringLiteral("9850000"), QStringLiteral("4")},
        {QStringLiteral("海報"), QStringLiteral("2000"), QStringLiteral("張"), QStringLiteral("1234.56"),
         QStringLiteral("2469120"), QStringLiteral("1")},
        {QStringLiteral("DM"), QStringLiteral("1000"), QStringLiteral("張"), QStringLiteral("26.558"),
         QStringLiteral("26558"), QStringLiteral("1")},
    };
    for (int seq = 0; seq < 3; ++seq)
        insertRow(QStringLiteral("請款明細表"),
                  {QStringLiteral("訂單單號"), QStringLiteral("類別"), QStringLiteral("列印順序"),
                   QStringLiteral("序"), QStringLiteral("品名"), QStringLiteral("數量"),
                   QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("小計"),
                   QStringLiteral("台數"), QStringLiteral("正反色")},
                  QVariantList{kJob, QStringLiteral("訂單"), QString::number(seq + 1), seq, lines[seq][0],
                               lines[seq][1], lines[seq][2], lines[seq][3], lines[seq][4], lines[seq][5],
                               QStringLiteral("4+4")});
    // The job's outsourcing lines, stored as numbers: 100,000 sheets, amounts of 200,000 and 1,500,000.
    const QVariantList outsourced[] = {
        {kJob, 1, QStringLiteral("上光"), QStringLiteral("亮膜"), 100000.0, QStringLiteral("張"), 200000.0,
         QStringLiteral("光華")},
        {kJob, 2, QStringLiteral("裝訂"), QStringLiteral("騎馬釘"), 100000.0, QStringLiteral("本"), 1500000.0,
         QStringLiteral("精裝")},
    };
    for (const QVariantList& line : outsourced)
        insertRow(QStringLiteral("訂單明細"),
                  {QStringLiteral("訂單單號"), QStringLiteral("序"), QStringLiteral("項目"),
                   QStringLiteral("內容"), QStringLiteral("數量"), QStringLiteral("單位"),
                   QStringLiteral("金額"), QStringLiteral("廠商簡稱")},
                  line);
    billing::StoreBilledMonths(kCustomer, {kMonth});
    // The year's vouchers: the sales voucher of every order, hand vouchers, the bank's interest.
    bench::ShopYearSize size;
    size.rocYear = 114;
    size.vouchers = 4;
    bench::GenerateVouchers(size);
}

// The shop's statement of the month, table 1 in large type.
std::unique_ptr<billing::StatementLayout> monthStatement() {
    billing::StatementRequest request;
    request.dateFrom = request.dateTo = kMonth;
    request.customerFrom = request.customerTo = kCustomer;
    billing::LoadStatementTexts(request);
    request.first.name = kCompany;
    request.printDate = QStringLiteral("114/02/05");
    const db::ListRows rows = billing::StatementRows(request);
    return std::make_unique<billing::StatementLayout>(
        *billing::StatementLayoutNamed(QStringLiteral("rpt代工請款明細1_大1_xp")), request, rows,
        billing::LoadStatementExtras(request, rows));
}

// What pdftotext reads of a print, checked: every figure in `figures` a word of its own, and
// no word that is a figure other than a whole figure the page prints (two run together, or
// one cut, read as another).
QStringList checkPrint(const report::Document& doc, const char* name, const QStringList& figures) {
    QStringList wrong;
    const QString pdf = testsupport::scratchDir() + u'/' + QString::fromLatin1(name) + QStringLiteral(".pdf");
    report::writePdf(doc, pdf);
    QSet<QString> tokens;
    for (const report::Item& it : doc.pages.first().items)
        if (it.type == report::Item::Text)
            for (const QString& t :
                 QString(it.text).replace(QChar(0x3000), u' ').split(u' ', Qt::SkipEmptyParts))
                tokens.insert(t);
    QSet<QString> read;
    for (const Word& w : words(pdf)) {
        read.insert(w.text);
        if (report::isFigureText(w.text) && !tokens.contains(w.text))
            wrong << QStringLiteral("%1: \"%2\" read as one figure").arg(QString::fromLatin1(name), w.text);
        if (QRegularExpression(QStringLiteral(R"(\d[eE][+-]\d)")).match(w.text).hasMatch())
            wrong << QStringLiteral("%1: \"%2\" in e-notation").arg(QString::fromLatin1(name), w.text);
    }
    for (const QString& f : figures)
        if (!read.contains(f))
            wrong << QStringLiteral("%1: %2 not printed whole").arg(QString::fromLatin1(name), f);
    if (!drawFirstPage(pdf, name)) wrong << QStringLiteral("%1: not drawn").arg(QString::fromLatin1(name));
    return wrong;
}

QStringList column(const QString& sql, const QVariantList& args = {}) {
    QStringList out;
    QSqlQuery q = db::exec(sql, args);
    while (q.next())
        out << asPrinted(db::val(q.value(0)));
    return out;
}

} // namespace

class LayoutPrintsTest : public testsupport::DbTestCase {
    Q_OBJECT

private Q_SLOTS:
    void threeFirstPagesOfAShopYear();
    void fivePrintsOfTheLargestFigures();
    void fullNameOfFortyCharacters();
    void figuresPrintTheDecimalsTheyHold_data();
    void figuresPrintTheDecimalsTheyHold();
    void printedPagesAreThePreviews_data();
    void printedPagesAreThePreviews();
    void halfSheetPaperSetting_data();
    void halfSheetPaperSetting();

    void cleanup() {
        testsupport::setColumnValues({});
        testsupport::setHalfSheetPaper({});
        app::state().SystemSettings.HalfSheetPaper.clear();
        DbTestCase::cleanup();
    }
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

    orders::tickets::FullSheetTicket full(orders::tickets::FullSheet::WithLines,
                                          ticketOf(bench::OrderNumber(size, 0)));

    payables::PaymentPrintOptions payment;
    payment.letterhead.CompanyName = kCompany;
    payables::PaymentListReport payments(payment);

    const accounting::LedgerRange range = accounting::MakeLedgerRange({}, {}, {}, {}, kCompany);
    accounting::JournalReport journal(accounting::JournalRows(range), range);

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
        QVERIFY2(drawFirstPage(pdf, name), name);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void LayoutPrintsTest::fivePrintsOfTheLargestFigures() {
    seedShopOfLargeFigures();
    QStringList wrong;
    const QString company = kCompany;

    // The statement of the month: each line's figures, the month's total.
    const std::unique_ptr<billing::StatementLayout> statement = monthStatement();
    const QString lineSql =
        QStringLiteral(R"(SELECT "%1" FROM "請款明細表" WHERE "訂單單號" = ? ORDER BY "序")");
    QStringList lineFigures;
    for (const char* c : {"數量", "單價", "小計", "台數"})
        lineFigures << column(lineSql.arg(QString::fromUtf8(c)), {kJob});
    const double month = db::val(db::scalar(
        QStringLiteral(R"(SELECT SUM(val("小計")) FROM "請款明細表" WHERE "訂單單號" = ?)"), {kJob}));
    QCOMPARE(asPrinted(month), QStringLiteral("12,345,678"));
    const double tax = core::TaxOf(month, 5);
    const QStringList totals{asPrinted(month), asPrinted(tax), asPrinted(month + tax)};
    wrong << checkPrint(firstPage(*statement), "figures_statement", lineFigures + totals);

    // The delivery note with amounts: the same lines (the first with its delivered quantity).
    orders::DeliveryNoteOptions note;
    note.companyName = company;
    orders::PrintingDeliveryNote delivery(kJob, true, note);
    wrong << checkPrint(firstPage(delivery), "figures_delivery_note", lineFigures + totals);

    // The journal's last page: the year's debit and credit totals side by side.
    const accounting::LedgerRange range = accounting::MakeLedgerRange({}, {}, {}, {}, company);
    accounting::JournalReport journal(accounting::JournalRows(range), range);
    report::Document journalDoc = journal.run();
    QVERIFY(journalDoc.pages.size() > 1);
    journalDoc.pages = {journalDoc.pages.last()};
    wrong << checkPrint(journalDoc, "figures_journal_last",
                        column(QStringLiteral(R"(SELECT SUM(val("借方金額")) FROM "日記帳")")) +
                            column(QStringLiteral(R"(SELECT SUM(val("貸方金額")) FROM "日記帳")")));

    // The year's daily sales list: the job's printing work, price and lines, the year's totals.
    billing::DailySalesOptions daily;
    daily.dateFrom = QStringLiteral("1140101");
    daily.dateTo = QStringLiteral("1141231");
    billing::DailySalesReport sales(daily, company);
    QStringList dailyFigures =
        column(QStringLiteral(R"(SELECT "印工小計" FROM "訂單作業" WHERE "訂單單號" = ?)"), {kJob}) +
        column(QStringLiteral(R"(SELECT "單價" FROM "訂單印工" WHERE "訂單單號" = ?)"), {kJob}) +
        column(QStringLiteral(R"(SELECT "數量" FROM "訂單明細" WHERE "訂單單號" = ? ORDER BY "序")"),
               {kJob}) +
        column(QStringLiteral(R"(SELECT "金額" FROM "訂單明細" WHERE "訂單單號" = ? ORDER BY "序")"),
               {kJob}) +
        column(QStringLiteral(R"(SELECT SUM("印工小計") FROM "訂單作業")"));
    QCOMPARE(dailyFigures.last(), QStringLiteral("163,321,664"));
    wrong << checkPrint(firstPage(sales), "figures_daily_report", dailyFigures);

    // The job's full-sheet ticket: the customer's phone and mobile, the lines' quantities.
    orders::tickets::FullSheetTicket full(orders::tickets::FullSheet::WithLines, ticketOf(kJob));
    wrong << checkPrint(
        firstPage(full), "figures_ticket",
        QStringList{kPhone, kMobile} +
            column(QStringLiteral(R"(SELECT "數量" FROM "訂單明細" WHERE "訂單單號" = ? ORDER BY "序")"),
                   {kJob}));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void LayoutPrintsTest::fullNameOfFortyCharacters() {
    seedShopOfLargeFigures();
    const QString name =
        QStringLiteral("新大成國際文化事業出版印刷暨包裝設計行銷企劃廣告媒體數位科技整合服務股份有限公司");
    QCOMPARE(name.size(), 40);
    db::exec(QStringLiteral(R"(UPDATE "客戶資料" SET "客戶全銜" = ? WHERE "客戶代號" = ?)"),
             {name, kCustomer});
    // The job delivered to the customer itself: the note names it by its full name.
    db::exec(QStringLiteral(R"(UPDATE "訂單印工" SET "送貨代號" = ? WHERE "訂單單號" = ?)"),
             {kCustomer, kJob});
    testsupport::insertRow(
        QStringLiteral("發票列印作業"),
        {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("發票月份"),
         QStringLiteral("建檔時間"), QStringLiteral("客戶代號"), QStringLiteral("統一編號"),
         QStringLiteral("課稅別"), QStringLiteral("作廢"), QStringLiteral("合計"), QStringLiteral("稅額"),
         QStringLiteral("總計"), QStringLiteral("內稅"), QStringLiteral("列印")},
        QVariantList{QStringLiteral("AB12345678"), QStringLiteral("114-01-31"), QStringLiteral("1140102"),
                     QStringLiteral("10:30"), kCustomer, QStringLiteral("12345678"), QStringLiteral("應稅"),
                     QStringLiteral("N"), 9850000.0, 492500.0, 10342500.0, QStringLiteral("0"),
                     QStringLiteral("N")});
    testsupport::insertRow(QStringLiteral("發票明細"),
                           {QStringLiteral("品名代號"), QStringLiteral("發票品名"), QStringLiteral("數量"),
                            QStringLiteral("單價"), QStringLiteral("金額"), QStringLiteral("序"),
                            QStringLiteral("發票號碼")},
                           QVariantList{QStringLiteral("P1"), QStringLiteral("年度型錄"), 100000.0, 98.5,
                                        9850000.0, 1, QStringLiteral("AB12345678")});

    invoices::Letterhead letterhead;
    letterhead.name = kCompany;
    letterhead.phone = QStringLiteral("02-2222-3333");
    letterhead.taxId = QStringLiteral("87654321");
    letterhead.address = QStringLiteral("台北市中正區重慶南路一段1號");
    const std::unique_ptr<report::Report> invoice = invoices::MakeInvoiceFormLayout(
        invoices::PrepareInvoicePrint(invoices::PrintChoice::single(QStringLiteral("AB12345678"))),
        invoices::InvoiceMargins{}, letterhead, QString());

    orders::DeliveryNoteOptions note;
    note.companyName = kCompany;
    orders::PrintingDeliveryNote delivery(kJob, true, note);

    const std::unique_ptr<billing::StatementLayout> statement = monthStatement();

    const std::pair<report::Report*, const char*> prints[] = {{invoice.get(), "name_invoice"},
                                                              {&delivery, "name_delivery_note"},
                                                              {statement.get(), "name_statement"}};
    QStringList wrong;
    for (const auto& [r, file] : prints) {
        const report::Document doc = firstPage(*r);
        QVERIFY2(!doc.isEmpty(), file);
        const report::Page& page = doc.pages.first();
        // As the PDF writer paints it: the text that holds the name prints every character of it
        // at no less than the smallest size a name takes, none of them cut.
        bool found = false;
        for (const report::PaintedText& t : report::paintedTexts(page)) {
            QString text = page.items[t.item].text;
            if (!text.contains(name)) continue;
            found = true;
            text.removeIf([](QChar c) { return c.isSpace(); });
            if (t.drawn != text || t.cut || t.size < report::kSmallestName)
                wrong << QStringLiteral("%1: the name printed \"%2\" at %3 pt%4")
                             .arg(QString::fromLatin1(file), t.drawn)
                             .arg(t.size)
                             .arg(t.cut ? QStringLiteral(", cut") : QString());
        }
        if (!found) wrong << QStringLiteral("%1: no name").arg(QString::fromLatin1(file));
        // And as a reader of the PDF reads it back: the name whole, the note's closing bracket too.
        const QString pdf =
            testsupport::scratchDir() + u'/' + QString::fromLatin1(file) + QStringLiteral(".pdf");
        report::writePdf(doc, pdf);
        QString read = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        read.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
        const QString expected = QString::fromLatin1(file) == QLatin1String("name_delivery_note")
                                     ? kCustomer + u'[' + name + u']'
                                     : name;
        if (!read.contains(expected))
            wrong << QStringLiteral("%1: %2 not read back").arg(QString::fromLatin1(file), expected);
        // Drawn finer than the other prints: a name at 5 pt reads only so.
        QVERIFY2(drawFirstPage(pdf, file, 300), file);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void LayoutPrintsTest::figuresPrintTheDecimalsTheyHold_data() {
    QTest::addColumn<QString>("layout"); // its name in the catalogue
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QStringList>("printed");
    // The quotation's work table holds its lines as texts; the line multiplies out on paper.
    QTest::newRow("報價單, 單價 0.999")
        << "報價單" << QVariantMap{{"數量", "99999999"}, {"單價", "0.999"}, {"金額", "99899999"}}
        << QStringList{"99,999,999.00", "0.999", "99,899,999"};
    QTest::newRow("報價單, 單價 999.999")
        << "報價單" << QVariantMap{{"數量", "1"}, {"單價", "999.999"}, {"金額", "1000"}}
        << QStringList{"999.999", "1,000"};
    // The others as the database hands them: a unit price typed into a box of ten characters.
    // Printed from its own digits: 99999999.9 is no longer itself once multiplied by 10^8 in
    // binary; every decimal the box carries is printed.
    for (const auto& [price, printed] :
         {std::pair{1234.56789, "1,234.56789"}, std::pair{99999999.9, "99,999,999.90"},
          std::pair{98765432.1, "98,765,432.10"}, std::pair{0.000000001, "0.000000001"},
          std::pair{0.123456789, "0.123456789"}})
        QTest::newRow(qPrintable(QStringLiteral("品名名冊資料表, 單價 %1").arg(QLatin1String(printed))))
            << "rpt品名名冊資料表" << QVariantMap{{"單價", price}} << QStringList{QString::fromLatin1(printed)};
    // A contract job's quantity and price as typed into their boxes of eight; its lines'
    // prices take three decimals.
    QTest::newRow("成本分析表") << "成本分析表"
                                << QVariantMap{{"數量", 1234.567}, {"單價", 12.34567}, {"明細單價", 9999.999}}
                                << QStringList{"1,234.567", "12.34567", "9,999.999"};
    QTest::newRow("成本異常明細") << "成本異常明細" << QVariantMap{{"數量", 1234.567}}
                                  << QStringList{"1,234.567"};
    QTest::newRow("業績表") << "業績表" << QVariantMap{{"數量", 1234.567}} << QStringList{"1,234.567"};
    // Material quantities of two decimals, four rows of them summed at the foot.
    for (const char* list : {"材料入庫明細表", "材料入庫彙總表", "材料出庫明細表", "材料出庫彙總表"})
        QTest::newRow(list) << list << QVariantMap{{"數量", 99999.99}}
                            << QStringList{"99,999.99", "399,999.96"};
    // The stock takes any number: every decimal it holds is printed, from its own digits.
    for (const auto& [stock, printed] :
         {std::pair{"99999.99", "99,999.99"}, std::pair{"12.345", "12.345"}, std::pair{"0.001", "0.001"},
          std::pair{"1234.567", "1,234.567"}, std::pair{"0.00000001", "0.00000001"},
          std::pair{"99999999.9", "99,999,999.9"}, std::pair{"98765432.1", "98,765,432.1"},
          std::pair{"34230156.2", "34,230,156.2"}, std::pair{".000000001", "0.000000001"},
          std::pair{".123456789", "0.123456789"}, std::pair{"-.12345678", "-0.12345678"}})
        QTest::newRow(qPrintable(QStringLiteral("材料庫存明細表, 庫存數量 %1").arg(QLatin1String(stock))))
            << "材料庫存明細表" << QVariantMap{{"庫存數量", QString::fromLatin1(stock)}}
            << QStringList{QString::fromLatin1(printed)};
    // A press run's output of two decimals, and the press's total of four runs.
    QTest::newRow("產能產量明細_耗時")
        << "產能產量明細_耗時" << QVariantMap{{"台數", 9999.99}} << QStringList{"9,999.99", "39,999.96"};
}

void LayoutPrintsTest::figuresPrintTheDecimalsTheyHold() {
    QFETCH(QString, layout);
    QFETCH(QVariantMap, values);
    QFETCH(QStringList, printed);
    const QVector<testsupport::CatalogueLayout>& catalogue = testsupport::layoutCatalogue();
    const auto it = std::find_if(catalogue.cbegin(), catalogue.cend(),
                                 [&](const testsupport::CatalogueLayout& l) { return l.name == layout; });
    QVERIFY2(it != catalogue.cend(), qPrintable(layout));
    testsupport::setColumnValues([&](const QString& column, const QString& format) {
        return values.contains(column) ? values.value(column)
                                       : QVariant(testsupport::longestValue(column, format));
    });
    const std::unique_ptr<report::Report> r = it->make();
    report::Document doc = testsupport::layOutOnColumnValues(*r, it->ownRows);
    QVERIFY(!doc.isEmpty());
    doc.pages.resize(1);
    const QStringList wrong = checkPrint(doc, "decimals", printed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void LayoutPrintsTest::printedPagesAreThePreviews_data() {
    QTest::addColumn<const testsupport::CatalogueLayout*>("layout");
    QTest::addColumn<int>("pages"); // at least
    for (const testsupport::CatalogueLayout& l : testsupport::layoutCatalogue()) {
        QTest::newRow(qPrintable(l.name + QStringLiteral(", one group"))) << &l << 1;
        if (!l.ownRows)
            QTest::newRow(qPrintable(l.name + QStringLiteral(", one group over two pages"))) << &l << 2;
    }
}

void LayoutPrintsTest::printedPagesAreThePreviews() {
    QFETCH(const testsupport::CatalogueLayout*, layout);
    QFETCH(int, pages);
    const testsupport::PreviewAndPrint laid = testsupport::previewAndPrint(*layout, pages);
    if (laid.preview.pages.size() < pages) QSKIP("its pages do not follow its rows");
    QVERIFY2(!laid.preview.isEmpty(), "the layout printed none of the rows");
    QCOMPARE(laid.counted.pages, int(laid.preview.pages.size()));
    QCOMPARE(laid.streamed.pages, laid.counted.pages);
    QCOMPARE(laid.printed.pages.size(), laid.preview.pages.size());
    // Item by item, each named by its control: the first that differs.
    for (int p = 0; p < laid.preview.pages.size(); ++p) {
        const report::Document one{{laid.preview.pages[p]}}, other{{laid.printed.pages[p]}};
        const QStringList shown = one.dump().split(u'\n'), printed = other.dump().split(u'\n');
        for (qsizetype i = 0; i < qMax(shown.size(), printed.size()); ++i)
            if (shown.value(i) != printed.value(i)) {
                const QString control = laid.preview.pages[p].controls.value(i - 1);
                QFAIL(qPrintable(QStringLiteral("%1 rows, page %2, %3: the preview \"%4\", printed \"%5\"")
                                     .arg(laid.rows)
                                     .arg(p + 1)
                                     .arg(control.isEmpty() ? QStringLiteral("the page") : control,
                                          shown.value(i), printed.value(i))));
            }
    }
}

namespace {

// The forms whose layouts read the half-sheet paper setting, on their half-sheet choice: the
// dot-matrix work tickets, the plate labels on 點陣, the delivery notes on 點陣, voucher sheet 2
// on 點陣, the portrait statements on 半張, the newer invoice forms, the purchase order on 中一刀,
// the continuous-form payslips and the newer envelopes (郵寄 2 and 3).
const QStringList kReadTheSetting = {"半張點陣1",
                                     "半張點陣2",
                                     "留版標示單 點陣",
                                     "留版標示單_小 點陣",
                                     "送貨單 點陣",
                                     "送貨單金額 點陣",
                                     "訂單送貨單 點陣",
                                     "傳票格式2 點陣",
                                     "rpt代工請款明細1_大1_xp 半張",
                                     "rpt代工請款明細1_大2_xp 半張",
                                     "rpt代工請款明細1_小1_xp 半張",
                                     "rpt代工請款明細1_小2_xp 半張",
                                     "rpt代工請款明細2_大1_xp 半張",
                                     "rpt代工請款明細2_小1_xp 半張",
                                     "rpt代工請款明細_特殊1_xp 半張",
                                     "rpt代工請款明細_特殊2_xp 半張",
                                     "rpt代工請款明細3_xp 半張",
                                     "rpt代工請款明細4_xp 半張",
                                     "發票 2 一行",
                                     "發票 2 兩行",
                                     "採購單 中一刀",
                                     "rpt員工薪資表_xp",
                                     "rpt員工薪資表1_xp",
                                     "郵寄 2",
                                     "郵寄 3"};
// The half-letter forms whose layouts never read it (the outsourcing order, voucher sheet 1 and
// the cash vouchers, the older invoice forms, the sign-back slip, the leave form), and the other
// paper choice of every half-sheet form: each prints as it does without the setting.
const QStringList kKeepTheirPaper = {"外包單 點陣",
                                     "傳票格式1 點陣",
                                     "發票 1 一行",
                                     "發票 1 兩行",
                                     "應付帳款簽回條 中一刀",
                                     "rpt請假單 點陣",
                                     "留版標示單",
                                     "留版標示單_小",
                                     "送貨單",
                                     "送貨單金額",
                                     "訂單送貨單",
                                     "外包單",
                                     "傳票格式1",
                                     "傳票格式2",
                                     "rpt代工請款明細1_大1_xp",
                                     "rpt代工請款明細1_大2_xp",
                                     "rpt代工請款明細1_小1_xp",
                                     "rpt代工請款明細1_小2_xp",
                                     "rpt代工請款明細2_大1_xp",
                                     "rpt代工請款明細2_小1_xp",
                                     "rpt代工請款明細_特殊1_xp",
                                     "rpt代工請款明細_特殊2_xp",
                                     "rpt代工請款明細3_xp",
                                     "rpt代工請款明細4_xp",
                                     "rpt代工請款明細_橫1_xp 半張",
                                     "rpt代工請款明細_橫2_xp 半張",
                                     "採購單 A4",
                                     "應付帳款簽回條",
                                     "rpt員工薪資表",
                                     "rpt員工薪資表1",
                                     "rpt請假單",
                                     "郵寄 0",
                                     "郵寄 1"};

// The sizes of a PDF's pages in points, as pdfinfo reads them.
QVector<QSizeF> pdfPageSizes(const QString& pdf) {
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    QVector<QSizeF> out;
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                         QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    for (auto m = size.globalMatch(info); m.hasNext();) {
        const QRegularExpressionMatch s = m.next();
        out << QSizeF(s.captured(1).toDouble(), s.captured(2).toDouble());
    }
    return out;
}

// A page's items, one a line, without the line that gives its size.
QStringList itemsOf(const report::Page& page) {
    QStringList lines = report::Document{{page}}.dump().split(u'\n');
    lines.removeFirst();
    return lines;
}

// Where a page's items or size differ from another's, or nothing.
QString pageDifference(const report::Page& page, const report::Page& other, bool sized) {
    if (sized && (page.width != other.width || page.height != other.height || page.paper != other.paper))
        return QStringLiteral("%1x%2 paper %3, not %4x%5 paper %6")
            .arg(page.width)
            .arg(page.height)
            .arg(page.paper)
            .arg(other.width)
            .arg(other.height)
            .arg(other.paper);
    const QStringList a = itemsOf(page), b = itemsOf(other);
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) return QStringLiteral("\"%1\", not \"%2\"").arg(a.value(i), b.value(i));
    return {};
}

// The words pdftotext reads on each page of a PDF, sorted: a text off its page's paper is
// not among them.
QVector<QStringList> wordsByPage(const QString& pdf) {
    static const QRegularExpression word(QStringLiteral(R"re(<word [^>]*>([^<]*)</word>)re"));
    const QStringList pages =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
            .split(QStringLiteral("<page "));
    QVector<QStringList> out;
    for (qsizetype p = 1; p < pages.size(); ++p) {
        QStringList words;
        for (auto m = word.globalMatch(pages[p]); m.hasNext();)
            words << m.next().captured(1);
        words.sort();
        out << words;
    }
    return out;
}

// What a page draws that does not lie on a paper of `paper` twips laid from its top left,
// each item named by its control; a text of blanks and a box without sides draw nothing.
QStringList offThePaper(const report::Page& page, QSize paper) {
    QStringList off;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const report::Item& it = page.items[i];
        if ((it.type == report::Item::Text && it.text.trimmed().isEmpty()) ||
            (it.type == report::Item::Box && it.sides == 0) ||
            (it.type == report::Item::Picture && it.image.isNull()))
            continue;
        const int left = qMin(it.x, it.x + it.w), right = qMax(it.x, it.x + it.w);
        const int top = qMin(it.y, it.y + it.h), bottom = qMax(it.y, it.y + it.h);
        if (left >= 0 && top >= 0 && right <= paper.width() && bottom <= paper.height()) continue;
        off << QStringLiteral("%1 \"%2\" at %3..%4 x %5..%6")
                   .arg(page.controls.value(i, QStringLiteral("an item")), it.text)
                   .arg(left)
                   .arg(right)
                   .arg(top)
                   .arg(bottom);
    }
    return off;
}

// A printer that prints nothing and keeps the page layout each page starts on: the paper and
// orientation a printer is asked for, page by page.
class PaperRecorder : public QPrinter {
public:
    PaperRecorder() : QPrinter(QPrinter::HighResolution) {}
    QVector<QPageLayout> pages;
    QPaintEngine* paintEngine() const override { return &engine_; }
    bool newPage() override {
        pages << pageLayout();
        return true;
    }

private:
    // Paints nothing, and says it can paint everything so that the painter hands it all as is.
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaperRecorder& printer) : QPaintEngine(AllFeatures), printer_(printer) {}
        bool begin(QPaintDevice*) override {
            printer_.pages << printer_.pageLayout();
            return true;
        }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        PaperRecorder& printer_;
    };
    mutable Engine engine_{*this};
};

// What the printer was asked for against the page it printed, or nothing: the page's paper by
// name where it is a standard paper of the page's measures, its measures and its orientation.
QString askedDifference(const QPageLayout& asked, const report::Page& page) {
    const QPageLayout::Orientation orientation =
        page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QSizeF portrait = QSizeF(qMin(page.width, page.height), qMax(page.width, page.height)) / 20.0;
    const QPageSize standard(QPageSize::id(page.paper));
    const QSizeF standardPoints = standard.size(QPageSize::Point);
    const bool named = standard.id() != QPageSize::Custom &&
                       qAbs(standardPoints.width() - portrait.width()) < 2 &&
                       qAbs(standardPoints.height() - portrait.height()) < 2;
    const QSizeF full = asked.fullRect(QPageLayout::Point).size();
    if ((named && asked.pageSize().id() != standard.id()) || asked.orientation() != orientation ||
        qAbs(full.width() - page.width / 20.0) > 1 || qAbs(full.height() - page.height / 20.0) > 1)
        return QStringLiteral("asked for %1 %2 x %3 pt %4, the page %5 x %6 paper %7")
            .arg(asked.pageSize().name())
            .arg(full.width())
            .arg(full.height())
            .arg(asked.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                               : QStringLiteral("portrait"))
            .arg(page.width)
            .arg(page.height)
            .arg(page.paper);
    return {};
}

// No setting, every paper the half-sheet setting offers and every paper the engine has a size for.
QStringList halfSheetPapers() {
    QStringList out{QString()};
    for (const admin::PaperChoice& c : admin::HalfSheetPaperChoices())
        out << QString::number(c.number);
    for (int n = 1; n < report::CustomPaper; ++n)
        if (report::paperSizeTwips(n).isValid() && !out.contains(QString::number(n)))
            out << QString::number(n);
    return out;
}

} // namespace

void LayoutPrintsTest::halfSheetPaperSetting_data() {
    QTest::addColumn<const testsupport::CatalogueLayout*>("layout");
    QTest::addColumn<QString>("paper");  // the setting
    QTest::addColumn<bool>("reads");     // the pages print on that paper
    QTest::addColumn<bool>("halfSheet"); // a half-sheet form or its other paper choice: printed to files too
    const QVector<testsupport::CatalogueLayout>& catalogue = testsupport::layoutCatalogue();
    const QStringList everyPaper = halfSheetPapers();
    QSet<QString> named;
    for (const testsupport::CatalogueLayout& l : catalogue) {
        named << l.name;
        const bool reads = kReadTheSetting.contains(l.name), half = reads || kKeepTheirPaper.contains(l.name);
        // A form that reads the setting on every paper; one that keeps its paper on A4 and A5;
        // any other once.
        const QStringList papers = reads ? everyPaper : half ? QStringList{"9", "11"} : QStringList{"9"};
        for (const QString& paper : papers)
            QTest::newRow(qPrintable(l.name + QStringLiteral(", 半張紙 ") +
                                     (paper.isEmpty() ? QStringLiteral("none") : paper)))
                << &l << paper << reads << half;
    }
    // A form named here and not made by the catalogue fails its row.
    for (const QString& name : kReadTheSetting + kKeepTheirPaper)
        if (!named.contains(name))
            QTest::newRow(qPrintable(name + QStringLiteral(", not in the catalogue")))
                << static_cast<const testsupport::CatalogueLayout*>(nullptr) << QString() << false << false;
}

// The half-sheet paper setting (HalfSheetPaper) empty or naming a paper: a form whose layout
// reads it prints every page on that paper, each item where the half-letter sheet put it,
// upright where everything the page draws lies on the paper so, turned where only turned it
// does, and on the half-letter sheet where the paper holds it neither way; as many pages as
// without the setting, to the printer and the preview alike. Every text, line and picture of
// a half-sheet form's page lies on its paper; the PDF files written from the printed and the
// previewed pages are on that paper and read the words the form reads without the setting;
// a printer is asked for the paper and orientation the preview shows. Any other form prints
// as without the setting.
void LayoutPrintsTest::halfSheetPaperSetting() {
    QFETCH(const testsupport::CatalogueLayout*, layout);
    QFETCH(QString, paper);
    QFETCH(bool, reads);
    QFETCH(bool, halfSheet);
    QVERIFY2(layout, "a form this check names that the catalogue does not make");
    report::setDefaultPaper(report::A4); // the printer's own paper, whatever this machine's printer
    const testsupport::PreviewAndPrint plain = testsupport::previewAndPrint(*layout);
    QVERIFY2(!plain.preview.pages.isEmpty(), "the layout printed no page");
    const report::Page& first = plain.preview.pages.first();
    const bool halfLetter = first.width == 12240 && first.height == 7920;
    if (reads) QVERIFY2(halfLetter, "a half-sheet form is laid out on the 12240 x 7920 page");
    if (halfLetter) QVERIFY2(halfSheet, "a half-letter form this check does not name");

    testsupport::setHalfSheetPaper(paper);
    app::state().SystemSettings.HalfSheetPaper = paper;
    const testsupport::PreviewAndPrint set = testsupport::previewAndPrint(*layout);
    QCOMPARE(set.preview.pages.size(), plain.preview.pages.size());
    QCOMPARE(set.counted.pages, int(set.preview.pages.size()));
    QCOMPARE(set.printed.pages.size(), set.preview.pages.size());
    const int number = paper.toInt();
    const QSize sheet = report::paperSizeTwips(number);
    for (qsizetype p = 0; p < set.preview.pages.size(); ++p) {
        const report::Page& page = set.preview.pages[p];
        const report::Page& laid = plain.preview.pages[p];
        const auto fail = [&](const QString& what) {
            return QStringLiteral("page %1 (%2 x %3 paper %4): %5")
                .arg(p + 1)
                .arg(page.width)
                .arg(page.height)
                .arg(page.paper)
                .arg(what);
        };
        QString wrong = pageDifference(page, laid, false);
        QVERIFY2(wrong.isEmpty(), qPrintable(fail(wrong)));
        const QSize size(page.width, page.height);
        if (reads && sheet.isValid()) {
            // On the paper named, upright unless only turned it holds the page; on the
            // half-letter sheet only where the paper holds it neither way.
            const bool upright = offThePaper(page, sheet).isEmpty();
            const bool turned = offThePaper(page, sheet.transposed()).isEmpty();
            if (page.paper == number && size == sheet)
                wrong = {};
            else if (page.paper == number && size == sheet.transposed())
                wrong = upright ? QStringLiteral("turned, though upright the paper holds it") : QString();
            else if (page.paper == laid.paper && size == QSize(laid.width, laid.height))
                wrong = upright || turned
                            ? QStringLiteral("on the half-letter sheet, though the paper holds it")
                            : QString();
            else
                wrong = QStringLiteral("neither the paper named nor the half-letter sheet");
        } else {
            wrong = pageDifference(page, laid, true);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(fail(wrong)));
        if (halfSheet) {
            const QStringList off = offThePaper(page, size);
            QVERIFY2(off.isEmpty(),
                     qPrintable(fail(QStringLiteral("off the paper: ") + off.join(QStringLiteral("; ")))));
        }
        const QString printed = pageDifference(set.printed.pages[p], page, true);
        QVERIFY2(printed.isEmpty(),
                 qPrintable(QStringLiteral("printed page %1: %2").arg(p + 1).arg(printed)));
    }
    if (!halfSheet) return;

    // A printer is asked, page by page, for the paper and orientation the preview shows.
    PaperRecorder recorder;
    QVERIFY(report::printDocument(report::Document{set.printed.pages}, recorder));
    QCOMPARE(recorder.pages.size(), set.preview.pages.size());
    for (qsizetype p = 0; p < recorder.pages.size(); ++p) {
        const QString asked = askedDifference(recorder.pages[p], set.preview.pages[p]);
        QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("printer, page %1: %2").arg(p + 1).arg(asked)));
    }

    // Printed to a file as the print dialog prints to one, and saved as PDF from the preview:
    // each page on its paper, reading the words the form reads without the setting.
    const QString toFile = testsupport::scratchDir() + QStringLiteral("/printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(toFile);
    QVERIFY(report::printDocument(report::Document{set.printed.pages}, printer));
    const QString saved = testsupport::scratchDir() + QStringLiteral("/preview.pdf");
    report::writePdf(set.preview, saved);
    const QString without = testsupport::scratchDir() + QStringLiteral("/without.pdf");
    report::writePdf(plain.preview, without);
    const QVector<QStringList> withoutWords = wordsByPage(without);
    QCOMPARE(withoutWords.size(), plain.preview.pages.size());
    for (const QString& pdf : {toFile, saved}) {
        const QVector<QSizeF> sizes = pdfPageSizes(pdf);
        const QVector<QStringList> words = wordsByPage(pdf);
        QCOMPARE(sizes.size(), set.preview.pages.size());
        QCOMPARE(words.size(), set.preview.pages.size());
        for (qsizetype p = 0; p < sizes.size(); ++p) {
            const report::Page& page = set.preview.pages[p];
            const QSizeF points(page.width / 20.0, page.height / 20.0);
            QVERIFY2(qAbs(sizes[p].width() - points.width()) < 1 &&
                         qAbs(sizes[p].height() - points.height()) < 1,
                     qPrintable(QStringLiteral("%1 page %2: %3 x %4 pt, not %5 x %6")
                                    .arg(QFileInfo(pdf).fileName())
                                    .arg(p + 1)
                                    .arg(sizes[p].width())
                                    .arg(sizes[p].height())
                                    .arg(points.width())
                                    .arg(points.height())));
            QStringList missing = withoutWords[p];
            for (const QString& w : words[p])
                missing.removeOne(w);
            QVERIFY2(words[p] == withoutWords[p],
                     qPrintable(QStringLiteral("%1 page %2: %3 words, %4 without the setting; missing: %5")
                                    .arg(QFileInfo(pdf).fileName())
                                    .arg(p + 1)
                                    .arg(words[p].size())
                                    .arg(withoutWords[p].size())
                                    .arg(missing.join(u' '))));
        }
    }
}

ZANTHE_TEST_CLASS(LayoutPrintsTest)
#include "layout_prints_test.moc"
