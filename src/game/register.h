#pragma once

namespace tc {

// Registers every component type (platform and game) with the content registry. Idempotent.
void registerAllTypes();

// One per game directory.
void registerCoreTypes();
void registerFlowTypes();
void registerCareTypes();
void registerActivityTypes();
void registerMiniGameTypes();

}  // namespace tc
