#pragma once
#include <memory>
#include <string>

#include "app/commands.h"
#include "platform/content/content.h"
#include "platform/world.h"

namespace tc::app {

// A world ready to run the game: every component type registered, the content folder opened
// (o.contentDir or the build's own), its build list and scene loader installed, the settings
// store opened in o.dataDir (empty: the player's data folder), a 960 × 640 screen.
// No scene is loaded yet. Returns null with a one-line reason when the content cannot be read.
// `content`, when given, receives the library the world reads from (it lives as long as the world).
std::unique_ptr<World> makeGameWorld(const Options& o, std::string& error,
                                     std::shared_ptr<ContentLibrary>* content = nullptr);

// Loads a scene now by name or build index ("3"). False with a reason when there is no such
// scene or it could not be built.
bool loadSceneByNameOrIndex(World& w, const std::string& nameOrIndex, std::string& error);

}  // namespace tc::app
