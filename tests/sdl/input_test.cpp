/*
 * Checks the two steps that turn what a window reports into game input: mapping points through the
 * letterbox, and folding SDL events into the state held by an Input. The mapping cases take a
 * window point to the screen, on to the world, and back to the window. The mapper cases build
 * events with small helpers, pass them to InputMapper::handle and read touches, pointer and keys
 * from the Input. Frames advance by hand: endFrame closes one, and afterFrame, called after it,
 * lets through input that had to wait for the next.
 */
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/sdl/input_map.h"
#include "platform/sdl/letterbox.h"
#include "platform/world.h"

namespace tc::sdl::test {

// A window point, through the letterbox of a window size, to the game's screen point and
// (for the 960 × 640 view under the standard camera) to the world point.
struct PointCase {
    const char* name;
    int windowW, windowH;
    // Window points count y down from the top left, screen points count y up from the bottom left,
    // and a world unit is 64 screen pixels from the view's centre. Screen (0, 640) is therefore
    // world (-480 / 64, 320 / 64) = (-7.5, 5).
    Vec2 window;
    Vec2 screen;
    Vec2 world;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointCase. Failures then show the case name instead of raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class PointerMapping : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointerMapping, WindowPointsReachTheGameThroughTheLetterbox) {
    const PointCase& c = GetParam();
    World world;
    Object* cam = world.createObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->add<Camera>();
    Letterbox box = fitLetterbox(c.windowW, c.windowH, 960, 640);
    Vec2 s = windowToScreen(box, c.window);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    Vec3 w = camera->screenToWorld({s.x, s.y, 0});
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    // The way back must undo the mapping even for a point on a bar, so neither direction may clamp
    // to the view.
    Vec2 back = screenToWindow(box, s);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
}

// In WideBarsLeftAndRight the scale is 1 and each bar is (1920 - 960) / 2 = 480 wide, so window x
// 480 is screen x 0. In OnTheBarIsOutsideTheView the scale is 0.5 with bars of 80, so y 40 lies 40
// / 0.5 = 80 above the top edge: 640 + 80 = 720, and in the world (720 - 320) / 64 = 6.25.
INSTANTIATE_TEST_SUITE_P(Windows, PointerMapping, ::testing::Values(
    PointCase{"SameSizeTopLeft", 960, 640, {0, 0}, {0, 640}, {-7.5f, 5}},
    PointCase{"SameSizeCentre", 960, 640, {480, 320}, {480, 320}, {0, 0}},
    PointCase{"SameSizeBottomRight", 960, 640, {960, 640}, {960, 0}, {7.5f, -5}},
    PointCase{"DoubleSize", 1920, 1280, {480, 320}, {240, 480}, {-3.75f, 2.5f}},
    PointCase{"WideBarsLeftAndRight", 1920, 640, {480, 640}, {0, 0}, {-7.5f, -5}},
    PointCase{"WideCentre", 1920, 640, {960, 320}, {480, 320}, {0, 0}},
    PointCase{"TallBarsTopAndBottom", 960, 1280, {0, 320}, {0, 640}, {-7.5f, 5}},
    PointCase{"HalfSizeTopEdge", 480, 480, {240, 80}, {480, 640}, {0, 5}},
    PointCase{"OnTheBarIsOutsideTheView", 480, 480, {240, 40}, {480, 720}, {0, 6.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Height limits the fit: the scale is 640 / 960 = 2/3, the view is about 426.7 wide and each bar
// about 266.7. Window x 480 then maps to (480 - 266.7) / (2/3) = 320, the middle of the 640-wide
// view.
TEST(PointerMapping, PortraitViewLetterboxesInALandscapeWindow) {
    Letterbox box = fitLetterbox(960, 640, 640, 960);
    EXPECT_FLOAT_EQ(box.scale, 640.0f / 960.0f);
    EXPECT_FLOAT_EQ(box.x, (960 - 640 * box.scale) / 2);
    EXPECT_FLOAT_EQ(box.y, 0);
    Vec2 s = windowToScreen(box, {480, 640});
    EXPECT_NEAR(s.x, 320, 1e-3);
    EXPECT_NEAR(s.y, 0, 1e-3);
}

// SDL events as the window would report them: `fill` sets the event's own part, the rest is zero.
template <class Fill>
SDL_Event event(Uint32 type, Fill fill) {
    SDL_Event e{};
    e.type = type;
    fill(e);
    return e;
}
// `which` tells the mouse apart; SDL_TOUCH_MOUSEID there marks an event that SDL derived from a
// finger.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    return event(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, [&](SDL_Event& e) {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which, e.button.x = x, e.button.y = y;
    });
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    return event(SDL_MOUSEMOTION, [&](SDL_Event& e) { e.motion.which = which, e.motion.x = x, e.motion.y = y; });
}
// SDL gives finger positions as fractions of the window, not pixels: (0.25, 0.5) in a 960 × 640
// window is (240, 320).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    return event(type, [&](SDL_Event& e) { e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y; });
}
SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
    return event(down ? SDL_KEYDOWN : SDL_KEYUP, [&](SDL_Event& e) { e.key.keysym.sym = k, e.key.repeat = repeat; });
}

