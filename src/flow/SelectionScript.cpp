#include "flow/SelectionScript.h"

#include "core/AdvertisingFacade.h"
#include "core/SoundManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc {

namespace {
constexpr int kMenuIndex = 0;  // the build order starts with the main menu
}  // namespace

void SelectionScript::start() {
    world().screen().setResolution(960, 640, true);
    world().screen().neverSleep = true;
    if (auto* ads = AdvertisingFacade::instance()) ads->ShowSecondaryInterstitial();
    int reached = world().prefs().getInt("levelReached", 1);
    for (int level = 1; level <= int(levelButtons.size()); ++level) {
        Button* button = levelButtons[size_t(level - 1)];
        if (level <= reached || !button) continue;
        button->setInteractable(false);
        // Paler alone is too little for a child: a padlock says "not yet".
        if (padlock) world().instantiate(*padlock, &button->object())->name = padlock->name;
    }
}

void SelectionScript::loadlevel(int num) {
    if (auto* sound = SoundManager::instance()) sound->PlayGridClickSound();
    if (num < 0 || num >= int(world().buildList().size())) {
        // A level that is not in the build would leave the loading screen up for ever.
        log::error("SelectionScript: level button bound to build index " + std::to_string(num) +
                   ", which is not in the build list");
        return;
    }
    if (loadingScreen) loadingScreen->setActive(true);
    startSequence(loading(num));
}

void SelectionScript::backToMenu() {
    if (auto* sound = SoundManager::instance()) sound->PlayButtonClickSound();
    world().loadScene(kMenuIndex);
}

Sequence SelectionScript::loading(int buildIndex) {
    co_await nextFrame();
    auto load = world().loadSceneAsync(buildIndex);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (LoadingBar) LoadingBar->setValue(load->progress);
        if (load->progress == 0.9f) {  // a held-back load stops exactly here
            if (LoadingBar) LoadingBar->setValue(1);
            co_await wait(2);
            load->allowSceneActivation = true;
        }
        co_await nextFrame();
    }
}

}  // namespace tc
