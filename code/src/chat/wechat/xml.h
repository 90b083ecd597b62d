// The app keeps rich messages and member lists as XML.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace qx::wechat {

// After a fault, `document` holds what came before it.
inline pugi::xml_parse_status LoadXml(std::string_view text, pugi::xml_document& document) {
  // Most messages are plain text, and need not be copied into the parser to find that out.
  if (text.find('<') == std::string_view::npos) return pugi::status_no_document_element;
  return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8).status;
}

// The elements of an XPath, in document order.
inline std::vector<pugi::xml_node> SelectElements(pugi::xml_node parent, const char* path) {
  pugi::xpath_node_set selected = parent.select_nodes(path);
  selected.sort();
  std::vector<pugi::xml_node> elements;
  for (const pugi::xpath_node& element : selected) elements.push_back(element.node());
  return elements;
}

}  // namespace qx::wechat
