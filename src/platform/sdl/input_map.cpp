#include "platform/sdl/input_map.h"

#include <vector>

namespace tc::sdl {

std::string keyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_a: return "A";
        case SDLK_d: return "D";
        case SDLK_w: return "W";
        case SDLK_s: return "S";
        default: return {};
    }
}

int InputMapper::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = (mouseIsTouch_ && mouseDown_ && id == 0) || endsHeld_.count(id);
        for (auto& [f, t] : fingers_) used = used || t == id;
        if (!used) return id;
    }
}

void InputMapper::handle(const SDL_Event& e, Input& in, const Letterbox& box, int windowWidth, int windowHeight) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers come as finger events too; their mouse copies would count them twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            Vec2 p = windowToScreen(box, {float(e.button.x), float(e.button.y)});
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
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p = windowToScreen(box, {float(e.motion.x), float(e.motion.y)});
            lastPointer_ = p;
            if (mouseIsTouch_ && mouseDown_) moveTouch(in, 0, p);
            else if (fingers_.empty()) in.pointerPosition = p;
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = windowToScreen(box, {e.tfinger.x * float(windowWidth), e.tfinger.y * float(windowHeight)});
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return;
                int id = freeTouchId();
                fingers_[e.tfinger.fingerId] = id;
                in.touchBegin(id, p);
            } else if (it != fingers_.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    moveTouch(in, it->second, p);
                } else {
                    endTouch(in, it->second, p);
                    fingers_.erase(it);
                }
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            std::string name = keyName(e.key.keysym.sym);
            if (name.empty()) return;
            if (e.type == SDL_KEYDOWN) in.keyDown(name);
            else in.keyUp(name);
            return;
        }
        default: return;
    }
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

void InputMapper::moveTouch(Input& in, int id, Vec2 p) {
    if (begunThisFrame(in, id)) movesHeld_[id] = p;
    else in.touchMove(id, p);
}

void InputMapper::afterFrame(Input& in) {
    // A touch that also ended is left where it ended; its slide on the way is no longer news.
    for (auto& [id, p] : movesHeld_)
        if (!endsHeld_.count(id)) in.touchMove(id, p);
    movesHeld_.clear();
    for (auto& [id, p] : endsHeld_) in.touchEnd(id, p);
    endsHeld_.clear();
}

void InputMapper::releaseAll(Input& in) {
    afterFrame(in);
    for (auto& [f, id] : fingers_) {
        for (auto& t : in.touches)
            if (t.fingerId == id) in.touchEnd(id, t.position);
    }
    fingers_.clear();
    if (mouseDown_) {
        if (mouseIsTouch_) in.touchEnd(0, lastPointer_);
        else in.pointerDown = false;
        mouseDown_ = false;
    }
    for (const char* k : {"Escape", "Space", "Left", "Right", "Up", "Down", "A", "D", "W", "S"}) in.keyUp(k);
}

}  // namespace tc::sdl
