// What stands behind JsonToString: the text that jsoncpp's stream writer makes with three blanks a level.
#pragma once

#include <json/value.h>
#include <json/writer.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace qx {

// Left to itself, jsoncpp's writer copies and looks up every key and sends every comma through a stream,
// which takes a third of a job's time. So this class walks the tree and copies what needs no spelling, and
// jsoncpp spells the rest: reals, and texts with escapes. A test holds the two to the same bytes.
class JsonWriter {
 public:
  // Appends `value` to `text`, whose last line is indented to `depth` levels.
  void Append(const Json::Value& value, size_t depth, std::string& text);

 private:
  void AppendObject(const Json::Value& object, size_t depth, std::string& text);
  void AppendArray(const Json::Value& array, size_t depth, std::string& text);
  bool AppendOnOneLine(const Json::Value& array, std::string& text);
  void AppendString(std::string_view string, std::string& text);
  void AppendSpelled(const Json::Value& scalar, std::string& text);

  std::unique_ptr<Json::StreamWriter> speller_;
  std::ostringstream spelling_;
};

// The text of an array, made one record at a time. A tree of thousands of records outgrows the processor's
// cache, and takes much longer to build, write and free.
class JsonArrayWriter {
 public:
  // With a key, the array is that member of an object.
  explicit JsonArrayWriter(std::string key = {}) : key_(std::move(key)), depth_(key_.empty() ? 0 : 1) {}

  size_t size() const { return size_; }
  void Append(const Json::Value& record);

  // Answers the text, and starts over. `object` has the other members, if any; none is an array.
  std::string Finish(Json::Value object = {});

 private:
  void AppendLine(const Json::Value& record);

  std::string key_;
  size_t depth_;
  size_t size_ = 0;
  JsonWriter writer_;
  Json::Value scalars_{Json::arrayValue};  // the records so far, while they may yet share one line
  std::string lines_;
};

}  // namespace qx
