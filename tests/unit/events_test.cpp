/*
 * Sends touches through a whole world and checks which button or drag handler answers, what ends
 * up selected, and how screen, view and canvas coordinates relate. The touch helpers each pass on
 * one event for the same finger and then step the world a frame, so the checks that follow see its
 * result. A press is therefore written as down, perhaps some moves, then up, and changes made
 * between these calls happen in the middle of the press.
 */
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace tc;

namespace {

// Logs its drag hooks in the order they run, so a test can compare the whole sequence and catch a
// missing, doubled or misplaced call.
struct Dragger : Component {
    std::vector<std::string> seen;
    bool handlesDrag() const override { return true; }
    void onBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
    void onDrag(const PointerEvent&) override { seen.push_back("drag"); }
    void onEndDrag(const PointerEvent&) override { seen.push_back("end"); }
};

// A 960 x 640 view with a canvas; screen pixel (480, 320) is the view's centre.
struct Ui {
    World w;
    Object* canvas;
    Ui() {
        Object* cam = w.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        canvas = w.createObject("Canvas");
        canvas->add<Canvas>();
        // One frame runs before any test code, so the camera and canvas have been through a step
        // when the first touch arrives.
        w.step(1.0 / 60);
    }
    // A null parent means the canvas, not the top of the scene. The position is an offset in
    // canvas pixels, so {0, 0} on the canvas lies under screen pixel (480, 320).
    Object* box(const std::string& name, Vec2 px, Vec2 size, Object* parent = nullptr) {
        Object* o = w.createObject(name, parent ? parent : canvas);
        o->localPosition = {px.x, px.y, 0};
        o->size = size;
        o->add<Image>();
        return o;
    }
    void down(float x, float y) { w.input().touchBegin(0, {x, y}); w.step(1.0 / 60); }
    void move(float x, float y) { w.input().touchMove(0, {x, y}); w.step(1.0 / 60); }
    void up(float x, float y) { w.input().touchEnd(0, {x, y}); w.step(1.0 / 60); }
};

}  // namespace

TEST(EventSystem, ClickFiresOnReleaseOverTheSameButtonAndSelectsIt) {
    struct Case {
        const char* what;
        bool interactable;
        bool releaseOutside;
        bool clicked;
    } cases[] = {
        {"plain click", true, false, true},
        {"not interactable", false, false, false},
        {"released elsewhere", true, true, false},
    };
    for (auto& c : cases) {
        Ui ui;
        Object* o = ui.box("play", {0, 0}, {100, 100});
        auto* b = o->add<Button>();
        b->interactable = c.interactable;
        int clicks = 0;
        b->listeners.push_back([&] { ++clicks; });
        ui.down(480, 320);
        EXPECT_EQ(clicks, 0) << c.what << ": nothing happens on press";
        // From the centre, (900, 600) is 420 pixels right and 280 up, far beyond the edges of a
        // 100-pixel box.
        if (c.releaseOutside) ui.up(900, 600);
        else ui.up(480, 320);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
        // Selection goes with the click, not with the press: a refused or abandoned press leaves
        // nothing selected.
        EXPECT_EQ(ui.w.events().currentSelected(), c.clicked ? o : nullptr) << c.what;
    }
}

// A hidden selection stays selected (name dispatch still reads it); a destroyed one lets go.
TEST(EventSystem, SelectionOutlivesHidingButNotDestroying) {
    Ui ui;
    Object* o = ui.box("play", {0, 0}, {100, 100});
    o->add<Button>();
    ui.down(480, 320);
    ui.up(480, 320);
    ASSERT_EQ(ui.w.events().currentSelected(), o);
    o->setActive(false);
    // A full step follows the hiding, and later the destroying, so the check also covers what the
    // event system does with its selection during a frame.
    ui.w.step(1.0 / 60);
    EXPECT_EQ(ui.w.events().currentSelected(), o);
    ui.w.destroy(o);
    ui.w.step(1.0 / 60);
    EXPECT_EQ(ui.w.events().currentSelected(), nullptr);
}

