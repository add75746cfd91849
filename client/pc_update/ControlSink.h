// What the update worker tells the updater's window. The worker never calls
// these itself: its calls are posted to the window's thread, in order.
#pragma once

#include <string>

class CControlSink {
public:
    virtual ~CControlSink() = default;
    virtual void onError() = 0;
    virtual void onSuccess() = 0;
    virtual void setHintText(const std::wstring& text) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void close() = 0;
};
