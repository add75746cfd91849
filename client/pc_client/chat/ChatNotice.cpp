/*
 * Builds one notice line from the template that the config holds under `key`; each setter replaces
 * a placeholder in m_html through the encoder and returns the notice, so calls chain. Without a
 * config the line is empty, and without an encoder the setters leave it unchanged. text and path
 * escape their value first, markup inserts it as it is, and number writes a 64-bit integer.
 */
#include "chat/ChatNotice.h"

#include "chat/ChatText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "core/IconSnippets.h"
#include "model/UserObj.h"

CChatNotice::CChatNotice(CAppContext& context, const wchar_t* key)
    : m_context(context), m_html(context.m_pConfig ? context.m_pConfig->getChatTemplate(key) : std::wstring()) {}

CChatNotice& CChatNotice::markup(const wchar_t* placeholder, const std::wstring& html) {
    if (m_context.m_pEncode) m_context.m_pEncode->replaceText(m_html, placeholder, html);
    return *this;
}

CChatNotice& CChatNotice::text(const wchar_t* placeholder, const std::wstring& plain) {
    return markup(placeholder, EscapeChatText(plain));
}

CChatNotice& CChatNotice::number(const wchar_t* placeholder, int64_t value) {
    if (m_context.m_pEncode) m_context.m_pEncode->replaceInt64(m_html, placeholder, value);
    return *this;
}

CChatNotice& CChatNotice::path(const wchar_t* placeholder, const std::wstring& file) {
    return markup(placeholder, EscapeChatText(file));
}

// Badges at level 1; empty when there are no icon snippets or no user.
std::wstring CChatNotice::userIcons(const std::shared_ptr<CUserObj>& user) const {
    return m_context.m_pIconSnippets && user ? m_context.m_pIconSnippets->getUserIconsHtml(user, 1) : std::wstring();
}

CChatNotice& CChatNotice::actor(const std::shared_ptr<CUserObj>& user) {
    markup(L"<{MSG_FROM_ICO_LEVEL}>", userIcons(user));
    // A null user gives no badges, id 0 and an empty name rather than skipping the placeholders.
    number(L"<{MSG_FROM_USER_ID}>", user ? user->getUserId() : 0);
    return text(L"<{MSG_FROM_USER_NAME}>", user ? user->getUserName() : std::wstring());
}

CChatNotice& CChatNotice::target(const std::shared_ptr<CUserObj>& user) {
    markup(L"<{MSG_TO_ICO_LEVEL}>", userIcons(user));
    number(L"<{MSG_TO_USER_ID}>", user ? user->getUserId() : 0);
    return text(L"<{MSG_TO_USER_NAME}>", user ? user->getUserName() : std::wstring());
}

// The mystery name goes through text, so it is escaped like any nickname.
CChatNotice& CChatNotice::mysteryActor() {
    markup(L"<{MSG_FROM_ICO_LEVEL}>", L"");
    number(L"<{MSG_FROM_USER_ID}>", 0);
    return text(L"<{MSG_FROM_USER_NAME}>", kMysteryName);
}
