// The chat pane: a page skeleton written once by the owner when the pane's
// document is ready, then one small HTML block per appended chat line. It
// keeps at most a set number of blocks (the pane is emptied first when an
// append would exceed them), shows the lines appended within one frame with
// one layout and one paint, can keep the view at the end, draws its own
// scroll bars, scrolls by wheel and keys, clears on F5, copies the selected
// text, animates the GIF pictures in view, and hands link clicks to the
// owner as before-navigate events.
// Nothing in a pane is fetched from the network and nothing runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/pc_client/controls/WebBrowserUI.h"

namespace html {
class ChatPane;
}

namespace ui {

class CScrollBarUI;
class PaneGifFrames;

class CHtmlContainerUI : public CWebBrowserUI {
public:
    CHtmlContainerUI();
    ~CHtmlContainerUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // Nothing before the document is ready; otherwise the text becomes the
    // pane's page (its style sheets and body style apply to every block).
    void writeHtml(const std::wstring& html);
    // One block at the end, laid out by the next paint (or by the first call
    // that reads or scrolls the pane); false before the document is ready or
    // when the fragment cannot be taken.
    bool appendHtml(const std::wstring& fragment);
    // Lays out the blocks appended since the last paint and brings the view
    // and the scroll bars up to date.
    void showAppended();
    // Before `count` fragments are appended one after another: how many of the
    // last ones the pane would still hold after the last (none before the
    // document is ready). When that is fewer, the pane is emptied as the
    // appends would have emptied it, and appending only those leaves it as
    // appending them all would.
    int prepareAppends(int count);
    void setMaxBlockCount(int count);
    int getMaxBlockCount() const;
    CHtmlContainerUI& setAutoScroll(bool on);
    bool isAutoScroll() const;
    // Brings the scroll bars up to date and, with auto-scroll on, shows the end.
    void scrollToEnd();
    void clearContent();
    // Puts the selected text on the clipboard and returns it (empty, leaving
    // the clipboard alone, when nothing is selected).
    std::wstring copySelection();
    // The page background: a picture below the installation root, or the
    // bytes of a picture the caller downloaded (a pane fetches nothing).
    void setBodyBackground(const std::wstring& url, bool fixed);
    void setBodyBackgroundImage(const std::string& pictureBytes, bool fixed);

    bool isPageReady() const { return m_pageReady; }
    int getBlockCount() const;
    std::wstring getText() const;
    std::wstring getSelectedText() const;
    // The address of the link at a client point, or empty.
    std::wstring getLinkAt(Point pt) const;
    // Moving pictures are in view, and a timer draws their next frames.
    bool isAnimating() const { return m_animating; }

    bool Navigate(const std::wstring& url) override;

    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

    virtual void SetScrollPos(Size pos);
    virtual Size GetScrollPos();
    virtual void EnableScrollBar(bool vertical, bool horizontal);
    virtual CScrollBarUI* GetVerticalScrollBar();
    virtual CScrollBarUI* GetHorizontalScrollBar();
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();
    virtual void LineLeft();
    virtual void LineRight();
    virtual void PageLeft();
    virtual void PageRight();
    virtual void HomeLeft();
    virtual void EndRight();

protected:
    bool DoCreateControl() override;

private:
    class PaneScrollBar;
    void onDocumentReady();
    void completeNavigation();
    void relayout();
    Size scrollRange() const;
    bool barShown(const std::unique_ptr<PaneScrollBar>& bar) const;
    bool barUsable(const std::unique_ptr<PaneScrollBar>& bar) const;
    void makeBar(std::unique_ptr<PaneScrollBar>& bar, bool horizontal);
    void syncBarsFromPane();
    int lineHeight() const;
    // After a paint of `painted`: keeps the places of the moving pictures in
    // view, and the timer that draws their next frames while there are any.
    void followAnimations(const Rect& painted);

    std::unique_ptr<PaneGifFrames> m_gifFrames;
    std::unique_ptr<html::ChatPane> m_pane;
    // Where moving pictures are shown, in the window.
    std::vector<Rect> m_animated;
    bool m_animating = false;
    std::unique_ptr<PaneScrollBar> m_vScroll;
    std::unique_ptr<PaneScrollBar> m_hScroll;
    std::wstring m_pendingUrl;
    unsigned m_navigationSource = 0;
    bool m_emptiedSincePaint = false;
    bool m_pageReady = false;
    // Where the drag that selects began, while the button is down.
    std::optional<Point> m_selectionAnchor;
};

}  // namespace ui
