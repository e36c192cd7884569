#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"

namespace tc {

struct AudioClip;

// One thing a child can do next: drag one of `items` onto `targets`, or tap one of `items`.
struct HintStep {
    bool drag = false;
    std::vector<Ref<Object>> items;    // any of them does; the hand shows them in turn
    std::vector<Ref<Object>> targets;  // drag steps: the first active one is shown
    Ref<Object> until;                 // once this is active the step is done, even if its items stay
    bool matchPicture = false;         // drag each item to the target showing the same picture
};

// What the hint shows at the moment: an item and, for a drag, its target.
struct HintGesture {
    Object* item = nullptr;
    Object* target = nullptr;  // null: a tap on `item`
    explicit operator bool() const { return item != nullptr; }
};

class ContentResolver;
class hint;
// The "steps" list as content writes it, and its references remapped in a clone (hint_steps.cpp).
std::string parseHintSteps(hint& h, const nlohmann::json& j, ContentResolver& r);
void remapHintSteps(std::vector<HintStep>& steps, const std::function<Object*(Object*)>& map);

// The "never lost" hand. A level lists its steps in order; the first step whose item is shown and
// still usable is the next thing to do. After `idle` seconds without progress (a touch, or a step
// opening), the hand shows it: it slides from the item to its target, or presses the button, with
// a soft cue. It hides while a finger is down and starts over when the step changes.
class hint : public Component {
public:
    TC_COMPONENT(hint)
    TC_FIELD(Ref<Object>, hand);               // the hand picture, placed last under the canvas
    TC_FIELD(float, idle) = 4;                 // seconds without progress before the hand shows
    TC_FIELD(Vec2, fingertip){0, 40};          // from the hand's centre to its fingertip, in reference pixels
    TC_FIELD(AudioClip*, cue) = nullptr;       // played on this object's AudioSource as a gesture starts
    // The level's own pointing pictures: they fade out while the hand shows, so that a child
    // never sees two hands pointing at once. Their rules still show and hide them as before.
    TC_FIELD(std::vector<Ref<Object>>, pointers);
    TC_CUSTOM_FIELD(std::vector<HintStep>, steps, parseHintSteps, remapHintSteps);

    void start() override;
    void update() override;

    // The next thing to do, whether or not the hand is showing yet.
    HintGesture current() const;
    // What the hand shows right now (empty while it is hidden).
    HintGesture showing() const { return visible_ ? shown_ : HintGesture{}; }

    // Step tests, shared with the play runner's check.
    static bool usableForDrag(const Object* item);
    static bool usableForTap(const Object* item);

private:
    void hideHand();
    void quietPointers(bool quiet);
    void place(Vec3 fingertipAt, float press, float alpha);
    void animate(float t);

    HintGesture shown_;
    int stepIndex_ = -1;
    int turn_ = 0;         // which of a step's items the hand shows; moves on each gesture
    float quietSince_ = 0; // game time of the last progress
    int gestures_ = 0;     // since the hand appeared, for the cue
    int startedGesture_ = -1;
    bool visible_ = false;
    Vec2 handScale_{1, 1};
    bool pointersQuiet_ = false;
    std::vector<float> pointerAlpha_;  // each pointer's own alpha while the hand hides it
};

}  // namespace tc