// Window and view have the same size, so the scale is 1 without bars and mapping just flips y:
// window y 40 becomes 640 - 40 = 600.
const Letterbox kBox = fitLetterbox(960, 640, 960, 640);

TEST(InputMapper, LeftMouseButtonIsTouchZero) {
    Input in;
    InputMapper m(true);
    m.handle(mouseButton(true, 100, 40), in, kBox, 960, 640);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, (Vec2{100, 600}));
    EXPECT_TRUE(in.pointerDown);
    // Closing the frame between events matters: a motion in the same frame as the press would be
    // held back and the phase would still read Began.
    in.endFrame();
    m.handle(mouseMotion(200, 140), in, kBox, 960, 640);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointerPosition, (Vec2{200, 500}));
    in.endFrame();
    m.handle(mouseButton(false, 210, 140), in, kBox, 960, 640);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(in.pointerDown);
    // An ended touch stays readable for the frame in which it ended; endFrame then drops it.
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputMapper, AClickWithinOneFrameIsSeenBegunForAFrameThenEnded) {
    struct {
        const char* what;
        SDL_Event down, up;
    } cases[] = {
        {"mouse", mouseButton(true, 100, 40), mouseButton(false, 100, 40)},
        {"finger", finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f), finger(SDL_FINGERUP, 3, 0.25f, 0.5f)},
    };
    for (auto& c : cases) {
        Input in;
        InputMapper m(true);
        m.handle(c.down, in, kBox, 960, 640);
        m.handle(c.up, in, kBox, 960, 640);
        ASSERT_EQ(in.touchCount(), 1) << c.what;
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Began) << c.what << ": the frame sees the touch begin";
        EXPECT_TRUE(in.pointerDown) << c.what;
        in.endFrame();
        // The release was held back while the touch was new. It is delivered here, after endFrame,
        // so the game gets one frame with Began and one with Ended instead of missing the click.
        m.afterFrame(in);
        ASSERT_EQ(in.touchCount(), 1) << c.what;
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended) << c.what << ": and the next one sees it end";
        EXPECT_FALSE(in.pointerDown) << c.what;
        in.endFrame();
        m.afterFrame(in);
        EXPECT_EQ(in.touchCount(), 0) << c.what;
    }
}

TEST(InputMapper, ATouchThatLandsAndSlidesWithinOneFrameIsPressedWhereItLanded) {
    struct {
        const char* what;
        SDL_Event down, move;
    } cases[] = {
        {"mouse", mouseButton(true, 100, 40), mouseMotion(160, 40)},
        {"finger", finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)},
    };
    for (auto& c : cases) {
        Input in;
        InputMapper m(true);
        m.handle(c.down, in, kBox, 960, 640);
        // Kept as a copy, since the touch's own position changes once the slide is let through.
        Vec2 landed = in.touch(0).position;
        m.handle(c.move, in, kBox, 960, 640);
        ASSERT_EQ(in.touchCount(), 1) << c.what;
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Began) << c.what;
        EXPECT_EQ(in.touch(0).position, landed) << c.what << ": the press is where the finger landed";
        EXPECT_EQ(in.pointerPosition, landed) << c.what;
        in.endFrame();
        m.afterFrame(in);
        EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved) << c.what << ": the next frame sees the slide";
        EXPECT_NE(in.touch(0).position, landed) << c.what;
    }
}

