#include "care/drop_rules.h"

#include <iterator>
#include <limits>

namespace tc::care {

namespace {

constexpr By Name = By::Name;
constexpr By Tag = By::Tag;

// The shared effect steps of the rules.
void revealTarget(const Ctx& c) { enableImage(c, c.target()); }
constexpr Steps revealAndAnimateTarget = all<revealTarget, animate<Target>>;

// The item stays active, so a sequence started after this keeps running.
void hideItem(const Ctx& c) {
    disableImage(c, c.item());
    disableCollider(c, c.item());
    setDragHandling(c, c.item(), false);
}

constexpr Steps swapImages = all<revealTarget, imageOff<Item>>;

void copySprite(const Ctx& c) { copySpriteFrom(c, c.target(), c.item()); }

void basketDrop(const Ctx& c) {
    placedSound(c);
    deactivate(c, c.item());
    c.handler.object().setAsFirstSibling();
    copySpriteFrom(c, c.target(), c.item());
    disableCollider(c, c.target());
    enableImage(c, c.target());
}

// The sparkle goes to the spot's fixed place, wherever the contact happened.
void wipeAt(const Ctx& c, float x, float y) {
    if (c.handler.starParticles) c.handler.showstartparticle(c.handler.starParticles, {x, y});
    else c.skip("starParticles");
    deactivate(c, c.target());
}

constexpr Steps lineDone = all<revealTarget, placedSound, hide<Item>, stopWaterFall>;

void enableImages(const Ctx& c, const NamedObject& r, std::initializer_list<int> children) {
    for (int i : children) enableImage(c, r.child(i));
}
void activateChildren(const Ctx& c, const NamedObject& r, std::initializer_list<int> children) {
    for (int i : children) activate(c, r.child(i));
}
template <auto Seq> void start(const Ctx& c) { c.handler.startTimedReaction(Seq); }
void deactivateItemParent(const Ctx& c) { deactivate(c, c.item().parent()); }
void animateItemGrandparent(const Ctx& c) { enableAnimator(c, c.item().parent().parent()); }

// A fruit on the object of its own tag shows that object's pictures. The fruit goes onto the
// board: the item is used up there, so no second, uncut fruit stays behind at its place once the
// board's fruit has been cut.
constexpr Steps fruitShown = all<hide<Item>, revealTargetChildren<0, 1, 2>, placedSound, show<Lips>>;

// The knife is used up; the cut fruit animates and can be carried to the bowl.
constexpr Steps fruitCut =
    all<hide<Item>, animate<Target>, draggable<Target>, revealTargetChildren<3, 4>, placedSound>;

void fruitInBowl(const Ctx& c, int child, bool chewing) {
    deactivate(c, c.item());
    activate(c, c.target().child(child));
    placedSound(c);
    activate(c, c.lips());
    if (chewing) activate(c, c.eatinglips());
}

constexpr Steps juiceIngredient = all<hide<Item>, revealAndAnimateTarget, placedSound>;
constexpr Steps saladPart = all<revealTarget, hide<Item>, colliderOn<Injection>, placedSound>;
constexpr Steps toyHome = all<hide<Item>, revealTarget, showTargetChildren<0>, hide<RoundLips>, show<EatingLips>>;
constexpr Steps faceBack = all<show<Lips>, hide<EatingLips>>;
constexpr Steps bookPlaced = all<hide<Item>, revealAndAnimateTarget>;
constexpr Steps classroomItemPlaced = all<hide<Item>, revealTarget, placedSound>;
constexpr Steps numberPlaced = all<hide<Item>, revealAndAnimateTarget, trashSound>;
constexpr Steps nippleOnMouth = all<copySprite, revealAndAnimateTarget, hide<Lips>, show<EatingLips>>;

void medicineShown(const Ctx& c, bool targetDraggable) {
    enableImage(c, c.target());
    activate(c, c.target().child(0));
    enableAnimator(c, c.target());
    deactivate(c, c.item());
    if (targetDraggable) dragOn(c, c.target());
    activate(c, c.injection());
}

constexpr Steps unwrap = all<animate<Target>, colliderOff<Target>, showTargetChildren<0, 1, 2>, placedSound>;

// Carving. In the carving scene the knife's slots hold the carving instead of a face:
// `eatinglips` is a group whose child 1 holds the pictures that follow the eye strokes and whose
// other children are revealed as parts finish; `hand` is a group whose children 0 and 1 are the
// eyes, cut only once the head is done, and whose children 2 and 3 show the nose and mouth cuts.
constexpr int kEyeCutsInEatinglips = 1;
constexpr int kEye1CutInEyeCuts = 2, kEye2CutInEyeCuts = 3;
constexpr int kEye1InHand = 0, kEye2InHand = 1;
constexpr int kNoseCutInHand = 2, kMouthCutInHand = 3;

NamedObject eyeCuts(const Ctx& c) { return c.eatinglips().child(kEyeCutsInEatinglips); }
NamedObject eye1Cut(const Ctx& c) { return eyeCuts(c).child(kEye1CutInEyeCuts); }
NamedObject eye2Cut(const Ctx& c) { return eyeCuts(c).child(kEye2CutInEyeCuts); }
NamedObject noseCut(const Ctx& c) { return c.hand().child(kNoseCutInHand); }
NamedObject mouthCut(const Ctx& c) { return c.hand().child(kMouthCutInHand); }

// One knife stroke on a carving part; the counter is shared by all five parts. It stops at the
// top of its range rather than wrapping, whatever start value the scene gave it.
int stroke(const Ctx& c) {
    int& count = c.handler.knifeCount;
    if (count < std::numeric_limits<int>::max()) ++count;
    return count;
}

// The head thins on each of its first three strokes and is carved out on the fourth, which
// opens the eyes to the knife.
constexpr float kHeadFills[] = {0.8f, 0.5f, 0.2f};  // after strokes 1, 2, 3

void carveHead(const Ctx& c) {
    int n = stroke(c);
    if (n >= 1 && n <= int(std::size(kHeadFills))) return setFill(c, c.target(), kHeadFills[n - 1]);
    setFill(c, c.target(), 0);
    disableCollider(c, c.target());
    deactivate(c, c.roundlips());
    activate(c, eyeCuts(c));
    enableCollider(c, c.hand().child(kEye1InHand));
    enableCollider(c, c.hand().child(kEye2InHand));
}

// The counts are absolute values of the one shared counter, not strokes on the part: carved in
// the order head, eye1, eye2, nose, mouth, each part takes up where the one before finished and
// the whole face takes 15 strokes. The half cut shows only on a stroke that lands exactly on
// halfAt, so carving in that order passes over the half cuts of eye2, nose and mouth (their
// halfAt is the stroke that finished the part before); alternating between parts shows them.
struct CarvedPart {
    int halfAt;                      // the stroke that shows the part half cut
    float cutHalfFill;               // how much of the cut picture shows then
    int doneAt;                      // from this stroke on, the part is carved out
    NamedObject (*cut)(const Ctx&);  // the picture that follows the part's strokes
    Steps finished;                  // what carving the part out reveals, or null
};

enum CarvedPartIndex { Eye1, Eye2, Nose, Mouth };
const CarvedPart kCarvedParts[] = {
    /* Eye1  */ {6, 0.8f, 8, eye1Cut, nullptr},
    /* Eye2  */ {8, 0.5f, 10, eye2Cut, [](const Ctx& c) { activateChildren(c, c.eatinglips(), {0, 2}); }},
    /* Nose  */ {10, 0.5f, 12, noseCut, [](const Ctx& c) { activateChildren(c, c.eatinglips(), {3, 4}); }},
    /* Mouth */ {12, 0.5f, 15, mouthCut, [](const Ctx& c) {
                    enableAnimator(c, c.lips());
                    activate(c, c.injection());
                }},
};

template <CarvedPartIndex Part> void carve(const Ctx& c) {
    const CarvedPart& part = kCarvedParts[Part];
    int n = stroke(c);
    if (n == part.halfAt) {
        setFill(c, c.target(), 0.5f);
        setFill(c, part.cut(c), part.cutHalfFill);
    } else if (n >= part.doneAt) {
        setFill(c, c.target(), 0);
        setFill(c, part.cut(c), 0);
        disableCollider(c, c.target());
        if (part.finished) part.finished(c);
    }
}

const DropRule kRules[] = {
    // Feeding: solid food, fruit bowl, fork and juice glass.
    {1, "lips", Tag, "food", Tag, all<hide<Item>, placedSound, hide<EatingLips>, show<Lips>>},
    {2, "strawberry1", Tag, "strawberry1", Tag, fruitShown},
    {3, "strawberry1", Tag, "knife", Tag, fruitCut},
    {4, "bowl", Tag, "strawberry1", Tag, [](const Ctx& c) { fruitInBowl(c, 0, true); }},
    {5, "cherry", Tag, "cherry", Tag, fruitShown},
    {6, "cherry", Tag, "knife", Tag, fruitCut},
    {7, "bowl", Tag, "cherry", Tag, [](const Ctx& c) { fruitInBowl(c, 1, true); }},
    {8, "blueberry", Tag, "blueberry", Tag, fruitShown},
    {9, "blueberry", Tag, "knife", Tag, fruitCut},
    {10, "bowl", Tag, "blueberry", Tag, [](const Ctx& c) { fruitInBowl(c, 2, false); }},
    {11, "lips", Tag, "fork", Tag, [](const Ctx& c) {
        for (int i = 0; i < 3; ++i) deactivate(c, c.item().child(i));
        deactivate(c, c.eatinglips());
        activate(c, c.lips());
        activate(c, c.roundlips());
        c.handler.Collision = true;
        activate(c, c.injection());
        setButton(c, c.injection().child(1), true);
        activate(c, c.injection().child(2));
    }},
    {12, "mouth", Tag, "juiceglass", Tag, [](const Ctx& c) {
        activate(c, c.roundlips());
        deactivate(c, c.lips());
        disableCollider(c, c.target());
        enableAnimator(c, c.target());
        copySprite(c);
        for (int i = 0; i < 3; ++i) copySpriteFrom(c, c.target().child(i), c.item().child(i));
        enableImages(c, c.target(), {0, 1, 2});
        enableAnimator(c, c.target().parent());
        swapImages(c);
        for (int i = 0; i < 3; ++i) disableImage(c, c.item().child(i));
        start<&dragObjectHandler::wait>(c);
    }},
    // Juice ingredients.
    {13, "mango", Tag, "mango", Tag, juiceIngredient},
    {14, "strawberry", Tag, "strawberry", Tag, juiceIngredient},
    {15, "pine apple", Tag, "pine apple", Tag, juiceIngredient},
    {16, "waterJug", Tag, "waterJug", Tag, [](const Ctx& c) {
        deactivate(c, c.item());
        enableAnimator(c, c.target());
        setSoundPlayer(c, c.target(), true);
        enableImage(c, c.target());
        activate(c, c.target().child(0));
    }},
    // Room cleaning.
    {17, "dustbin", Tag, "dirt", Tag, all<hide<Item>, trashSound>},
    {18, "dust", Tag, "dustCleaner", Tag, all<hide<Target>, placedSound>},
    {19, "basketC1", Tag, "cloth1", Tag, basketDrop},
    {20, "basketC2", Tag, "cloth2", Tag, basketDrop},
    {21, "basketC3", Tag, "cloth3", Tag, basketDrop},
    {22, "basketC4", Tag, "cloth4", Tag, basketDrop},
    {23, "water", Tag, "waterCleaner", Tag, [](const Ctx& c) { wipeAt(c, 4, -3); }},
    {24, "water1", Tag, "waterCleaner", Tag, [](const Ctx& c) { wipeAt(c, -3, -3); }},
    {25, "web1", Tag, "webCleaner", Tag, [](const Ctx& c) { wipeAt(c, -6, 4); }},
    {26, "web2", Tag, "webCleaner", Tag, [](const Ctx& c) { wipeAt(c, -3.4f, -2); }},
    {27, "web3", Tag, "webCleaner", Tag, [](const Ctx& c) { wipeAt(c, 6, 4); }},
    // Medicine, check-up and salad.
    {28, "medicine", Tag, "medicine", Tag, all<revealTarget, showTargetChildren<0>, hide<Item>>},
    {29, "mouth", Tag, "pill", Tag, all<hide<Item>, hide<EatingLips>, show<Lips>, show<Injection>,
                                        animateItemGrandparent>},
    {30, "injection", Tag, "injection", Tag, [](const Ctx& c) { medicineShown(c, true); }},
    {31, "injection1", Tag, "injection", Tag, [](const Ctx& c) { medicineShown(c, false); }},
    {32, "oxygen", Tag, "oxygen", Tag, all<hideItem, revealAndAnimateTarget, placedSound, show<EatingLips>,
                                           hide<Lips>, start<&dragObjectHandler::wait>>},
    {33, "spoon", Tag, "spoon", Tag, [](const Ctx& c) {
        deactivate(c, c.item());
        enableImage(c, c.target());
        enableAnimator(c, c.target().parent());
        activateChildren(c, c.target().parent(), {0, 2});
        placedSound(c);
    }},
    {34, "bpChecker", Tag, "bpChecker", Tag, all<hide<Item>, revealTarget, showTargetChildren<0, 1>, show<Lips>,
                                                 hide<RoundLips>>},
    {35, "tomato", Tag, "tomato", Tag, saladPart},
    {36, "salad", Tag, "salad", Tag, saladPart},
    {37, "cucumber", Tag, "cucumber", Tag, all<swapImages, colliderOff<Item>, placedSound,
                                               start<&dragObjectHandler::wait>>},
    {38, "lips", Tag, "burger", Tag, all<hide<Item>, animate<Target>, showTargetChildren<0, 1, 2, 3>,
                                         hide<EatingLips>, show<Lips>>},
    {39, "napkin", Tag, "napkin", Tag, all<hide<Target>, show<Injection>>},
    {40, "drip", Tag, "drip", Tag, all<hide<Item>, revealAndAnimateTarget, showTargetChildren<0, 1>,
                                       animate<Injection>, showInjectionHint, placedSound, dripSound>},
    {41, "thermometer", Tag, "thermometer", Tag, all<hide<Item>, deactivateItemParent, revealTarget,
                                                     showTargetChildren<0>, placedSound>},
    {42, "stethoscop", Tag, "stethoscop", Tag, all<hide<Item>, revealAndAnimateTarget, showTargetChildren<0>,
                                                   animate<Injection>, showInjectionHint, placedSound>},
    {43, "oxygen1", Tag, "oxygen1", Tag, all<deactivateItemParent, revealTarget, show<Lips>, animate<Injection>,
                                             placedSound>},
    // Bathing.
    {44, "shampoo", Tag, "shampoo", Tag, all<hide<Item>, revealTargetChildren<0, 1, 2, 3, 4, 5, 6>, animate<Target>,
                                             hide<Lips>, show<EatingLips>>},
    {45, "baby", Tag, "baby", Tag, all<hideItemChildren<0>, showTargetChildren<0>, start<&dragObjectHandler::wait1>>},
    {46, "bubble", Tag, "soap", Tag, [](const Ctx& c) {
        c.handler.Collision = true;
        enableImage(c, c.target());
    }},
    {47, "bubble", Tag, "shower", Tag, [](const Ctx& c) {
        deactivate(c, c.target());
        activate(c, c.lips());
        deactivate(c, c.eatinglips());
        c.handler.Collision = true;
    }},
    {48, "baby1", Tag, "baby1", Tag, all<hide<Item>, showTargetChildren<0, 1>, show<Lips>, show<EatingLips>,
                                         hide<RoundLips>>},
    {49, "bubble", Tag, "towel", Tag, [](const Ctx& c) {
        c.handler.Collision = true;  // its release puts it away
        deactivate(c, c.target());
        start<&dragObjectHandler::wait>(c);
    }},
    // Bandage, blanket and milk bottle.
    {50, "bandage", Tag, "bandage", Tag, all<revealTarget, showTargetChildren<0>, placedSound>},
    {51, "blanket", Tag, "blanket", Tag, all<swapImages, placedSound, show<Injection>>},
    {52, "milklid", Tag, "milklid", Tag, all<revealTarget, hide<Item>, show<Injection>>},
    {53, "spoon Collision", Name, "spoon", Name, all<revealAndAnimateTarget, hide<Item>, draggable<Injection>,
                                                     showInjectionHint, hide<Lips>>},
    {54, "water Collision", Name, "jug", Name, all<revealAndAnimateTarget, showTargetChildren<0>, hide<Item>,
                                                   draggable<Injection>, showInjectionHint>},
    {55, "lidCollision", Name, "lidfeeder", Name, all<hide<Item>, revealTarget, draggable<Injection>, placedSound,
                                                      show<Lips>>},
    {56, "lidCollision1", Name, "lidfeeder", Name, [](const Ctx& c) {
        disableImage(c, c.item());
        setDragHandling(c, c.item(), false);
        enableImage(c, c.target());
        placedSound(c);
        start<&dragObjectHandler::waitforFeeder>(c);
    }},
    {57, "pointer", Name, "feeder", Name, all<hide<Item>, showTargetChildren<0, 1>, animate<Target>>},
    {58, "lips", Tag, "pointer", Name, all<hide<Lips>, show<EatingLips>, start<&dragObjectHandler::wait2>>},
    {59, "lips", Tag, "nipple", Name, all<nippleOnMouth, start<&dragObjectHandler::wait3>>},
    // Toys and pictures.
    {60, "turtle", Name, "turtle", Name, toyHome},
    {61, "duck", Name, "duck", Name, toyHome},
    {62, "teadybear", Name, "teadybear", Name, all<hide<Item>, revealTarget, showTargetChildren<0>,
                                                   show<EatingLips>>},
    {63, "wallPic", Name, "pic", Name, [](const Ctx& c) {
        copySpriteFrom(c, c.target(), c.item().child(0));
        enableImage(c, c.target());
        activate(c, c.target().child(0));
        activate(c, c.starParticles());
        activate(c, c.eatinglips());
    }},
    {64, "collisionPointball", Name, "ball1", Name, all<hide<Target>, colliderOff<Item>, faceBack,
                                                        start<&dragObjectHandler::wait4>>},
    {65, "splash", Name, "ball", Name, faceBack},
    {66, "collisionPointInsect", Name, "insect1", Name, all<hide<Target>, colliderOff<Item>, show<Lips>,
                                                            hide<StarParticles>, start<&dragObjectHandler::wait4>>},
    {67, "collision", Name, "insect", Name, faceBack},
    {68, "playingtoy", Name, "toy", Name, all<colliderOff<Item>, revealAndAnimateTarget, placedSound,
                                              start<&dragObjectHandler::wait5>>},
    {69, "playingbox", Name, "box", Name, all<colliderOff<Item>, revealTarget, placedSound, faceBack,
                                              start<&dragObjectHandler::wait6>>},
    {70, "playingtoy1", Name, "toy1", Name, [](const Ctx& c) {
        disableCollider(c, c.item());
        revealAndAnimateTarget(c);
        stopDrawing(c, c.starParticles());
        placedSound(c);
        start<&dragObjectHandler::wait5>(c);
    }},
    // Powder, spray, check-up and second feeder.
    {71, "powderCollision", Name, "powder", Name, all<hideItem, revealAndAnimateTarget, showTargetChildren<0>,
                                                      faceBack, start<&dragObjectHandler::wait7>>},
    {72, "CharacterWithOpenMouth", Name, "spray", Name, all<hideItem, showTargetChildren<0>, hide<EatingLips>,
                                                            start<&dragObjectHandler::wait>>},
    {73, "stethoscopCollision", Name, "stethoscop", Name, all<hideItem, revealTarget, show<RoundLips>, hide<Lips>,
                                                              start<&dragObjectHandler::wait8>>},
    {74, "CharacterWithOpenMouth (1)", Name, "medicine", Tag, all<hideItem, hideItemChildren<0, 1>,
                                                                  showTargetChildren<0>, hide<EatingLips>,
                                                                  start<&dragObjectHandler::wait1>>},
    {75, "pointer1", Name, "feeder1", Name, all<hide<Lips>, show<EatingLips>, start<&dragObjectHandler::wait9>>},
    {76, "pointer1", Name, "nipple", Name, all<nippleOnMouth, start<&dragObjectHandler::wait10>>},
    // Teddy, scissors, school items and numbered items.
    {77, "teady", Name, "teady", Name, all<imageOff<Item>, colliderOff<Item>, revealAndAnimateTarget,
                                           showTargetChildren<0>, show<EatingLips>,
                                           start<&dragObjectHandler::teady>>},
    {78, "rapper", Name, "scissor", Name, all<hide<Item>, unwrap, hide<Lips>>},
    {79, "rapper1", Name, "scissor1", Name, all<imageOff<Item>, unwrap, start<&dragObjectHandler::wait5>>},
    // School lunch.
    {80, "lunchburger", Name, "readyburger", Name, [](const Ctx& c) {
        deactivate(c, c.item());
        enableImage(c, c.target());
        deactivate(c, c.hand());
        dragOn(c, c.lips());
        setTween(c, c.lips(), true);
        placedSound(c);
    }},
    {81, "waterbottle", Name, "waterbottle", Name, all<hide<Item>, revealTarget, placedSound, hide<Hand>,
                                                       show<EatingLips>>},
    {82, "b1", Name, "b1", Name, bookPlaced},
    {83, "b2", Name, "b2", Name, bookPlaced},
    {84, "b3", Name, "b3", Name, bookPlaced},
    {85, "chair", Name, "chair", Name, classroomItemPlaced},
    {86, "globe", Name, "globe", Name, classroomItemPlaced},
    {87, "1", Name, "1", Name, numberPlaced},
    {88, "2", Name, "2", Name, numberPlaced},
    {89, "3", Name, "3", Name, numberPlaced},
    {90, "4", Name, "4", Name, numberPlaced},
    // Connecting lines.
    {91, "drawline1", Name, "appleConnect", Name, lineDone},
    {92, "drawline2", Name, "bedConnect", Name, lineDone},
    {93, "drawline3", Name, "pencilConnect", Name, lineDone},
    {94, "drawline4", Name, "icecreamConnect", Name, lineDone},
    {95, "drawline5", Name, "strawberryConnect", Name, lineDone},
    // Dusting a pumpkin.
    {96, "dustpumpkin", Name, "towel", Name, all<hide<Hand>, colliderOff<Target>,
                                                 start<&dragObjectHandler::cleaning>>},
    // Carving with the knife.
    {97, "head", Name, "knife", Name, carveHead},
    {98, "eye1", Name, "knife", Name, carve<Eye1>},
    {99, "eye2", Name, "knife", Name, carve<Eye2>},
    {100, "nose", Name, "knife", Name, carve<Nose>},
    {101, "mouth", Name, "knife", Name, carve<Mouth>},
    // Lighting the candle.
    {102, "fire", Name, "matchStick", Name, [](const Ctx& c) {
        enableImage(c, c.target());
        deactivate(c, c.item());
        activate(c, c.hand());
        dragOn(c, c.lips());
    }},
    {103, "upper", Name, "candle", Name, [](const Ctx& c) {
        enableImage(c, c.target());
        disableCollider(c, c.item());
        disableImage(c, c.item());
        disableImage(c, c.item().child(0));
        deactivate(c, c.hand());
        activate(c, c.lips());
        start<&dragObjectHandler::wait3>(c);
    }},
};

bool keyMatches(const char* key, By by, const Object& o) { return (by == By::Name ? o.name : o.tag) == key; }

}  // namespace

std::span<const DropRule> dropRules() { return kRules; }

std::string ruleName(const DropRule& r) {
    auto key = [](const char* k, By by) { return std::string(by == By::Name ? "name:" : "tag:") + k; };
    return key(r.itemKey, r.itemBy) + " ← " + key(r.targetKey, r.targetBy);
}

bool matches(const DropRule& r, const Object& target, const Object& item) {
    return keyMatches(r.targetKey, r.targetBy, target) && keyMatches(r.itemKey, r.itemBy, item);
}

}  // namespace tc::care
