/*
 * Listens on a port the system picks, cuts each connection's byte stream into PDUs, records them
 * and answers with the statuses set so far. Socket work happens in run()'s event loop while tests
 * call the setters and readers from their own thread, so m_ guards what both sides touch. A status
 * counts when its PDU is handled, so it must be set before the client sends.
 */
#pragma once
// A small SMPP peer on 127.0.0.1 for the gateway client's tests: it answers a transmitter
// bind, submit_sm and unbind with scripted statuses (or not at all) and keeps what it got.
// It runs on a thread of its own, since the client waits on its socket. Header only.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>

namespace testsupport {

class SmppPeer : public QThread {
public:
    struct Pdu {
        quint32 id = 0, status = 0, sequence = 0;
        QByteArray body;
    };
    // The fields of a submit_sm body the tests look at.
    struct Submit {
        QByteArray destination, schedule;
        quint8 destTon = 0, dataCoding = 0;
        QByteArray message;
    };
    struct Bind {
        QByteArray systemId, password;
    };

    // Returns only after run() has stored the port, so port() is usable at once and needs no lock.
    SmppPeer() {
        start();
        ready_.acquire();
    }
    // run() uses this object's members, so its loop must have ended before they go.
    ~SmppPeer() override {
        quit();
        wait();
    }

    quint16 port() const { return port_; }
    // Statuses: the bind's answer; submits in order (then 0); silent: never answer.
    void setBindStatus(quint32 s) {
        QMutexLocker l(&m_);
        bindStatus_ = s;
    }
    void setSubmitStatuses(const QList<quint32>& s) {
        QMutexLocker l(&m_);
        submitStatuses_ = s;
    }
    void setSilent(bool s) {
        QMutexLocker l(&m_);
        silent_ = s;
    }

    QList<Pdu> received() const {
        QMutexLocker l(&m_);
        return received_;
    }
    // Filters a copy: received() has let go of m_ by then, and taking it here too would deadlock,
    // as the mutex is not recursive.
    QList<Pdu> receivedOf(quint32 id) const {
        QList<Pdu> out;
        for (const Pdu& p : received())
            if (p.id == id) out << p;
        return out;
    }
    QList<Submit> submits() const {
        QList<Submit> out;
        for (const Pdu& p : receivedOf(0x00000004))
            out << parseSubmit(p.body);
        return out;
    }
    // Expects a whole body: fields are found by walking in wire order, so even unused ones must be
    // stepped over.
    static Submit parseSubmit(const QByteArray& b) {
        Submit s;
        int at = 0;
        auto cstr = [&] {
            const int end = b.indexOf('\0', at);
            const QByteArray v = b.mid(at, end - at);
            at = end + 1;
            return v;
        };
        cstr();  // service_type
        at += 2; // source ton, npi
        cstr();  // source_addr
        s.destTon = quint8(b.at(at));
        at += 2;
        s.destination = cstr();
        at += 3; // esm_class, protocol_id, priority_flag
        s.schedule = cstr();
        cstr();  // validity_period
        at += 2; // registered_delivery, replace_if_present_flag
        s.dataCoding = quint8(b.at(at));
        at += 2; // data_coding, sm_default_msg_id
        // The length is one byte, so at most 255; at++ leaves `at` on the message's first byte.
        const int length = quint8(b.at(at++));
        s.message = b.mid(at, length);
        return s;
    }
    static Bind parseBind(const QByteArray& b) {
        const QList<QByteArray> parts = b.split('\0');
        return {parts.value(0), parts.value(1)};
    }

protected:
    void run() override {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port_ = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* s = server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { take(s); });
        });
        ready_.release();
        exec();
    }

private:
    static quint32 word(const QByteArray& b, int i) { return qFromBigEndian<quint32>(b.constData() + 4 * i); }
    static QByteArray answer(quint32 id, quint32 status, quint32 sequence, const QByteArray& body) {
        QByteArray out(16, '\0');
        qToBigEndian<quint32>(quint32(16 + body.size()), out.data());
        qToBigEndian<quint32>(id, out.data() + 4);
        qToBigEndian<quint32>(status, out.data() + 8);
        qToBigEndian<quint32>(sequence, out.data() + 12);
        return out + body;
    }
    void take(QTcpSocket* s) {
        QByteArray& in = buffers_[s];
        in += s->readAll();
        // TCP may deliver part of a PDU or several at once. The length word counts the 16-byte
        // header: with 40 bytes waiting and a first length of 21, a PDU with a 5-byte body is
        // taken and 19 bytes stay for the next pass.
        while (in.size() >= 16 && quint32(in.size()) >= word(in, 0)) {
            const quint32 length = word(in, 0);
            const Pdu p{word(in, 1), word(in, 2), word(in, 3), in.mid(16, int(length) - 16)};
            in.remove(0, int(length));
            QMutexLocker l(&m_);
            received_ << p;
            // Already recorded, so a silent peer still shows what arrived, and no submit status is
            // used up.
            if (silent_) continue;
            // An answer's id is the request's with the top bit set, and it repeats the sequence so
            // the client can match them. The explicit sizes keep the NUL that ends each string.
            if (p.id == 0x00000002)
                s->write(answer(0x80000002, bindStatus_, p.sequence, QByteArray("peer\0", 5)));
            else if (p.id == 0x00000004)
                s->write(answer(0x80000004, submitStatuses_.isEmpty() ? 0 : submitStatuses_.takeFirst(),
                                p.sequence, QByteArray("m1\0", 3)));
            else if (p.id == 0x00000006)
                s->write(answer(0x80000006, 0, p.sequence, {}));
            else
                s->write(answer(0x80000000, 0x00000003, p.sequence, {}));
        }
    }

    mutable QMutex m_;
    QSemaphore ready_;
    quint16 port_ = 0;
    quint32 bindStatus_ = 0;
    QList<quint32> submitStatuses_;
    bool silent_ = false;
    QList<Pdu> received_;
    // Bytes of a PDU not yet complete, per connection; only take() uses them, on the peer's
    // thread, so without m_.
    QHash<QTcpSocket*, QByteArray> buffers_;
};

} // namespace testsupport
