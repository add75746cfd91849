/*
 * Builds the markup and values that the red envelope rows share: the kind icon, the separator
 * line, the details button name, label widths and the target group wording. No function keeps
 * state.
 */
#include "controls/RedEnvelopeRows.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/win/TextCodec.h"

namespace redrows {

namespace {

constexpr unsigned kChineseCodePage = 936;
// Widths are estimated from the code page 936 byte count. For example, with margin 4, two Chinese
// characters (two bytes each) and three digits give 6 * 7 + 4 = 46 pixels.
constexpr int kPixelsPerByte = 6;

}  // namespace

std::wstring kindIcon(int kind) {
    const wchar_t* source = kind != 0 ? L"48,97,62,111" : L"62,97,76,111";
    return L"<Label width=\"14\" height=\"14\" padding=\"0,3,0,0\" "
           L"bkimage=\"file='skinicons/redpager_skin.png' source='" +
           std::wstring(source) + L"'\"/>";
}

std::wstring separator() {
    return L"<Control height=\"1\" bkimage=\"file='skinicons/app_skin.png' source='0,779,418,800'\"/>";
}

std::wstring detailsButtonName(int envelopeId) { return L"btn_resp_info_" + std::to_wstring(envelopeId); }

int labelWidth(const std::wstring& text, int margin) {
    std::string bytes;
    win::WideToMultiByte(kChineseCodePage, text, bytes);
    return kPixelsPerByte * static_cast<int>(bytes.size()) + margin;
}

std::wstring moneyName(CAppContext& context) {
    return context.m_pConfig ? context.m_pConfig->getAppMoney() : std::wstring();
}

std::wstring targetGroup(int status) {
    switch (status) {
        case 0:
            return L"房间所有人";
        case 1:
            return L"房间管理员";
        case 2:
            return L"麦上用户";
        case 3:
            return L"排麦用户";
        default:
            return L"房间贵族";
    }
}

}  // namespace redrows
