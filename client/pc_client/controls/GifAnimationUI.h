// A control that shows a GIF file from the process-wide cache CGift,
// stretched to the control, moving to the next frame when a tick of the GIF
// animation timer finds that the current frame's own delay has passed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/uikit/ControlUI.h"

namespace ui {

class CGifAnimationUI : public CControlUI {
public:
    ~CGifAnimationUI() override;
    std::wstring GetClass() const override { return L"CGifAnimationUI"; }
    void* GetInterface(std::wstring_view name) override;
    void DoInit() override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

    // `now` is the tick's timestamp in milliseconds.
    virtual void onAnimationTimer(uintptr_t id, uint32_t now);
    virtual void setGifFile(const std::wstring& fileName);

    int getFrameIndex() const { return m_frameIndex; }
    int getFrameCount() const { return m_frameCount; }

private:
    uint32_t currentDelay() const;

    int m_frameCount = 0;
    int m_frameIndex = 0;
    std::vector<uint32_t> m_delays;
    std::wstring m_fileName;
    uint32_t m_lastAdvanceTick = 0;
};

}  // namespace ui
