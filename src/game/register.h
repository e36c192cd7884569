#pragma once
#include <string>
#include <vector>

namespace tc {

// Registers every component type (platform and game) with the content registry. Idempotent.
void registerAllTypes();

// One per game directory.
void registerCoreTypes();
void registerFlowTypes();
void registerCareTypes();
void registerActivityTypes();
void registerMiniGameTypes();

// The activity controllers' type names, once registerAllTypes() has run.
const std::vector<std::string>& activityTypeNames();

}  // namespace tc
