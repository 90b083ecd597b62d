// The kinds of message, in one numbering for every chat app. Hosts store these numbers.
//
// The gaps are kinds without a common name: further message types and group events of one app family,
// which its packager names where it maps them.
#pragma once

#include <cstdint>
#include <string>

#include "common/json.h"

namespace qx {

enum class UniversalType : int32_t {
  None = -1,
  Text = 0,
  Image = 1,
  Audio = 2,
  Video = 3,  // an animated GIF too
  File = 4,
  InstantVideo = 5,
  Sticker = 6,
  Location = 7,
  ContactCard = 8,
  VoiceCall = 9,
  VideoCall = 10,
  Payment = 11,
  MoneyTransfer = 12,
  SystemNotice = 13,
  CardItem = 16,
  Emoji = 17,
  GroupNameChanged = 20,
  MemberAdded = 21,
  MemberLeft = 23,
  SelfAdded = 26,
  GroupIconChanged = 29,
  Link = 30,
  DisappearingMessagesOn = 47,
  DisappearingMessagesOff = 48,
  Poll = 58,
  Schedule = 59,
  LadderGame = 60,
  ViewOnceImage = 64,
  ViewOnceVideo = 65,
  ViewOnceOpened = 66,
  Event = 77,
  LiveTalk = 79,
  LiveTalkInvitation = 80,  // or its end
  Like = 82,
};

constexpr int32_t ToNumber(UniversalType type) {
  return static_cast<int32_t>(type);
}

// For the results that carry the number as a string.
inline std::string ToNumberText(UniversalType type) {
  return std::to_string(ToNumber(type));
}

inline void SetKind(Json::Value& message, UniversalType type) {
  message["universal_type"_key] = ToNumber(type);
}

}  // namespace qx
