/*
 * Builds and fills the rows of the room user lists. createRow makes a row from the skin. fillRow
 * looks the entry's user up in the current room, or in the mic queue for kind 4, and then either
 * clears the row or fills each of its parts from the user and the room. Pictures are named under
 * the route's photo and level paths, and level picture sizes are cached per file.
 */
#include "controls/StuDataConverter.h"

#include <cwctype>

#include "controls/GifAnimationUI.h"
#include "controls/UserCaption.h"
#include "controls/UserListItems.h"
#include "controls/VListContainerElementUI.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/picture/GifImage.h"
#include "platform/uikit/LabelUI.h"
#include "platform/win/TextCodec.h"

namespace {

constexpr const wchar_t* kRowSkin = L"WndViewUser.xml";

// Finds a named part of a row; a row that is not a container yields null, and the callers check
// for null.
ui::CControlUI* child(ui::CControlUI* row, const wchar_t* name) {
    auto* container = static_cast<ui::CContainerUI*>(row->GetInterface(L"Container"));
    return container ? container->FindSubControl(name) : nullptr;
}

void setPicture(ui::CControlUI* control, const std::wstring& file, const std::wstring& tip) {
    if (!control) return;
    // An empty file clears the background image; otherwise the file is given in the kit's
    // file='...' form.
    control->SetBkImage(file.empty() ? std::wstring() : L"file='" + file + L"'");
    control->SetToolTip(tip);
    control->Invalidate();
}

void showPart(ui::CControlUI* row, const wchar_t* name, bool show) {
    if (ui::CControlUI* part = child(row, name)) part->SetVisible(show);
}

std::wstring lowered(std::wstring text) {
    // Class names are compared without regard to case through this lowercase copy.
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

struct Badge {
    const wchar_t* picture;
    const wchar_t* tip;
};

}  // namespace

CStuDataConverter::CStuDataConverter() : CStuDataConverter(CAppContext::instance()) {}

CStuDataConverter::CStuDataConverter(CAppContext& context) : m_context(context) {}

void CStuDataConverter::getItemSize(int, ui::Size& size) { size.cy = kRowHeight; }

ui::CControlUI* CStuDataConverter::createRow(int, void*) {
    // The skin file is parsed on the first call only; later rows are made from the document the
    // builder already holds.
    return m_builder.HasDocument() ? m_builder.Create(this) : m_builder.Create(kRowSkin, this);
}

ui::CControlUI* CStuDataConverter::CreateControl(const std::wstring& pstrClass) {
    // Lets the skin's virtualelement tags become rows of the virtual list; any other class is left
    // to the kit by returning null.
    return lowered(pstrClass) == L"virtualelement" ? new CVListContainerElementUI : nullptr;
}

ui::Color CStuDataConverter::parseLevelColor(const std::wstring& text) {
    // E.g. "#FF8000" leaves the digits FF8000, giving the value 0xFF8000 and then 0xFFFF8000 with
    // full alpha, while "#80FF8000" keeps its own alpha of 0x80.
    const std::wstring digits = !text.empty() && text[0] == L'#' ? text.substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8) return kDefaultColor;
    ui::Color value = 0;
    for (wchar_t c : digits) {
        // Hex digits are accumulated most significant first; a non-hex character anywhere gives
        // the default colour.
        if (!std::iswxdigit(c)) return kDefaultColor;
        value = value * 16 + static_cast<ui::Color>(std::iswdigit(c) ? c - L'0' : std::towlower(c) - L'a' + 10);
    }
    return digits.size() == 6 ? (0xFF000000u | value) : value;
}

CStuDataConverter::PictureSize CStuDataConverter::levelPictureSize(const std::wstring& file) {
    auto found = m_pictureSizes.find(file);
    if (found != m_pictureSizes.end()) return found->second;
    // A file that fails to load is cached at size 0x0 as well, so it is not opened again.
    PictureSize size;
    if (auto image = picture::GifImage::load(win::WideToUtf8(file), 1)) size = {image->width(), image->height()};
    return m_pictureSizes.emplace(file, size).first->second;
}

void CStuDataConverter::fillRow(int, void* item, ui::CControlUI* row) {
    // Only rows of the list container element class are filled. The tag keeps the entry pointer so
    // the row can be traced back to its item.
    if (!row || !item || lowered(row->GetClass()) != L"listcontainerelementui") return;
    const auto* entry = static_cast<const _tagUserListItems*>(item);
    row->SetTag(reinterpret_cast<uintptr_t>(item));
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user;
    // Without a current room no user is found, and the row is cleared.
    if (room) user = entry->kind == 4 ? room->findMicQueue(entry->userId) : room->findUser(entry->userId);
    // A pooled row must not keep the contents of the user it showed before.
    if (!user) {
        clearRow(row);
        return;
    }
    fillUser(row, *user);
}

