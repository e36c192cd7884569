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

// A piece of a picture in object space (y up) with the part of the texture it shows (v down).
struct PicturePiece {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::filesystem::path contentDir);

    // Draws the frame unless it looks exactly like the last one drawn (then returns false and the
    // renderer's output is untouched). `force` draws anyway (the window was uncovered or resized).
    // The caller presents.
    bool render(World& world, bool force = false);
    // render, then presents what it drew; false when nothing was drawn.
    bool show(World& world, bool force);

    // The letterbox of the last frame (for mapping the pointer).
    const Letterbox& letterbox() const { return box_; }
    TextureCache& textures() { return textures_; }

private:
    void drawPicture(const DrawCmd& d, const Affine& toWindow);
    void drawLabel(const DrawCmd& d, const Affine& toWindow);
    // `solid`: the piece is all white (a plain fill serves); `joined`: it meets other pieces of
    // the same picture edge to edge.
    void drawQuad(SDL_Texture* tex, const Affine& m, PicturePiece p, bool flipX, SDL_Color c, bool solid = false,
                  bool joined = false);
    void drawUpright(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c, bool solid);
    void drawTurned(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c);
    void drawTriangles(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c);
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
