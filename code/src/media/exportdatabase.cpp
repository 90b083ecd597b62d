#include "media/exportdatabase.h"

#include "common/files.h"
#include "common/json.h"
#include "common/sqlite/rowjson.h"
#include "job/chunkwriter.h"
#include "job/packagerun.h"

namespace qx::media {
namespace {

constexpr size_t kRowsPerFile = 10000;

bool CheckInputs(PackageRun& run, const JobRecord& record, const char* file_key) {
  return run.Require(record.primary_files.contains(file_key), "No primary file.") &&
         run.RequireFolders("No backup path.");
}

// An export may well lack a table, as one without playlists does.
SqliteStatement QueryTable(PackageRun& run, SqliteDatabase& database, const ExportTable& table) {
  return run.QueryRecords(database, table.name, {table.Sql()}, {QueryLog::Silent});
}

// Null without rows.
Json::Value ReadWholeTable(PackageRun& run, SqliteDatabase& database, const ExportTable& table) {
  Json::Value list;
  for (SqliteStatement rows = QueryTable(run, database, table); run.NextRow(rows);) {
    Json::Value row = RowToJson(rows);
    list.append(row.isNull() ? Json::Value(Json::objectValue) : std::move(row));
  }
  return list;
}

}  // namespace

ExportLocator LocateInOptionalSubfolder(const std::string& export_folder, const char* subfolder) {
  std::string folder = JoinPath(export_folder, subfolder);
  if (!PathExists(folder)) folder = export_folder;
  return [folder = std::move(folder)](const std::string& file_name, Json::Value& row) {
    row["Filename"_key] = JoinPath(folder, file_name);
  };
}

SdkResult PackageExportDatabase(const ExportFormat& format, const ExportLocator& locate,
                                const JobRecord& record, PackageResultCallback callback,
                                const StopFlag& stop) {
  PackageRun run(record, callback, stop, format.handler_name);
  if (!CheckInputs(run, record, format.file_key)) return run.result();
  SqliteDatabase* database = run.OpenMainDatabase(format.file_key);
  if (database == nullptr) return run.result();

  ChunkWriter chunks(run.output(), {.size = kRowsPerFile, .name = AlwaysNumbered(format.chunk_stem)});
  for (SqliteStatement rows = QueryTable(run, *database, format.schema.files); run.NextRow(rows);) {
    Json::Value row = RowToJson(rows);
    if (!HasMember(row, "Filename")) continue;
    locate(ToSafeRelativePath(MemberText(row, "Filename")), row);
    chunks.Add(row);
  }
  if (run.stopped()) return run.Stop();

  Json::Value result;
  chunks.FinishInto(result, format.file_key);
  result[format.count_key] = Json::UInt64{chunks.count()};
  for (const ExportTable& table : format.schema.collections) {
    result[table.name] = ReadWholeTable(run, *database, table);
  }
  return run.Deliver(format.kind, result);
}

}  // namespace qx::media
