/*
 * Asks fontconfig for the family names of every outline font and returns them sorted, each once,
 * since the std::set both drops repeats and orders them. Each fontconfig object is destroyed only
 * when it was created, so a failed build gives an empty list.
 */
#include "platform/win/FontNames.h"

#include <fontconfig/fontconfig.h>

#include <set>

#include "platform/win/TextCodec.h"

namespace win {

std::vector<std::wstring> FontFamilyNames() {
    std::set<std::wstring> names;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_OUTLINE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
        for (int font = 0; font < fonts->nfont; ++font) {
            FcChar8* family = nullptr;
            // A font can carry several family names at indexes 0, 1, 2…; they are read until an
            // index gives no match.
            for (int index = 0; FcPatternGetString(fonts->fonts[font], FC_FAMILY, index, &family) == FcResultMatch;
                 ++index) {
                names.insert(Utf8ToWide(reinterpret_cast<const char*>(family)));
            }
        }
        FcFontSetDestroy(fonts);
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return {names.begin(), names.end()};
}

}  // namespace win
