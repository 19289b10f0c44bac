#include "core/base/des_cipher.h"

#include <array>
#include <cstring>

// Plain C++ with no other project dependency: the server functions library
// compiles this file on its own.

namespace tb::des {

namespace {

// FIPS 46 tables; positions count from 1 at the most significant bit.
constexpr unsigned char kInitial[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr unsigned char kFinal[64] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};

constexpr unsigned char kExpansion[48] = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr unsigned char kPermutation[32] = {
    16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
    2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr unsigned char kChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
    10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
    14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr unsigned char kChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr unsigned char kRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// S-boxes, each as 4 rows of 16.
constexpr unsigned char kSBoxes[8][64] = {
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

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Output bit i (from 1, most significant first, of n bits) is input bit
// table[i-1] of an input `width` bits wide.
template <std::size_t N>
std::uint64_t permute(std::uint64_t in, int width, const unsigned char (&table)[N]) {
    std::uint64_t out = 0;
    for (std::size_t i = 0; i < N; ++i) out = (out << 1) | ((in >> (width - table[i])) & 1u);
    return out;
}

using schedule = std::array<std::uint64_t, 16>;   // 48-bit round keys

schedule make_schedule(const unsigned char key[8]) {
    std::uint64_t k = 0;
    for (int i = 0; i < 8; ++i) k = (k << 8) | key[i];
    const std::uint64_t cd = permute(k, 64, kChoice1);
    std::uint32_t c = static_cast<std::uint32_t>(cd >> 28) & 0x0FFFFFFFu;
    std::uint32_t d = static_cast<std::uint32_t>(cd) & 0x0FFFFFFFu;
    schedule s{};
    for (int round = 0; round < 16; ++round) {
        for (int r = 0; r < kRotations[round]; ++r) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFFu;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFFu;
        }
        s[round] = permute((static_cast<std::uint64_t>(c) << 28) | d, 56, kChoice2);
    }
    return s;
}

std::uint32_t feistel(std::uint32_t r, std::uint64_t round_key) {
    const std::uint64_t e = permute(r, 32, kExpansion) ^ round_key;
    std::uint64_t out = 0;
    for (int box = 0; box < 8; ++box) {
        const unsigned six = static_cast<unsigned>(e >> (42 - 6 * box)) & 0x3Fu;
        const unsigned row = ((six >> 4) & 2u) | (six & 1u);
        const unsigned col = (six >> 1) & 0x0Fu;
        out = (out << 4) | kSBoxes[box][row * 16 + col];
    }
    return static_cast<std::uint32_t>(permute(out, 32, kPermutation));
}

// The text cipher leaves L16 followed by R16 where the last round left
// them; standard DES exchanges them into R16 L16 before the final
// permutation.
std::uint64_t encipher(std::uint64_t block, const schedule& ks, bool exchange_halves = false) {
    const std::uint64_t ip = permute(block, 64, kInitial);
    std::uint32_t l = static_cast<std::uint32_t>(ip >> 32);
    std::uint32_t r = static_cast<std::uint32_t>(ip);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t next = l ^ feistel(r, ks[i]);
        l = r;
        r = next;
    }
    const std::uint64_t preoutput = exchange_halves ? (static_cast<std::uint64_t>(r) << 32) | l
                                                    : (static_cast<std::uint64_t>(l) << 32) | r;
    return permute(preoutput, 64, kFinal);
}

std::uint64_t decipher(std::uint64_t block, const schedule& ks) {
    const std::uint64_t ip = permute(block, 64, kInitial);
    std::uint32_t l = static_cast<std::uint32_t>(ip >> 32);   // L16
    std::uint32_t r = static_cast<std::uint32_t>(ip);         // R16
    for (int i = 15; i >= 0; --i) {
        const std::uint32_t prev_l = r ^ feistel(l, ks[i]);
        r = l;
        l = prev_l;
    }
    return permute((static_cast<std::uint64_t>(l) << 32) | r, 64, kFinal);
}

void shape_key(std::string_view key, unsigned char out[8]) {
    std::memset(out, 0, 8);
    if (!key.empty()) std::memcpy(out, key.data(), key.size() < 8 ? key.size() : 8);
}

int alphabet_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 63;   // outside the alphabet: all six bits set
}

}  // namespace

std::uint64_t encipher_block(std::uint64_t block, const unsigned char key[8]) {
    return encipher(block, make_schedule(key));
}

std::uint64_t decipher_block(std::uint64_t block, const unsigned char key[8]) {
    return decipher(block, make_schedule(key));
}

std::uint64_t encipher_block_standard(std::uint64_t block, const unsigned char key[8]) {
    return encipher(block, make_schedule(key), true);
}

std::string encipher_bytes(std::string_view text, std::string_view key) {
    unsigned char k[8];
    shape_key(key, k);
    const schedule ks = make_schedule(k);
    std::string out;
    out.reserve((text.size() + 7) / 8 * 11);
    for (std::size_t pos = 0; pos < text.size(); pos += 8) {
        std::uint64_t block = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            const unsigned char b =
                pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
            block = (block << 8) | b;
        }
        const std::uint64_t c = encipher(block, ks);
        for (int ch = 0; ch < 10; ++ch) out.push_back(kAlphabet[(c >> (58 - 6 * ch)) & 0x3Fu]);
        out.push_back(kAlphabet[(c & 0x0Fu) << 2]);   // bits 61..64 and two zero bits
    }
    return out;
}

std::string decipher_bytes(std::string_view text, std::string_view key) {
    unsigned char k[8];
    shape_key(key, k);
    const schedule ks = make_schedule(k);
    std::string out;
    out.reserve(text.size() / 11 * 8);
    for (std::size_t pos = 0; pos + 11 <= text.size(); pos += 11) {
        std::uint64_t block = 0;
        for (int ch = 0; ch < 10; ++ch)
            block |= static_cast<std::uint64_t>(alphabet_value(static_cast<unsigned char>(text[pos + ch])))
                     << (58 - 6 * ch);
        block |= static_cast<std::uint64_t>(alphabet_value(static_cast<unsigned char>(text[pos + 10]))) >> 2;
        const std::uint64_t p = decipher(block, ks);
        for (int i = 0; i < 8; ++i) {
            const char b = static_cast<char>((p >> (56 - 8 * i)) & 0xFFu);
            if (b == 0) break;
            out.push_back(b);
        }
    }
    return out;
}

}  // namespace tb::des
