#include "support/hosttest.h"

namespace qx::test {
namespace {

class Books : public HostTest {
 protected:
  Request Shelf(ByteView plist) {
    return NewRequest(22).Primary("book_plist", MakeFile("Purchases.plist", plist)).Param("Books/");
  }
};

TEST_F(Books, ListsEachBookBehindTheFolderAsGiven) {
  const Request request = Shelf(Plist(R"({"Books": [
      {"Name": "Café", "Path": "a/b.epub"}, "no book", {"Name": 5}, {"Path": "../c.pdf"}]})"));

  EXPECT_EQ(Package(request, 17), JsonOf(R"({"size": 3, "book_items": [
      {"book_name": "Café", "book_file_path": "Books/a/b.epub"}, {"book_name": "", "book_file_path": "Books/"},
      {"book_name": "", "book_file_path": "Books/.._/c.pdf"}]})"));
}

TEST_F(Books, TellsAnEmptyShelfFromAnUnreadableOne) {
  for (const auto& [plist, code] : {std::pair(Plist(R"({"Books": []})"), QX_OK),
                                    std::pair(Plist(R"({"Books": 1})"), QX_PLIST_PARSE_ERROR),
                                    std::pair(Bytes("no property list"), QX_PLIST_PARSE_ERROR)}) {
    const Outcome outcome = RunHandler(Shelf(plist));
    EXPECT_EQ(outcome.answer, code);
    EXPECT_EQ(outcome.result, JsonOf(R"({"book_items": null, "size": 0})"));
  }

  EXPECT_EQ(RunHandler(NewRequest(22).Param("Books/")).answer, QX_PARAM_ERROR);
  EXPECT_THAT(LogLines().back(), testing::EndsWith(" line, No primary file"));
}

}  // namespace
}  // namespace qx::test
