#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The DES text cipher on byte strings. The program (through des_text.h) and
// the server functions library both compile this file, so that texts
// enciphered on either side are identical. Everything lives in the call: the
// functions are safe to call from many threads at once.
//
// The block function is DES with the tables and rounds of FIPS 46, except
// that the halves are not exchanged after the sixteenth round. Text goes in
// groups of 8 bytes (the last one padded with zero bytes), each enciphered
// block is written as 11 characters of the standard base64 alphabet. The
// standard block function (with the exchange), which the proxy login needs,
// shares the tables and key schedule.
namespace tb::des {

// The key: its first 8 bytes, padded with zero bytes when shorter.
// Returns 11 characters for every started group of 8 bytes; "" for "".
std::string encipher_bytes(std::string_view text, std::string_view key);

// The inverse: groups of 11 characters, each giving the bytes of its block
// up to the first zero byte. A character outside the alphabet counts as 63;
// a trailing group shorter than 11 characters carries no block and is
// ignored.
std::string decipher_bytes(std::string_view text, std::string_view key);

// The block function and its inverse on one 64-bit block (bit 1 of the
// standard being the most significant bit), under the 8 key bytes.
std::uint64_t encipher_block(std::uint64_t block, const unsigned char key[8]);
std::uint64_t decipher_block(std::uint64_t block, const unsigned char key[8]);

// Standard FIPS 46 DES encryption of one block: the same tables and key
// schedule, the halves exchanged after the sixteenth round. Parity bits of
// the key bytes are ignored.
std::uint64_t encipher_block_standard(std::uint64_t block, const unsigned char key[8]);

}  // namespace tb::des
