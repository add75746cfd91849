// The engine's window on the test's thread: the kit application on a
// hand-driven clock with the default package of the built installation, the
// engine's managers, and a gift folder of the test's own holding copies of
// the demo gifts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/pageant/MainDlg.h"
#include "anim_engine/player/PlayHost.h"
#include "platform/sui/Application.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace pageant::test {

namespace fs = std::filesystem;

inline fs::path BuiltRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? fs::path(root) : fs::path();
}

// A folder that is removed with the object.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pageant-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

// An installation root of the test's own: the built one's pictures and demo
// gifts, its default package when `withDefaults`.
inline void MakeRoot(const fs::path& root, bool withDefaults) {
    fs::create_directories(root / "prop");
    fs::copy(BuiltRoot() / "prop", root / "prop", fs::copy_options::recursive);
    if (withDefaults) {
        fs::create_directories(root / "skin");
        fs::copy_file(BuiltRoot() / "skin" / "auires.zip", root / "skin" / "auires.zip");
    }
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class HostTest : public ::testing::Test {
protected:
    HostTest() {
        MakeRoot(root.path, true);
        app.SetClock(clock);
        app.SetInstallRoot(win::Utf8ToWide(root.path.string()) + L"/");
        RegisterKitExtensions(app.GetFactoryMgr());
        auto defaults = std::make_shared<sui::SResProviderZip>();
        EXPECT_TRUE(defaults->Init(win::Utf8ToWide((root.path / "skin/auires.zip").string()),
                                   win::WideToAnsi(PackagePassword())));
        app.AddResProvider(defaults, L"uidef:xml_init");
        animatorPools = std::make_unique<SAnimatorPoolMgr>();
        packages = std::make_unique<SResourcePoolMgr>();
        RegisterAnimators(app.GetFactoryMgr());
        host = std::make_shared<CMainDlg>(Prop(L""), PackagePassword());
        host->SetManualTimeline(true);
        host->setOnClosed([this] { ++closed; });
        EXPECT_TRUE(host->CreateHost());
        win::SendMessage(host->GetHwnd(), WM_INITDIALOG);
    }

    ~HostTest() override {
        host.reset();
        packages.reset();
        animatorPools.reset();
    }

    std::wstring Prop(const std::wstring& name) const {
        return win::Utf8ToWide((root.path / "prop").string()) + L"/" + name;
    }

    // Plays a request as the exported member posts it, delivered at once.
    void Play(int proptype, const std::wstring& package, const std::wstring& propname = L"gift", int propnum = 3) {
        auto prop = std::make_unique<_msg_play_prop>();
        prop->proptype = proptype;
        prop->propnum = propnum;
        prop->fromname = L"@string/engine_title";
        prop->toname = L"<b>to</b>";
        prop->propunit = L"朵";
        prop->propname = propname;
        prop->content = L"content";
        prop->respath = Prop(package);
        win::SendMessage(host->GetHwnd(), WM_ANIM_PLAYPROP, 0, 0, win::Payload(std::move(prop)));
    }

    // Ticks until every scene is empty or `limitMs` passed; false when time ran out.
    bool RunToEnd(int limitMs = 20000) {
        for (int elapsed = 0; elapsed < limitMs; elapsed += 20) {
            if (host->sceneFor(0)->GetChildren().empty() && host->sceneFor(1)->GetChildren().empty() &&
                host->sceneFor(2)->GetChildren().empty())
                return true;
            clock->Advance(20);
            host->TickTimeline();
            PlayHost::pumpMessages();
        }
        return false;
    }

    TempFolder root;
    sui::SApplication app;
    std::shared_ptr<sui::ManualClock> clock = std::make_shared<sui::ManualClock>();
    std::unique_ptr<SAnimatorPoolMgr> animatorPools;
    std::unique_ptr<SResourcePoolMgr> packages;
    std::shared_ptr<CMainDlg> host;
    int closed = 0;
};

}  // namespace pageant::test
