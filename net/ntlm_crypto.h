#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The published primitives the proxy login needs: MD4 (RFC 1320), Base64
// (standard alphabet, "=" padding, no line breaks) and single DES (FIPS 46)
// on one 8-byte block under a 56-bit key given as 7 bytes, spread into the 8
// DES key bytes the way NTLM does it. Byte strings travel as std::string.
//
// This is the standard DES of core/base/des_cipher.h, not the modified block
// function of the stored-password text cipher there.
namespace tb {

using md4_digest = std::array<std::uint8_t, 16>;
using des_block = std::array<std::uint8_t, 8>;

class TEncryption {
public:
    TEncryption() { MD4Start(); }

    // One MD4 run: start, add data any number of times, finish.
    void MD4Start();
    void MD4Add(std::string_view data);
    md4_digest MD4Finish();
    static md4_digest MD4(std::string_view data);

    static std::string Base64Encode(std::string_view bytes);
    // Decodes up to the first character outside the alphabet (or "=");
    // blanks and line breaks are passed over. A trailing incomplete group
    // gives the whole bytes it holds.
    static std::string Base64Decode(std::string_view text);

    // DES encryption of one block; key7 holds the 56 key bits, the parity
    // bits of the 8 DES key bytes are left zero (DES ignores them).
    static des_block DESEncrypt(const std::uint8_t key7[7], const std::uint8_t block[8]);
    // The same under a full 8-byte DES key (parity bits ignored).
    static des_block DESEncrypt8(const std::uint8_t key8[8], const std::uint8_t block[8]);

private:
    void md4_block(const std::uint8_t* block);

    std::uint32_t state_[4]{};
    std::uint64_t length_ = 0;   // bytes added
    std::uint8_t pending_[64]{};
    std::size_t pending_size_ = 0;
};

}  // namespace tb
