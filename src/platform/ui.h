#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/binding.h"
#include "platform/content/limits.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sprite_id.h"

namespace tc {

// A picture reference: "emoji:🍼", "shape:rect", "shape:circle", "shape:rounded" or a file under content/.
struct Sprite {
    SpriteId id;
    Vec2 nativeSize{128, 128};
    bool empty() const { return id.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.id == b.id; }
};

// UI lives under an object with a Canvas. The canvas lies over the camera view in world space:
// its children are placed in reference pixels around the view's centre.
class Canvas : public Component {
public:
    TC_COMPONENT(Canvas)
    TC_FIELD(int, sortingOrder) = 0;  // against sprite renderers
    TC_FIELD(bool, followCamera) = true;
    void lateUpdate() override;  // keeps the canvas over the view
    void awake() override { lateUpdate(); }
    // World units per canvas pixel.
    float pixelsToUnits() const;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// What images and labels share; registered as their base, never on its own.
class Graphic : public Component {
public:
    TC_COMPONENT(Graphic)
    TC_FIELD(Color, color){1, 1, 1, 1};
    TC_FIELD(bool, raycastTarget) = true;  // takes pointer presses
    void setColor(Color c);
    void setAlpha(float a);
    void onEnable() override;
    void onDisable() override;
};

class Image : public Graphic {
public:
    TC_COMPONENT(Image)
    TC_FIELD(Sprite, sprite);
    TC_FIELD(bool, filled) = false;  // draw only fillAmount of the picture
    TC_FIELD(FillMethod, fillMethod, .oneOf({"Horizontal", "Vertical", "Radial360"})) = FillMethod::Horizontal;
    TC_FIELD(int, fillOrigin) = 0;  // 0: left/bottom/top-start, 1: right/top
    TC_FIELD(float, fillAmount) = 1;
    TC_FIELD(bool, preserveAspect) = true;
    void setSprite(const Sprite& s);
    void setFillAmount(float f);
    void setNativeSize();
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
public:
    TC_COMPONENT(Text)
    TC_FIELD(std::string, text);
    TC_FIELD(int, fontSize, .range(0, 1000)) = 32;
    TC_FIELD(TextAlign, alignment, .oneOf({"Left", "Center", "Right"})) = TextAlign::Center;
    TC_FIELD(bool, bold) = false;
    Text() { raycastTarget = false; }
    void setText(const std::string& t);
};

// A pressable button. A click runs its content bindings in order, then its code listeners; the
// button pops, and if nothing it ran made a sound, `quietClickCue` plays. A tap on a locked button
// (switched off or not interactable) runs `onLockedClick` the same way; with none bound it shakes
// and `lockedCue` plays, so no touch goes unanswered.
class Button : public Component {
public:
    TC_COMPONENT(Button)
    TC_FIELD(bool, interactable) = true;
    TC_FIELD(std::vector<Binding>, onClick);
    TC_FIELD(std::vector<Binding>, onLockedClick);
    // A find (a hidden thing found, a costume chosen): the click also bursts sparkles and, when
    // its handlers are silent, plays `findCue` instead of the click.
    TC_FIELD(bool, sparkle) = false;
    // Not what the child is looking for: a tap shakes it with the soft "no", as on a locked
    // button, without it looking locked.
    TC_FIELD(bool, wrongTap) = false;
    std::vector<std::function<void()>> listeners;
    // Set by the game: its usual click cue, its happy find cue and its soft "no" cue.
    static inline std::function<void()> quietClickCue;
    static inline std::function<void()> findCue;
    static inline std::function<void()> lockedCue;
    void setInteractable(bool on);
    bool locked() const { return !enabled() || !interactable; }
    // What a release over the button does (the event system calls it).
    void click();
    void lockedClick();
    bool handlesPointer() const override { return true; }
};

// A 0..1 value set by pressing and dragging along the object's width.
class Slider : public Component {
public:
    TC_COMPONENT(Slider)
    TC_FIELD(float, value) = 0;
    TC_FIELD(float, minValue) = 0;
    TC_FIELD(float, maxValue) = 1;
    TC_FIELD(bool, interactable) = true;
    TC_FIELD(Color, fillColor){0.3f, 0.8f, 0.3f, 1};
    TC_FIELD(Color, backColor){0.2f, 0.2f, 0.2f, 0.6f};
    TC_FIELD(std::vector<Binding>, onValueChanged);
    void setValue(float v);
    float normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
    bool handlesPointer() const override { return true; }
    bool handlesDrag() const override { return interactable; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEnable() override;
    void onDisable() override;
private:
    void setFromPointer(const PointerEvent& e);
};

// A world-space picture, sorted against other renderers by its drawing order.
class SpriteRenderer : public Component {
public:
    TC_COMPONENT(SpriteRenderer)
    TC_FIELD(Sprite, sprite);
    TC_FIELD(Color, color){1, 1, 1, 1};
    TC_FIELD(int, sortingOrder) = 0;
    TC_FIELD(Vec2, size, .range(0, kMaxWorldCoordinate)){1, 1};  // world units at scale 1
    TC_FIELD(bool, flipX) = false;
    void setSprite(const Sprite& s);
    void onEnable() override;
    void onDisable() override;
};

}  // namespace tc
