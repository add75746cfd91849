// One notice line on its way from its template in Chat.xml to a pane. Every
// value goes in by its kind: text from the wire or the catalogues as HTML
// text, markup that the client builds (badges, picture paths) as it is,
// numbers in decimal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CAppContext;
class CUserObj;

class CChatNotice {
public:
    CChatNotice(CAppContext& context, const wchar_t* key);

    CChatNotice& text(const wchar_t* placeholder, const std::wstring& plain);
    CChatNotice& markup(const wchar_t* placeholder, const std::wstring& html);
    CChatNotice& number(const wchar_t* placeholder, int64_t value);
    // A picture's path inside a quoted src attribute.
    CChatNotice& path(const wchar_t* placeholder, const std::wstring& file);

    // The acting user's or the target's badges, id and nickname.
    CChatNotice& actor(const std::shared_ptr<CUserObj>& user);
    CChatNotice& target(const std::shared_ptr<CUserObj>& user);
    // The acting user as nobody in particular: no badges, id 0.
    CChatNotice& mysteryActor();

    std::wstring userIcons(const std::shared_ptr<CUserObj>& user) const;
    const std::wstring& html() const { return m_html; }

private:
    CAppContext& m_context;
    std::wstring m_html;
};
