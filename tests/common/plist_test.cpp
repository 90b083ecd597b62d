#include "common/plist/keyedarchive.h"
#include "platform/plist/plistvalue.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

class PropertyList : public HostTest {
 protected:
  CPListDictionary Read(ByteView bytes) { return CPListDictionary(MakeFile("list.plist", bytes)); }

  static Bytes FromPlistlib(const std::string& form) {
    return FileBytes(QX_BUILD_FOLDER "/fixtures/everytype." + form + ".plist");
  }
};

void ExpectEveryType(const CPListDictionary& list) {
  EXPECT_EQ(list.GetString("ascii"), "plain <&> text, longer than fifteen");
  EXPECT_EQ(list.GetString("wide"), "Zoë 世界 😀");
  EXPECT_EQ(list.GetString("blank"), " ");
  EXPECT_EQ(list.GetString("empty"), "");
  EXPECT_EQ(list.GetInt("negative"), -2);
  EXPECT_EQ(list.Get("large").AsInt64(), (int64_t{1} << 40) + 5);
  EXPECT_EQ(list.GetInt("large"), 5);
  EXPECT_EQ(list.Get("huge").AsInt64(), -1);
  EXPECT_EQ(list.Get("real").AsReal(), 2.75);
  EXPECT_EQ(list.GetInt("real"), 2);
  EXPECT_EQ(list.Get("small").AsReal(), 7.0);
  EXPECT_EQ(list.Get("yes").AsBool(), true);
  EXPECT_EQ(list.Get("no").AsBool(), false);
  EXPECT_EQ(list.Get("data").AsData().value_or("").find('\xFF'), 255);
  EXPECT_EQ(list.GetUID("uid"), 70000);
  EXPECT_THAT(WritePlistToXml(list.Get("date")), HasSubstr("<date>2023-07-04T18:05:09Z</date>"));

  const CPListArray array = list.GetArray("array");
  EXPECT_EQ(array.GetString(0), "first");
  EXPECT_EQ(array.GetDictionary(1).GetInt("inner"), 1);
  EXPECT_EQ(array.Get(301).AsInt(), 299);
  EXPECT_FALSE(array.Get(-1) || array.Get(302) || array.GetDictionary(0));
  EXPECT_FALSE(list.GetString("small") || list.GetInt("yes") || list.GetUID("small") ||
               list.GetArray("missing"));
}

// A binary list of the given objects, with references of one byte. Its root is {"k": the first of them},
// which has the index 2.
Bytes BinaryList(std::vector<Bytes> objects) {
  objects.insert(objects.begin(), {"\xD1\x01\x02", "\x51k"});
  const auto two_bytes = [](size_t number) {
    return Bytes{static_cast<char>(number >> 8), static_cast<char>(number)};
  };
  Bytes bytes = "bplist00", offsets;
  for (const Bytes& object : objects) {
    offsets += two_bytes(bytes.size());
    bytes += object;
  }
  const Bytes zeros(6, '\0');
  return bytes + offsets + zeros + "\x02\x01" + zeros + two_bytes(objects.size()) + zeros + two_bytes(0) +
         zeros + two_bytes(bytes.size());
}

// Arrays that each hold the next `width` times.
Bytes NestedArrays(int depth, int width) {
  std::vector<Bytes> objects;
  for (int i = 0; i < depth; ++i)
    objects.push_back(static_cast<char>(0xA0 + width) + Bytes(width, static_cast<char>(i + 3)));
  objects.emplace_back("\x09");
  return BinaryList(objects);
}

TEST_F(PropertyList, ReadsWhatPlistlibWroteAndWhatItWritesItself) {
  for (const char* form : {"binary", "xml"}) {
    SCOPED_TRACE(form);
    const CPListDictionary list = Read(FromPlistlib(form));
    ExpectEveryType(list);
    ExpectEveryType(Read(WritePlistToXml(list.value())));
  }
}

