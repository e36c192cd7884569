#include <gtest/gtest.h>

#include <functional>

#include "game/register.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace tc;

namespace {

// A component holding one reference of each kind, registered so clones remap its fields.
struct Holder : Component {
    TC_COMPONENT(Holder)
    TC_FIELD(Ref<Object>, target);
    TC_FIELD(Ref<Image>, picture);
};

void registerHolder() {
    static bool done = [] {
        registerAllTypes();
        return registerType<Holder>("refHolder");
    }();
    (void)done;
}

struct Frames : World {
    Frames() {
        registerHolder();
        setBuildList({"first", "second"});
        setSceneLoader([](World& w, const std::string& name) {
            w.createObject(name + " thing")->add<Image>();
            return true;
        });
        loadSceneNow("first");
    }
    void frame() { step(1.0 / 60.0); }
};

int goneLines() {
    int n = 0;
    for (auto& l : log::lines())
        if (l.error && l.text.find("used after it was destroyed") != std::string::npos) ++n;
    return n;
}

}  // namespace

// However the target goes, both kinds of handle read null from the end of that frame on.
TEST(Ref, ReadsNullOnceItsTargetIsGone) {
    struct Case {
        const char* how;
        // Sets the holder's references to a target, and returns what makes that target go.
        std::function<std::function<void()>(Frames&, Holder&)> aim;
    };
    const Case cases[] = {
        {"destroyed", [](Frames& w, Holder& h) -> std::function<void()> {
             Object* o = w.findAny("first thing");
             h.target = o;
             h.picture = o->get<Image>();
             return [&w, o] { w.destroy(o); };
         }},
        {"its scene unloaded under a kept holder", [](Frames& w, Holder& h) -> std::function<void()> {
             w.keepAcrossLoads(&h.object());
             Object* o = w.findAny("first thing");
             h.target = o;
             h.picture = o->get<Image>();
             return [&w] { w.loadScene("second"); };
         }},
        {"a clone destroyed", [](Frames& w, Holder& h) -> std::function<void()> {
             Object* copy = w.instantiate(*w.findAny("first thing"));
             h.target = copy;
             h.picture = copy->get<Image>();
             return [&w, copy] { w.destroy(copy); };
         }},
        {"only the component destroyed (the object stays)", [](Frames& w, Holder& h) -> std::function<void()> {
             Object* o = w.findAny("first thing");
             h.picture = o->get<Image>();
             return [&w, o] { w.destroy(o->get<Image>()); };
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Frames w;
        Holder* h = w.createObject("holder")->add<Holder>();
        auto makeItGo = c.aim(w, *h);
        Object* before = h->target.peek();
        makeItGo();
        EXPECT_TRUE(h->picture.alive()) << "destroying takes effect at the end of the frame";
        w.frame();
        EXPECT_TRUE(h->picture.gone());
        EXPECT_EQ(h->picture.get(), nullptr);
        if (before) {
            EXPECT_TRUE(h->target.gone());
            EXPECT_EQ(h->target.get(), nullptr);
        }
    }
}

// A copy's references into itself move to the copy: destroying the copy leaves the original's alone.
TEST(Ref, CloneRefersIntoItselfAndDiesAlone) {
    Frames w;
    Object* original = w.createObject("original");
    Object* part = w.createObject("part", original);
    part->add<Image>();
    Holder* h = original->add<Holder>();
    h->target = part;
    h->picture = part->get<Image>();

    Object* copy = w.instantiate(*original);
    Holder* ch = copy->get<Holder>();
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->target.get(), copy->child(0));
    EXPECT_EQ(ch->picture.get(), copy->child(0)->get<Image>());

    Ref<Holder> copyHolder = ch;
    w.destroy(copy);
    w.frame();
    EXPECT_EQ(copyHolder.get(), nullptr);
    EXPECT_EQ(h->target.get(), part);
    EXPECT_EQ(h->picture.get(), part->get<Image>());
}

// A handle whose slot now holds a newer object still reads null, never the newcomer.
TEST(Ref, NeverReadsALaterOccupantOfTheSameSlot) {
    Frames w;
    Ref<Object> old = w.createObject("old");
    w.destroy(old.get());
    w.frame();
    // Enough churn that every released slot is handed out again.
    for (int i = 0; i < 3000; ++i) {
        Object* o = w.createObject("newcomer");
        if (i % 2) w.destroy(o);
        if (i % 100 == 0) w.frame();
    }
    EXPECT_EQ(old.get(), nullptr);
}

// Using a gone reference writes one line naming what went, once per handle; asking whether it
// lives writes nothing, and the game goes on.
TEST(Ref, GoneUseLogsOneLineOncePerHandle) {
    Frames w;
    Object* o = w.findAny("first thing");
    Ref<Object> a = o;
    Ref<Image> picture = o->get<Image>();
    Ref<Object> untouched = o;
    w.destroy(o);
    w.frame();
    log::clear();

    EXPECT_FALSE(untouched.alive());
    EXPECT_EQ(untouched.peek(), nullptr);
    EXPECT_EQ(goneLines(), 0) << "alive() and peek() are questions, not uses";

    for (int i = 0; i < 3; ++i) {
        if (a) ADD_FAILURE() << "a gone handle tests false";
        EXPECT_EQ(a.get(), nullptr);
    }
    EXPECT_EQ(goneLines(), 1);
    EXPECT_NE(log::lines().back().text.find("\"first thing\""), std::string::npos) << log::lines().back().text;

    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_EQ(goneLines(), 2) << "each handle reports its own gone use";
    EXPECT_NE(log::lines().back().text.find("Image on \"first thing\""), std::string::npos) << log::lines().back().text;

    Ref<Object> never;
    EXPECT_EQ(never.get(), nullptr);
    EXPECT_EQ(goneLines(), 2) << "an empty handle is not a gone one";
}
