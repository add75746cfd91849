/*
 * Loads a gift package into the resource pool and builds each element under root of its
 * "LAYOUT:AnimCfg" layout as a window in the host's scene. Each window is started, and then the
 * package's resource provider is removed. RunUntilDone afterwards drives the manual clock and the
 * host's timeline until the scene has no children, which happens as PlayHost destroys each
 * finished RootControl.
 */
#include "anim_engine/player/PackagePlayer.h"

#include <string>

#include "anim_engine/AnimIds.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "platform/sui/Application.h"

namespace pageant {

namespace {

// The root itself is matched by name first, then its children are searched; a name found nowhere
// leaves the tree unchanged.
void SetNamed(sui::SWindow* root, const wchar_t* name, const wchar_t* attribute, const std::wstring& value) {
    sui::SWindow* window = root->GetName() == name ? root : root->FindChildByName(name);
    if (window) window->SetAttribute(attribute, value, sui::AttrMode::Runtime);
}

}  // namespace

int PlayPackage(PlayHost& host, const std::wstring& path, const std::wstring& password, const PlayRequest& request,
                int slotId, const std::wstring& pos) {
    auto* app = sui::SApplication::getSingletonPtr();
    auto* packages = SResourcePoolMgr::getSingletonPtr();
    // Failing here returns -1 without reaching RemoveLastResProvider.
    if (!app || !packages || !packages->loadPackage(path, password)) return -1;
    int made = -1;
    pugi::xml_document doc;
    pugi::xml_node soui;
    // Without the layout or its SOUI node the result stays -1, but the provider is still removed
    // below.
    if (app->LoadXmlDocument(doc, L"LAYOUT:AnimCfg") && (soui = doc.child("SOUI"))) {
        made = 0;
        sui::SWindow* scene = host.scene();
        for (pugi::xml_node element : soui.child("root").children()) {
            if (element.type() != pugi::node_element) continue;
            sui::SWindowPtr window = sui::SWindow::CreateByClass(sui::XmlText(element.name()));
            // Unknown classes and refused inserts are skipped and not counted in made.
            if (!window || !scene->InsertChild(window)) continue;
            window->InitFromXml(element);
            window->SetID(slotId);
            window->SetAttribute(L"pos", pos, sui::AttrMode::Runtime);
            // Class 0 gets only the count and class 1 the names, unit and gift name; any other
            // class keeps the layout's texts.
            if (request.proptype == 0) {
                SetNamed(window.get(), L"Small_Number", L"gift_count", std::to_wstring(request.propnum));
            } else if (request.proptype == 1) {
                SetNamed(window.get(), L"UserNickName_Lab", L"text", request.fromname);
                SetNamed(window.get(), L"UserNickName_2_Lab", L"text", request.toname);
                SetNamed(window.get(), L"unit_Lab", L"text",
                         std::to_wstring(request.propnum) + L" " + request.propunit);
                SetNamed(window.get(), L"GiftName_Lab", L"text", request.propname);
            }
            scene->UpdateChildrenPosition();
            window->SSendMessage(WM_ANIM_START);
            ++made;
        }
    }
    app->RemoveLastResProvider();
    return made;
}

std::int64_t RunUntilDone(PlayHost& host, sui::ManualClock& clock, std::int64_t limitMs, int stepMs) {
    std::int64_t elapsed = 0;
    PlayHost::pumpMessages();
    while (!host.scene()->GetChildren().empty()) {
        // The limit is checked before each step: a limit of 100 with steps of 20 allows five
        // steps, then returns -1 if windows remain.
        if (elapsed >= limitMs) return -1;
        clock.Advance(stepMs);
        elapsed += stepMs;
        host.TickTimeline();
        PlayHost::pumpMessages();
    }
    return elapsed;
}

}  // namespace pageant
