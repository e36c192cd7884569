/*
 * Grows crops in a garden built in code and checks which pictures and babies appear at each 3 s
 * step. A panel button and a crop button make the choice, and hiding any one scissor object sets
 * the growing sequence off. The sequence then finds the chosen crop by looking at which crops are
 * still active. The tests therefore choose first, hide a scissor object next and count frames
 * last. Sprites are told apart by their ids.
 */
#include "activities/gardening.h"
#include "activities_fixture.h"

using namespace tc;
using namespace tc::test;

namespace {

Sprite pic(const std::string& id) { return Sprite{id, {64, 64}}; }

struct Garden : ActivityWorld {
    gardening* g = nullptr;
    Object *seedingbaby, *toolbaby, *happybaby, *plant, *seeds, *vegetables, *fruits, *popUp;
    // These three arrays share the index order of kCrops, as kButtons does, so one number picks a
    // crop with its button, animator and scissors.
    Object* crops[6];
    Object* scissorsAnim[6];
    Object* scissors[6];
    Object *shower, *shower1, *shower2, *branch, *branch1;
    static constexpr const char* kCrops[6] = {"capsicum", "carrot", "turnip", "guava", "apple", "grapes"};

    Object* image(const std::string& name, const std::string& sprite, Object* parent = nullptr, bool active = true,
                  bool imageOn = true) {
        Object* o = make(name, parent, active);
        auto* im = o->add<Image>();
        im->sprite = pic(sprite);
        im->setEnabled(imageOn);
        return o;
    }

    Garden() {
        seedingbaby = make("seedingbaby", nullptr, false);
        toolbaby = make("toolbaby");
        happybaby = make("happybaby", nullptr, false);
        plant = make("plant", nullptr, false);
        // The placeholder id lets a test tell that no crop picture was ever copied here.
        seeds = image("seeds", "no seeds", nullptr, false);
        vegetables = make("vegetables", nullptr, false);
        fruits = make("fruits", nullptr, false);
        popUp = make("popUp");
        for (int i = 0; i < 6; ++i) {
            // Crops 0 to 2 go under vegetables and 3 to 5 under fruits. Both panels start hidden,
            // so a crop is not active in the hierarchy until its panel opens.
            crops[i] = image(kCrops[i], std::string(kCrops[i]) + " crop", i < 3 ? vegetables : fruits);
            crops[i]->add<Button>();
            crops[i]->add<Animator>()->setEnabled(false);
            scissorsAnim[i] = with<Animator>(std::string("scissor ") + kCrops[i], false);
            scissors[i] = make("scissor" + std::to_string(i + 1));
        }
        shower = with<Animator>("shower", false);
        // The grown pictures are children 0 to 5 in crop order. Child 0 is also the one on
        // display, so it holds capsicum's picture until another is copied over it.
        for (int i = 0; i < 6; ++i) image("grown" + std::to_string(i), std::string("grown ") + kCrops[i], shower);
        shower1 = make("shower1");
        image("s1", "branch picture 1", shower1);
        shower2 = make("shower2");
        image("s2", "branch picture 2", shower2);
        // The image starts switched off with a different sprite, so the test can see both being
        // changed.
        branch = image("branch", "bare", nullptr, true, false);
        branch1 = image("branch1", "bare", nullptr, true, false);
        g = attach<gardening>(make("gardening"), [&](gardening& c) {
            c.seedingbaby = seedingbaby, c.toolbaby = toolbaby, c.happybaby = happybaby, c.plant = plant;
            c.seeds = seeds, c.vegetables = vegetables, c.fruits = fruits, c.popUp = popUp;
            c.capsicum = crops[0], c.carrot = crops[1], c.turnip = crops[2];
            c.guava = crops[3], c.apple = crops[4], c.grapes = crops[5];
            c.shower = shower, c.shower1 = shower1, c.shower2 = shower2, c.branch = branch, c.branch1 = branch1;
            c.scissorCapsicum = scissorsAnim[0], c.scissorCarrot = scissorsAnim[1], c.scissorTurnip = scissorsAnim[2];
            c.scissorguava = scissorsAnim[3], c.scissorapple = scissorsAnim[4], c.scissorgrapes = scissorsAnim[5];
            c.scissor1 = scissors[0], c.scissor2 = scissors[1], c.scissor3 = scissors[2];
            c.scissor4 = scissors[3], c.scissor5 = scissors[4], c.scissor6 = scissors[5];
        });
        frames(1);
    }
    std::string spriteOf(Object* o) const { return o->get<Image>()->sprite.id; }
    // Reads child 0, the picture on display, and not the child that belongs to the chosen crop.
    std::string displayed() const { return spriteOf(shower->child(0)); }
};

using CropButton = void (gardening::*)();
constexpr CropButton kButtons[6] = {&gardening::capsicumbtn, &gardening::carrotbtn, &gardening::turnipbtn,
                                    &gardening::guavabtn, &gardening::applebtn, &gardening::grapesbtn};

}  // namespace

// The constructor has stepped one frame, so the branches are checked with no button pressed and no
// wait.
TEST(Gardening, BranchesTakeTheShowersPicturesAtCreation) {
    Garden r;
    EXPECT_TRUE(isEnabled<Image>(r.branch));
    EXPECT_TRUE(isEnabled<Image>(r.branch1));
    EXPECT_EQ(r.spriteOf(r.branch), "branch picture 1");
    EXPECT_EQ(r.spriteOf(r.branch1), "branch picture 2");
}

