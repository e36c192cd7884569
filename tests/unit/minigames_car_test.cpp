// The car game: drive model, pedals, coins, time limit, valley crash and the follow view.
#include <gtest/gtest.h>

#include "minigames/WheelJointCarMovement.h"
#include "minigames/car.h"
#include "minigames/carcontroler.h"
#include "minigames/countdown.h"
#include "minigames/gameover.h"
#include "minigames/smoothfollow2d.h"
#include "minigames_fixture.h"
#include "platform/input.h"
#include "platform/ui.h"

using namespace tc;
using namespace tc::minigames;
using minitest::MiniWorld;

namespace {

// One row of the drive model's table. Negative motorSpeed is forward and positive is backward, so
// pressing right (axis 1) makes the number fall. A row holds the state before the step, the input
// during it and the speed that must come out.
struct DriveCase {
    const char* name;
    float motorSpeed;  // before the step
    float axis;
    bool space;
    float rotation;    // the car's local z rotation
    // Rates are multiplied by 0.02 s: full input changes the speed by 10, coasting takes off 2,
    // the brake 52. The slope adds −S × 0.02, so right at 30° gives −10 + 7.848 = −2.152, and
    // standing at 330° gives −7.848 + 2 = −5.848. Results are cut at −5000 and 2000, and neither
    // coasting nor braking passes through zero: 30 under the brake ends at 0, not −22.
    float expected;    // after one physics step of 0.02 s
};

// S = 9.81 × sin(slope) × −80; at 30° that is −392.4, at −30° +392.4.
const DriveCase kDrive[] = {
    {"coasting forward slows by 100/s", -1000, 0, false, 0, -998},
    {"coasting backward slows by 100/s", 1000, 0, false, 0, 998},
    {"standing on level ground stays", 0, 0, false, 0, 0},
    {"right accelerates forward", 0, 1, false, 0, -10},
    {"left accelerates backward", 0, -1, false, 0, 10},
    {"half input, half the rate", -100, 0.5f, false, 0, -105},
    {"uphill slope term", 0, 1, false, 30, -2.152f},
    {"standing, tilted back: rolls forward", 0, 0, false, 330, -5.848f},
    {"standing, tilted forward: rolls backward", 0, 0, false, 30, 5.848f},
    {"forward clamp", -4995, 1, false, 0, -5000},
    {"backward clamp", 1995, -1, false, 0, 2000},
    {"coasting stops at zero", -1, 0, false, 0, 0},
    {"brake backward speed", 1000, 0, true, 0, 948},
    {"brake forward speed", -1000, 0, true, 0, -948},
    {"brake at rest changes nothing", 0, 0, true, 0, 0},
    {"brake stops at zero", 30, 0, true, 0, 0},
};

// A car with two wheel joints and the drive component. The rear joint is added before the front
// one and so is the body's first joint, the one whose motor the drive copies at start.
struct CarRig {
    MiniWorld w;
    Object* body;
    WheelJointCarMovement* drive;
    WheelJoint2D* rear;
    WheelJoint2D* front;
    CarRig() {
        body = w.createObject("car");
        body->add<Rigidbody2D>();
        rear = body->add<WheelJoint2D>();
        front = body->add<WheelJoint2D>();
        rear->motor = {0, 800};
        front->motor = {0, 800};
        drive = body->add<WheelJointCarMovement>();
        // Lets the drive's start run, which fills motorBack and wheelJoints. Tests write motorBack
        // only after this frame, or the copy would overwrite their value.
        w.frames(1);
    }
};

}  // namespace

// Each row gets a fresh rig, so no key, axis or speed carries over. fixedUpdate is called once by
// hand, so exactly one step of 0.02 s is measured, whatever the frame length.
TEST(CarDriveModel, MotorSpeedArithmetic) {
    for (const auto& c : kDrive) {
        SCOPED_TRACE(c.name);
        CarRig r;
        r.body->localRotation = c.rotation;
        r.drive->motorBack.motorSpeed = c.motorSpeed;
        r.w.input().setAxis("Horizontal", c.axis);
        if (c.space) r.w.input().keyDown("Space");
        r.drive->fixedUpdate();
        EXPECT_NEAR(r.drive->motorBack.motorSpeed, c.expected, 1e-3);
        // Both fields keep the raw input, unrounded: the half-input row expects 0.5.
        EXPECT_EQ(r.drive->dir, c.axis);
        EXPECT_EQ(r.drive->torqueDir, c.axis);
    }
}

