// The gift windows against the local room service: the room administration
// kit's signed-in demo user, a catalogue of the test's own gifts with their
// pictures, room users made to order, and a recording of what the windows
// ask of the room window.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/CatalogueReplies.h"
#include "dialogs/GiftWindowsHost.h"
#include "frame/tests/RoomAdminKit.h"
#include "platform/picture/GifWriter.h"

namespace giftwindows {

using namespace roomadmin;

// Each override appends one wide string to calls in the order the windows ask, so a test can check
// the whole sequence with one vector comparison. Nothing is passed on to a real room window, and
// each call's argument ends up in its string, for example sendGift(903) records "send 903".
class RecordingGiftHost : public IGiftWindowsHost {
public:
    void setGiftTargetEnabled(bool enabled) override { calls.push_back(enabled ? L"target on" : L"target off"); }
    void sendGift(int giftId) override { calls.push_back(L"send " + std::to_wstring(giftId)); }
    void chooseGiftPeer(int userId) override { calls.push_back(L"peer " + std::to_wstring(userId)); }
    void showBigProp(int userId) override { calls.push_back(L"big " + std::to_wstring(userId)); }
    // Grows for the whole life of the fixture and is never cleared here, so a test that checks
    // only later requests must clear it itself.
    std::vector<std::wstring> calls;
};

// Gifts of the test catalogue.
constexpr int kNoted = 901;
constexpr int kCheap = 902;
constexpr int kDear = 903;
constexpr int kFree = 904;
constexpr int kForAll = 905;
constexpr int kForManagers = 906;
constexpr int kCharm = 907;
constexpr int kTall = 908;
constexpr int kHuge = 909;

class GiftWindowsTest : public RoomAdminTest {
protected:
    // Returns early after a fatal failure in the room administration setup, because the context
    // and root used below come from it. Balances of 250 and 120 let a test reach the 100-priced
    // gifts but not the one at 1000.
    void SetUp() override {
        RoomAdminTest::SetUp();
        if (HasFatalFailure()) return;
        _msg_prop_data_resp catalogue;
        catalogue.classitems = {{1, L"热门"}, {2, L"浪漫"}, {-1, L"隐藏"}};
        catalogue.childitems = {gift(kNoted, 1, 100, L"玫瑰", L"玫瑰，100金币/朵", L"g40.gif"),
                                gift(kCheap, 1, 100, L"蛋糕", L"", L"g40.gif"),
                                gift(kDear, 1, 1000, L"钻戒", L"", L"missing.gif"),
                                gift(kFree, 2, 0, L"掌声", L"", L"g40.gif"),
                                gift(kForAll, 2, 10, L"烟花", L"", L"g40.gif", 4),
                                gift(kForManagers, 2, 10, L"礼炮", L"", L"g40.gif", 5),
                                gift(kCharm, 2, 50, L"魅力", L"", L"g40.gif", 8),
                                gift(kTall, 2, 10, L"高塔", L"", L"tall.gif"),
                                gift(kHuge, 2, 2000000000, L"宫殿", L"", L"../g40.gif")};
        // ASSERT_TRUE leaves SetUp when saving fails, so the pictures and balances below are then
        // never set.
        ASSERT_TRUE(context->m_pConfig->savePropXml(catalogue, 999));
        // Only g40.gif and tall.gif are written. The catalogue's missing.gif therefore never
        // exists, and kHuge's picture names a path one level above prop.
        std::filesystem::create_directories(root / "prop");
        writeGif(root / "prop" / "g40.gif", 40, 40);
        // The tall picture is four times as high as it is wide (34 by 136), unlike the square 40
        // by 40 one.
        writeGif(root / "prop" / "tall.gif", 34, 136);
        context->getCurrentUser()->setUserMoney(250);
        context->getCurrentUser()->setUserValue(120);
    }

    // Builds one catalogue entry and uses the one picture name for both the image and the icon.
    // The income price is half the price by integer division, so 10 gives 5 and 2000000000 gives
    // 1000000000. attr stays 0 unless given.
    static _tagPropItems gift(int id, int classId, int price, const std::wstring& name, const std::wstring& notes,
                              const std::wstring& picture, int attr = 0) {
        _tagPropItems item;
        item.nGiftId = id;
        item.nClassId = classId;
        item.nGiftPrice = price;
        item.nIncomePrice = price / 2;
        item.nGiftName = name;
        item.nGiftNotes = notes;
        item.nGiftImgs = picture;
        item.nGiftIcon = picture;
        item.nGiftUnit = L"朵";
        item.nGiftAttr = attr;
        return item;
    }

    // Writes a one-frame, two-colour GIF of the given size in which every pixel uses palette index
    // 1. Opening the stream in binary mode keeps the bytes unchanged, and an existing file is
    // overwritten.
    static void writeGif(const std::filesystem::path& path, int width, int height) {
        picture::GifWriterFrame frame;
        frame.width = width;
        frame.height = height;
        frame.pixels.assign(static_cast<std::size_t>(width * height), 1);
        const std::string bytes = picture::GifWriter::write(width, height, {0x000000, 0xFF0000}, {frame});
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A user of the room with a mic state and a level.
    std::shared_ptr<CUserObj> roomUser(int id, int micStatus, int level) {
        // Sets the mic state and level after the kit adds the user, so the returned user already
        // carries both when a window reads it.
        auto user = addRoomUser(id, L"用户" + std::to_wstring(id));
        user->setMicStatus(micStatus);
        user->setUserLevel(level);
        return user;
    }

    // Records what the gift windows ask of their host, for the tests to inspect through its calls.
    RecordingGiftHost host;
};

}  // namespace giftwindows
