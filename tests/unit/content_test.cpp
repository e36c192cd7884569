/*
 * Writes small JSON scenes and templates into a throwaway folder, reads them through
 * ContentLibrary, and compares the objects or the errors that come out with what the JSON said.
 * Two paths run through the fixture: load() opens the folder, installs the library in a new World
 * and loads scene "s", while checkScene() writes that scene and asks checkAll() for its errors
 * without a World. The test types must be registered before either path, since component names in
 * the JSON are looked up in the registry. The log is shared by the whole process, so a test starts
 * with it cleared and its echo off, and the echo is turned back on afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "game/register.h"
#include "platform/audio.h"
#include "platform/content/content.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

// A component with a field of most kinds and a few bindable methods.
struct ContentProbe : Component {
    TC_COMPONENT(ContentProbe)
    TC_FIELD(Ref<Object>, other);
    // A null entry keeps its slot when read, so positions in the JSON and in this list agree.
    TC_FIELD(std::vector<Ref<Object>>, list);
    TC_FIELD(Ref<Image>, image);
    TC_FIELD(int, count) = 0;
    TC_FIELD(std::vector<int>, numbers);
    TC_FIELD(std::vector<std::string>, words);
    TC_FIELD(Color, tint);
    TC_FIELD(Vec2, offset);
    // Held as an index into the names: "Off" is 0, "Slow" 1 and "Fast" 2. A name outside the list
    // is a content error, not a fallback to 0.
    TC_FIELD(int, mode, .oneOf({"Off", "Slow", "Fast"})) = 0;
    TC_FIELD(AudioClip*, sound) = nullptr;
    TC_FIELD(std::vector<Binding>, calls);
    // Say and Ping append here in call order, so comparing the whole vector also shows missing,
    // repeated or misdirected calls.
    std::vector<std::string> heard;
    // Taken inside awake() because a look at `other` after loading could not tell whether it was
    // set before or after that call.
    bool otherSetAtAwake = false;

    void awake() override { otherSetAtAwake = other != nullptr; }
    TC_METHOD(Say)(const std::string& s) { heard.push_back(s); }
    // Adds instead of assigning, so a binding that fired twice with 3 would leave 6 and not pass
    // for a single call.
    TC_METHOD(Count)(int n) { count += n; }
    TC_METHOD(Ping)() { heard.push_back("ping"); }
};

// Unwraps the references to plain pointers, nulls included, so a whole list can be compared at
// once.
std::vector<Object*> targets(const std::vector<Ref<Object>>& refs) { return {refs.begin(), refs.end()}; }

// Stands in for the care item until the game registers its own under this name.
struct SampleHandler : Component {
    // The test reads this through the registry's field address and not through the member, so it
    // works with whichever type holds the registered name.
    Ref<Object> lips;
};

// Runs from SetUp before every test, but the types may be registered only once per process, hence
// the static flag.
void registerTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerAllTypes();
    registerType<ContentProbe>("contentProbe");  // its fields and methods are declared above
    if (!Registry::get().find("dragObjectHandler"))
        registerType<SampleHandler>("dragObjectHandler", [](auto& t) { t.field("lips", &SampleHandler::lips); });
}

// A throwaway content folder.
struct TempContent {
    fs::path dir;
    TempContent() {
        std::string tmpl = (fs::temp_directory_path() / "tc-content-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs a writable buffer. The unique name
        // keeps test processes that run at the same time apart.
        dir = mkdtemp(tmpl.data());
        // The default build list names the single scene "s". Tests that need other scenes
        // overwrite this file before opening the folder.
        write("build.json", R"({"scenes": ["s"]})");
    }
    ~TempContent() {
        std::error_code ec;
        // The error_code overload reports a failed removal through `ec`, where the throwing one
        // would end the process from inside a destructor.
        fs::remove_all(dir, ec);
    }
    // `rel` is relative to the content folder. Missing parent folders are created and an existing
    // file is replaced.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the library can read the file right away.
        std::ofstream(dir / rel) << text;
    }
    // `objects` is the text of a JSON array, brackets included. It becomes the "objects" value of
    // scene "s".
    void scene(const std::string& objects) { write("scenes/s.json", "{\"objects\": " + objects + "}"); }
};

struct ContentTest : ::testing::Test {
    void SetUp() override {
        registerTestTypes();
        log::setEcho(false);
        // Tests that read log::lines() must not see errors left by an earlier test.
        log::clear();
    }
    void TearDown() override { log::setEcho(true); }
    // Declared before `lib`, so it is destroyed after it and the folder stays on disk for as long
    // as the library exists.
    TempContent content;
    ContentLibrary lib;

    // Write the content files first: the folder is opened here. The World is returned even when
    // the scene is refused, so a test can look at what was left behind.
    std::unique_ptr<World> load(bool expectOk = true) {
        std::vector<ContentError> errors;
        EXPECT_TRUE(lib.open(content.dir, errors));
        auto w = std::make_unique<World>();
        lib.install(*w);
        EXPECT_EQ(w->loadSceneNow("s"), expectOk);
        return w;
    }

    // What `check` says of a scene holding these objects.
    std::vector<ContentError> checkScene(const std::string& objects) {
        // The table tests call this once per case on the same library, so each call replaces the
        // scene file and opens the folder again.
        content.scene(objects);
        std::vector<ContentError> ignored;
        // Errors from opening are dropped on purpose; the tests judge only the list that
        // checkAll() returns.
        lib.open(content.dir, ignored);
        return lib.checkAll();
    }
};

// Whether one of the errors is at `path` with `reason` in it (and in `file`, when one is given);
// `all` collects them for the message.
bool reports(const std::vector<ContentError>& errors, const std::string& path, const std::string& reason,
             std::string& all, const std::string& file = "") {
    // The loop goes on after a match, because `all` has to hold every error for the failure
    // message.
    bool found = false;
    for (auto& e : errors) {
        // Cut to 300 characters, since some cases hold names or paths that would swamp the
        // message.
        all += e.text().substr(0, 300) + "\n";
        // The path must match exactly but the reason only in part, so wording around the quoted
        // piece may change freely. An empty `file` accepts any file.
        if (e.jsonPath == path && e.reason.find(reason) != std::string::npos && (file.empty() || e.file == file))
            found = true;
    }
    return found;
}

}  // namespace

TEST_F(ContentTest, SampleShapeLoadsWithEveryFieldInPlace) {
    // "#m" is used before the object with id "m" appears, so references can only be resolved once
    // the later objects are known too.
    content.scene(R"([
      // comments are allowed
      {"id":"a","name":"pill","tag":"pill","active":true,"position":[0,0,0],"size":[100,100],
       "components":[{"type":"Image","sprite":"emoji:💊"},{"type":"BoxCollider2D"},
                     {"type":"dragObjectHandler","lips":"#m"}],
       "children":[]},
      /* the mouth */ {"id":"m","name":"mouth","tag":"mouth","position":[3,4],"rotation":30,"scale":2,"layer":5}
    ])");
    auto w = load();
    Object* pill = w->findAny("pill");
    Object* mouth = w->findAny("mouth");
    ASSERT_TRUE(pill && mouth);
    EXPECT_EQ(pill->tag, "pill");
    EXPECT_EQ(pill->size, (Vec2{100, 100}));
    ASSERT_TRUE(pill->get<Image>());
    EXPECT_EQ(pill->get<Image>()->sprite.id, "emoji:💊");
    EXPECT_TRUE(pill->get<BoxCollider2D>());
    const TypeInfo* handler = Registry::get().find("dragObjectHandler");
    ASSERT_TRUE(handler);
    Component* h = nullptr;
    for (auto& c : pill->components())
        if (handler->isInstance(*c)) h = c.get();
    ASSERT_TRUE(h);
    // peekObject() gives the object the reference holds, whatever the declared type of the field,
    // through the common base RefBase.
    EXPECT_EQ(static_cast<RefBase*>(handler->field("lips")->address(*h))->peekObject(), mouth);
    // Two numbers are enough for a position: [3,4] is read with z = 0.
    EXPECT_EQ(mouth->localPosition, (Vec3{3, 4, 0}));
    EXPECT_EQ(mouth->localRotation, 30);
    // A single number scales every axis alike, so 2 becomes (2, 2, 2).
    EXPECT_EQ(mouth->localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(mouth->layer, 5);
    EXPECT_EQ(lib.sceneIds().at("m"), mouth);
    EXPECT_TRUE(lib.checkAll().empty());
}