// The angle is brought into the range from −180 up to, but not including, 180: 200 becomes 200 −
// 360 = −160 and 390 becomes 30. The rows 179 and 180 pin the edge where the sign flips.
TEST(CarDriveModel, SlopeFromTheLocalAngle) {
    const struct { float rotation, slope; } cases[] = {{0, 0}, {90, 90}, {179, 179}, {180, -180}, {200, -160},
                                                       {359, -1}, {-30, -30}, {390, 30}};
    for (auto c : cases) {
        SCOPED_TRACE(c.rotation);
        CarRig r;
        r.body->localRotation = c.rotation;
        r.drive->fixedUpdate();
        EXPECT_NEAR(r.drive->slope, c.slope, 1e-3);
    }
}

TEST(CarDriveModel, StartCopiesTheFirstJointAndKeysDriveTheWheels) {
    CarRig r;
    ASSERT_EQ(r.drive->wheelJoints.size(), 2u);
    EXPECT_EQ(r.drive->motorBack.maxMotorTorque, 800);
    EXPECT_EQ(MiniWorld::logged("true"), 1);

    r.w.input().setAxis("Horizontal", 1);
    r.w.seconds(1);
    float held = r.drive->motorBack.motorSpeed;
    // Holding right for 1 s is about 50 steps of −10, so about −500; the bound of −400 leaves room
    // for a few steps more or less.
    EXPECT_LT(held, -400);
    for (auto* j : {r.rear, r.front}) {
        EXPECT_TRUE(j->useMotor);
        EXPECT_EQ(j->motor.motorSpeed, held);
        EXPECT_EQ(j->motor.maxMotorTorque, 800) << "the torque keeps its scene value";
    }

    r.w.input().setAxis("Horizontal", 0);
    // Two frames last 0.033 s, so at least one physics step of 0.02 s falls into them. A single
    // frame could pass without one, and the coasting check below needs a step.
    r.w.frames(2);
    for (auto* j : {r.rear, r.front}) EXPECT_FALSE(j->useMotor) << "let go, the wheels roll freely";
    EXPECT_GT(r.drive->motorBack.motorSpeed, held) << "the model coasts on";

    // The touch pedals own the wheels while no key is held.
    r.rear->setUseMotor(true);
    r.w.frames(2);
    // The drive switches the motors off when the key is released, not on each idle frame;
    // otherwise a wheel switched on by a pedal would be off again here.
    EXPECT_TRUE(r.rear->useMotor);
}

TEST(CarPedals, PressedAndNotPressedSetTheFirstWheelMotor) {
    // lines is the exact number of matching log lines: NotPressed writes its text twice.
    const struct { const char* name; void (smoothfollow2d::*handler)(); float speed; const char* log; int lines; } cases[] = {
        {"Pressed", &smoothfollow2d::Pressed, 700, "pressed", 1},
        {"NotPressed", &smoothfollow2d::NotPressed, -2000, "Unpressed", 2},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        CarRig r;
        auto* view = r.w.createObject("view")->add<smoothfollow2d>();
        view->car = r.body;
        // wheel1 is the second joint here, which separates the handler's two effects: the speed
        // goes to the first joint on the car, the switch to wheel1.
        view->wheel1 = r.front;
        (view->*c.handler)();
        EXPECT_EQ(r.rear->motor.motorSpeed, c.speed) << "the car's first joint";
        // Only the speed may change; writing a whole new motor would lose the 800.
        EXPECT_EQ(r.rear->motor.maxMotorTorque, 800);
        EXPECT_EQ(r.front->motor.motorSpeed, 0);
        EXPECT_TRUE(r.front->useMotor) << "wheel1's motor is switched on";
        EXPECT_EQ(MiniWorld::logged(c.log), c.lines);
    }
}

