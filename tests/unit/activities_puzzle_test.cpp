/*
 * Checks both halves of a jigsaw: dealing random pictures onto the pieces, and dragging a piece to
 * its place. The dealing tests give the controller a pool and a number of pieces, and the pictures
 * are dealt while it is being attached, so a seed has to be set before the scene is built. The
 * dragging tests call the drag and collision handlers directly in the order a player would cause
 * them: drag, contact, release. A contact with a matching target settles the piece, and the
 * release after it has to leave that result alone.
 */
#include <set>

#include "activities/PuzzleConnect.h"
#include "activities/RandomPuzzle.h"
#include "activities_fixture.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/random.h"

using namespace tc;
using namespace tc::test;

namespace {

// Every index gives its own name and its own size, such as 43 by 63 for picture 3, so both a
// repeated picture and a size taken from the wrong one can be noticed.
Sprite pic(int i) { return Sprite{"picture " + std::to_string(i), {float(40 + i), float(60 + i)}}; }

// A board of pieces with a puzzle controller dealing from a pool of the given size. Both numbers
// are free, so a test can make the pool or the board too small.
struct Deal : ActivityWorld {
    RandomPuzzle* puzzle = nullptr;
    std::vector<Image*> pieces;

    Deal(int poolSize, int pieceCount) {
        Object* board = make("board");
        for (int k = 0; k < pieceCount; ++k) {
            auto* im = make("piece" + std::to_string(k), board)->add<Image>();
            // Marks a piece as not dealt. The name differs from every `pic` name, so `dealt` can
            // filter by it.
            im->sprite = Sprite{"blank", {10, 10}};
            pieces.push_back(im);
        }
        puzzle = attach<RandomPuzzle>(make("puzzle"), [&](RandomPuzzle& p) {
            for (int i = 0; i < poolSize; ++i) p.ResourceImages.push_back(pic(i));
            p.Pieces.assign(pieces.begin(), pieces.end());
        });
    }
    // Collects names in a set, so a picture dealt twice counts once and makes the size smaller
    // than the number of dealt pieces.
    std::set<std::string> dealt() const {
        std::set<std::string> s;
        for (auto* p : pieces)
            if (p->sprite.id != "blank") s.insert(p->sprite.id);
        return s;
    }
};

}  // namespace

TEST(RandomPuzzle, DealsTwentyFiveDifferentPicturesAtTheirOwnSize) {
    // The smallest pool that is enough, one just above it and a much larger one. With 25 there is
    // no spare picture to hide a repeat.
    for (int pool : {25, 26, 60}) {
        for (uint32_t seed : {1u, 7u, 2024u}) {
            SCOPED_TRACE(testing::Message() << "pool " << pool << " seed " << seed);
            // Has to come before `Deal`, whose constructor already deals.
            Random::seed(seed);
            Deal d(pool, 25);
            EXPECT_EQ(d.dealt().size(), 25u) << "every piece has a picture of its own";
            for (auto* p : d.pieces) EXPECT_EQ(p->object().size, p->sprite.nativeSize) << p->object().name;
            EXPECT_EQ(d.errorLines(), 0);
            EXPECT_EQ(d.puzzle->validate(), "");
        }
    }
    // With pool and pieces equal, the seed can change only who gets which picture, not the set of
    // pictures, so the whole set can be compared.
    Random::seed(3);
    Deal exact(25, 25);
    std::set<std::string> all;
    for (int i = 0; i < 25; ++i) all.insert(pic(i).id);
    EXPECT_EQ(exact.dealt(), all) << "with exactly 25 pictures the whole pool is used";
}

TEST(RandomPuzzle, PiecesAfterTheTwentyFifthAreLeftAlone) {
    // Two pieces more than the 25 that are dealt. The pool of 40 would cover them, so they stay
    // blank because of the limit and not for lack of pictures.
    Deal d(40, 27);
    EXPECT_EQ(d.pieces[25]->sprite.id, "blank");
    EXPECT_EQ(d.pieces[26]->sprite.id, "blank");
    EXPECT_EQ(d.dealt().size(), 25u);
}

