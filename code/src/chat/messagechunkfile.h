// The files that hold the messages of one chat.
#pragma once

#include "job/chunkwriter.h"

namespace qx {

constexpr size_t kMessagesPerFile = 10000;

// The member of a chat that lists its files.
constexpr const char* kMessageFileList = "msg_file_list";

// Files named by the app's prefix, "messages_" and the chat's key, and numbered when the chat fills one.
// With an empty `body_key` a file is a bare array.
inline ChunkFormat MessageChunkFile(std::string_view app_prefix, std::string_view chat_key,
                                    std::string body_key = "messages") {
  return {kMessagesPerFile, NumberedWhenLong(std::string(app_prefix).append("messages_").append(chat_key)),
          std::move(body_key)};
}

}  // namespace qx
