// A gift package as raw bytes: opened with the package password, then its
// layout and skins read and its pictures decoded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "anim_engine/PackagePassword.h"
#include "platform/sui/Application.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/sui/SkinPool.h"
#include "platform/win/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string password = win::WideToAnsi(pageant::PackagePassword());
    sui::SApplication app;
    auto provider = std::make_shared<sui::SResProviderZip>();
    if (!provider->InitFromMemory(std::string(reinterpret_cast<const char*>(data), size), password)) return 0;
    app.AddResProvider(provider);
    pugi::xml_document layout, skins;
    app.LoadXmlDocument(layout, L"LAYOUT:AnimCfg");
    if (app.LoadXmlDocument(skins, L"values:skin")) {
        sui::SSkinPool pool;
        pool.LoadSkins(skins.child("skin"), app.GetFactoryMgr());
    }
    return 0;
}
