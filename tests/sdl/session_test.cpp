/*
 * Feeds hand-made SDL events and fixed time steps to a Session and reads the effect from its
 * World: clock, sound, keys and touches. The window size goes in with each event, and handle
 * returns an action for its caller to carry out, while step is what moves game time. The last
 * cases cover how a window is sized, how its placement is remembered and which web addresses are
 * refused; these need no Session.
 */
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/frontend.h"
#include "platform/sdl/session.h"
#include "platform/world.h"

namespace tc::sdl::test {

// The event starts zeroed, so the fields a test does not set read as 0 rather than as leftovers
// from the stack.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event keyDown(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

TEST(Session, LosingFocusStopsGameTimeAndSoundUntilItComesBack) {
    World world;
    Session session(world, true);
    session.step(1.0 / 60);
    const float before = world.time();
    session.handle(keyDown(SDLK_SPACE), 960, 640);
    ASSERT_TRUE(world.input().getKey("Space"));

    session.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 960, 640);
    EXPECT_TRUE(session.paused());
    EXPECT_TRUE(world.audio().allPaused());
    EXPECT_FALSE(world.input().getKey("Space"));  // no key stays stuck while away
    // Thirty steps make half a second of real time. None of it may reach the world's clock, which
    // is why the comparison below is exact.
    for (int i = 0; i < 30; ++i) session.step(1.0 / 60);
    EXPECT_EQ(world.time(), before);

    EXPECT_EQ(session.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 960, 640), Session::Action::Redraw);
    EXPECT_FALSE(session.paused());
    EXPECT_FALSE(world.audio().allPaused());
    session.step(0.5);
    EXPECT_FLOAT_EQ(world.time(), before + 0.1f);  // a long stall counts as a tenth of a second
}

TEST(Session, WindowEventsBecomeActions) {
    // One session takes the rows in order with no step between them, so the Escape press in the
    // last row still counts as a fresh key-down when it is checked after the loop. The held F11
    // row differs from the plain one by the repeat flag alone: without that check, holding the key
    // would keep toggling.
    struct {
        const char* name;
        SDL_Event event;
        Session::Action action;
    } cases[] = {
        {"quit", [] { SDL_Event e{}; e.type = SDL_QUIT; return e; }(), Session::Action::Quit},
        {"F11", keyDown(SDLK_F11), Session::Action::ToggleFullScreen},
        {"F11 held", keyDown(SDLK_F11, true), Session::Action::None},
        {"uncovered", windowEvent(SDL_WINDOWEVENT_EXPOSED), Session::Action::Redraw},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Session::Action::Redraw},
        {"Escape", keyDown(SDLK_ESCAPE), Session::Action::None},
    };
    World world;
    Session session(world, true);
    for (auto& c : cases) EXPECT_EQ(session.handle(c.event, 960, 640), c.action) << c.name;
    EXPECT_TRUE(world.input().getKeyDown("Escape"));  // the back key reaches the game
}

TEST(Session, MinimizedWindowsAreNotDrawnUntilRestored) {
    World world;
    Session session(world, true);
    session.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), 960, 640);
    EXPECT_TRUE(session.minimized());
    EXPECT_EQ(session.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), 960, 640), Session::Action::Redraw);
    EXPECT_FALSE(session.minimized());
}

TEST(Session, MouseMapsThroughTheCurrentReferenceView) {
    World world;
    world.screen().setResolution(640, 960, true);  // a portrait game in a landscape window
    Session session(world, true);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Halfway across the 960 pixel window is halfway across the 640 unit view, so x becomes 320.
    // Window y grows downwards and view y upwards, so the bottom edge at 640 becomes 0.
    e.button.x = 480;
    e.button.y = 640;
    session.handle(e, 960, 640);
    ASSERT_EQ(world.input().touchCount(), 1);
    EXPECT_NEAR(world.input().touch(0).position.x, 320, 1e-3);
    EXPECT_NEAR(world.input().touch(0).position.y, 0, 1e-3);
}

TEST(WindowSize, FollowsTheReferenceViewAndFitsTheDesktop) {
    struct {
        // On 1920 x 900 the height limit is 0.95 * 900 = 855, and 640 * 855 / 960 gives a width of
        // 570. On 800 x 600 the width limit is 0.95 * 800 = 760, and 640 * 760 / 960 = 506.67 is
        // cut to 506. A usable size of 0 sets no limit.
        int refW, refH, usableW, usableH, w, h;
    } cases[] = {
        {960, 640, 1920, 1080, 960, 640},  // fits as it is
        {640, 960, 1920, 1080, 640, 960},  // portrait, fits too
        {640, 960, 1920, 900, 570, 855},   // portrait on a low screen: 95 % of its height
        {960, 640, 0, 0, 960, 640},        // desktop unknown
        {960, 640, 800, 600, 760, 506},    // small screen: width decides
    };
    for (auto& c : cases) {
        SDL_Point p = windowSizeFor(c.refW, c.refH, c.usableW, c.usableH);
        EXPECT_EQ(p.x, c.w) << c.refW << "x" << c.refH << " on " << c.usableW << "x" << c.usableH;
        EXPECT_EQ(p.y, c.h) << c.refW << "x" << c.refH << " on " << c.usableW << "x" << c.usableH;
    }
}

// The player's window survives the game's screen requests: only a change of orientation moves
// it, and landscape comes back as the player left it, not at the fitted 960 x 640.
TEST(WindowShape, APortraitGameGivesThePlayersWindowBack) {
    using P = WindowShape::Placement;
    const P players{100, 50, 1200, 800}, portraitFit{400, 40, 600, 900}, landscapeFit{300, 200, 960, 640};
    WindowShape shape;
    // A placement observed while the game is in landscape is the one a later return from portrait
    // brings back.
    shape.observe(players);
    EXPECT_FALSE(shape.request(960, 640, landscapeFit)) << "a scene's landscape request leaves the window";
    EXPECT_EQ(shape.request(640, 960, portraitFit), portraitFit);
    // The window now sits at the portrait fit. This report must not replace the remembered 1200 x
    // 800, or the return to landscape would yield 600 x 900.
    shape.observe(portraitFit);
    EXPECT_FALSE(shape.request(640, 960, portraitFit)) << "still portrait: no change";
    EXPECT_EQ(shape.request(960, 640, landscapeFit), players);
    // Resized again by the player, then another portrait game: that newer size comes back.
    const P resized{0, 0, 1000, 700};
    shape.observe(resized);
    shape.request(640, 960, portraitFit);
    shape.observe(portraitFit);
    EXPECT_EQ(shape.request(960, 640, landscapeFit), resized);
}

TEST(WebAddress, OnlyHttpAndHttpsLeaveTheGame) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", "", "ftp://example.org"}) {
        // The log is emptied for each address, so the count of one line belongs to this refusal
        // and not to earlier ones.
        log::clear();
        EXPECT_FALSE(openWebAddress(url)) << url;
        ASSERT_EQ(log::lines().size(), 1u) << url;
        EXPECT_TRUE(log::lines()[0].error);
    }
}

}  // namespace tc::sdl::test
