// The cake-stand jump and the cloud jump: spawner, baby contacts, coins, clouds and the destroyer.
#include <gtest/gtest.h>

#include "minigames/CameraFollow.h"
#include "minigames/blackclouds.h"
#include "minigames/cake.h"
#include "minigames/coins.h"
#include "minigames/coins2.h"
#include "minigames/elevatorlifts.h"
#include "minigames/jumping.h"
#include "minigames/jumping2.h"
#include "minigames_fixture.h"
#include "platform/animator.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tc;
using namespace tc::minigames;
using minitest::MiniWorld;

namespace {

// A baby and a spawner whose stand template has an animator and, below its first child, a look.
struct StandRig {
    MiniWorld w;
    Object* folder;
    jumping* baby;
    cake* spawner;
    // The template carries what the spawner and the baby reach for: the animator on the root,
    // which a landing stops, and the sprite at art/icing, whose sorting order rises with each
    // stand.
    StandRig() {
        Object* stand = w.createTemplateRoot("stand");
        stand->add<Animator>();
        Object* art = w.createObject("art", stand);
        w.createObject("icing", art)->add<SpriteRenderer>();
        w.createObject("cakestand", stand);
        folder = w.createObject("folder");
        // The baby exists before the spawner. The death flag is static, and a spawner that still
        // saw the last run's death would not go on spawning.
        baby = w.createObject("baby")->add<jumping>();
        spawner = w.createObject("spawner")->add<cake>();
        spawner->cakeprefub = stand;
        spawner->folder = folder;
        w.frames(1);
    }
    int stands() const { return folder->childCount(); }
};

}  // namespace

TEST(CakeStandSpawner, StandsEveryThreeSecondsHigherAndInFront) {
    StandRig r;
    // Stand n sits at 1.5 + 0.5 × n with sorting order n + 1: for n = 10 that is 6.5 and 11.
    const struct { int n; float height; int order; } expected[] = {{1, 2, 2}, {2, 2.5f, 3}, {10, 6.5f, 11}};
    int n = 0;
    for (auto e : expected) {
        SCOPED_TRACE(e.n);
        // n runs on across the rows, so the third row waits for the eight stands from the third to
        // the tenth, each checked at 179 frames and again at 180, which is 3 s.
        for (; n < e.n; ++n) {
            r.w.frames(179);
            EXPECT_EQ(r.stands(), n) << "not before " << 3 * (n + 1) << " s";
            r.w.frames(1);
        }
        ASSERT_EQ(r.stands(), e.n);
        Object* stand = r.folder->child(e.n - 1);
        EXPECT_EQ(stand, cake::temp) << "the newest stand";
        EXPECT_FLOAT_EQ(stand->position().y, e.height);
        EXPECT_FLOAT_EQ(stand->position().x, 0);
        EXPECT_EQ(stand->findChild("art/icing")->get<SpriteRenderer>()->sortingOrder, e.order);
    }
}

TEST(CakeStandSpawner, TheStandUnderWayIsStillSpawnedAfterTheBabyDies) {
    StandRig r;
    // 1 s into the wait for the second stand. The death does not break off that wait: the stand
    // still comes at 6 s, and after it the spawner stops for good.
    r.w.seconds(4);
    EXPECT_EQ(r.stands(), 1);
    r.baby->onTriggerEnter(r.w.toucher("cakecollider"));
    EXPECT_TRUE(jumping::playerdie);
    r.w.seconds(2);
    EXPECT_EQ(r.stands(), 2);
    r.w.seconds(30);
    EXPECT_EQ(r.stands(), 2);

    // The next run's baby clears the death before its spawner looks at it.
    StandRig next;
    // The first rig is still alive and its baby dead, so the two stands at 6 s show that the
    // static flag was reset.
    next.w.seconds(6);
    EXPECT_EQ(next.stands(), 2);
}