TEST(CarPedals, ControllerSwitchesAllMotorsOnAndReleaseLeavesThemOn) {
    MiniWorld w;
    Object* body = w.createObject("car");
    auto* a = body->add<WheelJoint2D>();
    auto* b = body->add<WheelJoint2D>();
    // Both motors start switched on, so finding them off after the first frame shows that the
    // pedal component did it.
    a->useMotor = b->useMotor = true;
    auto* pedal = body->add<carcontroler>();
    w.frames(1);
    EXPECT_FALSE(a->useMotor);
    EXPECT_FALSE(b->useMotor);
    pedal->Pressed();
    EXPECT_TRUE(a->useMotor && b->useMotor);
    pedal->NotPressed();
    EXPECT_TRUE(a->useMotor && b->useMotor);
    // logged compares whole lines, so "Unpressed" is not counted as "pressed".
    EXPECT_EQ(MiniWorld::logged("pressed"), 1);
    EXPECT_EQ(MiniWorld::logged("Unpressed"), 1);
}

TEST(CarCoins, CoinTagsPayOnePointEachAndShowOnTheLabel) {
    MiniWorld w;
    Object* body = w.createObject("car");
    w.source("sounds/coin.wav", body);
    auto* c = body->add<car>();
    c->coinsSound = body->get<AudioSource>()->clip;
    c->totalCoins = w.createObject("label")->add<Text>();
    w.frames(1);
    EXPECT_EQ(c->totalCoins->text, "0");
    // The tag decides, not the name: three coins pay 3, the untagged rock nothing, and "coin 3"
    // one more despite its two contacts, 4 in all.
    for (int i = 0; i < 3; ++i) c->onTriggerEnter(w.toucher("coin " + std::to_string(i), "coin"));
    c->onTriggerEnter(w.toucher("rock", "Untagged"));
    Collider2D& again = w.toucher("coin 3", "coin");
    c->onTriggerEnter(again);
    c->onTriggerEnter(again);  // two contacts with one coin in a frame
    w.frames(1);
    EXPECT_EQ(c->points, 4);
    EXPECT_EQ(c->totalCoins->text, "4");
    EXPECT_EQ(w.played("sounds/coin.wav"), 4);
    EXPECT_EQ(MiniWorld::logged("Yes"), 4);
    EXPECT_EQ(w.findAny("coin 0"), nullptr) << "taken coins are destroyed";
    EXPECT_NE(w.findAny("rock"), nullptr);
}

namespace {

// The car's playing screen and its end screen.
struct EndScreen {
    MiniWorld w;
    Object* white;
    Object *coinIcon, *coinLabel, *restart, *cross, *text;
    Text* clock;
    AudioSource* crash;
    EndScreen() {
        white = w.createObject("whitelayer", nullptr, false);
        coinIcon = w.createObject("coin icon");
        coinLabel = w.createObject("coin label");
        restart = w.createObject("restart");
        cross = w.createObject("cross");
        text = w.createObject("text");
        clock = w.createObject("clock")->add<Text>();
        // At 5 s the clip is still sounding 2 s after a crash, so the crash test can tell a
        // stopped sound from one that ran out.
        crash = w.source("sounds/crash.wav", nullptr, 5);
    }
    bool playingItemsHidden() const {
        for (Object* o : {coinIcon, coinLabel, restart, cross, text})
            if (o->activeSelf()) return false;
        return true;
    }
    // The time limit and the crash bring up the same end screen, each under its own field names
    // for the coin, its label and the text.
    template <class C>
    C* wireEndScreen(C* c, Ref<Object> C::*coin, Ref<Object> C::*coinText, Ref<Object> C::*textField) {
        // Fields with the same name in both components are set directly; the three that differ
        // come in as member pointers, so countdown's coin and gameover's Coin end up on one
        // object.
        c->whitelayer = white;
        c->*coin = coinIcon;
        c->*coinText = coinLabel;
        c->*textField = text;
        c->restart = restart;
        c->cross = cross;
        c->collideraudio = crash;
        return c;
    }
    countdown* addCountdown() {
        auto* c = w.createObject("countdown")->add<countdown>();
        c->Countdown = clock;
        return wireEndScreen(c, &countdown::coin, &countdown::cointext, &countdown::text);
    }
    gameover* addCrash(Object& carBody) {
        return wireEndScreen(carBody.add<gameover>(), &gameover::Coin, &gameover::CoinText, &gameover::Text);
    }
};

}  // namespace