void CStuDataConverter::clearRow(ui::CControlUI* row) {
    setPicture(child(row, L"items_head"), {}, {});
    if (ui::CControlUI* nickname = child(row, L"items_nickname")) nickname->SetText({});
    if (auto* level = dynamic_cast<ui::CGifAnimationUI*>(child(row, L"items_user_level"))) {
        level->SetFixedWidth(0);
        level->SetFixedHeight(0);
        level->setGifFile({});
        level->SetToolTip({});
    }
    for (const wchar_t* badge : {L"show_user_depot", L"show_user_siege", L"show_user_manage"})
        showPart(row, badge, false);
    setPicture(child(row, L"items_video_state"), {}, {});
}

void CStuDataConverter::fillUser(ui::CControlUI* row, const CUserObj& user) {
    // Without a route the row is left as it was.
    if (!m_context.m_pRoute) return;
    const std::wstring photoPath = m_context.m_pRoute->getPhotoPath();
    const std::wstring levelPath = m_context.m_pRoute->getLevelPath();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const int userId = user.getUserId();

    const int head = user.getUserHeadId();
    // A negative head id clears the photo; otherwise e.g. head 12 gives photoPath + "12_3.png".
    setPicture(child(row, L"items_head"), head >= 0 ? photoPath + std::to_wstring(head) + L"_3.png" : std::wstring(),
               {});

    if (auto* nickname = dynamic_cast<ui::CLabelUI*>(child(row, L"items_nickname"))) {
        nickname->SetText(usercaption::nameWithId(user.getUserName(), userId));
        // A user whose online status is nonzero gets the invisible grey; any other user gets his
        // level colour.
        nickname->SetTextColor(user.getOnlineStatus() ? kInvisibleColor : parseLevelColor(user.getLevelColor()));
    }

    if (auto* level = dynamic_cast<ui::CGifAnimationUI*>(child(row, L"items_user_level"))) {
        const int levelId = user.getUserLevel();
        const std::wstring file =
            levelId >= 0 ? levelPath + L"u_" + std::to_wstring(levelId) + L".gif" : std::wstring();
        // A level picture whose size cannot be read gets a 0x0 box and no gif file, so nothing is
        // shown for it.
        const PictureSize size = file.empty() ? PictureSize{} : levelPictureSize(file);
        level->SetFixedWidth(size.width);
        level->SetFixedHeight(size.height);
        level->setGifFile(size.width > 0 ? file : std::wstring());
        level->SetToolTip(user.getLevelName());
    }

    // Each part is shown or hidden once: a row refilled with the same user
    // changes nothing, so the list asks for no new layout.
    const int depot = user.getUserDepot();
    // Any nonzero depot shows the part; a positive one, e.g. 5, uses levelPath + "p_5.png" with
    // the depot name as its tip.
    showPart(row, L"show_user_depot", depot != 0);
    if (depot != 0) {
        setPicture(child(row, L"items_user_depot"),
                   depot > 0 ? levelPath + L"p_" + std::to_wstring(depot) + L".png" : std::wstring(),
                   user.getDepotName());
    }

    // The siege badge goes to the room's male or female site id, and the tip depends on which of
    // the two matched.
    const bool lord = room && (userId == room->getSiteMaleId() || userId == room->getSiteFemaleId());
    showPart(row, L"show_user_siege", lord);
    if (lord) {
        setPicture(child(row, L"items_user_siege"), levelPath + L"d_3.png",
                   userId == room->getSiteMaleId() ? L"城主" : L"城主夫人");
    }

    static constexpr Badge kRoles[] = {
        {L"d_2.png", L"室主"}, {L"d_1.png", L"副室主"}, {L"d_0.png", L"管理员"}, {L"d_0.png", L"临时管理员"}};
    const Badge* roleBadge = nullptr;
    // Roles 1 to 4 are tried in order and the first one the user holds wins, so a user with
    // several roles shows the badge of the lowest-numbered one; roles 3 and 4 share a picture.
    for (int role = 1; role <= 4 && !roleBadge; ++role) {
        if (room && room->isUserRole(userId, role)) roleBadge = &kRoles[role - 1];
    }
    showPart(row, L"show_user_manage", roleBadge != nullptr);
    if (roleBadge) setPicture(child(row, L"items_user_manage"), levelPath + roleBadge->picture, roleBadge->tip);

    Badge state{L"m_3.png", L"摄像头"};
    const int mic = user.getMicStatus();
    // A chat ban outranks any mic state; mic states other than 1, 2, 3 and 7 keep the default m_3
    // picture.
    if (user.isBanChat())
        state = {L"m_4.png", L"被禁言"};
    else if (mic == 1)
        state = {L"m_0.png", L"公麦"};
    else if (mic == 2)
        state = {L"m_1.png", L"私麦"};
    else if (mic == 3)
        state = {L"m_2.png", L"私麦"};
    else if (mic == 7)
        state = {L"m_0.png", L"私麦"};
    setPicture(child(row, L"items_video_state"), levelPath + state.picture, state.tip);
}
