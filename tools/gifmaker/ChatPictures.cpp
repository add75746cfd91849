/*
 * Produces GIF bytes for chat pictures. An emoticon's name is looked up in a fixed table of code
 * points, with a smile for names the table lacks. That emoji is drawn into kEmoticonFrames cairo
 * frames that hop and sway, and emojiart::Gif encodes them. A die is painted as palette indices on
 * a Canvas, a border with pips on a 3 x 3 grid, and passed as a single frame to GifWriter with a
 * four-colour palette whose index kClear is transparent.
 */
#include "ChatPictures.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "EmojiFont.h"
#include "Pictures.h"

#include "platform/picture/GifWriter.h"

namespace gifmaker {
namespace {

// These are palette indices for the dice. Their order must match the colour list passed to
// GifWriter::write in dice.
enum : uint8_t { kClear, kFill, kLine, kMark };

// A square grid of palette indices, stored row by row, that starts all kClear.
struct Canvas {
    int size;
    std::vector<uint8_t> pixels;
    explicit Canvas(int side) : size(side), pixels(static_cast<size_t>(side * side), kClear) {}
    void set(int x, int y, uint8_t colour) {
        // Points off the grid are dropped, so shapes near an edge are clipped.
        if (x >= 0 && y >= 0 && x < size && y < size) pixels[static_cast<size_t>(y * size + x)] = colour;
    }
    void disc(double cx, double cy, double r, uint8_t colour) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Pixel centres are tested. For a disc centred at 6.5 with radius 2, pixel 4
                // (centre 4.5, exactly 2 away) is in and pixel 3 is out.
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= r * r) set(x, y, colour);
            }
    }
};

struct Emoticon {
    std::string_view name;
    char32_t emoji;
};

constexpr Emoticon kEmoticons[] = {
    {"微笑", 0x1F642},     {"撇嘴", 0x1F612},   {"色", 0x1F60D},       {"发呆", 0x1F636},   {"得意", 0x1F60F},
    {"流泪", 0x1F622},     {"害羞", 0x1F60A},   {"闭嘴", 0x1F910},     {"睡", 0x1F634},     {"大哭", 0x1F62D},
    {"尴尬", 0x1F605},     {"发怒", 0x1F621},   {"调皮", 0x1F61C},     {"呲牙", 0x1F601},   {"惊讶", 0x1F62E},
    {"难过", 0x1F641},     {"酷", 0x1F60E},     {"冷汗", 0x1F630},     {"抓狂", 0x1F62B},   {"吐", 0x1F92E},
    {"偷笑", 0x1F92D},     {"可爱", 0x1F970},   {"白眼", 0x1F644},     {"傲慢", 0x1F624},   {"饥饿", 0x1F924},
    {"困", 0x1F971},       {"惊恐", 0x1F631},   {"流汗", 0x1F613},     {"憨笑", 0x1F604},   {"大兵", 0x1FAE1},
    {"奋斗", 0x1F4AA},     {"咒骂", 0x1F92C},   {"疑问", 0x1F914},     {"嘘", 0x1F92B},     {"晕", 0x1F635},
    {"折磨", 0x1F616},     {"衰", 0x1F629},     {"骷髅", 0x1F480},     {"敲打", 0x1F915},   {"再见", 0x1F44B},
    {"小猫", 0x1F431},     {"小狗", 0x1F436},   {"兔子", 0x1F430},     {"熊猫", 0x1F43C},   {"猴子", 0x1F435},
    {"老虎", 0x1F42F},     {"狮子", 0x1F981},   {"大象", 0x1F418},     {"长颈鹿", 0x1F992}, {"企鹅", 0x1F427},
    {"考拉", 0x1F428},     {"狐狸", 0x1F98A},   {"松鼠", 0x1F43F},     {"刺猬", 0x1F994},   {"海豚", 0x1F42C},
    {"鲸鱼", 0x1F433},     {"章鱼", 0x1F419},   {"螃蟹", 0x1F980},     {"小鸡", 0x1F424},   {"鸭子", 0x1F986},
    {"青蛙", 0x1F438},     {"猪头", 0x1F437},   {"奶牛", 0x1F42E},     {"骆驼", 0x1F42B},   {"鼓掌", 0x1F44F},
    {"干杯", 0x1F37B},     {"撒花", 0x1F389},   {"比心", 0x1F49E},     {"加油", 0x270A},    {"献花", 0x1F490},
    {"跳舞", 0x1F483},     {"唱歌", 0x1F3A4},   {"烟花", 0x1F386},     {"红包", 0x1F9E7},   {"钻石", 0x1F48E},
    {"皇冠", 0x1F451},     {"666", 0x1F44C},    {"送你", 0x1F381},     {"么么哒", 0x1F618}, {"抱抱", 0x1F917},
    {"点赞", 0x1F44D},     {"霸气", 0x1F525},   {"求关注", 0x1F97A},   {"晚安", 0x1F319},   {"早安", 0x1F31E},
    {"生日快乐", 0x1F382}, {"新年好", 0x1F9E8}, {"恭喜发财", 0x1F4B0},
};

