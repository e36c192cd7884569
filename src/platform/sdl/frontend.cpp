#include "platform/sdl/frontend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/session.h"
#include "platform/world.h"

namespace tc::sdl {

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

constexpr double kFrameSeconds = 1.0 / 60.0;

void startImageLibrary() {
    static bool started = false;
    if (!started) IMG_Init(IMG_INIT_PNG);
    started = true;
}

// The reference view fitted to the display, centred on it.
WindowShape::Placement fittedToDisplay(SDL_Window* win, int refW, int refH) {
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(win)), &usable);
    SDL_Point size = windowSizeFor(refW, refH, usable.w, usable.h);
    return {usable.x + (usable.w - size.x) / 2, usable.y + (usable.h - size.y) / 2, size.x, size.y};
}

void place(SDL_Window* win, const WindowShape::Placement& p) {
    SDL_SetWindowSize(win, p.w, p.h);
    SDL_SetWindowPosition(win, p.x, p.y);
}

WindowShape::Placement placementOf(SDL_Window* win) {
    WindowShape::Placement p;
    SDL_GetWindowPosition(win, &p.x, &p.y);
    SDL_GetWindowSize(win, &p.w, &p.h);
    return p;
}

// Whether an OpenGL renderer runs on the CPU (Mesa's llvmpipe and friends). Presenting through
// software GL costs several times what SDL's own software renderer does.
bool softwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos || n.find("swrast") != std::string::npos;
}

// A GPU renderer with vsync where there is a GPU; SDL's software renderer otherwise.
SDL_Renderer* createRenderer(SDL_Window* win, bool& vsync) {
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    bool chosenByPlayer = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (r && !chosenByPlayer && softwareGl(r)) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r) {
        // The window's own framebuffer, not one emulated through (software) GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    vsync = false;
    if (r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) {
            // The software renderer's present never waits for the display, whatever it says.
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !(info.flags & SDL_RENDERER_SOFTWARE);
            log::info(std::string("drawing with the ") + info.name + " renderer" + (vsync ? " (vsync)" : "") + " on the " +
                      SDL_GetCurrentVideoDriver() + " video driver");
        }
    }
    return r;
}

}  // namespace

void startSound(World& world, const std::filesystem::path& contentDir) {
    if (auto audio = SdlAudioDevice::open(contentDir)) world.setAudioDevice(std::move(audio));
}

