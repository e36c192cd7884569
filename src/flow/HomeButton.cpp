#include "flow/HomeButton.h"

#include "platform/events.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

bool pressIfReachable(World& world, Button* button) {
    if (!button || !button->alive() || !button->isActiveAndEnabled() || !button->interactable) return false;
    if (!world.events().reaches(button->object())) return false;
    world.events().setSelected(&button->object());
    button->click();
    return true;
}

Button* firstButtonBelow(Object& o) {
    if (auto* b = o.get<Button>()) return b;
    for (auto& child : o.children())
        if (Button* b = firstButtonBelow(*child)) return b;
    return nullptr;
}

}  // namespace

void HomeButton::update() {
    bool fresh = justEnabled_;
    justEnabled_ = false;
    if (!fresh && world().input().backKeyDown()) goBack();
}

void HomeButton::home() {
    auto calls = onHome;  // leaving the screen may take this component with it
    for (auto& b : calls) invokeBinding(b);
}

bool HomeButton::goBack() {
    // A dialog the screen has already removed takes its close button with it: nothing to close.
    for (auto& close : closeFirst)
        if (pressIfReachable(world(), close.peek())) return true;
    return pressIfReachable(world(), firstButtonBelow(object()));
}

}  // namespace tc
