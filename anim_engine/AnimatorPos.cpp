/*
 * Parses the start and end values of a position animator and turns them into pixel ends each time
 * it starts. On each step it moves the target along the eased path between those ends.
 * SetAttribute fills the items, onStart runs computeEnds against the target's current rectangles,
 * and step interpolates, places the target and stops after the last loop.
 */
#include "anim_engine/AnimatorPos.h"

#include "anim_engine/AnimWidget.h"
#include "platform/sui/AttrValue.h"

namespace pageant {

namespace {

// Reads an optional kind character from kinds, an optional minus, then a number, and refuses a
// second sign as in "--5". For "[-12.5" with kinds "@[]{}" it gives kind '[', sign -1 and value
// 12.5. item is written only on success.
bool ParseItem(const std::wstring& raw, const std::wstring& kinds, CAnimatorPos::Item& item) {
    std::wstring text = sui::Trim(raw);
    CAnimatorPos::Item parsed;
    size_t i = 0;
    if (i < text.size() && kinds.find(text[i]) != std::wstring::npos) parsed.kind = text[i++];
    if (i < text.size() && text[i] == L'-') {
        parsed.sign = -1;
        ++i;
    }
    if (i >= text.size() || text[i] == L'-' || text[i] == L'+') return false;
    if (!sui::ParseFloat(std::wstring_view(text).substr(i), parsed.value)) return false;
    item = parsed;
    return true;
}

// Both parts are parsed before either is stored, so a value that is not exactly two valid items
// leaves the previous pair untouched.
bool ParsePair(const std::wstring& value, const std::wstring& kinds, CAnimatorPos::Item (&items)[2]) {
    auto parts = sui::Split(value, L',');
    CAnimatorPos::Item parsed[2];
    if (parts.size() != 2 || !ParseItem(parts[0], kinds, parsed[0]) || !ParseItem(parts[1], kinds, parsed[1]))
        return false;
    items[0] = parsed[0];
    items[1] = parsed[1];
    return true;
}

int ReferenceTerm(wchar_t kind, int parentNear, int parentFar, int targetNear, int targetFar) {
    switch (kind) {
        case L'[':
            return parentNear - targetNear;
        case L'{':
            return parentNear - targetFar;
        case L'}':
            return parentFar - targetNear;
        default:
            return 0;
    }
}

}  // namespace

sui::HRESULT CAnimatorPos::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"StartValue")) return ParsePair(value, L"@", m_startValue) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"EndValue")) return ParsePair(value, L"@[]{}", m_endValue) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"fillBefore")) {
        m_fillBefore = sui::StrToIntEx(value);
        return sui::S_OK;
    }
    if (sui::EqualsNoCase(name, L"fillAfter")) {
        m_fillAfter = sui::StrToIntEx(value);
        return sui::S_OK;
    }
    return CAnimatorLeaf::SetAttribute(name, value, mode);
}

void CAnimatorPos::computeEnds() {
    auto startOf = [](const Item& item) {
        // The product is truncated toward zero, so -12.7 becomes -12.
        return item.kind == L'@' ? 0 : static_cast<int>(item.value * static_cast<float>(item.sign));
    };
    m_startX = startOf(m_startValue[0]);
    m_startY = startOf(m_startValue[1]);
    sui::SWindow* target = getTarget();
    sui::CRect t = target ? target->GetWindowRect() : sui::CRect{};
    sui::CRect p = target && target->GetParent() ? target->GetParent()->GetWindowRect() : t;
    // Example: the parent spans 100 to 300, the target 120 to 170, and the start is 0. EndValue
    // "}10" gives 0 + 10 + (300 - 120) = 190, and "[10" gives 0 + 10 + (100 - 120) = -10. Without
    // a parent, P equals T, so '[' adds 0 and '}' adds the target's width.
    m_endX = m_startX + static_cast<int>(m_endValue[0].sign * m_endValue[0].value) +
             ReferenceTerm(m_endValue[0].kind, p.left, p.right, t.left, t.right);
    m_endY = m_startY + static_cast<int>(m_endValue[1].sign * m_endValue[1].value) +
             ReferenceTerm(m_endValue[1].kind, p.top, p.bottom, t.top, t.bottom);
}

void CAnimatorPos::onStart() { computeEnds(); }

void CAnimatorPos::place(int x, int y) {
    sui::SWindow* target = getTarget();
    if (!target) return;
    if (auto* widget = dynamic_cast<SAnimWidget*>(target)) {
        widget->setPositionOffset(x, y);
        return;
    }
    const sui::CRect& rc = target->GetWindowRect();
    target->Move({x, y, x + rc.Width(), y + rc.Height()});
}

void CAnimatorPos::step() {
    float t = progress();
    if (t >= 1.0f) {
        ++m_completedLoops;
        t = 1.0f;
    }
    float m = interpolate(t);
    // Adding 0.5 before truncating rounds to a pixel: from 0 to 10 at m = 0.34 gives 3.4 + 0.5,
    // which becomes 3.
    int x = static_cast<int>((m_endX - m_startX) * m + m_startX + 0.5f);
    int y = static_cast<int>((m_endY - m_startY) * m + m_startY + 0.5f);
    place(x, y);
    if (t < 1.0f) return;
    if (loopsDone()) {
        // With fillBefore 1 and fillAfter 0, the widget does not take the base position.
        if (auto* widget = dynamic_cast<SAnimWidget*>(getTarget()); widget && (m_fillAfter != 0 || m_fillBefore == 0))
            widget->takeBasePosition();
        stop();
    } else {
        // Another loop follows, and restarting the clock makes progress count from 0 again.
        m_runClock.Restart();
    }
}

}  // namespace pageant
