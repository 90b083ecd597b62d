#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

#include "common/digest.h"
#include "common/files.h"
#include "common/json.h"
#include "common/text.h"
#include "platform/plist/plistvalue.h"

void Json::PrintTo(const Value& value, std::ostream* out) {
  *out << qx::JsonToString(value);
}

void qx::PrintTo(SdkResult code, std::ostream* out) {
  *out << static_cast<int32_t>(code);
}

namespace qx::test {
namespace {

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Connection OpenAsThePhone(const std::string& path) {
  sqlite3* handle = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK) << path;
  sqlite3_exec(handle, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  sqlite3_create_collation(
      handle, "PHONEBOOK", SQLITE_UTF8, nullptr,
      [](void*, int a_size, const void* a, int b_size, const void* b) {
        return ToLowerAscii({static_cast<const char*>(a), static_cast<size_t>(a_size)})
            .compare(ToLowerAscii({static_cast<const char*>(b), static_cast<size_t>(b_size)}));
      });
  const auto next_number = [](sqlite3_context* context, int, sqlite3_value**) {
    static int number = 0;
    sqlite3_result_int(context, ++number);
  };
  for (const char* name : {"ab_generate_guid", "ab_update_value_from_trigger"}) {
    sqlite3_create_function(handle, name, -1, SQLITE_UTF8, nullptr, next_number, nullptr, nullptr);
  }
  return {handle, &sqlite3_close};
}

PlistPointer ToPlist(const Json::Value& json) {
  if (json.isString()) return MakePlistValue(json.asString());
  if (json.isBool()) return MakePlistValue(json.asBool());
  if (json.type() == Json::realValue) return MakePlistValue(json.asDouble());
  if (json.isNumeric()) return MakePlistValue(json.asInt64());
  if (json.isArray()) {
    PlistValue::Array items;
    for (const Json::Value& item : json) items.push_back(ToPlist(item));
    return MakePlistValue(std::move(items));
  }
  if (json.isMember("$uid")) return MakePlistValue(PlistValue::Uid{json["$uid"].asUInt()});
  if (json.isMember("$data")) return MakePlistValue(PlistValue::Data{json["$data"].asString()});
  PlistValue::Dictionary entries;
  for (const std::string& key : json.getMemberNames()) entries[key] = ToPlist(json[key]);
  return MakePlistValue(std::move(entries));
}

// What a field holds for `json`: the value itself, or a reference to where it was put in `objects`.
Json::Value ArchiveValue(const Json::Value& json, Json::Value& objects) {
  if (json.isBool() || json.isNumeric() || HasMember(json, "$uid") || HasMember(json, "$data")) return json;
  Json::Value reference;
  reference["$uid"] = json.isNull() ? 0 : objects.size();
  if (json.isNull()) return reference;

  Json::Value& object = objects.append(Json::objectValue);
  if (json.isString()) {
    object = json;
  } else if (json.isArray()) {
    object["NS.objects"] = Json::arrayValue;
    for (const Json::Value& item : json) object["NS.objects"].append(ArchiveValue(item, objects));
  } else if (json.isMember("$object")) {
    object = json["$object"];
  } else if (json.isMember("$dictionary")) {
    object["NS.keys"] = object["NS.objects"] = Json::arrayValue;
    for (const std::string& key : json["$dictionary"].getMemberNames()) {
      object["NS.keys"].append(ArchiveValue(key, objects));
      object["NS.objects"].append(ArchiveValue(json["$dictionary"][key], objects));
    }
  } else {
    for (const std::string& key : json.getMemberNames()) object[key] = ArchiveValue(json[key], objects);
  }
  return reference;
}

}  // namespace

#ifdef _WIN32
const bool kTextHasCrLf = true;

void SetTimeZone(const char* zone) {
  _putenv_s("TZ", zone);
  _tzset();
}
#else
const bool kTextHasCrLf = false;

void SetTimeZone(const char* zone) {
  setenv("TZ", zone, 1);
  tzset();
}
#endif

std::filesystem::path NativePath(std::string_view utf8) {
  return std::u8string(utf8.begin(), utf8.end());
}

void WriteFile(const std::string& path, ByteView bytes) {
  std::filesystem::create_directories(NativePath(path).parent_path());
  std::ofstream file(NativePath(path), std::ios::binary);
  EXPECT_TRUE(file << bytes << std::flush) << path;
}

Bytes FileBytes(const std::string& path) {
  const auto bytes = ReadFile(path);
  EXPECT_TRUE(bytes) << "cannot read " << path;
  return bytes.value_or("");
}

void RunSql(const std::string& path, const std::string& script) {
  std::filesystem::create_directories(NativePath(path).parent_path());
  const Connection database = OpenAsThePhone(path);
  EXPECT_EQ(sqlite3_exec(database.get(), script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(database.get());
}

std::vector<std::string> SqlRows(const std::string& path, const std::string& query) {
  std::vector<std::string> rows;
  const auto add_row = [](void* list, int count, char** values, char**) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.emplace_back(values[i] != nullptr ? values[i] : "NULL");
    static_cast<std::vector<std::string>*>(list)->push_back(Join(texts, "|"));
    return 0;
  };
  const Connection database = OpenAsThePhone(path);
  EXPECT_EQ(sqlite3_exec(database.get(), query.c_str(), add_row, &rows, nullptr), SQLITE_OK)
      << sqlite3_errmsg(database.get());
  return rows;
}

std::string Series(int count) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
         ") ";
}

std::string SqlBlob(ByteView bytes) {
  return "X'" + ToHex(bytes) + "'";
}

std::string SqlText(std::string_view text) {
  return "'" + ReplaceString(text, "'", "''") + "'";
}

void DamageLastRows(const std::string& path, const std::string& table) {
  const auto number = [&](const std::string& query) { return std::stoull(SqlRows(path, query).at(0)); };
  const size_t page_size = number("PRAGMA page_size");
  size_t page = number("SELECT rootpage FROM sqlite_master WHERE name = " + SqlText(table));
  Bytes bytes = FileBytes(path);
  // An interior page of a table has the type 5, and the number of its last child at offset 8.
  while (bytes.at((page - 1) * page_size) == 5) {
    page = ByteReader(ByteView(bytes).substr((page - 1) * page_size + 8)).ReadBigEndian(4).value();
  }
  WriteFile(path, bytes.replace((page - 1) * page_size, page_size, page_size, '\xEE'));
}

void CutShort(const std::string& path, double fraction) {
  const Bytes bytes = FileBytes(path);
  WriteFile(path, bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * fraction)));
}

