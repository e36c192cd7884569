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
struct NamedObject {
    Object* object = nullptr;
    std::string what;
    NamedObject child(int i) const;
    NamedObject parent() const;
};

// One application of a row, rule or sequence step: the item's component and, for a drop, the target.
struct Ctx {
    dragObjectHandler& handler;
    Object* targetObj = nullptr;

    NamedObject item() const { return {&handler.object(), "the item"}; }
    NamedObject target() const { return {targetObj, "the target"}; }
    NamedObject starParticles() const { return {handler.starParticles, "starParticles"}; }
    NamedObject lips() const { return {handler.lips, "lips"}; }
    NamedObject eatinglips() const { return {handler.eatinglips, "eatinglips"}; }
    NamedObject roundlips() const { return {handler.roundlips, "roundlips"}; }
    NamedObject hand() const { return {handler.hand, "hand"}; }
    NamedObject injection() const { return {handler.injection, "injection"}; }

    void skip(std::string_view what) const;
};

using Steps = void (*)(const Ctx&);

// Steps run one after another, so a table's cell reads like its list of effects.
template <Steps... S> void all(const Ctx& c) { (S(c), ...); }

// Objects.
void activate(const Ctx& c, const NamedObject& r);
void deactivate(const Ctx& c, const NamedObject& r);
void setLocalScale(const Ctx& c, const NamedObject& r, float s);

// Parts of an object; the object stays active.
void setImage(const Ctx& c, const NamedObject& r, bool on);
void setAnimator(const Ctx& c, const NamedObject& r, bool on);
void setCollider(const Ctx& c, const NamedObject& r, bool on);
void setButton(const Ctx& c, const NamedObject& r, bool on);
void setTween(const Ctx& c, const NamedObject& r, bool on);
void setSoundPlayer(const Ctx& c, const NamedObject& r, bool on);
void setDragHandling(const Ctx& c, const NamedObject& r, bool on);
void stopDrawing(const Ctx& c, const NamedObject& r);  // every drawing part off

inline void enableImage(const Ctx& c, const NamedObject& r) { setImage(c, r, true); }
inline void disableImage(const Ctx& c, const NamedObject& r) { setImage(c, r, false); }
inline void enableAnimator(const Ctx& c, const NamedObject& r) { setAnimator(c, r, true); }
inline void enableCollider(const Ctx& c, const NamedObject& r) { setCollider(c, r, true); }
inline void disableCollider(const Ctx& c, const NamedObject& r) { setCollider(c, r, false); }
inline void dragOn(const Ctx& c, const NamedObject& r) { setDragHandling(c, r, true); }

// Images.
void setFill(const Ctx& c, const NamedObject& r, float amount);
void setColor(const Ctx& c, const NamedObject& r, Color color);
void copySpriteFrom(const Ctx& c, const NamedObject& to, const NamedObject& from);  // `to` takes the sprite of `from`

// The item's own particle effect.
void playWaterFall(const Ctx& c);
void stopWaterFall(const Ctx& c);

// The slots shown and hidden by name, for tables of steps (see `all` in item_table.h).
void showLips(const Ctx& c);
void hideLips(const Ctx& c);
void showEatingLips(const Ctx& c);
void hideEatingLips(const Ctx& c);
void showRoundLips(const Ctx& c);
void hideRoundLips(const Ctx& c);
void hideHand(const Ctx& c);
void showInjection(const Ctx& c);
void hideInjection(const Ctx& c);
void showStarParticles(const Ctx& c);
void hideStarParticles(const Ctx& c);
// `injection` as the next step: its drag handling on, its button on, its hint (child 0) shown.
void injectionDraggable(const Ctx& c);
void injectionButtonOn(const Ctx& c);
void showInjectionHint(const Ctx& c);

// Sound service cues.
void pickedSound(const Ctx& c);
void placedSound(const Ctx& c);
void trashSound(const Ctx& c);
void dripSound(const Ctx& c);
void showerLoop(const Ctx& c, bool on);

}  // namespace tc::care
