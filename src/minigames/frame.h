#pragma once
#include <string>

#include "platform/math.h"

namespace tc {
class World;
class Object;
}

namespace tc::minigames {

// Names of the running copies, which leaving looks up. The car game and the cloud jump share
// one template name, the cake-stand jump has its own.
inline constexpr const char* kSharedCopyName = "MiniGame(Clone)";
inline constexpr const char* kCakeStandCopyName = "CakeStandGame(Clone)";
// The launcher's parent of the running copy.
inline constexpr const char* kMiniGameParentName = "MiniGameObject";

// Launcher indexes of the games with logic of their own.
inline constexpr int kCakeStandIndex = 1;
inline constexpr int kCarIndex = 2;
inline constexpr int kCloudJumpIndex = 5;

// The steps of leaving a mini-game; each game's leave runs its own set, always in this order.
enum LeaveStep : unsigned {
    BankCoins = 1u << 0,          // "Coins" += the run's coins
    MusicBack = 1u << 1,          // music volume 0.5
    Landscape = 1u << 2,          // 960 × 640, full screen, landscape
    SelectionCameraOn = 1u << 3,  // the game manager's MainCamera object
    SelectionCanvasOn = 1u << 4,  // the game manager's Canvas object
    CameraHome = 1u << 5,         // the main camera to (0, 0, -1000)
    DestroyCopy = 1u << 6,        // the object named after the running copy
};
inline constexpr unsigned kCakeStandLeave = BankCoins | MusicBack | Landscape | SelectionCanvasOn | CameraHome | DestroyCopy;
inline constexpr unsigned kCarLeave = BankCoins | MusicBack | Landscape | SelectionCameraOn | SelectionCanvasOn | DestroyCopy;
inline constexpr unsigned kCloudJumpLeave = BankCoins | MusicBack | Landscape | SelectionCanvasOn | DestroyCopy;
// Balloons, food drop and free fall bring their own view above the selection camera, which stays on.
inline constexpr unsigned kOwnGameLeave = BankCoins | MusicBack | Landscape | SelectionCanvasOn | DestroyCopy;

// Adds a run's coins to the stored "Coins" (an absent key reads as 0).
void bankCoins(World& world, int runCoins);
void leaveMiniGame(World& world, int runCoins, unsigned steps, const std::string& copyName);
// The same, destroying the given running copy.
void leaveMiniGame(World& world, int runCoins, unsigned steps, Object& copy);
// Asks the game manager's launcher for a fresh copy of mini-game `index`.
void launchMiniGame(int index);
// The running copy is the first child of "MiniGameObject"; destroyed at the end of the frame.
void destroyRunningCopy(World& world);
// The phone's back key went down this frame (desktop runs never leave through it).
bool backKeyPressed(World& world);

// What the player asks of a thing that moves sideways: the x of the finger held on the play
// field (a press on a button does not count), else the "Horizontal" axis (arrows, A-D).
struct Steer {
    bool toFinger = false;
    float fingerX = 0;  // world x under the finger
    float axis = 0;     // -1..1
};
Steer readSteer(World& world);

// "0:N" with N a plain whole number: 0:59, 0:9, 0:0.
std::string countLabel(float count);
// Moves `from` towards `to` by the fraction t.
Vec3 lerp(Vec3 from, Vec3 to, float t);

}  // namespace tc::minigames
