/*
 * Builds one WHERE clause for the payment prints and reads and rewrites two small tables of cheque
 * settings. CountPaymentsToPrint and PaymentPrintSelection both go through whereOf, so the count
 * and the printed rows follow the same conditions. The loaders cope with a missing row; the savers
 * delete and insert under a named lock inside one transaction.
 */
#include "payables/payment_print_store.h"

#include "core/money.h"
#include "db/db.h"
#include "db/locks.h"

#include <QSqlQuery>
#include <cmath>

namespace payables {

namespace {

const QString kDefaultMargin = QStringLiteral("200");

// An empty box is stored as an empty text, never NULL.
QVariant storedText(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// Values go into `args` in the order of the question marks: lower bound, upper bound, then the
// vendor pattern twice. A new condition has to add its text and its values at the same point.
QString whereOf(const PaymentPrintOptions& o, QVariantList& args) {
    QString where = o.byDate ? QStringLiteral(R"("日期" BETWEEN ? AND ?)")
                             : QStringLiteral(R"("付款單號" BETWEEN ? AND ?)");
    args << storedText(o.from) << o.upperBound(); // an empty lower bound takes everything, never NULL
    const QString vendor = o.vendorText.trimmed();
    if (!vendor.isEmpty()) {
        where += QStringLiteral(" AND (%1 OR %2)")
                     .arg(db::like(QStringLiteral(R"("廠商代號")")), db::like(QStringLiteral(R"("廠商簡稱")")));
        const QString p = db::likeContains(vendor);
        args << p << p;
    }
    if (o.document == PaymentDocument::Cheques) where += QStringLiteral(R"( AND "支票金額" > 0)");
    return where;
}

} // namespace

QString PaymentPrintOptions::upperBound() const {
    const QString t = to.trimmed();
    if (!t.isEmpty()) return t;
    return byDate ? QStringLiteral("9999999") : QStringLiteral("zzzzzzzzzz");
}

PaymentSelection PaymentPrintSelection(const PaymentPrintOptions& options) {
    PaymentSelection s;
    s.sql = QStringLiteral(R"(SELECT * FROM "付款銷帳明細表" WHERE %1 ORDER BY "付款單號")")
                .arg(whereOf(options, s.args));
    return s;
}

int CountPaymentsToPrint(const PaymentPrintOptions& options) {
    QVariantList args;
    const QString where = whereOf(options, args);
    return db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "付款銷帳明細表" WHERE %1)").arg(where), args).toInt();
}

std::optional<StoredChequeOptions> LoadChequeOptions() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "數字型態", "支票種類" FROM "支票種類")"));
    if (!q.next()) return std::nullopt;
    StoredChequeOptions o;
    // Any style text but "1" reads as Capitals. A form of "0", which SaveChequeOptions writes for
    // Plain, comes back as an empty form.
    o.style = db::text(q, 0) == u"1" ? ChequeStyle::Figures : ChequeStyle::Capitals;
    const QString form = db::text(q, 1);
    if (form == u"1") o.form = ChequeForm::Cathay;
    else if (form == u"2") o.form = ChequeForm::Sme;
    else if (form == u"3") o.form = ChequeForm::Esun;
    return o;
}

void SaveChequeOptions(ChequeStyle style, ChequeForm form) {
    db::Transaction tx;
    // Taken before the delete: two stations that both deleted first could each insert a row.
    db::lockName(QStringLiteral("支票種類"));
    db::exec(QStringLiteral(R"(DELETE FROM "支票種類")"));
    db::exec(QStringLiteral(R"(INSERT INTO "支票種類" ("數字型態", "支票種類") VALUES (?, ?))"),
             {QString::number(int(style)), QString::number(int(form))});
    tx.commit();
}

ChequeMargins LoadChequeMargins() {
    ChequeMargins m;
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "上邊界", "左邊界" FROM "支票設定")"));
    if (q.next()) {
        m.top = db::text(q, 0);
        m.left = db::text(q, 1);
    }
    // Each side falls back on its own: a stored top of "150" with an empty left gives "150" and
    // "200".
    if (m.top.isEmpty()) m.top = kDefaultMargin;
    if (m.left.isEmpty()) m.left = kDefaultMargin;
    return m;
}

void SaveChequeMargins(const ChequeMargins& margins) {
    db::Transaction tx;
    db::lockName(QStringLiteral("支票設定"));
    db::exec(QStringLiteral(R"(DELETE FROM "支票設定")"));
    db::exec(QStringLiteral(R"(INSERT INTO "支票設定" ("上邊界", "左邊界") VALUES (?, ?))"),
             {storedText(margins.top), storedText(margins.left)});
    tx.commit();
}

int MarginTwips(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return kDefaultMargin.toInt();
    const double v = core::LeadingNumber(t);
    // 180.6 rounds to 181. The bound keeps the value inside the range of int; anything at or
    // beyond it, or not a number, gives 0.
    return std::abs(v) < 1e9 ? int(std::lround(v)) : 0;
}

} // namespace payables
