#include "tests/books/attach_test_files.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <cstdint>

namespace bookstest {

std::string png_bytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

namespace {
void put16(std::string& s, std::uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, std::uint16_t(v & 0xFFFF));
    put16(s, std::uint16_t(v >> 16));
}
}  // namespace

std::string wav_bytes(int milliseconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate * std::uint32_t(milliseconds) / 1000;
    std::string s = "RIFF";
    put32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(s, std::uint16_t(std::int16_t(800 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    return s;
}

}  // namespace bookstest
