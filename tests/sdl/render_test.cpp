/*
 * Draws small scenes in software and checks single pixels of the result. Each test builds a Stage,
 * adds objects, calls draw, which steps the world by 1/60 s and renders it, and then reads colours
 * at points given from the view's centre with y up. Pure blue means that nothing was drawn there.
 * Colours are compared through `near`, which allows 3 per channel and ignores alpha. Because draw
 * returns false for an unchanged frame, asserting it also confirms that the pixels come from a
 * fresh render.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "fixture.h"
#include "platform/particles.h"
#include "platform/log.h"

namespace tc::sdl::test {

TEST(Render, TintedShapeBlendsOverTheBackgroundWithItsAlpha) {
    Stage s;
    s.image("half red", {-200, 0}, {100, 100}, "shape:rect", {1, 0, 0, 0.5f});
    ASSERT_TRUE(s.draw());
    // Half red over blue: 255 × 0.5 ≈ 128 red, and the remaining 127 of the blue.
    EXPECT_PRED2(near, s.atView(-200, 0), (Pixel{128, 0, 127, 255}));
    EXPECT_PRED2(near, s.atView(-200, 45), (Pixel{128, 0, 127, 255}));
    EXPECT_PRED2(near, s.atView(-200, 55), kBackground);  // just outside its 100 px
    // The square spans x -250 to -150, so -145 lies 5 px beyond its right edge.
    EXPECT_PRED2(near, s.atView(-145, 0), kBackground);
}

TEST(Render, PictureFileKeepsItsColourAndAlpha) {
    Stage s;
    s.content.writePng("sprites/green.png", 8, 8, {0, 255, 0, 128});
    s.image("leaf", {200, 100}, {64, 64}, "sprites/green.png", {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    // The file's alpha of 128 does the blending, since the white tint changes nothing: 128 green
    // over 255 - 128 = 127 blue.
    EXPECT_PRED2(near, s.atView(200, 100), (Pixel{0, 128, 127, 255}));
    // 40 px above the centre of a picture that reaches 32.
    EXPECT_PRED2(near, s.atView(200, 140), kBackground);
}

TEST(Render, SvgPicturesDrawToo) {
    Stage s;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the renderer reads it.
    std::ofstream(s.content.dir / "sprites/leaf.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="8" fill="#00ff00"/>)"
        << R"(<rect y="8" width="16" height="8" fill="#ff0000"/></svg>)";
    s.image("leaf", {0, 0}, {64, 64}, "sprites/leaf.svg", {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    // The 16 px picture is drawn 64 px high, so ±16 is the middle of each half.
    EXPECT_PRED2(near, s.atView(0, 16), (Pixel{0, 255, 0, 255}));   // the top half is green
    EXPECT_PRED2(near, s.atView(0, -16), (Pixel{255, 0, 0, 255}));  // the bottom half red
}

TEST(Render, MissingPictureIsACheckerReportedOnce) {
    Stage s;
    // The log is shared by the whole process; clearing it keeps messages of earlier tests out of
    // the count below.
    log::clear();
    s.image("a", {-100, 0}, {64, 64}, "sprites/none.png", {1, 1, 1, 1});
    s.image("b", {100, 0}, {64, 64}, "sprites/none.png", {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    int magenta = 0;
    // Takes 15 samples, 4 px apart, along the middle row of the second picture. The checker has
    // another colour too, so a handful of magenta hits is enough.
    for (int x = -30; x < 30; x += 4) magenta += near(s.atView(100 + float(x), 0), {255, 0, 255, 255});
    EXPECT_GT(magenta, 3);
    int reports = 0;
    // Two images use the same missing file, and together they may log one error.
    for (auto& l : log::lines()) reports += l.error && l.text.find("none.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(Render, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    Stage s;
    Image* box = s.image("box", {0, 0}, {100, 100}, "shape:rect", {1, 0, 0, 1});
    // Placed wholly outside its parent's 100 px box, so its pixel shows the child itself and not
    // the parent.
    s.image("inner", {0, 150}, {50, 50}, "shape:rect", {0, 1, 0, 1}, &box->object());
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_PRED2(near, s.atView(0, 150), (Pixel{0, 255, 0, 255}));
    // Just the parent is switched off; the child's own flag stays on, yet it must vanish too.
    box->object().setActive(false);
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(0, 0), kBackground);
    EXPECT_PRED2(near, s.atView(0, 150), kBackground);
}

TEST(Render, LaterChildrenAreOnTop) {
    Stage s;
    Image* parent = s.image("parent", {0, 0}, {200, 200}, "shape:rect", {1, 0, 0, 1});
    Image* first = s.image("first", {0, 0}, {100, 100}, "shape:rect", {0, 1, 0, 1}, &parent->object());
    s.image("second", {0, 0}, {50, 50}, "shape:rect", {1, 1, 1, 1}, &parent->object());
    ASSERT_TRUE(s.draw());
    // The squares reach 100, 50 and 25 px from the centre, so x 0 lies in all three, 40 in the
    // first child and the parent, and 80 in the parent alone.
    EXPECT_PRED2(near, s.atView(0, 0), (Pixel{255, 255, 255, 255}));
    EXPECT_PRED2(near, s.atView(40, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_PRED2(near, s.atView(80, 0), (Pixel{255, 0, 0, 255}));
    // Moved to the end, the 100 px square is drawn after the 50 px one and covers it completely.
    first->object().setAsLastSibling();
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(0, 0), (Pixel{0, 255, 0, 255}));
}

// A 200 × 100 white bar filled to one half, by each method: a point that must be drawn, one that must not.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left or bottom and 1 is right or top for the
    // straight fills, while 0 is the top for the radial one.
    int origin;
    Vec2 inside, outside;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class Fill : public ::testing::TestWithParam<FillCase> {};

// The bar covers x -100 to 100 and y -50 to 50. Both sample points lie inside that box, so a miss
// at `outside` comes from the fill and not from the bar's edge.
TEST_P(Fill, HalfFillDrawsHalfThePicture) {
    const FillCase& c = GetParam();
    Stage s;
    Image* bar = s.image("bar", {0, 0}, {200, 100}, "shape:rect", {1, 1, 1, 1});
    bar->filled = true;
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->fillAmount = 0.5f;
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(c.inside.x, c.inside.y), (Pixel{255, 255, 255, 255}));
    EXPECT_PRED2(near, s.atView(c.outside.x, c.outside.y), kBackground);
}

// In the radial case, half a turn clockwise from the top sweeps the right side, so (60, 20) is
// drawn and (-60, 20) is not.
INSTANTIATE_TEST_SUITE_P(Methods, Fill, ::testing::Values(
    FillCase{"LeftToRight", FillMethod::Horizontal, 0, {-50, 0}, {50, 0}},
    FillCase{"RightToLeft", FillMethod::Horizontal, 1, {50, 0}, {-50, 0}},
    FillCase{"BottomUp", FillMethod::Vertical, 0, {0, -25}, {0, 25}},
    FillCase{"TopDown", FillMethod::Vertical, 1, {0, 25}, {0, -25}},
    FillCase{"RadialFromTopClockwise", FillMethod::Radial360, 0, {60, 20}, {-60, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// The quarters picture drawn 200 × 200 at the centre, seen at the four quarter centres.
struct OrientationCase {
    const char* name;
    // In degrees, counter-clockwise: at 90 the picture's green top-right quarter appears at the
    // top left.
    float rotation;
    bool mirror;
    bool fillBottomHalf;
    Pixel topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class Orientation : public ::testing::TestWithParam<OrientationCase> {};

// The mirror applies before the turn, and the fill is cut in the picture's own space before
// either. The expected colours name places on the screen, not quarters of the file.
TEST_P(Orientation, PictureQuartersLandWhereTheTransformPutsThem) {
    const OrientationCase& c = GetParam();
    Stage s;
    s.content.writeQuarters("sprites/quarters.png");
    Image* img = s.image("q", {0, 0}, {200, 200}, "sprites/quarters.png", {1, 1, 1, 1});
    img->object().localRotation = c.rotation;
    if (c.mirror) img->object().localScale = {-1, 1, 1};
    if (c.fillBottomHalf) {
        img->filled = true;
        img->fillMethod = FillMethod::Vertical;
        // fillOrigin keeps its default, which for a vertical fill starts at the bottom.
        img->fillAmount = 0.5f;
    }
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(-50, 50), c.topLeft);
    EXPECT_PRED2(near, s.atView(50, 50), c.topRight);
    EXPECT_PRED2(near, s.atView(-50, -50), c.bottomLeft);
    EXPECT_PRED2(near, s.atView(50, -50), c.bottomRight);
}

constexpr Pixel kR{255, 0, 0, 255}, kG{0, 255, 0, 255}, kW{255, 255, 255, 255}, kK{0, 0, 0, 255};
// MirroredAndTurned shows the order. Mirroring red, green, white, black gives green, red, black,
// white; a quarter turn left then gives red, white, green, black. Turning first would give black,
// green, white, red. In BottomHalfFilledTurned the drawn bottom half ends up on top, which shows
// that the fill turns with the picture.
INSTANTIATE_TEST_SUITE_P(Cases, Orientation, ::testing::Values(
    OrientationCase{"Upright", 0, false, false, kR, kG, kW, kK},
    OrientationCase{"Mirrored", 0, true, false, kG, kR, kK, kW},
    OrientationCase{"HalfTurn", 180, false, false, kK, kW, kG, kR},
    OrientationCase{"QuarterTurnLeft", 90, false, false, kG, kK, kR, kW},
    OrientationCase{"MirroredAndTurned", 90, true, false, kR, kW, kG, kK},
    OrientationCase{"MirroredAndTurnedALittle", 30, true, false, kG, kR, kK, kW},
    OrientationCase{"BottomHalfFilled", 0, false, true, kBackground, kBackground, kW, kK},
    OrientationCase{"BottomHalfFilledTurned", 180, false, true, kK, kW, kBackground, kBackground}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, RotationAndScaleComeFromTheTransform) {
    Stage s;
    Image* bar = s.image("bar", {0, 0}, {200, 20}, "shape:rect", {1, 1, 1, 1});
    bar->object().localRotation = 90;
    // The scale stretches the bar along its own length, 200 × 1.5 = 300, before the turn stands it
    // upright, so it reaches 150 px up and down.
    bar->object().localScale = {1.5f, 1, 1};
    ASSERT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(0, 140), (Pixel{255, 255, 255, 255}));  // 300 px tall once turned
    EXPECT_PRED2(near, s.atView(0, 160), kBackground);
    // A bar left lying flat would cover this point.
    EXPECT_PRED2(near, s.atView(60, 0), kBackground);
}

TEST(Render, RoundedCornersKeepTheirSizeOnLargeShapes) {
    Stage s;
    s.image("panel", {0, 0}, {800, 400}, "shape:rounded", {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    const Pixel white{255, 255, 255, 255};
    EXPECT_PRED2(near, s.atView(-399, 199), kBackground);  // the very corner is cut
    // 20 px in from both edges is still inside for a radius up to about 68 px, so corners
    // stretched along with the panel would fail here.
    EXPECT_PRED2(near, s.atView(-380, 180), white);        // but only by a small radius
    EXPECT_PRED2(near, s.atView(-398, 0), white);
    EXPECT_PRED2(near, s.atView(0, 198), white);
}

TEST(Render, SliderShowsItsValueAsAFill) {
    Stage s;
    Object* o = s.world.createObject("volume", s.canvas);
    o->size = {400, 40};
    auto* slider = o->add<Slider>();
    slider->value = 0.5f;
    ASSERT_TRUE(s.draw());
    // The slider spans x -200 to 200, so at value 0.5 the fill ends at the centre.
    EXPECT_PRED2(near, s.atView(-100, 0), (Pixel{77, 204, 77, 255}));  // fill colour
    EXPECT_PRED2(near, s.atView(100, 0), (Pixel{31, 31, 133, 255}));   // 60 % grey back over blue
}

TEST(Render, EmojiAndLabelsDrawSomething) {
    Stage s;
    s.image("bottle", {-200, 0}, {128, 128}, "emoji:🍼", {1, 1, 1, 1});
    Text* t = s.label("label", {200, 0}, {300, 80}, "Hello", 48, {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    // Counts how many of 2400 points, 2 px apart in a 120 × 80 box around `cx`, differ clearly
    // from the background. The exact look depends on the fonts, so amounts are checked instead of
    // colours.
    auto changed = [&](float cx) {
        int n = 0;
        for (int y = -40; y < 40; y += 2)
            for (int x = -60; x < 60; x += 2) n += !within(s.atView(cx + float(x), float(y)), kBackground, 10);
        return n;
    };
    EXPECT_GT(changed(-200), 200);
    EXPECT_GT(changed(200), 50);
    // The gap between the two must stay untouched.
    EXPECT_EQ(changed(0), 0);

    // The label takes its colour: solid strokes of it show.
    t->setColor({1, 0, 0, 1});
    ASSERT_TRUE(s.draw());
    int red = 0, white = 0;
    s.scan({200, 0}, 100, 40, [&](int, int, Pixel p) {
        // Glyph edges blend into the blue, so just the solid parts of strokes match. No white may
        // remain, or the earlier drawing would still show through.
        red += near(p, {255, 0, 0, 255});
        white += near(p, {255, 255, 255, 255});
    });
    EXPECT_GT(red, 50);
    EXPECT_EQ(white, 0);
}

TEST(Render, EmojiInsideALabelKeepItsColours) {
    Stage s;
    s.label("stars", {0, 0}, {300, 80}, "⭐ 3", 60, {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    int yellow = 0, white = 0;
    s.scan({0, 0}, 150, 40, [&](int, int, Pixel p) {
        // A loose range, because an emoji is shaded; white has high blue and cannot pass as
        // yellow.
        yellow += p.r > 200 && p.g > 150 && p.b < 100;
        white += near(p, {255, 255, 255, 255});
    });
    EXPECT_GT(yellow, 100);  // the star, not a box in the text's colour
    EXPECT_GT(white, 50);    // the digit
}

TEST(Render, ParticlesAreDrawnWhereTheyAreInTheWorld) {
    Stage s;
    // Without a parent the object is outside the canvas, so its position counts in world units
    // instead of canvas pixels.
    Object* o = s.world.createObject("sparkle");
    o->localPosition = {2, -1, 0};  // world units: 128 px right, 64 px down from the centre
    auto* ps = o->add<ParticleSystem>();
    ps->sprite = Sprite{"shape:rect", {64, 64}};
    ps->color = {1, 1, 0, 1};
    // Without speed, and with a lifetime far longer than two frames, the particles stay at the
    // emitter, where the pixel is read.
    ps->speed = 0;
    ps->size = 1;
    ps->lifetime = 100;
    ASSERT_TRUE(s.draw());
    ASSERT_TRUE(s.draw());
    // Checked first, so that a missing particle is not mistaken for one drawn in the wrong place.
    ASSERT_FALSE(ps->particles().empty());
    EXPECT_PRED2(near, s.atView(128, -64), (Pixel{255, 255, 0, 255}));
    EXPECT_PRED2(near, s.atView(128, -64 + 40), kBackground);  // one unit is 64 px across
}

TEST(Render, UnchangedFrameIsSkippedAndAChangeRedraws) {
    Stage s;
    Image* img = s.image("box", {0, 0}, {100, 100}, "shape:rect", {1, 0, 0, 1});
    EXPECT_TRUE(s.draw());
    // The world was stepped again, but nothing visible changed, so the renderer reports no
    // drawing.
    EXPECT_FALSE(s.draw());
    img->setColor({0, 1, 0, 1});
    EXPECT_TRUE(s.draw());
    EXPECT_PRED2(near, s.atView(0, 0), (Pixel{0, 255, 0, 255}));
    // A plain field write, with no setter that could announce the change; the renderer has to
    // notice it all the same.
    img->object().localPosition.x = 100;
    EXPECT_TRUE(s.draw());
    // Bypasses draw, so the world is not stepped and nothing has changed; the flag alone makes it
    // render.
    EXPECT_TRUE(s.renderer->render(s.world, true));  // forced
}

TEST(Render, WideOutputLetterboxesTheWholeView) {
    Stage s(1920, 640);
    // Its left edge is -430 - 50 = -480 and its top 270 + 50 = 320, exactly the corner of the
    // view.
    s.image("corner", {-430, 270}, {100, 100}, "shape:rect", {1, 0, 0, 1});  // touches the top-left corner
    ASSERT_TRUE(s.draw());
    // Read with `at`, because atView assumes an output without bars. The scale is 1 and each bar
    // is (1920 - 960) / 2 = 480 px wide.
    EXPECT_PRED2(near, s.at(100, 320), (Pixel{0, 0, 0, 255}));      // bar
    EXPECT_PRED2(near, s.at(1800, 320), (Pixel{0, 0, 0, 255}));     // bar
    EXPECT_PRED2(near, s.at(960, 320), kBackground);                // view centre
    EXPECT_PRED2(near, s.at(480 + 5, 5), (Pixel{255, 0, 0, 255}));  // view starts at x 480
    EXPECT_PRED2(near, s.at(480 - 5, 5), (Pixel{0, 0, 0, 255}));
}

// A number wider than its box (a large coin balance) shrinks onto one line inside the box.
TEST(Render, OneWordLabelShrinksToItsBoxInsteadOfBreaking) {
    Stage s;
    s.label("coins", {0, 0}, {100, 64}, "1234567", 48, {1, 1, 1, 1});
    ASSERT_TRUE(s.draw());
    int inside = 0, outside = 0;
    // Looks at 400 × 160 px around a 100 × 64 box, wide enough to catch digits past its sides or a
    // second line below.
    s.scan({0, 0}, 200, 80, [&](int x, int y, Pixel p) {
        // The wide tolerance leaves out the faint edge pixels of smoothed glyphs.
        bool ink = !within(p, kBackground, 40);
        // The box reaches 50 and 32 px from its centre; one more pixel each way allows for
        // rounding.
        bool inBox = std::abs(x) <= 51 && std::abs(y) <= 33;
        (inBox ? inside : outside) += ink;
    });
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0) << "no digit spills out of the box or onto a second line";
}

}  // namespace tc::sdl::test
