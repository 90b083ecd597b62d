// The app's own numbers for the types of message.
#pragma once

#include <cstdint>

namespace qx::kakaotalk {

enum class MessageType : int64_t {
  Invalid = -1,
  Feed = 0,  // an event in the chat, such as someone joining
  Text = 1,
  Photo = 2,
  Video = 3,
  Contact = 4,
  Audio = 5,
  Emoticon = 12,
  Poll = 14,
  Location = 16,
  Profile = 17,
  File = 18,
  Sticker = 20,
  Reply = 26,
  MultiPhoto = 27,
  Call = 51,
  LiveTalk = 52,
  Event = 71,
};

}  // namespace qx::kakaotalk
