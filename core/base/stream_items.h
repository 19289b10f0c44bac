#pragma once
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The items of the memory-table stream: a text followed by one zero byte,
// and a block written as its size (a text item in decimal) followed by
// exactly that many raw bytes.
namespace tb {

// Writes the text's bytes and one zero byte. A text cannot hold a zero byte
// in this form: it is cut at its first zero, so the stream stays readable.
// Raises e_error when the stream cannot be written.
void stream_writestr(std::ostream& s, std::string_view text);
// Reads bytes up to a zero byte (not stored) or the end of the stream. True
// when a zero byte ended the item, false when the stream ended first (text
// then holds what was read).
bool stream_readstr(std::istream& s, std::string& text);
// Writes the size with stream_writestr, then the bytes.
void stream_writeblock(std::ostream& s, std::string_view block);
// Reads the size item, converts it (a text that is no number raises the
// conversion error), then that many bytes. False when the stream ends before
// the block is complete (block then holds what was read).
bool stream_readblock(std::istream& s, std::string& block);

}  // namespace tb
