// Text messages: the count and cut on every keystroke of a 900-character text (< 1 ms a
// keystroke), and a text of six pieces to 200 customers' mobile numbers through the
// gateway client to a peer on 127.0.0.1 (< 5 s), on SQLite and PostgreSQL.
//   zanthe_bench_sms

#include "bench_support.h"
#include "db/db.h"
#include "shop_year.h"
#include "smpp_peer.h"
#include "sms/gateway.h"
#include "sms/sms_send.h"
#include "sms/sms_texts.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int status = 0;

void report(const char* backend, const char* what, double ms, double limit) {
    std::printf("%-11s %-44s %9.3f ms  (limit %g ms%s)\n", backend, what, ms, limit,
                ms <= limit ? "" : ", OVER");
    if (ms > limit) status = 2;
}

void run(const char* backend) {
    testsupport::freshDatabase();
    bench::ShopYearSize size;
    size.orders = 0;
    bench::GenerateMasters(size);

    // Typing a 900-character text: a Chinese opening, then single-byte text.
    const QString text = QString(60, QChar(0x5B8C)) + QStringLiteral("\n") + QString(839, u'a');
    QElapsedTimer t;
    t.start();
    int pieces = 0;
    for (int i = 1; i <= text.size(); ++i) {
        pieces = int(sms::SplitMessage(text.left(i)).size());
        (void)sms::CountText(text.left(i));
    }
    report(backend, "count and cut, a keystroke of 900", double(t.nsecsElapsed()) / 1e6 / text.size(), 1);
    std::printf("%-11s   %-42s %9d pieces\n", backend, "900 characters", pieces);

    QStringList numbers;
    QSqlQuery q = db::exec(QStringLiteral(
        "SELECT \"行動電話\" FROM \"客戶資料\" WHERE \"行動電話\" <> '' ORDER BY \"客戶代號\" LIMIT 200"));
    while (q.next())
        numbers << sms::DigitsOnly(q.value(0).toString());
    testsupport::SmppPeer peer;
    sms::SendRequest r;
    r.address = {QStringLiteral("127.0.0.1"), QString::number(peer.port())};
    r.account = QStringLiteral("bench");
    r.numbers = numbers.join(u',');
    r.pieces = sms::SplitMessage(QString(6 * 70, QChar(0x5B8C)));
    sms::SmppGateway gateway;
    sms::SendResult result;
    t.restart();
    result = sms::SendToNumbers(gateway, r);
    report(backend, "six pieces to 200 numbers", double(t.nsecsElapsed()) / 1e6, 5000);
    std::printf("%-11s   %-42s %9d submits%s\n", backend, "sent", int(peer.submits().size()),
                result.ok ? "" : " (FAILED)");
    if (!result.ok || peer.submits().size() != 1200) status = 2;
    db::closeConnection();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int result = bench::OnBothBackends([&](const char* backend) {
        run(backend);
        return 0;
    });
    return result ? result : status;
}
