#include "sdk/requests.h"

namespace qx {
namespace {

SecondFiles ReadSecondFiles(const Json::Value& object) {
  SecondFiles files;
  for (const std::string& name : object.getMemberNames()) {
    const Json::Value& list = object[name];
    std::vector<std::string>& sources = files[name];
    // NOLINTNEXTLINE(modernize-loop-convert): indexing refuses an object, where iterating would accept it
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) sources.push_back(list[i].asString());
  }
  return files;
}

}  // namespace

std::vector<std::string> FilterRequest::Sources() const {
  std::vector<std::string> sources;
  for (const Json::Value& source : primary_file_object) {
    if (source.isString()) sources.push_back(source.asString());
  }
  for (const auto& [queue, paths] : second_files) sources.insert(sources.end(), paths.begin(), paths.end());
  return sources;
}

FilterRequest ReadFilterRequest(const Json::Value& request) {
  FilterRequest values{.package_type = request["package_type"].asInt(),
                       .temp_folder = request["temp_folder"].asString(),
                       .primary_file_object = request["primary_file_object"],
                       .second_files = ReadSecondFiles(request["second_file_objects"]),
                       .other_info = ReadTextMembers(request["other_info"])};
  if (request.isMember("addtional_param")) values.additional_param = request["addtional_param"].asString();
  return values;
}

std::map<std::string, std::string> ReadTextMembers(const Json::Value& object) {
  std::map<std::string, std::string> texts;
  for (const std::string& name : object.getMemberNames()) texts.emplace(name, object[name].asString());
  return texts;
}

}  // namespace qx
