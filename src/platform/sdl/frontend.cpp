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

int runWindow(World& world, const FrontendOptions& opt) {
#ifdef __EMSCRIPTEN__
    return runBrowserWindow(world, opt);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");       // the mouse is no finger of its own
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back button reaches the game
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        log::error("cannot open a window (no display? " + why + "); try --screenshot FILE to draw without one");
        world.setAudioDevice(std::make_unique<AudioDevice>());
        return 1;
    }
    startImageLibrary();
    Screen& screen = world.screen();
    SDL_Window* win = SDL_CreateWindow("Tiny Care", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width, screen.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        log::error(std::string("cannot open a window: ") + SDL_GetError());
        world.setAudioDevice(std::make_unique<AudioDevice>());
        SDL_Quit();
        return 1;
    }
    place(win, fittedToDisplay(win, screen.width, screen.height));
    WindowShape shape;
    bool vsync = false;
    SDL_Renderer* sdlRenderer = createRenderer(win, vsync);
    if (!sdlRenderer) {
        log::error(std::string("cannot draw in the window: ") + SDL_GetError());
        world.setAudioDevice(std::make_unique<AudioDevice>());
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }
    {
        Renderer renderer(sdlRenderer, opt.contentDir);
        world.urlOpener = [](const std::string& url) { openWebAddress(url); };
        world.input().platform = opt.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;
        Session session(world, opt.mouseIsTouch);
        if (opt.beforeFrame || opt.afterFrame) session.recordFrames(opt.beforeFrame, opt.afterFrame);

        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter(), beat = last;
        const Uint64 started = last;
        const double cpuAtStart = cpuSeconds();
        int seenScreenChange = screen.changeCount;
        bool running = true, force = true, fullScreen = false;
        bool screenSaverOff = !SDL_IsScreenSaverEnabled();
        struct {
            long frames = 0, drawn = 0;
            double stepSeconds = 0, drawSeconds = 0;
        } stats;

        auto handle = [&](const SDL_Event& e) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(win, &ww, &wh);
            switch (session.handle(e, ww, wh)) {
                case Session::Action::Quit: running = false; break;
                case Session::Action::Redraw: force = true; break;
                case Session::Action::ToggleFullScreen:
                    fullScreen = !fullScreen;
                    SDL_SetWindowFullscreen(win, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    force = true;
                    break;
                case Session::Action::None: break;
            }
        };

        while (running) {
            // Sleep until the next frame is due on a steady 60 Hz beat, waking for each event as it
            // comes; a late wake-up is made up on the next frame. A vsync'd present has mostly
            // waited already, and the slack keeps us from missing the next refresh.
            const Uint64 period = Uint64(kFrameSeconds * double(freq));
            const Uint64 slack = vsync ? Uint64(0.002 * double(freq)) : 0;
            beat += period;
            if (SDL_GetPerformanceCounter() > beat) beat = SDL_GetPerformanceCounter();  // fell behind: no rushing
            const Uint64 due = beat - slack;
            SDL_Event e;
            for (Uint64 t = SDL_GetPerformanceCounter(); t < due && running; t = SDL_GetPerformanceCounter()) {
                int ms = std::max(1, int(std::ceil(double(due - t) * 1000.0 / double(freq))));
                if (SDL_WaitEventTimeout(&e, ms)) handle(e);
            }
            while (SDL_PollEvent(&e)) handle(e);
            if (opt.quitAfterSeconds > 0 && double(SDL_GetPerformanceCounter() - started) / double(freq) >= opt.quitAfterSeconds)
                running = false;
            if (!running) break;

            if (!fullScreen) shape.observe(placementOf(win));
            if (screen.changeCount != seenScreenChange) {
                // The game asked for another resolution or orientation: a portrait game gets a
                // portrait window, and landscape comes back as the player had it. Full screen
                // stays the player's choice (F11), not the game's.
                seenScreenChange = screen.changeCount;
                if (!fullScreen)
                    if (auto p = shape.request(screen.width, screen.height, fittedToDisplay(win, screen.width, screen.height))) place(win, *p);
                force = true;
            }

            if (screen.neverSleep != screenSaverOff) {
                // Levels ask the display to stay awake while they are played.
                screenSaverOff = screen.neverSleep;
                screenSaverOff ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            }

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = double(now - last) / double(freq);
            last = now;
            session.step(dt);
            Uint64 stepped = SDL_GetPerformanceCounter();
            stats.stepSeconds += double(stepped - now) / double(freq);
            ++stats.frames;

            if (!session.minimized() && renderer.render(world, force)) {
                SDL_RenderPresent(sdlRenderer);
                force = false;
                ++stats.drawn;
            }
            stats.drawSeconds += double(SDL_GetPerformanceCounter() - stepped) / double(freq);
        }
        // What an idle or a busy screen costs: the number the window benchmark reads.
        double wall = double(SDL_GetPerformanceCounter() - started) / double(freq);
        double cpu = cpuSeconds() - cpuAtStart;
        char line[256];
        std::snprintf(line, sizeof line,
                      "window closed after %ld frames in %.1f s (%.1f fps), %ld drawn; CPU %.1f%% of one core "
                      "(%.0f ms stepping, %.0f ms drawing)",
                      stats.frames, wall, wall > 0 ? double(stats.frames) / wall : 0.0, stats.drawn,
                      wall > 0 ? 100 * cpu / wall : 0.0, stats.stepSeconds * 1000, stats.drawSeconds * 1000);
        std::printf("%s\n", line);  // asked for with --quit-after, so said whatever the log shows
        std::fflush(stdout);
        world.urlOpener = nullptr;
        world.setAudioDevice(std::make_unique<AudioDevice>());  // the mixer closes with the window
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(win);
    SDL_Quit();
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
