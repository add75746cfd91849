// Whole-file reads and writes for the file cipher programs.
#pragma once

#include <optional>
#include <string>

std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces the file only once the new bytes are written in full.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
