#pragma once
// One send of a text to the entries of a number field: connect, every piece to every
// entry, disconnect (also after a failure on the way).

#include "sms/gateway.h"

#include <QStringList>

namespace sms {

struct SendRequest {
    GatewayAddress address;
    QString account, password;
    QString numbers;     // the number field: entries separated by ","
    QStringList pieces;  // SplitMessage of the text
    QString reserveTime; // YYMMDDhhmmss for a timed send; empty: at once
};

struct SendResult {
    bool ok = false;
    QString text; // "訊息傳送成功！", the connection message, or a line for each failing entry
};

// An entry fails when any of its pieces fails; the result names every failing entry.
SendResult SendToNumbers(Gateway& gateway, const SendRequest& request);

} // namespace sms
