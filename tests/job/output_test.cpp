#include "chat/messagechunkfile.h"
#include "common/json.h"
#include "job/staging.h"
#include "job/storage.h"
#include "support/hosttest.h"

namespace qx::test {
namespace {

class Output : public HostTest {
 protected:
  Json::Value WriteChunks(ChunkFormat format, int count) {
    ChunkWriter writer(output_, std::move(format));
    for (int i = 1; i <= count; ++i) writer.Add(i);
    Json::Value owner;
    writer.FinishInto(owner, "files");
    return owner["files"];
  }

  OutputFolder output_{temp()};
};

TEST_F(Output, NumbersTheFilesOfAChatOnlyWhenItFillsOne) {
  EXPECT_EQ(WriteChunks(MessageChunkFile("", "none"), 0), Json::Value());
  EXPECT_THAT(FileNames(WriteChunks(MessageChunkFile("kik", "1"), 9999)), ElementsAre("kikmessages_1.json"));
  EXPECT_THAT(FileNames(WriteChunks(MessageChunkFile("", "2"), 10000)), ElementsAre("messages_2_1.json"));

  const Json::Value files = WriteChunks(MessageChunkFile("", "3"), 10001);
  EXPECT_THAT(FileNames(files), ElementsAre("messages_3_1.json", "messages_3_2.json"));
  EXPECT_EQ(FileBytes(files[1].asString()),
            kTextHasCrLf ? "{\r\n   \"messages\" : [ 10001 ]\r\n}" : "{\n   \"messages\" : [ 10001 ]\n}");
}

TEST_F(Output, AChunkThatCannotBeWrittenIsNotListedAndTheRestAre) {
  BlockOutput("c_2.json");

  const Json::Value files = WriteChunks({2, AlwaysNumbered("c")}, 5);

  EXPECT_EQ(ReadChunks(files), JsonOf("[1, 2, 5]"));
  EXPECT_THAT(FileNames(files), ElementsAre("c_1.json", "c_3.json"));
  EXPECT_TRUE(output_.lost_records());
  EXPECT_THAT(LogText(), HasSubstr("Fail to write file " + TempPath("c_2.json")));
}

TEST_F(Output, DifferentContentsNeverShareAFile) {
  StagingArea staging;
  staging.CopyDatabaseToFolder(temp(), MakeFile("staged.jpg", "source"));

  EXPECT_EQ(output_.WriteExtract("Ann.vcf", "one"), TempPath("Ann.vcf"));
  EXPECT_EQ(output_.WriteExtract("Ann.vcf", "two"), TempPath("Ann(2).vcf"));
  EXPECT_EQ(output_.WriteExtract("ANN.vcf", "three"), TempPath("ANN(3).vcf"));
  EXPECT_EQ(output_.WriteExtract("Ann(2).vcf", "four"), TempPath("Ann(2)(2).vcf"));
  EXPECT_EQ(output_.WriteExtract("Ann.vcf", "two"), TempPath("Ann(2).vcf"));
  EXPECT_EQ(output_.WriteExtract("staged.jpg", "five"), TempPath("staged(2).jpg"));
  EXPECT_EQ(FileBytes(TempPath("Ann.vcf")) + FileBytes(TempPath("Ann(2).vcf")), "onetwo");
}

TEST_F(Output, StoredNamesStayInsideTheFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"../../x.json", ".._.._x.json"},
      {"C:\\x", "C__x"},
      {"..", ".._"},
      {"nul.vcf", "_nul.vcf"},
      {"COM1", "_COM1"},
      {std::string("a\0b", 3), "a_b"},
      {"Zoë.vcf", "Zoë.vcf"},
      {"\xFF.vcf", "\uFFFD.vcf"},
      {std::string(999, 'a') + ".vcf", std::string(156, 'a') + ".vcf"},
  };
  for (const auto& [stored, name] : cases) {
    EXPECT_EQ(output_.WriteExtract(stored, "bytes"), TempPath(name));
    EXPECT_EQ(FileBytes(TempPath(name)), "bytes");
  }
}

TEST_F(Output, AStorageKeepsItsRecordsForAnotherTry) {
  struct Record {
    int id;
    Json::Value ToJson() const { return id; }
  };
  std::map<int, Record> pending = {{2, {2}}, {1, {1}}};
  NumberedFiles files(output_, "s_", "Storage::Save");
  BlockOutput("s_0.json");
  BlockOutput("s_1.json");

  EXPECT_FALSE(files.Save(pending, Attempt::MayRetry));
  EXPECT_THAT(LogLines().back(), testing::StartsWith("2 [Storage::Save]("));
  std::filesystem::remove(NativePath(TempPath("s_0.json")));
  EXPECT_EQ(files.Save(pending, Attempt::MayRetry), TempPath("s_0.json"));
  EXPECT_EQ(ReadJsonFile(TempPath("s_0.json")), JsonOf("[1, 2]"));
  EXPECT_FALSE(output_.lost_records());

  pending = {{3, {3}}};
  EXPECT_FALSE(files.Save(pending, Attempt::Last));
  EXPECT_TRUE(output_.lost_records());
  EXPECT_EQ(files.Save(pending, Attempt::Last), TempPath("s_2.json"));
}

TEST_F(Output, AStorageAddsNoSecondSeparatorToTheFolder) {
  struct Record {
    Json::Value ToJson() const { return 1; }
  };
  std::map<int, Record> pending = {{1, {}}};
  const std::string folder = temp() + kPathSeparator;
  OutputFolder output(folder);

  EXPECT_EQ(NumberedFiles(output, "s_", "Storage::Save").Save(pending, Attempt::Last), TempPath("s_0.json"));
  // Windows takes either separator.
  OutputFolder forward(temp() + "/");
  EXPECT_EQ(NumberedFiles(forward, "t_", "Storage::Save").Save(pending, Attempt::Last), temp() + "/t_0.json");
  // The other files keep the form that their hosts know.
  EXPECT_EQ(output.WriteExtract("a.vcf", "card"), folder + kPathSeparator + "a.vcf");
}

TEST_F(Output, ABlobThatCannotPassThroughItsFileCountsAsLost) {
  EXPECT_EQ(output_.ReadPlistBlob("a.plist", Plist(R"({"n": 1})")).GetInt("n"), 1);
  EXPECT_EQ(output_.ReadPlistBlob("a.plist", Plist(R"({"n": 2})")).GetInt("n"), 2);
  EXPECT_FALSE(output_.lost_records());

  BlockOutput("a.plist");
  EXPECT_FALSE(output_.ReadPlistBlob("a.plist", Plist(R"({"n": 3})")));
  EXPECT_TRUE(output_.lost_records());
}

}  // namespace
}  // namespace qx::test
