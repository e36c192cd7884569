#pragma once
#include <initializer_list>
#include <string>

#include "core/SoundManager.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

// Small steps the activity controllers are written in: show and hide objects, switch one part
// of an object, test activity, play a shared cue. A missing reference makes a step a no-op and
// counts as inactive, so a half-built scene never crashes a level.
namespace tc::steps {

inline bool active(const Object* o) { return o && o->alive() && o->activeInHierarchy(); }

inline bool allActive(std::initializer_list<const Object*> objects) {
    for (auto* o : objects)
        if (!active(o)) return false;
    return true;
}

inline bool allInactive(std::initializer_list<const Object*> objects) {
    for (auto* o : objects)
        if (active(o)) return false;
    return true;
}

inline void show(Object* o) {
    if (o && o->alive()) o->setActive(true);
}

inline void hide(Object* o) {
    if (o && o->alive()) o->setActive(false);
}

// Two objects trading places, in this order (what goes first matters when one holds the other).
inline void hideThenShow(Object* hidden, Object* shown) {
    hide(hidden);
    show(shown);
}
inline void showThenHide(Object* shown, Object* hidden) {
    show(shown);
    hide(hidden);
}

inline Object* childOf(Object* o, int i) { return o && o->alive() ? o->child(i) : nullptr; }

// Switches the first component of type T on `o` (its image, button, animator …).
template <class T> void enable(Object* o, bool on = true) {
    if (!o || !o->alive()) return;
    if (auto* c = o->get<T>()) c->setEnabled(on);
}
template <class T> void disable(Object* o) { enable<T>(o, false); }

inline Image* imageOf(Object* o) { return o && o->alive() ? o->get<Image>() : nullptr; }

// Gives `to`'s image the picture of `from`'s image.
inline void copyPicture(Object* from, Object* to) {
    Image* src = imageOf(from);
    Image* dst = imageOf(to);
    if (src && dst) dst->setSprite(src->sprite);
}

// Plays one of the sound service's cues; without a service nothing is heard.
inline void cue(void (SoundManager::*play)()) {
    if (SoundManager* s = SoundManager::instance()) (s->*play)();
}

// A popup closes with the shared close cue.
inline void closePopUp(Object* popUp) {
    cue(&SoundManager::PlayPopUpCloseSound);
    hide(popUp);
}

// The name of the UI element the event system holds as selected (the button just pressed).
inline std::string selectedName(World& w) {
    Object* o = w.events().currentSelected();
    return o ? o->name : std::string();
}

}  // namespace tc::steps