TEST_F(ContentTest, FieldKindsAreReadAndSetBeforeAwake) {
    // The file has to exist for the "sound" field to be accepted, but the scene loads although
    // these bytes are no sound.
    content.write("sounds/pop.wav", "not really a wav");
    content.scene(R"([
      {"name":"p","components":[{"type":"contentProbe","other":"path:q/r","list":["#q",null,"path:q"],
         "image":"#q","count":7,"numbers":[1,2,3],"words":["a","b"],"tint":"#ff000080","offset":[1.5,-2],
         "mode":"Fast","sound":"sounds/pop.wav","enabled":false}]},
      {"id":"q","name":"q","active":false,"components":[{"type":"Image","color":[0,0.5,1],"fillMethod":"Radial360"}],
       "children":[{"name":"r"}]}
    ])");
    auto w = load();
    auto* p = w->findAny("p")->get<ContentProbe>();
    Object* q = w->findAny("q");
    ASSERT_TRUE(p && q);
    EXPECT_FALSE(p->enabled());
    // "path:q/r" goes by object names, from the root "q" to its child "r". It resolves although
    // "q" is inactive and written later in the scene.
    EXPECT_EQ(p->other, q->child(0));
    EXPECT_TRUE(p->otherSetAtAwake) << "fields must be set before awake";
    // Ids and paths may be mixed in one list, and both lead to the same object here.
    EXPECT_EQ(targets(p->list), (std::vector<Object*>{q, nullptr, q}));
    // A reference to a component type names the object, and the matching component on it is
    // picked: "#q" gives the Image of q.
    EXPECT_EQ(p->image, q->get<Image>());
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    // The last pair of digits is alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->offset, (Vec2{1.5f, -2}));
    // "Fast" is the third name in the field's list, so the stored index is 2.
    EXPECT_EQ(p->mode, 2);
    ASSERT_TRUE(p->sound);
    EXPECT_EQ(p->sound->path, "sounds/pop.wav");
    EXPECT_FALSE(q->activeSelf());
    // Three numbers are a color without alpha, which then is 1.
    EXPECT_EQ(q->get<Image>()->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(q->get<Image>()->fillMethod, FillMethod::Radial360);
}

