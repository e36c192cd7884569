// Scene loading: requests by name and build index take effect at the end of the frame, and a
// background load climbs to 0.9 and waits there until its activation is allowed.
#include <algorithm>

#include "platform/events.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

// Logs the reason when the index names no scene of the build list.
bool World::inBuildList(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < int(buildList_.size())) return true;
    log::error("scene index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
}

void World::loadScene(const std::string& name) {
    if (sceneIndexOf(name) < 0) {
        log::error("scene \"" + name + "\" is not in the build list");
        return;
    }
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void World::loadScene(int buildIndex) {
    if (!inBuildList(buildIndex)) return;
    pendingScene_ = buildList_[size_t(buildIndex)];
    hasPendingScene_ = true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->sceneIndex = buildIndex;
    if (!inBuildList(buildIndex)) return op;  // never finishes, as a missing scene cannot be shown
    asyncLoad_ = op;
    return op;
}

int World::sceneIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return int(i);
    return -1;
}

int World::activeSceneIndex() const { return sceneIndexOf(sceneName_); }

// End of frame: a background load moves on (and, released at 0.9, becomes the requested scene),
// then a requested scene replaces the current one.
void World::applySceneLoads() {
    if (asyncLoad_ && !asyncLoad_->isDone) {
        if (asyncLoad_->progress < 0.9f) asyncLoad_->progress = std::min(0.9f, asyncLoad_->progress + 0.3f);
        if (asyncLoad_->progress >= 0.9f) asyncLoad_->progress = 0.9f;
        if (asyncLoad_->progress == 0.9f && asyncLoad_->allowSceneActivation && !hasPendingScene_) {
            int idx = asyncLoad_->sceneIndex;
            auto op = asyncLoad_;
            if (idx >= 0 && idx < int(buildList_.size())) {
                pendingScene_ = buildList_[size_t(idx)];
                hasPendingScene_ = true;
            }
            asyncLoad_.reset();
            applySceneLoad();
            op->progress = 1.0f;
            op->isDone = true;
            return;
        }
    }
    applySceneLoad();
}

void World::applySceneLoad() {
    if (!hasPendingScene_) return;
    hasPendingScene_ = false;
    std::string name = std::move(pendingScene_);
    loadSceneNow(name);
}

bool World::loadSceneNow(const std::string& name) {
    // The old scene goes first, all at once; kept objects stay.
    while (!roots_.empty()) destroyNow(*roots_.back());
    auto gone = [](Component* c) { return c->destroyed_; };
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    batchNew_.erase(std::remove_if(batchNew_.begin(), batchNew_.end(), gone), batchNew_.end());
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    // Nothing can reach a destroyed scene object once its scene is gone, except kept objects' fields.
    graveyard_.erase(std::remove_if(graveyard_.begin(), graveyard_.end(), [](auto& o) { return !o->isTemplate_; }),
                     graveyard_.end());
    if (events_) events_->setSelected(nullptr);
    sceneName_ = name;
    if (!loader_) {
        log::error("no scene loader: cannot load \"" + name + "\"");
        return false;
    }
    beginBatch();
    bool ok = loader_(*this, name);
    endBatch();
    ++drawStructure;
    return ok;
}

}  // namespace tc
