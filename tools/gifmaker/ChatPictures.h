// Pictures of the chat: the emoticons of the emotion catalogue (the emoji
// their names say, bouncing) and the six faces of the dice.
#pragma once

#include <string>

namespace gifmaker {

struct ChatPictures {
    static constexpr int kEmoticonSize = 24;
    static constexpr int kDiceSize = 24;

    static constexpr int kEmoticonFrames = 6;

    // The GIF bytes of the emoticon named `name`: the face bouncing and
    // swaying, a plain smile for names the table lacks.
    static std::string emoticon(const std::string& name);
    // The emoji the emoticon named `name` shows.
    static char32_t emoticonEmoji(const std::string& name);
    // The GIF bytes of the die showing `number` (1 to 6) pips.
    static std::string dice(int number);
};

}  // namespace gifmaker
