// A package's layout and skins: the input is "LAYOUT:AnimCfg", a zero byte,
// then "values:skin" (pictures "img:a" and "img:b" are provided). The
// windows are made in a play host, started and played for 40 ticks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "anim_engine/AnimIds.h"
#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/player/PlayHost.h"
#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/sui/Image.h"

namespace {

// This is a cairo PNG write callback. It appends each chunk to the std::string passed as closure
// and always reports success.
cairo_status_t Append(void* closure, const unsigned char* bytes, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string Png(int w, int h) {
    auto image = sui::MakeImage(w, h);
    std::string bytes;
    cairo_surface_write_to_png_stream(image.get(), Append, &bytes);
    return bytes;
}

// Entries are keyed by type and name. Lookups lower the type but not the name, so stored types
// must already be lower case, as "layout", "values" and "img" are here. Names match
// case-sensitively.
class MemoryProvider : public sui::IResProvider {
public:
    std::map<std::pair<std::wstring, std::wstring>, std::string> entries;
    bool HasResource(const std::wstring& type, const std::wstring& name) const override {
        return entries.count({sui::ToLower(type), name}) > 0;
    }
    bool GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const override {
        auto it = entries.find({sui::ToLower(type), name});
        if (it == entries.end()) return false;
        bytes = it->second;
        return true;
    }
};

// The application and its factories, made once: setting them up costs more
// than playing most inputs. Each input brings its own provider, skins and
// clock and takes them away again.
sui::SApplication& Application() {
    // The application is allocated on first call and never deleted, so it and its registered
    // factories outlive every input.
    static sui::SApplication* app = [] {
        auto* made = new sui::SApplication;
        pageant::RegisterKitExtensions(made->GetFactoryMgr());
        pageant::RegisterAnimators(made->GetFactoryMgr());
        return made;
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    // With no zero byte, split is npos: the whole input becomes the layout and the skin text is
    // empty.
    size_t split = input.find('\0');
    auto provider = std::make_shared<MemoryProvider>();
    provider->entries[{L"layout", L"AnimCfg"}] = input.substr(0, split);
    provider->entries[{L"values", L"skin"}] = split == std::string::npos ? "" : input.substr(split + 1);
    // The two PNGs are encoded once per process and reused by every input.
    static const std::string a = Png(8, 8), b = Png(32, 8);
    provider->entries[{L"img", L"a"}] = a;
    provider->entries[{L"img", L"b"}] = b;

    sui::SApplication& app = Application();
    // Each input gets a fresh manual clock, so time moves only when the loop below advances it.
    auto clock = std::make_shared<sui::ManualClock>();
    app.SetClock(clock);
    pageant::SAnimatorPoolMgr animatorPools;
    app.AddResProvider(provider);
    std::shared_ptr<sui::SSkinPool> pool;
    pugi::xml_document skins;
    // Skins are loaded and pushed only when the skin text parses as XML. pool stays null
    // otherwise, so the pop at the end is skipped.
    if (app.LoadXmlDocument(skins, L"values:skin")) {
        pool = std::make_shared<sui::SSkinPool>();
        pool->LoadSkins(skins.child("skin"), app.GetFactoryMgr());
        app.GetSkinPoolMgr().PushSkinPool(pool);
    }
    {
        auto host = std::make_shared<pageant::PlayHost>(256, 192);
        pugi::xml_document layout;
        if (app.LoadXmlDocument(layout, L"LAYOUT:AnimCfg")) {
            for (pugi::xml_node element : layout.child("SOUI").child("root").children()) {
                auto window = sui::SWindow::CreateByClass(sui::XmlText(element.name()));
                // Elements whose class no factory makes, or that the scene refuses to insert, are
                // skipped.
                if (!window || !host->scene()->InsertChild(window)) continue;
                window->InitFromXml(element);
                window->SetID(6000);
                host->scene()->UpdateChildrenPosition();
                window->SSendMessage(pageant::WM_ANIM_START);
            }
        }
        // Each tick advances the clock by 37 before the timeline runs, so 40 ticks cover 1480
        // clock units. Messages posted during a tick are pumped before the next one.
        for (int i = 0; i < 40; ++i) {
            clock->Advance(37);
            host->TickTimeline();
            pageant::PlayHost::pumpMessages();
        }
        host->Render(true);
    }
    // Setup is undone because the application persists across inputs. Without this, providers and
    // skin pools from earlier inputs would pile up and answer later lookups.
    if (pool) app.GetSkinPoolMgr().PopSkinPool(pool);
    app.RemoveResProvider(provider);
    return 0;
}
