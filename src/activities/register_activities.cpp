#include "activities/PuzzleConnect.h"
#include "activities/RandomPuzzle.h"
#include "activities/artClass.h"
#include "activities/festival.h"
#include "activities/footMassage.h"
#include "activities/fruitsCutting.h"
#include "activities/gardening.h"
#include "activities/makingJuice.h"
#include "activities/makingSyrup.h"
#include "activities/mouthGerms.h"
#include "activities/playingTime.h"
#include "activities/remoteController.h"
#include "activities/roomCleaner.h"
#include "activities/schoolTime.h"
#include "game/register.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/registry.h"

namespace tc {

namespace {
std::vector<std::string>& activityNames() {
    static std::vector<std::string> names;
    return names;
}
// An activity controller is registered like any component and remembered as one.
template <class T> void activity(const std::string& name, const std::function<void(TypeBuilder<T>&)>& declare) {
    if (registerType<T>(name, declare)) activityNames().push_back(name);
}
}  // namespace

const std::vector<std::string>& activityTypeNames() { return activityNames(); }

// Fields in the order the classes declare them; methods are what buttons may bind.
void registerActivityTypes() {
    activity<artClass>("artClass", [](auto& t) {
        t.field("levelEnd", &artClass::levelEnd)
            .field("globe", &artClass::globe)
            .field("board", &artClass::board)
            .field("ball", &artClass::ball)
            .field("bench", &artClass::bench)
            .field("popUpfindingObjects", &artClass::popUpfindingObjects)
            .field("book1", &artClass::book1)
            .field("book2", &artClass::book2)
            .field("book3", &artClass::book3)
            .field("book4", &artClass::book4)
            .field("std1", &artClass::std1)
            .field("std2", &artClass::std2)
            .field("std3", &artClass::std3)
            .field("std4", &artClass::std4)
            .field("std1happy", &artClass::std1happy)
            .field("std2happy", &artClass::std2happy)
            .field("std3happy", &artClass::std3happy)
            .field("std4happy", &artClass::std4happy)
            .field("popUpPuzzle", &artClass::popUpPuzzle)
            .field("iconGrids", &artClass::iconGrids)
            .field("GridOne", &artClass::GridOne)
            .field("GridTwo", &artClass::GridTwo)
            .field("GridThree", &artClass::GridThree)
            .field("GridFour", &artClass::GridFour)
            .field("GridFive", &artClass::GridFive)
            .field("GridSix", &artClass::GridSix)
            .field("matchingPopUp", &artClass::matchingPopUp)
            .field("obj1", &artClass::obj1)
            .field("obj2", &artClass::obj2)
            .field("obj3", &artClass::obj3)
            .field("obj4", &artClass::obj4)
            .field("obj5", &artClass::obj5)
            .field("obj6", &artClass::obj6)
            .field("obj7", &artClass::obj7)
            .field("obj8", &artClass::obj8)
            .field("obj9", &artClass::obj9)
            .field("matchingPopUp1", &artClass::matchingPopUp1)
            .method("globebtn", &artClass::globebtn)
            .method("boardbtn", &artClass::boardbtn)
            .method("ballbtn", &artClass::ballbtn)
            .method("benchbtn", &artClass::benchbtn)
            .method("bookClick1", &artClass::bookClick1)
            .method("bookClick2", &artClass::bookClick2)
            .method("bookClick3", &artClass::bookClick3)
            .method("bookClick4", &artClass::bookClick4);
    });

    activity<gardening>("gardening", [](auto& t) {
        t.field("seedingbaby", &gardening::seedingbaby)
            .field("toolbaby", &gardening::toolbaby)
            .field("happybaby", &gardening::happybaby)
            .field("plant", &gardening::plant)
            .field("seeds", &gardening::seeds)
            .field("vegetables", &gardening::vegetables)
            .field("fruits", &gardening::fruits)
            .field("popUp", &gardening::popUp)
            .field("capsicum", &gardening::capsicum)
            .field("carrot", &gardening::carrot)
            .field("turnip", &gardening::turnip)
            .field("guava", &gardening::guava)
            .field("apple", &gardening::apple)
            .field("grapes", &gardening::grapes)
            .field("shower", &gardening::shower)
            .field("shower1", &gardening::shower1)
            .field("shower2", &gardening::shower2)
            .field("branch", &gardening::branch)
            .field("branch1", &gardening::branch1)
            .field("scissorCapsicum", &gardening::scissorCapsicum)
            .field("scissorCarrot", &gardening::scissorCarrot)
            .field("scissorTurnip", &gardening::scissorTurnip)
            .field("scissorguava", &gardening::scissorguava)
            .field("scissorapple", &gardening::scissorapple)
            .field("scissorgrapes", &gardening::scissorgrapes)
            .field("scissor1", &gardening::scissor1)
            .field("scissor2", &gardening::scissor2)
            .field("scissor3", &gardening::scissor3)
            .field("scissor4", &gardening::scissor4)
            .field("scissor5", &gardening::scissor5)
            .field("scissor6", &gardening::scissor6)
            .method("fruitsbtn", &gardening::fruitsbtn)
            .method("vegetablesbtn", &gardening::vegetablesbtn)
            .method("capsicumbtn", &gardening::capsicumbtn)
            .method("carrotbtn", &gardening::carrotbtn)
            .method("turnipbtn", &gardening::turnipbtn)
            .method("guavabtn", &gardening::guavabtn)
            .method("applebtn", &gardening::applebtn)
            .method("grapesbtn", &gardening::grapesbtn);
    });

    activity<makingJuice>("makingJuice", [](auto& t) {
        t.field("strawberry", &makingJuice::strawberry)
            .field("pineapple", &makingJuice::pineapple)
            .field("mango", &makingJuice::mango)
            .field("waterJug", &makingJuice::waterJug)
            .field("lid", &makingJuice::lid)
            .field("juicerlid", &makingJuice::juicerlid)
            .field("hand", &makingJuice::hand)
            .field("powerbtn", &makingJuice::powerbtn)
            .field("powerbtnHand", &makingJuice::powerbtnHand)
            .field("ingridient", &makingJuice::ingridient)
            .field("juice", &makingJuice::juice)
            .field("water", &makingJuice::water)
            .field("popUp", &makingJuice::popUp)
            .field("juiceGlass", &makingJuice::juiceGlass)
            .field("glass", &makingJuice::glass)
            .field("image", &makingJuice::image)
            .method("onLidClick", &makingJuice::onLidClick)
            .method("onPowerbtnClick", &makingJuice::onPowerbtnClick);
    });

    activity<makingSyrup>("makingSyrup", [](auto& t) {
        t.field("lemon", &makingSyrup::lemon)
            .field("onion", &makingSyrup::onion)
            .field("herbal", &makingSyrup::herbal)
            .field("spoon", &makingSyrup::spoon)
            .field("hand", &makingSyrup::hand)
            .field("syrup", &makingSyrup::syrup)
            .field("syrup1", &makingSyrup::syrup1)
            .field("makingsyrup", &makingSyrup::makingsyrup)
            .field("spoonWithsyrup", &makingSyrup::spoonWithsyrup)
            .field("bpChecker", &makingSyrup::bpChecker);
    });

    activity<schoolTime>("schoolTime", [](auto& t) {
        t.field("bag", &schoolTime::bag)
            .field("uniform", &schoolTime::uniform)
            .field("shoe", &schoolTime::shoe)
            .field("babybtns", &schoolTime::babybtns)
            .field("baby", &schoolTime::baby)
            .field("lunchbox", &schoolTime::lunchbox)
            .field("kitchenPopUp", &schoolTime::kitchenPopUp)
            .field("bagPopUp", &schoolTime::bagPopUp)
            .field("burgerPopUp", &schoolTime::burgerPopUp)
            .field("burgerbtn", &schoolTime::burgerbtn)
            .field("openbag", &schoolTime::openbag)
            .field("closebag", &schoolTime::closebag)
            .field("pointer", &schoolTime::pointer)
            .field("bookpointer", &schoolTime::bookpointer)
            .field("closebagPointer", &schoolTime::closebagPointer)
            .field("b1", &schoolTime::b1)
            .field("b2", &schoolTime::b2)
            .field("b3", &schoolTime::b3)
            .field("next", &schoolTime::next)
            .method("boxClick", &schoolTime::boxClick)
            .method("onClick", &schoolTime::onClick)
            .method("burgerClick", &schoolTime::burgerClick)
            .method("bagClick", &schoolTime::bagClick)
            .method("openbagbtn", &schoolTime::openbagbtn)
            .method("closebagbtn", &schoolTime::closebagbtn)
            .method("dressbtn", &schoolTime::dressbtn)
            .method("closebagpopup", &schoolTime::closebagpopup)
            .method("shoebtn", &schoolTime::shoebtn);
    });

    activity<playingTime>("playingTime", [](auto& t) {
        t.field("CoinsWinning", &playingTime::CoinsWinning)
            .field("cointext", &playingTime::cointext)
            .field("texture1", &playingTime::texture1)
            .field("texture2", &playingTime::texture2)
            .field("texture3", &playingTime::texture3)
            .field("texture4", &playingTime::texture4)
            .field("candle", &playingTime::candle)
            .field("pumpkin", &playingTime::pumpkin)
            .field("spider", &playingTime::spider)
            .field("duck", &playingTime::duck)
            .field("turtle", &playingTime::turtle)
            .field("toys", &playingTime::toys)
            .field("textures", &playingTime::textures)
            .field("dragObject", &playingTime::dragObject)
            .field("next", &playingTime::next)
            .field("grid", &playingTime::grid)
            .field("babytoybtn", &playingTime::babytoybtn)
            .field("leveltoUnlock", &playingTime::leveltoUnlock)
            .field("texturecounter", &playingTime::texturecounter)
            .field("toycounter", &playingTime::toycounter)
            .method("onButtons", &playingTime::onButtons)
            .method("Continue", &playingTime::Continue)
            .method("Replay", &playingTime::Replay);
    });

    activity<footMassage>("footMassage", [](auto& t) {
        t.field("f1", &footMassage::f1)
            .field("f2", &footMassage::f2)
            .field("f3", &footMassage::f3)
            .field("pointer", &footMassage::pointer)
            .field("pointer1", &footMassage::pointer1)
            .field("pointer2", &footMassage::pointer2)
            .field("popUp", &footMassage::popUp)
            .field("footMassager", &footMassage::footMassager)
            .field("StartPosition", &footMassage::StartPosition)
            .field("footMassagedone", &footMassage::footMassagedone)
            .field("hand", &footMassage::hand)
            .field("bowlUnlock", &footMassage::bowlUnlock)
            .field("num", &footMassage::num);
    });

    activity<fruitsCutting>("fruitsCutting", [](auto& t) {
        t.field("tick", &fruitsCutting::tick)
            .field("tick1", &fruitsCutting::tick1)
            .field("tick2", &fruitsCutting::tick2)
            .field("popUp", &fruitsCutting::popUp)
            .field("bowl", &fruitsCutting::bowl);
    });

    activity<mouthGerms>("mouthGerms", [](auto& t) {
        t.field("germ1", &mouthGerms::germ1)
            .field("germ2", &mouthGerms::germ2)
            .field("germ3", &mouthGerms::germ3)
            .field("germ4", &mouthGerms::germ4)
            .field("crushgerm1", &mouthGerms::crushgerm1)
            .field("crushgerm2", &mouthGerms::crushgerm2)
            .field("crushgerm3", &mouthGerms::crushgerm3)
            .field("crushgerm4", &mouthGerms::crushgerm4)
            .field("popUp", &mouthGerms::popUp)
            .field("happybaby", &mouthGerms::happybaby)
            .field("normalbaby", &mouthGerms::normalbaby)
            .field("stethoscope", &mouthGerms::stethoscope)
            .method("onClick", &mouthGerms::onClick)
            .method("onClick1", &mouthGerms::onClick1)
            .method("onClick2", &mouthGerms::onClick2)
            .method("onClick3", &mouthGerms::onClick3);
    });

    activity<roomCleaner>("roomCleaner", [](auto& t) {
        t.field("dirt1", &roomCleaner::dirt1)
            .field("dirt2", &roomCleaner::dirt2)
            .field("dirt3", &roomCleaner::dirt3)
            .field("dirt4", &roomCleaner::dirt4)
            .field("dustbin", &roomCleaner::dustbin)
            .field("cloth1", &roomCleaner::cloth1)
            .field("cloth2", &roomCleaner::cloth2)
            .field("cloth3", &roomCleaner::cloth3)
            .field("cloth4", &roomCleaner::cloth4)
            .field("basket", &roomCleaner::basket)
            .field("waterCleaner", &roomCleaner::waterCleaner)
            .field("water", &roomCleaner::water)
            .field("water1", &roomCleaner::water1)
            .field("webCleaner", &roomCleaner::webCleaner)
            .field("web1", &roomCleaner::web1)
            .field("web2", &roomCleaner::web2)
            .field("web3", &roomCleaner::web3)
            .field("dustCleaner", &roomCleaner::dustCleaner)
            .field("dust", &roomCleaner::dust)
            .field("remoteIcon", &roomCleaner::remoteIcon)
            .field("popUp", &roomCleaner::popUp)
            .field("Done", &roomCleaner::Done)
            .field("image", &roomCleaner::image)
            .method("onClick", &roomCleaner::onClick);
    });

    activity<remoteController>("remoteController", [](auto& t) {
        t.field("speed", &remoteController::speed)
            .field("popUp", &remoteController::popUp)
            .field("crossbtn", &remoteController::crossbtn)
            .field("snow", &remoteController::snow)
            .field("hand", &remoteController::hand)
            .field("next", &remoteController::next)
            .field("ACParticles", &remoteController::ACParticles)
            .field("handbtn", &remoteController::handbtn)
            .field("image", &remoteController::image)
            .method("rightClick", &remoteController::rightClick)
            .method("leftClick", &remoteController::leftClick)
            .method("onClickCross", &remoteController::onClickCross);
    });

    activity<festival>("festival", [](auto& t) {
        t.field("chineseTheme", &festival::chineseTheme)
            .field("cowboyTheme", &festival::cowboyTheme)
            .field("halloweenTheme", &festival::halloweenTheme)
            .field("kingTheme", &festival::kingTheme)
            .field("magicTheme", &festival::magicTheme)
            .field("santaTheme", &festival::santaTheme)
            .field("shipTheme", &festival::shipTheme)
            .field("swimmingTheme", &festival::swimmingTheme)
            .field("box", &festival::box)
            .field("jewlbox", &festival::jewlbox)
            .field("baby", &festival::baby)
            .field("levelEnd", &festival::levelEnd)
            .field("count", &festival::count)
            .method("onButtons", &festival::onButtons);
    });

    activity<RandomPuzzle>("RandomPuzzle", [](auto& t) {
        t.field("ResourceImages", &RandomPuzzle::ResourceImages)
            .field("Pieces", &RandomPuzzle::Pieces)
            .validate([](const RandomPuzzle& p) { return p.validate(); });
    });

    activity<PuzzleConnect>("PuzzleConnect", [](auto& t) {
        t.field("ItemParticles", &PuzzleConnect::ItemParticles)
            .field("ItemPlacedSound", &PuzzleConnect::ItemPlacedSound)
            .field("StartPosition", &PuzzleConnect::StartPosition)
            .field("Collide", &PuzzleConnect::Collide);
    });
}

}  // namespace tc
