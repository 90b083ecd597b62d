#include "common/text.h"

#include <json/writer.h>

#include <cmath>
#include <random>

#include "common/digest.h"
#include "common/json.h"
#include "common/jsonwriter.h"
#include "common/phonenumber.h"
#include "platform/base64.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

TEST(Text, SplittersDifferInTheirEmptyPieces) {
  EXPECT_THAT(SplitString("a,,b,", ","), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(SplitString("", ","), ElementsAre(""));
  EXPECT_THAT(SplitByDelimiter("a::::b:::", "::"), ElementsAre("a", "", "b", ":"));
  EXPECT_THAT(SplitByDelimiter("", ","), IsEmpty());
  EXPECT_THAT(SplitStringToSet("a,,a,b,", ","), UnorderedElementsAre("a", "", "b"));

  std::vector<std::string> pieces = {"kept"};
  SplitByChar("a,,b,", ',', pieces);
  SplitByDelimiterInto("c,,", pieces, ",");
  EXPECT_THAT(pieces, ElementsAre("kept", "a", "b", "c", ""));
}

TEST(Text, EditsTreatTheirOwnResultsDifferently) {
  EXPECT_EQ(ReplaceString("a.b", ".", ".."), "a..b");
  EXPECT_EQ(ReplaceString("xabb", "ab", "a"), "xab");
  EXPECT_EQ(ReplaceString("ab", "", "x"), "ab");
  std::string text = "xaabby";
  EraseAll(text, "ab");
  EXPECT_EQ(text, "xy");
  EXPECT_EQ(StripHtmlTags("<b>1 > 0</b><" + std::string(1000000, 'a') + "> < 2"), "1 > 0 < 2");
}

TEST(Digests, MatchThePublishedVectors) {
  const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex(two_blocks), "8215ef0796a20bcaaae116d3876c664a");
  EXPECT_EQ(ToHex(Sha1Digest("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(ToHex(Sha1Digest(two_blocks)), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8);
  EXPECT_EQ(Base64Encode("") + Base64Encode("f") + Base64Encode("fo") + Base64Encode("foo\xFF"),
            "Zg==Zm8=Zm9v/w==");
}

TEST(JsonText, IsSortedIndentedAscii) {
  EXPECT_EQ(JsonToString(JsonOf(R"({"b": 1, /* comment */ "a": "é😀\n"})")),
            "{\n   \"a\" : \"\\u00e9\\ud83d\\ude00\\n\",\n   \"b\" : 1\n}");
  EXPECT_EQ(JsonToString(std::string(10000, 'x')), '"' + std::string(10000, 'x') + '"');
}

// Every type of value, in trees whose arrays fall on both sides of the margin.
Json::Value RandomJson(std::mt19937& random, int depth) {
  const Json::Value scalars[] = {{},
                                 true,
                                 false,
                                 7,
                                 INT64_MIN,
                                 UINT64_MAX,
                                 0.1,
                                 2.0,
                                 -1e300,
                                 HUGE_VAL,
                                 NAN,
                                 "",
                                 "a/b~\x7F",
                                 "\"",
                                 "\\",
                                 "é😀\t\x01",
                                 std::string("a\0b", 3),
                                 std::string(random() % 80, 'x')};
  if (depth == 0 || random() % 3 == 0) return scalars[random() % std::size(scalars)];
  Json::Value tree(random() % 2 == 0 ? Json::arrayValue : Json::objectValue);
  const bool is_digits = random() % 8 == 0;
  for (auto count = random() % (is_digits ? 30 : 5); count > 0; --count) {
    Json::Value& child =
        tree.isArray() ? tree.append({}) : tree[scalars[random() % std::size(scalars)].asString()];
    child = is_digits ? 1 : RandomJson(random, depth - 1);
  }
  return tree;
}

TEST(JsonText, IsByteForByteWhatJsoncppWrites) {
  Json::StreamWriterBuilder jsoncpp;
  jsoncpp["commentStyle"] = "None";
  jsoncpp["indentation"] = "   ";
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    const Json::Value value = RandomJson(random, 4);
    ASSERT_EQ(JsonToString(value), Json::writeString(jsoncpp, value));
    if (!value.isArray()) continue;

    JsonArrayWriter bare, member("m");
    for (const Json::Value& record : value) {
      bare.Append(record);
      member.Append(record);
    }
    ASSERT_EQ(bare.Finish(), Json::writeString(jsoncpp, value));
    Json::Value object = JsonOf(R"({"a": 1, "z": 2})");
    const std::string text = member.Finish(object);
    object["m"] = value;
    ASSERT_EQ(text, Json::writeString(jsoncpp, object));
  }
}

TEST(JsonText, AStrayByteCostsOnlyItself) {
  Json::Value value;
  value["list"].append("caf\xE9 ok\xF0");
  EXPECT_EQ(JsonOf(JsonToString(value))["list"][0], "caf\uFFFD ok\uFFFD");
}

TEST(JsonMembers, ReadWhateverIsStored) {
  const struct {
    const char* stored;
    const char* text;
    int32_t small;
    int64_t large;
  } cases[] = {
      {"null", "", 0, 0},       {"true", "true", 1, 1},
      {"-2.5", "-2.5", -2, -2}, {"\"12 px\"", "12 px", 12, 12},
      {"[1]", "", 0, 0},        {"5000000000", "5000000000", 0, 5000000000},
      {"1e30", "1e+30", 0, 0},  {"18446744073709551615", "18446744073709551615", 0, 0},
  };
  for (const auto& [stored, text, small, large] : cases) {
    const Json::Value object = JsonOf(std::string("{\"a\": ") + stored + "}");
    EXPECT_EQ(std::tuple(MemberText(object, "a"), MemberInt(object, "a"), MemberInt64(object, "a")),
              std::tuple(text, small, large));
    EXPECT_TRUE(Member(object["a"], "b").isNull());
  }
}

TEST(PhoneNumbers, LoseOnlyAKnownCallingCode) {
  const std::pair<std::string, const char*> cases[] = {
      {"+8612", "12"},    {"abc+8612", "12"}, {"+1242555", "555"}, {"+1555", "555"},
      {"+1 242", " 242"}, {"+79", "9"},       {"+3809", "9"},      {"+86", "+86"},
      {"+1242", "+1242"}, {"+0123", "+0123"}, {"+2149", "+2149"},  {"0086", "0086"},
  };
  for (auto [number, stripped] : cases) {
    StripCallingCode(number);
    EXPECT_EQ(number, stripped);
  }
}

TEST(PhoneNumbers, MatchByDigitsAndAddressesByText) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"(+44) 20 79", "2079", true},    {"+86 138", "139", false},
      {"Ann@a.org", "ann@A.org", true}, {"ann@a.org", "bob@a.org", false},
      {"ann1@a.org", "1", false},       {"BANK", "bank", true},
      {"BANK", "SHOP", false},          {"", "", false},
  };
  for (const auto& [stored, asked, is_same] : cases) {
    PhoneNumberMap<int> map;
    map.Insert(stored, 1);
    EXPECT_EQ(map.Find(asked) != nullptr, is_same) << stored << " and " << asked;
  }
}

}  // namespace
}  // namespace qx::test
