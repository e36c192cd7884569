// `tinycare bench`: steps a synthetic care level headless and reports what a frame costs.
//
// A cell is a target (a 40 x 40 px trigger with 3 image children and 3 reaction objects, each
// with an image child) and an item (a 20 x 20 px collider with an image) that moves along a
// Lissajous path of +-70 x +-15 px around its target, so it enters and leaves it twice a period.
// Each contact-begin on a target toggles its 3 images and starts a sequence that waits 2-6 s and
// then toggles its 3 reaction objects. One poller per 10 cells looks at 8 objects of its cells
// every frame. Cells lie 180 x 100 px apart under a canvas. Every frame also brings the draw list
// up to date, as the window would. This is the workload compared against other engines: keep it
// as it is.
//
// Each size runs with the draw list, without it, and once more with the physics step timed on its
// own (its stopwatch would weigh on the other figures). In the first runs the allocations of the
// second half of the frames are counted (a replaced global operator new, below), when everything
// has grown to its size.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/large_pages.h"
#include "game/register.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}

// Counts every allocation of the process; the bench reads the count around its timed frames.
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too: the standard library takes its temporary buffers (stable_sort) with it and
// gives them back through the delete above, and the two halves of a pair must match.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tc::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTwoPi = 6.28318530718f;

// A small fixed generator, so every run of a size does exactly the same work.
struct Lcg {
    uint32_t s;
    uint32_t next() { return s = s * 1664525u + 1013904223u; }
    float unit() { return float(next() >> 8) / float(1u << 24); }
};

struct Counters {
    long begins = 0;
    long reactions = 0;
    long polled = 0;
    uint64_t drawn = 0;
};

struct LissajousMover : Component {
    Vec2 centre;
    float period = 2;
    float phase = 0;
    void update() override {
        float a = world().time() * kTwoPi / period + phase;
        object().localPosition = {centre.x + 70 * std::sin(a), centre.y + 15 * std::sin(2 * a), 0};
    }
};

struct TargetReaction : Component {
    Image* images[3] = {};
    Object* reactions[3] = {};
    Lcg rng{1};
    Counters* counters = nullptr;
    void onTriggerEnter(Collider2D&) override {
        ++counters->begins;
        for (auto* img : images) img->setEnabled(!img->enabled());
        startSequence(react(2.0 + 4.0 * rng.unit()));
    }
    Sequence react(double seconds) {
        co_await wait(seconds);
        for (auto* o : reactions) o->setActive(!o->activeSelf());
        ++counters->reactions;
    }
};

struct Poller : Component {
    std::vector<Object*> watched;
    Counters* counters = nullptr;
    void update() override {
        long n = 0;
        for (auto* o : watched) n += o->activeInHierarchy() ? 1 : 0;
        counters->polled += n;
    }
};

struct Waiter : Component {
    Lcg rng{7};
    long* woken = nullptr;
    Sequence waitForever(double seconds) {
        for (;;) {
            co_await wait(seconds);
            ++*woken;
        }
    }
};

Object* uiObject(World& w, const char* name, Object* parent, Vec2 px, Vec2 size) {
    Object* o = w.createObject(name, parent);
    o->localPosition = px;
    o->size = size;
    return o;
}

Image* imageOn(Object* o) {
    auto* img = o->add<Image>();
    img->sprite = Sprite{"shape:rect", {}};
    return img;
}

void buildView(World& w) {
    Object* cam = w.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    cam->add<Camera>();
}

void buildCells(World& w, int cells, Counters& counters) {
    w.beginBatch();
    buildView(w);
    Object* canvas = w.createObject("Canvas");
    canvas->add<Canvas>();
    int cols = std::max(1, int(std::ceil(std::sqrt(double(cells)))));
    Lcg rng{12345};
    std::vector<Object*> watchable;
    for (int i = 0; i < cells; ++i) {
        Vec2 at{float(i % cols - cols / 2) * 180.0f, float(i / cols - cols / 2) * 100.0f};
        Object* cell = uiObject(w, "Cell", canvas, at, {180, 100});
        Object* target = uiObject(w, "Target", cell, {0, 0}, {40, 40});
        target->add<BoxCollider2D>()->isTrigger = true;
        auto* reaction = target->add<TargetReaction>();
        reaction->counters = &counters;
        reaction->rng = Lcg{uint32_t(i) * 2654435761u + 1};
        for (int k = 0; k < 3; ++k) reaction->images[k] = imageOn(uiObject(w, "Image", target, {float(k - 1) * 12, 0}, {10, 10}));
        for (int k = 0; k < 3; ++k) {
            Object* r = uiObject(w, "Reaction", target, {float(k - 1) * 12, 16}, {10, 10});
            imageOn(uiObject(w, "Picture", r, {0, 0}, {10, 10}));
            reaction->reactions[k] = r;
        }
        watchable.push_back(reaction->reactions[0]);
        Object* item = uiObject(w, "Item", cell, {70, 0}, {20, 20});
        item->add<BoxCollider2D>();
        imageOn(item);
        auto* mover = item->add<LissajousMover>();
        mover->period = 1.5f + 1.5f * rng.unit();
        mover->phase = kTwoPi * rng.unit();
    }
    for (int first = 0; first < cells; first += 10) {
        auto* poller = w.createObject("Poller")->add<Poller>();
        poller->counters = &counters;
        for (int k = 0; k < 8; ++k) poller->watched.push_back(watchable[size_t(first + k % std::min(10, cells - first))]);
    }
    w.endBatch();
}

