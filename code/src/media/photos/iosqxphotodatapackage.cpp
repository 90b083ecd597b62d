#include "media/photos/iosqxphotodatapackage.h"

#include "common/files.h"
#include "common/json.h"
#include "media/exportdatabase.h"

namespace qx {

SdkResult IOSQxPhotoDataPackage(const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop) {
  constexpr media::ExportFormat kFormat = {.handler_name = "IOSQxPhotoDataPackage",
                                           .kind = ResultKind::PhotoExport,
                                           .schema = media::kPhotoExportSchema,
                                           .file_key = "photo_file_path",
                                           .count_key = "photos_num",
                                           .chunk_stem = "DataAnalysis_Photo"};
  const std::string folder = JoinPath(record.additional_param, media::kExportedPhotosFolder);
  const auto locate = [&](const std::string& file_name, Json::Value& row) {
    row["Filename"_key] = JoinPath(folder, file_name);
    row["ThumbFilename"_key] = JoinPath(folder, "thumb", file_name + ".jpg");
  };
  return PackageExportDatabase(kFormat, locate, record, callback, stop);
}

}  // namespace qx
