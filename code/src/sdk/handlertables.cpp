#include "sdk/handlertables.h"

#include <algorithm>
#include <array>

#include "chat/kik/ioskikdatapackage.h"
#include "chat/line/ioslinedatapackage.h"
#include "chat/messenger/iosmessengerdatapackage.h"
#include "chat/viber/iosviberdatapackage.h"
#include "chat/wechat/ioswechatdatapackage.h"
#include "chat/whatsapp/ioswhatsappdatapackage.h"
#include "chat/whatsapp/whatsappdatapackage.h"
#include "media/books/iosibookdatapackage.h"
#include "media/library/iosmusicdatapackage.h"
#include "media/library/iosvideodatapackage.h"
#include "media/photos/iosphotodatapackage.h"
#include "media/photos/iosqxphotodatapackage.h"
#include "media/voicememos/iosvoicememosdatapackage.h"
#include "personal/calendar/ioscalendardatapackage.h"
#include "personal/notes/iosnotedatapackage.h"
#include "personal/reminders/iosreminderdatapackage.h"
#include "personal/safari/iossafaridatapackage.h"
#include "personal/safari/iossafarihisdatapackage.h"
#include "phone/androidcallhistorydatapackage.h"
#include "phone/androidcontactdatapackge.h"
#include "phone/androidsmsdatapackage.h"
#include "phone/ioscallhistorydatapackage.h"
#include "phone/ioscontactdatapackage.h"
#include "phone/iossmsdatapackage.h"
#include "phone/iosvoicemaildatapackage.h"

namespace qx {
namespace {

struct Handlers {
  int32_t package_type = -1;
  PackageHandler package = nullptr;
  FilterHandler filter = nullptr;
  std::array<std::string_view, 2> second_file_keys{};  // the queues that `filter` drains
  std::string_view read_queue;                         // one that `package` reads instead
};

// In order of type. Types 1, 10 and 29 have no handler.
constexpr Handlers kHandlerTable[] = {
    {0, WhatsAppDataPackage, WhatsAppDataFilter, {"msg_files_path", "wa_files_path"}},
    {2, AndroidContactDataPackage, AndroidContactDataFilter, {"contact_files_path"}},
    {3, AndroidCallhistoryDataPackage, AndroidCallhistoryDataFilter, {"callhistory_files_path"}},
    {4, AndroidSmsDataPackage, AndroidSmsDataFilter, {"sms_files_path"}},
    {5, IOSSafariDataPackage, IOSSafariDataFilter, {"safari_files_path"}},
    {6, IOSSafariHisDataPackage, IOSSafariHisDataFilter, {"safariHis_files_path"}},
    {7, IOSCalendarDataPackage, IOSCalendarDataFilter, {"calendar_files_path"}},
    {8, IOSReminderDataPackage, IOSReminderDataFilter, {"reminder_files_path"}},
    {9, IOSNoteDataPackage, IOSNoteDataFilter, {"icloud_note_files_path", "other_note_files_path"}},
    {11, IOSContactDataPackage, IOSContactDataFilter, {"contact_files_path"}},
    {12, IOSSMSDataPackage, IOSSMSDataFilter, {"sms_files_path"}},
    {13, IOSCallhistoryDataPackage, IOSCallhistoryDataFilter, {"call_files_path"}},
    {14, IOSWhatsAppDataPackage},
    {15, IOSLineDataPackage},
    {16, IOSPhotoDataPackage},
    {17, IOSKikDataPackage},
    {18, IOSViberDataPackage},
    {.package_type = 19, .package = IOSWechatDataPackage, .read_queue = "fts_file_path"},
    {20, IOSVoiceMailDataPackage},
    {21, IOSVoiceMemosDataPackage},
    {22, IOSIBookDataPackage},
    {23, IOSMessengerDataPackage},
    {24, IOSWhatsAppBusinessDataPackge},
    {25, WhatsAppBusinessDataPackage},
    {26, IOSMusicDataPackage},
    {27, IOSVideoDataPackage},
    {28, IOSQxPhotoDataPackage},
};

Handlers FindHandlers(int32_t package_type) {
  const auto* row = std::ranges::find(kHandlerTable, package_type, &Handlers::package_type);
  return row != std::end(kHandlerTable) ? *row : Handlers();
}

}  // namespace

FilterHandler FindFilterHandler(int32_t package_type) {
  return FindHandlers(package_type).filter;
}

PackageHandler FindPackageHandler(int32_t package_type) {
  return FindHandlers(package_type).package;
}

bool IsSecondFileQueueEmpty(JobRecord& record) {
  return std::ranges::all_of(FindHandlers(record.package_type).second_file_keys, [&](std::string_view key) {
    return key.empty() || record.second_files[key].Empty();
  });
}

bool TakesSecondFiles(int32_t package_type, std::string_view queue) {
  const Handlers handlers = FindHandlers(package_type);
  return queue == handlers.read_queue ||
         (handlers.filter != nullptr &&
          std::ranges::find(handlers.second_file_keys, queue) != handlers.second_file_keys.end());
}

}  // namespace qx
