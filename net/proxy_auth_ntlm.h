#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "net/ntlm_crypto.h"

// The NTLM (version 1) proxy login: the negotiate message (type 1), the
// proxy's challenge (type 2) and the authenticate message (type 3), each as
// the Base64 text that follows "Proxy-Authorization: NTLM ".
//
// Texts are the program's UTF-8. The authenticate message announces Unicode,
// so its text fields are UTF-16LE and the NT response hashes the password in
// UTF-16LE. The LM response hashes the password upper-cased in the OEM code
// page of a Russian system (866); a password that page cannot write has no
// LM form, and the NT response is sent in its place, as NTLM clients do.
// The negotiate message writes workstation and domain one byte per
// character in windows-1251; a name that code page cannot write is left out.
namespace tb {

using ntlm_challenge = std::array<std::uint8_t, 8>;
using ntlm_response = std::array<std::uint8_t, 24>;

inline constexpr std::uint32_t ntlm_negotiate_flags = 0xA000B207u;
inline constexpr std::uint32_t ntlm_authenticate_flags = 0xA0808205u;

class TNTLM {
public:
    // Base64 of the type-1 message: workstation first, then domain, both
    // with the letters a to z upper-cased.
    std::string Negotiate(const std::string& workstation, const std::string& domain);
    // The first 40 bytes of the decoded type-2 message, filled up with zero
    // bytes when it is shorter. The server challenge is bytes 24 to 31.
    std::array<std::uint8_t, 40> ReadChallenge(const std::string& base64);
    // Base64 of the type-3 message for the 8-byte challenge.
    std::string Authenticate(const std::string& domain, const std::string& workstation,
                             const std::string& user, const std::string& password,
                             const ntlm_challenge& challenge);
    // The raw type-3 message (what Authenticate encodes).
    std::string AuthenticateMessage(const std::string& domain, const std::string& workstation,
                                    const std::string& user, const std::string& password,
                                    const ntlm_challenge& challenge);
    // The raw type-1 message.
    std::string NegotiateMessage(const std::string& workstation, const std::string& domain);

    ntlm_response LmResponse(const std::string& password, const ntlm_challenge& challenge);
    ntlm_response NtResponse(const std::string& password, const ntlm_challenge& challenge);

private:
    TEncryption crypto_;
};

// With an empty challenge text the negotiate message; otherwise the
// authenticate message for the challenge it carries. A new TNTLM each call.
std::string NtlmHeaderValue(const std::string& workstation, const std::string& domain,
                            const std::string& user, const std::string& password,
                            const std::string& challenge_text);

// Text helpers of the messages, open for tests.
// UTF-16LE of UTF-8 text.
std::string ntlm_utf16le(const std::string& text);
// The password for the LM hash: upper-cased in code page 866; false when a
// character has no place there.
bool ntlm_lm_password(const std::string& password, std::string& oem);

}  // namespace tb
