#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/scheduler.h"
#include "platform/sequence.h"
#include "platform/time.h"

namespace tc {

class Input;
class Screen;
class EventSystem;
class PhysicsWorld;
class DrawList;
class Prefs;
class AudioDevice;
class Camera;

// Progress of a background scene load. Holds at exactly 0.9 until activation is allowed.
struct AsyncLoad {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int sceneIndex = -1;
};

// Builds the objects of a scene; installed by the content module (or by tests).
// Returns false after writing its own one-line reason to the log.
using SceneLoader = std::function<bool(World&, const std::string& sceneName)>;

// The runtime: owns the scene graph, the clock, the frame loop and the platform services.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static helpers (tap test, singletons) talk to: the most recently created one.
    static World& current();
    static bool hasCurrent();

    // ---- objects ----
    Object* createObject(std::string name, Object* parent = nullptr, bool active = true);
    void destroy(Object* o);         // at the end of the frame
    void destroy(Component* c);      // at the end of the frame
    void destroyImmediate(Object* o);
    // Copies a subtree (a scene object or a template); references inside the copy point into the copy.
    Object* instantiate(const Object& original, Vec3 position, float rotationDeg, Object* parent = nullptr);
    Object* instantiate(const Object& original, Object* parent = nullptr);  // keeps local placement
    void keepAcrossLoads(Object* o);
    // Template roots live outside the scene: never drawn, updated or found.
    Object* createTemplateRoot(std::string name);
    Object* findTemplate(const std::string& name) const;

    // Active objects only, in hierarchy order, over the scene and the kept objects.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;
    // Any object, active or not (play scripts and tools).
    Object* findAny(std::string_view name) const;
    Object* findAnyByPath(std::string_view path) const;  // "Root/Child/Grandchild"
    void forEachObject(const std::function<void(Object&)>& fn, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return roots_; }
    const std::vector<std::unique_ptr<Object>>& keptRoots() const { return kept_; }

