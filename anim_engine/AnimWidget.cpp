/*
 * Implements the gift animation window. SetAttribute parses the transform, alpha, frame and count
 * attributes and, outside loading, invalidates enough area to cover the transformed drawing.
 * CreateChildren builds child windows and the animator set from XML; include recurses through
 * createElements and shares one set of resource ids in progress, which refuses cycles.
 * WM_ANIM_START records the base position and starts an auto-start animator set, and
 * setPositionOffset later moves the widget relative to that base. OnPaint draws the frame skin and
 * skin through the transform, then the count skins untransformed along the bottom edge.
 */
#include "anim_engine/AnimWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim_engine/AnimIds.h"
#include "platform/sui/Application.h"
#include "platform/sui/Log.h"

namespace pageant {

using sui::EqualsNoCase;

SAnimWidget::~SAnimWidget() = default;

bool SAnimWidget::IsClass(const std::wstring& name) const {
    return EqualsNoCase(name, L"animWidget") || EqualsNoCase(name, L"window");
}

sui::HRESULT SAnimWidget::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    auto* app = sui::SApplication::getSingletonPtr();
    // Update mode invalidates the parent over the rotated bounding area, Runtime mode only the
    // widget's own rect, and Loading mode only stores the value.
    if (EqualsNoCase(name, L"rotate")) {
        float v = 0;
        if (!sui::ParseFloat(value, v)) return sui::E_FAIL;
        m_rotate = v;
        if (mode == sui::AttrMode::Update)
            invalidateRotated();
        else if (mode == sui::AttrMode::Runtime)
            Invalidate();
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"scale")) {
        if (!sui::ParseFloatPair(value, m_scaleX, m_scaleY)) return sui::E_FAIL;
        if (mode == sui::AttrMode::Update)
            invalidateScaled();
        else if (mode == sui::AttrMode::Runtime)
            Invalidate();
        return sui::S_OK;
    }
    // Skew and centre are only stored; they take effect at the next paint.
    if (EqualsNoCase(name, L"skew")) return sui::ParseFloatPair(value, m_skewX, m_skewY) ? sui::S_OK : sui::E_FAIL;
    if (EqualsNoCase(name, L"RotateCenter"))
        return sui::ParseFloatPair(value, m_centreX, m_centreY) ? sui::S_OK : sui::E_FAIL;
    if (EqualsNoCase(name, L"alpha")) {
        // The value is clamped to 0..255, so "300" becomes 255 and "-5" becomes 0.
        m_alpha = std::clamp(sui::StrToIntEx(value), 0, 255);
        if (mode != sui::AttrMode::Loading) Invalidate();
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"gift_count")) return setGiftCount(value);
    if (EqualsNoCase(name, L"moveOffsetX")) return sui::ParseFloat(value, m_moveOffsetX) ? sui::S_OK : sui::E_FAIL;
    if (EqualsNoCase(name, L"moveOffsetY")) return sui::ParseFloat(value, m_moveOffsetY) ? sui::S_OK : sui::E_FAIL;
    if (EqualsNoCase(name, L"frameIdx")) {
        m_frameIdx = sui::StrToIntEx(value);
        if (mode != sui::AttrMode::Loading) Invalidate();
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"frame_skin")) {
        // Skins are fetched at scale 100; an unknown name fails and keeps the previous frame skin.
        auto skin = app ? app->GetSkinPoolMgr().GetSkin(value, 100) : nullptr;
        if (!skin) return sui::E_FAIL;
        m_frameSkin = skin;
        return sui::S_OK;
    }
    return SWindow::SetAttribute(name, value, mode);
}

void SAnimWidget::CreateChildren(pugi::xml_node node) {
    // Each top-level build starts with an empty set of includes in progress.
    std::set<std::wstring> including;
    createElements(node, 0, including);
}

void SAnimWidget::createElements(pugi::xml_node node, int depth, std::set<std::wstring>& including) {
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return;
    for (pugi::xml_node element : node.children()) {
        if (element.type() != pugi::node_element) continue;
        std::wstring tag = sui::XmlText(element.name());
        if (tag == L"include") {
            include(app->TranslateString(sui::XmlText(element.attribute("src").value())), depth, including);
        } else if (tag == L"animatorSet") {
            // The set is created under the lowercased tag; a later animatorSet element replaces an
            // earlier one.
            auto set = app->GetFactoryMgr().Create<IAnimatorObj>(sui::ToLower(tag), sui::kTypeAnimator);
            if (!set) {
                sui::LogUnknownElement(element);
                continue;
            }
            // The container is set before InitFromXml, so attributes such as TagetName can resolve
            // names inside this widget while loading.
            set->setContainer(this);
            set->InitFromXml(element);
            m_animatorSet = set;
        } else {
            // An unknown class is logged, and a window that fails to insert is skipped without
            // being initialised.
            sui::SWindowPtr window = CreateByClass(tag);
            if (!window) sui::LogUnknownElement(element);
            if (!window || !InsertChild(window)) continue;
            window->InitFromXml(element);
        }
    }
}

