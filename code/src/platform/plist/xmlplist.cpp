// Reads and writes the XML form. It has no element for a UID, which it spells as a dictionary of one entry.
#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/base64.h"
#include "platform/plist/plistvalue.h"
#include "platform/unicode.h"

namespace qx {
namespace {

namespace chrono = std::chrono;

constexpr const char* kUidKey = "CF$UID";
constexpr chrono::sys_days kReferenceDate = chrono::year(2001) / 1 / 1;

std::string TextOf(pugi::xml_node element) {
  std::string text;
  for (const pugi::xml_node piece : element.children()) text += piece.value();
  return ToValidUtf8(text);
}

// Parses all of the text but the white space around it and a plus sign.
template <typename Number, typename... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n+")));
  text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

PlistPointer ParseInteger(std::string_view text) {
  if (const auto number = ParseNumber<int64_t>(text)) return MakePlistValue(*number);
  const bool is_hex = text.starts_with("0x") || text.starts_with("0X");
  const auto number = is_hex ? ParseNumber<uint64_t>(text.substr(2), 16) : ParseNumber<uint64_t>(text);
  return number ? MakePlistValue(static_cast<int64_t>(*number)) : nullptr;
}

PlistPointer ParseDate(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) !=
      6) {
    return nullptr;
  }
  const chrono::year_month_day date = chrono::year(year) / month / day;
  if (!date.ok()) return nullptr;
  const chrono::seconds time = chrono::sys_days(date) - kReferenceDate + chrono::hours(hour) +
                               chrono::minutes(minute) + chrono::seconds(second);
  return MakePlistValue(PlistValue::Date{static_cast<double>(time.count())});
}

std::vector<pugi::xml_node> ChildElements(pugi::xml_node parent) {
  std::vector<pugi::xml_node> elements;
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) elements.push_back(child);
  }
  return elements;
}

PlistPointer ParseElement(pugi::xml_node element, int depth);

PlistPointer ParseArray(pugi::xml_node element, int depth) {
  PlistValue::Array items;
  for (const pugi::xml_node child : ChildElements(element)) {
    if (!items.emplace_back(ParseElement(child, depth + 1))) return nullptr;
  }
  return MakePlistValue(std::move(items));
}

PlistPointer ParseDictionary(pugi::xml_node element, int depth) {
  const std::vector<pugi::xml_node> children = ChildElements(element);
  if (children.size() % 2 != 0) return nullptr;
  PlistValue::Dictionary entries;
  for (size_t i = 0; i < children.size(); i += 2) {
    PlistPointer value = ParseElement(children[i + 1], depth + 1);
    if (!value || std::string_view(children[i].name()) != "key") return nullptr;
    entries.insert_or_assign(TextOf(children[i]), std::move(value));
  }
  if (entries.size() == 1 && entries.begin()->first == kUidKey) {
    const auto* index = entries.begin()->second->As<int64_t>();
    if (index != nullptr && *index >= 0 && *index <= UINT32_MAX) {
      return MakePlistValue(PlistValue::Uid{static_cast<uint32_t>(*index)});
    }
  }
  return MakePlistValue(std::move(entries));
}

PlistPointer ParseElement(pugi::xml_node element, int depth) {
  if (depth > kDeepestPlist) return nullptr;
  const std::string_view name = element.name();
  if (name == "dict") return ParseDictionary(element, depth);
  if (name == "array") return ParseArray(element, depth);
  if (name == "string") return MakePlistValue(TextOf(element));
  if (name == "true" || name == "false") return MakePlistValue(name == "true");
  if (name == "integer") return ParseInteger(TextOf(element));
  if (name == "data") return MakePlistValue(PlistValue::Data{Base64Decode(TextOf(element))});
  if (name == "date") return ParseDate(TextOf(element));
  const auto real = name == "real" ? ParseNumber<double>(TextOf(element)) : std::nullopt;
  return real ? MakePlistValue(*real) : nullptr;
}

std::string FormatDate(double seconds_since_2001) {
  constexpr double kYear1 = -63113904000.0, kYear10000 = 252423993600.0;
  const bool has_date = seconds_since_2001 >= kYear1 && seconds_since_2001 < kYear10000;
  const auto time =
      kReferenceDate + chrono::seconds(has_date ? std::llround(std::floor(seconds_since_2001)) : 0);
  const auto midnight = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(midnight);
  const auto second = static_cast<int>((time - midnight).count());
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), second / 3600,
                second / 60 % 60, second % 60);
  return text.data();
}

// Appends the element of one value to `parent`.
struct ElementWriter {
  pugi::xml_node parent;

  void Add(const char* name, const std::string& text) { parent.append_child(name).text().set(text.c_str()); }

  void operator()(PlistValue::Null /*null*/) { Add("string", ""); }
  void operator()(bool value) { parent.append_child(value ? "true" : "false"); }
  void operator()(int64_t value) { Add("integer", std::to_string(value)); }
  void operator()(double value) {
    std::array<char, 32> text{};
    Add("real", {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr});
  }
  void operator()(const std::string& value) { Add("string", value); }
  void operator()(PlistValue::Date date) { Add("date", FormatDate(date.seconds_since_2001)); }
  void operator()(const PlistValue::Data& data) { Add("data", Base64Encode(data.bytes)); }
  void operator()(PlistValue::Uid uid) {
    (*this)(PlistValue::Dictionary{{kUidKey, MakePlistValue(int64_t{uid.index})}});
  }
  void operator()(const PlistValue::Array& items) {
    ElementWriter array{parent.append_child("array")};
    for (const PlistPointer& item : items) std::visit(array, item->content);
  }
  void operator()(const PlistValue::Dictionary& entries) {
    ElementWriter dictionary{parent.append_child("dict")};
    for (const auto& [key, value] : entries) {
      dictionary.Add("key", key);
      std::visit(dictionary, value->content);
    }
  }
};

}  // namespace

PlistPointer ParseXmlPlist(ByteView bytes) {
  pugi::xml_document document;
  // A string of nothing but blanks is still a string.
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
  if (!document.load_buffer(bytes.data(), bytes.size(), kOptions)) return nullptr;
  const std::vector<pugi::xml_node> roots = ChildElements(document.child("plist"));
  return roots.size() == 1 ? ParseElement(roots.front(), 0) : nullptr;
}

std::string FormatXmlPlist(const PlistValue& root) {
  pugi::xml_document document;
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  std::visit(ElementWriter{plist}, root.content);
  std::ostringstream text;
  text << R"(<?xml version="1.0" encoding="UTF-8"?>)" << '\n';
  document.save(text, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(text).str();
}

}  // namespace qx
