/*
 * Turns key and touch calls into state that game code can poll during a frame. Key calls maintain
 * a held set and two edge sets; touch calls maintain the touch list and mirror finger 0 into the
 * pointer. endFrame must run after the frame's readers, because it drops the key edges and the
 * finished touches.
 */
#include "platform/input.h"

#include <algorithm>

namespace tc {

float Input::getAxis(const std::string& name) const {
    // A set value beats the keys until clearAxis, and is clamped on reading: 3 reads as 1.
    if (auto it = axisOverride_.find(name); it != axisOverride_.end()) return std::clamp(it->second, -1.0f, 1.0f);
    // Either key of a pair pulls its way; both ways at once cancel out.
    auto pull = [&](const char* minus, const char* minusToo, const char* plus, const char* plusToo) {
        float v = 0;
        if (getKey(minus) || getKey(minusToo)) v -= 1;
        if (getKey(plus) || getKey(plusToo)) v += 1;
        return v;
    };
    if (name == "Horizontal") return pull("Left", "A", "Right", "D");
    if (name == "Vertical") return pull("Down", "S", "Up", "W");
    return 0;
}

void Input::keyDown(const std::string& key) {
    // Key repeat stops here, so a held key gives one edge and one event.
    if (held_.count(key)) return;
    downThisFrame_.insert(key);
    held_.insert(key);
    if (onEvent) onEvent({InputEvent::Kind::KeyDown, 0, {}, key});
}

void Input::keyUp(const std::string& key) {
    if (!held_.erase(key)) return;
    upThisFrame_.insert(key);
    if (onEvent) onEvent({InputEvent::Kind::KeyUp, 0, {}, key});
}

void Input::touchBegin(int id, Vec2 p) {
    // Touch listeners run before the state changes; key listeners run after it.
    if (onEvent) onEvent({InputEvent::Kind::TouchDown, id, p, {}});
    for (auto& t : touches)
        if (t.fingerId == id) { t.position = p; t.phase = TouchPhase::Began; return; }
    touches.push_back({id, p, TouchPhase::Began});
    if (id == 0) { pointerPosition = p; pointerDown = true; }
}

void Input::touchMove(int id, Vec2 p) {
    if (onEvent) onEvent({InputEvent::Kind::TouchMove, id, p, {}});
    for (auto& t : touches)
        if (t.fingerId == id) {
            // A touch that starts and moves within one frame stays Began, so pollers don't miss
            // the start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            t.position = p;
        }
    if (id == 0) pointerPosition = p;
}

void Input::touchEnd(int id, Vec2 p) {
    if (onEvent) onEvent({InputEvent::Kind::TouchUp, id, p, {}});
    for (auto& t : touches)
        if (t.fingerId == id) { t.position = p; t.phase = TouchPhase::Ended; }
    if (id == 0) { pointerPosition = p; pointerDown = false; }
}

void Input::endFrame() {
    // Removal must precede the loop below, which would turn Ended into Stationary and keep the
    // touch.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                  touches.end());
    for (auto& t : touches) t.phase = TouchPhase::Stationary;
    downThisFrame_.clear();
    upThisFrame_.clear();
}

}  // namespace tc
