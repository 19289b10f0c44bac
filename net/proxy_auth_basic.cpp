#include "net/proxy_auth_basic.h"

#include "net/ntlm_crypto.h"

namespace tb {

std::string BasicCredentials(const std::string& user, const std::string& password) {
    return TEncryption::Base64Encode(user + ":" + password);
}

}  // namespace tb