// A pool smaller than the pieces cannot be dealt without repeats: the pool is dealt once, the
// remaining pieces keep their picture, and one error line says so.
TEST(RandomPuzzle, ShortPoolDealsWhatItCanAndReportsOnce) {
    Deal d(10, 25);
    EXPECT_EQ(d.dealt().size(), 10u);
    // The ten pictures go to the first ten pieces, so pieces 10 to 24 must still be blank.
    for (int k = 10; k < 25; ++k) EXPECT_EQ(d.pieces[size_t(k)]->sprite.id, "blank") << k;
    EXPECT_EQ(d.errorLines(), 1);
    EXPECT_NE(log::lines().back().text.find("10 pictures for 25 pieces"), std::string::npos) << log::lines().back().text;
    // Ties the logged line to `validate`: both must give the same text, so changing one wording
    // alone breaks this.
    EXPECT_EQ(d.puzzle->validate(), log::lines().back().text);

    Deal empty(0, 25);
    EXPECT_TRUE(empty.dealt().empty());
    EXPECT_EQ(empty.errorLines(), 1);
}

TEST(RandomPuzzle, ValidateNamesWhatTheContentLacks) {
    struct Case {
        int pool, pieces;
        const char* reason;  // empty: fine
    };
    // The last row has more than enough pictures but too few pieces, so the two faults are told
    // apart by their text.
    for (Case c : {Case{25, 25, ""}, Case{24, 25, "24 pictures for 25 pieces"}, Case{30, 20, "20 pieces, 25 expected"}}) {
        SCOPED_TRACE(testing::Message() << c.pool << " pictures, " << c.pieces << " pieces");
        Deal d(c.pool, c.pieces);
        std::string v = d.puzzle->validate();
        if (*c.reason == 0) {
            EXPECT_EQ(v, "");
        } else {
            EXPECT_NE(v.find(c.reason), std::string::npos) << v;
            EXPECT_NE(v.find("\"puzzle\""), std::string::npos) << "names the object: " << v;
        }
    }
}

namespace {

// Scene for one draggable piece and several things it can touch: a target with the same picture,
// one with another, one without an Image and one whose Image has no picture.
struct Board : ActivityWorld {
    Object *canvas, *piece, *sibling, *target, *wrongTarget, *bare, *blank, *fx;
    PuzzleConnect* pc = nullptr;

