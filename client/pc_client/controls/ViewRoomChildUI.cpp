/*
 * Builds the room hall's cards, a tile per room with its picture button, name, number, popularity
 * and a join or hide button, plus banner rows that link out. Card text is first composed with the
 * path pictures.pathFor gives for each picture. fetchCardPictures then starts CRoomPictures, and
 * showCardPicture sets the background of the matching buttons as each picture reports in; banners
 * follow the same path through setBanner and showBannerPicture. showRooms builds and loads the
 * class-wide text in s_layout once per view, and later calls reload only the card rows.
 */
#include "controls/ViewRoomChildUI.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "controls/RoomPictures.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppDownload.h"
#include "webapi/WebsRecords.h"

std::wstring CViewRoomChildUI::s_layout;

namespace {

// The permission number passed to checkUserLimit; a user who has it gets a hide button instead of
// a join button on each card.
constexpr int kHidePermission = 14;

const wchar_t* const kJoinPictures =
    L"normalimage=\"file='skinicons/app_new_skin.png' source='616,255,642,281' corner='2,2,2,2'\" "
    L"hotimage=\"file='skinicons/app_new_skin.png' source='642,255,668,281' corner='2,2,2,2'\" "
    L"pushedimage=\"file='skinicons/app_new_skin.png' source='668,255,694,281' corner='2,2,2,2'\"";

// The parts of a banner row: its left edge, the picture and its right edge.
const wchar_t* const kBannerSources[] = {L"0,0,1,220", L"0,0,750,220", L"749,0,750,220"};

// The plain picture description is used when setting a background from code; Picture below escapes
// it for use inside an attribute of layout text.
std::wstring PictureDescription(const std::wstring& path, const wchar_t* source = nullptr) {
    std::wstring description = L"file='" + path + L"'";
    if (source) description += L" source='" + std::wstring(source) + L"'";
    return description;
}

std::wstring Picture(const std::wstring& path, const wchar_t* source = nullptr) {
    return itemview::escape(PictureDescription(path, source));
}

// The rooms a list shows as cards.
template <class Visit>
void ForShownRooms(const std::vector<_tagRoomItems>& rooms, Visit visit) {
    size_t shown = 0;
    for (const _tagRoomItems& room : rooms) {
        // Rooms with an id of 0 or below neither show nor count toward kMaxCards, and the
        // post-increment lets exactly kMaxCards rooms through. cardRows and fetchCardPictures both
        // use this filter, so the picture list matches the cards shown.
        if (room.roomid <= 0) continue;
        if (shown++ == CViewRoomChildUI::kMaxCards) break;
        visit(room);
    }
}

// The top picture button is always btn_join_room_ plus the id. The lower button shares that name
// unless mayHide makes it btn_hide_room_, and only the top button gets a background, which
// showCardPicture relies on to tell the two apart.
std::wstring Card(const _tagRoomItems& room, const std::wstring& picture, bool menu, int userData, bool mayHide) {
    const std::wstring id = std::to_wstring(room.roomid);
    // A popularity below zero is shown as 0.
    std::wstring card =
        L"<VerticalLayout padding=\"5,5,5,5\" height=\"230\" bkcolor=\"#FFF7F7F4\" borderround=\"5,5\">"
        L"<HorizontalLayout height=\"160\" borderround=\"5,5\" bkimage=\"skinicons/app_room_default.png\">"
        L"<Button borderround=\"5,5\" name=\"btn_join_room_" +
        id + L"\" userdata=\"" + std::to_wstring(userData) + L"\" menu=\"" + (menu ? L"true" : L"false") +
        L"\" bkimage=\"" + Picture(picture) +
        L"\"/>"
        L"</HorizontalLayout>"
        L"<HorizontalLayout><VerticalLayout inset=\"2,3,2,3\">"
        L"<Label height=\"16\" endellipsis=\"true\" textcolor=\"#FFFF0000\" text=\"" +
        itemview::escape(room.roomname) +
        L"\"/>"
        L"<Label height=\"16\" textcolor=\"#FFFF0000\" text=\"房间号:" +
        id +
        L"\"/>"
        L"<Control/>"
        L"<HorizontalLayout height=\"22\">"
        L"<Label textcolor=\"#FFFF0000\" text=\"人气:" +
        std::to_wstring(std::max(room.usernumber, 0)) + L"\"/>";
    card += mayHide ? L"<Button name=\"btn_hide_room_" + id + L"\" width=\"35\" text=\"隐身\" textcolor=\"#FFBB8900\" "
                    : L"<Button name=\"btn_join_room_" + id + L"\" width=\"35\" text=\"进入\" textcolor=\"#FFBB8900\" ";
    card += kJoinPictures;
    card += L"/></HorizontalLayout></VerticalLayout></HorizontalLayout></VerticalLayout>";
    return card;
}

}  // namespace

