#include "sms/gateway.h"

#include "sms/sms_texts.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QSettings>
#include <QTcpSocket>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <cstring>

extern "C" {
#include <libsmpp34/smpp34.h>
#include <libsmpp34/smpp34_structs.h>
}

namespace sms {

namespace {

const GatewayAddress* addressForTests = nullptr;

// The one table from SMPP command statuses to the codes the windows show texts for.
struct StatusCode {
    quint32 status;
    int bindCode;   // StartCon
    int submitCode; // SendMsg, SendMsg_Reserve
    const char* text;
};
const StatusCode kStatusCodes[] = {
    {0x0000000E, 1, 0, "invalid password"},                // ESME_RINVPASWD
    {0x0000000F, 2, 0, "invalid system id"},               // ESME_RINVSYSID
    {0x0000000D, 3, 0, "bind failed"},                     // ESME_RBINDFAIL
    {0x0000000B, 0, 6, "invalid destination address"},     // ESME_RINVDSTADR
    {0x00000050, 0, 6, "invalid destination TON"},         // ESME_RINVDSTTON
    {0x00000051, 0, 6, "invalid destination NPI"},         // ESME_RINVDSTNPI
    {0x00000061, 0, 9, "invalid scheduled delivery time"}, // ESME_RINVSCHED
    {0x00000062, 0, 8, "invalid validity period"},         // ESME_RINVEXPIRY
    {0x00000104, 0, 2, "invalid data coding scheme"},      // ESME_RINVDCS (SMPP 5.0)
    {0x00000008, 0, 11, "system error"},                   // ESME_RSYSERR
    {0x00000014, 0, 11, "message queue full"},             // ESME_RMSGQFUL
};
// A status the table does not name keeps its text for Get_Message under this code.
constexpr int kOtherStatus = 99;

const StatusCode* statusEntry(quint32 status) {
    for (const StatusCode& s : kStatusCodes)
        if (s.status == status) return &s;
    return nullptr;
}

void copyField(uint8_t* field, size_t size, const QByteArray& value) {
    std::memset(field, 0, size);
    std::memcpy(field, value.constData(), size_t(qMin<qsizetype>(value.size(), qsizetype(size) - 1)));
}

QByteArray pack(quint32 type, void* pdu) {
    QByteArray buf(1024, '\0');
    int len = 0;
    if (smpp34_pack(type, reinterpret_cast<uint8_t*>(buf.data()), int(buf.size()), &len, pdu) != 0) return {};
    buf.truncate(len);
    return buf;
}

quint32 header(const QByteArray& pdu, int field) {
    return qFromBigEndian<quint32>(pdu.constData() + 4 * field);
}

// The piece in the gateway's default alphabet, or as UCS-2 (UTF-16 big-endian, surrogate
// pairs as they are) when it holds a character out of it: never a character replaced.
std::pair<QByteArray, quint8> encodePiece(const QString& text) {
    if (std::all_of(text.begin(), text.end(), inDefaultAlphabet)) return {text.toLatin1(), 0x00};
    QByteArray out;
    for (QChar c : text) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xFF);
    }
    return {out, 0x08};
}

} // namespace

GatewayAddress gatewayAddress(const QString& iniPath) {
    if (addressForTests) return *addressForTests;
    QSettings ini(iniPath, QSettings::IniFormat);
    GatewayAddress a;
    a.server = ini.value(QStringLiteral("sms/server")).toString().trimmed();
    return a;
}

void setGatewayAddressForTests(const GatewayAddress* address) {
    addressForTests = address;
}

QString smppAbsoluteTime(const QString& when) {
    const QDateTime local =
        QDateTime::fromString(QStringLiteral("20") + when, QStringLiteral("yyyyMMddHHmmss"));
    if (when.size() != 12 || !local.isValid()) return {};
    const int quarters = local.offsetFromUtc() / 900;
    return when + QStringLiteral("0%1%2")
                      .arg(qAbs(quarters), 2, 10, QLatin1Char('0'))
                      .arg(quarters < 0 ? QLatin1Char('-') : QLatin1Char('+'));
}

SmppGateway::SmppGateway() = default;

SmppGateway::~SmppGateway() {
    EndCon();
}

bool SmppGateway::write(const QByteArray& pdu) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
    socket_->write(pdu);
    QElapsedTimer t;
    t.start();
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(int(qMax<qint64>(1, timeLimit_ - t.elapsed())))) return false;
    return true;
}

qint64 SmppGateway::exchange(const QByteArray& pdu, quint32 sequence, quint32 answerId) {
    if (pdu.isEmpty()) {
        message_ = QStringLiteral("SMPP PDU error %1").arg(smpp34_errno);
        return -2;
    }
    if (!write(pdu)) {
        message_ = socket_ ? socket_->errorString() : QStringLiteral("not connected");
        return -1;
    }
    QElapsedTimer t;
    t.start();
    QByteArray in;
    for (;;) {
        while (in.size() >= 16 && quint32(in.size()) >= header(in, 0)) {
            const quint32 length = header(in, 0);
            if (length < 16) {
                message_ = QStringLiteral("SMPP PDU length %1").arg(length);
                return -1;
            }
            const QByteArray answer = in.left(length);
            in.remove(0, length);
            const quint32 id = header(answer, 1), status = header(answer, 2), seq = header(answer, 3);
            if (id == ENQUIRE_LINK) {
                enquire_link_resp_t resp{};
                resp.command_id = ENQUIRE_LINK_RESP;
                resp.sequence_number = seq;
                write(pack(ENQUIRE_LINK_RESP, &resp));
                continue;
            }
            if (seq == sequence && (id == answerId || id == GENERIC_NACK)) return status;
        }
        const qint64 left = timeLimit_ - t.elapsed();
        if (left <= 0 || !socket_->waitForReadyRead(int(left))) {
            message_ = left <= 0 || socket_->error() == QAbstractSocket::SocketTimeoutError
                           ? QStringLiteral("SMPP gateway did not answer in time")
                           : socket_->errorString();
            return -1;
        }
        in += socket_->readAll();
    }
}

