#pragma once
#include <array>
#include <string>

#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

// The process-wide app state: one record with fixed start values, reached through the class.
// It can also sit on a scene object, where it does nothing.
class AppController : public Component {
public:
    TC_COMPONENT(AppController)
    // Read by the story-panel buttons; nothing ever sets it false.
    static inline bool IsMusik = true;

    // Declared by the record and kept at their start values for the whole run.
    static inline int kidNo = -1;
    static inline int spriteChangedNum = 5;
    static inline int fingerselected = 1, gamePlayed = 1, toPlay = 1;
    static inline int colorButtonNo = 0, _colorButtonNo = 0, clickCount = 0, _clickCount = 0, _count = 0, _coin = 0,
                      supply = 0, _sweetCount = 0, _buySweet = 0, _dust = 0, _loader = 0, conditioner = 0,
                      currentwork = 0, dressing = 0, selectedgirlIndex = 0, handCount = 0, handCount2 = 0,
                      placedCount = 0, lastNumber = 0, _spriteCount = 0, spriteCount = 0, scrollIndex = 0, test = 0,
                      linervalue = 0;
    static inline bool IsSound = true, isSound = true, isColored = true;
    static inline bool isTaskOpen = false, isclicked = false, isclicked1 = false, isclicked2 = false,
                       isclicked3 = false, isScroller = false, isDrag = false, isDraging = false, isEyeClose = false,
                       openEye = false, isHandHolding = false, isHand = false, isHand2 = false, isHand3 = false,
                       isHand4 = false, isFull = false, isRemoved = false, isReady = false, _isReady = false,
                       spriteChanged = false, isDrop = false, isSecond = false, isDialogue = false;
    static inline Sprite nailSprite, liner1, liner01;
    static inline std::string totalSuccessTime;
    static inline std::array<Sprite, 10> fingertexture{};

    // Screen scaling against a 720 x 1280 portrait layout, in single precision and in this order.
    static float getMWidth(float pWidth);
    static float getMHeight(float pHeight);
    static float getRWidth(float pWidth);
    static float getRHeight(float pHeight);
};

// Stored-settings keys shared across scenes.
inline constexpr const char* kCoinsKey = "Coins";
inline constexpr const char* kLevelReachedKey = "levelReached";
inline constexpr int kFirstRunCoins = 50;

// The first-run coin grant: writes 50 coins when the key is absent, else leaves it alone.
class Prefs;
void grantFirstRunCoins(Prefs& prefs);

}  // namespace tc
