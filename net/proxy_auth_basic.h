#pragma once
#include <string>

// The Basic proxy login: the text that follows "Proxy-Authorization: Basic ".
namespace tb {

// Base64 of the bytes of the user name, ":" and the password (the program's
// text, UTF-8, as the Basic scheme's charset asks); an empty user and
// password still give the encoding of ":".
std::string BasicCredentials(const std::string& user, const std::string& password);

}  // namespace tb
