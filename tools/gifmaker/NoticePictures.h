// Pictures of the room notices: the two noble tips, the cars of the entry
// line, the red envelope and its prompt, and the sparkle of a personal entry
// effect.
#pragma once

#include <string>

namespace gifmaker {

struct NoticePictures {
    static constexpr int kTipSize = 18;
    static constexpr int kCarWidth = 48;
    static constexpr int kCarHeight = 24;
    static constexpr int kEnvelopeWidth = 22;
    static constexpr int kEnvelopeHeight = 28;
    static constexpr int kPromptSize = 16;
    static constexpr int kEffectWidth = 64;
    static constexpr int kEffectHeight = 24;
    // The cars of the demo car shop and garage: car1.gif to car<kCars>.gif.
    static constexpr int kCars = 4;

    // GIF bytes of noble tip 1 (a gold crown) or 2 (the castle's purple
    // crown), glinting.
    static std::string nobleTip(int kind);
    static constexpr int kCarViewWidth = 160;
    static constexpr int kCarViewHeight = 80;

    // GIF bytes of car `id`: a car of its own kind, riding along.
    static std::string car(int id);
    // PNG bytes of the same car at the size of the car shop and garage.
    static std::string carView(int id);
    // The emoji car `id` shows.
    static char32_t carEmoji(int id);
    // PNG bytes of the red envelope, or of its small prompt picture.
    static std::string redEnvelope(bool prompt);
    // GIF bytes of an entry effect: stars twinkling, their colour by `seed`.
    static std::string effect(int seed);
};

}  // namespace gifmaker
