/*
 * Steps a caption frame by frame at 60 frames a second and checks when each character and the next
 * button appear. The caption takes its text from the label beside it on the first frame, then
 * types it back in.
 */
#include <gtest/gtest.h>

#include "flow/caption.h"
#include "flow_fixture.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

TEST(caption, TypesOneCharacterATenthOfASecondApartAndOffersNextAfterTheFirst) {
    FlowWorld w;
    auto* sound = w.addSound();
    Object* next = w.createObject("next", nullptr, false);
    Object* o = w.createObject("caption");
    auto* label = o->add<Text>();
    label->text = "Time for medicine 🍼";  // 19 characters, the last one four bytes long
    auto* cap = o->add<caption>();
    cap->next = next;
    w.frames(1);
    EXPECT_EQ(cap->Quote, "Time for medicine 🍼");
    EXPECT_EQ(label->text, "T");
    EXPECT_TRUE(sound->messageBox->enabled()) << "the message-box sound runs while typing";
    w.frames(5);
    EXPECT_EQ(label->text, "T");
    EXPECT_FALSE(next->activeSelf());
    w.frames(1);
    EXPECT_EQ(label->text, "Ti");
    EXPECT_TRUE(next->activeSelf()) << "next is offered 0.1 s after the first character";
    // Character k appears on frame 1 + 6 * (k - 1), so the 19th is due on frame 109. Seven frames
    // have run, and 101 more stop at 108, one short.
    w.frames(6 * 17 - 1);
    EXPECT_EQ(label->text, "Time for medicine ") << "the 19th character comes 1.8 s after the first";
    w.frames(1);
    EXPECT_EQ(label->text, "Time for medicine 🍼");
}

TEST(caption, AnEmptyCaptionNeverOffersNext) {
    FlowWorld w;
    Object* next = w.createObject("next", nullptr, false);
    Object* o = w.createObject("caption");
    o->add<Text>();
    o->add<caption>()->next = next;
    // One second is ten times the delay after which a caption with text offers next.
    w.frames(60);
    EXPECT_FALSE(next->activeSelf());
}
