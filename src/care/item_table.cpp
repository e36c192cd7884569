/*
 * Holds the fixed table that ties an item's name or tag to its drag scales and to the extra steps
 * run on pick-up and on release, with the helpers that search and label it. Callers get the rows
 * through itemTable and test each against an object with matchesOnPickUp or matchesOnRelease,
 * which can read different fields for the same row. The extras keep no state here: they act on the
 * Ctx they are given, so what a pick-up hides stays hidden until some later step shows it again.
 * Several release extras also read the handler's Collision flag to tell a drop that hit from one
 * that missed.
 */
#include "care/item_table.h"

namespace tc::care {

namespace {

// Short forms that keep the rows on one line. The third enumerator has no short form, as only the
// scissor row uses it.
constexpr Compared Name = Compared::Name;
constexpr Compared Tag = Compared::Tag;
// Given as the last field of the shower row. Rows that leave that field out get the default from
// ItemRow, which is true.
constexpr bool kNoPickSound = false;

// A towel that has dried a spot is done: it is put out of sight instead of showing back on its
// tray as if nothing happened. It stays active, because the drying it started runs on it and
// would stop with it.
void towelPutAway(const Ctx& c) {
    // The item and its children are stopped one by one, because the towel row shows one image on
    // the item at rest and another on child 0 while it is dragged. The count comes from the object
    // itself, so a towel without children just skips the loop.
    stopDrawing(c, c.item());
    for (int i = 0; i < c.item().object->childCount(); ++i) stopDrawing(c, c.item().child(i));
    // As the object stays active, hiding it does not end its part in collisions or dragging; both
    // have to be switched off separately, or an unseen towel could still be hit or picked up.
    disableCollider(c, c.item());
    setDragHandling(c, c.item(), false);
}

// The two chewing variants differ only in the hand: the food row uses this one and leaves the hand
// as it is, while pill and burger use the next one and hide it too.
constexpr Steps chewing = all<show<EatingLips>, hide<Lips>>;
constexpr Steps chewingNoHand = all<show<EatingLips>, hide<Lips>, hide<Hand>>;
// Undoes the lips part of both chewing variants but does not bring the hand back. A row that chews
// on pick-up needs this on release, as pill, burger and fork have, for its own extras to restore
// the mouth.
constexpr Steps mouthBack = all<hide<EatingLips>, show<Lips>>;
// Expects at least three children, since indices 0 to 2 are used without asking for the count. The
// juiceglass row runs it on both pick-up and release, so these children are set to local scale 1
// at either end of the drag.
void glassChildrenAtOne(const Ctx& c) {
    for (int i = 0; i < 3; ++i) setLocalScale(c, c.item().child(i), 1);
}

// A row is identified by key and compared field together, not by key alone: knife, spoon and
// stethoscop each appear once by name and once by tag, with different values. An object both named
// and tagged spoon matches the tag row with pick-up scale 0.5 and also the name row with 1.0. The
// row numbers in the margin count from 1, so row 10 is index 9 of the span.
const ItemRow kRows[] = {
    // key                  compared  scale pick-up extras                     scale release extras
    {"waterbottle",         Name,   1.3f, [](const Ctx& c) { setTween(c, c.item(), false); show<Lips>(c); },
                                                                               1.1f, [](const Ctx& c) { setTween(c, c.item(), true); hide<Lips>(c); }},
    {"b1",                  Name,   1.3f, hide<Hand>,                          1.1f, nullptr},
    {"appleConnect",        Name,   1.3f, playWaterFall,                       1.1f, stopWaterFall},
    {"bedConnect",          Name,   1.3f, playWaterFall,                       1.1f, stopWaterFall},
    {"pencilConnect",       Name,   1.3f, playWaterFall,                       1.1f, stopWaterFall},
    {"icecreamConnect",     Name,   1.3f, playWaterFall,                       1.1f, stopWaterFall},
    {"strawberryConnect",   Name,   1.3f, playWaterFall,                       1.1f, stopWaterFall},
    {"knife",               Name,   1.3f, all<show<EatingLips>, playWaterFall>, 1.1f, stopWaterFall},
    {"dirt",                Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"cloth1",              Tag,    1.3f, nullptr,                             1.1f, nullptr},  // row 10
    {"cloth2",              Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"cloth3",              Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"cloth4",              Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"waterCleaner",        Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"webCleaner",          Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"dustCleaner",         Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"food",                Tag,    0.7f, chewing,                             0.7f, nullptr},
    {"mango",               Tag,    0.8f, nullptr,                             0.8f, nullptr},
    {"strawberry",          Tag,    0.8f, nullptr,                             0.8f, nullptr},
    {"strawberry1",         Tag,    0.8f, hide<Hand>,                          0.8f, nullptr},  // row 20
    {"cherry",              Tag,    0.8f, hide<Hand>,                          0.8f, nullptr},
    {"blueberry",           Tag,    0.8f, hide<Hand>,                          0.8f, nullptr},
    {"pine apple",          Tag,    0.8f, nullptr,                             0.8f, nullptr},
    {"apple",               Tag,    1.3f, nullptr,                             1.1f, nullptr},
    {"waterJug",            Tag,    1.3f, [](const Ctx& c) { deactivate(c, c.item().child(0)); },
                                                                               1.1f, nullptr},
    {"juiceglass",          Tag,    1.0f, all<glassChildrenAtOne, hide<Hand>>, 1.0f, glassChildrenAtOne},
    {"knife",               Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"medicine",            Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"pill",                Tag,    0.5f, chewingNoHand,                       1.1f, mouthBack},
    {"injection",           Tag,    1.3f, all<hide<Hand>, show<RoundLips>, hide<Lips>>, 1.1f, nullptr},  // row 30
    {"oxygen",              Tag,    1.3f, all<hide<Hand>, hide<RoundLips>, show<Lips>>, 1.1f, nullptr},
    {"spoon",               Tag,    0.5f, [](const Ctx& c) { setImage(c, c.hand(), false); setAnimator(c, c.hand(), false); },
                                                                               1.1f, nullptr},
    {"bpChecker",           Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"tomato",              Tag,    1.3f, nullptr,                             1.0f, nullptr},
    {"salad",               Tag,    1.3f, nullptr,                             1.0f, nullptr},
    {"cucumber",            Tag,    1.3f, nullptr,                             1.0f, nullptr},
    {"burger",              Tag,    0.7f, chewingNoHand,                       1.0f, mouthBack},
    {"napkin",              Tag,    1.3f, nullptr,                             1.0f, nullptr},
    {"drip",                Tag,    1.3f, hide<Hand>,                          1.0f, nullptr},
    {"thermometer",         Tag,    1.3f, all<hide<Hand>, hide<Lips>, show<RoundLips>>, 1.0f, nullptr},  // row 40
    {"stethoscop",          Tag,    1.3f, hide<Hand>,                          1.0f, nullptr},
    {"oxygen1",             Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"shampoo",             Tag,    1.3f, hide<Hand>,                          1.1f, nullptr},
    {"baby",                Tag,    1.0f, hide<Hand>,                          1.0f, nullptr},
    {"soap",                Tag,    1.0f, all<hide<Hand>, show<Lips>, hide<EatingLips>>, 1.0f, [](const Ctx& c) {
                                                                                   // A soap drop that missed ends here, leaving the
                                                                                   // mouth as the pick-up extras set it, with Lips
                                                                                   // shown and EatingLips hidden. Only a hit goes on to
                                                                                   // swap the two and to bring in the injection object.
                                                                                   if (!c.handler.Collision) return;
                                                                                   activate(c, c.injection());
                                                                                   deactivate(c, c.roundlips());
                                                                                   hide<Lips>(c);
                                                                                   activate(c, c.eatinglips());
                                                                               }},
    {"shower",              Tag,    1.0f, [](const Ctx& c) { showerLoop(c, true); playWaterFall(c); },
                                                                               1.0f, [](const Ctx& c) {
                                                                                   // Water and shower loop are stopped before the
                                                                                   // Collision test because the pick-up started both
                                                                                   // unconditionally. Placed after the test, they would
                                                                                   // keep running whenever the shower was let go
                                                                                   // without a hit.
                                                                                   stopWaterFall(c);
                                                                                   showerLoop(c, false);
                                                                                   if (!c.handler.Collision) return;
                                                                                   // Reached only on a hit. The shower's own pick-up
                                                                                   // does not touch the hand, so this shows a hand that
                                                                                   // an earlier step may have hidden.
                                                                                   deactivate(c, c.roundlips());
                                                                                   activate(c, c.hand());
                                                                               }, kNoPickSound},
    {"baby1",               Tag,    1.0f, hide<Hand>,                          1.0f, nullptr},
    {"towel",               Tag,    1.0f, [](const Ctx& c) { hide<Hand>(c); setImage(c, c.item().child(0), true); setImage(c, c.item(), false); },
                                                                               1.0f, [](const Ctx& c) {
                                                                                   // The pick-up swapped the images, child 0 on and the
                                                                                   // item's own off. The child's image goes off whether
                                                                                   // or not the towel hit, so this comes before the
                                                                                   // branch.
                                                                                   setImage(c, c.item().child(0), false);
                                                                                   // The early return matters: falling through would
                                                                                   // turn the item's image on again right after
                                                                                   // towelPutAway had stopped drawing it.
                                                                                   if (c.handler.Collision) return towelPutAway(c);
                                                                                   // After a miss the towel gets its resting image back
                                                                                   // and can be dragged again, since its collider and
                                                                                   // drag handling were left alone.
                                                                                   setImage(c, c.item(), true);
                                                                               }},
    {"fork",                Tag,    1.0f, all<hide<Hand>, show<EatingLips>, hide<Lips>>, 1.0f, [](const Ctx& c) {
                                                                                   // Runs on a miss too, because the pick-up changed
                                                                                   // the lips before it was known where the fork would
                                                                                   // land.
                                                                                   mouthBack(c);
                                                                                   if (!c.handler.Collision) return;
                                                                                   // On a hit the fork's parent is deactivated, not
                                                                                   // just the fork, and its drag handling is switched
                                                                                   // off as well. A miss skips both, so the fork can be
                                                                                   // tried again.
                                                                                   deactivate(c, c.item().parent());
                                                                                   setDragHandling(c, c.item(), false);
                                                                               }},
    {"bandage",             Tag,    1.0f, hide<Hand>,                          1.0f, nullptr},  // row 50
    {"blanket",             Tag,    1.0f, hide<Hand>,                          1.0f, nullptr},
    {"milklid",             Tag,    1.0f, hide<Hand>,                          1.0f, nullptr},
    {"spoon",               Name,   1.0f, hide<Hand>,                          1.0f, nullptr},
    {"jug",                 Name,   1.0f, hide<Hand>,                          1.0f, nullptr},
    {"lidfeeder",           Name,   1.0f, hide<Hand>,                          1.0f, nullptr},
    {"feeder",              Name,   1.0f, hide<Hand>,                          1.0f, nullptr},
    {"nipple",              Name,   1.0f, nullptr,                             1.0f, nullptr},
    {"turtle",              Name,   0.8f, all<show<Lips>, hide<Hand>>,         1.0f, hide<Lips>},
    {"duck",                Name,   0.8f, show<Lips>,                          1.0f, hide<Lips>},
    {"teadybear",           Name,   0.8f, show<Lips>,                          1.0f, hide<Lips>},  // row 60
    {"pic",                 Name,   0.8f, show<Lips>,                          1.0f, hide<Lips>},
    {"ball1",               Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"insect1",             Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"toy",                 Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"box",                 Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"toy1",                Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"powder",              Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"spray",               Name,   0.8f, hide<Hand>,                          1.0f, nullptr},
    {"stethoscop",          Name,   0.8f, all<hide<Hand>, show<Lips>, hide<EatingLips>>, 1.0f, nullptr},
    {"teady",               Name,   0.8f, [](const Ctx& c) { hide<Hand>(c); deactivate(c, c.starParticles()); setButton(c, c.lips(), false); },
                                                                               1.0f, nullptr},  // row 70
    {"scissor",             Compared::TagOnPickUpNameOnRelease,
                                    1.3f, hide<Hand>,                            1.0f, nullptr},
    {"scissor1",            Name,   1.3f, hide<Hand>,                          1.1f, nullptr},
};

// Shared by both match functions, which differ only in how they work out byName. One field is
// compared per call, never both.
bool keyIs(const char* key, bool byName, const Object& item) { return (byName ? item.name : item.tag) == key; }

}  // namespace

// A view of the static array, not a copy: it stays valid for the whole run and gives the rows in
// the order written above.
std::span<const ItemRow> itemTable() { return kRows; }

std::string rowName(const ItemRow& row) {
    // The last branch takes whatever is neither Name nor Tag, so a new enumerator would be
    // labelled "tag/name:" until it gets a case here. The scissor row comes out as
    // tag/name:scissor.
    const char* by = row.by == Compared::Name ? "name:" : row.by == Compared::Tag ? "tag:" : "tag/name:";
    // The key is wrapped in a std::string because two plain character pointers cannot be added. It
    // must not be null.
    return by + std::string(row.key);
}

// Only Name rows compare the name here. The mixed kind falls to the tag, so an object tagged
// scissor matches that row on pick-up whatever its name is.
bool matchesOnPickUp(const ItemRow& row, const Object& item) { return keyIs(row.key, row.by == Compared::Name, item); }

// Tests against Tag instead of Name, which sends the mixed kind to the name this time. An object
// tagged scissor but named otherwise matches that row on pick-up and not on release, so a row
// found at drag begin cannot be assumed to match at drag end.
bool matchesOnRelease(const ItemRow& row, const Object& item) { return keyIs(row.key, row.by != Compared::Tag, item); }

}  // namespace tc::care