// Every tap on a button is answered: a click pops the button and plays the usual cue when its
// handlers made no sound; a locked button (not interactable, or switched off) shakes and plays the
// soft cue, or runs its own locked-tap bindings instead.
TEST(EventSystem, EveryButtonTapGetsASoundAndAMotion) {
    struct Case {
        const char* what;
        bool interactable, enabled, handlerSounds, lockedBinding;
        int clicks, quietCues, lockedCues;
        bool shaken;
    } cases[] = {
        {"silent click", true, true, false, false, 1, 1, 0, false},
        {"click with its own sound", true, true, true, false, 1, 0, 0, false},
        {"not interactable", false, true, false, false, 0, 0, 1, true},
        {"switched off", true, false, false, false, 0, 0, 1, true},
        {"locked, with a locked-tap binding that plays", true, false, false, true, 0, 0, 0, false},
    };
    registerAllTypes();  // the locked-tap binding calls AudioSource.Play by name
    for (auto& c : cases) {
        Ui ui;
        Object* o = ui.box("play", {0, 0}, {100, 100});
        auto* b = o->add<Button>();
        b->interactable = c.interactable;
        b->setEnabled(c.enabled);
        AudioClip clip{"sounds/click.wav"};
        auto* source = o->add<AudioSource>();
        // The locked-tap binding calls Play without naming a clip, so the source needs one of its
        // own.
        source->clip = &clip;
        int clicks = 0, quiet = 0, locked = 0;
        b->listeners.push_back([&] {
            ++clicks;
            if (c.handlerSounds) source->playOneShot(&clip);
        });
        if (c.lockedBinding) b->onLockedClick.push_back({o, "AudioSource", "Play", {}});
        // Both cues are static, shared by all buttons, and these capture counters local to this
        // pass. They are set anew for each case and cleared after the loop, or a later test's tap
        // would write to variables that are gone.
        Button::quietClickCue = [&] { ++quiet; };
        Button::lockedCue = [&] { ++locked; };
        ui.down(480, 320);
        ui.up(480, 320);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(quiet, c.quietCues) << c.what;
        EXPECT_EQ(locked, c.lockedCues) << c.what;
        // The two cues only count here and start no sound, so what was started comes from the
        // click handler or the locked-tap binding alone.
        EXPECT_EQ(ui.w.audio().started, c.handlerSounds || c.lockedBinding ? 1u : 0u) << c.what;
        // Just after, a pop has swollen the button or a shake has turned it; then it rests.
        ui.w.step(0.05);
        // The last case is locked but not shaken, so it takes the second branch: a button that
        // answers a locked tap with its own binding is expected to swell like a clicked one.
        if (c.shaken) EXPECT_NE(o->localRotation, 0) << c.what;
        else EXPECT_GT(o->localScale.x, 1) << c.what;
        // Forty frames are about 0.67 s. The comparisons after them are exact, so the motion must
        // put back the resting values themselves and not merely come close.
        for (int i = 0; i < 40; ++i) ui.w.step(1.0 / 60);
        EXPECT_EQ(o->localRotation, 0) << c.what;
        EXPECT_EQ(o->localScale.x, 1) << c.what;
    }
    Button::quietClickCue = nullptr;
    Button::lockedCue = nullptr;
}

TEST(EventSystem, TopmostElementInChildOrderTakesThePress) {
    Ui ui;
    Object* under = ui.box("under", {0, 0}, {200, 200});
    // Both boxes share a centre, so the press lies inside each of them and only their order among
    // the canvas's children decides. The later child is on top.
    Object* over = ui.box("over", {0, 0}, {100, 100});
    int a = 0, b = 0;
    under->add<Button>()->listeners.push_back([&] { ++a; });
    over->add<Button>()->listeners.push_back([&] { ++b; });
    ui.down(480, 320);
    ui.up(480, 320);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    // Moving this box to the front of the child list puts it beneath the other, so the same tap
    // now reaches the larger box.
    over->setAsFirstSibling();
    ui.down(480, 320);
    ui.up(480, 320);
    EXPECT_EQ(a, 1);
}

