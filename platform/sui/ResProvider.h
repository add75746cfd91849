// A source of resources named "TYPE:name": XML layouts, values, images.
#pragma once

#include <memory>
#include <string>

namespace sui {

class IResProvider {
public:
    virtual ~IResProvider() = default;
    // Types are compared without regard to case, names exactly.
    virtual bool HasResource(const std::wstring& type, const std::wstring& name) const = 0;
    // The resource's bytes; false (one log line) when it is missing, too
    // large or cannot be read.
    virtual bool GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const = 0;
};

using IResProviderPtr = std::shared_ptr<IResProvider>;

}  // namespace sui
