// The gift track of the hall: each big gift runs from the right edge of the
// strip to the left as one picture (the gift picture once per gift, the
// sender's level, then the coloured text with the receiver's level set in
// it). Tracks wait in a queue and the strip runs fast while they do; the
// last one shown runs again and again until the next arrives.
#pragma once

#include <cairo.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "controls/GdiplusAnimImage.h"
#include "platform/uikit/ContainerUI.h"

// One track, owned by the view.
struct _tagTrackItems {
    _tagTrackItems() = default;
    ~_tagTrackItems();
    _tagTrackItems(const _tagTrackItems&) = delete;
    _tagTrackItems& operator=(const _tagTrackItems&) = delete;

    int levelOffset = 0;
    int giftCount = 0;
    std::vector<std::wstring> texts;
    cairo_surface_t* textBitmap = nullptr;
    CGdiplusAnimImage toLevel;
    CGdiplusAnimImage fromLevel;
    std::vector<std::unique_ptr<CGdiplusAnimImage>> gifts;
};

class CViewTrackUI : public ui::CContainerUI {
public:
    static constexpr int kNormalStep = 5;
    static constexpr int kNormalPeriod = 100;
    static constexpr int kFastStep = 16;
    static constexpr int kFastPeriod = 20;
    // More waiting tracks than this drop them all.
    static constexpr std::size_t kMaxWaiting = 15;
    static constexpr std::size_t kMaxTextChars = 63;

    // Level pictures come from `levelFolder` ("u_<level>.gif"), gift
    // pictures from `propFolder` ("<id>.gif").
    CViewTrackUI(std::wstring levelFolder, std::wstring propFolder);
    ~CViewTrackUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void SetPos(ui::Rect rc, bool needInvalidate = true) override;
    void DoPaint(cairo_t* cr, const ui::Rect& paint) override;
    void DoEvent(ui::TEventUI& event) override;

    // Texts may carry character entities (&amp; and the like), nothing else
    // of markup; at most 63 characters of each are kept, cut before an
    // entity that would not fit whole.
    void addTrack(const std::vector<int>& giftIds, int fromLevel, int toLevel, int giftCount,
                  const std::vector<std::wstring>& texts);
    void clearTracks();
    // One timer tick: the track moves one step to the left.
    void tick();

    // The text picture of a track: the pieces side by side with their
    // shadows, room for the receiver's level after the second piece
    // (`levelOffset`, 0 with fewer than two pieces). The caller owns it.
    static cairo_surface_t* renderText(const std::vector<std::wstring>& texts, int levelWidth, int& levelOffset);

    bool hasTrack() const { return m_current != nullptr; }
    std::size_t waiting() const { return m_queue.size(); }
    const _tagTrackItems* current() const { return m_current.get(); }
    int x() const { return m_x; }
    int step() const { return m_step; }
    int period() const { return m_period; }
    bool timerRunning() const { return m_timerRunning; }

protected:
    // The view's timer on its window; nothing without a paint manager.
    virtual bool hasTimerHost() const;
    virtual void startTimer(int period);
    virtual void stopTimer();

private:
    std::unique_ptr<_tagTrackItems> makeTrack(const std::vector<int>& giftIds, int fromLevel, int toLevel,
                                              int giftCount, const std::vector<std::wstring>& texts) const;
    void restartTimer(int period);
    // Draws the current track; returns its right edge.
    int paintTrack(cairo_t* cr);
    void endIfPassed(int rightEdge);

    std::wstring m_levelFolder;
    std::wstring m_propFolder;
    std::unique_ptr<_tagTrackItems> m_current;
    std::deque<std::unique_ptr<_tagTrackItems>> m_queue;
    ui::Rect m_strip;
    int m_x = 0;
    int m_step = kNormalStep;
    int m_period = kNormalPeriod;
    bool m_timerRunning = false;
};