// Only web addresses leave the game, and never through a shell.
bool openWebAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log::error("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

namespace {

// The desktop window and the SDL renderer drawing in it. Closing it silences the world first:
// the mixer closes with SDL.
class DesktopWindow {
public:
    explicit DesktopWindow(World& world) : world_(world) {}
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow() {
        world_.setAudioDevice(std::make_unique<AudioDevice>());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted_) SDL_Quit();
    }

    // A window of the reference view fitted to the display; false after one log line.
    bool open(const Screen& screen) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");       // the mouse is no finger of its own
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back button reaches the game
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::string why = SDL_GetError();
            log::error("cannot open a window (no display? " + why + "); try --screenshot FILE to draw without one");
            return false;
        }
        videoStarted_ = true;
        startImageLibrary();
        window = SDL_CreateWindow("Tiny Care", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width, screen.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            log::error(std::string("cannot open a window: ") + SDL_GetError());
            return false;
        }
        place(window, fittedToDisplay(window, screen.width, screen.height));
        renderer = createRenderer(window, vsync);
        if (!renderer) {
            log::error(std::string("cannot draw in the window: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;  // a present waits for the display

private:
    World& world_;
    bool videoStarted_ = false;
};

// Where a window's frames go: the numbers the window benchmark reads.
struct FrameCost {
    long frames = 0, drawn = 0;
    double stepSeconds = 0, drawSeconds = 0;
};

// The desktop main loop: a frame on a steady 60 Hz beat, drawn only when it looks new.
class DesktopLoop {
public:
    DesktopLoop(World& world, DesktopWindow& window, const FrontendOptions& opt)
        : world_(world), window_(window), opt_(opt), renderer_(window.renderer, opt.contentDir),
          session_(world, opt.mouseIsTouch), seenScreenChange_(world.screen().changeCount) {
        connectWorld(world, opt);
        if (opt.beforeFrame || opt.afterFrame) session_.recordFrames(opt.beforeFrame, opt.afterFrame);
    }
    ~DesktopLoop() { world_.urlOpener = nullptr; }

    void run() {
        while (running_) {
            waitForNextBeat();
            if (opt_.quitAfterSeconds > 0 && secondsSince(started_) >= opt_.quitAfterSeconds) running_ = false;
            if (!running_) break;
            followScreenRequests();
            followSleepRequest();
            stepAndDraw();
        }
    }

    // What an idle or a busy screen cost, said on standard output whatever the log shows (it is
    // asked for with --quit-after).
    void reportCost() const {
        double wall = secondsSince(started_);
        double cpu = cpuSeconds() - cpuAtStart_;
        std::printf("window closed after %ld frames in %.1f s (%.1f fps), %ld drawn; CPU %.1f%% of one core "
                    "(%.0f ms stepping, %.0f ms drawing)\n",
                    cost_.frames, wall, wall > 0 ? double(cost_.frames) / wall : 0.0, cost_.drawn,
                    wall > 0 ? 100 * cpu / wall : 0.0, cost_.stepSeconds * 1000, cost_.drawSeconds * 1000);
        std::fflush(stdout);
    }

private:
    double secondsSince(Uint64 then) const { return double(SDL_GetPerformanceCounter() - then) / double(freq_); }

    void handle(const SDL_Event& e) {
        switch (session_.handle(e, window_.window)) {
            case Session::Action::Quit: running_ = false; break;
            case Session::Action::Redraw: force_ = true; break;
            case Session::Action::ToggleFullScreen:
                fullScreen_ = !fullScreen_;
                SDL_SetWindowFullscreen(window_.window, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                force_ = true;
                break;
            case Session::Action::None: break;
        }
    }

    // Sleeps until the next frame is due on a steady 60 Hz beat, waking for each event as it
    // comes; a late wake-up is made up on the next frame. A vsync'd present has mostly waited
    // already, and the slack keeps us from missing the next refresh.
    void waitForNextBeat() {
        const Uint64 period = Uint64(kFrameSeconds * double(freq_));
        const Uint64 slack = window_.vsync ? Uint64(0.002 * double(freq_)) : 0;
        beat_ += period;
        if (SDL_GetPerformanceCounter() > beat_) beat_ = SDL_GetPerformanceCounter();  // fell behind: no rushing
        const Uint64 due = beat_ - slack;
        SDL_Event e;
        for (Uint64 t = SDL_GetPerformanceCounter(); t < due && running_; t = SDL_GetPerformanceCounter()) {
            int ms = std::max(1, int(std::ceil(double(due - t) * 1000.0 / double(freq_))));
            if (SDL_WaitEventTimeout(&e, ms)) handle(e);
        }
        while (SDL_PollEvent(&e)) handle(e);
    }

    // The game asked for another resolution or orientation: a portrait game gets a portrait
    // window, and landscape comes back as the player had it. Full screen stays the player's
    // choice (F11), not the game's.
    void followScreenRequests() {
        const Screen& screen = world_.screen();
        if (!fullScreen_) shape_.observe(placementOf(window_.window));
        if (screen.changeCount == seenScreenChange_) return;
        seenScreenChange_ = screen.changeCount;
        if (!fullScreen_)
            if (auto p = shape_.request(screen.width, screen.height, fittedToDisplay(window_.window, screen.width, screen.height)))
                place(window_.window, *p);
        force_ = true;
    }

    // Levels ask the display to stay awake while they are played.
    void followSleepRequest() {
        if (world_.screen().neverSleep == screenSaverOff_) return;
        screenSaverOff_ = world_.screen().neverSleep;
        screenSaverOff_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    void stepAndDraw() {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last_) / double(freq_);
        last_ = now;
        session_.step(dt);
        Uint64 stepped = SDL_GetPerformanceCounter();
        cost_.stepSeconds += double(stepped - now) / double(freq_);
        ++cost_.frames;
        if (!session_.minimized() && renderer_.show(world_, force_)) {
            force_ = false;
            ++cost_.drawn;
        }
        cost_.drawSeconds += secondsSince(stepped);
    }

    World& world_;
    DesktopWindow& window_;
    const FrontendOptions& opt_;
    Renderer renderer_;
    Session session_;
    WindowShape shape_;
    const Uint64 freq_ = SDL_GetPerformanceFrequency();
    const Uint64 started_ = SDL_GetPerformanceCounter();
    Uint64 last_ = started_, beat_ = started_;
    const double cpuAtStart_ = cpuSeconds();
    int seenScreenChange_;
    bool running_ = true, force_ = true, fullScreen_ = false;
    bool screenSaverOff_ = !SDL_IsScreenSaverEnabled();
    FrameCost cost_;
};

}  // namespace

void connectWorld(World& world, const FrontendOptions& opt) {
    world.urlOpener = [](const std::string& url) { openWebAddress(url); };
    world.input().platform = opt.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;
}

int runWindow(World& world, const FrontendOptions& opt) {
#ifdef __EMSCRIPTEN__
    return runBrowserWindow(world, opt);
#endif
    DesktopWindow window(world);
    if (!window.open(world.screen())) return 1;
    DesktopLoop loop(world, window, opt);
    loop.run();
    loop.reportCost();
    return 0;
}

bool saveScreenshot(World& world, const std::filesystem::path& contentDir, int frames, const std::string& file) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    startImageLibrary();
    struct Target {
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        std::unique_ptr<Renderer> drawer;
        ~Target() { reset(); }
        void reset() {
            drawer.reset();
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
            renderer = nullptr;
            surface = nullptr;
        }
    } target;
    const std::filesystem::path dir = contentDir;
    // The picture is the reference view at its own size; a new size (portrait) makes a new target.
    auto makeTarget = [&]() {
        const Screen& s = world.screen();
        if (target.surface && target.surface->w == s.width && target.surface->h == s.height) return true;
        target.reset();
        target.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, s.width), std::max(1, s.height), 32, SDL_PIXELFORMAT_RGBA32);
        if (target.surface) target.renderer = SDL_CreateSoftwareRenderer(target.surface);
        if (!target.renderer) {
            log::error(std::string("cannot draw offscreen: ") + SDL_GetError());
            return false;
        }
        target.drawer = std::make_unique<Renderer>(target.renderer, dir);
        return true;
    };
    if (!makeTarget()) return false;
    target.drawer->render(world, true);
    for (int i = 0; i < frames; ++i) {
        world.step(kFrameSeconds);
        if (!makeTarget()) return false;
        target.drawer->render(world, true);
    }
    SDL_RenderFlush(target.renderer);
    if (IMG_SavePNG(target.surface, file.c_str()) != 0) {
        log::error("cannot write the screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace tc::sdl