CViewRoomChildUI::CViewRoomChildUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemViewUI(manager, L"view_container", false), m_context(context) {}

std::wstring CViewRoomChildUI::GetClass() const { return L"ViewRoomChildUI"; }

void* CViewRoomChildUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewRoomChild") return this;
    return CItemViewUI::GetInterface(name);
}

void CViewRoomChildUI::cardRows(CAppContext& context, const std::vector<_tagRoomItems>& rooms, bool menu, int userData,
                                CRoomPictures& pictures, const itemview::Sink& sink, std::recursive_mutex* lock) {
    // mayHide needs a config and a signed-in user; without either, every card gets the join
    // button.
    std::shared_ptr<CUserObj> user = context.getCurrentUser();
    const bool mayHide = context.m_pConfig && user && context.m_pConfig->checkUserLimit(kHidePermission, user);
    std::wstring rows = L"<HorizontalLayout><TileLayout itemsize=\"180,230\" padding=\"2,2,2,2\" vscrollbar=\"true\">";
    // When a lock is given, it is held only while a card is appended, not while its picture path
    // is looked up; a default guard owns no mutex and locks nothing.
    ForShownRooms(rooms, [&](const _tagRoomItems& room) {
        const std::wstring picture = pictures.pathFor(room.roomimage);
        std::unique_lock<std::recursive_mutex> guard;
        if (lock) guard = std::unique_lock<std::recursive_mutex>(*lock);
        rows += Card(room, picture, menu, userData, mayHide);
    });
    rows += L"</TileLayout></HorizontalLayout>";
    // The sink is called even when no room is shown, and then gets an empty tile grid.
    sink(rows);
}

void CViewRoomChildUI::fetchCardPictures(const std::vector<_tagRoomItems>& rooms, CRoomPictures& pictures) {
    // The list is rebuilt for each call, keyed by picture name with the room id as value;
    // equal_range in showCardPicture reads every room listed under one name.
    m_cardPictureRooms.clear();
    ForShownRooms(rooms,
                  [this](const _tagRoomItems& room) { m_cardPictureRooms.emplace(room.roomimage, room.roomid); });
    // Assigning replaces the fetch held before; the callback captures this.
    m_cardPictures =
        pictures.start([this](const std::wstring& name, const std::wstring& path) { showCardPicture(name, path); });
}

// The card's picture button is its "btn_join_room_" button with a background.
void CViewRoomChildUI::showCardPicture(const std::wstring& name, const std::wstring& path) {
    // A picture shared by several rooms updates all of their buttons, and a name that no shown
    // room uses returns early.
    std::set<std::wstring> buttons;
    const auto [first, last] = m_cardPictureRooms.equal_range(name);
    for (auto it = first; it != last; ++it) buttons.insert(L"btn_join_room_" + std::to_wstring(it->second));
    if (buttons.empty() || !itemContainer()) return;
    const std::wstring picture = PictureDescription(path);
    itemContainer()->FindControl(
        [&](ui::CControlUI* control) -> ui::CControlUI* {
            // The background check skips the lower join button, which has none. The callback
            // returns null, so the search goes on through every control.
            if (!control->GetBkImage().empty() && buttons.count(control->GetName())) {
                control->SetBkImage(picture);
                control->Invalidate();
            }
            return nullptr;
        },
        ui::UIFIND_ALL);
}

// The title is written at the foot of the picture, over a shade that keeps
// it readable on any picture.
std::wstring CViewRoomChildUI::bannerRow(const std::wstring& picture, const std::wstring& title) {
    std::wstring caption;
    // An empty title adds no text and no shade, so the button shows only the picture.
    if (!title.empty())
        caption = L" text=\"" + itemview::escape(title) +
                  L"\" align=\"left\" valign=\"bottom\" endellipsis=\"true\" textpadding=\"24,0,24,18\" font=\"4\""
                  L" textcolor=\"#FFFFFFFF\" hottextcolor=\"#FFFFFFFF\""
                  L" foreimage=\"file='skinicons/banner_shade.png' dest='0,120,750,220'\"";
    // Three controls share one picture: a left strip from column 0 to 1, the 750-wide middle, and
    // a right strip from column 749 to 750. The two unsized edge controls take the rest of the row
    // around the middle, and all three carry the name btn_jump_url.
    return L"<HorizontalLayout height=\"220\">"
           L"<Control name=\"btn_jump_url\" bkimage=\"" +
           Picture(picture, kBannerSources[0]) +
           L"\"/>"
           L"<Button name=\"btn_jump_url\" width=\"750\" bkimage=\"" +
           Picture(picture, kBannerSources[1]) + L"\"" + caption +
           L"/>"
           L"<Control name=\"btn_jump_url\" bkimage=\"" +
           Picture(picture, kBannerSources[2]) +
           L"\"/>"
           L"</HorizontalLayout>";
}

