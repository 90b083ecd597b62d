#include "media/books/iosibookdatapackage.h"

#include "common/files.h"
#include "common/json.h"
#include "job/packagerun.h"

namespace qx {
namespace {

constexpr std::string_view kBooksKey = "book_plist";

// The host ends the folder with a separator; none is added.
Json::Value ReadBook(const CPListDictionary& book, const std::string& folder) {
  Json::Value item;
  item["book_name"_key] = book.GetString("Name").value_or("");
  item["book_file_path"_key] = folder + ToSafeRelativePath(book.GetString("Path").value_or(""));
  return item;
}

}  // namespace

SdkResult IOSIBookDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  PackageRun run(record, callback, stop, "IOSIBookDataPackage");
  if (!run.Require(record.primary_files.contains(kBooksKey), "No primary file") ||
      !run.Require(!record.additional_param.empty(), "No backup path.")) {
    return run.result();
  }

  const CPListArray books = CPListDictionary(record.PrimaryFile(kBooksKey)).GetArray("Books");
  if (!books) {
    LogAt(LogLevel::Error, "parse plist error.");
    run.Fail(SdkResult::PlistParseError);
  }

  Json::Value result;
  Json::Value& items = result["book_items"];
  for (int32_t index = 0; index < books.GetCount(); ++index) {
    if (run.ShouldStop()) return SdkResult::Ok;
    if (const CPListDictionary book = books.GetDictionary(index)) {
      items.append(ReadBook(book, record.additional_param));
    }
  }
  result["size"] = items.size();
  return run.Deliver(ResultKind::Books, result);
}

}  // namespace qx
