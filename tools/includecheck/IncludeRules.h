// Which module a source file belongs to, which module an include names, and
// whether a module may include another: dependencies point down only.
//
//   files <- xml <- model <- config <- core <- channels <- webapi <- facade
//     <- controls <- chat, av, dialogs, account <- frame <- main.cpp
//
// with platform and crypto below them all. The updater, the player and the
// engine use platform and crypto, and of the client only what they share
// with it.
#pragma once

#include <string>

namespace includecheck {

// The module of a file, from its path relative to the source root ("" when
// the file is outside the checked folders).
std::string moduleOfFile(const std::string& relativePath);

// The module an include's quoted path names ("" when it names none).
std::string moduleOfInclude(const std::string& includePath);

// Whether code of `from` may include `includePath`, which names `to`.
bool mayInclude(const std::string& from, const std::string& to, const std::string& includePath);

// The folders below the source root that are checked.
const char* const kCheckedFolders[] = {"client/pc_client", "client/pc_update", "client/pc_player",
                                       "anim_engine",      "platform",         "crypto"};

}  // namespace includecheck
