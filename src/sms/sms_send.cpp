/*
 * Sends a text's pieces to each number entry over one connection and gathers the failures into one
 * result text, a line per failing entry.
 */
#include "sms/sms_send.h"

#include "sms/sms_texts.h"

namespace sms {

namespace {
struct Disconnect {
    Gateway& g;
    ~Disconnect() { g.EndCon(); }
};
} // namespace

SendResult SendToNumbers(Gateway& gateway, const SendRequest& r) {
    // Declared before StartCon, so EndCon also runs after a refused connection; the results, with
    // Get_Message() in them, are built before it runs.
    Disconnect disconnect{gateway};
    const int connected =
        gateway.StartCon(r.address.server, r.address.port, r.account.trimmed(), r.password.trimmed());
    if (connected != 0) return {false, ConnectionMessage(connected, gateway.Get_Message())};
    QString failures;
    for (const QString& entry : NumberEntries(r.numbers)) {
        QString failure;
        for (int i = 0; i < r.pieces.size() && i < kMaxPieces; ++i) {
            if (r.pieces[i].isEmpty()) continue;
            const QString piece = r.pieces[i].trimmed();
            const int result = r.reserveTime.isEmpty() ? gateway.SendMsg(entry, piece)
                                                       : gateway.SendMsg_Reserve(entry, piece, r.reserveTime);
            // Only the first failure of an entry is kept, and its later pieces are still sent.
            if (result != 0 && failure.isEmpty()) failure = NumberFailure(result, gateway.Get_Message());
        }
        if (!failure.isEmpty()) failures += entry + failure + QStringLiteral("\r\n");
    }
    if (!failures.isEmpty()) return {false, failures};
    return {true, QStringLiteral("訊息傳送成功！")};
}

} // namespace sms
