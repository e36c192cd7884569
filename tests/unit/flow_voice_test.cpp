/*
 * Checks how labels are read aloud: a text is turned into the path of its sound clip, and the
 * voice component plays that clip once its label is shown. Labels shown together take turns, while
 * a tap speaks at once and cuts off the one talking. Spoken builds labels with the text, sound
 * source and voice they need, and counts plays by looking for the path in the world's audio
 * record.
 */
#include <gtest/gtest.h>

#include "flow/caption.h"
#include "flow/voice.h"
#include "flow_fixture.h"
#include "platform/audio.h"
#include "platform/events.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

namespace {

struct Spoken {
    FlowWorld w;
    Object* make(const char* name, const char* words, bool active = true) {
        Object* o = w.createObject(name, nullptr, active);
        o->add<Text>()->text = words;
        o->add<AudioSource>();
        o->add<voice>();
        return o;
    }
    // The path comes from voiceClipPath itself, so no hash has to be written into the tests.
    int heard(const std::string& words) { return played(voiceClipPath(words)); }
    int played(const std::string& path) {
        int n = 0;
        for (auto& p : w.audio().played) n += p == path;
        return n;
    }
};

}  // namespace

TEST(voice, ClipNamesAreTheWordsAndAHashOfTheExactText) {
    struct Case {
        const char* text;
        const char* starts;
    };
    // Letters become lower case and a run of other characters becomes one dash, so "help! Drag"
    // gives help-drag. The last text is cut after 40 characters, and the emoji leaves nothing but
    // the hash.
    const Case cases[] = {
        {"Tap the germs away", "sounds/voice/tap-the-germs-away-"},
        {"Let's help! Drag each one to baby.", "sounds/voice/let-s-help-drag-each-one-to-baby-"},
        {"🎉", "sounds/voice/"},
        {"Find the globe, the board, the ball and the bench", "sounds/voice/find-the-globe-the-board-the-ball-and-th-"},
    };
    for (const Case& c : cases) {
        std::string p = voiceClipPath(c.text);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The length check below then rules out extra words between prefix and hash.
        EXPECT_EQ(p.rfind(c.starts, 0), 0u) << p;
        EXPECT_EQ(p.size(), std::string(c.starts).size() + 8 + 4) << "eight hex digits and .ogg: " << p;
    }
    // Both texts reduce to the same words, so the hash alone keeps their clips apart.
    EXPECT_NE(voiceClipPath("Well done!"), voiceClipPath("Well done")) << "another text, another clip";
}

TEST(voice, SpeaksWhenShownInTurnAndAgainAtOnceWhenTapped) {
    Spoken s;
    Object* task = s.make("task", "Tap the germs away", false);
    Object* title = s.make("title", "Check-up");
    // Silent after 23 frames and spoken after 25, so the pause is about 0.4 seconds at 60 frames a
    // second.
    s.w.frames(23);
    EXPECT_EQ(s.heard("Check-up"), 0) << "the panel comes first";
    s.w.frames(2);
    EXPECT_EQ(s.heard("Check-up"), 1);
    task->setActive(true);
    // 25 frames is past the task's own pause, so what still holds it back is the title's clip.
    s.w.frames(25);
    EXPECT_EQ(s.heard("Tap the germs away"), 0) << "the task waits for the title to finish";
    s.w.frames(60);
    EXPECT_EQ(s.heard("Tap the germs away"), 1);
    title->get<voice>()->onPointerUp(PointerEvent{});
    EXPECT_EQ(s.heard("Check-up"), 2) << "a tap repeats the title at once";
    EXPECT_FALSE(task->get<AudioSource>()->isPlaying()) << "and cuts the task's words";
}

TEST(voice, ACaptionIsSpokenWholeThoughItTypesLetterByLetter) {
    Spoken s;
    Object* o = s.w.createObject("caption");
    o->add<Text>()->text = "Baby is hungry";
    o->add<caption>();
    o->add<AudioSource>();
    o->add<voice>();
    // A clip is found by its exact text, so speaking a half-typed caption would play another path
    // and leave this count at 0.
    s.w.frames(30);
    EXPECT_EQ(s.heard("Baby is hungry"), 1);
}

TEST(voice, ALabelOnAButtonLeavesTheTapToTheButton) {
    Spoken s;
    Object* button = s.w.createObject("fruits");
    button->add<Button>();
    Object* label = s.w.createObject("label", button);
    label->add<Text>()->text = "Fruits";
    label->add<AudioSource>();
    auto* v = label->add<voice>();
    Object* task = s.make("task", "Pack the lunch");
    // The label has a Button above it and must let the pointer through; the task has none and
    // takes the tap itself.
    EXPECT_FALSE(v->handlesPointer());
    EXPECT_TRUE(task->get<voice>()->handlesPointer());
}
