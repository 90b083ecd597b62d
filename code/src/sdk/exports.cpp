// The six exports. They check and translate; the work is the registry's and the factory's.
#include "QXDataPackageSDK.h"
#include "common/files.h"
#include "common/json.h"
#include "sdk/guarded.h"
#include "sdk/handlertables.h"
#include "sdk/jobfactory.h"
#include "sdk/jobregistry.h"

namespace qx {
namespace {

JobRegistry registry;

template <typename Work>
int32_t Export(SdkResult failure, const Work& work) noexcept {
  return static_cast<int32_t>(Guarded(failure, work));
}

SdkResult RefuseRequest(std::string_view reason) {
  Log(LogLevel::Error, "Bad request: %s", reason);
  return SdkResult::ParamError;
}

void Init(const char* log_folder, const char* config_folder) {
  InitLogEx(config_folder, kLogTag, JoinPath(log_folder, "QXDataPackage.log").c_str());
  registry.Reset(config_folder);
  TableJobStopFlag.Clear();
  InitEmptyJsonValue();
  Log(LogLevel::Info, "data package sdk: %s", QX_VERSION);
}

SdkResult Filter(const char* text) {
  Json::Value json;
  if (const int32_t error = ParseJson(text, json); error != 0) {
    Log(LogLevel::Error, "Fail to parse json string, error code : %d", error);
    return EndFilter(SdkResult::FilterRequestNotJson);
  }
  try {
    for (const char* key : {"package_type", "temp_folder"}) {
      if (json.isMember(key)) continue;
      Log(LogLevel::Info, "%s is null", key);
      return EndFilter(SdkResult::ParamError);
    }
    const FilterRequest request = ReadFilterRequest(json);
    if (request.temp_folder.empty()) return EndFilter(SdkResult::ParamError);
    if (request.package_type < 0 || request.package_type >= kHandlerSlots) {
      return RefuseRequest("unknown package_type");
    }
    return registry.Filter(request);
  } catch (const Json::Exception& error) {
    return RefuseRequest(error.what());
  }
}

SdkResult PackageNew(const char* text, PackageResultCallback callback) {
  Json::Value json;
  if (std::string errors; ParseJson(text, json, &errors) != 0) {
    LogIn(LogLevel::Error, "QXDataPackageNew", "Fail to parse json string, error message : %s", errors);
    return SdkResult::JsonParseError;
  }
  std::optional<PackageRequest> request;
  try {
    request = ReadPackageRequest(json, callback);
  } catch (const Json::Exception& error) {
    return RefuseRequest(error.what());
  }
  return request ? RunPackageJob(*request) : SdkResult::Ok;
}

}  // namespace
}  // namespace qx

using qx::Export;
using qx::LogLevel;
using qx::SdkResult;

void InitQXDataPackage(const char* logFolder, const char* configFolder) {
  if (logFolder == nullptr || configFolder == nullptr) return;
  Export(SdkResult::ParamError, [&] {
    qx::Init(logFolder, configFolder);
    return SdkResult::Ok;
  });
}

int32_t QXDataFilter(const char* request, int32_t length) {
  if (request == nullptr || length == 0) return QX_PARAM_ERROR;
  return Export(SdkResult::FilterError, [&] { return qx::Filter(request); });
}

int32_t QXDataPackage(PackageResultCallback callback) {
  if (callback == nullptr) return QX_PARAM_ERROR;
  return Export(SdkResult::PackageError, [&] { return qx::registry.PackageAll(callback); });
}

int32_t QXDataPackageEx(PackageResultCallback callback, int32_t packageType) {
  if (callback == nullptr) return QX_PARAM_ERROR;
  return Export(SdkResult::PackageError, [&] { return qx::registry.PackageOne(packageType, callback); });
}

int32_t QXDataPackageNew(const char* request, int32_t length, PackageResultCallback callback) {
  return Export(SdkResult::AnalyseError, [&] {
    Log(LogLevel::Info, "QXDataPackageNew start");
    if (callback == nullptr || request == nullptr || length == 0) return SdkResult::ParamError;
    return qx::PackageNew(request, callback);
  });
}

void QXDataPackageStop() {
  // The flags first, so that a log that is slow or fails cannot hold the stop up.
  qx::ClassJobStopFlag.Raise();
  qx::TableJobStopFlag.Raise();
  Export(SdkResult::Stopped, [] {
    Log(LogLevel::Info, "QXDataPackageStop start");
    Log(LogLevel::Info, "QXDataPackageStop end");
    return SdkResult::Ok;
  });
}
