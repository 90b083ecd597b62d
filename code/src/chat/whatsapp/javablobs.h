// The Android app stores some values as serialised Java objects. These readers pick the texts out of them
// by position; none needs to understand the stream.
#pragma once

#include <string>
#include <vector>

#include "platform/bytereader.h"

namespace qx::whatsapp {

// Part of the path of every media file, of WhatsApp Business too.
constexpr std::string_view kMediaMarker = "Media/WhatsApp";

// Both append the texts that are whole: of a lone string, and of a list of strings.
void ParseJavaString(ByteView blob, std::vector<std::string>& texts);
void ParseJavaStringArray(ByteView blob, std::vector<std::string>& texts);

// The path in a media description, or empty. The first looks where one generation of the app put it, the
// second searches for the marker.
std::string ExtractMediaPathFromThumbBlob(ByteView blob);
std::string ExtractMediaPath(ByteView blob);

// The picture in a link's byte array; empty when the array is too short to hold one.
ByteView ExtractLinkPreview(ByteView blob);

// The phone number in the file "me", or empty.
std::string ParseOwnerFile(ByteView file);

}  // namespace qx::whatsapp
