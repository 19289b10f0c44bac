#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/des_cipher.h"
#include "core/base/des_text.h"
#include "core/base/errors.h"
#include "core/base/utf8.h"

namespace {

// A reference DES written straight from the FIPS 46 tables, one bit per
// array element, so that it shares nothing with the cipher under test.
namespace ref {

using bits = std::vector<int>;

const int IP[] = {58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,
                  62, 54, 46, 38, 30, 22, 14, 6,  64, 56, 48, 40, 32, 24, 16, 8,
                  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35, 27, 19, 11, 3,
                  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
const int IP_INV[] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                      38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                      36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                      34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
const int E[] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                 12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const int P[] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                 2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
const int PC1[] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                   10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                   63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                   14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const int PC2[] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                   26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                   51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
const int SHIFTS[] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
const int S[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

bits from_bytes(const unsigned char* b, int n) {
    bits out;
    for (int i = 0; i < n; ++i)
        for (int j = 7; j >= 0; --j) out.push_back((b[i] >> j) & 1);
    return out;
}

bits select(const bits& in, const int* table, int n) {
    bits out(n);
    for (int i = 0; i < n; ++i) out[i] = in[table[i] - 1];
    return out;
}

bits rotate_left(const bits& in, int n) {
    bits out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[(i + n) % in.size()];
    return out;
}

bits concat(const bits& a, const bits& b) {
    bits out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

bits exclusive_or(const bits& a, const bits& b) {
    bits out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] ^ b[i];
    return out;
}

std::vector<bits> round_keys(const unsigned char key[8]) {
    const bits k = select(from_bytes(key, 8), PC1, 56);
    bits c(k.begin(), k.begin() + 28), d(k.begin() + 28, k.end());
    std::vector<bits> out;
    for (int i = 0; i < 16; ++i) {
        c = rotate_left(c, SHIFTS[i]);
        d = rotate_left(d, SHIFTS[i]);
        out.push_back(select(concat(c, d), PC2, 48));
    }
    return out;
}

bits f(const bits& r, const bits& k) {
    const bits x = exclusive_or(select(r, E, 48), k);
    bits out;
    for (int s = 0; s < 8; ++s) {
        const int* six = &x[6 * s];
        const int row = six[0] * 2 + six[5];
        const int col = six[1] * 8 + six[2] * 4 + six[3] * 2 + six[4];
        const int v = S[s][row][col];
        for (int j = 3; j >= 0; --j) out.push_back((v >> j) & 1);
    }
    return select(out, P, 32);
}

// FIPS 46 with `exchange` true; the system's variant leaves out the final
// exchange of the halves.
std::array<unsigned char, 8> encrypt(const unsigned char key[8], const unsigned char block[8],
                                     bool exchange) {
    const std::vector<bits> ks = round_keys(key);
    const bits ip = select(from_bytes(block, 8), IP, 64);
    bits l(ip.begin(), ip.begin() + 32), r(ip.begin() + 32, ip.end());
    for (int i = 0; i < 16; ++i) {
        bits next = exclusive_or(l, f(r, ks[i]));
        l = r;
        r = next;
    }
    const bits out = select(exchange ? concat(r, l) : concat(l, r), IP_INV, 64);
    std::array<unsigned char, 8> bytes{};
    for (int i = 0; i < 64; ++i) bytes[i / 8] |= static_cast<unsigned char>(out[i] << (7 - i % 8));
    return bytes;
}

const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The whole text cipher on bytes: 8-byte groups padded with zeros, each
// block as 66 bits (two zero bits appended) in 11 base64 characters.
std::string text_encipher(const std::string& text, const std::string& key) {
    unsigned char k[8] = {};
    for (std::size_t i = 0; i < key.size() && i < 8; ++i) k[i] = static_cast<unsigned char>(key[i]);
    std::string out;
    for (std::size_t pos = 0; pos < text.size(); pos += 8) {
        unsigned char block[8] = {};
        for (std::size_t i = 0; i < 8 && pos + i < text.size(); ++i)
            block[i] = static_cast<unsigned char>(text[pos + i]);
        const auto c = encrypt(k, block, false);
        bits b = from_bytes(c.data(), 8);
        b.push_back(0);
        b.push_back(0);
        for (int ch = 0; ch < 11; ++ch) {
            int v = 0;
            for (int j = 0; j < 6; ++j) v = v * 2 + b[6 * ch + j];
            out.push_back(ALPHABET[v]);
        }
    }
    return out;
}

std::string hex(const unsigned char* b, int n) {
    std::string s;
    char buf[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        s += buf;
    }
    return s;
}

}  // namespace ref

std::array<unsigned char, 8> from_hex(const char* h) {
    std::array<unsigned char, 8> out{};
    for (int i = 0; i < 8; ++i) {
        unsigned v = 0;
        std::sscanf(h + 2 * i, "%2x", &v);
        out[i] = static_cast<unsigned char>(v);
    }
    return out;
}

std::uint64_t to_u64(const std::array<unsigned char, 8>& b) {
    std::uint64_t v = 0;
    for (unsigned char c : b) v = (v << 8) | c;
    return v;
}

std::string cp1251(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(tb::utf8::to_cp1251(utf8, out)) << utf8;
    return out;
}

// Published DES known answers: they check the reference itself.
TEST(DesReference, MatchesPublishedVectors) {
    struct vec {
        const char *key, *plain, *cipher;
    } const vectors[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0000000000000000", "0000000000000000", "8CA64DE9C1B123A7"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "7359B2163E4EDC58"},
        {"3000000000000000", "1000000000000001", "958E6E627A05557B"},
        {"1111111111111111", "1111111111111111", "F40379AB9E0EC533"},
        {"0123456789ABCDEF", "1111111111111111", "17668DFC7292532D"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "ED39D950FA74BCC4"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    };
    for (const vec& v : vectors) {
        const auto key = from_hex(v.key), plain = from_hex(v.plain);
        const auto c = ref::encrypt(key.data(), plain.data(), true);
        EXPECT_EQ(ref::hex(c.data(), 8), v.cipher) << v.key << " " << v.plain;
    }
}

const char* const kBlockKeys[] = {"133457799BBCDFF1", "0000000000000000", "FFFFFFFFFFFFFFFF",
                                  "0123456789ABCDEF", "FEDCBA9876543210", "746F6E6B61000000"};
const char* const kBlocks[] = {"0123456789ABCDEF", "0000000000000000", "FFFFFFFFFFFFFFFF",
                               "8787878787878787", "41C0E3FF00000000"};

// The block function is standard DES without the final exchange, and its
// inverse undoes it.
TEST(DesBlock, IsFipsWithoutFinalExchange) {
    for (const char* kh : kBlockKeys)
        for (const char* bh : kBlocks) {
            const auto key = from_hex(kh), block = from_hex(bh);
            const std::uint64_t got = tb::des::encipher_block(to_u64(block), key.data());
            EXPECT_EQ(got, to_u64(ref::encrypt(key.data(), block.data(), false))) << kh << " " << bh;
            EXPECT_NE(got, to_u64(ref::encrypt(key.data(), block.data(), true))) << kh << " " << bh;
            EXPECT_EQ(tb::des::decipher_block(got, key.data()), to_u64(block)) << kh << " " << bh;
        }
}

// The standard block function (the proxy login's) is FIPS 46 DES with the
// final exchange, as the reference (checked against the published answers
// above) computes it; the parity bits of the key do not count.
TEST(DesBlock, StandardVariantIsFips) {
    for (const char* kh : kBlockKeys)
        for (const char* bh : kBlocks) {
            auto key = from_hex(kh);
            const auto block = from_hex(bh);
            const std::uint64_t got = tb::des::encipher_block_standard(to_u64(block), key.data());
            EXPECT_EQ(got, to_u64(ref::encrypt(key.data(), block.data(), true))) << kh << " " << bh;
            for (unsigned char& b : key) b ^= 1;   // every parity bit flipped
            EXPECT_EQ(tb::des::encipher_block_standard(to_u64(block), key.data()), got) << kh << " " << bh;
        }
}

struct text_case {
    const char* text;   // UTF-8
    const char* key;    // UTF-8
};

const text_case kTexts[] = {
    {"", "Key_1234"},
    {"a", "Key_1234"},
    {"password", "Key_1234"},              // 8 characters: one block
    {"password1", "Key_1234"},             // 9: two blocks
    {"abcdefghijklmnopq", "Key_1234"},     // 17: three blocks
    {"парольЁё", "Key_1234"},              // 8 Cyrillic letters: one block
    {"пароль12", "Key_1234"},
    {"Ёлка и №5 — Ъъ", "Key_1234"},        // windows-1251 specials
    {"secret", "abc"},                     // key shorter than 8: zero padded
    {"secret", "ключ"},
    {"12345678123456781234567812345678", "ZZZZZZZZ"},
};

TEST(DesText, MatchesReferenceOnWindows1251Bytes) {
    for (const text_case& c : kTexts) {
        const std::string expected = ref::text_encipher(cp1251(c.text), cp1251(c.key));
        EXPECT_EQ(tb::des::encipher_bytes(cp1251(c.text), cp1251(c.key)), expected) << c.text;
        const std::string got = tb::des_encipher(c.text, c.key);
        EXPECT_EQ(got, expected) << c.text;
        EXPECT_EQ(got.size(), (tb::utf8::length(c.text) + 7) / 8 * 11) << c.text;
        EXPECT_EQ(tb::des_decipher(got, c.key), c.text) << c.text;
    }
}

TEST(DesText, EdgeCases) {
    // Keys agreeing in their first 8 characters encipher alike; a short key
    // is padded with zero bytes, not blanks.
    EXPECT_EQ(tb::des_encipher("text", "12345678"), tb::des_encipher("text", "12345678-more"));
    EXPECT_EQ(tb::des_encipher("text", "abc"), tb::des_encipher("text", std::string("abc\0\0\0\0\0", 8)));
    EXPECT_NE(tb::des_encipher("text", "abc"), tb::des_encipher("text", "abc     "));

    // Equal groups give equal cipher groups: no chaining.
    const std::string twice = tb::des_encipher("samesamesamesame", "k");
    ASSERT_EQ(twice.size(), 22u);
    EXPECT_EQ(twice.substr(0, 11), twice.substr(11));

    // The 11th character of every group holds two zero low bits.
    const std::string s = tb::des_encipher("some longer text to cut into groups", "k");
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 10; i < s.size(); i += 11) EXPECT_EQ(alphabet.find(s[i]) % 4, 0u) << s;

    // Padding zeros are dropped; a zero inside a group cuts that group only.
    EXPECT_EQ(tb::des_decipher(tb::des_encipher("abc", "k"), "k"), "abc");
    const std::string with_zero("ab\0cdefgXYZ", 11);
    EXPECT_EQ(tb::des::decipher_bytes(tb::des::encipher_bytes(with_zero, "k"), "k"), "abXYZ");

    // A trailing short group carries no block; foreign characters count 63.
    const std::string one = tb::des_encipher("password", "k");
    EXPECT_EQ(tb::des_decipher(one + "AAAA", "k"), "password");
    EXPECT_EQ(tb::des::decipher_bytes(std::string(11, '*'), "k"),
              tb::des::decipher_bytes("///////////", "k"));
    EXPECT_EQ(tb::des_decipher("///////////", "k"), tb::des_decipher("//////////ж", "k"));
    EXPECT_EQ(tb::des_decipher("", "k"), "");
}

TEST(DesText, RefusesCharactersWindows1251Lacks) {
    EXPECT_THROW(tb::des_encipher("日本", "Key_1234"), tb::e_error);
    EXPECT_THROW(tb::des_encipher("text", "ключ€✓"), tb::e_error);
    try {
        tb::des_encipher("ab✓", "k");
        FAIL() << "no error";
    } catch (const tb::e_error& e) {
        EXPECT_NE(std::string(e.what()).find("U+2713"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("des_encipher"), std::string::npos) << e.what();
    }
}

}  // namespace
