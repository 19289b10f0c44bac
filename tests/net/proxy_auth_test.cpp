#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/ntlm_crypto.h"
#include "net/proxy_auth_basic.h"
#include "net/proxy_auth_ntlm.h"

namespace {

using tb::TEncryption;
using tb::TNTLM;

std::string hex(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string hex(const tb::ntlm_response& r) {
    return hex(std::string(reinterpret_cast<const char*>(r.data()), r.size()));
}

std::uint32_t u32(const std::string& m, std::size_t at) {
    return std::uint32_t(std::uint8_t(m[at])) | std::uint32_t(std::uint8_t(m[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(m[at + 2])) << 16 | std::uint32_t(std::uint8_t(m[at + 3])) << 24;
}

unsigned u16(const std::string& m, std::size_t at) {
    return unsigned(std::uint8_t(m[at])) | unsigned(std::uint8_t(m[at + 1])) << 8;
}

const tb::ntlm_challenge challenge = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

TEST(BasicCredentials, EncodesUserColonPassword) {
    EXPECT_EQ(tb::BasicCredentials("Aladdin", "open sesame"), "QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    EXPECT_EQ(tb::BasicCredentials("tbuser", "s3cret"), "dGJ1c2VyOnMzY3JldA==");
    EXPECT_EQ(tb::BasicCredentials("", ""), "Og==");
    // UTF-8 bytes, as the scheme's charset asks.
    EXPECT_EQ(TEncryption::Base64Decode(tb::BasicCredentials("пётр", "ключ")), "пётр:ключ");
}

// Published NTLMv1 vectors (challenge 0123456789abcdef) and, for Cyrillic
// and long passwords, values computed independently (OEM 866 upper case for
// LM, UTF-16LE for NT).
TEST(NtlmResponses, MatchPublishedVectors) {
    struct { const char* password; const char* lm; const char* nt; } cases[] = {
        {"SecREt01", "c337cd5cbd44fc9782a667af6d427c6de67c20c2d3e77c56",
         "25a98c1c31e81847466b29b2df4680f39958fb8c213a9cc6"},
        {"Password", "98def7b87f88aa5dafe2df779688a172def11c7d5ccdef13",
         "67c43011f30298a2ad35ece64f16331c44bdbed927841f94"},
        {"ПарольЁж", "9e77d437707bc888c8b13d3b4587f52ff108271a3a7fccff",
         "035c0abbdfd810ef13344ee3a44686626f0722e8dec5545d"},
        // Longer than 14: LM takes its first 14 bytes, NT the whole password.
        {"averyverylongpassword1", "8b7c2a659027a1b7065acc8f91b6366c827aed13d0ed454d",
         "5808a96ca1c5acd1211ed9ee84d2bebdbdae8c04d6286dac"},
    };
    for (const auto& c : cases) {
        TNTLM ntlm;
        EXPECT_EQ(hex(ntlm.LmResponse(c.password, challenge)), c.lm) << c.password;
        EXPECT_EQ(hex(ntlm.NtResponse(c.password, challenge)), c.nt) << c.password;
    }
}

TEST(NtlmResponses, LongPasswordsShareTheLmResponseOfTheirFirst14Bytes) {
    TNTLM ntlm;
    EXPECT_EQ(ntlm.LmResponse("averyverylongpassword1", challenge),
              ntlm.LmResponse("averyverylongpXYZ", challenge));
    EXPECT_NE(ntlm.NtResponse("averyverylongpassword1", challenge),
              ntlm.NtResponse("averyverylongpXYZ", challenge));
}

TEST(NtlmResponses, PasswordWithoutAnOemFormSendsTheNtResponseTwice) {
    TNTLM ntlm;
    std::string oem;
    EXPECT_FALSE(tb::ntlm_lm_password("pässwörd", oem));
    EXPECT_EQ(ntlm.LmResponse("pässwörd", challenge), ntlm.NtResponse("pässwörd", challenge));
    ASSERT_TRUE(tb::ntlm_lm_password("аБвё1z", oem));
    EXPECT_EQ(hex(oem), "808182f0315a");   // А Б В Ё in code page 866, then 1 Z
}

TEST(NtlmNegotiate, EightCharacterWorkstationAndSixCharacterDomain) {
    TNTLM ntlm;
    std::string m = ntlm.NegotiateMessage("workstn1", "domain");
    ASSERT_EQ(m.size(), 46u);
    EXPECT_EQ(m.substr(0, 8), std::string("NTLMSSP\0", 8));
    EXPECT_EQ(u32(m, 8), 1u);
    EXPECT_EQ(u32(m, 12), 0xA000B207u);
    EXPECT_EQ(u16(m, 16), 6u);   // domain length and allocated length
    EXPECT_EQ(u16(m, 18), 6u);
    EXPECT_EQ(u32(m, 20), 40u);  // domain offset: 32 + W
    EXPECT_EQ(u16(m, 24), 8u);
    EXPECT_EQ(u16(m, 26), 8u);
    EXPECT_EQ(u32(m, 28), 32u);
    EXPECT_EQ(m.substr(32), "WORKSTN1DOMAIN");
    EXPECT_EQ(ntlm.Negotiate("workstn1", "domain"), TEncryption::Base64Encode(m));
    EXPECT_EQ(tb::NtlmHeaderValue("workstn1", "domain", "user", "pw", ""),
              TEncryption::Base64Encode(m));
}

TEST(NtlmAuthenticate, FieldsAndResponsesWhereTheLayoutPutsThem) {
    TNTLM ntlm;
    std::string m = ntlm.AuthenticateMessage("domain", "workstn1", "User", "SecREt01", challenge);
    ASSERT_EQ(m.size(), 148u);
    EXPECT_EQ(m.substr(0, 8), std::string("NTLMSSP\0", 8));
    EXPECT_EQ(u32(m, 8), 3u);
    struct { std::size_t at; unsigned length; std::uint32_t offset; } fields[] = {
        {12, 24, 100},   // LM response
        {20, 24, 124},   // NT response
        {28, 12, 64},    // domain, two bytes per character
        {36, 8, 76},     // user
        {44, 16, 84},    // workstation
        {52, 0, 148},    // no session key; offset is the message length
    };
    for (const auto& f : fields) {
        EXPECT_EQ(u16(m, f.at), f.length) << f.at;
        EXPECT_EQ(u16(m, f.at + 2), f.length) << f.at;
        EXPECT_EQ(u32(m, f.at + 4), f.offset) << f.at;
    }
    EXPECT_EQ(u32(m, 60), 0xA0808205u);
    EXPECT_EQ(m.substr(64, 12), std::string("D\0O\0M\0A\0I\0N\0", 12));
    EXPECT_EQ(m.substr(76, 8), std::string("U\0s\0e\0r\0", 8));   // case kept
    EXPECT_EQ(m.substr(84, 16), std::string("W\0O\0R\0K\0S\0T\0N\0001\0", 16));
    EXPECT_EQ(hex(m.substr(100, 24)), "c337cd5cbd44fc9782a667af6d427c6de67c20c2d3e77c56");
    EXPECT_EQ(hex(m.substr(124, 24)), "25a98c1c31e81847466b29b2df4680f39958fb8c213a9cc6");
}

TEST(NtlmAuthenticate, CyrillicTextIsSentAsUtf16) {
    TNTLM ntlm;
    std::string m = ntlm.AuthenticateMessage("дом", "пк", "Пётр", "x", challenge);
    EXPECT_EQ(u16(m, 28), 6u);
    EXPECT_EQ(u16(m, 36), 8u);
    EXPECT_EQ(u16(m, 44), 4u);
    EXPECT_EQ(hex(m.substr(64 + 6, 8)), "1f04510442044004");   // П ё т р
}

TEST(NtlmChallenge, ShortMessagesAreFilledWithZeros) {
    TNTLM ntlm;
    std::string type2(30, '\x11');
    auto stored = ntlm.ReadChallenge(TEncryption::Base64Encode(type2));
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(stored[i], i < 30 ? 0x11 : 0) << i;
}

TEST(NtlmHeaderValue, AnswersTheChallengeOfTheType2Message) {
    // A type-2 message carrying the challenge at offset 24.
    std::string type2("NTLMSSP\0\2\0\0\0", 12);
    type2 += std::string(12, '\0');
    type2 += std::string("\x01\x23\x45\x67\x89\xab\xcd\xef", 8);
    type2 += std::string(16, '\0');
    std::string value = tb::NtlmHeaderValue("workstn1", "domain", "user", "SecREt01",
                                            TEncryption::Base64Encode(type2));
    std::string m = TEncryption::Base64Decode(value);
    ASSERT_EQ(m.size(), 148u);
    EXPECT_EQ(hex(m.substr(100, 48)),
              "c337cd5cbd44fc9782a667af6d427c6de67c20c2d3e77c56"
              "25a98c1c31e81847466b29b2df4680f39958fb8c213a9cc6");
}

}  // namespace
