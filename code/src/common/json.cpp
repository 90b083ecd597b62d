#include "common/json.h"

#include <json/reader.h>

#include <charconv>
#include <memory>
#include <utility>

#include "common/jsonwriter.h"
#include "common/text.h"

namespace qx {
namespace {

std::string_view StringOf(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  return value.getString(&begin, &end) ? std::string_view(begin, end) : std::string_view();
}

const Json::Value* FindMember(const Json::Value& object, std::string_view key) {
  return object.isObject() ? object.find(key.data(), key.data() + key.size()) : nullptr;
}

}  // namespace

int32_t ParseJson(std::string_view text, Json::Value& value, std::string* errors) {
  // Apps keep JSON in every row, and setting up a builder costs more than parsing a short text.
  static const Json::CharReaderBuilder kBuilder;
  try {
    const std::unique_ptr<Json::CharReader> reader(kBuilder.newCharReader());
    if (reader->parse(text.data(), text.data() + text.size(), &value, errors)) return 0;
  } catch (const Json::Exception& error) {  // Nested beyond the reader's limit.
    if (errors != nullptr) *errors = error.what();
  }
  value = Json::Value();
  return -1;
}

std::string JsonToString(const Json::Value& value) {
  std::string text;
  JsonWriter().Append(value, 0, text);
  return text;
}

const Json::Value& Member(const Json::Value& object, std::string_view key) {
  const Json::Value* member = FindMember(object, key);
  return member != nullptr ? *member : Json::Value::nullSingleton();
}

bool HasMember(const Json::Value& object, std::string_view key) {
  return FindMember(object, key) != nullptr;
}

std::string JsonText(const Json::Value& value) {
  return value.isArray() || value.isObject() ? std::string() : value.asString();
}

int32_t JsonInt(const Json::Value& value) {
  const int64_t number = JsonInt64(value);
  return std::in_range<int32_t>(number) ? static_cast<int32_t>(number) : 0;
}

int64_t JsonInt64(const Json::Value& value) {
  if (value.isString()) return ParseLeadingInteger(StringOf(value));
  if (value.isBool() || value.isInt64()) return value.asInt64();
  const double real = JsonDouble(value);
  return real > -0x1p63 && real < 0x1p63 ? static_cast<int64_t>(real) : 0;
}

double JsonDouble(const Json::Value& value) {
  if (value.isBool() || value.isNumeric()) return value.asDouble();
  const std::string_view text = StringOf(value);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

Json::Value JsonString(std::string_view text) {
  return text.empty() ? Json::Value("") : Json::Value(text.data(), text.data() + text.size());
}

Json::Value JsonArray(const std::vector<std::string>& texts) {
  Json::Value array(Json::arrayValue);
  for (const std::string& text : texts) array.append(text);
  return array;
}

Json::Value CountedList(const char* key, Json::Value records) {
  Json::Value list;
  list["size"] = records.size();
  if (!records.empty()) list[key] = std::move(records);
  return list;
}

void SetKeepingEvery(Json::Value& object, const std::string& name, Json::Value value) {
  Json::Value& member = object[name];
  if (!member.isNull()) {
    Json::Value& list = object[name + "_list"];
    if (!list.isArray()) {
      list = Json::arrayValue;
      list.append(member);
    }
    list.append(value);
  }
  member = std::move(value);
}

}  // namespace qx
