// The SHA-256 digest of a package file, as lower-case hex.
#pragma once

#include <filesystem>
#include <string>

// Empty when the file cannot be read.
std::string Sha256OfFile(const std::filesystem::path& path);
