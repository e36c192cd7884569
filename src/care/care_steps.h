#pragma once
// Small steps that the item rows, drop rules and timed reactions are written in. Every step
// names what it touches; a missing object, child or part skips the step with one debug line.
#include <string>
#include <string_view>

#include "care/dragObjectHandler.h"
#include "core/SoundManager.h"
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

// What a step can name without an index: the item, the target and the item's slots.
enum Slot { Item, Target, Lips, EatingLips, RoundLips, Hand, Injection, StarParticles };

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

    NamedObject slot(Slot s) const;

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

// Steps on a slot, for tables of steps (`all` above): all<hide<Item>, show<Lips>>.
template <Slot S> void show(const Ctx& c) { activate(c, c.slot(S)); }
template <Slot S> void hide(const Ctx& c) { deactivate(c, c.slot(S)); }
template <Slot S> void animate(const Ctx& c) { enableAnimator(c, c.slot(S)); }
template <Slot S> void imageOff(const Ctx& c) { disableImage(c, c.slot(S)); }
template <Slot S> void colliderOn(const Ctx& c) { enableCollider(c, c.slot(S)); }
template <Slot S> void colliderOff(const Ctx& c) { disableCollider(c, c.slot(S)); }
template <Slot S> void draggable(const Ctx& c) { dragOn(c, c.slot(S)); }
template <int... I> void showTargetChildren(const Ctx& c) { (activate(c, c.target().child(I)), ...); }
template <int... I> void revealTargetChildren(const Ctx& c) { (enableImage(c, c.target().child(I)), ...); }
template <int... I> void hideItemChildren(const Ctx& c) { (deactivate(c, c.item().child(I)), ...); }
// `injection` as the next step: its button on, its hint (child 0) shown.
void injectionButtonOn(const Ctx& c);
void showInjectionHint(const Ctx& c);

// Sound service cues; without the service a cue is skipped with one line.
SoundManager* soundService(const Ctx& c);
template <void (SoundManager::*Cue)()> void cue(const Ctx& c) {
    if (SoundManager* s = soundService(c)) (s->*Cue)();
}
inline constexpr Steps pickedSound = cue<&SoundManager::PlayItemPickedSound>;
inline constexpr Steps placedSound = cue<&SoundManager::PlayItemPlacedSound>;
inline constexpr Steps trashSound = cue<&SoundManager::PlaytrashSound>;
inline constexpr Steps dripSound = cue<&SoundManager::PlaydripSound>;
void showerLoop(const Ctx& c, bool on);

}  // namespace tc::care
