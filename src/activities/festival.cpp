/*
 * Turns a press on a costume button into one visible costume and adds it to a running count.
 * onButtons looks the selected object's name up in kCostumes, and the matching row's member
 * pointer tells showOnly which look to keep. update polls the count and opens the end panel.
 */
#include "activities/festival.h"

#include <string>

#include "activities/scene_steps.h"

namespace tc {

using namespace steps;

namespace {
struct Costume {
    const char* button;
    Ref<Object> festival::*look;
    bool hidesBaby;
};
// Only the Chinese hat takes the costume-less baby away.
constexpr Costume kCostumes[] = {
    {"chinesehat", &festival::chineseTheme, true},
    {"cowboyhat", &festival::cowboyTheme, false},
    {"halloweenhat", &festival::halloweenTheme, false},
    {"kinghat", &festival::kingTheme, false},
    {"magicalhat", &festival::magicTheme, false},
    {"santahat", &festival::santaTheme, false},
    {"shiphat", &festival::shipTheme, false},
    {"swimmingGlasses", &festival::swimmingTheme, false},
};
}  // namespace

void festival::showOnly(Object* look) {
    for (auto& c : kCostumes) {
        Object* o = this->*c.look;
        if (o == look) show(o);
        else hide(o);
    }
}

void festival::onButtons() {
    const std::string name = selectedName(world());
    for (auto& c : kCostumes)
        if (name == c.button) {
            // Presses are counted, not different costumes: the same hat pressed twice adds two.
            ++count;
            if (c.hidesBaby) hide(baby);
            showOnly(this->*c.look);
        }
    if (name == "box") hideThenShow(box, jewlbox);
}

void festival::update() {
    if (count == kPressesToFinish) show(levelEnd);
}

}  // namespace tc
