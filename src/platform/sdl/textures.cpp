/*
 * Turns sprite ids and label strings into SDL textures and keeps them, so a repeated request costs
 * a lookup. A sprite comes from a loader that chooses by prefix between generated shapes, emoji
 * glyphs and picture files, with a checkered placeholder when that fails. A label picks a font by
 * size and weight, is rendered whole or as runs of text and emoji, and is stamped with the frame
 * counter. The call at the end of a frame advances that counter and drops labels long unused, so
 * it must follow the drawing that uses them.
 */
#include "platform/sdl/textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"

namespace tc::sdl {

namespace fs = std::filesystem;

namespace {

constexpr int kEmojiPointSize = 109;  // the colour-emoji font is a bitmap font with one strike
const char* const kTextFontFile[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr uint64_t kLabelKeepFrames = 120;

// RGBA32 means the bytes lie in the order R, G, B, A on every platform, which lets the code below
// write pixels byte by byte.
SDL_Surface* newSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32); }

// A white picture whose alpha is `coverage(x, y)` sampled at pixel centres.
template <class F> SDL_Surface* whiteMask(int w, int h, F coverage) {
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, since a surface may pad them beyond w * 4 bytes.
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            float a = std::clamp(coverage(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = uint8_t(std::lround(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace

// Works on the path's text alone and returns an empty path for a refusal. "a/../b" becomes "b" and
// is accepted; "a/../../b" becomes "../b" and is refused.
fs::path contentFile(const fs::path& contentDir, const std::string& rel) {
    fs::path r(rel);
    if (r.empty() || r.is_absolute() || r.has_root_name()) return {};
    fs::path n = r.lexically_normal();
    if (n.empty() || *n.begin() == "..") return {};
    return contentDir / n;
}

fs::path findFont(const std::string& fileName) {
    const char* roots[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* likely[] = {"truetype/dejavu", "truetype/noto", "truetype"};
    std::error_code ec;
    // The usual folders are tried first, because the search below walks whole directory trees. The
    // error_code overloads make a missing folder a plain miss instead of an exception.
    for (auto* root : roots)
        for (auto* dir : likely)
            if (fs::path p = fs::path(root) / dir / fileName; fs::is_regular_file(p, ec)) return p;
    for (auto* root : roots) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) return it->path();
    }
    return {};
}

TextureCache::TextureCache(SDL_Renderer* renderer, fs::path contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {
    if (!TTF_WasInit() && TTF_Init() != 0) log::error(std::string("cannot start the font library: ") + TTF_GetError());
    for (int b = 0; b < 2; ++b) textPath_[b] = findFont(kTextFontFile[b]);
    placeholder_ = placeholder();
}

TextureCache::~TextureCache() {
    // Ids that failed to load share the placeholder's texture, so it is skipped here and destroyed
    // once below. The renderer must still exist, since destroying an SDL renderer also frees its
    // textures.
    for (auto& [id, t] : sprites_)
        if (t.texture != placeholder_.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, l] : labels_) SDL_DestroyTexture(l.tex.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
}

// Takes ownership of the surface and frees it whether or not the texture could be made. A null
// surface gives a Texture without a texture, which callers test for.
Texture TextureCache::fromSurface(SDL_Surface* s, bool stretch) {
    Texture t;
    if (!s) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    t.stretch = stretch;
    SDL_FreeSurface(s);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

Texture TextureCache::placeholder() {
    SDL_Surface* s = newSurface(16, 16);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            auto* p = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Squares of 4 pixels: (5, 0) gives 1 + 0, odd, so black; (5, 5) gives 1 + 1, even, so
            // magenta.
            bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    SDL_UnlockSurface(s);
    Texture t = fromSurface(s, true);
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    return t;
}

Texture TextureCache::shape(const std::string& kind) {
    if (kind == "rect") {
        Texture t = fromSurface(whiteMask(4, 4, [](float, float) { return 1.0f; }), true);
        // Lets the renderer fill an upright rectangle instead of copying this texture.
        t.solid = true;
        return t;
    }
    // A disc; "rounded" uses its quarters as corners and its middle row and column as edges.
    const float r = 64;
    // The coverage falls from 1 to 0 across one pixel at the rim: 1 at distance 63.5 from the
    // centre, 0.5 at 64, 0 at 64.5.
    Texture t = fromSurface(whiteMask(128, 128, [&](float x, float y) { return r - std::hypot(x - r, y - r) + 0.5f; }), true);
    t.nineSlice = kind == "rounded";
    return t;
}

TTF_Font* TextureCache::emojiFont() {
    // The flag is set before the attempt, so a missing font is searched for and reported once
    // only.
    if (!emojiTried_) {
        emojiTried_ = true;
        fs::path p = findFont("NotoColorEmoji.ttf");
        if (p.empty()) log::error("no colour-emoji font (NotoColorEmoji.ttf): emoji pictures show as placeholders");
        else if (!(emojiFont_ = TTF_OpenFont(p.c_str(), kEmojiPointSize)))
            log::error("cannot open the colour-emoji font " + p.string() + ": " + TTF_GetError());
    }
    return emojiFont_;
}

Texture TextureCache::emoji(const std::string& glyphs) {
    if (!emojiFont() || glyphs.empty()) return {};
    return fromSurface(TTF_RenderUTF8_Blended(emojiFont_, glyphs.c_str(), SDL_Color{255, 255, 255, 255}), false);
}

// Reports a failure as a Texture without a texture and leaves the substitution to sprite().
Texture TextureCache::load(const std::string& id) {
    if (id.empty()) return shape("rect");
    if (id.rfind("emoji:", 0) == 0) return emoji(id.substr(6));
    if (id.rfind("shape:", 0) == 0) {
        std::string kind = id.substr(6);
        if (kind == "rect" || kind == "circle" || kind == "rounded") return shape(kind);
        log::error("unknown shape \"" + id + "\": drawn as a placeholder");
        return {};
    }
    fs::path full = contentFile(contentDir_, id);
    if (full.empty()) {
        log::error("picture \"" + id + "\" lies outside the content folder: drawn as a placeholder");
        return {};
    }
    SDL_Surface* s = IMG_Load(full.c_str());
    if (!s) {
        log::error("cannot load picture " + full.string() + ": " + IMG_GetError());
        return {};
    }
    return fromSurface(s, false);
}

// The placeholder is stored under a failed id too, so the loading and its error message are not
// repeated on later frames.
const Texture& TextureCache::sprite(const std::string& id) {
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return it->second;
    Texture t = load(id);
    if (!t.texture) t = placeholder_;
    return sprites_.emplace(id, t).first->second;
}

TTF_Font* TextureCache::textFont(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    int b = bold ? 1 : 0;
    TTF_Font* f = nullptr;
    // Bold falls back to the regular file when no bold one was found.
    fs::path path = textPath_[b].empty() ? textPath_[0] : textPath_[b];
    if (path.empty()) {
        if (!fontReported_[b]) log::error(std::string("no text font (") + kTextFontFile[b] + "): labels are not drawn");
        fontReported_[b] = true;
    } else if (!(f = TTF_OpenFont(path.c_str(), pixelSize))) {
        if (!fontReported_[b]) log::error("cannot open the text font " + path.string() + ": " + TTF_GetError());
        fontReported_[b] = true;
    }
    // A null font is kept as well, so a failed size is not opened again; the reported flags limit
    // the message to one per weight, whatever the number of sizes.
    fonts_[key] = f;
    return f;
}

const Texture* TextureCache::text(const std::string& s, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color) {
    if (s.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Alpha is left out of the key and the ink is opaque, so a fading label keeps one texture and
    // the renderer applies the alpha. Red 255, green 128, blue 0 packs to 0xFF8000.
    uint32_t rgb = uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    auto key = std::make_tuple(s, pixelSize, bold, wrapWidth, align, rgb);
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.tex;
    }
    TTF_Font* f = textFont(pixelSize, bold);
    if (!f) return nullptr;
    SDL_Color ink{color.r, color.g, color.b, 255};
    SDL_Surface* surf;
    if (needsEmoji(f, s)) {
        // The wrap width plays no part in this branch.
        surf = mixedText(f, s, ink, align);
    } else if (wrapWidth > 0) {
        TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), ink, Uint32(wrapWidth));
    } else {
        surf = TTF_RenderUTF8_Blended(f, s.c_str(), ink);
    }
    Texture t = fromSurface(surf, false);
    if (!t.texture) return nullptr;
    auto& l = labels_[key];
    l.tex = t;
    l.lastUsed = frame_;
    // Points into the cache, so it holds only until endFrame() drops the label.
    return &l.tex;
}

namespace {

// Decodes one UTF-8 sequence at s[i], moving i past it (a bad byte reads as itself).
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    auto b = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = b(i);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string is read as a single byte, so no byte past the
    // end is used: a three-byte lead at index 4 of 5 would need index 6.
    if (i + size_t(extra) >= s.size() + (extra ? 0 : 1)) extra = 0;
    uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    // Each following byte adds six bits. E2 AD 90 starts as 0x2, becomes 0xAD, then 0x2B50.
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
    i += size_t(extra) + 1;
    return cp;
}

// Joiners, variation selectors and skin tones belong to the emoji before them.
bool joinsEmoji(uint32_t cp) { return cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F3FB && cp <= 0x1F3FF); }

}  // namespace

bool TextureCache::onlyEmojiHas(TTF_Font* text, uint32_t cp) {
    // The text font wins whenever it has the glyph. The cheap range test comes first, so plain
    // Latin text never triggers the emoji font's loading, and emojiFont() must run before
    // emojiFont_ is used.
    return cp > 0x2000 && !TTF_GlyphIsProvided32(text, cp) && emojiFont() && TTF_GlyphIsProvided32(emojiFont_, cp);
}

bool TextureCache::needsEmoji(TTF_Font* text, const std::string& s) {
    for (size_t i = 0; i < s.size();)
        if (onlyEmojiHas(text, nextCodepoint(s, i))) return true;
    return false;
}

namespace {

// Picture runs side by side, line under line, each line placed by `align` (0 left, 1 centre,
// 2 right); frees the runs.
SDL_Surface* stackLines(std::vector<std::vector<SDL_Surface*>>& lines, int lineHeight, int align) {
    // At least one pixel, so that lines without any picture do not ask for a surface of zero
    // width.
    int width = 1;
    std::vector<int> lineWidths;
    for (auto& parts : lines) {
        int w = 0;
        for (auto* p : parts) w += p->w;
        lineWidths.push_back(w);
        width = std::max(width, w);
    }
    SDL_Surface* out = newSurface(width, lineHeight * int(lines.size()));
    for (size_t l = 0; l < lines.size(); ++l) {
        int x = align == 0 ? 0 : align == 2 ? width - lineWidths[l] : (width - lineWidths[l]) / 2;
        for (auto* p : lines[l]) {
            SDL_Rect at{x, int(l) * lineHeight + (lineHeight - p->h) / 2, p->w, p->h};
            // Copies the alpha as it is; blending onto the empty surface would darken the soft
            // edges of the glyphs.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
            if (out) SDL_BlitSurface(p, nullptr, out, &at);
            x += p->w;
            SDL_FreeSurface(p);
        }
    }
    return out;
}

}  // namespace

// Emoji come in their own colours, scaled to the line's height.
SDL_Surface* TextureCache::emojiRun(const std::string& run, int lineHeight) {
    SDL_Surface* big = TTF_RenderUTF8_Blended(emojiFont_, run.c_str(), SDL_Color{255, 255, 255, 255});
    if (!big) return nullptr;
    int w = std::max(1, big->w * lineHeight / std::max(1, big->h));
    SDL_Surface* part = newSurface(w, lineHeight);
    // The stretch needs both surfaces in the same 32-bit format.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(big, SDL_PIXELFORMAT_RGBA32, 0);
    if (part && src) SDL_SoftStretchLinear(src, nullptr, part, nullptr);
    SDL_FreeSurface(src);
    SDL_FreeSurface(big);
    return part;
}

// A label with emoji in it ("⭐ 3"): runs of text and of emoji side by side. Lines break at "\n" only.
SDL_Surface* TextureCache::mixedText(TTF_Font* text, const std::string& s, SDL_Color ink, int align) {
    const int lineHeight = TTF_FontHeight(text);
    std::vector<std::vector<SDL_Surface*>> lines(1);
    std::string run;
    bool runIsEmoji = false;
    // Renders the collected run by the kind in runIsEmoji, so it must be called before that flag
    // changes.
    auto flush = [&]() {
        if (run.empty()) return;
        SDL_Surface* part = runIsEmoji ? emojiRun(run, lineHeight) : TTF_RenderUTF8_Blended(text, run.c_str(), ink);
        if (part) lines.back().push_back(part);
        run.clear();
    };
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        uint32_t cp = nextCodepoint(s, i);
        if (cp == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        // A joiner or skin tone stays with a running emoji even if the text font has a glyph for
        // it; splitting there would break the combined picture.
        bool emoji = (runIsEmoji && joinsEmoji(cp)) || onlyEmojiHas(text, cp);
        if (emoji != runIsEmoji) flush();
        runIsEmoji = emoji;
        run.append(s, start, i - start);
    }
    flush();
    return stackLines(lines, lineHeight, align);
}

// The renderer calls this only for frames it draws, so labels do not age while the picture stands
// still.
void TextureCache::endFrame() {
    ++frame_;
    // Below 64 labels nothing is dropped, however old. Above that, a label last used at frame 100
    // goes when the counter reaches 221.
    if (labels_.size() < 64) return;
    for (auto it = labels_.begin(); it != labels_.end();)
        if (frame_ - it->second.lastUsed > kLabelKeepFrames) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace tc::sdl
