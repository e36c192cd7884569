#pragma once
#include <string>
#include <vector>

#include "platform/object.h"

namespace tc {

// The manager of the level selection scene: launches the coin mini-games into the scene, holds
// what a finished mini-game switches back on, and offers a gated debug log.
class GameManager : public Component {
public:
    bool ShowDebugLogs = false;
    std::vector<Ref<Object>> charactersDataList, hatsDataList, beardStylesDataList, glassesDataList;  // not used
    Ref<Object> Popup;
    Ref<Object> ParentObject;
    Ref<Object> MiniGameParent;  // named "MiniGameObject": the mini-games find it by name
    Ref<Object> MainCamera;
    Ref<Object> Canvas;
    std::vector<Ref<Object>> MiniGames;  // templates, by mini-game index
    bool isGameFirstLoop = false;
    std::string currentSalonMode;  // not used
    bool isGamePaused = false;

    // The manager registered for the loaded scene, or the first one found in it.
    static GameManager* instance();

    void OnMiniGames(int Number);
    void CoinsManager(Object* parent);
    void LogDebug(const std::string& message);
    void LogErrorDebug(const std::string& message);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    static inline Ref<GameManager> _instance;  // reads as null once its scene is gone
};

}  // namespace tc
