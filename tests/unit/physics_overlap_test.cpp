// Our own pair tests settle most box pairs without Box2D's distance routine; whatever the route,
// a pair must touch exactly when Box2D's shape test says so.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/physics.h"
#include "platform/world.h"

using namespace tc;

namespace {

struct Enters : Component {
    int count = 0;
    void onTriggerEnter(Collider2D&) override { ++count; }
};

bool box2dSays(Vec2 sizeA, Vec2 sizeB, Vec2 at, float degB) {
    b2PolygonShape a, b;
    a.SetAsBox(sizeA.x / 2, sizeA.y / 2);
    b.SetAsBox(sizeB.x / 2, sizeB.y / 2);
    b2Transform xa, xb;
    xa.SetIdentity();
    xb.Set(b2Vec2(at.x, at.y), degB * kDegToRad);
    if (degB == 0) xb.q.SetIdentity();
    return b2TestOverlap(&a, 0, &b, 0, xa, xb);
}

}  // namespace

TEST(PhysicsOverlap, BoxPairsTouchExactlyWhenBox2DSaysSo) {
    registerAllTypes();
    const Vec2 sizeA{1, 1}, sizeB{0.5f, 0.5f};
    const float reach = 0.75f;  // centre distance at which the two cores meet along an axis
    // Gaps between the cores around the two skins (0.01 each): clear, on the edge, just past it.
    // A gap within Box2D's tolerance of a millionth past the skins is left out: the boxes' bounds
    // are apart there, and the grid, like any broadphase without a margin, never pairs them.
    const float gaps[] = {-0.3f, -1e-6f, 0, 0.005f, 0.0199f, 0.02f, 0.0201f, 0.03f};
    const float degrees[] = {0, 30};
    int touching = 0, apart = 0;
    for (float deg : degrees)
        for (float gx : gaps)
            for (float gy : {-0.5f, 0.0f, 0.005f, 0.015f}) {
                Vec2 at{reach + gx, gy < 0 ? 0.1f : reach + gy};
                SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y << " turned " << deg);
                World w;
                Object* a = w.createObject("a");
                auto* ca = a->add<BoxCollider2D>();
                ca->size = sizeA;
                ca->isTrigger = true;
                auto* heard = a->add<Enters>();
                Object* b = w.createObject("b");
                b->localPosition = {at.x, at.y, 0};
                b->localRotation = deg;
                b->add<BoxCollider2D>()->size = sizeB;
                w.step(1.0 / 60.0);
                w.step(1.0 / 60.0);
                bool expected = box2dSays(sizeA, sizeB, at, deg);
                EXPECT_EQ(heard->count, expected ? 1 : 0);
                ++(expected ? touching : apart);
            }
    // The table straddles the edge: both answers occur.
    EXPECT_GT(touching, 10);
    EXPECT_GT(apart, 10);
}
