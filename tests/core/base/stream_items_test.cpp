#include "core/base/stream_items.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/base/errors.h"

namespace {

using namespace tb;

TEST(StreamItems, TextsAndBlocksRoundTrip) {
    std::ostringstream out;
    stream_writestr(out, "MT1.1           ");
    stream_writestr(out, "");
    stream_writestr(out, "Счёт №1");
    stream_writeblock(out, std::string("\x00\x01\x02", 3));
    stream_writeblock(out, "");
    stream_writestr(out, "end");
    const std::string bytes = out.str();
    static const char expected[] = "MT1.1           \0\0Счёт №1\0" "3\0\x00\x01\x02" "0\0end";
    EXPECT_EQ(bytes, std::string(expected, sizeof expected));   // with the final zero

    std::istringstream in(bytes);
    std::string s;
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "MT1.1           ");
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "");
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "Счёт №1");
    std::string block;
    ASSERT_TRUE(stream_readblock(in, block));
    EXPECT_EQ(block, std::string("\x00\x01\x02", 3));
    ASSERT_TRUE(stream_readblock(in, block));
    EXPECT_EQ(block, "");
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "end");
    EXPECT_FALSE(stream_readstr(in, s));   // the end of the stream
    EXPECT_EQ(s, "");
}

TEST(StreamItems, AZeroInsideATextCutsIt) {
    std::ostringstream out;
    stream_writestr(out, std::string("ab\0cd", 5));
    stream_writestr(out, "next");
    std::istringstream in(out.str());
    std::string s;
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "ab");
    ASSERT_TRUE(stream_readstr(in, s));
    EXPECT_EQ(s, "next");
}

TEST(StreamItems, TruncatedAndDamagedStreams) {
    std::string s;
    std::istringstream unterminated("abc");
    EXPECT_FALSE(stream_readstr(unterminated, s));
    EXPECT_EQ(s, "abc");

    std::string block;
    std::istringstream short_block(std::string("5\0ab", 4));
    EXPECT_FALSE(stream_readblock(short_block, block));
    EXPECT_EQ(block, "ab");
    // A huge size costs only the bytes that are there.
    std::istringstream huge(std::string("2000000000\0xyz", 14));
    EXPECT_FALSE(stream_readblock(huge, block));
    EXPECT_EQ(block, "xyz");
    std::istringstream not_number(std::string("1x\0ab", 5));
    EXPECT_THROW(stream_readblock(not_number, block), e_error);
    std::istringstream negative(std::string("-1\0", 3));
    EXPECT_THROW(stream_readblock(negative, block), e_error);
    std::istringstream empty("");
    EXPECT_FALSE(stream_readblock(empty, block));
}

TEST(StreamItems, WriteFailureRaises) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(stream_writestr(out, "x"), e_error);
}

}  // namespace