TEST_F(ContentTest, BindingsCallTheirTargetWithTheirArgument) {
    // The three bindings cover a text argument, no argument and a number argument. Both objects
    // carry a probe, so a call that reached the wrong one would show up.
    content.scene(R"([
      {"id":"b","name":"button","components":[{"type":"contentProbe"},{"type":"Button","onClick":[
          {"target":"#t","component":"contentProbe","method":"Say","arg":"hello"},
          {"component":"contentProbe","method":"Ping"},
          {"target":"#t","component":"contentProbe","method":"Count","arg":3}]}]},
      {"id":"t","name":"target","components":[{"type":"contentProbe"}]}
    ])");
    auto w = load();
    w->findAny("button")->get<Button>()->click();
    auto* target = w->findAny("target")->get<ContentProbe>();
    auto* self = w->findAny("button")->get<ContentProbe>();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(target->count, 3);
    EXPECT_EQ(self->heard, (std::vector<std::string>{"ping"})) << "a binding without target calls its own object";
}

TEST_F(ContentTest, TemplatesAreBuiltOnceAndCopiedWithOverrides) {
    // The reference "path:coin/shine" starts at the template's own root. In a copy it has to lead
    // to the copy's child, even though that copy is renamed "coin2".
    content.write("templates/coin.json", R"({"object": {"name":"coin","tag":"coin",
        "components":[{"type":"contentProbe","other":"path:coin/shine","count":1}],
        "children":[{"name":"shine"}]}})");
    content.scene(R"([
      {"template":"coin","id":"c","name":"coin2","position":[1,2],"components":[{"type":"contentProbe","count":5}]},
      {"name":"spawner","components":[{"type":"contentProbe","other":"template:coin","list":["#c"]}]}
    ])");
    auto w = load();
    Object* copy = w->findAny("coin2");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->tag, "coin");
    EXPECT_EQ(copy->localPosition, (Vec3{1, 2, 0}));
    auto* probe = copy->get<ContentProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 5) << "the entry's component fields override the template's";
    // An entry component of a type the template already has is merged into it. A second probe here
    // would mean it was added beside the first.
    EXPECT_EQ(copy->components().size(), 1u);
    EXPECT_EQ(probe->other, copy->child(0)) << "references inside a copy point into the copy";

    auto* spawner = w->findAny("spawner")->get<ContentProbe>();
    ASSERT_TRUE(spawner->other);
    // A "template:" reference gives the built template itself and not a copy, which is what a
    // spawner needs to instantiate from.
    EXPECT_EQ(spawner->other, w->findTemplate("coin"));
    EXPECT_EQ(targets(spawner->list), (std::vector<Object*>{copy}));
    EXPECT_EQ(w->findAny("coin"), nullptr) << "a template root is not a scene object";
    Object* spawned = w->instantiate(*spawner->other);
    EXPECT_EQ(spawned->name, "coin(Clone)");
    // Still the template's 1: the override to 5 in the scene changed only that one copy.
    EXPECT_EQ(spawned->get<ContentProbe>()->count, 1);

    // Saved before the reload, since the spawner that holds the reference goes away with the old
    // scene.
    Object* tpl = spawner->other;
    w->loadSceneNow("s");  // a reload reuses the built template
    EXPECT_EQ(w->findAny("spawner")->get<ContentProbe>()->other, tpl);
}

