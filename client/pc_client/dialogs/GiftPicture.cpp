/*
 * Shows a gift's GIF in a pair of controls. The file name is joined to the route's prop folder,
 * and the picture is loaded and fitted by gifttext::fitPicture. The box's height, the gif
 * control's width and its file follow the fitted size, or the plain square with no file when
 * nothing was fitted.
 */
#include "dialogs/GiftPicture.h"

#include <memory>
#include <optional>

#include "controls/GifAnimationUI.h"
#include "core/AppContext.h"
#include "dialogs/GiftWindowText.h"
#include "files/AppRoute.h"
#include "platform/picture/GifImage.h"
#include "platform/win/TextCodec.h"

namespace {

bool IsBareName(const std::wstring& name) {
    return !name.empty() && name.find(L'/') == std::wstring::npos && name.find(L'\\') == std::wstring::npos &&
           name != L"." && name != L"..";
}

}  // namespace

void ShowGiftPicture(CAppContext& context, const std::wstring& fileName, ui::CControlUI* box, ui::CControlUI* gif,
                     int side) {
    auto* animation = gif ? static_cast<ui::CGifAnimationUI*>(gif->GetInterface(L"GifAnimation")) : nullptr;
    const std::wstring file = (context.m_pRoute ? context.m_pRoute->getPropPath() : std::wstring()) + fileName;
    std::optional<gifttext::Box> fitted;
    // Only a bare file name is loaded. A name with a slash, a backslash, "." or ".." keeps the
    // square box and gets no file.
    if (IsBareName(fileName)) {
        if (std::unique_ptr<picture::GifImage> image = picture::GifImage::load(win::WideToUtf8(file), 1))
            fitted = gifttext::fitPicture(image->width(), image->height(), side);
    }
    const gifttext::Box shown = fitted.value_or(gifttext::Box{side, side});
    if (box) box->SetFixedHeight(shown.height);
    if (gif) gif->SetFixedWidth(shown.width);
    if (animation) animation->setGifFile(fitted ? file : std::wstring());
}
