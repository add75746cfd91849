// pageant_defaults_check <auires.zip>
//
// Opens the engine's default package with the package password and builds
// the engine's window from it: the build fails unless the window is
// 1024x738 with its four scenes, its close button and an animator pool.
#include <cstdio>
#include <memory>

#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/pageant/MainDlg.h"
#include "platform/sui/Application.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

// Checks an engine default package from the command line. It exits 2 without exactly one argument,
// 1 when the package does not open with the package password or the window built from it fails a
// check, and 0 otherwise. The package is added under "uidef:xml_init", and the window is made with
// a manual timeline and then sent WM_INITDIALOG so its scenes are looked up. Checks run in order
// and only the first failure is reported. The window is destroyed once creation has been tried,
// before any result is printed, and the argument is read as UTF-8.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pageant_defaults_check <auires.zip>\n");
        return 2;
    }
    sui::SApplication app(L"SOUIHOST");
    pageant::RegisterKitExtensions(app.GetFactoryMgr());
    pageant::RegisterAnimators(app.GetFactoryMgr());
    pageant::SAnimatorPoolMgr pools;
    auto provider = std::make_shared<sui::SResProviderZip>();
    if (!provider->Init(win::Utf8ToWide(argv[1]), win::WideToAnsi(pageant::PackagePassword()))) {
        std::fprintf(stderr, "pageant_defaults_check: %s does not open with the package password\n", argv[1]);
        return 1;
    }
    app.AddResProvider(provider, L"uidef:xml_init");
    const char* fault = nullptr;
    {
        pageant::CMainDlg host(L"", L"");
        host.SetManualTimeline(true);
        if (!host.CreateHost())
            fault = "the window cannot be made";
        else {
            win::SendMessage(host.GetHwnd(), pageant::WM_INITDIALOG);
            const auto& rc = host.GetWindowRect();
            if (rc.Width() != 1024 || rc.Height() != 738)
                fault = "the window is not 1024x738";
            else if (!host.sceneFor(0) || !host.sceneFor(1) || !host.sceneFor(2) ||
                     !host.FindChildByName(L"Anim_Lower"))
                fault = "a scene is missing";
            else if (!host.FindChildByName(L"btn_close"))
                fault = "btn_close is missing";
            else if (host.animatorPool().size() == 0)
                fault = "no ObjectAnimator animator";
            else if (!app.GetSkinPoolMgr().GetSkin(L"skin_btn_close"))
                fault = "xml_init gives no skins";
        }
        host.DestroyHost();
    }
    if (fault) {
        std::fprintf(stderr, "pageant_defaults_check: %s: %s\n", argv[1], fault);
        return 1;
    }
    return 0;
}
