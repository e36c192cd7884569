#include "flow/NextBtn.h"

#include "core/AdvertisingFacade.h"
#include "core/AppController.h"
#include "core/SoundManager.h"
#include "core/Utility.h"
#include "platform/coverage.h"
#include "platform/physics.h"

namespace tc {

namespace {

void show(Object* o, bool on) {
    if (o) o->setActive(on);
}

void click() {
    if (auto* sound = SoundManager::instance()) sound->PlayButtonClickSound();
}

void stopCaptionSoundAndClick() {
    if (auto* sound = SoundManager::instance()) {
        sound->MessageBoxSoundStop();
        sound->PlayButtonClickSound();
    }
}

void askForAd() {
    if (auto* ads = AdvertisingFacade::instance()) ads->ShowFirstReadyAd();
}

// Each check asks the tap test again: a step that hides the button also takes its collider out
// of the physics world, so one tap moves one step at most.
bool tapped(const Component& button) { return Utility::isClicked_2D(button.object().get<Collider2D>()); }

// The first tap: the caption's voice stops and the first panel, with the button, gives way to the
// second (a third panel, where there is one, stays hidden).
void firstStep(Component& button, Object* first, Object* second, Object* third, const char* step) {
    if (AppController::IsMusik) stopCaptionSoundAndClick();
    show(first, false);
    button.object().setActive(false);
    show(third, false);
    show(second, true);
    coverage::hit("story step", step);
}

}  // namespace

void NextBtn::update() {
    if (tapped(*this) && num == 0) {
        firstStep(*this, first, second, third, "NextBtn 0 → 1");
        num = 1;
    }
    if (tapped(*this) && num == 1) {
        if (AppController::IsMusik) {
            askForAd();
            click();
        }
        object().setActive(false);
        show(second, false);
        show(third, true);
        num = 2;
        coverage::hit("story step", "NextBtn 1 → 2");
    }
    if (tapped(*this) && num == 2 && AppController::IsMusik) click();
}

void NextBtn1::update() {
    if (tapped(*this) && num == 0) {
        firstStep(*this, first, second, nullptr, "NextBtn1 0 → 1");
        num = 1;
    }
    if (tapped(*this) && num == 1 && AppController::IsMusik) {
        askForAd();
        click();
    }
}

}  // namespace tc
