// ibpassword: a text enciphered with the DES text cipher under the key of
// the build (TBUDF_PASSWORD_KEY).

#include <string_view>

#include "core/base/des_cipher.h"
#include "tbudf_key.h"
#include "udf/udf_frame.h"

TBUDF_EXPORT char* ibpassword(const char* text) {
    return tbudf::guarded_text([&] {
        const std::string_view t = tbudf::arg(text).substr(0, 32);
        const std::string_view key(tbudf::kPasswordKey, sizeof tbudf::kPasswordKey);
        const std::string e = tb::des::encipher_bytes(t, key);
        return tbudf::text_result(std::string_view(e).substr(0, 32), 33);
    }, 33);
}
