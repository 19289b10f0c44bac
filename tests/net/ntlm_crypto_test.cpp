#include "net/ntlm_crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tb::TEncryption;

std::string hex(const std::uint8_t* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string unhex(const std::string& h) {
    std::string out;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) out += char(std::stoi(h.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Md4, RfcTestSuite) {
    struct { const char* text; const char* digest; } cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {"message digest", "d9130a8164549fe818874806e1c7014b"},
        {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "043f8582f241db351ce627e153e7f0e4"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "e33b4ddc9c38f2199c3e7b164fcc0536"},
    };
    for (const auto& c : cases) {
        auto d = TEncryption::MD4(c.text);
        EXPECT_EQ(hex(d.data(), d.size()), c.digest) << '"' << c.text << '"';
    }
}

TEST(Md4, DataAddedInPiecesGivesTheSameDigest) {
    const std::string text(200, 'x');
    TEncryption e;
    e.MD4Start();
    for (std::size_t i = 0; i < text.size(); i += 7) e.MD4Add(std::string_view(text).substr(i, 7));
    auto pieces = e.MD4Finish();
    EXPECT_EQ(pieces, TEncryption::MD4(text));
    // Finishing starts a new run.
    e.MD4Add("abc");
    auto d = e.MD4Finish();
    EXPECT_EQ(hex(d.data(), d.size()), "a448017aaf21d8525fc10ae87aa6729d");
}

TEST(Base64, RfcVectorsBothWays) {
    struct { const char* bytes; const char* text; } cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TEncryption::Base64Encode(c.bytes), c.text);
        EXPECT_EQ(TEncryption::Base64Decode(c.text), c.bytes);
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(TEncryption::Base64Decode(TEncryption::Base64Encode(all)), all);
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter) {
    EXPECT_EQ(TEncryption::Base64Decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(TEncryption::Base64Decode("Zm9v!YmFy"), "foo");
    EXPECT_EQ(TEncryption::Base64Decode("Zm9vYg"), "foob");
}

TEST(Des, PublishedVector) {
    // FIPS 46 worked example: key 133457799BBCDFF1, plaintext 0123456789ABCDEF.
    std::string key = unhex("133457799bbcdff1");
    std::string block = unhex("0123456789abcdef");
    auto out = TEncryption::DESEncrypt8(reinterpret_cast<const std::uint8_t*>(key.data()),
                                        reinterpret_cast<const std::uint8_t*>(block.data()));
    EXPECT_EQ(hex(out.data(), 8), "85e813540f0ab405");
}

TEST(Des, SevenByteKeyIsSpreadOverTheEightKeyBytes) {
    // The 56 bits of 0x13 34 57 79 9B BC DF F1 without their parity bits.
    std::string key8 = unhex("133457799bbcdff1");
    std::uint8_t key7[7] = {};
    std::uint64_t bits = 0;
    for (char c : key8) bits = (bits << 7) | (std::uint8_t(c) >> 1);
    for (int i = 0; i < 7; ++i) key7[i] = std::uint8_t(bits >> (48 - 8 * i));
    std::string block = unhex("0123456789abcdef");
    auto out = TEncryption::DESEncrypt(key7, reinterpret_cast<const std::uint8_t*>(block.data()));
    EXPECT_EQ(hex(out.data(), 8), "85e813540f0ab405");
    // The LM hash constant under the first half of "SECRET01".
    const std::uint8_t half[7] = {'S', 'E', 'C', 'R', 'E', 'T', '0'};
    const std::uint8_t magic[8] = {'K', 'G', 'S', '!', '@', '#', '$', '%'};
    auto lm = TEncryption::DESEncrypt(half, magic);
    EXPECT_EQ(hex(lm.data(), 8), "ff3750bcc2b22412");
}

}  // namespace
