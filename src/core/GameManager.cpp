/*
 * Starts mini-games from templates inside the level scene and keeps one manager registered for it.
 * awake() claims the shared reference and start() resets the pause and loop flags; after that
 * OnMiniGames() hides the canvas, mutes the music and places the chosen template under
 * MiniGameParent. CoinsManager() moves the popup under whichever object the caller names.
 */
#include "core/GameManager.h"

#include "core/AppController.h"
#include "core/SoundManager.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc {

GameManager* GameManager::instance() {
    // Unlike the SoundManager, this manager is not kept across loads, so after a scene change the
    // new scene is searched.
    if (!_instance.alive() && World::hasCurrent()) _instance = World::current().findObjectOfType<GameManager>();
    return _instance.peek();
}

// A later manager in the same scene removes itself; the registration ends with the scene.
void GameManager::awake() {
    log::info("Awake Called");
    if (!_instance.alive()) _instance = this;
    else if (_instance.peek() != this) world().destroy(&object());
}

void GameManager::onEnable() { log::info("OnEnable Called"); }
void GameManager::onDisable() { log::info("OnDisable Called"); }

void GameManager::onDestroy() {
    if (_instance.peek() == this) _instance = nullptr;
}

void GameManager::start() {
    log::info("Start Called");
    isGamePaused = false;
    isGameFirstLoop = true;
    grantFirstRunCoins(world().prefs());
}

void GameManager::OnMiniGames(int Number) {
    // Checked before anything changes, so a bad index or an empty slot leaves canvas, music and
    // screen as they were.
    if (Number < 0 || Number >= int(MiniGames.size()) || !MiniGames[size_t(Number)]) {
        log::error("GameManager >> no mini-game template at index " + std::to_string(Number));
        return;
    }
    // The platform's cameras are always orthographic, so the projection needs no switch.
    if (Canvas) Canvas->setActive(false);
    if (auto* sound = SoundManager::instance()) sound->SetBackgroundMusicVolume(0);
    world().instantiate(*MiniGames[size_t(Number)], Vec3{0, 0, 0}, object().rotation(), MiniGameParent);

    constexpr int kCarGame = 2, kCloudJump = 5;
    // Index 2 turns the main camera off and leaves the screen alone, index 5 changes neither, and
    // the other indexes go to portrait at 640 x 960.
    if (Number == kCarGame) {
        if (Camera* camera = world().mainCamera()) camera->object().setActive(false);
    } else if (Number != kCloudJump) {
        world().screen().setOrientation(ScreenOrientation::Portrait);
        world().screen().setResolution(640, 960, true);
    }
}

void GameManager::CoinsManager(Object* parent) {
    // Recorded even when there is no popup to move.
    ParentObject = parent;
    if (!Popup) return;
    Popup->setParent(parent);
    // Set after the move, since local scale and position are relative to the new parent.
    Popup->localScale = {1, 1, 1};
    Popup->localPosition = {0, 0, 0};
}

void GameManager::LogDebug(const std::string& message) {
    if (ShowDebugLogs) log::info("GameManager >> " + message);
}

void GameManager::LogErrorDebug(const std::string& message) {
    if (ShowDebugLogs) log::error("GameManager >> " + message);
}

}  // namespace tc