// One faulty scene: the text of its objects array, the exact JSON path where the error must
// appear, and a piece of the expected reason.
struct BrokenCase {
    const char* objects;
    const char* path;
    const char* reason;
};

TEST_F(ContentTest, BrokenScenesNameFilePathAndReason) {
    // These two files stay in the folder for all cases. A scene that copies one of them must get
    // an error at its own "template" key, in addition to what is reported for the template file.
    content.write("templates/bad.json", R"({"object": {"name":"bad","components":[{"type":"Nope"}]}})");
    content.write("templates/loop.json", R"({"object": {"name":"loop","children":[{"template":"loop"}]}})");
    // Path indexes count from 0 and follow the JSON as written: the second object's id is at
    // "/objects/1/id", and the first entry of a list field ends in "/list/0".
    const BrokenCase cases[] = {
        {R"([{"name":"a","components":[{"type":"Nope"}]}])", "/objects/0/components/0/type", "unknown component type \"Nope\""},
        {R"([{"name":"a","components":[{"type":"Image","sprit":"emoji:x"}]}])", "/objects/0/components/0/sprit", "unknown field \"sprit\" of Image (did you mean \"sprite\"?)"},
        {R"([{"name":"a","components":[{"type":"imag"}]}])", "/objects/0/components/0/type", "unknown component type \"imag\" (did you mean \"Image\"?)"},
        {R"([{"name":"a","components":[{"type":"Image","fillAmount":"half"}]}])", "/objects/0/components/0/fillAmount", "expected a number"},
        {R"([{"name":"a","components":[{"type":"Button","interactable":1}]}])", "/objects/0/components/0/interactable", "expected true or false"},
        {R"([{"name":"a","components":[{"type":"contentProbe","count":1.5}]}])", "/objects/0/components/0/count", "whole number"},
        {R"([{"name":"a","children":[{"name":"b","components":[{"type":"dragObjectHandler","lips":"#m"}]}]}])",
         "/objects/0/children/0/components/0/lips", "no object with id \"m\""},
        {R"([{"name":"a","components":[{"type":"contentProbe","list":["#a","path:x/y"]}]}])",
         "/objects/0/components/0/list/0", "no object with id \"a\""},
        {R"([{"name":"a","components":[{"type":"contentProbe","other":"path:x/y"}]}])", "/objects/0/components/0/other", "no object at path \"x/y\""},
        {R"([{"name":"a","components":[{"type":"contentProbe","other":"mouth"}]}])", "/objects/0/components/0/other", "expected an object reference"},
        {R"([{"name":"a","components":[{"type":"contentProbe","image":"#b"}]},{"id":"b","name":"b"}])",
         "/objects/0/components/0/image", "\"b\" has no Image"},
        {R"([{"id":"x","name":"a"},{"id":"x","name":"b"}])", "/objects/1/id", "duplicate id \"x\""},
        {R"([{"tag":"a"}])", "/objects/0", "missing \"name\""},
        {R"([{"name":"a","colour":[1,1,1]}])", "/objects/0/colour", "unknown object key"},
        {R"([{"name":"a","layer":40}])", "/objects/0/layer", "0..31"},
        {R"([{"name":"a","position":[1]}])", "/objects/0/position", "expected [x, y] or [x, y, z]"},
        {R"([{"name":"a","components":[{"type":"contentProbe","mode":"Diagonal"}]}])", "/objects/0/components/0/mode", "unknown value \"Diagonal\" (one of Off, Slow, Fast)"},
        {R"([{"name":"a","components":[{"type":"contentProbe","tint":"#12345"}]}])", "/objects/0/components/0/tint", "expected [r, g, b]"},
        {R"([{"name":"a","components":[{"type":"Image","sprite":"sprites/none.png"}]}])", "/objects/0/components/0/sprite", "no such picture file"},
        {R"([{"name":"a","components":[{"type":"Image","sprite":"../outside.png"}]}])", "/objects/0/components/0/sprite", "must not leave the content folder"},
        {R"([{"name":"a","components":[{"type":"Image","sprite":"shape:star"}]}])", "/objects/0/components/0/sprite", "unknown shape"},
        {R"([{"name":"a","components":[{"type":"AudioSource","clip":"sounds/none.wav"}]}])", "/objects/0/components/0/clip", "no such sound file"},
        {R"([{"template":"ghost"}])", "/objects/0/template", "no template file templates/ghost.json"},
        {R"([{"name":"a","components":[{"type":"contentProbe","other":"template:ghost"}]}])", "/objects/0/components/0/other", "no template file"},
        {R"([{"template":"bad"}])", "/objects/0/template", "template \"bad\" has errors"},
        {R"([{"template":"loop"}])", "/objects/0/template", "template \"loop\" has errors"},
        {R"([{"template":"../scenes/s"}])", "/objects/0/template", "cannot hold '/'"},
        {R"([{"name":"a","components":[{"type":"contentProbe","other":"template:.hidden"}]}])", "/objects/0/components/0/other", "start with '.'"},
        {R"([{"name":"a","components":[{"type":"contentProbe","calls":[{"component":"contentProbe","method":"Shout"}]}]}])",
         "/objects/0/components/0/calls/0", "no bindable method \"Shout\""},
        {R"([{"name":"a","components":[{"type":"contentProbe","calls":[{"component":"contentProbe","method":"Count","arg":"three"}]}]}])",
         "/objects/0/components/0/calls/0", "takes a whole number"},
        {R"([{"name":"a","components":[{"type":"contentProbe","calls":[{"component":"contentProbe","method":"Ping","arg":1}]}]}])",
         "/objects/0/components/0/calls/0", "takes no argument"},
        {R"([{"name":"a","components":[{"type":"contentProbe","calls":[{"target":"#b","component":"contentProbe","method":"Ping"}]}]},{"id":"b","name":"b"}])",
         "/objects/0/components/0/calls/0", "binding target \"b\" has no contentProbe"},
        {R"([{"name":"a","components":[{"type":"contentProbe","calls":[{"component":"contentProbe","method":"Ping","when":1}]}]}])",
         "/objects/0/components/0/calls/0", "unknown binding key \"when\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        auto errors = checkScene(c.objects);
        std::string all;
        // The file is given as well, because the broken templates add errors of their own to every
        // result and must not satisfy a case meant for the scene.
        EXPECT_TRUE(reports(errors, c.path, c.reason, all, (content.dir / "scenes" / "s.json").string()))
            << "wanted " << c.path << ": " << c.reason << "\ngot:\n" << all;
    }
}

// Numbers and shapes the engine, the physics or the renderer cannot take are errors where they
// are written, also when only the built tree shows them (nesting through templates, world scale).
TEST_F(ContentTest, ValuesBeyondWhatTheGameHandlesAreErrors) {
    // Wraps `inner` in the given number of objects, each the only child of the one above. From the
    // outermost object, `inner` is at "/children/0" repeated `levels` times.
    auto nest = [](int levels, const std::string& inner) {
        std::string out;
        for (int i = 0; i < levels; ++i) out += R"({"name":"n","children":[)";
        out += inner;
        for (int i = 0; i < levels; ++i) out += "]}";
        return out;
    };
    // 200 levels of template, copied 100 levels down: each file alone is fine.
    content.write("templates/deep.json", R"({"object": )" + nest(200, R"({"name":"leaf"})") + "}");
    // 100 levels in the scene plus 200 in the template make 300, above the limit of 256. The error
    // belongs at the entry that copies the template, so the path goes down 100 children.
    std::string nested = nest(100, R"({"template":"deep"})"), nestedPath = "/objects/0";
    for (int i = 0; i < 100; ++i) nestedPath += "/children/0";
    // A PNG header claiming 100000 × 1 pixels.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 1, 0x86, 0xa0, 0, 0, 0, 1};
    // The size is passed because the header holds zero bytes; a string made from the pointer alone
    // would end after the first eight.
    content.write("sprites/wide.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    std::string points;
    for (int i = 0; i < 2000; ++i) points += std::string(i ? "," : "") + "[" + std::to_string(i) + ",0]";
    // 4 << 20 is 4194304 characters, the byte count that the shortened error text has to mention.
    const std::string longName(4 << 20, 'x');

    struct Case {
        std::string objects, path, reason;
    };
    // Some values only fail once combined down the tree. Scales 100, 100 and 1000 multiply to
    // 10000000, positions 90000 and 20000 add up to 110000, a box 5000 wide at 99000 reaches
    // 101500, and a radius of 4000 scaled by 3 becomes 12000.
    const Case cases[] = {
        {"[" + nested + "]", nestedPath, "objects nest deeper than 256 levels"},
        {R"([{"name":"a","size":[-1,1]}])", "/objects/0/size", "-1 is out of range (0..100000)"},
        {R"([{"name":"a","scale":1e7}])", "/objects/0/scale", "out of range"},
        {R"([{"name":"a","scale":100,"children":[{"name":"b","scale":100,"children":[{"name":"c","scale":[1,1000]}]}]}])",
         "/objects/0/children/0/children/0", "\"c\" is scaled beyond 10000"},
        {R"([{"name":"a","position":[90000,0],"children":[{"name":"b","position":[20000,0]}]}])", "/objects/0/children/0",
         "\"b\" lies outside the world"},
        {R"([{"name":"a","position":[99000,0],"components":[{"type":"BoxCollider2D","size":[5000,1]}]}])",
         "/objects/0/components/0", "reaches outside the world"},
        {R"([{"name":"a","scale":[3,1],"components":[{"type":"CircleCollider2D","radius":4000}]}])", "/objects/0/components/0",
         "larger than 10000 world units"},
        {R"([{"name":"a","components":[{"type":"PolygonCollider2D","points":[)" + points + "]}]}]", "/objects/0/components/0/points",
         "at most 1024 points"},
        {R"([{"name":"a","components":[{"type":"EdgeCollider2D","points":[[0,0],[1e30,0]]}]}])", "/objects/0/components/0/points",
         "out of range"},
        {R"([{"name":"a","components":[{"type":"Image","sprite":"sprites/wide.png"}]}])", "/objects/0/components/0/sprite",
         "larger than 4096 pixels"},
        {R"([{"name":"a","components":[{"type":"contentProbe","tint":[1e300,0,0]}]}])", "/objects/0/components/0/tint", "0..1"},
        {R"([{"name":"a","components":[{"type":"contentProbe","numbers":[1,3e9]}]}])", "/objects/0/components/0/numbers/1",
         "out of range"},
        {R"([{"name":"a","components":[{"type":"Camera","orthographicSize":0}]}])", "/objects/0/components/0/orthographicSize",
         "out of range"},
        {R"([{"name":"a","components":[{"type":"WheelJoint2D","motor":{"motorSpeed":1e30}}]}])", "/objects/0/components/0/motor",
         "\"motorSpeed\": 1e+30 is out of range"},
        {R"([{"name":"a","components":[{"type":")" + longName + R"("}]}])", "/objects/0/components/0/type",
         "\" (4194304 bytes)"},
        {R"([{"name":"a","components":[{"type":"Animator","clips":[{"name":"c","length":1e30}]}]}])", "/objects/0/components/0/clips",
         "length: expected seconds 0..10000"},
        {R"([{"name":"a","tag":")" + std::string(9 << 20, 't') + R"("}])", "/", "larger than 8 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects.substr(0, 200));
        auto errors = checkScene(c.objects);
        // Holds for every error of a case and not just the wanted one, so the name of four million
        // characters must be shortened wherever it is quoted.
        for (auto& e : errors) EXPECT_LT(e.text().size(), 2000u) << "an error stays one readable line";
        std::string all;
        EXPECT_TRUE(reports(errors, c.path, c.reason, all))
            << "wanted " << c.path.substr(0, 200) << ": " << c.reason << "\ngot:\n" << all;
    }
}

TEST_F(ContentTest, ChecksTheBuildListTemplatesAndFileSyntax) {
    // "s" is valid at index 0, so the duplicate is reported at its second place, index 2.
    content.write("build.json", R"({"scenes": ["s", "gone", "s", "../s"], "extra": 1})");
    content.scene("[]");
    // This scene is not in the build list and is checked all the same. The comma before the
    // closing brace makes it invalid JSON, so the path is just "/".
    content.write("scenes/draft.json", R"({"objects": [ {"name": "a",} ]})");
    // No scene uses this template, so its error can only come from checking the template files
    // themselves.
    content.write("templates/t.json", R"({"object": {"name":"t","components":[{"type":"Text","text":5}]}})");
    std::vector<ContentError> ignored;
    lib.open(content.dir, ignored);
    auto errors = lib.checkAll();
    // Captures `errors` by reference, so it also searches the new list assigned further down.
    auto has = [&](const std::string& file, const std::string& path, const std::string& reason) {
        for (auto& e : errors)
            if (e.file == (content.dir / file).string() && e.jsonPath == path && e.reason.find(reason) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("build.json", "/scenes/1", "no scene file scenes/gone.json"));
    EXPECT_TRUE(has("build.json", "/scenes/2", "listed twice"));
    EXPECT_TRUE(has("build.json", "/extra", "unknown key"));
    EXPECT_TRUE(has("build.json", "/scenes/3", "cannot hold '/'"));
    EXPECT_TRUE(has("scenes/draft.json", "/", "not valid JSON"));
    EXPECT_TRUE(has("templates/t.json", "/object/components/0/text", "expected a text"));
    // Exactly the six above: one mistake must not be reported twice or bring others with it.
    EXPECT_EQ(errors.size(), 6u);

    // Written after open(), so checkAll() has to look at the folder again to find it.
    content.write("templates/loop.json", R"({"object": {"name":"loop","children":[{"template":"loop"}]}})");
    errors = lib.checkAll();
    EXPECT_TRUE(has("templates/loop.json", "/object/children/0/template", "cannot hold a copy of itself"));
}

TEST_F(ContentTest, ABrokenSceneAtRunTimeLeavesNothingAndLogsOneLine) {
    // The sound object comes before the broken one, so a loader that built objects as it read them
    // would leave "good" behind.
    content.scene(R"([{"name":"good"},{"name":"bad","components":[{"type":"Nope"}]}])");
    auto w = load(false);
    EXPECT_EQ(w->findAny("good"), nullptr) << "half a scene must not stay";
    std::vector<std::string> errors;
    for (auto& l : log::lines())
        if (l.error) errors.push_back(l.text);
    ASSERT_FALSE(errors.empty());
    // The line must carry the file, the JSON path and the reason together, in that order.
    EXPECT_NE(errors.front().find("s.json: /objects/1/components/0/type: unknown component type"), std::string::npos) << errors.front();
    w->step(1.0 / 60);  // and the game goes on
    // The same World and library load the corrected file, so neither the failure nor the old text
    // may be remembered.
    content.scene(R"([{"name":"good"}])");
    EXPECT_TRUE(w->loadSceneNow("s"));
    EXPECT_TRUE(w->find("good"));
}

TEST_F(ContentTest, IdsOfObjectsKeptAcrossLoadsStayKnown) {
    content.write("build.json", R"({"scenes": ["s", "t"]})");
    content.scene(R"([{"id":"keep","name":"service"},{"id":"gone","name":"old"}])");
    content.write("scenes/t.json", R"({"objects": [{"id":"new","name":"fresh"}]})");
    auto w = load();
    Object* service = w->findAny("service");
    // Only this object is marked to survive; "old" from the same scene is the counterpart that
    // must go.
    w->keepAcrossLoads(service);
    ASSERT_TRUE(w->loadSceneNow("t"));
    const SceneIdMap& ids = lib.sceneIds();
    // count() is asked first because at() throws on a missing id, which would end the test instead
    // of failing this one check.
    EXPECT_EQ(ids.count("keep") ? ids.at("keep") : nullptr, service);
    EXPECT_EQ(ids.count("gone"), 0u) << "the old scene's objects are gone";
    EXPECT_EQ(ids.count("new") ? ids.at("new") : nullptr, w->findAny("fresh"));
}
