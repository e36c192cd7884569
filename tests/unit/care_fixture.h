/*
 * Builds a small care scene for each test and gives short helpers to fill it and read it back.
 * SetUp makes the camera, canvas and sound objects first and the face last, because the face hangs
 * under the canvas. Tests then add items and targets. An item receives the face's slot pointers,
 * so what its handler does to a slot can be read through the scene's own face. Time moves only
 * through frames and seconds, which step the world at 60 frames a second.
 */
#pragma once
// A small care scene built in code: camera, canvas, sound service, a baby face and helpers
// that make items and targets the way level scenes do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <cmath>
#include <string>
#include <vector>

#include "care/dragObjectHandler.h"
#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace care_test {

using namespace tc;

// The six slot objects of one baby.
struct Face {
    Object* starParticles = nullptr;
    Object* lips = nullptr;
    Object* eatinglips = nullptr;
    Object* roundlips = nullptr;
    Object* hand = nullptr;
    Object* injection = nullptr;
};

// slotName uses these values as array indexes, so a new or moved entry needs the same change there
// and a case in slot(). The order differs from the fields of Face, where the stars come first.
enum class Slot { Lips, Eating, Round, Hand, Injection, Stars };

struct SlotState {
    Slot slot;
    bool active;
};

class CareScene : public ::testing::Test {
protected:
    World w;
    Object* camera = nullptr;
    Object* canvas = nullptr;
    SoundManager* sound = nullptr;
    // The names in quotes are what playedCount compares, so tests ask for "pick" or "shower" and
    // not for the member name.
    AudioClip pickClip{"pick"}, placedClip{"placed"}, trashClip{"trash"}, dripClip{"drip"}, showerClip{"shower"};
    Face face;

