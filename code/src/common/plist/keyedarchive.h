// Keyed archives: property lists in which every object stands once in the array "$objects", and refers to
// the others by their index there, a UID. Index 0 is the archive's null.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/plist/propertylist.h"

namespace qx {

// The index of the root object, or -1.
int32_t GetKeyedArchiveRootIndex(const CPListDictionary& archive);

// From each key of the archived dictionary at `index` to the index of its value. The first of equal keys
// wins, a key that is no string ends the reading, and a value that is no UID maps to 0.
std::unordered_map<std::string, int32_t> DecodeKeyedArchiveDictionary(const CPListArray& objects,
                                                                      uint32_t index);

// One entry of "$objects". A reference that is missing, null or out of range gives a false object, from
// which everything reads as absent: `thread.Follow("photo").Follow("url").TextOf("NS.relative")`.
class ArchivedObject {
 public:
  ArchivedObject() = default;
  ArchivedObject(CPListArray objects, uint32_t index);

  explicit operator bool() const { return static_cast<bool>(value_); }
  uint32_t index() const { return index_; }

  // The object itself, for a string, number, boolean or data that is stored as an object of its own.
  const CPListValue& value() const { return value_; }
  bool IsDictionary() const { return value_.AsDictionary().IsValid(); }
  std::string Text() const { return value_.AsString().value_or(""); }

  // A field that is stored inline.
  CPListValue Field(const std::string& key) const { return value_.AsDictionary().Get(key); }
  // The object that a field refers to.
  ArchivedObject Follow(const std::string& key) const { return {objects_, Field(key).AsUID().value_or(0)}; }
  std::string TextOf(const std::string& key) const { return Follow(key).Text(); }

  // Of an archived array or set, in order; one that is no reference is a false object.
  std::vector<ArchivedObject> Elements() const;
  // Of an archived dictionary.
  std::unordered_map<std::string, ArchivedObject> Entries() const;

 private:
  CPListArray objects_;
  uint32_t index_ = 0;
  CPListValue value_;
};

class KeyedArchive {
 public:
  KeyedArchive() = default;
  explicit KeyedArchive(const CPListDictionary& list)
      : objects_(list.GetArray("$objects")), root_index_(GetKeyedArchiveRootIndex(list)) {}

  // False for an unreadable archive.
  const CPListArray& objects() const { return objects_; }

  ArchivedObject At(uint32_t index) const { return {objects_, index}; }
  ArchivedObject Root() const { return root_index_ < 0 ? ArchivedObject() : At(root_index_); }

 private:
  CPListArray objects_;
  int32_t root_index_ = -1;
};

}  // namespace qx
