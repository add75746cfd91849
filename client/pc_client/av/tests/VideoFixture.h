// The video panes in a test room: a room window with three mic areas that
// records what the panes ask of it, a model that records the calls the
// panes make, and a facade that records the room requests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "av/VideoHall.h"
#include "av/WndVideo.h"
#include "controls/ClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "facade/tests/FacadeTestHost.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"
#include "controls/tests/InstalledFolderCopy.h"

#include <glib.h>

namespace avtest {

// Every call as "name(arguments)".
class RecordingModel : public CAppAvModel {
public:
    // Returns a copy taken under the lock, so the caller can inspect it while other calls keep
    // being noted.
    std::vector<std::string> calls() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_calls;
    }
    void clear() {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.clear();
    }
    // Matches a whole entry exactly, such as "useVideoDevice(cam-2)", against a snapshot of the
    // log.
    bool called(const std::string& call) {
        auto all = calls();
        return std::find(all.begin(), all.end(), call) != all.end();
    }

    // Handed back unchanged by getVideoDeviceList.
    std::vector<_tagDeviceInfo> videoDevices;
    // Handed back only for audio type 0, which the settings window reads as its inputs.
    std::vector<_tagDeviceInfo> audioInputs;
    // What the camera calls answer.
    int cameraResult = 0;

    std::vector<_tagDeviceInfo> getVideoDeviceList() override { return videoDevices; }
    std::string getDefaultVideoDeviceId() override { return "camera-default"; }
    // Any type other than 0 gets an empty list.
    std::vector<_tagDeviceInfo> getAudioDeviceList(int type) override {
        return type == 0 ? audioInputs : std::vector<_tagDeviceInfo>{};
    }
    std::string getDefaultAudioDeviceId(int type) override { return "default-" + std::to_string(type); }
    // Along with enableCamera and startPreview, this returns cameraResult. Every other recorded
    // call returns 0.
    int useVideoDevice(const std::string& id) override { return note("useVideoDevice(" + id + ")", cameraResult); }
    // Logged as the type and id, for example useAudioDevice(0,in-1).
    int useAudioDevice(int type, const std::string& id) override {
        return note("useAudioDevice(" + std::to_string(type) + "," + id + ")");
    }
    int enableCamera(bool on) override { return note("enableCamera(" + flag(on) + ")", cameraResult); }
    int startPreview() override { return note("startPreview", cameraResult); }
    int stopPreview() override { return note("stopPreview"); }
    int startPublishToCdn(int id) override { return note("startPublishToCdn(" + std::to_string(id) + ")"); }
    int stopPublishingStream() override { return note("stopPublishingStream"); }
    int setCaptureVolume(int v) override { return note("setCaptureVolume(" + std::to_string(v) + ")"); }
    int muteMicrophone(bool m) override { return note("muteMicrophone(" + flag(m) + ")"); }
    int startPlayingStream(int id) override { return note("startPlayingStream(" + std::to_string(id) + ")"); }
    int stopPlayingStream(int id) override { return note("stopPlayingStream(" + std::to_string(id) + ")"); }
    int setAllPlayStreamVolume(int v) override { return note("setAllPlayStreamVolume(" + std::to_string(v) + ")"); }
    int mutePlayStreamAudio(int id, bool m) override {
        return note("mutePlayStreamAudio(" + std::to_string(id) + "," + flag(m) + ")");
    }
    int mutePlayStreamVideo(int id, bool m) override {
        return note("mutePlayStreamVideo(" + std::to_string(id) + "," + flag(m) + ")");
    }
    int mutePublishStreamAudio(bool m) override { return note("mutePublishStreamAudio(" + flag(m) + ")"); }
    int mutePublishStreamVideo(bool m) override { return note("mutePublishStreamVideo(" + flag(m) + ")"); }
    // The log shows whether a sink or null was set. The base setter is still called, so callback
    // registration goes through the real model as well.
    void setLocalVideoCallback(IVideoDataCallback* sink) override {
        note(sink ? "setLocalVideoCallback" : "setLocalVideoCallback(null)");
        CAppAvModel::setLocalVideoCallback(sink);
    }
    void setRemoteVideoCallback(IVideoDataCallback* sink) override {
        note(sink ? "setRemoteVideoCallback" : "setRemoteVideoCallback(null)");
        CAppAvModel::setRemoteVideoCallback(sink);
    }
    void setCapturedSpectrumCallback(IAudioDataCallback* sink) override {
        note(sink ? "setCapturedSpectrumCallback" : "setCapturedSpectrumCallback(null)");
        CAppAvModel::setCapturedSpectrumCallback(sink);
    }
    void setRemoteSpectrumCallback(IAudioDataCallback* sink) override {
        note(sink ? "setRemoteSpectrumCallback" : "setRemoteSpectrumCallback(null)");
        CAppAvModel::setRemoteSpectrumCallback(sink);
    }

private:
    // Writes bools as 1 or 0 inside the logged calls.
    static std::string flag(bool on) { return on ? "1" : "0"; }
    // Appends under the lock and passes back the given result, which defaults to 0.
    int note(const std::string& call, int result = 0) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(call);
        return result;
    }
    // Every read, clear and append of m_calls takes this lock.
    std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// Records the room requests instead of sending them, and reports every one of them as sent.
