// The SMPP gateway client against a scripted peer on 127.0.0.1, and one send of a text
// to a number field through it.

#include "smpp_peer.h"
#include "sms/gateway.h"
#include "sms/sms_send.h"
#include "sms/sms_texts.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <cstdlib>
#include <ctime>

using namespace sms;
using testsupport::SmppPeer;

namespace {
// Checks the gateway client from both sides: the codes and texts it returns, and the PDUs that a
// scripted peer on the loopback address received from it. Tests that drive SmppGateway directly
// call StartCon first and EndCon last, with a time limit set beforehand so that a stuck exchange
// ends. SendToNumbers makes those calls itself and is tested through the real client as well as
// through ScriptedGateway, which needs no network and records the order of calls. The process time
// zone is set once before the tests, since the reserved time depends on it.
constexpr quint32 kBind = 0x00000002, kUnbind = 0x00000006;

// Records the calls and answers from a script: the sequence the senders drive.
struct ScriptedGateway : Gateway {
    // What StartCon returns; 0 means connected.
    int connect = 0;
    QList<int> results; // per SendMsg, then 0
    QStringList calls;
    // Server and password are not recorded. Port and account are, so a test can see the values
    // that reach the gateway after defaults and trimming.
    int StartCon(const QString&, const QString& port, const QString& account, const QString&) override {
        calls << QStringLiteral("StartCon %1 %2").arg(port, account);
        return connect;
    }
    int SendMsg(const QString& number, const QString& text) override {
        calls << QStringLiteral("SendMsg %1 %2").arg(number, text);
        // takeFirst() must not be called on an empty list, so once the script runs out each
        // further send succeeds.
        return results.isEmpty() ? 0 : results.takeFirst();
    }
    int SendMsg_Reserve(const QString& number, const QString& text, const QString& when) override {
        calls << QStringLiteral("SendMsg_Reserve %1 %2 %3").arg(number, text, when);
        return results.isEmpty() ? 0 : results.takeFirst();
    }
    // A text that none of the fixed messages uses, so a test can tell when the gateway's own words
    // were passed on.
    QString Get_Message() const override { return QStringLiteral("gateway says no"); }
    void EndCon() override { calls << QStringLiteral("EndCon"); }
};
} // namespace

// Qt Test runs initTestCase() first, then the other slots as tests. A slot ending in _data fills
// the table for its namesake, which runs once per row and reads the values with QFETCH.
class GatewayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        qputenv("TZ", "Asia/Taipei"); // the gateway's time zone field is fixed by it
        // Makes the C library take up the changed TZ variable for its local time conversions.
        tzset();
    }
    void connectionCodes_data();
    void connectionCodes();
    void closedPortAndNoServer();
    void silentPeerEndsInTheTimeLimit();
    void numberCodes_data();
    void numberCodes();
    void pieceFieldsAndCoding();
    void textArrivesAsTyped_data();
    void textArrivesAsTyped();
    void pieceItCannotEncodeIsRefused();
    void reservedTimeField();
    void sendUnbindsAfterAnErrorInTheMiddle();
    void sendResults_data();
    void sendResults();
};

void GatewayTest::connectionCodes_data() {
    QTest::addColumn<quint32>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accepted") << quint32(0) << 0 << "";
    QTest::newRow("invalid password") << quint32(0x0E) << 1 << "密碼錯誤！";
    QTest::newRow("invalid system id") << quint32(0x0F) << 2 << "帳號不存在！";
    QTest::newRow("bind refused") << quint32(0x0D) << 3 << "超過准許最大連線數！";
    // A status without a code of its own becomes 99, and the text shown is then the one the
    // gateway gives, with the status in hexadecimal.
    QTest::newRow("other status keeps its text") << quint32(0x45) << 99 << "SMPP bind status 0x00000045";
}

void GatewayTest::connectionCodes() {
    QFETCH(quint32, status);
    QFETCH(int, code);
    QFETCH(QString, shown);
    SmppPeer peer;
    peer.setBindStatus(status);
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("acct"),
                        QStringLiteral("pw12345")),
             code);
    // A successful bind has no message to compare, so the empty text of the accepted row is not
    // used.
    if (code) QCOMPARE(ConnectionMessage(code, g.Get_Message()), shown);
    g.EndCon();
    const QList<SmppPeer::Pdu> binds = peer.receivedOf(kBind);
    // One bind even when it is refused: the client does not try again. The check also guards
    // first() below, which needs a non-empty list.
    QCOMPARE(binds.size(), 1);
    const SmppPeer::Bind b = SmppPeer::parseBind(binds.first().body);
    QCOMPARE(b.systemId, QByteArray("acct"));
    QCOMPARE(b.password, QByteArray("pw12345"));
    // Just an accepted bind is followed by an unbind; after a refusal there is no session to end.
    QCOMPARE(peer.receivedOf(kUnbind).size(), code == 0 ? 1 : 0);
}

