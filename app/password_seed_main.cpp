// tbpwseed: a fresh salt and the login hash of one password, for the
// database create script (the first administrator's password).
//   printf '%s' PASSWORD | tbpwseed     prints "SALT HASH" (hex) and a newline
// The password comes on standard input, never on the command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "shell/password_hash.h"

int main() {
    try {
        std::string password((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
        const std::string salt = tb::new_password_salt();
        const std::string hash = tb::password_hash(password, salt);
        tb::wipe_text(password);
        std::printf("%s %s\n", salt.c_str(), hash.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tbpwseed: %s\n", e.what());
        return 1;
    }
}
