/*
 * Gives the type registry the names under which the advertising facade, the game manager and their
 * members are known. Each entry pairs a string with a member pointer, so renaming a member in C++
 * leaves its registered name as it was until the string is changed too. The lists are written by
 * hand: a member added to either class is absent here until it gets its own entry.
 */
#include "core/AdvertisingFacade.h"
#include "core/GameManager.h"
#include "platform/registry.h"

namespace tc {

// The advertising facade and the game manager; called from registerFlowTypes.
void registerServiceTypes() {
    // Methods only, since the class declares no fields to register.
    registerType<AdvertisingFacade>("AdvertisingFacade", [](auto& t) {
        t.method("ShowPrimaryInterstitial", &AdvertisingFacade::ShowPrimaryInterstitial)
            .method("ShowSecondaryInterstitial", &AdvertisingFacade::ShowSecondaryInterstitial)
            .method("ShowFirstReadyAd", &AdvertisingFacade::ShowFirstReadyAd);
    });
    // Lifecycle overrides such as awake() and start() are not listed.
    registerType<GameManager>("GameManager", [](auto& t) {
        t.field("ShowDebugLogs", &GameManager::ShowDebugLogs)
            .field("charactersDataList", &GameManager::charactersDataList)
            .field("hatsDataList", &GameManager::hatsDataList)
            .field("beardStylesDataList", &GameManager::beardStylesDataList)
            .field("glassesDataList", &GameManager::glassesDataList)
            .field("Popup", &GameManager::Popup)
            .field("ParentObject", &GameManager::ParentObject)
            .field("MiniGameParent", &GameManager::MiniGameParent)
            .field("MainCamera", &GameManager::MainCamera)
            .field("Canvas", &GameManager::Canvas)
            .field("MiniGames", &GameManager::MiniGames)
            .field("isGameFirstLoop", &GameManager::isGameFirstLoop)
            .field("currentSalonMode", &GameManager::currentSalonMode)
            .field("isGamePaused", &GameManager::isGamePaused)
            .method("OnMiniGames", &GameManager::OnMiniGames)
            .method("CoinsManager", &GameManager::CoinsManager)
            .method("LogDebug", &GameManager::LogDebug)
            .method("LogErrorDebug", &GameManager::LogErrorDebug);
    });
}

}  // namespace tc
