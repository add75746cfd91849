// Gift movies move the way their gift does, as the player renders them: a
// car crosses from right to left, a castle rises, roses fall, fireworks
// spread out; and every movie the build made for the catalogue loads.
#include "GiftMovie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "CanvasPool.h"
#include "SvgaLoader.h"
#include "SvgaVideoImpl.h"

namespace svgamaker {
namespace {

struct Drawn {
    double x = 0, y = 0, spread = 0;
    int pixels = 0;
};

// Where the movie's opaque pixels lie at frame `index`: their middle, and
// how far they reach from the movie's middle on average.
Drawn DrawnAt(const SvgaLib::SvgaVideoImpl_t& movie, int index) {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kGiftMovieSize, kGiftMovieSize);
    movie.renderFrame(index, target);
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    Drawn drawn;
    for (int y = 0; y < kGiftMovieSize; ++y)
        for (int x = 0; x < kGiftMovieSize; ++x) {
            if (data[y * stride + x * 4 + 3] < 128) continue;
            ++drawn.pixels;
            drawn.x += x;
            drawn.y += y;
            drawn.spread += std::hypot(x - kGiftMovieSize / 2.0, y - kGiftMovieSize / 2.0);
        }
    cairo_surface_destroy(target);
    if (drawn.pixels > 0) {
        drawn.x /= drawn.pixels;
        drawn.y /= drawn.pixels;
        drawn.spread /= drawn.pixels;
    }
    return drawn;
}

std::shared_ptr<SvgaLib::SvgaVideoImpl_t> Load(std::string_view name, SvgaLib::CanvasPool& pool) {
    const std::string bytes = MakeGiftMovie(name).build(Compression::Zlib);
    return SvgaLib::ParseSvgaData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pool);
}

TEST(GiftMovie, GiftsMoveTheWayTheirNamesSay) {
    const struct {
        const char* name;
        GiftMotion motion;
    } cases[] = {{"跑车", GiftMotion::Across}, {"七彩兰博基尼", GiftMotion::Across}, {"梦幻宫殿", GiftMotion::Rise},
                 {"城堡", GiftMotion::Rise},   {"烟花", GiftMotion::Burst},          {"玫瑰", GiftMotion::Fall},
                 {"璀璨宝石", GiftMotion::Pop}};
    for (const auto& c : cases) EXPECT_EQ(MotionOf(c.name), c.motion) << c.name;
}

TEST(GiftMovie, ThePlayerShowsTheGiftMoving) {
    SvgaLib::CanvasPool pool;
    const auto car = Load("跑车", pool), castle = Load("城堡", pool), roses = Load("玫瑰", pool),
               fireworks = Load("烟花", pool);
    ASSERT_TRUE(car && castle && roses && fireworks);
    EXPECT_EQ(car->width(), kGiftMovieSize);
    const Drawn carEarly = DrawnAt(*car, 12), carLate = DrawnAt(*car, 36);
    ASSERT_GT(carEarly.pixels, 1000);
    EXPECT_GT(carEarly.x, carLate.x + 100) << "the car drives across to the left";
    const Drawn castleEarly = DrawnAt(*castle, 12), castleLate = DrawnAt(*castle, 40);
    EXPECT_GT(castleEarly.y, castleLate.y + 60) << "the castle rises";
    EXPECT_GT(DrawnAt(*roses, 40).y, DrawnAt(*roses, 16).y + 60) << "the roses fall";
    EXPECT_GT(DrawnAt(*fireworks, 30).spread, DrawnAt(*fireworks, 0).spread + 80) << "the fireworks burst";
}

TEST(GiftMovie, TheInstallationHasTheCataloguesMovies) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_NE(root, nullptr);
    SvgaLib::CanvasPool pool;
    for (const char* name : {"prop_104.svga", "prop_221.svga", "prop_137.svga"})
        EXPECT_TRUE(SvgaLib::LoadSvgaFile(std::string(root) + "/prop/" + name, pool)) << name;
}

}  // namespace
}  // namespace svgamaker
