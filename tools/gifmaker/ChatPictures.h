// Pictures of the chat: the emoticons of the emotion catalogue (round faces
// that differ by their id) and the six faces of the dice.
#pragma once

#include <string>

namespace gifmaker {

struct ChatPictures {
    static constexpr int kEmoticonSize = 24;
    static constexpr int kDiceSize = 24;

    // The GIF bytes of emoticon `id`: two frames, the face blinking.
    static std::string emoticon(int id);
    // The GIF bytes of the die showing `number` (1 to 6) pips.
    static std::string dice(int number);
};

}  // namespace gifmaker