TEST_F(PropertyList, AHostileListIsAnEmptyDictionary) {
  ASSERT_TRUE(Read(NestedArrays(10, 2)).was_read());
  ASSERT_TRUE(Read(NestedArrays(100, 1)).was_read());
  std::string deep_xml = "<plist><dict><key>k</key>";
  for (int i = 0; i < 100000; ++i) deep_xml += "<array>";
  for (int i = 0; i < 100000; ++i) deep_xml += "</array>";

  const std::pair<const char*, Bytes> cases[] = {
      {"cyclic", BinaryList({"\xA2\x02\x02"})},
      {"too deep", NestedArrays(200, 1)},
      {"expands without bound", NestedArrays(60, 2)},
      {"count beyond the file", BinaryList({"\x6F\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
      {"reference beyond the table", BinaryList({"\xA1\x09"})},
      {"key is no string", BinaryList({"\xD1\x03\x03", "\x09"})},
      {"XML too deep", deep_xml + "</dict></plist>"},
      {"key without value", "<plist><dict><key>k</key></dict></plist>"},
      {"root is no dictionary", Plist("[1]")},
      {"empty", ""},
  };
  for (const auto& [fault, bytes] : cases) {
    const CPListDictionary list = Read(bytes);
    EXPECT_TRUE(list.IsValid() && !list.was_read() && !list.Get("k")) << fault;
  }
}

TEST_F(PropertyList, IsUnreadableWhereverItIsCut) {
  for (const Bytes& bytes : {FromPlistlib("binary"), FromPlistlib("xml")}) {
    for (size_t size = 0; size + 2 < bytes.size(); size += 7)
      EXPECT_FALSE(ParsePlist(bytes.substr(0, size))) << size;
  }
}

TEST_F(PropertyList, AnArchiveIsWalkedByItsReferences) {
  const ArchivedObject root = KeyedArchive(Read(Archive(R"({
      "photo": {"url": {"NS.relative": "https://example.org/a"}}, "isGroup": true, "none": null,
      "count": {"$object": 3}, "users": ["Ann", 5, "Bob"], "info": {"$dictionary": {"title": "Trip"}}})")))
                                  .Root();

  EXPECT_EQ(root.Follow("photo").Follow("url").TextOf("NS.relative"), "https://example.org/a");
  EXPECT_EQ(root.Field("isGroup").AsBool(), true);
  EXPECT_EQ(root.Follow("count").value().AsInt(), 3);
  EXPECT_FALSE(root.Follow("none") || root.Follow("isGroup") || root.Follow("missing").Follow("further"));
  EXPECT_EQ(root.Follow("info").Entries().at("title").Text(), "Trip");
  const auto users = root.Follow("users").Elements();
  ASSERT_EQ(users.size(), 3);
  EXPECT_EQ(users[0].Text() + users[1].Text() + users[2].Text(), "AnnBob");
}

TEST_F(PropertyList, AnOddArchiveGivesWhatComesBeforeTheOddity) {
  const CPListDictionary list = Read(Plist(R"({"$top": {"root": 1}, "$objects": ["$null",
      {"NS.keys": [{"$uid": 2}, {"$uid": 2}, {"$uid": 3}, {"$uid": 4}, {"$uid": 5}],
       "NS.objects": [{"$uid": 7}, {"$uid": 8}, 9, {"$uid": 1}, {"$uid": 1}]}, "a", "b", 4, "c"]})"));

  EXPECT_EQ(GetKeyedArchiveRootIndex(list), -1);
  EXPECT_THAT(DecodeKeyedArchiveDictionary(list.GetArray("$objects"), 1),
              UnorderedElementsAre(testing::Pair("a", 7), testing::Pair("b", 0)));
  EXPECT_THAT(DecodeKeyedArchiveDictionary(list.GetArray("$objects"), 2), IsEmpty());
}

}  // namespace
}  // namespace qx::test
