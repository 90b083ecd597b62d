// Reads the binary form: a header, the objects, a table of their offsets, and a trailer that finds the table.
#include <algorithm>
#include <bit>

#include "platform/plist/plistvalue.h"
#include "platform/unicode.h"

namespace qx {
namespace {

constexpr ByteView kHeader = "bplist0";
constexpr size_t kTrailerSize = 32;

// The high half of an object's first byte. The low half is a size.
enum Marker : uint8_t {
  kSimple = 0x0,
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAsciiString = 0x5,
  kUtf16String = 0x6,
  kUid = 0x8,
  kArray = 0xA,
  kSet = 0xC,
  kDictionary = 0xD,
};

// Every visit of an object costs this much and its bytes, a repeated visit as much as the first. A small
// file of shared references that would unfold into gigabytes runs out of budget instead.
constexpr uint64_t kCostPerObject = 16;
constexpr uint64_t kBaseBudget = uint64_t{64} << 20;
constexpr uint64_t kBudgetPerFileByte = 32;

PlistPointer ReadInteger(ByteReader& reader, size_t width) {
  // Sixteen bytes only ever hold an unsigned 64-bit value.
  if (width == 16 && reader.Skip(8)) width = 8;
  const auto value = reader.ReadBigEndian(width);
  return value ? MakePlistValue(static_cast<int64_t>(*value)) : nullptr;
}

std::optional<double> ReadReal(ByteReader& reader, size_t width) {
  const auto bits = width == 4 || width == 8 ? reader.ReadBigEndian(width) : std::nullopt;
  if (!bits) return std::nullopt;
  return width == 4 ? std::bit_cast<float>(static_cast<uint32_t>(*bits)) : std::bit_cast<double>(*bits);
}

PlistPointer ReadScalar(ByteReader& reader, uint8_t marker, uint8_t size) {
  if (marker == kSimple && size == 0) return MakePlistValue(PlistValue::Null{});
  if (marker == kSimple && (size == 8 || size == 9)) return MakePlistValue(size == 9);
  if (marker == kInteger) return ReadInteger(reader, size_t{1} << size);
  if (marker == kReal || marker == kDate) {
    const auto real = ReadReal(reader, size_t{1} << size);
    if (!real) return nullptr;
    return marker == kReal ? MakePlistValue(*real) : MakePlistValue(PlistValue::Date{*real});
  }
  const auto uid = marker == kUid ? reader.ReadBigEndian(size + 1) : std::nullopt;
  return uid && *uid <= UINT32_MAX ? MakePlistValue(PlistValue::Uid{static_cast<uint32_t>(*uid)}) : nullptr;
}

// A count of 15 or more follows the marker as an integer object.
std::optional<uint64_t> ReadCount(ByteReader& reader, uint8_t size) {
  if (size != 0xF) return size;
  const auto marker = reader.ReadByte();
  if (!marker || *marker >> 4 != kInteger) return std::nullopt;
  return reader.ReadBigEndian(size_t{1} << (*marker & 0xF));
}

std::string DecodeString(ByteView bytes, size_t unit_width) {
  std::u16string units;
  units.reserve(bytes.size() / unit_width);
  ByteReader reader(bytes);
  while (const auto unit = reader.ReadBigEndian(unit_width)) units += static_cast<char16_t>(*unit);
  return ToValidUtf8(units);
}

class BinaryPlistParser {
 public:
  explicit BinaryPlistParser(ByteView bytes)
      : bytes_(bytes), budget_(kBaseBudget + kBudgetPerFileByte * bytes.size()) {}

  PlistPointer Parse() {
    if (!bytes_.starts_with(kHeader) || bytes_.size() <= kHeader.size() + kTrailerSize) return nullptr;
    const size_t trailer_start = bytes_.size() - kTrailerSize;
    ByteReader trailer(bytes_.substr(trailer_start + 6));
    offset_width_ = *trailer.ReadByte();
    reference_width_ = *trailer.ReadByte();
    const uint64_t object_count = *trailer.ReadBigEndian(8);
    const uint64_t root = *trailer.ReadBigEndian(8);
    const uint64_t table_start = *trailer.ReadBigEndian(8);
    if (offset_width_ == 0 || reference_width_ == 0 || table_start > trailer_start ||
        object_count > (trailer_start - table_start) / offset_width_) {
      return nullptr;
    }
    offsets_ = bytes_.substr(table_start);
    bytes_ = bytes_.substr(0, table_start);
    objects_.resize(object_count);
    return Visit(root, 0);
  }