constexpr char32_t kSmile = 0x1F642;

}  // namespace

// A linear scan with exact comparison, where the first matching entry wins.
char32_t ChatPictures::emoticonEmoji(const std::string& name) {
    for (const Emoticon& emoticon : kEmoticons)
        if (emoticon.name == name) return emoticon.emoji;
    return kSmile;
}

std::string ChatPictures::emoticon(const std::string& name) {
    const int n = kEmoticonSize;
    const char32_t emoji = emoticonEmoji(name);
    std::vector<emojiart::Surface> frames;
    for (int i = 0; i < kEmoticonFrames; ++i) {
        // With six frames, the phase steps by 60 degrees through one full turn.
        const double phase = i * 2 * M_PI / kEmoticonFrames;
        emojiart::Surface frame = emojiart::NewSurface(n, n);
        cairo_t* cr = cairo_create(frame.get());
        // A hop on the first half of the cycle and a sway on the whole of it.
        const double lift = std::max(0.0, std::sin(phase)) * 2.0;
        cairo_translate(cr, n / 2.0, n / 2.0 - lift);
        cairo_rotate(cr, std::sin(phase) * 0.14);
        // The face fills a 21-pixel square centred on the origin, 1.5 pixels in from each side at
        // rest.
        emojiart::EmojiFont::get().draw(cr, emoji, -n / 2.0 + 1.5, -n / 2.0 + 1.5, n - 3, n - 3);
        cairo_destroy(cr);
        frames.push_back(std::move(frame));
    }
    return emojiart::Gif(frames, 15);
}

std::string ChatPictures::dice(int number) {
    const int n = kDiceSize;
    Canvas canvas(n);
    for (int y = 1; y < n - 1; ++y)
        for (int x = 1; x < n - 1; ++x) {
            // Rows and columns 0 and 23 stay clear, while 1 and 22 form the dark border.
            const bool edge = x == 1 || y == 1 || x == n - 2 || y == n - 2;
            canvas.set(x, y, edge ? kLine : kFill);
        }
    // Pip places on a 3 x 3 grid, as a die shows them.
    static const std::vector<std::pair<int, int>> kPips[7] = {
        {},
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    };
    // A number outside 1 to 6 picks the empty list and leaves a blank face.
    const int pips = number >= 1 && number <= 6 ? number : 0;
    // Grid columns sit at 6.5, 12 and 17.5 pixels. A lone pip is drawn centred at (12,12) in the
    // kMark colour.
    for (auto [col, row] : kPips[pips]) canvas.disc(6.5 + col * 5.5, 6.5 + row * 5.5, 2.0, pips == 1 ? kMark : kLine);
    picture::GifWriterFrame frame;
    frame.width = frame.height = n;
    // The pixels are moved out, and the canvas is not used after this.
    frame.pixels = std::move(canvas.pixels);
    frame.transparent = kClear;
    frame.delayCs = -1;
    return picture::GifWriter::write(n, n, {0xFFFFFF, 0xFAFAFA, 0x333333, 0xD92B2B}, {frame}, false);
}

}  // namespace gifmaker
