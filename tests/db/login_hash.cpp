#include "tests/db/login_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace tbtest {

std::string login_hash(const std::string& salt_hex, const std::string& password) {
    if (sodium_init() < 0) throw std::runtime_error("sodium_init");
    unsigned char salt[crypto_pwhash_SALTBYTES];
    size_t len = 0;
    if (salt_hex.size() != 2 * sizeof salt ||
        sodium_hex2bin(salt, sizeof salt, salt_hex.data(), salt_hex.size(), nullptr, &len, nullptr) != 0 ||
        len != sizeof salt)
        throw std::runtime_error("bad salt " + salt_hex);
    unsigned char out[32];
    if (crypto_pwhash(out, sizeof out, password.data(), password.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("crypto_pwhash");
    char hex[2 * sizeof out + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

std::string login_salt() {
    if (sodium_init() < 0) throw std::runtime_error("sodium_init");
    unsigned char salt[crypto_pwhash_SALTBYTES];
    randombytes_buf(salt, sizeof salt);
    char hex[2 * sizeof salt + 1];
    sodium_bin2hex(hex, sizeof hex, salt, sizeof salt);
    return hex;
}

}  // namespace tbtest
