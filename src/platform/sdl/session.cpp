/*
 * Routes SDL events and frame ticks into the world. Window events change the paused and minimised
 * state or ask the caller for an action; other events reach the input mapper with a letterbox
 * fitted to the window's current size. A step runs the world first, then lets the mapper finish
 * touches it held back for that frame. The window shape keeps the landscape placement across a
 * portrait request, so it must have observed one beforehand to restore it.
 */
#include "platform/sdl/session.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::sdl {

namespace {
constexpr double kLongestStep = 0.1;
}

Session::Session(World& world, bool mouseIsTouch) : world_(world), mapper_(mouseIsTouch) {}

void Session::setPaused(bool on) {
    // A repeated focus event stops here, so audio and input are touched only on a real change.
    if (on == paused_) return;
    paused_ = on;
    world_.audio().pauseAll(on);
    // Releases made while another window has the focus may not arrive, so nothing may stay held.
    if (on) mapper_.releaseAll(world_.input());
}

Session::Action Session::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    switch (e.type) {
        case SDL_QUIT: return Action::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); return Action::None;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); return Action::Redraw;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; return Action::None;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized_ = false; return Action::Redraw;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Redraw;
                default: return Action::None;
            }
        case SDL_KEYDOWN:
            // Only the press is taken; the release of F11 still goes to the mapper.
            if (e.key.keysym.sym == SDLK_F11) return e.key.repeat ? Action::None : Action::ToggleFullScreen;
            break;
        default: break;
    }
    const Screen& s = world_.screen();
    mapper_.handle(e, world_.input(), fitLetterbox(windowWidth, windowHeight, s.width, s.height), windowWidth, windowHeight);
    return Action::None;
}

Session::Action Session::handle(const SDL_Event& e, SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return handle(e, width, height);
}

void Session::step(double realSeconds) {
    if (!fixedFrames_) {
        // A paused world is still stepped, by zero seconds; a stall of 3 s counts as 0.1 s.
        world_.step(paused_ ? 0.0 : std::clamp(realSeconds, 0.0, kLongestStep));
        mapper_.afterFrame(world_.input());
        return;
    }
    if (paused_) return;
    if (beforeFrame_) beforeFrame_();
    world_.step(1.0 / 60.0);
    mapper_.afterFrame(world_.input());
    if (afterFrame_) afterFrame_();
}

void Session::recordFrames(std::function<void()> before, std::function<void()> after) {
    fixedFrames_ = true;
    beforeFrame_ = std::move(before);
    afterFrame_ = std::move(after);
}

void WindowShape::observe(Placement now) { current_ = now; }

std::optional<WindowShape::Placement> WindowShape::request(int referenceWidth, int referenceHeight, Placement fitted) {
    bool portrait = referenceHeight > referenceWidth;
    // The shape starts as landscape, so a first landscape or square request changes nothing.
    if (portrait == portrait_) return std::nullopt;
    portrait_ = portrait;
    if (portrait) {
        landscape_ = current_;
        return fitted;
    }
    if (landscape_) return *landscape_;
    return fitted;
}

SDL_Point windowSizeFor(int referenceWidth, int referenceHeight, int usableWidth, int usableHeight) {
    float w = float(std::max(1, referenceWidth)), h = float(std::max(1, referenceHeight));
    float k = 1;
    // A 960 × 640 view on an 800 × 600 desktop: the factors are about 0.79 and 0.89, and the
    // smaller gives roughly 760 × 506.
    if (usableWidth > 0 && usableHeight > 0) k = std::min({1.0f, 0.95f * float(usableWidth) / w, 0.95f * float(usableHeight) / h});
    return {std::max(1, int(w * k)), std::max(1, int(h * k))};
}

}  // namespace tc::sdl
