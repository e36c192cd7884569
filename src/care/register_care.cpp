#include "care/dragObjectHandler.h"
#include "game/register.h"
#include "platform/registry.h"

namespace tc {

// The care item declares its own fields beside its members.
void registerCareTypes() { registerTypes<dragObjectHandler>(); }

}  // namespace tc