class RecordingSendMsg : public CAppSendMsg {
public:
    using CAppSendMsg::CAppSendMsg;
    // Logged as room, user, target and status. Own user 10002 in room 8001 gives
    // audio(8001,10002,10002,1).
    bool sendIsOpenAudioMic(_msg_is_open_audio_mic_req r) override {
        sent.push_back("audio(" + std::to_string(r.roomid) + "," + std::to_string(r.userid) + "," +
                       std::to_string(r.toid) + "," + std::to_string(r.status) + ")");
        return true;
    }
    bool sendIsOpenVideoMic(_msg_is_open_video_mic_req r) override {
        sent.push_back("video(" + std::to_string(r.roomid) + "," + std::to_string(r.userid) + "," +
                       std::to_string(r.toid) + "," + std::to_string(r.status) + ")");
        return true;
    }
    // Logged as target, type and action.
    bool sendRoomMic(_msg_room_mic_req r) override {
        sent.push_back("mic(" + std::to_string(r.toid) + "," + std::to_string(r.type) + "," + std::to_string(r.action) +
                       ")");
        return true;
    }
    std::vector<std::string> sent;
};

// Users in role 0 are those named in `guests`.
class TestRoom : public CRoomObj {
public:
    // For any role other than 0, every user is outside it.
    bool isUserRole(int id, int role) const override { return role == 0 ? guests.count(id) > 0 : false; }
    std::set<int> guests;
};

// The room window: mic areas at x 10, width 274, rows 100, 320, 540.
class FakeHall : public ui::WindowImplBase, public IVideoHall {
public:
    std::wstring GetWindowClassName() const override { return L"_FakeHall"; }
    std::wstring GetSkinFolder() override { return L""; }
    // Inline skin: pos is left,top,right,bottom, so each area is 284-10 = 274 wide and 310-100 =
    // 210 high.
    std::wstring GetSkinFile() override {
        return LR"(<Window size="1280,800"><VerticalLayout>
            <VerticalLayout name="video_pub1" float="true" pos="10,100,284,310"/>
            <VerticalLayout name="video_pub2" float="true" pos="10,320,284,530"/>
            <VerticalLayout name="video_pub3" float="true" pos="10,540,284,750"/>
          </VerticalLayout></Window>)";
    }

    // Panes are created as children of the hall's own window.
    win::HWND videoParent() const override { return m_hWnd; }
    // Indexes 0 and 1 map to the first two areas. Every other index, negative or above 2, maps to
    // video_pub3.
    ui::CControlUI* getVideoPane(int index) override {
        const wchar_t* name = index == 0 ? L"video_pub1" : index == 1 ? L"video_pub2" : L"video_pub3";
        return m_PaintManager.FindControl(name);
    }
    // Atomic, so it can be read from any thread.
    bool roomPageVisible() const override { return roomPage.load(); }
    void addChatTarget(int id) override { asked.push_back("chat(" + std::to_string(id) + ")"); }
    void addGiftTarget(int id) override { asked.push_back("gift(" + std::to_string(id) + ")"); }
    void findUserRow(int id) override { asked.push_back("row(" + std::to_string(id) + ")"); }
    // Logged under the name applyMicQueue, with type, action and user id.
    void requestMicQueue(int t, int a, int id) override { asked.push_back(call("applyMicQueue", t, a, id)); }
    void forceMicUpQueued(int t, int a, int id) override { asked.push_back(call("forceMicUpQueued", t, a, id)); }
    void forceMicUp(int t, int id, int p) override { asked.push_back(call("forceMicUp", t, id, p)); }
    // An empty menu description.
    std::wstring buildUserMenuXml(int) override { return {}; }
    void showUserInfo(win::HWND, int id) override { asked.push_back("userInfo(" + std::to_string(id) + ")"); }
    // Keeps the text and reports 1 as the tip's handle.
    int showToolTip(win::HWND, const std::wstring& text) override {
        tips.push_back(text);
        return 1;
    }
    void showPersonal(win::HWND, int page) override { asked.push_back("personal(" + std::to_string(page) + ")"); }
    void showSettingsVideo(win::HWND) override { asked.push_back("settingsVideo"); }

    std::atomic<bool> roomPage{true};
    // Requests the panes made of the hall, in order, as name(arguments).
    std::vector<std::string> asked;
    // Tooltip texts, in order.
    std::vector<std::wstring> tips;

