#include "sdk/jobfactory.h"

#include <algorithm>

#include "chat/instagram/iosinstagramdatapackage.h"
#include "chat/kakaotalk/ioskaokaotalkdatapackage.h"
#include "chat/line/androidlinedatapackage.h"
#include "chat/messenger/iosmessengerdatapackage.h"
#include "media/library/iosmusicvideodatapackage.h"
#include "media/photos/iosqxphotoqxdatapackage.h"
#include "personal/calendar/ioscalendarqxdatapackage.h"
#include "sdk/requests.h"

namespace qx {
namespace {

constexpr int32_t kCalendarType = 7;

// A value of the request: a member of "primary_file_object", or one at the top level.
struct RequestKey {
  const char* name = nullptr;
  bool is_primary_file = true;
};
constexpr RequestKey kAdditionalParam = {"addtional_param", false};

struct JobClass {
  int32_t package_type;
  std::unique_ptr<AbstractQXDataPackage> (*create)(const PackageRequest&);
  RequestKey path1;
  RequestKey path2;
  RequestKey path3;
  std::string_view merged_queue;  // of "second_file_objects"
};

template <typename Job>
std::unique_ptr<AbstractQXDataPackage> Create(const PackageRequest& request) {
  return std::make_unique<Job>(request);
}

constexpr JobClass kJobClasses[] = {
    {kCalendarType,
     Create<IosCalendarQxDataPackage>,
     {"calendar_file_path"},
     {"manifest_file_path"},
     kAdditionalParam,
     "calendar_files_path"},
    {23, Create<IosMessengerDataPackage>, {"fbomnistore_file_path"}},
    {28, Create<IosQxPhotoQXDataPackage>, {"photo_file_path"}, kAdditionalParam},
    {29, Create<IosMusicVideoDataPackage>, {"music_video_file_path"}, kAdditionalParam},
    {30, Create<AndroidLineDataPackage>, {"line_file_path"}},
    {31,
     Create<IosKaokaoTalkDataPackage>,
     {"kakao_message_db_path"},
     {"kakao_talk_db_path"},
     kAdditionalParam},
    {32, Create<IosInstagramDataPackage>, {"instagram_message_db_path"}, {"instagram_account_id", false}},
};

const JobClass* FindJobClass(int32_t package_type) {
  const auto* row = std::ranges::find(kJobClasses, package_type, &JobClass::package_type);
  return row != std::end(kJobClasses) ? row : nullptr;
}

std::string ReadValue(const Json::Value& request, RequestKey key) {
  if (key.name == nullptr) return {};
  return (key.is_primary_file ? request["primary_file_object"] : request)[key.name].asString();
}

struct Step {
  SdkResult (AbstractQXDataPackage::*run)();
  const char* begin;
  const char* failure;
  LogLevel failure_level = LogLevel::Info;
  bool lifts_stop = false;
};

constexpr Step kSteps[] = {
    {&AbstractQXDataPackage::CheckParam, "Check Param begin: type[%d]", "Check Param ERROR", LogLevel::Error},
    {&AbstractQXDataPackage::Init, "Init begin", "Init ERROR", LogLevel::Info, true},
    {&AbstractQXDataPackage::MergeDel, "Merge Del begin", "Merge Del ERROR"},
    {&AbstractQXDataPackage::AnalyseDatabase, "AnalyseDatabase begin", "AnalyseDatabase ERROR"},
    {&AbstractQXDataPackage::OutPut, "OutPut begin", "OutPut ERROR"},
};

}  // namespace

std::optional<PackageRequest> ReadPackageRequest(const Json::Value& request, PackageResultCallback callback) {
  const JobClass* job_class = FindJobClass(ReadPackageType(request));
  if (job_class == nullptr) return std::nullopt;
  PackageRequest values{.package_type = job_class->package_type,
                        .temp_folder = request["temp_folder"].asString(),
                        .callback = callback,
                        .path1 = ReadValue(request, job_class->path1),
                        .path2 = ReadValue(request, job_class->path2),
                        .path3 = ReadValue(request, job_class->path3)};
  const Json::Value& second_file_objects = request["second_file_objects"];
  for (auto& [queue, sources] : ReadSecondFiles(second_file_objects)) {
    (queue == job_class->merged_queue ? values.second_files : values.untaken_files)[queue] =
        std::move(sources);
  }
  if (values.package_type == kCalendarType) {
    values.config_folder = second_file_objects[kConfigFolderKey].asString();
  }
  return values;
}

std::unique_ptr<AbstractQXDataPackage> CreateDataPackage(const PackageRequest& request) {
  const JobClass* job_class = FindJobClass(request.package_type);
  return job_class != nullptr ? job_class->create(request) : nullptr;
}

SdkResult RunPackageJob(const PackageRequest& request) {
  const std::unique_ptr<AbstractQXDataPackage> job = CreateDataPackage(request);
  return job ? RunJobSteps(*job, request.package_type) : SdkResult::ParamError;
}

SdkResult RunJobSteps(AbstractQXDataPackage& job, int32_t package_type) {
  for (const Step& step : kSteps) {
    Log(LogLevel::Info, step.begin, package_type);
    if (step.lifts_stop) ClassJobStopFlag.Clear();
    if (const SdkResult result = (job.*step.run)(); result != SdkResult::Ok) {
      Log(step.failure_level, step.failure);
      return result;
    }
  }
  return SdkResult::Ok;
}

}  // namespace qx
