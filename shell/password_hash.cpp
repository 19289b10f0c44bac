#include "shell/password_hash.h"

#include <sodium.h>

#include "core/base/messages.h"

namespace tb {

namespace {

void ensure_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) raise_error("Не удалось подготовить библиотеку шифрования паролей.");
}

}  // namespace

std::string password_hash(std::string_view password, std::string_view salt_hex) {
    ensure_sodium();
    unsigned char salt[password_salt_bytes];
    std::size_t length = 0;
    const char* end = nullptr;
    if (salt_hex.size() != 2 * password_salt_bytes ||
        sodium_hex2bin(salt, sizeof salt, salt_hex.data(), salt_hex.size(), nullptr, &length, &end) != 0 ||
        length != sizeof salt || end != salt_hex.data() + salt_hex.size())
        raise_error("Неверная соль пароля в базе данных.");
    unsigned char hash[password_hash_bytes];
    if (crypto_pwhash(hash, sizeof hash, password.data(), password.size(), salt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        raise_error("Недостаточно памяти для проверки пароля.");
    char hex[2 * password_hash_bytes + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    sodium_memzero(hash, sizeof hash);
    return std::string(hex, 2 * password_hash_bytes);
}

std::string new_password_salt() {
    ensure_sodium();
    unsigned char salt[password_salt_bytes];
    randombytes_buf(salt, sizeof salt);
    char hex[2 * password_salt_bytes + 1];
    sodium_bin2hex(hex, sizeof hex, salt, sizeof salt);
    return std::string(hex, 2 * password_salt_bytes);
}

void wipe_text(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

}  // namespace tb
