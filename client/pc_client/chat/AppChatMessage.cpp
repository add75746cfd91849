/*
 * Renders lines to the chat panes. Each line goes through appendHtml or appendLine, then
 * targetPane picks the pane. appendToPane fills the installation folders and hands the HTML to the
 * pane sink. Between beginBurst and endBurst, lines are held as pending entries with their target
 * pane already chosen. endBurst asks the sink how many lines each pane keeps and renders only
 * those. Without a config there are no templates, and without an encoder placeholders stay
 * unfilled.
 */
#include "chat/AppChatMessage.h"

#include "chat/ChatText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "files/AppRoute.h"
#include "core/IconSnippets.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <algorithm>
#include <chrono>
#include <cwchar>

namespace {

std::tm LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// An empty function falls back to the system clock, local time or steady milliseconds, so callers
// can inject fixed clocks.
CAppChatMessage::CAppChatMessage(CAppContext& context, LocalTime localTime, Ticks ticks)
    : m_context(context),
      m_localTime(localTime ? std::move(localTime) : LocalTime(LocalNow)),
      m_ticks(ticks ? std::move(ticks) : Ticks(SteadyMs)) {}

CAppChatMessage::~CAppChatMessage() = default;

// Clearing the record lets every sender be answered automatically again at once.
void CAppChatMessage::releaseAll() {
    m_lastAutoReply.clear();
    releaseGiftShows();
}

std::wstring CAppChatMessage::getTimeText() {
    const std::tm now = m_localTime();
    wchar_t text[16];
    // "hh:mm:ss" takes 8 characters plus the terminator, well within the 16-character buffer.
    std::swprintf(text, 16, L"%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

void CAppChatMessage::showSystemHint(int kind) {
    // Every kind other than 4 shows nothing.
    if (kind != 4) return;
    std::wstring text = chatTemplate(L"SYS_HINT_BALANCE");
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showLimitsTip(const std::wstring& tip) {
    std::wstring text = chatTemplate(L"USER_LIMITS_TIP");
    // The tip is escaped before it goes into the HTML; the time text needs no escaping.
    fill(text, L"<{MSG_LIMITS_TIP}>", EscapeChatText(tip));
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_PRIVATE);
}

// The pane is chosen when the line is queued, so a change of the user's choice during a burst does
// not move lines already queued.
void CAppChatMessage::appendHtml(std::wstring text, int pane) {
    if (m_inBurst) {
        m_burst.push_back({targetPane(pane), [text = std::move(text)] { return text; }});
        return;
    }
    appendToPane(std::move(text), targetPane(pane));
}

// Outside a burst the raw pane is passed on, because appendHtml resolves it; inside one it is
// resolved here, once.
void CAppChatMessage::appendLine(int pane, std::function<std::wstring()> render) {
    if (m_inBurst)
        m_burst.push_back({targetPane(pane), std::move(render)});
    else
        appendHtml(render(), pane);
}

// Only private lines are redirected, and only while a signed-in user exists whose attributes pass
// testBit2.
int CAppChatMessage::targetPane(int pane) const {
    if (pane == CHAT_PANE_PRIVATE) {
        const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        if (self && self->testBit2(self->getUserAttr())) return CHAT_PANE_PUBLIC;
    }
    return pane;
}

void CAppChatMessage::appendToPane(std::wstring text, int pane) {
    // A pane with no name, or no sink, drops the line.
    const wchar_t* name = ChatPaneName(pane);
    if (!name || !m_sink) return;
    // Without a route the three folder placeholders stay in the text as they are.
    if (const CAppRoute* route = m_context.m_pRoute) {
        fill(text, L"{FACE}", CIconSnippets::escapeAttribute(route->getEmotionPath()));
        fill(text, L"{EMOTION_PATH}", CIconSnippets::escapeAttribute(route->getWordPath()));
        fill(text, L"<{HORN_ICO_PATH}>", CIconSnippets::escapeAttribute(route->getIconPath()));
    }
    m_sink->appendChatHtml(name, text);
}

void CAppChatMessage::beginBurst() { m_inBurst = true; }

void CAppChatMessage::endBurst() {
    m_inBurst = false;
    // Moving the queue out before rendering keeps appends made during rendering apart from it.
    // Clearing it afterwards leaves the member empty, since a moved-from vector's state is not
    // guaranteed.
    const std::vector<PendingLine> lines = std::move(m_burst);
    m_burst.clear();
    if (!m_sink) return;
    // Per pane, how many of its first lines the pane would drop by the end.
    std::map<int, int> dropped;
    for (const PendingLine& line : lines) ++dropped[line.pane];
    for (auto& [pane, count] : dropped) {
        const wchar_t* name = ChatPaneName(pane);
        // prepareAppends reports how many of the pane's new lines it keeps, so the drop count is
        // the rest. For example, 120 queued lines with 100 kept drop the first 20. For a pane
        // without a name every line counts as dropped.
        count = name ? count - std::clamp(m_sink->prepareAppends(name, count), 0, count) : count;
    }
    for (const PendingLine& line : lines) {
        // The first lines of each pane are skipped in queue order, so they are never rendered at
        // all.
        if (int& drop = dropped[line.pane]; drop > 0) {
            --drop;
            continue;
        }
        appendToPane(line.render(), line.pane);
    }
}

std::wstring CAppChatMessage::chatTemplate(const wchar_t* key) const {
    return m_context.m_pConfig ? m_context.m_pConfig->getChatTemplate(key) : std::wstring();
}

std::wstring CAppChatMessage::userIcons(const std::shared_ptr<CUserObj>& user) const {
    return m_context.m_pIconSnippets && user ? m_context.m_pIconSnippets->getUserIconsHtml(user, 0) : std::wstring();
}

void CAppChatMessage::fill(std::wstring& text, const wchar_t* placeholder, const std::wstring& value) const {
    if (m_context.m_pEncode) m_context.m_pEncode->replaceText(text, placeholder, value);
}

void CAppChatMessage::fill(std::wstring& text, const wchar_t* placeholder, int value) const {
    if (m_context.m_pEncode) m_context.m_pEncode->replaceInt(text, placeholder, value);
}
