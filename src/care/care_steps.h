#pragma once
// Small steps that the item rows, drop rules and timed reactions are written in. Every step
// names what it touches; a missing object, child or part skips the step with one debug line.
#include <string>
#include <string_view>

#include "care/dragObjectHandler.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc::care {

// An object a step touches, with the words that name it in a skip line.
struct Ref {
    Object* o = nullptr;
    std::string what;
    Ref child(int i) const;
    Ref parent() const;
};

// One application of a row, rule or sequence step: the item's component and, for a drop, the target.
struct Ctx {
    dragObjectHandler& h;
    Object* targetObj = nullptr;

    Ref item() const { return {&h.object(), "the item"}; }
    Ref target() const { return {targetObj, "the target"}; }
    Ref starParticles() const { return {h.starParticles, "starParticles"}; }
    Ref lips() const { return {h.lips, "lips"}; }
    Ref eatinglips() const { return {h.eatinglips, "eatinglips"}; }
    Ref roundlips() const { return {h.roundlips, "roundlips"}; }
    Ref hand() const { return {h.hand, "hand"}; }
    Ref injection() const { return {h.injection, "injection"}; }

    void skip(std::string_view what) const;
};

// Objects.
void activate(const Ctx& c, const Ref& r);
void deactivate(const Ctx& c, const Ref& r);
void setLocalScale(const Ctx& c, const Ref& r, float s);

// Parts of an object; the object stays active.
void setImage(const Ctx& c, const Ref& r, bool on);
void setAnimator(const Ctx& c, const Ref& r, bool on);
void setCollider(const Ctx& c, const Ref& r, bool on);
void setButton(const Ctx& c, const Ref& r, bool on);
void setTween(const Ctx& c, const Ref& r, bool on);
void setSoundPlayer(const Ctx& c, const Ref& r, bool on);
void setDragHandling(const Ctx& c, const Ref& r, bool on);
void stopDrawing(const Ctx& c, const Ref& r);  // every drawing part off

inline void enableImage(const Ctx& c, const Ref& r) { setImage(c, r, true); }
inline void disableImage(const Ctx& c, const Ref& r) { setImage(c, r, false); }
inline void enableAnimator(const Ctx& c, const Ref& r) { setAnimator(c, r, true); }
inline void enableCollider(const Ctx& c, const Ref& r) { setCollider(c, r, true); }
inline void disableCollider(const Ctx& c, const Ref& r) { setCollider(c, r, false); }
inline void dragOn(const Ctx& c, const Ref& r) { setDragHandling(c, r, true); }

// Images.
void setFill(const Ctx& c, const Ref& r, float amount);
void setColor(const Ctx& c, const Ref& r, Color color);
void copySpriteFrom(const Ctx& c, const Ref& to, const Ref& from);  // `to` takes the sprite of `from`

// The item's own particle effect.
void playWaterFall(const Ctx& c);
void stopWaterFall(const Ctx& c);

// Sound service cues.
void pickedSound(const Ctx& c);
void placedSound(const Ctx& c);
void trashSound(const Ctx& c);
void dripSound(const Ctx& c);
void showerLoop(const Ctx& c, bool on);

}  // namespace tc::care
