#include "personal/reminders/attachments.h"

#include "common/json.h"
#include "common/lookup.h"
#include "common/manifest.h"
#include "common/sqlite/rowjson.h"
#include "common/text.h"
#include "personal/mediatype.h"

namespace qx::reminders {
namespace {

// Each domain with the path that an account's name completes.
constexpr std::string_view kHomeDomain = "HomeDomain";
constexpr std::string_view kHomeAccounts = "Library/Reminders/Container_v1/Files/Account-";
constexpr std::string_view kGroupDomain = "AppDomainGroup-group.com.apple.reminders";
constexpr std::string_view kGroupAccounts = "Container_v1/Files/Account-";
constexpr std::string_view kAttachmentFolder = "/Attachment-";

std::string LastText(SqliteStatement rows) {
  std::string text;
  while (rows.Next()) text = rows.ColumnText(0);
  return text;
}

// A replica is named "account/list".
std::string GetReminderReplicaId(SqliteDatabase& database) {
  const std::string replica =
      LastText(QuerySideTable(database, "SELECT ZIDENTIFIER FROM ZREMCDREPLICAMANAGER", {}));
  return replica.starts_with('/') ? replica : replica.substr(0, replica.find('/'));
}

std::string GetICloudAccountId(SqliteDatabase& database) {
  constexpr std::string_view kSql =
      "SELECT ZCKIDENTIFIER FROM ZREMCDOBJECT WHERE ZPERSONID = 'PRIMARY-CLOUDKIT' AND ZNAME = 'iCloud'";
  return LastText(QuerySideTable(database, kSql, {}));
}

// From the paths ".../Account-A/Attachment-I/name": I, in lower case, to A.
std::unordered_map<std::string, std::string> ReadAttachmentAccounts(SqliteDatabase& manifest) {
  std::unordered_map<std::string, std::string> accounts;
  const auto files = SearchManifest(
      manifest, {.path_like = EscapeLike(kHomeAccounts) + "%" + std::string(kAttachmentFolder) + "%/%"});
  if (!files) return accounts;
  for (const ManifestFile& file : *files) {
    const size_t account_end = file.relative_path.find(kAttachmentFolder, kHomeAccounts.size());
    if (account_end == std::string::npos) continue;
    const std::string rest = file.relative_path.substr(account_end + kAttachmentFolder.size());
    accounts.try_emplace(ToLowerAscii(rest.substr(0, rest.find('/'))),
                         file.relative_path.substr(kHomeAccounts.size(), account_end - kHomeAccounts.size()));
  }
  return accounts;
}

std::string StoredName(const Json::Value& attachment) {
  const std::string name = MemberText(attachment, "media_name");
  return name.empty() ? "Image.png" : name;
}

}  // namespace

Attachments::Attachments(SqliteDatabase& database, SqliteDatabase& manifest, std::string backup_folder,
                         AttachmentLayout layout)
    : manifest_(manifest),
      backup_(std::move(backup_folder)),
      layout_(layout),
      account_(GetReminderReplicaId(database)) {
  if (account_.empty() && layout == AttachmentLayout::ByDigestInGroup) {
    account_ = GetICloudAccountId(database);
  }
  if (layout == AttachmentLayout::ByIdentifier) {
    ReadRows(database, "ZCKIDENTIFIER AS media_identifier, ZFILENAME AS media_name");
  } else if (!account_.empty()) {
    ReadRows(database, "ZFILENAME AS real_file_name, ZSHA512SUM AS media_name");
  }
}

Json::Value Attachments::Of(int64_t reminder) {
  const Json::Value* rows = FindIn(rows_, reminder);
  if (rows == nullptr) return {};
  Json::Value attachments = *rows;
  switch (layout_) {
    case AttachmentLayout::ByIdentifier:
      GetReminderMediaByIdentifier(attachments);
      break;
    case AttachmentLayout::ByDigestInHome:
      GetReminderMediaBySha512(attachments);
      break;
    case AttachmentLayout::ByDigestInGroup:
      GetReminderGroupMediaBySha512(attachments);
      break;
  }
  return attachments;
}

// Which of the two columns names an attachment's reminder depends on the version of iOS.
void Attachments::ReadRows(SqliteDatabase& database, std::string_view columns) {
  SqliteStatement rows = QuerySideTable(database,
                                        "SELECT ZREMINDER1, ZREMINDER2, " + std::string(columns) +
                                            " FROM ZREMCDOBJECT WHERE media_name IS NOT NULL",
                                        {});
  while (rows.Next()) {
    Json::Value attachment(Json::objectValue);
    for (const int column : {2, 3}) RowColumnToJson(rows, column, attachment);
    const int64_t first = rows.ColumnInt64(0);
    const int64_t second = rows.ColumnInt64(1);
    if (first != 0) rows_[first].append(attachment);
    if (second != 0 && second != first) rows_[second].append(attachment);
  }
}

void Attachments::GetReminderMediaByIdentifier(Json::Value& attachments) {
  std::optional<std::string> account;
  for (Json::Value& attachment : attachments) {
    if (!HasMember(attachment, "media_identifier")) continue;
    const std::string identifier = MemberText(attachment, "media_identifier");
    if (!account) account = account_.empty() ? FindReminderAttachmentPath(identifier) : account_;
    std::string path(kHomeAccounts);
    path.append(*account)
        .append(kAttachmentFolder)
        .append(identifier)
        .append("/")
        .append(StoredName(attachment));
    attachment["media_path"_key] =
        GetBackupFilePath(backup_.folder(), GetBackupFileId(kHomeDomain, path), /*has_sub_dir=*/true);
    attachment["media_device_path"_key] = path;
    if (const auto type = MediaTypeOfName(path)) attachment["media_type"_key] = *type;
  }
}

void Attachments::GetReminderMediaBySha512(Json::Value& attachments) const {
  PlaceByDigest(kHomeDomain, kHomeAccounts, attachments);
}

void Attachments::GetReminderGroupMediaBySha512(Json::Value& attachments) const {
  PlaceByDigest(kGroupDomain, kGroupAccounts, attachments);
}

// The file is named by its digest, and keeps the extension of the name that the user knows.
void Attachments::PlaceByDigest(std::string_view domain, std::string_view accounts,
                                Json::Value& attachments) const {
  for (Json::Value& attachment : attachments) {
    const std::string name = MemberText(attachment, "real_file_name");
    const std::string extension =
        name.empty() ? ".jpeg" : name.substr(std::min(name.size(), name.rfind('.')));
    std::string path(accounts);
    path.append(account_).append("/Attachments/").append(StoredName(attachment)).append(extension);
    attachment["media_path"_key] = backup_.PathOf(domain, path);
    attachment["media_device_path"_key] = path;
    if (const auto type = MediaTypeOfName(name)) attachment["media_type"_key] = *type;
  }
}

// The account in whose folder the backup has the attachment; empty when it has none.
std::string Attachments::FindReminderAttachmentPath(std::string_view identifier) {
  if (!accounts_by_attachment_) accounts_by_attachment_ = ReadAttachmentAccounts(manifest_);
  return ValueOf(*accounts_by_attachment_, ToLowerAscii(identifier));
}

}  // namespace qx::reminders
