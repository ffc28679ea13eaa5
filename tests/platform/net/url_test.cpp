/*
 * Checks that UrlEncode keeps letters, digits and "-._~" and turns other bytes into a percent sign
 * with two uppercase hex digits.
 */
#include "platform/net/url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(UrlEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(UrlEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(UrlEncode("?#%+"), "%3F%23%25%2B");
  // The explicit length keeps the zero byte, which would otherwise end the string.
  EXPECT_EQ(UrlEncode(std::string("\0\xff", 2)), "%00%FF");
  EXPECT_EQ(UrlEncode(""), "");
}

}  // namespace
}  // namespace engine