TEST(CakeStandBaby, ContactsPayCoinsTimeAndDeath) {
    StandRig r;
    r.w.seconds(3);
    ASSERT_NE(cake::temp, nullptr);
    auto* motion = cake::temp->get<Animator>();
    Object* panel = r.w.createObject("gameover", nullptr, false);
    r.baby->gameover = panel;
    r.baby->coins = r.w.createObject("coins label")->add<Text>();

    Collider2D& stand = r.w.toucher("cakestand");
    r.baby->onTriggerEnter(stand);
    // The trigger is destroyed only at the end of the frame, so this second contact reaches the
    // baby and has to be turned away.
    r.baby->onTriggerEnter(stand);  // the same stand twice pays once
    EXPECT_EQ(jumping::coinscounter, 1);
    EXPECT_FALSE(motion->enabled()) << "a landing stops the newest stand";
    Collider2D& string = r.w.toucher("stringcoins");
    r.baby->onTriggerEnter(string);
    // A string of coins pays 5 on top of the stand's 1.
    EXPECT_EQ(jumping::coinscounter, 6);
    Collider2D& stage = r.w.toucher("stage");
    r.baby->onTriggerEnter(stage);
    // Names must match in full: "cakestand (1)" is not "cakestand" and pays nothing, and neither
    // does the stage.
    r.baby->onTriggerEnter(r.w.toucher("cakestand (1)"));
    EXPECT_EQ(jumping::coinscounter, 6);
    // The label is written during the frame and the paid triggers go at its end, so both are
    // checked after it.
    r.w.frames(1);
    EXPECT_EQ(r.baby->coins->text, "6");
    EXPECT_FALSE(stand.object().alive()) << "a paid stand trigger is gone";
    EXPECT_FALSE(string.object().alive());
    EXPECT_TRUE(stage.object().alive());

    EXPECT_FALSE(panel->activeSelf());
    r.baby->onTriggerEnter(r.w.toucher("cakecollider"));
    EXPECT_TRUE(jumping::playerdie);
    EXPECT_TRUE(panel->activeSelf());
    r.w.frames(1);
    EXPECT_FALSE(r.baby->alive());
}

// cake::temp is static and would still point at the last run's stand. The new spawner has to clear
// it, or the first landing would stop an animator in another world. The landing itself still pays
// its coin.
TEST(CakeStandBaby, ALandingBeforeAnyStandOfThisRunStopsNothing) {
    StandRig first;
    first.w.seconds(3);
    Object* oldStand = cake::temp;
    ASSERT_NE(oldStand, nullptr);
    StandRig next;
    EXPECT_EQ(cake::temp, nullptr);
    next.baby->onTriggerEnter(next.w.toucher("cakestand"));
    EXPECT_EQ(jumping::coinscounter, 1);
    EXPECT_TRUE(oldStand->get<Animator>()->enabled());
}

TEST(CloudJumpDestroyer, ClimbsFiveAFrameUntilNineBelowTheBaby) {
    MiniWorld w;
    Object* destroyer = w.createObject("destroyer");
    destroyer->localPosition = {1, 0, 3};
    auto* baby = w.createObject("baby1")->add<jumping2>();
    baby->destoryer = destroyer;
    baby->object().localPosition = {0, 20, 0};
    // The distance is tested before each move: gaps of 20, 15 and 10 exceed 9, so it climbs three
    // times by 5. At 15 the gap is only 5 and it stays, closer than nine. x is kept, while z goes
    // from 3 to 0.
    for (float y : {5.0f, 10.0f, 15.0f, 15.0f, 15.0f}) {
        w.frames(1);
        EXPECT_FLOAT_EQ(destroyer->position().y, y);
        EXPECT_FLOAT_EQ(destroyer->position().x, 1);
        EXPECT_FLOAT_EQ(destroyer->position().z, 0);
    }
    baby->object().localPosition = {0, 2, 0};
    w.frames(3);
    EXPECT_FLOAT_EQ(destroyer->position().y, 15) << "it never moves down";
}

