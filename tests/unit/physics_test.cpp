/*
 * Drives whole worlds through fixed steps of a sixtieth of a second and compares what the
 * colliders report with counts and positions worked out by hand. Contact tests attach a Contacts
 * component to one or both objects and read its counters between moves, so a count covers
 * everything heard since that component was added. Scene adds a canvas on which positions and
 * sizes are pixels, while tests with a plain World work directly in world units. Queries can be
 * asked without a step, and several tests do so to show that a change to an object is seen at
 * once. Tests that loop over cases build a new world for each one, so no contact or body carries
 * over.
 */
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace tc;

namespace {

// At this scale 64 pixels make one world unit, so an item at x = -200 on the canvas stands at
// -3.125 in the world.
constexpr float kPx = 1.0f / 64.0f;  // canvas scale: world units per pixel

// Records the contact hooks sent to its object. Triggers and collisions are counted apart, so a
// test can check which kind arrived, while enters() and exits() add them up for tests that run the
// same steps over both kinds.
struct Contacts : Component {
    int triggerEnter = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
    // Names of the other objects in the order their contacts began, with trigger and collision
    // contacts in one list.
    std::vector<std::string> with;
    Collision2D last;
    void onTriggerEnter(Collider2D& o) override { ++triggerEnter, with.push_back(o.object().name); }
    void onTriggerExit(Collider2D&) override { ++triggerExit; }
    void onCollisionEnter(const Collision2D& c) override {
        ++collisionEnter;
        // Kept past the hook so that the test can look at the contact point and the relative
        // velocity once the step is over.
        last = c;
        with.push_back(c.other->name);
    }
    void onCollisionExit(const Collision2D&) override { ++collisionExit; }
    int enters() const { return triggerEnter + collisionEnter; }
    int exits() const { return triggerExit + collisionExit; }
};

// A world with one scaled canvas, under which the tests place their objects in pixels.
struct Scene : World {
    Object* canvas = nullptr;
    // The types are registered each time a Scene is made, so registerAllTypes has to bear repeated
    // calls in one process.
    Scene() {
        registerAllTypes();
        canvas = createObject("Canvas");
        canvas->localScale = {kPx, kPx, 1};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / 60.0);
    }
    // A UI rectangle with a box collider that takes its size.
    Object* box(const std::string& name, Vec2 px, Vec2 size, bool trigger = false) {
        // Being a child of the canvas turns the pixel position and size into world units through
        // the parent's scale. The collider's own size is left alone, which is what makes it follow
        // the object's.
        Object* o = createObject(name, canvas);
        o->localPosition = px;
        o->size = size;
        o->add<BoxCollider2D>()->isTrigger = trigger;
        return o;
    }
};

// None stands for a collider without any Rigidbody2D, which is a different case from a Static
// body.
enum class Body { None, Kinematic, Static, Dynamic };

// Gravity is switched off because a dynamic item would otherwise drift away from where the test
// puts it while it is held for many frames.
void giveBody(Object* o, Body b) {
    if (b == Body::None) return;
    auto* rb = o->add<Rigidbody2D>();
    rb->setBodyType(b == Body::Kinematic ? BodyType::Kinematic : b == Body::Static ? BodyType::Static : BodyType::Dynamic);
    rb->gravityScale = 0;
}

}  // namespace