// How long each waiting sequence waits: the care level's 2-6 s (hundreds wake every frame), or
// past the end of the run, so what is left is the cost of merely waiting.
struct Waits {
    double from = 2;
    double span = 4;
};
constexpr Waits kCareWaits{};
constexpr Waits kPastTheRun{3600, 600};

void buildWaiters(World& w, int sequences, long& woken, Waits waits) {
    buildView(w);
    auto* waiter = w.createObject("Waiters")->add<Waiter>();
    waiter->woken = &woken;
    for (int i = 0; i < sequences; ++i)
        waiter->startSequence(waiter->waitForever(waits.from + waits.span * waiter->rng.unit()));
}

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Wall time since the process started, from the kernel's start stamp (clock-tick resolution).
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    unsigned long long start = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) start = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / double(sysconf(_SC_CLK_TCK));
}

// How much of the heap lies on 2 MB pages now (0 where the system gives none): the big sizes
// run markedly faster on them, so a figure is read knowing this.
double largePageMegabytes() {
    std::ifstream in("/proc/self/smaps_rollup");
    std::string key;
    double kb = 0;
    while (in >> key) {
        if (key == "AnonHugePages:") {
            in >> kb;
            break;
        }
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return kb / 1024.0;
}

double peakMegabytes() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

struct RunResult {
    double buildMs = 0, firstFrameUs = 0, frameUs = 0, physicsUs = 0, allocsPerFrame = 0;
    long begins = 0, reactions = 0;
    size_t objects = 0;
    int colliders = 0;
};

bool g_firstFrameSeen = false;
double g_startToFirstFrameWall = 0, g_startToFirstFrameCpu = 0;

void noteFirstFrame() {
    if (g_firstFrameSeen) return;
    g_firstFrameSeen = true;
    g_startToFirstFrameWall = secondsSinceProcessStart();
    g_startToFirstFrameCpu = processCpuSeconds();
}

enum class RunKind { WithDraw, NoDraw, PhysicsTimed };

RunResult runOnce(int cells, int sequences, int frames, const BenchOptions& o, RunKind kind, Waits waits = kCareWaits) {
    bool draw = kind == RunKind::WithDraw;
    RunResult r;
    Counters counters;
    long woken = 0;
    double t0 = cpuSeconds();
    World w;
    if (o.hz > 0) w.setFixedDeltaTime(1.0 / o.hz);
    if (draw) w.onRender = [&counters](World& world) { counters.drawn += world.drawList().update().size(); };
    if (cells > 0) buildCells(w, cells, counters);
    else buildWaiters(w, sequences, woken, waits);
    double t1 = cpuSeconds();
    w.step(kFrame);
    noteFirstFrame();
    double t2 = cpuSeconds();
    w.physics().timeSteps = kind == RunKind::PhysicsTimed;
    // Allocations are counted over the second half, once the lists and pools have grown to size.
    int half = frames / 2;
    uint64_t allocs = 0;
    for (int i = 1; i < frames; ++i) {
        if (i == half) allocs = g_allocations.load(std::memory_order_relaxed);
        w.step(kFrame);
    }
    allocs = g_allocations.load(std::memory_order_relaxed) - allocs;
    double t3 = cpuSeconds();
    r.buildMs = (t1 - t0) * 1e3;
    r.firstFrameUs = (t2 - t1) * 1e6;
    int timed = std::max(1, frames - 1);
    r.frameUs = frames > 1 ? (t3 - t2) * 1e6 / double(timed) : r.firstFrameUs;
    r.physicsUs = w.physics().stepSeconds * 1e6 / double(timed);
    r.allocsPerFrame = double(allocs) / double(std::max(1, frames - half));
    r.begins = counters.begins;
    r.reactions = cells > 0 ? counters.reactions : woken;
    w.forEachObject([&](Object&) { ++r.objects; });
    r.colliders = w.physics().fixtureCount();
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One line per size: the with-draw-list runs give the frame, best, physics and allocation
// figures; the runs without the draw list give their own frame median.
void report(const std::string& label, int cells, const std::vector<RunResult>& drawn, const std::vector<RunResult>& bare,
            const std::vector<RunResult>& timed) {
    std::vector<double> frame, physics, allocs, noDraw;
    for (auto& r : drawn) {
        frame.push_back(r.frameUs);
        allocs.push_back(r.allocsPerFrame);
    }
    for (auto& r : bare) noDraw.push_back(r.frameUs);
    for (auto& r : timed) physics.push_back(r.physicsUs);
    double best = *std::min_element(frame.begin(), frame.end());
    const RunResult& first = drawn.front();
    double perCell = cells > 0 ? median(frame) / double(cells) : 0;
    std::printf("%-18s %8zu %9d %9.1f %11.0f %10.1f %10.1f %9ld %9ld %10.1f %10.1f %8.2f %9.3f %8.1f\n", label.c_str(),
                first.objects, first.colliders, first.buildMs, first.firstFrameUs, median(frame), best, first.begins,
                first.reactions, noDraw.empty() ? 0.0 : median(noDraw), physics.empty() ? 0.0 : median(physics), median(allocs), perCell,
                peakMegabytes());
}

}  // namespace

int runBench(const BenchOptions& o) {
    registerAllTypes();
    std::vector<int> sizes = o.cells.empty() ? std::vector<int>{40, 400, 4000} : o.cells;
    for (int n : sizes)
        if (n < 0) {
            std::fprintf(stderr, "tinycare bench: --cells %d: a cell count cannot be negative\n", n);
            return 2;
        }
    std::printf("tinycare bench: %d frames of 1/60 s, physics at %s, median of %d runs; CPU time per frame (user + system)\n",
                o.frames, o.hz > 0 ? (std::to_string(o.hz) + " Hz").c_str() : "the game's 50 Hz", o.runs);
    std::printf("%-18s %8s %9s %9s %11s %10s %10s %9s %9s %10s %10s %8s %9s %8s\n", "run", "objects", "colliders", "build ms",
                "1st frame us", "frame us", "best us", "begins", "wakes", "no draw us", "physics us", "allocs", "us/cell",
                "peak MB");
    for (int n : sizes) {
        std::vector<RunResult> drawn, bare, timed;
        for (int i = 0; i < o.runs; ++i) drawn.push_back(runOnce(n, 0, o.frames, o, RunKind::WithDraw));
        for (int i = 0; i < o.runs; ++i) bare.push_back(runOnce(n, 0, o.frames, o, RunKind::NoDraw));
        for (int i = 0; i < o.runs; ++i) timed.push_back(runOnce(n, 0, o.frames, o, RunKind::PhysicsTimed));
        report(std::to_string(n) + " cells", n, drawn, bare, timed);
    }
    if (o.sequences > 0) {
        std::vector<RunResult> drawn;
        for (int i = 0; i < o.runs; ++i) drawn.push_back(runOnce(0, o.sequences, o.frames, o, RunKind::WithDraw));
        report(std::to_string(o.sequences) + " sequences", 0, drawn, {}, {});
        std::vector<RunResult> idle;
        for (int i = 0; i < o.runs; ++i)
            idle.push_back(runOnce(0, o.sequences, o.frames, o, RunKind::WithDraw, kPastTheRun));
        report(std::to_string(o.sequences) + " none due", 0, idle, {}, {});
    }
    std::printf("frame us: a whole frame with the draw list kept up to date; no draw us: the same without it;\n"
                "physics us: the fixed steps alone (wall time, in runs of their own); allocs: allocations per frame over the second half of the frames;\n"
                "us/cell: frame us per cell; sequences wait 2-6 s each, \"none due\" ones past the end of the run\n");
    std::printf("process start to first frame: %.1f ms wall, %.1f ms CPU\n", g_startToFirstFrameWall * 1e3,
                g_startToFirstFrameCpu * 1e3);
    std::printf("peak memory (max RSS): %.1f MB; on 2 MB pages at the end: %.0f MB (asked for: %s)\n", peakMegabytes(),
                largePageMegabytes(), largePagesAsked() ? "yes" : "no");
    return 0;
}

}  // namespace tc::app