void GatewayTest::closedPortAndNoServer() {
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Its number must be read before close(), after which
    // nothing listens there and the connection is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), port, QStringLiteral("a"), QStringLiteral("p")), -1);
    // An empty server name has its own code, -2, apart from the -1 of a failed connection.
    QCOMPARE(g.StartCon(QString(), QStringLiteral("8000"), QStringLiteral("a"), QStringLiteral("p")), -2);
    // Neither StartCon succeeded, so this send has no session. It returns -4, the same code as a
    // bind that gets no answer in time.
    QCOMPARE(g.SendMsg(QStringLiteral("0912345678"), QStringLiteral("hi")), -4);
    g.EndCon();
}

void GatewayTest::silentPeerEndsInTheTimeLimit() {
    SmppPeer peer;
    peer.setSilent(true);
    SmppGateway g;
    g.setTimeLimit(300);
    QElapsedTimer t;
    t.start();
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("a"),
                        QStringLiteral("p")),
             -4);
    g.EndCon();
    // The clock covers EndCon too, so neither call may hang on a peer that does not answer. The
    // bound is ten times the limit, which leaves room for a slow machine.
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
}

void GatewayTest::numberCodes_data() {
    QTest::addColumn<quint32>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("taken") << quint32(0) << 0 << "";
    QTest::newRow("invalid destination") << quint32(0x0B) << 6 << " [手機號碼格式錯誤!]";
    QTest::newRow("invalid schedule") << quint32(0x61) << 9 << " [預約傳送時間格式錯誤!]";
    QTest::newRow("invalid expiry") << quint32(0x62) << 8 << " [重送截止時間格式錯誤!]";
    QTest::newRow("invalid data coding") << quint32(0x104) << 2 << " [編碼格式錯誤!]";
    // Two statuses share code 11 and its text, so the code alone does not tell a system error from
    // a full queue.
    QTest::newRow("system error") << quint32(0x08) << 11 << " [系統暫時無法傳送訊息!]";
    QTest::newRow("queue full") << quint32(0x14) << 11 << " [系統暫時無法傳送訊息!]";
    // The shown text starts with a space and stands in brackets because it follows the number in
    // the result, as in "0922 [...]". Code 99 carries the status itself.
    QTest::newRow("other") << quint32(0x45) << 99 << " [SMPP submit status 0x00000045!]";
}

void GatewayTest::numberCodes() {
    QFETCH(quint32, status);
    QFETCH(int, code);
    QFETCH(QString, shown);
    SmppPeer peer;
    peer.setSubmitStatuses({status});
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("a"),
                        QStringLiteral("p")),
             0);
    QCOMPARE(g.SendMsg(QStringLiteral("0912345678"), QStringLiteral("hi")), code);
    // For code 0 the failure text is empty.
    QCOMPARE(NumberFailure(code, g.Get_Message()), shown);
    g.EndCon();
}

void GatewayTest::pieceFieldsAndCoding() {
    SmppPeer peer;
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("a"),
                        QStringLiteral("p")),
             0);
    QCOMPARE(g.SendMsg(QStringLiteral("0912345678"), QStringLiteral("Hello\r\n")), 0);
    // The plus sign marks an international number: it is dropped from the destination and
    // expressed as type of number 1 instead. The number without it is sent unchanged with type 0.
    QCOMPARE(g.SendMsg(QStringLiteral("+85291234567"), QStringLiteral("完成a")), 0);
    g.EndCon();
    const QList<SmppPeer::Submit> s = peer.submits();
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[0].destination, QByteArray("0912345678"));
    QCOMPARE(s[0].destTon, quint8(0));
    QCOMPARE(s[0].dataCoding, quint8(0x00));
    QCOMPARE(s[0].message, QByteArray("Hello\r\n"));
    // An empty schedule field asks for delivery at once.
    QCOMPARE(s[0].schedule, QByteArray());
    QCOMPARE(s[1].destination, QByteArray("85291234567"));
    QCOMPARE(s[1].destTon, quint8(1));
    QCOMPARE(s[1].dataCoding, quint8(0x08));
    // The length is given because the fifth byte is zero and would end a C string after four. The
    // Latin letter takes two octets as well: one coding holds for the whole piece.
    QCOMPARE(s[1].message, QByteArray("\x5B\x8C\x62\x10\x00\x61", 6)); // UCS-2 big-endian
}

