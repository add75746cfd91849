// Stream and room IDs of the audio/video side are the decimal texts of the
// client's integer IDs.
#pragma once

#include <optional>
#include <string>

std::string AvIdText(int id);

// The user ID a stream ID names: digits only, fitting an int ("0" is user
// 0); anything else names no user.
std::optional<int> UserIdFromStreamId(const std::string& streamId);
