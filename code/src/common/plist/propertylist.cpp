#include "common/plist/propertylist.h"

#include <cstdio>
#include <utility>

#include "platform/filesystem.h"
#include "platform/plist/corefoundation.h"
#include "platform/unicode.h"

namespace qx {

// Owns one CoreFoundation reference.
class CFObjectHandleKeeper {
 public:
  explicit CFObjectHandleKeeper(CFTypeRef ref = nullptr) : ref_(ref) {}
  CFObjectHandleKeeper(CFObjectHandleKeeper&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
  ~CFObjectHandleKeeper() {
    if (ref_ != nullptr) CoreFoundation().CFRelease(ref_);
  }

  explicit operator bool() const { return ref_ != nullptr; }
  CFTypeRef ref() const { return ref_; }

 private:
  CFTypeRef ref_;
};

namespace {

using Keeper = CFObjectHandleKeeper;

Keeper MakeString(const std::string& text) {
  return Keeper(CoreFoundation().CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8));
}

Keeper ReadPropertyListFile(std::u16string_view wide_path) {
  const CoreFoundationEntryPoints& cf = CoreFoundation();
  const std::string path = WideToUtf8Lenient(wide_path);
  const auto status = GetFileStatus(path);
  if (!status || status->is_folder) return Keeper();

  const Keeper name = MakeString(path);
  const Keeper url(name ? cf.CFURLCreateWithFileSystemPath(nullptr, name.ref(), kCFURLWindowsPathStyle, false)
                        : nullptr);
  const Keeper stream(url ? cf.CFReadStreamCreateWithFile(nullptr, url.ref()) : nullptr);
  if (!stream) return Keeper();
  cf.CFReadStreamOpen(stream.ref());
  if (cf.CFReadStreamGetStatus(stream.ref()) != kCFStreamStatusOpen) return Keeper();

  CFIndex format = kCFPropertyListOpenStepFormat;
  Keeper list(cf.CFPropertyListCreateFromStream(nullptr, stream.ref(), static_cast<CFIndex>(status->size),
                                                kCFPropertyListImmutable, &format, nullptr));
  cf.CFReadStreamClose(stream.ref());
  return list && cf.CFPropertyListIsValid(list.ref(), format) ? std::move(list) : Keeper();
}

}  // namespace

bool CPListValue::HasType(uintptr_t type_id) const {
  return ref_ != nullptr && CoreFoundation().CFGetTypeID(ref_) == type_id;
}

template <typename Number>
std::optional<Number> CPListValue::AsNumber(intptr_t number_type) const {
  if (!HasType(CoreFoundation().CFNumberGetTypeID())) return std::nullopt;
  Number number{};
  CoreFoundation().CFNumberGetValue(ref_, number_type, &number);
  return number;
}

std::optional<std::string> CPListValue::AsString() const {
  const CoreFoundationEntryPoints& cf = CoreFoundation();
  if (!HasType(cf.CFStringGetTypeID())) return std::nullopt;
  // The length counts UTF-16 units, and the call does not say how many bytes it wrote.
  std::string text(4 * cf.CFStringGetLength(ref_) + 1, '\0');
  cf.CFStringGetCString(ref_, text.data(), std::ssize(text), kCFStringEncodingUTF8);
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

std::optional<int32_t> CPListValue::AsInt() const {
  return AsNumber<int32_t>(kCFNumberIntType);
}

std::optional<int64_t> CPListValue::AsInt64() const {
  return AsNumber<int64_t>(kCFNumberSInt64Type);
}

std::optional<double> CPListValue::AsReal() const {
  return AsNumber<double>(kCFNumberDoubleType);
}

std::optional<bool> CPListValue::AsBool() const {
  if (!HasType(CoreFoundation().CFBooleanGetTypeID())) return std::nullopt;
  return CoreFoundation().CFBooleanGetValue(ref_) != 0;
}

std::optional<Bytes> CPListValue::AsData() const {
  const CoreFoundationEntryPoints& cf = CoreFoundation();
  if (!HasType(cf.CFDataGetTypeID())) return std::nullopt;
  Bytes bytes(cf.CFDataGetLength(ref_), '\0');
  cf.CFDataGetBytes(ref_, {0, std::ssize(bytes)}, bytes.data());
  return bytes;
}

std::optional<uint32_t> CPListValue::AsUID() const {
  if (!HasType(CoreFoundation()._CFKeyedArchiverUIDGetTypeID())) return std::nullopt;
  return CoreFoundation()._CFKeyedArchiverUIDGetValue(ref_);
}

CPListArray CPListValue::AsArray() const {
  return HasType(CoreFoundation().CFArrayGetTypeID()) ? CPListArray(*this) : CPListArray();
}

CPListDictionary CPListValue::AsDictionary() const {
  return HasType(CoreFoundation().CFDictionaryGetTypeID()) ? CPListDictionary(*this) : CPListDictionary();
}

int32_t CPListArray::GetCount() const {
  return self_ ? static_cast<int32_t>(CoreFoundation().CFArrayGetCount(self_.ref_)) : 0;
}

CPListValue CPListArray::Get(int64_t index) const {
  if (index < 0 || index >= GetCount()) return {};
  return {self_.list_, CoreFoundation().CFArrayGetValueAtIndex(self_.ref_, index)};
}

CPListDictionary CPListArray::GetDictionary(int64_t index) const {
  return Get(index).AsDictionary();
}

CPListDictionary::CPListDictionary(const std::string& path) {
  const CoreFoundationEntryPoints& cf = CoreFoundation();
  const Keeper list = ReadPropertyListFile(Utf8ToWideLenient(path));
  was_read_ = list && cf.CFGetTypeID(list.ref()) == cf.CFDictionaryGetTypeID();
  Keeper root(was_read_ ? cf.CFDictionaryCreateMutableCopy(nullptr, 0, list.ref())
                        : cf.CFDictionaryCreateMutable(nullptr, 0, &cf.kCFTypeDictionaryKeyCallBacks,
                                                       &cf.kCFTypeDictionaryValueCallBacks));
  const CFTypeRef ref = root.ref();
  self_ = CPListValue(std::make_shared<const Keeper>(std::move(root)), ref);
}

CPListValue CPListDictionary::Get(const std::string& key) const {
  const Keeper name = self_ ? MakeString(key) : Keeper();
  if (!name) return {};
  return {self_.list_, CoreFoundation().CFDictionaryGetValue(self_.ref_, name.ref())};
}

std::string WritePlistToXml(const CPListValue& value) {
  if (!value) return {};
  const CoreFoundationEntryPoints& cf = CoreFoundation();
  const Keeper stream(cf.CFWriteStreamCreateWithAllocatedBuffers(nullptr, nullptr));
  if (!stream || !cf.CFWriteStreamOpen(stream.ref())) {
    std::fputs("CFWriteStreamOpen error\n", stdout);
    return {};
  }
  const CFIndex length =
      cf.CFPropertyListWriteToStream(value.ref_, stream.ref(), kCFPropertyListXMLFormat, nullptr);
  const Keeper written(cf.CFWriteStreamCopyProperty(stream.ref(), cf.kCFStreamPropertyDataWritten));
  cf.CFWriteStreamClose(stream.ref());
  return written && length > 0 ? std::string(cf.CFDataGetBytePtr(written.ref()), length) : std::string();
}

}  // namespace qx
