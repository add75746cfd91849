// The siege strip of the hall: one line announcing the room's last siege,
// which runs from right to left, 2 pixels every 50 ms, again and again, and
// starts anew from the right with each new siege.
#pragma once

#include <string>

#include "controls/ItemView.h"

class CAppContext;
struct _tagSiegeListResp;

class CViewSiegeUI : public CItemViewUI {
public:
    static constexpr int kStep = 2;
    static constexpr int kPeriod = 50;
    // Pixels a byte of the line's text takes, in code page 936.
    static constexpr int kPixelsPerByte = 6;

    CViewSiegeUI(ui::CPaintManagerUI& manager, CAppContext& context);
    ~CViewSiegeUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void DoEvent(ui::TEventUI& event) override;

    // Shows the siege's line (none for a gift missing from the catalogue)
    // and starts the strip from the right edge.
    void showNotice(const _tagSiegeListResp& record, const itemview::Continuation& done);
    // Stops the strip and hides it; the next notice starts it again.
    void stop();
    void tick();

    // The line for a siege, empty for a gift the catalogue lacks.
    static std::wstring noticeRow(CAppContext& context, const _tagSiegeListResp& record);

    int offset() const { return m_offset; }
    bool timerRunning() const { return m_timerRunning; }

protected:
    const std::wstring& classText() const override { return s_layout; }
    virtual bool hasTimerHost() const;
    virtual void startTimer(int period);
    virtual void stopTimer();

private:
    CAppContext& m_context;
    bool m_built = false;
    ui::Rect m_strip;
    int m_offset = 0;
    bool m_timerRunning = false;
    static inline std::wstring s_layout;
};
