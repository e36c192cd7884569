#pragma once
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// The manager of the level selection scene: launches the coin mini-games into the scene, holds
// what a finished mini-game switches back on, and offers a gated debug log.
class GameManager : public Component {
public:
    TC_COMPONENT(GameManager)
    TC_FIELD(bool, ShowDebugLogs) = false;
    // The four data lists are not used.
    TC_FIELDS(std::vector<Ref<Object>>, charactersDataList, hatsDataList, beardStylesDataList,
              glassesDataList);
    TC_FIELDS(Ref<Object>, Popup, ParentObject);
    TC_FIELD(Ref<Object>, MiniGameParent);  // named "MiniGameObject": the mini-games find it by name
    TC_FIELDS(Ref<Object>, MainCamera, Canvas);
    TC_FIELD(std::vector<Ref<Object>>, MiniGames);  // templates, by mini-game index
    TC_FIELD(bool, isGameFirstLoop) = false;
    TC_FIELD(std::string, currentSalonMode);  // not used
    TC_FIELD(bool, isGamePaused) = false;

    // The manager registered for the loaded scene, or the first one found in it.
    static GameManager* instance();

    TC_METHOD(OnMiniGames)(int Number);
    TC_METHOD(CoinsManager)(Object* parent);
    TC_METHOD(LogDebug)(const std::string& message);
    TC_METHOD(LogErrorDebug)(const std::string& message);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    static inline Ref<GameManager> _instance;  // reads as null once its scene is gone
};

}  // namespace tc
