#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::sdl {

namespace {

uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

uint64_t mixHash(uint64_t h, const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

bool axisAligned(const Affine& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

}  // namespace

Affine worldToWindow(const Letterbox& box, float cx, float cy, float orthoSize) {
    float k = float(box.referenceHeight) / (2 * std::max(1e-6f, orthoSize));  // reference pixels per unit
    Affine m;
    m.a = box.scale * k;
    m.d = -box.scale * k;
    m.tx = box.x + box.scale * (float(box.referenceWidth) / 2 - cx * k);
    m.ty = box.y + box.scale * (float(box.referenceHeight) / 2 + cy * k);
    return m;
}

Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path contentDir)
    : renderer_(renderer), textures_(renderer, std::move(contentDir)) {}

bool Renderer::render(World& world, bool force) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Screen& screen = world.screen();
    box_ = fitLetterbox(outW, outH, screen.width, screen.height);

    Camera* cam = world.mainCamera();
    Vec3 camPos = cam ? cam->object().position() : Vec3{};
    float ortho = cam ? cam->orthographicSize : 5;
    Color background = cam ? cam->background : Color{0, 0, 0, 1};

    // The kept list says itself whether anything in it changed; the view around it is hashed here.
    DrawList& drawList = world.drawList();
    const std::vector<DrawCmd>& list = drawList.update();
    uint64_t version = drawList.version();
    uint64_t h = mixHash(1469598103934665603ull, &version, sizeof version);
    h = mixHash(h, &box_, sizeof box_);
    h = mixHash(h, &camPos, sizeof camPos);
    h = mixHash(h, &ortho, sizeof ortho);
    h = mixHash(h, &background, sizeof background);
    if (!force && drewOnce_ && h == lastHash_) return false;
    lastHash_ = h;
    drewOnce_ = true;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Color bg = toSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect view{box_.x, box_.y, box_.width(), box_.height()};
    SDL_RenderFillRectF(renderer_, &view);

