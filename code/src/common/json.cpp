#include "common/json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <ostream>
#include <utility>

#include "common/text.h"
#include "platform/unicode.h"

namespace qx {
namespace {

// Collects the writer's many small pieces in blocks, and hands the text over without copying it.
class TextSink final : public std::streambuf {
 public:
  TextSink() { Flush(); }

  std::string Take() {
    Flush();
    return std::move(text_);
  }

 private:
  void Flush() {
    text_.append(pbase(), pptr());
    setp(block_.data(), block_.data() + block_.size());
  }

  int_type overflow(int_type character) override {
    Flush();
    return sputc(traits_type::to_char_type(character));
  }

  std::array<char, 4096> block_{};
  std::string text_;
};

std::string_view StringOf(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  return value.getString(&begin, &end) ? std::string_view(begin, end) : std::string_view();
}

bool HasOnlyValidText(const Json::Value& value) {
  if (value.isString()) return IsValidUtf8(StringOf(value));
  if (!value.isArray() && !value.isObject()) return true;
  return std::all_of(value.begin(), value.end(), HasOnlyValidText);
}

void RepairText(Json::Value& value) {
  if (value.isString()) value = ToValidUtf8(StringOf(value));
  for (Json::Value& child : value) RepairText(child);
}

std::string Write(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["commentStyle"] = "None";
  builder["indentation"] = "   ";
  TextSink sink;
  std::ostream stream(&sink);
  stream.exceptions(std::ios::badbit);  // Out of memory must not pass for a shorter text.
  std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter())->write(value, &stream);
  return sink.Take();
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
  if (HasOnlyValidText(value)) return Write(value);
  // jsoncpp trusts a lead byte, and would swallow the sound characters that follow a stray one.
  Json::Value repaired = value;
  RepairText(repaired);
  return Write(repaired);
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

}  // namespace qx
