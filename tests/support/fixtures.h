// Builders of databases and blobs from readable text, and readers of what the library wrote.
#pragma once

#include <json/value.h>

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/codes.h"
#include "platform/bytereader.h"

namespace Json {
void PrintTo(const Value& value, std::ostream* out);
}

namespace qx {
void PrintTo(SdkResult code, std::ostream* out);
}

namespace qx::test {

// Whether files written as text have CR LF.
extern const bool kTextHasCrLf;

// Tests run in "UTC0". "JST-9" and "EST5EDT" also mean the same on both systems.
void SetTimeZone(const char* zone);

std::filesystem::path NativePath(std::string_view utf8);

// Creates the folders on the way.
void WriteFile(const std::string& path, ByteView bytes);
Bytes FileBytes(const std::string& path);

// Runs a script on a database, creating it if need be. The phone's own functions, such as
// ab_generate_guid(), and its collation PHONEBOOK exist here, as they do not in the library.
void RunSql(const std::string& path, const std::string& script);

// Each row of a query as its columns joined by "|", with NULL as "NULL".
std::vector<std::string> SqlRows(const std::string& path, const std::string& query);

// A WITH clause whose table `n` has the column `i` from 1 to `count`: Series(3) + "INSERT ... SELECT i FROM
// n;"
std::string Series(int count);
std::string SqlBlob(ByteView bytes);
std::string SqlText(std::string_view text);

// Overwrites the page that holds the last rows of `table`. With a few hundred rows, the first survive.
void DamageLastRows(const std::string& path, const std::string& table);
// Keeps the first `fraction` of the file.
void CutShort(const std::string& path, double fraction);

// Numbers that fit compare equal to the library's, whatever their C++ type.
Json::Value JsonOf(std::string_view text);
Json::Value ReadJsonFile(const Json::Value& path);
// The records of all listed chunk files; each holds {body_key: [...]}, or a bare array without one.
Json::Value ReadChunks(const Json::Value& paths, const std::string& body_key = "");
// One member of each record, as text; "" where it is absent.
std::vector<std::string> Column(const Json::Value& records, const std::string& key);
// The last names of a list of paths.
std::vector<std::string> FileNames(const Json::Value& paths);

// A property list from JSON, in which {"$uid": 3} is a UID and {"$data": "text"} is data.
Bytes Plist(std::string_view json);

// A keyed archive whose root is the JSON value. Strings, arrays and objects become objects of their own,
// numbers and booleans stay inline, and null refers to object 0. {"$object": 5} makes a number, a boolean or
// data an object of its own, and {"$dictionary": {...}} is an archived dictionary.
Bytes Archive(std::string_view json);

// Protocol buffers.
Bytes Varint(uint64_t number);
Bytes ProtoNumber(int field, uint64_t number);
Bytes ProtoBytes(int field, ByteView bytes);

}  // namespace qx::test