TEST(CarTimeLimit, SixtySecondsThenTheEndScreenOnce) {
    EndScreen s;
    // Left at half speed, the 60 s would take 120 s; the countdown has to set the scale back to 1
    // when it starts.
    s.w.timeScale = 0.5f;
    s.addCountdown();
    s.w.frames(1);
    EXPECT_EQ(s.w.timeScale, 1.0f) << "the game runs at normal speed";
    EXPECT_EQ(s.clock->text, "60");
    s.w.seconds(59);
    // One frame past the 59 s, so the 59th step has been taken: 60 − 59 = 1.
    s.w.frames(1);
    EXPECT_EQ(s.clock->text, "1");
    EXPECT_FALSE(s.white->activeSelf());
    s.w.seconds(1);
    EXPECT_EQ(s.clock->text, "0");
    EXPECT_TRUE(s.white->activeSelf());
    EXPECT_TRUE(s.playingItemsHidden());
    EXPECT_EQ(s.w.played("sounds/crash.wav"), 1);
    s.w.seconds(10);
    EXPECT_EQ(s.clock->text, "0");
    EXPECT_EQ(s.w.played("sounds/crash.wav"), 1);
}

TEST(CarValley, CrashHidesTheTextAtOnceAndShowsTheEndScreenTwoSecondsLater) {
    EndScreen s;
    Object* body = s.w.createObject("car");
    auto* crash = s.addCrash(*body);
    s.addCountdown();
    s.w.frames(1);
    Object* ground = s.w.createObject("ground");
    ground->tag = "Ground";
    crash->onCollisionEnter(minitest::collisionWith(*ground));
    EXPECT_TRUE(s.text->activeSelf()) << "only a valley ends the ride";
    Object* valley = s.w.createObject("valley");
    valley->tag = "valley";
    crash->onCollisionEnter(minitest::collisionWith(*valley));
    // The ground contact is logged as well, although it hides nothing, which makes two lines.
    EXPECT_EQ(MiniWorld::logged("collider"), 2);
    EXPECT_FALSE(s.text->activeSelf());
    EXPECT_EQ(s.w.played("sounds/crash.wav"), 1);
    // 119 frames are one short of 2 s and the next completes them; the white layer must stay off
    // until then.
    s.w.frames(119);
    EXPECT_FALSE(s.white->activeSelf());
    EXPECT_TRUE(s.crash->isPlaying());
    s.w.frames(1);
    EXPECT_TRUE(s.white->activeSelf());
    EXPECT_TRUE(s.playingItemsHidden());
    EXPECT_FALSE(s.crash->isPlaying()) << "the crash sound stops with the end screen";

    // The time limit still runs out and shows the end screen again with its sound.
    s.w.seconds(60);
    EXPECT_EQ(s.clock->text, "0");
    EXPECT_EQ(s.w.played("sounds/crash.wav"), 2);
}

TEST(CarView, KeepsTheCarAtTwentyPercentOfTheWidthAndDriftsWithoutIt) {
    MiniWorld w;
    Camera* cam = w.addCamera();
    auto* view = cam->object().add<smoothfollow2d>();
    view->speed = 2;
    Object* body = w.createObject("car");
    body->localPosition = {30, -2, 0};
    view->target = body;
    w.frames(1);
    Vec3 vp = cam->worldToViewport(body->position());
    EXPECT_NEAR(vp.x, 0.2f, 1e-4);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4);
    // A jump of 11 in x and 5 in y is caught up within a single frame, so the view follows without
    // any lag.
    body->localPosition = {41, 3, 0};
    w.frames(1);
    vp = cam->worldToViewport(body->position());
    EXPECT_NEAR(vp.x, 0.2f, 1e-4);
    EXPECT_NEAR(vp.y, 0.5f, 1e-4);

    view->target = nullptr;
    float x = cam->object().position().x;
    w.seconds(1);
    // With speed 2 and no target, 1 s moves the camera by 2 units.
    EXPECT_NEAR(cam->object().position().x, x - 2, 1e-3) << "drifts along its own -x";
}
