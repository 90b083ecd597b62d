// The host exports a phone's music, videos or photos into a folder, and describes them in a database of its
// own. The three handlers of such databases pass the rows on, and only complete the file names.
#pragma once

#include <json/value.h>

#include <array>
#include <functional>
#include <string>

#include "job/jobrecord.h"
#include "job/resultkind.h"

namespace qx::media {

struct ExportTable {
  const char* name;
  const char* columns = "*";

  std::string Sql() const { return std::string("SELECT ") + columns + " FROM " + name; }
};

struct ExportSchema {
  ExportTable files;
  std::array<ExportTable, 2> collections;  // go whole into the result, under their names
};

constexpr ExportSchema kMusicVideoExportSchema = {
    {"mediaInfo", "ID, Filename, Title, Size, Duration, Album, Artist, MediaType, FileExtendName"},
    {{{"PlayListAsset", "MediaID, PlayListID"}, {"PlayListInfo", "ID, Title, IndexValue, Total"}}}};

constexpr ExportSchema kPhotoExportSchema = {{"PhotoInfo"}, {{{"AlbumAsset"}, {"AlbumInfo"}}}};
constexpr const char* kExportedPhotosFolder = "Photos";

struct ExportFormat {
  const char* handler_name;
  ResultKind kind;
  ExportSchema schema;
  const char* file_key;  // names the database in the request, and the chunk files in the result
  const char* count_key;
  const char* chunk_stem;
};

// Puts the paths of an exported file into its row.
using ExportLocator = std::function<void(const std::string& file_name, Json::Value& row)>;

// For files that lie in `subfolder` of the export folder if there is one, and else in the folder itself.
ExportLocator LocateInOptionalSubfolder(const std::string& export_folder, const char* subfolder);

SdkResult PackageExportDatabase(const ExportFormat& format, const ExportLocator& locate,
                                const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop);

}  // namespace qx::media