// Runs one drag over eight pairings of body types. The half widths are 20 and 10 pixels, so the
// two boxes overlap while their centres are less than 30 pixels apart along x: -120 and -60 are
// clear of the target, and -25, 0 and 5 are on it. Whatever the bodies, the whole drag must give
// one begin on each side.
TEST(Physics, DraggedItemGetsOneBeginPerTouching) {
    struct Case {
        Body item, target;
        bool targetTrigger;
    } cases[] = {
        {Body::None, Body::None, true},         {Body::Kinematic, Body::None, true},
        {Body::None, Body::Kinematic, true},    {Body::Kinematic, Body::Static, true},
        {Body::None, Body::None, false},        {Body::Kinematic, Body::Kinematic, false},
        {Body::Dynamic, Body::None, true},      {Body::Dynamic, Body::Kinematic, true},
    };
    for (const Case& c : cases) {
        // Names the failing row by its enum numbers, None being 0 and Dynamic 3, since all rows
        // share the same checks.
        SCOPED_TRACE(testing::Message() << "item " << int(c.item) << " target " << int(c.target) << " trigger " << c.targetTrigger);
        Scene w;
        Object* target = w.box("target", {0, 0}, {40, 40}, c.targetTrigger);
        giveBody(target, c.target);
        Object* item = w.box("item", {-200, 0}, {20, 20});
        giveBody(item, c.item);
        auto* heard = item->add<Contacts>();
        auto* targetHeard = target->add<Contacts>();
        // The item starts 170 pixels clear of the target, so nothing may be heard before the drag.
        w.frames(5);
        EXPECT_EQ(heard->enters(), 0);

        // Dragging puts the item under the finger by setting its position.
        for (float x : {-120.0f, -60.0f, -25.0f, 0.0f, 5.0f}) {
            // Only x is written, straight into the transform. The physics has to pick the move up
            // by itself on the next step, also for an item that has a body.
            item->localPosition.x = x;
            w.frames(2);
        }
        // A full second without movement: a contact that goes on must not begin again.
        w.frames(60);
        EXPECT_EQ(heard->enters(), 1) << "held over the target";
        EXPECT_EQ(targetHeard->enters(), 1);
        // The item's own collider is not a trigger, so the target's flag alone decides which kind
        // of hook is sent.
        EXPECT_EQ(heard->triggerEnter, c.targetTrigger ? 1 : 0);
        EXPECT_EQ(heard->exits(), 0);

        // Now 200 pixels from the target's centre, far past the 30 at which they part, so each
        // side hears one exit.
        item->localPosition.x = 200;
        w.frames(3);
        EXPECT_EQ(heard->exits(), 1);
        EXPECT_EQ(targetHeard->exits(), 1);
        item->localPosition.x = 10;
        w.frames(3);
        EXPECT_EQ(heard->enters(), 2) << "touching again after separating";
        // Stops here if the list is short, because the next line reads its second entry.
        ASSERT_EQ(heard->with.size(), 2u);
        EXPECT_EQ(heard->with[1], "target");
    }
}

// Both colliders moved in one step: each test finds the pair, and it must still begin (and later
// end) once on each side.
TEST(Physics, PairOfCollidersThatBothMovedBeginsAndEndsOnce) {
    // Object a is the trigger and b is not, yet both sides must hear the contact.
    Scene w;
    Object* a = w.box("a", {-200, 0}, {20, 20}, true);
    Object* b = w.box("b", {200, 0}, {20, 20});
    auto* heardA = a->add<Contacts>();
    auto* heardB = b->add<Contacts>();
    w.frames(3);
    // The counters run on between rounds, so after round 2 each must read exactly 2. A begin or
    // end sent twice for the pair would show as a higher number.
    for (int round = 1; round <= 2; ++round) {
        // Each box is 20 pixels wide, so with centres 10 apart they overlap by 10. Both move
        // before the step, from 400 pixels apart.
        a->localPosition.x = -5;
        b->localPosition.x = 5;
        w.frames(3);
        EXPECT_EQ(heardA->enters(), round);
        EXPECT_EQ(heardB->enters(), round);
        a->localPosition.x = -200;
        b->localPosition.x = 200;
        w.frames(3);
        EXPECT_EQ(heardA->exits(), round);
        EXPECT_EQ(heardB->exits(), round);
    }
}

