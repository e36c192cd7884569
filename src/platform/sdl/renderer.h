// Draws a world's frame (its draw list, through the main camera) into an SDL renderer, letterboxed.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/draw.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/textures.h"

namespace tc::sdl {

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::filesystem::path contentDir);

    // Draws the frame unless it looks exactly like the last one drawn (then returns false and the
    // renderer's output is untouched). `force` draws anyway (the window was uncovered or resized).
    // The caller presents.
    bool render(World& world, bool force = false);

    // The letterbox of the last frame (for mapping the pointer).
    const Letterbox& letterbox() const { return box_; }
    TextureCache& textures() { return textures_; }

private:
    void drawPicture(const DrawCmd& d, const Affine& toWindow);
    void drawLabel(const DrawCmd& d, const Affine& toWindow);
    void drawQuad(SDL_Texture* tex, const Affine& m, float x0, float y0, float x1, float y1,
                  float u0, float v0, float u1, float v1, bool flipX, SDL_Color c, bool solid = false,
                  bool joined = false);
    void drawRadial(SDL_Texture* tex, const Affine& m, float hw, float hh, float amount, int origin, bool flipX, SDL_Color c);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    Letterbox box_;
    uint64_t lastHash_ = 0;
    bool drewOnce_ = false;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

// World units -> window pixels for a camera at (cx, cy) of half-height `orthoSize`, in a letterbox.
Affine worldToWindow(const Letterbox& box, float cx, float cy, float orthoSize);

}  // namespace tc::sdl
