/*
 * Picks an emoji code point for a gift name by searching the name for words from an ordered table.
 * DrawPicture draws that code from the emoji font, except for the one private code, which is drawn
 * with vector shapes instead. The two functions share the code space the header defines.
 */
#include "GiftArt.h"

#include "EmojiFont.h"
#include "Zongzi.h"

namespace emojiart {
namespace {

// The word is matched as UTF-8 bytes against the gift name.
struct GiftWord {
    std::string_view word;
    char32_t picture;
};

// Longer words before the shorter ones they contain ("守护之心" before
// "守护神", "直升机" before "飞机").
constexpr GiftWord kGifts[] = {
    {"玫瑰", 0x1F339},   {"跑车", 0x1F3CE},     {"兰博基尼", 0x1F3CE}, {"城堡", 0x1F3F0},   {"宫殿", 0x1F3EF},
    {"掌声", 0x1F44F},   {"啤酒", 0x1F37A},     {"守护之心", 0x1F496}, {"爱心", 0x2764},    {"香吻", 0x1F48B},
    {"么么哒", 0x1F618}, {"烟花", 0x1F386},     {"奶茶", 0x1F9CB},     {"点赞", 0x1F44D},   {"麦克风", 0x1F3A4},
    {"荧光棒", 0x1F387}, {"蛋糕", 0x1F382},     {"小黄鸭", 0x1F425},   {"冰淇淋", 0x1F366}, {"棒棒糖", 0x1F36D},
    {"咖啡", 0x2615},    {"烛光晚餐", 0x1F56F}, {"许愿瓶", 0x1F37E},   {"水晶鞋", 0x1F460}, {"盾牌", 0x1F6E1},
    {"锦鲤", 0x1F41F},   {"披风", 0x1F9B8},     {"南瓜灯", 0x1F383},   {"勋章", 0x1F3C5},   {"饺子", 0x1F95F},
    {"直升机", 0x1F681}, {"飞机", 0x2708},      {"钻戒", 0x1F48D},     {"元宝", 0x1F4B0},   {"豪宅", 0x1F3E1},
    {"游艇", 0x1F6E5},   {"邮轮", 0x1F6A2},     {"权杖", 0x1FA84},     {"春联", 0x1F4DC},   {"骰子", 0x1F3B2},
    {"宝石", 0x1F48E},   {"守护神", 0x1F47C},   {"婚纱", 0x1F470},     {"四叶草", 0x1F340}, {"骑士剑", 0x1F5E1},
    {"鞭炮", 0x1F9E8},   {"红包", 0x1F9E7},     {"紫金冠", 0x1F451},   {"皇冠", 0x1F451},   {"粽子", kZongzi},
    {"玉玺", 0x1F3FA},   {"灯笼", 0x1F3EE},     {"灯塔", 0x1F5FC},     {"招财猫", 0x1F431}, {"战马", 0x1F40E},
    {"情书", 0x1F48C},   {"巧克力", 0x1F36B},   {"宝箱", 0x1F4E6},     {"大白菜", 0x1F96C}, {"城墙", 0x1F9F1},
    {"板砖", 0x1F9F1},   {"圣诞树", 0x1F384},   {"凤凰", 0x1F99A},     {"令牌", 0x1F3AB},   {"麒麟", 0x1F984},
    {"香水", 0x1F9F4},   {"锤子", 0x1F528},     {"西瓜", 0x1F349},     {"臭鸡蛋", 0x1F95A}, {"老干妈", 0x1F336},
    {"王座", 0x1FA91},   {"泡面", 0x1F35C},     {"汤圆", 0x1F361},     {"月饼", 0x1F96E},   {"彩蛋", 0x1F423},
    {"圣杯", 0x1F3C6},   {"黄金马车", 0x1F3A0}, {"龙", 0x1F409},       {"鸭梨", 0x1F350},   {"香蕉", 0x1F34C},
    {"金条", 0x1F9C8},   {"辣条", 0x1F953},     {"火箭", 0x1F680},     {"流星", 0x1F320},   {"摩天轮", 0x1F3A1},
    {"拖鞋", 0x1FA74},   {"天使之翼", 0x1F54A}, {"喇叭", 0x1F4E2},     {"丘比特", 0x1F498}, {"岛屿", 0x1F3DD},
    {"福袋", 0x1F6CD},   {"星空", 0x1F30C},     {"幸运星", 0x1F31F},
};

}  // namespace

// Returns the picture of the first entry, in table order, whose word appears anywhere in the name.
// For "豪华跑车" that is the "跑车" entry, and for a name holding both "玫瑰" and "爱心" it is "玫瑰", which
// comes first. An empty name or a name with no table word gets kGiftBox.
char32_t GiftPicture(std::string_view giftName) {
    for (const GiftWord& gift : kGifts)
        if (giftName.find(gift.word) != std::string_view::npos) return gift.picture;
    return kGiftBox;
}

// kZongzi lies beyond the last Unicode code point, so the font can never hold it; it is routed to
// the vector drawing instead.
void DrawPicture(cairo_t* cr, char32_t picture, double x, double y, double width, double height) {
    if (picture == kZongzi)
        DrawZongzi(cr, x, y, width, height);
    else
        EmojiFont::get().draw(cr, picture, x, y, width, height);
}

}  // namespace emojiart
