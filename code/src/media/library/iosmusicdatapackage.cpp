#include "media/library/iosmusicdatapackage.h"

#include "media/exportdatabase.h"

namespace qx {

SdkResult IOSMusicDataPackage(const JobRecord& record, PackageResultCallback callback, const StopFlag& stop) {
  constexpr media::ExportFormat kFormat = {.handler_name = "IOSMusicDataPackage",
                                           .kind = ResultKind::MusicExport,
                                           .schema = media::kMusicVideoExportSchema,
                                           .file_key = "music_file_path",
                                           .count_key = "musics_num",
                                           .chunk_stem = "DataAnalysis_Music"};
  return PackageExportDatabase(kFormat, media::LocateInOptionalSubfolder(record.additional_param, "Music"),
                               record, callback, stop);
}

}  // namespace qx
