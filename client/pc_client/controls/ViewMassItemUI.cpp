/*
 * Fills the rows of the user choice list from the current room. For each row the base list hands
 * to fillRow, the row's tag gives a user id and the room gives the user. The row's named children
 * then get the level GIF, the name in its level colour, the role badge, and the id for
 * "btn_choose". shownName and fillMore let a subclass change the name and add to the row. Level
 * picture sizes are cached per file in m_levelSizes for the view's life.
 */
#include "controls/ViewMassItemUI.h"

#include <cwchar>

#include "controls/GifAnimationUI.h"
#include "controls/UserCaption.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/picture/GifImage.h"
#include "platform/win/TextCodec.h"

namespace {

// Room roles in the order they are tested, with the badge and its tip.
struct RoleBadge {
    int role;
    const wchar_t* picture;
    const wchar_t* tip;
};
// Order matters: fillRow stops at the first role the user holds, so a user who is both room owner
// and administrator shows the owner badge.
constexpr RoleBadge kRoleBadges[] = {
    {1, L"d_2.png", L"房主"},
    {2, L"d_1.png", L"副房主"},
    {3, L"d_0.png", L"管理员"},
    {4, L"d_0.png", L"临时管理员"},
};

// "#RRGGBB", "0xRRGGBB" or "RRGGBB" as a colour; nullopt when it is none.
std::optional<uint32_t> HexColour(std::wstring text) {
    // Example: "#FF8800" and "0xFF8800" both parse to 0xFF8800, because wcstoul with base 16
    // accepts an optional 0x prefix. "FF88zz" leaves end on 'z' and gives nullopt, as do empty
    // text and text longer than 10 characters.
    if (!text.empty() && text[0] == L'#') text.erase(0, 1);
    if (text.empty() || text.size() > 10) return std::nullopt;
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text.c_str(), &end, 16);
    if (!end || *end) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace

CViewMassItemUI::CViewMassItemUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CViewMassItemUI(manager, context, L"WndViewMass.xml") {}

CViewMassItemUI::CViewMassItemUI(ui::CPaintManagerUI& manager, CAppContext& context, std::wstring rowFile)
    : CItemRowListUI(manager, std::move(rowFile)), m_context(context) {}

std::wstring CViewMassItemUI::GetClass() const { return L"ViewMassItemUI"; }

void* CViewMassItemUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewMassItem") return this;
    return CItemRowListUI::GetInterface(name);
}

std::wstring CViewMassItemUI::shownName(const CUserObj& user) const {
    return usercaption::nameOrId(user.getUserName(), user.getUserId());
}

void CViewMassItemUI::fillMore(ui::CControlUI*, const CUserObj&) {}

std::optional<CViewMassItemUI::PictureSize> CViewMassItemUI::levelPictureSize(const std::wstring& file) {
    const auto known = m_levelSizes.find(file);
    if (known != m_levelSizes.end()) return known->second;
    std::optional<PictureSize> size;
    if (std::unique_ptr<picture::GifImage> gif = picture::GifImage::load(win::WideToUtf8(file), 1))
        size = PictureSize{gif->width(), gif->height()};
    // A file that fails to load is stored as nullopt too, so it is not loaded again for every row.
    m_levelSizes.emplace(file, size);
    return size;
}

void CViewMassItemUI::fillRow(ui::CControlUI* row) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const auto* userId = reinterpret_cast<const int*>(row->GetTag());
    // A row with no current room or no tag is left unchanged, and so is a row whose user is no
    // longer in the room.
    if (!room || !userId) return;
    std::shared_ptr<CUserObj> user = room->findUser(*userId);
    if (!user) return;
    if (ui::CControlUI* choose = child(row, L"btn_choose")) choose->SetUserData(std::to_wstring(*userId));
    const std::wstring levelFolder = m_context.m_pRoute ? m_context.m_pRoute->getLevelPath() : std::wstring();
    ui::CControlUI* levelControl = child(row, L"items_user_level");
    if (auto* level =
            levelControl ? static_cast<ui::CGifAnimationUI*>(levelControl->GetInterface(L"GifAnimation")) : nullptr) {
        const std::wstring file = levelFolder + L"u_" + std::to_wstring(user->getUserLevel()) + L".gif";
        // Without a readable level picture, the level control keeps its old size, picture and tip.
        if (const std::optional<PictureSize> size = levelPictureSize(file)) {
            level->SetFixedHeight(size->height);
            level->setGifFile(file);
            level->SetToolTip(user->getLevelName());
            if (ui::CControlUI* shown = child(row, L"show_user_level")) shown->SetFixedWidth(size->width);
        }
    }
    ui::CControlUI* nameControl = child(row, L"items_user_name");
    if (auto* name = nameControl ? static_cast<ui::CLabelUI*>(nameControl->GetInterface(L"Label")) : nullptr) {
        name->SetText(shownName(*user));
        if (std::optional<uint32_t> colour = HexColour(user->getLevelColor())) name->SetTextColor(*colour);
    }
    fillMore(row, *user);
    if (ui::CControlUI* badge = child(row, L"items_manage_level")) {
        for (const RoleBadge& role : kRoleBadges) {
            if (!room->isUserRole(*userId, role.role)) continue;
            badge->SetBkImage(L"file='" + levelFolder + role.picture + L"'");
            badge->SetToolTip(role.tip);
            break;
        }
    }
}
