// The latest video frame of one stream, drawn into the control's rectangle.
//
// Frames come from the engine's frame thread: setFrame scales the frame
// into the back buffer under the control's lock, swaps it with the front
// buffer and asks the UI thread for one repaint (unless one is pending);
// painting draws the front buffer under the same lock, so a frame is never
// drawn while it is written. Both buffers are allocated once, at the
// largest frame drawn (800 x 600).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/uikit/ContainerUI.h"

namespace ui {

class CVideoPlayerUI : public CContainerUI {
public:
    static constexpr int kMaxDrawWidth = 800;
    static constexpr int kMaxDrawHeight = 600;
    // Frames wider or higher than this are refused.
    static constexpr int kMaxFrameSide = 4096;

    CVideoPlayerUI();
    ~CVideoPlayerUI() override;

    std::wstring GetClass() const override { return L"VideoPlayerUI"; }
    void* GetInterface(std::wstring_view name) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void DoInit() override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

    // Allocates the buffers; true once open.
    bool openRender();
    // Forgets the stored frame and ignores frames until opened again.
    void closeRender();

    // Half-width panes: the frame is drawn twice the control's width,
    // centred, so its middle half fills the control.
    void setCenterCrop(bool on);
    // Any thread. 32-bit pixels (B, G, R, unused), rows of width x 4 bytes,
    // top row first. A frame shorter than that, or with a side of 0 or over
    // kMaxFrameSide, is dropped.
    void setFrame(const uint8_t* pixels, size_t length, int width, int height);
    void showFrame(bool show);
    // Forgets the frame and the centre crop; the picture stays empty until the
    // next frame.
    void clearFrame();

    // What painting would draw, for tests: the frame's size and where.
    struct Drawn {
        bool frame = false;
        int width = 0;
        int height = 0;
        Rect at;
    };
    Drawn drawn() const;

private:
    struct Repaint;
    void paintFrame(cairo_t* cr);
    // Draw rectangle from the saved layout and the centre crop; lock held.
    void applyCenterCrop();

    mutable std::mutex m_lock;
    bool m_open = false;
    bool m_show = false;
    bool m_centerCrop = false;
    int m_drawTop = 0;
    int m_drawLeft = 0;
    int m_drawWidth = 0;
    int m_drawHeight = 0;
    int m_savedLeft = 0;
    int m_savedWidth = 0;
    bool m_frame = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::vector<uint8_t> m_back;
    std::vector<uint8_t> m_front;
    std::shared_ptr<Repaint> m_repaint;
};

}  // namespace ui
