#include "controls/UserCaption.h"

namespace usercaption {

std::wstring nameWithId(const std::wstring& name, int id) {
    return name.empty() ? std::to_wstring(id) : name + L"(" + std::to_wstring(id) + L")";
}

std::wstring nameOrId(const std::wstring& name, int id) { return name.empty() ? std::to_wstring(id) : name; }

}  // namespace usercaption
