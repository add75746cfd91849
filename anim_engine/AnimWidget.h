// The window of a gift animation ("animWidget"): draws its frame skin and
// skin through a rotate/skew/scale transform with an alpha, shows a gift
// count as digit skins, pulls in layouts with `include` and owns the
// animator set that animates it.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "anim_engine/AnimatorObj.h"
#include "platform/sui/AttrValue.h"
#include "platform/sui/Window.h"

namespace pageant {

class SAnimWidget : public sui::SWindow {
public:
    // Includes nested deeper than this, or including themselves, are
    // refused.
    static constexpr int kMaxIncludeDepth = 8;

    ~SAnimWidget() override;

    const wchar_t* GetObjectClass() const override { return L"animWidget"; }
    bool IsClass(const std::wstring& name) const override;
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;
    void CreateChildren(pugi::xml_node node) override;
    std::int64_t SSendMessage(unsigned message, std::uint64_t wParam = 0, std::int64_t lParam = 0) override;
    // The position read from XML is the first base position.
    void OnInitFinished(pugi::xml_node node) override;

    // Position offset: the x and y position items become base + offset.
    void setPositionOffset(int x, int y);
    // The current x and y position items become the base.
    void takeBasePosition();

    IAnimatorObj* animatorSet() const { return m_animatorSet.get(); }
    const std::vector<sui::ISkinObjPtr>& countSkins() const { return m_countSkins; }
    float rotate() const { return m_rotate; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    int alpha() const { return m_alpha; }
    int frameIdx() const { return m_frameIdx; }
    float moveOffsetX() const { return m_moveOffsetX; }
    float moveOffsetY() const { return m_moveOffsetY; }
    // The centre the transform turns about, for the current rectangle.
    std::pair<double, double> transformCentre() const;

protected:
    void OnEraseBkgnd(cairo_t* cr) override;
    void OnPaint(cairo_t* cr) override;
    void OnRelayout(const sui::CRect& rc) override;
    void OnDestroy() override;

private:
    void createElements(pugi::xml_node node, int depth, std::set<std::wstring>& including);
    void include(const std::wstring& src, int depth, std::set<std::wstring>& including);
    sui::HRESULT setGiftCount(const std::wstring& text);
    void invalidateRotated();
    void invalidateScaled();

    float m_rotate = 0;
    float m_scaleX = 1, m_scaleY = 1;
    float m_skewX = 0, m_skewY = 0;
    float m_centreX = 0, m_centreY = 0;
    int m_alpha = 255;
    float m_moveOffsetX = 0, m_moveOffsetY = 0;
    int m_frameIdx = 0;
    sui::ISkinObjPtr m_frameSkin;
    IAnimatorObjPtr m_animatorSet;
    std::vector<sui::ISkinObjPtr> m_countSkins;
    std::array<sui::PosItem, 2> m_base{};
};

}  // namespace pageant
