/*
 * Turns SDL mouse, finger and key events into touches, a pointer and named keys on Input. handle
 * converts window positions to screen positions and passes each event on by its kind. A touch that
 * began in the current frame has its later moves and its end held back, so the frame still sees it
 * begin; afterFrame must then run to deliver them. releaseAll lets go of whatever is still down.
 */
#include "platform/sdl/input_map.h"

#include <vector>

namespace tc::sdl {

namespace {

// The keys the game reads, by the names it reads them by.
struct NamedKey {
    SDL_Keycode key;
    const char* name;
};
constexpr NamedKey kGameKeys[] = {
    {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_UP, "Up"},          {SDLK_DOWN, "Down"},   {SDLK_a, "A"},
    {SDLK_d, "D"},           {SDLK_w, "W"},            {SDLK_s, "S"},
};

}  // namespace

std::string keyName(SDL_Keycode key) {
    for (const NamedKey& k : kGameKeys)
        if (k.key == key) return k.name;
    return {};
}

// Tries ids upwards from 0 and gives the first free one: with the mouse pressed as touch 0 and a
// finger on 1, the next finger gets 2.
int InputMapper::freeTouchId() const {
    for (int id = 0;; ++id) {
        // An id whose end is still held stays taken, or that late end would hit the new finger's
        // touch.
        bool used = (mouseIsTouch_ && mouseDown_ && id == 0) || endsHeld_.count(id);
        for (auto& [f, t] : fingers_) used = used || t == id;
        if (!used) return id;
    }
}

void InputMapper::handle(const SDL_Event& e, Input& in, const Letterbox& box, int windowWidth, int windowHeight) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return mouseButton(e.button, in, box);
        case SDL_MOUSEMOTION: return mouseMotion(e.motion, in, box);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across 800 pixels is 400.
            Vec2 p = windowToScreen(box, {e.tfinger.x * float(windowWidth), e.tfinger.y * float(windowHeight)});
            return finger(e.tfinger, p, in);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return key(e.key, in);
        default: return;
    }
}

void InputMapper::mouseButton(const SDL_MouseButtonEvent& e, Input& in, const Letterbox& box) {
    // Fingers come as finger events too; their mouse copies would count them twice.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    Vec2 p = windowToScreen(box, {float(e.x), float(e.y)});
    lastPointer_ = p;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (!mouseIsTouch_) {
        in.pointerPosition = p;
        in.pointerDown = down;
    } else if (down && !mouseDown_) {
        endsHeld_.erase(0);  // pressed again within the frame: still down
        movesHeld_.erase(0);
        in.touchBegin(0, p);
    } else if (!down && mouseDown_) {
        endTouch(in, 0, p);
    }
    mouseDown_ = down;
}

void InputMapper::mouseMotion(const SDL_MouseMotionEvent& e, Input& in, const Letterbox& box) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    Vec2 p = windowToScreen(box, {float(e.x), float(e.y)});
    lastPointer_ = p;
    // Outside a mouse touch, motion moves the pointer only while no finger is down.
    if (mouseIsTouch_ && mouseDown_) moveTouch(in, 0, p);
    else if (fingers_.empty()) in.pointerPosition = p;
}

// A second down for a known finger is ignored, as is a move or lift for an unknown one, such as a
// lift that comes after releaseAll.
void InputMapper::finger(const SDL_TouchFingerEvent& e, Vec2 p, Input& in) {
    auto it = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        int id = freeTouchId();
        fingers_[e.fingerId] = id;
        in.touchBegin(id, p);
    } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
            moveTouch(in, it->second, p);
        } else {
            endTouch(in, it->second, p);
            fingers_.erase(it);
        }
    }
}

void InputMapper::key(const SDL_KeyboardEvent& e, Input& in) {
    if (e.repeat) return;
    std::string name = keyName(e.keysym.sym);
    if (name.empty()) return;
    if (e.type == SDL_KEYDOWN) in.keyDown(name);
    else in.keyUp(name);
}

namespace {
bool begunThisFrame(const Input& in, int id) {
    for (auto& t : in.touches)
        if (t.fingerId == id && t.phase == TouchPhase::Began) return true;
    return false;
}
}  // namespace

void InputMapper::endTouch(Input& in, int id, Vec2 p) {
    if (begunThisFrame(in, id)) endsHeld_[id] = p;
    else in.touchEnd(id, p);
}

// Only the latest held position is kept, so several slides within that frame become one move.
void InputMapper::moveTouch(Input& in, int id, Vec2 p) {
    if (begunThisFrame(in, id)) movesHeld_[id] = p;
    else in.touchMove(id, p);
}

// A press at x 10, a slide to 30 and a lift at 40 within one frame give a begin at 10, then just
// an end at 40.
void InputMapper::afterFrame(Input& in) {
    // A touch that also ended is left where it ended; its slide on the way is no longer news.
    for (auto& [id, p] : movesHeld_)
        if (!endsHeld_.count(id)) in.touchMove(id, p);
    movesHeld_.clear();
    for (auto& [id, p] : endsHeld_) in.touchEnd(id, p);
    endsHeld_.clear();
}

void InputMapper::releaseAll(Input& in) {
    // Held ends go out first, so none is left over for a later frame.
    afterFrame(in);
    for (auto& [f, id] : fingers_) {
        // No event brings a position here, so a finger's touch ends where it last was.
        for (auto& t : in.touches)
            if (t.fingerId == id) in.touchEnd(id, t.position);
    }
    fingers_.clear();
    if (mouseDown_) {
        if (mouseIsTouch_) in.touchEnd(0, lastPointer_);
        else in.pointerDown = false;
        mouseDown_ = false;
    }
    for (const NamedKey& k : kGameKeys) in.keyUp(k.name);
}

}  // namespace tc::sdl
