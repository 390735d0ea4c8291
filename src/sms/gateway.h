#pragma once
// The SMS gateway client: the operations the sending windows call by name, over SMPP
// 3.4 (a transmitter bind, submit_sm per piece, unbind) on a TCP connection with time
// limits. Results are the codes the windows show texts for (sms_texts.h): 0 taken,
// 1-3 and -1…-4 of a connection, 2, 6, 8, 9, 11 and -4 of a number; any other code
// leaves its text for Get_Message().

#include <QString>
#include <memory>

class QTcpSocket;

namespace sms {

// The gateway's address: [sms] server in zanthe.ini (empty by default) and the port "8000".
struct GatewayAddress {
    QString server;
    QString port = QStringLiteral("8000");
};
GatewayAddress gatewayAddress(const QString& iniPath);
// Tests point the senders at a local peer.
void setGatewayAddressForTests(const GatewayAddress* address);

class Gateway {
public:
    virtual ~Gateway() = default;
    virtual int StartCon(const QString& server, const QString& port, const QString& account,
                         const QString& password) = 0;
    virtual int SendMsg(const QString& number, const QString& text) = 0;
    // `when`: YYMMDDhhmmss of the local clock.
    virtual int SendMsg_Reserve(const QString& number, const QString& text, const QString& when) = 0;
    virtual QString Get_Message() const = 0;
    virtual void EndCon() = 0;
};

class SmppGateway : public Gateway {
public:
    SmppGateway();
    ~SmppGateway() override;

    int StartCon(const QString& server, const QString& port, const QString& account,
                 const QString& password) override;
    int SendMsg(const QString& number, const QString& text) override;
    int SendMsg_Reserve(const QString& number, const QString& text, const QString& when) override;
    QString Get_Message() const override { return message_; }
    void EndCon() override;

    // How long a connect or an answer may take (milliseconds).
    void setTimeLimit(int ms) { timeLimit_ = ms; }

private:
    int submit(const QString& number, const QString& text, const QString& scheduleTime);
    // Sends a PDU and waits for the answer to its sequence number; the answer's status,
    // or -1 when the connection failed or the time ran out (message_ says which).
    qint64 exchange(const QByteArray& pdu, quint32 sequence, quint32 answerId);
    bool write(const QByteArray& pdu);

    std::unique_ptr<QTcpSocket> socket_;
    QString message_;
    quint32 sequence_ = 0;
    bool bound_ = false;
    int timeLimit_ = 15000;
};

// The SMPP absolute time of a local YYMMDDhhmmss: "YYMMDDhhmmss" + tenths + quarter hours
// from UTC + the sign ("…032+" in Taiwan); empty for a text that is no moment.
QString smppAbsoluteTime(const QString& when);

// Which client the senders use; tests may put another in its place.
std::unique_ptr<Gateway> makeGateway();

} // namespace sms