 private:
  struct Object {
    PlistPointer value;
    uint64_t cost = 0;
    int height = 0;  // levels below it
  };

  bool Spend(uint64_t cost) {
    if (cost > budget_) return false;
    budget_ -= cost;
    return true;
  }

  // A cycle needs no test of its own: it never finishes an object, and so runs into the depth limit.
  PlistPointer Visit(uint64_t index, int depth) {
    if (index >= objects_.size() || depth + objects_[index].height > kDeepestPlist) return nullptr;
    Object& object = objects_[index];
    const int deepest_before = deepest_;
    if (object.value) {
      if (!Spend(object.cost)) return nullptr;
    } else {
      const uint64_t budget_before = budget_;
      deepest_ = depth;
      object.value = Spend(kCostPerObject) ? ReadObject(index, depth) : nullptr;
      object.cost = budget_before - budget_;
      object.height = deepest_ - depth;
    }
    deepest_ = std::max(deepest_before, depth + object.height);
    return object.value;
  }

  PlistPointer ReadObject(uint64_t index, int depth) {
    const auto offset = ByteReader(offsets_.substr(index * offset_width_)).ReadBigEndian(offset_width_);
    ByteReader reader(bytes_);
    const auto first = offset && reader.Seek(*offset) ? reader.ReadByte() : std::nullopt;
    if (!first) return nullptr;
    const auto marker = static_cast<uint8_t>(*first >> 4);
    const auto size = static_cast<uint8_t>(*first & 0xF);
    const size_t item_width = ItemWidth(marker);
    if (item_width == 0) return ReadScalar(reader, marker, size);

    const auto count = ReadCount(reader, size);
    if (!count || *count > reader.remaining() / item_width) return nullptr;
    const ByteView items = *reader.ReadBytes(*count * item_width);
    if (!Spend(items.size())) return nullptr;
    if (marker == kData) return MakePlistValue(PlistValue::Data{Bytes(items)});
    if (marker == kAsciiString || marker == kUtf16String) {
      return MakePlistValue(DecodeString(items, item_width));
    }
    return ReadContainer(items, marker == kDictionary, depth);
  }

  // The bytes that one counted item takes; 0 for the objects that have no count.
  size_t ItemWidth(uint8_t marker) const {
    if (marker == kData || marker == kAsciiString) return 1;
    if (marker == kUtf16String) return 2;
    if (marker == kArray || marker == kSet) return reference_width_;
    return marker == kDictionary ? 2 * reference_width_ : 0;
  }

  // A dictionary lists the references of all its keys, then those of its values.
  PlistPointer ReadContainer(ByteView references, bool is_dictionary, int depth) {
    PlistValue::Array items;
    for (ByteReader reader(references); !reader.AtEnd();) {
      const auto reference = reader.ReadBigEndian(reference_width_);
      PlistPointer item = reference ? Visit(*reference, depth + 1) : nullptr;
      if (!item) return nullptr;
      items.push_back(std::move(item));
    }
    if (!is_dictionary) return MakePlistValue(std::move(items));

    PlistValue::Dictionary entries;
    const size_t count = items.size() / 2;
    for (size_t i = 0; i < count; ++i) {
      const auto* key = items[i]->As<std::string>();
      if (key == nullptr) return nullptr;
      entries.insert_or_assign(*key, std::move(items[count + i]));
    }
    return MakePlistValue(std::move(entries));
  }

  ByteView bytes_;
  ByteView offsets_;
  size_t offset_width_ = 0;
  size_t reference_width_ = 0;
  std::vector<Object> objects_;
  uint64_t budget_;
  int deepest_ = 0;  // the greatest depth reached inside the object being read
};

}  // namespace

PlistPointer ParseBinaryPlist(ByteView bytes) {
  return BinaryPlistParser(bytes).Parse();
}

}  // namespace qx
