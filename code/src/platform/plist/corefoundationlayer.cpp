// Our own stand-in for the part of CoreFoundation that the table names. As with Apple's library, a caller
// tests an object's type before it calls a function of that type, and releases only what it created or
// copied. The table has no way to retain, so every such object has exactly one owner.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/filesystem.h"
#include "platform/plist/corefoundation.h"
#include "platform/plist/plistvalue.h"
#include "platform/unicode.h"

namespace qx {
namespace {

// Reads a file whole when it is opened, or collects what is written. `bytes` is there while it is open.
struct Stream final : PlistObject {
  std::string path;
  mutable std::optional<Bytes> bytes;
};

CFTypeRef ToRef(const PlistObject* object) {
  return object;
}

const PlistValue& ValueOf(CFTypeRef ref) {
  return static_cast<const PlistValue&>(*static_cast<const PlistObject*>(ref));
}

const Stream& StreamOf(CFTypeRef ref) {
  return static_cast<const Stream&>(*static_cast<const PlistObject*>(ref));
}

template <typename T>
const T& ContentOf(CFTypeRef ref) {
  return std::get<T>(ValueOf(ref).content);
}

template <typename T>
CFTypeRef Create(T&& content) {
  return ToRef(new PlistValue(std::in_place, std::forward<T>(content)));
}

// Integers and reals are one type, the number.
CFTypeID TypeIdOf(const PlistValue::Content& content) {
  return std::holds_alternative<double>(content) ? TypeIdOf(int64_t{}) : content.index() + 1;
}

int64_t ToInteger(double real) {
  constexpr double kLimit = 0x1p63;
  if (std::isnan(real)) return 0;
  return real >= kLimit ? INT64_MAX : real < -kLimit ? INT64_MIN : static_cast<int64_t>(real);
}

template <typename T>
bool Store(void* target, T value, double exact) {
  std::memcpy(target, &value, sizeof value);
  return static_cast<double>(value) == exact;
}

}  // namespace

// C linkage lets this file also be built into a library that the search for Apple's can find.
extern "C" {

extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};
extern const void* const kCFStreamPropertyDataWritten = nullptr;

// clang-format off
CFTypeID CFGetTypeID(CFTypeRef object) { return TypeIdOf(ValueOf(object).content); }
CFTypeID CFStringGetTypeID() { return TypeIdOf(std::string()); }
CFTypeID CFDictionaryGetTypeID() { return TypeIdOf(PlistValue::Dictionary()); }
CFTypeID CFArrayGetTypeID() { return TypeIdOf(PlistValue::Array()); }
CFTypeID CFNumberGetTypeID() { return TypeIdOf(int64_t{}); }
CFTypeID CFBooleanGetTypeID() { return TypeIdOf(false); }
CFTypeID CFDataGetTypeID() { return TypeIdOf(PlistValue::Data()); }
CFTypeID _CFKeyedArchiverUIDGetTypeID() { return TypeIdOf(PlistValue::Uid()); }
// clang-format on

void CFRelease(CFTypeRef object) {
  delete static_cast<const PlistObject*>(object);
}

CFTypeRef CFStringCreateWithCString(CFTypeRef /*allocator*/, const char* text, uint32_t /*encoding*/) {
  return IsValidUtf8(text) ? Create(std::string(text)) : nullptr;
}

CFIndex CFStringGetLength(CFTypeRef string) {
  return std::ssize(Utf8ToWideLenient(ContentOf<std::string>(string)));
}

CFBool CFStringGetCString(CFTypeRef string, char* buffer, CFIndex size, uint32_t /*encoding*/) {
  const auto& text = ContentOf<std::string>(string);
  if (std::ssize(text) >= size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

CFTypeRef CFURLCreateWithFileSystemPath(CFTypeRef /*allocator*/, CFTypeRef path, CFIndex /*style*/,
                                        CFBool /*is_folder*/) {
  return Create(ContentOf<std::string>(path));
}

CFTypeRef CFReadStreamCreateWithFile(CFTypeRef /*allocator*/, CFTypeRef url) {
  auto stream = std::make_unique<Stream>();
  stream->path = ContentOf<std::string>(url);
  return ToRef(stream.release());
}

CFBool CFReadStreamOpen(CFTypeRef stream) {
  StreamOf(stream).bytes = ReadFile(StreamOf(stream).path);
  return StreamOf(stream).bytes.has_value();
}

CFIndex CFReadStreamGetStatus(CFTypeRef stream) {
  return StreamOf(stream).bytes ? kCFStreamStatusOpen : 0;
}

void CFReadStreamClose(CFTypeRef stream) {
  StreamOf(stream).bytes.reset();
}

CFTypeRef CFPropertyListCreateFromStream(CFTypeRef /*allocator*/, CFTypeRef stream, CFIndex /*length*/,
                                         CFIndex /*options*/, CFIndex* format, CFTypeRef* /*error*/) {
  const Bytes& bytes = StreamOf(stream).bytes.value();
  *format = bytes.starts_with("bplist") ? kCFPropertyListBinaryFormat : kCFPropertyListXMLFormat;
  const PlistPointer root = ParsePlist(bytes);
  return root ? Create(root->content) : nullptr;
}

// The readers refuse whatever would be invalid.
CFBool CFPropertyListIsValid(CFTypeRef list, CFIndex /*format*/) {
  return list != nullptr;
}

CFTypeRef CFWriteStreamCreateWithAllocatedBuffers(CFTypeRef /*allocator*/, CFTypeRef /*buffer_allocator*/) {
  return ToRef(new Stream);
}

CFBool CFWriteStreamOpen(CFTypeRef stream) {
  StreamOf(stream).bytes.emplace();
  return true;
}

CFIndex CFPropertyListWriteToStream(CFTypeRef list, CFTypeRef stream, CFIndex /*format*/,
                                    CFTypeRef* /*error*/) {
  return std::ssize(StreamOf(stream).bytes.emplace(FormatXmlPlist(ValueOf(list))));
}

CFTypeRef CFWriteStreamCopyProperty(CFTypeRef stream, CFTypeRef /*property*/) {
  return Create(PlistValue::Data{StreamOf(stream).bytes.value()});
}

void CFWriteStreamClose(CFTypeRef stream) {
  StreamOf(stream).bytes.reset();
}

CFTypeRef CFDictionaryCreateMutable(CFTypeRef /*allocator*/, CFIndex /*capacity*/,
                                    const CFDictionaryKeyCallBacks* /*keys*/,
                                    const CFDictionaryValueCallBacks* /*values*/) {
  return Create(PlistValue::Dictionary());
}

CFTypeRef CFDictionaryCreateMutableCopy(CFTypeRef /*allocator*/, CFIndex /*capacity*/, CFTypeRef dictionary) {
  return Create(ContentOf<PlistValue::Dictionary>(dictionary));
}

CFTypeRef CFDictionaryGetValue(CFTypeRef dictionary, CFTypeRef key) {
  const auto& entries = ContentOf<PlistValue::Dictionary>(dictionary);
  const auto entry = entries.find(ContentOf<std::string>(key));
  return entry == entries.end() ? nullptr : ToRef(entry->second.get());
}

CFIndex CFArrayGetCount(CFTypeRef array) {
  return std::ssize(ContentOf<PlistValue::Array>(array));
}

CFTypeRef CFArrayGetValueAtIndex(CFTypeRef array, CFIndex index) {
  return ToRef(ContentOf<PlistValue::Array>(array).at(index).get());
}

// Stores the nearest value of the wanted type, and answers whether that is the number itself.
CFBool CFNumberGetValue(CFTypeRef number, CFIndex type, void* value) {
  const auto* stored = ValueOf(number).As<int64_t>();
  const double real = stored != nullptr ? static_cast<double>(*stored) : ContentOf<double>(number);
  const int64_t integer = stored != nullptr ? *stored : ToInteger(real);
  if (type == kCFNumberIntType) return Store(value, static_cast<int32_t>(integer), real);
  if (type == kCFNumberSInt64Type) return Store(value, integer, real);
  return type == kCFNumberDoubleType && Store(value, real, real);
}

CFBool CFBooleanGetValue(CFTypeRef boolean) {
  return ContentOf<bool>(boolean);
}

CFIndex CFDataGetLength(CFTypeRef data) {
  return std::ssize(ContentOf<PlistValue::Data>(data).bytes);
}

const char* CFDataGetBytePtr(CFTypeRef data) {
  return ContentOf<PlistValue::Data>(data).bytes.data();
}

void CFDataGetBytes(CFTypeRef data, CFRange range, char* buffer) {
  ContentOf<PlistValue::Data>(data).bytes.copy(buffer, range.length, range.location);
}

uint32_t _CFKeyedArchiverUIDGetValue(CFTypeRef uid) {
  return ContentOf<PlistValue::Uid>(uid).index;
}

}  // extern "C"

CoreFoundationEntryPoints OwnCoreFoundationLayer() {
  CoreFoundationEntryPoints table;
#define QX_FILL_ENTRY(result, name, parameters) table.name = &(name);
  QX_CORE_FOUNDATION_FUNCTIONS(QX_FILL_ENTRY)
#undef QX_FILL_ENTRY
  table.kCFTypeDictionaryKeyCallBacks = kCFTypeDictionaryKeyCallBacks;
  table.kCFTypeDictionaryValueCallBacks = kCFTypeDictionaryValueCallBacks;
  table.kCFStreamPropertyDataWritten = kCFStreamPropertyDataWritten;
  return table;
}

}  // namespace qx
