// A backup with one WeChat account, empty until a test fills it, and builders of the app's binary records.
#pragma once

#include "common/backup.h"
#include "common/digest.h"
#include "support/hosttest.h"

namespace qx::test::wechat {

constexpr int32_t kKind = 14;
constexpr const char* kApp = "AppDomain-com.tencent.xin";
inline const std::string kAccount = Md5Hex("wxid_owner");

// Message `id` was sent that many seconds after the start of 1970.
struct Row {
  int id;
  std::string body;
  int type = 1;
  int is_from_other = 1;
};

inline std::string ChatTable(const std::string& user_name, const std::vector<Row>& rows = {}) {
  const std::string table = "Chat_" + Md5Hex(user_name);
  std::string sql = "CREATE TABLE " + table + R"((MesLocalID INTEGER, CreateTime INTEGER, Message TEXT,
                                                  Type INTEGER, Des INTEGER, Status INTEGER DEFAULT 2);)";
  for (const Row& row : rows) {
    const std::string id = std::to_string(row.id);
    sql += "INSERT INTO " + table + " VALUES (" + id + ", " + id + ", " + SqlText(row.body) + ", " +
           std::to_string(row.type) + ", " + std::to_string(row.is_from_other) + ", 2);";
  }
  return sql;
}

inline Bytes Contact(const std::string& user_name, const std::string& nickname, const Bytes& more_fields = "",
                     const std::string& room_xml = "") {
  const Bytes record = ProtoBytes(1, user_name) + ProtoBytes(4, nickname) + more_fields + ProtoNumber(9, 300);
  return ProtoBytes(1, ProtoBytes(1, record) + ProtoNumber(4, 7) + ProtoBytes(21, "x") +
                           ProtoBytes(5, room_xml) + ProtoNumber(11, 1));
}

inline Bytes Message(int id, const std::string& sender, const std::string& text,
                     const Bytes& more_fields = "") {
  return ProtoBytes(2, ProtoNumber(1, 9) + ProtoNumber(2, id) + ProtoNumber(3, 1) + ProtoNumber(7, id) +
                           ProtoBytes(8, sender) + ProtoBytes(9, "x") + ProtoBytes(11, text) + more_fields);
}

inline Bytes LittleEndian(uint64_t number) {
  return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
}

inline Bytes Cell(const std::string& user_name, const Bytes& content, uint32_t stamp = 1700000000) {
  return LittleEndian(stamp) + Bytes(32, '\x55') + LittleEndian(77) + LittleEndian(user_name.size()) +
         LittleEndian(content.size()) + user_name + content;
}

class WechatTest : public HostTest {
 protected:
  WechatTest() {
    Sql("sessions", "CREATE TABLE SessionAbstract (UsrName TEXT, ConStrRes1 TEXT)");
    Sql("messages", "CREATE TABLE Hello (a)");
    Sql("contacts", R"(CREATE TABLE Friend (userName TEXT, type INTEGER, dbContactRemark BLOB,
        dbContactChatRoom BLOB, encodeUserName TEXT, dbContactBrand BLOB, dbContactHeadImage, dbContactProfile))");
    Sql("index", R"(CREATE TABLE fts_username_id (UsrName TEXT, usernameid INTEGER);
        CREATE VIRTUAL TABLE fts_message_table_0 USING fts4 (usernameid, MesLocalID, CreateTime, Message))");
    Sql("subscriptions", R"(CREATE TABLE SessionTable (sessionId TEXT);
        CREATE TABLE BrandTimeline (userName TEXT, createTime INTEGER, message TEXT))");
  }

  std::string Sql(const std::string& database, const std::string& script) {
    return MakeDatabase(database, script);
  }

  static std::string InAccount(const std::string& tail) { return "Documents/" + kAccount + tail; }

  // A file whose subfolder the backup lacks is looked for in the backup folder itself.
  std::string InBackup(std::string_view domain, const std::string& path) const {
    return Backup(backup()).PathOf(domain, path);
  }

  void AddSession(const std::string& user_name) {
    Sql("sessions", "INSERT INTO SessionAbstract VALUES (" + SqlText(user_name) + ", NULL)");
  }
  void AddChat(const std::string& user_name, const std::vector<Row>& rows) {
    AddSession(user_name);
    Sql("messages", ChatTable(user_name, rows));
  }
  void AddContact(const std::string& user_name, int type, const Bytes& remark, const Bytes& chat_room = "") {
    Sql("contacts", "INSERT INTO Friend VALUES (" + SqlText(user_name) + ", " + std::to_string(type) + ", " +
                        SqlBlob(remark) + ", " + (chat_room.empty() ? "NULL" : SqlBlob(chat_room)) +
                        ", 'v1_x', NULL, NULL, NULL)");
  }
  void AddSessionFile(const std::string& user_name, const Bytes& bytes) {
    AddBackupFile(kApp, InAccount("/session/data/" + Md5Hex(user_name).insert(2, "/")), bytes);
  }
  void AddLevel(int number, const Bytes& cells) {
    AddBackupFile(kApp, InAccount("/session/lsm_data/level_" + std::to_string(number)), cells);
  }

  Request WechatRequest() {
    return NewRequest(19)
        .Primary("session_file_path", SourcePath("sessions"))
        .Primary("msg_file_path", SourcePath("messages"))
        .Primary("contact_file_path", SourcePath("contacts"))
        .Primary("fts_file_path", SourcePath("index"))
        .Seconds("fts_file_path", {SourcePath("index")})
        .Primary("sub_session_file", SourcePath("subscriptions"))
        .Primary("sub_content_file", SourcePath("subscriptions"))
        .Primary("manifest_file_path", Manifest())
        .Info("wechat_account_id", kAccount)
        .Param(backup());
  }

  Json::Value User(const Request& request) { return Package(request, kKind)["wechat_users"][0]; }
  Json::Value User() { return User(WechatRequest()); }
  static Json::Value Messages(const Json::Value& chat) {
    return ReadChunks(chat["msg_file_list"], "content");
  }
  static Json::Value Friends(const Json::Value& user) {
    return ReadJsonFile(user["friend_list_file"])["FriendList"];
  }
};

}  // namespace qx::test::wechat
