/*
 * Checks that a draw list kept from frame to frame shows the same commands as one built from
 * nothing. A small scene is stepped and drawn once, then changed and stepped again, and both lists
 * are turned into text so that a mismatch prints as readable lines. The kept list's version and
 * rebuild counters are checked beside its contents, because equal contents alone would not show
 * whether a change was noticed or how much work it took.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/draw_list.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace tc;

namespace {

// What a frame shows: the commands not hidden, in order, with what tells them apart.
std::string describe(const std::vector<DrawCmd>& list) {
    std::string out;
    for (auto& d : list) {
        // Hidden commands leave no line, so two lists that differ only in what they hold but do
        // not show still compare equal.
        if (d.hidden) continue;
        // With %g a negative zero prints as "-0" and would fail the text comparison. Adding +0
        // turns either zero into +0 and leaves other values as they are.
        auto z = [](float v) { return double(v + 0.0f); };  // -0 and 0 draw alike
        char line[256];
        // Values are compared as printed: %g keeps six significant digits, so smaller float
        // differences do not count, and a line longer than 255 characters is cut to fit the
        // buffer.
        std::snprintf(line, sizeof line, "%s k%d %s m(%g %g %g %g %g %g) s(%g %g) c(%g %g %g %g) f%d/%g %s\n",
                      d.object ? d.object->name.c_str() : "?", int(d.kind), d.sprite.id.c_str(), z(d.matrix.a), z(d.matrix.b),
                      z(d.matrix.c), z(d.matrix.d), z(d.matrix.tx), z(d.matrix.ty), z(d.size.x), z(d.size.y), z(d.color.r),
                      z(d.color.g), z(d.color.b), z(d.color.a), int(d.filled), d.fillAmount, d.text ? d.text->c_str() : "");
        out += line;
    }
    return out;
}

// Two pictures and a label that is also a button share one panel, so a change to the panel must
// reach them all. The sprite stands outside the canvas and has its own sorting order.
struct Scene {
    World world;
    Object* canvas;
    Object* panel;
    Image* a;
    Image* b;
    Text* label;
    Button* button;
    SpriteRenderer* sprite;

    Scene() {
        canvas = world.createObject("Canvas");
        canvas->add<Canvas>();
        panel = world.createObject("Panel", canvas);
        a = picture("A", panel, {10, 0});
        b = picture("B", panel, {-10, 0});
        Object* l = world.createObject("Label", panel);
        label = l->add<Text>();
        label->text = "hi";
        button = l->add<Button>();
        Object* s = world.createObject("Sprite");
        sprite = s->add<SpriteRenderer>();
        sprite->sprite = Sprite{"shape:circle", {}};
        sprite->sortingOrder = 5;
    }
    Image* picture(const char* name, Object* parent, Vec2 at) {
        Object* o = world.createObject(name, parent);
        o->localPosition = at;
        o->size = {20, 20};
        auto* img = o->add<Image>();
        img->sprite = Sprite{"shape:rect", {}};
        return img;
    }
};

}  // namespace

// After every kind of change, the kept list shows exactly what a list built from scratch shows.
TEST(DrawList, KeptListMatchesAFreshOneAfterEachChange) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    // The entries differ in how the change is made: through a setter, by a plain field write, or,
    // in the last one, by a field write followed by raising drawVersion by hand.
    const Change changes[] = {
        {"nothing", [](Scene&) {}},
        {"a field of a moved object", [](Scene& s) { s.a->object().localPosition.x = 42; }},
        {"a parent moved", [](Scene& s) { s.panel->localPosition = {5, 7, 0}; }},
        {"a parent turned and scaled", [](Scene& s) { s.panel->localRotation = 30; s.panel->localScale = {2, 1, 1}; }},
        {"an image switched off", [](Scene& s) { s.b->setEnabled(false); }},
        {"an image switched off and on", [](Scene& s) { s.b->setEnabled(false); s.world.step(1.0 / 60); s.world.drawList().update(); s.b->setEnabled(true); }},
        {"the canvas switched off", [](Scene& s) { s.canvas->get<Canvas>()->setEnabled(false); }},
        {"a parent hidden", [](Scene& s) { s.panel->setActive(false); }},
        {"moved while hidden, then shown", [](Scene& s) {
             // The step and update after each change make the kept list live through the hidden
             // state and then through a move made while hidden. A position remembered from before
             // the hiding would show up once the panel returns.
             s.panel->setActive(false);
             s.world.step(1.0 / 60);
             s.world.drawList().update();
             s.panel->localPosition = {9, 3, 0};
             s.world.step(1.0 / 60);
             s.world.drawList().update();
             s.panel->setActive(true);
         }},
        {"a colour and a sprite through setters", [](Scene& s) { s.a->setColor({1, 0, 0, 0.5f}); s.b->setSprite(Sprite{"shape:rounded", {}}); }},
        {"a fill", [](Scene& s) { s.a->filled = true; s.a->setFillAmount(0.25f); }},
        {"a label's text", [](Scene& s) { s.label->setText("changed"); }},
        {"a button that cannot be pressed dims", [](Scene& s) { s.button->setInteractable(false); }},
        {"sibling order", [](Scene& s) { s.a->object().setAsLastSibling(); }},
        {"a new parent", [](Scene& s) { s.b->object().setParent(s.canvas); }},
        {"a component added", [](Scene& s) { s.picture("C", s.panel, {0, 30}); }},
        {"an object destroyed", [](Scene& s) { s.world.destroy(&s.a->object()); }},
        {"a drawing order written directly", [](Scene& s) { s.sprite->sortingOrder = -1; }},
        {"a look changed without saying whose", [](Scene& s) { s.a->color = {0, 1, 0, 1}; ++s.world.drawVersion; }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Each change gets its own scene, so one entry's effect cannot carry over into the next.
        Scene s;
        s.world.step(1.0 / 60);
        DrawList& kept = s.world.drawList();
        kept.update();
        // Read after the first update, so that the list's first build is not mistaken for the
        // change under test.
        uint64_t before = kept.version();
        c.apply(s);
        s.world.step(1.0 / 60);
        std::string fresh = describe(buildDrawList(s.world));
        EXPECT_EQ(describe(kept.update()), fresh);
        // The entry is told apart by its text, since comparing the two char pointers would compare
        // addresses.
        if (std::strcmp(c.what, "nothing") == 0) EXPECT_EQ(kept.version(), before) << "an unchanged frame keeps its version";
        else EXPECT_NE(kept.version(), before) << "a change shows in the version";
    }
}

// Moving, switching and recolouring refresh commands in place; only order changes rebuild.
TEST(DrawList, SteadyChangesDoNotRebuild) {
    Scene s;
    DrawList& kept = s.world.drawList();
    kept.update();
    // The first update has already built the list, so only rebuilds caused by the loop can raise
    // this count.
    size_t rebuilds = kept.rebuilds();
    // B follows i % 2 and the panel i % 3, so the first four passes already cover each pairing of
    // on and off: on/off, off/on, on/on and off/off. The last pass, i = 9, leaves B off and the
    // panel hidden.
    for (int i = 0; i < 10; ++i) {
        s.a->object().localPosition.x = float(i);
        s.b->setEnabled(i % 2 == 0);
        s.panel->setActive(i % 3 != 0);
        s.label->setColor({1, float(i) / 10, 0, 1});
        s.world.step(1.0 / 60);
        kept.update();
    }
    EXPECT_EQ(kept.rebuilds(), rebuilds);
    EXPECT_EQ(describe(kept.update()), describe(buildDrawList(s.world)));
}
