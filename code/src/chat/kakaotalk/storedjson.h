// The JSON texts that the app keeps in its columns.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

#include "common/log.h"

namespace qx::kakaotalk {

// Parsed once, however many decoders read it.
class StoredJson {
 public:
  explicit StoredJson(std::string_view text);

  // Null unless the text is an object. One that is no JSON is logged in the name of the job's `step`.
  const Json::Value& ObjectFor(std::string_view step, SourceLine where = {}) const;

 private:
  Json::Value value_;
  std::string errors_;
  bool is_malformed_;
};

}  // namespace qx::kakaotalk
