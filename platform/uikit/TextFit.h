// What a laid-out window cuts: texts that do not fit their label (button,
// option) and controls that reach past the window's edge or past the side
// of a list that scrolls the other way. A label that wraps its text may be
// as narrow as it likes, and one that ends its text with an ellipsis
// shows that it is shortened, as does one that draws its line smaller to fit
// it whole; none may be lower than its lines.
#pragma once

#include <string>
#include <vector>

namespace ui {

class CControlUI;

// A line for each cut text under `root` (itself included), shown labels
// only, in tree order.
std::vector<std::string> CutTexts(CControlUI& root);
// A line for each shown control under `root` that the window's edge or the
// side of a list cuts, in tree order.
std::vector<std::string> CutControls(CControlUI& root);

}  // namespace ui