TEST(CloudJumpCoins, PlainCoinsPayOneBonusCoinsSixAndOnlyForTheBaby) {
    // The coin's own name sets the pay and the number of sounds; the toucher's name must be
    // exactly "baby1", so "baby" earns nothing.
    const struct { const char* coinName; const char* toucher; int pays; int sounds; } cases[] = {
        {"coin", "baby1", 1, 1}, {"coinsbonus", "baby1", 6, 2}, {"coin", "cloud", 0, 0}, {"coinsbonus", "baby", 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(std::string(c.coinName) + " touched by " + c.toucher);
        MiniWorld w;
        // coinsCounter is static and outlives each world. The rows that expect 0 after a paid one
        // rely on a new run with this component starting the count again.
        w.createObject("baby1")->add<jumping2>();
        Object* bar = w.createObject("coin bar");
        bar->localPosition = {10, 10, 0};
        Object* o = w.createObject(c.coinName);
        auto* coin = o->add<coins2>();
        coin->coinBar = bar;
        coin->coinsound = w.source("sounds/coin.wav");
        w.frames(1);
        Collider2D& who = w.toucher(c.toucher);
        coin->onTriggerEnter(who);
        // The coin lives on for its flight to the bar, so it can be touched again and must
        // remember that it has paid.
        coin->onTriggerEnter(who);  // flying to the bar, it pays nothing more
        EXPECT_EQ(jumping2::coinsCounter, c.pays);
        EXPECT_EQ(w.played("sounds/coin.wav"), c.sounds);
        w.frames(1);
        if (c.pays == 0) {
            EXPECT_FLOAT_EQ(o->position().x, 0);
            continue;
        }
        // The bar is at x = 10 and the coin at 0, so one frame brings it to 10 / 10 = 1.
        EXPECT_FLOAT_EQ(o->position().x, 1) << "a tenth of the way to the bar per frame";
        // 60 frames after the contact the coin is still there, and the next frame removes it.
        w.frames(59);
        EXPECT_TRUE(o->alive());
        w.frames(1);
        EXPECT_FALSE(o->alive()) << "gone 1 s after it started flying";
    }
}

TEST(CloudJumpBaby, ClocksLengthenTheTimeLimitAndTheDestroyerEndsTheRun) {
    MiniWorld w;
    auto* view = w.createObject("view")->add<CameraFollow>();
    auto* baby = w.createObject("baby1")->add<jumping2>();
    baby->timersound = w.source("sounds/timer.wav");
    baby->GameOversound = w.source("sounds/lost.wav");
    baby->gameover = w.createObject("gameover", nullptr, false);
    view->target = &baby->object();
    w.frames(1);
    w.seconds(5);
    // The count starts at 59 and drops every 0.5 s: 5 s are ten steps, so 49. The clock then adds
    // 5, which is worth 2.5 s of play.
    EXPECT_EQ(CameraFollow::currCountdownValue, 49);
    baby->onTriggerEnter(w.toucher("clock"));
    EXPECT_EQ(CameraFollow::currCountdownValue, 54);
    EXPECT_EQ(w.played("sounds/timer.wav"), 1);
    w.frames(1);
    EXPECT_EQ(w.findAny("clock"), nullptr);

    baby->onTriggerEnter(w.toucher("destroyer"));
    EXPECT_TRUE(baby->gameover->activeSelf());
    EXPECT_EQ(w.played("sounds/lost.wav"), 1);
    w.frames(1);
    EXPECT_FALSE(baby->object().alive());
}

TEST(CloudJumpBaby, ElevatorCloudsCarryTheBabyAndLetGoIntoTheGame) {
    MiniWorld w;
    Object* game = w.createObject("MiniGame(Clone)");
    Object* lift = w.createObject("elevatorcloud", game);
    lift->localPosition = {2, 1, 0};
    auto* baby = w.createObject("baby1", game)->add<jumping2>();
    // One unit to the right of the lift. As a child of the lift it keeps that offset, so moving
    // the lift to x = 5 puts the baby at 6.
    baby->object().localPosition = {3, 2, 0};
    w.frames(1);
    baby->onCollisionEnter(minitest::collisionWith(*lift));
    EXPECT_EQ(baby->object().parent(), lift);
    EXPECT_FLOAT_EQ(baby->object().position().x, 3) << "keeps its world position";
    lift->localPosition.x = 5;
    EXPECT_FLOAT_EQ(baby->object().position().x, 6) << "carried along";
    baby->onCollisionExit(minitest::collisionWith(*lift));
    EXPECT_EQ(baby->object().parent(), game);
    // Letting go must not shift the baby: its local position is worked out anew under the game
    // object.
    EXPECT_FLOAT_EQ(baby->object().position().x, 6);
}

TEST(CloudJumpClouds, BlackCloudGoesOneSecondAfterTheBabyLands) {
    MiniWorld w;
    Object* cloud = w.createObject("blackcloud");
    auto* crumble = cloud->add<Animator>();
    crumble->setEnabled(false);
    auto* black = cloud->add<blackclouds>();
    Object* baby = w.createObject("baby1");
    Object* other = w.createObject("coin");
    // An upright size is set first, so a width of 960 after one frame shows that the cloud's start
    // turned the screen back to landscape.
    w.screen().setResolution(640, 960, true);
    w.frames(1);
    EXPECT_EQ(w.screen().width, 960);
    black->onCollisionEnter(minitest::collisionWith(*other));
    EXPECT_FALSE(crumble->enabled());
    black->onCollisionEnter(minitest::collisionWith(*baby));
    EXPECT_TRUE(crumble->enabled());
    w.frames(30);
    // Half a second after the first landing. If this contact restarted the wait, the cloud would
    // last 90 frames; it goes after 30 + 29 + 1 = 60.
    black->onCollisionEnter(minitest::collisionWith(*baby));  // a second landing does not delay it
    w.frames(29);
    EXPECT_TRUE(cloud->alive());
    w.frames(1);
    EXPECT_FALSE(cloud->alive());
}

TEST(CloudJumpClouds, ElevatorSwingsBetweenMinusSixAndSix) {
    MiniWorld w;
    auto* lift = w.createObject("elevatorcloud")->add<elevatorlifts>();
    lift->object().localPosition = {0, 3, 2};
    w.frames(1);  // the first update moves it
    // With the frame above these make 180 frames, 3 s at 2 units per second, so x = 6. y is kept,
    // and z is set from 2 to 0.
    w.frames(179);
    EXPECT_NEAR(lift->object().position().x, 6, 1e-3) << "6 after 3 s";
    EXPECT_FLOAT_EQ(lift->object().position().y, 3);
    EXPECT_FLOAT_EQ(lift->object().position().z, 0);
    const float step = 2.0f / 60;
    float lo = 0, hi = 0;
    bool turned = false;
    // 20 s cover 40 units, and a full swing there and back is 24, so both ends are reached.
    for (int i = 0; i < 60 * 20; ++i) {
        float before = lift->object().position().x;
        w.frames(1);
        float x = lift->object().position().x;
        // The turn is decided from the position, so the lift may pass 6 by up to one step. A lift
        // that turned without passing it would never enter this branch, hence the turned flag.
        if (before > 6) {
            EXPECT_LT(x, before) << "turns back in the first frame past 6";
            turned = true;
        }
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_TRUE(turned);
    EXPECT_LE(hi, 6 + step + 1e-3);
    EXPECT_GE(lo, -6 - step - 1e-3);
    // Without this lower check a lift that turned back too early on the left would still satisfy
    // the bounds.
    EXPECT_LT(lo, -6 + step);
}

// The step is taken along the object's own up axis: rotated by 90° that axis points to −x, so
// speed 2 gives (−2, 0) after 1 s. A negative speed moves it down.
TEST(RisingMover, MovesAlongItsOwnUpAxisEachPhysicsStep) {
    const struct { float rotation, speed, dx, dy; } cases[] = {{0, 2, 0, 2}, {90, 2, -2, 0}, {0, -1, 0, -1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.rotation);
        MiniWorld w;
        auto* mover = w.createObject("coins")->add<coins>();
        mover->speed = c.speed;
        mover->object().localRotation = c.rotation;
        for (int i = 0; i < 50; ++i) mover->fixedUpdate();  // 1 s of physics steps
        EXPECT_NEAR(mover->object().position().x, c.dx, 1e-4);
        EXPECT_NEAR(mover->object().position().y, c.dy, 1e-4);
    }
}

namespace {

// A baby resting on a cloud of the ground layer, with its ground-test point at its feet.
template <class Baby> struct GroundRig {
    static constexpr int kGround = 9;
    MiniWorld w;
    Object* obj;
    Baby* baby;
    Rigidbody2D* body;
    GroundRig() {
        Object* cloud = w.createObject("clouds");
        cloud->layer = kGround;
        // The cloud's top is at 0.25. It reaches 20 to each side, enough for a jump at 5 units per
        // second and the 3 s wait after it, about 16 units.
        cloud->add<BoxCollider2D>()->size = {40, 0.5f};
        obj = w.createObject("baby1");
        // Not in the groundLayer mask, so the ground test cannot take the baby's own collider for
        // ground.
        obj->layer = 8;
        obj->localPosition = {0, 0.75f, 0};
        body = obj->add<Rigidbody2D>();
        // Keeps the baby upright, so the feet point stays below it.
        body->freezeRotation = true;
        obj->add<BoxCollider2D>()->size = {0.7f, 0.9f};
        obj->add<SpriteRenderer>();
        Object* feet = w.createObject("feet", obj);
        // At rest the baby's centre is at 0.25 + 0.45 = 0.7, so the feet are at 0.2, just inside
        // the cloud, and the test circle of radius 0.15 overlaps it.
        feet->localPosition = {0, -0.5f, 0};
        baby = obj->add<Baby>();
        baby->groundCheckPoint = feet;
        baby->groundCheckRadius = 0.15f;
        baby->groundLayer = 1 << kGround;
        w.seconds(1);  // settled on the cloud
    }
};

}  // namespace

TEST(JumpingBabies, JumpFromTheGroundOnlyAndOnceInTheAir) {
    GroundRig<jumping2> r;
    auto* anim = r.obj->add<Animator>();
    r.baby->playerjump = anim;
    r.baby->jumpright();
    EXPECT_TRUE(r.baby->isTouchingGround);
    EXPECT_NEAR(r.body->velocity().x, 5, 1e-4);
    EXPECT_NEAR(r.body->velocity().y, 8, 1e-4);
    EXPECT_FALSE(anim->getBool("jump")) << "a right jump leaves the animator alone";
    EXPECT_EQ(MiniWorld::logged("rigt"), 1);
    // Time enough to rise clear of the ground circle, so the next press counts as one in the air.
    r.w.frames(10);
    float vy = r.body->velocity().y;
    r.baby->jumpleft();  // pressed again in the air: nothing
    EXPECT_FALSE(r.baby->isTouchingGround);
    EXPECT_FLOAT_EQ(r.body->velocity().y, vy);
    EXPECT_FALSE(anim->getBool("jump"));
    r.w.seconds(3);  // back down on the cloud
    r.baby->jumpleft();
    EXPECT_NEAR(r.body->velocity().x, -5, 1e-4);
    // Only the left jump sets the animator flag; since the right jump left it false, this true
    // comes from jumpleft.
    EXPECT_TRUE(anim->getBool("jump"));
    r.w.seconds(3);
    EXPECT_TRUE(anim->getBool("jump")) << "nothing sets it back";
}

TEST(JumpingBabies, CakeStandBabyKeepsItsSidewaysSpeedAndLooksHappyLater) {
    GroundRig<jumping> r;
    r.baby->standsprite = {"emoji:👶"};
    r.baby->jumpsprite = {"emoji:🤸"};
    r.baby->happysprite = {"emoji:😄"};
    Object* tap = r.w.createObject("tap");
    r.baby->Buttonclick = tap;
    r.baby->jumpsound = r.w.source("sounds/jump.wav");
    // A sideways speed that is not zero, so the check can tell a jump that keeps it from one that
    // clears it.
    r.body->setVelocity({1.5f, 0});
    r.baby->jump();
    EXPECT_NEAR(r.body->velocity().x, 1.5f, 1e-4);
    EXPECT_NEAR(r.body->velocity().y, 8, 1e-4);
    EXPECT_FLOAT_EQ(tap->position().x, r.obj->position().x);
    EXPECT_EQ(r.w.played("sounds/jump.wav"), 1);
    auto* look = r.obj->get<SpriteRenderer>();
    EXPECT_EQ(look->sprite.id, "emoji:🤸");
    // 0.3 s are 18 frames: the jump look must last through the 17th and change on the 18th.
    r.w.frames(17);
    EXPECT_EQ(look->sprite.id, "emoji:🤸");
    r.w.frames(1);
    EXPECT_EQ(look->sprite.id, "emoji:😄") << "0.3 s after the jump";
    r.w.frames(5);
    // 23 frames after the jump the baby is still off the ground, so the press is ignored and the
    // sound count stays at 1.
    r.baby->jump();  // in the air
    EXPECT_EQ(r.w.played("sounds/jump.wav"), 1);
}
