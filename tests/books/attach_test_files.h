#pragma once
// Small real files for the attachment tests: a PNG picture and a WAV sound.
#include <string>

namespace bookstest {

// A PNG of the size, filled with one colour.
std::string png_bytes(int width, int height);
// A mono 16-bit PCM WAV of the length, a quiet tone.
std::string wav_bytes(int milliseconds);

}  // namespace bookstest