    // ---- time ----
    float time() const { return nowSeconds_; }
    Ticks timeTicks() const { return now_; }
    float deltaTime() const { return float(ticksToSeconds(delta_)); }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    float fixedDeltaTime() const { return float(ticksToSeconds(fixedStep_)); }
    void setFixedDeltaTime(double seconds) { fixedStep_ = std::max<Ticks>(1, secondsToTicks(seconds)); }
    float timeScale = 1.0f;
    int64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixed_; }

    // One frame: starts, fixed steps with physics, input and events, updates, sequences, render, end of frame.
    void step(double dtSeconds);

    // ---- sequences and delayed calls ----
    void startSequence(Component& owner, Sequence seq);
    void invoke(Component& owner, std::function<void()> fn, float delaySeconds);
    size_t runningSequences() const { return sequences_.runningSequences(); }

    // ---- scenes ----
    void setBuildList(std::vector<std::string> sceneNames) { buildList_ = std::move(sceneNames); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void setSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    void loadScene(const std::string& name);  // at the end of the frame
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
    // Loads now (start-up, tests). Returns false and logs an error when the scene cannot be built.
    bool loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneIndex() const;
    int sceneIndexOf(const std::string& name) const;

    // Building many objects at once: hooks wait until the batch ends, so fields can be set first.
    void beginBatch();
    void endBatch();

    // ---- services ----
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    EventSystem& events() { return *events_; }
    PhysicsWorld& physics() { return *physics_; }
    Prefs& prefs() { return *prefs_; }
    AudioDevice& audio() { return *audio_; }
    void setAudioDevice(std::unique_ptr<AudioDevice> device);
    Camera* mainCamera() const;
    // Opens a web address through the front end (recorded when headless).
    std::function<void(const std::string&)> urlOpener;
    std::vector<std::string> openedUrls;
    void openUrl(const std::string& url);
    // Called once per frame at the render point.
    std::function<void(World&)> onRender;
    // Bumped where something's look changed without saying whose: the draw list looks at everything.
    uint64_t drawVersion = 0;
    // Bumped where the drawing order may have changed (components, parents, sibling places, scenes).
    uint64_t drawStructure = 0;
    // This object's look changed (a setter, switched on or off): its draw commands are refreshed.
    void noteLook(Object& o) {
        if (!drawTracking_ || (o.movedMarks_ & kLookChanged)) return;
        if (!(o.movedMarks_ & kMovedDraw)) movedForDraw_.push_back(o.refId());
        o.movedMarks_ |= kMovedDraw | kLookChanged;
    }
    // The draw list kept from frame to frame, made on first use (nothing is kept while nothing draws).
    DrawList& drawList();

    // ---- what moved ----
    // Objects whose transform or parent changed, each listed once until its reader takes it.
    enum MovedList : uint8_t { kMovedPhysics = 1, kMovedDraw = 2 };
    static constexpr uint8_t kLookChanged = 4;  // on the draw list for its look, not only its place
    void noteMoved(Object& o) {
        uint8_t want = uint8_t(kMovedPhysics | (drawTracking_ ? kMovedDraw : 0)) & uint8_t(~o.movedMarks_);
        if (!want) return;
        o.movedMarks_ |= want;
        if (want & kMovedPhysics) movedForPhysics_.push_back(o.refId());
        if (want & kMovedDraw) movedForDraw_.push_back(o.refId());
    }
    struct NothingAhead {
        void operator()(const Object&, int) const {}
    };
    // Hands each moved object still alive to `fn` and empties the list. `ahead(object, step)` may
    // ask for what fn will read of an object still to come: step 0 four objects ahead (the object
    // itself is in by then), step 1 two ahead (what step 0 asked for is in).
    template <class F, class Ahead = NothingAhead> void takeMoved(MovedList which, F&& fn, Ahead&& ahead = NothingAhead{}) {
        takeList(which, [&fn](Object& o, uint8_t) { fn(o); }, ahead);
    }
    // The draw list's reading: fn(object, whether its look changed or only its place).
    template <class F, class Ahead = NothingAhead> void takeMovedForDrawing(F&& fn, Ahead&& ahead = NothingAhead{}) {
        takeList(kMovedDraw, [&fn](Object& o, uint8_t marks) { fn(o, (marks & kLookChanged) != 0); }, ahead);
    }
    void trackMovesForDrawing(bool on) { drawTracking_ = on; }

    // ---- internal (components, activation) ----
    void componentAdded(Component& c);
    void refreshActivation(Object& o);  // after activeSelf or parent changes
    void componentEnabledChanged(Component& c);
    void cameraEnabled(Camera& c, bool on);

private:
    // One walk of a moved list: clears the list's marks (a draw reading also clears kLookChanged)
    // and gives fn the marks the object had.
    template <class F, class Ahead> void takeList(MovedList which, F&& fn, Ahead& ahead) {
        auto& list = which == kMovedPhysics ? movedForPhysics_ : movedForDraw_;
        uint8_t clear = which == kMovedDraw ? uint8_t(kMovedDraw | kLookChanged) : uint8_t(which);
        // Past a few thousand moved objects each one is a trip to memory: their handles' slots, the
        // objects, then what the reader reads of them are asked for some places ahead.
        constexpr size_t kSlotAhead = 16, kObjectAhead = 8, kReadAhead = 4, kNearAhead = 2;
        auto at = [&list](size_t k) { return static_cast<Object*>(RefTable::lookup(list[k].slot, list[k].gen)); };
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kSlotAhead < n) RefTable::prefetch(list[i + kSlotAhead].slot);
            if (i + kObjectAhead < n)
                if (auto* o = at(i + kObjectAhead)) o->prefetch();
            if (i + kReadAhead < n)
                if (auto* o = at(i + kReadAhead)) ahead(*o, 0);
            if (i + kNearAhead < n)
                if (auto* o = at(i + kNearAhead)) ahead(*o, 1);
            if (auto* o = at(i)) {
                uint8_t marks = o->movedMarks_;
                o->movedMarks_ &= uint8_t(~clear);
                fn(*o, marks);
            }
        }
        list.clear();
    }
    friend class Object;
    void setLive(Component& c, bool live);
    void activateSubtree(Object& o, bool parentActive);
    void runStarts();
    void callUpdates(unsigned hook);
    void endOfFrame();
    void applySceneLoads();
    void applySceneLoad();
    bool inBuildList(int buildIndex) const;
    void destroyNow(Object& o);
    void releaseObject(std::unique_ptr<Object> o);
    void collectRoots(std::vector<Object*>& out) const;
    std::unique_ptr<Object> detach(Object& o);
    struct CloneMap;
    Object* cloneTree(const Object& src, Object* parent, CloneMap& map);

    std::vector<std::unique_ptr<Object>> roots_, kept_, templates_;
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed objects kept until the scene ends
    std::vector<Object*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;

    std::vector<Component*> updaters_[3];  // update, fixed update, late update; null = removed
    size_t updaterHoles_[3] = {};
    std::vector<Component*> pendingStart_;
    std::vector<Component*> batchNew_;
    int batchDepth_ = 0;

    SequenceScheduler sequences_{*this};

    Ticks now_ = 0, delta_ = 0, fixedStep_ = secondsToTicks(0.02), fixedAccum_ = 0;
    float nowSeconds_ = 0;  // now_ in seconds, worked out once a frame: every mover asks for it
    double unscaledDelta_ = 0;
    int64_t frame_ = 0;
    bool inFixed_ = false;

    std::vector<std::string> buildList_;
    SceneLoader loader_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::shared_ptr<AsyncLoad> asyncLoad_;

    std::vector<Camera*> cameras_;  // enabled cameras on active objects, in enable order
    std::vector<RefId> movedForPhysics_, movedForDraw_;
    bool drawTracking_ = false;
    std::unique_ptr<DrawList> drawList_;

    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<AudioDevice> audio_;
};

template <class T> T* World::findObjectOfType() const {
    T* found = nullptr;
    std::vector<Object*> roots;
    collectRoots(roots);
    std::function<bool(Object&)> walk = [&](Object& o) -> bool {
        if (!o.activeInHierarchy()) return false;
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) { found = t; return true; }
        for (auto& ch : o.children())
            if (walk(*ch)) return true;
        return false;
    };
    for (auto* r : roots)
        if (walk(*r)) break;
    return found;
}

template <class T> std::vector<T*> World::findObjectsOfType() const {
    std::vector<T*> out;
    forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) out.push_back(t);
    }, false);
    return out;
}

}  // namespace tc