void SAnimWidget::include(const std::wstring& src, int depth, std::set<std::wstring>& including) {
    auto [type, name] = sui::SApplication::SplitResId(src);
    std::wstring resId = type + L":" + name;
    // The key is the normalised "type:name", so one resource written two ways is still recognised.
    // Top-level XML is depth 0, so with kMaxIncludeDepth 8 an include found at depth 8 or deeper
    // is refused.
    if (depth >= kMaxIncludeDepth || including.count(resId)) {
        sui::LogLine(L"include refused (nested too deep or including itself): " + resId);
        return;
    }
    pugi::xml_document doc;
    if (!sui::SApplication::getSingletonPtr()->LoadXmlDocument(doc, resId)) return;
    // The id is in the set only while its own elements are built, so two siblings may include the
    // same file and only a cycle is refused.
    including.insert(resId);
    createElements(doc.child("include"), depth + 1, including);
    including.erase(resId);
}

sui::HRESULT SAnimWidget::setGiftCount(const std::wstring& text) {
    std::int64_t n = 0;
    // Unparsable text or a count below 2 fails with nothing changed.
    if (!sui::ParseInt64(text, n) || n < 2) return sui::E_FAIL;
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return sui::E_FAIL;
    // The prefix picks a skin family by size of the count, e.g. 150 gives "skin.3_".
    const wchar_t* prefix = n < 20     ? L"skin.1_"
                            : n < 100  ? L"skin.2_"
                            : n < 500  ? L"skin.3_"
                            : n < 1000 ? L"skin.4_"
                                       : L"skin.5_";
    std::vector<std::wstring> names;
    // From 500 up, a "bJ" skin comes first; below that, "x" and then one skin per character, e.g.
    // "25" gives skin.2_x, skin.2_2 and skin.2_5. Names without a skin are skipped.
    if (n >= 500) names.push_back(std::wstring(prefix) + L"bJ");
    names.push_back(std::wstring(prefix) + L"x");
    for (wchar_t c : sui::Trim(text)) names.push_back(std::wstring(prefix) + c);
    m_countSkins.clear();
    for (const auto& skinName : names)
        if (auto skin = app->GetSkinPoolMgr().GetSkin(skinName, 100)) m_countSkins.push_back(skin);
    sui::CSize size;
    // Below 500 the skins sit side by side: widths add and the tallest height wins, e.g. 10x20,
    // 12x20 and 12x24 give 34x24. From 500 up, the first skin alone sets the size.
    if (n < 500) {
        for (const auto& skin : m_countSkins) {
            sui::CSize s = skin->GetSkinSize();
            size.cx += s.cx;
            size.cy = std::max(size.cy, s.cy);
        }
    } else if (!m_countSkins.empty()) {
        size = m_countSkins.front()->GetSkinSize();
    }
    SWindow::SetAttribute(L"size", std::to_wstring(size.cx) + L"," + std::to_wstring(size.cy), sui::AttrMode::Runtime);
    return sui::S_OK;
}

std::pair<double, double> SAnimWidget::transformCentre() const {
    // A centre of 0 on an axis means the rect's midpoint; otherwise the value is an offset from
    // the left or top edge. With left 10 and right 50, 0 gives 30 and 5 gives 15.
    double cx = m_centreX != 0 ? m_rect.left + m_centreX : (m_rect.left + m_rect.right) / 2;
    double cy = m_centreY != 0 ? m_rect.top + m_centreY : (m_rect.top + m_rect.bottom) / 2;
    return {cx, cy};
}

void SAnimWidget::invalidateRotated() {
    if (!GetParent() || m_rect.IsEmpty()) {
        Invalidate();
        return;
    }
    double w = m_rect.Width(), h = m_rect.Height();
    // A rotated rect stays inside the circle around its centre whose radius is half the diagonal.
    // Inflating by radius minus half of each side covers any angle: 60x80 gives r 50, dx 20 and dy
    // 10.
    double r = std::sqrt((w / 2) * (w / 2) + (h / 2) * (h / 2));
    int dx = static_cast<int>(std::ceil(r - w / 2)), dy = static_cast<int>(std::ceil(r - h / 2));
    GetParent()->InvalidateRect(m_rect.Inflated(dx, dy));
}

void SAnimWidget::invalidateScaled() {
    Invalidate();
    // Only growth needs the parent invalidated; when both scales are below 1 the drawing stays
    // inside the rect. The growth per axis is ceil(max(w*scale, w) - w), e.g. width 100 at 1.5
    // gives 50.
    if (!GetParent() || m_rect.IsEmpty() || (m_scaleX < 1 && m_scaleY < 1)) return;
    double w = m_rect.Width(), h = m_rect.Height();
    int gx = static_cast<int>(std::ceil(std::max(w * m_scaleX, w) - w));
    int gy = static_cast<int>(std::ceil(std::max(h * m_scaleY, h) - h));
    GetParent()->InvalidateRect({m_rect.left - gx, m_rect.top - gx, m_rect.right + gy, m_rect.bottom + gy});
}