    // Nothing spills onto the bars.
    SDL_Rect clip{int(std::lround(box_.x)), int(std::lround(box_.y)), int(std::lround(box_.width())), int(std::lround(box_.height()))};
    SDL_RenderSetClipRect(renderer_, &clip);
    Affine toWindow = worldToWindow(box_, camPos.x, camPos.y, ortho);
    for (auto& d : list) {
        if (d.hidden) continue;
        if (d.kind == DrawCmd::Label) drawLabel(d, toWindow);
        else drawPicture(d, toWindow);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
    return true;
}

bool Renderer::show(World& world, bool force) {
    if (!render(world, force)) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

namespace {

// The part of the texture a piece shows, in texels (u may run backwards: a flipped piece).
SDL_Rect sourceRect(SDL_Texture* tex, const PicturePiece& p) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float ul = std::min(p.u0, p.u1), ur = std::max(p.u0, p.u1);
    SDL_Rect src{int(std::lround(ul * float(tw))), int(std::lround(p.v0 * float(th))), 0, 0};
    src.w = std::max(1, int(std::lround(ur * float(tw))) - src.x);
    src.h = std::max(1, int(std::lround(p.v1 * float(th))) - src.y);
    return src;
}

void tint(SDL_Texture* tex, SDL_Color c) {
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Turned (and maybe mirrored) but not skewed.
bool orthogonal(const Affine& m) {
    float l1 = Vec2{m.a, m.b}.length(), l2 = Vec2{m.c, m.d}.length();
    return std::fabs(m.a * m.c + m.b * m.d) < 1e-4f * l1 * l2;
}

}  // namespace

void Renderer::drawQuad(SDL_Texture* tex, const Affine& m, PicturePiece p, bool flipX, SDL_Color c, bool solid, bool joined) {
    if (flipX) std::swap(p.u0, p.u1);
    // The common case: a plain copy, cheapest on every renderer.
    if (axisAligned(m)) drawUpright(tex, m, p, c, solid);
    // A rotated copy, which every renderer smooths (the software renderer's triangles are not).
    // Pieces of one picture stay triangles, so they keep meeting edges.
    else if (!joined && orthogonal(m)) drawTurned(tex, m, p, c);
    else drawTriangles(tex, m, p, c);
}

void Renderer::drawUpright(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c, bool solid) {
    Vec3 p0 = m.apply({p.x0, p.y1, 0}), p1 = m.apply({p.x1, p.y0, 0});
    // Edges snap to whole pixels, so pieces that share an edge leave no seam between them.
    float left = std::round(std::min(p0.x, p1.x)), top = std::round(std::min(p0.y, p1.y));
    SDL_FRect dst{left, top, std::round(std::max(p0.x, p1.x)) - left, std::round(std::max(p0.y, p1.y)) - top};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (solid) {
        // All white where it is drawn: a filled rectangle, far cheaper than stretching a texture.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    int flip = SDL_FLIP_NONE;
    if ((p.u0 > p.u1) != (p0.x > p1.x)) flip |= SDL_FLIP_HORIZONTAL;
    if (p0.y > p1.y) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src = sourceRect(tex, p);
    tint(tex, c);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

void Renderer::drawTurned(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c) {
    // Window y runs down, so an unmirrored picture has a negative determinant here; a mirrored
    // one is the same turn of the picture flipped left to right.
    bool mirrored = m.a * m.d - m.b * m.c > 0;
    Vec3 centre = m.apply({(p.x0 + p.x1) / 2, (p.y0 + p.y1) / 2, 0});
    float w = Vec2{m.a, m.b}.length() * (p.x1 - p.x0), h = Vec2{m.c, m.d}.length() * (p.y1 - p.y0);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Rect src = sourceRect(tex, p);
    double angle = (mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) / double(kDegToRad);
    bool flip = (p.u0 > p.u1) != mirrored;
    tint(tex, c);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::drawTriangles(SDL_Texture* tex, const Affine& m, const PicturePiece& p, SDL_Color c) {
    tint(tex, kWhite);
    auto vert = [&](float x, float y, float u, float v) {
        Vec3 w = m.apply({x, y, 0});
        return SDL_Vertex{{w.x, w.y}, c, {u, v}};
    };
    SDL_Vertex v[4] = {vert(p.x0, p.y1, p.u0, p.v0), vert(p.x1, p.y1, p.u1, p.v0), vert(p.x1, p.y0, p.u1, p.v1),
                       vert(p.x0, p.y0, p.u0, p.v1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void Renderer::drawRadial(SDL_Texture* tex, const Affine& m, float hw, float hh, float amount, int origin, bool flipX, SDL_Color c) {
    // A fan from the centre, clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left).
    // Every rectangle corner inside the sweep is a vertex, so each edge of the fan lies on one side.
    const float kPi = 3.14159265f;
    float start = kPi / 2 - float(((origin % 4) + 4) % 4) * kPi / 2;  // angle from +x, counter-clockwise
    float sweep = amount * 2 * kPi;
    std::vector<float> angles{start};
    float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    std::vector<float> offsets;
    for (float a : corners) {
        float off = std::fmod(start - a + 4 * kPi, 2 * kPi);  // clockwise distance from the start
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    for (float off : offsets) angles.push_back(start - off);
    angles.push_back(start - sweep);

    auto edgePoint = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return Vec2{dx * t, dy * t};
    };
    auto vert = [&](Vec2 p) {
        Vec3 w = m.apply({p.x, p.y, 0});
        float u = (p.x + hw) / (2 * hw), v = (hh - p.y) / (2 * hh);
        if (flipX) u = 1 - u;
        return SDL_Vertex{{w.x, w.y}, c, {u, v}};
    };
    verts_.clear();
    indices_.clear();
    verts_.push_back(vert({0, 0}));
    for (float a : angles) verts_.push_back(vert(edgePoint(a)));
    for (int i = 1; i + 1 < int(verts_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    tint(tex, kWhite);
    SDL_RenderGeometry(renderer_, tex, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
}

namespace {

// A rectangle in object space (y up).
struct Area {
    float x0, y0, x1, y1;
};

// Keeps the part of a piece inside `area`, its texture part shrinking alike.
bool clipPiece(PicturePiece& p, const Area& area) {
    auto cut = [](float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
        float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
        if (n1 <= n0) return false;
        float span = a1 - a0, dt = t1 - t0;
        float s0 = t0 + dt * (n0 - a0) / span, s1 = t0 + dt * (n1 - a0) / span;
        a0 = n0; a1 = n1; t0 = s0; t1 = s1;
        return true;
    };
    // v runs downwards: the top edge (y1) carries v0.
    float vTop = p.v0, vBottom = p.v1;
    if (!cut(p.x0, p.x1, p.u0, p.u1, area.x0, area.x1) || !cut(p.y0, p.y1, vBottom, vTop, area.y0, area.y1)) return false;
    p.v0 = vTop;
    p.v1 = vBottom;
    return true;
}

// Particles without a sprite of their own are round.
std::string spriteOf(const DrawCmd& d) {
    if (d.sprite.id.empty() && d.kind == DrawCmd::Particle) return "shape:circle";
    return d.sprite.id;
}

// The command's size (signed: negative mirrors), narrowed on one side to the picture's own
// aspect when the command keeps it.
Vec2 drawnSize(const DrawCmd& d, const Texture& t) {
    float w = d.size.x, h = d.size.y;
    if (d.preserveAspect && !t.stretch && t.width > 0 && t.height > 0) {
        float aspect = float(t.width) / float(t.height);
        if (std::fabs(w) / std::fabs(h) > aspect) w = std::copysign(std::fabs(h) * aspect, w);
        else h = std::copysign(std::fabs(w) / aspect, h);
    }
    return {w, h};
}

// A nine-slice picture of half-size hw × hh as up to nine pieces: corners `corner` window pixels
// across whatever the size, the middle of the texture stretched between them.
int nineSlicePieces(const Affine& m, float corner, float hw, float hh, PicturePiece* pieces) {
    Vec2 s = m.scale();
    float rWindow = std::min({corner, hw * s.x, hh * s.y});  // never more than half a side
    float rx = s.x > 0 ? rWindow / s.x : 0, ry = s.y > 0 ? rWindow / s.y : 0;
    const float xs[4] = {-hw, -hw + rx, hw - rx, hw}, ys[4] = {hh, hh - ry, -hh + ry, -hh};
    const float us[4] = {0, 0.5f, 0.5f, 1}, vs[4] = {0, 0.5f, 0.5f, 1};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col + 1] > xs[col] && ys[row] > ys[row + 1])
                pieces[n++] = {xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1]};
    return n;
}

// The part of a hw × hh picture that a horizontal or vertical fill shows; false when none.
bool filledArea(const DrawCmd& d, float hw, float hh, Area& area) {
    area = {-hw, -hh, hw, hh};
    if (!d.filled || d.fillAmount >= 1) return true;
    float f = std::clamp(d.fillAmount, 0.0f, 1.0f);
    if (f <= 0) return false;
    if (d.fillMethod == FillMethod::Horizontal) {
        if (d.fillOrigin == 1) area.x0 = hw - 2 * hw * f;
        else area.x1 = -hw + 2 * hw * f;
    } else {
        if (d.fillOrigin == 1) area.y0 = hh - 2 * hh * f;
        else area.y1 = -hh + 2 * hh * f;
    }
    return true;
}

// A negative size mirrors like a negative scale.
Affine mirroredBySize(Affine m, Vec2 size) {
    if (size.x < 0) { m.a = -m.a; m.b = -m.b; }
    if (size.y < 0) { m.c = -m.c; m.d = -m.d; }
    return m;
}

// The middle piece of a nine-slice picture is all one colour.
bool isMiddle(const PicturePiece& p) { return p.u0 == 0.5f && p.u1 == 0.5f && p.v0 == 0.5f && p.v1 == 0.5f; }

}  // namespace

void Renderer::drawPicture(const DrawCmd& d, const Affine& toWindow) {
    if (d.color.a <= 0 || d.size.x == 0 || d.size.y == 0) return;
    const Texture& t = textures_.sprite(spriteOf(d));
    if (!t.texture) return;
    const Vec2 size = drawnSize(d, t);
    const Affine m = toWindow * d.matrix;
    const SDL_Color c = toSdl(d.color);
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    if (d.filled && d.fillMethod == FillMethod::Radial360) {
        if (d.fillAmount >= 1) drawQuad(t.texture, m, {-hw, -hh, hw, hh, 0, 0, 1, 1}, d.flipX, c);
        else if (d.fillAmount > 0) drawRadial(t.texture, m, hw, hh, d.fillAmount, d.fillOrigin, d.flipX, c);
        return;
    }
    Area shown;
    if (!filledArea(d, hw, hh, shown)) return;
    PicturePiece pieces[9];
    int n = 1;
    // Corners of a fixed size on screen: up to 24 reference pixels.
    if (t.nineSlice) n = nineSlicePieces(m, 24.0f * box_.scale, hw, hh, pieces);
    else pieces[0] = {-hw, -hh, hw, hh, 0, 0, 1, 1};
    const Affine mirrored = mirroredBySize(m, size);
    for (int i = 0; i < n; ++i) {
        PicturePiece p = pieces[i];
        if (!clipPiece(p, shown)) continue;
        bool solid = t.solid || (t.nineSlice && isMiddle(p));
        drawQuad(t.texture, mirrored, p, d.flipX, c, solid, n > 1);
    }
}

void Renderer::drawLabel(const DrawCmd& d, const Affine& toWindow) {
    if (!d.text || d.text->empty() || d.color.a <= 0 || d.fontSize <= 0) return;
    Affine m = toWindow * d.matrix;
    Vec2 s = m.scale();  // window pixels per object unit
    if (s.x <= 0 || s.y <= 0) return;
    float px = float(d.fontSize) * s.y;
    if (px < 2) return;
    // Labels that grow and shrink (a pulsing button) reuse a few sizes instead of a new one per frame.
    int pxq = px <= 14 ? int(std::lround(px)) : int(std::lround(std::pow(1.06f, std::round(std::log(px) / std::log(1.06f)))));
    pxq = std::clamp(pxq, 4, 400);  // the sizes the texture cache makes; larger labels are stretched
    float k = float(pxq) / float(d.fontSize);  // texture pixels per object unit
    // A single word (a coin balance, a number) never breaks: it shrinks to fit its box instead.
    bool oneWord = d.text->find_first_of(" \n") == std::string::npos;
    // A box thousands of pixels wide wraps at a width whose texture still fits in memory.
    int wrap = d.size.x > 0 && !oneWord ? int(std::lround(std::min(d.size.x * k, 16384.0f))) : 0;
    int align = d.align == TextAlign::Left ? 0 : d.align == TextAlign::Right ? 2 : 1;
    SDL_Color c = toSdl(d.color);
    const Texture* t = textures_.text(*d.text, pxq, d.bold, wrap, align, c);
    if (!t) return;
    float tw = float(t->width) / k, th = float(t->height) / k;
    if (oneWord && d.size.x > 0 && tw > d.size.x) {
        th *= d.size.x / tw;
        tw = d.size.x;
    }
    float cx = 0;
    if (d.size.x > 0 && align == 0) cx = -d.size.x / 2 + tw / 2;
    if (d.size.x > 0 && align == 2) cx = d.size.x / 2 - tw / 2;
    drawQuad(t->texture, m, {cx - tw / 2, -th / 2, cx + tw / 2, th / 2, 0, 0, 1, 1}, false, SDL_Color{255, 255, 255, c.a});
}

}  // namespace tc::sdl
