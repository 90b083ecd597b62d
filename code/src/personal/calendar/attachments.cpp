#include "personal/calendar/attachments.h"

#include <algorithm>
#include <numeric>
#include <optional>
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
// that contains its name, in either case. The names form one automaton that reads each path once, and the
// paths are read shortest first, so the first path that holds a name is its file. Names and paths may be
// long, and a backup has some 100,000 paths: the cost stays in step with their length.
class FileFinder {
 public:
  // Answers the handle by which to ask for the name's file. The empty name never finds one. All names come
  // before the search.
  size_t AddName(std::string_view name) {
    size_t node = kRoot;
    for (const char byte : name) {
      const char lower = LowerAscii(byte);
      const auto [edge, is_new] = children_.try_emplace(Edge(node, lower), nodes_.size());
      if (is_new) nodes_.push_back({.parent = node, .byte = lower, .depth = nodes_[node].depth + 1});
      node = edge->second;
    }
    nodes_[node].ends_name = node != kRoot;
    return node;
  }

  // Polls the stop once for each path, and leaves the rest unread when it is raised.
  void Search(const std::vector<ManifestFile>& files, JobRun& run) {
    Link();
    std::vector<std::pair<size_t, const ManifestFile*>> by_length;
    by_length.reserve(files.size());
    for (const ManifestFile& file : files) by_length.emplace_back(CountCharacters(file.relative_path), &file);
    std::ranges::stable_sort(by_length, {}, &std::pair<size_t, const ManifestFile*>::first);
    for (const auto& [length, file] : by_length) {
      if (run.ShouldStop()) return;
      Read(*file);
    }
  }

  // Empty when no path contains the name.
  const std::string& FileId(size_t handle) const {
    static const std::string kNone;
    const ManifestFile* file = nodes_[handle].file;
    return file != nullptr ? file->file_id : kNone;
  }

 private:
  static constexpr size_t kRoot = 0;
  static constexpr size_t kNoNode = SIZE_MAX;

  // A node stands for the text on the way to it from the root.
  struct Node {
    size_t parent = kRoot;
    char byte = 0;
    size_t depth = 0;
    bool ends_name = false;
    size_t fallback = kRoot;        // the longest shorter end of the node's text that is a node too
    size_t shorter_name = kNoNode;  // the longest shorter end of its text that is a name
    const ManifestFile* file = nullptr;
  };

  static char LowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
  }
  static size_t Edge(size_t node, char byte) { return node << 8 | static_cast<uint8_t>(byte); }
  static size_t CountCharacters(std::string_view utf8) {
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
  }

  // Where reading `byte` leads from `node`: the node for its text and the byte, or else for the longest end
  // of that text which is a node.
  size_t Advance(size_t node, char byte) const {
    while (true) {
      if (const size_t* child = FindIn(children_, Edge(node, byte))) return *child;
      if (node == kRoot) return kRoot;
      node = nodes_[node].fallback;
    }
  }

  // A node's links lead to shallower nodes, so the nodes are linked in order of depth.
  void Link() {
    std::vector<size_t> by_depth(nodes_.size());
    std::iota(by_depth.begin(), by_depth.end(), kRoot);
    std::ranges::stable_sort(by_depth, {}, [this](size_t node) { return nodes_[node].depth; });
    for (const size_t node : by_depth) {
      Node& linked = nodes_[node];
      if (linked.depth < 2) continue;  // The root, and the nodes of one byte, fall back to the root.
      linked.fallback = Advance(nodes_[linked.parent].fallback, linked.byte);
      const Node& fallback = nodes_[linked.fallback];
      linked.shorter_name = fallback.ends_name ? linked.fallback : fallback.shorter_name;
    }
  }

  // A name that an earlier path holds has found its file, and so have the shorter names that end it.
  void Read(const ManifestFile& file) {
    size_t node = kRoot;
    for (const char byte : file.relative_path) {
      node = Advance(node, LowerAscii(byte));
      for (size_t name = nodes_[node].ends_name ? node : nodes_[node].shorter_name;
           name != kNoNode && nodes_[name].file == nullptr; name = nodes_[name].shorter_name) {
        nodes_[name].file = &file;
      }
    }
  }

  std::vector<Node> nodes_{1};
  std::unordered_map<size_t, size_t> children_;
};

struct Attachment {
  int64_t event;
  std::string name;
  size_t handle;
};

}  // namespace

ById<Json::Value> GetCalendarAttachments(JobRun& run, SqliteDatabase& calendar, AttachmentNames names,
                                         const BackupFiles* files) {
  FileFinder finder;
  std::vector<Attachment> attachments;
  SqliteStatement rows =
      QuerySideTable(calendar, names == AttachmentNames::InFileTable ? kFileTableQuery : kOwnRowQuery);
  while (rows.Next()) {
    attachments.push_back({rows.ColumnInt64(0), rows.ColumnText(1), finder.AddName(rows.ColumnTextView(1))});
  }
  std::optional<std::vector<ManifestFile>> backup_files;
  if (files != nullptr && !attachments.empty() && files->manifest.handle() != nullptr) {
    backup_files = SearchManifest(files->manifest, {.files_only = true});
    if (backup_files) finder.Search(*backup_files, run);
  }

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
