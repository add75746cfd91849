// The head photos of the head catalogue: a face on a soft colour, men for
// the first dozen heads, women for the second, animals for the third.
#pragma once

#include <string>

namespace gifmaker {

struct HeadPhoto {
    // The three sizes the client shows, by the number in the file name
    // <id>_<number>.png.
    static constexpr int kSizes[] = {100, 60, 32};

    // The PNG bytes of head `id`'s photo, `size` pixels square.
    static std::string png(int id, int size);
    // The emoji head `id` shows.
    static char32_t emoji(int id);
};

}  // namespace gifmaker
