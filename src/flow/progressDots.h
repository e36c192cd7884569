#pragma once
#include <string>

#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace tc {

struct AudioClip;

// Shows how far a goal of several taps has come: a row of dots that fill one by one. It reads a
// whole-number field of a level's component (the festival's `count`, playing time's
// `texturecounter`), so the level's code keeps counting and the dots only show it.
class progressDots : public Component {
public:
    TC_COMPONENT(progressDots)
    TC_FIELD(Ref<Object>, source);         // the object with the counting component
    TC_FIELD(std::string, component);      // its type name, "festival"
    TC_FIELD(std::string, field);          // the counter, "count"
    TC_FIELD(Ref<Object>, dots);           // its children are the dots, one per step of the goal
    TC_FIELD(Sprite, full);                // a filled dot
    TC_FIELD(Sprite, empty);               // a dot still to fill
    TC_FIELD(Color, emptyColor){1, 1, 1, 0.35f};
    TC_FIELD(AudioClip*, cue) = nullptr;   // played on this object's AudioSource as a dot fills

    void start() override;
    void update() override;

    // The counter's value now; -1 when the source, its component or the field is missing.
    int value() const;
    // Why `component` and `field` cannot be read, for the content check; empty when they can.
    std::string problem() const;
    TC_CONTENT_CHECK(problem)

private:
    void show(int filled, bool react);
    int shown_ = -1;
};

}  // namespace tc
