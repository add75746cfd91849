// The SHA-256 digest of a package, as lower-case hex.
#pragma once

#include <filesystem>
#include <string>

std::string Sha256Hex(const std::string& bytes);

// Empty when the file cannot be read.
std::string Sha256OfFile(const std::filesystem::path& path);
