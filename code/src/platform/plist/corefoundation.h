// The table of CoreFoundation functions through which property lists are read. It is filled from Apple's
// library where that is installed, and from our own layer (corefoundationlayer.cpp) everywhere else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace qx {

using CFTypeRef = const void*;
using CFTypeID = uintptr_t;
using CFIndex = intptr_t;
using CFBool = unsigned char;

struct CFRange {
  CFIndex location;
  CFIndex length;
};

// We only copy these and hand them back: a version number followed by five or four functions.
using CFDictionaryKeyCallBacks = std::array<uintptr_t, 6>;
using CFDictionaryValueCallBacks = std::array<uintptr_t, 5>;

constexpr uint32_t kCFStringEncodingUTF8 = 0x08000100;
constexpr CFIndex kCFURLWindowsPathStyle = 2;
constexpr CFIndex kCFStreamStatusOpen = 2;
constexpr CFIndex kCFPropertyListImmutable = 0;
constexpr CFIndex kCFPropertyListOpenStepFormat = 1;
constexpr CFIndex kCFPropertyListXMLFormat = 100;
constexpr CFIndex kCFPropertyListBinaryFormat = 200;
constexpr CFIndex kCFNumberSInt64Type = 4;
constexpr CFIndex kCFNumberIntType = 9;
constexpr CFIndex kCFNumberDoubleType = 13;

// FUNCTION(result, name, parameters), once for each function of the table.
// clang-format off
#define QX_CORE_FOUNDATION_FUNCTIONS(FUNCTION) \
  FUNCTION(CFTypeID, CFGetTypeID, (CFTypeRef object)) \
  FUNCTION(void, CFRelease, (CFTypeRef object)) \
  FUNCTION(CFTypeID, CFStringGetTypeID, ()) \
  FUNCTION(CFTypeRef, CFStringCreateWithCString, (CFTypeRef, const char* text, uint32_t)) \
  FUNCTION(CFIndex, CFStringGetLength, (CFTypeRef string)) \
  FUNCTION(CFBool, CFStringGetCString, (CFTypeRef string, char* buffer, CFIndex size, uint32_t)) \
  FUNCTION(CFTypeRef, CFURLCreateWithFileSystemPath, (CFTypeRef, CFTypeRef path, CFIndex, CFBool)) \
  FUNCTION(CFTypeRef, CFReadStreamCreateWithFile, (CFTypeRef, CFTypeRef url)) \
  FUNCTION(CFBool, CFReadStreamOpen, (CFTypeRef stream)) \
  FUNCTION(CFIndex, CFReadStreamGetStatus, (CFTypeRef stream)) \
  FUNCTION(void, CFReadStreamClose, (CFTypeRef stream)) \
  FUNCTION(CFTypeRef, CFPropertyListCreateFromStream, \
           (CFTypeRef, CFTypeRef stream, CFIndex, CFIndex, CFIndex* format, CFTypeRef*)) \
  FUNCTION(CFBool, CFPropertyListIsValid, (CFTypeRef list, CFIndex)) \
  FUNCTION(CFTypeRef, CFWriteStreamCreateWithAllocatedBuffers, (CFTypeRef, CFTypeRef)) \
  FUNCTION(CFBool, CFWriteStreamOpen, (CFTypeRef stream)) \
  FUNCTION(CFIndex, CFPropertyListWriteToStream, (CFTypeRef list, CFTypeRef stream, CFIndex, CFTypeRef*)) \
  FUNCTION(CFTypeRef, CFWriteStreamCopyProperty, (CFTypeRef stream, CFTypeRef)) \
  FUNCTION(void, CFWriteStreamClose, (CFTypeRef stream)) \
  FUNCTION(CFTypeID, CFDictionaryGetTypeID, ()) \
  FUNCTION(CFTypeRef, CFDictionaryCreateMutable, \
           (CFTypeRef, CFIndex, const CFDictionaryKeyCallBacks*, const CFDictionaryValueCallBacks*)) \
  FUNCTION(CFTypeRef, CFDictionaryCreateMutableCopy, (CFTypeRef, CFIndex, CFTypeRef dictionary)) \
  FUNCTION(CFTypeRef, CFDictionaryGetValue, (CFTypeRef dictionary, CFTypeRef key)) \
  FUNCTION(CFTypeID, CFArrayGetTypeID, ()) \
  FUNCTION(CFIndex, CFArrayGetCount, (CFTypeRef array)) \
  FUNCTION(CFTypeRef, CFArrayGetValueAtIndex, (CFTypeRef array, CFIndex index)) \
  FUNCTION(CFTypeID, CFNumberGetTypeID, ()) \
  FUNCTION(CFBool, CFNumberGetValue, (CFTypeRef number, CFIndex type, void* value)) \
  FUNCTION(CFTypeID, CFBooleanGetTypeID, ()) \
  FUNCTION(CFBool, CFBooleanGetValue, (CFTypeRef boolean)) \
  FUNCTION(CFTypeID, CFDataGetTypeID, ()) \
  FUNCTION(CFIndex, CFDataGetLength, (CFTypeRef data)) \
  FUNCTION(const char*, CFDataGetBytePtr, (CFTypeRef data)) \
  FUNCTION(void, CFDataGetBytes, (CFTypeRef data, CFRange range, char* buffer)) \
  FUNCTION(CFTypeID, _CFKeyedArchiverUIDGetTypeID, ()) \
  FUNCTION(uint32_t, _CFKeyedArchiverUIDGetValue, (CFTypeRef uid))
// clang-format on

struct CoreFoundationEntryPoints {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the arguments are parts of a declaration
#define QX_DECLARE_ENTRY(result, name, parameters) result(*name) parameters = nullptr;
  QX_CORE_FOUNDATION_FUNCTIONS(QX_DECLARE_ENTRY)
#undef QX_DECLARE_ENTRY

  CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
  CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};
  CFTypeRef kCFStreamPropertyDataWritten = nullptr;
};

// Searches for Apple's library and loads it for the life of the process. Nothing when there is none that
// has all of the table.
std::optional<CoreFoundationEntryPoints> LoadCoreFoundation();

CoreFoundationEntryPoints OwnCoreFoundationLayer();

// The table of this process. The first call, from whichever thread, makes the one search.
inline const CoreFoundationEntryPoints& CoreFoundation() {
  static const CoreFoundationEntryPoints table = LoadCoreFoundation().value_or(OwnCoreFoundationLayer());
  return table;
}

}  // namespace qx
