#include "common/jsonwriter.h"

#include <algorithm>
#include <utility>

#include "platform/unicode.h"

namespace qx {
namespace {

constexpr size_t kIndentation = 3;
constexpr size_t kRightMargin = 74;

void StartLine(size_t depth, std::string& text) {
  text += '\n';
  text.append(depth * kIndentation, ' ');
}

bool HasChildren(const Json::Value& value) {
  return (value.isArray() || value.isObject()) && !value.empty();
}

bool NeedsNoEscape(char character) {
  return character >= ' ' && character <= '~' && character != '"' && character != '\\';
}

}  // namespace

void JsonWriter::Append(const Json::Value& value, size_t depth, std::string& text) {
  const char* begin = nullptr;
  const char* end = nullptr;
  switch (value.type()) {
    case Json::objectValue:
      return AppendObject(value, depth, text);
    case Json::arrayValue:
      if (!AppendOnOneLine(value, text)) AppendArray(value, depth, text);
      return;
    case Json::stringValue:
      value.getString(&begin, &end);
      return AppendString({begin, end}, text);
    case Json::intValue:
      text += std::to_string(value.asInt64());
      return;
    case Json::booleanValue:
      text += value.asBool() ? "true" : "false";
      return;
    default:
      return AppendSpelled(value, text);
  }
}

void JsonWriter::AppendObject(const Json::Value& object, size_t depth, std::string& text) {
  text += '{';
  const auto last = object.end();
  for (auto member = object.begin(); member != last; ++member) {
    const char* name_end = nullptr;
    const char* name = member.memberName(&name_end);
    StartLine(depth + 1, text);
    AppendString({name, name_end}, text);
    text += " : ";
    // What takes several lines begins on a line of its own.
    const Json::Value& value = *member;
    if (!value.isArray() || !AppendOnOneLine(value, text)) {
      if (HasChildren(value)) StartLine(depth + 1, text);
      Append(value, depth + 1, text);
    }
    text += ',';
  }
  if (!object.empty()) {
    text.pop_back();
    StartLine(depth, text);
  }
  text += '}';
}

void JsonWriter::AppendArray(const Json::Value& array, size_t depth, std::string& text) {
  const Json::ArrayIndex count = array.size();
  for (Json::ArrayIndex index = 0; index < count; ++index) {
    text += index == 0 ? '[' : ',';
    StartLine(depth + 1, text);
    Append(array[index], depth + 1, text);
  }
  StartLine(depth, text);
  text += ']';
}

// An array of scalars stands on one line when it is narrower than the margin. Appends nothing otherwise.
bool JsonWriter::AppendOnOneLine(const Json::Value& array, std::string& text) {
  std::string line = "[";
  const Json::ArrayIndex count = array.size();
  for (Json::ArrayIndex index = 0; index < count; ++index) {
    if (HasChildren(array[index]) || line.size() >= kRightMargin) return false;
    line += index == 0 ? " " : ", ";
    Append(array[index], 0, line);
  }
  line += count == 0 ? "]" : " ]";
  if (line.size() >= kRightMargin) return false;
  text += line;
  return true;
}

void JsonWriter::AppendString(std::string_view string, std::string& text) {
  if (std::ranges::all_of(string, NeedsNoEscape)) {
    text.append(1, '"').append(string).append(1, '"');
  } else {
    // jsoncpp trusts a lead byte, and would swallow the sound characters that follow a stray one.
    AppendSpelled(IsValidUtf8(string) ? std::string(string) : ToValidUtf8(string), text);
  }
}

void JsonWriter::AppendSpelled(const Json::Value& scalar, std::string& text) {
  if (!speller_) {
    Json::StreamWriterBuilder builder;
    builder["commentStyle"] = "None";
    speller_.reset(builder.newStreamWriter());
    spelling_.exceptions(std::ios::badbit);  // Out of memory must not pass for a shorter text.
  }
  spelling_.str(std::string());
  speller_->write(scalar, &spelling_);
  text += spelling_.view();
}

void JsonArrayWriter::Append(const Json::Value& record) {
  ++size_;
  if (lines_.empty()) {
    if (!HasChildren(record)) {
      scalars_.append(record);
      return;
    }
    for (const Json::Value& scalar : scalars_) AppendLine(scalar);
    scalars_.clear();
  }
  AppendLine(record);
}

std::string JsonArrayWriter::Finish(Json::Value object) {
  (key_.empty() ? object : object[key_]) = std::exchange(scalars_, Json::arrayValue);
  std::string text;
  writer_.Append(object, 0, text);
  if (!lines_.empty()) {
    // The lines take the place of the empty array.
    const size_t place = text.rfind("[]");
    std::string whole = text.substr(0, place);
    whole.reserve(text.size() + lines_.size() + 2 * (1 + kIndentation));
    if (!key_.empty()) StartLine(depth_, whole);
    StartLine(depth_, whole.append(lines_));
    text = std::move(whole.append(text, place + 1));
  }
  lines_.clear();
  size_ = 0;
  return text;
}

void JsonArrayWriter::AppendLine(const Json::Value& record) {
  lines_ += lines_.empty() ? '[' : ',';
  StartLine(depth_ + 1, lines_);
  writer_.Append(record, depth_ + 1, lines_);
}

}  // namespace qx
