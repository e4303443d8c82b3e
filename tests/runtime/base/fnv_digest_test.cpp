// The digest is FNV-1a as published. The historic seed is checked by the recorded replays,
// which hold digests made from it.
#include "runtime/base/fnv_digest.h"

#include <gtest/gtest.h>

#include <string>

TEST(FnvDigest, MatchesThePublishedValues) {
  const struct {
    std::string text;
    uint64_t expected;
  } cases[] = {{"", 0xcbf29ce484222325ull},
               {"a", 0xaf63dc4c8601ec8cull},
               {"foobar", 0x85944171f73967e8ull},
               {std::string("\0", 1), 0xaf63bd4c8601b7dfull}};
  for (const auto& c : cases) {
    FnvDigest digest;
    digest.AddBytes(c.text);
    EXPECT_EQ(digest.value(), c.expected) << '"' << c.text << '"';
  }
}

// Feeding a whole value at once differs from feeding its bytes, which is why both stay.
TEST(FnvDigest, AValueStepIsOneStepNotEightBytes) {
  FnvDigest byValue, byBytes;
  byValue.AddValue(0x0102);
  byBytes.AddBytes(std::string("\x02\x01\0\0\0\0\0\0", 8));
  EXPECT_NE(byValue.value(), byBytes.value());
  FnvDigest small, oneByte;
  small.AddValue('z');
  oneByte.AddBytes("z");
  EXPECT_EQ(small.value(), oneByte.value());
}
