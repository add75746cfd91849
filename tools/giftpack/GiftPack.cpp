/*
 * Packs a resource folder into a password-protected package, and plays packages on a headless
 * stage to check them or take a snapshot. Pack reads uires.idx, adds every file it lists, and
 * writes the package with PackagePassword. Check and Snapshot each build their own PlayStage, an
 * application on a manual clock with kit extensions and animators registered and a 1024×738 host.
 * Both then call PlayPackage. Check runs the animation to its end and requires the finish to
 * report its slot, while Snapshot advances the clock in 20 ms steps and renders one PNG.
 */
#include "GiftPack.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/player/PackagePlayer.h"
#include "anim_engine/player/PlayHost.h"
#include "platform/sui/Application.h"
#include "platform/sui/PackageWriter.h"
#include "platform/sui/ResIndex.h"
#include "platform/win/TextCodec.h"

namespace giftpack {

namespace fs = std::filesystem;

namespace {

// Reads the whole file. It returns false only when the file cannot be opened.
bool ReadFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The engine's kit on a manual clock, with the animators and resource pools a
// package plays with, and a host the size of the room page.
struct PlayStage {
    // Installs the clock and the install root before registering the factories, then creates the
    // host at 1024×738.
    explicit PlayStage(const fs::path& installRoot) {
        app.SetClock(clock);
        app.SetInstallRoot(win::Utf8ToWide(installRoot.string()));
        pageant::RegisterKitExtensions(app.GetFactoryMgr());
        pageant::RegisterAnimators(app.GetFactoryMgr());
        host = std::make_shared<pageant::PlayHost>(1024, 738);
    }

    sui::SApplication app;
    std::shared_ptr<sui::ManualClock> clock = std::make_shared<sui::ManualClock>();
    pageant::SAnimatorPoolMgr animatorPools;
    pageant::SResourcePoolMgr packages;
    std::shared_ptr<pageant::PlayHost> host;
};

}  // namespace

bool Pack(const fs::path& source, const fs::path& zip, std::string& error) {
    std::string indexText;
    sui::ResIndex index;
    // ResIndex::Parse validates the index, and the text is kept so it can be walked again below.
    if (!ReadFile(source / sui::ResIndex::kEntryName, indexText) || !index.Parse(indexText)) {
        error = "no readable uires.idx in " + source.string();
        return false;
    }
    pugi::xml_document doc;
    // Parses the already-validated text again with pugixml to walk each type and its files.
    doc.load_buffer(indexText.data(), indexText.size());
    // The maker writes the index itself from the listed resources, so the
    // package's index is the one it checked.
    sui::SPackageWriter writer;
    for (pugi::xml_node type : doc.child("resource").children())
        for (pugi::xml_node file : type.children("file")) {
            const fs::path path = source / file.attribute("path").value();
            std::string bytes;
            // Any listed file that is missing or unreadable stops packing before anything is
            // written.
            if (!fs::is_regular_file(path) || !ReadFile(path, bytes)) {
                error = std::string("uires.idx lists a missing file: ") + file.attribute("path").value();
                return false;
            }
            writer.AddResource(type.name(), file.attribute("name").value(), file.attribute("path").value(),
                               std::move(bytes));
        }
    // Makes sure the target folder exists.
    fs::create_directories(zip.parent_path());
    // The password is converted from wide text to ANSI for the writer.
    return writer.Write(zip.string(), win::WideToAnsi(pageant::PackagePassword()), error);
}

CheckResult Check(const fs::path& zip, const fs::path& installRoot, int proptype) {
    CheckResult result;
    PlayStage stage(installRoot);
    pageant::PlayHost& host = *stage.host;
    pageant::PlayRequest request;
    request.proptype = proptype;
    // Fills the request with fixed placeholder values, since only the playback matters here.
    request.propnum = 25;
    request.fromname = L"sender";
    request.toname = L"receiver";
    request.propunit = L"unit";
    request.propname = L"gift";
    // Uses slot 20000 for proptype 1 and 6000 otherwise. The same slot must come back in
    // finished().
    int slot = proptype == 1 ? 20000 : 6000;
    // A negative result means the package did not open, zero means no window, and a positive value
    // is the window count.
    result.windows = pageant::PlayPackage(host, win::Utf8ToWide(zip.string()), pageant::PackagePassword(), request,
                                          slot, L"%50,%50");
    if (result.windows < 0) {
        result.error = "the package does not open or has no LAYOUT:AnimCfg with a SOUI element";
        return result;
    }
    if (result.windows == 0) {
        result.error = "LAYOUT:AnimCfg makes no window";
        return result;
    }
    // Runs the clock for at most 120000 ms, and gets a negative value back if the animation has
    // not ended by then.
    result.playedMs = pageant::RunUntilDone(host, *stage.clock, 120000);
    if (result.playedMs < 0) {
        result.error = "the animation does not end within two minutes";
        return result;
    }
    // finished() must hold exactly one entry, equal to this slot.
    if (host.finished() != std::vector<int>(1, slot)) {
        result.error = "the animation's end does not reach a window named RootControl";
        return result;
    }
    result.ok = true;
    return result;
}

bool Snapshot(const fs::path& zip, const fs::path& installRoot, int proptype, int atMs, const StillGift& gift,
              const fs::path& png, std::string& error) {
    PlayStage stage(installRoot);
    pageant::PlayHost& host = *stage.host;
    pageant::PlayRequest request;
    request.proptype = proptype;
    request.propnum = gift.count;
    request.fromname = L"小美";
    request.toname = L"阿杰";
    request.propunit = gift.unit;
    request.propname = gift.name;
    // The <= 0 test catches both an open failure and a package with no window.
    if (pageant::PlayPackage(host, win::Utf8ToWide(zip.string()), pageant::PackagePassword(), request,
                             proptype == 1 ? 20000 : 6000, L"%50,%50") <= 0) {
        error = "the package does not open or makes no window";
        return false;
    }
    // Advances in 20 ms steps, rounding atMs up: atMs 50 runs three steps, which is 60 ms.
    for (int elapsed = 0; elapsed < atMs; elapsed += 20) {
        stage.clock->Advance(20);
        host.TickTimeline();
        pageant::PlayHost::pumpMessages();
    }
    host.Render(true);
    // Writes the host's rendered surface straight to the file.
    if (cairo_surface_write_to_png(host.GetSurface(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + png.string();
        return false;
    }
    return true;
}

}  // namespace giftpack
