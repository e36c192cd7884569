/*
 * Runs animation clips, tweens, particle effects and audio sources in small worlds stepped a
 * sixtieth of a second at a time, and checks what they leave on their objects. Most tests
 * configure a component while it is switched off, switch it on to start it, step to a chosen time
 * and compare the result with hand-worked numbers. Animation events are observed through a probe
 * component that logs its calls, so it must be registered before a binding can name it. Sound is
 * judged by the world's record of requests and by game time. Clips and tweens are also read from
 * JSON, both directly and through a scene file on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <unistd.h>

#include "game/register.h"
#include "platform/animator.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/audio.h"
#include "platform/content/content.h"
#include "platform/content/resolver.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/world.h"

using namespace tc;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Frames : World {
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(kFrame);
    }
    // Rounds to the nearest whole frame, so a product a hair under a whole number does not lose a
    // step: 0.25 s is 15 frames and 2.1 s is 126. Zero seconds takes no step at all.
    void seconds(double s) { frames(int(std::lround(s * 60))); }
};

// Counts the calls an animation event makes.
struct EventProbe : Component {
    TC_COMPONENT(EventProbe)
    std::vector<std::string> calls;
    // Keeps the arguments in call order, so a test can check both how often and in which order
    // events fired.
    TC_METHOD(Hit)(const std::string& what) { calls.push_back(what); }
    // Switches off the very object whose animator is making the call, in the middle of its pass
    // over the events.
    TC_METHOD(Hide)() { object().setActive(false); }
};

void registerProbe() {
    registerAllTypes();
    // A function's static is initialised once per process, so the probe is registered a single
    // time however many tests call this.
    static bool done = registerType<EventProbe>();
    (void)done;
}

// Keys go in exactly as given, each with an empty sprite; a sprite track has to fill in its
// pictures afterwards.
AnimTrack track(std::string path, AnimTrack::Property p, std::vector<std::pair<float, float>> keys) {
    AnimTrack t;
    t.path = std::move(path);
    t.property = p;
    for (auto [time, v] : keys) t.keys.push_back({time, v, {}});
    return t;
}

// A null target means the animator's own object; the component and method are looked up by name on
// whichever object receives the call.
AnimEvent event(float time, const std::string& arg, Object* target = nullptr) {
    return {time, Binding{target, "EventProbe", "Hit", arg}};
}

long count(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }

}  // namespace

// ---------------------------------------------------------------- animator

TEST(Animator, SamplesKeysLinearlyAndStepsSpritesAndFlagsThenHolds) {
    Frames w;
    Object* o = w.createObject("o");
    // Builds o/a/b. Track paths are relative to the animator's object, so "a/b" reaches this child
    // and an empty path means o itself.
    Object* child = w.createObject("b", w.createObject("a", o));
    auto* img = child->add<Image>();
    Object* flag = w.createObject("flag", o);
    auto* anim = o->add<Animator>();
    AnimClip c;
    c.name = "show";
    c.length = 2;
    c.tracks = {track("", AnimTrack::PositionX, {{0, 0}, {1, 10}, {2, -10}}),
                track("a/b", AnimTrack::Scale, {{0, 1}, {2, 3}}),
                track("a/b", AnimTrack::Alpha, {{0.5f, 0}, {1.5f, 1}}),
                track("", AnimTrack::Rotation, {{1, 90}}),
                track("flag", AnimTrack::Active, {{0, 0}, {1, 1}})};
    // The numeric values are placeholders here, because a sprite track shows the sprite stored in
    // each key.
    AnimTrack sprites = track("a/b", AnimTrack::SpriteProp, {{0, 0}, {1, 0}});
    sprites.keys[0].sprite = {"emoji:A", {}};
    sprites.keys[1].sprite = {"emoji:B", {}};
    c.tracks.push_back(sprites);
    // The clip must be in place before the animator is enabled, since enabling is what starts it;
    // no play call follows.
    anim->setEnabled(false);
    anim->clips = {c};
    anim->setEnabled(true);

    struct Case {
        double at;  // seconds since enabling
        float x, scale, alpha, rotation;
        const char* sprite;
        bool flagActive;
    };
    // Each row is worked from the keys. At 0.75, x is three quarters of the way from 0 to 10,
    // scale is 1 + 2 * 0.75 / 2 = 1.75, and alpha is (0.75 - 0.5) / (1.5 - 0.5) = 0.25. Rotation
    // has a single key, which holds before and after its time. The sprite and the flag do not
    // blend: they keep the last key reached and change at 1.
    const Case cases[] = {
        {0.0, 0, 1, 0, 90, "emoji:A", false},      // the first pose is shown at once
        {0.25, 2.5f, 1.25f, 0, 90, "emoji:A", false},  // before the first alpha key: its value
        {0.75, 7.5f, 1.75f, 0.25f, 90, "emoji:A", false},
        {1.5, 0, 2.5f, 1, 90, "emoji:B", true},
        {3.0, -10, 3, 1, 90, "emoji:B", true},      // held at the end
    };
    double now = 0;
    for (const Case& k : cases) {
        // Row times count from enabling, so only the difference is stepped: going from 0.25 to
        // 0.75 takes 30 frames.
        w.seconds(k.at - now);
        now = k.at;
        SCOPED_TRACE(k.at);
        EXPECT_NEAR(o->localPosition.x, k.x, 1e-3);
        EXPECT_NEAR(child->localScale.x, k.scale, 1e-3);
        EXPECT_NEAR(child->localScale.y, k.scale, 1e-3);
        EXPECT_NEAR(img->color.a, k.alpha, 1e-3);
        EXPECT_NEAR(o->localRotation, k.rotation, 1e-3);
        EXPECT_EQ(img->sprite.id, k.sprite);
        EXPECT_EQ(flag->activeSelf(), k.flagActive);
    }
    EXPECT_FALSE(anim->isPlaying());
    o->localPosition.x = 42;  // a held clip no longer writes
    w.frames(5);
    EXPECT_EQ(o->localPosition.x, 42);
}

TEST(Animator, EventsFireOncePerPassWhenCrossed) {
    registerProbe();
    Frames w;
    Object* o = w.createObject("o");
    auto* probe = o->add<EventProbe>();
    Object* other = w.createObject("other");
    auto* otherProbe = other->add<EventProbe>();
    auto* anim = o->add<Animator>();
    // Two events share the time 0.5 but call different objects, which shows that neither swallows
    // the other.
    AnimClip loop{"loop", 1, true, {}, {event(0, "start"), event(0.5f, "mid"), event(0.5f, "away", other)}};
    AnimClip once{"once", 1, false, {}, {event(0.5f, "half"), event(1, "end")}};
    anim->clips = {loop, once};
    anim->play("loop");
    w.frames(1);
    EXPECT_EQ(count(probe->calls, "start"), 1) << "an event at 0 fires as the pass begins";
    // The clock now stands near 2.12: starts at 0, 1 and 2 make three, while the middle has been
    // crossed only at 0.5 and 1.5.
    w.seconds(2.1);  // passes begin at 0, 1 and 2
    EXPECT_EQ(count(probe->calls, "start"), 3);
    EXPECT_EQ(count(probe->calls, "mid"), 2);
    EXPECT_EQ(count(otherProbe->calls, "away"), 2) << "a bound target gets the call";
    EXPECT_EQ(count(probe->calls, "away"), 0);

    // Goes from about 2.12 to 4.12 in one step, crossing 2.5 and 3.5, so the two earlier calls
    // become four.
    w.step(2.0);  // one long frame crosses two whole passes
    EXPECT_EQ(count(probe->calls, "mid"), 4);

    probe->calls.clear();
    anim->play("once");
    // The steps end at 0.5, 1, 1.5 and 2. An event exactly on a frame's end must fire in that
    // frame and not again in the next, and the two steps past the clip's end must add nothing.
    for (int i = 0; i < 4; ++i) w.step(0.5);  // frames that end exactly on the event times
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"half", "end"})) << "each fires once and the clip holds";
}

TEST(Animator, AnEventThatHidesItsObjectEndsThePass) {
    registerProbe();
    Frames w;
    Object* o = w.createObject("o");
    auto* probe = o->add<EventProbe>();
    auto* anim = o->add<Animator>();
    anim->clips = {{"c", 1, true, {}, {{0.2f, Binding{nullptr, "EventProbe", "Hide", {}}}, event(0.4f, "late")}}};
    anim->play("c");
    // Hide leaves no entry in the log, so an empty log proves that "late" at 0.4 was dropped.
    w.step(0.5);  // both events lie in this frame, but the first switches the object off
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(probe->calls.empty());
}

TEST(Animator, BoolParameterSwitchesToItsClipAndBack) {
    Frames w;
    Object* o = w.createObject("o");
    auto* anim = o->add<Animator>();
    anim->setEnabled(false);
    anim->clips = {{"idle", 1, true, {track("", AnimTrack::PositionX, {{0, 0}})}, {}},
                   {"walk", 1, true, {track("", AnimTrack::PositionX, {{0, 100}, {1, 200}})}, {}}};
    anim->boolClips = {{"walking", "walk"}};
    anim->setEnabled(true);
    // With no default clip named, enabling starts the first in the list.
    EXPECT_EQ(anim->currentClip(), "idle");

    w.seconds(0.5);
    // The switch takes effect inside the call: without any step in between, the clip time is 0 and
    // x already holds walk's first key, 100.
    anim->setBool("walking", true);
    EXPECT_TRUE(anim->getBool("walking"));
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_EQ(anim->clipTime(), 0);
    EXPECT_EQ(o->localPosition.x, 100);

    w.seconds(0.5);
    // Half a second into walk, x is midway between 100 and 200. A restart would put the time back
    // to 0 and x back to 100.
    anim->setBool("walking", true);  // no change: no restart
    EXPECT_NEAR(anim->clipTime(), 0.5, 1e-3);
    EXPECT_NEAR(o->localPosition.x, 150, 1e-2);

    // Clearing the parameter returns to the clip that enabling chose, and its pose is written at
    // once.
    anim->setBool("walking", false);
    EXPECT_FALSE(anim->getBool("walking"));
    EXPECT_EQ(anim->currentClip(), "idle");
    EXPECT_EQ(o->localPosition.x, 0);
    // A parameter nobody has set reads as false rather than failing.
    EXPECT_FALSE(anim->getBool("never set"));
}

TEST(Animator, DisablingStopsWhereItIsAndEnablingReplaysFromTheStart) {
    Frames w;
    Object* o = w.createObject("o");
    auto* anim = o->add<Animator>();
    anim->setEnabled(false);
    anim->clips = {{"other", 1, false, {track("", AnimTrack::PositionY, {{0, -5}})}, {}},
                   {"main", 2, false, {track("", AnimTrack::PositionY, {{0, 0}, {2, 20}})}, {}}};
    // Names the second clip, so the test can tell the default from a fallback to the first.
    anim->defaultClip = "main";
    anim->setEnabled(true);
    w.seconds(1);
    EXPECT_NEAR(o->localPosition.y, 10, 1e-2);

    // Disabling freezes both the pose and the clip time: one second into a two-second climb to 20,
    // they stay at 10 and 1.
    anim->setEnabled(false);
    w.seconds(0.5);
    EXPECT_NEAR(o->localPosition.y, 10, 1e-2);
    EXPECT_NEAR(anim->clipTime(), 1, 1e-3);

    // A play request made while disabled does not survive enabling, which begins the default clip
    // from its start.
    anim->play("other");
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentClip(), "main");
    EXPECT_EQ(anim->clipTime(), 0);
    EXPECT_EQ(o->localPosition.y, 0);
    w.seconds(0.5);
    EXPECT_NEAR(o->localPosition.y, 5, 1e-2);
}

namespace {

// Enough of the content loader for the animator's fields: "#id" targets, plain sprite ids.
struct FakeResolver : ContentResolver {
    // Keys include the leading "#", exactly as the JSON writes them.
    std::map<std::string, Object*> ids;
    Object* me = nullptr;
    // An empty string means success and other text is the reason for refusal. The slot is written
    // only on success, and a value that is not a string is refused before it is read as one.
    std::string objectRef(const nlohmann::json& j, Ref<Object>& slot) override {
        auto it = j.is_string() ? ids.find(j.get<std::string>()) : ids.end();
        if (it == ids.end()) return "no such object";
        slot = it->second;
        return "";
    }
    // The caller must have checked that "component" and "method" are there, as both are read
    // without a test. With no "target" the slot's target is left as it was, and an "arg" that is
    // not a string is passed over.
    std::string bindingRef(const nlohmann::json& j, Binding& slot) override {
        if (j.contains("target"))
            if (auto e = objectRef(j["target"], slot.target); !e.empty()) return e;
        slot.component = j["component"].get<std::string>();
        slot.method = j["method"].get<std::string>();
        if (j.contains("arg") && j["arg"].is_string()) slot.arg = j["arg"].get<std::string>();
        return "";
    }
    std::string sprite(const nlohmann::json& j, Sprite& out) override {
        if (!j.is_string()) return "expected a sprite";
        out.id = j.get<std::string>();
        return "";
    }
    // Refuses every audio clip, since nothing read through this resolver should need one.
    std::string clip(const nlohmann::json&, AudioClip*&) override { return "no clips here"; }
    Object* self() override { return me; }
};

}  // namespace

TEST(Animator, ReadsClipsFromContent) {
    Frames w;
    Object* o = w.createObject("o");
    Object* hand = w.createObject("hand");
    auto* anim = o->add<Animator>();
    FakeResolver r;
    r.me = o;
    r.ids["#hand"] = hand;
    // Mixes the two ways to write a key, a pair or an object with named fields, and lists both the
    // rotation keys and the events out of time order on purpose.
    auto j = nlohmann::json::parse(R"([
      {"name": "wave", "loop": true, "tracks": [
         {"path": "arm", "property": "rotation", "keys": [[1, 30], [0, -30], {"time": 2, "value": 0}]},
         {"property": "sprite", "keys": [{"time": 0, "sprite": "emoji:A"}, [1.5, "emoji:B"]]},
         {"property": "active", "keys": [[0, true], [1, false]]}],
       "events": [{"time": 1.5, "component": "EventProbe", "method": "Hit", "arg": "b", "target": "#hand"},
                  {"time": 0.5, "component": "EventProbe", "method": "Hit", "arg": "a"}]},
      {"name": "still", "length": 3}
    ])");
    // The parser returns the reason as text, so an empty string is success.
    ASSERT_EQ(parseAnimatorClips(*anim, j, r), "");
    ASSERT_EQ(anim->clips.size(), 2u);
    const AnimClip& wave = anim->clips[0];
    EXPECT_TRUE(wave.loop);
    // The latest key is the rotation key at 2; the sprite track ends at 1.5 and the active track
    // at 1.
    EXPECT_EQ(wave.length, 2) << "without a length the clip lasts to its last key";
    EXPECT_EQ(anim->clips[1].length, 3);
    ASSERT_EQ(wave.tracks.size(), 3u);
    EXPECT_EQ(wave.tracks[0].path, "arm");
    EXPECT_EQ(wave.tracks[0].property, AnimTrack::Rotation);
    std::vector<float> times, values;
    for (auto& k : wave.tracks[0].keys) { times.push_back(k.time); values.push_back(k.value); }
    EXPECT_EQ(times, (std::vector<float>{0, 1, 2})) << "keys are stored in time order";
    EXPECT_EQ(values, (std::vector<float>{-30, 30, 0}));
    EXPECT_EQ(wave.tracks[1].keys[1].sprite.id, "emoji:B");
    // A flag track stores its true as the number 1.
    EXPECT_EQ(wave.tracks[2].keys[0].value, 1);
    ASSERT_EQ(wave.events.size(), 2u);
    // Events are sorted too: the one written second, at 0.5, comes first and has no target of its
    // own, while the one aimed at the hand moves to second place.
    EXPECT_EQ(wave.events[0].time, 0.5f);
    EXPECT_EQ(wave.events[0].call.target, o) << "the target defaults to the animator's object";
    EXPECT_EQ(wave.events[1].call.target, hand);

    ASSERT_EQ(parseAnimatorBoolClips(*anim, nlohmann::json::parse(R"({"happy": "wave"})"), r), "");
    EXPECT_EQ(anim->boolClips.at("happy"), "wave");

    struct Bad {
        const char* json;
        const char* reason;
    };
    // Each reason is only a piece of the message, so the wording around it may change, but the
    // path to the faulty element, such as [0].tracks[0].property, is part of what is checked.
    const Bad bad[] = {
        {R"({"name": "x"})", "expected a list of clips"},
        {R"([{"length": 1}])", "[0]: a clip needs \"name\""},
        {R"([{"name": "x"}, {"name": "x"}])", "[1].name: clip \"x\" appears twice"},
        {R"([{"name": "x", "speed": 2}])", "unknown clip field \"speed\""},
        {R"([{"name": "x", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}])", "[0].tracks[0].property: expected one of"},
        {R"([{"name": "x", "tracks": [{"property": "alpha", "keys": []}]}])", "needs a list of keys"},
        {R"([{"name": "x", "tracks": [{"property": "alpha", "keys": [[-1, 1]]}]}])", "keys[0]: time must be a number"},
        {R"([{"name": "x", "tracks": [{"property": "alpha", "keys": [[0, "a"]]}]}])", "keys[0]: expected a number"},
        {R"([{"name": "x", "length": 1, "tracks": [{"property": "alpha", "keys": [[2, 1]]}]}])", "beyond the clip's length"},
        {R"([{"name": "x", "events": [{"time": 0, "method": "Hit"}]}])", "[0].events[0]: an event needs \"component\""},
        {R"([{"name": "x", "events": [{"time": 0, "component": "A", "method": "B", "target": "#nobody"}]}])", "no such object"},
    };
    for (const Bad& b : bad) {
        // A new animator for each case keeps clips accepted before an error from affecting the
        // next one.
        Animator fresh;
        std::string e = parseAnimatorClips(fresh, nlohmann::json::parse(b.json), r);
        EXPECT_NE(e.find(b.reason), std::string::npos) << b.json << " gave: " << e;
    }
}

TEST(Animator, CopiesCallTheirOwnTargets) {
    registerProbe();
    Frames w;
    Object* tmpl = w.createObject("fx");
    Object* spark = w.createObject("spark", tmpl);
    spark->add<EventProbe>();
    auto* anim = tmpl->add<Animator>();
    // The event points at a child inside the object being copied, so a plain copy of the pointer
    // would keep calling the original's spark.
    anim->clips = {{"c", 1, false, {}, {event(0, "hit", spark)}}};
    Object* copy = w.instantiate(*tmpl);
    Object* copySpark = copy->child(0);
    // Copying redirects a target within the copied tree to its counterpart in the copy.
    EXPECT_EQ(copy->get<Animator>()->clips[0].events[0].call.target, copySpark);
    // The copy's clip starts without a play call, and its event at 0 reaches the copy's spark once
    // in the first frame.
    w.frames(1);
    EXPECT_EQ(copySpark->get<EventProbe>()->calls.size(), 1u);
}

TEST(Animator, LoadsFromASceneFileWithForwardTargets) {
    registerProbe();
    namespace fs = std::filesystem;
    // mkdtemp overwrites the X's in place with a unique suffix, so it needs a writable, named
    // string instead of a temporary.
    std::string tmpl = (fs::temp_directory_path() / "tc-media-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    // Parent folders are made first because an output stream does not create them. The stream is a
    // temporary, so the file is flushed and closed before the next statement reads it.
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    };
    write("build.json", R"({"scenes": ["good", "bad"]})");
    // The first event aims at "#later", an object listed after the one that uses it, so references
    // can be settled only once both objects exist.
    write("scenes/good.json", R"({"objects": [
      {"name": "baby", "components": [
        {"type": "EventProbe"},
        {"type": "Animator", "defaultClip": "nod", "boolClips": {"happy": "nod"}, "clips": [
          {"name": "nod", "length": 1, "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 20]]}],
           "events": [{"time": 0.5, "component": "EventProbe", "method": "Hit", "arg": "far", "target": "#later"},
                      {"time": 0.5, "component": "EventProbe", "method": "Hit", "arg": "self"}]}]},
        {"type": "Tween", "kind": "Fade", "loop": "Once", "ease": "OutBack", "from": [1, 0], "to": [0, 0]},
        {"type": "ParticleSystem", "burst": 3, "playOnAwake": false}]},
      {"id": "later", "name": "later", "components": [{"type": "EventProbe"}]}
    ]})");
    write("scenes/bad.json", R"({"objects": [{"name": "x", "components": [
        {"type": "Animator", "clips": [{"name": "c", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]}]}]})");

    ContentLibrary lib;
    std::vector<ContentError> errors;
    // Opening succeeds although a listed scene has a faulty clip; that fault is reported when the
    // scene is built.
    ASSERT_TRUE(lib.open(dir, errors));
    {
        Frames w;
        lib.install(w);
        ASSERT_TRUE(w.loadSceneNow("good"));
        Object* baby = w.findAny("baby");
        Object* later = w.findAny("later");
        ASSERT_TRUE(baby && later);
        auto* tween = baby->get<Tween>();
        EXPECT_EQ(tween->kind, Tween::Fade);
        EXPECT_EQ(tween->loop, Tween::Once);
        EXPECT_EQ(tween->ease, Tween::OutBack);
        EXPECT_EQ(baby->get<ParticleSystem>()->burst, 3);
        EXPECT_EQ(baby->get<Animator>()->boolClips.at("happy"), "nod");
        // At 0.6 of a one-second clip, rotation is 0.6 * 20 = 12, and both events at 0.5 have
        // fired once, each on its own target.
        w.seconds(0.6);
        EXPECT_NEAR(baby->localRotation, 12, 1e-2);
        EXPECT_EQ(later->get<EventProbe>()->calls, std::vector<std::string>{"far"});
        EXPECT_EQ(baby->get<EventProbe>()->calls, std::vector<std::string>{"self"});
        EXPECT_FALSE(baby->get<ParticleSystem>()->isPlaying());
    }
    {
        Frames w;
        std::vector<ContentError> bad;
        // One fault must give one error, whose text names the clips field as well as the exact
        // place within it.
        EXPECT_FALSE(lib.buildSceneFile(w, dir / "scenes/bad.json", bad));
        ASSERT_EQ(bad.size(), 1u);
        EXPECT_NE(bad[0].text().find("clips"), std::string::npos) << bad[0].text();
        EXPECT_NE(bad[0].text().find("[0].tracks[0].property: expected one of"), std::string::npos) << bad[0].text();
    }
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- tween

TEST(Tween, PlacesTheObjectAtKnownTimes) {
    struct Case {
        const char* what;
        int kind, loop, ease;
        bool relative;
        Vec3 from, to;
        float delay;
        double at;
        float expected;  // x of position / scale, rotation, or alpha
    };
    // The object starts at x 10 with scale 2. A relative move adds to that: at 1.0, after a delay
    // of 0.5, it is half way, 10 + 50 = 60. An absolute one ignores it: a quarter of the way from
    // -20 to 20 is -10. Ping-pong at 1.25 has come a quarter of the way back, 75. Relative scale
    // multiplies, 2 * 2 = 4. In-out follows a cosine, 100 * (1 - cos(45 degrees)) / 2 = 14.6447.
    const Case cases[] = {
        {"relative move, during the delay", Tween::Move, Tween::Once, Tween::Linear, true, {0, 0}, {100, 0}, 0.5f, 0.25, 10},
        {"relative move, half way", Tween::Move, Tween::Once, Tween::Linear, true, {0, 0}, {100, 0}, 0.5f, 1.0, 60},
        {"relative move, held at the end", Tween::Move, Tween::Once, Tween::Linear, true, {0, 0}, {100, 0}, 0.5f, 3.0, 110},
        {"absolute move", Tween::Move, Tween::Once, Tween::Linear, false, {-20, 0}, {20, 0}, 0, 0.25, -10},
        {"ping-pong on its way back", Tween::Move, Tween::PingPong, Tween::Linear, false, {0, 0}, {100, 0}, 0, 1.25, 75},
        {"loop starts over", Tween::Move, Tween::Loop, Tween::Linear, false, {0, 0}, {100, 0}, 0, 1.25, 25},
        {"eased in-out is slow early", Tween::Move, Tween::Once, Tween::InOut, false, {0, 0}, {100, 0}, 0, 0.25, 14.6447f},
        {"relative scale multiplies", Tween::Scale, Tween::Once, Tween::Linear, true, {1, 1}, {3, 3}, 0, 0.5, 4},
        {"rotate", Tween::Rotate, Tween::Once, Tween::Linear, true, {0, 0}, {90, 0}, 0, 0.5, 45},
        {"fade", Tween::Fade, Tween::Once, Tween::Linear, false, {1, 0}, {0, 0}, 0, 0.75, 0.25f},
        {"punch comes home", Tween::Punch, Tween::Once, Tween::Linear, false, {0, 0}, {0.5f, 0.5f}, 0, 1.5, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Frames w;
        Object* o = w.createObject("o");
        // Neither the place nor the scale is neutral, so mixing up relative and absolute, or
        // adding and multiplying, would show.
        o->localPosition = {10, 0, 0};
        o->localScale = {2, 2, 1};
        auto* img = o->add<Image>();
        auto* t = o->add<Tween>();
        // Enabling starts the motion, so every setting and the starting pose must be in place
        // first.
        t->setEnabled(false);
        t->kind = k.kind;
        t->loop = k.loop;
        t->ease = k.ease;
        t->relative = k.relative;
        t->from = k.from;
        t->to = k.to;
        t->delay = k.delay;
        t->duration = 1;
        t->setEnabled(true);
        w.seconds(k.at);
        // A punch acts on the scale, so it is read from the same field as a scale tween.
        float seen = k.kind == Tween::Scale || k.kind == Tween::Punch ? o->localScale.x
                     : k.kind == Tween::Rotate                        ? o->localRotation
                     : k.kind == Tween::Fade                          ? img->color.a
                                                                      : o->localPosition.x;
        EXPECT_NEAR(seen, k.expected, 1e-2);
    }
}

TEST(Tween, DisablingLeavesTheObjectAndEnablingRestartsTheMotion) {
    Frames w;
    Object* o = w.createObject("o");
    o->localPosition = {5, 0, 0};
    auto* t = o->add<Tween>();
    t->setEnabled(false);
    t->from = {0, 0};
    t->to = {0, 10};
    t->ease = Tween::Linear;
    t->loop = Tween::Once;
    t->setEnabled(true);
    w.seconds(0.5);
    EXPECT_NEAR(o->localPosition.y, 5, 1e-2);
    t->setEnabled(false);
    w.seconds(1);
    EXPECT_NEAR(o->localPosition.y, 5, 1e-2);
    // The motion keeps its first starting place: if it were measured again from where the object
    // stopped, y would begin at 5 instead of 0. That x stays 5 shows the motion is relative
    // without being told so.
    t->setEnabled(true);
    EXPECT_EQ(o->localPosition.y, 0) << "the motion starts again from its beginning";
    EXPECT_EQ(o->localPosition.x, 5);
    w.seconds(0.25);
    EXPECT_NEAR(o->localPosition.y, 2.5, 1e-2);
}

// ---------------------------------------------------------------- particles

TEST(ParticleSystem, PlayStopClearAndIsPlaying) {
    // Fixes the random sequence, so every run emits the same particles.
    Random::seed(7);
    Frames w;
    Object* o = w.createObject("o");
    o->localPosition = {3, 2, 0};
    auto* ps = o->add<ParticleSystem>();
    ps->setEnabled(false);
    ps->burst = 5;
    ps->rate = 10;
    ps->duration = 1;
    ps->lifetime = 0.5f;
    ps->speed = 1;
    ps->setEnabled(true);  // plays on enable
    EXPECT_TRUE(ps->isPlaying());
    // One frame earns only 10 / 60 of a particle, so just the burst is out, and new particles have
    // not yet moved from the object's position.
    w.frames(1);
    ASSERT_EQ(ps->particles().size(), 5u);
    for (auto& p : ps->particles()) {
        EXPECT_EQ(p.pos.x, 3);
        EXPECT_EQ(p.pos.y, 2);
    }
    // After 19 frames, about 0.32 s, the rate has given three whole particles: 5 + 3 = 8. None has
    // reached the lifetime of 0.5. At speed 1 they have flown for 0.3 s, which bounds their
    // distance.
    w.seconds(0.3);
    EXPECT_EQ(ps->particles().size(), 8u) << "the burst plus 10 a second";
    for (auto& p : ps->particles()) EXPECT_LE((p.pos - Vec2{3, 2}).length(), 0.3f + 1e-3f);

    // Now about 1.22 s in, past the duration of 1. Playing covers live particles as well as
    // emission, so it outlasts emitting.
    w.seconds(0.9);  // emission over; the last particles still fly
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->particles().empty());
    // At about 1.72 s, even a particle born at the very end of emission has outlived its 0.5 s.
    w.seconds(0.5);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());

    ps->looping = true;
    ps->play();
    // Longer than two whole durations, so emission must have started over.
    w.seconds(2.2);
    EXPECT_TRUE(ps->isEmitting()) << "a looping effect keeps emitting";
    ps->stop();
    size_t alive = ps->particles().size();
    // With nothing alive, the checks after stop would say little about particles left to finish.
    ASSERT_GT(alive, 0u);
    w.frames(1);
    EXPECT_LE(ps->particles().size(), alive) << "no new particles after stop";
    EXPECT_TRUE(ps->isPlaying());
    // Unlike stop, this drops the live particles too, and with emission already stopped the effect
    // is over at once.
    ps->clear();
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());

    ps->play();
    o->setActive(false);
    EXPECT_FALSE(ps->isPlaying()) << "switching the object off ends the effect";
}

TEST(Media, SpawnedCopiesStartWhereTheyArePlaced) {
    registerAllTypes();
    Frames w;
    Object* tmpl = w.createTemplateRoot("sparkle");
    tmpl->add<ParticleSystem>()->burst = 4;
    auto* t = tmpl->add<Tween>();
    t->from = {0, 0};
    t->to = {0, 1};
    t->loop = Tween::Once;
    t->ease = Tween::Linear;
    // The place is given as the copy is made, so it must be set before the tween notes its start
    // and before the burst is emitted.
    Object* copy = w.instantiate(*tmpl, {5, -2, 0}, 0);
    w.frames(1);
    auto& ps = copy->get<ParticleSystem>()->particles();
    ASSERT_EQ(ps.size(), 4u);
    for (auto& p : ps) EXPECT_EQ(p.pos, (Vec2{5, -2}));
    // Long enough for the tween to finish: y goes from -2 up by 1 to -1.
    w.seconds(2);
    EXPECT_NEAR(copy->localPosition.x, 5, 1e-4) << "a relative motion starts from the copy's place";
    EXPECT_NEAR(copy->localPosition.y, -1, 1e-4);
}

// ---------------------------------------------------------------- audio

TEST(Audio, RecordsWhatWasPlayedAndAnswersIsPlayingOverGameTime) {
    AudioClip music{"sounds/music.ogg", 2}, click{"sounds/click.wav", 0.2f}, pop{"sounds/pop.wav", 0.3f};
    Frames w;  // after the clips: sources stop as the world goes
    auto* src = w.createObject("speaker")->add<AudioSource>();
    src->clip = &music;

    struct Case {
        bool loop;
        double after;
        bool playing;
    };
    // The clip lasts 2 s, so 1.9 and 2.1 fall on either side of its end; looping, it has no end.
    // Each row calls play again, even while the previous loop still sounds.
    const Case cases[] = {{false, 1.9, true}, {false, 2.1, false}, {true, 2.1, true}, {true, 30, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << k.loop << " after " << k.after);
        src->loop = k.loop;
        src->play();
        w.seconds(k.after);
        EXPECT_EQ(src->isPlaying(), k.playing);
    }
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(w.audio().events.back().kind, AudioEvent::Stop);

    src->setVolume(0.5f);
    src->playOneShot(&click, 0.5f);
    src->playOneShot(&pop);  // overlaps the first
    EXPECT_FALSE(src->isPlaying()) << "one-shots are not the source's own clip";
    // Refers to the live record, not a copy, so back() sees the muted shot added further down.
    auto& ev = w.audio().events;
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev[ev.size() - 2].kind, AudioEvent::OneShot);
    // The source's volume and the shot's own multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(ev[ev.size() - 2].volume, 0.25f);
    EXPECT_EQ(ev.back().clip, "sounds/pop.wav");
    src->setMute(true);
    // A muted shot is still recorded, with volume 0, so it counts among the sounds played.
    src->playOneShot(&pop);
    EXPECT_EQ(ev.back().volume, 0);

    // One music entry for each of the four rows above, then the three one-shots in order; the stop
    // adds nothing here.
    const std::vector<std::string> expected = {"sounds/music.ogg", "sounds/music.ogg", "sounds/music.ogg", "sounds/music.ogg",
                                               "sounds/click.wav", "sounds/pop.wav", "sounds/pop.wav"};
    EXPECT_EQ(w.audio().played, expected);
}

TEST(Audio, PauseHoldsTheClipsTime) {
    AudioClip clip{"sounds/x.wav", 1};
    Frames w;
    auto* src = w.createObject("s")->add<AudioSource>();
    src->clip = &clip;
    src->play();
    w.seconds(0.5);
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    // Twice the clip's length passes while paused. If that time counted, the clip would be over
    // before it resumes.
    w.seconds(2);
    src->unPause();
    EXPECT_TRUE(src->isPlaying());
    // 0.5 s before the pause and 0.6 s after make 1.1 s, just past the clip's one second.
    w.seconds(0.6);
    EXPECT_FALSE(src->isPlaying());
}

TEST(Audio, PlaysWheneverEnabledAndStopsWhenDisabled) {
    AudioClip loop{"sounds/shower.wav", 1};
    Frames w;
    // Created inactive, so the clip and flags can be set before the source is first enabled.
    Object* o = w.createObject("shower", nullptr, false);
    auto* src = o->add<AudioSource>();
    src->clip = &loop;
    src->loop = true;
    src->playOnAwake = true;
    EXPECT_TRUE(w.audio().played.empty()) << "nothing plays on an inactive object";

    o->setActive(true);
    EXPECT_TRUE(src->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(w.audio().events.back().kind, AudioEvent::Stop);
    src->play();  // a disabled source does not play
    EXPECT_FALSE(src->isPlaying());
    o->setActive(true);
    src->setEnabled(false);
    src->setEnabled(true);
    // Two activations of the object and one enabling of the source make three. The play call
    // refused while the object was off is not recorded.
    EXPECT_EQ(w.audio().played.size(), 3u) << "every enable plays again";
    EXPECT_TRUE(src->isPlaying());
}

TEST(Audio, TheRecordKeepsTheLatestRequestsOfALongSession) {
    AudioClip a{"sounds/a.wav", 0.1f}, b{"sounds/b.wav", 0.1f};
    Frames w;
    auto* src = w.createObject("s")->add<AudioSource>();
    // More requests than the 10000 the record may hold, followed by a different clip: finding that
    // clip last shows that old entries make room for new ones.
    for (int i = 0; i < 12000; ++i) src->playOneShot(&a);
    src->playOneShot(&b);
    EXPECT_LE(w.audio().played.size(), 10000u);
    EXPECT_LE(w.audio().events.size(), 10000u);
    EXPECT_EQ(w.audio().played.back(), "sounds/b.wav");
    EXPECT_EQ(w.audio().events.back().clip, "sounds/b.wav");
}
