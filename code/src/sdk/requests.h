// Reads the hosts' JSON requests. A member of a type that jsoncpp refuses to convert throws Json::Exception,
// before anything has been done.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// From each member of "second_file_objects" to its sources. A member that is no array names none.
using SecondFiles = std::map<std::string, std::vector<std::string>>;

struct FilterRequest {
  int32_t package_type = 0;
  std::string temp_folder;
  Json::Value primary_file_object;  // Only the request that creates the job has it read.
  SecondFiles second_files;
  std::map<std::string, std::string> other_info;
  std::optional<std::string> additional_param;

  // Every file that the request names.
  std::vector<std::string> Sources() const;
};

FilterRequest ReadFilterRequest(const Json::Value& request);

std::map<std::string, std::string> ReadTextMembers(const Json::Value& object);

}  // namespace qx
