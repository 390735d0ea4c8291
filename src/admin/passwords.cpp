#include "admin/passwords.h"

#include <sodium.h>
#include <stdexcept>

namespace admin {

namespace {
void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium cannot start");
}
const char kMarker[] = "$argon2id$";
bool g_minimumCost = false;
} // namespace

QString NormalisePassword(const QString& typed) { return typed.trimmed(); }

void useMinimumHashCostForTests() { g_minimumCost = true; }

bool IsHashedPassword(const QString& stored) {
    return stored.startsWith(QLatin1String(kMarker)) && stored.size() > 15 &&
           stored.size() < int(crypto_pwhash_STRBYTES);
}

QString MakeStoredPassword(const QString& password) {
    initSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: fast enough for a login window, still memory-hard.
    const unsigned long long ops = g_minimumCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_minimumCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), ops, mem) != 0)
        throw std::runtime_error("password hashing failed (out of memory)");
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (IsHashedPassword(stored)) {
        initSodium();
        const QByteArray pw = typed.toUtf8();
        const QByteArray st = stored.toLatin1();
        // crypto_pwhash_str_verify compares the digests in constant time.
        return crypto_pwhash_str_verify(st.constData(), pw.constData(), quint64(pw.size())) == 0;
    }
    return stored.trimmed() == typed;
}

} // namespace admin
