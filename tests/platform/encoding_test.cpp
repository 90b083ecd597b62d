#include <gtest/gtest.h>

#include "platform/bytereader.h"
#include "platform/unicode.h"

namespace qx {
namespace {

TEST(Unicode, ConvertsWellFormedTextAndRefusesTheRest) {
  EXPECT_EQ(Utf8ToWide("aé世😀"), u"aé世😀");
  EXPECT_EQ(WideToUtf8(u"aé世😀"), "aé世😀");
  for (const char* text : {"\x80", "\xC0\x80", "\xE4\xB8", "\xE4\xB8z", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(Utf8ToWide(text)) << testing::PrintToString(text);
  }
  EXPECT_FALSE(WideToUtf8(u"\xD800z") || WideToUtf8(u"\xDC00"));
}

TEST(Unicode, LenientConversionsReplace) {
  EXPECT_EQ(Utf8ToWideLenient("a\xFF\u2028"), u"a\uFFFD\n");
  EXPECT_EQ(WideToUtf8Lenient({u"\xD800z\0y", 4}), "\uFFFDz");
}

TEST(ByteReader, AFailedReadConsumesNothing) {
  ByteReader reader("\xAC\x02\x01\x02\x05xy");
  EXPECT_EQ(reader.ReadVarint(), 300);
  EXPECT_EQ(reader.ReadLittleEndian(2), 0x0201);
  EXPECT_FALSE(reader.ReadLengthPrefixed() || reader.ReadBigEndian(4) || reader.Skip(UINT64_MAX) ||
               reader.Seek(8));
  EXPECT_EQ(reader.ReadBytes(3), "\x05xy");

  const Bytes eleven_bytes = Bytes(10, '\x80') + '\x01';
  EXPECT_FALSE(ByteReader(eleven_bytes).ReadVarint() || ByteReader("\x80").ReadVarint());
}

}  // namespace
}  // namespace qx
