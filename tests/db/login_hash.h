#pragma once
#include <string>

// The password hash scheme of the database's login procedures, for tests
// that log in without the program: Argon2id (libsodium crypto_pwhash, the
// interactive limits), a 16-byte salt and a 32-byte hash, both lower-case hex.
namespace tbtest {

std::string login_hash(const std::string& salt_hex, const std::string& password);
// A fresh random salt as 32 hex digits.
std::string login_salt();

}  // namespace tbtest