// What the peer receives, decoded by each piece's data coding, is the text as typed (line
// breaks as CR LF); each piece fits one message: 140 octets of UCS-2, 159 of the default alphabet.
void GatewayTest::textArrivesAsTyped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codings");
    QTest::newRow("plain ASCII") << QStringLiteral("Order 1040801 is ready: 1,500 sheets @ $2 (call us)\n")
                                 << QList<int>{0};
    QTest::newRow("Chinese") << QStringLiteral("您好，您的印件【型錄】已經完成！請來取件。") << QList<int>{8};
    QTest::newRow("emoji") << QStringLiteral("OK 😀👍") << QList<int>{8};
    // Accented letters are outside ASCII, so this text travels as UCS-2 although it is Latin
    // script.
    QTest::newRow("accents") << QStringLiteral("Café crème, señor") << QList<int>{8};
    // A UCS-2 piece holds 70 units. The 69 letters go alone, since the two-unit emoji would end at
    // unit 71. The emoji then fills a piece with 68 Chinese characters, the other 12 share one
    // with 58 z, and the last 142 z fit the default alphabet.
    QTest::newRow("a pair at a piece's edge, then Chinese and ASCII")
        << QString(69, u'a') + QStringLiteral("😀") + QString(80, QChar(0x5B8C)) + QString(200, u'z')
        << QList<int>{0, 8, 8, 0};
}

void GatewayTest::textArrivesAsTyped() {
    QFETCH(QString, text);
    QFETCH(QList<int>, codings);
    SmppPeer peer;
    SmppGateway g;
    g.setTimeLimit(3000);
    SendRequest r;
    r.address = {QStringLiteral("127.0.0.1"), QString::number(peer.port())};
    r.numbers = QStringLiteral("0912345678");
    r.pieces = SplitMessage(text);
    const SendResult result = SendToNumbers(g, r);
    QVERIFY2(result.ok, qPrintable(result.text));
    QString received;
    QList<int> got;
    for (const SmppPeer::Submit& s : peer.submits()) {
        got << s.dataCoding;
        if (s.dataCoding == 0x08) {
            // UCS-2 units take two octets, so an odd length would mean a character cut in half.
            QVERIFY(s.message.size() <= 140 && s.message.size() % 2 == 0);
            QString piece;
            // The casts to quint8 matter where char is signed: 0x8C would otherwise become
            // negative and spoil the high byte. The octets 5B 8C give 0x5B8C.
            for (int i = 0; i + 1 < s.message.size(); i += 2)
                piece += QChar(char16_t(quint8(s.message[i]) << 8 | quint8(s.message[i + 1])));
            received += piece;
        } else {
            QVERIFY(s.message.size() <= 159);
            received += QString::fromLatin1(s.message);
        }
    }
    QCOMPARE(got, codings);
    // The expected text is trimmed because the line break that ends the ASCII row is not sent.
    QCOMPARE(received, withCrLf(text).trimmed());
    QVERIFY(received.isValidUtf16());
}

// Half of a surrogate pair has no coding that sends it as typed: the gateway refuses the piece
// with the coding's code, and nothing is sent.
void GatewayTest::pieceItCannotEncodeIsRefused() {
    SmppPeer peer;
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("a"),
                        QStringLiteral("p")),
             0);
    QCOMPARE(g.SendMsg(QStringLiteral("0912345678"), QStringLiteral("OK ") + QChar(0xD83D)), 2);
    QCOMPARE(NumberFailure(2, g.Get_Message()), QStringLiteral(" [編碼格式錯誤!]"));
    // The refusal leaves the session usable: a complete pair goes through on the same connection,
    // and it is the one message the peer counts.
    QCOMPARE(g.SendMsg(QStringLiteral("0912345678"), QStringLiteral("OK 😀")), 0);
    g.EndCon();
    QCOMPARE(peer.submits().size(), 1);
}

void GatewayTest::reservedTimeField() {
    // After the twelve digits of date and time come a tenth of a second, 0, and the offset from
    // UTC in quarter hours: Taipei is 8 hours ahead, so 32 and a plus sign.
    QCOMPARE(smppAbsoluteTime(QStringLiteral("251217093000")), QStringLiteral("251217093000032+"));
    QCOMPARE(smppAbsoluteTime(QStringLiteral("250230093000")), QString()); // no such day
    SmppPeer peer;
    SmppGateway g;
    g.setTimeLimit(3000);
    QCOMPARE(g.StartCon(QStringLiteral("127.0.0.1"), QString::number(peer.port()), QStringLiteral("a"),
                        QStringLiteral("p")),
             0);
    QCOMPARE(
        g.SendMsg_Reserve(QStringLiteral("0912345678"), QStringLiteral("hi"), QStringLiteral("251217093000")),
        0);
    g.EndCon();
    // value(0) yields an empty record if nothing arrived, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(peer.submits().value(0).schedule, QByteArray("251217093000032+"));
}

