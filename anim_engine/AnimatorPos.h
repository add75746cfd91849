// Moves its target from a start offset to an end position over each loop.
//
// StartValue "x,y": each item [ "@" ] [ "-" ] number ("@": the offset counts
// as 0). EndValue "x,y": each item [ kind ] [ "-" ] number, kind one of
// "@", "[", "]", "{", "}": the end is start + sign x number + a term from the
// target's rectangle T and its parent's P: "[" P.left - T.left, "{" P.left -
// T.right, "}" P.right - T.left (y likewise with top and bottom); none for
// the others.
#pragma once

#include "anim_engine/AnimatorLeaf.h"

namespace pageant {

class CAnimatorPos : public CAnimatorLeaf {
public:
    struct Item {
        wchar_t kind = 0;  // 0 plain, or '@', '[', ']', '{', '}'
        int sign = 1;
        float value = 0;
        bool operator==(const Item&) const = default;
    };

    const wchar_t* GetObjectClass() const override { return L"animatorPos"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;

    int startX() const { return m_startX; }
    int startY() const { return m_startY; }
    int endX() const { return m_endX; }
    int endY() const { return m_endY; }

protected:
    void onStart() override;
    void step() override;
    // Shows the target at (x, y): a widget by its position offset, another
    // window moved there.
    void place(int x, int y);
    void computeEnds();

    int m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
    Item m_startValue[2], m_endValue[2];
    int m_fillBefore = 1;
    int m_fillAfter = 0;
};

}  // namespace pageant
