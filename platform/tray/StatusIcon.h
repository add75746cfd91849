// A status (tray) icon with a tip that reports clicks. Built on GTK's status
// icon; where no display can be opened it shows nothing and says so. Use it
// from the UI thread only; clicks are reported there.
#pragma once

#include <functional>
#include <string>

namespace tray {

enum class Click { Left, Right, Double };

// True when a display can be opened for status icons.
bool DisplayAvailable();

class StatusIcon {
public:
    using ClickHandler = std::function<void(Click)>;

    StatusIcon() = default;
    ~StatusIcon();
    StatusIcon(const StatusIcon&) = delete;
    StatusIcon& operator=(const StatusIcon&) = delete;

    // Shows the picture file (UTF-8 path; the desktop's application icon
    // when empty) with the tip. False, with nothing shown, when no display
    // can be opened or an icon is shown already. Whether the desktop puts it
    // in view depends on its having a status area.
    bool show(const std::string& iconFile, const std::string& tip, ClickHandler onClick);
    void hide();
    bool shown() const { return m_icon != nullptr; }
    // The tip the desktop shows (empty while hidden).
    std::string tip() const;
    // Raises the icon's own signal for a click, as the status area does
    // when the user clicks it. False while hidden.
    bool raiseClick(Click click);

private:
    void* m_icon = nullptr;             // the GtkStatusIcon
    ClickHandler* m_onClick = nullptr;  // the signals' data, alive while shown
};

}  // namespace tray