// Each row switches the collider off and on again in its own way, and the queries must agree
// straight away, with no step in between.
TEST(Physics, ColliderLeavesTheWorldAtOnce) {
    struct Case {
        const char* what;
        void (*off)(Object& o);
        void (*on)(Object& o);
    } cases[] = {
        {"deactivate object", [](Object& o) { o.setActive(false); }, [](Object& o) { o.setActive(true); }},
        {"deactivate parent", [](Object& o) { o.parent()->setActive(false); }, [](Object& o) { o.parent()->setActive(true); }},
        {"disable collider", [](Object& o) { o.get<BoxCollider2D>()->setEnabled(false); },
         [](Object& o) { o.get<BoxCollider2D>()->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene w;
        // The extra level gives the parent row something to deactivate other than the canvas
        // itself.
        Object* group = w.createObject("group", w.canvas);
        Object* button = w.createObject("button", group);
        button->size = {100, 50};
        // 64 pixels are one world unit, so the button's centre lies exactly on the point asked for
        // below.
        button->localPosition = {64, 64};
        button->add<BoxCollider2D>();
        Vec2 at{1, 1};
        EXPECT_EQ(w.physics().overlapPoint(at), button->get<BoxCollider2D>()) << "found before any step";
        c.off(*button);
        EXPECT_EQ(w.physics().overlapPoint(at), nullptr);
        // The fixture itself is gone, so the empty answer above does not come from a filter over a
        // shape that is still there.
        EXPECT_EQ(w.physics().fixtureCount(), 0);
        c.on(*button);
        EXPECT_EQ(w.physics().overlapPoint(at), button->get<BoxCollider2D>());
        // Unlike switching off, destroying is checked after a frame has run. The last body must
        // then be gone too.
        w.destroy(button);
        w.frames(1);
        EXPECT_EQ(w.physics().overlapPoint(at), nullptr);
        EXPECT_EQ(w.physics().bodyCount(), 0);
    }
}

// Follows one pair through a series of switches. The counters are not reset on the way, so each
// expected number includes the contacts before it.
TEST(Physics, HooksReachEveryComponentOnlyWhileBothActive) {
    Scene w;
    Object* target = w.box("target", {0, 0}, {40, 40}, true);
    Object* item = w.box("item", {0, 0}, {20, 20});
    // Two components of the same type on one object: each must get its own call.
    auto* enabled = item->add<Contacts>();
    auto* disabled = item->add<Contacts>();
    disabled->setEnabled(false);
    w.frames(2);
    EXPECT_EQ(enabled->triggerEnter, 1);
    EXPECT_EQ(disabled->triggerEnter, 1) << "contact hooks ignore the enabled switch";

    // A target that goes inactive sends no exit, and a contact with an inactive object is never heard.
    target->setActive(false);
    // The item leaves while the target is inactive. The contact was dropped without an exit, so
    // moving apart must not send a late one.
    item->localPosition.x = 300;
    w.frames(2);
    EXPECT_EQ(enabled->triggerExit, 0);
    // Back over the target, which is still inactive: the count stays at 1.
    item->localPosition.x = 0;
    w.frames(2);
    EXPECT_EQ(enabled->triggerEnter, 1);
    // The boxes already overlap when the target comes back, and that counts as a new begin
    // although no exit was ever heard.
    target->setActive(true);
    w.frames(2);
    EXPECT_EQ(enabled->triggerEnter, 2);

    // Disabling only the target's collider while both stay active ends the contact.
    target->get<BoxCollider2D>()->setEnabled(false);
    // This is the first exit of the test. Disabling a collider ends the contact with a hook,
    // whereas deactivating the object did not.
    w.frames(2);
    EXPECT_EQ(enabled->triggerExit, 1);
}

// Follows a ball from free fall through landing to sleep. It starts at y = 3 and its radius is
// 0.5, so it comes to rest with its centre at -1, four units lower.
TEST(Physics, DynamicBodyFallsAndRestsOnStaticBox) {
    World w;
    registerAllTypes();
    Object* ground = w.createObject("ground");
    ground->localPosition = {0, -2};
    ground->add<BoxCollider2D>()->size = {10, 1};  // top at y = -1.5
    Object* ball = w.createObject("ball");
    ball->localPosition = {0, 3};
    ball->add<CircleCollider2D>()->radius = 0.5f;
    auto* rb = ball->add<Rigidbody2D>();
    auto* heard = ball->add<Contacts>();
    auto* groundHeard = ground->add<Contacts>();

    for (int i = 0; i < 30; ++i) w.step(1.0 / 60.0);  // half a second of free fall
    float fallen = 3 - ball->position().y;
    // Half of 9.81 times 0.5 squared is about 1.23 units. Adding the fall up in 30 separate steps
    // gives about 1.27, and the tolerance leaves room for that difference.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(rb->velocity().y, -4.0f);
    EXPECT_EQ(heard->collisionEnter, 0);

    // Four more seconds. The whole fall takes about 0.9, so the rest is time to settle, during
    // which the contact must not begin again.
    for (int i = 0; i < 240; ++i) w.step(1.0 / 60.0);
    EXPECT_NEAR(ball->position().y, -1.0f, 0.03f) << "resting on the box's top";
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(heard->collisionEnter, 1);
    EXPECT_EQ(groundHeard->collisionEnter, 1);
    EXPECT_EQ(heard->triggerEnter, 0);
    EXPECT_EQ(heard->last.other, ground);
    EXPECT_NEAR(heard->last.point.y, -1.5f, 0.05f);
    // A fall of four units ends at roughly 8.9 units per second. The limit of 5 shows that the
    // speed is the one before the collision was solved, not the near zero after it.
    EXPECT_LT(heard->last.relativeVelocity.y, -5.0f) << "the ball's velocity relative to the ground, at impact";

    // The ball has gone to sleep on the box; a trigger appearing around it is still noticed.
    Object* zone = w.createObject("zone");
    // The zone reaches from y = -2 to 0 and so encloses the resting ball, which spans -1.5 to
    // -0.5. Nothing moves the ball here, so the new collider alone must bring the contact about.
    zone->localPosition = {0, -1};
    auto* zoneBox = zone->add<BoxCollider2D>();
    zoneBox->size = {2, 2};
    zoneBox->isTrigger = true;
    for (int i = 0; i < 3; ++i) w.step(1.0 / 60.0);
    EXPECT_EQ(heard->triggerEnter, 1);
}

// Each row sets a body type, a gravity scale and a velocity, runs 60 steps, and compares the
// distance moved. As that is one second, a velocity of 2 must carry the object 2 units.
TEST(Physics, BodySettings) {
    struct Case {
        const char* what;
        float gravityScale;
        Vec2 velocity;
        BodyType type;
        Vec2 expectMoved;  // after one second
    } cases[] = {
        {"no gravity keeps still", 0, {0, 0}, BodyType::Dynamic, {0, 0}},
        {"velocity carries a dynamic body", 0, {2, 0}, BodyType::Dynamic, {2, 0}},
        {"kinematic ignores gravity", 1, {0, 1}, BodyType::Kinematic, {0, 1}},
        {"static never moves", 1, {3, 3}, BodyType::Static, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Object* o = w.createObject("o");
        o->add<BoxCollider2D>()->size = {1, 1};
        auto* rb = o->add<Rigidbody2D>();
        rb->setBodyType(c.type);
        rb->gravityScale = c.gravityScale;
        rb->setVelocity(c.velocity);
        for (int i = 0; i < 60; ++i) w.step(1.0 / 60.0);
        EXPECT_NEAR(o->position().x, c.expectMoved.x, 0.05f);
        EXPECT_NEAR(o->position().y, c.expectMoved.y, 0.05f);
    }
}

// The collider sits on a child without a body of its own, so it has to join the parent's body at
// an offset of 1. Centre of mass and torque are then checked through the parent.
TEST(Physics, ChildColliderRidesOnParentBodyWithCentreOfMassAndTorque) {
    World w;
    Object* car = w.createObject("car");
    auto* rb = car->add<Rigidbody2D>();
    rb->gravityScale = 0;
    Object* part = w.createObject("part", car);
    part->localPosition = {1, 0};
    auto* col = part->add<BoxCollider2D>();
    col->size = {1, 1};
    w.physics().syncTransforms();  // the new size takes shape
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f) << "the child's box carries the mass";
    // A set centre replaces the one computed from the box. The child's centre is then 0.75 away
    // from it, which is the radius used in the last check.
    rb->setCenterOfMass({0.25f, 0});
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.25f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-4f);

    // Called once, before the steps. With no gravity the centre of mass stays at 0.25, and the
    // body turns around it.
    rb->addTorque(5);
    for (int i = 0; i < 30; ++i) w.step(1.0 / 60.0);
    EXPECT_GT(rb->angularVelocity(), 1.0f) << "positive torque turns counter-clockwise";
    EXPECT_GT(car->rotation(), 0.0f);
    EXPECT_NEAR(part->position().x, 0.25f + 0.75f * std::cos(car->rotation() * kDegToRad), 0.02f)
        << "the part turns about the set centre of mass";
}

// Checks the unit and the sign of the motor speed in three places: the wheel's body, the joint and
// the wheel's rotation.
TEST(Physics, WheelMotorTurnsAtDegreesPerSecond) {
    for (float speed : {90.0f, -180.0f, 360.0f}) {
        SCOPED_TRACE(speed);
        World w;
        registerAllTypes();
        w.physics().gravity = {0, 0};
        Object* car = w.createObject("car");
        car->add<BoxCollider2D>()->size = {3, 0.5f};
        // A static car cannot be turned by the motor's reaction, so the wheel's own speed equals
        // the speed between the two.
        car->add<Rigidbody2D>()->setBodyType(BodyType::Static);
        Object* wheel = w.createObject("wheel");
        wheel->localPosition = {1, -0.5f};
        wheel->add<CircleCollider2D>()->radius = 0.3f;
        auto* wheelBody = wheel->add<Rigidbody2D>();
        auto* joint = car->add<WheelJoint2D>();
        joint->connectedBody = wheelBody;
        // The car stands at the origin, so this anchor falls on the wheel's centre.
        joint->anchor = {1, -0.5f};
        joint->setMotor({speed, 10000});
        joint->setUseMotor(true);
        for (int i = 0; i < 60; ++i) w.step(1.0 / 60.0);
        EXPECT_NEAR(wheelBody->angularVelocity(), speed, std::fabs(speed) * 0.02f);
        EXPECT_NEAR(joint->jointSpeed(), speed, std::fabs(speed) * 0.02f);
        // The angle has to run on without wrapping: at 360 degrees per second it must read close
        // to 360 after the second, not close to 0.
        EXPECT_NEAR(wheel->rotation(), speed, std::fabs(speed) * 0.1f) << "about one second of turning";
        EXPECT_NEAR(wheel->position().x, 1.0f, 0.01f) << "held on its axle";

        joint->setUseMotor(false);
        EXPECT_EQ(w.physics().bodyCount(), 2);
        wheel->setActive(false);
        // Asked right after the deactivation, without a step, so the joint must already be out of
        // use.
        EXPECT_EQ(joint->jointSpeed(), 0.0f) << "the joint goes with the wheel's body";
        wheel->setActive(true);
        // Rebuilds the bodies and the joint without advancing time.
        w.physics().syncTransforms();
        EXPECT_NE(joint->joint, nullptr) << "and comes back with it";
    }
}

// Puts each shape under a parent that is turned by 90 degrees, doubled and moved, then asks for
// one point inside and one outside. For the first box, (45, 8) becomes (84, 90) canvas pixels, or
// about (1.31, 1.41) in the world. A shape that ignored the turn would miss it.
TEST(Physics, ShapesFollowScaleAndRotation) {
    struct Case {
        const char* what;
        void (*make)(Object& o);
        Vec2 insidePx, outsidePx;  // in the object's own pixels
    } cases[] = {
        {"box takes the UI size", [](Object& o) { o.size = {100, 20}; o.add<BoxCollider2D>(); }, {45, 8}, {8, 45}},
        {"box size and offset", [](Object& o) { auto* b = o.add<BoxCollider2D>(); b->size = {10, 10}; b->offset = {30, 0}; },
         {33, 3}, {0, 0}},
        {"circle", [](Object& o) { o.add<CircleCollider2D>()->radius = 30; }, {20, 20}, {25, 25}},
        {"circle from UI size", [](Object& o) { o.size = {60, 100}; o.add<CircleCollider2D>()->radius = 0; }, {0, 28}, {0, 40}},
        {"polygon", [](Object& o) { o.add<PolygonCollider2D>()->points = {{0, 0}, {40, 0}, {0, 40}}; }, {10, 10}, {25, 25}},
        {"octagon-plus polygon",
         [](Object& o) {
             // Twelve corners, one every 30 degrees, are more than the eight that a single Box2D
             // polygon holds, so the outline needs more than one shape. The inside point is about
             // 35.4 from the centre, under the 38.6 at the middle of a side.
             auto* p = o.add<PolygonCollider2D>();
             for (int i = 0; i < 12; ++i) p->points.push_back({40 * std::cos(i * 0.5236f), 40 * std::sin(i * 0.5236f)});
         },
         {-35, 5}, {0, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene w;
        Object* group = w.createObject("group", w.canvas);
        group->localRotation = 90;
        group->localScale = {2, 2, 1};
        group->localPosition = {100, 0};
        Object* o = w.createObject("shape", group);
        c.make(*o);
        // Uses the object's own matrix, so the points go through the same parents as the shape.
        auto toWorld = [&](Vec2 px) { return o->worldMatrix().apply(Vec3(px)).xy(); };
        auto* col = o->get<Collider2D>();
        EXPECT_EQ(w.physics().overlapPoint(toWorld(c.insidePx)), col);
        // The collider's own test must agree with the query over the whole world.
        EXPECT_TRUE(col->overlapPoint(toWorld(c.insidePx)));
        EXPECT_EQ(w.physics().overlapPoint(toWorld(c.outsidePx)), nullptr);
    }
}

// Gravity and the starting side are mirrored together, so the ball falls onto the line from above
// in one round and from below in the other. At rest its centre is one radius, 0.25, from the line.
TEST(Physics, EdgesStopBodiesFromEitherSide) {
    for (float dir : {1.0f, -1.0f}) {
        World w;
        Object* ground = w.createObject("ground");
        ground->add<EdgeCollider2D>()->points = {{-5, 0}, {0, 0}, {5, 0}};
        Object* ball = w.createObject("ball");
        ball->localPosition = {1, 2 * dir};
        ball->add<CircleCollider2D>()->radius = 0.25f;
        ball->add<Rigidbody2D>();
        w.physics().gravity = {0, -9.81f * dir};
        for (int i = 0; i < 120; ++i) w.step(1.0 / 60.0);
        EXPECT_GT(ball->position().y * dir, 0.2f) << "the ball stays on its side of the line";
        EXPECT_EQ(w.physics().overlapPoint({-3, 0}), nullptr) << "a line covers no area";
        // The circle's centre is 0.1 from the line and its radius is 0.2, so it reaches the edge
        // even though a point on it finds nothing.
        EXPECT_EQ(w.physics().overlapCircle({-3, 0.1f}, 0.2f), ground->get<Collider2D>());
    }
}

// Three circles of radius 1 on two layers. In every answer the collider created last comes first,
// and the single-result query returns the front of that list.
TEST(Physics, QueriesHonourLayerMasksInFixedOrder) {
    World w;
    auto make = [&](const char* name, int layer, Vec2 at) {
        Object* o = w.createObject(name);
        o->layer = layer;
        o->localPosition = at;
        o->add<CircleCollider2D>()->radius = 1;
        return o->get<Collider2D>();
    };
    Collider2D* older = make("older", 0, {0, 0});
    Collider2D* newer = make("newer", 3, {0.5f, 0});
    Collider2D* far = make("far", 3, {5, 0});
    struct Case {
        uint32_t mask;
        std::vector<Collider2D*> point, circle;
    } cases[] = {
        {0xffffffffu, {newer, older}, {far, newer, older}},
        {1u << 3, {newer}, {far, newer}},
        {1u << 0, {older}, {older}},
        {1u << 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(w.physics().overlapPointAll({0.2f, 0}, c.mask), c.point);
        EXPECT_EQ(w.physics().overlapPoint({0.2f, 0}, c.mask), c.point.empty() ? nullptr : c.point.front());
        // The query circle spans x from 0.5 to 4.5. The circles end at 1 and 1.5 and the far one
        // begins at 4, so it reaches all three.
        EXPECT_EQ(w.physics().overlapCircleAll({2.5f, 0}, 2.0f, c.mask), c.circle);
    }
    // From 2.1 to 2.9 lies wholly inside the empty stretch between 1.5 and 4.
    EXPECT_EQ(w.physics().overlapCircleAll({2.5f, 0}, 0.4f), std::vector<Collider2D*>{}) << "the gap between them";
}

// Takes a jointed pair apart in two stages: first one body while the joint is in use, then the
// whole world.
TEST(Physics, ScenesTearDownCleanly) {
    auto w = std::make_unique<World>();
    Object* car = w->createObject("car");
    car->add<BoxCollider2D>()->size = {2, 1};
    auto* body = car->add<Rigidbody2D>();
    Object* wheel = w->createObject("wheel", car);
    wheel->add<CircleCollider2D>();
    auto* joint = car->add<WheelJoint2D>();
    joint->connectedBody = wheel->add<Rigidbody2D>();
    for (int i = 0; i < 10; ++i) w->step(1.0 / 60.0);
    EXPECT_NE(joint->joint, nullptr);
    // The wheel is a child of the car but has its own Rigidbody2D, so it does not join the car's
    // body.
    EXPECT_EQ(w->physics().bodyCount(), 2);
    w->destroy(body);  // the car's box goes back to a static body of its own
    w->step(1.0 / 60.0);
    EXPECT_EQ(car->get<Collider2D>()->attachedRigidbody(), nullptr);
    // Still two: the car's box has swapped its dynamic body for a static one, and the wheel keeps
    // its own.
    EXPECT_EQ(w->physics().bodyCount(), 2);
    EXPECT_EQ(joint->joint, nullptr);
    w.reset();  // must not touch freed Box2D objects (ASan watches)
}