private:
    static std::string call(const char* name, int a, int b, int c) {
        return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
    }
};

// Reads CORVINA_ROOT. When it is unset the result is an empty path, which SetUp asserts against.
inline std::filesystem::path InstalledRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::path();
}

// An installation of the built skins, levels and programs with a
// configuration folder of its own, which the tests may write.
inline std::filesystem::path TestRoot() {
    // Built once per process. The pid in the folder name keeps concurrent test processes apart.
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        fs::path made = fs::path(::testing::TempDir()) / ("video-root-" + std::to_string(::getpid()));
        // Removed first, so leftovers from an earlier process with the same pid cannot leak in.
        fs::remove_all(made);
        fs::create_directories(made);
        // Shared, read-only folders are linked rather than copied. Any that the installation lacks
        // are skipped.
        for (const char* shared : {"Bin", "skin", "level"}) {
            if (fs::exists(InstalledRoot() / shared))
                fs::create_directory_symlink(InstalledRoot() / shared, made / shared);
        }
        // The configuration is copied, so tests can write device choices without touching the
        // installation.
        kittest::CopyInstalledFolder(InstalledRoot() / "config", made / "config");
        return made;
    }();
    // A static constructed after root, so it is destroyed before root at exit and the path is
    // still valid when its destructor deletes the folder.
    static const struct Removal {
        ~Removal() { std::filesystem::remove_all(root); }
    } removal;
    return root;
}

class VideoTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test and sets up process-wide state.
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "video-data").c_str(), 1);
        // Must come before any window is created. It is also what lets tests cast GetSurface() to
        // OffscreenSurface.
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp((TestRoot() / "Bin" / "corvina_client").wstring());
    }

    void SetUp() override {
        ASSERT_FALSE(InstalledRoot().empty()) << "CORVINA_ROOT names the built installation";
        // Saved device choices are deleted, so each test starts with none. A missing file is no
        // error for std::filesystem::remove.
        for (const char* device : {"VideoDevice.xml", "AudioDevice.xml", "SpeakerDevice.xml"})
            std::filesystem::remove(TestRoot() / "config" / device);
        // Joining an empty part leaves a trailing separator on the root path.
        context.init((TestRoot() / "").wstring());
        // Hands the fixture's room, model and messenger to the context, so the windows under test
        // reach the fakes.
        context.m_spRoom = room;
        room->setRoomId(8001);
        context.m_spAvModel = model;
        context.m_pSendMsg = &sendMsg;
        // Own id 10002 is the user seen in the sent requests and in the mic-status checks.
        self()->setUserId(10002);
        self()->setUserToken(L"token");
        ASSERT_TRUE(hall.Create({}, L"hall", ui::WS_POPUP));
        hall.ShowWindow(true, false);
        // Lays out the mic areas before any pane is attached to them.
        hall.GetPaintManager().UpdateLayout();
    }
    void TearDown() override {
        // Panes are destroyed first, while the hall, model and context they use still exist.
        video.reset();
        // Clears the context's pointer to sendMsg before the fixture destroys sendMsg.
        context.m_pSendMsg = nullptr;
        ui::CMenuWnd::CloseAll();
    }

    std::shared_ptr<CUserObj> self() { return context.getCurrentUser(); }
    // A user in the room on a mic.
    std::shared_ptr<CUserObj> seat(int id, int status, int position, bool audioClosed = false,
                                   bool videoClosed = false) {
        // Reusing the current user for the own id means seat changes show through
        // context.getCurrentUser().
        auto user = id == self()->getUserId() ? self() : std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(L"user" + std::to_wstring(id));
        user->setMicStatus(status);
        user->setMicOrders(position);
        // Both flags go unchanged to setOpenAudio and setOpenVideo. With audioClosed true, the
        // badge test expects a selected audio switch.
        user->setOpenAudio(audioClosed);
        user->setOpenVideo(videoClosed);
        room->addUser(id, user);
        return user;
    }
    // Built on first use. The log is cleared after the windows exist, so tests see only the calls
    // they cause.
    CAppVideo& panes() {
        if (!video) {
            video = std::make_unique<CAppVideo>(context);
            video->attachHall(&hall);
            video->createWindows();
            model->clear();
        }
        return *video;
    }

    // Order matters. sendMsg is built from host, so host comes first. video, declared last, is
    // destroyed first.
    FacadeTestHost host;
    RecordingSendMsg sendMsg{host, host};
    CAppContext context;
    std::shared_ptr<TestRoom> room = std::make_shared<TestRoom>();
    std::shared_ptr<RecordingModel> model = std::make_shared<RecordingModel>();
    FakeHall hall;
    std::unique_ptr<CAppVideo> video;
};

}  // namespace avtest
