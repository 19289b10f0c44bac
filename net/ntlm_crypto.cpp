#include "net/ntlm_crypto.h"

#include <algorithm>
#include <cstring>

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

namespace {

const std::uint8_t ip_table[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

const std::uint8_t fp_table[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

const std::uint8_t e_table[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

const std::uint8_t p_table[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

const std::uint8_t pc1_table[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

const std::uint8_t pc2_table[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
    23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
    44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

const std::uint8_t shifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

const std::uint8_t s_boxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
     0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
     4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
     15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
     3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
     0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
     13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
     13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
     13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
     1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
     13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
     10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
     3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
     14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
     4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
     11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
     10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
     9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
     4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
     13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
     1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
     6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12},
    {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
     1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
     7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
     2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Bit n (1 = most significant) of a value of `width` bits, placed by a
// table into an output of table-size bits.
std::uint64_t permute(std::uint64_t in, int width, const std::uint8_t* table, int count) {
    std::uint64_t out = 0;
    for (int i = 0; i < count; ++i) out = (out << 1) | ((in >> (width - table[i])) & 1u);
    return out;
}

std::uint32_t rotl28(std::uint32_t v, int n) { return ((v << n) | (v >> (28 - n))) & 0x0fffffffu; }

}  // namespace

des_block TEncryption::DESEncrypt8(const std::uint8_t key8[8], const std::uint8_t block[8]) {
    std::uint64_t key = 0, data = 0;
    for (int i = 0; i < 8; ++i) {
        key = (key << 8) | key8[i];
        data = (data << 8) | block[i];
    }
    std::uint64_t cd = permute(key, 64, pc1_table, 56);
    std::uint32_t c = std::uint32_t(cd >> 28) & 0x0fffffffu;
    std::uint32_t d = std::uint32_t(cd) & 0x0fffffffu;
    std::uint64_t subkeys[16];
    for (int r = 0; r < 16; ++r) {
        c = rotl28(c, shifts[r]);
        d = rotl28(d, shifts[r]);
        subkeys[r] = permute((std::uint64_t(c) << 28) | d, 56, pc2_table, 48);
    }

    std::uint64_t lr = permute(data, 64, ip_table, 64);
    std::uint32_t l = std::uint32_t(lr >> 32), r = std::uint32_t(lr);
    for (int round = 0; round < 16; ++round) {
        std::uint64_t x = permute(r, 32, e_table, 48) ^ subkeys[round];
        std::uint32_t s = 0;
        for (int box = 0; box < 8; ++box) {
            unsigned six = unsigned(x >> (42 - 6 * box)) & 0x3fu;
            unsigned row = ((six & 0x20u) >> 4) | (six & 1u);
            unsigned col = (six >> 1) & 0x0fu;
            s = (s << 4) | s_boxes[box][row * 16 + col];
        }
        std::uint32_t f = std::uint32_t(permute(s, 32, p_table, 32));
        std::uint32_t next = l ^ f;
        l = r;
        r = next;
    }
    std::uint64_t out = permute((std::uint64_t(r) << 32) | l, 64, fp_table, 64);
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
