// The window's dealings with the world between frames: events in, focus, pause, frame steps.
// Kept apart from the window itself so it can be driven without a display.
#pragma once
#include <SDL.h>

#include <functional>
#include <optional>

#include "platform/sdl/input_map.h"

namespace tc {
class World;
}

namespace tc::sdl {

class Session {
public:
    Session(World& world, bool mouseIsTouch);

    enum class Action { None, Quit, ToggleFullScreen, Redraw };
    // Window events, keys, mouse and fingers. `windowWidth`/`windowHeight` are the window's size in
    // the units mouse events use.
    Action handle(const SDL_Event& e, int windowWidth, int windowHeight);
    // The same for the events of `window`, at its size now.
    Action handle(const SDL_Event& e, SDL_Window* window);

    // One frame of `realSeconds`. Game time stands still while the window has no focus, and a
    // long stall (a dragged window, a breakpoint) counts as a tenth of a second at most.
    void step(double realSeconds);

    // Recording: from now on every frame is exactly 1/60 s of game time whatever the clock says,
    // no frame runs while paused, and each frame runs between `before` and `after`, so a script
    // of the same inputs at the same frames replays it exactly.
    void recordFrames(std::function<void()> before, std::function<void()> after);

    bool paused() const { return paused_; }
    bool minimized() const { return minimized_; }

private:
    void setPaused(bool on);

    World& world_;
    InputMapper mapper_;
    bool paused_ = false;
    bool minimized_ = false;
    bool fixedFrames_ = false;
    std::function<void()> beforeFrame_, afterFrame_;
};

// The window size for a reference view: the view itself, shrunk (aspect kept) to fit 95 % of
// the usable desktop when that is smaller. A usable area of 0 × 0 means unknown.
SDL_Point windowSizeFor(int referenceWidth, int referenceHeight, int usableWidth, int usableHeight);

// What the game's screen requests do to the window. The player's own window wins: a request that
// keeps the orientation (every scene asks for 960 × 640 at its start) leaves the window alone; a
// portrait mini-game gets a portrait window fitted to the display; and landscape comes back with
// the size and place the player's window had before the portrait game.
class WindowShape {
public:
    struct Placement {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Placement&) const = default;
    };
    // Where the window is now, as the player left it.
    void observe(Placement now);
    // The game asked for a referenceWidth × referenceHeight view; `fitted` is that view fitted to
    // the display. The placement to give the window, or nothing to leave it as it is.
    std::optional<Placement> request(int referenceWidth, int referenceHeight, Placement fitted);

private:
    bool portrait_ = false;
    std::optional<Placement> current_, landscape_;
};

}  // namespace tc::sdl
