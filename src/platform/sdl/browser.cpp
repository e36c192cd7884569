#include "platform/sdl/browser.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::sdl {

namespace {

// Everything a frame needs, on the heap: the browser calls back long after runBrowserWindow's
// stack is gone.
struct BrowserLoop {
    World& world;
    SDL_Window* window;
    Renderer renderer;
    Session session;
    double last = emscripten_get_now();
    bool force = true;
    int seenScreenChange;
    struct stat saved {};  // the settings file as last copied to the browser's storage

    BrowserLoop(World& w, SDL_Window* win, SDL_Renderer* r, const FrontendOptions& o)
        : world(w), window(win), renderer(r, o.contentDir), session(w, o.mouseIsTouch),
          seenScreenChange(w.screen().changeCount) {
        stat(w.prefs().file().c_str(), &saved);
    }

    void handle(const SDL_Event& e) {
        if (session.handle(e, window) != Session::Action::None) force = true;
    }

    // The page turns a full-screen phone to the game's orientation where the browser lets it.
    void tellOrientation() {
        int portrait = world.screen().height > world.screen().width ? 1 : 0;
        EM_ASM({ if (Module.gameOrientation) Module.gameOrientation($0 ? 'portrait' : 'landscape'); }, portrait);
    }

    // The settings file lives in memory; a new one (each write renames a fresh file into place)
    // is copied to the browser's storage.
    void syncSaves(bool always) {
        struct stat now {};
        bool exists = stat(world.prefs().file().c_str(), &now) == 0;
        if (!always && (!exists || (now.st_ino == saved.st_ino && now.st_mtime == saved.st_mtime && now.st_size == saved.st_size)))
            return;
        saved = now;
        EM_ASM(if (Module.syncSaves) Module.syncSaves(););
    }

    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (world.screen().changeCount != seenScreenChange) {
            seenScreenChange = world.screen().changeCount;
            force = true;  // a portrait game letterboxes into the same canvas
            tellOrientation();
        }
        double now = emscripten_get_now();
        session.step((now - last) / 1000.0);
        last = now;
        syncSaves(false);
        if (renderer.show(world, force)) force = false;
    }
};

void runFrame(void* loop) { static_cast<BrowserLoop*>(loop)->frame(); }

BrowserLoop* running = nullptr;

// "name:X", "tag:X" or "path:A/B": the first object in hierarchy order, active or not.
Object* findObject(World& w, const std::string& sel) {
    if (sel.rfind("path:", 0) == 0) return w.findAnyByPath(sel.substr(5));
    bool byTag = sel.rfind("tag:", 0) == 0;
    if (!byTag && sel.rfind("name:", 0) != 0) return nullptr;
    std::string want = sel.substr(byTag ? 4 : 5);
    Object* found = nullptr;
    w.forEachObject([&](Object& o) { if (!found && (byTag ? o.tag : o.name) == want) found = &o; }, true);
    return found;
}

std::string answer;  // the last probe's answer, read by the page before the next call

}  // namespace

// What the page (and the browser test) can ask the running game: where an object is on the
// canvas (CSS pixels), whether it is active and what its label says; the scene, the settings and
// the fingers down.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tinycare_probe(const char* selector) {
    nlohmann::json out = nullptr;
    Object* o = running ? findObject(running->world, selector ? selector : "") : nullptr;
    if (o) {
        World& w = running->world;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(running->window, &ww, &wh);
        Vec2 p{0, 0};
        if (Camera* cam = w.mainCamera()) {
            Vec3 s = cam->worldToScreen(o->position());
            p = screenToWindow(fitLetterbox(ww, wh, w.screen().width, w.screen().height), {s.x, s.y});
        }
        out = {{"x", p.x}, {"y", p.y}, {"active", o->activeInHierarchy()}};
        if (auto* t = o->get<Text>()) out["text"] = t->text;
    }
    answer = out.dump();
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tinycare_state() {
    nlohmann::json out = nullptr;
    if (running) {
        World& w = running->world;
        out = {{"scene", w.activeSceneName()}, {"prefs", w.prefs().all()}, {"touches", w.input().touchCount()}};
    }
    answer = out.dump();
    return answer.c_str();
}

int runBrowserWindow(World& world, const FrontendOptions& opt) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("cannot draw on the page: ") + SDL_GetError());
        return 1;
    }
    // The page sizes the canvas; a resizable window follows it.
    SDL_Window* win = SDL_CreateWindow("Tiny Care", 0, 0, world.screen().width, world.screen().height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r && win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log::error(std::string("cannot draw on the page: ") + SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) log::info(std::string("drawing with the ") + info.name + " renderer");
    connectWorld(world, opt);
    auto* loop = new BrowserLoop(world, win, r, opt);  // lives as long as the page
    running = loop;
    loop->tellOrientation();
    EM_ASM(if (Module.gameStarted) Module.gameStarted(););
    emscripten_set_main_loop_arg(runFrame, loop, 0, 1);
    return 0;
}

}  // namespace tc::sdl

// A hidden page is paused as an unfocused window is (its sound too), and its save reaches the
// storage at once. Called by the page as it is hidden: a hidden page gets no frames, so SDL's own
// event for it would only be read on its return.
extern "C" EMSCRIPTEN_KEEPALIVE void tinycare_page_hidden(int hidden) {
    if (!tc::sdl::running) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = hidden ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    tc::sdl::running->handle(e);
    if (hidden) tc::sdl::running->syncSaves(true);
}

// The browser's back gesture reaches the game as the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tinycare_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_AC_BACK;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        SDL_PushEvent(&e);
    }
}

#endif
