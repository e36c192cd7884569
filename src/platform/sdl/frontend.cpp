#include "platform/sdl/frontend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/input_map.h"
#include "platform/sdl/renderer.h"
#include "platform/world.h"

namespace tc::sdl {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // after a stall the game slows down instead of jumping

void startImageLibrary() {
    static bool started = false;
    if (!started) IMG_Init(IMG_INIT_PNG);
    started = true;
}

// Only web addresses leave the game, and never through a shell.
void openWebAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log::error("not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log::error("cannot open " + url + ": " + SDL_GetError());
}

// The window size for a reference view: the view itself, shrunk to fit the desktop.
void fitWindowToDisplay(SDL_Window* win, int refW, int refH) {
    int w = refW, h = refH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(win)), &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float k = std::min({1.0f, 0.95f * float(usable.w) / float(w), 0.95f * float(usable.h) / float(h)});
        w = int(float(w) * k);
        h = int(float(h) * k);
    }
    SDL_SetWindowSize(win, w, h);
    SDL_SetWindowPosition(win, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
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

int runWindow(World& world, const FrontendOptions& opt) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");       // the mouse is no finger of its own
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back button reaches the game
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::string why = SDL_GetError();
        log::error("cannot open a window (no display? " + why + "); try --screenshot FILE to draw without one");
        return 1;
    }
    startImageLibrary();
    Screen& screen = world.screen();
    SDL_Window* win = SDL_CreateWindow("Tiny Care", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width, screen.height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        log::error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }
    fitWindowToDisplay(win, screen.width, screen.height);
    bool vsync = false;
    SDL_Renderer* sdlRenderer = createRenderer(win, vsync);
    if (!sdlRenderer) {
        log::error(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }
    int exitCode = 0;
    {
        Renderer renderer(sdlRenderer, opt.contentDir);
        if (auto audio = SdlAudioDevice::open(opt.contentDir)) world.setAudioDevice(std::move(audio));
        world.urlOpener = openWebAddress;
        Input& input = world.input();
        input.platform = opt.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;
        InputMapper mapper(opt.mouseIsTouch);

        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter(), beat = last;
        int seenScreenChange = screen.changeCount;
        bool running = true, paused = false, minimized = false, force = true;
        bool fullScreen = false;
        struct {
            long frames = 0, drawn = 0;
            double stepSeconds = 0, drawSeconds = 0;
        } stats;

        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
                case SDL_QUIT: running = false; return;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            if (!paused) world.audio().pauseAll(true);
                            paused = true;
                            mapper.releaseAll(input);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (paused) world.audio().pauseAll(false);
                            paused = false;
                            break;
                        case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                        case SDL_WINDOWEVENT_SHOWN:
                            minimized = false;
                            force = true;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED: force = true; break;
                        default: break;
                    }
                    return;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                        fullScreen = !fullScreen;
                        SDL_SetWindowFullscreen(win, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        force = true;
                        return;
                    }
                    break;
                default: break;
            }
            int ww = 0, wh = 0;
            SDL_GetWindowSize(win, &ww, &wh);
            mapper.handle(e, input, fitLetterbox(ww, wh, screen.width, screen.height), ww, wh);
        };

        while (running) {
            // Sleep until the next frame is due, waking for each event as it comes. A vsync'd present
            // has mostly waited already; the slack keeps us from missing the next refresh. Some
            // renderers claim vsync without waiting, so the wait is never skipped.
            // Frames are due on a steady 60 Hz beat, so a late wake-up is made up on the next frame.
            const Uint64 period = Uint64(kFrameSeconds * double(freq));
            const Uint64 slack = vsync ? Uint64(0.002 * double(freq)) : 0;
            beat = SDL_GetPerformanceCounter() > beat + period ? SDL_GetPerformanceCounter() : beat + period;
            const Uint64 due = beat - slack;
            SDL_Event e;
            for (Uint64 t = SDL_GetPerformanceCounter(); t < due && running; t = SDL_GetPerformanceCounter()) {
                int ms = std::max(1, int(std::ceil(double(due - t) * 1000.0 / double(freq))));
                if (SDL_WaitEventTimeout(&e, ms)) handle(e);
            }
            while (SDL_PollEvent(&e)) handle(e);
            if (!running) break;

            if (screen.changeCount != seenScreenChange) {
                // The game asked for another resolution or orientation: a portrait game gets a
                // portrait window. Full screen stays the player's choice (F11), not the game's.
                seenScreenChange = screen.changeCount;
                if (!fullScreen) fitWindowToDisplay(win, screen.width, screen.height);
                force = true;
            }

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::min(kLongestStep, double(now - last) / double(freq));
            last = now;
            world.step(paused ? 0.0 : dt);
            Uint64 stepped = SDL_GetPerformanceCounter();
            stats.stepSeconds += double(stepped - now) / double(freq);
            ++stats.frames;

            if (!minimized && renderer.render(world, force)) {
                SDL_RenderPresent(sdlRenderer);
                force = false;
                ++stats.drawn;
            }
            stats.drawSeconds += double(SDL_GetPerformanceCounter() - stepped) / double(freq);
        }
        log::info("window closed after " + std::to_string(stats.frames) + " frames, " + std::to_string(stats.drawn) +
                  " drawn; " + std::to_string(int(stats.stepSeconds * 1000)) + " ms stepping, " +
                  std::to_string(int(stats.drawSeconds * 1000)) + " ms drawing");
        world.urlOpener = nullptr;
        world.setAudioDevice(std::make_unique<AudioDevice>());  // the mixer closes with the window
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return exitCode;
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
