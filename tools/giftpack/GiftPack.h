// The gift package maker: a source folder (its resource index "uires.idx"
// and the files it lists) becomes a zip package under the package password;
// a package is checked by loading it through the engine's loader and playing
// it headless to its end.
#pragma once

#include <filesystem>
#include <string>

namespace giftpack {

// Packs the files the index of `source` lists, and the index; false, with `error`,
// when the index is missing or unreadable, lists a file that is not there,
// or the zip cannot be written.
bool Pack(const std::filesystem::path& source, const std::filesystem::path& zip, std::string& error);

struct CheckResult {
    bool ok = false;
    std::string error;
    int windows = 0;
    long long playedMs = 0;
};

// Plays the package as a small gift (`proptype` 0, count 25) or a big one
// (1) on a hand-driven clock in a 1024 x 738 host whose installation root is
// `installRoot`; fails when it does not open, has no layout or windows, or
// does not end within two minutes.
CheckResult Check(const std::filesystem::path& zip, const std::filesystem::path& installRoot, int proptype);

// Plays the package as Check does, `count` of the gift `name` (in `unit`)
// from 小美 to 阿杰, and writes the host's picture at `atMs` (1024 x 738,
// clear where the gift draws nothing) as a PNG: a still of the gift playing,
// for the look tests. False, with `error`, when it does not open or the
// picture cannot be written.
struct StillGift {
    std::wstring name;
    std::wstring unit;
    int count = 1;
};
bool Snapshot(const std::filesystem::path& zip, const std::filesystem::path& installRoot, int proptype, int atMs,
              const StillGift& gift, const std::filesystem::path& png, std::string& error);

}  // namespace giftpack
