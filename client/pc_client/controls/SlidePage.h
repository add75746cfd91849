// Layouts whose children ("pages") slide as a strip: every page moves by the
// same offset until the target page's alignment point meets the layout's.
// The horizontal and the vertical slide page share this implementation.
#pragma once

#include <memory>
#include <vector>

#include "client/pc_client/controls/SlidePageItem.h"
#include "platform/uikit/HorizontalLayoutUI.h"
#include "platform/uikit/VerticalLayoutUI.h"

namespace ui {

// The alignment points ("alignpoint" values).
enum SlideAlign {
    SLIDE_TOPLEFT,
    SLIDE_TOPRIGHT,
    SLIDE_BOTTOMLEFT,
    SLIDE_BOTTOMRIGHT,
    SLIDE_TOPCENTER,
    SLIDE_BOTTOMCENTER,
    SLIDE_LEFTCENTER,
    SLIDE_RIGHTCENTER,
    SLIDE_CENTER,
};

template <class Layout, bool kVertical>
class SlidePage : public Layout, public ISlidePage {
public:
    static constexpr uint32_t kTickTimer = 1;

    ~SlidePage() override;
    void DoInit() override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    virtual void selectPage(int index);
    void forEachPage(int dx, int dy) override;
    void computeTarget() override;
    virtual int getCurSel() const { return m_curSel; }
    virtual void setSpeed(int speed) { m_speed = speed; }
    virtual int getSpeed() const { return m_speed; }
    virtual void setAutoMove(bool autoMove) { m_autoMove = autoMove; }
    virtual bool isAutoMove() const { return m_autoMove; }
    virtual void setSelfAdaption(bool selfAdaption) { m_selfAdaption = selfAdaption; }
    virtual bool isSelfAdaption() const { return m_selfAdaption; }
    virtual void setDistance(int distance) { m_distance = distance; }
    virtual int getDistance() const { return m_distance; }
    virtual void setSelectSpeed(int speed) { m_selectSpeed = speed; }
    virtual int getSelectSpeed() const { return m_selectSpeed; }
    virtual void setEnableOver(bool enableOver) { m_enableOver = enableOver; }
    bool isEnableOver() const override { return m_enableOver; }
    virtual int findPageByDistance(int limit);
    virtual int alignIndex(int index);
    virtual int findAlignedPage();
    virtual void resetPageOffsets();
    virtual void keepSelection() {
        m_selectId = m_curSel;
        wake();
    }
    // One move towards the target; a step of 0 or less has no limit.
    virtual void slideStep(int step);
    virtual int getVisibleArea(CControlUI* page) const;
    // True when the page is aligned; else dx, dy are what it must move.
    virtual bool getAlignOffset(const Rect& page, const Rect& view, int& dx, int& dy) const;

    int getTargetIndex() const { return m_targetIndex; }
    int getSelectId() const { return m_selectId; }
    int getAlignPoint() const { return m_alignPoint; }
    const std::vector<std::shared_ptr<CSlidePageItem>>& getPages() const { return m_pages; }

private:
    // The tick timer runs while a page waits to be bound or the strip has
    // a page to reach; an idle strip wakes nobody.
    void wake();
    bool hasWork() const;
    bool isFarSide() const;
    bool isNearSide() const;
    void releaseHandler(int index);

    std::vector<std::shared_ptr<CSlidePageItem>> m_pages;
    int m_curSel = -1;
    int m_targetIndex = -1;
    int m_speed = 100;
    int m_selectId = 0;
    bool m_autoMove = true;
    bool m_selfAdaption = false;
    int m_distance = 0;
    int m_alignPoint = SLIDE_TOPLEFT;
    int m_selectSpeed = 0;
    bool m_selecting = false;
    int m_tickInterval = 10;
    bool m_enableOver = false;
    bool m_initialised = false;
    bool m_ticking = false;
};

class CHorSlidePageUI : public SlidePage<CHorizontalLayoutUI, false> {
public:
    ~CHorSlidePageUI() override;
    std::wstring GetClass() const override { return L"HorSlidePage"; }
};

class CVerSlidePageUI : public SlidePage<CVerticalLayoutUI, true> {
public:
    ~CVerSlidePageUI() override;
    std::wstring GetClass() const override { return L"VerSlidePage"; }
};

}  // namespace ui
