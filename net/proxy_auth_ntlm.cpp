#include "net/proxy_auth_ntlm.h"

#include <algorithm>
#include <cstring>

#include "core/base/utf8.h"

namespace tb {

namespace {

const char ntlm_signature[8] = {'N', 'T', 'L', 'M', 'S', 'S', 'P', '\0'};
const std::uint8_t lm_magic[8] = {'K', 'G', 'S', '!', '@', '#', '$', '%'};

void put16(std::string& m, std::size_t at, std::size_t v) {
    m[at] = char(v & 0xff);
    m[at + 1] = char((v >> 8) & 0xff);
}

void put32(std::string& m, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m[at + i] = char((v >> (8 * i)) & 0xff);
}

// Length, allocated length and offset of one field of a message header.
void put_field(std::string& m, std::size_t at, std::size_t length, std::size_t offset) {
    put16(m, at, length);
    put16(m, at + 2, length);
    put32(m, at + 4, std::uint32_t(offset));
}

std::string upper_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// One byte per character in windows-1251, a to z upper-cased; empty when the
// code page cannot write the name.
std::string negotiate_text(const std::string& text) {
    std::string bytes;
    if (!utf8::to_cp1251(text, bytes)) return {};
    return upper_ascii(bytes);
}

// The 21 bytes of a 16-byte hash and five zeros, as three DES keys that each
// encrypt the challenge.
ntlm_response respond(const std::uint8_t hash[16], const ntlm_challenge& challenge) {
    std::uint8_t key21[21] = {};
    std::memcpy(key21, hash, 16);
    ntlm_response out{};
    for (int i = 0; i < 3; ++i) {
        des_block b = TEncryption::DESEncrypt(key21 + 7 * i, challenge.data());
        std::memcpy(out.data() + 8 * i, b.data(), 8);
    }
    return out;
}

}  // namespace

std::string ntlm_utf16le(const std::string& text) {
    std::string out;
    std::size_t pos = 0;
    auto unit = [&](std::uint32_t u) {
        out += char(u & 0xff);
        out += char((u >> 8) & 0xff);
    };
    while (pos < text.size()) {
        std::uint32_t cp = utf8::decode(text, pos);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3ff));
        } else {
            unit(cp);
        }
    }
    return out;
}

bool ntlm_lm_password(const std::string& password, std::string& oem) {
    oem.clear();
    std::size_t pos = 0;
    while (pos < password.size()) {
        char32_t cp = utf8::decode(password, pos);
        if (cp < 0x80) {
            char c = char(cp);
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            oem += c;
        } else if (cp >= 0x0410 && cp <= 0x042F) {
            oem += char(0x80 + (cp - 0x0410));
        } else if (cp >= 0x0430 && cp <= 0x044F) {
            oem += char(0x80 + (cp - 0x0430));
        } else if (cp == 0x0401 || cp == 0x0451) {
            oem += char(0xF0);
        } else {
            return false;
        }
    }
    return true;
}

std::string TNTLM::NegotiateMessage(const std::string& workstation, const std::string& domain) {
    std::string ws = negotiate_text(workstation);
    std::string dom = negotiate_text(domain);
    std::string m(32, '\0');
    std::memcpy(m.data(), ntlm_signature, 8);
    put32(m, 8, 1);
    put32(m, 12, ntlm_negotiate_flags);
    put_field(m, 16, dom.size(), 32 + ws.size());
    put_field(m, 24, ws.size(), 32);
    m += ws;
    m += dom;
    return m;
}

std::string TNTLM::Negotiate(const std::string& workstation, const std::string& domain) {
    return TEncryption::Base64Encode(NegotiateMessage(workstation, domain));
}

std::array<std::uint8_t, 40> TNTLM::ReadChallenge(const std::string& base64) {
    std::string bytes = TEncryption::Base64Decode(base64);
    std::array<std::uint8_t, 40> out{};
    for (std::size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = std::uint8_t(bytes[i]);
    return out;
}

ntlm_response TNTLM::LmResponse(const std::string& password, const ntlm_challenge& challenge) {
    std::string oem;
    if (!ntlm_lm_password(password, oem)) return NtResponse(password, challenge);
    std::uint8_t key14[14] = {};
    std::memcpy(key14, oem.data(), std::min<std::size_t>(oem.size(), 14));
    std::uint8_t hash[16];
    des_block first = TEncryption::DESEncrypt(key14, lm_magic);
    des_block second = TEncryption::DESEncrypt(key14 + 7, lm_magic);
    std::memcpy(hash, first.data(), 8);
    std::memcpy(hash + 8, second.data(), 8);
    return respond(hash, challenge);
}

ntlm_response TNTLM::NtResponse(const std::string& password, const ntlm_challenge& challenge) {
    crypto_.MD4Start();
    crypto_.MD4Add(ntlm_utf16le(password));
    md4_digest hash = crypto_.MD4Finish();
    return respond(hash.data(), challenge);
}

std::string TNTLM::AuthenticateMessage(const std::string& domain, const std::string& workstation,
                                       const std::string& user, const std::string& password,
                                       const ntlm_challenge& challenge) {
    std::string dom = ntlm_utf16le(upper_ascii(domain));
    std::string usr = ntlm_utf16le(user);
    std::string ws = ntlm_utf16le(upper_ascii(workstation));
    ntlm_response lm = LmResponse(password, challenge);
    ntlm_response nt = NtResponse(password, challenge);

    const std::size_t lm_offset = 64 + dom.size() + usr.size() + ws.size();
    const std::size_t nt_offset = lm_offset + 24;
    const std::size_t total = nt_offset + 24;
    std::string m(64, '\0');
    std::memcpy(m.data(), ntlm_signature, 8);
    put32(m, 8, 3);
    put_field(m, 12, 24, lm_offset);
    put_field(m, 20, 24, nt_offset);
    put_field(m, 28, dom.size(), 64);
    put_field(m, 36, usr.size(), 64 + dom.size());
    put_field(m, 44, ws.size(), 64 + dom.size() + usr.size());
    put_field(m, 52, 0, total);
    put32(m, 60, ntlm_authenticate_flags);
    m += dom;
    m += usr;
    m += ws;
    m.append(reinterpret_cast<const char*>(lm.data()), lm.size());
    m.append(reinterpret_cast<const char*>(nt.data()), nt.size());
    return m;
}

std::string TNTLM::Authenticate(const std::string& domain, const std::string& workstation,
                                const std::string& user, const std::string& password,
                                const ntlm_challenge& challenge) {
    return TEncryption::Base64Encode(
        AuthenticateMessage(domain, workstation, user, password, challenge));
}

std::string NtlmHeaderValue(const std::string& workstation, const std::string& domain,
                            const std::string& user, const std::string& password,
                            const std::string& challenge_text) {
    TNTLM ntlm;
    if (challenge_text.empty()) return ntlm.Negotiate(workstation, domain);
    std::array<std::uint8_t, 40> message = ntlm.ReadChallenge(challenge_text);
    ntlm_challenge challenge{};
    std::memcpy(challenge.data(), message.data() + 24, 8);
    return ntlm.Authenticate(domain, workstation, user, password, challenge);
}

}  // namespace tb