// With `false` the mouse makes no touches, yet the pointer still follows it: window y 20 is screen
// y 640 - 20 = 620.
TEST(InputMapper, WithoutMouseTouchTheMouseOnlyMovesAndPressesThePointer) {
    Input in;
    InputMapper m(false);
    m.handle(mouseMotion(10, 20), in, kBox, 960, 640);
    m.handle(mouseButton(true, 10, 20), in, kBox, 960, 640);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_EQ(in.pointerPosition, (Vec2{10, 620}));
    m.handle(mouseButton(false, 10, 20), in, kBox, 960, 640);
    EXPECT_FALSE(in.pointerDown);
}

TEST(InputMapper, FingersCountOnceAndTheirMouseCopiesAreIgnored) {
    Input in;
    InputMapper m(true);
    m.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), in, kBox, 960, 640);
    // These two stand for the mouse events SDL can send alongside a finger. Counting them would
    // add a second touch for the same finger and shift the pointer to x 490.
    m.handle(mouseButton(true, 480, 320, SDL_TOUCH_MOUSEID), in, kBox, 960, 640);
    m.handle(mouseMotion(490, 320, SDL_TOUCH_MOUSEID), in, kBox, 960, 640);
    m.handle(finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f), in, kBox, 960, 640);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).fingerId, 0);
    EXPECT_EQ(in.touch(0).position, (Vec2{480, 320}));
    // The game sees small ids handed out by the mapper, not SDL's 77 and 99.
    EXPECT_EQ(in.touch(1).fingerId, 1);
    EXPECT_EQ(in.touch(1).position, (Vec2{240, 160}));
    in.endFrame();
    m.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f), in, kBox, 960, 640);
    in.endFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // A new finger takes the lowest free id, so the first finger down again drives the pointer.
    m.handle(finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f), in, kBox, 960, 640);
    ASSERT_EQ(in.touchCount(), 2);
    // The new touch sits at index 1, behind the finger still down, yet has id 0. List position and
    // finger id are separate things.
    EXPECT_EQ(in.touch(1).fingerId, 0);
}

TEST(InputMapper, KeysFeedTheGameByName) {
    // The back key shares a name with Escape, so game code handles both alike. A key without a
    // name in the game gives an empty string.
    struct { SDL_Keycode key; const char* name; } cases[] = {
        {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_LEFT, "Left"},
        {SDLK_RIGHT, "Right"}, {SDLK_UP, "Up"}, {SDLK_DOWN, "Down"}, {SDLK_a, "A"}, {SDLK_d, "D"},
        {SDLK_w, "W"}, {SDLK_s, "S"}, {SDLK_q, ""}, {SDLK_F11, ""}};
    for (auto& c : cases) EXPECT_EQ(keyName(c.key), c.name) << c.name;

    Input in;
    InputMapper m(true);
    m.handle(key(true, SDLK_LEFT), in, kBox, 960, 640);
    EXPECT_TRUE(in.getKeyDown("Left"));
    EXPECT_EQ(in.getAxis("Horizontal"), -1);
    // This ends the frame in which the key counts as newly pressed; the key itself stays held, so
    // the repeat below must not raise getKeyDown again.
    in.endFrame();
    m.handle(key(true, SDLK_LEFT, true), in, kBox, 960, 640);  // auto-repeat is no new press
    EXPECT_FALSE(in.getKeyDown("Left"));
    m.handle(key(false, SDLK_LEFT), in, kBox, 960, 640);
    EXPECT_TRUE(in.getKeyUp("Left"));
    EXPECT_EQ(in.getAxis("Horizontal"), 0);
}

TEST(InputMapper, LosingFocusLetsGoOfEverything) {
    Input in;
    InputMapper m(true);
    m.handle(mouseButton(true, 100, 100), in, kBox, 960, 640);
    m.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), in, kBox, 960, 640);
    m.handle(key(true, SDLK_SPACE), in, kBox, 960, 640);
    in.endFrame();
    // Releasing marks touches as Ended instead of erasing them, so the game still has a frame in
    // which to react; the endFrame below removes them.
    m.releaseAll(in);
    EXPECT_FALSE(in.pointerDown);
    EXPECT_FALSE(in.getKey("Space"));
    for (auto& t : in.touches) EXPECT_EQ(t.phase, TouchPhase::Ended);
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace tc::sdl::test