void GatewayTest::sendUnbindsAfterAnErrorInTheMiddle() {
    SmppPeer peer;
    // One status per submit in order, so the refusal falls on the second number.
    peer.setSubmitStatuses({0, 0x0B, 0});
    SmppGateway g;
    g.setTimeLimit(3000);
    SendRequest r;
    r.address = {QStringLiteral("127.0.0.1"), QString::number(peer.port())};
    r.numbers = QStringLiteral("0911,0922,0933");
    r.pieces = {QStringLiteral("hi")};
    const SendResult result = SendToNumbers(g, r);
    QVERIFY(!result.ok);
    QCOMPARE(result.text, QStringLiteral("0922 [手機號碼格式錯誤!]\r\n"));
    // The refused number does not stop the run: the third is still submitted.
    QCOMPARE(peer.submits().size(), 3);
    // The unbind crosses a socket and may reach the peer after SendToNumbers has returned, so this
    // waits for it instead of checking once.
    QTRY_COMPARE(peer.receivedOf(kUnbind).size(), 1);
}

void GatewayTest::sendResults_data() {
    QTest::addColumn<int>("connect");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QString>("reserve");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sends");
    // Two numbers times two pieces make four sends; the space after the comma is not part of the
    // number.
    QTest::newRow("all sent") << 0 << "0911, 0922" << QStringList{"a", "b"} << QList<int>{} << ""
                              << "訊息傳送成功！" << 4;
    // Empty entries are skipped. With nothing left to send the result still counts as a success,
    // and the connection is opened and closed all the same.
    QTest::newRow("only commas") << 0 << ",, ," << QStringList{"a"} << QList<int>{} << ""
                                 << "訊息傳送成功！" << 0;
    QTest::newRow("two failing entries") << 0 << "0911,0922" << QStringList{"a"} << QList<int>{6, 11} << ""
                                         << "0911 [手機號碼格式錯誤!]\r\n0922 [系統暫時無法傳送訊息!]\r\n"
                                         << 2;
    // The second piece is sent although the first failed, and its success does not clear the
    // failure, which is reported once for the number.
    QTest::newRow("a failing piece, then a good one")
        << 0 << "0911" << QStringList{"a", "b"} << QList<int>{11, 0} << ""
        << "0911 [系統暫時無法傳送訊息!]\r\n"
        << 2;
    QTest::newRow("refused connection still disconnects")
        << 1 << "0911" << QStringList{"a"} << QList<int>{} << ""
        << "密碼錯誤！" << 0;
    // Code 7 has no fixed text, so the gateway's own message is shown.
    QTest::newRow("other connection code") << 7 << "0911" << QStringList{"a"} << QList<int>{} << ""
                                           << "gateway says no" << 0;
    QTest::newRow("reserved") << 0 << "0911" << QStringList{" a "} << QList<int>{} << "251217093000"
                              << "訊息傳送成功！" << 1;
}

void GatewayTest::sendResults() {
    QFETCH(int, connect);
    QFETCH(QString, numbers);
    QFETCH(QStringList, pieces);
    QFETCH(QList<int>, results);
    QFETCH(QString, reserve);
    QFETCH(QString, text);
    QFETCH(int, sends);
    ScriptedGateway g;
    g.connect = connect;
    g.results = results;
    SendRequest r;
    // The spaces must be gone by the time StartCon sees the account. The address is left unset,
    // which is why port 8000 is expected below.
    r.account = QStringLiteral(" acct ");
    r.numbers = numbers;
    r.pieces = pieces;
    r.reserveTime = reserve;
    const SendResult result = SendToNumbers(g, r);
    QCOMPARE(result.text, text);
    QCOMPARE(result.ok, text == u"訊息傳送成功！");
    QCOMPARE(g.calls.first(), QStringLiteral("StartCon 8000 acct"));
    QCOMPARE(g.calls.last(), QStringLiteral("EndCon"));
    // The two extra calls are StartCon and EndCon, which frame the sends even when the connection
    // is refused.
    QCOMPARE(g.calls.size(), sends + 2);
    // A reserve time moves the send to SendMsg_Reserve, and the piece " a " arrives there trimmed.
    if (!reserve.isEmpty()) QCOMPARE(g.calls[1], QStringLiteral("SendMsg_Reserve 0911 a 251217093000"));
}

ZANTHE_TEST_CLASS(GatewayTest)
#include "gateway_test.moc"
