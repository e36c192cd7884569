/*
 * Holds the steps the mini-games share for leaving, restarting, reading sideways input and showing
 * a count. Leaving is driven by a bit mask: each set bit runs one step in the order of the code,
 * with coins banked first and the copy destroyed last. Managers and cameras are looked up at each
 * call, and a step whose object is absent is skipped.
 */
#include "minigames/frame.h"

#include <cmath>

#include "core/Coins.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::minigames {

void bankCoins(World& world, int runCoins) { addCoins(world.prefs(), runCoins); }

void leaveMiniGame(World& world, int runCoins, unsigned steps, const std::string& copyName) {
    GameManager* manager = GameManager::instance();
    if (steps & BankCoins) bankCoins(world, runCoins);
    if (steps & MusicBack)
        if (auto* sound = SoundManager::instance()) sound->SetBackgroundMusicVolume(0.5f);
    if (steps & Landscape) {
        world.screen().setResolution(960, 640, true);
        world.screen().setOrientation(ScreenOrientation::Landscape);
    }
    if ((steps & SelectionCameraOn) && manager && manager->MainCamera) manager->MainCamera->setActive(true);
    if ((steps & SelectionCanvasOn) && manager && manager->Canvas) manager->Canvas->setActive(true);
    if (steps & CameraHome)
        if (Camera* cam = world.mainCamera()) cam->object().setPosition({0, 0, -1000});
    if (steps & DestroyCopy) {
        if (Object* copy = world.find(copyName)) world.destroy(copy);
        else log::error("leaving a mini-game: no running copy named \"" + copyName + "\"");
    }
}

void leaveMiniGame(World& world, int runCoins, unsigned steps, Object& copy) {
    // The destroy bit is cleared so that no lookup by name takes place; the caller's own copy goes
    // after the other steps.
    leaveMiniGame(world, runCoins, steps & ~unsigned(DestroyCopy), std::string());
    if (steps & DestroyCopy) world.destroy(&copy);
}

Steer readSteer(World& world) {
    Steer s;
    Input& input = world.input();
    s.axis = input.getAxis("Horizontal");
    for (const Touch& t : input.touches) {
        // Only finger 0 steers. Once it lifts or is cancelled, `toFinger` stays false and the
        // caller uses the axis.
        if (t.fingerId != 0 || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        // The hit may be a child of the button, such as its label, so the parents are searched
        // too.
        if (Object* ui = world.events().raycastUI(t.position); ui && ui->getInParent<Button>()) continue;
        if (Camera* cam = world.mainCamera()) {
            s.toFinger = true;
            s.fingerX = cam->screenToWorld({t.position.x, t.position.y, 0}).x;
        }
    }
    return s;
}

void launchMiniGame(int index) {
    if (GameManager* manager = GameManager::instance()) manager->OnMiniGames(index);
    else log::error("restarting a mini-game: no GameManager in the scene");
}

void destroyRunningCopy(World& world) {
    Object* parent = world.find(kMiniGameParentName);
    if (Object* copy = parent ? parent->child(0) : nullptr) world.destroy(copy);
}

bool backKeyPressed(World& world) { return world.input().backKeyDown(); }

// Rounds to the nearest whole number, halves away from zero: 8.4 shows "0:8", 8.5 shows "0:9".
std::string countLabel(float count) { return "0:" + std::to_string(std::lround(count)); }

// `t` is not clamped: from 2 to 10, 0.25 gives 4 and 1.5 overshoots to 14.
Vec3 lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }

}  // namespace tc::minigames
