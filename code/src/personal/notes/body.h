// The body of an iCloud-era note: a compressed protocol buffer, whose text holds a placeholder for each
// attachment and table. Its schema is not published and has changed, so it is read by its shape.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/bytereader.h"

namespace qx::notes {

constexpr size_t kLargestBody = size_t{256} * 1024 * 1024;
constexpr size_t kIdentifierLength = 36;

struct ContentItem {
  enum class Kind { Text, Attachment, Table };
  Kind kind;
  std::string data;  // the text, or the identifier of an object of the store

  bool operator==(const ContentItem&) const = default;
};

// Nothing unless the blob is a whole zlib or gzip stream of at most `limit` bytes.
std::optional<Bytes> InflateNoteData(ByteView blob, size_t limit = kLargestBody);

// In the order of the text. Empty when the body is malformed.
std::vector<ContentItem> ParseNoteBody(ByteView body);

// The first position, from `from` on, of bytes that have the length and the dashes of a UUID; else npos.
size_t FindIdentifier(ByteView bytes, size_t from);

}  // namespace qx::notes
