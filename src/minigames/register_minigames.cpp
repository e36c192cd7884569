/*
 * Hands the mini-game component types to the type registry in a single call. What each type
 * offers, its fields and methods, comes from its own class, so this code only names types and
 * includes the headers that declare them.
 */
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
#include "minigames/introAgain.h"
#include "minigames/jumping.h"
#include "minigames/jumping2.h"
#include "minigames/pauseBehind.h"
#include "minigames/smoothfollow2d.h"
#include "platform/registry.h"

namespace tc {

using namespace tc::minigames;

// Each type declares its own fields and methods beside its members.
void registerMiniGameTypes() {
    // roundSpawner is absent because its spawnOne() is pure virtual, so it cannot be created by
    // itself; the games built on it are what gets listed.
    registerTypes<
        CameraFellow, CameraFollow, coins, cake, jumping, car, coin, countdown, gameover,
        smoothfollow2d, carcontroler, WheelJointCarMovement, jumping2, coins2, blackclouds,
        elevatorlifts, pauseBehind, introAgain, gameRound, balloonGame, balloon, foodDrop,
        foodItem, basket, freeFall>();
}

}  // namespace tc
