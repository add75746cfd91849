// The name and badge that a video pane and its enlarged window show for
// their user.
#pragma once

#include <memory>
#include <string>

class CAppContext;
class CUserObj;

namespace ui {
class CControlUI;
class CLabelUI;
}  // namespace ui

// A guest (room role 0) shows his head picture "<photos><head>_4.png";
// others their level badge "<levels>u_<level>.gif", at the badge's own size,
// with the level's name as tip. A badge picture that does not load is
// hidden.
void ShowPaneBadge(CAppContext& context, ui::CControlUI* badge, const std::shared_ptr<CUserObj>& user, bool guest);
// The nickname in the level's colour (hexadecimal RRGGBB; the default colour
// when it is not hexadecimal), 8 pixels wide per byte in code page 936.
void ShowPaneName(ui::CLabelUI* label, const std::shared_ptr<CUserObj>& user);
// The width a nickname takes: 8 pixels per code page 936 byte.
int PaneNameWidth(const std::wstring& name);
// A level colour as text ("FF0000", "#FF0000", "0xFF0000") to an opaque
// colour; false when it is not hexadecimal.
bool ParseLevelColor(const std::wstring& text, uint32_t& colour);
