// A tiny scene built in code, drawn in software into a surface the tests can read.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/sdl/renderer.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::sdl::test {

struct Pixel {
    int r, g, b, a;
};

inline bool within(Pixel p, Pixel q, int tolerance) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
inline bool near(Pixel p, Pixel q) { return within(p, q, 3); }

inline std::ostream& operator<<(std::ostream& os, Pixel p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// A temporary content folder that goes away with the test.
struct TempContent {
    std::filesystem::path dir;
    TempContent() {
        dir = std::filesystem::temp_directory_path() / ("tc-sdl-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir / "sprites");
    }
    ~TempContent() { std::error_code ec; std::filesystem::remove_all(dir, ec); }
    static int& counter() { static int n = 0; return n; }
    // A w × h picture of one colour.
    void writePng(const std::string& rel, int w, int h, SDL_Color c) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, (dir / rel).c_str());
        SDL_FreeSurface(s);
    }
    // A 32 × 32 picture in four quarters: red top-left, green top-right, white bottom-left, black bottom-right.
    void writeQuarters(const std::string& rel) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Color q[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
        for (int i = 0; i < 4; ++i) {
            SDL_Rect r{(i % 2) * 16, (i / 2) * 16, 16, 16};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, q[i].r, q[i].g, q[i].b, q[i].a));
        }
        IMG_SavePNG(s, (dir / rel).c_str());
        SDL_FreeSurface(s);
    }
};

// Camera over a 960 × 640 view, background pure blue, one canvas; drawn 1:1 into a surface of
// `outW` × `outH` (the view's own size unless a letterbox is wanted).
struct Stage {
    TempContent content;
    World world;
    Object* canvas;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<Renderer> renderer;

    explicit Stage(int outW = 960, int outH = 640) {
        Object* cam = world.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>()->background = {0, 0, 1, 1};
        canvas = world.createObject("Canvas");
        canvas->add<Canvas>();
        surface = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, content.dir);
    }
    ~Stage() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // An image under `parent` (the canvas by default), placed in reference pixels from the view's centre.
    Image* image(const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite, Color color, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent ? parent : canvas);
        o->localPosition = {pos.x, pos.y, 0};
        o->size = size;
        auto* img = o->add<Image>();
        img->sprite = Sprite{sprite, {128, 128}};
        img->color = color;
        return img;
    }

    // A label under the canvas, placed like `image`.
    Text* label(const std::string& name, Vec2 pos, Vec2 size, const std::string& text, int fontSize, Color color) {
        Object* o = world.createObject(name, canvas);
        o->localPosition = {pos.x, pos.y, 0};
        o->size = size;
        auto* t = o->add<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = color;
        return t;
    }

    bool draw() {
        world.step(1.0 / 60);
        bool drawn = renderer->render(world);
        SDL_RenderFlush(sdl);
        return drawn;
    }

    // The output pixel at window coordinates (top-left origin).
    Pixel at(int x, int y) const {
        auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The output pixel at a reference-view point given from the centre, y up (canvas pixels).
    Pixel atView(float x, float y) const { return at(int(480 + x), int(320 - y)); }
    // Calls f(x, y, pixel) for each view point of the box of half-size halfW × halfH around
    // `centre`, x and y relative to the centre.
    template <class F>
    void scan(Vec2 centre, int halfW, int halfH, F f) const {
        for (int y = -halfH; y < halfH; ++y)
            for (int x = -halfW; x < halfW; ++x) f(x, y, atView(centre.x + float(x), centre.y + float(y)));
    }
};

constexpr Pixel kBackground{0, 0, 255, 255};

}  // namespace tc::sdl::test
