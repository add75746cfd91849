// How the room's lists name a user. A user without a name (the service may
// list one) is shown by his id, as the chat target lists show him, never as
// an empty name or an id in bare brackets.
#pragma once

#include <string>

namespace usercaption {

// "name(id)", or the id alone.
std::wstring nameWithId(const std::wstring& name, int id);
// The name, or the id.
std::wstring nameOrId(const std::wstring& name, int id);

}  // namespace usercaption