    Board() {
        Object* cam = make("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = Vec3{0, 0, -10};
        cam->add<Camera>();
        canvas = make("pieces");
        piece = make("piece", canvas);
        piece->setPosition(Vec3{-3, -2, 0});
        piece->add<Image>()->sprite = Sprite{"emoji:🍎", {64, 64}};
        // Added after the piece, so the piece starts at index 0 and moving it to the top shows as
        // index 1.
        sibling = make("other piece", canvas);
        target = make("target");
        target->setPosition(Vec3{4, 1, 0});
        target->add<Image>()->sprite = Sprite{"emoji:🍎", {64, 64}};
        // The target hides its picture until the piece is placed, so an enabled Image is the sign
        // of a successful placement.
        target->get<Image>()->setEnabled(false);
        wrongTarget = make("wrong");
        wrongTarget->add<Image>()->sprite = Sprite{"emoji:🍌", {64, 64}};
        wrongTarget->get<Image>()->setEnabled(false);
        bare = make("no image");
        blank = make("blank panel");
        blank->add<Image>();
        fx = make("sparkles");
        // Position and turn differ from the target's and from zero, so the test can see which of
        // them the placement takes over and which it derives from the old values.
        fx->setPosition(Vec3{0, 0, -3});
        fx->localRotation = 90;
        auto* ps = fx->add<ParticleSystem>();
        // Without this the system could already be playing, and `isPlaying` would not prove that
        // the placement started it.
        ps->playOnAwake = false;
        auto* sound = piece->add<AudioSource>();
        sound->clip = &itemPlaced;
        pc = attach<PuzzleConnect>(piece, [&](PuzzleConnect& p) {
            p.ItemParticles = ps;
            p.ItemPlacedSound = sound;
        });
        frames(1);
    }
    void dragTo(float sx, float sy) {
        PointerEvent e;
        e.position = Vec2{sx, sy};
        pc->onDrag(e);
    }
    // Hands the contact to the handler without simulating one, so the result does not depend on
    // shapes or on where the piece was dragged.
    void contact(Object* other) {
        Collision2D c;
        c.other = other;
        pc->onCollisionEnter(c);
    }
    ParticleSystem* particles() const { return fx->get<ParticleSystem>(); }
};

}  // namespace

TEST(PuzzleConnect, DragFollowsThePointerOnTopAtReducedScale) {
    Board b;
    EXPECT_EQ(b.pc->StartPosition, (Vec3{-3, -2, 0}));
    // Maps to (7.5, 5) in the world: half the view is 5 units high, and the width follows from the
    // ratio, 5 * 960 / 640 = 7.5.
    b.dragTo(960, 640);  // the top right corner of the 960 x 640 view
    EXPECT_NEAR(b.piece->position().x, 7.5, 1e-4);
    EXPECT_NEAR(b.piece->position().y, 5.0, 1e-4);
    EXPECT_EQ(b.piece->siblingIndex(), 1);
    EXPECT_EQ(b.piece->localScale, (Vec3{0.8f, 0.8f, 0.8f}));
}

TEST(PuzzleConnect, UnplacedPieceFliesBackOnRelease) {
    // Pointers to the board's members instead of objects, because each round builds a new board
    // and needs the object from that one.
    for (Object* Board::*miss : {&Board::wrongTarget, &Board::bare, &Board::blank}) {
        Board b;
        // Makes both sides equally empty. Two missing pictures compare as equal, but must not
        // count as a match.
        if (miss == &Board::blank) b.piece->get<Image>()->sprite = Sprite{};  // no picture on either side
        b.dragTo(700, 400);
        // The contact comes before the release, as in play, because the release decides by
        // `Collide` whether the piece flies back.
        b.contact(b.*miss);
        EXPECT_TRUE(shown(b.piece));
        EXPECT_FALSE(b.pc->Collide);
        EXPECT_FALSE(isEnabled<Image>(b.wrongTarget));
        b.pc->onEndDrag(PointerEvent{});
        EXPECT_EQ(b.piece->position(), (Vec3{-3, -2, 0}));
        EXPECT_EQ(b.piece->localScale, (Vec3{1, 1, 1}));
        EXPECT_EQ(b.played("placed"), 0);
    }
}

TEST(PuzzleConnect, MatchingTargetTakesThePieceAndSparklesThere) {
    Board b;
    b.dragTo(700, 400);
    b.contact(b.target);
    EXPECT_TRUE(b.pc->Collide);
    EXPECT_FALSE(shown(b.piece));
    // The piece returns to its start even when placed, though hidden. The particles must therefore
    // take their place from the target.
    EXPECT_EQ(b.piece->position(), (Vec3{-3, -2, 0}));
    EXPECT_TRUE(isEnabled<Image>(b.target)) << "the target now shows its picture";
    EXPECT_EQ(b.played("placed"), 1);

    Vec3 at = b.fx->position();
    EXPECT_FLOAT_EQ(at.x, 4) << "at the target, not at the piece";
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, -3) << "the particles keep their own depth";
    // The object was turned by 90 degrees beforehand. The value expected afterwards is sin(45°),
    // about 0.7071, which is the z part of the unit quaternion for a 90 degree turn.
    EXPECT_NEAR(b.fx->rotation(), std::sin(45 * kDegToRad), 1e-4);
    EXPECT_TRUE(b.particles()->isPlaying());

    // The drag end that follows leaves the placed piece as it is, scale included.
    b.pc->onEndDrag(PointerEvent{});
    // Still the reduced drag scale: the release resets the scale to 1 only for a piece that was
    // not placed.
    EXPECT_EQ(b.piece->localScale, (Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(b.piece->position(), (Vec3{-3, -2, 0}));
    EXPECT_FALSE(shown(b.piece));
}
