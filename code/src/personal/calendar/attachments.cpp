#include "personal/calendar/attachments.h"

#include <algorithm>
#include <vector>

#include "common/json.h"
#include "common/lookup.h"
#include "common/manifest.h"
#include "common/text.h"
#include "personal/mediatype.h"

namespace qx::calendar {
namespace {

constexpr const char* kOwnRowQuery = "SELECT owner_id, filename FROM Attachment";
constexpr const char* kFileTableQuery = R"(
    SELECT Attachment.owner_id, AttachmentFile.filename
    FROM Attachment CROSS JOIN AttachmentFile ON AttachmentFile.ROWID = Attachment.file_id)";

// The calendar does not say where it put a file, so the file is taken to be the one with the shortest path
// that contains its name, in either case. The names form a trie, and one pass over the manifest serves all.
class FileFinder {
 public:
  // Answers the handle by which to ask for the name's file. The empty name never finds one.
  size_t AddName(std::string_view name) {
    size_t node = kRoot;
    for (const char byte : ToLowerAscii(name)) {
      node = children_.try_emplace(Edge(node, byte), nodes_.size()).first->second;
      if (node == nodes_.size()) nodes_.emplace_back();
    }
    nodes_[node].ends_name = true;
    return node;
  }

  void Offer(const ManifestFile& file) {
    const std::string path = ToLowerAscii(file.relative_path);
    const size_t length = CountCharacters(path);
    for (size_t start = 0; start < path.size(); ++start) {
      size_t at = kRoot;
      for (const char byte : std::string_view(path).substr(start)) {
        const size_t* child = FindIn(children_, Edge(at, byte));
        if (child == nullptr) break;
        at = *child;
        if (nodes_[at].ends_name && length < nodes_[at].path_length) {
          nodes_[at] = {true, length, file.file_id};
        }
      }
    }
  }

  // Empty when no path contains the name.
  const std::string& FileId(size_t handle) const { return nodes_[handle].file_id; }

 private:
  static constexpr size_t kRoot = 0;

  struct Node {
    bool ends_name = false;
    size_t path_length = SIZE_MAX;
    std::string file_id;
  };

  static size_t Edge(size_t node, char byte) { return node << 8 | static_cast<uint8_t>(byte); }
  static size_t CountCharacters(std::string_view utf8) {
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
  }

  std::vector<Node> nodes_{1};
  std::unordered_map<size_t, size_t> children_;
};

struct Attachment {
  int64_t event;
  std::string name;
  size_t handle;
};

void OfferBackupFiles(SqliteDatabase& manifest, FileFinder& finder) {
  if (manifest.handle() == nullptr) return;
  if (const auto files = SearchManifest(manifest, {.files_only = true})) {
    for (const ManifestFile& file : *files) finder.Offer(file);
  }
}

}  // namespace

ById<Json::Value> GetCalendarAttachments(SqliteDatabase& calendar, AttachmentNames names,
                                         const BackupFiles* files) {
  FileFinder finder;
  std::vector<Attachment> attachments;
  SqliteStatement rows =
      QuerySideTable(calendar, names == AttachmentNames::InFileTable ? kFileTableQuery : kOwnRowQuery);
  while (rows.Next()) {
    attachments.push_back({rows.ColumnInt64(0), rows.ColumnText(1), finder.AddName(rows.ColumnTextView(1))});
  }
  if (files != nullptr && !attachments.empty()) OfferBackupFiles(files->manifest, finder);

  ById<Json::Value> by_event;
  for (const Attachment& attachment : attachments) {
    Json::Value& object = by_event[attachment.event].append(Json::objectValue);
    object["file_name"_key] = attachment.name;
    if (files == nullptr) continue;
    if (const std::string& id = finder.FileId(attachment.handle); !id.empty()) {
      object["file_path"_key] = files->backup.PathOfId(id);
    }
    if (const auto type = MediaTypeOfName(attachment.name)) object["media_type"_key] = *type;
  }
  return by_event;
}

}  // namespace qx::calendar
