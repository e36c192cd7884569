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
template <class... T> void activities() {
    ((registerType<T>() ? activityNames().push_back(T::tcTypeName) : void()), ...);
}
}  // namespace

const std::vector<std::string>& activityTypeNames() { return activityNames(); }

// Each controller declares its own fields and methods beside its members.
void registerActivityTypes() {
    activities<
        artClass, gardening, makingJuice, makingSyrup, schoolTime, playingTime, footMassage,
        fruitsCutting, mouthGerms, roomCleaner, remoteController, festival, RandomPuzzle,
        PuzzleConnect>();
}

}  // namespace tc
