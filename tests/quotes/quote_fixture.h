/*
 * Seeds a test database with a few customers, one company row and quotations, and offers the base
 * class that pins the day. Customers and the company go in as raw rows, whereas storeQuote builds
 * a record in memory, totals it and passes it through the real save. A test therefore inserts the
 * customer before it stores a quotation under that code. rowsOf then counts what a save, a print
 * or a delete left behind.
 */
#pragma once
// Customers, the company row and quotations written straight into the tables.

#include "core/rocdate.h"
#include "db/db.h"
#include "db/schema.h"
#include "quotes/quote_store.h"
#include "testdb.h"
#include "testmain.h"

#include <QStringList>

namespace quotetest {

// Store tests on a fresh database each, with today pinned to 2026-12-17 (ROC 1151217), so
// numbers and date ranges read the same on any day.
class QuoteTestCase : public testsupport::DbTestCase {
    Q_OBJECT
protected Q_SLOTS:
    void initTestCase() { core::setTodayForTests(QDate(2026, 12, 17)); }
    void cleanupTestCase() { testsupport::pinTestDay(); }
};

// Without a fullName the full title is the short name plus a company suffix, so the two differ in
// either case. Phone, fax and contact are fixed, and tests compare against them.
inline void customer(const QString& code, const QString& name, double rate = 5,
                     const QString& fullName = {}) {
    testsupport::insertRow(
        QStringLiteral("客戶資料"),
        QStringList{"客戶代號", "客戶簡稱", "客戶全銜", "發票稅率", "電話1", "傳真號碼", "聯絡人"},
        QVariantList{code, name, fullName.isEmpty() ? name + QStringLiteral("股份有限公司") : fullName, rate,
                     QStringLiteral("02-1234"), QStringLiteral("02-5678"), QStringLiteral("王先生")});
}

inline void company() {
    testsupport::insertRow(QStringLiteral("公司基本資料"),
                           QStringList{"公司名稱", "公司地址", "電話", "傳真"},
                           QStringList{"山河印刷", "台北市中山路1號", "02-2222", "02-3333"});
}

// The amount comes from the production rounding, not from a plain product: 10 at 1.5 gives 15.
inline quotes::QuoteLine line(const QString& what, double qty, double price) {
    return {what,  QStringLiteral("A4"),
            qty,   QStringLiteral("張"),
            price, quotes::LineAmount(qty, price).toDouble()};
}

// A quotation of `lines` lines stored as typed (no proposal), each at `price`.
inline quotes::Quote storeQuote(const QString& number, const QString& customerCode, int lines = 2,
                                const QString& date = QStringLiteral("1151217"),
                                const QString& deal = QStringLiteral("N"), double price = 1.5) {
    quotes::Quote q;
    q.報價單號 = number;
    q.報價日期 = date;
    q.成交 = deal;
    q.客戶代號 = customerCode;
    q.印件名稱 = QStringLiteral("型錄") + number.right(2);
    q.成品規格 = QStringLiteral("A4 彩色");
    q.數量 = 1000;
    q.備註 = QStringLiteral("報價有效期限一個月");
    // Quantities climb by ten, so each line has its own amount: two lines at 1.5 give 15 and 30.
    for (int i = 1; i <= lines; ++i)
        q.lines << line(QStringLiteral("內容%1").arg(i), i * 10, price);
    // Taxed at 5 whatever rate the customer row holds: 45 gives 2.25, stored as 2, total 47.
    const quotes::QuoteTotals t = quotes::TotalsFromLines(q.lines, 5);
    q.合計 = t.合計.toDouble();
    q.稅額 = t.稅額.toDouble();
    q.總計 = t.總計.toDouble();
    quotes::SaveRequest r;
    r.quote = q;
    return quotes::SaveQuote(r);
}

inline int rowsOf(const char* table, const QString& number) {
    const QString t = QString::fromUtf8(table);
    // A name with a work table DDL is looked up as this station's work table, any other as an
    // ordinary table.
    const QString name = db::registry().workTableDdl(t).isEmpty() ? db::ident(t) : db::workTable(t);
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "報價單號" = ?)").arg(name), {number})
        .toInt();
}

} // namespace quotetest
