// SDL events -> the game's input model: the left mouse button as finger 0, real fingers, keys.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "platform/input.h"
#include "platform/sdl/letterbox.h"

namespace tc::sdl {

// The name the game uses for a key ("Escape", "Space", "Left", "A", …); empty for other keys.
// Android's back button is the back key, "Escape".
std::string keyName(SDL_Keycode key);

class InputMapper {
public:
    // mouseIsTouch: the left button is finger 0; otherwise it only moves and presses the pointer.
    explicit InputMapper(bool mouseIsTouch) : mouseIsTouch_(mouseIsTouch) {}

    // `box` maps window coordinates (the ones mouse events use) to the game's screen;
    // finger events arrive normalised and are scaled by the window size first.
    void handle(const SDL_Event& e, Input& in, const Letterbox& box, int windowWidth, int windowHeight);

    // Lets go of every held key, button and finger (the window lost focus).
    void releaseAll(Input& in);

    // After each frame: a touch that began and ended before any frame saw it was shown that
    // frame as begun, and ends now. A quick click is a tap for every reader of touches, not only
    // for those that look at the release.
    void afterFrame(Input& in);

private:
    void mouseButton(const SDL_MouseButtonEvent& e, Input& in, const Letterbox& box);
    void mouseMotion(const SDL_MouseMotionEvent& e, Input& in, const Letterbox& box);
    // `p`: where the finger is on the game's screen.
    void finger(const SDL_TouchFingerEvent& e, Vec2 p, Input& in);
    void key(const SDL_KeyboardEvent& e, Input& in);
    int freeTouchId() const;
    // Ends the touch now, or after the next frame when no frame has seen it begin.
    void endTouch(Input& in, int id, Vec2 p);
    // Moves the touch now, or after the next frame when no frame has seen it begin: a finger that
    // lands and slides within one frame is pressed where it landed, not where it slid to.
    void moveTouch(Input& in, int id, Vec2 p);

    bool mouseIsTouch_;
    bool mouseDown_ = false;
    Vec2 lastPointer_;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> the game's touch id
    std::map<int, Vec2> endsHeld_;         // touch id -> where it ended, until a frame saw it begin
    std::map<int, Vec2> movesHeld_;        // touch id -> where it moved, until a frame saw it begin
};

}  // namespace tc::sdl
