#include "media/library/iosvideodatapackage.h"

#include "media/exportdatabase.h"

namespace qx {

SdkResult IOSVideoDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  constexpr media::ExportFormat kFormat = {.handler_name = "IOSVideoDataPackage",
                                           .kind = ResultKind::VideoExport,
                                           .schema = media::kMusicVideoExportSchema,
                                           .file_key = "video_file_path",
                                           .count_key = "videos_num",
                                           .chunk_stem = "DataAnalysis_Video"};
  return PackageExportDatabase(kFormat, media::LocateInOptionalSubfolder(record.additional_param, "Videos"),
                               record, callback, stop);
}

}  // namespace qx
