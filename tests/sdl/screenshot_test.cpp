/*
 * Takes a screenshot through the whole path: a Stage scene is stepped a given number of frames,
 * saved to disk, loaded again and probed at two pixels. A second case passes a path that cannot be
 * written and checks the return value and the log.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/frontend.h"

namespace tc::sdl::test {

// Asks for a portrait screen on its first frame, as a portrait mini-game does.
struct GoPortrait : Component {
    // The request arrives while the frames are being stepped, so a saved size of 640 x 960 shows
    // that the picture follows a change made on the way.
    void start() override { world().screen().setResolution(640, 960, true); }
};

TEST(Screenshot, StepsExactFramesAndFollowsThePortraitRequest) {
    Stage s;
    s.image("box", {0, 0}, {100, 100}, "shape:rect", {1, 0, 0, 1});
    s.canvas->add<GoPortrait>();
    auto file = s.content.dir / "shot.png";
    ASSERT_TRUE(saveScreenshot(s.world, s.content.dir, 6, file.string()));
    EXPECT_EQ(s.world.timeTicks(), secondsToTicks(0.1));  // six frames of exactly 1/60 s

    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so y steps by pitch and x by
        // the 4 bytes of an RGBA32 pixel.
        auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_PRED2(near, at(320, 480), (Pixel{255, 0, 0, 255}));  // the box stays in the middle
    EXPECT_PRED2(near, at(10, 10), kBackground);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

TEST(Screenshot, AnUnwritableFileIsOneLineAndFalse) {
    Stage s;
    log::clear();
    EXPECT_FALSE(saveScreenshot(s.world, s.content.dir, 1, (s.content.dir / "no/such/folder/shot.png").string()));
    ASSERT_EQ(log::lines().size(), 1u);
    EXPECT_NE(log::lines()[0].text.find("cannot write the screenshot"), std::string::npos);
}

}  // namespace tc::sdl::test
