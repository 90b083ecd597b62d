#include "common/jsonwriter.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/unicode.h"

namespace qx {
namespace {

constexpr const char* kIndentation = "   ";
constexpr size_t kUsualRecordSize = 1024;

bool HasOnlyValidText(const Json::Value& value) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (value.getString(&begin, &end)) return IsValidUtf8({begin, end});
  if (!value.isArray() && !value.isObject()) return true;
  return std::all_of(value.begin(), value.end(), HasOnlyValidText);
}

void RepairText(Json::Value& value) {
  if (value.isString()) value = ToValidUtf8(value.asString());
  for (Json::Value& child : value) RepairText(child);
}

}  // namespace

std::string JsonWriter::TextSink::Take() {
  Flush();
  return std::exchange(text_, {});
}

void JsonWriter::TextSink::Flush() {
  text_.append(pbase(), pptr());
  setp(block_.data(), block_.data() + block_.size());
}

JsonWriter::TextSink::int_type JsonWriter::TextSink::overflow(int_type character) {
  Flush();
  return sputc(traits_type::to_char_type(character));
}

JsonWriter::JsonWriter() {
  Json::StreamWriterBuilder builder;
  builder["commentStyle"] = "None";
  builder["indentation"] = kIndentation;
  writer_.reset(builder.newStreamWriter());
  stream_.exceptions(std::ios::badbit);  // Out of memory must not pass for a shorter text.
}

std::string JsonWriter::Write(const Json::Value& value) {
  if (HasOnlyValidText(value)) {
    writer_->write(value, &stream_);
  } else {
    // jsoncpp trusts a lead byte, and would swallow the sound characters that follow a stray one.
    Json::Value repaired = value;
    RepairText(repaired);
    writer_->write(repaired, &stream_);
  }
  return sink_.Take();
}

JsonArrayWriter::JsonArrayWriter(size_t expected_records) {
  text_.reserve(expected_records * kUsualRecordSize);
}

void JsonArrayWriter::Append(const Json::Value& record) {
  text_ += text_.empty() ? '[' : ',';
  // A line feed inside a string is escaped, so each one in the text ends a line.
  const std::string lines = writer_.Write(record);
  for (size_t start = 0; start < lines.size();) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    text_.append("\n").append(kIndentation).append(lines, start, end - start);
    start = end + 1;
  }
}

std::string JsonArrayWriter::Finish() && {
  text_ += text_.empty() ? "[]" : "\n]";
  return std::move(text_);
}

}  // namespace qx