std::int64_t SAnimWidget::SSendMessage(unsigned message, std::uint64_t wParam, std::int64_t lParam) {
    // Returns 0 when the animator set was started and 1 when there is none or it does not
    // auto-start; the base position is taken in both cases.
    if (message == WM_ANIM_START) {
        takeBasePosition();
        if (m_animatorSet && m_animatorSet->isAutoStart()) {
            // The local shared_ptr keeps the set alive while start runs, even if m_animatorSet is
            // reset meanwhile, as OnDestroy does.
            auto set = m_animatorSet;
            set->start();
            return 0;
        }
        return 1;
    }
    return SWindow::SSendMessage(message, wParam, lParam);
}

void SAnimWidget::OnInitFinished(pugi::xml_node node) {
    (void)node;
    takeBasePosition();
}

void SAnimWidget::setPositionOffset(int x, int y) {
    auto& items = m_pos.items;
    // Both items are rebuilt from the base each time, so offsets do not add up: calling
    // setPositionOffset(5, 0) twice still gives base + 5.
    items[0] = m_base[0];
    items[1] = m_base[1];
    items[0].shift = m_base[0].shift + x;
    items[1].shift = m_base[1].shift + y;
    m_floating = false;
    RequestRelayout();
}

void SAnimWidget::takeBasePosition() {
    m_base[0] = m_pos.items[0];
    m_base[1] = m_pos.items[1];
}

void SAnimWidget::OnEraseBkgnd(cairo_t* cr) {
    // The background is drawn only with no skin, a set colour and a non-empty rect; its transform
    // turns about the rect's midpoint, not the RotateCenter point.
    if (m_skin || m_colorBkgnd == sui::kColorNone || m_rect.IsEmpty()) return;
    double cx = (m_rect.left + m_rect.right) / 2.0, cy = (m_rect.top + m_rect.bottom) / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, m_rotate * M_PI / 180.0);
    cairo_scale(cr, m_scaleX, m_scaleY);
    // Cairo's matrix order is xx, yx, xy, yy, x0, y0, so x' = x + skewX*y and y' = skewY*x + y;
    // skew values are shear factors, not angles.
    cairo_matrix_t skew{1, m_skewY, m_skewX, 1, 0, 0};
    cairo_transform(cr, &skew);
    cairo_translate(cr, -cx, -cy);
    SWindow::OnEraseBkgnd(cr);
    cairo_restore(cr);
}

void SAnimWidget::OnPaint(cairo_t* cr) {
    if (m_rect.IsEmpty()) return;
    auto [cx, cy] = transformCentre();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // rotate is in degrees and is converted to radians for cairo.
    cairo_rotate(cr, m_rotate * M_PI / 180.0);
    cairo_matrix_t skew{1, m_skewY, m_skewX, 1, 0, 0};
    cairo_transform(cr, &skew);
    cairo_scale(cr, m_scaleX, m_scaleY);
    cairo_translate(cr, -cx, -cy);
    if (m_frameSkin) m_frameSkin->Draw(cr, m_rect, m_frameIdx, m_alpha);
    if (m_skin) m_skin->Draw(cr, m_rect, 0, m_alpha);
    cairo_restore(cr);
    // The count skins are drawn after restore, so the transform does not apply to them.
    int x = m_rect.left;
    for (const auto& skin : m_countSkins) {
        sui::CSize s = skin->GetSkinSize();
        // A skin exactly the widget's size, such as the first skin of a count of 500 or more,
        // fills the rect; the others sit on the bottom edge from left to right.
        if (s.cx == m_rect.Width() && s.cy == m_rect.Height()) {
            skin->Draw(cr, m_rect, 0, m_alpha);
        } else {
            skin->Draw(cr, {x, m_rect.bottom - s.cy, x + s.cx, m_rect.bottom}, 0, m_alpha);
            x += s.cx;
        }
    }
}

void SAnimWidget::OnRelayout(const sui::CRect& rc) {
    // On a change, old and new areas are both invalidated. A non-empty rect then gets
    // WM_NCCALCSIZE, child layout and WM_SIZE with the height in the high 16 bits and the width in
    // the low ones, e.g. 40x30 gives (30 << 16) | 40.
    if (rc != m_rect) {
        InvalidateRect(m_rect.Union(rc));
        SetWindowRect(rc);
        if (!rc.IsEmpty()) {
            SSendMessage(sui::WM_NCCALCSIZE);
            UpdateChildrenPosition();
            SSendMessage(sui::WM_SIZE, 0, (static_cast<std::int64_t>(rc.Height()) << 16) | rc.Width());
            return;
        }
    }
    // An unchanged or empty rect only lays out the children again.
    UpdateChildrenPosition();
}

void SAnimWidget::OnDestroy() {
    m_animatorSet.reset();
    m_countSkins.clear();
}

}  // namespace pageant
