// A label that shows the frames of a GIF from the window's image-set cache,
// one frame further on every tick of the shared GIF timer (the frames' own
// delays are not used).
#pragma once

#include "platform/uikit/LabelUI.h"

namespace ui {

class CGifImageSet;

class CGifAnimTimerUI : public CLabelUI {
public:
    ~CGifAnimTimerUI() override;
    std::wstring GetClass() const override { return L"CGifAnimTimerUI"; }
    void* GetInterface(std::wstring_view name) override;
    void DoInit() override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    // The current frame, in place of a status image.
    void PaintStatusImage(cairo_t* cr) override;

    // A picture name or "file='...' restype='...' dest='l,t,r,b'" (also "res").
    void setGifImage(const std::wstring& value);
    int getFrameIndex() const { return m_frameIndex; }
    const CGifImageSet* getImageSet() const { return m_imageSet; }

private:
    struct DrawInfo {
        std::wstring name;
        std::wstring type;
        Rect dest;
    };
    static DrawInfo parseDrawInfo(const std::wstring& value);
    void takeImageSet();
    void onTick(uintptr_t id);

    CGifImageSet* m_imageSet = nullptr;
    DrawInfo m_drawInfo;
    int m_frameIndex = 0;
    std::wstring m_gifImage;
};

}  // namespace ui
