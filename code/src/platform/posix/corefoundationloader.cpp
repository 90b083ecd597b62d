#include "platform/plist/corefoundation.h"

namespace qx {

// Apple ships no CoreFoundation for Linux.
std::optional<CoreFoundationEntryPoints> LoadCoreFoundation() {
  return std::nullopt;
}

}  // namespace qx
