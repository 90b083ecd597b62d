#include "chat/wechat/identity.h"

#include <algorithm>

#include "chat/wechat/loglines.h"
#include "common/digest.h"
#include "common/plist/propertylist.h"

namespace qx::wechat {
namespace {

struct Setting {
  std::string Identity::*text;
  std::string_view store_key;
  int archive_index;  // in "$objects"
};

constexpr Setting kSettings[] = {
    {&Identity::wx_id, "86", 2},
    {&Identity::wx_name, "88", 3},
    {&Identity::phone, "91", 5},
};

constexpr size_t kStoreHeaderSize = 4;

void ReadSettingsFile(JobRun& run, const std::string& path, Identity& identity) {
  if (run.ShouldStop("ParseMmsetArchWxidFile")) return;
  const std::optional<Bytes> bytes = ReadFile(path);
  if (bytes && ParseMmsetArchWxidFile(*bytes, identity)) return;
  Log(LogLevel::Warning, "fali parse mmseting.archive.{wxid} file %s, at function : %s line : %d\n", path,
      "SearchUserInfo", SourceLine().line());
}

// Every account that has signed in on the phone has a settings file, whose extension is its user name.
SdkResult SearchUserInfo(JobRun& run, const AccountFiles& files, Identity& identity) {
  std::vector<ManifestFile> found;
  const SdkResult code = files.Search(
      "SearchUserInfo", {.path_like = "Documents/MMappedKV/mmsetting.archive._%", .files_only = true}, found);
  for (const auto& [file_id, relative_path] : found) {
    if (run.ShouldStop("SearchUserInfo")) break;
    if (Md5Hex(relative_path.substr(relative_path.rfind('.') + 1)) != files.id()) continue;
    ReadSettingsFile(run, files.PathOfId(file_id), identity);
    break;
  }
  return code;
}

}  // namespace

Identity ReadIdentity(JobRun& run, const AccountFiles& files, const std::string& archive_path) {
  Identity identity;
  if (archive_path.empty()) {
    LogErrorCode(SearchUserInfo(run, files, identity));
    return identity;
  }
  const CPListArray objects = CPListDictionary(archive_path).GetArray("$objects");
  for (const Setting& setting : kSettings) {
    identity.*setting.text = objects.GetString(setting.archive_index).value_or("");
  }
  return identity;
}

bool ParseMmsetArchWxidFile(ByteView bytes, Identity& identity) {
  ByteReader reader(bytes);
  if (!reader.Skip(kStoreHeaderSize) || !reader.ReadVarint()) return true;

  for (size_t found = 0; !reader.AtEnd();) {
    const std::optional<ByteView> key = reader.ReadLengthPrefixed();
    if (!key) return false;
    // The file is padded with zeros, which read as an empty key.
    if (key->empty() || found == std::size(kSettings)) break;

    const Setting* setting = std::ranges::find(kSettings, *key, &Setting::store_key);
    if (setting == std::end(kSettings)) {
      if (!reader.ReadLengthPrefixed()) break;
      continue;
    }
    // The length of the value, and within the value that of the text.
    const std::optional<ByteView> text = reader.ReadVarint() ? reader.ReadLengthPrefixed() : std::nullopt;
    if (!text) return false;
    identity.*setting->text = *text;
    ++found;
  }
  return true;
}

}  // namespace qx::wechat
