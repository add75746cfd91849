/*
 * Reads gift-line values from the context's optional services; each function yields an empty
 * string when its service is absent, and FillInt64 then leaves the text unchanged.
 */
#include "chat/GiftValues.h"

#include "chat/ChatText.h"
#include "chat/GiftText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "core/IconSnippets.h"

std::wstring GiftLevelIcon(const CAppContext& context, int level) {
    return context.m_pIconSnippets ? context.m_pIconSnippets->getLevelIconHtml(level, 0) : std::wstring();
}

std::wstring GiftPictureHtml(const CAppContext& context, const std::wstring& propicon) {
    // The name is vetted before it reaches the snippet builder, so a wire name with a folder or a
    // placeholder gives no picture.
    const std::wstring name = BarePictureName(propicon);
    return context.m_pIconSnippets && !name.empty() ? context.m_pIconSnippets->getPropImageHtml(name) : std::wstring();
}

std::wstring GiftCurrencyName(const CAppContext& context) {
    return context.m_pConfig ? EscapeChatText(context.m_pConfig->getAppMoney()) : std::wstring();
}

void FillInt64(const CAppContext& context, std::wstring& text, const wchar_t* placeholder, int64_t value) {
    if (context.m_pEncode) context.m_pEncode->replaceInt64(text, placeholder, value);
}
