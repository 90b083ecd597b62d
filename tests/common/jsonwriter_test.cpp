#include "common/jsonwriter.h"

#include <gtest/gtest.h>

#include "common/json.h"

namespace qx::test {
namespace {

TEST(JsonArrayWriter, GivesTheSameTextAsTheWholeArray) {
  Json::Value nested;
  ASSERT_EQ(
      ParseJson(R"({"text": "two\nlines", "short": [1, 2], "deep": {"list": [{"a": {}}, []]}})", nested), 0);
  Json::Value odd;
  odd["stray"] = "\xE4 byte";
  odd["long"] = JsonArray({std::string(5000, 'x'), "y"});

  Json::Value array(Json::arrayValue);
  EXPECT_EQ(JsonArrayWriter().Finish(), JsonToString(array));
  JsonArrayWriter writer;
  for (const Json::Value& record : {nested, odd, nested}) writer.Append(array.append(record));
  EXPECT_EQ(std::move(writer).Finish(), JsonToString(array));
}

}  // namespace
}  // namespace qx::test
