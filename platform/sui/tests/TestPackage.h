// Packages and pictures made inside the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sui/PackageWriter.h"

namespace sui::test {

// A PNG of one colour (ARGB, not premultiplied).
std::string SolidPng(int width, int height, std::uint32_t argb);
// A PNG whose left half is one colour and right half another.
std::string SplitPng(int width, int height, std::uint32_t left, std::uint32_t right);
// A fresh folder for one test, removed by the caller's TempDir.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }
    std::wstring file(const std::string& name) const;

private:
    std::filesystem::path m_path;
};
// Writes the package into `dir` as `name`; its path.
std::wstring WritePackage(const SPackageWriter& writer, const TempDir& dir, const std::string& name,
                          const std::string& password);

}  // namespace sui::test
