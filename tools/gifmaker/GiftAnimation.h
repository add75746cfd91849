// The pictures the demo gift packages (install/prop) move over the room: the
// rose that falls swaying (prop_1), the racing car with its dust (prop_3) and
// the castle that rises (prop_4_frames), from the emoji font.
#pragma once

#include <filesystem>

namespace gifmaker {

struct GiftAnimation {
    static constexpr int kRoseFrames = 6;
    static constexpr int kRoseSize = 96;
    static constexpr int kCarWidth = 120;
    static constexpr int kCarHeight = 60;
    // The dust strip: four states of kDustSize square side by side.
    static constexpr int kDustStates = 4;
    static constexpr int kDustSize = 32;
    static constexpr int kCastleFrames = 8;
    static constexpr int kCastleWidth = 200;
    static constexpr int kCastleHeight = 160;

    // Writes them into the package folders under `prop`: prop_1/img/rose<i>.png,
    // prop_3/img/car0.png, car1.png, car_mask.png and wheel.png, and
    // prop_4_frames/<i>.png. False when one cannot be written.
    static bool write(const std::filesystem::path& prop);
};

}  // namespace gifmaker
