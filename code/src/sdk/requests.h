// Reads the hosts' JSON requests. A member of a type that jsoncpp refuses to convert throws Json::Exception,
// before anything has been done.
#pragma once

#include <json/value.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// From each member of "second_file_objects" to its sources.
using SecondFiles = std::map<std::string, std::vector<std::string>>;

// The member of "second_file_objects" that names the folder of the configuration, and no copies.
constexpr const char* kConfigFolderKey = "configer_file_path";

// Every other member must be a list of texts: a host that meant to name copies and named none would
// otherwise take the result for one that holds the deleted records. Throws Json::Exception for any other.
SecondFiles ReadSecondFiles(const Json::Value& second_file_objects);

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

// "package_type", 0 when absent. A number that is not whole names no type, and throws Json::Exception.
int32_t ReadPackageType(const Json::Value& request);

std::map<std::string, std::string> ReadTextMembers(const Json::Value& object);

}  // namespace qx
