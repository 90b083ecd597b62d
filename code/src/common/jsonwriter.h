// What stands behind JsonToString, for those who write many values.
#pragma once

#include <json/value.h>
#include <json/writer.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace qx {

// Costs more to set up than a small value takes to write.
class JsonWriter {
 public:
  JsonWriter();

  std::string Write(const Json::Value& value);

 private:
  // Collects jsoncpp's many small pieces in blocks, and hands the text over without copying it.
  class TextSink final : public std::streambuf {
   public:
    TextSink() { Flush(); }
    std::string Take();

   private:
    void Flush();
    int_type overflow(int_type character) override;

    std::array<char, 4096> block_{};
    std::string text_;
  };

  std::unique_ptr<Json::StreamWriter> writer_;
  TextSink sink_;
  std::ostream stream_{&sink_};
};

// The text of an array of records, made one record at a time. A tree of thousands of records outgrows the
// processor's cache, and takes much longer to build, write and free.
class JsonArrayWriter {
 public:
  // The count only serves to make room for the text.
  explicit JsonArrayWriter(size_t expected_records = 0);

  void Append(const Json::Value& record);
  std::string Finish() &&;

 private:
  JsonWriter writer_;
  std::string text_;
};

}  // namespace qx
