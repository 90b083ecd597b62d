// The libFuzzer target: hands each input to every reader of untrusted bytes.
#include <cstdlib>
#include <filesystem>

#include "chat/instagram/messagearchive.h"
#include "chat/instagram/threadarchive.h"
#include "chat/line/androidpayloads.h"
#include "chat/line/iosmetadata.h"
#include "chat/line/iossticons.h"
#include "chat/viber/metadata.h"
#include "chat/wechat/contactblobs.h"
#include "chat/wechat/contactrecord.h"
#include "chat/wechat/identity.h"
#include "chat/wechat/lsmstore.h"
#include "chat/wechat/messagecontent.h"
#include "chat/whatsapp/androidmessages.h"
#include "chat/whatsapp/javablobs.h"
#include "common/json.h"
#include "common/plist/keyedarchive.h"
#include "common/sqlite/createtable.h"
#include "job/outputfolder.h"
#include "personal/notes/body.h"
#include "phone/iossmstext.h"
#include "platform/plist/plistvalue.h"

namespace qx {
namespace {

// Whatever a reader makes of its input must come out as JSON that parses.
void RequireValidJson(const Json::Value& value) {
  Json::Value parsed;
  if (ParseJson(JsonToString(value), parsed) != 0) std::abort();
}

void ReadChatArchive(const KeyedArchive& archive) {
  Json::Value chat, message;
  instagram::DealChatMetadata(archive.Root(), chat);
  instagram::DealMessageArchive(archive.Root(), "1", message);
  RequireValidJson(chat);
  RequireValidJson(message);

  line::ReadCameraRollVideo(archive);
  line::ReadActivityKind(archive);
  line::ReadCall(archive);
  line::ReadCardName(archive);
  line::ReadSharedFile(archive);
  line::ReadLinkPreview(archive);
  line::ReadSticonKeywords(archive);
}

void ReadPropertyList(ByteView bytes) {
  if (!ParsePlist(bytes)) return;  // The rest goes through a file, and is slow.
  static OutputFolder scratch(std::filesystem::current_path().string());
  const CPListDictionary list = scratch.ReadPlistBlob("scratch.plist", bytes);
  WritePlistToXml(list.value());
  const KeyedArchive archive(list);
  ReadChatArchive(archive);
  for (int32_t index = 0; index < archive.objects().GetCount(); ++index) {
    const ArchivedObject object = archive.At(index);
    object.Elements();
    object.Entries();
    object.value().AsInt();
    RequireValidJson(object.Text());
  }
}

void ReadNote(ByteView bytes) {
  constexpr size_t kSmallLimit = 1 << 20;
  notes::ParseNoteBody(bytes);
  if (const auto body = notes::InflateNoteData(bytes, kSmallLimit)) notes::ParseNoteBody(*body);
}

void ReadWeChat(ByteView bytes) {
  wechat::ParseWechatContactRemark(bytes);
  wechat::ParseFirstRemarkField(bytes);
  wechat::ParseChatRoomMembers(bytes);
  wechat::ParseLeadingMemberList(bytes);
  wechat::ParseContactRecord(bytes);
  wechat::ParseRoomData(bytes);
  wechat::ParseBrandTimelineText(bytes);
  wechat::Identity identity;
  wechat::ParseMmsetArchWxidFile(bytes, identity);

  FieldRecord record;
  wechat::ParseLsmContent(bytes, "wxid_ann", record);
  ByteReader file(bytes);
  for (wechat::LsmCell cell; ReadLsmCell(file, cell) == wechat::CellStatus::Read;) {
    wechat::ParseLsmContent(cell.content, cell.user_name, record);
  }

  const wechat::Chat group{.user_name = "1@chatroom", .members = {{"wxid_ann", "Ann"}}};
  for (const int32_t type : {1, 3, 34, 42, 43, 47, 48, 49, 50, 10000, 10002}) {
    RequireValidJson(wechat::ParseWechatMessageContent({bytes, type, true}, group).fields);
  }
}

void ReadLineAndViber(ByteView bytes) {
  line::TextMap members = line::_ParseParameter(bytes);
  line::AddMembers(bytes, members);
  line::ContactsInEventArguments(bytes, members);
  line::RemoveMembers(bytes, members);
  line::ParseScheduleText(bytes);
  line::ParseLadderHtml(bytes);
  line::ParsePollUri(bytes);
  line::SpellOutSticons(bytes, {"smile"});

  Json::Value message;
  std::string error;
  viber::ParseViberMetadata(bytes, message);
  viber::ParseFileInfo(bytes, message);
  viber::ParseAudioDuration(bytes, message, error);
  RequireValidJson(message);
}

void ReadWhatsApp(ByteView bytes) {
  std::vector<std::string> texts;
  whatsapp::ParseJavaString(bytes, texts);
  whatsapp::ParseJavaStringArray(bytes, texts);
  whatsapp::ExtractMediaPathFromThumbBlob(bytes);
  whatsapp::ExtractMediaPath(bytes);
  whatsapp::ExtractLinkPreview(bytes);
  whatsapp::ParseOwnerFile(bytes);
  whatsapp::FindWebAddresses(bytes);
}

}  // namespace
}  // namespace qx

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qx::ByteView bytes(reinterpret_cast<const char*>(data), size);
  qx::ReadPropertyList(bytes);
  qx::ReadNote(bytes);
  qx::ReadWeChat(bytes);
  qx::ReadWhatsApp(bytes);
  qx::ReadLineAndViber(bytes);
  qx::RequireValidJson(
      qx::iosmessages::CleanMessageText(std::string(qx::iosmessages::DecodeAttributedBody(bytes))));
  qx::ParseCreateTable(bytes);
  return 0;
}
