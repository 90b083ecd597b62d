// Reading and writing JSON without exceptions.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// `row["name"_key] = ...` names a member without copying the key, which counts in a loop over rows.
inline Json::StaticString operator""_key(const char* key, size_t /*length*/) {
  return Json::StaticString(key);
}

// Answers 0, or -1 with the reader's messages in `errors` and `value` null.
int32_t ParseJson(std::string_view text, Json::Value& value, std::string* errors = nullptr);

// The form of every result and chunk file: members in key order, three blanks a level, nothing but ASCII.
// Bytes that are not UTF-8 become U+FFFD.
std::string JsonToString(const Json::Value& value);

// Apps store any type under any key, and jsoncpp throws on the unexpected. The readers below answer null,
// empty or 0 instead.

// Null when `object` is no object or lacks the member.
const Json::Value& Member(const Json::Value& object, std::string_view key);
bool HasMember(const Json::Value& object, std::string_view key);

// Null when `array` is no array or is too short.
inline const Json::Value& Element(const Json::Value& array, Json::ArrayIndex index) {
  return array.isArray() ? array[index] : Json::Value::nullSingleton();
}

// Numbers in decimal, booleans as "true" and "false".
std::string JsonText(const Json::Value& value);

// A real loses its fraction and a text gives its leading number. What does not fit is 0.
int32_t JsonInt(const Json::Value& value);
int64_t JsonInt64(const Json::Value& value);
double JsonDouble(const Json::Value& value);

inline std::string MemberText(const Json::Value& object, std::string_view key) {
  return JsonText(Member(object, key));
}
inline int32_t MemberInt(const Json::Value& object, std::string_view key) {
  return JsonInt(Member(object, key));
}
inline int64_t MemberInt64(const Json::Value& object, std::string_view key) {
  return JsonInt64(Member(object, key));
}

Json::Value JsonString(std::string_view text);
Json::Value JsonArray(const std::vector<std::string>& texts);

// Sets "size", and lists the records under `key` unless there are none.
Json::Value CountedList(const char* key, Json::Value records);

// Sets `name` to `value`, in place of an earlier value. From the second value on, `name` followed by "_list"
// holds every value, in the order they came.
void SetKeepingEvery(Json::Value& object, const std::string& name, Json::Value value);

// Marks a record that the phone no longer shows.
inline void TagDeleted(Json::Value& record) {
  record["tag"_key] = "deleted";
}

}  // namespace qx
