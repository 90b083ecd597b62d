#include "chat/kakaotalk/storedjson.h"

#include "common/json.h"

namespace qx::kakaotalk {

StoredJson::StoredJson(std::string_view text)
    : is_malformed_(!text.empty() && ParseJson(text, value_, &errors_) != 0) {}

const Json::Value& StoredJson::ObjectFor(std::string_view step, SourceLine where) const {
  if (is_malformed_) {
    Log(LogLevel::Error, "[IosKaokaoTalkDataPackage::%s] at %d line,parse json error,%s", step, where.line(),
        errors_);
  }
  return value_.isObject() ? value_ : Json::Value::nullSingleton();
}

}  // namespace qx::kakaotalk
