// The first argument of the callback: one number for each packager, which is not its package type.
#pragma once

#include <cstdint>

namespace qx {

enum class ResultKind : int32_t {
  AndroidPhone = 0,  // contacts, calls and messages alike
  IosContacts = 1,
  IosMessages = 2,
  IosCallHistory = 3,
  SafariBookmarks = 4,
  SafariHistory = 5,
  Calendar = 6,
  Reminders = 7,
  Notes = 8,
  Kik = 9,
  IosLine = 10,
  PhotoLibrary = 11,
  IosWhatsApp = 12,
  Viber = 13,
  WeChat = 14,
  Voicemail = 15,
  VoiceMemos = 16,
  Books = 17,
  Messenger = 18,
  IosWhatsAppBusiness = 19,
  AndroidWhatsApp = 20,
  AndroidWhatsAppBusiness = 21,
  AndroidLine = 22,
  MusicExport = 23,
  VideoExport = 24,
  PhotoExport = 25,
  MediaLibrary = 26,
  KakaoTalk = 27,
  Instagram = 28,
};

}  // namespace qx
