// The masters print their rosters page by page as they are laid out (counting pass, then
// the pages streamed); those pages must be the ones the preview shows from one run, or a
// roster whose counters are not restarted per pass prints other page numbers or totals.

#include "customer_fixture.h"
#include "master_rows.h"
#include "masters/bank_store.h"
#include "masters/code_rosters.h"
#include "masters/customer_rosters.h"
#include "masters/vendor_staff_reports.h"
#include "masters/vendor_store.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>

using namespace masters;

namespace {

QString streamedDump(report::Report& r) {
    const report::Report::Tally tally = r.count();
    report::Document doc;
    r.stream([&doc](const report::Page& p, int) { doc.pages << p; }, tally.pages);
    doc.rows = tally.rows;
    return doc.dump();
}

std::unique_ptr<report::Report> makeMastersRoster(const QString& which) {
    const report::RosterTexts texts{QStringLiteral("大成印刷"), QStringLiteral("115/12/17")};
    RosterFilterTexts every; // the print page's range: from nothing to the last code
    every.rangeTo = QString(10, u'z');
    if (which == u"customer list")
        return MakeCustomerRoster(CustomerRosterKind::ListWithAddress, every, texts);
    if (which == u"customer block") return MakeCustomerRoster(CustomerRosterKind::Block, every, texts);
    if (which == u"bank")
        return CreateCodeRoster(QStringLiteral("rpt銀行名冊資料表"), QStringLiteral("-9"), {}, texts.company);
    RosterRequest request;
    request.selection.rangeFrom = QStringLiteral("-9");
    request.addressOption = QStringLiteral("印地址");
    request.company = texts.company;
    return makeRoster(which, request);
}

} // namespace

class RosterStreamingTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    void streamedPagesAreThePreviewsPages_data() {
        QTest::addColumn<QString>("which");
        for (const char* r : {"customer list", "customer block", "bank", "rpt廠商名冊資料表",
                              "rpt廠商名冊資料表2", "rpt廠商名冊資料表_地址"})
            QTest::newRow(r) << QString::fromUtf8(r);
    }
    void streamedPagesAreThePreviewsPages() {
        QFETCH(QString, which);
        // Enough rows for several pages.
        for (int i = 1; i <= 130; ++i) {
            const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
            if (which.startsWith(u"customer")) {
                SaveCustomer(testsupport::customer(u'C' + n, QStringLiteral("客戶%1").arg(i)), {});
            } else if (which == u"bank") {
                testsupport::insertValues(BankTable(), {n, QStringLiteral("銀行%1").arg(i), QString()});
            } else {
                MasterRecord v = vendorMaster().record({});
                v[QStringLiteral("廠商代號")] = u'V' + n;
                v[QStringLiteral("廠商簡稱")] = QStringLiteral("廠商%1").arg(i);
                v[QStringLiteral("廠商全銜")] = QStringLiteral("廠商%1有限公司").arg(i);
                v[QStringLiteral("通訊地址")] = QStringLiteral("台北市%1號").arg(i);
                saveMaster(vendorMaster(), v, {});
            }
        }
        std::unique_ptr<report::Report> r = makeMastersRoster(which);
        QVERIFY(r);
        const report::Document shown = r->run();
        QVERIFY2(shown.pages.size() > 1, qPrintable(QString::number(shown.pages.size())));
        QCOMPARE(streamedDump(*r), shown.dump());
    }
};

ZANTHE_TEST_CLASS(RosterStreamingTest)
#include "roster_streaming_test.moc"
