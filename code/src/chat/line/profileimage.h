// The web address of a Line profile picture.
#pragma once

#include <string>
#include <string_view>

namespace qx::line {

constexpr std::string_view kProfileImageService = "https://profile.line-scdn.net";

// A user's picture is stored as a path with a leading "/", a group's as a bare name.
inline std::string ProfileImageUrl(std::string_view stored_path) {
  while (stored_path.starts_with('/')) stored_path.remove_prefix(1);
  return std::string(kProfileImageService).append("/").append(stored_path);
}

}  // namespace qx::line