Json::Value JsonOf(std::string_view text) {
  Json::Value value;
  std::string errors;
  EXPECT_EQ(ParseJson(text, value, &errors), 0) << errors << text;
  return value;
}

Json::Value ReadJsonFile(const Json::Value& path) {
  return JsonOf(FileBytes(path.asString()));
}

Json::Value ReadChunks(const Json::Value& paths, const std::string& body_key) {
  Json::Value records(Json::arrayValue);
  for (const Json::Value& path : paths) {
    Json::Value body = ReadJsonFile(path);
    Json::Value& list = body_key.empty() ? body : body[body_key];
    EXPECT_TRUE(list.isArray()) << path.asString();
    for (Json::Value& record : list) records.append(std::move(record));
  }
  return records;
}

std::vector<std::string> Column(const Json::Value& records, const std::string& key) {
  std::vector<std::string> texts;
  for (const Json::Value& record : records) texts.push_back(record[key].asString());
  return texts;
}

std::vector<std::string> FileNames(const Json::Value& paths) {
  std::vector<std::string> names;
  for (const Json::Value& path : paths) names.push_back(GetFileNameFromPath(path.asString()));
  return names;
}

Bytes Plist(std::string_view json) {
  return FormatXmlPlist(*ToPlist(JsonOf(json)));
}

Bytes Archive(std::string_view json) {
  Json::Value archive = JsonOf(R"({"$archiver": "NSKeyedArchiver", "$objects": ["$null"]})");
  archive["$top"]["root"] = ArchiveValue(JsonOf(json), archive["$objects"]);
  return FormatXmlPlist(*ToPlist(archive));
}

Bytes Varint(uint64_t number) {
  Bytes bytes;
  for (; number >= 0x80; number >>= 7) bytes += static_cast<char>(number | 0x80);
  return bytes += static_cast<char>(number);
}

Bytes ProtoNumber(int field, uint64_t number) {
  return Varint(field << 3) + Varint(number);
}

Bytes ProtoBytes(int field, ByteView bytes) {
  return (Varint(field << 3 | 2) + Varint(bytes.size())).append(bytes);
}

}  // namespace qx::test
