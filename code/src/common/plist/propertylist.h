// Property lists, binary or XML. These wrappers are the only callers of the CoreFoundation table.
//
// Every wrapper keeps the list that it came from alive. One for a missing key, an index out of range or a
// value of another type is false and holds nothing, so lookups can be chained without a test at each step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/bytereader.h"

namespace qx {

class CFObjectHandleKeeper;
class CPListArray;
class CPListDictionary;

class CPListValue {
 public:
  CPListValue() = default;

  explicit operator bool() const { return ref_ != nullptr; }

  // Nothing when the value is of another type. Integers and reals are one type, and convert even with loss.
  std::optional<std::string> AsString() const;
  std::optional<int32_t> AsInt() const;
  std::optional<int64_t> AsInt64() const;
  std::optional<double> AsReal() const;
  std::optional<bool> AsBool() const;
  std::optional<Bytes> AsData() const;
  // An index into the "$objects" of a keyed archive.
  std::optional<uint32_t> AsUID() const;
  CPListArray AsArray() const;
  CPListDictionary AsDictionary() const;

 private:
  friend class CPListArray;
  friend class CPListDictionary;
  friend std::string WritePlistToXml(const CPListValue& value);

  CPListValue(std::shared_ptr<const CFObjectHandleKeeper> list, const void* ref)
      : list_(std::move(list)), ref_(ref) {}

  bool HasType(uintptr_t type_id) const;
  template <typename Number>
  std::optional<Number> AsNumber(intptr_t number_type) const;

  std::shared_ptr<const CFObjectHandleKeeper> list_;
  const void* ref_ = nullptr;
};

class CPListArray {
 public:
  CPListArray() = default;

  explicit operator bool() const { return static_cast<bool>(self_); }
  const CPListValue& value() const { return self_; }

  int32_t GetCount() const;
  CPListValue Get(int64_t index) const;
  CPListDictionary GetDictionary(int64_t index) const;
  std::optional<uint32_t> GetUID(int64_t index) const { return Get(index).AsUID(); }
  std::optional<std::string> GetString(int64_t index) const { return Get(index).AsString(); }

 private:
  friend class CPListValue;
  explicit CPListArray(CPListValue self) : self_(std::move(self)) {}

  CPListValue self_;
};

class CPListDictionary {
 public:
  CPListDictionary() = default;

  // Reads a file. One that is missing or unreadable, or whose root is no dictionary, gives a valid
  // dictionary without entries; only `was_read` tells the difference.
  explicit CPListDictionary(const std::string& path);

  bool IsValid() const { return static_cast<bool>(self_); }
  explicit operator bool() const { return IsValid(); }
  bool was_read() const { return was_read_; }
  const CPListValue& value() const { return self_; }

  CPListValue Get(const std::string& key) const;
  CPListArray GetArray(const std::string& key) const { return Get(key).AsArray(); }
  CPListDictionary GetDictionary(const std::string& key) const { return Get(key).AsDictionary(); }
  std::optional<int32_t> GetInt(const std::string& key) const { return Get(key).AsInt(); }
  std::optional<uint32_t> GetUID(const std::string& key) const { return Get(key).AsUID(); }
  std::optional<std::string> GetString(const std::string& key) const { return Get(key).AsString(); }

 private:
  friend class CPListValue;
  explicit CPListDictionary(CPListValue self) : self_(std::move(self)), was_read_(true) {}

  CPListValue self_;
  bool was_read_ = false;
};

// The value as an XML property list; empty when it holds nothing.
std::string WritePlistToXml(const CPListValue& value);

}  // namespace qx
