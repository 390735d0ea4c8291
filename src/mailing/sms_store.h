#pragma once
// What the SMS windows read. The gateway account (手機簡訊設定) is one row for all
// stations; its password is stored sealed (libsodium secretbox) under the installation's
// key, and a row written in plain text earlier still reads as its password.

#include <QByteArray>
#include <QString>
#include <optional>

namespace mailing {

struct SmsAccount {
    QString 帳號, 密碼; // 密碼 as typed
    bool operator==(const SmsAccount&) const = default;
};

// The sealing key: [sms] key of zanthe.ini (the same text on every station) or, without
// it, one derived from the database password setting that every station shares.
QByteArray SmsKey(const QString& iniPath);

// "zs1:" + base64(nonce + sealed text); a new nonce each time.
QString SealPassword(const QString& password, const QByteArray& key);
// The typed text of a stored value: a sealed value opened, any other value as it is.
// nullopt when a sealed value does not open under this key.
std::optional<QString> OpenPassword(const QString& stored, const QByteArray& key);

// The first row; no row reads as empty texts. A password that does not open reads empty.
SmsAccount ReadSmsAccount(const QByteArray& key);
// Replaces every row by one, trimmed, in one transaction; a password the row holds
// already keeps its sealed text.
void SaveSmsAccount(const SmsAccount& account, const QByteArray& key);

// 行動電話 and EMAIL of a customer, trimmed; nullopt without its row.
struct CustomerContact {
    QString 行動電話, EMAIL;
};
std::optional<CustomerContact> ReadCustomerContact(const QString& customerCode);

} // namespace mailing