    void SetUp() override {
        registerAllTypes();
        // The log is shared by the whole process. Clearing it here lets a test count its own lines
        // without those of the test before.
        log::setEcho(false);
        log::clear();
        camera = w.createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->localPosition = {0, 0, -10};
        camera->add<Camera>();
        canvas = w.createObject("Canvas");
        canvas->add<Canvas>();
        // 64 canvas units make one world unit, so a 100 by 100 picture is about 1.56 world units
        // wide and an anchored x of 200 lies 3.125 units from the centre.
        canvas->localScale = {1 / 64.0f, 1 / 64.0f, 1};
        Object* s = w.createObject("Sound");
        s->add<AudioSource>();
        sound = s->add<SoundManager>();
        sound->itemPick = &pickClip;
        sound->itemPlaced = &placedClip;
        sound->trashSound = &trashClip;
        sound->dripSound = &dripClip;
        // The loop has a source of its own, apart from the one on the sound object, so its playing
        // state can be checked by itself.
        auto* loop = w.createObject("ShowerLoop")->add<AudioSource>();
        loop->clip = &showerClip;
        loop->loop = true;
        sound->shower = loop;
        face = makeFace();
    }
    void TearDown() override { log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(1.0 / 60.0);
    }
    // Rounds to whole frames, since a product such as 4.1 * 60 may land just under 246 and a plain
    // cast would drop a frame. Waits of one frame less than a whole second rely on this too: 4 -
    // 1/60 s gives 239 frames.
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    // A UI picture under the canvas (or under `parent`).
    Object* ui(const std::string& name, const std::string& tag = "Untagged", Object* parent = nullptr,
               bool imageOn = true) {
        Object* o = w.createObject(name, parent ? parent : canvas);
        o->tag = tag;
        o->size = {100, 100};
        // Only the picture is switched here; the object itself stays active, so tests can tell a
        // hidden picture from an inactive object.
        o->add<Image>()->setEnabled(imageOn);
        return o;
    }
    // A drop target as scenes make them: image and animator off until a rule reveals them.
    Object* target(const std::string& name, const std::string& tag = "Untagged", Object* parent = nullptr) {
        Object* o = ui(name, tag, parent, false);
        o->add<BoxCollider2D>();
        o->add<Animator>()->setEnabled(false);
        return o;
    }
    // A care item wired to the scene's face.
    dragObjectHandler* item(const std::string& name, const std::string& tag = "Untagged", Object* parent = nullptr) {
        Object* o = ui(name, tag, parent);
        o->add<BoxCollider2D>();
        auto* d = o->add<dragObjectHandler>();
        wire(*d, face);
        return d;
    }
    // Copies the pointers as they are now. A test may replace or clear a slot on one handler
    // afterwards without touching the face or other items.
    void wire(dragObjectHandler& d, const Face& f) {
        d.starParticles = f.starParticles;
        d.lips = f.lips;
        d.eatinglips = f.eatinglips;
        d.roundlips = f.roundlips;
        d.hand = f.hand;
        d.injection = f.injection;
    }
    // An item and a target under one holder, as the rule tables meet them: the target with four
    // hidden children (pictures off), the item with three; a handler on the target, when asked
    // for, starts off.
    struct Meeting {
        Object* holder;
        Object* target;
        dragObjectHandler* item;
    };
    Meeting meet(const std::string& targetName, const std::string& targetTag, const std::string& itemName,
                 const std::string& itemTag, bool targetHandler = false) {
        Object* holder = w.createObject("holder", canvas);
        Object* t = target(targetName, targetTag, holder);
        // These children are hidden twice, inactive and with the picture off, so a rule that
        // reveals one has to change both.
        addChildren(t, 4, false, false);
        if (targetHandler) t->add<dragObjectHandler>()->setEnabled(false);
        dragObjectHandler* d = item(itemName, itemTag, holder);
        addChildren(&d->object(), 3);
        return {holder, t, d};
    }
    // Children 0..n-1 with images in the given state.
    void addChildren(Object* parent, int n, bool active = true, bool imageOn = true) {
        for (int i = 0; i < n; ++i) ui(parent->name + "." + std::to_string(i), "Untagged", parent, imageOn)->setActive(active);
    }
    Face makeFace() {
        Face f;
        Object* baby = w.createObject("Baby", canvas);
        // Each slot gets an animator that is off, so an animator found running later was started
        // by the code under test or by the test itself.
        auto slot = [&](const char* name, bool active) {
            Object* o = ui(name, "Untagged", baby);
            o->add<Animator>()->setEnabled(false);
            o->setActive(active);
            return o;
        };
        f.lips = slot("lips", true);
        f.eatinglips = slot("eatinglips", false);
        f.roundlips = slot("roundlips", false);
        f.hand = slot("hand", true);
        f.injection = slot("injection", false);
        f.starParticles = slot("stars", false);
        return f;
    }
    Object* slot(Slot s) const {
        switch (s) {
            case Slot::Lips: return face.lips;
            case Slot::Eating: return face.eatinglips;
            case Slot::Round: return face.roundlips;
            case Slot::Hand: return face.hand;
            case Slot::Injection: return face.injection;
            case Slot::Stars: return face.starParticles;
        }
        // Reached only by a value outside the enum, as the switch covers every slot.
        return nullptr;
    }
    // Leaves the stars as they are; a test that cares about them sets them itself.
    void setFace(bool lips, bool eating, bool round, bool hand, bool injection) {
        face.lips->setActive(lips);
        face.eatinglips->setActive(eating);
        face.roundlips->setActive(round);
        face.hand->setActive(hand);
        face.injection->setActive(injection);
    }
    // Counts over everything the world has played so far, so a test with several cases compares
    // the count before and after.
    int playedCount(const std::string& clip) {
        auto& p = w.audio().played;
        return int(std::count(p.begin(), p.end(), clip));
    }
    // These readers use the component without a null check, so the object must have it. The target
    // and item helpers add a picture and a collider, but only target adds an animator.
    static bool imageOn(const Object* o) { return o->get<Image>()->enabled(); }
    static bool animatorOn(const Object* o) { return o->get<Animator>()->enabled(); }
    static bool colliderOn(const Object* o) { return o->get<Collider2D>()->enabled(); }
    static bool dragOn(const Object* o) { return o->get<dragObjectHandler>()->enabled(); }
    static float fill(const Object* o) { return o->get<Image>()->fillAmount; }
    static std::string slotName(Slot s) {
        const char* names[] = {"lips", "eatinglips", "roundlips", "hand", "injection", "starParticles"};
        return names[int(s)];
    }
};

}  // namespace care_test
