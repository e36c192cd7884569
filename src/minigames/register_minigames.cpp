#include <nlohmann/json.hpp>

#include "game/register.h"
#include "minigames/CameraFellow.h"
#include "minigames/CameraFollow.h"
#include "minigames/WheelJointCarMovement.h"
#include "minigames/balloons.h"
#include "minigames/blackclouds.h"
#include "minigames/cake.h"
#include "minigames/car.h"
#include "minigames/carcontroler.h"
#include "minigames/coins.h"
#include "minigames/coins2.h"
#include "minigames/countdown.h"
#include "minigames/elevatorlifts.h"
#include "minigames/foodDrop.h"
#include "minigames/freeFall.h"
#include "minigames/gameRound.h"
#include "minigames/gameover.h"
#include "minigames/jumping.h"
#include "minigames/jumping2.h"
#include "minigames/introAgain.h"
#include "minigames/pauseBehind.h"
#include "minigames/smoothfollow2d.h"
#include "platform/registry.h"

namespace tc {

using namespace tc::minigames;

namespace {

// A joint-motor record written as {"motorSpeed": …, "maxMotorTorque": …}.
template <class T>
std::function<std::string(T&, const nlohmann::json&, ContentResolver&)> motorParser(JointMotor2D T::*member) {
    return [member](T& c, const nlohmann::json& v, ContentResolver&) -> std::string {
        if (!v.is_object()) return "expected an object {\"motorSpeed\":…, \"maxMotorTorque\":…}";
        for (auto& [k, x] : v.items()) {
            if (!x.is_number()) return "\"" + k + "\" must be a number";
            std::string e;
            if (k == "motorSpeed") e = contentNumber(x, (c.*member).motorSpeed, -1e5, 1e5);
            else if (k == "maxMotorTorque") e = contentNumber(x, (c.*member).maxMotorTorque, 0, 1e9);
            else return "unknown motor field \"" + k + "\"";
            if (!e.empty()) return "\"" + k + "\": " + e;
        }
        return "";
    };
}

}  // namespace

void registerMiniGameTypes() {
    registerType<CameraFellow>("CameraFellow", [](auto& t) {
        t.field("target", &CameraFellow::target)
            .field("smoothSpeed", &CameraFellow::smoothSpeed)
            .field("timer", &CameraFellow::timer)
            .field("offset", &CameraFellow::offset)
            .field("gameover", &CameraFellow::gameover)
            .method("StartCountdown", &CameraFellow::StartCountdown);
    });
    registerType<CameraFollow>("CameraFollow", [](auto& t) {
        t.field("target", &CameraFollow::target)
            .field("gameover", &CameraFollow::gameover)
            .field("smoothSpeed", &CameraFollow::smoothSpeed)
            .field("offset", &CameraFollow::offset)
            .field("timer", &CameraFollow::timer)
            .field("GameOversound", &CameraFollow::GameOversound)
            .method("StartCountdown", &CameraFollow::StartCountdown)
            .method("home", &CameraFollow::home)
            .method("reply", &CameraFollow::reply);
    });
    registerType<coins>("coins", [](auto& t) { t.field("speed", &coins::speed); });

    registerType<cake>("cake", [](auto& t) {
        t.field("cakeprefub", &cake::cakeprefub)
            .field("folder", &cake::folder)
            .field("CakeYAxix", &cake::CakeYAxix)
            .field("game", &cake::game)
            .field("order", &cake::order)
            .method("home", &cake::home)
            .method("reply", &cake::reply);
    });
    registerType<jumping>("jumping", [](auto& t) {
        t.field("speed", &jumping::speed)
            .field("jumpSpeed", &jumping::jumpSpeed)
            .field("movement", &jumping::movement)
            .field("rigidBody", &jumping::rigidBody)
            .field("groundCheckPoint", &jumping::groundCheckPoint)
            .field("groundCheckRadius", &jumping::groundCheckRadius)
            .field("groundLayer", &jumping::groundLayer)
            .field("isTouchingGround", &jumping::isTouchingGround)
            .field("gameover", &jumping::gameover)
            .field("coins", &jumping::coins)
            .field("Buttonclick", &jumping::Buttonclick)
            .field("standsprite", &jumping::standsprite)
            .field("jumpsprite", &jumping::jumpsprite)
            .field("happysprite", &jumping::happysprite)
            .field("jumpparticles", &jumping::jumpparticles)
            .field("cakeparticles", &jumping::cakeparticles)
            .field("jumpsound", &jumping::jumpsound)
            .method("jump", &jumping::jump)
            .method("babychange", &jumping::babychange);
    });

    registerType<car>("car", [](auto& t) {
        t.field("whitelayer", &car::whitelayer)
            .field("points", &car::points)
            .field("totalCoins", &car::totalCoins)
            .field("coinaudio", &car::coinaudio)
            .field("coinsSound", &car::coinsSound)
            .method("onhome", &car::onhome)
            .method("onrestart", &car::onrestart);
    });
    registerType<coin>("coin", [](auto&) {});
    registerType<countdown>("countdown", [](auto& t) {
        t.field("timeLeft", &countdown::timeLeft)
            .field("Countdown", &countdown::Countdown)
            .field("whitelayer", &countdown::whitelayer)
            .field("coin", &countdown::coin)
            .field("cointext", &countdown::cointext)
            .field("restart", &countdown::restart)
            .field("cross", &countdown::cross)
            .field("text", &countdown::text)
            .field("collideraudio", &countdown::collideraudio);
    });
    registerType<gameover>("gameover", [](auto& t) {
        t.field("whitelayer", &gameover::whitelayer)
            .field("Coin", &gameover::Coin)
            .field("CoinText", &gameover::CoinText)
            .field("Text", &gameover::Text)
            .field("restart", &gameover::restart)
            .field("cross", &gameover::cross)
            .field("Button", &gameover::Button)
            .field("button2", &gameover::button2)
            .field("collideraudio", &gameover::collideraudio)
            .method("whitelayergetactive", &gameover::whitelayergetactive);
    });
    registerType<smoothfollow2d>("smoothfollow2d", [](auto& t) {
        t.field("velocity", &smoothfollow2d::velocity)
            .field("target", &smoothfollow2d::target)
            .field("speed", &smoothfollow2d::speed)
            .field("car", &smoothfollow2d::car)
            .field("car1", &smoothfollow2d::car1)
            .field("wheel1", &smoothfollow2d::wheel1)
            .custom("jointMotor", &smoothfollow2d::jointMotor, motorParser(&smoothfollow2d::jointMotor))
            .field("startPos", &smoothfollow2d::startPos)
            .field("s", &smoothfollow2d::s)
            .field("isPressed", &smoothfollow2d::isPressed)
            .field("brake", &smoothfollow2d::brake)
            .field("button2", &smoothfollow2d::button2)
            .method("Pressed", &smoothfollow2d::Pressed)
            .method("NotPressed", &smoothfollow2d::NotPressed);
    });
    registerType<carcontroler>("carcontroler", [](auto& t) {
        t.field("isPressed", &carcontroler::isPressed)
            .field("motorspeed", &carcontroler::motorspeed)
            .field("whitelayer", &carcontroler::whitelayer)
            .field("race", &carcontroler::race)
            .field("button", &carcontroler::button)
            .field("text", &carcontroler::text)
            .method("Pressed", &carcontroler::Pressed)
            .method("NotPressed", &carcontroler::NotPressed);
    });
    registerType<WheelJointCarMovement>("WheelJointCarMovement", [](auto& t) {
        t.field("movement", &WheelJointCarMovement::movement)
            .field("speed", &WheelJointCarMovement::speed)
            .field("rotation", &WheelJointCarMovement::rotation)
            .field("isPressed", &WheelJointCarMovement::isPressed)
            .field("wheelJoints", &WheelJointCarMovement::wheelJoints)
            .field("centerOfMass", &WheelJointCarMovement::centerOfMass)
            .custom("motorBack", &WheelJointCarMovement::motorBack, motorParser(&WheelJointCarMovement::motorBack))
            .field("dir", &WheelJointCarMovement::dir)
            .field("torqueDir", &WheelJointCarMovement::torqueDir)
            .field("maxFwdSpeed", &WheelJointCarMovement::maxFwdSpeed)
            .field("maxBwdSpeed", &WheelJointCarMovement::maxBwdSpeed)
            .field("accelerationRate", &WheelJointCarMovement::accelerationRate)
            .field("decelerationRate", &WheelJointCarMovement::decelerationRate)
            .field("brakeSpeed", &WheelJointCarMovement::brakeSpeed)
            .field("gravity", &WheelJointCarMovement::gravity)
            .field("slope", &WheelJointCarMovement::slope)
            .field("rearWheel", &WheelJointCarMovement::rearWheel)
            .field("frontWheel", &WheelJointCarMovement::frontWheel)
            .field("rigid2D", &WheelJointCarMovement::rigid2D)
            .method("NotPressed", &WheelJointCarMovement::NotPressed);
    });

    registerType<jumping2>("jumping2", [](auto& t) {
        t.field("speed", &jumping2::speed)
            .field("jumpSpeed", &jumping2::jumpSpeed)
            .field("movement", &jumping2::movement)
            .field("rigidBody", &jumping2::rigidBody)
            .field("groundCheckPoint", &jumping2::groundCheckPoint)
            .field("groundCheckRadius", &jumping2::groundCheckRadius)
            .field("groundLayer", &jumping2::groundLayer)
            .field("isTouchingGround", &jumping2::isTouchingGround)
            .field("coins", &jumping2::coins)
            .field("gameover", &jumping2::gameover)
            .field("destoryer", &jumping2::destoryer)
            .field("playerjump", &jumping2::playerjump)
            .field("jumpsprite", &jumping2::jumpsprite)
            .field("standsprite", &jumping2::standsprite)
            .field("jump2sprite", &jumping2::jump2sprite)
            .field("coinsound", &jumping2::coinsound)
            .field("timersound", &jumping2::timersound)
            .field("babysound", &jumping2::babysound)
            .field("jumpsound", &jumping2::jumpsound)
            .field("GameOversound", &jumping2::GameOversound)
            .method("jumpright", &jumping2::jumpright)
            .method("jumpleft", &jumping2::jumpleft)
            .method("babychange", &jumping2::babychange);
    });
    registerType<coins2>("coins2", [](auto& t) {
        t.field("step", &coins2::step)
            .field("coinCollide", &coins2::coinCollide)
            .field("coinBar", &coins2::coinBar)
            .field("coinsound", &coins2::coinsound)
            .method("destroy", &coins2::destroy);
    });
    registerType<blackclouds>("blackclouds", [](auto& t) { t.method("clouddeactive", &blackclouds::clouddeactive); });
    registerType<elevatorlifts>("elevatorlifts", [](auto& t) {
        t.field("moveRight", &elevatorlifts::moveRight).field("moveSpeed", &elevatorlifts::moveSpeed);
    });

    registerType<pauseBehind>("pauseBehind", [](auto&) {});
    registerType<introAgain>("introAgain", [](auto& t) {
        t.field("intro", &introAgain::intro).field("endPanel", &introAgain::endPanel).field("idleSeconds", &introAgain::idleSeconds);
    });
    registerType<gameRound>("gameRound", [](auto& t) {
        t.field("timer", &gameRound::timer)
            .field("score", &gameRound::score)
            .field("gameover", &gameRound::gameover)
            .field("endSound", &gameRound::endSound)
            .field("roundSeconds", &gameRound::roundSeconds)
            .field("introSeconds", &gameRound::introSeconds)
            .field("launchIndex", &gameRound::launchIndex)
            .method("home", &gameRound::home)
            .method("reply", &gameRound::reply)
            .method("endRound", &gameRound::endRound);
    });

    registerType<balloonGame>("balloonGame", [](auto& t) {
        t.field("balloonPrefab", &balloonGame::balloonPrefab)
            .field("palette", &balloonGame::palette)
            .field("goldColor", &balloonGame::goldColor)
            .field("goldChance", &balloonGame::goldChance)
            .field("goldValue", &balloonGame::goldValue)
            .field("startInterval", &balloonGame::startInterval)
            .field("endInterval", &balloonGame::endInterval)
            .field("minSpeed", &balloonGame::minSpeed)
            .field("maxSpeed", &balloonGame::maxSpeed)
            .field("speedUp", &balloonGame::speedUp)
            .field("spawnY", &balloonGame::spawnY)
            .field("spawnHalfWidth", &balloonGame::spawnHalfWidth)
            .field("topY", &balloonGame::topY)
            .field("balloonLayers", &balloonGame::balloonLayers)
            .field("popSound", &balloonGame::popSound)
            .field("goldSound", &balloonGame::goldSound);
    });
    registerType<balloon>("balloon", [](auto& t) {
        t.field("speed", &balloon::speed)
            .field("swayWidth", &balloon::swayWidth)
            .field("swayPeriod", &balloon::swayPeriod)
            .field("value", &balloon::value)
            .field("topY", &balloon::topY)
            .field("look", &balloon::look)
            .field("burst", &balloon::burst);
    });

    registerType<foodDrop>("foodDrop", [](auto& t) {
        t.field("itemPrefab", &foodDrop::itemPrefab)
            .field("basket", &foodDrop::basket)
            .field("foods", &foodDrop::foods)
            .field("junk", &foodDrop::junk)
            .field("junkChance", &foodDrop::junkChance)
            .field("startInterval", &foodDrop::startInterval)
            .field("endInterval", &foodDrop::endInterval)
            .field("spawnY", &foodDrop::spawnY)
            .field("spawnHalfWidth", &foodDrop::spawnHalfWidth)
            .field("clearOfBasket", &foodDrop::clearOfBasket)
            .field("bottomY", &foodDrop::bottomY);
    });
    registerType<foodItem>("foodItem", [](auto& t) {
        t.field("isFood", &foodItem::isFood).field("handled", &foodItem::handled).field("bottomY", &foodItem::bottomY);
    });
    registerType<basket>("basket", [](auto& t) {
        t.field("speed", &basket::speed)
            .field("halfRange", &basket::halfRange)
            .field("wobble", &basket::wobble)
            .field("munchSound", &basket::munchSound)
            .field("blehSound", &basket::blehSound)
            .field("cheerSound", &basket::cheerSound)
            .field("cheer", &basket::cheer)
            .field("cheerEvery", &basket::cheerEvery)
            .field("streak", &basket::streak);
    });

    registerType<freeFall>("freeFall", [](auto& t) {
        t.field("view", &freeFall::view)
            .field("viewOffsetY", &freeFall::viewOffsetY)
            .field("viewBottomY", &freeFall::viewBottomY)
            .field("fallSpeed", &freeFall::fallSpeed)
            .field("steerSpeed", &freeFall::steerSpeed)
            .field("halfRange", &freeFall::halfRange)
            .field("sparkle", &freeFall::sparkle)
            .field("wobble", &freeFall::wobble)
            .field("starSound", &freeFall::starSound)
            .field("ringSound", &freeFall::ringSound)
            .field("bumpSound", &freeFall::bumpSound)
            .field("cheerSound", &freeFall::cheerSound);
    });
}

}  // namespace tc
