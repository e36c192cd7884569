#pragma once
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace tc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

enum class RuntimePlatform { Desktop, Phone };

// A change a front end made to the input, as it made it (a recorded session replays these).
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };
    Kind kind = Kind::TouchDown;
    int finger = 0;
    Vec2 position;
    std::string key;
};

// The input state of the current frame, filled by the front end (or a play script) before each step.
class Input {
public:
    // Touches of this frame. The front end adds and updates them; `endFrame` retires ended ones.
    std::vector<Touch> touches;
    int touchCount() const { return int(touches.size()); }
    const Touch& touch(int i) const { return touches.at(size_t(i)); }

    Vec2 pointerPosition;  // screen pixels
    bool pointerDown = false;  // the primary pointer (touch 0 or the left mouse button) is held

    bool getKey(const std::string& key) const { return held_.count(key) > 0; }
    bool getKeyDown(const std::string& key) const { return downThisFrame_.count(key) > 0; }
    bool getKeyUp(const std::string& key) const { return upThisFrame_.count(key) > 0; }
    bool anyKeyHeld() const { return !held_.empty(); }
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);

    // "Horizontal" is −1..1: arrows / A–D, or a value a script sets.
    float getAxis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axisOverride_[name] = value; }
    void clearAxis(const std::string& name) { axisOverride_.erase(name); }

    RuntimePlatform platform = RuntimePlatform::Desktop;
    // The phone's back key went down this frame (desktop runs never go back through Escape).
    bool backKeyDown() const { return platform == RuntimePlatform::Phone && getKeyDown("Escape"); }

    // Touch helpers for front ends and scripts: one finger's life over frames.
    void touchBegin(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchEnd(int id, Vec2 p);

    // Told of every touch and key call that changes the input (held keys pressed again, keys
    // released that were not held, are not changes).
    std::function<void(const InputEvent&)> onEvent;

    // Called by the world after a frame: ended touches go, moved ones become stationary, key edges clear.
    void endFrame();

private:
    std::set<std::string> held_, downThisFrame_, upThisFrame_;
    std::unordered_map<std::string, float> axisOverride_;
};

}  // namespace tc
