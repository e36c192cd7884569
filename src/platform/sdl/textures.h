// Pictures, emoji, plain shapes and text labels turned into textures once and kept.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace tc::sdl {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool stretch = false;     // a plain shape: fills its rectangle whatever the aspect
    bool nineSlice = false;   // corners keep their size, the middle stretches ("shape:rounded")
    bool solid = false;       // white all over ("shape:rect"): drawn as a filled rectangle
};

// `content/rel` when `rel` stays inside the content folder; empty otherwise (no absolute paths, no "..").
std::filesystem::path contentFile(const std::filesystem::path& contentDir, const std::string& rel);

// A font file found under the system's font folders ("DejaVuSans.ttf"); empty when there is none.
std::filesystem::path findFont(const std::string& fileName);

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // "emoji:🍼", "shape:rect|circle|rounded", a PNG/SVG under the content folder, or empty (a white
    // rectangle). A picture that cannot be made is a magenta checker, reported once.
    const Texture& sprite(const std::string& id);

    // Text in `color` (opaque; alpha is applied when drawing) at `pixelSize`, wrapped at
    // `wrapWidth` pixels (0: one line); null for empty text or without a font. Kept while it is
    // used; dropped after a while unused. The colour is part of the picture because copying
    // without a colour tint is much cheaper for the software renderer.
    const Texture* text(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align, SDL_Color color);

    // Call once per drawn frame: forgets labels nobody drew for a while.
    void endFrame();

private:
    Texture fromSurface(SDL_Surface* s, bool stretch);
    Texture load(const std::string& id);
    Texture emoji(const std::string& glyphs);
    Texture shape(const std::string& kind);
    Texture placeholder();
    TTF_Font* textFont(int pixelSize, bool bold);
    TTF_Font* emojiFont();
    // A character the text font lacks and the emoji font draws.
    bool onlyEmojiHas(TTF_Font* text, uint32_t codepoint);
    bool needsEmoji(TTF_Font* text, const std::string& s);
    SDL_Surface* emojiRun(const std::string& run, int lineHeight);
    SDL_Surface* mixedText(TTF_Font* text, const std::string& s, SDL_Color ink, int align);

    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    std::unordered_map<std::string, Texture> sprites_;
    Texture placeholder_;

    TTF_Font* emojiFont_ = nullptr;
    bool emojiTried_ = false;
    std::filesystem::path textPath_[2];
    bool fontReported_[2] = {false, false};
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;

    struct Label {
        Texture tex;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, bool, int, int, uint32_t>, Label> labels_;
    uint64_t frame_ = 0;
};

}  // namespace tc::sdl