int SmppGateway::StartCon(const QString& server, const QString& port, const QString& account,
                          const QString& password) {
    EndCon();
    message_.clear();
    bool portOk = false;
    const quint16 portNumber = port.trimmed().toUShort(&portOk);
    QHostAddress address;
    if (!address.setAddress(server.trimmed())) {
        const QHostInfo info =
            server.trimmed().isEmpty() ? QHostInfo() : QHostInfo::fromName(server.trimmed());
        if (server.trimmed().isEmpty() || info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            message_ =
                server.trimmed().isEmpty() ? QStringLiteral("no gateway server set") : info.errorString();
            return -2;
        }
        address = info.addresses().first();
    }
    socket_ = std::make_unique<QTcpSocket>();
    if (!portOk) {
        message_ = QStringLiteral("port %1").arg(port);
        return -3;
    }
    socket_->connectToHost(address, portNumber);
    if (!socket_->waitForConnected(timeLimit_)) {
        message_ = socket_->errorString();
        const bool start = socket_->error() == QAbstractSocket::UnsupportedSocketOperationError ||
                           socket_->error() == QAbstractSocket::SocketResourceError;
        socket_.reset();
        return start ? -3 : -1;
    }
    bind_transmitter_t bind{};
    bind.command_id = BIND_TRANSMITTER;
    bind.sequence_number = ++sequence_;
    copyField(bind.system_id, sizeof bind.system_id, account.trimmed().toLatin1());
    copyField(bind.password, sizeof bind.password, password.trimmed().toLatin1());
    bind.interface_version = 0x34;
    const qint64 status =
        exchange(pack(BIND_TRANSMITTER, &bind), bind.sequence_number, BIND_TRANSMITTER_RESP);
    if (status < 0) return -4;
    if (status == 0) {
        bound_ = true;
        return 0;
    }
    const StatusCode* s = statusEntry(quint32(status));
    message_ = QStringLiteral("SMPP bind status 0x%1%2")
                   .arg(quint32(status), 8, 16, QLatin1Char('0'))
                   .arg(s ? QStringLiteral(" ") + QString::fromLatin1(s->text) : QString());
    return s && s->bindCode ? s->bindCode : kOtherStatus;
}

int SmppGateway::submit(const QString& number, const QString& text, const QString& scheduleTime) {
    if (!bound_) {
        message_ = QStringLiteral("not connected to the SMS gateway");
        return -4;
    }
    submit_sm_t sm{};
    sm.command_id = SUBMIT_SM;
    sm.sequence_number = ++sequence_;
    QString destination = number.trimmed();
    if (destination.startsWith(u'+')) {
        sm.dest_addr_ton = 0x01; // international
        sm.dest_addr_npi = 0x01;
        destination.remove(0, 1);
    }
    copyField(sm.destination_addr, sizeof sm.destination_addr, destination.toLatin1());
    copyField(sm.schedule_delivery_time, sizeof sm.schedule_delivery_time, scheduleTime.toLatin1());
    if (!isSendable(text)) { // half of a surrogate pair: no coding sends it as typed
        message_ = QStringLiteral("message piece holds a character that cannot be encoded");
        return 2;
    }
    const auto [octets, coding] = encodePiece(text);
    if (octets.size() > qsizetype(sizeof sm.short_message)) {
        message_ = QStringLiteral("message piece too long");
        return kOtherStatus;
    }
    sm.data_coding = coding;
    sm.sm_length = quint8(octets.size());
    std::memcpy(sm.short_message, octets.constData(), size_t(octets.size()));
    const qint64 status = exchange(pack(SUBMIT_SM, &sm), sm.sequence_number, SUBMIT_SM_RESP);
    if (status == -2) return kOtherStatus;
    if (status < 0) return -4;
    if (status == 0) {
        message_.clear();
        return 0;
    }
    const StatusCode* s = statusEntry(quint32(status));
    message_ = QStringLiteral("SMPP submit status 0x%1%2")
                   .arg(quint32(status), 8, 16, QLatin1Char('0'))
                   .arg(s ? QStringLiteral(" ") + QString::fromLatin1(s->text) : QString());
    return s && s->submitCode ? s->submitCode : kOtherStatus;
}

int SmppGateway::SendMsg(const QString& number, const QString& text) {
    return submit(number, text, QString());
}

int SmppGateway::SendMsg_Reserve(const QString& number, const QString& text, const QString& when) {
    const QString absolute = smppAbsoluteTime(when);
    if (absolute.isEmpty()) {
        message_ = QStringLiteral("schedule time %1").arg(when);
        return 9;
    }
    return submit(number, text, absolute);
}

void SmppGateway::EndCon() {
    if (socket_ && bound_ && socket_->state() == QAbstractSocket::ConnectedState) {
        unbind_t unbind{};
        unbind.command_id = UNBIND;
        unbind.sequence_number = ++sequence_;
        const QString kept = message_;
        exchange(pack(UNBIND, &unbind), unbind.sequence_number, UNBIND_RESP);
        message_ = kept;
    }
    bound_ = false;
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
}

std::unique_ptr<Gateway> makeGateway() {
    return std::make_unique<SmppGateway>();
}

} // namespace sms
