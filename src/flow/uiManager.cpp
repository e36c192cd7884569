/*
 * Runs a level's buttons and its end. The click handlers swap panels by switching objects on and
 * off, while update() polls the scene and the score to decide when the way onward appears.
 * Continue() is the exit that saves progress and pays coins; endlevel() and Replay() change scene
 * without either. The handlers and update() share `score` and the lock objects, so a change to one
 * side has to be checked against the other.
 */
#include "flow/uiManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "core/AdvertisingFacade.h"
#include "core/Coins.h"
#include "core/SoundManager.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {

constexpr int kSelectionIndex = 1;  // the build order puts the selection screen here
constexpr int kExerciseGoal = 10;

bool activeInScene(const Object* o) { return o && o->activeInHierarchy(); }

// An unset object is skipped, so a scene can leave out the parts it has no use for.
void show(Object* o, bool on) {
    if (o) o->setActive(on);
}

struct Shown {
    Object* object;
    bool on;
};

// One click's row of objects shown and hidden, set in the order written.
void show(std::initializer_list<Shown> row) {
    for (const Shown& s : row) show(s.object, s.on);
}

SoundManager* sound() { return SoundManager::instance(); }
AdvertisingFacade* ads() { return AdvertisingFacade::instance(); }

}  // namespace

void uiManager::start() {
    world().screen().setResolution(960, 640, true);
    world().screen().neverSleep = true;
}

void uiManager::update() {
    if (activeInScene(bowldone) && activeInScene(juicedone) && activeInScene(footCreamdone)) startSequence(completion());
    if (scoreText) scoreText->setText(std::to_string(score) + "/10 ");
    // Repeated every frame while the score stands at the goal, which overrules the handlers: the
    // click that takes the score from 9 to 10 hides `leftlock`, and the next update shows it
    // again.
    if (score == kExerciseGoal) {
        show(next1, true);
        show(leftlock, true);
        show(rightlock, true);
    }
    // Read from the prefs each frame, so coins added elsewhere show up without a call to this
    // class.
    if (cointext) cointext->setText(std::to_string(readCoins(world().prefs())));
}

// Waits as a sequence, so update() keeps running during the two seconds.
Sequence uiManager::completion() {
    co_await wait(2);
    show(next, true);
}

// The reward is the number of objects under the first child of `CoinsWinning`: three coins laid
// out there pay 3. Changing that layout changes the payout.
int uiManager::reward() const {
    Object* row = CoinsWinning ? CoinsWinning->child(0) : nullptr;
    return row ? row->childCount() : 0;
}

void uiManager::Continue() {
    if (auto* a = ads()) a->ShowFirstReadyAd();
    if (auto* s = sound()) s->PlayButtonClickSound();
    // reward() below still reads this scene's objects, so this method relies on them outliving the
    // loadScene call.
    world().loadScene(kSelectionIndex);
    // Progress only moves forward: continuing an early level again keeps the later ones open.
    Prefs& prefs = world().prefs();
    // With 5 stored, a `leveltoUnlock` of 3 leaves 5 and one of 6 raises it to 6.
    prefs.setInt("levelReached", std::max(prefs.getInt("levelReached", 1), leveltoUnlock));
    addCoins(prefs, reward());
}

void uiManager::endlevel() {
    if (auto* a = ads()) a->ShowPrimaryInterstitial();
    if (auto* s = sound()) s->PlayButtonClickSound();
    world().loadScene(kSelectionIndex);
}

void uiManager::Replay(int num) {
    if (auto* s = sound()) s->PlayButtonClickSound();
    world().loadScene(num);
    if (auto* a = ads()) a->ShowFirstReadyAd();
}

// The bowl, glass and foot massager handlers each open one panel and close the other two, so a new
// panel has to be added to all three rows.
void uiManager::onBowlClick() {
    show({{bowlbtn, false}, {bowlgrid, true}, {glassPopUp, false}, {footMassagerPopUp, false}});
}

void uiManager::onGlassClick() {
    if (auto* s = sound()) s->PlayGridClickSound();
    show({{bowlgrid, false}, {glassPopUp, true}, {footMassagerPopUp, false}});
}

void uiManager::onfootMassagerClick() {
    if (auto* s = sound()) s->PlayGridClickSound();
    show({{bowlgrid, false}, {glassPopUp, false}, {footMassagerPopUp, true}});
}

void uiManager::onSpoonClick() {
    if (auto* s = sound()) s->PlayGridClickSound();
    show({{syrupMaker, true}, {spoon, false}, {oxygen, false}});
}

void uiManager::onClickleft() {
    if (auto* s = sound()) s->PlayExerciseSound();
    show({{left, true}, {right, false}, {leftlock, true}, {rightlock, false}});
}

// The mirror of onClickleft(), but only this side counts: a left and a right click together add
// one to the score.
void uiManager::onClickright() {
    show({{right, true}, {left, false}, {rightlock, true}, {leftlock, false}});
    ++score;
}

void uiManager::onNextClick() {
    if (auto* s = sound()) s->PlayButtonClickSound();
    show({{gym1, false}, {gym2, true}});
}

void uiManager::onbabybtnClick() {
    if (auto* s = sound()) s->PlayButtonClickSound();
    show({{baby1, false}, {baby2, true}, {babybtn, false}});
}

}  // namespace tc
