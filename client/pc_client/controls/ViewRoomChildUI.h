// Room cards and banner rows of the hall. A card shows the room's picture,
// name, number and user count; its picture button "btn_join_room_" + id
// carries the category in its user data and opens the room menu when the
// category keeps favourites or visits; its small button enters the room,
// invisibly ("btn_hide_room_" + id) for users who may. Pictures not in the
// data folder yet show the default one until they arrive.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "controls/ItemView.h"
#include "core/AppDownload.h"

class CAppContext;
class CRoomPictures;
struct _tagRoomItems;
struct _tagSwiperItems;

class CViewRoomChildUI : public CItemViewUI {
public:
    // Cards past this many are left out of a list.
    static constexpr size_t kMaxCards = 1000;

    CViewRoomChildUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    // First call: builds and loads the card grid; later calls replace it.
    void showRooms(std::vector<_tagRoomItems> rooms, bool menu, int userData, const itemview::Continuation& done);
    // The class-wide text: the view's container holding the card grid.
    static void buildLayout(CAppContext& context, const std::vector<_tagRoomItems>& rooms, bool menu, int userData,
                            CRoomPictures& pictures, const itemview::Continuation& done);
    // Replaces the cards of a loaded view; nothing before the first load.
    void reloadItems(std::vector<_tagRoomItems> rooms, bool menu, int userData, const itemview::Continuation& done);
    // Adds one banner row per entry to `container`, then calls `done`.
    void setBanner(std::vector<_tagSwiperItems> banners, ui::CContainerUI* container,
                   const itemview::Continuation& done);

    // The card grid of `rooms` for the signed-in user of `context`, with
    // the pictures `pictures` can show now.
    static void cardRows(CAppContext& context, const std::vector<_tagRoomItems>& rooms, bool menu, int userData,
                         CRoomPictures& pictures, const itemview::Sink& sink, std::recursive_mutex* lock = nullptr);
    // The banner row showing the picture file `picture`, with its title on
    // the picture.
    static std::wstring bannerRow(const std::wstring& picture, const std::wstring& title);
    static const std::wstring& layoutText() { return s_layout; }

protected:
    const std::wstring& classText() const override { return s_layout; }

private:
    // Fetches the pictures the cards of `rooms` still lack.
    void fetchCardPictures(const std::vector<_tagRoomItems>& rooms, CRoomPictures& pictures);
    void showCardPicture(const std::wstring& name, const std::wstring& path);
    void showBannerPicture(const std::wstring& name, const std::wstring& path);

    static std::wstring s_layout;
    CAppContext& m_context;
    // The shown cards' room ids by picture name, and the pictures on their way.
    std::multimap<std::wstring, int> m_cardPictureRooms;
    std::shared_ptr<CAppDownload::PictureList> m_cardPictures;
    // The banner rows this view added, with their picture names.
    ui::CContainerUI* m_bannerContainer = nullptr;
    std::vector<std::pair<ui::CControlUI*, std::wstring>> m_bannerRows;
    std::shared_ptr<CAppDownload::PictureList> m_bannerPictures;
    bool m_built = false;
    std::recursive_mutex m_lock;
};
