/*
 * Keeps the gateway account in its table and looks up a customer's contact. SmsAccount carries the
 * password as typed; it is sealed on the way into the table and opened on the way out, both under
 * a key the caller gets from SmsKey. Reading needs the key that sealed the value. An unusable key
 * throws when sealing but gives nullopt when opening.
 */
#include "mailing/sms_store.h"

#include "db/db.h"
#include "db/locks.h"

#include <QSettings>
#include <sodium.h>

namespace mailing {

namespace {
// Part of the stored format: it alone tells a sealed value from plain text, so changing it would
// make existing sealed rows read as if they were typed passwords.
const QString kMark = QStringLiteral("zs1:");

// sodium_init() returns 0 the first time, 1 if already done and -1 on failure, hence >= 0. The
// static keeps the answer for later calls.
bool sodiumReady() {
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// The context serves as the hash key, so the same secret gives different results for different
// contexts. libsodium allows at most 64 bytes for it.
QByteArray hashKey(const QByteArray& context, const QByteArray& secret) {
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()),
                       reinterpret_cast<const unsigned char*>(secret.constData()), size_t(secret.size()),
                       reinterpret_cast<const unsigned char*>(context.constData()), size_t(context.size()));
    return key;
}
} // namespace

QByteArray SmsKey(const QString& iniPath) {
    if (!sodiumReady()) throw db::Error(QStringLiteral("libsodium could not start"));
    QSettings ini(iniPath, QSettings::IniFormat);
    const QString setting = ini.value(QStringLiteral("sms/key")).toString();
    // The setting wins over the database password. Adding, changing or removing it changes the
    // key, and passwords sealed before that no longer open.
    if (!setting.isEmpty()) return hashKey("zanthe sms key setting", setting.toUtf8());
    return hashKey("zanthe sms key of the database password", db::settings().password.toUtf8());
}

QString SealPassword(const QString& password, const QByteArray& key) {
    if (!sodiumReady() || key.size() != int(crypto_secretbox_KEYBYTES))
        throw db::Error(QStringLiteral("SMS password key unusable"));
    const QByteArray plain = password.toUtf8();
    // Layout: 24 bytes nonce, 16 bytes MAC, then the text. An 8-byte password makes 48 bytes, 64
    // characters in base64, and 68 with the mark.
    QByteArray out(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), size_t(plain.size()),
                          nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    return kMark + QString::fromLatin1(out.toBase64());
}

std::optional<QString> OpenPassword(const QString& stored, const QByteArray& key) {
    if (!stored.startsWith(kMark)) return stored; // written before sealing
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kMark.size()).toLatin1());
    // Anything under these 40 bytes cannot be a sealed value, and the size below would turn
    // negative. Exactly 40 is valid: an empty password.
    const qsizetype header = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (!sodiumReady() || key.size() != int(crypto_secretbox_KEYBYTES) || sealed.size() < header)
        return std::nullopt;
    QByteArray plain(sealed.size() - header, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    // The length passed includes the MAC, so only the nonce is taken off. A nonzero result means
    // another key or altered data.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   size_t(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

SmsAccount ReadSmsAccount(const QByteArray& key) {
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"帳號\", \"密碼\" FROM \"手機簡訊設定\""));
    if (!q.next()) return {};
    return {db::text(q, 0), OpenPassword(db::text(q, 1), key).value_or(QString()).trimmed()};
}

void SaveSmsAccount(const SmsAccount& account, const QByteArray& key) {
    const QString password = account.密碼.trimmed();
    db::Transaction tx;
    db::lockName(QStringLiteral("手機簡訊設定")); // two stations saving at once leave one row
    // The same password saved again keeps its sealed text: a save that changes nothing
    // writes the row it found.
    QString sealed;
    // Each sealing draws a new nonce, so two sealed texts of one password differ; the opened text
    // is compared instead. A row still in plain text lacks the mark and gets sealed by this save.
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"密碼\" FROM \"手機簡訊設定\""));
    if (q.next())
        if (const QString stored = db::text(q, 0);
            stored.startsWith(kMark) && OpenPassword(stored, key) == std::optional<QString>(password))
            sealed = stored;
    if (sealed.isEmpty()) sealed = SealPassword(password, key);
    db::exec(QStringLiteral("DELETE FROM \"手機簡訊設定\""));
    db::exec(QStringLiteral("INSERT INTO \"手機簡訊設定\" (\"帳號\", \"密碼\") VALUES (?, ?)"),
             {account.帳號.trimmed(), sealed});
    tx.commit();
}

std::optional<CustomerContact> ReadCustomerContact(const QString& customerCode) {
    QSqlQuery q =
        db::exec(QStringLiteral("SELECT \"行動電話\", \"EMAIL\" FROM \"客戶資料\" WHERE \"客戶代號\" = ?"),
                 {customerCode.trimmed()});
    if (!q.next()) return std::nullopt;
    return CustomerContact{db::text(q, 0), db::text(q, 1)};
}

} // namespace mailing
