#include "sdk/requests.h"

#include <algorithm>
#include <cmath>

namespace qx {

SecondFiles ReadSecondFiles(const Json::Value& second_file_objects) {
  SecondFiles files;
  for (const std::string& name : second_file_objects.getMemberNames()) {
    if (name == kConfigFolderKey) continue;
    const Json::Value& list = second_file_objects[name];
    const auto is_text = [](const Json::Value& source) { return source.isString(); };
    if (!list.isArray() || !std::ranges::all_of(list, is_text)) {
      Json::throwLogicError("second_file_objects." + name + " is not a list of texts");
    }
    std::vector<std::string>& sources = files[name];
    for (const Json::Value& source : list) sources.push_back(source.asString());
  }
  return files;
}

std::vector<std::string> FilterRequest::Sources() const {
  std::vector<std::string> sources;
  for (const Json::Value& source : primary_file_object) {
    if (source.isString()) sources.push_back(source.asString());
  }
  for (const auto& [queue, paths] : second_files) sources.insert(sources.end(), paths.begin(), paths.end());
  return sources;
}

FilterRequest ReadFilterRequest(const Json::Value& request) {
  FilterRequest values{.package_type = ReadPackageType(request),
                       .temp_folder = request["temp_folder"].asString(),
                       .primary_file_object = request["primary_file_object"],
                       .second_files = ReadSecondFiles(request["second_file_objects"]),
                       .other_info = ReadTextMembers(request["other_info"])};
  if (request.isMember("addtional_param")) values.additional_param = request["addtional_param"].asString();
  return values;
}

int32_t ReadPackageType(const Json::Value& request) {
  const Json::Value& type = request["package_type"];
  if (type.type() == Json::realValue && std::trunc(type.asDouble()) != type.asDouble()) {
    Json::throwLogicError("package_type is not a whole number");
  }
  return type.asInt();
}

std::map<std::string, std::string> ReadTextMembers(const Json::Value& object) {
  std::map<std::string, std::string> texts;
  for (const std::string& name : object.getMemberNames()) texts.emplace(name, object[name].asString());
  return texts;
}

}  // namespace qx