void CViewRoomChildUI::buildLayout(CAppContext& context, const std::vector<_tagRoomItems>& rooms, bool menu,
                                   int userData, CRoomPictures& pictures, const itemview::Continuation& done) {
    std::wstring rows;
    // The sink runs before cardRows returns, so rows is complete when s_layout is set; no lock is
    // passed because the text is still local.
    cardRows(context, rooms, menu, userData, pictures, [&rows](const std::wstring& text) { rows += text; });
    s_layout = itemview::document(L"<VerticalLayout name=\"view_container\">" + rows + L"</VerticalLayout>");
    if (done) done(true);
}

void CViewRoomChildUI::reloadItems(std::vector<_tagRoomItems> rooms, bool menu, int userData,
                                   const itemview::Continuation& done) {
    // Before the view is loaded there is nothing to reload, and done is not called.
    if (!itemContainer()) return;
    std::wstring rows;
    CRoomPictures pictures(m_context);
    cardRows(
        m_context, rooms, menu, userData, pictures, [&rows](const std::wstring& text) { rows += text; }, &m_lock);
    reloadRows(rows, done);
    // Pictures start only after reloadRows has put the new rows in place, so showCardPicture finds
    // the buttons of this list.
    fetchCardPictures(rooms, pictures);
}

void CViewRoomChildUI::showRooms(std::vector<_tagRoomItems> rooms, bool menu, int userData,
                                 const itemview::Continuation& done) {
    // After the first build, later lists only replace the card rows.
    if (m_built) {
        reloadItems(std::move(rooms), menu, userData, done);
        return;
    }
    CRoomPictures pictures(m_context);
    // loadLayout runs in the continuation, which buildLayout calls after s_layout holds this
    // list's text; m_built is set only after loading.
    buildLayout(m_context, rooms, menu, userData, pictures, [this](bool) {
        loadLayout();
        m_built = true;
    });
    // The continuation above has already loaded the layout, so picture callbacks can find the
    // loaded buttons; done then gets true in every case.
    fetchCardPictures(rooms, pictures);
    if (done) done(true);
}

void CViewRoomChildUI::setBanner(std::vector<_tagSwiperItems> banners, ui::CContainerUI* container,
                                 const itemview::Continuation& done) {
    CRoomPictures pictures(m_context);
    // The container is kept for showBannerPicture, which checks later that each row is still in
    // it.
    m_bannerContainer = container;
    m_bannerRows.clear();
    for (const _tagSwiperItems& banner : banners) {
        // With a null container no row is built, and the loop ends at once.
        if (!container) break;
        ui::CDialogBuilder builder;
        // Each banner row is parsed from its own Window text through the view's paint manager. A
        // row that the container refuses is deleted here, because nothing else holds it.
        ui::CControlUI* row = builder.Create(
            L"<Window>" + bannerRow(pictures.pathFor(banner.imgUrl), banner.title) + L"</Window>", nullptr, &m_manager);
        if (row && container->Add(row))
            m_bannerRows.emplace_back(row, banner.imgUrl);
        else
            delete row;
    }
    // As with the card pictures, assigning replaces the fetch held before.
    m_bannerPictures =
        pictures.start([this](const std::wstring& name, const std::wstring& path) { showBannerPicture(name, path); });
    if (done) done(true);
}

// Only rows still in their container are touched: the hall may have
// emptied it since.
void CViewRoomChildUI::showBannerPicture(const std::wstring& name, const std::wstring& path) {
    if (!m_bannerContainer) return;
    for (const auto& [row, rowPicture] : m_bannerRows) {
        // A row that is not a container is skipped, and an index below 0 means the row has left
        // the banner container.
        auto* parts = static_cast<ui::CContainerUI*>(row->GetInterface(L"IContainer"));
        if (rowPicture != name || !parts || m_bannerContainer->GetItemIndex(row) < 0) continue;
        // Parts beyond the three sources are left alone. Each part gets the new path with its own
        // source rectangle, the same split bannerRow used.
        for (int i = 0; i < parts->GetCount() && i < int(std::size(kBannerSources)); ++i) {
            parts->GetItemAt(i)->SetBkImage(PictureDescription(path, kBannerSources[i]));
            parts->GetItemAt(i)->Invalidate();
        }
    }
}