TEST(Gardening, NothingGrowsWhileEveryScissorObjectIsActive) {
    Garden r;
    r.g->fruitsbtn();
    r.g->applebtn();
    // Twenty seconds outlast the twelve a crop needs, so a sequence started without the scissor
    // work would have shown its plant by now.
    r.seconds(20);
    expectShown({{r.toolbaby, true}, {r.seedingbaby, false}, {r.plant, false}});
}

// From the carrot press to the plant: seeds at 3 s, watering at 6 s, happy baby at 9 s, plant at 12 s.
TEST(Gardening, ChosenCropGrowsInTwelveSeconds) {
    Garden r;
    r.g->vegetablesbtn();
    expectShown({{r.popUp, false}, {r.vegetables, true}, {r.fruits, false}});
    r.g->carrotbtn();
    EXPECT_TRUE(isEnabled<Animator>(r.crops[1]));
    EXPECT_FALSE(isEnabled<Button>(r.crops[1]));
    // Choosing one crop hides the others in its panel, which leaves it as the active one the
    // sequence finds later.
    EXPECT_FALSE(shown(r.crops[0]));
    EXPECT_FALSE(shown(r.crops[2]));
    EXPECT_TRUE(isEnabled<Animator>(r.scissorsAnim[1]));
    EXPECT_FALSE(isEnabled<Animator>(r.scissorsAnim[0]));

    r.scissors[1]->setActive(false);  // the scissor work is done
    // The first frame notices the hidden scissor object and starts the wait, so the change comes
    // in frame 181 and not in frame 180.
    r.frames(framesFor(3));
    EXPECT_TRUE(shown(r.toolbaby));
    r.frames(1);
    expectShown({{r.toolbaby, false}, {r.seedingbaby, true}, {r.seeds, true}});
    EXPECT_EQ(r.spriteOf(r.seeds), "carrot crop");
    for (auto* crop : r.crops) EXPECT_FALSE(isEnabled<Image>(crop));

    // From here each step lies 180 frames after the one before: watering in frame 361, the happy
    // baby in 541 and the plant in 721.
    r.frames(framesFor(3) - 1);
    EXPECT_FALSE(isEnabled<Animator>(r.shower));
    r.frames(1);
    EXPECT_TRUE(isEnabled<Animator>(r.shower));
    EXPECT_EQ(r.displayed(), "grown carrot");

    r.frames(framesFor(3) - 1);
    EXPECT_FALSE(shown(r.happybaby));
    r.frames(1);
    EXPECT_TRUE(shown(r.happybaby));
    EXPECT_FALSE(r.seedingbaby->alive()) << "the seeding baby is removed for good";

    r.frames(framesFor(3) - 1);
    EXPECT_FALSE(shown(r.plant));
    r.frames(1);
    EXPECT_TRUE(shown(r.plant));

    // The copies behind the first one keep coming and must leave the finished garden alone.
    r.seconds(15);
    // Fifteen seconds are longer than the twelve a whole copy takes, so even one begun as the
    // plant appeared has ended by now.
    EXPECT_TRUE(shown(r.happybaby));
    EXPECT_TRUE(shown(r.plant));
    EXPECT_FALSE(r.seedingbaby->alive());
    EXPECT_FALSE(shown(r.toolbaby));
    // Late copies still reach the step that deals with the removed seeding baby and must get past
    // it without logging an error.
    EXPECT_EQ(r.errorLines(), 0);
}

// The last active crop in crop order decides both pictures; capsicum's grown picture is the
// displayed child itself.
TEST(Gardening, LastActiveCropDecidesSeedsAndShowerPicture) {
    for (int chosen = 0; chosen < 6; ++chosen) {
        SCOPED_TRACE(Garden::kCrops[chosen]);
        Garden r;
        (r.g->*(chosen < 3 ? &gardening::vegetablesbtn : &gardening::fruitsbtn))();
        (r.g->*kButtons[chosen])();
        // The sixth scissor object is hidden whatever the crop, which shows that any one of them
        // starts the growing and that it has no say in the choice.
        r.scissors[5]->setActive(false);
        // This makes 366 frames, just past frame 361, in which the watering sets the shower's
        // picture.
        r.seconds(6.1);
        EXPECT_EQ(r.spriteOf(r.seeds), std::string(Garden::kCrops[chosen]) + " crop");
        EXPECT_EQ(r.displayed(), std::string("grown ") + Garden::kCrops[chosen]);
    }
    // With a crop pressed in each panel, guava at index 3 wins over turnip at index 2.
    Garden both;
    both.g->vegetablesbtn();
    both.g->fruitsbtn();
    both.g->turnipbtn();
    both.g->guavabtn();
    both.scissors[0]->setActive(false);
    both.seconds(6.1);
    EXPECT_EQ(both.spriteOf(both.seeds), "guava crop");
    EXPECT_EQ(both.displayed(), "grown guava");
}

TEST(Gardening, WithNoActiveCropSeedsStayHiddenButTheBabiesStillChange) {
    Garden r;  // both panels hidden: no crop is active in the hierarchy
    r.scissors[2]->setActive(false);
    // This makes 726 frames, just past the plant's frame 721, so the whole sequence has run
    // without a crop.
    r.seconds(12.1);
    EXPECT_FALSE(shown(r.seeds));
    EXPECT_EQ(r.spriteOf(r.seeds), "no seeds");
    // Nothing was copied over child 0, so it still shows the picture it was built with.
    EXPECT_EQ(r.displayed(), "grown capsicum");
    EXPECT_TRUE(shown(r.happybaby));
    EXPECT_TRUE(shown(r.plant));
    EXPECT_FALSE(r.seedingbaby->alive());
}
