/*
 * Runs the level from button presses to payout. onButtons routes the selected object's name to a
 * texture, a decoration or the toy grid and raises the matching counter; update polls the counters
 * to move from textures to toys to dragObject. Once duck and turtle are both active, wait reveals
 * next. Continue stores progress and coins in the prefs, which update reads back for the coin
 * text.
 */
#include "activities/playingTime.h"

#include <algorithm>
#include <string>

#include "activities/scene_steps.h"
#include "core/AppController.h"
#include "core/Coins.h"
#include "platform/prefs.h"

namespace tc {

using namespace steps;

namespace {
constexpr const char* kTextureButtons[] = {"texturebtn1", "texturebtn2", "texturebtn3", "texturebtn4"};
constexpr int kTexturePresses = 5;
constexpr int kDecorationPresses = 3;
}  // namespace

void playingTime::showTextureOnly(int index) {
    Object* looks[] = {texture1, texture2, texture3, texture4};
    for (int i = 0; i < 4; ++i) {
        if (i == index) show(looks[i]);
        else hide(looks[i]);
    }
}

void playingTime::onButtons() {
    const std::string name = selectedName(world());
    for (int i = 0; i < 4; ++i)
        if (name == kTextureButtons[i]) {
            // Presses count, not different textures: five on texturebtn1 alone reach
            // kTexturePresses.
            ++texturecounter;
            showTextureOnly(i);
        }
    const std::pair<const char*, Ref<Object> playingTime::*> decorations[] = {
        {"candlebtn", &playingTime::candle},
        {"pumpkinbtn", &playingTime::pumpkin},
        {"spiderbtn", &playingTime::spider},
    };
    for (auto& [button, decoration] : decorations)
        if (name == button) {
            ++toycounter;
            show(this->*decoration);
        }
    if (name == "playingWithToys") hideThenShow(babytoybtn, grid);
}

// The scene switch happens after this handler returns, so every write below lands first.
// Progress only ever grows: replaying an early level keeps the later ones open.
void playingTime::Continue() {
    cue(&SoundManager::PlayButtonClickSound);
    world().loadScene(1);
    Prefs& prefs = world().prefs();
    // With 5 stored and leveltoUnlock at 3, the maximum keeps 5; a missing key reads as 0.
    prefs.setInt(kLevelReachedKey, std::max(prefs.getInt(kLevelReachedKey, 0), leveltoUnlock));
    // Pays one coin per child of CoinsWinning's first child, whether or not that child is active;
    // without a first child nothing is paid.
    if (Object* coins = childOf(CoinsWinning, 0))
        for (int i = 0; i < coins->childCount(); ++i) addCoins(prefs, 1);
}

void playingTime::Replay(int num) {
    cue(&SoundManager::PlayButtonClickSound);
    world().loadScene(num);
}

void playingTime::update() {
    if (texturecounter == kTexturePresses) showThenHide(toys, textures);
    if (toycounter == kDecorationPresses) showThenHide(dragObject, toys);
    if (allActive({duck, turtle})) startSequence(wait());
    if (cointext) cointext->setText(std::to_string(world().prefs().getInt(kCoinsKey, 0)));
}

Sequence playingTime::wait() {
    co_await tc::wait(2);
    show(next);
}

}  // namespace tc
