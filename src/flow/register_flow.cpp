#include "flow/CoinsManager.h"
#include "flow/GrownUpGate.h"
#include "flow/HomeButton.h"
#include "flow/NextBtn.h"
#include "flow/SelectionScript.h"
#include "flow/caption.h"
#include "flow/hint.h"
#include "flow/menuScript.h"
#include "flow/progressDots.h"
#include "flow/uiManager.h"
#include "flow/voice.h"
#include "game/register.h"
#include "platform/audio.h"
#include "platform/registry.h"

namespace tc {

// Each type declares its own fields and methods beside its members.
void registerFlowTypes() {
    registerTypes<
        menuScript, SelectionScript, GrownUpGate, HomeButton, uiManager, CoinsManager, NextBtn,
        NextBtn1, caption, progressDots, voice, hint>();
}

}  // namespace tc
