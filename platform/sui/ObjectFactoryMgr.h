// Makers of kit objects, keyed by lower-case class name and object type.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/sui/Object.h"

namespace sui {

class SObjectFactoryMgr {
public:
    using Maker = std::function<SObjectPtr()>;

    // False, leaving the old maker in place, when one is registered under the
    // name and type and `replace` is not set.
    bool RegisterFactory(const std::wstring& className, int type, Maker maker, bool replace = false);
    bool UnregisterFactory(const std::wstring& className, int type);
    bool HasFactory(const std::wstring& className, int type) const;
    // Null when no maker is registered under the name and type.
    SObjectPtr CreateObject(const std::wstring& className, int type) const;

    template <typename T>
    bool Register(const std::wstring& className, int type, bool replace = false) {
        return RegisterFactory(
            className, type, [] { return SObjectPtr(std::make_shared<T>()); }, replace);
    }

    template <typename T>
    std::shared_ptr<T> Create(const std::wstring& className, int type) const {
        return std::dynamic_pointer_cast<T>(CreateObject(className, type));
    }

private:
    std::map<std::pair<std::wstring, int>, Maker> m_makers;
};

}  // namespace sui
