#pragma once
#include <string>
#include <string_view>

// Users' login passwords are kept in the database only as salted, slow
// hashes: libsodium crypto_pwhash (Argon2id 1.3, the interactive limits), a
// 16-byte salt and a 32-byte hash of the password's UTF-8 bytes, both as
// lower-case hex text. The program derives the hash and hands only the hash
// to the login procedures.
namespace tb {

inline constexpr std::size_t password_salt_bytes = 16;
inline constexpr std::size_t password_hash_bytes = 32;

// The hash of the password under the salt (32 hex characters), as 64
// lower-case hex characters. A salt that is not 32 hex characters raises;
// a failure of the library (out of memory) raises.
std::string password_hash(std::string_view password, std::string_view salt_hex);

// A new random salt (16 bytes) as 32 lower-case hex characters.
std::string new_password_salt();

// Wipes the text's bytes (a password that is no longer needed).
void wipe_text(std::string& text);

}  // namespace tb
