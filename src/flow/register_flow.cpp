#include "flow/CoinsManager.h"
#include "flow/GrownUpGate.h"
#include "flow/HomeButton.h"
#include "flow/NextBtn.h"
#include "flow/SelectionScript.h"
#include "flow/caption.h"
#include "flow/hint.h"
#include "flow/progressDots.h"
#include "flow/voice.h"
#include "flow/menuScript.h"
#include "flow/uiManager.h"
#include "game/register.h"
#include "platform/audio.h"
#include "platform/registry.h"

namespace tc {

void registerServiceTypes();  // src/core/register_services.cpp
std::string parseHintSteps(hint& h, const nlohmann::json& j, ContentResolver& r);  // hint_steps.cpp
void remapHintSteps(std::vector<HintStep>& steps, const std::function<Object*(Object*)>& map);

void registerFlowTypes() {
    registerServiceTypes();
    registerType<menuScript>("menuScript", [](auto& t) {
        t.field("bgsound", &menuScript::bgsound)
            .field("gate", &menuScript::gate)
            .field("appId", &menuScript::appId)
            .field("developerName", &menuScript::developerName)
            .method("play", &menuScript::play)
            .method("rateus", &menuScript::rateus)
            .method("morefun", &menuScript::morefun);
    });
    registerType<SelectionScript>("SelectionScript", [](auto& t) {
        t.field("levelButtons", &SelectionScript::levelButtons)
            .field("LoadingBar", &SelectionScript::LoadingBar)
            .field("loadingScreen", &SelectionScript::loadingScreen)
            .field("padlock", &SelectionScript::padlock)
            .method("loadlevel", &SelectionScript::loadlevel)
            .method("backToMenu", &SelectionScript::backToMenu);
    });
    registerType<GrownUpGate>("GrownUpGate", [](auto& t) {
        t.field("panel", &GrownUpGate::panel)
            .field("question", &GrownUpGate::question)
            .method("Answer", &GrownUpGate::Answer)
            .method("Cancel", &GrownUpGate::Cancel);
    });
    registerType<HomeButton>("HomeButton", [](auto& t) {
        t.field("onHome", &HomeButton::onHome).field("closeFirst", &HomeButton::closeFirst).method("home", &HomeButton::home);
    });
    registerType<uiManager>("uiManager", [](auto& t) {
        t.field("CoinsWinning", &uiManager::CoinsWinning)
            .field("cointext", &uiManager::cointext)
            .field("bowlgrid", &uiManager::bowlgrid)
            .field("glassPopUp", &uiManager::glassPopUp)
            .field("footMassagerPopUp", &uiManager::footMassagerPopUp)
            .field("bowldone", &uiManager::bowldone)
            .field("juicedone", &uiManager::juicedone)
            .field("footCreamdone", &uiManager::footCreamdone)
            .field("syrupMaker", &uiManager::syrupMaker)
            .field("spoon", &uiManager::spoon)
            .field("oxygen", &uiManager::oxygen)
            .field("next", &uiManager::next)
            .field("next1", &uiManager::next1)
            .field("left", &uiManager::left)
            .field("right", &uiManager::right)
            .field("leftlock", &uiManager::leftlock)
            .field("rightlock", &uiManager::rightlock)
            .field("gym1", &uiManager::gym1)
            .field("gym2", &uiManager::gym2)
            .field("baby1", &uiManager::baby1)
            .field("baby2", &uiManager::baby2)
            .field("babybtn", &uiManager::babybtn)
            .field("bowlbtn", &uiManager::bowlbtn)
            .field("leveltoUnlock", &uiManager::leveltoUnlock)
            .field("scoreText", &uiManager::scoreText)
            .field("score", &uiManager::score)
            .method("Continue", &uiManager::Continue)
            .method("endlevel", &uiManager::endlevel)
            .method("Replay", &uiManager::Replay)
            .method("onBowlClick", &uiManager::onBowlClick)
            .method("onGlassClick", &uiManager::onGlassClick)
            .method("onfootMassagerClick", &uiManager::onfootMassagerClick)
            .method("onSpoonClick", &uiManager::onSpoonClick)
            .method("onClickleft", &uiManager::onClickleft)
            .method("onClickright", &uiManager::onClickright)
            .method("onNextClick", &uiManager::onNextClick)
            .method("onbabybtnClick", &uiManager::onbabybtnClick);
    });
    registerType<CoinsManager>("CoinsManager", [](auto& t) {
        t.field("Name", &CoinsManager::Name)
            .field("Object", &CoinsManager::Object)
            .field("MiniGamePopup", &CoinsManager::MiniGamePopup)
            .field("Games", &CoinsManager::Games)
            .field("BuyButton", &CoinsManager::BuyButton)
            .field("levelLock", &CoinsManager::levelLock)
            .field("missing", &CoinsManager::missing)
            .method("OnButtons", &CoinsManager::OnButtons)
            .method("OnGameButtons", &CoinsManager::OnGameButtons)
            .method("OpenPopup", &CoinsManager::OpenPopup);
    });
    registerType<NextBtn>("NextBtn", [](auto& t) {
        t.field("first", &NextBtn::first)
            .field("second", &NextBtn::second)
            .field("third", &NextBtn::third)
            .field("num", &NextBtn::num)
            .field("nextScene", &NextBtn::nextScene);
    });
    registerType<NextBtn1>("NextBtn1", [](auto& t) {
        t.field("first", &NextBtn1::first)
            .field("second", &NextBtn1::second)
            .field("num", &NextBtn1::num)
            .field("nextScene", &NextBtn1::nextScene);
    });
    registerType<caption>("caption", [](auto& t) {
        t.field("next", &caption::next).field("txt", &caption::txt).field("Quote", &caption::Quote);
    });
    registerType<progressDots>("progressDots", [](auto& t) {
        t.field("source", &progressDots::source)
            .field("component", &progressDots::component)
            .field("field", &progressDots::field)
            .field("dots", &progressDots::dots)
            .field("full", &progressDots::full)
            .field("empty", &progressDots::empty)
            .field("emptyColor", &progressDots::emptyColor)
            .field("cue", &progressDots::cue)
            .validate([](const progressDots& d) { return d.problem(); });
    });
    registerType<voice>("voice", [](auto& t) {
        t.field("clip", &voice::clip).field("delay", &voice::delay).field("onShow", &voice::onShow).method("Say", &voice::Say);
    });
    registerType<hint>("hint", [](auto& t) {
        t.field("hand", &hint::hand)
            .field("idle", &hint::idle)
            .field("fingertip", &hint::fingertip)
            .field("cue", &hint::cue)
            .field("pointers", &hint::pointers)
            .custom("steps", &hint::steps, parseHintSteps,
                    std::function<void(std::vector<HintStep>&, const std::function<Object*(Object*)>&)>(remapHintSteps));
    });
}

}  // namespace tc
