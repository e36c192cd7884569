/*
 * Carries out the single effects that item rows, drop rules and timed reactions are put together
 * from. A step receives a Ctx and usually a NamedObject, whose pointer may be null: lookups pass a
 * failure along with its description, and the step that finally uses the object tests it. Switches
 * for parts share one typed lookup, which reports a missing object or component through Ctx::skip
 * and yields null. A skipped step returns normally, so the steps after it in a list still run.
 */
#include "care/care_steps.h"

#include "core/SoundManager.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace tc::care {

// A null object gives a null child instead of a crash, so lookups can be chained unchecked. The
// words grow with the chain: child 1 and then child 2 of the target reads "child 2 of child 1 of
// the target".
NamedObject NamedObject::child(int i) const {
    return {object ? object->child(i) : nullptr, "child " + std::to_string(i) + " of " + what};
}

NamedObject NamedObject::parent() const { return {object ? object->parent() : nullptr, "the parent of " + what}; }

// The handler's field is read at the call, so a delayed step gets what the slot holds then, not
// what it held when the reaction began.
NamedObject Ctx::slot(Slot s) const {
    switch (s) {
        case Item: return item();
        case Target: return target();
        case Lips: return lips();
        case EatingLips: return eatinglips();
        case RoundLips: return roundlips();
        case Hand: return hand();
        case Injection: return injection();
        case StarParticles: return starParticles();
    }
    // Reached only with a value outside the enumerators; the null object makes the step skip.
    return {};
}

// The quoted name is that of the item whose handler runs the step, even when the missing thing
// belongs to the target.
void Ctx::skip(std::string_view what) const {
    log::info("dragObjectHandler on \"" + handler.object().name + "\": step skipped, no " + std::string(what));
}

void activate(const Ctx& c, const NamedObject& r) {
    if (!r.object) return c.skip(r.what);
    r.object->setActive(true);
}

void deactivate(const Ctx& c, const NamedObject& r) {
    if (!r.object) return c.skip(r.what);
    r.object->setActive(false);
}

void setLocalScale(const Ctx& c, const NamedObject& r, float s) {
    if (!r.object) return c.skip(r.what);
    r.object->localScale = {s, s, s};
}

namespace {

// The two skip lines tell the causes apart: "no lips" means the slot is empty, "no image on lips"
// that the object is there without that component. Callers must test the result for null.
template <class T> T* partOf(const Ctx& c, const NamedObject& r, std::string_view part) {
    if (!r.object) {
        c.skip(r.what);
        return nullptr;
    }
    T* p = r.object->get<T>();
    if (!p) c.skip(std::string(part) + " on " + r.what);
    return p;
}

template <class T> void setPart(const Ctx& c, const NamedObject& r, bool on, std::string_view part) {
    if (T* p = partOf<T>(c, r, part)) p->setEnabled(on);
}

}  // namespace

void setImage(const Ctx& c, const NamedObject& r, bool on) { setPart<Image>(c, r, on, "image"); }
void setAnimator(const Ctx& c, const NamedObject& r, bool on) { setPart<Animator>(c, r, on, "animator"); }
void setCollider(const Ctx& c, const NamedObject& r, bool on) { setPart<Collider2D>(c, r, on, "collider"); }
void setButton(const Ctx& c, const NamedObject& r, bool on) { setPart<Button>(c, r, on, "button"); }
void setTween(const Ctx& c, const NamedObject& r, bool on) { setPart<Tween>(c, r, on, "tween"); }
void setSoundPlayer(const Ctx& c, const NamedObject& r, bool on) { setPart<AudioSource>(c, r, on, "sound player"); }
void setDragHandling(const Ctx& c, const NamedObject& r, bool on) { setPart<dragObjectHandler>(c, r, on, "drag handling"); }

// Walks the whole component list because one object can carry several drawing parts; dynamic_cast
// also catches classes derived from these three. The skip line appears only when none was found.
void stopDrawing(const Ctx& c, const NamedObject& r) {
    if (!r.object) return c.skip(r.what);
    bool any = false;
    for (auto& comp : r.object->components()) {
        Component* p = comp.get();
        if (dynamic_cast<ParticleSystem*>(p) || dynamic_cast<Graphic*>(p) || dynamic_cast<SpriteRenderer*>(p)) {
            p->setEnabled(false);
            any = true;
        }
    }
    if (!any) c.skip("renderer on " + r.what);
}

void setFill(const Ctx& c, const NamedObject& r, float amount) {
    if (Image* i = partOf<Image>(c, r, "image")) i->setFillAmount(amount);
}

void setColor(const Ctx& c, const NamedObject& r, Color color) {
    if (Image* i = partOf<Image>(c, r, "image")) i->setColor(color);
}

// Only the sprite is passed on. Whether `to` is visible does not change, so rules that need it
// shown enable its image as a separate step.
void copySpriteFrom(const Ctx& c, const NamedObject& to, const NamedObject& from) {
    Image* dst = partOf<Image>(c, to, "image");
    if (!dst) return;
    if (Image* src = partOf<Image>(c, from, "image")) dst->setSprite(src->sprite);
}

void playWaterFall(const Ctx& c) {
    if (!c.handler.waterFall) return c.skip("waterFall");
    c.handler.waterFall->play();
}

void stopWaterFall(const Ctx& c) {
    if (!c.handler.waterFall) return c.skip("waterFall");
    c.handler.waterFall->stop();
}

void injectionButtonOn(const Ctx& c) { setButton(c, c.injection(), true); }
void showInjectionHint(const Ctx& c) { activate(c, c.injection().child(0)); }

// Looked up again for each cue rather than cached, and null when there is no service, so callers
// test it.
SoundManager* soundService(const Ctx& c) {
    SoundManager* s = SoundManager::instance();
    if (!s) c.skip("sound service");
    return s;
}

void showerLoop(const Ctx& c, bool on) {
    if (auto* s = soundService(c)) s->PlayShowerLoop(on);
}

}  // namespace tc::care
