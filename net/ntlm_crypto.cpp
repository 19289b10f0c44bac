#include "net/ntlm_crypto.h"

#include <algorithm>
#include <cstring>

#include "core/base/des_cipher.h"

namespace tb {

// ---------------------------------------------------------------- MD4

namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
inline std::uint32_t md4_f(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (~x & z); }
inline std::uint32_t md4_g(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) | (x & z) | (y & z); }
inline std::uint32_t md4_h(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }

}  // namespace

void TEncryption::MD4Start() {
    state_[0] = 0x67452301u;
    state_[1] = 0xefcdab89u;
    state_[2] = 0x98badcfeu;
    state_[3] = 0x10325476u;
    length_ = 0;
    pending_size_ = 0;
}

void TEncryption::md4_block(const std::uint8_t* p) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(p[4 * i]) | std::uint32_t(p[4 * i + 1]) << 8 |
               std::uint32_t(p[4 * i + 2]) << 16 | std::uint32_t(p[4 * i + 3]) << 24;
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    static const int r1[4] = {3, 7, 11, 19};
    for (int i = 0; i < 16; ++i) {
        std::uint32_t t = a + md4_f(b, c, d) + x[i];
        a = d; d = c; c = b; b = rotl(t, r1[i % 4]);
    }
    static const int order2[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    static const int r2[4] = {3, 5, 9, 13};
    for (int i = 0; i < 16; ++i) {
        std::uint32_t t = a + md4_g(b, c, d) + x[order2[i]] + 0x5a827999u;
        a = d; d = c; c = b; b = rotl(t, r2[i % 4]);
    }
    static const int order3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    static const int r3[4] = {3, 9, 11, 15};
    for (int i = 0; i < 16; ++i) {
        std::uint32_t t = a + md4_h(b, c, d) + x[order3[i]] + 0x6ed9eba1u;
        a = d; d = c; c = b; b = rotl(t, r3[i % 4]);
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void TEncryption::MD4Add(std::string_view data) {
    auto p = reinterpret_cast<const std::uint8_t*>(data.data());
    std::size_t n = data.size();
    length_ += n;
    while (n > 0) {
        std::size_t take = std::min<std::size_t>(64 - pending_size_, n);
        std::memcpy(pending_ + pending_size_, p, take);
        pending_size_ += take;
        p += take;
        n -= take;
        if (pending_size_ == 64) {
            md4_block(pending_);
            pending_size_ = 0;
        }
    }
}

md4_digest TEncryption::MD4Finish() {
    std::uint64_t bits = length_ * 8;
    std::uint8_t pad[72] = {0x80};
    std::size_t pad_size = (pending_size_ < 56) ? 56 - pending_size_ : 120 - pending_size_;
    for (int i = 0; i < 8; ++i) pad[pad_size + i] = std::uint8_t(bits >> (8 * i));
    MD4Add(std::string_view(reinterpret_cast<const char*>(pad), pad_size + 8));
    md4_digest out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = std::uint8_t(state_[i] >> (8 * j));
    MD4Start();
    return out;
}

md4_digest TEncryption::MD4(std::string_view data) {
    TEncryption e;
    e.MD4Add(data);
    return e.MD4Finish();
}

// ---------------------------------------------------------------- Base64

namespace {

const char base64_alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string TEncryption::Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto b = [&](std::size_t k) { return std::uint32_t(std::uint8_t(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = b(i) << 16 | b(i + 1) << 8 | b(i + 2);
        out += base64_alphabet[v >> 18];
        out += base64_alphabet[(v >> 12) & 63];
        out += base64_alphabet[(v >> 6) & 63];
        out += base64_alphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = b(i) << 16;
        out += base64_alphabet[v >> 18];
        out += base64_alphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = b(i) << 16 | b(i + 1) << 8;
        out += base64_alphabet[v >> 18];
        out += base64_alphabet[(v >> 12) & 63];
        out += base64_alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string TEncryption::Base64Decode(std::string_view text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        int v = base64_value(c);
        if (v < 0) break;
        acc = (acc << 6) | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xff);
        }
    }
    return out;
}

// ---------------------------------------------------------------- DES

des_block TEncryption::DESEncrypt8(const std::uint8_t key8[8], const std::uint8_t block[8]) {
    std::uint64_t data = 0;
    for (int i = 0; i < 8; ++i) data = (data << 8) | block[i];
    const std::uint64_t out = des::encipher_block_standard(data, key8);
    des_block result{};
    for (int i = 0; i < 8; ++i) result[i] = std::uint8_t(out >> (56 - 8 * i));
    return result;
}

des_block TEncryption::DESEncrypt(const std::uint8_t k[7], const std::uint8_t block[8]) {
    // Seven bytes give eight groups of seven bits, each the high bits of one
    // DES key byte.
    std::uint8_t key8[8] = {
        std::uint8_t(k[0] & 0xfe),
        std::uint8_t((k[0] << 7) | (k[1] >> 1)),
        std::uint8_t((k[1] << 6) | (k[2] >> 2)),
        std::uint8_t((k[2] << 5) | (k[3] >> 3)),
        std::uint8_t((k[3] << 4) | (k[4] >> 4)),
        std::uint8_t((k[4] << 3) | (k[5] >> 5)),
        std::uint8_t((k[5] << 2) | (k[6] >> 6)),
        std::uint8_t(k[6] << 1)};
    for (auto& b : key8) b &= 0xfe;
    return DESEncrypt8(key8, block);
}

}  // namespace tb