TEST(EventSystem, DragBeginsOnFirstMoveAndEndsOnRelease) {
    Ui ui;
    Object* item = ui.box("item", {0, 0}, {100, 100});
    auto* d = item->add<Dragger>();
    ui.down(480, 320);
    EXPECT_TRUE(d->seen.empty());
    ui.move(500, 330);
    ui.move(520, 340);
    ui.up(520, 340);
    // Two moves give one begin and two drags: the first move both starts the drag and counts as
    // its first step.
    EXPECT_EQ(d->seen, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
}

TEST(EventSystem, DragEndsSilentlyWhenTheItemGoesAwayMidDrag) {
    for (bool deactivate : {true, false}) {
        Ui ui;
        Object* item = ui.box("item", {0, 0}, {100, 100});
        auto* d = item->add<Dragger>();
        ui.down(480, 320);
        ui.move(500, 330);
        if (deactivate) item->setActive(false);
        else d->setEnabled(false);
        ui.move(520, 340);
        // The item is brought back before the release. If the drag had only been paused while the
        // item was away, an "end" would now be logged, so its absence shows the drag was dropped
        // for good.
        if (deactivate) item->setActive(true);
        else d->setEnabled(true);
        ui.up(520, 340);
        EXPECT_EQ(d->seen, (std::vector<std::string>{"begin", "drag"})) << (deactivate ? "deactivated" : "disabled");
    }
}

TEST(EventSystem, DisabledDragHandlerNeverStartsADrag) {
    Ui ui;
    Object* item = ui.box("item", {0, 0}, {100, 100});
    auto* d = item->add<Dragger>();
    // handlesDrag still returns true, so only the disabled state can keep the drag from starting.
    d->setEnabled(false);
    ui.down(480, 320);
    ui.move(500, 330);
    ui.up(500, 330);
    EXPECT_TRUE(d->seen.empty());
}

// A release hook may hide the very button it sits on (a panel closing itself): the press ends
// there, with no click on the hidden button.
TEST(EventSystem, ReleaseHookThatHidesItsButtonEndsThePress) {
    struct HidesOnRelease : Component {
        bool handlesPointer() const override { return true; }
        // Hides the object from inside the release itself, while the event system is still busy
        // with this press.
        void onPointerUp(const PointerEvent&) override { object().setActive(false); }
    };
    Ui ui;
    Object* o = ui.box("close", {0, 0}, {100, 100});
    o->add<HidesOnRelease>();
    int clicks = 0;
    o->add<Button>()->listeners.push_back([&] { ++clicks; });
    ui.down(480, 320);
    ui.up(480, 320);
    // Proves that the hook ran. Without this check, a press that never reached the object would
    // also give zero clicks.
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.w.events().currentSelected(), nullptr);
}

TEST(Camera, ScreenAndViewportMapToTheViewOfHalfHeightFive) {
    Ui ui;
    Camera* cam = ui.w.mainCamera();
    ASSERT_NE(cam, nullptr);
    struct Case {
        // The view is 10 units high over 640 pixels, so 64 pixels make one unit. For the right
        // edge (960 - 480) / 64 = 7.5, and for the bottom (0 - 320) / 64 = -5, with y growing
        // upward.
        Vec3 screen;
        Vec2 world;
    } cases[] = {{{480, 320, 0}, {0, 0}}, {{0, 0, 0}, {-7.5f, -5}}, {{960, 640, 0}, {7.5f, 5}}, {{960, 320, 0}, {7.5f, 0}}};
    for (auto& c : cases) {
        Vec3 p = cam->screenToWorld(c.screen);
        EXPECT_NEAR(p.x, c.world.x, 1e-4);
        EXPECT_NEAR(p.y, c.world.y, 1e-4);
        Vec3 back = cam->worldToScreen(p);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    }
    // Viewport coordinates run from 0 to 1, so y = 1 is the top edge, half the view's height above
    // the centre.
    Vec3 v = cam->viewportToWorld({0.5f, 1, 0});
    EXPECT_NEAR(v.y, 5, 1e-5);
    // A canvas pixel is 1/64 of a world unit in landscape.
    Object* px = ui.box("px", {64, 0}, {10, 10});
    EXPECT_NEAR(px->position().x, 1.0f, 1e-5);
}
