#include "game/register.h"
#include "platform/registry.h"

namespace tc {

void registerCoreTypes() {}

}  // namespace tc
