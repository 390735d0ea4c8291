#pragma once
// Stored passwords: Argon2id hashes with a random salt (libsodium's
// crypto_pwhash_str form, "$argon2id$…"); older databases may still hold
// plain texts, which are compared as they stand.

#include <QString>

namespace admin {

// What the editor stores and the login checks: a password without blanks around it.
QString NormalisePassword(const QString& typed);

// The hashed form of a password (a new salt every call). Throws std::runtime_error
// when the hashing library cannot run.
QString MakeStoredPassword(const QString& password);

// Whether `typed` opens an account whose stored password is `stored`.
bool PasswordMatches(const QString& typed, const QString& stored);

// Tests only: the library's minimum cost, so suites that store many passwords
// stay quick. Stored forms stay valid Argon2id hashes either way.
void useMinimumHashCostForTests();

// Whether a stored value is in the hashed form (a plain one should be re-stored).
bool IsHashedPassword(const QString& stored);

} // namespace admin
