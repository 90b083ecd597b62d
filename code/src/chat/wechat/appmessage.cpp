#include "chat/wechat/appmessage.h"

#include <algorithm>

#include "chat/wechat/notices.h"
#include "common/files.h"
#include "common/json.h"

namespace qx::wechat {
namespace {

constexpr std::string_view kTransferType = "2000";
constexpr std::string_view kFileType = "6";
constexpr std::string_view kLinkType = "5";
constexpr std::string_view kTitleOnlyTypes[] = {"53", "60", "17"};

// A mini program has no address outside the app, but for the page that says so.
constexpr const char* kMiniProgramPage = "https://mp.weixin.qq.com/mp/waerrpage?appid=";

int TransferStatus(int pay_subtype) {
  if (pay_subtype == 10) return 1;
  return pay_subtype == 4 || pay_subtype == 9 ? 3 : 0;
}

void ReadTransfer(pugi::xml_node pay, MessageContent& content) {
  content.type = UniversalType::MoneyTransfer;
  content.fields["money"_key] = pay.child_value("feedesc");
  content.fields["text"_key] = pay.child_value("pay_memo");
  content.fields["wcpay_status"_key] = TransferStatus(pay.child("paysubtype").text().as_int());
}

// The body holds the wording for both sides.
void ReadPayment(pugi::xml_node pay, bool is_from_other, MessageContent& content) {
  const pugi::xml_node subtype = pay.child("paysubtype");
  content.type = UniversalType::Payment;
  content.fields["title"_key] = pay.child_value(is_from_other ? "receivertitle" : "sendertitle");
  content.fields["text"_key] = pay.child_value(is_from_other ? "receiverdes" : "senderdes");
  content.fields["wcpay_status"_key] = subtype && subtype.text().as_int() == 0 ? 1 : 0;
}

void ReadAttachment(pugi::xml_node app, MessageContent& content) {
  const std::string title = app.child_value("title");
  const size_t dot = title.rfind('.');

  content.type = UniversalType::File;
  content.fields["title"_key] = title;
  if (const auto attachment = app.child("appattach")) {
    content.fields["file_size"_key] = attachment.child_value("totallen");
  }
  content.fields["media_type"_key] = std::to_string(FileKindNumber(title));
  content.media = {{"/OpenData/", dot == std::string::npos ? ".dat" : title.substr(dot), "media"}};
}

void SetText(UniversalType type, const std::string& text, MessageContent& content) {
  content.type = type;
  content.fields["text"_key] = text;
}

void SetLink(const char* title, const char* summary, const std::string& address, MessageContent& content) {
  SetText(UniversalType::Link, address, content);
  content.fields["title"_key] = title;
  content.fields["summary"_key] = summary;
}

void ReadLinkOrArticles(pugi::xml_node app, MessageContent& content) {
  const std::string articles = RenderArticles(app, "mmreader/category/item");
  if (!articles.empty()) return SetText(UniversalType::Text, articles, content);
  SetLink(app.child_value("title"), app.child_value("des"), app.child_value("url"), content);
}

const char* MiniProgramName(pugi::xml_node app) {
  if (const char* description = app.child_value("des"); *description != '\0') return description;
  if (const auto source = app.child("sourcedisplayname")) return source.child_value();
  return app.parent().child("appinfo").child_value("appname");
}

void ReadMiniProgram(pugi::xml_node app, pugi::xml_node program, MessageContent& content) {
  SetLink(MiniProgramName(app), app.child_value("title"),
          std::string(kMiniProgramPage) + program.child_value("appid"), content);
}

}  // namespace

void ReadAppMessage(pugi::xml_node app, bool is_from_other, const Chat& chat, MessageContent& content) {
  const std::string_view type = app.child_value("type");
  if (const auto pay = app.child("wcpayinfo")) {
    type == kTransferType ? ReadTransfer(pay, content) : ReadPayment(pay, is_from_other, content);
  } else if (app.child("carditem")) {
    content.type = UniversalType::CardItem;
  } else if (type == kFileType) {
    ReadAttachment(app, content);
  } else if (type == kLinkType) {
    ReadLinkOrArticles(app, content);
  } else if (std::ranges::count(kTitleOnlyTypes, type) != 0) {
    SetText(UniversalType::Text, app.child_value("title"), content);
  } else if (const auto program = app.child("weappinfo")) {
    ReadMiniProgram(app, program, content);
  } else if (const auto pat = app.child("patMsg")) {
    SetText(UniversalType::SystemNotice, RenderPatNotice(pat, chat), content);
  }
}

}  // namespace qx::wechat
