#pragma once
#include "platform/math.h"

namespace tc {

class World;
class Object;
class Component;
class Button;
class Input;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // screen pixels
    Vec3 worldPosition;  // through the main camera
    Object* pressed = nullptr;
};

// Turns the primary pointer into presses, clicks and drags on UI objects.
class EventSystem {
public:
    explicit EventSystem(World& w) : world_(w) {}
    Object* currentSelected() const { return selected_; }
    void setSelected(Object* o) { selected_ = o; }
    // The topmost active UI element that takes pointer input under a screen point.
    Object* raycastUI(Vec2 screen) const;
    // Whether a finger on `o`'s screen position would press `o` itself (nothing covers it).
    bool reaches(const Object& o) const;
    void process();  // once a frame, from the world
    void forget(Object& o);  // an object is going away
    bool dragging() const { return dragTarget_ != nullptr; }

private:
    PointerEvent pointerEventAt(Vec2 screen) const;
    bool tappedWithinFrame(const Input& in) const;
    // Whether the pointer at `screen` is over `handler` itself (nothing else takes the pointer there).
    bool pointerOverHandler(Vec2 screen, const Object& handler) const;
    void press(PointerEvent& e);
    void move(PointerEvent& e);
    void release(PointerEvent& e);
    // Lets go of what the last press reached (a drag in progress ends apart).
    void forgetPress();
    void endDrag(const PointerEvent& e);
    void releaseOnHandler(const PointerEvent& e);
    void answerLockedTap(Vec2 screen);
    // A drag whose handler went inactive or was switched off ends without a word.
    void dropUnusableDrag();

    World& world_;
    Object* selected_ = nullptr;
    Object* pressed_ = nullptr;       // the object hit when the pointer went down
    Object* pressHandler_ = nullptr;  // the button or pointer handler that got the press
    Button* lockedButton_ = nullptr;  // a switched-off button under the press
    Component* dragTarget_ = nullptr;
    Component* dragCandidate_ = nullptr;
    bool wasDown_ = false;
    bool moved_ = false;
    Vec2 lastPos_;  // where the pointer was when last seen down
};

}  // namespace tc
